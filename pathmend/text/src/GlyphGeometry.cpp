// Orientation test and glyph offsets of text frames.
#include "pathmend/text/GlyphGeometry.h"

#include <cmath>

#include "TextSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

// Decides whether two matrices turn and scale alike, measures glyph spacing line by line, and
// copies one frame's whole text onto another. The orientation test leaves tx and ty out, so moved
// copies still match.
bool sameTextOrientation(const HostRealMatrix& a, const HostRealMatrix& b) {
  constexpr double kLimit = 0.004;
  return std::fabs(a.a - b.a) <= kLimit && std::fabs(a.b - b.b) <= kLimit &&
         std::fabs(a.c - b.c) <= kLimit && std::fabs(a.d - b.d) <= kLimit;
}

void collectGlyphOffsets(HostArtHandle art, std::vector<double>& offsets) {
  offsets.clear();
  Frame frame = frameOf(art);
  if (!frame) return;
  forEachLine(frame.get(), [&](HostATETextLineRef line) {
    // Each line measures from its own first glyph, even across runs: origins at 10, 16 and 25 give
    // 0, 6 and 15.
    bool first = true;
    double x0 = 0;
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      int32_t n = 0;
      ai::check(runs().GetOrigins(run, nullptr, 0, &n));
      std::vector<HostRealPoint> origins(static_cast<size_t>(n));
      if (n > 0) ai::check(runs().GetOrigins(run, origins.data(), n, &n));
      for (const HostRealPoint& o : origins) {
        if (first) {
          x0 = o.h;
          first = false;
        }
        offsets.push_back(std::fabs(o.h - x0));
      }
    });
  });
}

void appendTextCharacters(HostArtHandle art, HostArtHandle from) {
  Range all;
  // Paragraph features stay behind; appendRangeCharacters carries character features only.
  ai::check(qxartkit::sAITextFrame->GetATETextRange(from, all.out()));
  appendRangeCharacters(art, all.get());
}

}  // namespace pathmend
