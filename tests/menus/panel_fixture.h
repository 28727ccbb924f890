#pragma once
// The shop panels on their own: a fresh saved state, a skin catalog, and in place
// of the menu's services a wallet, an advertising network and a clock that the
// test holds, with every toast, game log, sound and shop opening recorded.

#include <functional>
#include <string>
#include <vector>

#include "data/catalogs/skin_catalog.h"
#include "data/game_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "menus/panel_services.h"
#include "tests/support/engine_fixture.h"

namespace test {

// Answers a frame later like the menu's wallet: a gain is credited at once, a spend
// only when accepted.
struct FakeWallet {
  struct Call {
    int changeValue;
    bool useEffect;
  };
  std::vector<Call> calls;
  bool acceptSpends = true;
  int answered = 0;
  engine::Task<bool> UpdateCoin(int changeValue, bool useEffect);
};

// Rewarded videos: each request waits until the test grants or dismisses it.
struct FakeAds {
  std::vector<std::function<void()>> requests;
  int granted = 0;
  void GrantLast();
  void DismissLast() { requests.pop_back(); }
};

struct GameLogLine {
  std::string title;
  std::string description;
  friend bool operator==(const GameLogLine&, const GameLogLine&) = default;
};

struct ToastLine {
  std::string note;
  float seconds;
  bool isError;
};

class PanelTest : public EngineTest {
 protected:
  PanelTest();
  ~PanelTest() override;

  data::GameData& state();
  data::Profile& profile() { return state().GetProfile(); }
  data::GameDatabase& game() { return state().GetGameDatabase(); }
  // Creates the scene's SkinManager.
  void UseSkins(const data::SkinCatalog& skins);
  // Sound ids played, in order.
  std::vector<int> sounds;
  std::vector<double> soundTimes;  // game time of each sound
  int CountSound(int id) const;
  std::vector<GameLogLine> gameLogs;
  std::vector<ToastLine> toasts;
  int shopOpenings = 0;
  FakeWallet wallet;
  FakeAds ads;
  data::DateTime now = data::DateTime::FromUtcTicks(638000000000000000);
  void AdvanceClock(double seconds) { now = now.AddSeconds(seconds); }

  // "[key]": the localized text of a key, as the fake string table gives it.
  static std::string Localized(const std::string& key) { return "[" + key + "]"; }

 public:
  // Plain UI pieces for hand-built templates.
  static engine::Text& Label(engine::GameObject& parent, const std::string& name);
  static engine::Image& Picture(engine::GameObject& parent, const std::string& name);
  static engine::Button& PlainButton(engine::GameObject& parent, const std::string& name);
};

}  // namespace test
