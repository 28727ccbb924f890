// The component life cycle that every game object relies on.

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// Records life cycle calls in one shared list and compares it with the exact order expected.
// Recorder components append their name and the hook that ran, while the tests create, hide,
// destroy or load objects and step the engine between checks. Some effects are due at once and
// others only after a step, so the place of each Step call is part of what is tested. Handles are
// used to look at objects after their destruction, when plain references would dangle.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void Awake() override { g_calls.push_back(name_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(name_ + ".Start"); }
  void Update() override { g_calls.push_back(name_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(name_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name_ + ".OnDestroy"); }

 private:
  std::string name_;
};

class LifecycleTest : public test::EngineTest {
 protected:
  // The list is global and outlives a test, so it has to be emptied before each one.
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneLoadRunsEveryCreationHookBeforeAnyStart) {
  engine().scenes().Register("Level", 0, [] {
    engine::CreateGameObject("a").AddComponent<Recorder>("a");
    engine::CreateGameObject("b").AddComponent<Recorder>("b");
  });
  ASSERT_TRUE(engine().Boot());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  // Boot has only created the scene. The first frame then runs phase by phase: both Starts, both
  // Updates, both LateUpdates, and not one object after the other.
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
  struct Speed : Component {
    float speed = 0;
    // Starts at -1, so an Awake that never ran can't be mistaken for one that saw a speed of 0.
    float seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  engine::ObjectTemplate bot{"Bot", [](GameObject& o) {
    o.AddComponent<Speed>().speed = 7;
    // The child is built inside the same callback, so it too must wait for its Awake until its
    // field is set.
    engine::CreateGameObject("sensor", &o.transform()).AddComponent<Speed>().speed = 3;
  }};
  GameObject& made = engine::Instantiate(bot, engine::Vector3(4, 5, 0), engine::kIdentityRotation);
  EXPECT_EQ(made.GetComponent<Speed>()->seenInAwake, 7);
  EXPECT_EQ(made.transform().GetChild(0).gameObject().GetComponent<Speed>()->seenInAwake, 3);
  EXPECT_EQ(made.transform().position(), engine::Vector3(4, 5, 0));
}

TEST_F(LifecycleTest, TemplateThatInstantiatesAnotherRootAwakensBoth) {
  engine::ObjectTemplate marker{"Marker", [](GameObject& o) { o.AddComponent<Recorder>("marker"); }};
  engine::ObjectTemplate snake{"Snake", [&](GameObject& o) {
    o.AddComponent<Recorder>("snake");
    engine::Instantiate(marker);  // a root of its own, not a child
  }};
  engine::Instantiate(snake);
  // The marker is instantiated while the snake is still being built, yet the snake comes first.
  // The inner call therefore must not awaken its object on the spot.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"snake.Awake", "snake.OnEnable", "marker.Awake", "marker.OnEnable"}));
}

TEST_F(LifecycleTest, HiddenObjectIsAwakenedWhenFirstShown) {
  GameObject& panel = engine::CreateGameObject("panel");
  // Hidden before the component is added; on an active object Awake and OnEnable would run during
  // AddComponent.
  panel.SetActive(false);
  panel.AddComponent<Recorder>("p");
  EXPECT_TRUE(g_calls.empty());
  Step();
  EXPECT_TRUE(g_calls.empty());
  panel.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  panel.SetActive(false);
  EXPECT_EQ(g_calls.back(), "p.OnDisable");
  Step();
  EXPECT_EQ(g_calls.back(), "p.OnDisable");  // never started while hidden, no update
  // Awake is not repeated the second time. OnEnable runs again, and Start, still outstanding,
  // follows in the next frame.
  panel.SetActive(true);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start",
                                               "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesTheWholeSubtree) {
  GameObject& parent = engine::CreateGameObject("parent");
  GameObject& child = engine::CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays true while its parent is hidden, which is what lets it come back
  // when the parent is shown.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(g_calls.back(), "c.OnDisable");
  parent.SetActive(true);
  EXPECT_EQ(g_calls.back(), "c.OnEnable");
}

// Counts once before the first wait and once after each resumption. The counter is held by
// reference, so it has to outlive the routine.
engine::Routine WaitForever(int& steps) {
  ++steps;
  while (true) {
    co_await engine::NextFrame();
    ++steps;
  }
}

TEST_F(LifecycleTest, HandleReadsAsNoneOnlyAfterTheEndOfFrameDestruction) {
  GameObject& parent = engine::CreateGameObject("parent");
  GameObject& child = engine::CreateGameObject("child", &parent.transform());
  auto& recorder = child.AddComponent<Recorder>("c");
  int routineSteps = 0;
  int delayedCalls = 0;
  recorder.StartCoroutine(WaitForever(routineSteps));
  recorder.Invoke("Later", 1.0f, [&] { ++delayedCalls; });
  engine::ObjectRef parentRef(&parent), childRef(&child);
  engine::Ref<Recorder> recorderRef(&recorder);
  Step();
  // One count from the start of the routine and one from its first resumption.
  EXPECT_EQ(routineSteps, 2);

  // Only the parent is destroyed explicitly; the child, its component, the routine and the delayed
  // call have to go with it.
  engine::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there for the rest of the frame
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(parent.isPendingDestroy());
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(g_calls.back(), "c.OnDestroy");

  // Taken after the destruction, so it doesn't matter whether the routine still advanced in that
  // last frame.
  int stepsAtDeath = routineSteps;
  // Runs past the one-second delay, so a delayed call that had survived would show up in the
  // count.
  RunFor(2.0);
  EXPECT_EQ(routineSteps, stepsAtDeath);
  EXPECT_EQ(delayedCalls, 0);
  EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

TEST_F(LifecycleTest, HandlesOfAReusedSlotStayNone) {
  GameObject& first = engine::CreateGameObject("first");
  engine::ObjectRef firstRef(&first);
  engine::Destroy(first);
  Step();
  // The new object may take over the freed slot, and the old handle must not resolve to it.
  GameObject& second = engine::CreateGameObject("second");
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(engine::ObjectRef(&second).get(), &second);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  GameObject& o = engine::CreateGameObject("o");
  auto& recorder = o.AddComponent<Recorder>("r");
  engine::Ref<Recorder> ref(&recorder);
  engine::Destroy(recorder);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);  // pending: no longer found
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(engine::ObjectRef(&o));
}

// Look-ups by a base class remember which classes are one; they must keep finding
// the very object, also through a class whose component part is not its first base.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct Part : Listener, Component {};
struct SpecialPart final : Part {};
struct Other : Component {};

TEST_F(LifecycleTest, LookUpsByBaseClassFindTheSameObjectEveryTime) {
  GameObject& o = engine::CreateGameObject("o");
  Other& other = o.AddComponent<Other>();
  SpecialPart& special = o.AddComponent<SpecialPart>();
  GameObject& child = engine::CreateGameObject("child", &o.transform());
  Part& part = child.AddComponent<Part>();
  for (int round = 0; round < 3; ++round) {  // the first asks the runtime, the later ones remember
    SCOPED_TRACE(round);
    EXPECT_EQ(o.GetComponent<Part>(), &special);
    EXPECT_EQ(o.GetComponent<Other>(), &other);
    EXPECT_EQ(child.GetComponent<Other>(), nullptr);
    EXPECT_EQ(o.GetComponent<Listener>(), static_cast<Listener*>(&special));
    EXPECT_EQ(child.GetComponent<Listener>(), static_cast<Listener*>(&part));
    std::vector<Part*> parts;
    o.GetComponentsInChildren<Part>(parts);
    EXPECT_EQ(parts, (std::vector<Part*>{&special, &part}));
    EXPECT_EQ(o.FindLastComponent<Component>([](const Component&) { return true; }), &special);
    int listeners = 0;
    o.ForEachComponent<Listener>([&](Listener& l) { listeners += &l == static_cast<Listener*>(&special); });
    EXPECT_EQ(listeners, 1);
  }
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneLoadAndOthersDoNot) {
  engine::ObjectRef kept, dropped;
  engine().scenes().Register("A", 0, [&] {
    GameObject& service = engine::CreateGameObject("service");
    engine::DontDestroyOnLoad(service);
    engine::CreateGameObject("child", &service.transform());
    kept = &service;
    dropped = &engine::CreateGameObject("scenery");
  });
  engine().scenes().Register("B", 1, [] { engine::CreateGameObject("other"); });
  ASSERT_TRUE(engine().Boot());
  std::vector<std::string> loaded;
  // Subscribed after Boot, so the list holds scene B but not the first load of A.
  engine().scenes().sceneLoaded.Add([&](const engine::SceneInfo& s) { loaded.push_back(s.name); });
  ASSERT_TRUE(engine().scenes().LoadScene("B"));
  Step();
  EXPECT_TRUE(kept);
  // Only the service was marked persistent; its child survives because it belongs to that
  // hierarchy.
  EXPECT_EQ(kept->transform().childCount(), 1);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(engine().scenes().activeScene().name, "B");
  EXPECT_EQ(loaded, std::vector<std::string>{"B"});
  EXPECT_NE(engine::FindObject("other"), nullptr);
}

TEST_F(LifecycleTest, StartupHookRunsOnceAfterTheFirstSceneIsCreated) {
  int hookRuns = 0;
  bool sawScene = false;
  engine().scenes().Register("A", 0, [] { engine::CreateGameObject("first"); });
  engine().scenes().AddStartupHook([&] {
    ++hookRuns;
    sawScene = engine::FindObject("first") != nullptr;
  });
  ASSERT_TRUE(engine().Boot());
  // Loads the same scene a second time, so a hook tied to every load would be counted twice.
  engine().scenes().LoadScene("A");
  Step();
  EXPECT_EQ(hookRuns, 1);
  EXPECT_TRUE(sawScene);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedAndNothingChanges) {
  engine().scenes().Register("A", 0, [] { engine::CreateGameObject("first"); });
  ASSERT_TRUE(engine().Boot());
  EXPECT_FALSE(engine().scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(engine().scenes().LoadScene(7));
  Step();
  EXPECT_EQ(engine().scenes().activeScene().name, "A");
  EXPECT_NE(engine::FindObject("first"), nullptr);
  // One error for each refused load, by name and by index.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 2);
}

// A tag made once compares as the tag's text does, through every change of tag.
TEST_F(LifecycleTest, InternedTagsCompareAsTheirText) {
  const engine::Tag untagged("Untagged"), food("Food"), ghost("GhostFood"), foodAgain("Food");
  GameObject& o = engine::CreateGameObject("o");
  EXPECT_TRUE(o.CompareTag(untagged));
  EXPECT_FALSE(o.CompareTag(food));
  o.SetTag("Food");
  EXPECT_TRUE(o.CompareTag(food));
  EXPECT_TRUE(o.CompareTag(foodAgain));
  EXPECT_FALSE(o.CompareTag(ghost));
  EXPECT_FALSE(o.CompareTag(untagged));
  o.SetTag("GhostFood");
  EXPECT_TRUE(o.CompareTag(ghost));
  EXPECT_FALSE(o.CompareTag(food));
  o.SetTag("");
  EXPECT_TRUE(o.CompareTag(engine::Tag("")));
  EXPECT_FALSE(o.CompareTag(untagged));
}

TEST_F(LifecycleTest, FindByTagSeesOnlyActiveObjects) {
  GameObject& a = engine::CreateGameObject("a");
  a.SetTag("MusicPlayer");
  a.SetActive(false);
  EXPECT_EQ(engine::FindWithTag("MusicPlayer"), nullptr);
  GameObject& b = engine::CreateGameObject("b");
  b.SetTag("MusicPlayer");
  EXPECT_EQ(engine::FindWithTag("MusicPlayer"), &b);
  a.SetActive(true);
  EXPECT_EQ(engine::FindGameObjectsWithTag("MusicPlayer").size(), 2u);
  // Only empties the call list; the searches below look at live components, not at the recorded
  // names.
  g_calls.clear();
  auto& recorder = a.AddComponent<Recorder>("r");
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &recorder);
  a.SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), &recorder);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      // Limits the spawner to one object, since a second one would add calls to the expected list.
      if (spawned) return;
      spawned = true;
      engine::CreateGameObject("late").AddComponent<Recorder>("late");
    }
  };
  engine::CreateGameObject("spawner").AddComponent<Spawner>();
  Step();
  // Awake and OnEnable run inside AddComponent. LateUpdate of the same frame is still to come at
  // that point, but the new component is left out of it until it has started.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

// A class without an Update (or a LateUpdate) of its own is left out of that pass
// once one of its components has found out; the pass it has, and a subclass that
// adds the other, still run for every component, new or shown again.
TEST_F(LifecycleTest, ClassesWithoutAnUpdateOfTheirOwnStayOutOfThatPassOnly) {
  struct OnlyLate : Component {
    std::string name;
    explicit OnlyLate(std::string n) : name(std::move(n)) {}
    void LateUpdate() override { g_calls.push_back(name + ".LateUpdate"); }
  };
  struct OnlyUpdate : Component {
    std::string name;
    explicit OnlyUpdate(std::string n) : name(std::move(n)) {}
    void Update() override { g_calls.push_back(name + ".Update"); }
  };
  struct LateAndUpdate : OnlyLate {
    using OnlyLate::OnlyLate;
    void Update() override { g_calls.push_back(name + ".Update"); }
  };
  GameObject& hidden = engine::CreateGameObject("hidden");
  hidden.AddComponent<OnlyLate>("h1");
  hidden.AddComponent<OnlyUpdate>("h2");
  hidden.SetActive(false);
  engine::CreateGameObject("first").AddComponent<OnlyLate>("a");
  engine::CreateGameObject("second").AddComponent<OnlyUpdate>("b");
  Step();
  Step();  // both classes have found out which pass they lack
  g_calls.clear();
  GameObject& later = engine::CreateGameObject("later");
  later.AddComponent<OnlyLate>("c");
  later.AddComponent<OnlyUpdate>("d");
  later.AddComponent<LateAndUpdate>("e");
  hidden.SetActive(true);
  Step();  // the new components start
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h2.Update", "b.Update", "d.Update", "e.Update", "h1.LateUpdate",
                                               "a.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));
}

}  // namespace
