// Unoutline Text's conversion: every path or compound path of the art that is the outline of
// one glyph of a known font becomes a point text showing that glyph with the outline's size,
// scale, rotation, slant and paint. Translated repeats of an outline already converted are
// placed by copying its text; compound paths holding several glyphs are taken apart member by
// member.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "host/ArtSuites.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "pathmend/unoutline/ScratchText.h"

namespace pathmend {

inline constexpr const char* kUnoutlineUndoName = "Unoutline Fonts";
inline constexpr const char* kUnoutlineProgress = "Unoutline Text";
inline constexpr double kNoSpaceWidth = 999999.0;

// One converted glyph, in the order of conversion.
struct PlacedGlyph {
  GlyphCandidate match;  // with the text attributes its text was given
  HostArtHandle text = nullptr;
  HostRealPoint anchor{};  // the text's anchor on the artwork
  HostRealPoint lineAnchor{};  // the anchor in its angle group's frame
  double lineX = 0;  // position along its line
  double advance = 0;  // points
  double spaceWidth = 0;  // the font's space advance in points
  double spaceWidthEm = 0;  // the same in thousandths of an em
  double baselineShift = 0;
  int32_t spacesBefore = 0, spacesAfter = 0;
  bool inLine = false;
};

// A whole outline converted by matching, whose translated copies take a copy of its text.
struct GlyphTemplate {
  HostArtHandle sourceArt = nullptr;
  HostArtHandle text = nullptr;
  PlacedGlyph glyph;
};

// What a run asks of the user beyond the art: the warning about suspected paths (1 continue,
// 2 cancel, 3 ignore them) and the progress display (false from `progress` when cancelled).
struct UnoutlineHooks {
  std::function<int32_t()> warnSuspectedPaths;
  std::function<void(const char*)> openProgress;
  std::function<bool(size_t done, size_t total)> progress;
  std::function<void()> closeProgress;
  // Joins the placed glyphs into words, lines and paragraphs (two or more placed).
  std::function<void(std::vector<PlacedGlyph>&)> combine;
};

// The state of Unoutline Text between and during runs.
// The glyph templates by their contour and anchor counts and the step from their first
// anchor to the next (on a grid of 0.05 pt, wider than the shift tolerance), each cell
// listing its templates in the order made.
struct GlyphTemplateIndex {
  using Key = std::tuple<int32_t, int32_t, int64_t, int64_t>;
  std::map<Key, std::vector<size_t>> cells;
  size_t indexed = 0;  // templates entered so far
  HostArtHandle lastSource = nullptr;  // the source of the last one entered
};

struct UnoutlineState {
  FontDataStore* store = nullptr;
  const std::vector<UnoutlineSet>* sets = nullptr;
  bool tryCyrillicGlyphs = false;
  ScratchText* scratch = nullptr;
  // How outlines not stored in the data are had (the host's outlining by default).
  std::function<const GlyphOutline*(HostFontKey, uint16_t, uint16_t)> boxOutlineFor;

  GlyphCandidate lastMatch, lineStartMatch;
  HostRealPoint lastTextAnchor{}, lineStartAnchor{};
  std::vector<HostArtHandle> convertedSourceArts;
  std::vector<GlyphTemplate> glyphTemplates;
  std::vector<HostArtHandle> convertedTexts;
  std::vector<PlacedGlyph> placed;  // the last run's glyphs
  bool anyGlyphCommitted = false;  // in this run
  GlyphTemplateIndex templateIndex;  // over glyphTemplates, brought up to date when looked in
};

// Converts what it can of `arts` with fonts of set `setIndex` (-1: every font). Answers the
// glyphs converted by matching (copies of templates are not counted), or -1 when the user
// cancels at the warning. `arts` loses the suspected paths when the user ignores them.
int32_t unoutlineArt(UnoutlineState& state, std::vector<HostArtHandle>& arts, bool combineGlyphs,
                     bool ignoreClippingPaths, int32_t setIndex, const UnoutlineHooks& hooks);

// Makes the text of the best of the candidates of one outline (or of some members of a
// compound path, `partial`) and records it.
void commitGlyphMatch(UnoutlineState& state, HostArtHandle art,
                      std::vector<GlyphCandidate>& candidates, int32_t& count, bool partial,
                      std::vector<PlacedGlyph>& placed);

// One point text for one candidate above `art`; none when its size or width ratio is out of
// range or the glyph cannot be set. The candidate gets the text's attributes.
HostArtHandle createGlyphText(HostArtHandle art, GlyphCandidate& candidate);

// The first template (in the order made) whose source `art` (of `contours`) repeats, with the
// offset from the art to it; -1 when none. The walk tries every template; the indexed form
// only those of the art's counts and first step, and finds the same one.
int32_t findRepeatTemplateByWalk(const UnoutlineState& state, HostArtHandle art,
                                 const std::vector<Contour>& contours, HostRealPoint& offset);
int32_t findRepeatTemplate(UnoutlineState& state, HostArtHandle art,
                           const std::vector<Contour>& contours, HostRealPoint& offset);

// Converts `art` by copying the text of a template whose source it repeats.
bool placeRepeatedGlyph(UnoutlineState& state, HostArtHandle art, std::vector<PlacedGlyph>& placed);

// The distance of the text's anchor from the current line; 0 below 0.02.
double distanceFromLineStart(const UnoutlineState& state, HostArtHandle text);

// A size or percentage snapped to a whole number within `within` of its floor, else of its
// ceiling.
double snapToWhole(double value, double within);

// The anchor of a point text on the artwork.
HostRealPoint textAnchorOf(HostArtHandle text);

}  // namespace pathmend
