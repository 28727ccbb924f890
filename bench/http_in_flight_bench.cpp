// What requests in flight cost the main loop: one engine frame with nothing in
// flight, and with ten requests waiting on a loopback server that never answers
// (plain: the request sent; TLS: the handshake pending). The extra time per frame
// is the difference to the idle frame; the goal is under 0.1 ms for ten. Each is
// measured back to back and paced at 60 Hz as the game runs (caches gone cold
// between frames).

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/net/http_client.h"

namespace {

// A loopback port that takes connections into its backlog and never reads them.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 64);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

engine::Task<> Wait(std::string url) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = 600;
  request.headers = {{"Content-Type", "application/json"}, {"token", "bench"}};
  co_await engine::HttpClient::Send(std::move(request));
}

enum class Pacing { BackToBack, SixtyHertz };

void RunFrames(benchmark::State& state, int requests, const char* scheme, Pacing pacing = Pacing::BackToBack) {
  engine::Log::SetEchoToStandardError(false);
  SilentServer server;
  engine::Engine engine;
  std::string url = std::string(scheme) + "://127.0.0.1:" + std::to_string(server.port()) + "/Profile/GetInfo/10";
  for (int i = 0; i < requests; ++i) Wait(url).Forget();
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);  // connected and waiting
  if (requests > 0 && (!engine::HttpClient::Current() ||
                       engine::HttpClient::Current()->inFlight() != static_cast<size_t>(requests))) {
    state.SkipWithError("the requests are not in flight");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  auto frameStart = Clock::now();
  bench::AllocationWatch watch;
  uint64_t frames = 0;
  for (auto _ : state) {
    if (pacing == Pacing::SixtyHertz) {
      frameStart += period;
      std::this_thread::sleep_until(frameStart);
      auto begin = Clock::now();
      engine.RunFrame(1.0 / 60.0);
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    } else {
      engine.RunFrame(1.0 / 60.0);
    }
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(watch.count()) / static_cast<double>(frames);
}

void BM_FrameNothingInFlight(benchmark::State& state) { RunFrames(state, 0, "http"); }
void BM_FrameTenRequestsWaitingForReply(benchmark::State& state) { RunFrames(state, 10, "http"); }
void BM_FrameTenRequestsWaitingForHandshake(benchmark::State& state) { RunFrames(state, 10, "https"); }

void BM_PacedFrameNothingInFlight(benchmark::State& state) { RunFrames(state, 0, "http", Pacing::SixtyHertz); }
void BM_PacedFrameTenRequestsWaitingForReply(benchmark::State& state) {
  RunFrames(state, 10, "http", Pacing::SixtyHertz);
}
void BM_PacedFrameTenRequestsWaitingForHandshake(benchmark::State& state) {
  RunFrames(state, 10, "https", Pacing::SixtyHertz);
}

BENCHMARK(BM_FrameNothingInFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTenRequestsWaitingForReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTenRequestsWaitingForHandshake)->Unit(benchmark::kMicrosecond);
// Three seconds of frames each.
BENCHMARK(BM_PacedFrameNothingInFlight)->UseManualTime()->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PacedFrameTenRequestsWaitingForReply)->UseManualTime()->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PacedFrameTenRequestsWaitingForHandshake)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
