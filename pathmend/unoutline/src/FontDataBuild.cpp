// Building the font outline data from the installed fonts.
#include "pathmend/unoutline/FontDataBuild.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "pathmend/cleanup/DocumentHelpers.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace pathmend {

namespace {

// Creates the data files for installed fonts by having the host draw their glyphs as outlines and
// reducing the outlines to signatures. buildFontData drives the work and reaches glyphs and art
// through the FontBuildHost interface, which HostBuild implements with the host's suites. Glyphs
// are drawn in batches, and renderGlyphBatch has to tell which outline belongs to which glyph, by
// count when the numbers agree and by horizontal position otherwise. Signatures and box flags are
// collected side by side, and a font joins the store only after its file was saved.
constexpr double kNoRightmost = -99999;
constexpr double kNoRightmostAnchor = -999999;

void copyName(const std::string& name, FontNameText& out) {
  out.fill(0);
  std::copy_n(name.begin(), std::min(name.size(), out.size() - 1), out.begin());
}

double rightmostAnchor(const std::vector<Contour>& contours, double start) {
  double x = start;
  for (const Contour& c : contours)
    for (const HostPathSegment& s : c) x = std::max(x, s.p.h);
  return x;
}

// The cell boundaries of a batch: 0, then after each glyph its advance and the tracking, and
// the separator's (or the measured gap) when there is one.
std::vector<double> cellBoundaries(FontBuildHost& host, HostFontKey font,
                                   const std::vector<int32_t>& glyphs, int32_t separator,
                                   const double* measuredGap) {
  // The list has one more entry than there are glyphs. With advances 10 and 20, no separator and
  // tracking t it is 0, 10 + t, 30 + 2t. A measured gap replaces only the separator's advance;
  // tracking is still added.
  std::vector<double> b{0};
  const double separatorWidth =
      separator < 0 ? 0
                    : (measuredGap != nullptr ? *measuredGap : host.advance(font, separator)) +
                          kBuildTracking;
  for (int32_t g : glyphs)
    b.push_back(b.back() + host.advance(font, g) + kBuildTracking + separatorWidth);
  return b;
}

// The cell of x: j - 1 for the first boundary j from the second on above it, else `previous`.
size_t cellOf(const std::vector<double>& b, double x, size_t previous) {
  // With boundaries 0, 10, 30, an x of 12 lies in cell 1 and an x of 10 does too, because the test
  // is strict; 40 is past the end and gives previous.
  for (size_t j = 1; j < b.size(); ++j)
    if (b[j] > x) return j - 1;
  return previous;
}

class HostBuild final : public FontBuildHost {
 public:
  std::vector<HostFontKey> usableFonts() override { return listUsableFonts(); }
  bool dataFileFontName(HostFontKey font, std::string& name) override {
    return fontDataName(font, name);
  }
  bool openGlyphSet(HostFontKey font, int32_t& count, int32_t& missingGlyph) override {
    missingGlyph = 0;
    return sAIFont != nullptr && sAIFont->CountGlyphs(font, &count) == 0 && count > 0;
  }
  // Callers count from 1 and glyph ids from 0, so index 1 is glyph 0, the value openGlyphSet
  // reports as missing.
  int32_t glyphAt(HostFontKey, int32_t index) override { return index - 1; }
  int32_t glyphOfCharacter(HostFontKey font, char16_t c) override {
    uint32_t glyph = 0;
    // A failed lookup gives 0, the same as the missing glyph, so callers treat both as a character
    // the font lacks.
    return sAIFont->GetGlyphID(font, c, &glyph) == 0 ? static_cast<int32_t>(glyph) : 0;
  }
  double advance(HostFontKey font, int32_t glyph) override {
    double a = 0;
    return sAIFont->GetGlyphAdvance(font, static_cast<uint32_t>(glyph), kBuildFontSize, &a) == 0
               ? a
               : 0;
  }
  std::optional<std::vector<RenderedGlyph>> outlineGlyphs(HostFontKey font,
                                                          const std::vector<int32_t>& glyphs,
                                                          double spacing) override {
    std::vector<uint32_t> ids(glyphs.begin(), glyphs.end());
    const HostRealPoint origin{0, 0};
    HostArtHandle group = nullptr;
    if (sAIFont->CreateGlyphOutlines(font, ids.data(), static_cast<int32_t>(ids.size()),
                                     kBuildFontSize, spacing, &origin, &group) != 0 ||
        group == nullptr)
      return std::nullopt;
    return members(group);
  }
  double measureSeparatorGap(HostFontKey font) override {
    // The string is two periods, a space and a period. Comparing the distance across the space
    // with the plain distance leaves the width of the space as it is really set, and the periods'
    // own width cancels out. With periods at 0, 10 and 30, in either order, the result is |20 -
    // 10| = 10. Every failure gives 0.
    const char16_t text[] = u"\u002E\u002E\u0020\u002E";
    HostUnicodeString string = nullptr;
    if (sAIUnicodeString->NewFromUTF16(text, 4, &string) != 0) return 0;
    const HostRealPoint origin{0, 0};
    HostArtHandle group = nullptr;
    const bool made = sAIFont->CreateOutlines(font, string, kBuildFontSize, &origin, &group) == 0;
    sAIUnicodeString->Dispose(string);
    if (!made || group == nullptr) return 0;
    const std::optional<std::vector<RenderedGlyph>> periods = members(group);
    if (!periods || periods->size() != 3) return 0;
    double x[3];
    for (size_t i = 0; i < 3; ++i) {
      const RenderedGlyph& g = (*periods)[i];
      if (g.contours.empty() || g.contours[0].empty()) return 0;
      x[i] = g.contours[0][0].p.h;
    }
    return std::fabs((x[0] - x[1]) - (x[1] - x[2]));
  }
  FileState checkDataFile(HostFontKey font, const std::string& name) override {
    qxshared::OwnedFilePath file;
    if (!fontDataFilePath(name, file.get())) return FileState::Missing;
    std::error_code error;
    if (!std::filesystem::exists(hostPathToFsPath(file.get()), error)) return FileState::Missing;
    if (isFontDataFileCurrent(file.get(), font)) return FileState::Current;
    deleteFile(file.get());
    return FileState::Stale;
  }
  bool saveDataFile(const FontGlyphTable& table, const FontBoxOutlines& boxes) override {
    return saveFontDataFile(table, boxes);
  }
  void openProgress(const char* text) override {
    HostUnicodeString s = nullptr;
    if (sAIUnicodeString->NewFromUTF8(text, -1, &s) != 0) return;
    sAIUser->SetProgressText(s);
    sAIUnicodeString->Dispose(s);
  }
  bool updateProgress(size_t done, size_t total) override {
    sAIUser->UpdateProgress(static_cast<int32_t>(done), static_cast<int32_t>(total));
    return !sAIUser->Cancel();
  }
  void closeProgress() override { sAIUser->CloseProgress(); }
  void alert(const char16_t* text) override { sAIUser->ErrorAlert(text); }

 private:
  // The group's members in its order, then the group deleted.
  static std::vector<RenderedGlyph> members(HostArtHandle group) {
    std::vector<RenderedGlyph> out;
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(group, &child);
    while (child != nullptr) {
      int16_t type = 0;
      RenderedGlyph g;
      g.compound = sAIArt->GetArtType(child, &type) == 0 && type == hostart::kCompoundPath;
      // Each child gets an entry, even one that is not a compound path or has no contours, because
      // renderGlyphBatch depends on the count and the positions.
      g.contours = artContours(child);
      out.push_back(std::move(g));
      HostArtHandle next = nullptr;
      if (sAIArt->GetArtSibling(child, &next) != 0) break;
      child = next;
    }
    sAIArt->DisposeArt(group);
    return out;
  }
};

}  // namespace

const std::vector<std::pair<char16_t, char16_t>>& fontDataCharacterRanges() {
  static const std::vector<std::pair<char16_t, char16_t>> ranges = [] {
    std::vector<std::pair<char16_t, char16_t>> r;
    // The order counts: buildFontData keeps an inked glyph under the first character that leads to
    // it and draws the first batch in this order, so letters come before digits and punctuation.
    for (char c : std::string_view("etaoinsrhdlucmfywgpbvkxqjz"))
      r.emplace_back(static_cast<char16_t>(c), static_cast<char16_t>(c));
    for (char c : std::string_view("ETAOINSRHDLUCMFYWGPBVKXQJZ"))
      r.emplace_back(static_cast<char16_t>(c), static_cast<char16_t>(c));
    r.insert(r.end(), {{0x2C, 0x2F}, {0x30, 0x39}, {0x21, 0x2B}, {0x3A, 0x40}, {0x5B, 0x5E}});
    r.insert(r.end(), {{0xB7, 0xB7},
                       {0x201A, 0x201A},
                       {0x201E, 0x201E},
                       {0x2E33, 0x2E33},
                       {0x2018, 0x2019},
                       {0x201C, 0x201D},
                       {0x2013, 0x2014},
                       {0x2022, 0x2022},
                       {0x2026, 0x2026}});
    // Marks the end; the loop in buildFontData stops here and never looks it up as a character.
    r.emplace_back(0xFFFF, 0xFFFF);
    return r;
  }();
  return ranges;
}

bool isBlankCharacter(char16_t c) {
  return c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200D) || c == 0x202F;
}

FontBuildHost& hostFontBuild() {
  static HostBuild host;
  return host;
}

bool makeGlyphSignature(const std::vector<Contour>& contours, int32_t position,
                        const std::vector<int32_t>& glyphs, const std::vector<uint16_t>& codes,
                        const std::vector<double>& cellBoundaries, GlyphSignature& signature,
                        int32_t& boxFlag) {
  boxFlag = 0;
  if (contours.empty() || glyphs.empty()) return false;
  size_t largest = 0;
  for (const Contour& c : contours) largest = std::max(largest, c.size());
  if (largest < 3) return false;
  size_t glyph = 0;
  if (position >= 0) {
    if (static_cast<size_t>(position) >= glyphs.size()) return false;
    // The outlines are taken to run from the last glyph to the first, so the position is counted
    // from the end: of five glyphs, position 4 is glyph 0.
    glyph = glyphs.size() - 1 - static_cast<size_t>(position);
  } else {
    const double x = rightmostAnchor(contours, kNoRightmostAnchor);
    // An x of 0 or less stays with glyph 0, and one past the last boundary goes to the last glyph.
    if (x > 0) glyph = cellOf(cellBoundaries, x, glyphs.size() - 1);
    glyph = std::min(glyph, glyphs.size() - 1);
  }
  const GlyphOutline outline =
      outlineOfContours(contours, static_cast<uint16_t>(glyphs[glyph]), codes[glyph]);
  return signatureOfOutline(outline, signature, boxFlag);
}

bool renderGlyphBatch(FontBuildHost& host, const std::vector<int32_t>& glyphs,
                      const std::vector<uint16_t>& codes, FontGlyphTable& table,
                      std::vector<int32_t>& boxFlags, bool& failed, int32_t separator) {
  std::vector<int32_t> text;
  for (int32_t g : glyphs) {
    text.push_back(g);
    if (separator >= 0) text.push_back(separator);
  }
  const std::optional<std::vector<RenderedGlyph>> outlines =
      host.outlineGlyphs(table.fontKey, text, kBuildTracking);
  if (!outlines) return false;
  // When the first outline is not a compound path, nothing is added to the table. failed is only
  // set here, never cleared, and false without it means the host gave no outlines back.
  if (!outlines->empty() && !outlines->front().compound) {
    failed = true;
    return false;
  }
  const size_t n = outlines->size();
  const auto add = [&](size_t child, int32_t position, const std::vector<double>& cells) {
    GlyphSignature s;
    int32_t flag = 0;
    if (makeGlyphSignature((*outlines)[child].contours, position, glyphs, codes, cells, s, flag)) {
      table.glyphs.push_back(s);
      boxFlags.push_back(flag);
    }
  };
  // As many outlines as glyphs is taken to mean that the separators drew nothing and each outline
  // can be matched by position. Going from the last child to the first puts the signatures into
  // the table in text order.
  if (n == glyphs.size()) {
    for (size_t p = n; p-- > 0;) add(p, static_cast<int32_t>(p), {});
    return true;
  }
  // More or fewer outlines than glyphs: each goes to the cell its rightmost anchor is in.
  std::vector<double> cells = cellBoundaries(host, table.fontKey, glyphs, separator, nullptr);
  std::vector<double> values;
  for (size_t p = n; p-- > 0;)
    if (!(*outlines)[p].contours.empty())
      values.push_back(rightmostAnchor((*outlines)[p].contours, kNoRightmost));
  if (values.size() == n && n > 0) {
    size_t previous = 0;
    for (double x : values) {
      const size_t cell = cellOf(cells, x, previous);
      if (cell == previous) {
        // Two outlines in one cell: the cells again with the space as it is really set.
        const double gap = host.measureSeparatorGap(table.fontKey);
        cells = cellBoundaries(host, table.fontKey, glyphs, separator, &gap);
        break;
      }
      previous = cell;
    }
  }
  // Position -1 makes makeGlyphSignature choose by cell. Several outlines may land in one cell,
  // and each is then added under the same glyph id.
  for (size_t p = n; p-- > 0;) add(p, -1, cells);
  return true;
}

bool makeGlyphOutline(FontBuildHost& host, HostFontKey font, uint16_t glyphId, uint16_t charCode,
                      GlyphOutline& outline) {
  const std::optional<std::vector<RenderedGlyph>> outlines =
      host.outlineGlyphs(font, {static_cast<int32_t>(glyphId)}, 0);
  if (!outlines || outlines->empty() || !outlines->front().compound ||
      outlines->front().contours.empty())
    return false;
  outline = outlineOfContours(outlines->front().contours, glyphId, charCode);
  return true;
}

void buildFontData(FontBuildHost& host, FontDataStore& store, const std::vector<UnoutlineSet>& sets,
                   int32_t setIndex, bool& complete) {
  qxshared::OwnedFilePath folder;
  if (!getFontDataFolder(folder.get())) return;
  // An index outside the list, such as -1, means no set, and then all usable fonts are considered.
  const bool inSet = setIndex >= 0 && static_cast<size_t>(setIndex) < sets.size();
  const std::vector<HostFontKey> usable = host.usableFonts();

  // Which fonts have no current file yet.
  host.openProgress(kValidatingFontData);
  std::vector<HostFontKey> toBuild;
  for (size_t i = 0; i < usable.size(); ++i) {
    const HostFontKey font = usable[i];
    std::string name;
    // checkDataFile stands last because it deletes an outdated file: fonts outside the set or
    // already loaded are ruled out before it can touch theirs.
    if (host.dataFileFontName(font, name) &&
        (!inSet || sets[static_cast<size_t>(setIndex)].contains(name)) &&
        !isFontDataLoaded(store, name) &&
        host.checkDataFile(font, name) != FontBuildHost::FileState::Current)
      toBuild.push_back(font);
    static_cast<void>(host.updateProgress(i + 1, usable.size()));
  }
  host.closeProgress();
  if (toBuild.empty()) return;

  // A call builds at most kFontsPerPass fonts; with one more than that waiting, one is left and
  // complete stays as the caller passed it. It is set before the work begins, so it says that the
  // pass covers all waiting fonts, not that their files were written.
  size_t limit = kFontsPerPass;
  if (toBuild.size() <= kFontsPerPass) {
    limit = toBuild.size();
    complete = true;
  }
  host.openProgress(toBuild.size() < usable.size() && complete ? kUpdatingFontData
                                                               : kGettingFontData);
  size_t written = 0;
  for (size_t f = 0; f < limit; ++f) {
    const HostFontKey font = toBuild[f];
    std::string name;
    int32_t count = 0, missing = 0;
    if (host.dataFileFontName(font, name) && host.openGlyphSet(font, count, missing)) {
      auto table = std::make_unique<FontGlyphTable>();
      auto boxes = std::make_unique<FontBoxOutlines>();
      copyName(name, table->fontName);
      copyName(name, boxes->fontName);
      table->fontKey = boxes->fontKey = font;
      static_cast<void>(fontDisplayName(font, table->displayName));
      const int32_t space = host.glyphOfCharacter(font, u' ');
      // -1 stands for a font without a space glyph, and renderGlyphBatch reads a negative
      // separator as none, so one value serves both.
      table->spaceGlyphId = space == missing ? -1 : space;
      const int32_t separator = table->spaceGlyphId;

      // The character table first, each glyph once with its first character.
      std::vector<int32_t> inked, zeroWidth;
      std::vector<uint16_t> inkedCodes, zeroWidthCodes;
      std::unordered_set<int32_t> inkedSet;
      for (const auto& [first, last] : fontDataCharacterRanges()) {
        if (first == 0xFFFF) break;
        for (uint32_t c = first; c <= last; ++c) {
          const int32_t g = host.glyphOfCharacter(font, static_cast<char16_t>(c));
          // A glyph already listed as inked keeps its first character: if two characters share
          // glyph 40, only the earlier one in the range order is recorded.
          if (g == missing || inkedSet.count(g) != 0) continue;
          if (host.advance(font, g) <= 0) {
            zeroWidth.push_back(g);
            zeroWidthCodes.push_back(static_cast<uint16_t>(c));
          } else {
            inked.push_back(g);
            inkedCodes.push_back(static_cast<uint16_t>(c));
            inkedSet.insert(g);
          }
        }
      }
      // One flag for each signature: renderGlyphBatch adds to both lists together, and the box
      // step below uses the same index for both.
      std::vector<int32_t> boxFlags;
      bool failed = false;
      static_cast<void>(
          renderGlyphBatch(host, inked, inkedCodes, *table, boxFlags, failed, separator));
      if (!failed) {
        // Then the rest of the glyph set in batches, and the glyphs without advance alone.
        std::unordered_set<int32_t> handled = inkedSet;
        if (separator != -1) handled.insert(separator);
        // 0x2030 is just above 0x202F, the highest character isBlankCharacter accepts, so the loop
        // meets them all. The plain space is passed over because it was entered as the separator.
        for (char16_t c = 0x20; c < 0x2030; ++c) {
          if (c == 0x20 || !isBlankCharacter(c)) continue;
          const int32_t g = host.glyphOfCharacter(font, c);
          if (g != missing) handled.insert(g);
        }
        std::vector<int32_t> batch;
        std::vector<uint16_t> batchCodes;
        bool ignored = false;
        const auto flush = [&] {
          if (batch.empty()) return;
          static_cast<void>(
              renderGlyphBatch(host, batch, batchCodes, *table, boxFlags, ignored, separator));
          batch.clear();
          batchCodes.clear();
        };
        for (int32_t i = 1; i <= count; ++i) {
          const int32_t g = host.glyphAt(font, i);
          if (g != missing && g > 0 && handled.count(g) == 0) {
            if (host.advance(font, g) <= 0) {
              zeroWidth.push_back(g);
              zeroWidthCodes.push_back(0);
            } else {
              batch.push_back(g);
              batchCodes.push_back(0);
            }
          }
          // The test stands outside the if, so the last partial batch goes out even when the final
          // glyph was skipped.
          if (batch.size() >= kGlyphsPerBatch || i == count) flush();
        }
        flush();
        // A glyph without advance adds no width of its own to the cells, so it is drawn alone and
        // without a separator.
        for (size_t z = 0; z < zeroWidth.size(); ++z)
          static_cast<void>(renderGlyphBatch(host, {zeroWidth[z]}, {zeroWidthCodes[z]}, *table,
                                             boxFlags, ignored, -1));
      }
      // The full outlines of the box glyphs.
      if (boxFlags.size() == table->glyphs.size() && !table->glyphs.empty()) {
        for (size_t s = 0; s < table->glyphs.size(); ++s) {
          if (boxFlags[s] <= 0) continue;
          GlyphOutline o;
          if (!makeGlyphOutline(host, font, table->glyphs[s].glyphId, table->glyphs[s].charCode, o))
            continue;
          // The file holds outlines of one or two contours with four anchors each. The total alone
          // is not enough: contours of 3 and 5 anchors also make 8, but the second starts at 3 and
          // fails the last test.
          const bool fours = (o.contourCount == 1 || o.contourCount == 2) &&
                             o.segmentCount == 4 * o.contourCount &&
                             std::all_of(o.contourStarts.begin(), o.contourStarts.end(),
                                         [](size_t start) { return start % 4 == 0; });
          if (fours) boxes->outlines.push_back(std::move(o));
        }
      }
      // A font whose first batch failed gets here as well and is saved without glyphs. Saving
      // precedes the moves because they empty both pointers; if it fails, the table is dropped and
      // not used from memory either.
      if (host.saveDataFile(*table, *boxes)) {
        ++written;
        store.fontOrder.push_back(store.fontGlyphTables.size());
        store.fontGlyphTables.push_back(std::move(table));
        if (!boxes->outlines.empty()) store.savedBoxOutlines.push_back(std::move(boxes));
      }
    }
    // Cancelling takes effect after the current font, whose file and table are kept if they were
    // saved.
    if (!host.updateProgress(f + 1, limit)) break;
  }
  host.closeProgress();
  // Fonts skipped for want of a name or glyphs, failed saves and fonts left over after a cancel
  // all count as not written.
  if (written < limit) host.alert(kFontDataNotWritten);
}

}  // namespace pathmend
