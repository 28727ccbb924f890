#include "data/text.h"

namespace data {

Text::Text(std::string value) {
  static const std::shared_ptr<const std::string> kEmpty = std::make_shared<const std::string>();
  value_ = value.empty() ? kEmpty : std::make_shared<const std::string>(std::move(value));
}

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
