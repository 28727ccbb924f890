#pragma once
// The coin wallet: every coin change made in the menus goes through it. A gain
// (1 or more) is credited and saved at once and reported to the backend
// afterwards; a spend (0 or less: the negated value) changes the balance only once
// the backend has accepted the decrease. Callers check the balance before a spend;
// the wallet does not.
//
// It is a service of its own, whatever scene is loaded: the scene that shows coins
// registers its views (the counter, the waiting overlay, where flying coins start
// and end), and without views the balance still changes and only the screen is
// left alone.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/core/task.h"
#include "engine/ui/text/text.h"

namespace menus {

struct CoinWalletViews {
  engine::Ref<engine::Text> counter;   // shows the balance after every change
  engine::ObjectRef loadingPanel;      // covers the screen while a spend waits
  engine::ObjectRef effectParent;      // where the flying coins are made
  engine::ObjectRef effectTarget;      // where they fly to
  const engine::ObjectTemplate* coinPrefab = nullptr;
};

namespace CoinWallet {

// The views of `owner`'s scene, in place of any registered before.
void Register(const engine::Component& owner, const CoinWalletViews& views);
// Drops the views when `owner` registered them (its scene is going).
void Unregister(const engine::Component& owner);

// True when the local balance changed, false when a spend was refused (the user
// has been told).
engine::Task<bool> UpdateCoin(int changeValue, bool useEffect);
// Shows or hides the registered waiting overlay.
void SetLoadingPanel(bool shown);
// Coins flying from around the middle of the screen to the counter: value + 5 of
// them below 16, else 10.
void GetCoinEffect(int value);
constexpr int CoinEffectCount(int value) { return value < 16 ? value + 5 : 10; }

}  // namespace CoinWallet
}  // namespace menus
