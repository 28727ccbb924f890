#pragma once
// A font: a list of font files (faces) in order of preference. Each character is
// drawn by the first face that has a glyph for it, so a Persian face followed by
// a Latin one draws both scripts. Files are found below the "fontDirectory"
// setting (default /usr/share/fonts/truetype, where Debian's fonts-noto-core and
// fonts-dejavu-core put theirs) unless their path is absolute.

#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;
struct hb_font_t;

namespace engine {

class Font {
 public:
  // Faces that cannot be opened are skipped with an error line; a font without any
  // face draws nothing.
  static std::shared_ptr<Font> Load(const std::vector<std::string>& faceFiles, std::string name = {});
  // The game's text: Noto Sans Arabic for Persian, DejaVu Sans for Latin letters.
  static std::shared_ptr<Font> Default();
  // Latin first (for English text), Persian as the fallback.
  static std::shared_ptr<Font> DefaultLatin();
  static std::string Directory();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  int faceCount() const { return static_cast<int>(faces_.size()); }
  bool HasGlyph(int face, char32_t codepoint) const;
  // The first face with a glyph for `codepoint`; 0 when none has one.
  int FaceFor(char32_t codepoint) const;
  // The face opened at a size in pixels per em (cached); null for a bad index.
  _TTF_Font* Face(int face, int pixelSize) const;
  // The face for HarfBuzz, at its design units.
  hb_font_t* Shaper(int face) const;
  const std::string& facePath(int face) const { return faces_[static_cast<size_t>(face)].path; }

 private:
  struct FaceFile {
    std::string path;
    std::unique_ptr<const std::string> bytes;  // the file, read once; every opened size reads from it
    hb_font_t* shaper = nullptr;
    _TTF_Font* probe = nullptr;  // a small size, for glyph look-ups
    mutable std::vector<std::pair<int, _TTF_Font*>> sizes;
  };
  Font() = default;
  std::string name_;
  std::vector<FaceFile> faces_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
