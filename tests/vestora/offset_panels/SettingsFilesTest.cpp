// The Offset and Block Shadow settings files: the exact text written, reading it back in
// another document, clamps, damaged files and gradients found again by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SettingsFileFixture.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"

namespace vestora {
namespace {

using namespace pluginbase;

// The block both exact-text tests expect for a colour left at its default: four components with
// fifteen decimals, each line indented by one tab. A change to the default stroke, fill or shadow
// colour, or to the number format, shows up here first.
const std::string kBlack =
    "\tcolor_type: cmyk\n\tcyan: 0.000000000000000\n\tmagenta: 0.000000000000000\n"
    "\tyellow: 0.000000000000000\n\tblack: 1.000000000000000\n\tcolor_flags: 0\n";

// Makes a named gradient in the current document and answers its handle as the integer that
// setReference() takes and reference() gives back. The HostString stays in a local so that its
// text outlives the naming call. Failures are reported with EXPECT because ASSERT cannot be used
// in a function that returns a value.
uint64_t newGradient(const char16_t* name) {
  HostGradientHandle g = nullptr;
  EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
  HostString text = HostString::fromUTF16(name);
  EXPECT_EQ(sAIGradient->SetGradientName(g, text.get()), 0);
  return reinterpret_cast<uintptr_t>(g);
}

// Upper-case hex of the bytes in memory order, high half first, as the gradient lines of the file
// hold them. For an integer this follows the machine's byte order: on a little-endian one the
// 64-bit value 0x1234 gives "3412000000000000".
std::string hexOf(const void* bytes, size_t count) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < count; ++i) {
    // Read as unsigned, since a plain char may be signed: a byte such as 0xE9 would then become
    // negative and index outside the digits instead of giving "E9".
    const unsigned b = static_cast<const unsigned char*>(bytes)[i];
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Adds nothing to the base and only gives these tests a suite name; the folder and the document
// are set up again for each test.
class OffsetSettings : public SettingsFileTest {};

TEST_F(OffsetSettings, WrittenExactlyAsTheTable) {
  // Fields not set below are written with their defaults, so the expected text also pins the
  // defaults of the record.
  OffsetParams p;
  p.distance = 12;  // shown and stored times the document scale
  p.strokeWeight = 0.5;
  p.stepCount = 4;
  p.randomSeed = -7;
  p.bothSides = 5;  // any non-zero flag is written as 1
  // With a scale of 10 the distance 12 becomes 120 and the stroke weight 0.5 becomes 5. Both
  // gradient flags are 0, so the text has no gradient block.
  const std::string text = written([&](QXFile& f) { return writeOffsetSettingsFile(f, p, 10); });
  EXPECT_EQ(text,
            "distance: 120.000000000000000\n"
            "distance_is_total: 0\n"
            "both_sides: 1\n"
            "corner_type: 1\n"
            "miter_limit: 10\n"
            "positioning: 2\n"
            "step_count: 4\n"
            "loops_invert: 1\n"
            "use_easing: 0\n"
            "easing_value: 0.750000000000000\n"
            "use_randomization: 0\n"
            "randomization_value: 50\n"
            "random_seed: -7\n"
            "use_opacity: 0\n"
            "opacity_value: 1.000000000000000\n"
            "knockout_group: 0\n"
            "stroke_op: 0\n"
            "stroke_color_from_gradient: 0\n"
            "stroke_color:\n" +
                kBlack +
                "stroke_weight: 5.000000000000000\n"
                "fill_op: 0\n"
                "fill_color_from_gradient: 0\n"
                "fill_color:\n" +
                kBlack + "groups_as_compound: 1\n");
}

TEST_F(OffsetSettings, ReadBackInAnotherDocumentFindsGradientsByName) {
  const uint64_t sunset = newGradient(u"Sunset");
  OffsetParams p;
  p.distance = 3.5;
  p.cornerType = 2;
  p.stepCount = 7;
  p.useEasing = 1;
  p.easingValue = 0.3;
  p.strokeOp = 4;
  p.strokeColorFromGradient = 1;
  // The reference has to be set before updateLabel(), which takes the label from the gradient
  // referred to. That label is what the file stores as the name, and so what a later reading
  // searches for.
  p.strokeGradient.kind = colorkind::kGradient;
  p.strokeGradient.setReference(sunset);
  p.strokeGradient.updateLabel();
  p.fillOp = 2;
  p.fillColorFromGradient = 1;  // the default gradient: a handle line of zeros, no name
  p.fillColor.kind = colorkind::kThree;
  p.fillColor.setComponent(0, 0.25);
  p.fillColor.updateLabel();
  p.groupsAsCompound = 0;
  const std::string text = written([&](QXFile& f) { return writeOffsetSettingsFile(f, p, 1); });
  // The searched text runs from the block's key to the next key, so it also fixes the block's
  // place before stroke_weight. The whole label of 128 bytes is written, not just the six letters
  // of the name.
  EXPECT_NE(text.find("stroke_gradient_def:\n\tstroke_gradient_handle: " + hexOf(&sunset, 8) +
                      "\n\tstroke_gradient_name: " + hexOf(p.strokeGradient.label, 128) +
                      "\nstroke_weight: "),
            std::string::npos);
  EXPECT_NE(text.find("fill_gradient_def:\n\tfill_gradient_handle: 0000000000000000\n"
                      "groups_as_compound: 0\n"),
            std::string::npos);

  // A later run: a new document whose gradient of that name has another handle.
  openDocument("later");
  // Another gradient is made first so that "Sunset" gets a different handle here. With equal
  // handles the test could not tell a search by name from use of the stored handle, hence the
  // ASSERT.
  newGradient(u"Other");
  const uint64_t again = newGradient(u"Sunset");
  ASSERT_NE(again, sunset);
  OffsetParams back;
  MissingGradients missing;
  readFrom(text,
           [&](QXFile& f) { missing = readOffsetSettingsFile(f, back, 1, findDocumentGradient); });
  EXPECT_FALSE(missing.stroke);
  // A default gradient has no name to search for, so it does not count as missing although its
  // reference is 0.
  EXPECT_FALSE(missing.fill);
  EXPECT_EQ(back.strokeGradient.reference(), again);
  EXPECT_TRUE(utf16Equal(back.strokeGradient.label, u"Sunset"));
  EXPECT_EQ(back.fillGradient.reference(), 0u);
  back.strokeColorFromGradient = p.strokeColorFromGradient;
  back.strokeGradient = p.strokeGradient;  // compared by reference, which differs
  EXPECT_TRUE(back == p);
  // The plain fill colour is saved and read back even while the fill takes its colour from a
  // gradient.
  EXPECT_FALSE(colorsDiffer(back.fillColor, p.fillColor));
  EXPECT_EQ(back.groupsAsCompound, 0);

  // Without the gradient the side reports its name and takes the default gradient;
  // everything after the block still loads.
  openDocument("without");
  OffsetParams lost;
  readFrom(text,
           [&](QXFile& f) { missing = readOffsetSettingsFile(f, lost, 1, findDocumentGradient); });
  EXPECT_TRUE(missing.stroke);
  EXPECT_TRUE(utf16Equal(missing.strokeName, u"Sunset"));
  EXPECT_EQ(lost.strokeGradient.reference(), 0u);
  EXPECT_EQ(lost.fillOp, 2);
  EXPECT_EQ(lost.groupsAsCompound, 0);
}

TEST_F(OffsetSettings, StoredHandleIsNeverUsed) {
  // A handle of the file that happens to match nothing, or anything, is not taken: only
  // the name decides.
  OffsetParams p;
  // All bytes are alike, so its hex form is the same in either byte order. The name below is 64
  // units of 0xFFFF without a terminating zero; no gradient matches it, and reading goes on with
  // stroke_op.
  uint64_t forged = 0x4141414141414141ull;
  readFrom("stroke_gradient_def:\n\tstroke_gradient_handle: " + hexOf(&forged, 8) +
               "\n\tstroke_gradient_name: " + std::string(256, 'F') + "\nstroke_op: 3\n",
           [&](QXFile& f) { readOffsetSettingsFile(f, p, 1, findDocumentGradient); });
  EXPECT_EQ(p.strokeGradient.reference(), 0u);
  EXPECT_EQ(p.strokeOp, 3);

  // All eight handle bytes and all 128 name bytes are read: a 64-unit name survives.
  std::u16string name64(64, u'g');
  const uint64_t g = newGradient(name64.c_str());
  std::u16string seenName;
  readFrom("fill_gradient_def:\n\tfill_gradient_handle: " + hexOf(&forged, 8) +
               "\n\tfill_gradient_name: " + hexOf(name64.c_str(), 128) + "\n",
           [&](QXFile& f) {
             // Stands in for the document search: it records the name asked for and answers a
             // known handle. Assigning the pointer to a string reads up to a zero, so the reader
             // has to end a name that fills all 64 units.
             readOffsetSettingsFile(f, p, 1, [&](const char16_t* n) {
               seenName = n;
               return g;
             });
           });
  EXPECT_EQ(seenName, name64);
  EXPECT_EQ(p.fillGradient.reference(), g);
}

TEST_F(OffsetSettings, ValuesClampAndDamageKeepsWhatWasRead) {
  // One row sets exactly one of the two member pointers and leaves the other null; that one
  // selects the field to compare.
  struct Case {
    const char* text;
    double scale;
    double OffsetParams::*real;
    int32_t OffsetParams::*integer;
    double expected;
  };
  using P = OffsetParams;
  // Lengths are clamped as shown and only then divided by the scale: -20000 at scale 10 becomes
  // -16000, then -1600, and a stroke weight of 5000 at scale 2 becomes 1000, then 500. Integer
  // fields drop the fraction, so 3.7 gives 3 and a flag of 0.9 gives 0. 1e999 is too large for a
  // double and is treated like inf.
  const Case cases[] = {
      {"distance: 120.0\n", 1, &P::distance, nullptr, 120},
      {"distance: 20000\n", 1, &P::distance, nullptr, 16000},
      {"distance: -20000\n", 10, &P::distance, nullptr, -1600},
      {"distance: 50\n", 10, &P::distance, nullptr, 5},
      {"step_count: 0\n", 1, nullptr, &P::stepCount, 1},
      {"step_count: 5000\n", 1, nullptr, &P::stepCount, 999},
      {"easing_value: 1\n", 1, &P::easingValue, nullptr, 0.99},
      {"fill_op: 5\n", 1, nullptr, &P::fillOp, 3},
      {"miter_limit: 0\n", 1, nullptr, &P::miterLimit, 1},
      {"use_easing: 0.9\n", 1, nullptr, &P::useEasing, 0},
      {"use_easing: 2\n", 1, nullptr, &P::useEasing, 2},
      {"stroke_weight: 5000\n", 2, &P::strokeWeight, nullptr, 500},
      {"opacity_value: nan\n", 1, &P::opacityValue, nullptr, 1},  // not a number: unchanged
      {"distance: inf\n", 1, &P::distance, nullptr, 12},
      {"distance: 1e999\n", 1, &P::distance, nullptr, 12},
      {"random_seed: 3.7\n", 1, nullptr, &P::randomSeed, 3},
      // A key of another version takes only its own line.
      {"future_key: 1\nstep_count: 6\n", 1, nullptr, &P::stepCount, 6},
      {"future_key:\nstep_count: 6\n", 1, nullptr, &P::stepCount, 6},
  };
  for (const Case& c : cases) {
    // A new record for each row, so that a rejected value shows as the default, such as 12 for the
    // distance.
    OffsetParams p;
    readFrom(c.text, [&](QXFile& f) { readOffsetSettingsFile(f, p, c.scale, nullptr); });
    const double got = c.real ? p.*c.real : p.*c.integer;
    EXPECT_EQ(got, c.expected) << c.text;
  }

  // Truncated anywhere: the fields before the damage keep their new values, the others
  // their old ones.
  OffsetParams source;
  source.distance = 40;
  source.stepCount = 9;
  source.fillOp = 1;
  source.groupsAsCompound = 0;
  const std::string text =
      written([&](QXFile& f) { return writeOffsetSettingsFile(f, source, 1); });
  const size_t fillOpAt = text.find("fill_op");
  // The cuts fall inside the key step_count, inside the first line of the stroke colour block
  // (after "color"), and cleanly before the fill_op line. All lie behind distance and before
  // fill_op and groups_as_compound, so the same three checks hold for each.
  for (size_t cut : {text.find("step_count") + 3, text.find("stroke_color:") + 20, fillOpAt}) {
    OffsetParams p;
    readFrom(text.substr(0, cut), [&](QXFile& f) { readOffsetSettingsFile(f, p, 1, nullptr); });
    EXPECT_EQ(p.distance, 40) << cut;
    EXPECT_EQ(p.fillOp, 0) << cut;
    EXPECT_EQ(p.groupsAsCompound, 1) << cut;
  }
  // A key of 300 characters without ':' ends the reading.
  OffsetParams p;
  // Unlike future_key above, which has its colon and costs one line, this line cannot be taken as
  // a key, so fill_op after it is not reached.
  readFrom("step_count: 9\n" + std::string(300, 'x') + "\nfill_op: 1\n",
           [&](QXFile& f) { readOffsetSettingsFile(f, p, 1, nullptr); });
  EXPECT_EQ(p.stepCount, 9);
  EXPECT_EQ(p.fillOp, 0);
  // A damaged colour block keeps the colour the record had.
  p.strokeColor.kind = colorkind::kThree;
  // Differs from the default colour in kind, so a fall back to the default would be noticed as
  // well.
  p.strokeColor.setComponent(0, 0.5);
  readFrom("stroke_color:\n\tcolor_type: lab\nstroke_op: 2\n",
           [&](QXFile& f) { readOffsetSettingsFile(f, p, 1, nullptr); });
  EXPECT_EQ(p.strokeColor.kind, colorkind::kThree);
  EXPECT_EQ(p.strokeColor.component(0), 0.5);
}

class BlockShadowSettings : public SettingsFileTest {};

TEST_F(BlockShadowSettings, WrittenExactlyAndReadBack) {
  BlockShadowParams p;
  p.length = 7.2;
  p.blendMode = 1;
  p.fixedVP = 1;
  p.vpX = 300;
  const std::string text =
      written([&](QXFile& f) { return writeBlockShadowSettingsFile(f, p, 10); });
  EXPECT_EQ(text,
            "fixed_vanishing_point: 1\n"
            "vp_x: 300.000000000000000\n"  // the stored point is not scaled
            "vp_y: -8192.000000000000000\n"
            "length: 72.000000000000000\n"
            "angle: -45.000000000000000\n"
            "scale: 1.000000000000000\n"
            "use_gap: 0\n"
            "gap_value: 0.250000000000000\n"
            "shadow_strokes: 1\n"
            "shadow_color:\n" +
                kBlack +
                "blend_mode: 1\n"
                "opacity: 1.000000000000000\n"
                "use_artwork_color: 0\n"
                "consume_fill: 0\n");
  // Written at scale 10 but read at scale 1, so the length comes back as the 72 of the file and
  // not as 7.2. It is then set to the original value so that the comparison can cover the rest of
  // the record.
  BlockShadowParams back;
  readFrom(text, [&](QXFile& f) { readBlockShadowSettingsFile(f, back, 1); });
  EXPECT_EQ(back.length, 72);
  back.length = p.length;
  EXPECT_TRUE(back == p);
}

TEST_F(BlockShadowSettings, ValuesClamp) {
  struct Case {
    const char* text;
    double BlockShadowParams::*real;
    int32_t BlockShadowParams::*integer;
    double expected;
  };
  using P = BlockShadowParams;
  // As with the Offset file, fractions are cut off (3.9 gives 3), an unknown key costs only its
  // own line, and text that is no number leaves the default, here the angle of -45.
  const Case cases[] = {
      {"length: 20000\n", &P::length, nullptr, 16000},
      {"angle: 400\n", &P::angle, nullptr, 360},
      {"angle: -400\n", &P::angle, nullptr, -360},
      {"scale: 250\n", &P::scale, nullptr, 100},
      {"opacity: 1.5\n", &P::opacity, nullptr, 1},
      {"gap_value: -0.2\n", &P::gapValue, nullptr, 0},
      {"blend_mode: 20\n", nullptr, &P::blendMode, 15},
      {"blend_mode: -3\n", nullptr, &P::blendMode, 0},
      {"blend_mode: 3.9\n", nullptr, &P::blendMode, 3},
      {"vp_x: 2000000\n", &P::vpX, nullptr, 999999},
      {"use_gap: 0.9\n", nullptr, &P::useGap, 0},
      {"use_gap: 2\n", nullptr, &P::useGap, 2},
      {"mystery: 4\nopacity: 0.5\n", &P::opacity, nullptr, 0.5},
      {"angle: abc\n", &P::angle, nullptr, -45},
  };
  for (const Case& c : cases) {
    BlockShadowParams p;
    readFrom(c.text, [&](QXFile& f) { readBlockShadowSettingsFile(f, p, 1); });
    const double got = c.real ? p.*c.real : p.*c.integer;
    EXPECT_EQ(got, c.expected) << c.text;
  }
  // Only the opacity line: every other field keeps its value.
  BlockShadowParams p;
  // Moved away from the default of -45, so a reader that first reset the record would fail the
  // comparison.
  p.angle = 12;
  readFrom("opacity: 0.25\n", [&](QXFile& f) { readBlockShadowSettingsFile(f, p, 1); });
  BlockShadowParams expected;
  expected.angle = 12;
  expected.opacity = 0.25;
  EXPECT_TRUE(p == expected);
}

}  // namespace
}  // namespace vestora
