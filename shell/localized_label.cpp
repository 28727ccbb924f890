/*
 * Fills a text from the string table and keeps it current. The subscription lasts only while the
 * component is enabled, so OnEnable also refreshes at once to catch up with a locale change it
 * missed.
 */
#include "shell/localized_label.h"

#include "engine/core/game_object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/text/text.h"
#include "shell/localization_manager.h"

namespace shell {

void LocalizedLabel::OnEnable() {
  token_ = engine::Localization::localeChanged().Add([this](const engine::Locale&) { Refresh(); }, this);
  Refresh();
}

void LocalizedLabel::OnDisable() { engine::Localization::localeChanged().Remove(token_); }

void LocalizedLabel::Refresh() {
  engine::Text* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  // Before the manager exists (a scene entered directly) the table is read as is.
  if (LocalizationManager* manager = LocalizationManager::Instance.get()) {
    text->SetText(manager->GetLocalizedString(key));
  } else if (const engine::StringTable* table = engine::Localization::GetTable(LocalizationManager::MainTableName)) {
    const std::string* entry = table->GetEntry(key);
    // Same bracketed form as the manager's, but without a warning. If the table is missing too,
    // the text stays unchanged.
    text->SetText(entry ? *entry : "[" + key + "]");
  }
}

}  // namespace shell
