#include <cstdlib>
#include <vector>

#include "data/save_file/save_file_reader.h"
#include "data/save_file/save_file_writer.h"
#include "tests/data/fuzz/fuzz_targets.h"

int fuzz::SaveFileReader(const uint8_t* data, size_t size) {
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
