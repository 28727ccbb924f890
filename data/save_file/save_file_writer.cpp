/*
 * Turns a DataKeeper into the bytes of a save file by walking its object graph breadth first. Run
 * writes the header, queues the root and then writes the queued objects in turn; Reference emits
 * only an id and queues its target at the first meeting. Strings, enumeration values and tasks are
 * written in place. ClassHeader describes a class in full at its first use and afterwards points
 * back to that record. One counter numbers objects, strings, the library and in-place values, so
 * the order of look-ups decides the ids in the stream.
 */
#include "data/save_file/save_file_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/save_file/save_file_schema.h"

namespace data::save_file {
namespace {

// An object of the graph as the id counter sees it. Arrays of lists that never
// held an element are one shared object per element type, named by a null pointer.
struct ObjectKey {
  const void* address = nullptr;
  // The address alone does not identify an object: a list and its storage array are both keyed by
  // the list's address, and differ only in kind.
  SaveClass kind = SaveClass::DataKeeper;
  bool isString = false;
  bool isLibrary = false;
  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
};

struct Queued {
  ObjectKey key;
  int32_t id;
};

}  // namespace

struct SaveFileWriter::Impl {
  explicit Impl(SaveFileWriter& owner) : out(owner.bytes_), writer(owner) {}

  std::vector<uint8_t>& out;
  size_t size = 0;  // bytes written; `out` is kept larger and cut at the end
  SaveFileWriter& writer;
  // Starts at 1, which leaves 0 free to mean "empty" in the id table and "not written yet" in
  // metadataId.
  int32_t counter = 1;
  bool hasLast = false;
  ObjectKey last;
  int32_t lastId = 0;
  // Ids of the objects met so far: an open-addressing table, cleared per write.
  struct Slot {
    ObjectKey key;
    int32_t id = 0;  // 0: empty
  };
  // The size must stay a power of two, because Find wraps its index with size - 1; Grow keeps this
  // by doubling.
  std::vector<Slot> ids = std::vector<Slot>(256);
  size_t idCount = 0;
  std::vector<Queued> queue;
  std::array<int32_t, kSaveClassCount> metadataId{};  // 0: no record of that class yet
  bool libraryWritten = false;
  int32_t libraryId = 0;

  void Reset() {
    // Cutting the vector at the end of a write keeps its capacity, so a later write starts with
    // all of the earlier buffer and rarely has to grow.
    out.resize(std::max<size_t>(out.capacity(), 4096));
    size = 0;
    counter = 1;
    hasLast = false;
    lastId = 0;
    // Keys are raw addresses, which may belong to other objects by the next write, so no entry may
    // survive. A table that has grown keeps its size.
    std::fill(ids.begin(), ids.end(), Slot{});
    idCount = 0;
    queue.clear();
    metadataId.fill(0);
    libraryWritten = false;
    libraryId = 0;
  }

  // --- bytes ---
  uint8_t* Reserve(size_t n) {
    // Growth may move the buffer, so a returned pointer is good only until the next Reserve.
    if (size + n > out.size()) out.resize(std::max(out.size() * 2, size + n));
    uint8_t* p = out.data() + size;
    size += n;
    return p;
  }
  void Byte(uint8_t v) { *Reserve(1) = v; }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Int32(int32_t v) {
    // Bytes are shifted out lowest first, so the stream does not depend on the host's byte order:
    // 0x01020304 becomes 04 03 02 01.
    uint32_t u = static_cast<uint32_t>(v);
    uint8_t* p = Reserve(4);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
  }
  void Int64(uint64_t v) {
    Int32(static_cast<int32_t>(static_cast<uint32_t>(v)));
    Int32(static_cast<int32_t>(static_cast<uint32_t>(v >> 32)));
  }
  void Single(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Int32(static_cast<int32_t>(bits));
  }
  void String(std::string_view s) {
    // The length goes first, seven bits per byte from the low end, with the top bit set while more
    // follow. A length of 300 gives AC 02. An empty string still writes one zero byte, which is
    // why the loop tests at its end.
    size_t length = s.size();
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      Byte(length ? (b | 0x80) : b);
    } while (length);
    if (!s.empty()) std::memcpy(Reserve(s.size()), s.data(), s.size());
  }

  // The slot of `key`: its own, or the empty one where it belongs.
  Slot& Find(const ObjectKey& key) {
    size_t mask = ids.size() - 1;
    size_t h = (reinterpret_cast<uintptr_t>(key.address) >> 3) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<size_t>(key.kind) * 31 + key.isString * 7 + key.isLibrary * 13;
    // Linear probing ends at the key or at an empty slot. It relies on an empty slot existing,
    // which Lookup ensures by keeping the table at most half full.
    for (size_t i = (h >> 7) & mask;; i = (i + 1) & mask)
      if (ids[i].id == 0 || ids[i].key == key) return ids[i];
  }
  void Grow() {
    std::vector<Slot> old(ids.size() * 2);
    old.swap(ids);
    for (const Slot& slot : old)
      if (slot.id != 0) Find(slot.key) = slot;
  }

  // --- ids ---
  // The id of a referenced object, and whether this is its first look-up.
  std::pair<int32_t, bool> Lookup(const ObjectKey& key) {
    // A repeat of the previous key uses up no number, but any other look-up does, even of a known
    // object. With the counter at 2, looking up A, B, A returns 2, 3, 2 and leaves the counter at
    // 5. Changing the order of look-ups therefore changes later ids.
    if (hasLast && key == last) return {lastId, false};
    int32_t value = counter++;
    Slot* slot = &Find(key);
    bool isNew = slot->id == 0;
    if (isNew) {
      // With 256 slots the 129th key triggers growth, as 129 * 2 exceeds 256. Growing replaces the
      // slot storage, so the slot must be found again before it is filled.
      if ((idCount + 1) * 2 > ids.size()) {
        Grow();
        slot = &Find(key);
      }
      *slot = Slot{key, value};
      ++idCount;
    }
    hasLast = true;
    last = key;
    lastId = slot->id;
    return {lastId, isNew};
  }
  // Enumeration values and task slots are written where they occur.
  int32_t LookupInline() { return -(counter++); }

  // --- records ---
  void EnsureLibrary() {
    if (libraryWritten) return;
    libraryWritten = true;
    auto [id, isNew] = Lookup(ObjectKey{nullptr, SaveClass::DataKeeper, false, true});
    (void)isNew;
    libraryId = id;
    Record(RecordType::BinaryLibrary);
    Int32(id);
    String(writer.libraryName_);
  }

  std::string_view NameOf(SaveClass c) const {
    switch (c) {
      case SaveClass::IntList:
        return writer.listNames_[0];
      case SaveClass::ModeList:
        return writer.listNames_[1];
      case SaveClass::TaskList:
        return writer.listNames_[2];
      default:
        return MemberClassName(c);
    }
  }

  void ClassHeader(SaveClass c, int32_t objectId) {
    // The id of the first object of a class doubles as the name of its description. If the first
    // Language value has id -7, later ones are written as ClassWithId with their own id and then
    // -7. A negative id works here because only 0 means "none".
    int32_t& metadata = metadataId[static_cast<int>(c)];
    if (metadata != 0) {
      Record(RecordType::ClassWithId);
      Int32(objectId);
      Int32(metadata);
      return;
    }
    metadata = objectId;
    const ClassSchema& schema = SchemaOf(c);
    // The library record has to come before the class record begins, since it cannot sit inside it
    // and the class record quotes its id. The int list has no member or trailer that needs that
    // id.
    if (c != SaveClass::IntList) EnsureLibrary();  // every other class names the game library
    Record(schema.systemClass ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    String(NameOf(c));
    Int32(static_cast<int32_t>(schema.members.size()));
    // Names, type bytes and additional information form three separate runs, hence three loops
    // over the same members. String members add nothing to the last run.
    for (const MemberSchema& m : schema.members) String(m.name);
    for (const MemberSchema& m : schema.members) Byte(static_cast<uint8_t>(m.type));
    for (const MemberSchema& m : schema.members) {
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          Byte(static_cast<uint8_t>(m.primitive));
          break;
        case BinaryType::String:
          break;
        case BinaryType::SystemClass:
          String(NameOf(m.target));
          break;
        case BinaryType::Class:
          String(NameOf(m.target));
          Int32(libraryId);
          break;
      }
    }
    if (!schema.systemClass) Int32(libraryId);
  }

  // A null array address names the shared empty array of that element type;
  // any other null is a null reference.
  void Reference(const void* address, SaveClass kind) {
    if (!address && kind != SaveClass::IntArray && kind != SaveClass::ModeArray && kind != SaveClass::TaskArray) {
      Record(RecordType::ObjectNull);
      return;
    }
    ObjectKey key{address, kind};
    auto [id, isNew] = Lookup(key);
    Record(RecordType::MemberReference);
    Int32(id);
    // Queuing only at the first look-up means each object is written once, however many references
    // name it.
    if (isNew) queue.push_back({key, id});
  }

  void TextMember(const Text& text) {
    if (text.isNull()) {
      Record(RecordType::ObjectNull);
      return;
    }
    // Strings are keyed by identity, not by content: the text is written at the first meeting and
    // later uses of the same identity become references. Equal texts with different identities are
    // written separately.
    auto [id, isNew] = Lookup(ObjectKey{text.identity(), SaveClass::DataKeeper, true});
    if (isNew) {
      Record(RecordType::BinaryObjectString);
      Int32(id);
      String(text.str());
    } else {
      Record(RecordType::MemberReference);
      Int32(id);
    }
  }

  void EnumMember(SaveClass enumClass, int32_t value) {
    // The value takes a negative number from the shared counter, so it also shifts the ids of
    // whatever follows.
    ClassHeader(enumClass, LookupInline());
    Int32(value);
  }

  template <class T>
  void ListItems(const List<T>& list, SaveClass arrayKind) {
    // The array has no address of its own here, so the list's address stands for it, and
    // WriteObject casts it back to the list. Zero capacity selects the shared empty array; a list
    // with capacity but no elements still gets its own.
    Reference(list.capacity() == 0 ? nullptr : &list, arrayKind);
    Int32(list.count());
    Int32(list.version());
  }

  // --- objects ---
  void WriteObject(const Queued& q) {
    // The kind decides what the untyped address is cast to, so it must match what was passed to
    // Reference. Values follow the row order of the class's member table, as nothing in the stream
    // labels them.
    const void* a = q.key.address;
    switch (q.key.kind) {
      case SaveClass::DataKeeper: {
        auto& o = *static_cast<const DataKeeper*>(a);
        ClassHeader(SaveClass::DataKeeper, q.id);
        Reference(o.gameDatabase.get(), SaveClass::GameDatabase);
        Reference(o.playerActivityDatabase.get(), SaveClass::PlayerActivityDatabase);
        Reference(o.profile.get(), SaveClass::Profile);
        break;
      }
      case SaveClass::GameDatabase: {
        auto& o = *static_cast<const GameDatabase*>(a);
        ClassHeader(SaveClass::GameDatabase, q.id);
        Int32(o.xp);
        Int32(o.skinId);
        Int32(o.foodSkinId);
        Int32(o.pilSkinId);
        Byte(o.isTutorialShow);
        Byte(o.isFirstTime);
        Byte(o.soundState);
        Byte(o.musicState);
        TextMember(o.increaseHash);
        Int64(o.lastSpinTime.raw());
        Int64(o.lastRewardVideoTime.raw());
        EnumMember(SaveClass::Language, static_cast<int32_t>(o.currentLanguage));
        Reference(&o.skinPurchaseId, SaveClass::IntList);
        Reference(&o.profilePicturePurchaseId, SaveClass::IntList);
        for (const BoosterSaveData* b : {&o.unzoom, &o.magnet, &o.scoreMultiple, &o.extraSpeed, &o.shield})
          Reference(b, SaveClass::BoosterSaveData);
        break;
      }
      case SaveClass::BoosterSaveData: {
        auto& o = *static_cast<const BoosterSaveData*>(a);
        ClassHeader(SaveClass::BoosterSaveData, q.id);
        Int32(o.amount);
        Int32(o.upgradeStage);
        break;
      }
      case SaveClass::PlayerActivityDatabase: {
        auto& o = *static_cast<const PlayerActivityDatabase*>(a);
        ClassHeader(SaveClass::PlayerActivityDatabase, q.id);
        for (int v :
             {o.totalCollectedFood, o.totalKill, o.totalPlay, o.totalPlayTime, o.totalTaskComplete, o.lastTaskIndex})
          Int32(v);
        Reference(&o.modeActivities, SaveClass::ModeList);
        Reference(&o.taskSaveData, SaveClass::TaskList);
        break;
      }
      case SaveClass::ModeActivity: {
        auto& o = *static_cast<const ModeActivity*>(a);
        ClassHeader(SaveClass::ModeActivity, q.id);
        EnumMember(SaveClass::GameMode, static_cast<int32_t>(o.gameMode));
        Int32(o.kill);
        Int32(o.playTime);
        Int32(o.collectedFood);
        Int32(o.score);
        break;
      }
      case SaveClass::Profile: {
        auto& o = *static_cast<const Profile*>(a);
        ClassHeader(SaveClass::Profile, q.id);
        TextMember(o.playerName);
        Int32(o.profileId);
        Int32(o.avatarID);
        Int32(o.coin);
        break;
      }
      case SaveClass::IntList:
        ClassHeader(SaveClass::IntList, q.id);
        ListItems(*static_cast<const List<int>*>(a), SaveClass::IntArray);
        break;
      case SaveClass::ModeList:
        ClassHeader(SaveClass::ModeList, q.id);
        ListItems(*static_cast<const List<std::shared_ptr<ModeActivity>>*>(a), SaveClass::ModeArray);
        break;
      case SaveClass::TaskList:
        ClassHeader(SaveClass::TaskList, q.id);
        ListItems(*static_cast<const List<TaskData>*>(a), SaveClass::TaskArray);
        break;
      case SaveClass::IntArray: {
        auto* list = static_cast<const List<int>*>(a);
        int length = list ? list->capacity() : 0;
        Record(RecordType::ArraySinglePrimitive);
        Int32(q.id);
        Int32(length);
        Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        // The array is as long as the list's capacity, not its count: capacity 8 with 5 elements
        // writes five values and three zeros.
        for (int i = 0; i < length; ++i) Int32(i < list->count() ? (*list)[i] : 0);
        break;
      }
      case SaveClass::ModeArray: {
        auto* list = static_cast<const List<std::shared_ptr<ModeActivity>>*>(a);
        int length = list ? list->capacity() : 0;
        ArrayHeader(q.id, length, SaveClass::ModeActivity);
        int nulls = 0;
        int count = list ? list->count() : 0;
        for (int i = 0; i < count; ++i) {
          const ModeActivity* element = (*list)[i].get();
          if (!element) {
            ++nulls;
            continue;
          }
          // Pending nulls must go out before the next element, or it would land in the wrong slot.
          // For A, null, null, B in a capacity of 8 the output is A, a run of 2, B, then a run of
          // 4.
          NullRun(nulls);
          nulls = 0;
          Reference(element, SaveClass::ModeActivity);
        }
        NullRun(nulls + (length - count));  // the spare slots
        break;
      }
      case SaveClass::TaskArray: {
        auto* list = static_cast<const List<TaskData>*>(a);
        int length = list ? list->capacity() : 0;
        ArrayHeader(q.id, length, SaveClass::TaskData);
        // Tasks are held by value, so an unused slot cannot be null and is written as a complete
        // default task with ids of its own.
        static const TaskData spare;
        for (int i = 0; i < length; ++i) Task(i < list->count() ? (*list)[i] : spare);
        break;
      }
      default:
        break;  // enumerations and tasks are never queued
    }
  }

  void ArrayHeader(int32_t id, int32_t length, SaveClass element) {
    EnsureLibrary();
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(0);  // single-dimensional
    Int32(1);
    Int32(length);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    String(MemberClassName(element));
    Int32(libraryId);
  }

  void NullRun(int count) {
    // Callers pass 0 freely, and it must write nothing. A run of 255 still fits the one-byte form;
    // 256 needs the four-byte one.
    if (count == 0) return;
    if (count == 1) {
      Record(RecordType::ObjectNull);
    } else if (count < 256) {
      Record(RecordType::ObjectNullMultiple256);
      Byte(static_cast<uint8_t>(count));
    } else {
      Record(RecordType::ObjectNullMultiple);
      Int32(count);
    }
  }

  void Task(const TaskData& t) {
    ClassHeader(SaveClass::TaskData, LookupInline());
    TextMember(t.description);
    Single(t.basicTargetAmount);
    Int32(t.basicReward);
    EnumMember(SaveClass::TaskTypes, static_cast<int32_t>(t.taskType));
    EnumMember(SaveClass::TaskMode, static_cast<int32_t>(t.taskMode));
    Single(t.startAmount);
    Single(t.targetAmount);
    Int32(t.reward);
  }

  void Run(const DataKeeper& root) {
    Reset();
    // The root is looked up before anything else and so gets id 1; its class header then gives the
    // library id 2. Lookup does not queue, so the root is pushed by hand below.
    ObjectKey rootKey{&root, SaveClass::DataKeeper};
    auto [rootId, isNew] = Lookup(rootKey);
    (void)isNew;
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    queue.push_back({rootKey, rootId});
    // The queue grows while it is being walked, so the loop rereads its size and goes by index. It
    // ends even if objects refer to each other, because a known object is not queued again.
    for (size_t next = 0; next < queue.size(); ++next) {
      Queued item = queue[next];  // a copy: writing it may grow the queue
      WriteObject(item);
    }
    Record(RecordType::MessageEnd);
    // Drops the unused tail of the buffer, which until now was kept larger than the data.
    out.resize(size);
  }
};

// The list names depend only on the library name, so they are built once here and reused by each
// write through NameOf.
SaveFileWriter::SaveFileWriter(std::string_view libraryName)
    : libraryName_(libraryName),
      listNames_{ClassName(SaveClass::IntList, libraryName), ClassName(SaveClass::ModeList, libraryName),
                 ClassName(SaveClass::TaskList, libraryName)},
      impl_(std::make_unique<Impl>(*this)) {}

SaveFileWriter::~SaveFileWriter() = default;

// The result refers to the writer's own buffer, which the next Write overwrites; copy it to keep
// it longer. The state must not change during the call, since its objects are tracked by address.
const std::vector<uint8_t>& SaveFileWriter::Write(const DataKeeper& state) {
  impl_->Run(state);
  return bytes_;
}

}  // namespace data::save_file
