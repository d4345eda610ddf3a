// An art object's appearance as flat lists of its strokes and fills, read through the
// host's art style parser, and the summary codes of the stroke, fill and effects rows.
#pragma once

#include <cstdint>
#include <vector>

#include "host/PaintRecords.h"
#include "products/shared/artkit/ArtRelations.h"

namespace seekswap {

struct StrokeEntry {
  bool matching = true;
  HostStrokeStyle style{};
  bool variableWidth = false;
  double opacity = 100.0;  // per cent
  int32_t blendMode = 0;
  bool arrowheadStart = false, arrowheadEnd = false;
  int32_t gradientMode = 0;  // 0 within, 1 along, 2 across
  int32_t alignment = 0;  // 0 centre, 1 inside, 2 outside
  int32_t brushKind = 1;  // 1 none, 2 calligraphic .. 6 pattern
};

struct FillEntry {
  bool matching = true;
  HostFillStyle style{};
  bool freeform = false;
  double opacity = 100.0;
  int32_t blendMode = 0;
};

// Paths and compound paths only: other art, a null art or a style the parser cannot read
// leaves the list empty. The lists keep their capacity.
void parseStrokes(HostArtHandle art, std::vector<StrokeEntry>& list);
void parseFills(HostArtHandle art, std::vector<FillEntry>& list);

// 4 "Pattern", 3 "Gradient" (also the none kind of a freeform fill), else 2 "Color".
int32_t paintModeOfColor(const HostColor& c);
int32_t strokeModeOfEntries(const std::vector<StrokeEntry>& list);
int32_t fillModeOfEntries(const std::vector<FillEntry>& list);
size_t countMatchingStrokes(const std::vector<StrokeEntry>& list);
size_t countMatchingFills(const std::vector<FillEntry>& list);

// 1 "[None]", 3 "[Multiple]" for two names, the named code 5..70, 2 "[Missing]", else 0.
int32_t effectsCodeOfList(const std::vector<qxartkit::StyleEffectEntry>& list);

}  // namespace seekswap
