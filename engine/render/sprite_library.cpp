#include "engine/render/sprite_library.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "engine/store/checked_file.h"

namespace engine::Sprites {
namespace {

constexpr const char* kManifest = "sprites/sprites.json";

struct Library {
  bool manifestRead = false;
  std::unordered_map<std::string, Sprite::Options> options;
  std::unordered_map<std::string, SpritePtr> loaded;
  SpritePtr white;
};

Library& L() {
  static Library library;
  return library;
}

// Writes `count` floats one after another from `out`, so callers pass the first member of a vector
// whose members lie side by side. A failure may leave some written; the caller then drops the
// entry.
bool ReadVector(const nlohmann::json& value, size_t count, float* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

void ReadManifest() {
  Library& l = L();
  l.manifestRead = true;
  std::string path = AssetDirectory::PathOf(kManifest);
  std::string text;
  std::string error;
  switch (ReadCheckedFile(path, FileCap::kDesignerData, text, &error)) {
    case FileReadStatus::Ok: break;
    case FileReadStatus::Missing: return;  // no manifest: every sprite takes the defaults
    case FileReadStatus::Failed: Log::Error("Sprite manifest " + error + "; using defaults"); return;
  }
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
    Log::Error("Sprite manifest '" + path + "' is not an object with a \"sprites\" object; using defaults");
    return;
  }
  for (const auto& [file, entry] : root["sprites"].items()) {
    Sprite::Options o;
    bool ok = entry.is_object();
    if (ok && entry.contains("pixelsPerUnit")) {
      ok = entry["pixelsPerUnit"].is_number() && entry["pixelsPerUnit"].get<float>() > 0.0f;
      if (ok) o.pixelsPerUnit = entry["pixelsPerUnit"].get<float>();
    }
    if (ok && entry.contains("pivot")) ok = ReadVector(entry["pivot"], 2, &o.pivot.x);
    if (ok && entry.contains("border")) ok = ReadVector(entry["border"], 4, &o.border.x);
    if (ok && entry.contains("rotationInvariant")) {
      ok = entry["rotationInvariant"].is_boolean();
      if (ok) o.rotationInvariant = entry["rotationInvariant"].get<bool>();
    }
    if (!ok) {
      Log::Error("Sprite manifest '" + path + "': entry '" + file + "' is malformed; using defaults for it");
      continue;
    }
    l.options["sprites/" + file] = o;
  }
}

}  // namespace

SpritePtr Load(const std::string& relativePath) {
  Library& l = L();
  if (auto it = l.loaded.find(relativePath); it != l.loaded.end()) return it->second;
  if (!l.manifestRead) ReadManifest();
  std::string error;
  auto texture = Texture::Load(AssetDirectory::PathOf(relativePath), &error);
  if (!texture) {
    // Remembered: a broken file is reported once, not read again at every use.
    Log::Error("Cannot load sprite '" + relativePath + "': " + error);
    l.loaded.emplace(relativePath, nullptr);
    return nullptr;
  }
  Sprite::Options options;
  if (auto it = l.options.find(relativePath); it != l.options.end()) options = it->second;
  SpritePtr sprite = Sprite::Create(std::move(texture), options);
  sprite->SetName(relativePath);
  l.loaded.emplace(relativePath, sprite);
  return sprite;
}

SpritePtr White() {
  Library& l = L();
  if (!l.white) {
    // Four pixels at 4 pixels per unit make it 1 unit wide and high.
    std::vector<uint32_t> pixels(16, 0xffffffffu);
    l.white = Sprite::Create(Texture::FromPixels(4, 4, pixels.data(), "white"), Sprite::Options{.pixelsPerUnit = 4.0f});
  }
  return l.white;
}

void Clear() {
  Library& l = L();
  // Sprites still held elsewhere live on; a later Load makes a new one. The white sprite stays, as
  // no file lies behind it.
  l.loaded.clear();
  l.options.clear();
  l.manifestRead = false;
}

}  // namespace engine::Sprites
