#include "api/backup_reading.h"

#include "data/backup_text.h"
#include "engine/json/json_text.h"

namespace api {
namespace {

// The backup text of a default state whose two record lists hold one default
// element each: the defaults for every key, and for the keys of list elements.
const engine::JsonDocument& Defaults() {
  static const engine::JsonDocument defaults = [] {
    data::DataKeeper state;
    state.playerActivityDatabase->modeActivities.Add(std::make_shared<data::ModeActivity>(data::GameMode::QuickPlay));
    state.playerActivityDatabase->taskSaveData.Add(data::TaskData{});
    engine::JsonDocument text = engine::JsonDocument::parse(data::ToBackupText(state));
    // A mode record has no default mode: one without "gameMode" stays refused.
    text["playerActivityDatabase"]["modeActivities"][0].erase("gameMode");
    return text;
  }();
  return defaults;
}

void FillMissing(engine::JsonDocument& value, const engine::JsonDocument& defaults) {
  if (!value.is_object() || !defaults.is_object()) return;
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    auto found = value.find(it.key());
    // A null record or list (a serializer's way of writing none) counts as missing.
    bool container = it->is_object() || it->is_array();
    if (found == value.end() || (container && found->is_null())) {
      // A missing list starts empty; only its elements use the one-element template.
      value[it.key()] = it->is_array() ? engine::JsonDocument::array() : *it;
    } else if (found->is_object()) {
      FillMissing(*found, *it);
    } else if (found->is_array() && it->is_array() && !it->empty()) {
      for (auto& element : *found) FillMissing(element, (*it)[0]);
    }
  }
}

}  // namespace

bool ReadDownloadedBackup(const std::optional<std::string>& infoJson, data::DataKeeper& out, std::string& error) {
  if (!infoJson || infoJson->empty()) {
    error = "the reply carries no backup text";
    return false;
  }
  std::optional<engine::JsonDocument> text = engine::ParseJson(*infoJson);
  if (!text || !text->is_object()) {
    error = "the backup text is not a JSON object";
    return false;
  }
  FillMissing(*text, Defaults());
  return data::FromBackupJson(*text, out, error);
}

}  // namespace api
