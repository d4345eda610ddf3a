// The Font suite over the machine's fonts (qxhost/Fonts.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HostState.h"
#include "SuiteTable.h"
#include "doc/TextCodec.h"
#include "host/FontSuites.h"
#include "SuitesDoc.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

namespace qxhost::detail {
namespace {

HostErr logged(const char* op, HostErr r) {
  if (State* st = state()) st->logCall("font suite", op, r);
  return r;
}

// A font key is its index plus one: an index in text::fonts(), or a missing font's (a
// font a document names that the machine lacks).
int fontOf(HostFontKey k) {
  const auto i = static_cast<int64_t>(reinterpret_cast<uintptr_t>(k)) - 1;
  return i >= 0 && i <= INT32_MAX && text::isKnownFont(static_cast<int>(i)) ? static_cast<int>(i)
                                                                            : -1;
}
HostFontKey keyOf(int font) {
  return reinterpret_cast<HostFontKey>(static_cast<uintptr_t>(font + 1));
}

HostErr countFonts(int32_t* count) {
  if (!count) return logged("count fonts", hosterr::kBadParameter);
  *count = static_cast<int32_t>(text::fonts().size());
  return logged("count fonts", hosterr::kNoError);
}

HostErr getNthFont(int32_t n, HostFontKey* font) {
  const bool ok = font && n >= 0 && n < static_cast<int32_t>(text::fonts().size());
  if (ok) *font = keyOf(n);
  return logged("get nth font", ok ? hosterr::kNoError : hosterr::kBadParameter);
}

HostErr findFont(const char* name, HostFontKey* font) {
  if (!name || !font) return logged("find font", hosterr::kBadParameter);
  // No name asks for the font text takes when it names none.
  const int i = *name == '\0' ? text::defaultFont() : text::fontByName(name);
  if (i >= 0) *font = keyOf(i);
  return logged("find font", i >= 0 ? hosterr::kNoError : hosterr::kNotFound);
}

HostErr copyName(const char* op, HostFontKey k, std::string text::FontInfo::*field, char* buffer,
                 size_t capacity) {
  const int i = fontOf(k);
  if (i < 0 || !buffer) return logged(op, hosterr::kBadParameter);
  // A missing font is known by its kept name alone: its PostScript and family name.
  const std::string s = !text::isMissingFont(i)           ? text::fonts()[i].*field
                        : field == &text::FontInfo::style ? std::string()
                                                          : text::fontName(i);
  if (s.size() + 1 > capacity) return logged(op, hosterr::kBadParameter);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return logged(op, hosterr::kNoError);
}

HostErr getPostScriptName(HostFontKey k, char* buffer, size_t capacity) {
  return copyName("get postscript name", k, &text::FontInfo::postScriptName, buffer, capacity);
}
HostErr getFamilyName(HostFontKey k, char* buffer, size_t capacity) {
  return copyName("get family name", k, &text::FontInfo::family, buffer, capacity);
}
HostErr getStyleName(HostFontKey k, char* buffer, size_t capacity) {
  return copyName("get style name", k, &text::FontInfo::style, buffer, capacity);
}

HostErr getGlyphID(HostFontKey k, uint32_t codePoint, uint32_t* glyph) {
  uint32_t g = 0;
  HostErr r = glyph ? text::glyphId(fontOf(k), codePoint, g) : hosterr::kBadParameter;
  if (!r) *glyph = g;
  return logged("get glyph id", r);
}

HostErr getGlyphAdvance(HostFontKey k, uint32_t glyph, double size, double* advance) {
  double a = 0;
  HostErr r = advance ? text::glyphAdvance(fontOf(k), glyph, size, a) : hosterr::kBadParameter;
  if (!r) *advance = a;
  return logged("get glyph advance", r);
}

HostErr createOutlines(HostFontKey k, HostUnicodeString str, double size,
                       const HostRealPoint* origin, HostArtHandle* group) {
  if (!origin || !group) return logged("create outlines", hosterr::kBadParameter);
  const std::u32string chars = doc::toUtf32(app::unicodeText(str));
  doc::Model& m = doc::Model::current();
  doc::ArtRef g;
  HostErr r = text::createOutlines(m, m.currentDocument(), fontOf(k), chars, size,
                                   {origin->h, origin->v}, g);
  if (!r) *group = color::handleOf<HostArtHandle>(g);
  return logged("create outlines", r);
}

HostErr getFullFontName(HostFontKey k, HostUnicodeString name) {
  const int i = fontOf(k);
  if (i < 0 || !name) return logged("get full font name", hosterr::kBadParameter);
  const std::string full = text::isMissingFont(i) ? text::fontName(i) : text::fonts()[i].fullName;
  return logged("get full font name", setText(name, doc::toUtf16(full)));
}

HostErr isFontMissing(HostFontKey k, HostBool* missing) {
  if (fontOf(k) < 0 || !missing) return logged("is font missing", hosterr::kBadParameter);
  *missing = text::isMissingFont(fontOf(k)) ? 1 : 0;
  return logged("is font missing", hosterr::kNoError);
}

HostErr countGlyphs(HostFontKey k, int32_t* count) {
  int32_t n = 0;
  HostErr r = count ? text::glyphCount(fontOf(k), n) : hosterr::kBadParameter;
  if (!r) *count = n;
  return logged("count glyphs", r);
}

HostErr createGlyphOutlines(HostFontKey k, const uint32_t* glyphs, int32_t count, double size,
                            double spacing, const HostRealPoint* origin, HostArtHandle* group) {
  if (!origin || !group || count < 0 || (count > 0 && !glyphs))
    return logged("create glyph outlines", hosterr::kBadParameter);
  const std::vector<uint32_t> ids(glyphs, glyphs + count);
  doc::Model& m = doc::Model::current();
  doc::ArtRef g;
  HostErr r = text::createGlyphOutlines(m, m.currentDocument(), fontOf(k), ids, size, spacing,
                                        {origin->h, origin->v}, g);
  if (!r) *group = color::handleOf<HostArtHandle>(g);
  return logged("create glyph outlines", r);
}

HostErr getGlyphTextAndFeatures(HostFontKey k, uint32_t glyph, char16_t* buffer, int32_t capacity,
                                int32_t* length, uint32_t* tags, int32_t tagCapacity,
                                int32_t* tagCount) {
  constexpr const char* op = "get glyph text and features";
  if (!length || !tagCount) return logged(op, hosterr::kBadParameter);
  std::u32string chars;
  std::vector<uint32_t> features;
  if (HostErr r = text::glyphText(fontOf(k), glyph, chars, features)) return logged(op, r);
  std::string utf8;
  for (char32_t c : chars) doc::appendUtf8(utf8, c);
  const std::u16string units = doc::toUtf16(utf8);
  *length = static_cast<int32_t>(units.size());
  *tagCount = static_cast<int32_t>(features.size());
  if (!buffer || capacity < *length || (*tagCount > 0 && (!tags || tagCapacity < *tagCount)))
    return logged(op, hosterr::kBadParameter);
  std::copy(units.begin(), units.end(), buffer);
  std::copy(features.begin(), features.end(), tags);
  return logged(op, hosterr::kNoError);
}

const HostFontSuite kFont =
    SuiteBuilder<HostFontSuite>()
        .set<&HostFontSuite::CountFonts>(countFonts)
        .set<&HostFontSuite::GetNthFont>(getNthFont)
        .set<&HostFontSuite::FindFont>(findFont)
        .set<&HostFontSuite::GetPostScriptName>(getPostScriptName)
        .set<&HostFontSuite::GetFamilyName>(getFamilyName)
        .set<&HostFontSuite::GetStyleName>(getStyleName)
        .set<&HostFontSuite::GetGlyphID>(getGlyphID)
        .set<&HostFontSuite::GetGlyphAdvance>(getGlyphAdvance)
        .set<&HostFontSuite::CreateOutlines>(createOutlines)
        .set<&HostFontSuite::GetFullFontName>(getFullFontName)
        .set<&HostFontSuite::IsFontMissing>(isFontMissing)
        .set<&HostFontSuite::CountGlyphs>(countGlyphs)
        .set<&HostFontSuite::CreateGlyphOutlines>(createGlyphOutlines)
        .set<&HostFontSuite::GetGlyphTextAndFeatures>(getGlyphTextAndFeatures)
        .build();

}  // namespace

void installFontSuite(Host& host) { offer(host, &kFont); }

}  // namespace qxhost::detail
