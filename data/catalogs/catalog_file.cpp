#include "data/catalogs/catalog_file.h"

#include <filesystem>

#include "engine/store/checked_file.h"

namespace data {

bool ReadCatalogFile(const std::string& assetsDirectory, const std::string& relativePath,
                     const std::function<void(const JsonObjectReader&)>& read, std::string& error) {
  std::string path = (std::filesystem::path(assetsDirectory) / relativePath).string();
  std::string text;
  std::string reason;
  if (!engine::ReadWholeFile(path, text, &reason, engine::FileCap::kDesignerData)) {
    error = relativePath + ": " + reason;
    return false;
  }
  return ReadCatalogText(relativePath, text, read, error);
}

bool ReadCatalogText(const std::string& relativePath, std::string_view text,
                     const std::function<void(const JsonObjectReader&)>& read, std::string& error) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = relativePath + ": not JSON text";
    return false;
  }
  try {
    read(JsonObjectReader(root, ""));
  } catch (const JsonFieldError& e) {
    error = relativePath + ": " + e.what();
    return false;
  }
  return true;
}

void RequireAtLeast(size_t count, size_t minimum, const std::string& path) {
  if (count < minimum)
    throw JsonFieldError(path + ": needs at least " + std::to_string(minimum) + " entries, has " +
                         std::to_string(count));
}

void RequireNonNegative(double value, const std::string& path) {
  if (value < 0) throw JsonFieldError(path + ": must not be negative");
}

}  // namespace data
