/*
 * Lets a null Text be read as an empty string and compares two texts by content.
 */
#include "data/text.h"

namespace data {

const std::string& Text::str() const {
  static const std::string empty;
  return value_ ? *value_ : empty;
}

bool operator==(const Text& a, const Text& b) {
  // Null equals only null: a Text holding "" differs from it, though str() gives "" for both.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  // The same shared object is equal without comparing characters.
  return a.value_ == b.value_ || *a.value_ == *b.value_;
}

}  // namespace data
