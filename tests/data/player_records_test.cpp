// The saved state's records: defaults, shared sub-records, the list's storage
// numbers and the names of enumeration values.

#include "data/player_records.h"

#include <gtest/gtest.h>

namespace {

using namespace data;

// Checks the saved records without an engine: what a fresh state contains, which parts a clone
// shares, how List grows and counts its changes, how Text treats null, and how enumeration values
// and date-times are represented. Several expected numbers are exact storage details, such as
// capacities, versions and raw bits, so a change to the internals of these types can fail here
// even when their visible content stays the same.
TEST(PlayerRecords, FreshStateHasTheDocumentedDefaults) {
  DataKeeper state;
  const GameDatabase& g = *state.gameDatabase;
  EXPECT_EQ(g.xp, 0);
  EXPECT_EQ(g.skinId, 0);
  EXPECT_EQ(g.foodSkinId, 0);
  EXPECT_EQ(g.pilSkinId, 0);
  EXPECT_FALSE(g.isTutorialShow);
  EXPECT_TRUE(g.isFirstTime);
  EXPECT_TRUE(g.soundState);
  EXPECT_TRUE(g.musicState);
  EXPECT_TRUE(g.increaseHash.isNull());
  EXPECT_EQ(g.lastSpinTime.raw(), 0u);
  EXPECT_EQ(g.lastRewardVideoTime.raw(), 0u);
  EXPECT_EQ(g.currentLanguage, Language::Farsi);
  EXPECT_TRUE(g.skinPurchaseId.empty());
  EXPECT_TRUE(g.profilePicturePurchaseId.empty());
  for (const BoosterSaveData* b : {&g.unzoom, &g.magnet, &g.scoreMultiple, &g.extraSpeed, &g.shield}) {
    EXPECT_EQ(b->amount, 3);
    EXPECT_EQ(b->upgradeStage, 0);
  }
  const PlayerActivityDatabase& a = *state.playerActivityDatabase;
  EXPECT_EQ(a.totalCollectedFood + a.totalKill + a.totalPlay + a.totalPlayTime + a.totalTaskComplete + a.lastTaskIndex,
            0);
  EXPECT_TRUE(a.modeActivities.empty());
  EXPECT_TRUE(a.taskSaveData.empty());
  EXPECT_TRUE(state.profile->playerName.isNull());
  EXPECT_EQ(state.profile->profileId + state.profile->avatarID + state.profile->coin, 0);
}

TEST(PlayerRecords, CloneSharesTheSubRecordsAndAFreshStateSharesNothing) {
  DataKeeper live;
  DataKeeper clone = live.Clone();
  // A clone copies the pointers and not the records, so writing through it changes the live state
  // as well.
  clone.gameDatabase->xp = 250;
  clone.profile->coin = 7;
  EXPECT_EQ(live.gameDatabase->xp, 250);
  EXPECT_EQ(live.profile->coin, 7);
  EXPECT_EQ(clone.playerActivityDatabase, live.playerActivityDatabase);

  DataKeeper other;
  EXPECT_NE(other.gameDatabase, live.gameDatabase);
  EXPECT_EQ(other.gameDatabase->xp, 0);
}

TEST(PlayerRecords, ListCapacityStartsAtFourAndDoublesAndNeverShrinks) {
  List<int> list;
  EXPECT_EQ(list.capacity(), 0);
  struct Step {
    int count;
    int capacity;
  };
  // Room is made only when an element does not fit: the first Add gives 4, the fifth 8, the ninth
  // 16 and the seventeenth 32.
  for (Step s : {Step{1, 4}, Step{4, 4}, Step{5, 8}, Step{8, 8}, Step{9, 16}, Step{17, 32}}) {
    while (list.count() < s.count) list.Add(list.count());
    EXPECT_EQ(list.capacity(), s.capacity) << "at " << s.count << " elements";
  }
  // The version goes up by one with each of the 17 Adds. Remove, RemoveAt and Clear below add one
  // apiece, which makes 20, while the capacity stays at 32.
  EXPECT_EQ(list.version(), 17);
  ASSERT_TRUE(list.Remove(3));
  ASSERT_TRUE(list.RemoveAt(0));
  list.Clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.capacity(), 32);
  EXPECT_EQ(list.version(), 20);
}

TEST(PlayerRecords, ListRefusesIndicesOutsideItAndChangesNothing) {
  List<int> list;
  list.Add(5);
  // With one element only index 0 is valid, so 1, equal to the count, is already outside.
  for (int index : {-1, 1, 1000}) {
    EXPECT_FALSE(list.RemoveAt(index));
    EXPECT_FALSE(list.Set(index, 9));
  }
  EXPECT_FALSE(list.Remove(6));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list[0], 5);
  // The single Add accounts for this 1; refused calls must not raise the version.
  EXPECT_EQ(list.version(), 1);
}

TEST(PlayerRecords, TextCopiesShareOneObjectAndCompareByContent) {
  Text a = "task_food";
  Text copy = a;
  Text same = "task_food";
  // Two texts built from the same literal are separate objects with equal content; only a copy
  // shares its object.
  EXPECT_TRUE(copy.SameObject(a));
  EXPECT_FALSE(same.SameObject(a));
  EXPECT_EQ(same, a);
  // Null and "" are unequal, although both count as empty and str() gives "" for null too.
  EXPECT_NE(Text(), Text(""));
  EXPECT_TRUE(Text().empty());
  EXPECT_EQ(Text().str(), "");
}

TEST(PlayerRecords, EnumerationValuesShowTheirNameOrTheirNumber) {
  EXPECT_EQ(EnumName(GameMode::QuickPlay), "QuickPlay");
  EXPECT_EQ(EnumName(GameMode::None), "None");
  // GameMode has no name for 0, so a zeroed value shows as a number and not as None.
  EXPECT_EQ(EnumName(static_cast<GameMode>(0)), "0");
  EXPECT_EQ(EnumName(static_cast<GameMode>(9)), "9");
  EXPECT_EQ(EnumName(BoosterTypes::Shield), "Shield");
  EXPECT_EQ(EnumName(static_cast<BoosterTypes>(-1)), "-1");
  EXPECT_EQ(EnumName(TaskTypes::PlayGame), "PlayGame");
  EXPECT_EQ(EnumName(TaskMode::Total), "Total");
  EXPECT_EQ(EnumName(TaskMode::Speed), "Speed");
  EXPECT_EQ(EnumName(static_cast<TaskMode>(8)), "8");
  EXPECT_EQ(EnumName(Language::Farsi), "Farsi");
}

TEST(PlayerRecords, DateTimeKeepsTicksAndKindInItsBits) {
  DateTime utc = DateTime::FromUtcTicks(638000000000000000);
  EXPECT_EQ(utc.kind(), DateTime::Utc);
  EXPECT_EQ(utc.ticks(), 638000000000000000);
  // The kind sits in the top two bits, with Utc as 1 there, and the ticks fill the 62 bits below.
  EXPECT_EQ(utc.raw(), (1ull << 62) | 638000000000000000ull);
  // A tick is 100 nanoseconds, so 1.5 seconds add 15000000.
  EXPECT_EQ(utc.AddSeconds(1.5).ticks(), 638000000015000000);
  EXPECT_EQ(utc.AddSeconds(1.5).kind(), DateTime::Utc);
  // Going back from tick 0 stops at 0; a negative count would otherwise spill into the kind bits.
  EXPECT_EQ(DateTime().AddSeconds(-10).ticks(), 0);
  // FromRaw accepts the bits without complaint, so a value from outside has to be checked with
  // IsValid.
  EXPECT_FALSE(DateTime::FromRaw(DateTime::kMaxTicks + 1).IsValid());
  EXPECT_GT(DateTime::UtcNow().ticks(), 638000000000000000);  // after 2022
}

}  // namespace
