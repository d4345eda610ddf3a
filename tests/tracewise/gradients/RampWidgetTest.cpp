// The ramp widget against rectangles, hit tests and pixels worked out by hand: the markers'
// geometry and hit boxes, the marquee lists in picture-item coordinates, the tips, the bar's
// dither, both marker frames, a filled marker, the snap indicator, the ticks, the dotted
// marquee and the bar's sunrise with the conditions that call it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tracewise/gradients/RampWidget.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::ImagePixels;
namespace ramp = tracewise::ramp;

using Rgba = std::array<uint8_t, 4>;

struct Image {
  Image(int w, int h) : bytes(static_cast<size_t>(w * h * 4), 0xAB), w(w), h(h) {}
  ImagePixels pixels() { return {bytes.data(), static_cast<size_t>(w) * 4, w, h}; }
  Rgba at(int x, int y) const {
    const uint8_t* p = &bytes[static_cast<size_t>((y * w + x) * 4)];
    return {p[2], p[1], p[0], p[3]};
  }
  // Rows of characters, each mapped to a colour by `key` (a character missing from it is
  // transparent black); rows past the art must be clear.
  void expectArt(const std::vector<std::string>& art, const std::map<char, Rgba>& key) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba want{0, 0, 0, 0};
        if (y < static_cast<int>(art.size())) {
          auto it = key.find(art[static_cast<size_t>(y)][static_cast<size_t>(x)]);
          if (it != key.end()) want = it->second;
        }
        ASSERT_EQ(at(x, y), want) << "pixel " << x << ", " << y;
      }
  }
  std::vector<uint8_t> bytes;
  int w, h;
};

GradientStop stopAt(double rampPoint, double midPoint = 500) {
  GradientStop s;
  s.reset();
  s.rampPoint = s.startRampPoint = rampPoint;
  s.midPoint = s.startMidPoint = midPoint;
  return s;
}

GradientModel modelOf(std::vector<GradientStop> stops) {
  GradientModel m;
  m.stops = std::move(stops);
  return m;
}

void expectRect(const ramp::Rect& r, ramp::Rect want) {
  EXPECT_EQ(r.left, want.left);
  EXPECT_EQ(r.top, want.top);
  EXPECT_EQ(r.right, want.right);
  EXPECT_EQ(r.bottom, want.bottom);
}

TEST(RampWidget, MarkerRectanglesAndColumns) {
  GradientModel m = modelOf({stopAt(0), stopAt(499, 490), stopAt(501), stopAt(1000)});
  m.stops[2].rowOffset = 11;
  // 249.5 and 250.5 both round up, away from zero.
  expectRect(ramp::stopMarkerRect(m, 1), {243, 21, 256, 42});
  expectRect(ramp::stopMarkerRect(m, 2), {244, 32, 257, 53});
  expectRect(ramp::stopMarkerRect(m, 0), {-7, 21, 6, 42});
  // Midpoint 490 of 499..501: 0.499 + 0.002 x 0.49 = 0.49998 of 500 -> 249.99 -> 250.
  expectRect(ramp::midPointMarkerRect(m, 1), {244, -10, 254, 0});
  // 0..499 at 500: 124.75 -> 125.
  expectRect(ramp::midPointMarkerRect(m, 0), {119, -10, 129, 0});
  expectRect(ramp::midPointMarkerRect(m, 3), {0, 0, 0, 0});
  expectRect(ramp::stopRowRect(), {0, 20, 500, 39});
}

TEST(RampWidget, AddStopZone) {
  struct Case {
    int x, y;
    bool alt, want;
  };
  const Case cases[] = {{250, 10, true, true},  {250, 10, false, false}, {250, 20, false, true},
                        {250, 39, false, true}, {250, 40, true, false},  {501, 30, false, false},
                        {-1, 30, true, false},  {500, 0, true, true},    {0, -1, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ramp::isAddStopZone({c.x, c.y}, c.alt), c.want) << c.x << ", " << c.y << " " << c.alt;
}

TEST(RampWidget, HitTestsPreferTheLaterStopAndMidpoint) {
  // Two stops stacked at 500 (x 250): the first fanned 11 pixels down.
  GradientModel m = modelOf({stopAt(0), stopAt(500), stopAt(500), stopAt(1000)});
  m.stops[1].rowOffset = 11;
  struct Case {
    int x, y, want;
  };
  const Case stops[] = {{250, 35, 2},  {250, 50, 1},  {250, 54, 1}, {250, 55, -1},
                        {242, 20, 2},  {241, 20, -1}, {257, 43, 2}, {258, 43, -1},
                        {250, 19, -1}, {-8, 30, 0},   {507, 43, 3}};
  for (const Case& c : stops) EXPECT_EQ(ramp::hitStop(m, {c.x, c.y}), c.want) << c.x << ", " << c.y;

  // Midpoints at columns 5 and 15: rectangles -1..9 and 9..19 share column 9.
  const GradientModel close = modelOf({stopAt(0), stopAt(20), stopAt(40)});
  const Case mids[] = {{9, -5, 1}, {8, -5, 0}, {-1, -10, 0}, {19, 0, 1}, {20, 0, -1}, {9, 1, -1}};
  for (const Case& c : mids)
    EXPECT_EQ(ramp::hitMidPoint(close, {c.x, c.y}), c.want) << c.x << ", " << c.y;
  EXPECT_EQ(ramp::hitMidPoint(modelOf({stopAt(0)}), {0, -5}), -1);
}

TEST(RampWidget, MarqueeListsTakeItemCoordinates) {
  // Stops at columns 0, 250, 500; midpoint markers 119..129 and 369..379.
  const GradientModel m = modelOf({stopAt(0), stopAt(500), stopAt(1000)});
  struct Case {
    ramp::Point a, b;
    std::vector<size_t> stops, mids;
  };
  const std::vector<Case> cases = {
      // Bottom edge at widget y -10 touches the midpoint markers' top.
      {{130, 0}, {400, 13}, {}, {0, 1}},
      {{130, 0}, {400, 12}, {}, {}},
      // Touching stop 1's marker bottom (42) and its left column (243).
      {{265, 65}, {320, 100}, {1}, {}},
      {{263 - 20 + 20, 30}, {263, 44}, {1}, {}},
      // Corners given the other way round.
      {{262, 43}, {0, 0}, {}, {0}},
      {{0, 23 + 21}, {540, 23 + 21}, {0, 1, 2}, {}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> stops{9}, mids{9};
    ramp::stopsInMarquee(m, c.a, c.b, stops);
    ramp::midPointsInMarquee(m, c.a, c.b, mids);
    EXPECT_EQ(stops, c.stops) << c.a.x << ", " << c.a.y << " - " << c.b.x << ", " << c.b.y;
    EXPECT_EQ(mids, c.mids) << c.a.x << ", " << c.a.y << " - " << c.b.x << ", " << c.b.y;
  }
}

TEST(RampWidget, TipsKeepTheirTextAcrossUnknownStates) {
  ramp::RampTipState tip;
  std::vector<std::pair<bool, std::u16string>> shown;
  const auto show = [&](bool visible, const std::u16string& text) {
    shown.emplace_back(visible, text);
  };
  ramp::showRampTip(tip, 3, show);
  ramp::showRampTip(tip, 12, show);  // no text: the previous one stays
  ramp::showRampTip(tip, -1, show);
  ramp::showRampTip(tip, 11, show);
  ramp::showRampTip(tip, 11, show);
  const std::u16string add = u"Click to add a new stop.", ctrl = u"Hold Ctrl to override snapping.";
  const std::vector<std::pair<bool, std::u16string>> want = {
      {true, add}, {true, add}, {false, add}, {true, ctrl}, {true, ctrl}};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(tip.state, 11);
  EXPECT_EQ(ramp::rampTipText(1), std::string("Gradient Midpoint: click to select; drag to "
                                              "reposition; doubleclick to reset to 50%"));
  EXPECT_EQ(ramp::rampTipText(-1), nullptr);
  EXPECT_EQ(ramp::rampTipText(12), nullptr);
}

// Reals from a list, then the last one for ever; counts the draws.
struct Draws {
  std::vector<double> values;
  size_t next = 0;
  double operator()() {
    const double v = values[next < values.size() ? next : values.size() - 1];
    ++next;
    return v;
  }
};

TEST(RampWidget, BarDithersEachChannelOfEveryRow) {
  // 25700 is 100 of 255 exactly: an offset of -96 gives 99, 0 keeps 100, +95 keeps 100;
  // 65500 with +95 is clamped to 65535 (255), with -96 gives 254.
  GradientModel m = modelOf({stopAt(0), stopAt(1000)});
  for (GradientStop& s : m.stops) {
    s.displayColor[0] = 25700;
    s.displayColor[1] = 25700;
    s.displayColor[2] = 65500;
    s.opacity = 0.5;
  }
  Image bar(500, 3);
  int calls = 0;
  const double cycle[3] = {0.0, 0.5, 0.99999};
  ramp::renderRampImage(m, bar.pixels(), [&] { return cycle[calls++ % 3]; }, {});
  EXPECT_EQ(calls, 3 * 500 * 3);
  for (int y : {0, 2})
    for (int x : {0, 250, 499}) EXPECT_EQ(bar.at(x, y), (Rgba{99, 100, 255, 128})) << x;

  // Black to white without offsets: the ends exactly, opaque.
  GradientModel bw = modelOf({stopAt(0), stopAt(1000)});
  for (uint16_t& c : bw.stops[1].displayColor) c = 65535;
  ramp::renderRampImage(bw, bar.pixels(), [] { return 0.5; }, {});
  EXPECT_EQ(bar.at(0, 1), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(bar.at(499, 1), (Rgba{255, 255, 255, 255}));

  // One stop: nothing drawn, no draws taken.
  Image untouched(500, 2);
  ramp::renderRampImage(modelOf({stopAt(0)}), untouched.pixels(), [&] { return ++calls, 0.5; }, {});
  EXPECT_EQ(calls, 3 * 500 * 3);
  EXPECT_EQ(untouched.at(10, 1), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));
}

// The bar with its draws a row at a time from a Twister against the rule worked pixel by
// pixel from the model's colours with a second Twister of the same seed: bars as wide as
// the image (300) and as wide as the bar (500 of 520), a transparent middle stop.
TEST(RampWidget, BarFromBlocksOfDrawsFollowsThePixelRule) {
  GradientModel m = modelOf({stopAt(0), stopAt(400, 700), stopAt(1000)});
  const uint16_t colours[3][3] = {{65535, 120, 3000}, {20000, 65000, 40}, {0, 33333, 65535}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) m.stops[i].displayColor[c] = colours[i][c];
  m.stops[1].opacity = 0.3;
  for (int width : {300, 520}) {
    Image bar(width, 4);
    std::mt19937 twister(77), again(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0), unitAgain(0.0, 1.0);
    ramp::renderRampImage(m, bar.pixels(), tracewise::drawsFrom(twister, unit), {});
    const int columns = std::min(width, 500);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < columns; ++x) {
        uint16_t rgb[3];
        m.displayColorAt(x / 499.0, rgb);
        uint8_t v[3];
        for (int c = 0; c < 3; ++c) {
          const double moved = rgb[c] + std::trunc(unitAgain(again) * 192 - 96);
          v[c] = static_cast<uint8_t>(std::clamp(moved, 0.0, 65535.0) / 65535 * 255);
        }
        const auto a = static_cast<uint8_t>(std::floor(m.opacityAt(x / 499.0) * 255 + 0.5));
        ASSERT_EQ(bar.at(x, y), (Rgba{v[0], v[1], v[2], a})) << width << " " << x << " " << y;
      }
    if (width > 500) EXPECT_EQ(bar.at(510, 2), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));
    EXPECT_EQ(twister(), again()) << "as many draws";
  }
}

const std::map<char, Rgba> kFrameKey = {{'o', {26, 26, 26, 255}},    {'r', {226, 226, 226, 255}},
                                        {'b', {70, 160, 245, 255}},  {'s', {0, 0, 0, 26}},
                                        {'c', {255, 0, 0, 255}},     {'g', {226, 226, 226, 255}},
                                        {'L', {226, 226, 226, 255}}, {'D', {26, 26, 26, 255}}};

TEST(RampWidget, MarkerFramesPixelForPixel) {
  const std::vector<std::string> plain = {
      ".....oro.....", ".....oro.....", "....or.ro....", "....or.ro....", "...or...ro...",
      "...or...ro...", "..or.....ro..", "..or.....ro..", ".or.......ro.", ".or.......ro.",
      "or.........ro", "or.........ro", "or.........ro", "or.........ro", "or.........ro",
      "orrrrrrrrrrro", "ooooooooooooo", "sssssssssssss"};
  const std::vector<std::string> selected = {
      ".....brb.....", ".....brb.....", "....brbrb....", "....brbrb....", "...brb.brb...",
      "...brb.brb...", "..brb...brb..", "..brb...brb..", ".brb.....brb.", ".brb.....brb.",
      "brb.......brb", "brb.......brb", "brb.......brb", "brb.......brb", "brbbbbbbbbbrb",
      "brrrrrrrrrrrb", "bbbbbbbbbbbbb", "sssssssssssss"};
  Image marker(13, 21);
  ramp::drawStopMarkerFrame(marker.pixels(), false);
  marker.expectArt(plain, kFrameKey);
  ramp::drawStopMarkerFrame(marker.pixels(), true);
  marker.expectArt(selected, kFrameKey);
}

TEST(RampWidget, MarkerOfATransparentSpotStop) {
  GradientStop s = stopAt(500);
  s.displayColor[0] = 65535;
  s.opacity = 0.5;
  s.color.customColor = 0x1234;
  s.color.flags = 0x1;
  const std::vector<std::string> art = {
      ".....oro.....", ".....oro.....", "....orcro....", "....orcro....", "...orcccro...",
      "...orcccro...", "..orcccccro..", "..orcccccro..", ".orcccccccro.", ".orcccccccro.",
      "orcccccccccro", "orccccccccLro", "orcccccccLLro", "orccccccLDDro", "orcccccLLDDro",
      "orrrrrrrrrrro", "ooooooooooooo", "sgsgsgsgsgsgs", ".g.g.g.g.g.g.", "..g.g.g.g.g..",
      "..g.g.g.g.g.."};
  Image marker(13, 21);
  ramp::renderStopMarker(s, marker.pixels(), true);
  marker.expectArt(art, kFrameKey);

  // Selected, opaque, process colour, light interface: the frame's inside alone is red.
  s.selected = true;
  s.opacity = 1;
  s.color.customColor = 0;
  const std::vector<std::string> selected = {
      ".....brb.....", ".....brb.....", "....brbrb....", "....brbrb....", "...brbcbrb...",
      "...brbcbrb...", "..brbcccbrb..", "..brbcccbrb..", ".brbcccccbrb.", ".brbcccccbrb.",
      "brbcccccccbrb", "brbcccccccbrb", "brbcccccccbrb", "brbcccccccbrb", "brbbbbbbbbbrb",
      "brrrrrrrrrrrb", "bbbbbbbbbbbbb", "sssssssssssss"};
  ramp::renderStopMarker(s, marker.pixels(), false);
  marker.expectArt(selected, kFrameKey);
}

TEST(RampWidget, MarkerListGrowsToCoverTheStops) {
  std::vector<Image> store;
  store.reserve(16);
  const auto create = [&] {
    store.emplace_back(13, 21);
    return store.back().pixels();
  };
  std::vector<ImagePixels> images = {create(), create()};
  GradientModel m = modelOf({stopAt(0), stopAt(250), stopAt(500), stopAt(750), stopAt(1000)});
  m.stops[4].selected = true;
  ramp::renderStopMarkers(m, images, create, true);
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(store[3].at(6, 0), (Rgba{226, 226, 226, 255}));
  EXPECT_EQ(store[4].at(5, 0), (Rgba{70, 160, 245, 255}));
  ramp::renderStopMarkers(modelOf({stopAt(0), stopAt(1000)}), images, create, true);
  EXPECT_EQ(images.size(), 5u);
}

TEST(RampWidget, SnapIndicatorArrows) {
  Image indicator(501, 5);
  ramp::SnapState snap;
  snap.allGaps = {{0, 25, 50}};
  snap.unselectedGaps = {{0, 50, 100}, {0, 34, 68}};
  snap.allSnapped = 0;
  ramp::drawSnapIndicator(indicator.pixels(), snap);
  indicator.expectArt({}, {});  // columns 0, 13, 25: both halves too short

  // Columns 0, 25, 50: a line from 8 to 17 with heads, in each half.
  snap.allSnapped = -1;
  snap.unselectedSnapped = 0;
  ramp::drawSnapIndicator(indicator.pixels(), snap);
  std::vector<std::string> art(5, std::string(501, '.'));
  for (int base : {0, 25}) {
    for (int x = base + 8; x <= base + 17; ++x) art[2][static_cast<size_t>(x)] = 'm';
    for (int x : {9, 10, 15, 16})
      art[1][static_cast<size_t>(base + x)] = art[3][static_cast<size_t>(base + x)] = 'm';
    for (int x : {11, 12, 13, 14})
      art[0][static_cast<size_t>(base + x)] = art[4][static_cast<size_t>(base + x)] = 'm';
  }
  const std::map<char, Rgba> key = {{'m', {255, 74, 255, 255}}};
  indicator.expectArt(art, key);

  // Columns 0, 17, 34: lines 8..9 and 25..26, no heads below a width of 20.
  snap.unselectedSnapped = 1;
  ramp::drawSnapIndicator(indicator.pixels(), snap);
  art.assign(5, std::string(501, '.'));
  for (int x : {8, 9, 25, 26}) art[2][static_cast<size_t>(x)] = 'm';
  indicator.expectArt(art, key);
}

TEST(RampWidget, SnapTicks) {
  struct Case {
    int step;
    std::vector<int> minors;
  };
  std::vector<int> every5, every10;
  for (int x = 0; x <= 500; x += 5)
    if (x % 50) every5.push_back(x);
  for (int x = 0; x <= 500; x += 10)
    if (x % 50) every10.push_back(x);
  std::vector<int> at25;
  for (int x = 25; x < 500; x += 50) at25.push_back(x);
  const Case cases[] = {{5, at25}, {10, {}}, {2, every10}, {1, every5}, {0, every5}};
  for (const Case& c : cases) {
    Image ticks(501, 10);
    ramp::drawSnapTicks(ticks.pixels(), c.step, c.step != 2);
    const uint8_t ink = c.step != 2 ? 255 : 0;
    std::vector<std::string> art(10, std::string(501, '.'));
    for (int x = 0; x <= 500; x += 50)
      for (std::string& row : art) row[static_cast<size_t>(x)] = 'M';
    for (int x : c.minors)
      for (int y = 0; y <= 7; ++y) art[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'n';
    ticks.expectArt(art, {{'M', {ink, ink, ink, 63}}, {'n', {ink, ink, ink, 25}}});
  }
}

TEST(RampWidget, DottedMarqueeClippedToItsImage) {
  Image marquee(540, 158);
  ramp::drawMarqueeImage(marquee.pixels(), {2, 3, 6, 5}, false);
  std::vector<std::string> art(6, std::string(540, '.'));
  art[3].replace(2, 5, "w.w.w");
  art[4][2] = art[4][6] = '.';
  art[5].replace(2, 5, "w.w.w");
  const std::map<char, Rgba> black = {{'w', {0, 0, 0, 255}}};
  marquee.expectArt(art, black);

  // Top and left sides outside, the right one past the image: the bottom alone, clipped,
  // its dots where (x + 3) + 12 is even.
  ramp::drawMarqueeImage(marquee.pixels(), {-3, -2, 543, 10}, true);
  art.assign(11, std::string(540, '.'));
  for (int x = 1; x < 540; x += 2) art[10][static_cast<size_t>(x)] = 'w';
  marquee.expectArt(art, {{'w', {255, 255, 255, 255}}});
}

// Two black stops, the first midpoint at 490, stop 1 marked and dragged from the right end.
GradientModel sunriseModel(double at) {
  GradientModel m = modelOf({stopAt(0, 490), stopAt(1000)});
  m.stops[1].rampPoint = at;
  m.stops[1].marked = true;
  return m;
}

TEST(RampWidget, SunriseByDay) {
  // b = 400: the sprite's right edge s = trunc(266 - 106.4) = 159, columns 126..158; every
  // dot (5545 of them, two draws each) lands on (499, 19).
  Image bar(500, 20);
  int calls = 0;
  ramp::renderRampImage(sunriseModel(400), bar.pixels(), [&] { return ++calls, 0.999; }, {});
  EXPECT_EQ(calls, 2 * 5545);
  const Rgba orange{255, 83, 0, 255};
  EXPECT_EQ(bar.at(0, 0), orange);
  EXPECT_EQ(bar.at(142, 9), (Rgba{255, 255, 255, 255}));  // the disc's centre (16, 8)
  // A ray of intensity 128 at sprite (3, 8): green 128 + 127 x 83 / 255 = 169.
  EXPECT_EQ(bar.at(129, 9), (Rgba{255, 169, 128, 255}));
  EXPECT_EQ(bar.at(125, 9), orange);
  EXPECT_EQ(bar.at(159, 9), orange);
  EXPECT_EQ(bar.at(499, 19), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(bar.at(498, 19), orange);
}

TEST(RampWidget, SunriseByNightBuildsUpDotByDot) {
  // b = 600: s = trunc(266 - 159.6) = 106, sprite columns 73..105; the first dot on the
  // disc's centre (89, 9), the second outside the sprite (10, 5), the rest on (499, 19).
  Image bar(500, 20);
  Draws draws{{89.5 / 500, 9.5 / 20, 10.5 / 500, 5.5 / 20, 0.999}};
  ramp::renderRampImage(sunriseModel(600), bar.pixels(), std::ref(draws), {});
  EXPECT_EQ(draws.next, 2u * 5545);
  // The same dots from a block of the same draws.
  Image blocks(500, 20);
  Draws again{{89.5 / 500, 9.5 / 20, 10.5 / 500, 5.5 / 20, 0.999}};
  ramp::renderRampImage(
      sunriseModel(600), blocks.pixels(),
      [&](double* out, size_t n) { std::generate(out, out + n, std::ref(again)); }, {});
  EXPECT_EQ(again.next, 2u * 5545);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_EQ(blocks.at(x, y), bar.at(x, y)) << x << " " << y;
  const Rgba orange{255, 83, 0, 255}, black{0, 0, 0, 255};
  EXPECT_EQ(bar.at(89, 9), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(bar.at(90, 9), black);
  EXPECT_EQ(bar.at(10, 5), orange);
  EXPECT_EQ(bar.at(499, 19), orange);
  EXPECT_EQ(bar.at(0, 0), black);
}

TEST(RampWidget, SunriseOnlyUnderItsExactConditions) {
  struct Case {
    const char* what;
    void (*change)(GradientModel&, ramp::RampBarSwitches&);
  };
  const Case cases[] = {
      {"midpoint 491", [](GradientModel& m, ramp::RampBarSwitches&) { m.stops[0].midPoint = 491; }},
      {"blue 1", [](GradientModel& m, ramp::RampBarSwitches&) { m.stops[0].displayColor[2] = 1; }},
      {"snapping", [](GradientModel&, ramp::RampBarSwitches& s) { s.snapLocations = true; }},
      {"live preview", [](GradientModel&, ramp::RampBarSwitches& s) { s.livePreview = true; }},
      {"stop 0 marked", [](GradientModel& m, ramp::RampBarSwitches&) { m.stops[0].marked = true; }},
      {"started at 999",
       [](GradientModel& m, ramp::RampBarSwitches&) { m.stops[1].startRampPoint = 999; }},
      {"three stops",
       [](GradientModel& m, ramp::RampBarSwitches&) { m.stops.push_back(m.stops[1]); }},
  };
  for (const Case& c : cases) {
    GradientModel m = sunriseModel(400);
    ramp::RampBarSwitches switches;
    c.change(m, switches);
    Image bar(500, 20);
    ramp::renderRampImage(
        m, bar.pixels(), [] { return 0.5; }, switches);
    EXPECT_EQ(bar.at(0, 0), (Rgba{0, 0, 0, 255})) << c.what;
    EXPECT_EQ(bar.at(142, 9), (Rgba{0, 0, 0, 255})) << c.what;
  }
  Image bar(500, 20);
  ramp::renderRampImage(sunriseModel(400), bar.pixels(), [] { return 0.5; }, {});
  EXPECT_EQ(bar.at(0, 0), (Rgba{255, 83, 0, 255}));
}

}  // namespace
