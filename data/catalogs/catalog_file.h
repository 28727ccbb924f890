#pragma once
// Reading one designer catalog file: the file's JSON object handed to a reader,
// and every fault reported as one line naming the file and the field.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/json_object_reader.h"

namespace data {

// Reads `relativePath` under `assetsDirectory` and calls `read` with its root
// object. False with `error` ("catalogs/boosters.json: boosterData[1].stats:
// missing") when the file is missing, is not JSON or `read` throws JsonFieldError.
bool ReadCatalogFile(const std::string& assetsDirectory, const std::string& relativePath,
                     const std::function<void(const JsonObjectReader&)>& read, std::string& error);

// The same for the text of the file.
bool ReadCatalogText(const std::string& relativePath, std::string_view text,
                     const std::function<void(const JsonObjectReader&)>& read, std::string& error);

// An enumeration written by its name ("QuickPlay"); `values` lists the names allowed.
template <class E, size_t N>
E EnumFromName(const nlohmann::json& value, const std::string& path, const std::array<E, N>& values) {
  std::string name = JsonObjectReader::StringValue(value, path);
  for (E e : values)
    if (EnumName(e) == name) return e;
  throw JsonFieldError(path + ": unknown value '" + name + "'");
}

// Designer data that a catalog's users rely on.
void RequireAtLeast(size_t count, size_t minimum, const std::string& path);
void RequireNonNegative(double value, const std::string& path);

}  // namespace data
