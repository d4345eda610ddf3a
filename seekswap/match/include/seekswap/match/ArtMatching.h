// Whether an art object meets a search: its kind, then every row in list order (AND).
// The stroke and fill rows filter the art's appearance entries: an entry failing one row
// is out for the rows after it, so all stroke rows must hold for one and the same stroke.
#pragma once

#include <cstdint>
#include <vector>

#include "seekswap/Seekswap.h"
#include "seekswap/criteria/SearchColors.h"
#include "seekswap/match/StyleEntries.h"

namespace seekswap {

// What a match reads beside the search and the art.
struct MatchContext {
  double unitScale = 1.0;  // art lengths are multiplied by it
  int32_t closeColorTolerance = 10;  // 1..100
  bool useClippingPathForArtBounds = false;
  ColorEnvironment colors;
};

// The context of a running plug-in: its document's scale, its preferences, the document's
// colour model.
MatchContext matchContextOf(const SeekswapPlugin& p);

// The colour record of an art's paint in the document's model.
SearchColor searchColorOf(const HostColor& c, const MatchContext& context);
// A spot colour: a custom colour of the spot kind.
bool isSpotSearchColor(const SearchColor& c);
// Spot colours by identity and tint (within tolerance / 100 unless tints are ignored),
// others by the weighted RGB distance at most 4 x tolerance.
bool isCloseColor(const SearchColor& artColor, const SearchColor& criterion, int32_t tolerance,
                  bool ignoreTint, double tint);

// The entry filters of rows 20..34 and 35..40: clear the entries that fail and answer
// whether one that passed every row so far remains. Another id answers true.
bool filterStrokeEntries(const SearchCriteria& c, int32_t id, std::vector<StrokeEntry>& entries,
                         const MatchContext& context);
bool filterFillEntries(const SearchCriteria& c, int32_t id, std::vector<FillEntry>& entries,
                       const MatchContext& context);

// A blend's settings from its plug-in data: the spacing type (16 bits at byte 0), the step
// count (16 bits at byte 12) and the spline flag (16 bits at byte 32). Data shorter than 34
// bytes holds none of them: false.
struct BlendSettings {
  int32_t spacing = 0;
  int32_t steps = 0;
  bool spline = false;
};
bool readBlendSettings(const uint8_t* data, size_t size, BlendSettings& out);
// Rows 53 (Spacing) and 54 (Spline) on a blend's plug-in data; false for too little data.
bool blendRowPasses(const SearchCriteria& c, int32_t id, const uint8_t* data, size_t size);

// The bounds the "Linear Extent" row measures (guides, which the host's art bounds leave
// out, by their own geometry).
HostRealRect matchingBounds(HostArtHandle art, const MatchContext& context);

// One search run: the entry lists are kept and reused from art to art.
class ArtMatcher {
 public:
  explicit ArtMatcher(MatchContext context) : context_(context) {}

  bool matches(const SearchCriteria& c, HostArtHandle art);
  // One row; the strokes (fills) are parsed first when they are not yet.
  bool testAttribute(const SearchCriteria& c, HostArtHandle art, int32_t id, bool& strokesParsed,
                     bool& fillsParsed);

  const std::vector<StrokeEntry>& strokes() const { return strokes_; }
  const std::vector<FillEntry>& fills() const { return fills_; }

 private:
  MatchContext context_;
  std::vector<StrokeEntry> strokes_;
  std::vector<FillEntry> fills_;
  std::vector<qxartkit::StyleEffectEntry> effects_;
};

}  // namespace seekswap
