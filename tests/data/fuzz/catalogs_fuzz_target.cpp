#include <cstdlib>
#include <string>

#include "data/catalogs/catalog_file.h"
#include "data/catalogs/catalogs.h"
#include "tests/data/fuzz/fuzz_targets.h"

int fuzz::CatalogReaders(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const data::CatalogFile& file : data::CatalogFiles()) {
    data::Catalogs catalogs;
    std::string error;
    // Any other exception than the reader's own escapes and ends the run.
    bool ok = data::ReadCatalogText(
        file.relativePath, text, [&](const data::JsonObjectReader& root) { file.read(root, catalogs); }, error);
    if (!ok && !std::string_view(error).starts_with(file.relativePath)) std::abort();
  }
  return 0;
}
