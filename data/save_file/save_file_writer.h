#pragma once
// Writes the saved state as the save file's stream. The same state always gives the
// same bytes: objects are written in one fixed order (the root, then whatever its
// references queued, first in first out) and numbered by one counter.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player_records.h"

namespace data::save_file {

class SaveFileWriter {
 public:
  explicit SaveFileWriter(std::string_view libraryName);
  ~SaveFileWriter();
  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  // The stream for `state`; valid until the next Write. Reuses its buffers, so a
  // writer kept between saves allocates little.
  const std::vector<uint8_t>& Write(const DataKeeper& state);

  const std::string& libraryName() const { return libraryName_; }

 private:
  struct Impl;
  std::string libraryName_;
  std::vector<std::string> listNames_;
  std::vector<uint8_t> bytes_;
  std::unique_ptr<Impl> impl_;  // the id table and queue, kept between writes
};

}  // namespace data::save_file
