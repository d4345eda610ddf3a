/*
 * Draws the gradient ramp bar and its stop markers, snap marks and marquee into pixel buffers the
 * caller owns, and answers hit tests and marquee selection with matching geometry. Ramp positions
 * run from 0 to 1000 and become columns through rampColumn, which the marker rectangles, the hit
 * tests and the snap arrows share, so a change there moves them together. The bar is sampled once
 * per column and then dithered row by row; markers are classified pixel by pixel through
 * markerPart. Nothing is remembered between calls: the tip text, the marker images and the random
 * source belong to the caller.
 */
#include "tracewise/gradients/RampWidget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "tracewise/gradients/Dither.h"

namespace tracewise::ramp {

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

constexpr Rgba kOutline{26, 26, 26, 255}, kRim{226, 226, 226, 255}, kBlue{70, 160, 245, 255},
    kShadow{0, 0, 0, 26}, kMagenta{255, 74, 255, 255}, kOrange{255, 83, 0, 255},
    kBlack{0, 0, 0, 255};

// Zeroes row by row, because stride may be wider than the visible pixels; any padding at the end
// of a row is left as it was.
void clear(const ImagePixels& image) {
  for (int32_t y = 0; y < image.height; ++y)
    std::memset(image.rows + static_cast<size_t>(y) * image.stride, 0,
                static_cast<size_t>(image.width) * 4);
}

// Drops pixels outside the image, so shapes may hang over an edge without clipping of their own. A
// write replaces the old pixel, alpha included, instead of blending, so whatever is put last wins.
// Bytes go out as blue, green, red, alpha, not in the order of Rgba.
void put(const ImagePixels& image, int32_t x, int32_t y, Rgba c) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  uint8_t* p = image.rows + static_cast<size_t>(y) * image.stride + static_cast<size_t>(x) * 4;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
  p[3] = c.a;
}

// Truncates rather than rounds: 65535 gives 255, while 32768 gives 127. The value must lie in 0 to
// 65535, since converting a double that doesn't fit the byte is undefined.
uint8_t byteOf16(double v) { return static_cast<uint8_t>(v / 65535 * 255); }

// Edges count as inside, so two rectangles that share just a border line meet. Both must have left
// <= right and top <= bottom.
bool meets(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Sorts the corners first, so a drag in any direction gives a proper rectangle for meets, then
// takes off the item offset to reach the coordinates of the marker rectangles.
Rect widgetMarquee(Point topLeft, Point bottomRight) {
  return {(std::min)(topLeft.x, bottomRight.x) - kItemOffsetX,
          (std::min)(topLeft.y, bottomRight.y) - kItemOffsetY,
          (std::max)(topLeft.x, bottomRight.x) - kItemOffsetX,
          (std::max)(topLeft.y, bottomRight.y) - kItemOffsetY};
}

// What a marker pixel is: nothing, the outline, the light rim, the selection's inner line,
// or the inside that takes the stop's colour.
enum class Part { Empty, Outline, Rim, Inner, Inside };

// Rows 0 to 9 form a roof that widens by one pixel a side every two rows, rows 10 to 14 the body,
// and rows 15 and 16 the base. At y = 8, k is 4: outline at 1 and 11, rim at 2 and 10, inner line
// at 3 and 9 when selected, inside from 4 to 8. The outline test must come before the Empty test,
// as the outline lies just beyond the rim. In the body x is not checked against the right edge, so
// callers keep it within the marker.
Part markerPart(int32_t x, int32_t y, bool selected) {
  if (y < 10) {
    const int32_t k = y / 2;
    if (x == 5 - k || x == 7 + k) return Part::Outline;
    if (x == 6 - k || x == 6 + k) return Part::Rim;
    if (x < 6 - k || x > 6 + k) return Part::Empty;
    if (selected && (x == 7 - k || x == 5 + k)) return Part::Inner;
    return Part::Inside;
  }
  if (y <= 14) {
    if (x == 0 || x == 12) return Part::Outline;
    if (x == 1 || x == 11) return Part::Rim;
    if (selected && (x == 2 || x == 10 || y == 14)) return Part::Inner;
    return Part::Inside;
  }
  if (y == 15) return x == 0 || x == 12 ? Part::Outline : Part::Rim;
  if (y == 16) return Part::Outline;
  return Part::Empty;
}

// The sunrise's sprite, drawn here: a disc with eight rays ('#' 255, '*' 192, '+' 128,
// '.' 64, ' ' transparent).
constexpr const char* kSun[kSunHeight] = {
    "               .+.               ", "               .+.               ",
    "          ++         ++          ", "          ++   ***   ++          ",
    "             **###**             ", "            **#####**            ",
    "            *#######*            ", "     ...   *#########*   ...     ",
    "   +++++++ *#########* +++++++   ", "     ...   *#########*   ...     ",
    "            *#######*            ", "            **#####**            ",
    "             **###**             ", "          ++   ***   ++          ",
    "          ++         ++          ", "               .+.               ",
    "               .+.               ",
};

// A sprite intensity as a colour: orange at 0 to white at 255.
Rgba sunColour(uint8_t e) {
  // Green rises from 83 to 255 while blue follows e: 128 gives 255, 169, 128. At 0 the result
  // equals kOrange, so faint sprite pixels fade into the daytime background.
  return {255, static_cast<uint8_t>((std::min)(255, e + (255 - e) * 83 / 255)), e, 255};
}

// Holds only for one exact state: snapping and live preview off, two stops with black display
// colours, the first midpoint at 490, and stop 1 being the first marked stop with a drag that
// began at 1000. The size test comes first because both stops are indexed right after it.
bool sunriseShows(const GradientModel& model, const RampBarSwitches& switches) {
  if (switches.snapLocations || switches.livePreview || model.stops.size() != 2) return false;
  const GradientStop& first = model.stops[0];
  const GradientStop& dragged = model.stops[1];
  for (const GradientStop& s : model.stops)
    if (s.displayColor[0] != 0 || s.displayColor[1] != 0 || s.displayColor[2] != 0) return false;
  return first.midPoint == 490 && model.firstMarkedStop() == 1 && dragged.startRampPoint == 1000;
}

void renderSunrise(const GradientModel& model, const ImagePixels& image, const DrawBlock& draws) {
  const int32_t w = (std::min)(image.width, kBarColumns), h = image.height;
  const double b = model.stops[1].rampPoint;
  // The sprite's right edge slides from column 0 with the stop at 1000, through 133 at 500, to 266
  // at 0. Below kSunWidth, left turns negative and the sprite is cut at the image edge.
  const int32_t s = static_cast<int32_t>(266 - b / 3.7593984962406015);
  const int32_t left = s - kSunWidth, top = 1;
  const bool day = b < 500;
  auto inSprite = [&](int32_t x, int32_t y) {
    return x >= left && x < s && y >= top && y < top + kSunHeight;
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) put(image, x, y, day ? kOrange : kBlack);
  // By day the whole sun is painted before the dots. By night it is left out here and shows only
  // where a dot lands on it.
  if (day)
    for (int32_t y = top; y < top + kSunHeight; ++y)
      for (int32_t x = (std::max)(left, 0); x < s; ++x)
        if (const uint8_t e = sunIntensity(x - left, y - top)) put(image, x, y, sunColour(e));
  // The dot count grows towards the middle of the ramp: a stop at 100 gives 1387 dots, one at 500
  // gives 6931, and one at either end gives none. A position outside 0 to 1000 makes r negative
  // and also gives none.
  const double last = model.stops.back().rampPoint;
  const double r = (std::min)(last, 1000 - last) * 13.862;
  const int64_t dots = r > 0 ? static_cast<int64_t>(std::ceil(r)) : 0;
  // Two draws a dot, its column and then its row.
  std::vector<double> reals(static_cast<size_t>(2 * dots));
  if (dots > 0) draws(reals.data(), reals.size());
  for (int64_t i = 0; i < dots; ++i) {
    const double u = reals[static_cast<size_t>(2 * i)], v = reals[static_cast<size_t>(2 * i + 1)];
    // The upper limits matter when a draw is exactly 1, which would otherwise land one past the
    // last column or row.
    const int32_t x = (std::min)(static_cast<int32_t>(u * 500), kBarColumns - 1);
    const int32_t y = (std::min)(static_cast<int32_t>(v * h), h - 1);
    if (day) put(image, x, y, kBlack);
    else if (inSprite(x, y)) put(image, x, y, sunColour(sunIntensity(x - left, y - top)));
    else put(image, x, y, kOrange);
  }
}

}  // namespace

// Any position off the sprite counts as transparent, so callers needn't clip. Each string of kSun
// must keep kSunWidth characters, because the column indexes it directly.
uint8_t sunIntensity(int32_t column, int32_t row) {
  if (column < 0 || row < 0 || column >= kSunWidth || row >= kSunHeight) return 0;
  switch (kSun[row][column]) {
    case '#': return 255;
    case '*': return 192;
    case '+': return 128;
    case '.': return 64;
    default: return 0;
  }
}

// Rounds to the nearest column. A point at 1000 gives kBarColumns itself, one past the last pixel
// column, which suits placing markers but not indexing a column array.
int32_t rampColumn(double rampPoint) {
  return static_cast<int32_t>(std::round(rampPoint / 1000 * kBarColumns));
}

// For a stop at column 250 with no row offset the result is 243, 21, 256, 42. An index past the
// end gives an all-zero rectangle rather than an error.
Rect stopMarkerRect(const GradientModel& model, size_t index) {
  if (index >= model.stops.size()) return {};
  const GradientStop& s = model.stops[index];
  const int32_t x = rampColumn(s.rampPoint);
  return {x - 7, s.rowOffset + 21, x + 6, s.rowOffset + 42};
}

// A midpoint is a share, in thousandths, of the way from its stop to the next: stops at 200 and
// 600 with a midpoint of 500 put the marker at 0.4 of the bar. The last stop has no following
// span, so it yields an all-zero rectangle.
Rect midPointMarkerRect(const GradientModel& model, size_t index) {
  if (index + 1 >= model.stops.size()) return {};
  const double p0 = model.stops[index].rampPoint / 1000,
               p1 = model.stops[index + 1].rampPoint / 1000;
  const double m = model.stops[index].midPoint / 1000;
  const int32_t x = static_cast<int32_t>(std::round(((p1 - p0) * m + p0) * kBarColumns));
  return {x - 6, -10, x + 4, 0};
}

// The same box isAddStopZone accepts without Alt; the two must change together.
Rect stopRowRect() { return {0, 20, 500, 39}; }

// Alt raises the upper limit from row 20 to row 0, so a click on the bar itself can add a stop
// too. All four borders are included.
bool isAddStopZone(Point point, bool altDown) {
  if (point.x < 0 || point.x > 500) return false;
  return point.y >= (altDown ? 0 : 20) && point.y <= 39;
}

// Walks from the last stop to the first, so where markers overlap the higher index wins. The hit
// area reaches one pixel beyond stopMarkerRect on each side. Returns -1 for a miss.
int hitStop(const GradientModel& model, Point point) {
  for (size_t i = model.stops.size(); i-- > 0;) {
    const GradientStop& s = model.stops[i];
    const int32_t x = rampColumn(s.rampPoint);
    if (point.x >= x - 8 && point.x <= x + 7 && point.y >= s.rowOffset + 20 &&
        point.y <= s.rowOffset + 43)
      return static_cast<int>(i);
  }
  return -1;
}

int hitMidPoint(const GradientModel& model, Point point) {
  // Without this test size() - 1 would wrap around for an empty model and the loop would start at
  // a huge index.
  if (model.stops.size() < 2) return -1;
  for (size_t i = model.stops.size() - 1; i-- > 0;) {
    const Rect r = midPointMarkerRect(model, i);
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

// Replaces whatever the list held with the touched indices in ascending order; a marker needs only
// to touch the marquee, not lie within it.
void stopsInMarquee(const GradientModel& model, Point topLeft, Point bottomRight,
                    std::vector<size_t>& list) {
  list.clear();
  const Rect m = widgetMarquee(topLeft, bottomRight);
  for (size_t i = 0; i < model.stops.size(); ++i)
    if (meets(stopMarkerRect(model, i), m)) list.push_back(i);
}

void midPointsInMarquee(const GradientModel& model, Point topLeft, Point bottomRight,
                        std::vector<size_t>& list) {
  list.clear();
  const Rect m = widgetMarquee(topLeft, bottomRight);
  // Stops one short of the end: the last stop's all-zero rectangle would otherwise meet a marquee
  // that covers the origin.
  for (size_t i = 0; i + 1 < model.stops.size(); ++i)
    if (meets(midPointMarkerRect(model, i), m)) list.push_back(i);
}

// The state is the index into the table, so the order of the texts is part of the contract with
// callers. Entries 5 and 6, 7 and 8, and 9 and 10 are pairs that differ only in the sentence about
// Ctrl and snapping. A state outside the table gives null.
const char* rampTipText(int state) {
  static const char* const kTips[] = {
      "Drag to marquee-select midpoints or stops (Shift-drag to invert selection).",
      "Gradient Midpoint: click to select; drag to reposition; doubleclick to reset to 50%",
      "Gradient Stop: click to select; drag to reposition; Alt-drag to duplicate; doubleclick "
      "to change color with standard color picker dialog.",
      "Click to add a new stop.",
      "Drag to marquee-select midpoints or stops (Alt-click to add a new stop).",
      "Hold Ctrl to override snapping; hold Alt to duplicate the stop; hold Shift to ripple "
      "non-selected stop positions.",
      "Hold Alt to duplicate the stop; hold Shift to ripple non-selected stop positions.",
      "Hold Ctrl to override snapping; hold Alt to duplicate the stops; hold Shift to ripple "
      "non-selected stop positions.",
      "Hold Alt to duplicate the stops; hold Shift to ripple non-selected stop positions.",
      "Hold Ctrl to override snapping; hold Alt to duplicate the stops; hold Shift to ripple "
      "non-selected stop positions; hold Space to scale the selected stops.",
      "Hold Alt to duplicate the stops; hold Shift to ripple non-selected stop positions; hold "
      "Space to scale the selected stops.",
      "Hold Ctrl to override snapping.",
  };
  if (state < 0 || state >= static_cast<int>(std::size(kTips))) return nullptr;
  return kTips[state];
}

// State -1 hides the tip but keeps its state and text, so showing the same state again needs no
// rebuilding. A state without a text is still recorded, and the previous text stays in place.
void showRampTip(RampTipState& tip, int state,
                 const std::function<void(bool, const std::u16string&)>& show) {
  if (state == -1) {
    if (show) show(false, tip.text);
    return;
  }
  if (state != tip.state) {
    tip.state = state;
    if (const char* text = rampTipText(state)) {
      // The texts are plain ASCII, the same in every ANSI code page.
      tip.text.clear();
      for (const char* c = text; *c && tip.text.size() < 511; ++c)
        tip.text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
  }
  if (show) show(true, tip.text);
}

void renderRampImage(const GradientModel& model, const ImagePixels& image,
                     const std::function<double()>& random, const RampBarSwitches& switches) {
  renderRampImage(model, image, drawsOf(random), switches);
}

// With fewer than two stops the image is left untouched, not cleared.
void renderRampImage(const GradientModel& model, const ImagePixels& image, const DrawBlock& draws,
                     const RampBarSwitches& switches) {
  if (model.stops.size() < 2) return;
  if (sunriseShows(model, switches)) {
    renderSunrise(model, image, draws);
    return;
  }
  // The arrays below hold kBarColumns entries, so a wider image is filled only up to that column.
  const int32_t w = (std::min)(image.width, kBarColumns);
  if (w <= 0) return;
  const auto columns = static_cast<size_t>(w);
  uint16_t colours[kBarColumns][3];
  uint8_t alphas[kBarColumns];
  double t[kBarColumns];
  // Dividing by 499 puts column 0 at exactly 0 and column 499 at exactly 1, so both end colours
  // appear in full.
  for (size_t c = 0; c < columns; ++c) t[c] = static_cast<double>(c) / 499.0;
  // Colours and alphas are worked out once, since they depend only on the column; the rows then
  // differ only by their random draws.
  const RampSampler sampler(model);
  sampler.displayColorsAt(t, columns, &colours[0][0]);
  sampler.alphaBytesAt(t, columns, alphas);
  // Each pixel's three draws (red, green, blue) move its channels by trunc(u x 192 - 96), a
  // row at a time.
  double reals[kBarColumns * 3];
  for (int32_t y = 0; y < image.height; ++y) {
    draws(reals, columns * 3);
    ditherPixels(&colours[0][0], reals, alphas, image.rows + static_cast<size_t>(y) * image.stride,
                 columns);
  }
}

// Leaves the Inside pixels transparent for renderStopMarker to fill. Selection turns the outline
// blue and adds the inner line.
void drawStopMarkerFrame(const ImagePixels& pixels, bool selected) {
  clear(pixels);
  for (int32_t y = 0; y < kMarkerHeight; ++y)
    for (int32_t x = 0; x < kMarkerWidth; ++x) switch (markerPart(x, y, selected)) {
        case Part::Outline: put(pixels, x, y, selected ? kBlue : kOutline); break;
        case Part::Rim: put(pixels, x, y, kRim); break;
        case Part::Inner: put(pixels, x, y, kBlue); break;
        default: break;
      }
  for (int32_t x = 0; x < kMarkerWidth; ++x) put(pixels, x, 17, kShadow);
}

// The order counts: drawing the frame clears the image, and the checker and corner marks overwrite
// pixels laid down before them.
void renderStopMarker(const GradientStop& stop, const ImagePixels& image, bool darkUI) {
  const bool selected = stop.selected;
  drawStopMarkerFrame(image, selected);
  const Rgba fill{byteOf16(stop.displayColor[0]), byteOf16(stop.displayColor[1]),
                  byteOf16(stop.displayColor[2]), 255};
  for (int32_t y = 0; y < kMarkerHeight; ++y)
    for (int32_t x = 0; x < kMarkerWidth; ++x)
      if (markerPart(x, y, selected) == Part::Inside) put(image, x, y, fill);
  if (stop.opacity < 0.999) {
    const uint8_t g = darkUI ? 226 : 128;
    const Rgba checker{g, g, g, 255};
    // Rows 17 and 18 take the odd columns 1 to 11, rows 19 and 20 the even columns 2 to 10, which
    // makes a checker of dots two pixels tall. In row 17 it replaces part of the shadow.
    for (int32_t y = 17; y <= 20; ++y)
      for (int32_t x = y <= 18 ? 1 : 2; x <= (y <= 18 ? 11 : 10); x += 2) put(image, x, y, checker);
  }
  if (stop.color.hasCustomColor()) {
    // Cuts a light triangle into the lower right corner, from column 10 in row 11 to columns 7 to
    // 10 in row 14. The Inside test spares the selection's inner line, so a selected marker keeps
    // three of the ten pixels.
    for (int32_t y = 11; y <= 14; ++y)
      for (int32_t x = 21 - y; x <= 10; ++x)
        if (markerPart(x, y, selected) == Part::Inside) put(image, x, y, kRim);
    if (stop.color.flags & 0x1)
      for (int32_t y = 13; y <= 14; ++y)
        for (int32_t x = 9; x <= 10; ++x)
          if (markerPart(x, y, selected) == Part::Inside) put(image, x, y, kOutline);
  }
}

// Image i belongs to stop i. The pool only grows; images beyond the stop count stay in it with
// their old content.
void renderStopMarkers(const GradientModel& model, std::vector<ImagePixels>& images,
                       const std::function<ImagePixels()>& createImage, bool darkUI) {
  const size_t n = model.stops.size();
  if (n == 0) return;
  if (images.size() < n) {
    // Images are made in one go, enough for the stops and never fewer than count - 2.
    const size_t more = (std::max)(n - (std::min)(n, size_t{2}), n - images.size());
    for (size_t i = 0; i < more; ++i) images.push_back(createImage());
  }
  for (size_t i = 0; i < n; ++i) renderStopMarker(model.stops[i], images[i], darkUI);
}

void drawSnapIndicator(const ImagePixels& image, const SnapState& snap) {
  clear(image);
  // A snap among all gaps takes precedence over one among the unselected gaps. An index outside
  // its list counts as no snap, which leaves the image cleared.
  const SnapGap* gap = nullptr;
  if (snap.allSnapped >= 0 && static_cast<size_t>(snap.allSnapped) < snap.allGaps.size())
    gap = &snap.allGaps[static_cast<size_t>(snap.allSnapped)];
  else if (snap.unselectedSnapped >= 0 &&
           static_cast<size_t>(snap.unselectedSnapped) < snap.unselectedGaps.size())
    gap = &snap.unselectedGaps[static_cast<size_t>(snap.unselectedSnapped)];
  if (!gap) return;
  const int32_t cols[3] = {rampColumn(gap->left), rampColumn(gap->centre), rampColumn(gap->right)};
  for (int i = 0; i < 2; ++i) {
    const int32_t left = cols[i], right = cols[i + 1];
    const int32_t w = right - left;
    // The line keeps 8 columns clear at both ends, so a span of 15 or less has nothing left to
    // draw, and one of 16 gets a single pixel.
    if (w <= 15) continue;
    for (int32_t x = left + 8; x <= right - 8; ++x) put(image, x, 2, kMagenta);
    // From 20 columns up, both ends get arrowheads that open inwards. For a span from 100 to 140
    // the line covers 108 to 132, with the left head at 109 to 112 and the right one at 127 to
    // 130.
    if (w < 20) continue;
    for (int32_t y : {1, 3}) {
      put(image, left + 9, y, kMagenta);
      put(image, left + 10, y, kMagenta);
      put(image, right - 10, y, kMagenta);
      put(image, right - 9, y, kMagenta);
    }
    for (int32_t y : {0, 4}) {
      put(image, left + 11, y, kMagenta);
      put(image, left + 12, y, kMagenta);
      put(image, right - 12, y, kMagenta);
      put(image, right - 11, y, kMagenta);
    }
  }
}

void drawSnapTicks(const ImagePixels& image, int32_t step, bool darkUI) {
  clear(image);
  // The clamp keeps both divisions below from dividing by zero and k from falling to 0.
  step = std::clamp(step, 1, 10);
  const uint8_t ink = darkUI ? 255 : 0;
  const Rgba major{ink, ink, ink, 63}, minor{ink, ink, ink, 25};
  // s is the spacing in columns and k the number of steps per tenth of the bar: a step of 5 gives
  // 25 and 2, so one minor tick stands between two major ones.
  const int32_t s = 500 / (100 / step), k = 10 / step;
  auto tick = [&](int32_t x, int32_t y0, int32_t y1, Rgba c) {
    for (int32_t y = y0; y <= y1; ++y) put(image, x, y, c);
  };
  int32_t x = 0;
  for (int i = 0; i < 11; ++i) {
    tick(x, 0, 7, major);
    if (i == 10) break;
    if (step != 10) {
      for (int32_t j = 1; j < k; ++j) {
        x += s;
        tick(x, 0, 7, minor);
      }
      x += s;
    } else {
      x += 50;
    }
  }
  // These lower rows are placed apart from the loop above, so they mark every 50 columns whatever
  // the step.
  for (int32_t m = 0; m <= 500; m += 50) tick(m, 8, 9, major);
}

// Accepts the corners in any order and draws the right and bottom edges as part of the rectangle.
void drawMarqueeImage(const ImagePixels& image, Rect marquee, bool darkUI) {
  clear(image);
  const uint8_t ink = darkUI ? 255 : 0;
  const Rgba c{ink, ink, ink, 255};
  const int32_t left = (std::min)(marquee.left, marquee.right),
                right = (std::max)(marquee.left, marquee.right),
                top = (std::min)(marquee.top, marquee.bottom),
                bottom = (std::max)(marquee.top, marquee.bottom);
  auto dot = [&](int32_t x, int32_t y) {
    // Parity is counted from the marquee's own corner, so the dots travel with it and the edges
    // agree where they meet.
    if (((x - left) + (y - top)) % 2 == 0) put(image, x, y, c);
  };
  // Limits the loops to the image when the marquee reaches far outside. An edge that lies wholly
  // outside is skipped below, not drawn along the border.
  const int32_t x0 = (std::max)(left, 0), x1 = (std::min)(right, image.width - 1);
  const int32_t y0 = (std::max)(top, 0), y1 = (std::min)(bottom, image.height - 1);
  for (int32_t y : {top, bottom})
    if (y >= 0 && y < image.height)
      for (int32_t x = x0; x <= x1; ++x) dot(x, y);
  for (int32_t x : {left, right})
    if (x >= 0 && x < image.width)
      for (int32_t y = y0; y <= y1; ++y) dot(x, y);
}

}  // namespace tracewise::ramp
