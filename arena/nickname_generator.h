#pragma once
// Bot nicknames and the floating name labels. Each bot draws a name from the main
// list, which the Persian language setting extends with Persian names; the lists are
// designer texts of names separated by single commas, split anew at every request.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"

namespace arena {

class NicknameGenerator : public engine::Component {
 public:
  static engine::Ref<NicknameGenerator> instance;

  // Scene data.
  const engine::ObjectTemplate* stickyNamePrefab = nullptr;  // carries a NicknameController
  engine::ObjectRef nicknameParent;
  std::string nicknameList;         // the main names
  std::string persianNicknameList;  // added in the Persian language setting

  // The names a bot may draw from in the saved language.
  std::vector<std::string> NicknameTable() const;
  std::string GenerateNickname();
  // The label above the snake whose head is `actor`, showing its nickname.
  void CreateStickyNickname(engine::GameObject& actor);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace arena
