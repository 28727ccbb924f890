// Static multicast events.

#include "engine/core/event.h"
#include "tests/support/engine_fixture.h"

namespace {

// Exercises the event's handler list while it is being changed: handlers add, remove and raise
// from inside a raise, and an owner is destroyed without removing its handler. Each handler writes
// to a list of calls, so the tests check order as well as presence.
class EventTest : public test::EngineTest {};

TEST_F(EventTest, RaiseUsesASnapshotAndSkipsHandlersWhoseOwnerHasGone) {
  engine::Event<int> changed;
  struct Tile : engine::Component {};
  auto& tile = engine::CreateGameObject("tile").AddComponent<Tile>();
  std::vector<std::string> calls;
  uint64_t second = 0;
  changed.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    changed.Remove(second);                                                // still called this time
    changed.Add([&](int) { calls.push_back("added"); });  // added during the raise: not called this time
  });
  second = changed.Add([&](int) { calls.push_back("second"); });
  changed.Add([&](int) { calls.push_back("tile"); }, &tile);
  changed.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "tile"}));

  changed.Clear();
  changed.Add([&](int) { calls.push_back("tile"); }, &tile);
  changed.Add([&](int) { calls.push_back("alive"); });
  engine::Destroy(tile.gameObject());
  Step();
  calls.clear();
  changed.Raise(2);  // the tile went without removing its handler
  EXPECT_EQ(calls, std::vector<std::string>{"alive"});
}

TEST_F(EventTest, ARaiseInsideARaiseSeesTheHandlersOfItsOwnStart) {
  engine::Event<int> changed;
  std::vector<std::string> calls;
  uint64_t last = 0;
  changed.Add([&](int depth) {
    calls.push_back("outer " + std::to_string(depth));
    // Stops the recursion: only the raise with depth 0 changes the list and raises again.
    if (depth > 0) return;
    changed.Remove(last);                                            // the outer raise still calls it
    changed.Add([&](int d) { calls.push_back("new " + std::to_string(d)); });  // the inner one does
    changed.Raise(1);
  });
  last = changed.Add([&](int d) { calls.push_back("last " + std::to_string(d)); });
  changed.Raise(0);
  // The outer raise holds {outer, last} and the inner one {outer, new}. The inner raise finishes
  // inside the first handler, so "new 1" comes before "last 0".
  EXPECT_EQ(calls, (std::vector<std::string>{"outer 0", "outer 1", "new 1", "last 0"}));
  EXPECT_EQ(changed.size(), 2u);
  calls.clear();
  changed.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "new 1"}));
}

}  // namespace
