// The text operations on a story made from the input's bytes: letters (in half the inputs
// one outside the basic plane, a surrogate pair in the engine's text; in half a combining
// acute or a combining cedilla over 'a' and 'i'), spaces, tabs, em
// spaces, paragraph
// ends, forced line breaks, U+0011 and soft hyphens, in point text or in a box that may be
// too small for it; then Remove Paragraph Breaks (blank lines kept or not), Remove Line
// Breaks or Break Text Apart in one of its four modes. Nothing may crash, and no text may be
// lost outside the rules: a removal keeps every character but spaces and the breaks it
// removes, in order, and leaves none of those breaks (but kept blank lines); Break Text
// Apart either leaves the frame as it was or deletes it with every letter of it in exactly
// one new object (a combining mark counted as a letter of its own).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "host/AIError.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
#include "qxhost/Host.h"
#include "qxhost/Text.h"

namespace {

struct Fixture {
  qxhost::Host host;
  Fixture() {
    acquire(sAIArt), acquire(sAIArtSet), acquire(qxartkit::sAITextFrame);
    acquire(pathmend::sAITransformArt), acquire(pathmend::sAIHardSoft), acquire(sAIDocument);
    acquire(sAIMatchingArt), acquire(sAIPath), acquire(sAIPathStyle), acquire(sAIDictionary);
    acquire(sAICountedObject), acquire(sAIUndo), acquire(sAIGroup);
    const void* unicode = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &unicode) != 0)
      std::abort();
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(unicode);
    const void* p = nullptr;
#define QX_ACQUIRE_ENGINE(Suite)                                                             \
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort(); \
  gTextEngineSuite<Suite> = p;
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
  }
  template <class Suite>
  void acquire(const Suite*& pointer) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
};

constexpr char32_t kParagraph = U'\r', kForced = U'\u0003';

bool isLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || c == U'\U0001D400' || c == U'\u0301' || c == U'\u0327';
}

std::map<char32_t, int> letters(const std::u32string& s) {
  std::map<char32_t, int> out;
  for (char32_t c : s)
    if (isLetter(c)) ++out[c];
  return out;
}

// The characters but spaces and `gone` breaks, in order.
std::u32string kept(const std::u32string& s, char32_t gone) {
  std::u32string out;
  for (char32_t c : s)
    if (c != U' ' && c != gone) out += c;
  return out;
}

std::u32string storyOf(qxhost::doc::Model& m, qxhost::doc::ArtRef a) {
  qxhost::text::Story s;
  if (qxhost::text::story(m, a, s) != 0) std::abort();
  return s.chars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  using namespace qxhost;
  doc::Model& m = doc::Model::current();
  m.clear();
  color::Resources::current().clear();
  m.newDocument("stories", {0, 600, 600, 0});
  size_t at = 0;
  const auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const uint8_t shape = byte(), operation = byte(), flags = byte();
  const char32_t alphabet[] = {U'a',      U'f',       U'i',    U'x',      U' ',      U'\t',
                               U'\u2003', kParagraph, kForced, U'\u0011', U'\u00AD', U'-',
                               U'y',      U'b',       U' ',    kParagraph};
  std::u32string text;
  const size_t length = size > 3 ? (size - 3 < 48 ? size - 3 : 48) : 0;
  // Half the inputs set a letter outside the basic plane instead of 'y'.
  for (size_t i = 0; i < length; ++i) {
    const char32_t c = alphabet[byte() % 16];
    text += c == U'y' && (flags & 1) ? U'\U0001D400' : c;
    // Half the inputs put a combining mark after 'b' or 'i' instead of the letter itself
    // (also after a space or a break, where it stands alone).
    if ((flags & 2) && (c == U'b' || c == U'i')) {
      text.back() = c == U'b' ? U'a' : U'i';
      text += c == U'b' ? U'\u0301' : U'\u0327';
    }
    if ((flags & 4) && c == U'-') text.back() = U'\u0301';
  }
  HostArtHandle frame = nullptr;
  if (shape & 1) {
    // A box from 30 to 200 points wide and 20 to 146 high: small ones leave overflow.
    const double w = 30 + (shape >> 1) % 18 * 10, h = 20 + (shape >> 5) * 18;
    HostArtHandle path = nullptr;
    if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path) != 0) std::abort();
    std::vector<HostPathSegment> corners;
    for (HostRealPoint p : {HostRealPoint{50, 550}, HostRealPoint{50 + w, 550},
                            HostRealPoint{50 + w, 550 - h}, HostRealPoint{50, 550 - h}})
      corners.push_back({p, p, p, 1});
    if (sAIPath->SetPathSegmentCount(path, 4) != 0 ||
        sAIPath->SetPathSegments(path, 0, 4, corners.data()) != 0 ||
        sAIPath->SetPathClosed(path, 1) != 0 ||
        qxartkit::sAITextFrame->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, path, &frame) !=
            0)
      std::abort();
    sAIArt->DisposeArt(path);
  } else if (qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 300},
                                                  &frame) != 0) {
    std::abort();
  }
  text::Story s;
  s.chars = text;
  s.defaults.font = text::fontIndex("DejaVuSans");
  s.defaults.size = 12;
  const doc::ArtRef ref = color::refOf<doc::ArtRef>(frame);
  if (text::setStory(m, ref, s) != 0) std::abort();
  const std::u32string before = storyOf(m, ref);
  try {
    const int kind = operation % 7;
    switch (kind) {
      case 0:
      case 1: {
        const bool retain = kind == 1;
        pathmend::removeParagraphBreaksInFrame(frame, retain);
        const std::u32string after = storyOf(m, ref);
        if (kept(after, kParagraph) != kept(before, kParagraph)) std::abort();
        if (!retain && after.find(kParagraph) != std::u32string::npos) std::abort();
        break;
      }
      case 2: {
        pathmend::removeLineBreaksInFrame(frame);
        const std::u32string after = storyOf(m, ref);
        if (kept(after, kForced) != kept(before, kForced)) std::abort();
        if (after.find(kForced) != std::u32string::npos) std::abort();
        break;
      }
      default: {
        std::vector<HostArtHandle> made;
        // Lines, words, glyphs, paragraphs.
        const bool broken = pathmend::breakTextFrame(frame, kind - 3, made);
        if (!broken) {
          if (sAIArt->ValidArt(frame, 1) == 0 || storyOf(m, ref) != before) std::abort();
          break;
        }
        if (sAIArt->ValidArt(frame, 1) != 0) std::abort();
        std::map<char32_t, int> after;
        for (HostArtHandle piece : made)
          for (const auto& [c, n] : letters(storyOf(m, color::refOf<doc::ArtRef>(piece))))
            after[c] += n;
        if (after != letters(before)) std::abort();
        break;
      }
    }
  } catch (const ai::Error&) {
    return 0;  // an engine error ends the run where it happened
  }
  return 0;
}
