// The profile panel: the statistics, the avatar tiles (owned, bought, chosen) and
// the nickname, each stored only once the backend accepted it.

#include "engine/core/game_object.h"
#include "menus/profile_picture_item.h"
#include "tests/menus/menu_scene_fixture.h"

namespace {

using menus::ProfilePictureItem;
using test::Scripted;

// The tests compare toasts as whole strings, so a change of wording in the menu has to be made
// here too.
constexpr const char* kEmptyName = "نام کاربری خالی است";
constexpr const char* kConnection = "Connection error. Please try again.";
constexpr const char* kDuplicate = "This name is already taken.";

// Tests prepare the live state first and open the panel afterwards, because the labels and tiles
// are filled from that state when the panel is displayed.
class ProfileTest : public test::MenuSceneTest {
 protected:
  // Boots the menu and opens the profile panel (its tiles are built then).
  void Open() {
    Boot();
    menu().DisplayPlayerProfilePanel();
    Step();
  }
  menus::PlayerProfilePanel& panel() { return *menu().profilePanel; }
  ProfilePictureItem& Tile(int index) { return *panel().profilePictures[static_cast<size_t>(index)]; }
  // Compares the sprite behind the tile with the panel's own selection sprite, so it checks what
  // the player sees and not the stored avatarID.
  bool Selected(int index) { return Tile(index).backImage->sprite() == panel().profilePictureSelected; }
  // Gives the backend and the device the same balance.
  void Balance(int coins) {
    // IncreaseCoin adds to the backend's balance while the device's coin is assigned, so the two
    // agree only if the backend starts from nothing. Call this once per test.
    EXPECT_TRUE(Await(api().IncreaseCoin(coins)));
    profile().coin = coins;
    data::SaveSystem::Instance().Save();
  }
  size_t Requests(const char* path) { return backend().RequestsTo(path).size(); }
  // Waits for the whole selection, backend answers included, so the checks that follow see the
  // settled state.
  void Select(int index) { Await(Tile(index).OnSelect()); }
};

TEST_F(ProfileTest, ThePanelShowsTheLevelAndTheStatistics) {
  data::PlayerActivityDatabase& activity = state().GetPlayerActivityDatabase();
  activity.totalPlay = 1234;
  activity.totalKill = 56;
  activity.totalCollectedFood = 1234567;
  // The play time is in seconds: 360000 / 3600 = 100, shown as "100:00:00" because the hours do
  // not roll over into days.
  activity.totalPlayTime = 360000;
  state().GetGameDatabase().xp = 600;
  profile().playerName = "Viper";
  Open();
  EXPECT_EQ(panel().profilePanelLevel->text(), "3");
  EXPECT_EQ(panel().gamesPlayedText->text(), "1,234");
  EXPECT_EQ(panel().totalKillsText->text(), "56");
  EXPECT_EQ(panel().collectedFoodText->text(), "1,234,567");
  EXPECT_EQ(panel().totalPlayTimeText->text(), "100:00:00");
  EXPECT_EQ(panel().playerNameInputfieldUI->text(), "Viper");
  EXPECT_EQ(menu().playerNameMenu->text(), "Viper");
}

TEST_F(ProfileTest, TilesShowOwnershipSelectionAndWhatCanBeTapped) {
  // Prices of the shipped catalog: 0, 0, 150, 200, 300, 400, 500, 750.
  state().GetGameDatabase().profilePicturePurchaseId.Add(5);
  profile().avatarID = 5;
  profile().coin = 300;
  Open();
  ASSERT_EQ(panel().profilePictures.size(), 8u);
  struct Case {
    int coins;
    int index;
    bool owned;
    bool tappable;
  };
  // 400 was bought earlier but is above the balance: it cannot be tapped. A price
  // equal to the balance can be paid, and a free avatar needs no coins at all.
  for (const Case& c : {Case{300, 0, true, true}, Case{300, 1, true, true}, Case{300, 2, false, true},
                        Case{300, 4, false, true}, Case{300, 5, true, false}, Case{300, 6, false, false},
                        Case{0, 0, true, true}, Case{0, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.index << " with " << c.coins << " coins");
    profile().coin = c.coins;
    panel().UpdateProfileItemEnabled();
    EXPECT_EQ(Tile(c.index).owned(), c.owned);
    EXPECT_EQ(Tile(c.index).pricePanel->activeSelf(), !c.owned);
    EXPECT_EQ(Tile(c.index).button->interactable(), c.tappable);
    EXPECT_EQ(Selected(c.index), c.index == 5);
  }
  EXPECT_EQ(Tile(6).priceText->text(), "500");
  EXPECT_EQ(menu().menuProfilePicture->sprite()->name(), "sprites/avatars/avatar_5.png");
}

TEST_F(ProfileTest, BuyingAnAvatarChargesOnceAndChoosesIt) {
  Balance(400);
  Open();
  // Drops the requests made by the balance and by opening the panel, so the counts below belong to
  // the selection alone.
  backend().ClearRequests();
  Select(3);  // 200 coins
  EXPECT_EQ(profile().coin, 200);
  EXPECT_TRUE(Tile(3).owned());
  EXPECT_FALSE(Tile(3).pricePanel->activeSelf());
  EXPECT_EQ(profile().avatarID, 3);
  EXPECT_TRUE(Selected(3));
  EXPECT_FALSE(Selected(0));
  EXPECT_EQ(menu().menuProfilePicture->sprite()->name(), "sprites/avatars/avatar_3.png");
  // Reads the state back from the file, which shows that the purchase and the choice were saved
  // and not just held in memory.
  data::DataKeeper saved = Saved();
  EXPECT_EQ(saved.profile->avatarID, 3);
  EXPECT_TRUE(saved.gameDatabase->profilePicturePurchaseId.Contains(3));
  // Paying and choosing are separate requests: one takes the 200 coins, the other stores the
  // avatar.
  EXPECT_EQ(Requests("/Profile/DecreaseCoin"), 1u);
  EXPECT_EQ(Requests("/Profile/Update"), 1u);
  EXPECT_FALSE(menu().loadingPanel->activeSelf());
  // 200 left: the tile of 300 can no longer be tapped.
  EXPECT_FALSE(Tile(4).button->interactable());

  // Back to a free one and again to the bought one, after a restart: no second charge.
  Select(0);
  // The restart makes the ownership come from the file. The panel has to be displayed again before
  // its tiles can be used.
  Reload();
  menu().DisplayPlayerProfilePanel();
  Step();
  backend().ClearRequests();
  Select(3);
  // An owned avatar skips the payment but still needs the backend's consent to the change, hence
  // no decrease and one update.
  EXPECT_EQ(Requests("/Profile/DecreaseCoin"), 0u);
  EXPECT_EQ(Requests("/Profile/Update"), 1u);
  EXPECT_EQ(profile().coin, 200);
  EXPECT_EQ(profile().avatarID, 3);
  // Choosing the chosen one again asks again and keeps it.
  Select(3);
  EXPECT_EQ(Requests("/Profile/Update"), 2u);
  EXPECT_TRUE(Selected(3));
  EXPECT_TRUE(toasts().empty());
}

TEST_F(ProfileTest, ARefusedSpendBuysNothing) {
  // The device's 500 coins make the tile of 150 affordable, so the tap gets as far as the backend,
  // which refuses the spend. The avatar change comes after the payment and is therefore not
  // requested.
  profile().coin = 500;  // the backend holds nothing
  Open();
  Select(2);
  EXPECT_FALSE(Tile(2).owned());
  EXPECT_EQ(profile().coin, 500);
  EXPECT_EQ(profile().avatarID, 0);
  EXPECT_FALSE(state().GetGameDatabase().profilePicturePurchaseId.Contains(2));
  EXPECT_EQ(Requests("/Profile/Update"), 0u);
  EXPECT_EQ(toasts(), std::vector<std::string>{"ارتباط با سرور برقرار نشد!"});
}

// The payment goes through and the avatar change after it fails. The tile must stay owned, or the
// player would have paid 150 coins for nothing.
TEST_F(ProfileTest, ARefusedAvatarChangeKeepsThePurchase) {
  Balance(300);
  Open();
  // Two kinds of failure must end alike: an answer with status 200 whose body carries an error
  // code, and a connection closed without an answer.
  for (Scripted answer : {Scripted::Reply(200, R"({"errorCode":"Error"})"), Scripted::Close()}) {
    ClearToasts();
    backend().Script("/Profile/Update", answer, 1);
    Select(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{kConnection});
    EXPECT_EQ(profile().avatarID, 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Tile(2).owned());  // bought on the first round only
    EXPECT_TRUE(Saved().gameDatabase->profilePicturePurchaseId.Contains(2));
    // 300 - 150 = 150 after the first round. The second round finds the tile owned and repeats
    // just the avatar change, so the balance stays at 150.
    EXPECT_EQ(profile().coin, 150);
    EXPECT_FALSE(menu().loadingPanel->activeSelf());
  }
}

TEST_F(ProfileTest, NicknamesAreStoredOnlyWhenTheBackendAccepts) {
  profile().playerName = "Viper";
  data::SaveSystem::Instance().Save();
  Open();
  struct Case {
    const char* name;
    const char* typed;
    std::optional<Scripted> answer;
    std::vector<std::string> toasts;
    const char* stored;
    size_t requests;
  };
  const Case cases[] = {
      {"left unedited", "Viper", std::nullopt, {}, "Viper", 0},
      {"empty is refused here", "", std::nullopt, {kEmptyName}, "Viper", 0},
      {"taken", "Cobra", Scripted::Reply(200, R"({"errorCode":" DuplicateUsername "})"), {kDuplicate}, "Viper", 1},
      {"unreachable", "Cobra", Scripted::Close(), {kConnection}, "Viper", 1},
      {"another refusal", "Cobra", Scripted::Reply(200, R"({"errorCode":"Banned"})"), {}, "Viper", 1},
      {"a blank is sent as typed", " ", Scripted::Reply(200, R"({"errorCode":"NoError"})"), {}, " ", 1},
      {"accepted", "Cobra", std::nullopt, {}, "Cobra", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearToasts();
    backend().ClearRequests();
    backend().ClearScripts();
    if (c.answer) backend().Script("/Profile/Update", *c.answer, 1);
    panel().playerNameInputfieldUI->SetTextWithoutNotify(c.typed);
    Await(panel().OnFinishedEditingUsernameUI(c.typed));
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(profile().playerName.str(), c.stored);
    EXPECT_EQ(Saved().profile->playerName.str(), c.stored);
    EXPECT_EQ(panel().playerNameInputfieldUI->text(), c.stored);
    EXPECT_EQ(menu().playerNameMenu->text(), c.stored);
    EXPECT_EQ(Requests("/Profile/Update"), c.requests);
    EXPECT_FALSE(menu().loadingPanel->activeSelf());
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "FINISHED Editing username: Cobra"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "New playername saved! ==> Cobra"));
}

}  // namespace
