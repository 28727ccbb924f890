#include "data/save_file/save_file_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/save_file/save_file_schema.h"
#include "engine/store/checked_file.h"

namespace data::save_file {
namespace {

// Thrown by Fail and caught in Run; the offset counts from the start of the input.
struct ReadError {
  size_t offset;
  std::string reason;
};

// One member value as read; references are resolved once the whole stream is in.
struct Value {
  // Zero-extended: an Int32 of -1 is held as 0xFFFFFFFF, and Int() casts the low 32 bits back. A
  // mode array's slot keeps its slot index here instead.
  uint64_t number = 0;  // Int32, Boolean, enumeration value, float bits or date-time bits
  int32_t ref = 0;      // the referenced (or defined) object id; 0 means null
  size_t offset = 0;
};

// A record or string registered under its object id. It marks its values by index and not by
// pointer, because the pool may reallocate while parsing goes on.
struct ParsedObject {
  bool isString = false;
  // Means nothing when isString is set: strings carry DataKeeper as a filler, so isString must be
  // tested first.
  SaveClass kind = SaveClass::DataKeeper;
  size_t offset = 0;
  uint32_t valuesStart = 0;  // member values, array slots or task slots in the pool
  // For a mode array this counts the non-null slots only; for a task array it is the slots times
  // the members of a task.
  uint32_t valueCount = 0;
  int32_t length = 0;     // arrays
  size_t dataOffset = 0;  // int array values
  std::string_view text;  // strings
};

// A reference met while parsing, kept until its target must be there. `kind` is ignored when
// toString is set.
struct PendingReference {
  int32_t id;
  bool toString;
  SaveClass kind;
  size_t offset;
};

// A name from a damaged file may be long or hold control characters, so at most 80 bytes are
// shown, with '?' for each byte below 0x20.
std::string Quote(std::string_view s) {
  std::string out = "'";
  for (char c : s.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (s.size() > 80) out += "...";
  return out + "'";
}

class StreamReader {
 public:
  explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {
    // A member value takes at least one byte and a reference five: enough room for
    // a typical file, and bounded by the file's size whatever it holds.
    values_.reserve(std::min<size_t>(bytes.size() / 4, 1 << 16));
    // A 40,000-byte file reserves 1,250 references here and 10,000 values above; the caps are
    // 16,384 and 65,536. Both vectors can still grow past that.
    pending_.reserve(std::min<size_t>(bytes.size() / 32, 1 << 14));
    objects_.reserve(64);
  }

  ReadResult Run() {
    ReadResult result;
    try {
      ParseStream(result);
      CheckReferences();
      result.state = Build();
      result.ok = true;
    } catch (const ReadError& e) {
      // A later pass can fail after ParseStream has filled in streamLength and libraryName, so the
      // result starts over and carries only the error.
      result = ReadResult{};
      result.errorOffset = e.offset;
      result.error = "offset " + std::to_string(e.offset) + ": " + e.reason;
    }
    return result;
  }

 private:
  // --- bytes ---
  [[noreturn]] void Fail(size_t offset, std::string reason) const { throw ReadError{offset, std::move(reason)}; }
  size_t Left() const { return bytes_.size() - pos_; }
  void Need(size_t n, const char* what) const {
    if (Left() < n) Fail(pos_, std::string("the file ends inside ") + what);
  }
  uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  uint32_t UInt32(const char* what) {
    Need(4, what);
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  int32_t Int32(const char* what) { return static_cast<int32_t>(UInt32(what)); }
  uint64_t UInt64(const char* what) {
    Need(8, what);
    uint64_t low = UInt32(what);
    return low | uint64_t(UInt32(what)) << 32;
  }
  std::string_view String(const char* what) {
    size_t start = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail(start, std::string("the length of ") + what + " takes more than five bytes");
      uint8_t b = Byte(what);
      length |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > 0x7FFFFFFF) Fail(start, std::string("the length of ") + what + " is negative");
    if (length > Left())
      Fail(start, std::string("the length of ") + what + " (" + std::to_string(length) + ") runs past the end");
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }
  int32_t Count(const char* what) {
    size_t at = pos_;
    int32_t n = Int32(what);
    if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    return n;
  }
  // Every array of the file is a list's storage: never longer than a list grows.
  int32_t ArrayLength() {
    size_t at = pos_;
    int32_t length = Count("the array length");
    if (length > List<int>::kMaxCapacity)
      Fail(at, "array length " + std::to_string(length) + " is above the largest list capacity (" +
                   std::to_string(List<int>::kMaxCapacity) + ")");
    return length;
  }

  // --- records ---
  void ParseStream(ReadResult& result) {
    if (Byte("the header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail(0, "the file does not begin with a stream header");
    rootId_ = Int32("the header");
    Int32("the header");  // the header id carries nothing
    size_t versionAt = pos_;
    int32_t major = Int32("the header");
    int32_t minor = Int32("the header");
    if (major != 1 || minor != 0)
      Fail(versionAt, "stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    for (;;) {
      // Taken before the type byte, so that a fault found deeper in the record can still point at
      // its start.
      size_t at = pos_;
      uint8_t type = Byte("the record list (no end-of-stream record)");
      switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd:
          // Bytes after the end record are not looked at; streamLength tells how many were used,
          // the end record included.
          result.streamLength = pos_;
          result.libraryName = firstLibrary_;
          return;
        case RecordType::BinaryLibrary:
          Library();
          break;
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithId:
          TopLevelObject(static_cast<RecordType>(type), at);
          break;
        case RecordType::BinaryArray:
          ObjectArray(at);
          break;
        case RecordType::ArraySinglePrimitive:
          IntArray(at);
          break;
        // Strings, references and nulls land here too: they are read only where a member or an
        // array slot calls for them.
        default:
          Fail(at, "record type " + std::to_string(type) + " does not belong here");
      }
    }
  }

  void Library() {
    size_t at = pos_;
    int32_t id = Int32("a library record");
    std::string_view name = String("a library name");
    if (!libraries_.insert(id).second) Fail(at, "library id " + std::to_string(id) + " is used twice");
    // Keeps the first name that is not empty; later libraries only add their ids.
    if (firstLibrary_.empty()) firstLibrary_ = std::string(name);
  }
  // A library record may stand right before a nested value, so the readers of references, strings,
  // inline records and mode slots call this first. At the end of the input it just stops, and the
  // next Byte reports the fault.
  void SkipLibraries() {
    while (pos_ < bytes_.size() && bytes_[pos_] == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      ++pos_;
      Library();
    }
  }
  // Libraries must be defined before they are named, so the id is checked at once, unlike object
  // references.
  void KnownLibrary(const char* what) {
    size_t at = pos_;
    int32_t id = Int32(what);
    if (!libraries_.contains(id)) Fail(at, "library id " + std::to_string(id) + " has no library record before it");
  }

  // Call this before reading the members, since valuesStart is the pool's size at that moment.
  // Strings registered in between add no values, so an object's values stay in one unbroken run.
  ParsedObject NewObject(SaveClass kind, size_t at) const {
    ParsedObject object;
    object.kind = kind;
    object.offset = at;
    object.valuesStart = static_cast<uint32_t>(values_.size());
    return object;
  }

  void Register(int32_t id, ParsedObject object, size_t at) {
    // 0 stands for null in Value::ref, so no object may own it.
    if (id == 0) Fail(at, "object id 0");
    if (!objects_.emplace(id, object).second) Fail(at, "object id " + std::to_string(id) + " is used twice");
  }

  // A class record after its type byte; answers its class and object id.
  SaveClass ClassRecord(RecordType type, size_t at, int32_t& objectId) {
    objectId = Int32("a class record");
    // The short form names an earlier full record instead of repeating names and types. That
    // layout was checked when it was defined, so the members follow at once.
    if (type == RecordType::ClassWithId) {
      size_t metaAt = pos_;
      int32_t metadata = Int32("a class record");
      auto it = metadata_.find(metadata);
      if (it == metadata_.end())
        Fail(metaAt,
             "class record refers to metadata " + std::to_string(metadata) + ", which is not defined before it");
      return it->second;
    }
    size_t nameAt = pos_;
    std::string_view name = String("a class name");
    std::optional<SaveClass> found = ClassByName(name);
    if (!found) Fail(nameAt, "class " + Quote(name) + " is not one of the save file's classes");
    const ClassSchema& schema = SchemaOf(*found);
    // The record type decides whether a library id follows the description, so it must agree with
    // the schema.
    if (schema.systemClass != (type == RecordType::SystemClassWithMembersAndTypes))
      Fail(at, "class " + Quote(name) + " is written as record type " + std::to_string(static_cast<int>(type)));
    const char* cls = DisplayName(*found);
    size_t countAt = pos_;
    int32_t count = Int32("a member count");
    if (count != static_cast<int32_t>(schema.members.size()))
      Fail(countAt, std::string(cls) + " has " + std::to_string(count) + " members, expected " +
                        std::to_string(schema.members.size()));
    // Names must match in order as well as in spelling, because the build functions pick members
    // by position.
    for (const MemberSchema& m : schema.members) {
      size_t memberAt = pos_;
      std::string_view member = String("a member name");
      if (member != m.name)
        Fail(memberAt, std::string("member ") + Quote(member) + " of " + cls + " where " + Quote(m.name) + " belongs");
    }
    // The stream holds all names first, then all type bytes, then the extra details, hence three
    // loops over the same members.
    for (const MemberSchema& m : schema.members) {
      size_t typeAt = pos_;
      if (Byte("the member types") != static_cast<uint8_t>(m.type))
        Fail(typeAt, std::string("member '") + std::string(m.name) + "' of " + cls + " has another type");
    }
    for (const MemberSchema& m : schema.members) {
      size_t infoAt = pos_;
      auto wrongInfo = [&] {
        Fail(infoAt, std::string("member '") + std::string(m.name) + "' of " + cls + " has another type");
      };
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (Byte("the member types") != static_cast<uint8_t>(m.primitive)) wrongInfo();
          break;
        // A string member has no extra detail, so nothing is consumed.
        case BinaryType::String:
          break;
        case BinaryType::SystemClass: {
          std::optional<SaveClass> target = ClassByName(String("a member class name"));
          // An unknown class name gives an empty optional, which differs from every target and is
          // refused as well.
          if (target != m.target) wrongInfo();
          break;
        }
        case BinaryType::Class:
          if (String("a member class name") != MemberClassName(m.target)) wrongInfo();
          KnownLibrary("a member's library id");
          break;
      }
    }
    if (!schema.systemClass) KnownLibrary("a class record's library id");
    // A full record defines its layout under its own object id. Inline records enter this map but
    // never objects_, so a reference cannot resolve to one.
    if (!metadata_.emplace(objectId, *found).second)
      Fail(at, "object id " + std::to_string(objectId) + " is used twice");
    return *found;
  }

  void TopLevelObject(RecordType type, size_t at) {
    int32_t id = 0;
    SaveClass cls = ClassRecord(type, at, id);
    if (cls == SaveClass::TaskData || IsEnumeration(cls))
      Fail(at, std::string(DisplayName(cls)) + " stands alone where it belongs inside another record");
    ParsedObject object = NewObject(cls, at);
    Members(cls);
    // The count is the pool's growth during Members, so it can be taken only now.
    object.valueCount = static_cast<uint32_t>(values_.size()) - object.valuesStart;
    Register(id, object, at);
  }

  // An inline record of `expected` (an enumeration value or a task slot).
  void InlineRecord(SaveClass expected) {
    // Reads the head of the record only; the caller must then read the enumeration's number or the
    // task's members.
    SkipLibraries();
    size_t at = pos_;
    uint8_t type = Byte("an inline record");
    if (type != static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes) &&
        type != static_cast<uint8_t>(RecordType::ClassWithId))
      Fail(at, std::string("record type ") + std::to_string(type) + " where a " + DisplayName(expected) +
                   " record belongs");
    int32_t id = 0;
    SaveClass cls = ClassRecord(static_cast<RecordType>(type), at, id);
    if (cls != expected)
      Fail(at, std::string("a ") + DisplayName(cls) + " record where a " + DisplayName(expected) + " record belongs");
  }

  // Null is accepted here and answered as 0; Object() refuses it later for members that need a
  // target.
  int32_t ReferenceValue(SaveClass expected, const char* member) {
    SkipLibraries();
    size_t at = pos_;
    uint8_t type = Byte("a reference");
    if (type == static_cast<uint8_t>(RecordType::ObjectNull)) return 0;
    if (type != static_cast<uint8_t>(RecordType::MemberReference))
      Fail(at, std::string("record type ") + std::to_string(type) + " where a reference belongs (" + member + ")");
    int32_t id = Int32("a reference");
    // A written reference to id 0 is queued too and fails in CheckReferences, since Register never
    // admits that id.
    pending_.push_back({id, false, expected, at});
    return id;
  }

  // A string brings its text where it is first written, and other uses name its id. Both forms
  // answer the id, which lets TextOf treat them alike.
  int32_t StringValue(const char* member) {
    SkipLibraries();
    size_t at = pos_;
    uint8_t type = Byte("a string");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ObjectNull:
        return 0;
      case RecordType::MemberReference: {
        int32_t id = Int32("a reference");
        pending_.push_back({id, true, SaveClass::DataKeeper, at});
        return id;
      }
      case RecordType::BinaryObjectString: {
        int32_t id = Int32("a string record");
        std::string_view text = String("a string");
        ParsedObject object = NewObject(SaveClass::DataKeeper, at);
        object.isString = true;
        object.text = text;
        Register(id, object, at);
        return id;
      }
      default:
        Fail(at, std::string("record type ") + std::to_string(type) + " where a string belongs (" + member + ")");
    }
  }

  // Pushes exactly one Value per schema member, in schema order, so member i of an object lies at
  // valuesStart + i. The build functions depend on this.
  void Members(SaveClass cls) {
    for (const MemberSchema& m : SchemaOf(cls).members) {
      Value v;
      v.offset = pos_;
      const char* member = m.name.data();  // the schema's names are literals
      switch (m.type) {
        case BinaryType::Primitive:
          switch (m.primitive) {
            case PrimitiveType::Boolean:
              // Any byte but 0 counts as true.
              v.number = Byte(member) != 0;
              break;
            case PrimitiveType::DateTime: {
              v.number = UInt64(member);
              // Only the ticks in the low 62 bits are judged; the two kind bits are kept as read.
              if (!DateTime::FromRaw(v.number).IsValid())
                Fail(v.offset, std::string(member) + " is not a valid date-time");
              break;
            }
            default:
              v.number = UInt32(member);
              break;  // Int32 and Single
          }
          break;
        case BinaryType::String:
          v.ref = StringValue(member);
          break;
        case BinaryType::Class:
          if (IsEnumeration(m.target)) {
            // An enumeration is written as a record head with its 32-bit number right behind it.
            // The number is not compared with the named values, so an unknown one is kept.
            InlineRecord(m.target);
            v.number = UInt32(member);
          } else {
            v.ref = ReferenceValue(m.target, member);
          }
          break;
        case BinaryType::SystemClass:
        case BinaryType::PrimitiveArray:
          v.ref = ReferenceValue(m.target, member);
          break;
      }
      values_.push_back(v);
    }
  }

  void ObjectArray(size_t at) {
    int32_t id = Int32("an array record");
    size_t shapeAt = pos_;
    if (Byte("an array record") != 0) Fail(shapeAt, "array is not single-dimensional");
    if (Int32("an array record") != 1) Fail(shapeAt, "array rank is not 1");
    int32_t length = ArrayLength();
    size_t typeAt = pos_;
    if (Byte("an array record") != static_cast<uint8_t>(BinaryType::Class))
      Fail(typeAt, "array of another element type");
    std::string_view element = String("an array's element class");
    SaveClass kind;
    if (element == "ModeActivity")
      kind = SaveClass::ModeArray;
    else if (element == "TaskData")
      kind = SaveClass::TaskArray;
    else
      Fail(typeAt, "array of class " + Quote(element));
    KnownLibrary("an array's library id");
    ParsedObject object = NewObject(kind, at);
    object.length = length;
    if (kind == SaveClass::ModeArray) {
      ModeSlots(length);
    } else {
      // Every task slot takes bytes, so a length beyond the bytes left is a lie.
      if (static_cast<size_t>(length) > Left())
        Fail(at, "array length " + std::to_string(length) + " runs past the end");
      for (int32_t i = 0; i < length; ++i) {
        InlineRecord(SaveClass::TaskData);
        Members(SaveClass::TaskData);
      }
    }
    object.valueCount = static_cast<uint32_t>(values_.size()) - object.valuesStart;
    Register(id, object, at);
  }

  // Non-null slots become values (number = slot index); runs of nulls cost no memory.
  void ModeSlots(int32_t length) {
    // An array of length 4 written as two references and a null run of 2 leaves two values,
    // numbered 0 and 1. The object then has length 4 and valueCount 2.
    int64_t slot = 0;
    while (slot < length) {
      SkipLibraries();
      size_t at = pos_;
      uint8_t type = Byte("an array slot");
      int64_t nulls = 0;
      switch (static_cast<RecordType>(type)) {
        case RecordType::MemberReference: {
          Value v;
          v.number = static_cast<uint64_t>(slot);
          v.ref = Int32("a reference");
          v.offset = at;
          pending_.push_back({v.ref, false, SaveClass::ModeActivity, at});
          values_.push_back(v);
          ++slot;
          // A reference fills one slot and skips the check of null runs below.
          continue;
        }
        case RecordType::ObjectNull:
          nulls = 1;
          break;
        case RecordType::ObjectNullMultiple256:
          nulls = Byte("a null run");
          break;
        case RecordType::ObjectNullMultiple:
          nulls = Int32("a null run");
          break;
        default:
          Fail(at, "record type " + std::to_string(type) + " where a ModeActivity slot belongs");
      }
      // A run below 1 would stall the loop or turn it back, and one beyond length - slot would
      // pass the end. At slot 2 of 4, only runs of 1 and 2 fit.
      if (nulls < 1 || nulls > length - slot)
        Fail(at, "a run of " + std::to_string(nulls) + " nulls does not fit the array");
      slot += nulls;
    }
  }

  void IntArray(size_t at) {
    int32_t id = Int32("an array record");
    int32_t length = ArrayLength();
    size_t typeAt = pos_;
    if (Byte("an array record") != static_cast<uint8_t>(PrimitiveType::Int32))
      Fail(typeAt, "array of another primitive type");
    if (static_cast<size_t>(length) > Left() / 4)
      Fail(at, "array length " + std::to_string(length) + " runs past the end");
    ParsedObject object = NewObject(SaveClass::IntArray, at);
    object.length = length;
    object.dataOffset = pos_;
    pos_ += static_cast<size_t>(length) * 4;
    Register(id, object, at);
  }

  // Looks at each reference by itself and follows none, so objects that refer to each other in a
  // circle cannot make it loop.
  void CheckReferences() const {
    for (const PendingReference& r : pending_) {
      auto it = objects_.find(r.id);
      if (it == objects_.end()) Fail(r.offset, "reference to object " + std::to_string(r.id) + ", which is missing");
      const ParsedObject& o = it->second;
      if (o.isString != r.toString || (!r.toString && o.kind != r.kind))
        Fail(r.offset, "reference to object " + std::to_string(r.id) + " (" +
                           (o.isString ? "a string" : DisplayName(o.kind)) + ") where " +
                           (r.toString ? "a string" : DisplayName(r.kind)) + " belongs");
    }
  }

  // --- building the state ---
  const ParsedObject& Object(const Value& v, const char* member) const {
    // v.offset is where the null member stands, so the message points at the member and not at its
    // owner.
    if (v.ref == 0) Fail(v.offset, std::string(member) + " is null");
    return objects_.at(v.ref);  // checked by CheckReferences
  }
  // The pointer holds only because the pool no longer grows once building starts.
  const Value* ValuesOf(const ParsedObject& o) const { return values_.data() + o.valuesStart; }
  static int32_t Int(const Value& v) { return static_cast<int32_t>(static_cast<uint32_t>(v.number)); }
  static float Float(const Value& v) {
    uint32_t bits = static_cast<uint32_t>(v.number);
    float f;
    // Copies the bit pattern, where a cast would convert the number: 0x3F800000 becomes 1.0.
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // Makes one Text per string id and hands it out again for each later use, so tasks that named
  // one string on file get the same Text. Null gives an empty Text and is no fault.
  Text TextOf(const Value& v) {
    if (v.ref == 0) return {};
    auto [it, isNew] = texts_.try_emplace(v.ref);
    if (isNew) it->second = Text(objects_.at(v.ref).text);
    return it->second;
  }

  // A list's storage array and its element count, checked against each other.
  const ParsedObject& ListArray(const Value* list, const char* member, int32_t& size) const {
    // A list record holds its array at 0, its element count at 1 and its modification counter at
    // 2. A count of 3 fits an array of length 4; a count of 5 is refused.
    const ParsedObject& array = Object(list[0], member);
    size = Int(list[1]);
    if (size < 0 || size > array.length)
      Fail(list[1].offset, std::string(member) + " holds " + std::to_string(size) + " elements in an array of " +
                               std::to_string(array.length));
    return array;
  }

  List<int> BuildIntList(const Value& ref, const char* member) const {
    const Value* list = ValuesOf(Object(ref, member));
    int32_t size = 0;
    const ParsedObject& array = ListArray(list, member, size);
    std::vector<int> items(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
      const uint8_t* p = bytes_.data() + array.dataOffset + static_cast<size_t>(i) * 4;
      items[static_cast<size_t>(i)] =
          static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }
    // The array's length becomes the capacity, unused slots included. ListArray has already
    // ensured the size <= capacity that Restore asks for.
    return List<int>::Restore(std::move(items), array.length, Int(list[2]));
  }

  // Answers a copy, so two fields that name one booster object end up with separate values.
  BoosterSaveData BuildBooster(const Value& ref, const char* member) const {
    const Value* v = ValuesOf(Object(ref, member));
    return BoosterSaveData{Int(v[0]), Int(v[1])};
  }

  std::shared_ptr<GameDatabase> BuildGameDatabase(const ParsedObject& o) {
    // The indexes below are positions in the schema's member list; a member added or moved there
    // shifts them.
    const Value* v = ValuesOf(o);
    auto g = std::make_shared<GameDatabase>();
    g->xp = Int(v[0]);
    g->skinId = Int(v[1]);
    g->foodSkinId = Int(v[2]);
    g->pilSkinId = Int(v[3]);
    g->isTutorialShow = v[4].number != 0;
    g->isFirstTime = v[5].number != 0;
    g->soundState = v[6].number != 0;
    g->musicState = v[7].number != 0;
    g->increaseHash = TextOf(v[8]);
    g->lastSpinTime = DateTime::FromRaw(v[9].number);
    g->lastRewardVideoTime = DateTime::FromRaw(v[10].number);
    g->currentLanguage = static_cast<Language>(Int(v[11]));
    g->skinPurchaseId = BuildIntList(v[12], "skinPurchaseId");
    g->profilePicturePurchaseId = BuildIntList(v[13], "profilePicturePurchaseId");
    g->unzoom = BuildBooster(v[14], "unzoom");
    g->magnet = BuildBooster(v[15], "magnet");
    g->scoreMultiple = BuildBooster(v[16], "scoreMultiple");
    g->extraSpeed = BuildBooster(v[17], "extraSpeed");
    g->shield = BuildBooster(v[18], "shield");
    return g;
  }

  // One record per object id: array slots that name the same id share one ModeActivity, and a
  // change through one is seen through the other.
  std::shared_ptr<ModeActivity> BuildMode(int32_t id) {
    auto [it, isNew] = modes_.try_emplace(id);
    if (isNew) {
      const Value* v = ValuesOf(objects_.at(id));
      auto mode = std::make_shared<ModeActivity>(static_cast<GameMode>(Int(v[0])));
      mode->kill = Int(v[1]);
      mode->playTime = Int(v[2]);
      mode->collectedFood = Int(v[3]);
      mode->score = Int(v[4]);
      it->second = std::move(mode);
    }
    return it->second;
  }

  TaskData BuildTask(const Value* v) {
    TaskData t;
    t.description = TextOf(v[0]);
    t.basicTargetAmount = Float(v[1]);
    t.basicReward = Int(v[2]);
    t.taskType = static_cast<TaskTypes>(Int(v[3]));
    t.taskMode = static_cast<TaskMode>(Int(v[4]));
    t.startAmount = Float(v[5]);
    t.targetAmount = Float(v[6]);
    t.reward = Int(v[7]);
    return t;
  }

  std::shared_ptr<PlayerActivityDatabase> BuildActivity(const ParsedObject& o) {
    const Value* v = ValuesOf(o);
    auto a = std::make_shared<PlayerActivityDatabase>();
    a->totalCollectedFood = Int(v[0]);
    a->totalKill = Int(v[1]);
    a->totalPlay = Int(v[2]);
    a->totalPlayTime = Int(v[3]);
    a->totalTaskComplete = Int(v[4]);
    a->lastTaskIndex = Int(v[5]);

    const Value* modeList = ValuesOf(Object(v[6], "modeActivities"));
    int32_t modeCount = 0;
    const ParsedObject& modeArray = ListArray(modeList, "modeActivities", modeCount);
    // A run of null slots costs the file five bytes however long it is, but each slot
    // inside the list is one entry here: the list may hold no more slots than a save
    // file has bytes at most.
    constexpr size_t kMostModeSlots = engine::FileCap::kSaveFile;
    if (static_cast<size_t>(modeCount) > kMostModeSlots)
      Fail(modeList[1].offset, "modeActivities holds " + std::to_string(modeCount) + " slots, more than the " +
                                   std::to_string(kMostModeSlots) + " a save file can hold");
    // The non-null slots, in slot order; a null slot inside the list stays null, as
    // it was written (every reader of the list passes over nulls).
    std::vector<std::shared_ptr<ModeActivity>> modes(static_cast<size_t>(modeCount));
    const Value* slots = ValuesOf(modeArray);
    for (uint32_t i = 0; i < modeArray.valueCount && slots[i].number < static_cast<uint64_t>(modeCount); ++i)
      modes[static_cast<size_t>(slots[i].number)] = BuildMode(slots[i].ref);
    a->modeActivities =
        List<std::shared_ptr<ModeActivity>>::Restore(std::move(modes), modeArray.length, Int(modeList[2]));

    const Value* taskList = ValuesOf(Object(v[7], "taskSaveData"));
    int32_t taskCount = 0;
    const ParsedObject& taskArray = ListArray(taskList, "taskSaveData", taskCount);
    std::vector<TaskData> tasks;
    tasks.reserve(static_cast<size_t>(taskCount));
    size_t taskMembers = SchemaOf(SaveClass::TaskData).members.size();
    for (int32_t i = 0; i < taskCount; ++i) tasks.push_back(BuildTask(ValuesOf(taskArray) + i * taskMembers));
    a->taskSaveData = List<TaskData>::Restore(std::move(tasks), taskArray.length, Int(taskList[2]));
    return a;
  }

  std::shared_ptr<Profile> BuildProfile(const ParsedObject& o) {
    const Value* v = ValuesOf(o);
    auto p = std::make_shared<Profile>();
    // The name may be null, unlike the list and booster members.
    p->playerName = TextOf(v[0]);
    p->profileId = Int(v[1]);
    p->avatarID = Int(v[2]);
    p->coin = Int(v[3]);
    return p;
  }

  DataKeeper Build() {
    auto it = objects_.find(rootId_);
    // Offset 1 is the root id itself, right after the header's type byte.
    if (it == objects_.end()) Fail(1, "the root object " + std::to_string(rootId_) + " is missing");
    const ParsedObject& root = it->second;
    // The root id never enters pending_, so its kind must be checked here before its values are
    // read by position.
    if (root.isString || root.kind != SaveClass::DataKeeper)
      Fail(root.offset,
           std::string("the root is ") + (root.isString ? "a string" : DisplayName(root.kind)) + ", not a DataKeeper");
    const Value* v = ValuesOf(root);
    DataKeeper state;
    // Replaces the default that the constructor made, as do the next two lines; a null sub-record
    // fails instead of leaving the default in place.
    state.gameDatabase = BuildGameDatabase(Object(v[0], "gameDatabase"));
    state.playerActivityDatabase = BuildActivity(Object(v[1], "playerActivityDatabase"));
    state.profile = BuildProfile(Object(v[2], "profile"));
    return state;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  int32_t rootId_ = 0;
  std::string firstLibrary_;
  std::unordered_set<int32_t> libraries_;
  // The class that each full class record described, by that record's object id.
  std::unordered_map<int32_t, SaveClass> metadata_;
  std::unordered_map<int32_t, ParsedObject> objects_;
  std::vector<Value> values_;
  std::vector<PendingReference> pending_;
  // With modes_, filled while building: by object id, it keeps shared what the file shared.
  std::unordered_map<int32_t, Text> texts_;
  std::unordered_map<int32_t, std::shared_ptr<ModeActivity>> modes_;
};

}  // namespace

// Uses a new reader for each call, since Run leaves its position, maps and pool filled.
ReadResult ReadSaveFile(std::span<const uint8_t> bytes) { return StreamReader(bytes).Run(); }

}  // namespace data::save_file
