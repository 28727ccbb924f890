#pragma once
// The backup text of the saved state: one compact JSON object whose keys are the
// records' field names in declaration order. Absent texts are written as "", the
// enumerations as numbers, and the two date-times are left out (reading gives them
// their default, 0001-01-01). The backend backup and the shipped default state
// (assets/gamedata.json) are both in this form.
//
// Reading is strict: every field must be present with its type, so that a damaged
// or partial text is refused whole instead of replacing good state with defaults.
// Keys the reader does not know are ignored.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "data/player_records.h"

namespace data {

nlohmann::ordered_json ToBackupJson(const DataKeeper& state);
std::string ToBackupText(const DataKeeper& state);

// On success `out` is a new state built from the text; on failure `out` is left as
// it was and `error` names the field and the fault ("gameDatabase.xp: expected an
// integer").
bool FromBackupText(std::string_view text, DataKeeper& out, std::string& error);
bool FromBackupJson(const nlohmann::json& json, DataKeeper& out, std::string& error);

}  // namespace data
