// The parameter records of Vestora's own live effects, with their dictionary keys,
// constructor values, resets and change tests, and two small records shared with the
// settings files and the Parameter Editor.
//
// Flags are 32-bit (0 false, 1 true), enumerations and counts signed 32-bit, reals
// 64-bit; colours are ParamColor records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "plugin_base/ParamColor.h"
#include "products/shared/PreferenceTable.h"
#include "products/shared/SettingsFolders.h"
#include "vestora/helpers/GradientRamp.h"

namespace vestora {

using pluginbase::ParamColor;

using qxshared::clearGradient;

// The twenty-six fields run in the same order as kKeys, so the first key belongs to distance and
// the last, "groupsascompound", to groupsAsCompound. A field added, moved or removed needs the
// same change at the same place in the table. The numbers and flags start from the initialisers
// here; the four ParamColor members have none and depend on construction.
struct OffsetParams {
  double distance = 12;
  int32_t distanceIsTotal = 0;
  int32_t bothSides = 0;
  int32_t cornerType = 1;
  // A whole number, so a limit such as 10.5 loses its fraction when it is stored here.
  int32_t miterLimit = 10;
  int32_t positioning = 2;
  int32_t stepCount = 1;
  int32_t loopsInvert = 1;
  int32_t useEasing = 0;
  double easingValue = 0.75;
  int32_t useRandomization = 0;
  // An integer that starts at 50, while easingValue and opacityValue are reals that start at 0.75
  // and 1. Code that handles the three alike has to convert between types.
  int32_t randomizationValue = 50;
  int32_t randomSeed = 0;
  int32_t useOpacity = 0;
  double opacityValue = 1;
  int32_t knockoutGroup = 0;
  int32_t strokeOp = 0;
  // Chooses between the two colours that follow: strokeColor at 0, strokeGradient at 1. Two
  // records that both hold 0 here and differ only in strokeGradient therefore compare equal.
  int32_t strokeColorFromGradient = 0;
  ParamColor strokeColor;
  ParamColor strokeGradient;
  double strokeWeight = 1;
  int32_t fillOp = 0;
  // The same choice for the fill. The settings text leaves out a gradient block whose flag is 0,
  // so a gradient held while this is 0 is not kept in a saved setting.
  int32_t fillColorFromGradient = 0;
  ParamColor fillColor;
  ParamColor fillGradient;
  int32_t groupsAsCompound = 1;

  // Dictionary keys, in field order.
  static constexpr const char* kKeys[] = {"distance",
                                          "distanceistotal",
                                          "bothsides",
                                          "cornertype",
                                          "miterlimit",
                                          "positioning",
                                          "stepcount",
                                          "loopsinvert",
                                          "useeasing",
                                          "easingvalue",
                                          "userandomization",
                                          "randomizationvalue",
                                          "randomseed",
                                          "useopacity",
                                          "opacityvalue",
                                          "knockoutgroup",
                                          "strokeop",
                                          "strokecolorfromgradient",
                                          "strokecolor",
                                          "strokegradient",
                                          "strokeweight",
                                          "fillop",
                                          "fillcolorfromgradient",
                                          "fillcolor",
                                          "fillgradient",
                                          "groupsascompound"};

  // Declaring a constructor means the record is not an aggregate: it is built with its defaults
  // and then assigned by field name, not from a braced list of values.
  OffsetParams();
  void reset();
  // The colour a flag does not select is not compared.
  bool operator==(const OffsetParams& other) const;
};

// Fourteen fields, matched by position with the fourteen entries of kKeys. Lengths, angles and
// fractions are plain reals, so nothing in the types stops one being assigned to another.
struct BlockShadowParams {
  int32_t fixedVP = 0;
  // The default pair agrees with the default angle: the direction from the origin to (8192, -8192)
  // is atan2(-8192, 8192), which is -45 degrees.
  double vpX = 8192;
  double vpY = -8192;
  double length = 72;
  double angle = -45;
  double scale = 1;
  int32_t useGap = 0;
  double gapValue = 0.25;
  int32_t shadowStrokes = 1;
  ParamColor shadowColor;
  int32_t blendMode = 0;
  double opacity = 1;
  int32_t useArtworkColor = 0;
  int32_t consumeFill = 0;

  // Spelling and capitals do not follow the field names: vpX is stored as "VPX" and useGap as
  // "usegap". A key worked out from a field name would miss the stored entry.
  static constexpr const char* kKeys[] = {"fixedVP",         "VPX",         "VPY",       "length",
                                          "angle",           "scale",       "usegap",    "gapvalue",
                                          "shadowstrokes",   "shadowcolor", "blendmode", "opacity",
                                          "useartworkcolor", "consumefill"};

  BlockShadowParams();
  void reset();
  bool operator==(const BlockShadowParams& other) const;
};

// Thirty fields in the order of kKeys. The record declares no operator==, so unlike the two
// records above it cannot be tested for a change with ==.
struct ArchitectParams {
  int32_t extendCurved = 1;
  int32_t extendStraight = 1;
  // Off by default, as is extendOnlyIfLength, so the angle, tolerance and length values beside
  // these two flags hold usable defaults before either is switched on.
  int32_t extendOnlyIf = 0;
  double extendOnlyIfAngle = 0;
  double extendOnlyIfAngleTol = 1;
  int32_t extendOnlyIfAngleIgnore180 = 1;
  int32_t extendOnlyIfLength = 0;
  double extendOnlyIfLengthVal = 1;
  int32_t extendSmooth = 1;
  int32_t extendCorner = 1;
  int32_t extendEndpoints = 1;
  int32_t extendCPHoles = 1;
  int32_t positioning = 2;
  // Stored under the key "length", not "lengthMode"; the two amounts after it have keys of their
  // own.
  int32_t lengthMode = 0;
  double lengthAbsVal = 72;
  // A new record has 0.5 here and a reset one 0.25, so constructing a record and calling reset()
  // are not interchangeable.
  double lengthRelVal = 0.5;
  int32_t strokeOp = 3;
  ParamColor strokeColor;
  double strokeWeight = 1;
  int32_t extendAsType = 0;
  int32_t terminusType = 0;
  int32_t terminusDashCount = 3;
  int32_t terminusLengthMode = 0;
  double terminusLengthAbsVal = 36;
  double terminusLengthRelVal = 0.5;
  int32_t randomize = 0;
  int32_t seed = 0;
  double lengthVariation = 0.5;
  double dashCountVariation = 0.5;
  double extensionProb = 0.5;

  // Capitals vary within the table: "dashCountVariation" stands between "lengthvariation" and
  // "extensionprob". These strings identify stored values, so tidying one would leave entries
  // written under the old spelling unread.
  static constexpr const char* kKeys[] = {"extendCurved",
                                          "extendStraight",
                                          "extendOnlyIf",
                                          "extendOnlyIfAngle",
                                          "extendOnlyIfAngleTol",
                                          "extendOnlyIfAngleIgnore180",
                                          "extendOnlyIfLength",
                                          "extendOnlyIfLengthVal",
                                          "extendSmooth",
                                          "extendCorner",
                                          "extendEndpoints",
                                          "extendCPHoles",
                                          "positioning",
                                          "length",
                                          "lengthAbsVal",
                                          "lengthRelVal",
                                          "strokeOp",
                                          "strokeColor",
                                          "strokeWeight",
                                          "extendAsType",
                                          "terminusType",
                                          "terminusDashCount",
                                          "terminusLengthMode",
                                          "terminusLengthAbsVal",
                                          "terminusLengthRelVal",
                                          "randomize",
                                          "seed",
                                          "lengthvariation",
                                          "dashCountVariation",
                                          "extensionprob"};

  ArchitectParams();
  void reset();  // as constructed, but the relative length is 0.25
};

// The first ten fields are five pairs, a real amount followed by its integer profile, and each
// profile starts at 0. The record has neither reset() nor operator==; assigning a newly
// constructed record restores the defaults.
struct SplatterParams {
  double density = 1;
  int32_t densityProfile = 0;
  double size = 6;
  int32_t sizeProfile = 0;
  double throwDistance = 16;
  int32_t throwProfile = 0;
  double spreadAngle = 0.5;
  int32_t spreadProfile = 0;
  double angleOffset = 0;
  int32_t angleProfile = 0;
  double curvatureBias = 0.5;
  int32_t curvatureAveraging = 1;
  double shaping = 0.3;
  int32_t positioning = 0;
  int32_t fillOp = 1;
  ParamColor fillColor;
  double fillOpacity = 1;
  int32_t seed = 0;

  // Eighteen keys for eighteen fields, in field order. The array takes its length from this list,
  // so the compiler does not notice a field without a key.
  static constexpr const char* kKeys[] = {
      "density",       "densityProfile",     "size",          "sizeProfile", "throwDistance",
      "throwProfile",  "spreadAngle",        "spreadProfile", "angleOffset", "angleProfile",
      "curvatureBias", "curvatureAveraging", "shaping",       "positioning", "fillOp",
      "fillColor",     "fillOpacity",        "seed"};

  SplatterParams();
};

// No constructor is declared: the numbers come from the initialisers and the ramp from
// GradientRamp's own constructor.
struct CurvatureVisualizerParams {
  double scale = 1000;
  int32_t limitLength = 0;
  double limitLengthVal = 200;
  // The size is 136 bytes of header, midpoints and positions plus eight stops of 344 bytes. A
  // change to ParamColor's layout would therefore alter this stored entry, and the size assertion
  // beside GradientRamp stops such a build.
  GradientRamp colorScheme;  // written as a binary entry of its 2888 bytes
  int32_t colorAbsolute = 1;
  double colorAbsoluteVal = 200;
  double opacity = 1;
  int32_t quality = 5;
  int32_t positioning = 0;
  int32_t grouping = 0;

  static constexpr const char* kKeys[] = {"scale",       "limitlength",   "limitlengthval",
                                          "colorscheme", "colorabsolute", "colorabsoluteval",
                                          "opacity",     "quality",       "positioning",
                                          "grouping"};
};

// One file of an effect's settings-file list (the shared tier's record).
using qxshared::SettingsFileEntry;

// One parameter of the Parameter Editor's catalogue.
struct EffectParamInfo {
  std::string displayName;
  // clear() keeps this, so a record that is reused still names its previous parameter until a new
  // key is assigned.
  std::string key;
  // 0 boolean, 1 real, 2 choice stored as a real, 3 integer, 4 enumeration, 5 colour,
  // 6 text (the catalogue's paramtype)
  int32_t valueType = 0;
  int32_t unit = 0;  // 0 none, 1 distance, 2 percent, 3 angle
  double displayFactor = 1;
  double secondFactor = 1;
  // 0 number field, 1 with suffix, 2 popup list, 3 radio pair, 4 colour swatch,
  // 5 reference point (the catalogue's paramcontrol)
  int32_t controlKind = 0;
  std::string suffix;
  // Both start at 0, which as a range would admit the single value 0, so an entry needs its limits
  // set before they are used for clamping.
  double minimum = 0, maximum = 0;
  std::vector<std::string> choiceNames;
  std::vector<int32_t> choiceValues;
  std::vector<int32_t> choiceValues2;
  std::vector<int32_t> furtherList;
  int32_t suffixFlag = 0;
  std::string alternateKey;
  double alternateFactor = 1;
  // A vector of the type still being defined, which std::vector permits since C++17 but a plain
  // member or array would not. Copying an entry copies the whole tree below it.
  std::vector<EffectParamInfo> subEntries;

  // Keeps the names, key, types, unit, control, suffix text and limits.
  void clear();
};

// Taking the text by value means the copy exists before the list can grow, so passing an element
// of the same list works even when its storage moves.
void pushBackString(std::vector<std::string>& list, std::string text);

}  // namespace vestora
