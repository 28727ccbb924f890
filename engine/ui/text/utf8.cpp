/*
 * Converts between UTF-8 and code points. Decode checks each sequence for length, continuation
 * bytes and range, and Append applies the same range rule when writing, so neither direction
 * passes on a surrogate or a value above 0x10FFFF.
 */
#include "engine/ui/text/utf8.h"

namespace engine::Utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    size_t extra;
    char32_t cp;
    if ((byte & 0xE0) == 0xC0) {
      extra = 1, cp = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2, cp = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3, cp = byte & 0x07;
    } else {
      // A continuation byte with no lead, or a byte that starts no sequence.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The last byte sits at i + extra, so a sequence cut off by the end of the text fails before
    // any read past it.
    bool ok = i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {  // a cut or broken sequence: one replacement for its first byte
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    // Also rejects characters written longer than needed: C0 AF decodes to 0x2F, below the minimum
    // 0x80 for two bytes, and becomes one replacement for both bytes.
    bool valid = cp >= kMinimum[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    out.push_back(valid ? cp : kReplacement);
    i += extra + 1;
  }
  return out;
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+0633 becomes D8 B3: 0x633 >> 6 is 0x18, and the low six bits are 0x33.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Encode(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) Append(out, cp);
  return out;
}

size_t Length(std::string_view text) { return Decode(text).size(); }

// Drops one code point, so a combining mark goes before its letter.
std::string DropLast(std::string_view text) {
  std::u32string cps = Decode(text);
  if (!cps.empty()) cps.pop_back();
  return Encode(cps);
}

}  // namespace engine::Utf8
