#pragma once
// Reading a downloaded backup text into a new state, checked whole before anything
// is replaced. Unlike the save path, a backup may come from an older or newer game:
// keys it lacks take the constructor defaults (a missing sub-record or list becomes
// a default one), keys it has beyond ours are ignored; a key of the wrong type, or a
// text that is not a JSON object, refuses the whole backup.

#include <optional>
#include <string>

#include "data/player_records.h"

namespace api {

// On success `out` is the new state; on failure `out` is untouched and `error` says why.
bool ReadDownloadedBackup(const std::optional<std::string>& infoJson, data::DataKeeper& out, std::string& error);

}  // namespace api
