/*
 * Reads typed fields out of a JSON object and throws JsonFieldError, with the field's path, at the
 * first one that does not fit. The member readers fetch through Field, and the static converters
 * check type and range before they narrow a number.
 */
#include "data/json_object_reader.h"

#include <cmath>
#include <limits>

namespace data {

using nlohmann::json;

// Keeps a reference to `value`, so the JSON must outlive the reader.
JsonObjectReader::JsonObjectReader(const json& value, std::string path) : value_(value), path_(std::move(path)) {
  if (!value_.is_object()) throw JsonFieldError((path_.empty() ? "" : path_ + ": ") + "expected an object");
}

std::string JsonObjectReader::PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

const json& JsonObjectReader::Field(const char* key) const {
  auto it = value_.find(key);
  if (it == value_.end()) throw JsonFieldError(PathOf(key) + ": missing");
  return *it;
}

bool JsonObjectReader::Bool(const char* key) const {
  const json& v = Field(key);
  if (!v.is_boolean()) throw JsonFieldError(PathOf(key) + ": expected true or false");
  return v.get<bool>();
}

Text JsonObjectReader::NullableText(const char* key) const {
  const json& v = Field(key);
  // Only an explicit null gives the empty result; an absent key has already thrown in Field.
  if (v.is_null()) return {};
  return Text(StringValue(v, PathOf(key)));
}

const json& JsonObjectReader::Array(const char* key) const {
  const json& v = Field(key);
  if (!v.is_array()) throw JsonFieldError(PathOf(key) + ": expected an array");
  return v;
}

int JsonObjectReader::IntValue(const json& v, const std::string& path) {
  if (!v.is_number_integer()) throw JsonFieldError(path + ": expected an integer");
  // Unsigned numbers are compared as uint64_t, since 18446744073709551615 read as int64_t would
  // turn into -1 and pass.
  bool inRange = v.is_number_unsigned()
                     ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                     : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                           v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!inRange) throw JsonFieldError(path + ": integer out of range");
  return static_cast<int>(v.get<int64_t>());
}

float JsonObjectReader::FloatValue(const json& v, const std::string& path) {
  if (!v.is_number()) throw JsonFieldError(path + ": expected a number");
  double d = v.get<double>();
  // Tested before the cast: 1e39 fits a double but not a float.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    throw JsonFieldError(path + ": number out of range");
  return static_cast<float>(d);
}

std::string JsonObjectReader::StringValue(const json& v, const std::string& path) {
  if (!v.is_string()) throw JsonFieldError(path + ": expected a string");
  return v.get<std::string>();
}

}  // namespace data
