// The text form of colours, stops and gradients, written and read through the file stream:
// golden bytes written by hand, and the reader's clamps, orders and ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "HostSuiteFixture.h"
#include "TempFolder.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "tracewise/gradients/GradientModel.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;

// Checks the text form of gradients and colours in both directions through one file in a temporary
// folder. For writing, a test passes a callback to written, which commits the file and returns its
// raw bytes for comparison with a golden string. For reading, place stores hand-written text in
// the same file and opens it, and the test then runs the reader on the open stream. Both helpers
// use the path made in SetUp, so each call replaces what the file held before. The fanning out of
// stacked stops touches no file and is tested without the fixture.
class GradientText : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    ASSERT_EQ(sAIFilePath->NewFilePath((folder_.path() / "text").string().c_str(), &path_), 0);
  }
  void TearDown() override {
    // The path is released through the suite, so this has to come before the pointer is cleared
    // and the host is torn down.
    sAIFilePath->DisposeFilePath(path_);
    sAIFilePath = nullptr;
    HostSuiteTest::TearDown();
  }
  // Failures are recorded with EXPECT because the ASSERT macros return without a value and do not
  // compile in a function that returns a string. The inner block ends the stream's life before the
  // file is opened again for reading.
  std::string written(const std::function<void(QXFile&)>& write) {
    {
      QXFile f;
      EXPECT_TRUE(f.openForWrite(path_));
      write(f);
      EXPECT_TRUE(f.commitWrite());
    }
    std::ifstream in(folder_.path() / "text", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens `text` for reading.
  void place(QXFile& f, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading. Binary mode keeps the line ends as given.
    std::ofstream(folder_.path() / "text", std::ios::binary) << text;
    ASSERT_TRUE(f.openForRead(path_));
  }

  qxtest::TempFolder folder_{"gradient-text"};
  HostFilePath path_ = nullptr;
};

ColorRecord rgb(double r, double g, double b) {
  ColorRecord c;
  c.kind = colorkind::kThree;
  c.setComponent(0, r);
  c.setComponent(1, g);
  c.setComponent(2, b);
  return c;
}

// The lines of the first stop after its "stop:" key. The colour starts on the "color:" line itself
// and goes on in lines indented by a tab; fractions carry 15 decimals, while display colours and
// flags are whole numbers.
const char* const kStopLines =
    "rampPoint: 0.000000000000000\n"
    "midPoint: 500.000000000000000\n"
    "color: \tcolor_type: rgb\n\tred: 1.000000000000000\n\tgreen: 0.500000000000000\n"
    "\tblue: 0.000000000000000\n\tcolor_flags: 0\n"
    "displayColorR: 65535\ndisplayColorG: 32767\ndisplayColorB: 0\n"
    "opacity: 1.000000000000000\n";

TEST_F(GradientText, ATwoStopBlockIsWrittenLineByLine) {
  GradientModel m;
  GradientStop a;
  // The reset supplies what is not set below: ramp point 0, midpoint 500, opacity 1 and a blue
  // display value of 0, as the golden lines show.
  a.reset();
  a.color = rgb(1, 0.5, 0);
  a.displayColor[0] = 65535;
  a.displayColor[1] = 32767;
  GradientStop b = a;
  b.rampPoint = 1000;
  b.midPoint = 250;
  b.color.kind = colorkind::kGray;
  b.color.setComponent(0, 0.25);
  // The flags are written as a signed 16-bit number: 0x8011 is 32785, and 32785 - 65536 = -32751.
  // Reading has to bring back the same 16 bits, which is checked below.
  b.color.flags = 0x8011;
  b.opacity = 0.5;
  m.stops = {a, b};
  m.type = 1;
  const std::string expected = std::string("type: 1\nstopcount: 2\nstop:\n") + kStopLines +
                               "stop:\nrampPoint: 1000.000000000000000\n"
                               "midPoint: 250.000000000000000\n"
                               "color: \tcolor_type: gray\n\tgray: 0.250000000000000\n"
                               "\tcolor_flags: -32751\n"
                               "displayColorR: 65535\ndisplayColorG: 32767\ndisplayColorB: 0\n"
                               "opacity: 0.500000000000000\n";
  EXPECT_EQ(written([&](QXFile& f) { m.writeText(f); }), expected);

  // The reader gets the hand-written golden text, not the writer's output, so an error shared by
  // writer and reader cannot cancel out.
  QXFile in;
  place(in, expected);
  GradientModel back;
  std::string pending;
  ASSERT_EQ(back.readText(in, pending), 0);
  EXPECT_TRUE(back.equals(m));
  EXPECT_EQ(back.stops[1].color.flags, 0x8011);
  EXPECT_EQ(back.stops[1].displayColor[1], 32767);
}

// The reader's rules, each on a block of its own: the stops it ends with (ramp points), the
// type, and the key it hands back.
TEST_F(GradientText, BlocksReadWithTheirClampsAndEnds) {
  auto stop = [](double ramp, const std::string& more = "") {
    return "stop:\nrampPoint: " + std::to_string(ramp) + "\n" + more + "opacity: 1\n";
  };
  struct Case {
    const char* name;
    std::string text;
    int result;
    std::vector<double> ramps;
    int16_t type;
    std::string pending;
  };
  // A count below two still reads two stops, and a larger count ends early at a key that is not a
  // stop's; that key is handed back without its colon. Fewer than two stops give -1 and an empty
  // model. A type above 1 becomes 1 and a negative one 0, after the cut to 16 bits: 65537 - 65536
  // = 1.
  const Case cases[] = {
      {"count 0 reads two", "type: 0\nstopcount: 0\n" + stop(10) + stop(20), 0, {10, 20}, 0, ""},
      {"count 1 reads two", "stopcount: 1\n" + stop(10) + stop(20), 0, {10, 20}, 0, ""},
      {"count 3, two stops, the next key handed back",
       "stopcount: 3\n" + stop(10) + stop(20) + "gradient:\n",
       0,
       {10, 20},
       0,
       "gradient"},
      {"a single stop gives none", "stopcount: 1\n" + stop(10) + "empty:\n", -1, {}, 0, "empty"},
      {"type 5 is radial", "type: 5\nstopcount: 2\n" + stop(0) + stop(1000), 0, {0, 1000}, 1, ""},
      {"type -1 is linear", "type: -1\nstopcount: 2\n" + stop(0) + stop(1), 0, {0, 1}, 0, ""},
      {"type's low 16 bits: 65537 is 1",
       "type: 65537\nstopcount: 2\n" + stop(0) + stop(1),
       0,
       {0, 1},
       1,
       ""},
      {"sorted", "stopcount: 2\n" + stop(800) + stop(200), 0, {200, 800}, 0, ""},
      {"ramp clamped", "stopcount: 2\n" + stop(1200) + stop(-5), 0, {0, 1000}, 0, ""},
      {"the text ends early", "stopcount: 2\n" + stop(5), -1, {}, 0, ""},
      {"a position that is no finite number is left as reset",
       "stopcount: 2\nstop:\nrampPoint: nan\nopacity: 1\n" + stop(20) +
           "stop:\nrampPoint: inf\nopacity: 1\n",
       0,
       {0, 20},
       0,
       ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QXFile in;
    place(in, k.text);
    GradientModel m;
    // Starts with a leftover value, so the cases that expect an empty key also prove that the
    // reader clears it.
    std::string pending = "stale";
    EXPECT_EQ(m.readText(in, pending), k.result);
    std::vector<double> ramps;
    for (const GradientStop& s : m.stops) ramps.push_back(s.rampPoint);
    EXPECT_EQ(ramps, k.ramps);
    EXPECT_EQ(m.type, k.type);
    EXPECT_EQ(pending, k.pending);
  }
}

TEST_F(GradientText, StopFieldsAreClampedAndKeepTheirLow16Bits) {
  QXFile in;
  place(in,
        "stopcount: 2\nstop:\nrampPoint: 10\nmidPoint: 50\ndisplayColorR: 70000\nopacity: 2\n"
        "stop:\nrampPoint: 20\nmidPoint: 900\nopacity: -1\n");
  GradientModel m;
  std::string pending;
  ASSERT_EQ(m.readText(in, pending), 0);
  // Midpoints are held within 130..870, so 50 rises to 130 and 900 below falls to 870. The display
  // colour is not clamped but wraps: 70000 leaves 4464.
  EXPECT_EQ(m.stops[0].midPoint, 130);
  EXPECT_EQ(m.stops[0].displayColor[0], 70000 - 65536);
  EXPECT_EQ(m.stops[0].opacity, 1);
  EXPECT_EQ(m.stops[1].midPoint, 870);
  EXPECT_EQ(m.stops[1].opacity, 0);
}

// Stacked stops fan out: two give 0 and 11, three 0, 9 and 18, four 0, 7, 14 and 21 (first
// to last), the last of each group at 0.
TEST(GradientRows, StopsAtOnePositionFanOut) {
  GradientModel m;
  for (double r : {0.0, 0.0, 500.0, 500.0, 500.0, 700.0, 1000.0, 1000.0, 1000.0, 1000.0}) {
    GradientStop s;
    s.rampPoint = r;
    m.stops.push_back(s);
  }
  m.layoutStopRows();
  std::vector<int32_t> rows;
  for (const GradientStop& s : m.stops) rows.push_back(s.rowOffset);
  // The step shrinks as the group grows (11, 9, 7), and the first stop of a group of n lies n - 1
  // steps down: 1 x 11, 2 x 9, 3 x 7. The lone stop at 700 stays at 0.
  EXPECT_EQ(rows, (std::vector<int32_t>{11, 0, 18, 9, 0, 0, 21, 14, 7, 0}));
}

// The colour text: a custom colour's name as 256 hexadecimal digits and its tint, read back
// as the unresolved marker; components in any order, clamped; a wrong key fails; the label
// of a process colour is the reset's.
TEST_F(GradientText, ColourText) {
  ColorRecord custom = rgb(0.2, 0.4, 0.6);
  const std::u16string name(62, u'N');
  std::copy(name.begin(), name.end(), custom.label);
  // A non-zero custom colour makes the text begin as custom although the kind is RGB; the RGB
  // values follow under screen_color_type. The handle itself is not written, so reading can only
  // give the unresolved marker.
  custom.customColor = 0x1234;
  custom.tint = 0.4;
  const std::string text = written([&](QXFile& f) { tracewise::writeColorText(f, custom); });
  std::string hex;
  // Each UTF-16 unit is written as its two bytes, low byte first, so N (0x004E) gives 4E00. The 62
  // letters fill 248 digits and zeros pad the last 8.
  for (int i = 0; i < 62; ++i) hex += "4E00";
  hex += std::string(256 - hex.size(), '0');
  EXPECT_EQ(text, "\tcolor_type: custom\n\tccolor_name: " + hex +
                      "\n\tccolor_tint: 0.400000000000000\n\tscreen_color_type: rgb\n"
                      "\tred: 0.200000000000000\n\tgreen: 0.400000000000000\n"
                      "\tblue: 0.600000000000000\n\tcolor_flags: 0\n");
  {
    QXFile in;
    place(in, text);
    ColorRecord back;
    ASSERT_TRUE(tracewise::readColorText(in, back));
    EXPECT_EQ(back.customColor, pluginbase::kUnresolvedCustomColor);
    EXPECT_EQ(std::u16string(back.label), name);
    EXPECT_EQ(back.tint, 0.4);
  }
  ColorRecord black;
  black.resetToBlack();
  struct Case {
    std::string text;
    bool ok;
    int32_t kind;
    std::vector<double> values;
  };
  // Values are listed in component order, not in the order of the text: black comes first in the
  // CMYK text but is component 3. The failing cases list none, so only their result, kind and
  // label are compared. A key of another model, such as red within CMYK, fails the read, as does
  // an unknown colour type.
  const Case cases[] = {
      {"color_type: cmyk\nblack: 0.5\ncyan: 0.1\nmagenta: 0.2\nyellow: 0.3\ncolor_flags: 0\n",
       true,
       colorkind::kFour,
       {0.1, 0.2, 0.3, 0.5}},
      {"color_type: rgb\nred: -0.2\ngreen: 1.5\nblue: 0.5\n", true, colorkind::kThree, {0, 1, 0.5}},
      {"color_type: cmyk\ncyan: 0.1\nred: 0.2\n", false, colorkind::kFour, {}},
      {"color_type: lab\n", false, colorkind::kFour, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    QXFile in;
    place(in, k.text);
    ColorRecord c;
    EXPECT_EQ(tracewise::readColorText(in, c), k.ok);
    EXPECT_EQ(c.kind, k.kind);
    for (size_t i = 0; i < k.values.size(); ++i)
      EXPECT_EQ(c.component(static_cast<int>(i)), k.values[i]);
    EXPECT_EQ(std::u16string(c.label), std::u16string(black.label));
  }
}

}  // namespace
