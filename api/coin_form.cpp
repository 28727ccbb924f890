#include "api/coin_form.h"

#include "engine/json/json_reading.h"

namespace api {

std::string WriteCoinForm(int32_t amount, int gameId) {
  engine::OrderedJson form = engine::OrderedJson::object();
  form["Coin"] = amount;
  form["Gem"] = 0;
  form["GameID"] = gameId;
  return engine::WriteCompactJson(form);
}

std::optional<int32_t> ReadCoinForm(std::string_view text) {
  std::optional<engine::JsonDocument> form = engine::ParseJson(text);
  if (!form || !form->is_object() || !form->contains("Coin")) return std::nullopt;
  return engine::ReadJsonInteger(*form, "Coin");
}

}  // namespace api
