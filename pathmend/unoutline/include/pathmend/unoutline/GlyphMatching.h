// Outlines recognised as glyphs: the reference contour and key points of a glyph outline, its
// shape key, the quick test of an outline's counts and up to four anchors against every
// glyph's key, the full comparison (every anchor and handle within 0.05 pt under one linear
// map) and the ranking of several readings by the previous match.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/FontSuites.h"
#include "pathmend/text/TextOperations.h"
#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/UnoutlineSets.h"

namespace pathmend {

using Contour = std::vector<HostPathSegment>;

// One reading of an outline as a glyph.
struct GlyphCandidate {
  HostFontKey fontKey = nullptr;
  size_t fontIndex = 0;  // in fontGlyphTables
  size_t signatureIndex = 0;  // in the table's glyphs
  int32_t glyphId = 0;
  int16_t charCode = 0, contourCount = 0, segmentCount = 0;
  int32_t spaceGlyphId = -1;
  HostRealMatrix transform{1, 0, 0, 1, 0, 0};  // font outline offsets to artwork offsets
  std::array<double, 6> textMatrix{};
  HostRealPoint keyPointOrigin{};  // key point 1 in font outline units
  HostRealPoint keyPointOffset{};  // the art's key point 1 minus keyPointOrigin
  double scaleX = 1, scaleY = 1;
  double angle = 0;  // in [0, 2π)
  double slantAngle = 0, fontSize = 0, horizontalScale = 0;
  int32_t charCount = 0;
};

// A closed member path of a compound path that holds several glyphs: `SubpathEntry` of the
// text operations (pathmend/text/TextOperations.h), its segments kept.

// Where matching looks: the loaded data, the sets, the set chosen (-1: every font), the
// previous match, the Cyrillic option, and the glyph outlines by font, glyph and character.
struct MatchContext {
  FontDataStore* store = nullptr;
  const std::vector<UnoutlineSet>* sets = nullptr;
  int32_t setIndex = -1;
  const GlyphCandidate* lastMatch = nullptr;
  bool tryCyrillicGlyphs = false;
  // Whole outlines try only the signatures of their counts (the same readings, in the same
  // order, as trying every signature).
  bool useCountIndex = true;
  std::function<const GlyphOutline*(HostFontKey, uint16_t glyphId, uint16_t charCode)>
      boxOutlineFor;
};

// The outline's reference contour and three key points (bit 15: the anchor has no handles).
void chooseKeyPoints(GlyphOutline& outline);
// A glyph outline from its contours: contour starts, segments, counts, key points.
GlyphOutline outlineOfContours(const std::vector<Contour>& contours, uint16_t glyphId,
                               uint16_t charCode);
// The shape key of an outline whose key points are chosen; false when its largest contour
// has fewer than three anchors. `boxFlag`: 1 or 2 for one or two contours of four anchors
// without handles, else 0.
bool signatureOfOutline(const GlyphOutline& outline, GlyphSignature& signature, int32_t& boxFlag);

// The linear map taking u to p and v to q (font offsets widened from single precision);
// none when u and v are parallel.
std::optional<HostRealMatrix> solveKeyPointTransform(FloatOffset u, FloatOffset v, HostRealPoint p,
                                                     HostRealPoint q);
// Every anchor and handle of the art contour within 0.05 of the font contour's under the map
// (font points taken from `fontOrigin`, art points placed from `artOrigin`); a handle on its
// anchor in the font must be exactly on it in the art.
bool contourMatchesOutline(const HostPathSegment* art, size_t artCount, const HostPathSegment* font,
                           HostRealPoint fontOrigin, HostRealPoint artOrigin,
                           const HostRealMatrix& map);

// The readings of an outline of these contours (a path, or a compound path's members).
void findGlyphCandidates(const std::vector<Contour>& contours, const MatchContext& context,
                         std::vector<GlyphCandidate>& candidates);
// The readings of a glyph among some member paths: each entry in turn as the glyph's
// reference contour, its other contours found among the other entries. True when entry gave
// a reading; the entries it used are flagged.
bool matchSubpathsToGlyph(std::vector<SubpathEntry>& entries, const MatchContext& context,
                          std::vector<GlyphCandidate>& candidates);
// The best readings against the previous match: indices into `candidates`.
void rankGlyphCandidates(const std::vector<GlyphCandidate>& candidates,
                         const GlyphCandidate* lastMatch, std::vector<size_t>& best);

// The font's outline of a glyph: a saved or transient box outline, else one `make` gives,
// kept in the transient lists (never written). The answer stays valid until the next call.
const GlyphOutline* boxOutlineFor(
    FontDataStore& store, HostFontKey font, uint16_t glyphId, uint16_t charCode,
    const std::function<bool(HostFontKey, uint16_t, uint16_t, GlyphOutline&)>& make);

// The contours of a path or compound path as the host holds them.
std::vector<Contour> artContours(HostArtHandle art);
// The outline of the glyph the character gives in the font at 36 points, its baseline from
// the origin, as the host outlines text (the outline is made in the current document and
// deleted); false for a glyph reached without a character, or one the character no longer
// gives.
bool outlineGlyphOfCharacter(HostFontKey font, uint16_t glyphId, uint16_t charCode,
                             GlyphOutline& outline);

}  // namespace pathmend
