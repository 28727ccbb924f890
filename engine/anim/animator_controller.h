#pragma once
// An animator's designer data: named states, each a clip of keyframe tracks on the
// properties of the animator's object or of objects below it, played once or looped
// at a speed. Read from a JSON file:
//
//   { "defaultState": "Idle",                       (optional)
//     "states": [
//       { "name": "HideLoadingPanel", "loop": false, "speed": 1,
//         "length": 0.5,                            (optional: the last key's time)
//         "tracks": [
//           { "path": "", "property": "alpha",      (path: "" the object, "A/B" below it)
//             "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 0 } ] },
//           { "path": "Logo", "property": "scale",
//             "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 0.3, "value": [0.5, 0.5, 1] } ] } ] } ] }
//
// Property names are looked up when a state plays (engine/anim/animated_property.h),
// so that modules may add theirs after the file was read.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct AnimationKey {
  float time = 0.0f;
  Vector4 value{0.0f};
};

struct AnimationTrack {
  std::string path;
  std::string property;
  int components = 1;
  std::vector<AnimationKey> keys;  // in time order, at least one

  // The value at `time`: the keys blended linearly, or held when `stepped`; before
  // the first key its value, after the last the last.
  Vector4 Sample(float time, bool stepped) const;
};

struct AnimationState {
  std::string name;
  bool loop = false;
  float speed = 1.0f;
  float length = 0.0f;
  std::vector<AnimationTrack> tracks;
};

class AnimatorController {
 public:
  // Reads a controller; null with `error` naming the source and the field at fault.
  static std::shared_ptr<const AnimatorController> FromJson(std::string_view text, const std::string& source,
                                                            std::string& error);
  static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string& error);

  const AnimationState* Find(std::string_view name) const;
  const std::vector<AnimationState>& states() const { return states_; }
  const std::string& defaultState() const { return defaultState_; }
  const std::string& source() const { return source_; }

 private:
  std::vector<AnimationState> states_;
  std::string defaultState_;
  std::string source_;
};

}  // namespace engine
