#pragma once
// The fuzz targets: each takes one input, handles it as the program would and aborts
// on a fault (libFuzzer reports that). scripts/fuzz builds one under libFuzzer; the
// normal test build replays each target's seed corpus through the same function.

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The save-file reader: an input is refused with a reason, or read as a state that
// writes and reads back to the same bytes.
int SaveFileReader(const uint8_t* data, size_t size);
// The backup text reader: likewise, with the text written back.
int BackupTextReader(const uint8_t* data, size_t size);
// Every catalog reader, each given the input as its file.
int CatalogReaders(const uint8_t* data, size_t size);

}  // namespace fuzz
