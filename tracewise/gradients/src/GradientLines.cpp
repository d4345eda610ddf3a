/*
 * Turns the selected straight, stroked paths into gradient lines ordered from left to right, with
 * positions scaled to 0..1000. The path test fills position, top and colour, the collector adds
 * opacity, and the scaling comes last because it needs the sorted extremes.
 */
#include "tracewise/gradients/GradientLines.h"

#include <algorithm>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise {

namespace {

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

bool straightStrokedLine(HostArtHandle path, GradientLine& line) {
  int16_t count = 0;
  if (sAIPath->GetPathSegmentCount(path, &count) != 0 || count != 2) return false;
  HostPathSegment s[2]{};
  if (sAIPath->GetPathSegments(path, 0, 2, s) != 0) return false;
  // The curve between two anchors is shaped by the first one's out handle and the second one's in
  // handle; both must sit exactly on their anchors.
  if (!samePoint(s[0].out, s[0].p) || !samePoint(s[1].in, s[1].p)) return false;
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(path, &style, &advanced) != 0 || !style.strokePaint) return false;
  line.path = path;
  line.x = (s[0].p.h + s[1].p.h) / 2;
  line.top = (std::max)(s[0].p.v, s[1].p.v);
  line.stroke = style.stroke.color;
  return true;
}

}  // namespace

void collectGradientLines(const HostBlendStyleSuite* blendStyle, std::vector<GradientLine>& lines) {
  lines.clear();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedPathArtSet(set, count);
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle path = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &path) != 0 || !path || pluginbase::isGuidePath(path))
      continue;
    GradientLine line;
    if (!straightStrokedLine(path, line)) continue;
    line.opacity = (blendStyle ? blendStyle->GetOpacity(path) : 1) * getStrokeOpacity(path);
    lines.push_back(line);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (lines.empty()) return;
  // A lone line is doubled so that a non-empty result has at least two entries, both at x = 0.
  if (lines.size() == 1) lines.push_back(lines.front());
  std::stable_sort(lines.begin(), lines.end(), [](const GradientLine& a, const GradientLine& b) {
    return a.x != b.x ? a.x < b.x : a.top < b.top;
  });
  const double first = lines.front().x;
  for (GradientLine& l : lines) l.x -= first;
  const double last = lines.back().x;
  // Lines that share one x all stay at 0, which also avoids dividing by zero below.
  if (last == 0) return;
  // Positions 20, 50 and 120 became 0, 30 and 100 and now become 0, 300 and 1000; the minimum
  // stops rounding from passing 1000.
  for (size_t i = 1; i < lines.size(); ++i)
    lines[i].x = (std::min)(1000.0, 1000 / last * lines[i].x);
}

}  // namespace tracewise
