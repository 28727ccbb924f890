#include "output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gen {

std::string Output::Prepare(const std::string& relative) {
  std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  written_.push_back(relative);
  return path.string();
}

void Output::Sprite(const std::string& relative, const Image& image, SpriteInfo info) {
  std::string path = Prepare("sprites/" + relative);
  if (!image.Save(path)) {
    std::fprintf(stderr, "gen-assets: cannot write %s\n", path.c_str());
    ok_ = false;
  }
  bool border = info.border[0] || info.border[1] || info.border[2] || info.border[3];
  if (info.pixelsPerUnit > 0.0f || border || info.rotationInvariant) manifest_.emplace_back(relative, info);
}

void Output::File(const std::string& relative, const std::vector<unsigned char>& bytes) {
  std::string path = Prepare(relative);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "gen-assets: cannot write %s\n", path.c_str());
    ok_ = false;
  }
}

void GenerateAll(Output& out) {
  DrawSnakeSkins(out);
  DrawFood(out);
  DrawArena(out);
  DrawPickupEffects(out);
  DrawInterface(out);
  DrawIcons(out);
  DrawModes(out);
  DrawShopPanels(out);
  SynthesiseSounds(out);
  ComposeMusic(out);
}

bool Output::Finish() {
  std::ostringstream json;
  json << "{\n  \"sprites\": {\n";
  for (size_t i = 0; i < manifest_.size(); ++i) {
    const auto& [name, info] = manifest_[i];
    json << "    \"" << name << "\": {";
    std::string fields;
    auto field = [&](const std::string& text) { fields += (fields.empty() ? "" : ", ") + text; };
    std::ostringstream number;
    if (info.pixelsPerUnit > 0.0f) {
      number << info.pixelsPerUnit;
      field("\"pixelsPerUnit\": " + number.str());
    }
    if (info.border[0] || info.border[1] || info.border[2] || info.border[3]) {
      std::ostringstream border;
      border << "\"border\": [" << info.border[0] << ", " << info.border[1] << ", " << info.border[2] << ", "
             << info.border[3] << "]";
      field(border.str());
    }
    if (info.rotationInvariant) field("\"rotationInvariant\": true");
    json << fields;
    json << "}" << (i + 1 < manifest_.size() ? "," : "") << "\n";
  }
  json << "  }\n}\n";
  std::string text = json.str();
  File("sprites/sprites.json", std::vector<unsigned char>(text.begin(), text.end()));
  return ok_;
}

}  // namespace gen
