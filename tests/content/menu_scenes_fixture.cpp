#include "tests/content/menu_scenes_fixture.h"

#include <nlohmann/json.hpp>

#include "api/api_manager.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/audio/audio.h"
#include "engine/core/objects.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/platform/url_opener.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace test {

void LoadGameScenes(engine::Engine& engine) {
  InstallSceneFacilities(engine);
  std::string error;
  EXPECT_TRUE(engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
  content::RegisterScenes(engine.scenes());
}

MenuScenesTest::MenuScenesTest() : audio(engine::Audio::InstallRecording(engine())) {
  LoadGameScenes(engine());
  engine::Application::testing::SetOpener([this](const std::string& url) {
    opened.push_back(url);
    return true;
  });
}

MenuScenesTest::~MenuScenesTest() {
  engine::Application::testing::SetOpener({});
  engine::Render::ReleaseOffscreenTarget();
  engine::Localization::Reset();
}

void MenuScenesTest::Boot(const std::string& scene, const std::function<void(data::GameData&)>& prepare) {
  engine().scenes().AddStartupHook([this, prepare] {
    data::SaveSystem::CreateInstance();
    // The app's backend client, with this device registered, as "Init" leaves it.
    engine::CreateGameObject("ApiManager").AddComponent<api::ApiManager>();
    data::GameData& saved = state();
    saved.GetGameDatabase().currentLanguage = data::Language::English;
    if (prepare) prepare(saved);
  });
  ASSERT_TRUE(engine().Boot(scene));
  EXPECT_EQ(Await(api::ApiManager::Instance()->InsertProfile()), api::InsertProfileState::NoError);
  backend().ClearRequests();
  RunFor(0.5);
}

const std::string& MenuScenesTest::activeScene() { return engine().scenes().activeScene().name; }

data::GameData& MenuScenesTest::state() { return data::SaveSystem::Instance().gameData(); }

engine::GameObject* MenuScenesTest::Find(const std::string& path) {
  const size_t slash = path.find('/');
  for (engine::GameObject* root : engine::Engine::Current().world().objects()) {
    if (!root || root->transform().parent() || root->name() != path.substr(0, slash)) continue;
    engine::GameObject* found = slash == std::string::npos ? root : FindIn(*root, path.substr(slash + 1));
    if (found) return found;
  }
  return nullptr;
}

engine::GameObject* MenuScenesTest::FindIn(engine::GameObject& from, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string name = path.substr(0, slash);
  for (int i = 0; i < from.transform().childCount(); ++i) {
    engine::GameObject& child = from.transform().GetChild(i).gameObject();
    if (child.name() != name) continue;
    engine::GameObject* found = slash == std::string::npos ? &child : FindIn(child, path.substr(slash + 1));
    if (found) return found;
  }
  return nullptr;
}

void MenuScenesTest::Tap(engine::GameObject& element) {
  engine::UI::LayoutNow();
  auto* rect = element.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name();
  const engine::Vector2 middle = rect->rect().center();
  const engine::Vector2 screen = engine::RectTransform::WorldToScreenPoint(
      engine::Canvas::EventCameraOf(element.transform()), element.transform().TransformPoint({middle.x, middle.y, 0}));
  engine::Graphic* hit = engine::UI::Raycast(screen);
  ASSERT_TRUE(hit && hit->transform().IsChildOf(element.transform()))
      << element.name() << " is not what a tap at its middle reaches: " << (hit ? hit->gameObject().name() : "nothing");
  engine::Input::testing::PressPointer(screen);
  Step();
  engine::Input::testing::ReleasePointer(screen);
  Step();
}

void MenuScenesTest::Tap(const std::string& path) {
  engine::GameObject* element = Find(path);
  ASSERT_NE(element, nullptr) << path;
  Tap(*element);
}

std::vector<std::string> MenuScenesTest::EffectsSince(size_t from) const {
  std::vector<std::string> clips;
  for (size_t i = from; i < audio.events().size(); ++i)
    if (audio.events()[i].action == "oneshot") clips.push_back(audio.events()[i].clip);
  return clips;
}

std::vector<std::string> MenuScenesTest::GameLogTitles() {
  std::vector<std::string> titles;
  for (const auto& request : backend().RequestsTo("/GameLog/Insert"))
    titles.push_back(nlohmann::json::parse(request.body).value("title", ""));
  return titles;
}

void MenuScenesTest::Balance(int coins) {
  EXPECT_TRUE(Await(api::ApiManager::Instance()->IncreaseCoin(coins)));
  state().GetProfile().coin = coins;
  data::SaveSystem::Instance().Save();
  backend().ClearRequests();
}

}  // namespace test
