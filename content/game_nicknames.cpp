#include "content/game_nicknames.h"

#include "arena/nickname_controller.h"
#include "content/content_kit.h"
#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "engine/store/checked_file.h"
#include "engine/ui/canvas.h"

namespace content {
namespace {

// Canvas units to world units: a 30-unit font stands about half a unit tall.
constexpr float kLabelScale = 0.016f;

// The label follows on its root; the text is a small canvas in the world on a child,
// which the label switches off while out of view.
void BuildLabel(engine::GameObject& root) {
  auto& controller = root.AddComponent<arena::NicknameController>();
  engine::GameObject& name = engine::CreateGameObject("Name", &root.transform());
  auto& rect = name.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({420, 56});
  name.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
  name.transform().SetLocalScale({kLabelScale, kLabelScale, 1.0f});
  controller.nameUI = &AddLabel(name, "", 30, engine::Color::White().WithAlpha(0.92f));
}

std::string ReadList(const std::string& file) {
  std::string text, error;
  if (!engine::ReadWholeFile(engine::AssetDirectory::PathOf(file), text, &error, engine::FileCap::kDesignerData)) {
    engine::Log::Error("The nickname list '" + file + "' cannot be read: " + error);
    return {};
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

const engine::ObjectTemplate& NicknameLabelTemplate() {
  static const engine::ObjectTemplate t{"Nickname", BuildLabel};
  return t;
}

const NicknameLists& Nicknames() {
  static const NicknameLists lists{ReadList("nicknames/main.txt"), ReadList("nicknames/persian.txt")};
  return lists;
}

}  // namespace content
