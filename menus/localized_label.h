#pragma once
// A label of the menu whose text is a key of the string table, looked up before its
// first frame, once the menu has selected the saved language.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace menus {

class LocalizedLabel : public engine::Component {
 public:
  std::string key;
  engine::Ref<engine::Text> label;

 protected:
  void Start() override;
};

}  // namespace menus
