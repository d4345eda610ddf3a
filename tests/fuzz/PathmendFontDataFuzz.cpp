// A Pathmend font outline data file read from any bytes: a file that reads holds box
// outlines of one or two contours of four anchors without handles, key points inside them;
// written and read again it gives the same bytes (up to the records' end, the reserved words
// zero) and records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pathmend/unoutline/FontData.h"
#include "MemoryStream.h"
#include "plugin_base/QXFile.h"

namespace {

using qxtest::MemoryStream;

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
  return std::memcmp(&a.h, &b.h, sizeof a.h) == 0 && std::memcmp(&a.v, &b.v, sizeof a.v) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pathmend;
  MemoryStream in(std::string(reinterpret_cast<const char*>(data), size));
  FontGlyphTable table;
  FontBoxOutlines boxes;
  int32_t code = 0;
  if (!readFontDataFile(in, table, boxes, code)) {
    if (code != kFontDataBad && code != kFontDataOtherVersion) std::abort();
    return 0;
  }
  for (const GlyphOutline& o : boxes.outlines) {
    if (o.glyphId == 0 || (o.contourCount != 1 && o.contourCount != 2)) std::abort();
    if (o.segments.size() != 4u * o.contourCount || o.segmentCount != o.segments.size())
      std::abort();
    if (o.contourStarts.size() != o.contourCount + 1u ||
        o.contourStarts.back() != o.segments.size())
      std::abort();
    for (uint16_t k : o.keyPoints)
      if ((k & ~kRetractedFlag) >= o.segments.size()) std::abort();
    for (const HostPathSegment& s : o.segments)
      if (!samePoint(s.p, s.in) || !samePoint(s.p, s.out) || s.corner != 1) std::abort();
  }
  MemoryStream out;
  if (!writeFontDataRecords(out, table, boxes, table.displayName)) std::abort();
  // The same bytes, but for the reserved words, which are read past and written as 0.
  std::string expected = in.bytes().substr(0, in.position());
  std::fill_n(expected.begin() + 12, 4, '\0');
  size_t at = 80 + 42 * table.glyphs.size();
  for (const GlyphOutline& o : boxes.outlines) {
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(at + 12), 4, '\0');
    at += 16 + 16 * o.segments.size();
  }
  if (out.bytes() != expected) std::abort();
  MemoryStream again(out.bytes());
  FontGlyphTable table2;
  FontBoxOutlines boxes2;
  if (!readFontDataFile(again, table2, boxes2, code) ||
      table2.glyphs.size() != table.glyphs.size() ||
      boxes2.outlines.size() != boxes.outlines.size())
    std::abort();
  return 0;
}
