// The constant tables of the art kinds, the attributes and the effect codes, and the
// defaults of the colour record.
#include <algorithm>
#include <initializer_list>

#include "seekswap/Seekswap.h"

namespace seekswap {

const std::array<std::string_view, kArtKindCount> artKindNames = {
    "Any",        "Group",          "Path",        "Guide",      "Raster",     "Linked",
    "Symbol",     "Text",           "Mesh",        "Blend",      "Live Paint", "Envelope",
    "Symbol Set", "Compound Shape", "Tile Mosaic", "Girth Print"};

const std::array<std::string_view, kArtKindCount> artKindWords = {
    "any",       "group",         "path",       "guide",     "raster",    "linked",
    "symbol",    "text",          "mesh",       "blend",     "livepaint", "envelope",
    "symbolset", "compoundshape", "tilemosaic", "girthprint"};

const std::array<std::string_view, kArtKindCount> artKindGroupNames = {"",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       "Adobe Path Blends",
                                                                       "Adobe Planar Group",
                                                                       "Adobe Deform Plugin",
                                                                       "Adobe Symbolism",
                                                                       "Pathfinder Suite",
                                                                       "BrivelTMPUG",
                                                                       "BrivelGPPUG"};

const std::array<std::u16string_view, kAttributeCount> attributeNames = {
    u"Opacity",        u"Blend Mode", u"Opacity Mask", u"Linear Extent",
    u"Grouped",        u"Clipped",    u"Effects",      u"Name",
    u"Clipping",       u"Depth",      u"Size",         u"Members",
    u"Type",           u"Compound",   u"Clipping",     u"Point Count",
    u"Bezier Handles", u"Length",     u"Shape",        u"Geometry",
    u"Stroke",         u"Color",      u"Gradient",     u"Gradient Mode",
    u"Pattern",        u"Weight",     u"Cap",          u"Corner Join",
    u"Alignment",      u"Dashed",     u"Arrowheads",   u"Variable Width",
    u"Brush",          u"Opacity",    u"Blend Mode",   u"Fill",
    u"Color",          u"Gradient",   u"Pattern",      u"Opacity",
    u"Blend Mode",     u"Type",       u"Resolution",   u"Pixel Width",
    u"Pixel Height",   u"Format",     u"Type",         u"Instance",
    u"Scaling",        u"Rotation",   u"Type",         u"Column Size",
    u"Row Size",       u"Spacing",    u"Spline",       u"Size",
    u"Type",           u"Size"};

namespace {

constexpr std::array<int32_t, kAttributeCount> makeParents() {
  std::array<int32_t, kAttributeCount> p{};
  for (int32_t id = 0; id < kAttributeCount; ++id) {
    p[id] = id > kStrokeAttribute && id <= 34 ? kStrokeAttribute
            : id > kFillAttribute && id <= 40 ? kFillAttribute
                                              : kNoAttribute;
  }
  return p;
}

constexpr std::array<int32_t, kAttributeCount> makeRowHeights() {
  // The Shape, Geometry and Scaling rows hold two lines of items.
  constexpr int32_t kRowHeight = 27;
  constexpr int32_t kDoubleRowHeight = 54;
  std::array<int32_t, kAttributeCount> h{};
  for (int32_t& v : h) v = kRowHeight;
  h[18] = h[19] = h[48] = kDoubleRowHeight;
  return h;
}

constexpr std::array<std::array<int32_t, 15>, kAttributeCount> makeSubAttributes() {
  std::array<std::array<int32_t, 15>, kAttributeCount> rows{};
  constexpr auto parents = makeParents();
  for (auto& row : rows) row.fill(kNoAttribute);
  std::array<int32_t, kAttributeCount> used{};
  for (int32_t id = 0; id < kAttributeCount; ++id) {
    if (parents[id] != kNoAttribute) rows[parents[id]][used[parents[id]]++] = id;
  }
  return rows;
}

constexpr std::array<int32_t, kAttributeCount> makeSubCounts() {
  std::array<int32_t, kAttributeCount> counts{};
  constexpr auto parents = makeParents();
  for (int32_t id = 0; id < kAttributeCount; ++id) {
    if (parents[id] != kNoAttribute) ++counts[parents[id]];
  }
  return counts;
}

}  // namespace

const std::array<int32_t, kAttributeCount> attributeParents = makeParents();
const std::array<int32_t, kAttributeCount> attributeRowHeights = makeRowHeights();
const std::array<std::array<int32_t, 15>, kAttributeCount> subAttributes = makeSubAttributes();
const std::array<int32_t, kAttributeCount> subAttributeCounts = makeSubCounts();

const std::array<int32_t, 9> anyAttributes = {0, 1, 2, 3, 4, 5, 6, 7, kNoAttribute};

namespace {

// A kind's ids, the unused places -1 as the end marker is.
constexpr std::array<int32_t, 11> kindRow(std::initializer_list<int32_t> ids) {
  std::array<int32_t, 11> row{};
  row.fill(kNoAttribute);
  std::copy(ids.begin(), ids.end(), row.begin());
  return row;
}

}  // namespace

const std::array<std::array<int32_t, 11>, kArtKindCount> kindAttributes = {
    kindRow({}),  // any
    kindRow({8, 9, 10, 11}),  // group
    kindRow({12, 13, 14, 15, 16, 17, 18, 19, 20, 35}),  // path
    kindRow({41}),  // guide
    kindRow({42, 43, 44, 45}),  // raster
    kindRow({46}),  // linked
    kindRow({47, 48, 49}),  // symbol
    kindRow({50}),  // text
    kindRow({51, 52}),  // mesh
    kindRow({53, 54}),  // blend
    kindRow({55}),  // live paint
    kindRow({56}),  // envelope
    kindRow({57}),  // symbol set
    kindRow({}),  // compound shape
    kindRow({}),  // tile mosaic
    kindRow({}),  // girth print
};

// Codes 46 and 51..68 are the places of effects of the maker's products that are not part
// of this suite. They keep their places with texts of our own and host names that no
// effect registers, so that a saved search naming such a code matches nothing.
const std::array<std::string_view, kNamedEffectCount> effectNames = {
    "Adobe 3D Effect",
    "Adobe Shape Effects",
    "Adobe Trim Marks",
    "Adobe Drop Shadow",
    "Adobe Fuzzy Mask",
    "Adobe Free Distort",
    "Adobe PSL Gaussian Blur",
    "Adobe Inner Glow",
    "Adobe Offset Path",
    "Adobe Outer Glow",
    "Adobe Outline Type",
    "Adobe Outline Stroke",
    "Adobe Pathfinder",
    "Tintwell CS Brightness Contrast",
    "Tintwell CS Curves",
    "Tintwell CS Desaturate",
    "Tintwell CS Duotone",
    "Tintwell CS Exposure",
    "Tintwell CS Halftone",
    "Tintwell CS Hue Saturation",
    "Tintwell CS Invert",
    "Tintwell CS Levels",
    "Tintwell CS Prepress Correct",
    "Tintwell CS Color Shift",
    "Tintwell CS Temperature Tint",
    "Adobe Punk and Bloat",
    "Adobe Rasterize",
    "Adobe Roughen",
    "Adobe Round Corners",
    "Adobe SVG Filter Effect",
    "Adobe Scribble Fill",
    "BRVGStipple",
    "BRVGSymbolStipple",
    "BRVGTexture",
    "Adobe Transform",
    "Adobe Scribble and Tweak",
    "Adobe Twirl",
    "Adobe Deform",
    "Adobe Zigzag",
    "BRVGQXOffset",
    "BRVGQXLongShadow",
    "QXSQReserved46",
    "BRVGQXArchitect",
    "BRVGQXSplatter",
    "BRVGPerturb",
    "BRVGQXCurvatureVisualizer",
    "QXSQReserved51",
    "QXSQReserved52",
    "QXSQReserved53",
    "QXSQReserved54",
    "QXSQReserved55",
    "QXSQReserved56",
    "QXSQReserved57",
    "QXSQReserved58",
    "QXSQReserved59",
    "QXSQReserved60",
    "QXSQReserved61",
    "QXSQReserved62",
    "QXSQReserved63",
    "QXSQReserved64",
    "QXSQReserved65",
    "QXSQReserved66",
    "QXSQReserved67",
    "QXSQReserved68",
    "BRVGColorRandomizer",
    "BRVGOpacityRandomizer"};

const std::array<std::string_view, kNamedEffectCount> effectDisplayNames = {
    "3D",
    "Convert to Shape",
    "Crop Marks",
    "Drop Shadow",
    "Feather",
    "Free Distort",
    "Gaussian Blur",
    "Inner Glow",
    "Offset Path",
    "Outer Glow",
    "Outline Object",
    "Outline Stroke",
    "Pathfinder",
    "Tintwell Brightness/Contrast",
    "Tintwell Curves",
    "Tintwell Desaturate",
    "Tintwell Duotone",
    "Tintwell Exposure",
    "Tintwell Halftone",
    "Tintwell Hue/Saturation",
    "Tintwell Invert",
    "Tintwell Levels",
    "Tintwell Prepress Correct",
    "Tintwell Shift to Color",
    "Tintwell Temperature/Tint",
    "Pucker & Bloat",
    "Rasterize",
    "Roughen",
    "Round Corners",
    "SVG Filter",
    "Scribble",
    "Dotsmith Stipple",
    "Dotsmith Symbol Stipple",
    "Mottlex Texture",
    "Transform",
    "Tweak",
    "Twist",
    "Warp",
    "Zig Zag",
    "Vestora QX Offset",
    "Vestora QX Block Shadow",
    "Other Effect 46",
    "Vestora QX Architect",
    "Vestora QX Splatter",
    "Scatterly Perturb",
    "Vestora QX Curvature Visualizer",
    "Other Effect 51",
    "Other Effect 52",
    "Other Effect 53",
    "Other Effect 54",
    "Other Effect 55",
    "Other Effect 56",
    "Other Effect 57",
    "Other Effect 58",
    "Other Effect 59",
    "Other Effect 60",
    "Other Effect 61",
    "Other Effect 62",
    "Other Effect 63",
    "Other Effect 64",
    "Other Effect 65",
    "Other Effect 66",
    "Other Effect 67",
    "Other Effect 68",
    "Scatterly Color Randomizer",
    "Scatterly Opacity Randomizer"};

namespace {

// The popup's entries from index 5 on, by their texts: the host's own listing of its live
// effects, with the places of the maker's other effects (one after "Gaussian Blur", 18
// after "Twist") kept by neutral texts.
constexpr std::string_view kEffectMenuOrder[kNamedEffectCount] = {
    "3D",
    "Convert to Shape",
    "Crop Marks",
    "Drop Shadow",
    "Feather",
    "Free Distort",
    "Gaussian Blur",
    "Other Effect 46",
    "Inner Glow",
    "Offset Path",
    "Outer Glow",
    "Outline Object",
    "Outline Stroke",
    "Pathfinder",
    "Tintwell Brightness/Contrast",
    "Tintwell Curves",
    "Tintwell Desaturate",
    "Tintwell Duotone",
    "Tintwell Exposure",
    "Tintwell Halftone",
    "Tintwell Hue/Saturation",
    "Tintwell Invert",
    "Tintwell Levels",
    "Tintwell Prepress Correct",
    "Tintwell Shift to Color",
    "Tintwell Temperature/Tint",
    "Pucker & Bloat",
    "Scatterly Color Randomizer",
    "Scatterly Opacity Randomizer",
    "Scatterly Perturb",
    "Rasterize",
    "Roughen",
    "Round Corners",
    "SVG Filter",
    "Scribble",
    "Dotsmith Stipple",
    "Dotsmith Symbol Stipple",
    "Vestora QX Architect",
    "Vestora QX Block Shadow",
    "Vestora QX Curvature Visualizer",
    "Vestora QX Offset",
    "Vestora QX Splatter",
    "Mottlex Texture",
    "Transform",
    "Tweak",
    "Twist",
    "Other Effect 51",
    "Other Effect 52",
    "Other Effect 53",
    "Other Effect 54",
    "Other Effect 55",
    "Other Effect 56",
    "Other Effect 57",
    "Other Effect 58",
    "Other Effect 59",
    "Other Effect 60",
    "Other Effect 61",
    "Other Effect 62",
    "Other Effect 63",
    "Other Effect 64",
    "Other Effect 65",
    "Other Effect 66",
    "Other Effect 67",
    "Other Effect 68",
    "Warp",
    "Zig Zag",
};

std::array<int32_t, kNamedEffectCount> makeMenuToCode() {
  std::array<int32_t, kNamedEffectCount> order{};
  for (int32_t item = 0; item < kNamedEffectCount; ++item) {
    const auto* at =
        std::find(effectDisplayNames.begin(), effectDisplayNames.end(), kEffectMenuOrder[item]);
    order[static_cast<size_t>(item)] =
        kFirstEffectCode + static_cast<int32_t>(at - effectDisplayNames.begin());
  }
  return order;
}

std::array<int32_t, kNamedEffectCount> makeCodeToMenu(
    const std::array<int32_t, kNamedEffectCount>& menuToCode) {
  std::array<int32_t, kNamedEffectCount> reverse{};
  for (int32_t item = 0; item < kNamedEffectCount; ++item) {
    reverse[menuToCode[item] - kFirstEffectCode] = kFirstEffectCode + item;
  }
  return reverse;
}

}  // namespace

const std::array<int32_t, kNamedEffectCount> effectMenuToCode = makeMenuToCode();
const std::array<int32_t, kNamedEffectCount> effectCodeToMenu = makeCodeToMenu(effectMenuToCode);

SearchColor::SearchColor() {
  color.kind = colorkind::kFour;
  color.c.four = {0.0, 0.0, 0.0, 1.0};
  constexpr std::u16string_view kBlack = u"C=0 M=0 Y=0 K=100";
  std::copy(kBlack.begin(), kBlack.end(), name.begin());
}

SearchColor emptyReference(int32_t kind) {
  SearchColor r;
  r.color = HostColor{};
  r.color.kind = kind;
  r.name.fill(0);
  return r;
}

SearchStore::SearchStore() {
  for (int32_t kind = 0; kind < kArtKindCount; ++kind) lastUsed[kind].art_kind = kind;
}

}  // namespace seekswap
