#pragma once
// Strict reading of one JSON object field by field, for the backup text and the
// designer catalogs: every field must be present with its type, and a fault is
// reported as the field's path ("boosterData[2].stats.statInfo: missing").

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "data/text.h"

namespace data {

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonObjectReader {
 public:
  // Throws JsonFieldError unless `value` is an object. `path` is "" for the root.
  JsonObjectReader(const nlohmann::json& value, std::string path);

  const nlohmann::json& Field(const char* key) const;
  bool Has(const char* key) const { return value_.contains(key); }
  std::string PathOf(const char* key) const;

  int Int(const char* key) const { return IntValue(Field(key), PathOf(key)); }
  float Float(const char* key) const { return FloatValue(Field(key), PathOf(key)); }
  bool Bool(const char* key) const;
  std::string String(const char* key) const { return StringValue(Field(key), PathOf(key)); }
  // A string, or null for an absent text.
  Text NullableText(const char* key) const;
  const nlohmann::json& Array(const char* key) const;
  JsonObjectReader Object(const char* key) const { return JsonObjectReader(Field(key), PathOf(key)); }

  // Calls `read(element, path)` for each element of the array under `key`.
  template <class Read>
  void ForEach(const char* key, Read&& read) const {
    const nlohmann::json& array = Array(key);
    std::string base = PathOf(key);
    for (size_t i = 0; i < array.size(); ++i) read(array[i], base + "[" + std::to_string(i) + "]");
  }

  // A 32-bit integer; a number with a fraction or beyond the range is refused.
  static int IntValue(const nlohmann::json& value, const std::string& path);
  // A number within the float range.
  static float FloatValue(const nlohmann::json& value, const std::string& path);
  static std::string StringValue(const nlohmann::json& value, const std::string& path);

 private:
  const nlohmann::json& value_;
  std::string path_;
};

}  // namespace data
