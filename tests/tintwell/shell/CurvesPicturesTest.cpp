// The Curves dialog's graph and ramps as it draws them, each checked pixel by pixel against
// the picture worked out here from the drawing rules.
#include "ToneGraphPictures.h"

namespace {

using namespace tintwelltest;

struct GraphPoint {
  int input, output;
};
struct GraphMisses {
  int dark = -1, grid = -1;
};

// The pixels of a curve graph's picture `shown` that break the drawing rules: inside the
// inner area (the item less 3 pixels) each column c of the W columns shows the map's entry
// at (256 c + W / 2) / W (from the other end in percent) as one dark gray pixel at
// (entry W + 128) / 256 from the bottom (from the top in percent); each point is a 5-pixel
// square on its place (input and output scaled alike, the input mirrored in percent),
// filled when selected and outlined when not; every other pixel is the grid picture from
// the area's corner (1 pixel outside the inner area) over white.
GraphMisses curveGraphMisses(const Picture& shown, const Picture& grid,
                             const std::array<int, 256>& map, const std::vector<GraphPoint>& points,
                             int selected, bool percent) {
  GraphMisses misses;
  EXPECT_EQ(shown.width, shown.height);
  const int W = static_cast<int>(shown.width) - 6;
  if (W <= 0 || shown.width != shown.height) return misses;
  // The dark pixels, in inner coordinates.
  std::vector<bool> dark(static_cast<size_t>(W) * W);
  const auto mark = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < W && y < W) dark[static_cast<size_t>(y) * W + x] = true;
  };
  const auto scaled = [&](int level) { return (level * W + 128) / 256; };
  for (int col = 0; col < W; ++col) {
    int index = (256 * col + W / 2) / W;
    if (percent) index = 255 - index;
    const int up = scaled(map[static_cast<size_t>(index)]);
    mark(col, percent ? up : W - 1 - up);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const int x = scaled(percent ? 255 - points[i].input : points[i].input);
    const int y = percent ? scaled(points[i].output) : W - 1 - scaled(points[i].output);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (static_cast<int>(i) == selected || std::abs(dx) == 2 || std::abs(dy) == 2)
          mark(x + dx, y + dy);
  }
  misses = {0, 0};
  for (int row = 0; row < W; ++row)
    for (int col = 0; col < W; ++col) {
      const unsigned char* got = shown.at(3 + col, 3 + row);
      if (dark[static_cast<size_t>(row) * W + col]) {
        const unsigned char gray[3] = {34, 34, 34};
        if (difference(got, gray) > 1) ++misses.dark;
        continue;
      }
      const unsigned gx = static_cast<unsigned>(col + 1), gy = static_cast<unsigned>(row + 1);
      unsigned char want[3] = {255, 255, 255};
      if (gx < grid.width && gy < grid.height) {
        const unsigned char* g = grid.at(static_cast<int>(gx), static_cast<int>(gy));
        for (int k = 0; k < 3; ++k)
          want[k] = static_cast<unsigned char>((g[k] * g[3] + 255 * (255 - g[3]) + 127) / 255);
      }
      if (difference(got, want) > 2) ++misses.grid;
    }
  return misses;
}

// The Curves graph in levels and in ink percentages, in pencil mode on a loaded map and in
// point mode on the identity curve, over the coarse light grid picture.
TEST_F(ToneGraphPictures, CurvesGraphDrawsTheMapColumnByColumnAndThePoints) {
  std::array<int, 256> square{}, identity{};
  for (int i = 0; i < 256; ++i) {
    square[static_cast<size_t>(i)] = i * i / 255;
    identity[static_cast<size_t>(i)] = i;
  }
  const fs::path amp = folder.path() / "square.AMP";
  {
    std::array<unsigned char, 256> bytes{};
    for (int i = 0; i < 256; ++i)
      bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(square[static_cast<size_t>(i)]);
    std::ofstream(amp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 256);
  }
  const fs::path drawing = boxDrawing();
  const Picture grid =
      loadPicture(fs::path(TINTWELL_RESOURCES) / "images" / "graphs" / "GraphGridLarge.png");
  ASSERT_GT(grid.width, 0u);
  const std::string curves = "Tintwell Curves";
  const auto answer = [&](const std::string& a) {
    return "dialog-answer " + curves + " | " + a + "\n";
  };
  struct Case {
    const char* name;
    std::string gestures;  // the display switched by a press on the input ramp
    bool percent;
    const std::array<int, 256>* map;
    std::vector<GraphPoint> points;
    int selected;
  };
  const Case cases[] = {
      {"levels, map",
       "file-dialog " + amp.string() + "\n" + answer("6 | click"),
       false,
       &square,
       {},
       -1},
      {"percent, map",
       answer("21 | click") + "file-dialog " + amp.string() + "\n" + answer("6 | click"),
       true,
       &square,
       {},
       -1},
      {"percent, curve", "", true, &identity, {{0, 0}, {255, 255}}, -1},
      // A press on the identity at (130, 129) adds the point (128, 128) and selects it.
      {"levels, curve",
       answer("21 | click") + answer("152 | drag 130 129 130 129 steps 1"),
       false,
       &identity,
       {{0, 0}, {128, 128}, {255, 255}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shot = folder.path() / "graph.png";
    probeItem(152, shot);
    const std::string failures = play("open " + drawing.string() + "\n" + "select box\n" +
                                      c.gestures + answer("0 | probe shot") + answer("2 | click") +
                                      "run-filter Tintwell CS Curves Filter\n");
    qxhost::ui::setModalProbe("shot", {});
    ASSERT_EQ(failures, "") << qxtest::logText(host);
    const GraphMisses misses =
        curveGraphMisses(loadPicture(shot), grid, *c.map, c.points, c.selected, c.percent);
    EXPECT_EQ(misses.dark, 0);
    EXPECT_EQ(misses.grid, 0);
    doc::Model::current().clear();
  }
}

// Halftone's dot gain graph is the same graph in ink percentages, whatever the document:
// on the identity curve its two points and the map on the small grid picture (the area is
// 171 pixels wide), coarse and, after a press with Alt, fine.
TEST_F(ToneGraphPictures, HalftoneDotGainGraphIsTheCurveGraphInPercent) {
  std::array<int, 256> identity{};
  for (int i = 0; i < 256; ++i) identity[static_cast<size_t>(i)] = i;
  const fs::path drawing = boxDrawing();
  const fs::path graphs = fs::path(TINTWELL_RESOURCES) / "images" / "graphs";
  const std::string halftone = "Tintwell Halftone";
  const auto answer = [&](const std::string& a) {
    return "dialog-answer " + halftone + " | " + a + "\n";
  };
  struct Case {
    const char* grid;
    std::string gestures;
  };
  const Case cases[] = {{"GraphGridSmall.png", ""},
                        {"GraphGridSmallFine.png", answer("152 | click alt")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const Picture grid = loadPicture(graphs / c.grid);
    ASSERT_GT(grid.width, 0u);
    const fs::path shot = folder.path() / "dotgain.png";
    probeItem(152, shot);
    const std::string failures = play("open " + drawing.string() + "\n" + "select box\n" +
                                      c.gestures + answer("0 | probe shot") + answer("2 | click") +
                                      "run-filter Tintwell CS Halftone Filter\n");
    qxhost::ui::setModalProbe("shot", {});
    ASSERT_EQ(failures, "") << qxtest::logText(host);
    const Picture shown = loadPicture(shot);
    ASSERT_EQ(shown.width, 175u);
    const GraphMisses misses =
        curveGraphMisses(shown, grid, identity, {{0, 0}, {255, 255}}, -1, true);
    EXPECT_EQ(misses.dark, 0);
    EXPECT_EQ(misses.grid, 0);
    doc::Model::current().clear();
  }
}

// Halftone's input ramp below its graph counts ink as the graph does: inside its frame
// white on the left to black on the right, without an arrow (a dialog without an output
// ramp has none).
TEST_F(ToneGraphPictures, HalftoneInputRampRunsFromWhiteToBlack) {
  const fs::path shot = folder.path() / "ramp.png";
  probeItem(21, shot);
  const std::string halftone = "Tintwell Halftone";
  const std::string failures =
      play("open " + boxDrawing().string() + "\nselect box\n" + "dialog-answer " + halftone +
           " | 0 | probe shot\n" + "dialog-answer " + halftone + " | 2 | click\n" +
           "run-filter Tintwell CS Halftone Filter\n");
  qxhost::ui::setModalProbe("shot", {});
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  const Picture ramp = loadPicture(shot);
  ASSERT_EQ(ramp.width, 175u);
  ASSERT_EQ(ramp.height, 13u);
  const int n = 173;
  int wrong = 0;
  for (int k = 0; k < n; ++k)
    for (int y = 1; y < 12; ++y) {
      const double want = 255 - 255.0 * k / (n - 1);
      if (std::abs(ramp.at(1 + k, y)[0] - want) > 1 || ramp.at(1 + k, y)[0] != ramp.at(1 + k, y)[2])
        ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

// The Curves ramps in levels and in ink percentages: inside its frame the input ramp runs
// from black on the left to white on the right (the other way in percent) under its arrow
// picture, centred, pointing the way the levels grow; the output ramp runs from white at
// the top to black at the bottom (the other way in percent).
TEST_F(ToneGraphPictures, CurvesRampsRunTheWayTheDisplayCounts) {
  const fs::path drawing = boxDrawing();
  const fs::path graphs = fs::path(TINTWELL_RESOURCES) / "images" / "graphs";
  const Picture blackToWhite = loadPicture(graphs / "InputArrowB2W.png"),
                whiteToBlack = loadPicture(graphs / "InputArrowW2B.png");
  const std::string curves = "Tintwell Curves";
  for (const bool percent : {false, true}) {
    SCOPED_TRACE(percent ? "percent" : "levels");
    const fs::path input = folder.path() / "input.png", output = folder.path() / "output.png";
    for (const auto& [id, file] : {std::pair{21, input}, std::pair{20, output}}) {
      probeItem(id, file);
      // The display is the plug-in's: the second opening shows what the first left.
      const std::string failures =
          play("open " + drawing.string() + "\nselect box\n" +
               (percent && id == 21 ? "dialog-answer " + curves + " | 21 | click\n" : "") +
               "dialog-answer " + curves + " | 0 | probe shot\n" + "dialog-answer " + curves +
               " | 2 | click\n" + "run-filter Tintwell CS Curves Filter\n");
      qxhost::ui::setModalProbe("shot", {});
      ASSERT_EQ(failures, "") << qxtest::logText(host);
      doc::Model::current().clear();
    }
    // Gray at step k of n along a ramp that starts dark (or light).
    const auto gray = [](int k, int n, bool lightFirst) {
      const double g = 255.0 * k / (n - 1);
      return lightFirst ? 255 - g : g;
    };
    const Picture in = loadPicture(input), out = loadPicture(output);
    ASSERT_EQ(in.width, 260u);
    ASSERT_EQ(out.height, 260u);
    const Picture& arrow = percent ? whiteToBlack : blackToWhite;
    const int ay = (static_cast<int>(in.height) - static_cast<int>(arrow.height)) / 2;
    // Centred: the arrow's opaque pixels at the middle, rounded either way.
    int ax = -1;
    for (int x : {(260 - static_cast<int>(arrow.width)) / 2,
                  (260 - static_cast<int>(arrow.width) + 1) / 2}) {
      int misses = 0;
      for (int y = 0; y < static_cast<int>(arrow.height); ++y)
        for (int k = 0; k < static_cast<int>(arrow.width); ++k)
          if (arrow.at(k, y)[3] == 255 && difference(in.at(x + k, ay + y), arrow.at(k, y)) > 0)
            ++misses;
      if (misses == 0) ax = x;
    }
    EXPECT_GE(ax, 0) << "the arrow is not in the middle of the input ramp";
    int wrongIn = 0, wrongOut = 0;
    const int n = 258;
    for (int k = 0; k < n; ++k)
      for (int y = 1; y < static_cast<int>(in.height) - 1; ++y) {
        const int ux = 1 + k - ax, uy = y - ay;
        if (ax >= 0 && ux >= 0 && uy >= 0 && ux < static_cast<int>(arrow.width) &&
            uy < static_cast<int>(arrow.height) && arrow.at(ux, uy)[3] != 0)
          continue;
        const double want = gray(k, n, percent);
        if (std::abs(in.at(1 + k, y)[0] - want) > 1) ++wrongIn;
      }
    for (int k = 0; k < n; ++k)
      for (int x = 1; x < static_cast<int>(out.width) - 1; ++x)
        if (std::abs(out.at(x, 1 + k)[0] - gray(k, n, !percent)) > 1) ++wrongOut;
    EXPECT_EQ(wrongIn, 0);
    EXPECT_EQ(wrongOut, 0);
    // Back to levels for the next case.
    if (percent)
      ASSERT_EQ(play("open " + drawing.string() + "\nselect box\n" + "dialog-answer " + curves +
                     " | 21 | click\n" + "dialog-answer " + curves + " | 2 | click\n" +
                     "run-filter Tintwell CS Curves Filter\n"),
                "");
  }
}

}  // namespace
