// Every row of the live-effect catalogue, entry by entry, against the contract with the
// effects' parameter dictionaries written out here: names, keys, value types, controls,
// units and ranges, factors, suffixes, the per-length flag, alternate keys and the choice
// names. A one-field slip in any entry fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vestora/explorer/catalogue/EffectCatalogue.h"

namespace vestora {
namespace {

using namespace paramtype;
using namespace paramcontrol;
// Types and controls are usable unqualified through the two using directives above, but units come
// in through these aliases, so a row that needs a fifth unit needs a new alias here or the
// qualified name. They are int32_t to match the unit member they initialise.
constexpr int32_t uNone = paramunit::kNone, uDistance = paramunit::kDistance,
                  uPercent = paramunit::kPercent, uAngle = paramunit::kAngle;

// One expected parameter. The rows fill it by position, so the member order here is the column
// order of the table, and moving or inserting a member shifts the values in the rows. Drop
// Shadow's Opacity, for example, ends "0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}": minimum 0,
// maximum 1, displayFactor 100, stepFactor 1, then suffix, perLength 0, alternateKey,
// alternateFactor 1 and no names.
struct Entry {
  // One entry uses the null, "saturationdistribution" in the Color Randomizer row. Give a real
  // name wherever the wording is part of the contract, since a null gives up the check of the
  // text.
  const char* name;  // null: the display name is the catalogue's own choice
  // Case counts: Twist has "angle" where Scribble has "Angle". The same display name can also
  // stand for different keys, as "Color" is "gclr" in Inner Glow and "sclr" in Outer Glow, so
  // don't copy a key from a similar row.
  const char* key;
  // All three are plain int32_t, so the compiler doesn't notice two of them swapped. The type
  // doesn't settle the control either: kEnumeration appears with kPopupList, kRadioPair and
  // kReferencePoint, so both have to be stated for each entry.
  int32_t type, control, unit;
  // Written and compared as they stand, with no displayFactor applied: Drop Shadow's Opacity runs
  // from 0 to 1 beside a factor of 100, while its Darkness runs from 0 to 100 beside a factor of
  // 1. Entries of other types hold 0.0 twice to keep the columns in step.
  double minimum, maximum;  // Real and Integer entries only
  // The two sit side by side with the same type, so a swap compiles and shows up only as a failed
  // comparison. stepFactor is 1.0 throughout the table, while displayFactor differs in a few rows,
  // such as the 100.0 of the opacities.
  double displayFactor, stepFactor;
  // Roughen's Detail has "/in" here, and it is also the entry whose control is
  // kNumberFieldWithSuffix. The control and the text are separate columns, so a new entry of that
  // kind has to set both.
  const char* suffix;
  // Compared with the catalogue's suffixFlag, which has a different name. It is 1 for Roughen's
  // Detail, the entry with the "/in" suffix, and 0 for the others.
  int32_t perLength;
  // A second dictionary key for the same parameter. Transform names one for its two scales and its
  // rotation, for example "scaleH_Factor" beside "scaleH_Percent", and Shape names "DisplayString"
  // for its shape type.
  const char* alternateKey;
  // The factor that goes with alternateKey: 0.01 for Transform's two scales. A factor of 1.0
  // doesn't by itself mean that there is no alternate key, since Shape's "DisplayString" has 1.0
  // as well.
  double alternateFactor;
  // The choices in their catalogue order, since comparing vectors checks order and length as well
  // as text. Booleans list "True" before "False", and reference points list nine names row by row
  // from "NW" to "SE". A popup can have an empty list here, as "symbolname" does.
  std::vector<std::string> names;
};
// One expected effect. Nothing here says where the effect stands in the catalogue: its place in
// kRows does, so the rows have to keep the catalogue's order.
struct Row {
  // Can differ widely from the title shown to the user: the Fuzzy Mask effect is displayed as
  // "Feather", and "BRVGColorRandomizer" as "Color Randomizer". Both are checked, so changing a
  // title must leave this one alone.
  const char* effectName;
  // Does double duty: it is an expected value and also the label that failures inside this row
  // carry.
  const char* displayName;
  // In the catalogue's parameter order, as entry i is held against parameter i. Two parameters
  // exchanged in the catalogue fail at both places even if each is correct in itself.
  std::vector<Entry> entries;
};

// clang-format off
const std::vector<Row> kRows = {
    {"Adobe Roughen", "Roughen", {
        {"Size (Absolute)", "asiz", kReal, kNumberField, uDistance, 0.0, 7200.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Size (Relative)", "size", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Size Type", "absoluteness", kRealChoice, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Relative", "Absolute"}},
        {"Detail", "dtal", kReal, kNumberFieldWithSuffix, uNone, 0.0, 100.0, 1.0, 1.0, "/in", 1, "", 1.0, {}},
        {"Points Type", "roundness", kRealChoice, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Corner", "Smooth"}},
    }},
    {"Adobe Zigzag", "Zig Zag", {
        {"Size (Absolute)", "amount", kReal, kNumberField, uDistance, 0.0, 7200.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Size (Relative)", "relAmount", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Size Type", "absoluteness", kRealChoice, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Relative", "Absolute"}},
        {"Ridges per Segment", "ridges", kReal, kNumberField, uNone, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Points Type", "roundness", kRealChoice, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Corner", "Smooth"}},
    }},
    {"Adobe Twirl", "Twist", {
        {"Angle", "angle", kReal, kNumberField, uAngle, -3600.0, 3600.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Offset Path", "Offset Path", {
        {"Offset", "ofst", kReal, kNumberField, uDistance, -16000.0, 16000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Join Type", "jntp", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Round", "Bevel", "Miter"}},
        {"Miter Limit", "mlim", kReal, kNumberField, uNone, -16000.0, 16000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Drop Shadow", "Drop Shadow", {
        {"Mode", "blnd", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Normal", "Multiply", "Screen", "Overlay", "Soft Light", "Hard Light", "Color Dodge", "Color Burn", "Darken", "Lighten", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity"}},
        {"Opacity", "opac", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"X Offset", "horz", kReal, kNumberField, uDistance, -1000.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Y Offset", "vert", kReal, kNumberField, uDistance, -1000.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Blur", "blur", kReal, kNumberField, uDistance, 0.0, 144.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Color Source", "csrc", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Color", "Darkness"}},
        {"Color", "sclr", kColour, kColourSwatch, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Darkness", "dark", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Fuzzy Mask", "Feather", {
        {"Radius", "Radius", kReal, kNumberField, uDistance, 0.2, 250.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Inner Glow", "Inner Glow", {
        {"Mode", "blnd", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Normal", "Multiply", "Screen", "Overlay", "Soft Light", "Hard Light", "Color Dodge", "Color Burn", "Darken", "Lighten", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity"}},
        {"Color", "gclr", kColour, kColourSwatch, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Opacity", "opac", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Blur", "blur", kReal, kNumberField, uDistance, 0.0, 144.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Type", "gtyp", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Center", "Edge"}},
    }},
    {"Adobe Outer Glow", "Outer Glow", {
        {"Mode", "blnd", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Normal", "Multiply", "Screen", "Overlay", "Soft Light", "Hard Light", "Color Dodge", "Color Burn", "Darken", "Lighten", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity"}},
        {"Color", "sclr", kColour, kColourSwatch, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Opacity", "opac", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Blur", "blur", kReal, kNumberField, uDistance, 0.0, 144.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe PSL Gaussian Blur", "Gaussian Blur", {
        {"Blur", "blur", kReal, kNumberField, uDistance, 0.1, 250.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Transform", "Transform", {
        {"Scale Horizontal", "scaleH_Percent", kReal, kNumberField, uPercent, -4000.0, 4000.0, 1.0, 1.0, "", 0, "scaleH_Factor", 0.01, {}},
        {"Scale Vertical", "scaleV_Percent", kReal, kNumberField, uPercent, -4000.0, 4000.0, 1.0, 1.0, "", 0, "scaleV_Factor", 0.01, {}},
        {"Move Horizontal", "moveH_Pts", kReal, kNumberField, uDistance, -4000.0, 4000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Move Vertical", "moveV_Pts", kReal, kNumberField, uDistance, -4000.0, 4000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Rotate Angle", "rotate_Degrees", kReal, kNumberField, uAngle, -360.0, 360.0, 1.0, 1.0, "", 0, "rotate_Radians", 0.017453292519943295, {}},
        {"Transform Objects", "transformObjects", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Transform Patterns", "transformPatterns", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Scale Strokes & Effects", "scaleLines", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Reflect X", "reflectX", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Reflect Y", "reflectY", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Random", "randomize", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Transform Point", "pinPoint", kEnumeration, kReferencePoint, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"}},
        {"Copies", "numCopies", kInteger, kNumberField, uNone, 0.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Punk and Bloat", "Pucker & Bloat", {
        {"Distortion Factor", "d_factor", kReal, kNumberField, uPercent, -200.0, 200.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Scribble Fill", "Scribble", {
        {"Angle", "Angle", kReal, kNumberField, uAngle, -360.0, 360.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Path Overlap", "EdgeOverlap", kReal, kNumberField, uDistance, -1000.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Path Overlap Variation", "EdgeOverlapVariation", kReal, kNumberField, uDistance, 0.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Stroke Width", "StrokeWidth", kReal, kNumberField, uDistance, 0.01, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Curviness", "Scribbliness", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Curviness Variation", "ScribbleVariation", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Spacing", "Spacing", kReal, kNumberField, uDistance, 0.01, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Spacing Variation", "SpacingVariation", kReal, kNumberField, uDistance, 0.0, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"Adobe Shape Effects", "Shape", {
        {"Shape Type", "Shape", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "DisplayString", 1.0, {"Rectangle", "Rounded Rectangle", "Ellipse"}},
        {"Size Type", "Absolute", kRealChoice, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Relative", "Absolute"}},
        {"Width (Absolute)", "AbsWidth", kReal, kNumberField, uDistance, 0.001, 16383.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Height (Absolute)", "AbsHeight", kReal, kNumberField, uDistance, 0.001, 16383.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Extra Width (Relative)", "RelWidth", kReal, kNumberField, uDistance, -16000.0, 16000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Extra Height (Relative)", "RelHeight", kReal, kNumberField, uDistance, -16000.0, 16000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Corner Radius", "CornerRadius", kReal, kNumberField, uDistance, -32768.0, 32767.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"BRVGStipple", "Stipple", {
        {"Density", "density", kReal, kNumberField, uPercent, 0.01, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Quality", "quality", kReal, kNumberField, uNone, 1.0, 11.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Clip to Object", "cliptoobject", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Dot Size", "dotsize", kReal, kNumberField, uDistance, 0.1, 1000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Dot Roundness", "dotround", kInteger, kNumberField, uNone, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Dot Detail", "dotdetail", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Low", "Medium", "High", "Very High"}},
        {"Color", "color", kColour, kColourSwatch, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Color is Sampled", "colorsampled", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
    }},
    {"BRVGSymbolStipple", "Symbol Stipple", {
        {"Density", "density", kReal, kNumberField, uPercent, 0.01, 10000.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Quality", "quality", kReal, kNumberField, uNone, 1.0, 11.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Clip to Object", "cliptoobject", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Symbol Name", "symbolname", kText, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Include Variants", "includevariants", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Overall Scale", "scale", kReal, kNumberField, uPercent, 0.1, 10000.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Vary Scale", "varyscale", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Vary Scale Amount", "varyscaleval", kReal, kNumberField, uNone, 1.0, 20.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Overall Rotation", "rotation", kReal, kNumberField, uAngle, -360.0, 360.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Vary Rotation", "varyrotation", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Vary Rotation Amount", "varyrotationval", kReal, kNumberField, uNone, 0.0, 360.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Rotation Follows Paths", "followpaths", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Follows Paths Ignores", "followpathsignore", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Follow Paths Ignore Type", "followpathsignoretype", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Largest Path", "Fill/Strokes Paths"}},
        {"Colorize", "colorize", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Color", "color", kColour, kColourSwatch, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Color is Sampled", "colorsampled", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Depth Sort", "depthsort", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Depth Sort Type", "depthsorttype", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"X-coordinate", "Y-coordinate", "Distance From Point"}},
        {"Depth Sort From Point", "depthsortptorientation", kEnumeration, kReferencePoint, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"}},
        {"Depth Sort Strength", "depthsortstrength", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Depth Sort Reverse Order", "depthsortreverse", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
    }},
    {"BRVGColorRandomizer", "Color Randomizer", {
        {"Hue Variation", "huevariation", kInteger, kNumberField, uNone, 0.0, 180.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Hue Quantize", "huequantize", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Hue Quantize Values", "huequantizeval", kInteger, kNumberField, uNone, 2.0, 360.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Hue Distribution", "huedistribution", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Linear", "Gaussian"}},
        {"Saturation Variation", "saturationvariation", kInteger, kNumberField, uNone, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Saturation Variation Mode", "saturationvariationmode", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Desaturate & Saturate", "Desaturate Only", "Saturate Only"}},
        {"Saturation Quantize", "saturationquantize", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Saturation Quantize Values", "saturationquantizeval", kInteger, kNumberField, uNone, 2.0, 200.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {nullptr, "saturationdistribution", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Linear", "Gaussian"}},
        {"Lightness Variation", "lightnessvariation", kInteger, kNumberField, uNone, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Lightness Variation Mode", "lightnessvariationmode", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Darken & Lighten", "Darken Only", "Lighten Only"}},
        {"Lightness Quantize", "lightnessquantize", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Lightness Quantize Values", "lightnessquantizeval", kInteger, kNumberField, uNone, 2.0, 200.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Lightness Distribution", "lightnessdistribution", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Linear", "Gaussian"}},
        {"Grouping Level", "groupinglevel", kInteger, kNumberField, uNone, 0.0, 29.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"HSLuv", "usehsluv", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Apply to Strokes", "affectstrokes", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Apply to Fills", "affectfills", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type", "filterbytype", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Path", "filtertypepath", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Text", "filtertypetext", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Image", "filtertypeimage", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Mesh", "filtertypemesh", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Symbol", "filtertypesymbol", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Index", "filterbyindex", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Index Mode", "filterindexmode", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"First", "Last", "First or Last", "Odd", "Even", "Pattern", "Randomly"}},
        {"Index First Count", "filterindexfirstcount", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Last Count", "filterindexlastcount", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Init Skip", "filterindexpatterninitskip", kInteger, kNumberField, uNone, 0.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Match", "filterindexpatternmatch", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Skip", "filterindexpatternskip", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Randomly Value", "filterindexrandomval", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"BRVGOpacityRandomizer", "Opacity Randomizer", {
        {"Variation", "variation", kInteger, kNumberField, uNone, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Step", "step", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Step Value", "stepval", kInteger, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Distribution", "distribution", kEnumeration, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Linear", "Gaussian"}},
        {"Grouping Level", "groupinglevel", kInteger, kNumberField, uNone, 0.0, 29.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Filter by Type", "filterbytype", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Path", "filtertypepath", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Text", "filtertypetext", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Image", "filtertypeimage", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Mesh", "filtertypemesh", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Type: Symbol", "filtertypesymbol", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Index", "filterbyindex", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Filter by Index Mode", "filterindexmode", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"First", "Last", "First or Last", "Odd", "Even", "Pattern", "Randomly"}},
        {"Index First Count", "filterindexfirstcount", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Last Count", "filterindexlastcount", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Init Skip", "filterindexpatterninitskip", kInteger, kNumberField, uNone, 0.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Match", "filterindexpatternmatch", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Pattern Skip", "filterindexpatternskip", kInteger, kNumberField, uNone, 1.0, 99999.0, 1.0, 1.0, "", 0, "", 1.0, {}},
        {"Index Randomly Value", "filterindexrandomval", kReal, kNumberField, uPercent, 0.0, 100.0, 1.0, 1.0, "", 0, "", 1.0, {}},
    }},
    {"BRVGTexture", "Texture", {
        {"Scale", "scale", kReal, kNumberField, uPercent, 0.1, 10000.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Rotation", "rotation", kReal, kNumberField, uAngle, -360.0, 360.0, 57.29577951308232, 1.0, "", 0, "", 1.0, {}},
        {"Opacity", "opacity", kReal, kNumberField, uPercent, 0.0, 1.0, 100.0, 1.0, "", 0, "", 1.0, {}},
        {"Knockout Mode", "knockout", kBoolean, kRadioPair, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"True", "False"}},
        {"Mode (When Knockout False)", "mode", kEnumeration, kPopupList, uNone, 0.0, 0.0, 1.0, 1.0, "", 0, "", 1.0, {"Normal", "Multiply", "Screen", "Overlay", "Soft Light", "Hard Light", "Color Dodge", "Color Burn", "Darken", "Lighten", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity"}},
    }},
};
// clang-format on

TEST(CatalogueRows, EveryEntryOfEveryRowAsTheDictionariesHoldIt) {
  // Starts out empty, so the size check below counts just what the one build call puts in.
  std::vector<EffectCatalogueEntry> catalogue;
  // The single call into the code under test. It runs without a fixture or any host set-up in this
  // test, and everything after it compares plain data.
  buildEffectCatalogue(catalogue);
  // An assertion that ends the test, because the loop indexes the catalogue by the row count and
  // would read past the end of a shorter one. With the 18 rows above, the last index read is 17.
  // An effect added to the catalogue therefore stops the test here until it has its own row.
  ASSERT_EQ(catalogue.size(), kRows.size());
  // Goes by index and not by a search for the name, so the order of the effects is part of what is
  // tested.
  for (size_t r = 0; r < kRows.size(); ++r) {
    const Row& want = kRows[r];
    // Both sides are references into lists that don't change after the build, so they stay valid
    // for the whole pass.
    const EffectCatalogueEntry& got = catalogue[r];
    // Lasts until the end of this pass of the loop, so that a failure names its effect; the checks
    // below are the same source lines for all the rows.
    SCOPED_TRACE(want.displayName);
    // The names use EXPECT, so a wrong one is reported and the parameters of the same effect are
    // still compared in that run.
    EXPECT_EQ(got.effectName, want.effectName);
    EXPECT_EQ(got.displayName, want.displayName);
    // Must come before the inner loop, which indexes params by the number of expected entries. A
    // mismatch returns from the whole test and not just from this row, so later effects go
    // unchecked until the count is right.
    ASSERT_EQ(got.params.size(), want.entries.size());
    for (size_t i = 0; i < want.entries.size(); ++i) {
      const Entry& e = want.entries[i];
      const EffectParamInfo& p = got.params[i];
      // Adds to the effect's label, so a failure reads as, say, "Transform" and "pinPoint"
      // together. The key serves as the label because each entry has one, whereas the name may be
      // null.
      SCOPED_TRACE(e.key);
      // The branch keeps a null pointer out of the string comparison. For "saturationdistribution"
      // the else below asks merely for some text. The unbraced if and else pair up correctly
      // because GoogleTest's macros are written to be used this way.
      if (e.name) EXPECT_EQ(p.displayName, e.name);
      else EXPECT_FALSE(p.displayName.empty());
      // Checked even when the name was left open, so the null-name entry is still tied to its
      // parameter.
      EXPECT_EQ(p.key, e.key);
      // Kept apart from the control check because types share controls: kRealChoice, kBoolean and
      // kEnumeration all occur with kRadioPair, so a wrong type could hide behind a correct
      // control.
      EXPECT_EQ(p.valueType, e.type);
      // Catches the opposite slip, the right type with the wrong control, such as a reference
      // point's kEnumeration given a popup list.
      EXPECT_EQ(p.controlKind, e.control);
      // Also compared where uNone is expected, so a unit set by mistake on a choice or a colour
      // fails too.
      EXPECT_EQ(p.unit, e.unit);
      // Decided by the expected type and not by the catalogue's: if the catalogue gave a Real the
      // wrong type, its range would still be compared. For the other types the catalogue may hold
      // any range, as the 0.0 pair in their rows is filler.
      if (e.type == kReal || e.type == kInteger) {
        // Exact equality, with no tolerance. That works for values like 0.1 or 0.001 as long as
        // the catalogue holds the same double, so a limit that is computed or passed through a
        // float could fail here.
        EXPECT_EQ(p.minimum, e.minimum);
        // Rows that look alike can differ in this value alone: Density ends at 1000 for Stipple
        // and at 10000 for Symbol Stipple.
        EXPECT_EQ(p.maximum, e.maximum);
      }
      // From here on the checks apply to all types, so a colour or a boolean must have its factors
      // at 1.0 too. This comparison is exact as well: Texture's Rotation has to match
      // 57.29577951308232 to the last bit.
      EXPECT_EQ(p.displayFactor, e.displayFactor);
      // The catalogue calls this field secondFactor; it is the table's stepFactor column.
      EXPECT_EQ(p.secondFactor, e.stepFactor);
      // Independent of the control check, so a suffix left on a plain number field is caught as
      // well.
      EXPECT_EQ(p.suffix, e.suffix);
      // The catalogue's flag is held against the perLength column as a number, 0 or 1, so another
      // nonzero value would not pass for 1.
      EXPECT_EQ(p.suffixFlag, e.perLength);
      // Compared for entries without an alternate key too, so one that turns up unexpectedly in
      // the catalogue fails.
      EXPECT_EQ(p.alternateKey, e.alternateKey);
      // Exact again: the rotation's 0.017453292519943295 must be the very same double, and a value
      // rounded to fewer digits fails.
      EXPECT_EQ(p.alternateFactor, e.alternateFactor);
      // Fails on a missing, extra, misspelt or reordered name. {"Absolute", "Relative"} would not
      // match the {"Relative", "Absolute"} of Roughen's Size Type.
      EXPECT_EQ(p.choiceNames, e.names);
      // Entry has no column for choice values, so the rule is the same for all parameters: the
      // catalogue gives names and no list of values. A parameter that needs values would need a
      // new member in Entry and a comparison here.
      EXPECT_TRUE(p.choiceValues.empty());
      // The second list is held to the same rule on its own, so filling just one of the two still
      // fails.
      EXPECT_TRUE(p.choiceValues2.empty());
    }
  }
}

}  // namespace
}  // namespace vestora
