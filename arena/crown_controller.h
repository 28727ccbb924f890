#pragma once
// The crown on the leading snake: takes the leader at every complete refresh of the
// in-match list, sits on its head scaled to the head's size, and waits outside the
// arena while it has no living leader.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class CrownController : public engine::Component {
 public:
  static constexpr float scaleUpRatio = 1.02f;
  // Where the crown waits without a leader: outside the arena.
  static constexpr float kParkedAt = 200.0f;

  engine::ObjectRef target;

  void UpdateCrownStatus();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // After every snake has moved this frame, so the crown never trails its head.
  void Follow();

  uint64_t subscription_ = 0;
  int followHook_ = -1;
};

}  // namespace arena
