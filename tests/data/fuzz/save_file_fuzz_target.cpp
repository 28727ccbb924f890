// The save-file reader under a fuzzer (scripts/fuzz builds this with libFuzzer;
// the normal test build replays the seed corpus through the same entry point).
// Any input must be refused with a reason or read as a state that writes and
// reads back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/save_file/save_file_reader.h"
#include "data/save_file/save_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace data::save_file;
  ReadResult read = ReadSaveFile(std::span<const uint8_t>(data, size));
  if (!read.ok) {
    if (read.error.empty() || read.errorOffset > size) std::abort();
    return 0;
  }
  if (read.streamLength > size) std::abort();
  SaveFileWriter writer(read.libraryName);
  std::vector<uint8_t> once = writer.Write(read.state);
  ReadResult again = ReadSaveFile(once);
  if (!again.ok || writer.Write(again.state) != once) std::abort();
  return 0;
}
