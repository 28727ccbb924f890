#pragma once
// The persistent localization service: selects the locale of the saved language once
// the string tables are ready, switches (and saves) it when the player changes the
// language, and looks texts up by key in the game's one string table. A second copy
// removes only its own component; its object stays where it is.

#include <string>
#include <string_view>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace shell {

class LocalizationManager : public engine::Component {
 public:
  static engine::Ref<LocalizationManager> Instance;
  static constexpr const char* MainTableName = "LanguageLocalize";

  // The text of `key` in the selected locale, or "[key]" with a warning when the
  // table or the key is missing.
  std::string GetLocalizedString(std::string_view key) const;
  // English selects the first locale, Farsi the second; any other value changes nothing.
  void SetLanguage(data::Language language);
  // Selects the language and saves it as the player's choice.
  void ChangeLanguage(data::Language language);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SetLocalAtStart();
};

}  // namespace shell
