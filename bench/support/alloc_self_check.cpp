#include "bench/support/alloc_self_check.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/objects.h"

namespace bench {
namespace {

struct alignas(64) AlignedProbe {
  char bytes[64];
};

struct ProbeComponent : engine::Component {};

// Keeps the compiler from pairing an allocation with its release and removing both.
template <class T>
T* Kept(T* pointer) {
  benchmark::DoNotOptimize(pointer);
  return pointer;
}

struct Form {
  const char* name;
  void (*allocateAndRelease)();
};

constexpr Form kForms[] = {
    {"operator new", [] { delete Kept(new int(1)); }},
    {"operator new[]", [] { delete[] Kept(new int[4]); }},
    {"nothrow operator new", [] { delete Kept(new (std::nothrow) int(1)); }},
    {"aligned operator new", [] { delete Kept(new AlignedProbe); }},
    {"aligned operator new[]", [] { delete[] Kept(new AlignedProbe[2]); }},
    {"aligned nothrow operator new", [] { delete Kept(new (std::nothrow) AlignedProbe); }},
    {"malloc", [] { std::free(Kept(std::malloc(16))); }},
    {"calloc", [] { std::free(Kept(std::calloc(4, 4))); }},
    {"realloc", [] { std::free(Kept(std::realloc(nullptr, 16))); }},
    {"aligned_alloc", [] { std::free(Kept(std::aligned_alloc(64, 64))); }},
    {"posix_memalign", [] {
       void* p = nullptr;
       if (posix_memalign(&p, 64, 64) == 0) std::free(Kept(p));
     }},
    {"a component's own memory", [] { delete Kept(new ProbeComponent); }},
};

}  // namespace

bool AllocationCounterWorks(std::string& failure) {
  for (const Form& form : kForms) {
    AllocationWatch watch;
    form.allocateAndRelease();
    if (uint64_t counted = watch.count(); counted != 1) {
      failure = std::string(form.name) + " counted " + std::to_string(counted) + " times instead of once";
      return false;
    }
  }
  engine::Engine engine;
  engine.scenes().Register("AllocationCheck", 0, [] {});
  if (!engine.Boot("AllocationCheck")) {
    failure = "no engine to instantiate a template in";
    return false;
  }
  engine.RunFrame(1.0 / 60.0);
  engine::ObjectTemplate probe{"Probe", [](engine::GameObject& o) { o.AddComponent<ProbeComponent>(); }};
  AllocationWatch watch;
  engine::Instantiate(probe);
  if (watch.count() == 0) {
    failure = "the instantiation of a template with a component counted nothing";
    return false;
  }
  return true;
}

}  // namespace bench
