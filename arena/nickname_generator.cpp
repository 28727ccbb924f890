/*
 * Draws bot names from comma-separated lists and creates the labels that follow the snakes. A
 * label takes its text from the Snake component when it is created, so the nickname must be set
 * before CreateStickyNickname is called.
 */
#include "arena/nickname_generator.h"

#include "arena/nickname_controller.h"
#include "arena/snake.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace arena {

engine::Ref<NicknameGenerator> NicknameGenerator::instance;

namespace {

// Appends to the vector, so a second list extends the first. Empty parts are skipped and spaces
// are kept: "a,,b," gives "a" and "b".
void Split(const std::string& list, std::vector<std::string>& into) {
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) into.emplace_back(list, start, end - start);
    start = end + 1;
  }
}

}  // namespace

void NicknameGenerator::Awake() { instance = this; }

void NicknameGenerator::OnDestroy() {
  // An instance that has since been replaced must not clear its successor's reference.
  if (instance.get() == this) instance.Reset();
}

std::vector<std::string> NicknameGenerator::NicknameTable() const {
  std::vector<std::string> table;
  Split(nicknameList, table);
  if (data::SaveSystem::Instance().gameData().GetGameDatabase().currentLanguage == data::Language::Farsi)
    Split(persianNicknameList, table);
  return table;
}

std::string NicknameGenerator::GenerateNickname() {
  std::vector<std::string> table = NicknameTable();
  if (table.empty()) return {};
  // Relies on the integer range leaving out its upper bound: with 3 names, the valid indices are 0
  // to 2. Names are not removed when drawn, so two bots can share one.
  return table[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
}

void NicknameGenerator::CreateStickyNickname(engine::GameObject& actor) {
  if (!stickyNamePrefab) return;
  engine::GameObject& label =
      engine::Instantiate(*stickyNamePrefab, actor.transform().position(), engine::kIdentityRotation);
  label.SetName(actor.name() + "_Nickname");
  const Snake* snake = actor.GetComponent<Snake>();
  if (auto* controller = label.GetComponent<NicknameController>())
    controller->UpdateNicknameData(actor, snake ? snake->GetNickname() : std::string());
  if (engine::GameObject* parent = nicknameParent.get()) label.transform().SetParent(&parent->transform(), true);
}

}  // namespace arena
