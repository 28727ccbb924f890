#include <cstdlib>
#include <string>

#include "data/backup_text.h"
#include "tests/data/fuzz/fuzz_targets.h"

int fuzz::BackupTextReader(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  data::DataKeeper state;
  std::string error;
  if (!data::FromBackupText(text, state, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string once = data::ToBackupText(state);
  data::DataKeeper again;
  if (!data::FromBackupText(once, again, error) || data::ToBackupText(again) != once) std::abort();
  return 0;
}
