#pragma once
// Tags interned to small numbers: an object compares its tag with a Tag made once
// by one integer comparison instead of comparing text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Tag {
 public:
  explicit Tag(std::string_view name) : id_(Intern(name)) {}
  uint32_t id() const { return id_; }

  // The number of a tag's name; "Untagged" is 0. Names are few, and interned when an
  // object is tagged, never in a frame's comparisons.
  static uint32_t Intern(std::string_view name) {
    std::vector<std::string>& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<uint32_t>(i);
    names.emplace_back(name);
    return static_cast<uint32_t>(names.size() - 1);
  }

 private:
  static std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Untagged"};
    return names;
  }

  uint32_t id_;
};

}  // namespace engine
