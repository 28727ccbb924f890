#include "engine/anim/animator_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/store/checked_file.h"

namespace engine {
namespace {

using nlohmann::json;

// Reading stops at the first fault; `where` names the field in the message.
struct Reader {
  // Both are references into the caller's variables, so a reader must not outlive the call that
  // made it; Fail writes straight into the caller's error text.
  const std::string& source;
  std::string& error;

  // Returns false in every case, so that a check can report and leave in one return statement.
  bool Fail(const std::string& where, const std::string& what) {
    error = source + ": " + where + " " + what;
    return false;
  }

  // The type is tested first because get<double>() throws on a value that is not a number.
  bool Number(const json& j, const std::string& where, float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(where, "must be a finite number");
    out = j.get<float>();
    return true;
  }

  // A plain number fills x alone and counts as one component; [0.5, 0.5, 1] fills x, y and z and
  // counts as three. Components that are not given keep what `out` held, which is zero for a fresh
  // key.
  bool Value(const json& j, const std::string& where, Vector4& out, int& components) {
    if (j.is_number()) {
      components = 1;
      return Number(j, where, out.x);
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return Fail(where, "must be a number or a list of 1 to 4 numbers");
    components = static_cast<int>(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!Number(j[i], where + "[" + std::to_string(i) + "]", out[static_cast<int>(i)])) return false;
    return true;
  }

  // Fills `track` as it goes, so after a failure it may hold some of the keys and must be dropped.
  // A missing path stays empty, which means the animator's own object.
  bool Track(const json& j, const std::string& where, AnimationTrack& track) {
    if (!j.is_object()) return Fail(where, "must be an object");
    if (j.contains("path")) {
      if (!j["path"].is_string()) return Fail(where + ".path", "must be a text");
      track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
      return Fail(where + ".property", "must be a property name");
    track.property = j["property"].get<std::string>();
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return Fail(where + ".keys", "must be a list of at least one key");
    const json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + ".keys[" + std::to_string(i) + "]";
      if (!keys[i].is_object() || !keys[i].contains("time") || !keys[i].contains("value"))
        return Fail(at, "must be an object with a time and a value");
      AnimationKey key;
      int components = 0;
      if (!Number(keys[i]["time"], at + ".time", key.time) || !Value(keys[i]["value"], at + ".value", key.value, components))
        return false;
      // Equal times are allowed and make a jump: with keys at 0, 0.3 and 0.3, the value switches
      // at 0.3 to that of the third key. The key is not in the list yet, so back() is the one
      // before it.
      if (key.time < 0.0f || (!track.keys.empty() && key.time < track.keys.back().time))
        return Fail(at + ".time", "must not be negative nor before the key ahead of it");
      // The first key fixes the number of components for the whole track, so that blending never
      // mixes, say, a single number with a list of three.
      if (i == 0) track.components = components;
      else if (components != track.components) return Fail(at + ".value", "must have as many numbers as the first key");
      track.keys.push_back(key);
    }
    return true;
  }

  // Only name is required. Without the other fields a state plays once, at speed 1, with no tracks
  // and a length taken from its keys. Fields with unknown names are passed over.
  bool State(const json& j, const std::string& where, AnimationState& state) {
    if (!j.is_object()) return Fail(where, "must be an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      return Fail(where + ".name", "must be a state name");
    state.name = j["name"].get<std::string>();
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return Fail(where + ".loop", "must be true or false");
      state.loop = j["loop"].get<bool>();
    }
    if (j.contains("speed") && !Number(j["speed"], where + ".speed", state.speed)) return false;
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) return Fail(where + ".tracks", "must be a list");
      for (size_t i = 0; i < j["tracks"].size(); ++i) {
        AnimationTrack track;
        if (!Track(j["tracks"][i], where + ".tracks[" + std::to_string(i) + "]", track)) return false;
        // back() is the track's latest key, since Track refuses an empty list and keys out of
        // order. Tracks ending at 0.5 and 0.3 give a length of 0.5.
        state.length = std::max(state.length, track.keys.back().time);
        state.tracks.push_back(std::move(track));
      }
    }
    // Read after the tracks so that a given length replaces the one found from the keys, whether
    // it is longer or shorter.
    if (j.contains("length")) {
      if (!Number(j["length"], where + ".length", state.length)) return false;
      if (state.length < 0.0f) return Fail(where + ".length", "must not be negative");
    }
    return true;
  }
};

}  // namespace

// Needs at least one key. At a time shared by several keys inside the track, the last of them
// counts.
Vector4 AnimationTrack::Sample(float time, bool stepped) const {
  // Past these two returns the time lies between the first and the last key, so there are at least
  // two keys and the search below stops at the last one without a bounds check.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t next = 1;
  while (keys[next].time <= time) ++next;
  const AnimationKey& a = keys[next - 1];
  const AnimationKey& b = keys[next];
  if (stepped || b.time <= a.time) return a.value;
  // With keys 0 -> 1 and 0.5 -> 0, time 0.125 is a quarter of the way, which gives 1 + (0 - 1) *
  // 0.25 = 0.75.
  return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       const std::string& source,
                                                                       std::string& error) {
  // The false turns exceptions off: malformed text comes back as a discarded value, which the
  // check below reports like any other fault.
  json root = json::parse(text, nullptr, false);
  Reader read{source, error};
  if (root.is_discarded() || !root.is_object()) {
    read.Fail("the file", "is not a JSON object");
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->source_ = source;
  if (!root.contains("states") || !root["states"].is_array()) {
    read.Fail("states", "must be a list");
    return nullptr;
  }
  for (size_t i = 0; i < root["states"].size(); ++i) {
    AnimationState state;
    const std::string where = "states[" + std::to_string(i) + "]";
    if (!read.State(root["states"][i], where, state)) return nullptr;
    // Must come before the push, or the state would find itself. Names have to be unique because
    // Find returns the first match.
    if (controller->Find(state.name)) {
      read.Fail(where + ".name", "repeats the state \"" + state.name + "\"");
      return nullptr;
    }
    controller->states_.push_back(std::move(state));
  }
  // Checked after all states are read, so the default may be any of them. Without the field the
  // name stays empty.
  if (root.contains("defaultState")) {
    if (!root["defaultState"].is_string() || !controller->Find(root["defaultState"].get<std::string>())) {
      read.Fail("defaultState", "must name one of the states");
      return nullptr;
    }
    controller->defaultState_ = root["defaultState"].get<std::string>();
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string& error) {
  std::string text;
  std::string reason;
  if (!ReadWholeFile(path, text, &reason, FileCap::kDesignerData)) {
    error = path + ": cannot be read (" + reason + ")";
    return nullptr;
  }
  return FromJson(text, path, error);
}

// The pointer leads into the controller's own list, so it is good only while the controller lives;
// a caller that keeps it must hold the controller too.
const AnimationState* AnimatorController::Find(std::string_view name) const {
  for (const AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace engine
