/*
 * Defines the shape of the save stream as constant tables, and converts between a SaveClass and
 * its written name. SchemaOf and DisplayName index by the enum's numeric value, so the order of
 * the rows matters. ClassName and ClassByName are inverses, except that a list's name embeds a
 * library name, which is ignored on the way back. The lookups share no mutable state and may be
 * called in any order.
 */
#include "data/save_file/save_file_schema.h"

namespace data::save_file {
namespace {

using B = BinaryType;
using P = PrimitiveType;
using C = SaveClass;

// The row order of each member table is the order of names, types and values in the stream. The
// writer takes names and types from here but emits the values by hand in WriteObject, Task and
// EnumMember, so a row added, moved or retyped needs the same change there.
constexpr MemberSchema kDataKeeper[] = {
    {"gameDatabase", B::Class, P::None, C::GameDatabase},
    {"playerActivityDatabase", B::Class, P::None, C::PlayerActivityDatabase},
    {"profile", B::Class, P::None, C::Profile},
};
constexpr MemberSchema kGameDatabase[] = {
    {"xp", B::Primitive, P::Int32},
    {"skinId", B::Primitive, P::Int32},
    {"foodSkinId", B::Primitive, P::Int32},
    {"pilSkinId", B::Primitive, P::Int32},
    {"isTutorialShow", B::Primitive, P::Boolean},
    {"isFirstTime", B::Primitive, P::Boolean},
    {"soundState", B::Primitive, P::Boolean},
    {"musicState", B::Primitive, P::Boolean},
    {"increaseHash", B::String},
    {"lastSpinTime", B::Primitive, P::DateTime},
    {"lastRewardVideoTime", B::Primitive, P::DateTime},
    {"currentLanguage", B::Class, P::None, C::Language},
    {"skinPurchaseId", B::SystemClass, P::None, C::IntList},
    {"profilePicturePurchaseId", B::SystemClass, P::None, C::IntList},
    {"unzoom", B::Class, P::None, C::BoosterSaveData},
    {"magnet", B::Class, P::None, C::BoosterSaveData},
    {"scoreMultiple", B::Class, P::None, C::BoosterSaveData},
    {"extraSpeed", B::Class, P::None, C::BoosterSaveData},
    {"shield", B::Class, P::None, C::BoosterSaveData},
};
constexpr MemberSchema kBoosterSaveData[] = {
    {"amount", B::Primitive, P::Int32},
    {"upgradeStage", B::Primitive, P::Int32},
};
constexpr MemberSchema kPlayerActivityDatabase[] = {
    {"totalCollectedFood", B::Primitive, P::Int32},
    {"totalKill", B::Primitive, P::Int32},
    {"totalPlay", B::Primitive, P::Int32},
    {"totalPlayTime", B::Primitive, P::Int32},
    {"totalTaskComplete", B::Primitive, P::Int32},
    {"lastTaskIndex", B::Primitive, P::Int32},
    {"modeActivities", B::SystemClass, P::None, C::ModeList},
    {"taskSaveData", B::SystemClass, P::None, C::TaskList},
};
constexpr MemberSchema kModeActivity[] = {
    {"gameMode", B::Class, P::None, C::GameMode},
    {"kill", B::Primitive, P::Int32},
    {"playTime", B::Primitive, P::Int32},
    {"collectedFood", B::Primitive, P::Int32},
    {"score", B::Primitive, P::Int32},
};
constexpr MemberSchema kProfile[] = {
    {"playerName", B::String},
    {"profileId", B::Primitive, P::Int32},
    {"avatarID", B::Primitive, P::Int32},
    {"coin", B::Primitive, P::Int32},
};
constexpr MemberSchema kTaskData[] = {
    {"description", B::String},
    {"basicTargetAmount", B::Primitive, P::Single},
    {"basicReward", B::Primitive, P::Int32},
    {"taskType", B::Class, P::None, C::TaskTypes},
    {"taskMode", B::Class, P::None, C::TaskMode},
    {"startAmount", B::Primitive, P::Single},
    {"targetAmount", B::Primitive, P::Single},
    {"reward", B::Primitive, P::Int32},
};
// Shared by all four enumerations, each of which is written as a class with a single Int32 member.
constexpr MemberSchema kEnumeration[] = {{"value__", B::Primitive, P::Int32}};
// This storage is an array of primitives, so its row carries an element type, where the other two
// lists name an array of class objects.
constexpr MemberSchema kIntList[] = {
    {"_items", B::PrimitiveArray, P::Int32, C::IntArray},
    {"_size", B::Primitive, P::Int32},
    {"_version", B::Primitive, P::Int32},
};
constexpr MemberSchema kModeList[] = {
    {"_items", B::Class, P::None, C::ModeArray},
    {"_size", B::Primitive, P::Int32},
    {"_version", B::Primitive, P::Int32},
};
constexpr MemberSchema kTaskList[] = {
    {"_items", B::Class, P::None, C::TaskArray},
    {"_size", B::Primitive, P::Int32},
    {"_version", B::Primitive, P::Int32},
};

// Rows must stay in SaveClass order: SchemaOf indexes with the enum value and does not compare the
// row's id. The three arrays have no members and are listed to keep every index valid.
const ClassSchema kSchemas[kSaveClassCount] = {
    {C::DataKeeper, kDataKeeper, false},
    {C::GameDatabase, kGameDatabase, false},
    {C::BoosterSaveData, kBoosterSaveData, false},
    {C::PlayerActivityDatabase, kPlayerActivityDatabase, false},
    {C::ModeActivity, kModeActivity, false},
    {C::Profile, kProfile, false},
    {C::TaskData, kTaskData, false},
    {C::Language, kEnumeration, false},
    {C::GameMode, kEnumeration, false},
    {C::TaskTypes, kEnumeration, false},
    {C::TaskMode, kEnumeration, false},
    {C::IntList, kIntList, true},
    {C::ModeList, kModeList, true},
    {C::TaskList, kTaskList, true},
    {C::IntArray, {}, false},
    {C::ModeArray, {}, false},
    {C::TaskArray, {}, false},
};

// Also in SaveClass order. The entries up to TaskMode double as class names in the stream, while
// texts such as "int list" are for display.
constexpr const char* kNames[kSaveClassCount] = {
    "DataKeeper",        "GameDatabase",  "BoosterSaveData", "PlayerActivityDatabase",
    "ModeActivity",      "Profile",       "TaskData",        "Language",
    "GameMode",          "TaskTypes",     "TaskMode",        "int list",
    "ModeActivity list", "TaskData list", "int array",       "ModeActivity[]",
    "TaskData[]",
};

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// Anything but the first two lists falls through to TaskData, so only a list kind may be passed.
std::string_view ListElement(SaveClass list) {
  switch (list) {
    case C::IntList:
      return "System.Int32";
    case C::ModeList:
      return "ModeActivity";
    default:
      return "TaskData";
  }
}

}  // namespace

const ClassSchema& SchemaOf(SaveClass saveClass) { return kSchemas[static_cast<int>(saveClass)]; }

const char* DisplayName(SaveClass saveClass) { return kNames[static_cast<int>(saveClass)]; }

bool IsEnumeration(SaveClass c) {
  return c == C::Language || c == C::GameMode || c == C::TaskTypes || c == C::TaskMode;
}

std::string ClassName(SaveClass saveClass, std::string_view libraryName) {
  if (saveClass == C::IntList || saveClass == C::ModeList || saveClass == C::TaskList) {
    // The int element belongs to the system library, so the int list's name is the same whatever
    // libraryName is.
    std::string_view library = saveClass == C::IntList ? kInt32ElementLibrary : libraryName;
    std::string name(kListPrefix);
    name.append(ListElement(saveClass)).append(", ").append(library).append("]]");
    return name;
  }
  return kNames[static_cast<int>(saveClass)];
}

std::optional<SaveClass> ClassByName(std::string_view name) {
  // Stopping at TaskMode keeps display texts such as "int list" from being accepted as class
  // names.
  for (int i = 0; i <= static_cast<int>(C::TaskMode); ++i)
    if (name == kNames[i]) return static_cast<SaveClass>(i);
  if (name.starts_with(kListPrefix) && name.ends_with("]]")) {
    // The prefix ends in "[[" and so cannot overlap the closing "]]". A name that passes both
    // tests is at least two characters longer than the prefix, and the subtraction cannot wrap.
    std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - 2);
    for (SaveClass list : {C::IntList, C::ModeList, C::TaskList}) {
      std::string_view element = ListElement(list);
      // "ModeActivity, X" matches the mode list whatever X is. Requiring ", " right after the
      // element rejects a longer name such as "ModeActivityX, L".
      if (inner.size() >= element.size() + 2 && inner.starts_with(element) && inner.substr(element.size(), 2) == ", ")
        return list;
    }
  }
  return std::nullopt;
}

// A list kind would yield its display text here, so the writer's NameOf handles lists before
// calling this.
std::string_view MemberClassName(SaveClass target) {
  if (target == C::ModeArray) return "ModeActivity[]";
  if (target == C::TaskArray) return "TaskData[]";
  return kNames[static_cast<int>(target)];
}

}  // namespace data::save_file
