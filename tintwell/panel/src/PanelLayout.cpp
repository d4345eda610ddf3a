/*
 * Holds the panel's items and section heights as constant tables and works out positions from them
 * and the caller's flags; it keeps no changing state. Item rectangles are measured from the top of
 * their own section, and a section's top is the sum of the heights of the shown sections before
 * it, so hiding one moves up whatever follows. The tables are reached by position, the heights by
 * section value and the items by id, so their order is part of their meaning.
 */
#include "tintwell/panel/PanelLayout.h"

#include <array>

namespace tintwell {

namespace {

using K = PanelItemKind;
using S = PanelSection;

// Indexed by the value of PanelSection, so the entries must stay in the order of that enum. The
// indicators take their height from here too: a changed height also needs a fitting case in
// indicatorPicture.
constexpr int32_t kHeights[kPanelSectionCount] = {16, 42, 31, 54, 75, 33, 54, 33, 33, 33, 96};

constexpr const char* kRemoveTip = "Remove the Live Effect from all targeted artwork";
constexpr const char* kHiddenTip =
    "Indicates that effect is hidden in one or more objects (click to show)";
constexpr int32_t kRemovePicture = 1240;

// The picture of a hidden-effect indicator as tall as its section.
constexpr int32_t indicatorPicture(int32_t height) {
  switch (height) {
    case 33: return 1242;
    case 42: return 1244;
    case 54: return 1246;
    case 75: return 1248;
    // Heights without a case end here, among them the 96 of kHeights.
    default: return 1250;
  }
}

constexpr PanelItemSpec separator(int32_t id, S s) { return {id, K::Frame, s, {8, 0, 232, 2}}; }
constexpr PanelItemSpec icon(int32_t id, S s, int32_t top, int32_t picture, const char* tip) {
  return {id, K::PictureStatic, s, {4, top, 29, top + 25}, picture, 0, nullptr, tip};
}
constexpr PanelItemSpec label(int32_t id, S s, ADMRect r, const char* text) {
  return {id, K::TextStatic, s, r, 0, 0, text};
}
constexpr PanelItemSpec slider(int32_t id, S s, ADMRect r, float lo, float hi) {
  return {id, K::Slider, s, r, 0, 0, nullptr, nullptr, lo, hi};
}
constexpr PanelItemSpec box(int32_t id, S s, ADMRect r, const char* text, const char* tip) {
  return {id, K::CheckBox, s, r, 0, 0, text, tip};
}
constexpr PanelItemSpec picture(int32_t id, S s, ADMRect r, int32_t pic) {
  return {id, K::PictureStatic, s, r, pic};
}
constexpr PanelItemSpec removeButton(int32_t id, S s, int32_t top) {
  return {id,
          K::PictureButton,
          s,
          {216, top, 236, top + 20},
          kRemovePicture,
          0,
          nullptr,
          kRemoveTip,
          0,
          0,
          false};
}
// The strip runs the full height of its section and its picture is chosen to fit: a section 75
// high gets the rectangle 234, 0, 240, 75 and picture 1248.
constexpr PanelItemSpec indicator(int32_t id, S s) {
  const int32_t h = kHeights[static_cast<int32_t>(s)];
  return {id,
          K::PictureStatic,
          s,
          {234, 0, 240, h},
          indicatorPicture(h),
          0,
          nullptr,
          kHiddenTip,
          0,
          0,
          false};
}
// The second picture number is the first plus 2, so each button takes two: 1200 goes with 1202,
// and the next button starts at 1204.
constexpr PanelItemSpec effectButton(int32_t id, int32_t left, int32_t pic, const char* tip) {
  return {id,  K::PictureButton, S::EffectButtons, {left, 6, left + 32, 38},
          pic, pic + 2,          nullptr,          tip};
}
// Centred on the effect buttons' height: 12 to 32 and 6 to 38 both have their middle at 22.
constexpr PanelItemSpec topRemove(int32_t id, int32_t left) {
  return {id,
          K::PictureButton,
          S::EffectButtons,
          {left, 12, left + 20, 32},
          kRemovePicture,
          0,
          nullptr,
          kRemoveTip,
          0,
          0,
          false};
}

constexpr S BC = S::BrightnessContrast, HS = S::HueSaturation, EX = S::Exposure,
            TT = S::TemperatureTint, SC = S::ShiftToColor, IV = S::Invert, DS = S::Desaturate,
            PC = S::PrepressCorrect, AT = S::ApplyTo;

// The row of an item must be its id less 1, since panelItemSpec indexes without searching. The ids
// of one section must also run without a gap from its separator to its indicator, because
// sectionOfItem tests only that range. Inserting a row therefore means renumbering the ids after
// it, in kSections as well, and raising the array's size.
constexpr std::array<PanelItemSpec, 75> kItems = {{
    effectButton(1, 5, 1200, "Tintwell Levels Live Effect"),
    effectButton(2, 65, 1204, "Tintwell Curves Live Effect"),
    effectButton(3, 126, 1208, "Tintwell Duotone Live Effect"),
    effectButton(4, 186, 1212, "Tintwell Halftone Live Effect"),
    topRemove(5, 35),
    topRemove(6, 95),
    topRemove(7, 156),
    topRemove(8, 216),
    {9,
     K::PictureStatic,
     S::EffectButtons,
     {234, 0, 240, 42},
     1244,
     0,
     nullptr,
     "Indicates that at least one effect is hidden in one or more objects (click to show)",
     0,
     0,
     false},
    separator(10, AT),
    label(11, AT, {8, 11, 59, 23}, "Apply to:"),
    box(12, AT, {68, 9, 105, 23}, "Fill", "Effects Apply to Fill"),
    box(13, AT, {114, 9, 168, 23}, "Stroke", "Effects Apply to Stroke"),
    box(14, AT, {177, 9, 222, 23}, "Text", "Effects Apply to Text"),
    // Brightness/Contrast
    separator(15, BC),
    icon(16, BC, 15, 1216, "Tintwell Brightness/Contrast Live Effect"),
    label(17, BC, {34, 11, 46, 23}, "B"),
    slider(18, BC, {47, 10, 212, 22}, -100, 100),
    label(19, BC, {34, 32, 46, 44}, "C"),
    slider(20, BC, {47, 31, 212, 43}, -100, 100),
    removeButton(21, BC, 18),
    indicator(22, BC),
    // Hue/Saturation
    separator(23, HS),
    icon(24, HS, 25, 1218, "Tintwell Hue/Saturation Live Effect"),
    label(25, HS, {34, 11, 46, 23}, "H"),
    slider(26, HS, {47, 10, 212, 22}, -180, 180),
    label(27, HS, {34, 32, 46, 44}, "S"),
    slider(28, HS, {47, 31, 212, 43}, -100, 100),
    label(29, HS, {35, 53, 47, 65}, "L"),
    slider(30, HS, {47, 52, 212, 64}, -100, 100),
    removeButton(31, HS, 29),
    indicator(32, HS),
    // Exposure
    separator(33, EX),
    icon(34, EX, 5, 1220, "Tintwell Exposure Live Effect"),
    label(35, EX, {34, 11, 46, 23}, "E"),
    {36, K::RealSlider, EX, {47, 10, 212, 22}, 0, 0, nullptr, nullptr, -20000, 20000},
    removeButton(37, EX, 8),
    indicator(38, EX),
    // Temperature/Tint
    separator(39, TT),
    icon(40, TT, 15, 1222, "Tintwell Temperature/Tint Live Effect"),
    picture(41, TT, {30, 10, 44, 24}, 1224),
    picture(42, TT, {198, 10, 212, 24}, 1226),
    slider(43, TT, {47, 10, 195, 22}, -100, 100),
    picture(44, TT, {30, 31, 44, 45}, 1228),
    picture(45, TT, {198, 31, 212, 45}, 1230),
    slider(46, TT, {47, 31, 195, 43}, -100, 100),
    removeButton(47, TT, 18),
    indicator(48, TT),
    // Shift to Color
    separator(49, SC),
    icon(50, SC, 5, 1232, "Tintwell Shift to Color Live Effect"),
    {51, K::UserItem, SC, {31, 8, 49, 26}},
    slider(52, SC, {54, 10, 212, 22}, 0, 100),
    removeButton(53, SC, 8),
    indicator(54, SC),
    // Invert
    separator(55, IV),
    icon(56, IV, 5, 1234, "Tintwell Invert Live Effect"),
    box(57, IV, {33, 10, 93, 24}, "Invert", "Apply Tintwell Invert Live Effect"),
    box(58, IV, {112, 10, 205, 24}, "Appearance",
        "Inverts visually similar to RGB artwork (available in CMYK documents only)"),
    removeButton(59, IV, 8),
    indicator(60, IV),
    // Desaturate
    separator(61, DS),
    icon(62, DS, 5, 1236, "Tintwell Desaturate Live Effect"),
    box(63, DS, {33, 10, 111, 24}, "Desaturate", "Apply Tintwell Desaturate Live Effect"),
    box(64, DS, {118, 10, 198, 24}, "Gray Tone",
        "Results only use black ink (available in CMYK documents only)"),
    removeButton(65, DS, 8),
    indicator(66, DS),
    // Prepress Correct
    separator(67, PC),
    icon(68, PC, 33, 1238, "Tintwell Prepress Correct Live Effect"),
    box(69, PC, {33, 10, 171, 24}, "Remove Overprint White",
        "Ensures white objects are never set to overprint"),
    box(70, PC, {33, 31, 150, 45}, "Overprint Pure Black",
        "Sets objects only using black ink to overprint"),
    {71,
     K::Popup,
     PC,
     {50, 50, 104, 69},
     0,
     0,
     nullptr,
     "Minimum percentage of black ink considered for overprinting",
     1,
     100},
    box(72, PC, {120, 52, 192, 66}, "Text Only",
        "Limits pure black overprinting to editable text objects"),
    box(73, PC, {33, 73, 223, 87}, "Apply Overprint Rules to All Layers",
        "Prepress Correct Effect will be applied to all document layers"),
    removeButton(74, PC, 38),
    indicator(75, PC),
}};

// The second number is the effect type. The missing types 3, 5, 9 and 10 are Curves, Levels,
// Duotone and Halftone, which have buttons in the top row instead of sections here. The ids from
// 15 to 75 are covered with no gap or overlap.
constexpr std::array<SectionItems, 8> kSections = {{
    {BC, 1, 15, 16, 17, 20, 21, 22},
    {HS, 4, 23, 24, 25, 30, 31, 32},
    {EX, 8, 33, 34, 35, 36, 37, 38},
    {TT, 7, 39, 40, 41, 46, 47, 48},
    {SC, 6, 49, 50, 51, 52, 53, 54},
    {IV, 0, 55, 56, 57, 58, 59, 60},
    {DS, 2, 61, 62, 63, 64, 65, 66},
    {PC, 11, 67, 68, 69, 73, 74, 75},
}};

}  // namespace

int32_t sectionHeight(PanelSection section) { return kHeights[static_cast<int32_t>(section)]; }

// Only the sections before the given one count, so a hidden section still gets the top it would
// have if shown. With the first section off and the next two on, the fourth starts at 42 + 31 =
// 73.
int32_t sectionTop(const PanelFlags& flags, PanelSection section) {
  int32_t top = 0;
  for (int32_t s = 0; s < static_cast<int32_t>(section); ++s)
    if (flags[static_cast<PanelSection>(s)]) top += kHeights[s];
  return top;
}

// With every section shown the ten before Prepress Correct add up to 404, and 404 + 97 + 1 gives
// 502. Hiding Prepress Correct alone leaves 405.
int32_t tintwellPanelHeight(const PanelFlags& flags) {
  // The last section's items end one unit above the panel's bottom.
  return sectionTop(flags, PanelSection::PrepressCorrect) +
         (flags[PanelSection::PrepressCorrect] ? sectionHeight(PanelSection::PrepressCorrect) + 1
                                               : 0) +
         1;
}

// The first shown adjuster section, tested from Brightness/Contrast down, sets the offset and
// later ones have no say. With banners off, Apply to on, Brightness/Contrast off and
// Hue/Saturation on, the top is 1 + 31 + 21 = 53.
int32_t tipBubbleTop(const PanelFlags& flags) {
  const int32_t base = (flags.banners ? 17 : 1) + (flags[PanelSection::ApplyTo] ? 31 : 0);
  if (flags[PanelSection::BrightnessContrast]) return base + 10;
  if (flags[PanelSection::HueSaturation]) return base + 21;
  if (flags[PanelSection::Exposure]) return base;
  if (flags[PanelSection::TemperatureTint]) return base + 10;
  if (flags[PanelSection::ShiftToColor] || flags[PanelSection::Invert] ||
      flags[PanelSection::Desaturate])
    return base;
  if (flags[PanelSection::PrepressCorrect]) return base + 31;
  return base;
}

// Slider and RealSlider share one host type name, so code that must tell them apart has to look at
// the kind.
const char* itemTypeName(PanelItemKind kind) {
  switch (kind) {
    case K::PictureButton: return "ADM Picture Push Button Type";
    case K::PictureStatic: return "ADM Picture Static Type";
    case K::TextStatic: return "ADM Text Static Type";
    case K::CheckBox: return "ADM Text Check Box Type";
    case K::Frame: return "ADM Frame Type";
    case K::Slider:
    case K::RealSlider: return "ADM Slider Type";
    case K::Popup: return "ADM Popup Control Type";
    case K::UserItem: return "ADM User Type";
  }
  // Reached only by a value that none of the cases lists.
  return "ADM User Type";
}

std::span<const PanelItemSpec> panelItemTable() { return kItems; }

// Ids start at 1, so 0 and 76 give null. The pointer leads into the constant table and stays good
// for the life of the program.
const PanelItemSpec* panelItemSpec(int32_t id) {
  return id >= 1 && id <= static_cast<int32_t>(kItems.size()) ? &kItems[id - 1] : nullptr;
}

// Moves the rectangle down only; left and right stay as in the table. In a section starting at 73,
// item 18 goes from 10 to 22 to 83 to 95. An item of a hidden section gets a rectangle too, which
// may overlap shown items, so the caller has to check the section's flag before showing it.
ADMRect placedItemRect(const PanelItemSpec& spec, const PanelFlags& flags) {
  const int32_t top = sectionTop(flags, spec.section);
  return {spec.rect.left, spec.rect.top + top, spec.rect.right, spec.rect.bottom + top};
}

// The size is fixed at 193 by 102; only the vertical position depends on the flags.
ADMRect tipBubbleRect(const PanelFlags& flags) {
  const int32_t y = tipBubbleTop(flags);
  return {34, y, 227, y + 102};
}

// Lies inside the effect buttons' section, 14 to 30 below its top, with a margin of 4 at each side
// of the panel.
ADMRect suspendedNoticeRect(const PanelFlags& flags) {
  const int32_t top = sectionTop(flags, PanelSection::EffectButtons);
  return {4, top + 14, kTintwellPanelWidth - 4, top + 30};
}

std::span<const SectionItems> sectionItems() { return kSections; }

// Null for ids 1 to 14, the top row and the Apply to items, as well as for ids past 75, so callers
// must test the result.
const SectionItems* sectionOfItem(int32_t id) {
  for (const SectionItems& s : kSections)
    if (id >= s.separator && id <= s.indicator) return &s;
  return nullptr;
}

}  // namespace tintwell
