#pragma once
// JSON text in and out. Bodies are written compactly with their keys in insertion
// order (ordered_json), non-ASCII characters as they are and control characters
// escaped; reading never throws.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using JsonDocument = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Compact text; a byte sequence that is not UTF-8 inside a string becomes U+FFFD.
std::string WriteCompactJson(const OrderedJson& value);
std::string WriteCompactJson(const JsonDocument& value);
// An absent text is written as null.
OrderedJson JsonTextOrNull(const std::optional<std::string>& text);

// The document held by `text`, or none when it is not well-formed JSON (or not UTF-8).
std::optional<JsonDocument> ParseJson(std::string_view text);

}  // namespace engine
