#pragma once
// The sound effect ids the shop panels play, always at volume 1.

namespace menus::ShopSounds {
inline constexpr int kWheelTick = 2;
inline constexpr int kClick = 10;
inline constexpr int kSkinBought = 11;
inline constexpr int kTooFewCoins = 12;
inline constexpr int kPrizeShown = 13;
}  // namespace menus::ShopSounds
