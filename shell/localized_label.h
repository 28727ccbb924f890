#pragma once
// A text label that shows one key of the string table in the selected locale, and
// follows every change of the locale.

#include <string>

#include "engine/core/component.h"

namespace shell {

class LocalizedLabel : public engine::Component {
 public:
  // Scene data.
  std::string key;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t token_ = 0;
};

}  // namespace shell
