/*
 * Wraps the JSON library so that bad text does not throw: writing replaces invalid UTF-8, and
 * parsing returns none.
 */
#include "engine/json/json_text.h"

namespace engine {

std::string WriteCompactJson(const OrderedJson& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WriteCompactJson(const JsonDocument& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

OrderedJson JsonTextOrNull(const std::optional<std::string>& text) {
  return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

std::optional<JsonDocument> ParseJson(std::string_view text) {
  // The false turns parse exceptions off; a failure comes back as a discarded value.
  JsonDocument document = JsonDocument::parse(text, nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

}  // namespace engine
