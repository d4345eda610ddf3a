// The pictures of the Curves graph and the Levels histogram as the dialogs draw them, each
// checked pixel by pixel against the picture worked out here from the drawing rules and
// from the colours of the art the dialog was opened on.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <qxwin_test.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

struct Picture {
  std::vector<unsigned char> rgba;
  unsigned width = 0, height = 0;
  const unsigned char* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
  }
};

Picture loadPicture(const fs::path& file) {
  Picture p;
  EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, file.string()), 0u) << file;
  return p;
}

int difference(const unsigned char* a, const unsigned char* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

class ToneGraphPictures : public qxtest::ModuleKit {
 protected:
  ToneGraphPictures() : ModuleKit(TINTWELL_MODULE, "TintwellNeo") {}
  void SetUp() override {
    offerCore();
    ASSERT_NO_FATAL_FAILURE(start());
  }
  std::string play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    sc.run(host, lines);
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  // The probe that saves the picture of item `id` of the dialog in front to `shot`.
  void probeItem(int id, const fs::path& shot) {
    qxhost::ui::setModalProbe("shot", [id, shot] {
      struct Search {
        int id;
        HWND found = nullptr;
      } search{id};
      EnumChildWindows(
          GetActiveWindow(),
          [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (GetDlgCtrlID(w) != s->id) return TRUE;
            s->found = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&search));
      ASSERT_NE(search.found, nullptr) << id;
      EXPECT_TRUE(qxwinSaveWindowPNG(search.found, shot.string().c_str()));
    });
  }
  doc::ArtRef artNamed(const std::string& name) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef found{};
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (!found && m.artName(a, n) == 0 && n == name) found = a;
    });
    return found;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder folder{"tone-graph-pictures"};
};

// The Curves graph in levels and in ink percentages, in pencil mode on a loaded map and in
// point mode on the identity curve: inside the inner area (the item less 3 pixels) each
// column c of the W columns shows the map's entry at (256 c + W / 2) / W (from the other end
// in percent) as one dark gray pixel at (entry W + 128) / 256 from the bottom (from the top
// in percent); each point of the curve is a 5-pixel square on its place (input and output
// scaled alike, the input mirrored in percent), filled when selected and outlined when not;
// every other pixel is the coarse light grid picture on white.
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
  const fs::path drawing = folder.path() / "drawing.svg";
  std::ofstream(drawing) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
  const Picture grid =
      loadPicture(fs::path(TINTWELL_RESOURCES) / "images" / "graphs" / "GraphGridLarge.png");
  ASSERT_GT(grid.width, 0u);
  const std::string curves = "Tintwell Curves";
  const auto answer = [&](const std::string& a) {
    return "dialog-answer " + curves + " | " + a + "\n";
  };
  struct Point {
    int input, output;
  };
  struct Case {
    const char* name;
    std::string gestures;  // the display switched by a press on the input ramp
    bool percent;
    const std::array<int, 256>* map;
    std::vector<Point> points;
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
    const Picture shown = loadPicture(shot);
    ASSERT_EQ(shown.width, shown.height);
    const int W = static_cast<int>(shown.width) - 6;
    ASSERT_GT(W, 0);
    // The dark pixels, in inner coordinates.
    std::vector<bool> dark(static_cast<size_t>(W) * W);
    const auto mark = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < W && y < W) dark[static_cast<size_t>(y) * W + x] = true;
    };
    const auto scaled = [&](int level) { return (level * W + 128) / 256; };
    for (int col = 0; col < W; ++col) {
      int index = (256 * col + W / 2) / W;
      if (c.percent) index = 255 - index;
      const int up = scaled((*c.map)[static_cast<size_t>(index)]);
      mark(col, c.percent ? up : W - 1 - up);
    }
    for (size_t i = 0; i < c.points.size(); ++i) {
      const int x = scaled(c.percent ? 255 - c.points[i].input : c.points[i].input);
      const int y = c.percent ? scaled(c.points[i].output) : W - 1 - scaled(c.points[i].output);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (static_cast<int>(i) == c.selected || std::abs(dx) == 2 || std::abs(dy) == 2)
            mark(x + dx, y + dy);
    }
    int wrongDark = 0, wrongGrid = 0;
    for (int row = 0; row < W; ++row)
      for (int col = 0; col < W; ++col) {
        const unsigned char* got = shown.at(3 + col, 3 + row);
        if (dark[static_cast<size_t>(row) * W + col]) {
          const unsigned char gray[3] = {34, 34, 34};
          if (difference(got, gray) > 1) ++wrongDark;
          continue;
        }
        // The grid picture from the area's corner (1 pixel outside the inner area), over
        // white.
        const unsigned gx = static_cast<unsigned>(col + 1), gy = static_cast<unsigned>(row + 1);
        unsigned char want[3] = {255, 255, 255};
        if (gx < grid.width && gy < grid.height) {
          const unsigned char* g = grid.at(static_cast<int>(gx), static_cast<int>(gy));
          for (int k = 0; k < 3; ++k)
            want[k] = static_cast<unsigned char>((g[k] * g[3] + 255 * (255 - g[3]) + 127) / 255);
        }
        if (difference(got, want) > 2) ++wrongGrid;
      }
    EXPECT_EQ(wrongDark, 0);
    EXPECT_EQ(wrongGrid, 0);
    doc::Model::current().clear();
  }
}

// The Curves ramps in levels and in ink percentages: inside its frame the input ramp runs
// from black on the left to white on the right (the other way in percent) under its arrow
// picture, centred, pointing the way the levels grow; the output ramp runs from white at
// the top to black at the bottom (the other way in percent).
TEST_F(ToneGraphPictures, CurvesRampsRunTheWayTheDisplayCounts) {
  const fs::path drawing = folder.path() / "drawing.svg";
  std::ofstream(drawing) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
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

// The Levels filter's histogram shows every selected object: seven small squares of 21
// distinct channel values and a large gray one. Each non-empty bin j is a column from the
// bottom of the inner area (the item less its 1-pixel frame) up ⌊bin (H - 1) / scale⌋
// pixels; the scale ignores the gray peak: 95 % of the non-empty bins lie in the buckets
// up to L (bucket ⌊100 bin / total⌋), so the full height stands for (L + 1) total / 100.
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
  // The scale, from the rule.
  double total = 0;
  int nonEmpty = 0;
  std::array<int, 100> buckets{};
  for (double b : bins)
    if (b > 0) {
      total += b;
      ++nonEmpty;
    }
  for (double b : bins)
    if (b > 0) ++buckets[static_cast<size_t>(std::min(99.0, std::floor(100 * b / total)))];
  int L = 100, held = 0;
  for (int k = 0; k < 100 && L == 100; ++k)
    if ((held += buckets[static_cast<size_t>(k)]) >= 0.95 * nonEmpty) L = k;
  const double scale = std::min((L + 1) * total / 100, 7500.0);
  ASSERT_EQ(L, 1);  // the peak is left out of the scale
  const Picture shown = loadPicture(shot);
  const int H = static_cast<int>(shown.height) - 2, width = static_cast<int>(shown.width) - 2;
  ASSERT_EQ(width, 256);
  // The inner area's two colours: the empty column 0's top and the gray peak's bottom.
  const unsigned char* back = shown.at(1, 1);
  const unsigned char* ink = shown.at(1 + 128, H);
  ASSERT_GT(difference(back, ink), 32);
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
  EXPECT_EQ(wrong, 0) << qxtest::logText(host);
}

// On "Image Alpha" the histogram has no tones to show: the inner area is cleared and the
// invalid-histogram picture stands in its middle, and nothing else is drawn there.
TEST_F(ToneGraphPictures, LevelsHistogramOfTheImageAlphaIsThePictureOfNone) {
  const fs::path drawing = folder.path() / "drawing.svg";
  std::ofstream(drawing) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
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
  const fs::path drawing = folder.path() / "drawing.svg";
  std::ofstream(drawing) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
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
