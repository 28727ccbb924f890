/*
 * Looks up members of a JSON object and turns them into text or a 32-bit integer. The readers
 * share one lookup, which treats a missing key, a null member and a non-object alike, and one
 * conversion to text, so the integer reader takes 12 and "12" equally.
 */
#include "engine/json/json_reading.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace engine {
namespace {

const JsonDocument* Member(const JsonDocument& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string TextOf(const JsonDocument& value) {
  return value.is_string() ? value.get<std::string>() : WriteCompactJson(value);
}

}  // namespace

std::string ReadJsonText(const JsonDocument& object, std::string_view key) {
  const JsonDocument* member = Member(object, key);
  return member ? TextOf(*member) : std::string();
}

std::optional<std::string> ReadJsonOptionalText(const JsonDocument& object, std::string_view key) {
  const JsonDocument* member = Member(object, key);
  if (!member) return std::nullopt;
  return TextOf(*member);
}

int32_t ReadJsonInteger(const JsonDocument& object, std::string_view key) {
  const JsonDocument* member = Member(object, key);
  if (!member) return 0;
  return ParseInt32(TextOf(*member)).value_or(0);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  text = TrimWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts a minus sign of its own, so without this check "--5" would be read as 5.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // 64 bits hold 2147483648, which a minus sign then turns into INT32_MIN, still in range.
  int64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace engine
