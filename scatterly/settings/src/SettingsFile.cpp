// A randomisation settings file: the section tables of the nine kinds and their rows, and
// whole files written and read through them.
#include "scatterly/settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/artkit/ColorEntries.h"
#include "SettingsFile_p.h"

namespace scatterly {

namespace settingsfile {

// ---- The section tables ----

enum class Form {
  kFlag,  // "1"/"0"; any integer read is stored
  kInt,  // "%d", clamped when the row has limits
  kReal,  // "%.15f", clamped when the row has limits
  kRealFlag,  // written as a real, stored as its integer part
  kList,  // value-list block, values clamped to the row's limits
  kColorList,  // colour-list block
  kPoint,  // relative-point block
  kMethodWord,  // "range" / "set_values"
  kDistribution1,  // "distribution1": taken over at normalisation
  kDistribution2,
};

using Member = std::variant<int32_t KindSettings::*, double KindSettings::*,
                            std::vector<double> KindSettings::*, RelativePoint KindSettings::*,
                            std::vector<ColorEntry> KindSettings::*>;

// One key of the file and the record member it belongs to. The form decides which type is taken
// out of the variant, so form and member type must agree; std::get throws when they do not. A row
// gives both limits or neither.
struct Row {
  const char* key;
  Form form;
  Member field;
  double low = kNoLimit;
  double high = kNoLimit;
};

using K = KindSettings;
constexpr double C = kCanvasLimit;
constexpr double T = kFullTurn;

// The order of the rows is the order in which they are written; reading looks keys up by name and
// does not depend on it. The method has no row here, because its line is written through the
// section.
const Row kRotationRows[] = {
    {"rotation_set_values", Form::kList, &K::rotation_set_values, -T, T},
    {"rotation_set_values_allowDups", Form::kFlag, &K::rotation_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::rotation_distribution},
    {"rotation_val_low", Form::kReal, &K::rotation_val_low, -T, T},
    {"rotation_val_high", Form::kReal, &K::rotation_val_high, -T, T},
    {"rotation_step", Form::kFlag, &K::rotation_step},
    {"rotation_step_val", Form::kReal, &K::rotation_step_val, 0, T},
    {"rotation_tpoint", Form::kPoint, &K::rotation_tpoint},
    {"rotation_affect_objects", Form::kFlag, &K::rotation_affect_objects},
    {"rotation_affect_gradients", Form::kFlag, &K::rotation_affect_gradients},
    {"rotation_affect_patterns", Form::kFlag, &K::rotation_affect_patterns},
};

// The first distribution belongs to scalingH and the second to scalingV. The step value starts at
// 0, whereas the ranges and lists start at kScaleMin.
const Row kScalingRows[] = {
    {"scalingH_set_values", Form::kList, &K::scalingH_set_values, kScaleMin, kScaleMax},
    {"scalingH_set_values_allowDups", Form::kFlag, &K::scalingH_set_values_allowDups},
    {"scalingV_set_values", Form::kList, &K::scalingV_set_values, kScaleMin, kScaleMax},
    {"scalingV_set_values_allowDups", Form::kFlag, &K::scalingV_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::scalingH_distribution},
    {"distribution2", Form::kDistribution2, &K::scalingV_distribution},
    {"scaling_uniform", Form::kFlag, &K::scaling_uniform},
    {"scalingH_rangeEnable", Form::kFlag, &K::scalingH_rangeEnable},
    {"scalingH_val_low", Form::kReal, &K::scalingH_val_low, kScaleMin, kScaleMax},
    {"scalingH_val_high", Form::kReal, &K::scalingH_val_high, kScaleMin, kScaleMax},
    {"scalingV_rangeEnable", Form::kFlag, &K::scalingV_rangeEnable},
    {"scalingV_val_low", Form::kReal, &K::scalingV_val_low, kScaleMin, kScaleMax},
    {"scalingV_val_high", Form::kReal, &K::scalingV_val_high, kScaleMin, kScaleMax},
    {"scaling_step", Form::kFlag, &K::scaling_step},
    {"scaling_step_val", Form::kReal, &K::scaling_step_val, 0, kScaleMax},
    {"scaling_tpoint", Form::kPoint, &K::scaling_tpoint},
    {"scaling_affect_objects", Form::kFlag, &K::scaling_affect_objects},
    {"scaling_affect_patterns", Form::kFlag, &K::scaling_affect_patterns},
    {"scaling_affect_corners", Form::kFlag, &K::scaling_affect_corners},
    {"scaling_affect_strokesAndEffects", Form::kFlag, &K::scaling_affect_strokesAndEffects},
};

// Both axes have lists, ranges and enable flags of their own but share one step flag and one step
// value, which cannot be negative.
const Row kOffsetXYRows[] = {
    {"offsetX_set_values", Form::kList, &K::offsetX_set_values, -C, C},
    {"offsetX_set_values_allowDups", Form::kFlag, &K::offsetX_set_values_allowDups},
    {"offsetY_set_values", Form::kList, &K::offsetY_set_values, -C, C},
    {"offsetY_set_values_allowDups", Form::kFlag, &K::offsetY_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::offsetX_distribution},
    {"distribution2", Form::kDistribution2, &K::offsetY_distribution},
    {"offsetX_rangeEnable", Form::kFlag, &K::offsetX_rangeEnable},
    {"offsetX_val_low", Form::kReal, &K::offsetX_val_low, -C, C},
    {"offsetX_val_high", Form::kReal, &K::offsetX_val_high, -C, C},
    {"offsetY_rangeEnable", Form::kFlag, &K::offsetY_rangeEnable},
    {"offsetY_val_low", Form::kReal, &K::offsetY_val_low, -C, C},
    {"offsetY_val_high", Form::kReal, &K::offsetY_val_high, -C, C},
    {"offsetXY_step", Form::kFlag, &K::offsetXY_step},
    {"offsetXY_step_val", Form::kReal, &K::offsetXY_step_val, 0, C},
    {"offsetXY_affect_objects", Form::kFlag, &K::offsetXY_affect_objects},
    {"offsetXY_affect_patterns", Form::kFlag, &K::offsetXY_affect_patterns},
};

// The offsetD rows are limited by the canvas and the offsetA rows by a full turn, each with its
// own step. The endpoint type is a choice from 0 to 2, so a 5 in the file is stored as 2.
const Row kOffsetDARows[] = {
    {"offsetD_set_values", Form::kList, &K::offsetD_set_values, -C, C},
    {"offsetD_set_values_allowDups", Form::kFlag, &K::offsetD_set_values_allowDups},
    {"offsetA_set_values", Form::kList, &K::offsetA_set_values, -T, T},
    {"offsetA_set_values_allowDups", Form::kFlag, &K::offsetA_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::offsetD_distribution},
    {"distribution2", Form::kDistribution2, &K::offsetA_distribution},
    {"offsetD_val_low", Form::kReal, &K::offsetD_val_low, -C, C},
    {"offsetD_val_high", Form::kReal, &K::offsetD_val_high, -C, C},
    {"offsetA_val_low", Form::kReal, &K::offsetA_val_low, -T, T},
    {"offsetA_val_high", Form::kReal, &K::offsetA_val_high, -T, T},
    {"offsetD_step", Form::kFlag, &K::offsetD_step},
    {"offsetD_step_val", Form::kReal, &K::offsetD_step_val, 0, C},
    {"offsetA_step", Form::kFlag, &K::offsetA_step},
    {"offsetA_step_val", Form::kReal, &K::offsetA_step_val, 0, T},
    {"offsetA_relative", Form::kFlag, &K::offsetA_relative},
    {"offsetA_relative_startX", Form::kReal, &K::offsetA_relative_startX, -C, C},
    {"offsetA_relative_startY", Form::kReal, &K::offsetA_relative_startY, -C, C},
    {"offsetA_relative_endpoint_type", Form::kInt, &K::offsetA_relative_endpoint_type, 0, 2},
    {"offsetDA_affect_objects", Form::kFlag, &K::offsetDA_affect_objects},
    {"offsetDA_affect_patterns", Form::kFlag, &K::offsetDA_affect_patterns},
};

// The lower limit is 0 throughout, so a negative range or step value read from a file becomes 0.
const Row kStrokeWeightRows[] = {
    {"strokeweight_set_values", Form::kList, &K::strokeweight_set_values, 0, kStrokeWeightMax},
    {"strokeweight_set_values_allowDups", Form::kFlag, &K::strokeweight_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::strokeweight_distribution},
    {"strokeweight_val_low", Form::kReal, &K::strokeweight_val_low, 0, kStrokeWeightMax},
    {"strokeweight_val_high", Form::kReal, &K::strokeweight_val_high, 0, kStrokeWeightMax},
    {"strokeweight_step", Form::kFlag, &K::strokeweight_step},
    {"strokeweight_step_val", Form::kReal, &K::strokeweight_step_val, 0, kStrokeWeightMax},
};

// Opacity is a fraction from 0 to 1: a range value of 50 in the file is stored as 1.
const Row kOpacityRows[] = {
    {"opacity_set_values", Form::kList, &K::opacity_set_values, 0, 1},
    {"opacity_set_values_allowDups", Form::kFlag, &K::opacity_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::opacity_distribution},
    {"opacity_val_low", Form::kReal, &K::opacity_val_low, 0, 1},
    {"opacity_val_high", Form::kReal, &K::opacity_val_high, 0, 1},
    {"opacity_step", Form::kFlag, &K::opacity_step},
    {"opacity_step_val", Form::kReal, &K::opacity_step_val, 0, 1},
};

// Hue runs over a full turn from 0, saturation and brightness from 0 to 1, and each has its own
// range flag and step. The list holds colours, not numbers, and is the one form whose failed read
// makes the whole file fail.
const Row kColorRows[] = {
    {"color_set_values", Form::kColorList, &K::color_set_values},
    {"color_set_values_allowDups", Form::kFlag, &K::color_set_values_allowDups},
    {"distribution1", Form::kDistribution1, &K::color_distribution},
    {"colorH_rangeEnable", Form::kFlag, &K::colorH_rangeEnable},
    {"colorH_val_low", Form::kReal, &K::colorH_val_low, 0, T},
    {"colorH_val_high", Form::kReal, &K::colorH_val_high, 0, T},
    {"colorH_step", Form::kFlag, &K::colorH_step},
    {"colorH_step_val", Form::kReal, &K::colorH_step_val, 0, T},
    {"colorS_rangeEnable", Form::kFlag, &K::colorS_rangeEnable},
    {"colorS_val_low", Form::kReal, &K::colorS_val_low, 0, 1},
    {"colorS_val_high", Form::kReal, &K::colorS_val_high, 0, 1},
    {"colorS_step", Form::kFlag, &K::colorS_step},
    {"colorS_step_val", Form::kReal, &K::colorS_step_val, 0, 1},
    {"colorB_rangeEnable", Form::kFlag, &K::colorB_rangeEnable},
    {"colorB_val_low", Form::kReal, &K::colorB_val_low, 0, 1},
    {"colorB_val_high", Form::kReal, &K::colorB_val_high, 0, 1},
    {"colorB_step", Form::kFlag, &K::colorB_step},
    {"colorB_step_val", Form::kReal, &K::colorB_step_val, 0, 1},
    {"color_affect_fills", Form::kFlag, &K::color_affect_fills},
    {"color_affect_strokes", Form::kFlag, &K::color_affect_strokes},
    {"color_affect_whites", Form::kFlag, &K::color_affect_whites},
};

// The member is an integer although its line holds a real number; kRealFlag converts in both
// directions.
const Row kStackingRows[] = {
    {"stacking_respect_layers", Form::kRealFlag, &K::stacking_respect_layers},
};

// The two shadow positions share one layout; P is the key stem.
#define QX_POSITION_ROWS(P, distanceListMax)                                         \
  {#P "_method", Form::kMethodWord, &K::P##_method},                                 \
      {#P "D_set_values", Form::kList, &K::P##D_set_values, 0, distanceListMax},     \
      {#P "D_set_values_allowDups", Form::kFlag, &K::P##D_set_values_allowDups},     \
      {#P "A_set_values", Form::kList, &K::P##A_set_values, -T, T},                  \
      {#P "A_set_values_allowDups", Form::kFlag, &K::P##A_set_values_allowDups},     \
      {#P "D_distribution", Form::kInt, &K::P##D_distribution, 0, kDistributionMax}, \
      {#P "A_distribution", Form::kInt, &K::P##A_distribution, 0, kDistributionMax}, \
      {#P "A_rangeEnable", Form::kFlag, &K::P##A_rangeEnable},                       \
      {#P "D_rangeEnable", Form::kFlag, &K::P##D_rangeEnable},                       \
      {#P "D_val_low", Form::kReal, &K::P##D_val_low, 0, kShadowDistanceMax},        \
      {#P "D_val_high", Form::kReal, &K::P##D_val_high, 0, kShadowDistanceMax},      \
      {#P "A_val_low", Form::kReal, &K::P##A_val_low, -T, T},                        \
      {#P "A_val_high", Form::kReal, &K::P##A_val_high, -T, T},                      \
      {#P "D_step", Form::kFlag, &K::P##D_step},                                     \
      {#P "D_step_val", Form::kReal, &K::P##D_step_val, 0, kShadowDistanceMax},      \
      {#P "A_step", Form::kFlag, &K::P##A_step}, {                                   \
#P "A_step_val", Form::kReal, &K::P##A_step_val, 0, T                            \
  }

// Each stem expands to the same 17 rows, 34 in all; only the upper limit of the D list differs.
// Unlike the section tables, these rows have distribution keys of their own, so the values go
// straight into the record. They stand outside kSections and are searched separately.
const Row kPositionRows[] = {QX_POSITION_ROWS(leparam_qxblockshadowposition, kBlockShadowListMax),
                             QX_POSITION_ROWS(leparam_dropshadowposition, kShadowDistanceMax)};
#undef QX_POSITION_ROWS

// What one kind writes between its "kind" line and the end of its table: the optional method, then
// the rows.
struct Section {
  int32_t K::*method;  // null: the kind writes no "method" line
  std::span<const Row> rows;
};

// Indexed by the kind number, so the order must match that of the kinds. The last two write no
// method line, and the last has no rows either; the live-effect rows are written separately.
const Section kSections[kKindCount] = {
    {&K::rotation_method, kRotationRows},
    {&K::scaling_method, kScalingRows},
    {&K::offsetXY_method, kOffsetXYRows},
    {&K::offsetDA_method, kOffsetDARows},
    {&K::strokeweight_method, kStrokeWeightRows},
    {&K::opacity_method, kOpacityRows},
    {&K::color_method, kColorRows},
    {nullptr, kStackingRows},
    {nullptr, {}},
};

// The key stems of the twenty live-effect slots, in slot order.
constexpr std::string_view kSlotStems[kLiveEffectSlotCount] = {
    "leparam_tnbrightness",        "leparam_tncontrast",          "leparam_tnhue",
    "leparam_tnhueColorizing",     "leparam_tnsaturation",        "leparam_tnsaturationColorizing",
    "leparam_tnlightness",         "leparam_qxoffsetdistance",    "leparam_puckerbloat",
    "leparam_roughensizeAbsolute", "leparam_roughensizeRelative", "leparam_roughendetail",
    "leparam_nibwavesize",         "leparam_featherradius",       "leparam_innerglowblur",
    "leparam_innerglowopacity",    "leparam_outerglowblur",       "leparam_outerglowopacity",
    "leparam_dropshadowblur",      "leparam_dropshadowopacity"};

// The type of each slot (types 0..11, then 13..20).
int32_t typeOfSlot(int32_t slot) { return slot < kBlockShadowPositionType ? slot : slot + 1; }

// The prefixes that send a key to the section tables, in the order they are tested.
constexpr std::string_view kSectionPrefixes[] = {
    "rotation_", "scaling", "offset", "strokeweight_", "opacity_", "color", "stacking_"};

// ---- Small helpers ----

double clampTo(double value, double low, double high) {
  // The limits are ignored only when both are absent.
  return low == kNoLimit && high == kNoLimit ? value : std::clamp(value, low, high);
}

void clampList(std::vector<double>& values, double low, double high) {
  // There is no test for absent limits here, so the caller has to pass real ones.
  for (double& value : values) value = std::clamp(value, low, high);
}

// Low and high in order, the centre their midpoint.
void orderRange(double& low, double& centre, double& high) {
  // Low 30 and high 10 become 10 and 30 with a centre of 20. The centre is computed after the swap
  // and replaces whatever it held before.
  if (high < low) std::swap(low, high);
  centre = (low + high) / 2;
}

void writeKeyLine(QXFile& stream, const char* key) { stream.writeKey(key); }

// A line inside a block: a tab, then "key: ".
void writeBlockKey(QXFile& stream, const char* key) {
  // The file's key reader skips tabs, so an indented line left over from a broken block is still
  // recognised as a key.
  stream.write("\t", 1);
  stream.writeKey(key);
}

void writeMethodWord(QXFile& stream, int32_t method) {
  // Every value other than 1 is written as "range", so the file never holds a word that
  // readMethodWord would ignore.
  stream.writeLine(method == 1 ? "set_values" : "range");
}

// "range" 0, "set_values" 1, any other word leaves the method.
void readMethodWord(QXFile& stream, int32_t& method) {
  // The word is consumed even when it is unknown, which leaves the stream at the next line.
  const std::string word = readLineString(stream);
  if (word == "range") method = 0;
  if (word == "set_values") method = 1;
}

// A number of the file; "nan" counts as no number, since no clamp can bring it into a
// range (infinities clamp to the limits like any large value).
// A number that is not finite is no value: the field keeps what it held.
bool readNumber(QXFile& stream, int32_t& integer, double& real) {
  // On false the outputs may already hold the rejected number, so callers read into locals or give
  // up what they passed.
  return stream.readNumberLine(integer, real) && std::isfinite(real);
}

// Consumes the value behind a key nobody wants, so that reading can go on with the next key.
void dropNumberToken(QXFile& stream) {
  int32_t integer = 0;
  double real = 0;
  readNumber(stream, integer, real);
}

// A colour the format can hold: grey, four-colour or three-colour (linked or not). Other
// kinds would be written as blocks no reader accepts, ending the whole list there.
bool isWritableColor(const ColorEntry& colour) {
  return colour.kind == colorkind::kGray || colour.kind == colorkind::kFour ||
         colour.kind == colorkind::kThree;
}

bool readCount(QXFile& stream, int32_t& count) {
  char key[QXFile::kLineCapacity];
  // The count has to be the first line of the block; any other key ends the read at once.
  if (!stream.readKey(key) || std::strcmp(key, "count") != 0) return false;
  double real = 0;
  // The upper bound keeps a damaged count from driving the reading loops and growing the lists
  // without end.
  return readNumber(stream, count, real) && count >= 0 && count <= kListCountMax;
}

void writeRow(const KindSettings& record, QXFile& stream, const Row& row) {
  switch (row.form) {
    case Form::kList: {
      const auto& values = record.*std::get<std::vector<double> K::*>(row.field);
      // An empty list leaves no trace in the file, so on reading the record keeps the list it
      // started with.
      if (values.empty()) return;
      stream.writeSection(row.key);
      writeNumberList(stream, values);
      return;
    }
    case Form::kColorList: {
      const auto& colours = record.*std::get<std::vector<ColorEntry> K::*>(row.field);
      // As with number lists, an empty colour list writes neither a section line nor a count.
      if (colours.empty()) return;
      stream.writeSection(row.key);
      writeColorList(stream, colours);
      return;
    }
    case Form::kPoint:
      stream.writeSection(row.key);
      writeReferencePoint(stream, record.*std::get<RelativePoint K::*>(row.field));
      return;
    case Form::kReal:
      writeKeyLine(stream, row.key);
      stream.writeRealLine(record.*std::get<double K::*>(row.field));
      return;
    case Form::kRealFlag:
      writeKeyLine(stream, row.key);
      // The integer is converted to a real on the way out, so a 1 appears with decimals in the
      // file.
      stream.writeRealLine(record.*std::get<int32_t K::*>(row.field));
      return;
    case Form::kFlag:
      writeKeyLine(stream, row.key);
      // Any nonzero flag is written as true, so a stored 7 comes back as 1.
      stream.writeBoolLine(record.*std::get<int32_t K::*>(row.field) != 0);
      return;
    case Form::kMethodWord:
      writeKeyLine(stream, row.key);
      writeMethodWord(stream, record.*std::get<int32_t K::*>(row.field));
      return;
    case Form::kInt:
    case Form::kDistribution1:
    case Form::kDistribution2:
      writeKeyLine(stream, row.key);
      // Distributions are written straight from the record, although reading collects the numbered
      // ones in locals first.
      stream.writeIntLine(record.*std::get<int32_t K::*>(row.field));
      return;
  }
}

// Reads the value of one row's key into the record; a key that ended a block early goes
// to `strayKey`. False when a colour list did not read whole (the record keeps its list).
bool readRow(KindSettings& record, QXFile& stream, const Row& row, std::string& strayKey) {
  int32_t integer = 0;
  double real = 0;
  switch (row.form) {
    case Form::kList: {
      auto& values = record.*std::get<std::vector<double> K::*>(row.field);
      // The result is ignored on purpose of the format's leniency: a short number list keeps the
      // values read so far and does not fail the file.
      readNumberList(stream, values);
      return true;
    }
    case Form::kColorList:
      // A false result is passed on, and the caller remembers it for the result of the whole file.
      return readColorList(stream, record.*std::get<std::vector<ColorEntry> K::*>(row.field));
    case Form::kPoint:
      // A point cut short is accepted too. When "rotation_affect_objects" comes where
      // "orientation" was expected, that key goes out through strayKey and its value stays in the
      // stream for the main loop.
      readReferencePoint(stream, record.*std::get<RelativePoint K::*>(row.field), &strayKey);
      return true;
    case Form::kMethodWord:
      readMethodWord(stream, record.*std::get<int32_t K::*>(row.field));
      return true;
    case Form::kReal:
      // Without a usable number the field keeps its former value. Otherwise it is clamped, so an
      // opacity_val_high of 1.5 becomes 1.
      if (readNumber(stream, integer, real)) {
        record.*std::get<double K::*>(row.field) = clampTo(real, row.low, row.high);
      }
      return true;
    case Form::kRealFlag:
      if (readNumber(stream, integer, real)) {
        // A stored real beyond an integer's range (or no number) cannot become a flag word.
        record.*std::get<int32_t K::*>(row.field) =
            real == real ? static_cast<int32_t>(std::clamp(real, -2147483648.0, 2147483647.0)) : 0;
      }
      return true;
    case Form::kFlag:
    case Form::kInt:
    case Form::kDistribution1:
    case Form::kDistribution2:
      if (readNumber(stream, integer, real)) {
        // The clamp works on the integer part of the number. Flag rows have no limits and pass
        // through unchanged.
        const double kept = clampTo(integer, row.low, row.high);
        record.*std::get<int32_t K::*>(row.field) = static_cast<int32_t>(kept);
      }
      return true;
  }
  return true;
}

const Row* findRow(std::span<const Row> rows, std::string_view key) {
  for (const Row& row : rows) {
    // The numbered distribution keys occur in several tables, so a match here could pick the wrong
    // kind's member. They are therefore skipped, and readSettingsFile handles them itself.
    const bool pending = row.form == Form::kDistribution1 || row.form == Form::kDistribution2;
    if (!pending && key == row.key) return &row;
  }
  return nullptr;
}

const Row* findSectionRow(std::string_view key) {
  // All kinds are searched, not just the file's own, so a row is found even when its key comes
  // before the "kind" line.
  for (const Section& section : kSections) {
    if (const Row* row = findRow(section.rows, key)) return row;
  }
  return nullptr;
}

void writeLiveEffectParam(const KindSettings& record, QXFile& stream, int32_t slot) {
  const LiveEffectParam& entry = record.leparam_entries[slot];
  // The stem is copied into a string so that each key can be built by appending its ending;
  // readSlotKey later splits a key at the same place.
  const std::string stem(kSlotStems[slot]);
  stream.writeKey((stem + "_method").c_str());
  writeMethodWord(stream, entry.method);
  // The list block is left out when empty; the other seven keys of the slot are written
  // regardless.
  if (!entry.set_values.empty()) {
    stream.writeSection((stem + "_set_values").c_str());
    writeNumberList(stream, entry.set_values);
  }
  stream.writeKey((stem + "_set_values_allowDups").c_str());
  stream.writeBoolLine(entry.set_values_allowDups != 0);
  stream.writeKey((stem + "_distribution").c_str());
  stream.writeIntLine(entry.distribution);
  stream.writeKey((stem + "_val_low").c_str());
  stream.writeRealLine(entry.val_low);
  stream.writeKey((stem + "_val_high").c_str());
  stream.writeRealLine(entry.val_high);
  stream.writeKey((stem + "_step").c_str());
  stream.writeBoolLine(entry.step != 0);
  stream.writeKey((stem + "_step_val").c_str());
  stream.writeRealLine(entry.step_val);
}

void readLiveEffectParamKey(QXFile& stream, LiveEffectParam& entry, std::string_view rest,
                            double low, double high) {
  int32_t integer = 0;
  double real = 0;
  // The word and the list are handled first because they are not a single number; all other
  // endings share the one read below.
  if (rest == "method") return readMethodWord(stream, entry.method);
  if (rest == "set_values") {
    readNumberList(stream, entry.set_values);
    return;
  }
  // The number is consumed before the ending is tested, so an unknown ending is skipped together
  // with its value.
  if (!readNumber(stream, integer, real)) return;
  if (rest == "distribution") entry.distribution = std::clamp(integer, 0, kDistributionMax);
  if (rest == "set_values_allowDups") entry.set_values_allowDups = integer;
  if (rest == "step") entry.step = integer;
  if (rest == "val_low") entry.val_low = std::clamp(real, low, high);
  if (rest == "val_high") entry.val_high = std::clamp(real, low, high);
  // The step starts at 0 even where the slot's range may go below it, so a step of -5 becomes 0.
  if (rest == "step_val") entry.step_val = std::clamp(real, 0.0, high);
}

// A key of a live-effect slot ("stem_rest"): true when it was one.
bool readSlotKey(KindSettings& record, QXFile& stream, std::string_view key) {
  for (int32_t slot = 0; slot < kLiveEffectSlotCount; ++slot) {
    const std::string_view stem = kSlotStems[slot];
    // The underscore test keeps stems apart that begin alike: "leparam_tnhueColorizing_step"
    // starts with "leparam_tnhue", but a "C" follows there, so the search goes on to the right
    // slot. The size test comes first and keeps the index inside the key.
    if (key.size() > stem.size() && key.starts_with(stem) && key[stem.size()] == '_') {
      // The limits go by type, not by slot: slot 12 takes those of type 13.
      const int32_t type = typeOfSlot(slot);
      readLiveEffectParamKey(stream, record.leparam_entries[slot], key.substr(stem.size() + 1),
                             leParamMinimum(type), leParamMaximum(type));
      return true;
    }
  }
  return false;
}

void normaliseShadowPosition(std::vector<double>& distances, double& dLow, double& dCentre,
                             double& dHigh, std::vector<double>& angles, double& aLow,
                             double& aCentre, double& aHigh, int32_t& dEnabled, int32_t& aEnabled,
                             double distanceListMax) {
  // Each range is put in order and its centre derived again from the two ends.
  orderRange(dLow, dCentre, dHigh);
  clampList(distances, 0, distanceListMax);
  orderRange(aLow, aCentre, aHigh);
  // With both ranges off there would be nothing left to vary, so both are switched on. If just one
  // is off, it stays off.
  if (dEnabled == 0 && aEnabled == 0) dEnabled = aEnabled = 1;
  clampList(angles, -kFullTurn, kFullTurn);
}

// Keeps the first of each run of equal colours.
void dropRepeatedColors(std::vector<ColorEntry>& colours) {
  // Only neighbours are compared: A, A, B, A becomes A, B, A. Equal colours have to stand side by
  // side, as in a sorted list, for all repeats to go.
  auto end = std::unique(colours.begin(), colours.end(), colorEntriesEqual);
  colours.erase(end, colours.end());
}

// A list read from a file as the panel holds it: linked colours found again in the
// document by their names, the others in the document's colour model, in the panel's order.
// Without the host's colour conversion (no host at all) the list stays as it was read.
void fitColorsToDocument(std::vector<ColorEntry>& colours) {
  if (colours.empty() || !sAIColorConversion) return;
  // Model 1 selects RGB; every other value leads to CMYK.
  const bool rgb = pluginbase::colorEnvironment().documentColorModel == 1;
  for (ColorEntry& colour : colours) {
    // Links are looked up before the conversion, and only when the host offers its custom colours.
    if (colour.hasCustomColor() && sAICustomColor) qxartkit::relinkByName(colour);
    if (rgb) qxartkit::toRGBKeepingCustom(colour);
    else qxartkit::toCMYKKeepingCustom(colour);
  }
  // Sorting comes last, so the order rests on the converted values.
  qxartkit::sortColorList(colours);
}

}  // namespace settingsfile

using namespace settingsfile;

// ---- Files ----

namespace {

// A key: blanks skipped, up to its colon, at most kKeyMax characters; false at the end of
// the file or at a key too long.
bool readKey(QXFile& stream, std::string& key) {
  char c = 0;
  // Line ends count as blanks too, so empty lines and the LF left by readLineString are passed
  // over.
  do {
    if (!stream.readExact(&c, 1)) return false;
  } while (c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n');
  while (c != ':') {
    // Characters are appended, so the caller has to pass an empty string.
    key.push_back(c);
    // A key of exactly kKeyMax characters is still accepted when its colon follows. One character
    // more gives false, which readSettingsFile treats like the end of the file.
    if (key.size() > kKeyMax || !stream.readExact(&c, 1)) return false;
  }
  return true;
}

}  // namespace

void writeSettingsFile(const KindSettings& record, QXFile& stream) {
  // A kind out of range is pulled to the nearest valid one, since it indexes both the keywords and
  // the sections: -1 is written as kind 0.
  const int32_t kind = std::clamp(record.kind, 0, kKindCount - 1);
  stream.writeKey("kind");
  stream.writeLine(std::string(kindKeywords[kind]).c_str());
  const Section& section = kSections[kind];
  // The method is written before the rows under the same key for every kind that has one; the
  // reader collects it apart from the record.
  if (section.method != nullptr) {
    stream.writeKey("method");
    writeMethodWord(stream, record.*section.method);
  }
  for (const Row& row : section.rows) writeRow(record, stream, row);
  // The other kinds are complete here; everything below belongs to live effects.
  if (kind != kLiveEffect) return;
  stream.writeKey("leparam_type");
  stream.writeLine(std::string(liveEffectTypeName(record.leparam_type)).c_str());
  // All slots are written whatever type is chosen, so the values of the other effects survive
  // saving and loading.
  for (int32_t slot = 0; slot < kLiveEffectSlotCount; ++slot) {
    writeLiveEffectParam(record, stream, slot);
  }
  for (const Row& row : kPositionRows) writeRow(record, stream, row);
}

int32_t readSettingsFile(KindSettings& record, QXFile& stream) {
  // The kind is reset even if the read fails later, so a caller that must keep its settings passes
  // a temporary record, as loadNamedSetting does.
  record.kind = 0;
  // Method and numbered distributions have the same keys in every kind, so they wait in locals
  // until the whole file is read and the kind is settled.
  int32_t method = 0;
  int32_t distribution[2] = {0, 0};
  bool kindSeen = false;
  bool whole = true;  // every colour list read whole
  std::string strayKey;  // a key that ended a block, read again as the next key
  for (;;) {
    std::string key;
    // A key handed back by a broken point block is used before anything more is read, because the
    // stream already stands at its value.
    if (!strayKey.empty()) {
      key = std::move(strayKey);
      strayKey.clear();
    } else if (!readKey(stream, key)) {
      // The end of the file is the normal way out; what was read so far is then judged below.
      break;
    }

    if (key == "kind") {
      const std::string word = readLineString(stream);
      const auto found = std::find(kindKeywords.begin(), kindKeywords.end(), word);
      // An unknown word does not count as a kind, so a file with no other "kind" line is refused
      // at the end.
      if (found != kindKeywords.end()) {
        record.kind = static_cast<int32_t>(found - kindKeywords.begin());
        kindSeen = true;
      }
    } else if (key == "method") {
      readMethodWord(stream, method);
    } else if (key == "distribution1" || key == "distribution2") {
      int32_t integer = 0;
      double real = 0;
      if (readNumber(stream, integer, real)) {
        // The last character gives the index: "distribution1" goes to 0 and "distribution2" to 1.
        distribution[key.back() - '1'] = std::clamp(integer, 0, kDistributionMax);
      }
    } else if (std::any_of(std::begin(kSectionPrefixes), std::end(kSectionPrefixes),
                           [&](std::string_view prefix) { return key.starts_with(prefix); })) {
      // The row is read before the earlier result is looked at; the other way round, one failed
      // list would leave the values of all later rows unread. A key with a known prefix but no row
      // just loses its number.
      if (const Row* row = findSectionRow(key))
        whole = readRow(record, stream, *row, strayKey) && whole;
      else dropNumberToken(stream);
    } else if (key == "leparam_type") {
      const std::string word = readLineString(stream);
      for (int32_t type = 0; type < kLiveEffectTypeCount; ++type) {
        // A name that matches no type leaves the type as it was, and an empty word is never
        // compared.
        if (!word.empty() && liveEffectTypeName(type) == word) record.leparam_type = type;
      }
    } else if (readSlotKey(record, stream, key)) {
    } else if (const Row* row = findRow(kPositionRows, key)) {
      // The position keys come after the slot keys and can fail the file in the same way as
      // section rows.
      whole = readRow(record, stream, *row, strayKey) && whole;
    } else {
      // Unknown keys are skipped with their number, so they do not stop the read.
      dropNumberToken(stream);
    }
  }
  // Without a kind the collected method and distributions have no section to go to, so the read
  // fails before normalising.
  if (!kindSeen) return -1;
  normaliseSection(record, method, distribution[0], distribution[1]);
  // A broken colour list is reported only now, after everything else has been read and normalised.
  return whole ? 0 : -1;
}

}  // namespace scatterly
