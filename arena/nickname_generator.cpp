#include "arena/nickname_generator.h"

namespace arena {

engine::Ref<NicknameGenerator> NicknameGenerator::instance;

void NicknameGenerator::Awake() { instance = this; }

void NicknameGenerator::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

std::string NicknameGenerator::GenerateNickname() { return {}; }

void NicknameGenerator::CreateStickyNickname(engine::GameObject&) {}

}  // namespace arena
