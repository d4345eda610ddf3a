/*
 * Exercises the settings text format by writing records into an in-memory stream, reading the text
 * back into another record and comparing fields or the text itself. The writer puts out the
 * section for the record's current kind, and the reader changes the record it is given in place,
 * so a field the text doesn't mention keeps what it held before. After reading a known kind the
 * reader puts that section in order: it clamps values, swaps reversed ends and works out centres.
 * The tables here pin those rules with hand-written files, and the last test pushes randomly
 * damaged files through the same path. Colour equality, the kind and live-effect tables and two
 * small sanitising functions are checked directly, without a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "plugin_base/QXFile.h"
#include "scatterly/Scatterly.h"
#include "scatterly/settings/SettingsFile.h"
#include "TextStream.h"

namespace scatterly {
namespace {

// Gives the file text for the record's current kind. Tests use it both to make input for readText
// and to look at fields through the form they take in a file.
std::string written(const KindSettings& record) {
  TextStream stream;
  writeSettingsFile(record, stream);
  return stream.text();
}

// Returns the reader's own result: 0 for a file whose kind is known, -1 for one whose kind is not.
// The record isn't reset first, so a caller that wants factory values for absent keys must pass a
// new one.
int32_t readText(KindSettings& record, const std::string& text) {
  TextStream stream(text);
  return readSettingsFile(record, stream);
}

// The expected centres are the midpoints of the factory ends, so changing a factory end means
// changing its centre too.
TEST(KindSettings, FactoryRecordHasMidpointCentresAndEmptyLists) {
  const KindSettings record;
  EXPECT_EQ(record.kind, 0);
  EXPECT_TRUE(record.rotation_set_values.empty());
  EXPECT_TRUE(record.color_set_values.empty());
  EXPECT_EQ(record.leparam_entries[8].val_centre, 12.5);  // Pucker & Bloat 0..25
  EXPECT_EQ(record.leparam_entries[12].val_centre, 15);  // Nibwave size 10..20
  EXPECT_EQ(record.leparam_entries[2].val_low, -25);
  // The factory low end lies above the high end here, -35 against -55, so a new record isn't yet
  // in the order the reader leaves behind. The midpoint is (-35 - 55) / 2 = -45 either way round.
  EXPECT_EQ(record.leparam_dropshadowpositionA_val_low, -35);
  EXPECT_EQ(record.leparam_dropshadowpositionA_val_centre, -45);
  EXPECT_EQ(record.leparam_dropshadowpositionA_val_high, -55);
  EXPECT_EQ(record.rotation_tpoint, RelativePoint{});
  EXPECT_EQ(record.rotation_tpoint.orientation, 4);
}

TEST(KindSettings, CopiesOwnTheirListsAndKind) {
  KindSettings source;
  source.kind = kColor;
  source.rotation_set_values = {15, 30, 45};
  KindSettings copy;
  copy = source;
  // Emptying the source after the assignment is what tells a real copy from a shared list: if the
  // two shared storage, the copy would be empty as well.
  source.rotation_set_values.clear();
  EXPECT_EQ(copy.rotation_set_values, (std::vector<double>{15, 30, 45}));
  EXPECT_EQ(copy.kind, kColor);
}

// The menu order holds kind numbers, so a menu position goes through it before it can index the
// names. Position 0 shows Color although kind 0 is rotation.
TEST(KindTables, KindsAndLiveEffectTypes) {
  EXPECT_EQ(kindNames[kindMenuOrder[0]], "Color");
  EXPECT_EQ(kindNames[kindMenuOrder[8]], "Stroke Weight");
  EXPECT_EQ(kindFilePrefixes[kStackingOrder], "STK_");
  struct Type {
    int32_t type, slot;
    double minimum, maximum;
  };
  // Type numbers and slot numbers part ways at type 12, which has no slot: type 11 is slot 11, but
  // type 13 is slot 12 and type 20 is slot 19. A type without a slot, including the negative one,
  // must give kNoSlot and limits of 0 and 0 instead of an index into the parameter array.
  const Type types[] = {{0, 0, -100, 100},   {11, 11, 0, 100},    {12, kNoSlot, 0, 0},
                        {13, 12, 0.1, 1296}, {20, 19, 0, 100},    {21, kNoSlot, 0, 0},
                        {30, kNoSlot, 0, 0}, {45, kNoSlot, 0, 0}, {-1, kNoSlot, 0, 0}};
  for (const Type& t : types) {
    EXPECT_EQ(liveEffectParamSlot(t.type), t.slot) << t.type;
    EXPECT_EQ(leParamMinimum(t.type), t.minimum) << t.type;
    EXPECT_EQ(leParamMaximum(t.type), t.maximum) << t.type;
  }
  EXPECT_EQ(pow10(2), 100);
  EXPECT_EQ(pow10(0), 1);
  // EXPECT_EQ compares doubles exactly, so the negative power must come out as the very double
  // that the literal 0.1 denotes.
  EXPECT_EQ(pow10(-1), 0.1);
}

// Every kind: a section away from the factory values, written, read into a fresh record,
// gives the same file again and leaves the fresh record's other sections alone.
TEST(SettingsFile, EachKindReadsBackIntoAFreshRecord) {
  // The change function moves a section off its factory values and the check looks at the record
  // read back. The values set must already be in the form the reader leaves, within limits and
  // with ends in order, or the second writing would differ from the first.
  struct Case {
    int32_t kind;
    std::function<void(KindSettings&)> change;
    std::function<void(const KindSettings&)> check;
  };
  const Case cases[] = {
      {kRotation,
       [](KindSettings& r) {
         r.rotation_method = 1;
         r.rotation_distribution = 2;
         r.rotation_set_values = {-30, 0, 90};
         r.rotation_val_low = -10;
         r.rotation_val_high = 20;
         // The centre has no line in the file. The reader derives it from the ends, here (-10 +
         // 20) / 2 = 5.
         r.rotation_val_centre = 5;
         r.rotation_tpoint = {0, 2, 7, 100.5, -3};
         r.rotation_affect_patterns = 0;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.rotation_method, 1);
         EXPECT_EQ(r.rotation_distribution, 2);
         EXPECT_EQ(r.rotation_set_values, (std::vector<double>{-30, 0, 90}));
         EXPECT_EQ(r.rotation_tpoint, (RelativePoint{0, 2, 7, 100.5, -3}));
         EXPECT_EQ(r.rotation_affect_patterns, 0);
       }},
      {kScaling,
       [](KindSettings& r) {
         r.scalingV_distribution = 3;
         r.scaling_uniform = 0;
         r.scalingH_set_values = {0.5, 2};
         r.scalingV_val_low = 1;
         r.scalingV_val_high = 3;
         r.scalingV_val_centre = 2;
         r.scaling_tpoint.orientation = 0;
         r.scaling_affect_corners = 0;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.scalingV_distribution, 3);
         EXPECT_EQ(r.scaling_uniform, 0);
         EXPECT_EQ(r.scalingH_set_values, (std::vector<double>{0.5, 2}));
         // Shows that the centre is worked out again on reading: the ends 1 and 3 are not
         // reciprocal, so it is their midpoint, 2.
         EXPECT_EQ(r.scalingV_val_centre, 2);
         EXPECT_EQ(r.scaling_tpoint.orientation, 0);
       }},
      {kOffsetXY,
       [](KindSettings& r) {
         r.offsetXY_method = 1;
         r.offsetY_set_values = {-12, 12};
         r.offsetX_rangeEnable = 0;
         r.offsetXY_step = 1;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.offsetXY_method, 1);
         EXPECT_EQ(r.offsetY_set_values, (std::vector<double>{-12, 12}));
         EXPECT_EQ(r.offsetX_rangeEnable, 0);
         EXPECT_EQ(r.offsetXY_step, 1);
       }},
      {kOffsetDA,
       [](KindSettings& r) {
         r.offsetA_distribution = 1;
         r.offsetA_set_values = {90, 180};
         r.offsetA_relative = 1;
         r.offsetA_relative_startX = 10.25;
         r.offsetA_relative_endpoint_type = 2;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.offsetA_distribution, 1);
         EXPECT_EQ(r.offsetA_set_values, (std::vector<double>{90, 180}));
         EXPECT_EQ(r.offsetA_relative_startX, 10.25);
         EXPECT_EQ(r.offsetA_relative_endpoint_type, 2);
       }},
      {kStrokeWeight,
       [](KindSettings& r) {
         r.strokeweight_set_values = {0.5, 1, 2};
         r.strokeweight_step = 1;
         r.strokeweight_step_val = 0.25;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.strokeweight_set_values, (std::vector<double>{0.5, 1, 2}));
         EXPECT_EQ(r.strokeweight_step_val, 0.25);
       }},
      {kOpacity,
       [](KindSettings& r) {
         r.opacity_distribution = 3;
         r.opacity_val_low = 0.25;
         r.opacity_val_centre = 0.5;
         r.opacity_val_high = 0.75;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.opacity_distribution, 3);
         EXPECT_EQ(r.opacity_val_low, 0.25);
       }},
      {kColor,
       [](KindSettings& r) {
         // For hue a low end above the high end is a valid range that runs through 0, so these
         // ends must come back without being swapped.
         r.colorH_val_low = 300;
         r.colorH_val_high = 60;
         r.colorH_val_centre = 0;
         r.colorS_step = 1;
         r.color_affect_whites = 0;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.colorH_val_low, 300);
         EXPECT_EQ(r.colorH_val_high, 60);
         EXPECT_EQ(r.color_affect_whites, 0);
       }},
      {kStackingOrder, [](KindSettings& r) { r.stacking_respect_layers = 0; },
       [](const KindSettings& r) { EXPECT_EQ(r.stacking_respect_layers, 0); }},
      {kLiveEffect,
       [](KindSettings& r) {
         // Type 21 has no parameter slot, yet the type itself must still be stored and read back,
         // independently of what the slots hold.
         r.leparam_type = 21;
         r.leparam_entries[2].method = 1;
         r.leparam_entries[2].set_values = {-10, 10};
         r.leparam_entries[19].distribution = 2;
         r.leparam_entries[19].step = 1;
         r.leparam_qxblockshadowpositionA_set_values = {0, 90};
         r.leparam_qxblockshadowpositionD_distribution = 3;
         // The factory's reversed ends are replaced by ordered ones here. Left at -35 and -55 they
         // would be swapped on reading, and the text written from the fresh record would no longer
         // match the source's text.
         r.leparam_dropshadowpositionA_val_low = -55;
         r.leparam_dropshadowpositionA_val_high = -35;
         r.leparam_dropshadowposition_method = 1;
       },
       [](const KindSettings& r) {
         EXPECT_EQ(r.leparam_type, 21);
         EXPECT_EQ(r.leparam_entries[2].set_values, (std::vector<double>{-10, 10}));
         EXPECT_EQ(r.leparam_entries[19].distribution, 2);
         EXPECT_EQ(r.leparam_qxblockshadowpositionA_set_values, (std::vector<double>{0, 90}));
         EXPECT_EQ(r.leparam_qxblockshadowpositionD_distribution, 3);
         EXPECT_EQ(r.leparam_dropshadowposition_method, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kindKeywords[c.kind]));
    KindSettings source;
    source.kind = c.kind;
    c.change(source);
    const std::string text = written(source);
    KindSettings fresh;
    // An assertion that ends the test, because the checks below mean nothing if the file was not
    // accepted.
    ASSERT_EQ(readText(fresh, text), 0);
    EXPECT_EQ(fresh.kind, c.kind);
    c.check(fresh);
    // Comparing whole texts covers the written fields that the row's check doesn't name.
    EXPECT_EQ(written(fresh), text);
    // The writer shows one section at a time, so the other sections are made visible by changing
    // the kind on copies and writing those. A difference from the factory text means that reading
    // one kind spilled into another's fields.
    const KindSettings factory;
    for (int32_t other = 0; other < kKindCount; ++other) {
      if (other == c.kind) continue;
      // Copies are used so that changing the kind leaves the record under test and the constant
      // factory record as they are.
      KindSettings a = fresh, b = factory;
      a.kind = b.kind = other;
      EXPECT_EQ(written(a), written(b)) << kindKeywords[other];
    }
  }
}

// The file form itself, written out by hand for a small rotation section.
TEST(SettingsFile, RotationFileHasTheDocumentedLines) {
  // No kind is set: the factory kind 0 is the rotation section.
  KindSettings record;
  record.rotation_set_values = {90};
  // Reals carry fifteen decimals while flags, counts and choices are plain integers. The list has
  // its count on a tabbed line and its values unindented, and the reference point's lines are
  // tabbed. No line exists for the centre.
  const std::string expected =
      "kind: rotation\n"
      "method: range\n"
      "rotation_set_values:\n"
      "\tcount: 1\n"
      "90.000000000000000\n"
      "rotation_set_values_allowDups: 0\n"
      "distribution1: 0\n"
      "rotation_val_low: -45.000000000000000\n"
      "rotation_val_high: 45.000000000000000\n"
      "rotation_step: 0\n"
      "rotation_step_val: 15.000000000000000\n"
      "rotation_tpoint:\n"
      "\trelative: 1\n"
      "\trelative_type: 0\n"
      "\torientation: 4\n"
      "\tabsolute_x: 0.000000000000000\n"
      "\tabsolute_y: 0.000000000000000\n"
      "rotation_affect_objects: 1\n"
      "rotation_affect_gradients: 1\n"
      "rotation_affect_patterns: 1\n";
  EXPECT_EQ(written(record), expected);
  // The stacking flag is the exception among the flags shown here: it is written as a real. The
  // reader takes both forms, as two rows of the normalisation cases show.
  KindSettings stacking;
  stacking.kind = kStackingOrder;
  EXPECT_EQ(written(stacking),
            "kind: stacking_order\nstacking_respect_layers: 1.000000000000000\n");
}

// Reading puts the section in order; each row a file and what the record holds after it.
TEST(SettingsFile, NormalisationCases) {
  // The result is the code expected from the reader. The check runs whatever that code is, so a
  // row can also state what a refused file leaves in the record.
  struct Case {
    const char* name;
    std::string text;
    int32_t result;
    std::function<void(const KindSettings&)> check;
  };
  const Case cases[] = {
      {"scaling symmetric in ratio centres on 1",
       "kind: scaling\nscalingH_val_low: 0.5\nscalingH_val_high: 2\n"
       "scalingV_val_low: 1\nscalingV_val_high: 3\n",
       0,
       [](const KindSettings& r) {
         // The ends 0.5 and 2 multiply to 1, so halving and doubling balance and the centre is 1,
         // not the midpoint 1.25. The vertical ends 1 and 3 are not reciprocal and give (1 + 3) /
         // 2 = 2.
         EXPECT_EQ(r.scalingH_val_centre, 1);
         EXPECT_EQ(r.scalingV_val_centre, 2);
       }},
      {"scaling ends reciprocal within a thousandth centre on 1, beyond it on their midpoint",
       "kind: scaling\nscalingH_val_low: 0.5\nscalingH_val_high: 1.999\n"
       "scalingV_val_low: 0.5\nscalingV_val_high: 1.99\n",
       0,
       [](const KindSettings& r) {
         // 0.5 * 1.999 = 0.9995 still counts as reciprocal and centres on 1. 0.5 * 1.99 = 0.995
         // doesn't, so that axis falls back to its midpoint, 1.245.
         EXPECT_EQ(r.scalingH_val_centre, 1);
         EXPECT_EQ(r.scalingV_val_centre, (0.5 + 1.99) / 2);
       }},
      {"scaling midpoint 1", "kind: scaling\nscalingH_val_low: 1.5\nscalingH_val_high: 0.5\n", 0,
       [](const KindSettings& r) {
         // The ends come reversed and are swapped. Their product is 0.75, so the centre of 1 comes
         // from the midpoint rule, (0.5 + 1.5) / 2, and not from the reciprocal one.
         EXPECT_EQ(r.scalingH_val_low, 0.5);
         EXPECT_EQ(r.scalingH_val_high, 1.5);
         EXPECT_EQ(r.scalingH_val_centre, 1);
       }},
      {"both scaling axes off turn both on",
       "kind: scaling\nscalingH_rangeEnable: 0\nscalingV_rangeEnable: 0\n", 0,
       [](const KindSettings& r) {
         // At least one axis has to stay enabled. With both off there is nothing to say which was
         // wanted, so both are turned on.
         EXPECT_EQ(r.scalingH_rangeEnable, 1);
         EXPECT_EQ(r.scalingV_rangeEnable, 1);
       }},
      {"scaling lists clamped", "kind: scaling\nscalingV_set_values:\n\tcount: 2\n0.001\n500\n", 0,
       [](const KindSettings& r) {
         // List values are clamped one by one and not dropped: 0.001 rises to 0.01 and 500 falls
         // to 100, so the list keeps its length.
         EXPECT_EQ(r.scalingV_set_values, (std::vector<double>{0.01, 100}));
       }},
      {"hue wrapping keeps its ends", "kind: color\ncolorH_val_low: 300\ncolorH_val_high: 60\n", 0,
       [](const KindSettings& r) {
         // Hue ends are not sorted, because low above high means the arc through 0. From 300 to 60
         // is 120 degrees, and half of that past 300 is 360, which is stored as 0. In the next row
         // 90 to 30 spans 300 degrees, so its centre is 90 + 150 = 240.
         EXPECT_EQ(r.colorH_val_low, 300);
         EXPECT_EQ(r.colorH_val_high, 60);
         EXPECT_EQ(r.colorH_val_centre, 0);
       }},
      {"hue 90..30", "kind: color\ncolorH_val_low: 90\ncolorH_val_high: 30\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.colorH_val_centre, 240); }},
      {"hue 0..0 is the full circle", "kind: color\ncolorH_val_low: 0\ncolorH_val_high: 0\n", 0,
       [](const KindSettings& r) {
         // Equal ends at 0 would be an arc of no length, so the high end moves to 360 and the
         // centre to 180.
         EXPECT_EQ(r.colorH_val_high, 360);
         EXPECT_EQ(r.colorH_val_centre, 180);
       }},
      {"hue 360..360 is the full circle",
       "kind: color\ncolorH_val_low: 360\ncolorH_val_high: 360\n", 0,
       [](const KindSettings& r) {
         // The same full circle reached from the other side: here it is the low end that moves,
         // from 360 to 0.
         EXPECT_EQ(r.colorH_val_low, 0);
         EXPECT_EQ(r.colorH_val_high, 360);
       }},
      {"saturation put in order", "kind: color\ncolorS_val_low: 0.8\ncolorS_val_high: 0.2\n", 0,
       [](const KindSettings& r) {
         // Saturation doesn't wrap as hue does, so reversed ends are swapped: 0.8 and 0.2 become
         // 0.2 and 0.8, with the centre at 0.5.
         EXPECT_EQ(r.colorS_val_low, 0.2);
         EXPECT_EQ(r.colorS_val_centre, 0.5);
       }},
      {"rotation clamped", "kind: rotation\nrotation_val_low: 500\n", 0,
       [](const KindSettings& r) {
         // The file gives no high end, so the factory's 45 takes part in the ordering. Clamping
         // has to come before the swap, or 500 itself would end up as the high end.
         EXPECT_EQ(r.rotation_val_low, 45);  // swapped with the clamped 360
         EXPECT_EQ(r.rotation_val_high, 360);
       }},
      {"rotation swapped", "kind: rotation\nrotation_val_low: 45\nrotation_val_high: -45\n", 0,
       [](const KindSettings& r) {
         EXPECT_EQ(r.rotation_val_low, -45);
         EXPECT_EQ(r.rotation_val_centre, 0);
       }},
      {"method and distributions default to 0", "kind: opacity\n", 0,
       [](const KindSettings& r) {
         // A file with nothing but a kind line is complete: each field keeps its factory value and
         // the section is still put in order.
         EXPECT_EQ(r.opacity_method, 0);
         EXPECT_EQ(r.opacity_distribution, 0);
         EXPECT_EQ(r.opacity_val_centre, 0.5);
       }},
      {"distribution clamped", "kind: offsetDA\nmethod: set_values\ndistribution2: 9\n", 0,
       [](const KindSettings& r) {
         // The word set_values on the method line stands for method 1. The key distribution2
         // belongs to the angle here, and its 9 is clamped to the last choice, 3.
         EXPECT_EQ(r.offsetDA_method, 1);
         EXPECT_EQ(r.offsetA_distribution, 3);
       }},
      {"capitalised kind", "kind: Rotation\nrotation_val_low: 10\n", -1,
       [](const KindSettings& r) {
         // Kind words are matched with their case, so this file gives -1 and the kind stays at its
         // factory value. The lines after it are still read into the record.
         EXPECT_EQ(r.kind, 0);
         EXPECT_EQ(r.rotation_val_low, 10);  // read, not normalised
         // Had the section been put in order, the centre would be (10 + 45) / 2 = 27.5. It is
         // still the factory's 0.
         EXPECT_EQ(r.rotation_val_centre, 0);
       }},
      {"no blank after the colon", "kind:rotation\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.kind, kRotation); }},
      {"two blanks after the colon", "kind:  rotation\n", -1, [](const KindSettings&) {}},
      {"list count over the limit", "kind: rotation\nrotation_set_values:\n\tcount: 40000\n1\n", 0,
       [](const KindSettings& r) { EXPECT_TRUE(r.rotation_set_values.empty()); }},
      {"live-effect limits",
       "kind: le_param\nleparam_tnhue_val_low: -500.000000000000000\n"
       "leparam_nibwavesize_val_low: 0\nleparam_tnhueColorizing_step_val: 999\n"
       "leparam_type: feather_radius\n",
       0,
       [](const KindSettings& r) {
         // Each slot has its own limits: -500 stops at -180 for slot 2, 0 rises to the smallest
         // size of 0.1 for slot 12, and a step of 999 stops at 360 for slot 3.
         EXPECT_EQ(r.leparam_entries[2].val_low, -180);
         EXPECT_EQ(r.leparam_entries[12].val_low, 0.1);
         EXPECT_EQ(r.leparam_entries[3].step_val, 360);
         // The type may be given as a word, which the reader turns into its number.
         EXPECT_EQ(r.leparam_type, 14);
         // The factory's reversed drop-shadow angle is put in order.
         EXPECT_EQ(r.leparam_dropshadowpositionA_val_low, -55);
         EXPECT_EQ(r.leparam_dropshadowpositionA_val_high, -35);
         EXPECT_EQ(r.leparam_dropshadowpositionA_val_centre, -45);
       }},
      {"position lists clamped",
       "kind: le_param\nleparam_qxblockshadowpositionD_set_values:\n\tcount: 2\n-5\n20000\n"
       "leparam_dropshadowpositionD_set_values:\n\tcount: 1\n20000\n"
       "leparam_dropshadowpositionD_rangeEnable: 0\nleparam_dropshadowpositionA_rangeEnable: 0\n",
       0,
       [](const KindSettings& r) {
         // This list allows distances up to 16000, although the same parameter's range ends stop
         // at 1000. The drop shadow's list below stops at 1000, so the two lists can't share one
         // limit.
         EXPECT_EQ(r.leparam_qxblockshadowpositionD_set_values, (std::vector<double>{0, 16000}));
         EXPECT_EQ(r.leparam_dropshadowpositionD_set_values, (std::vector<double>{1000}));
         // Distance and angle follow the rule of the scaling axes: both switched off comes back as
         // both on.
         EXPECT_EQ(r.leparam_dropshadowpositionD_rangeEnable, 1);
         EXPECT_EQ(r.leparam_dropshadowpositionA_rangeEnable, 1);
       }},
      {"non-finite reals",
       "kind: rotation\nrotation_val_low: nan\nrotation_val_high: inf\n"
       "rotation_set_values:\n\tcount: 2\nnan\n-inf\n",
       0,
       [](const KindSettings& r) {
         // Clamping can't mend a value that is not a number, since comparisons with it are false,
         // so the reader has to reject it before the limits are applied.
         EXPECT_EQ(r.rotation_val_low, -45);  // kept: not a number
         EXPECT_EQ(r.rotation_val_high, 45);  // kept: not finite
         // The first value that can't be used ends the list, and the values read before it would
         // stay. Here it is the first of two, so nothing is kept, and the file as a whole still
         // gives 0.
         EXPECT_EQ(r.rotation_set_values, (std::vector<double>{}));  // the list ends at nan
       }},
      {"end point type clamped", "kind: offsetDA\noffsetA_relative_endpoint_type: 7\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.offsetA_relative_endpoint_type, 2); }},
      {"stacking flag as a real",
       "kind: stacking_order\nstacking_respect_layers: 0.000000000000000\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.stacking_respect_layers, 0); }},
      {"stacking flag as an integer", "kind: stacking_order\nstacking_respect_layers: 1\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.stacking_respect_layers, 1); }},
      {"reference point: a wrong key ends the block",
       "kind: rotation\nrotation_tpoint:\n\trelative: 5\n\trelative_type: 9\n\tabsolute_x: 3\n"
       "rotation_step: 1\n",
       0,
       [](const KindSettings& r) {
         // The lines of a reference point are expected in a fixed order. 5 and 9 are clamped to 1
         // and 3, then absolute_x stands where orientation should, so the block ends there and
         // orientation keeps its factory 4.
         EXPECT_EQ(r.rotation_tpoint.relative, 1);
         EXPECT_EQ(r.rotation_tpoint.relative_type, 3);
         EXPECT_EQ(r.rotation_tpoint.orientation, 4);
         // Leaving the block early must not lose the place in the file: the ordinary keys after it
         // are still read.
         EXPECT_EQ(r.rotation_step, 1);
       }},
      {"unknown keys and unparsable numbers are skipped",
       "kind: strokeweight\nfuture_key: 12\nstrokeweight_val_low: abc\nstrokeweight_bogus: 3\n"
       "strokeweight_val_high: 2000\n",
       0,
       [](const KindSettings& r) {
         // A known key with text that is no number leaves the field at its factory value, here 1,
         // while 2000 on the last line is a number and is clamped to 1000. Neither the unknown
         // keys nor the bad value stops the reading.
         EXPECT_EQ(r.strokeweight_val_low, 1);
         EXPECT_EQ(r.strokeweight_val_high, 1000);
       }},
      {"a key too long ends reading, the kind still normalised",
       "kind: opacity\nopacity_val_low: 0.9\nopacity_val_high: 0.1\n" + std::string(300, 'k') +
           ": 1\nopacity_step: 1\n",
       0,
       [](const KindSettings& r) {
         // The key of 300 characters stops the reading, but the ends seen before it are still
         // swapped from 0.9 and 0.1. The step line comes after it and therefore has no effect.
         EXPECT_EQ(r.opacity_val_low, 0.1);
         EXPECT_EQ(r.opacity_step, 0);
       }},
      {"a key of 299 characters is the longest read: the lines after it count",
       "kind: opacity\n" + std::string(299, 'k') + ": 1\nopacity_step: 1\n", 0,
       [](const KindSettings& r) { EXPECT_EQ(r.opacity_step, 1); }},
  };
  // Each row starts from a new factory record, because a key absent from its file must show the
  // factory value and not one left by the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KindSettings record;
    EXPECT_EQ(readText(record, c.text), c.result);
    c.check(record);
  }
}

// Every real of every section is held to its range as it is read: a value far below
// (for a range's low end, and for every other real) or far above (for a range's high end,
// and for every other real) reads as the range's end, as the written file shows it. The
// ranges are those the file format gives each key.
TEST(SettingsFile, EveryRealKeyIsHeldToItsRange) {
  // One row for each key: its section, its name in the file and the limits it must be held to. The
  // name also decides which directions are tried, through its val_low or val_high part.
  struct Limit {
    const char* kind;
    const char* key;
    double low, high;
  } const limits[] = {
      {"rotation", "rotation_val_low", -360, 360},
      {"rotation", "rotation_val_high", -360, 360},
      {"rotation", "rotation_step_val", 0, 360},
      {"scaling", "scalingH_val_low", 0.01, 100},
      {"scaling", "scalingH_val_high", 0.01, 100},
      {"scaling", "scalingV_val_low", 0.01, 100},
      {"scaling", "scalingV_val_high", 0.01, 100},
      {"scaling", "scaling_step_val", 0, 100},
      {"offsetXY", "offsetX_val_low", -16384, 16384},
      {"offsetXY", "offsetX_val_high", -16384, 16384},
      {"offsetXY", "offsetY_val_low", -16384, 16384},
      {"offsetXY", "offsetY_val_high", -16384, 16384},
      {"offsetXY", "offsetXY_step_val", 0, 16384},
      {"offsetDA", "offsetD_val_low", -16384, 16384},
      {"offsetDA", "offsetD_val_high", -16384, 16384},
      {"offsetDA", "offsetA_val_low", -360, 360},
      {"offsetDA", "offsetA_val_high", -360, 360},
      {"offsetDA", "offsetD_step_val", 0, 16384},
      {"offsetDA", "offsetA_step_val", 0, 360},
      {"offsetDA", "offsetA_relative_startX", -16384, 16384},
      {"offsetDA", "offsetA_relative_startY", -16384, 16384},
      {"strokeweight", "strokeweight_val_low", 0, 1000},
      {"strokeweight", "strokeweight_val_high", 0, 1000},
      {"strokeweight", "strokeweight_step_val", 0, 1000},
      {"opacity", "opacity_val_low", 0, 1},
      {"opacity", "opacity_val_high", 0, 1},
      {"opacity", "opacity_step_val", 0, 1},
      {"color", "colorH_val_low", 0, 360},
      {"color", "colorH_val_high", 0, 360},
      {"color", "colorH_step_val", 0, 360},
      {"color", "colorS_val_low", 0, 1},
      {"color", "colorS_val_high", 0, 1},
      {"color", "colorS_step_val", 0, 1},
      {"color", "colorB_val_low", 0, 1},
      {"color", "colorB_val_high", 0, 1},
      {"color", "colorB_step_val", 0, 1},
      {"le_param", "leparam_tnbrightness_val_low", -100, 100},
      {"le_param", "leparam_tnbrightness_val_high", -100, 100},
      {"le_param", "leparam_tnbrightness_step_val", 0, 100},
      {"le_param", "leparam_tncontrast_val_low", -100, 100},
      {"le_param", "leparam_tncontrast_val_high", -100, 100},
      {"le_param", "leparam_tncontrast_step_val", 0, 100},
      {"le_param", "leparam_tnhue_val_low", -180, 180},
      {"le_param", "leparam_tnhue_val_high", -180, 180},
      {"le_param", "leparam_tnhue_step_val", 0, 180},
      {"le_param", "leparam_tnhueColorizing_val_low", 0, 360},
      {"le_param", "leparam_tnhueColorizing_val_high", 0, 360},
      {"le_param", "leparam_tnhueColorizing_step_val", 0, 360},
      {"le_param", "leparam_tnsaturation_val_low", -100, 100},
      {"le_param", "leparam_tnsaturation_val_high", -100, 100},
      {"le_param", "leparam_tnsaturation_step_val", 0, 100},
      {"le_param", "leparam_tnsaturationColorizing_val_low", 0, 100},
      {"le_param", "leparam_tnsaturationColorizing_val_high", 0, 100},
      {"le_param", "leparam_tnsaturationColorizing_step_val", 0, 100},
      {"le_param", "leparam_tnlightness_val_low", -100, 100},
      {"le_param", "leparam_tnlightness_val_high", -100, 100},
      {"le_param", "leparam_tnlightness_step_val", 0, 100},
      {"le_param", "leparam_qxoffsetdistance_val_low", -8000, 8000},
      {"le_param", "leparam_qxoffsetdistance_val_high", -8000, 8000},
      {"le_param", "leparam_qxoffsetdistance_step_val", 0, 8000},
      {"le_param", "leparam_puckerbloat_val_low", -200, 200},
      {"le_param", "leparam_puckerbloat_val_high", -200, 200},
      {"le_param", "leparam_puckerbloat_step_val", 0, 200},
      {"le_param", "leparam_roughensizeAbsolute_val_low", 0, 100},
      {"le_param", "leparam_roughensizeAbsolute_val_high", 0, 100},
      {"le_param", "leparam_roughensizeAbsolute_step_val", 0, 100},
      {"le_param", "leparam_roughensizeRelative_val_low", 0, 100},
      {"le_param", "leparam_roughensizeRelative_val_high", 0, 100},
      {"le_param", "leparam_roughensizeRelative_step_val", 0, 100},
      {"le_param", "leparam_roughendetail_val_low", 0, 100},
      {"le_param", "leparam_roughendetail_val_high", 0, 100},
      {"le_param", "leparam_roughendetail_step_val", 0, 100},
      {"le_param", "leparam_nibwavesize_val_low", 0.1, 1296},
      {"le_param", "leparam_nibwavesize_val_high", 0.1, 1296},
      {"le_param", "leparam_nibwavesize_step_val", 0, 1296},
      {"le_param", "leparam_featherradius_val_low", 0.2, 250},
      {"le_param", "leparam_featherradius_val_high", 0.2, 250},
      {"le_param", "leparam_featherradius_step_val", 0, 250},
      {"le_param", "leparam_innerglowblur_val_low", 0, 144},
      {"le_param", "leparam_innerglowblur_val_high", 0, 144},
      {"le_param", "leparam_innerglowblur_step_val", 0, 144},
      {"le_param", "leparam_innerglowopacity_val_low", 0, 100},
      {"le_param", "leparam_innerglowopacity_val_high", 0, 100},
      {"le_param", "leparam_innerglowopacity_step_val", 0, 100},
      {"le_param", "leparam_outerglowblur_val_low", 0, 144},
      {"le_param", "leparam_outerglowblur_val_high", 0, 144},
      {"le_param", "leparam_outerglowblur_step_val", 0, 144},
      {"le_param", "leparam_outerglowopacity_val_low", 0, 100},
      {"le_param", "leparam_outerglowopacity_val_high", 0, 100},
      {"le_param", "leparam_outerglowopacity_step_val", 0, 100},
      {"le_param", "leparam_dropshadowblur_val_low", 0, 144},
      {"le_param", "leparam_dropshadowblur_val_high", 0, 144},
      {"le_param", "leparam_dropshadowblur_step_val", 0, 144},
      {"le_param", "leparam_dropshadowopacity_val_low", 0, 100},
      {"le_param", "leparam_dropshadowopacity_val_high", 0, 100},
      {"le_param", "leparam_dropshadowopacity_step_val", 0, 100},
      {"le_param", "leparam_qxblockshadowpositionD_val_low", 0, 1000},
      {"le_param", "leparam_qxblockshadowpositionD_val_high", 0, 1000},
      {"le_param", "leparam_qxblockshadowpositionA_val_low", -360, 360},
      {"le_param", "leparam_qxblockshadowpositionA_val_high", -360, 360},
      {"le_param", "leparam_qxblockshadowpositionD_step_val", 0, 1000},
      {"le_param", "leparam_qxblockshadowpositionA_step_val", 0, 360},
      {"le_param", "leparam_dropshadowpositionD_val_low", 0, 1000},
      {"le_param", "leparam_dropshadowpositionD_val_high", 0, 1000},
      {"le_param", "leparam_dropshadowpositionA_val_low", -360, 360},
      {"le_param", "leparam_dropshadowpositionA_val_high", -360, 360},
      {"le_param", "leparam_dropshadowpositionD_step_val", 0, 1000},
      {"le_param", "leparam_dropshadowpositionA_step_val", 0, 360},
  };
  // Only the sign of the second argument matters: it picks -1e30 or 1e30. Both are finite, because
  // an infinite value would be skipped and show the factory value instead of the limit.
  const auto readBack = [](const Limit& l, double stored) {
    KindSettings r;
    const std::string text = std::string("kind: ") + l.kind + "\n" + l.key + ": " +
                             (stored < 0 ? "-1e30" : "1e30") + "\n";
    EXPECT_EQ(readText(r, text), 0) << text;
    // The key is searched for with the line break before it and the colon after it, so it can't
    // match inside a longer key.
    const std::string file = written(r), line = std::string("\n") + l.key + ": ";
    const size_t at = file.find(line);
    EXPECT_NE(at, std::string::npos) << l.key;
    // std::stod stops at the end of the number, so the rest of the file may follow. If the key is
    // missing the result is NaN, which equals nothing, so the caller's comparison fails too.
    return at == std::string::npos ? std::nan("") : std::stod(file.substr(at + line.size()));
  };
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.key);
    const std::string key = l.key;
    // A range's end is pushed only outwards. Pushed inwards it would pass the other end and be
    // swapped: rotation_val_low at 1e30 is clamped to 360, trades places with the factory high of
    // 45, and the file then shows 45 under that key.
    const bool highEnd = key.find("val_high") != std::string::npos;
    const bool lowEnd = key.find("val_low") != std::string::npos;
    if (!highEnd) EXPECT_EQ(readBack(l, -1), l.low) << "below its range";
    if (!lowEnd) EXPECT_EQ(readBack(l, 1), l.high) << "above its range";
  }
}

// Since an empty list leaves no line, a file can't tell the reader to clear one. Reading into a
// used record keeps that record's own list, which is why the target starts with values here.
TEST(SettingsFile, AnEmptyListIsNotWrittenAndLeavesTheReadersList) {
  KindSettings source;
  source.kind = kOpacity;
  const std::string text = written(source);
  EXPECT_EQ(text.find("opacity_set_values:"), std::string::npos);
  KindSettings target;
  target.opacity_set_values = {0.25, 0.5};
  ASSERT_EQ(readText(target, text), 0);
  EXPECT_EQ(target.opacity_set_values, (std::vector<double>{0.25, 0.5}));
}

// Builds a process colour of three components, numbered from 0 in the order red, green, blue.
ColorEntry rgb(double r, double g, double b) {
  ColorEntry colour;
  colour.kind = colorkind::kThree;
  colour.setComponent(0, r);
  colour.setComponent(1, g);
  colour.setComponent(2, b);
  return colour;
}

// The components are the same black for each linked colour, so comparisons between two of them
// turn on the link and the tint alone.
ColorEntry linked(uint64_t link, double tint) {
  ColorEntry colour = rgb(0, 0, 0);
  colour.customColor = link;
  colour.tint = tint;
  return colour;
}

// Two patterns with different handles must differ, and two colours of kind none must match without
// any components being set.
TEST(ColorEntries, EqualityCases) {
  ColorEntry grey;
  grey.kind = colorkind::kGray;
  ColorEntry none;
  none.kind = colorkind::kNone;
  ColorEntry patternA, patternB;
  patternA.kind = patternB.kind = colorkind::kPattern;
  const uint64_t handleA = 0x1234, handleB = 0x5678;
  // A pattern keeps its handle in the bytes of the component array. Copying the bytes avoids
  // reading or writing that array through a pointer of another type.
  std::memcpy(patternA.components, &handleA, sizeof handleA);
  std::memcpy(patternB.components, &handleB, sizeof handleB);
  struct Case {
    const char* name;
    ColorEntry a, b;
    bool equal;
  };
  // The tolerances lie between the paired rows: components 0.00004 apart are equal and 0.0001
  // apart are not, while tints 0.0000005 apart are equal and 0.001 apart are not. Grey and RGB
  // black differ by kind, whatever their components.
  const Case cases[] = {
      {"red within the tolerance", rgb(0.5, 0, 0), rgb(0.50004, 0, 0), true},
      {"red beyond it", rgb(0.5, 0, 0), rgb(0.5001, 0, 0), false},
      {"grey and RGB", grey, rgb(0, 0, 0), false},
      {"linked, tints a millionth apart", linked(77, 0.5), linked(77, 0.5000005), true},
      {"linked, tints apart", linked(77, 0.5), linked(77, 0.501), false},
      {"known by name only, same tint", linked(1, 0.3), linked(1, 0.3), true},
      {"two nones", none, none, true},
      {"same pattern", patternA, patternA, true},
      {"other pattern", patternA, patternB, false},
  };
  for (const Case& c : cases) EXPECT_EQ(colorEntriesEqual(c.a, c.b), c.equal) << c.name;
}

// A pattern has no form in the file, so the writer leaves it out, and the count line must give the
// entries really written. A count that still included the pattern would make the reader look for a
// colour that isn't there.
TEST(SettingsFile, ColourListsDropRepeatsAndSkipUnwritableColours) {
  KindSettings source;
  source.kind = kColor;
  ColorEntry pattern;
  pattern.kind = colorkind::kPattern;
  source.color_set_values = {rgb(1, 0, 0), pattern, rgb(1, 0, 0), rgb(0, 0, 1)};
  // The flag travels in the file along with the list, so both reds survive the round trip while it
  // is set.
  source.color_set_values_allowDups = 1;
  const std::string text = written(source);
  EXPECT_NE(text.find("\tcount: 3\n"), std::string::npos);  // the pattern is left out
  KindSettings kept;
  ASSERT_EQ(readText(kept, text), 0);
  ASSERT_EQ(kept.color_set_values.size(), 3u);
  // The blue entry is third because the pattern is gone and the order of the others is kept.
  EXPECT_EQ(kept.color_set_values[2].component(2), 1);
  // A process colour's text is its own, not the black the reader starts from.
  EXPECT_EQ(std::u16string(kept.color_set_values[2].label), u"R=0 G=0 B=255");
  // Without allow duplicates the two reds, now neighbours, become one.
  source.color_set_values_allowDups = 0;
  KindSettings reduced;
  ASSERT_EQ(readText(reduced, written(source)), 0);
  // Four entries shrink to two: the pattern is dropped, then red, red, blue becomes red, blue.
  ASSERT_EQ(reduced.color_set_values.size(), 2u);
  EXPECT_EQ(reduced.color_set_values[0].component(0), 1);
  EXPECT_EQ(reduced.color_set_values[1].component(2), 1);
}

// A stored number that is not finite ("inf", or one too large for a double) is no value:
// the field keeps its factory value, where a finite number beyond the limit is clamped.
TEST(UnsafeValues, NumbersThatAreNotFiniteKeepTheFactoryValues) {
  // Expected values are taken from a factory record instead of being written out, so these rows
  // still hold if the defaults change.
  const KindSettings factory;
  struct Case {
    const char* line;
    // A pointer to a member lets one table name a different field in each row; it is applied to
    // the record as r.*c.field.
    double KindSettings::*field;
    double expected;
  };
  // 1e400 is beyond the range of a double and counts as not finite, so the factory value stays.
  // 1e300 is still finite, if absurd, and is clamped to 360.
  const Case cases[] = {
      {"rotation_val_low: inf\n", &KindSettings::rotation_val_low, factory.rotation_val_low},
      {"rotation_val_high: -inf\n", &KindSettings::rotation_val_high, factory.rotation_val_high},
      {"rotation_val_high: 1e400\n", &KindSettings::rotation_val_high, factory.rotation_val_high},
      {"rotation_val_high: 1e300\n", &KindSettings::rotation_val_high, 360},
      {"rotation_step_val: inf\n", &KindSettings::rotation_step_val, factory.rotation_step_val},
  };
  for (const Case& c : cases) {
    KindSettings r;
    ASSERT_EQ(readText(r, std::string("kind: rotation\nmethod: range\n") + c.line), 0) << c.line;
    EXPECT_EQ(r.*c.field, c.expected) << c.line;
  }
  // In a reference point the value that is not finite ends the sub-record: the rest keeps
  // the defaults.
  KindSettings r;
  ASSERT_EQ(readText(r,
                     "kind: rotation\nmethod: range\nrotation_tpoint:\n\trelative: 0\n"
                     "\trelative_type: 0\n\torientation: 2\n\tabsolute_x: inf\n"
                     "\tabsolute_y: 5\n"),
            0);
  // Lines before the infinite value have already been stored and stay. Reading doesn't roll the
  // reference point back as a whole.
  EXPECT_EQ(r.rotation_tpoint.relative, 0);
  EXPECT_EQ(r.rotation_tpoint.orientation, 2);
  EXPECT_EQ(r.rotation_tpoint.absolute_x, factory.rotation_tpoint.absolute_x);
}

// Bad accumulated angles turn into 0 and good ones are reduced to less than one full turn. A
// distance mode outside 0 and 1 goes to the nearer of the two.
TEST(UnsafeValues, AccumulatedRotationAndDistanceModeStayUsable) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, out;
  };
  // The reduction is a remainder that keeps the sign: 725 - 2 * 360 = 5 and -725 gives -5, not
  // 355. It must also manage 1e300, where subtracting 360 over and over would change nothing.
  const Case rotations[] = {{inf, 0}, {-inf, 0},  {std::nan(""), 0},
                            {725, 5}, {-725, -5}, {1e300, std::fmod(1e300, 360.0)},
                            {30, 30}};
  for (const Case& c : rotations) {
    const double got = sanitizeAccumulatedRotation(c.in);
    EXPECT_EQ(got, c.out) << c.in;
    // The bound is strict, so a full turn of 360 is not an acceptable result.
    EXPECT_LT(std::fabs(got), 360) << c.in;
  }
  const int32_t modes[][2] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {INT32_MAX, 1}};
  for (const auto& m : modes) EXPECT_EQ(clampDistanceMode(m[0]), m[1]) << m[0];
}

}  // namespace
}  // namespace scatterly

namespace scatterly {
namespace {

// Files damaged at random (bytes replaced, dropped, repeated; digits turned into huge
// numbers) never stop the reader, and what it keeps stays within the read limits.
TEST(SettingsFile, DamagedFilesKeepValuesInRange) {
  // The state must not be zero, because shifts and exclusive ors would then yield zero for ever.
  // Every random choice below draws from this one sequence, so a failure repeats on the next run,
  // but adding or moving a draw changes all the damage that follows it.
  uint64_t state = 0x9E3779B97F4A7C15ull;  // xorshift64: a fixed, portable sequence
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  // Written as two positive comparisons so that NaN, for which both are false, counts as out of
  // range.
  const auto inRange = [](double v, double low, double high) { return v >= low && v <= high; };
  // An empty list passes, which is needed because damage can remove a list altogether.
  const auto listIn = [&](const std::vector<double>& values, double low, double high) {
    for (double v : values) {
      if (!inRange(v, low, high)) return false;
    }
    return true;
  };
  // Fragments aimed at the parser: huge and non-finite numbers, stray separators and a count line
  // that may promise more values than follow.
  const char* const junk[] = {"1e308", "-1e308", "nan", "inf", "99999", ":", "\n", "count: 3\n"};
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    KindSettings source;
    source.kind = kind;
    // Lists are filled because empty ones are not written. The writer then uses those that belong
    // to the current kind, and the rest have no effect on the text.
    source.rotation_set_values = source.offsetA_set_values = {1, 2, 3};
    source.scalingH_set_values = {0.5, 2};
    source.leparam_entries[8].set_values = {10, 20};
    const std::string text = written(source);
    for (int round = 0; round < 300; ++round) {
      // Each round starts again from the intact text, so damage builds up over at most six edits
      // and not over all 300 rounds.
      std::string damaged = text;
      for (int edit = 0, edits = 1 + static_cast<int>(next() % 6); edit < edits; ++edit) {
        // The remainder needs a length above zero, which the refill at the end of the loop
        // guarantees for the next edit.
        const size_t at = next() % damaged.size();
        switch (next() % 4) {
          case 0: damaged[at] = static_cast<char>(next() % 256); break;
          // The length may reach past the end of the text; std::string erases just what is there.
          case 1: damaged.erase(at, 1 + next() % 8); break;
          // substr makes a string of its own, so the text isn't changed while it is being copied
          // from. The piece is cut short if the end comes first.
          case 2: damaged.insert(at, damaged.substr(at, 1 + next() % 40)); break;
          default: damaged.insert(at, junk[next() % std::size(junk)]); break;
        }
        // An erase can take the last characters. Without this the next edit would divide by zero
        // when it picks a position.
        if (damaged.empty()) damaged = "k";
      }
      KindSettings r;
      // A refused file is no failure, as its kind line may be what was damaged. Its values have
      // not been put in order, so the limits below don't apply to it.
      if (readText(r, damaged) != 0) continue;
      // Adds the damaged text to the message of any failing assertion, so that the case can be
      // tried alone.
      SCOPED_TRACE(damaged);
      ASSERT_TRUE(inRange(r.kind, 0, kKindCount - 1));
      // Goes by the kind that was read and not by the loop's kind, because damage may have
      // produced another valid kind word and it is that section which was put in order.
      switch (r.kind) {
        case kRotation:
          ASSERT_TRUE(r.rotation_val_low <= r.rotation_val_high);
          ASSERT_TRUE(inRange(r.rotation_val_low, -360, 360));
          ASSERT_TRUE(inRange(r.rotation_val_high, -360, 360));
          ASSERT_TRUE(listIn(r.rotation_set_values, -360, 360));
          ASSERT_TRUE(inRange(r.rotation_distribution, 0, 3));
          ASSERT_TRUE(inRange(r.rotation_tpoint.orientation, 0, 8));
          ASSERT_TRUE(inRange(r.rotation_tpoint.absolute_x, -16384, 16384));
          break;
        case kScaling:
          ASSERT_TRUE(r.scalingH_val_low <= r.scalingH_val_high);
          ASSERT_TRUE(inRange(r.scalingH_val_low, 0.01, 100));
          ASSERT_TRUE(listIn(r.scalingH_set_values, 0.01, 100));
          // Damage can switch off both axis flags, and the rule that at least one stays on must
          // still hold.
          ASSERT_TRUE(r.scalingH_rangeEnable != 0 || r.scalingV_rangeEnable != 0);
          break;
        case kOffsetDA:
          ASSERT_TRUE(listIn(r.offsetA_set_values, -360, 360));
          ASSERT_TRUE(inRange(r.offsetA_relative_endpoint_type, 0, 2));
          ASSERT_TRUE(r.offsetA_val_low <= r.offsetA_val_high);
          break;
        case kOpacity:
          ASSERT_TRUE(inRange(r.opacity_val_low, 0, 1));
          ASSERT_TRUE(inRange(r.opacity_val_high, 0, 1));
          break;
        case kColor:
          // The order of the two hue ends is not checked: low above high is a valid arc through 0.
          // The centre must lie within the circle all the same.
          ASSERT_TRUE(inRange(r.colorH_val_low, 0, 360));
          ASSERT_TRUE(inRange(r.colorH_val_high, 0, 360));
          ASSERT_TRUE(inRange(r.colorH_val_centre, 0, 360));
          break;
        case kLiveEffect:
          // Every slot is checked, as putting the section in order covers them all and not just
          // the one for the chosen type.
          for (int32_t slot = 0; slot < kLiveEffectSlotCount; ++slot) {
            const LiveEffectParam& e = r.leparam_entries[slot];
            ASSERT_TRUE(e.val_low <= e.val_high);
            ASSERT_TRUE(inRange(e.distribution, 0, 3));
          }
          ASSERT_TRUE(listIn(r.leparam_entries[8].set_values, -200, 200));
          // The type may be used later to look up a slot and limits, so damaged digits must not
          // leave it outside the known types.
          ASSERT_TRUE(inRange(r.leparam_type, 0, kLiveEffectTypeCount - 1));
          ASSERT_TRUE(inRange(r.leparam_dropshadowpositionD_val_high, 0, 1000));
          break;
        // For the remaining kinds the check stops at the kind number and at the reader having
        // returned.
        default: break;
      }
    }
  }
}

}  // namespace
}  // namespace scatterly
