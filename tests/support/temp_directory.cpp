/*
 * Creates a directory with a unique name and removes it with its contents on destruction.
 */
#include "tests/support/temp_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace test {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "snake-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // With an error code a failed removal is ignored and does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace test
