// The save file's bytes: the default state record by record as listed for the
// format, and the layouts of shared strings, object lists and null runs.

#include "data/save_file/save_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/save_file/save_file_reader.h"
#include "tests/data/support/stream_bytes.h"

namespace {

using namespace data;
using save_file::SaveFileWriter;
using test::StreamBytes;

// Expected streams are put together by hand with StreamBytes and compared with what Written
// returns, either whole or from a chosen record onward. Object ids follow the order in which the
// writer meets the objects, so one more object early in a state shifts the later ids in the
// expectations. This name is used both for writing and in the expected bytes, and the two have to
// agree.
constexpr std::string_view kLibrary = "SnakeArena, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The list type names contain the name of the library, so they are built from the same constant as
// the library record.
const std::string kModeList = "System.Collections.Generic.List`1[[ModeActivity, " + std::string(kLibrary) + "]]";
const std::string kTaskList = "System.Collections.Generic.List`1[[TaskData, " + std::string(kLibrary) + "]]";

// How the default stream's two texts are written: null unless a test says otherwise.
// A text's look-up takes an id, which moves every later id on by one.
struct Texts {
  StreamBytes hash = StreamBytes().Null();
  StreamBytes name = StreamBytes().Null();
  int hashIds = 0;  // ids taken by the hash's look-up (0 or 1)
  int nameIds = 0;  // ids taken by the name's look-up
};

// Everything of the default stream up to (not including) the int array record.
StreamBytes DefaultStreamUpToArrays(const Texts& texts = {}) {
  const int h = texts.hashIds, n = texts.hashIds + texts.nameIds;
  StreamBytes b;
  b.Byte(0).Int(1).Int(-1).Int(1).Int(0);
  b.Byte(12).Int(2).Str(kLibrary);
  // DataKeeper 1
  b.Byte(5).Int(1).Str("DataKeeper").Int(3).Strs({"gameDatabase", "playerActivityDatabase", "profile"});
  b.Bytes({4, 4, 4}).Str("GameDatabase").Int(2).Str("PlayerActivityDatabase").Int(2).Str("Profile").Int(2).Int(2);
  b.Ref(3).Ref(4).Ref(5);
  // GameDatabase 3
  b.Byte(5).Int(3).Str("GameDatabase").Int(19);
  b.Strs({"xp", "skinId", "foodSkinId", "pilSkinId", "isTutorialShow", "isFirstTime", "soundState", "musicState",
          "increaseHash", "lastSpinTime", "lastRewardVideoTime", "currentLanguage", "skinPurchaseId",
          "profilePicturePurchaseId", "unzoom", "magnet", "scoreMultiple", "extraSpeed", "shield"});
  b.Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 3, 3, 4, 4, 4, 4, 4});
  b.Bytes({8, 8, 8, 8, 1, 1, 1, 1, 13, 13}).Str("Language").Int(2).Str(kIntList).Str(kIntList);
  for (int i = 0; i < 5; ++i) b.Str("BoosterSaveData").Int(2);
  b.Int(2);
  b.Int(0).Int(0).Int(0).Int(0).Bytes({0, 1, 1, 1}).Append(texts.hash).Long(0).Long(0);
  b.EnumRecord(-6 - h, "Language", 1);
  for (int id = 7; id <= 13; ++id) b.Ref(id + h);
  // PlayerActivityDatabase 4
  b.Byte(5).Int(4).Str("PlayerActivityDatabase").Int(8);
  b.Strs({"totalCollectedFood", "totalKill", "totalPlay", "totalPlayTime", "totalTaskComplete", "lastTaskIndex",
          "modeActivities", "taskSaveData"});
  b.Bytes({0, 0, 0, 0, 0, 0, 3, 3}).Bytes({8, 8, 8, 8, 8, 8}).Str(kModeList).Str(kTaskList).Int(2);
  b.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Ref(14 + h).Ref(15 + h);
  // Profile 5
  b.Byte(5).Int(5).Str("Profile").Int(4).Strs({"playerName", "profileId", "avatarID", "coin"});
  b.Bytes({1, 0, 0, 0}).Bytes({8, 8, 8}).Int(2);
  b.Append(texts.name).Int(0).Int(0).Int(0);
  // the two purchase lists 7 and 8, sharing the empty array 16
  b.Byte(4).Int(7 + h).Str(kIntList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({7, 0, 0}).Bytes({8, 8, 8});
  b.Ref(16 + n).Int(0).Int(0);
  b.ClassWithId(8 + h, 7 + h).Ref(16 + n).Int(0).Int(0);
  // boosters 9 to 13
  b.Byte(5).Int(9 + h).Str("BoosterSaveData").Int(2).Strs({"amount", "upgradeStage"}).Bytes({0, 0}).Bytes({8, 8});
  b.Int(2).Int(3).Int(0);
  for (int id = 10; id <= 13; ++id) b.ClassWithId(id + h, 9 + h).Int(3).Int(0);
  // mode list 14 and task list 15
  b.Byte(4).Int(14 + h).Str(kModeList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({4, 0, 0});
  b.Str("ModeActivity[]").Int(2).Bytes({8, 8});
  b.Ref(17 + n).Int(0).Int(0);
  b.Byte(4).Int(15 + h).Str(kTaskList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({4, 0, 0});
  b.Str("TaskData[]").Int(2).Bytes({8, 8});
  b.Ref(18 + n).Int(0).Int(0);
  return b;
}

std::vector<uint8_t> DefaultStream(const Texts& texts = {}) {
  const int n = texts.hashIds + texts.nameIds;
  StreamBytes b = DefaultStreamUpToArrays(texts);
  b.Byte(15).Int(16 + n).Int(0).Byte(8);
  b.Byte(7).Int(17 + n).Byte(0).Int(1).Int(0).Byte(4).Str("ModeActivity").Int(2);
  b.Byte(7).Int(18 + n).Byte(0).Int(1).Int(0).Byte(4).Str("TaskData").Int(2);
  b.Byte(11);
  return b.bytes();
}

std::vector<uint8_t> Written(const DataKeeper& state, std::string_view library = kLibrary) {
  SaveFileWriter writer(library);
  return writer.Write(state);
}

// The bytes from the first occurrence of `start` to the end of the stream.
std::vector<uint8_t> TailFrom(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& start) {
  // When `start` is missing the result is empty, so the comparison in the test fails instead of
  // reading past the end.
  auto at = std::search(bytes.begin(), bytes.end(), start.begin(), start.end());
  return std::vector<uint8_t>(at, bytes.end());
}

TEST(SaveFileWriter, DefaultStateGivesTheListedBytes) { EXPECT_EQ(Written(DataKeeper()), DefaultStream()); }

// The runtime has one empty string: two empty texts, each set on its own, are the
// hash's string record (id 6) and a reference back to it in the profile (whose
// look-up still takes an id).
TEST(SaveFileWriter, EveryEmptyTextIsOneStringObject) {
  DataKeeper state;
  state.gameDatabase->increaseHash = std::string();
  state.profile->playerName = Text("");
  Texts empty;
  empty.hash = StreamBytes().Byte(6).Int(6).Str("");
  empty.hashIds = 1;
  empty.name = StreamBytes().Ref(6);
  empty.nameIds = 1;
  const std::vector<uint8_t> expected = DefaultStream(empty);
  EXPECT_EQ(Written(state), expected);
  // So is one read back from a file: the same state, the same bytes.
  save_file::ReadResult read = save_file::ReadSaveFile(expected);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(Written(read.state), expected);
}

TEST(SaveFileWriter, SameStateTwiceGivesTheSameBytes) {
  DataKeeper state;
  state.profile->playerName = "Reaper";
  state.playerActivityDatabase->modeActivities.Add(std::make_shared<ModeActivity>(GameMode::Night));
  // One writer is used for all three streams. Ids and remembered strings from an earlier Write
  // must not carry over, or the later streams would differ.
  SaveFileWriter writer(kLibrary);
  std::vector<uint8_t> first = writer.Write(state);
  EXPECT_EQ(writer.Write(state), first);
  // The clone consists of other objects with the same content, so the bytes may depend on the
  // order of objects but not on their addresses.
  EXPECT_EQ(writer.Write(state.Clone()), first);
}

TEST(SaveFileWriter, LibraryNameIsASettingOfTheWriter) {
  std::vector<uint8_t> bytes = Written(DataKeeper(), "Other, Version=1.2.3.4");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("Other, Version=1.2.3.4"), std::string::npos);
  // The name has to reach the list type names too, while the int list in the next check keeps
  // mscorlib for its element type.
  EXPECT_NE(text.find("List`1[[ModeActivity, Other, Version=1.2.3.4]]"), std::string::npos);
  EXPECT_NE(text.find("List`1[[System.Int32, mscorlib, Version=4.0.0.0"), std::string::npos);
  EXPECT_EQ(text.find("SnakeArena"), std::string::npos);
}

TEST(SaveFileWriter, TasksOfOneTemplateShareTheirDescriptionAndTheSpareSlotIsAZeroTask) {
  DataKeeper state;
  TaskData task{"task_food_quick", 10, 5, TaskTypes::Food, TaskMode::QuickPlay, 120, 30, 15};
  // Three additions grow the storage to four slots, which leaves one spare.
  for (int i = 0; i < 3; ++i) state.playerActivityDatabase->taskSaveData.Add(task);

  StreamBytes array;
  array.Byte(7).Int(18).Byte(0).Int(1).Int(4).Byte(4).Str("TaskData").Int(2);
  // slot 0: the first TaskData record, the string, and both enumeration classes
  array.Byte(5).Int(-19).Str("TaskData").Int(8);
  array.Strs({"description", "basicTargetAmount", "basicReward", "taskType", "taskMode", "startAmount", "targetAmount",
              "reward"});
  array.Bytes({1, 0, 0, 4, 4, 0, 0, 0}).Bytes({11, 8}).Str("TaskTypes").Int(2).Str("TaskMode").Int(2);
  array.Bytes({11, 11, 8}).Int(2);
  // The string takes id 20 as a positive number, and later tasks refer to it by that number.
  array.Byte(6).Int(20).Str("task_food_quick").Float(10).Int(5);
  array.EnumRecord(-21, "TaskTypes", 0).EnumRecord(-22, "TaskMode", 1).Float(120).Float(30).Int(15);
  // slots 1 and 2 refer back to the description written once
  array.ClassWithId(-23, -19).Ref(20).Float(10).Int(5);
  array.ClassWithId(-24, -21).Int(0).ClassWithId(-25, -22).Int(1).Float(120).Float(30).Int(15);
  array.ClassWithId(-26, -19).Ref(20).Float(10).Int(5);
  array.ClassWithId(-27, -21).Int(0).ClassWithId(-28, -22).Int(1).Float(120).Float(30).Int(15);
  // slot 3 is spare: a null description and zeros
  array.ClassWithId(-29, -19).Null().Float(0).Int(0);
  array.ClassWithId(-30, -21).Int(0).ClassWithId(-31, -22).Int(0).Float(0).Float(0).Int(0);
  array.Byte(11);

  std::vector<uint8_t> bytes = Written(state);
  // The tail runs from the task array to the end record, so anything extra written after the array
  // fails the test as well.
  EXPECT_EQ(TailFrom(bytes, {7, 18, 0, 0, 0}), array.bytes());
}

TEST(SaveFileWriter, ModeListOfTwoRecordsHasFourSlotsWithOneNullRun) {
  DataKeeper state;
  auto& modes = state.playerActivityDatabase->modeActivities;
  auto quick = std::make_shared<ModeActivity>(GameMode::QuickPlay);
  quick->kill = 4;
  quick->score = 250;
  modes.Add(quick);
  modes.Add(std::make_shared<ModeActivity>(GameMode::Speed));

  StreamBytes tail;
  tail.Byte(7).Int(17).Byte(0).Int(1).Int(4).Byte(4).Str("ModeActivity").Int(2);
  // Modes are written as references, unlike tasks, and the records themselves follow after the
  // task array. The two free slots become one run, type 13 with the count 2.
  tail.Ref(19).Ref(20).Byte(13).Byte(2);
  tail.Byte(7).Int(18).Byte(0).Int(1).Int(0).Byte(4).Str("TaskData").Int(2);
  tail.Byte(5).Int(19).Str("ModeActivity").Int(5).Strs({"gameMode", "kill", "playTime", "collectedFood", "score"});
  tail.Bytes({4, 0, 0, 0, 0}).Str("GameMode").Int(2).Bytes({8, 8, 8, 8}).Int(2);
  // Both modes got their ids, 19 and 20, when the array was written, so the first GameMode value
  // is 21.
  tail.EnumRecord(-21, "GameMode", 1).Int(4).Int(0).Int(0).Int(250);
  // The second mode takes its layout from 19 and its enumeration's layout from -21. Speed is
  // written as 7.
  tail.ClassWithId(20, 19).ClassWithId(-22, -21).Int(7).Int(0).Int(0).Int(0).Int(0);
  tail.Byte(11);

  std::vector<uint8_t> bytes = Written(state);
  EXPECT_EQ(TailFrom(bytes, {7, 17, 0, 0, 0}), tail.bytes());
}

TEST(SaveFileWriter, NullRunsUseTheShortestRecord) {
  // One null is a single byte 10, a run of up to 255 is 13 with a one-byte count, and a longer one
  // is 14 with a four-byte count. 511 is 0xFF, 0x01, 0, 0, that is 255 + 256. The closing 7 in
  // each run is the type of the next array record.
  struct Case {
    int modes;
    std::vector<uint8_t> run;  // after the references
  };
  // capacity 4: 3 modes leave one null; capacity 512 with 257 modes leaves 255;
  // capacity 1024 with 513 leaves 511.
  for (const Case& c : {Case{3, {10, 7}}, Case{257, {13, 255, 7}}, Case{513, {14, 0xFF, 0x01, 0, 0, 7}}}) {
    DataKeeper state;
    for (int i = 0; i < c.modes; ++i)
      state.playerActivityDatabase->modeActivities.Add(std::make_shared<ModeActivity>(GameMode::QuickPlay));
    std::vector<uint8_t> bytes = Written(state);
    // the null run is followed by the next array record (type 7, id 18)
    std::vector<uint8_t> expected = c.run;
    // The id of the next array makes the pattern specific. 10, 7 alone could turn up elsewhere in
    // the stream.
    expected.insert(expected.end(), {18, 0, 0, 0});
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end()) << c.modes;
  }
}

TEST(SaveFileWriter, NicknameLengthCountsUtf8Bytes) {
  DataKeeper state;
  std::string name;
  for (int i = 0; i < 35; ++i) name += "مار ";  // 7 bytes, 4 characters each
  // 35 * 7 = 245 bytes against 140 characters. A count of characters would also need two length
  // bytes, so the value itself has to be checked.
  ASSERT_EQ(name.size(), 245u);
  state.profile->playerName = name;
  // Ids up to 15 are given out before the values of Profile are written, so the name becomes
  // string 16.
  StreamBytes expected;
  expected.Byte(6).Int(16).Bytes({0xF5, 0x01});  // 245 = 0x75 | 0x80, then 1
  std::vector<uint8_t> bytes = Written(state);
  auto at = std::search(bytes.begin(), bytes.end(), expected.bytes().begin(), expected.bytes().end());
  ASSERT_NE(at, bytes.end());
  // The text starts 7 bytes in: one for the type, four for the id and two for the length.
  EXPECT_EQ(std::string(at + 7, at + 7 + 245), name);
}

TEST(SaveFileWriter, LanguageIsAnInlineRecordWithItsNumber) {
  // Both values are tried because Farsi, 1, is what a default state already has. English shows
  // that the number follows the field.
  for (auto [language, value] : {std::pair{Language::Farsi, 1}, std::pair{Language::English, 0}}) {
    DataKeeper state;
    state.gameDatabase->currentLanguage = language;
    StreamBytes record;
    record.EnumRecord(-6, "Language", value);
    std::vector<uint8_t> bytes = Written(state);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), record.bytes().begin(), record.bytes().end()), bytes.end());
  }
}

TEST(SaveFileWriter, PurchaseListsShareTheEmptyArrayOnlyWhileEmpty) {
  DataKeeper state;
  // The first element gives the list four slots and raises its change counter to 1.
  state.gameDatabase->skinPurchaseId.Add(3);
  std::vector<uint8_t> bytes = Written(state);
  // list 7 owns array 16 (capacity 4); list 8 refers to the shared empty array 17
  StreamBytes lists;
  lists.Ref(16).Int(1).Int(1).ClassWithId(8, 7).Ref(17).Int(0).Int(0);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), lists.bytes().begin(), lists.bytes().end()), bytes.end());
  StreamBytes array;
  // Array 16 is written with its full capacity, the 3 followed by three zeros, and the empty array
  // 17 comes right after it.
  array.Byte(15).Int(16).Int(4).Byte(8).Int(3).Int(0).Int(0).Int(0).Byte(15).Int(17).Int(0).Byte(8);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), array.bytes().begin(), array.bytes().end()), bytes.end());
}

}  // namespace
