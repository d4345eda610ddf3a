// The settings files' sub-records: number lists, colour lists and records, reference points
// and the hexadecimal label lines, written and read back, and damaged forms read by the
// rules of the format (counts bounded, values clamped, failures keep what was read).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TextStream.h"
#include "scatterly/Scatterly.h"
#include "scatterly/settings/SettingsFile.h"

namespace scatterly {
namespace {

ColorEntry process(int32_t kind, std::vector<double> components) {
  ColorEntry c;
  c.kind = kind;
  for (size_t i = 0; i < components.size(); ++i) c.setComponent(static_cast<int>(i), components[i]);
  return c;
}

TEST(SubRecords, NumberListCountsAreBoundedAndFailuresKeepWhatWasRead) {
  struct Case {
    const char* what;
    const char* text;
    bool ok;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"two values in order, one line with a tab", "\tcount: 2\n3.5\n\t-1\n", true, {3.5, -1}},
      {"a count of 0 is an empty list", "\tcount: 0\n", true, {}},
      {"a count of 32767 is read as far as the file goes", "\tcount: 32767\n1\n", false, {1}},
      {"32768 is refused before anything is read", "\tcount: 32768\n1\n", false, {}},
      {"a negative count is refused", "\tcount: -1\n1\n", false, {}},
      {"another key than count", "\tnumber: 1\n1\n", false, {}},
      {"a value that is no number ends the list", "\tcount: 3\n1\nwide\n3\n", false, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStream stream(c.text);
    std::vector<double> values = {99};  // emptied first
    EXPECT_EQ(readNumberList(stream, values), c.ok);
    EXPECT_EQ(values, c.values);
  }
  TextStream out;
  writeNumberList(out, {-45, 0.25});
  EXPECT_EQ(out.text(), "\tcount: 2\n-45.000000000000000\n0.250000000000000\n");
}

// A list with a pattern among its colours: the pattern has no text form, so it is left out
// and the count says so; the rest reads back in order.
TEST(SubRecords, ColourListsKeepTheirOrderAndLeaveOutColoursWithoutATextForm) {
  ColorEntry pattern;
  pattern.kind = colorkind::kPattern;
  const std::vector<ColorEntry> colours = {process(colorkind::kGray, {0.25}), pattern,
                                           process(colorkind::kThree, {1, 0.5, 0}),
                                           process(colorkind::kFour, {0, 0.1, 0.2, 0.3})};
  TextStream stream;
  writeColorList(stream, colours);
  EXPECT_EQ(stream.text().rfind("\tcount: 3\n", 0), 0u) << stream.text();
  TextStream back(stream.text());
  std::vector<ColorEntry> read;
  ASSERT_TRUE(readColorList(back, read));
  ASSERT_EQ(read.size(), 3u);
  const std::vector<std::pair<int32_t, std::vector<double>>> expected = {
      {colorkind::kGray, {0.25}},
      {colorkind::kThree, {1, 0.5, 0}},
      {colorkind::kFour, {0, 0.1, 0.2, 0.3}}};
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].kind, expected[i].first) << i;
    for (size_t k = 0; k < expected[i].second.size(); ++k)
      EXPECT_EQ(read[i].component(static_cast<int>(k)), expected[i].second[k]) << i << " " << k;
  }
  // A count beyond the format's bound asks for nothing, and the list keeps what it held.
  TextStream huge("\tcount: 40000\n");
  EXPECT_FALSE(readColorList(huge, read));
  EXPECT_EQ(read.size(), 3u);
}

// A custom colour whose name has 63 characters (the most a label holds with its
// terminator) comes back with its name, tint, components and flags, known by name only.
TEST(SubRecords, ALinkedColourWithA63CharacterNameReadsBack) {
  ColorEntry c = process(colorkind::kThree, {0.2, 0.4, 0.6});
  const std::u16string name(63, u'Q');
  std::copy(name.begin(), name.end(), c.label);
  c.customColor = 0x55aa;
  c.tint = 0.75;
  c.flags = 1;
  TextStream stream;
  writeColorChoice(stream, c);
  TextStream back(stream.text());
  ColorEntry read;
  ASSERT_TRUE(readColorChoice(back, read)) << stream.text();
  EXPECT_EQ(std::u16string(read.label), name);
  EXPECT_EQ(read.customColor, pluginbase::kUnresolvedCustomColor);
  EXPECT_EQ(read.tint, 0.75);
  EXPECT_EQ(read.flags, 1);
  EXPECT_EQ(read.kind, colorkind::kThree);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(read.component(k), c.component(k)) << k;
}

TEST(SubRecords, ColourRecordsReadByTheRulesOfTheFormat) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::optional<std::vector<double>> cmyk;  // components when read
    std::string after;  // what the stream holds after the record: "rest of line|key" or "key"
  };
  const std::string type = "\tcolor_type: cmyk\n";
  const Case cases[] = {
      {"the four inks in any order",
       type +
           "\tblack: 0.4\n\tcyan: 0.1\n\tyellow: 0.3\n\tmagenta: 0.2\n\tcolor_flags: 0\nnext: 1\n",
       true, std::vector<double>{0.1, 0.2, 0.3, 0.4}, "next"},
      {"a missing fourth ink fails", type + "\tcyan: 0.1\n\tmagenta: 0.2\n\tyellow: 0.3\n", false,
       std::nullopt, ""},
      {"values are clamped to 0..1",
       type + "\tcyan: 2\n\tmagenta: -1\n\tyellow: 0\n\tblack: 0\n\tcolor_flags: 0\n", true,
       std::vector<double>{1, 0, 0, 0}, ""},
      {"without its flags line the record reads and the next key (not its value) is taken",
       type + "\tcyan: 0\n\tmagenta: 0\n\tyellow: 0\n\tblack: 1\nnext: 1\nlast: 2\n", true,
       std::vector<double>{0, 0, 0, 1}, "1|last"},
      {"an unknown kind word fails", "\tcolor_type: lab\n\tl: 1\n", false, std::nullopt, ""},
      {"an ink that is not a finite number fails",
       type + "\tcyan: nan\n\tmagenta: 0\n\tyellow: 0\n\tblack: 0\n\tcolor_flags: 0\n", false,
       std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStream stream(c.text);
    ColorEntry read;
    EXPECT_EQ(readColorChoice(stream, read), c.ok);
    if (c.cmyk) {
      EXPECT_EQ(read.kind, colorkind::kFour);
      for (size_t k = 0; k < 4; ++k) EXPECT_EQ(read.component(static_cast<int>(k)), (*c.cmyk)[k]);
    }
    if (!c.after.empty()) {
      std::string key = c.after;
      if (const size_t bar = c.after.find('|'); bar != std::string::npos) {
        EXPECT_EQ(readLineString(stream), c.after.substr(0, bar));
        key = c.after.substr(bar + 1);
      }
      char read[QXFile::kLineCapacity];
      ASSERT_TRUE(stream.readKey(read));
      EXPECT_EQ(std::string(read), key);
    }
  }
}

TEST(SubRecords, ReferencePointsAreClampedAndStopAtAMissingKey) {
  struct Case {
    const char* what;
    const char* text;
    bool ok;
    RelativePoint point;
  };
  const Case cases[] = {
      {"clamped",
       "\trelative: 5\n\trelative_type: 9\n\torientation: 12\n\tabsolute_x: 20000\n"
       "\tabsolute_y: -20000\n",
       true,
       {1, 3, 8, 16384, -16384}},
      {"written values",
       "\trelative: 0\n\trelative_type: 2\n\torientation: 0\n\tabsolute_x: 1.5\n"
       "\tabsolute_y: -2\n",
       true,
       {0, 2, 0, 1.5, -2}},
      {"a missing relative_type fails there",
       "\trelative: 0\n\torientation: 2\n",
       false,
       {0, 0, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStream stream(c.text);
    RelativePoint point{0, 1, 1, 7, 7};  // set to the defaults first
    EXPECT_EQ(readReferencePoint(stream, point), c.ok);
    EXPECT_EQ(point, c.point);
  }
  TextStream out;
  writeReferencePoint(out, {1, 2, 3, 4.5, -6});
  EXPECT_EQ(out.text(),
            "\trelative: 1\n\trelative_type: 2\n\torientation: 3\n\tabsolute_x: 4.500000000000000\n"
            "\tabsolute_y: -6.000000000000000\n");
}

// 127 bytes are begun at most: the 63 units of a label and the high half of the first
// terminator byte; later digits are read and dropped, non-digits skipped.
TEST(SubRecords, HexadecimalLinesNeverWriteBeyondTheLabel) {
  struct Case {
    const char* what;
    std::string line;
    size_t begun;
    std::vector<uint8_t> first;
  };
  const Case cases[] = {
      {"pairs high digit first, either case", "4a6B\n", 2, {0x4a, 0x6b}},
      {"non-digits skip without breaking the pairs", " 4-a 6b\n", 2, {0x4a, 0x6b}},
      {"a lone last digit begins a byte", "4a6\n", 2, {0x4a, 0x60}},
      {"300 digits: 127 bytes begun", std::string(300, 'F') + "\n", 127, {0xff}},
      {"an empty line", "\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t bytes[130];
    std::fill(std::begin(bytes), std::end(bytes), 0x11);
    TextStream stream(c.line);
    EXPECT_EQ(readHexBytes(stream, bytes), c.begun);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(bytes[i], c.first[i]) << i;
    EXPECT_EQ(bytes[127], 0x11) << "nothing beyond the 127th byte";
    EXPECT_EQ(bytes[128], 0x11);
  }
  uint8_t label[128] = {0xAB, 0x01};
  TextStream out;
  writeHexBytes(out, label);
  EXPECT_EQ(out.text(), "AB01" + std::string(252, '0') + "\n");
  TextStream one("7\n");
  EXPECT_FALSE(readHexBytesOk(one, label)) << "one byte begun is no name";
}

}  // namespace
}  // namespace scatterly
