#pragma once
// The fixed object graph of the save file: its classes with their member names,
// member types and additional type information, shared by the writer and the
// reader so that both follow one table.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace data::save_file {

// Record types of the stream format.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
};

enum class BinaryType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, PrimitiveArray = 7 };
enum class PrimitiveType : uint8_t { None = 0, Boolean = 1, Int32 = 8, Single = 11, DateTime = 13 };

enum class SaveClass : uint8_t {
  DataKeeper,
  GameDatabase,
  BoosterSaveData,
  PlayerActivityDatabase,
  ModeActivity,
  Profile,
  TaskData,
  Language,
  GameMode,
  TaskTypes,
  TaskMode,
  IntList,
  ModeList,
  TaskList,
  // The storage arrays; they have no class record of their own.
  IntArray,
  ModeArray,
  TaskArray,
};
inline constexpr int kSaveClassCount = 17;

struct MemberSchema {
  std::string_view name;
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
  SaveClass target = SaveClass::DataKeeper;       // what a reference member refers to
};

struct ClassSchema {
  SaveClass id;
  std::span<const MemberSchema> members;
  bool systemClass;  // written as record 4, without a library
};

const ClassSchema& SchemaOf(SaveClass saveClass);

// The class name as written. The list names embed the game's library name.
std::string ClassName(SaveClass saveClass, std::string_view libraryName);
// The class a written name denotes; list names are accepted with any library.
std::optional<SaveClass> ClassByName(std::string_view name);
// The type name of a Class member's additional information: the class name, or
// "ModeActivity[]" / "TaskData[]" for the two storage arrays of object lists.
std::string_view MemberClassName(SaveClass target);

bool IsEnumeration(SaveClass saveClass);
const char* DisplayName(SaveClass saveClass);

inline constexpr std::string_view kInt32ElementLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kDefaultLibraryName =
    "SnakeArena, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace data::save_file
