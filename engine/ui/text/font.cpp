#include "engine/ui/text/font.h"

#include <SDL2/SDL_ttf.h>
#include <harfbuzz/hb.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/checked_file.h"
#include "engine/store/settings.h"

namespace engine {
namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype";
constexpr int kProbeSize = 16;

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return false;
  }
  return true;
}

// Every size of a face is opened from the same bytes, read once.
_TTF_Font* Open(const std::string& bytes, int size) {
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

}  // namespace

std::string Font::Directory() { return AppSettings().GetString("fontDirectory", kDefaultDirectory); }

std::shared_ptr<Font> Font::Load(const std::vector<std::string>& faceFiles, std::string name) {
  auto font = std::shared_ptr<Font>(new Font());
  font->name_ = name.empty() && !faceFiles.empty() ? faceFiles.front() : std::move(name);
  if (!EnsureTtf()) return font;
  for (const std::string& file : faceFiles) {
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(Directory()) / path;
    FaceFile face;
    face.path = path.string();
    std::string error;
    auto bytes = std::make_unique<std::string>();
    if (!ReadWholeFile(face.path, *bytes, &error, FileCap::kFont)) {
      Log::Error("Cannot open the font " + error);
      continue;
    }
    face.bytes = std::move(bytes);
    face.probe = Open(*face.bytes, kProbeSize);
    if (!face.probe) {
      Log::Error("Cannot open the font '" + face.path + "': " + TTF_GetError());
      continue;
    }
    hb_blob_t* blob = hb_blob_create(face.bytes->data(), static_cast<unsigned>(face.bytes->size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    face.shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    font->faces_.push_back(std::move(face));
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // Loaded once, at the first call; a later change of the directory setting does not reach it.
  static std::shared_ptr<Font> font = Load({"noto/NotoSansArabic-Regular.ttf", "dejavu/DejaVuSans.ttf"}, "default");
  return font;
}

std::shared_ptr<Font> Font::DefaultLatin() {
  static std::shared_ptr<Font> font =
      Load({"dejavu/DejaVuSans.ttf", "noto/NotoSansArabic-Regular.ttf"}, "default-latin");
  return font;
}

Font::~Font() {
  for (FaceFile& face : faces_) {
    if (!TTF_WasInit()) break;  // the library is gone at exit; the process frees the rest
    for (auto& [size, ttf] : face.sizes) TTF_CloseFont(ttf);
    if (face.probe) TTF_CloseFont(face.probe);
    if (face.shaper) hb_font_destroy(face.shaper);
  }
}

bool Font::HasGlyph(int face, char32_t codepoint) const {
  if (face < 0 || face >= faceCount()) return false;
  // Which characters a file covers does not depend on size, so the small probe answers for every
  // size.
  return TTF_GlyphIsProvided32(faces_[static_cast<size_t>(face)].probe, codepoint) != 0;
}

int Font::FaceFor(char32_t codepoint) const {
  for (int i = 0; i < faceCount(); ++i)
    if (HasGlyph(i, codepoint)) return i;
  // Face 0 still gives the caller a face to draw a missing character with. In a font without
  // faces, Face and Shaper return null for it.
  return 0;
}

_TTF_Font* Font::Face(int face, int pixelSize) const {
  if (face < 0 || face >= faceCount() || pixelSize <= 0) return nullptr;
  const FaceFile& f = faces_[static_cast<size_t>(face)];
  for (auto& [size, ttf] : f.sizes)
    if (size == pixelSize) return ttf;
  TTF_Font* opened = Open(*f.bytes, pixelSize);
  if (opened) f.sizes.emplace_back(pixelSize, opened);
  return opened;
}

hb_font_t* Font::Shaper(int face) const {
  if (face < 0 || face >= faceCount()) return nullptr;
  return faces_[static_cast<size_t>(face)].shaper;
}

}  // namespace engine
