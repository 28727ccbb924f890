#include "arena/list_item.h"

#include <cstdio>

namespace arena {
namespace {

// Room for a long name (a Persian letter takes two bytes), made with the first row
// rather than when a longer name first comes in the middle of a match.
constexpr size_t kNameRoom = 64;

void Show(const engine::Ref<engine::Text>& label, const char* text, const engine::Color& color) {
  engine::Text* shown = label.get();
  if (!shown) return;
  // The colour is still set below, since it can change while the text does not.
  if (shown->text() != text) shown->AssignText(text);
  shown->SetColor(color);
}

void ShowNumber(const engine::Ref<engine::Text>& label, int value, const engine::Color& color) {
  // The longest 32-bit value, -2147483648, needs 12 characters with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Show(label, text, color);
}

}  // namespace

void ListItem::BuildListItemInstance(int _rank, const std::string& _playerName, int _score,
                                     const engine::Color& _color) {
  rank = _rank;
  if (playerName.capacity() < kNameRoom) {
    playerName.reserve(kNameRoom);
    if (engine::Text* label = playerNameUI.get()) label->ReserveText(kNameRoom);
  }
  if (playerName != _playerName) playerName = _playerName;
  score = _score;
  ShowNumber(rankUI, rank, _color);
  Show(playerNameUI, playerName.c_str(), _color);
  ShowNumber(scoreUI, score, _color);
}

}  // namespace arena
