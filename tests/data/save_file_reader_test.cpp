// Reading the save file back: round trips, what the reader tolerates (any library
// name, any order and ids, bytes after the end), and damaged files of every kind
// refused without a crash.

#include "data/save_file/save_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/backup_text.h"
#include "data/save_file/save_file_writer.h"
#include "tests/data/support/sample_states.h"
#include "tests/data/support/stream_bytes.h"

namespace {

using namespace data;
using save_file::ReadSaveFile;
using save_file::SaveFileWriter;
using test::StreamBytes;

// Tests take valid streams from Written, or build them byte by byte with StreamBytes, damage them
// with Patched and hand them to Read. Written uses this name unless a test passes another. It is
// 65 characters long, and that length is the 65 in the damage patterns further down, so a name of
// another length needs those patterns changed too.
constexpr std::string_view kLibrary = "SnakeArena, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Makes a new writer for each call, so nothing left over from an earlier stream can reach this
// one. The round trips depend on that when they write a state a second time and compare the bytes.
std::vector<uint8_t> Written(const DataKeeper& state, std::string_view library = kLibrary) {
  SaveFileWriter writer(library);
  return writer.Write(state);
}

save_file::ReadResult Read(const std::vector<uint8_t>& bytes) { return ReadSaveFile(bytes); }

// Replaces the first occurrence of `from` after offset `after` (the test fails when missing).
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::vector<uint8_t>& from,
                             const std::vector<uint8_t>& to, size_t after = 0) {
  // `after` must not exceed the size of `bytes`, because the search starts at that position
  // without a check.
  auto at = std::search(bytes.begin() + static_cast<long>(after), bytes.end(), from.begin(), from.end());
  // A fatal ASSERT cannot be used in a function that returns a value, so this only records the
  // failure. The next line then returns the bytes unchanged, which keeps the end iterator away
  // from the erase.
  EXPECT_NE(at, bytes.end()) << "pattern not found";
  if (at == bytes.end()) return bytes;
  // The position is kept as a number because erase invalidates `at`. The replacement may be longer
  // or shorter than `from`; whatever follows simply moves.
  size_t offset = static_cast<size_t>(at - bytes.begin());
  bytes.erase(at, at + static_cast<long>(from.size()));
  bytes.insert(bytes.begin() + static_cast<long>(offset), to.begin(), to.end());
  return bytes;
}

// A literal passed here ends at its first zero byte, since the view is built from a C string.
// Patterns that contain zeros have to be given as byte lists instead.
std::vector<uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

TEST(SaveFileReader, StatesRoundTripToTheSameBytes) {
  for (const DataKeeper& state : {DataKeeper(), test::RichState(), test::LargeState()}) {
    std::vector<uint8_t> bytes = Written(state);
    save_file::ReadResult read = Read(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    // This compares the content only. Writing the state again, three lines down, is the stricter
    // check, because array lengths, shared strings and object order also show in the bytes.
    EXPECT_TRUE(SameContent(read.state, state));
    // Nothing follows the stream here, so its length has to be the whole input.
    EXPECT_EQ(read.streamLength, bytes.size());
    EXPECT_EQ(read.libraryName, kLibrary);
    EXPECT_EQ(Written(read.state), bytes);
    // date-times, capacities and change counters come back as written
    EXPECT_EQ(read.state.gameDatabase->lastRewardVideoTime, state.gameDatabase->lastRewardVideoTime);
    EXPECT_EQ(read.state.playerActivityDatabase->taskSaveData.capacity(),
              state.playerActivityDatabase->taskSaveData.capacity());
    EXPECT_EQ(read.state.gameDatabase->skinPurchaseId.version(), state.gameDatabase->skinPurchaseId.version());
  }
}

TEST(SaveFileReader, SharedStringsAndRecordsComeBackShared) {
  save_file::ReadResult read = Read(Written(test::RichState()));
  ASSERT_TRUE(read.ok) << read.error;
  const auto& tasks = read.state.playerActivityDatabase->taskSaveData;
  // SameObject asks for identity, not equal text. Tasks 0 and 2 refer to one string record in the
  // stream, and the reader has to turn both references into the same string object.
  EXPECT_TRUE(tasks[0].description.SameObject(tasks[2].description));
  EXPECT_FALSE(tasks[0].description.SameObject(tasks[1].description));
  // the two empty lists of a fresh state share one array on file, not in memory
  save_file::ReadResult fresh = Read(Written(DataKeeper()));
  ASSERT_TRUE(fresh.ok);
  // Adding to one list must not show in the other. If the reader gave both lists the storage of
  // the one array they refer to, the second would no longer be empty.
  fresh.state.gameDatabase->skinPurchaseId.Add(1);
  EXPECT_TRUE(fresh.state.gameDatabase->profilePicturePurchaseId.empty());
}

TEST(SaveFileReader, BytesAfterTheEndRecordAreIgnored) {
  std::vector<uint8_t> bytes = Written(test::RichState());
  size_t length = bytes.size();
  // The last tail is a complete stream of a default state. If the reader went on past the first
  // end record, the state read would no longer write back as `bytes`.
  for (std::vector<uint8_t> tail :
       {std::vector<uint8_t>{0}, std::vector<uint8_t>{0xFF, 0x13, 0x37}, Written(DataKeeper())}) {
    std::vector<uint8_t> file = bytes;
    file.insert(file.end(), tail.begin(), tail.end());
    save_file::ReadResult read = Read(file);
    ASSERT_TRUE(read.ok) << read.error;
    // The length reported stops after the end record, so a caller can tell how much of the file
    // was used and how much was tail.
    EXPECT_EQ(read.streamLength, length);
    EXPECT_EQ(Written(read.state), bytes);
  }
}

TEST(SaveFileReader, AnyLibraryNameIsAccepted) {
  for (std::string_view library : {"", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "x"}) {
    save_file::ReadResult read = Read(Written(test::RichState(), library));
    ASSERT_TRUE(read.ok) << read.error;
    // The name is handed back as found, and the content comparison after it shows that the name
    // has no influence on the state.
    EXPECT_EQ(read.libraryName, library);
    EXPECT_TRUE(SameContent(read.state, test::RichState()));
  }
}

// A default state laid out in another order, with other ids, forward references,
// a second library record and a string referred to from a later record.
TEST(SaveFileReader, ObjectsMayComeInAnyOrderWithAnyIds) {
  // These type names leave out the version, culture and key that the writer puts in, and the lists
  // must still be recognized.
  const std::string intList = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
  const std::string modeList = "System.Collections.Generic.List`1[[ModeActivity, Game]]";
  const std::string taskList = "System.Collections.Generic.List`1[[TaskData, Game]]";
  StreamBytes b;
  // The header names object 500 as the root. That record comes only after an int array and the
  // Profile record, so the reader cannot take the first object for the root.
  b.Byte(0).Int(500).Int(-1).Int(1).Int(0);
  b.Byte(12).Int(77).Str("Game");
  b.Byte(15).Int(900).Int(2).Byte(8).Int(41).Int(42);  // an int array before its list
  b.Byte(5).Int(300).Str("Profile").Int(4).Strs({"playerName", "profileId", "avatarID", "coin"});
  b.Bytes({1, 0, 0, 0}).Bytes({8, 8, 8}).Int(77);
  // The name is written in place as string 901, followed by profileId 7, avatarID 1 and coin 99.
  // GameDatabase refers to 901 later, which must give the same string object.
  b.Byte(6).Int(901).Str("Kraken").Int(7).Int(1).Int(99);
  b.Byte(5).Int(500).Str("DataKeeper").Int(3).Strs({"gameDatabase", "playerActivityDatabase", "profile"});
  b.Bytes({4, 4, 4}).Str("GameDatabase").Int(77).Str("PlayerActivityDatabase").Int(77).Str("Profile").Int(77).Int(77);
  // 600 and 700 are still to come at this point while 300 has already been read, so references can
  // be resolved only once the records they name are known.
  b.Ref(600).Ref(700).Ref(300);
  b.Byte(12).Int(78).Str("Other library");
  b.Byte(5).Int(600).Str("GameDatabase").Int(19);
  b.Strs({"xp", "skinId", "foodSkinId", "pilSkinId", "isTutorialShow", "isFirstTime", "soundState", "musicState",
          "increaseHash", "lastSpinTime", "lastRewardVideoTime", "currentLanguage", "skinPurchaseId",
          "profilePicturePurchaseId", "unzoom", "magnet", "scoreMultiple", "extraSpeed", "shield"});
  b.Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 3, 3, 4, 4, 4, 4, 4});
  // Language is placed in library 78 while the boosters stay in 77. Classes of one state may
  // therefore come from different library records.
  b.Bytes({8, 8, 8, 8, 1, 1, 1, 1, 13, 13}).Str("Language").Int(78).Str(intList).Str(intList);
  for (int i = 0; i < 5; ++i) b.Str("BoosterSaveData").Int(77);
  b.Int(78);
  // In member order: xp 120, skinId 1, two zero ids, the four flags 1, 0, 1, 0, the reference to
  // the name in Profile, and two zero date-times.
  b.Int(120).Int(1).Int(0).Int(0).Bytes({1, 0, 1, 0}).Ref(901).Long(0).Long(0);
  b.EnumRecord(-1000, "Language", 0, 78);
  b.Ref(800).Ref(801).Ref(810).Ref(810).Ref(810).Ref(810).Ref(811);  // four slots share one record
  b.Byte(5).Int(810).Str("BoosterSaveData").Int(2).Strs({"amount", "upgradeStage"}).Bytes({0, 0}).Bytes({8, 8}).Int(77);
  b.Int(5).Int(1);
  // Record 811 takes its member layout from 810 and supplies only the values, amount 9 and
  // upgradeStage 2.
  b.ClassWithId(811, 810).Int(9).Int(2);
  b.Byte(4).Int(800).Str(intList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({7, 0, 0}).Bytes({8, 8, 8});
  // The list uses both slots of array 900, which hold 41 and 42, and has 5 as its change counter.
  b.Ref(900).Int(2).Int(5);
  b.ClassWithId(801, 800).Ref(902).Int(0).Int(0);
  b.Byte(15).Int(902).Int(0).Byte(8);
  b.Byte(5).Int(700).Str("PlayerActivityDatabase").Int(8);
  b.Strs({"totalCollectedFood", "totalKill", "totalPlay", "totalPlayTime", "totalTaskComplete", "lastTaskIndex",
          "modeActivities", "taskSaveData"});
  b.Bytes({0, 0, 0, 0, 0, 0, 3, 3}).Bytes({8, 8, 8, 8, 8, 8}).Str(modeList).Str(taskList).Int(77);
  b.Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Ref(1400).Ref(1500);
  b.Byte(4).Int(1400).Str(modeList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({4, 0, 0});
  b.Str("ModeActivity[]").Int(77).Bytes({8, 8}).Ref(1700).Int(0).Int(0);
  b.Byte(4).Int(1500).Str(taskList).Int(3).Strs({"_items", "_size", "_version"}).Bytes({4, 0, 0});
  b.Str("TaskData[]").Int(77).Bytes({8, 8}).Ref(1800).Int(0).Int(0);
  // The element class is given library 78 here, although the list's member type named library 77
  // for the same array. The reader must accept the difference.
  b.Byte(7).Int(1700).Byte(0).Int(1).Int(0).Byte(4).Str("ModeActivity").Int(78);
  b.Byte(7).Int(1800).Byte(0).Int(1).Int(0).Byte(4).Str("TaskData").Int(77);
  b.Byte(11);

  save_file::ReadResult read = Read(b.bytes());
  ASSERT_TRUE(read.ok) << read.error;
  const GameDatabase& g = *read.state.gameDatabase;
  EXPECT_EQ(g.xp, 120);
  EXPECT_EQ(g.skinId, 1);
  EXPECT_TRUE(g.isTutorialShow);
  EXPECT_FALSE(g.isFirstTime);
  EXPECT_EQ(g.increaseHash.str(), "Kraken");
  // The name was written once, inside Profile, and only referred to from GameDatabase, so identity
  // has to hold across two different records.
  EXPECT_TRUE(g.increaseHash.SameObject(read.state.profile->playerName));
  EXPECT_EQ(g.currentLanguage, Language::English);
  EXPECT_EQ(g.skinPurchaseId.items(), (std::vector<int>{41, 42}));
  EXPECT_EQ(g.skinPurchaseId.version(), 5);
  EXPECT_TRUE(g.profilePicturePurchaseId.empty());
  // magnet is one of the four slots that refer to record 810, so it gets amount 5 and upgradeStage
  // 1.
  EXPECT_EQ(g.magnet, (BoosterSaveData{5, 1}));
  EXPECT_EQ(g.shield, (BoosterSaveData{9, 2}));
  EXPECT_EQ(read.state.playerActivityDatabase->lastTaskIndex, 6);
  EXPECT_EQ(read.state.profile->avatarID, 1);
  EXPECT_EQ(read.state.profile->coin, 99);
  // Library 77 is both the first library record and the one the root belongs to. The second, 78,
  // does not replace its name.
  EXPECT_EQ(read.libraryName, "Game");
}

TEST(SaveFileReader, FileCutAtAnyByteIsRefused) {
  std::vector<uint8_t> bytes = Written(test::RichState());
  // Runs from the empty input up to one byte short of the full stream. That longest cut lacks just
  // the end record and must be refused as well.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    save_file::ReadResult read = Read(cut);
    ASSERT_FALSE(read.ok) << "cut at " << length;
    // An offset beyond the cut would mean that the reader had counted bytes it never had.
    EXPECT_LE(read.errorOffset, length);
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(SaveFileReader, AnyFlippedByteIsRefusedOrReadsAsAConsistentState) {
  std::vector<uint8_t> bytes = Written(test::RichState());
  int refused = 0;
  for (size_t offset = 0; offset < bytes.size(); ++offset) {
    // The masks flip the lowest bit, the highest bit and all eight bits, so each byte is tried
    // with a small change, a large one and its complement.
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> damaged = bytes;
      damaged[offset] ^= mask;
      save_file::ReadResult read = Read(damaged);
      if (!read.ok) {
        ++refused;
        EXPECT_FALSE(read.error.empty());
        continue;
      }
      // A value byte may change without the structure noticing; what was read must
      // still be a state that writes and reads back as itself.
      std::vector<uint8_t> again = Written(read.state);
      save_file::ReadResult reread = Read(again);
      ASSERT_TRUE(reread.ok) << "offset " << offset << ": " << reread.error;
      // The comparison is with the rewritten stream, not with `damaged`. Written puts in kLibrary,
      // so a flip inside the library name is read without complaint but does not come back in the
      // bytes.
      EXPECT_EQ(Written(reread.state), again);
    }
  }
  // A stream of N bytes gives 3N trials, so this asks for more than a third of them to be refused.
  EXPECT_GT(refused, static_cast<int>(bytes.size()));  // most of the stream is structure
}

TEST(SaveFileReader, DamagedStructureIsRefusedWithWhereAndWhy) {
  const std::vector<uint8_t> fresh = Written(DataKeeper());
  DataKeeper twoModes;
  twoModes.playerActivityDatabase->modeActivities.Add(std::make_shared<ModeActivity>(GameMode::QuickPlay));
  twoModes.playerActivityDatabase->modeActivities.Add(std::make_shared<ModeActivity>(GameMode::Night));
  const std::vector<uint8_t> modes = Written(twoModes);
  // DataKeeper's three references and the list 7 record, as found in the default stream
  const std::vector<uint8_t> rootRefs = {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 9, 5, 0, 0, 0};
  size_t afterHeader = 17;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  std::vector<Case> cases = {
      {"empty file", {}, "ends inside"},
      {"not a stream", Text("{\"gameDatabase\":{}}"), "does not begin with a stream header"},
      {"other stream version", Patched(fresh, {1, 0, 0, 0, 0, 0, 0, 0, 12}, {2, 0, 0, 0, 0, 0, 0, 0, 12}),
       "is not 1.0"},
      {"another class name", Patched(fresh, Text("\x0CGameDatabase\x13"), Text("\x0CGameDatabaze\x13")),
       "'GameDatabaze' is not one of the save file's classes"},
      {"another member name", Patched(fresh, Text("skinId"), Text("skinID")),
       "'skinID' of GameDatabase where 'skinId'"},
      {"a missing member",
       Patched(fresh, {'P', 'r', 'o', 'f', 'i', 'l', 'e', 4}, {'P', 'r', 'o', 'f', 'i', 'l', 'e', 3}),
       "Profile has 3 members, expected 4"},
      {"another member type",
       Patched(fresh, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3}),
       "member 'currentLanguage' of GameDatabase has another type"},
      {"a list written as a game class", Patched(fresh, {4, 7, 0, 0, 0}, {5, 7, 0, 0, 0}),
       "is written as record type 5"},
      {"a length larger than the file",
       Patched(fresh, {15, 16, 0, 0, 0, 0, 0, 0, 0}, {15, 16, 0, 0, 0, 0xFF, 0xFF, 0xEF, 0x7F}),
       "array length 2146435071 runs past the end"},
      {"a string longer than the file", Patched(fresh, {12, 2, 0, 0, 0, 65}, {12, 2, 0, 0, 0, 0xFF, 0xFF, 0x03}),
       "runs past the end"},
      {"a string length of six bytes",
       Patched(fresh, {12, 2, 0, 0, 0, 65}, {12, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
       "more than five bytes"},
      {"a reference to a missing object", Patched(fresh, rootRefs, {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 9, 99, 0, 0, 0}),
       "reference to object 99, which is missing"},
      {"a reference to an object of the wrong class",
       Patched(fresh, rootRefs, {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 9, 3, 0, 0, 0}), "(GameDatabase) where Profile belongs"},
      {"a reference to a string where a record belongs",
       Patched(Written(test::RichState()), {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 9, 5, 0, 0, 0},
               {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 9, 6, 0, 0, 0}),
       "(a string) where Profile belongs"},
      {"a null sub-record", Patched(fresh, rootRefs, {9, 3, 0, 0, 0, 9, 4, 0, 0, 0, 10}), "profile is null"},
      {"a root of another class", Patched(fresh, {0, 1, 0, 0, 0}, {0, 3, 0, 0, 0}),
       "the root is GameDatabase, not a DataKeeper"},
      {"a root that is missing", Patched(fresh, {0, 1, 0, 0, 0}, {0, 42, 0, 0, 0}), "the root object 42 is missing"},
      {"a list larger than its array", Patched(fresh, {9, 16, 0, 0, 0, 0, 0, 0, 0}, {9, 16, 0, 0, 0, 1, 0, 0, 0}),
       "skinPurchaseId holds 1 elements in an array of 0"},
      {"a null run longer than its array", Patched(modes, {13, 2}, {13, 3}), "does not fit the array"},
      {"an invalid date-time",
       Patched(fresh, {10, 0, 0, 0, 0, 0, 0, 0, 0}, {10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}),
       "lastSpinTime is not a valid date-time"},
      {"an id used twice", Patched(fresh, {1, 10, 0, 0, 0, 9, 0, 0, 0}, {1, 9, 0, 0, 0, 9, 0, 0, 0}),
       "object id 9 is used twice"},
      {"metadata that is not there", Patched(fresh, {1, 8, 0, 0, 0, 7, 0, 0, 0}, {1, 8, 0, 0, 0, 77, 0, 0, 0}),
       "metadata 77"},
      {"an unknown library", Patched(fresh, {12, 2, 0, 0, 0}, {12, 3, 0, 0, 0}), "library id 2 has no library record"},
      {"another enumeration class",
       Patched(fresh, {0xFA, 0xFF, 0xFF, 0xFF, 8, 'L'}, {0xFA, 0xFF, 0xFF, 0xFF, 8, 'X'}, afterHeader),
       "'Xanguage' is not one of"},
      {"an unexpected record", Patched(fresh, {7, 18, 0, 0, 0}, {8, 18, 0, 0, 0}),
       "record type 8 does not belong here"},
      {"no end record", std::vector<uint8_t>(fresh.begin(), fresh.end() - 1), "no end-of-stream record"},
  };
  for (const Case& c : cases) {
    save_file::ReadResult read = Read(c.bytes);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    EXPECT_EQ(read.error.rfind("offset ", 0), 0u) << c.name;
  }
}

TEST(SaveFileReader, NullModeSlotsInsideTheListComeBackNull) {
  DataKeeper state;
  auto& modes = state.playerActivityDatabase->modeActivities;
  modes.Add(std::make_shared<ModeActivity>(GameMode::Night));
  modes.Add(nullptr);
  modes.Add(nullptr);
  auto speed = std::make_shared<ModeActivity>(GameMode::Speed);
  speed->score = 77;
  modes.Add(speed);
  modes.Add(nullptr);
  const std::vector<uint8_t> bytes = Written(state);
  save_file::ReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  const auto& back = read.state.playerActivityDatabase->modeActivities;
  ASSERT_EQ(back.count(), 5);
  EXPECT_EQ(back[0]->gameMode, GameMode::Night);
  EXPECT_EQ(back[1], nullptr);
  EXPECT_EQ(back[2], nullptr);
  EXPECT_EQ(back[3]->score, 77);
  EXPECT_EQ(back[4], nullptr);
  EXPECT_EQ(back.capacity(), 8);
  EXPECT_TRUE(SameContent(read.state, state));
  EXPECT_EQ(Written(read.state), bytes);
}

TEST(SaveFileReader, HugeCountsAreRefusedOrCostNoMemory) {
  // A task array claiming more slots than the bytes left is refused before anything is made.
  DataKeeper oneTask;
  oneTask.playerActivityDatabase->taskSaveData.Add(TaskData{"t", 1, 1, TaskTypes::Food, TaskMode::Total, 0, 1, 1});
  std::vector<uint8_t> tasks = Patched(Written(oneTask), {7, 18, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0},
                                       {7, 18, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xEF, 0x7F});
  save_file::ReadResult read = Read(tasks);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("runs past the end"), std::string::npos) << read.error;

  // An empty mode list whose storage array is one run of null slots: up to the
  // largest capacity a list can have, the slots are counted, not stored, and
  // written back the same way; beyond it the length is refused where it stands.
  struct Case {
    uint32_t length;
    bool readable;
  };
  std::vector<uint8_t> hugeRun;  // the readable case: an empty list in the longest array
  for (const Case& c : {Case{0x7FEFFFFF, true}, Case{0x7FF00000, false}, Case{0x7FFFFFFF, false}}) {
    SCOPED_TRACE(c.length);
    const std::vector<uint8_t> length = {uint8_t(c.length), uint8_t(c.length >> 8), uint8_t(c.length >> 16),
                                         uint8_t(c.length >> 24)};
    std::vector<uint8_t> array = {7, 17, 0, 0, 0, 0, 1, 0, 0, 0};
    const size_t lengthAt = array.size();
    array.insert(array.end(), length.begin(), length.end());
    array.push_back(4);
    std::vector<uint8_t> nulls = Patched(Written(DataKeeper()), {7, 17, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4}, array);
    std::vector<uint8_t> run = {'M', 'o', 'd', 'e', 'A', 'c', 't', 'i', 'v', 'i', 't', 'y', 2, 0, 0, 0, 14};
    run.insert(run.end(), length.begin(), length.end());
    nulls = Patched(nulls, {'M', 'o', 'd', 'e', 'A', 'c', 't', 'i', 'v', 'i', 't', 'y', 2, 0, 0, 0}, run, 400);
    if (c.readable) hugeRun = nulls;
    read = Read(nulls);
    if (c.readable) {
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.state.playerActivityDatabase->modeActivities.capacity(), static_cast<int>(c.length));
      EXPECT_EQ(Written(read.state), nulls);
      continue;
    }
    EXPECT_FALSE(read.ok);
    const size_t at = static_cast<size_t>(std::search(nulls.begin(), nulls.end(), array.begin(), array.end()) -
                                          nulls.begin()) + lengthAt;
    EXPECT_EQ(read.errorOffset, at);
    EXPECT_NE(read.error.find("is above the largest list capacity (2146435071)"), std::string::npos) << read.error;
  }
  // Null slots inside the list are kept, one entry each: a list of more of them
  // than a save file has bytes at most is refused before any is made.
  for (const auto& [size, readable] : {std::pair{0x01000000u, true}, std::pair{0x01000001u, false},
                                       std::pair{0x7FEFFFFFu, false}}) {
    SCOPED_TRACE(size);
    read = Read(Patched(hugeRun, {9, 17, 0, 0, 0, 0, 0, 0, 0},
                        {9, 17, 0, 0, 0, uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)}));
    if (readable) {
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.state.playerActivityDatabase->modeActivities.count(), static_cast<int>(size));
      continue;
    }
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("modeActivities holds " + std::to_string(size) + " slots, more than the 16777216"),
              std::string::npos)
        << read.error;
  }
  // The same bound holds for the int arrays of the purchase lists.
  read = Read(Patched(Written(DataKeeper()), {15, 16, 0, 0, 0, 0, 0, 0, 0}, {15, 16, 0, 0, 0, 0, 0, 0xF0, 0x7F}));
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("array length 2146435072 is above the largest list capacity"), std::string::npos)
      << read.error;
}

}  // namespace
