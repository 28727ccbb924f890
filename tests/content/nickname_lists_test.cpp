// The designer's nickname lists: names separated by single commas, nothing empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_nicknames.h"

namespace {

// Splits a list at its commas with getline and checks the pieces of two shipped lists: how many
// there are, that none is empty, padded with a space or broken by a line end, and that a few known
// names are present.
std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  std::stringstream in(list);
  // Two commas in a row give an empty entry, so "a,,b" yields three pieces and the emptiness check
  // catches the middle one.
  for (std::string name; std::getline(in, name, ',');) entries.push_back(name);
  return entries;
}

TEST(NicknameListsTest, TheMainAndPersianListsHoldTheirNames) {
  const content::NicknameLists& lists = content::Nicknames();
  struct Case {
    const std::string& list;
    size_t count;
    std::vector<std::string> among;
  };
  const Case cases[] = {
      {lists.main, 213, {"Kraken", "Hydra", "Cobra", "Reaper"}},
      {lists.persian, 20, {"ماربان", "شاه\u200cمار"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> entries = Entries(c.list);
    EXPECT_EQ(entries.size(), c.count);
    for (const std::string& name : entries) {
      EXPECT_FALSE(name.empty());
      EXPECT_NE(name.front(), ' ');
      EXPECT_NE(name.back(), ' ');
      EXPECT_EQ(name.find('\n'), std::string::npos);
    }
    for (const std::string& name : c.among) EXPECT_NE(std::find(entries.begin(), entries.end(), name), entries.end()) << name;
  }
}

}  // namespace
