#pragma once
// Reads a save file's stream back into a state. Only the fixed graph of the save
// file is accepted: every record type, class name, member name and member type is
// checked against the writer's table, every length against the bytes that are left
// before anything is allocated (and every array length against the largest capacity
// a list can have), and every reference must name an object of the expected class.
// A null slot inside the mode list is read back as null, as it was written (a list
// of more slots than the largest save file has bytes is refused). Bytes after the
// end-of-stream record are ignored; the library name may be anything.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/player_records.h"

namespace data::save_file {

struct ReadResult {
  bool ok = false;
  DataKeeper state;   // the state read; a fresh default state when !ok
  std::string error;  // "offset 17: ..." when !ok
  size_t errorOffset = 0;
  size_t streamLength = 0;  // bytes up to and including the end-of-stream record
  std::string libraryName;  // of the first library record
};

ReadResult ReadSaveFile(std::span<const uint8_t> bytes);

}  // namespace data::save_file
