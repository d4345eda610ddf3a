// The Levels dialog's histogram and knob strips as it draws them, each checked pixel by pixel
// against the picture worked out here from the drawing rules and from the colours of the
// art the dialog was opened on.
#include "ToneGraphPictures.h"

namespace {

using namespace tintwelltest;

// The pixels of a histogram's picture `shown` (the item with its 1-pixel frame) that differ
// from the columns the rule gives for `bins`. Each non-empty bin j is a column from the
// bottom of the inner area up ⌊bin (H - 1) / scale⌋ pixels; the scale ignores a lone peak:
// 95 % of the non-empty bins lie in the buckets up to L (bucket ⌊100 bin / total⌋), so the
// full height stands for (L + 1) total / 100, never more than the largest bin.
int histogramMisses(const Picture& shown, const std::array<double, 256>& bins,
                    int* level = nullptr) {
  double total = 0, largest = 0;
  int nonEmpty = 0;
  std::array<int, 100> buckets{};
  for (double b : bins)
    if (b > 0) {
      total += b;
      largest = std::max(largest, b);
      ++nonEmpty;
    }
  for (double b : bins)
    if (b > 0) ++buckets[static_cast<size_t>(std::min(99.0, std::floor(100 * b / total)))];
  int L = 100, held = 0;
  for (int k = 0; k < 100 && L == 100; ++k)
    if ((held += buckets[static_cast<size_t>(k)]) >= 0.95 * nonEmpty) L = k;
  const double scale = std::min((L + 1) * total / 100, largest);
  if (level != nullptr) *level = L;
  const int H = static_cast<int>(shown.height) - 2, width = static_cast<int>(shown.width) - 2;
  EXPECT_EQ(width, 256);
  if (width != 256 || H < 2) return -1;
  // The inner area's two colours: the top of an empty column and the bottom of the largest.
  int empty = 0, peak = 0;
  for (int j = 0; j < 256; ++j) {
    if (bins[static_cast<size_t>(j)] == 0 && bins[static_cast<size_t>(empty)] != 0) empty = j;
    if (bins[static_cast<size_t>(j)] > bins[static_cast<size_t>(peak)]) peak = j;
  }
  const unsigned char* back = shown.at(1 + empty, 1);
  const unsigned char* ink = shown.at(1 + peak, H);
  EXPECT_GT(difference(back, ink), 32);
  int wrong = 0;
  for (int j = 0; j < 256; ++j) {
    const int up =
        bins[static_cast<size_t>(j)] > 0
            ? static_cast<int>(std::floor(bins[static_cast<size_t>(j)] * (H - 1) / scale))
            : -1;
    const int top = up < 0 ? H : std::max(0, H - 1 - up);
    for (int row = 0; row < H; ++row)
      if (difference(shown.at(1 + j, 1 + row), row >= top ? ink : back) > 1) ++wrong;
  }
  return wrong;
}

// The Levels filter's histogram shows every selected object: seven small squares of 21
// distinct channel values and a large gray one, whose peak the scale leaves out.
TEST_F(ToneGraphPictures, LevelsHistogramCountsEverySelectedObject) {
  std::string rects;
  std::array<double, 256> bins{};
  for (int k = 0; k < 7; ++k) {
    const int r = 5 + 12 * k, g = 90 + 12 * k, b = 175 + 12 * k;
    rects += "<rect id=\"s" + std::to_string(k) + "\" x=\"" + std::to_string(10 + 20 * k) +
             "\" y=\"80\" width=\"10\" height=\"10\" fill=\"rgb(" + std::to_string(r) + "," +
             std::to_string(g) + "," + std::to_string(b) + ")\"/>\n";
    for (int v : {r, g, b}) bins[static_cast<size_t>(v)] += 100;
  }
  bins[128] += 3 * 2500;
  const fs::path drawing = folder.path() / "histogram.svg";
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" "
                            "height=\"100\">\n<rect id=\"gray\" x=\"10\" y=\"10\" width=\"50\" "
                            "height=\"50\" fill=\"rgb(128,128,128)\"/>\n"
                         << rects << "</svg>\n";
  ASSERT_EQ(play("open " + drawing.string() + "\n"), "");
  doc::Model& m = doc::Model::current();
  for (const char* name : {"gray", "s0", "s1", "s2", "s3", "s4", "s5", "s6"})
    ASSERT_EQ(m.setUserAttrs(artNamed(name), doc::attr::kSelected, doc::attr::kSelected), 0);
  const fs::path shot = folder.path() / "histogram.png";
  probeItem(155, shot);
  const std::string levels = "Tintwell Levels";
  const std::string failures =
      play("dialog-answer " + levels + " | 0 | probe shot\n" + "dialog-answer " + levels +
           " | 2 | click\n" + "run-filter Tintwell CS Levels Filter\n");
  qxhost::ui::setModalProbe("shot", {});
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  int level = -1;
  EXPECT_EQ(histogramMisses(loadPicture(shot), bins, &level), 0) << qxtest::logText(host);
  EXPECT_EQ(level, 1);  // the peak is left out of the scale
}

// The Levels effect's dialog shows the histogram of the art the effect is applied to, as
// the host renders it for the dialog first, whatever else is selected: a group of a gray
// square and a small coloured one, with another square selected alone.
TEST_F(ToneGraphPictures, LevelsEffectHistogramCountsTheEffectsArt) {
  const fs::path drawing = folder.path() / "effect.svg";
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" "
                            "height=\"100\">\n<g id=\"pair\"><rect x=\"10\" y=\"10\" "
                            "width=\"50\" height=\"50\" fill=\"rgb(128,128,128)\"/>\n<rect "
                            "x=\"70\" y=\"10\" width=\"10\" height=\"20\" "
                            "fill=\"rgb(5,90,175)\"/></g>\n<rect id=\"other\" x=\"100\" "
                            "y=\"10\" width=\"40\" height=\"40\" fill=\"rgb(200,40,10)\"/>\n"
                            "</svg>\n";
  std::array<double, 256> bins{};
  bins[128] = 3 * 2500;
  for (size_t v : {5, 90, 175}) bins[v] = 200;
  const fs::path shot = folder.path() / "effect.png";
  probeItem(155, shot);
  const std::string levels = "Tintwell Levels";
  const std::string failures =
      play("open " + drawing.string() + "\nselect other\n" + "dialog-answer " + levels +
           " | 0 | probe shot\n" + "dialog-answer " + levels + " | 2 | click\n" +
           "apply-effect Tintwell CS Levels to pair\n");
  qxhost::ui::setModalProbe("shot", {});
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(histogramMisses(loadPicture(shot), bins), 0) << qxtest::logText(host);
}

// On "Image Alpha" the histogram has no tones to show: the inner area is cleared and the
// invalid-histogram picture stands in its middle, and nothing else is drawn there.
TEST_F(ToneGraphPictures, LevelsHistogramOfTheImageAlphaIsThePictureOfNone) {
  const fs::path drawing = boxDrawing();
  const Picture none =
      loadPicture(fs::path(TINTWELL_RESOURCES) / "images" / "graphs" / "HistogramInvalid.png");
  ASSERT_GT(none.width, 0u);
  const fs::path shot = folder.path() / "alpha.png";
  probeItem(155, shot);
  const std::string levels = "Tintwell Levels";
  // The RGB document's channels: "RGB", "Red", "Green", "Blue", then "Image Alpha".
  const std::string failures =
      play("open " + drawing.string() + "\nselect box\n" + "dialog-answer " + levels +
           " | 4 | entry 5\n" + "dialog-answer " + levels + " | 0 | probe shot\n" +
           "dialog-answer " + levels + " | 2 | click\n" + "run-filter Tintwell CS Levels Filter\n");
  qxhost::ui::setModalProbe("shot", {});
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  const Picture shown = loadPicture(shot);
  ASSERT_EQ(shown.width, 258u);
  ASSERT_EQ(shown.height, 102u);
  const int left = 1 + (256 - static_cast<int>(none.width)) / 2,
            top = 1 + (100 - static_cast<int>(none.height)) / 2;
  const unsigned char* cleared = shown.at(2, 2);
  int marked = 0;  // the picture's opaque pixels that differ from the cleared area
  for (int y = 0; y < static_cast<int>(none.height); ++y)
    for (int x = 0; x < static_cast<int>(none.width); ++x)
      marked += none.at(x, y)[3] == 255 && difference(none.at(x, y), cleared) > 32;
  ASSERT_GT(marked, 50);
  int wrong = 0;
  for (int y = 1; y < 101; ++y)
    for (int x = 1; x < 257; ++x) {
      const int px = x - left, py = y - top;
      const bool onPicture = px >= 0 && py >= 0 && px < static_cast<int>(none.width) &&
                             py < static_cast<int>(none.height);
      const unsigned char* want = onPicture ? none.at(px, py) : cleared;
      if (onPicture && want[3] != 255) continue;  // the picture's soft edges
      if (difference(shown.at(x, y), want) > 0) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

// The Levels knob strips on typed levels (black 20, gamma 2, white 200; output 30 and 220):
// each knob picture (9 pixels, centred on its level, the strips reaching 4 pixels past the
// levels) where it is opaque, the gamma knob at 20 + 180 x 0.5^2 = 65; along the input
// strip's top a line between the margins; in the output strip a gray ramp whose column at
// level c holds gray c for every c of 0 to 254, so each output knob stands on its own gray.
TEST_F(ToneGraphPictures, LevelsStripsShowTheKnobsOnTheirLevels) {
  const fs::path drawing = boxDrawing();
  const fs::path graphs = fs::path(TINTWELL_RESOURCES) / "images" / "graphs";
  const Picture black = loadPicture(graphs / "SliderBlack.png"),
                gray = loadPicture(graphs / "SliderGray.png"),
                white = loadPicture(graphs / "SliderWhite.png");
  const fs::path input = folder.path() / "input.png", output = folder.path() / "output.png";
  const std::string levels = "Tintwell Levels";
  std::string answers;
  for (const char* a :
       {"152 | text 20", "154 | text 200", "153 | text 2", "158 | text 30", "159 | text 220"})
    answers += "dialog-answer " + levels + " | " + a + "\n";
  probeItem(156, input);
  std::string failures = play("open " + drawing.string() + "\nselect box\n" + answers +
                              "dialog-answer " + levels + " | 0 | probe shot\n" + "dialog-answer " +
                              levels + " | 2 | click\n" + "run-filter Tintwell CS Levels Filter\n");
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  probeItem(160, output);
  failures = play(answers + "dialog-answer " + levels + " | 0 | probe shot\n" + "dialog-answer " +
                  levels + " | 2 | click\n" + "run-filter Tintwell CS Levels Filter\n");
  qxhost::ui::setModalProbe("shot", {});
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  // Opaque pixels of the knob picture that the strip does not show at level `at`, row `top`.
  const auto misses = [](const Picture& strip, const Picture& knob, int at, int top) {
    int wrong = 0;
    for (unsigned y = 0; y < knob.height; ++y)
      for (unsigned x = 0; x < knob.width; ++x) {
        const unsigned char* want = knob.at(static_cast<int>(x), static_cast<int>(y));
        const int sx = at + static_cast<int>(x), sy = top + static_cast<int>(y);
        if (want[3] == 255 &&
            (sx >= static_cast<int>(strip.width) || sy >= static_cast<int>(strip.height) ||
             difference(strip.at(sx, sy), want) > 0))
          ++wrong;
      }
    return wrong;
  };
  const Picture in = loadPicture(input), out = loadPicture(output);
  ASSERT_EQ(in.width, 264u);
  ASSERT_EQ(out.width, 264u);
  EXPECT_EQ(misses(in, black, 20, 1), 0);
  EXPECT_EQ(misses(in, gray, 65, 1), 0);
  EXPECT_EQ(misses(in, white, 200, 1), 0);
  int line = 0;
  for (int x = 4; x < 260; ++x) line += difference(in.at(x, 0), in.at(4, 0)) > 0;
  EXPECT_EQ(line, 0);
  EXPECT_GT(difference(in.at(4, 0), in.at(120, 5)), 0) << "the line on the cleared strip";
  const int knobRow = static_cast<int>(out.height) - 8;
  EXPECT_EQ(misses(out, black, 30, knobRow), 0);
  EXPECT_EQ(misses(out, white, 220, knobRow), 0);
  int ramp = 0;
  for (int c = 0; c <= 254; ++c)
    for (int y = 2; y < knobRow - 2; ++y) {
      const unsigned char want[3] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c),
                                     static_cast<unsigned char>(c)};
      if (difference(out.at(4 + c, y), want) > 0) ++ramp;
    }
  EXPECT_EQ(ramp, 0);
}

}  // namespace
