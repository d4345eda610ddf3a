/*
 * Shifts the hue, saturation and lightness of colours, for all of them, within six hue ranges, or
 * by recolouring to one hue (colorize). The adjustment exists twice: in floating point for single
 * colours and the dialog's bar, and in integers with lookup tables for raster samples. beginGo
 * notes which ranges have an effect, and both paths rely on those flags; rasterColorSpace then
 * builds the tables that adjustPixels uses. The dialog shows one set of three values at a time,
 * beside a shared bar object with the selected range's markers. Dictionary, action, stream and
 * settings file share one binary block layout.
 */
#include "tintwell/adjusters/HueSaturation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "AdjusterText.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/TrackerEvent.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tintwell/adjusters/HueColorBar.h"
#include "tintwell/adjusters/ToneChannels.h"
#include "tintwell/adjusters/ToneGraphLook.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::HueSaturation); }

constexpr const char* kBlockKey = "HStr";
constexpr int32_t kCmykSamples = 4, kRgbSamples = 2, kGraySamples = 1;

size_t table(LookupTable t) { return static_cast<size_t>(t); }

// Into 0..360 by one turn.
double wrapDegrees(double h) {
  if (h < 0) return h + 360;
  if (h > 360) return h - 360;
  return h;
}
// Hue in the integer path counts 255 steps for 60 degrees, so a full turn is 1530. Like
// wrapDegrees this corrects one turn only and lets the full turn itself stand.
int wrapSteps(int n) {
  if (n > kHueSteps) return n - kHueSteps;
  if (n < 0) return n + kHueSteps;
  return n;
}

// The lightness change of a colorize or master value c (percent) on v (0..1).
double lighten(double v, int c) {
  // A positive c closes that share of the distance to white, a negative one scales towards black:
  // 0.4 becomes 0.7 with c = 50 and 0.2 with c = -50.
  if (c > 0) return v + (c / 100.0) * (1 - v);
  if (c < 0) return v * (c + 100) / 100.0;
  return v;
}
int lightenByte(int v, int c) {
  // The + 50 rounds the division by 100 to nearest: v = 100 with c = 50 gives 100 + 7800 / 100 =
  // 178.
  if (c > 0) return v + ((255 - v) * c + 50) / 100;
  if (c < 0) return (v * (c + 100) + 50) / 100;
  return v;
}

// The channel at a hue index of the integer path (m1, m2 and their span as bytes).
int channelAt(int y, int m1, int m2) {
  // The channel rises for 60 degrees, stays at m2 for 120, falls for 60 and stays at m1 for the
  // rest. The + 127 rounds: m1 = 50, m2 = 250 and y = 51 give 50 + 10327 / 255 = 90.
  const int span = m2 - m1;
  if (y < 255) return m1 + (span * y + 127) / 255;
  if (y <= 764) return m2;
  if (y <= 1019) return m1 + ((1020 - y) * span + 127) / 255;
  return m1;
}

// Red and blue read the same curve a third of a turn away from green. The shifted hues aren't
// wrapped here, so hueToChannel has to take values from -120 to 480.
void hslToRgb(double h, double s, double l, double& r, double& g, double& b) {
  const double m2 = l < 0.5 ? (1 + s) * l : l + s - l * s;
  const double m1 = 2 * l - m2;
  r = qxartkit::hueToChannel(m1, m2, h + 120);
  g = qxartkit::hueToChannel(m1, m2, h);
  b = qxartkit::hueToChannel(m1, m2, h - 120);
}

uint8_t byteOf(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// High byte first. The cast to unsigned comes before the shift so that negative values split
// cleanly: -2 is stored as FF FE.
void put16(uint8_t* out, int16_t v) {
  out[0] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  out[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
}
int16_t get16(const uint8_t* in) { return static_cast<int16_t>(in[0] << 8 | in[1]); }

}  // namespace

// Neighbouring ranges overlap on their ramps, and their weights there add up to 1. At 30 degrees
// the first range is halfway down its end ramp and the second halfway up its begin ramp, so each
// weighs 0.5.
std::array<HueSatRange, kHueRanges> defaultHueRanges() {
  return {{{315, 345, 15, 45, 0, 0, 0},
           {15, 45, 75, 105, 0, 0, 0},
           {75, 105, 135, 165, 0, 0, 0},
           {135, 165, 195, 225, 0, 0, 0},
           {195, 225, 255, 285, 0, 0, 0},
           {255, 285, 315, 345, 0, 0, 0}}};
}

// Measures every angle forward from beginRamp, so that a range crossing 0 needs no special case.
// For 315, 345, 15, 45 the rise ends at 30, the fall starts at 60 and the span is 90; a hue of 30
// lies at 75 and weighs (90 - 75) / 30 = 0.5.
float hueRangeWeight(const HueSatRange& r, float h) {
  const int b1 = r.beginRamp;
  auto up = [&](int b) { return b < b1 ? b - b1 + 360 : b - b1; };
  const int span = up(r.endRamp), rise = up(r.beginSustain), fall = up(r.endSustain);
  const float o = h < static_cast<float>(b1) ? h + 360.0f - b1 : h - b1;
  // Together with this test the order of the returns rules out a division by zero: rise is above
  // o, or o lies strictly between fall and span.
  if (!(static_cast<float>(span) > o)) return 0.0f;
  if (static_cast<float>(rise) > o) return o / static_cast<float>(rise);
  if (static_cast<float>(fall) < o) return (span - o) / static_cast<float>(span - fall);
  return 1.0f;
}

void validateHueRange(HueSatRange& r) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int16_t* a : {&r.beginRamp, &r.beginSustain, &r.endSustain, &r.endRamp}) {
      // The remainder of a negative number is negative in C++, hence the second + 360. An angle of
      // exactly 360 is left alone.
      if (*a < 0) *a = static_cast<int16_t>(((*a % 360) + 360) % 360);
      else if (*a > 360) *a = static_cast<int16_t>(*a % 360);
    }
    // The angles are put in order going up from beginSustain, which stays fixed. With 60, 45, 75,
    // 105 the begin ramp would start inside the range, so it is set to 45; with an end ramp of 60
    // behind an end sustain of 75, the end ramp becomes 75.
    const int base = r.beginSustain;
    auto up = [&](int a) { return a < base ? a + 360 : a; };
    int endSustain = up(r.endSustain), endRamp = up(r.endRamp), beginRamp = up(r.beginRamp);
    if (endRamp < endSustain) endRamp = endSustain;
    if (beginRamp < endRamp) beginRamp = base;
    r.endRamp = static_cast<int16_t>(endRamp >= 360 ? endRamp - 360 : endRamp);
    r.beginRamp = static_cast<int16_t>(beginRamp >= 360 ? beginRamp - 360 : beginRamp);
  }
  r.hue = std::clamp<int16_t>(r.hue, -180, 180);
  r.saturation = std::clamp<int16_t>(r.saturation, -100, 100);
  r.lightness = std::clamp<int16_t>(r.lightness, -100, 100);
}

SHueSaturation::SHueSaturation(AdjustContext& context) : SAdjustment(context) {}

void SHueSaturation::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SHueSaturation::getEffectName(char* name) { copyName(name, names().effectName); }
void SHueSaturation::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SHueSaturation::dialogLayoutId() { return names().dialogLayout; }

void SHueSaturation::getSettingsFileFilter(std::string& filter, bool) {
  filter += "Hue/Sat. Settings (*.AHU):*.AHU:";
}

void SHueSaturation::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  // The mode survives a plain reset and is cleared only when defaults are asked for; the values
  // below are reset either way.
  if (reloadDefaults) colorize = 0;
  colorizeHue = 0;
  colorizeSaturation = 25;
  colorizeLightness = 0;
  masterHue = masterSaturation = masterLightness = 0;
  ranges = defaultHueRanges();
}

int32_t SHueSaturation::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  if (colorize < 0) colorize = 0;
  else if (colorize > 1) colorize = 1;
  // Colorize takes an absolute hue and saturation, so those start at 0, while the master values
  // are changes and go both ways.
  colorizeHue = std::clamp<int16_t>(colorizeHue, 0, 360);
  colorizeSaturation = std::clamp<int16_t>(colorizeSaturation, 0, 100);
  colorizeLightness = std::clamp<int16_t>(colorizeLightness, -100, 100);
  masterHue = std::clamp<int16_t>(masterHue, -180, 180);
  masterSaturation = std::clamp<int16_t>(masterSaturation, -100, 100);
  masterLightness = std::clamp<int16_t>(masterLightness, -100, 100);
  for (HueSatRange& r : ranges) validateHueRange(r);
  return 0;
}

namespace {
namespace hsitem {
inline constexpr int32_t kEdit = 4, kColorize = 150, kHue = 152, kHueSlider = 154,
                         kSaturation = 156, kSaturationSlider = 158, kLightness = 160,
                         kLightnessSlider = 162, kBeginAngles = 168, kEndAngles = 169,
                         kColorBar = 170;
}

// The colour bar of the one open dialog.
std::optional<HueColorBar> gBar;

// Returns null for a missing dialog and also for one that belongs to another adjuster.
SHueSaturation* hueSaturationOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  return dlg == nullptr ? nullptr : dynamic_cast<SHueSaturation*>(&dlg->adjustment);
}

// The selected range (-1: master, or colorize).
int32_t selectedRange(const SHueSaturation& a, SAdjustmentDlg& dlg) {
  // Entry 0 of the popup is the master set and entries 1 to 6 are the ranges, so the result is an
  // index into ranges.
  const int32_t entry = dlg.selectedChannelEntry();
  return a.colorize == 0 && entry > 0 && entry <= static_cast<int32_t>(kHueRanges) ? entry - 1 : -1;
}

void redrawBar(SAdjustmentDlg& dlg) {
  if (ADMItemRef bar = dlg.item(hsitem::kColorBar)) admItemSuite->Invalidate(bar);
}

void showAngles(SAdjustmentDlg& dlg, const SHueSaturation& a) {
  const int32_t k = selectedRange(a, dlg);
  for (int32_t id : {hsitem::kBeginAngles, hsitem::kEndAngles})
    if (ADMItemRef i = dlg.item(id)) admItemSuite->Show(i, k >= 0);
  if (k < 0) return;
  const auto texts = hueRangeAngleTexts(a.ranges[static_cast<size_t>(k)]);
  if (ADMItemRef i = dlg.item(hsitem::kBeginAngles)) admItemSuite->SetText(i, texts[0].c_str());
  if (ADMItemRef i = dlg.item(hsitem::kEndAngles)) admItemSuite->SetText(i, texts[1].c_str());
}

void nameEntries(SAdjustmentDlg& dlg, const SHueSaturation& a) {
  ADMItemRef popup = dlg.item(hsitem::kEdit);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  // The families' formats: strings 12201 to 12206 of the module (list 12200).
  constexpr int32_t kFamilyStrings = 12201;
  // A family whose string can't be fetched stays empty, and hueRangeEntryNames then uses its
  // built-in format.
  std::array<std::string, 6> families;
  for (size_t f = 0; f < families.size(); ++f) {
    char text[64] = {};
    if (admBasicSuite != nullptr &&
        admBasicSuite->GetIndexString(admDialogSuite->GetPluginRef(dlg.dialog),
                                      kFamilyStrings + static_cast<int32_t>(f), 0, text,
                                      sizeof text) == 0)
      families[f] = text;
  }
  const auto names = hueRangeEntryNames(a.ranges, families);
  // The list's entry 0 is the master and keeps its text.
  for (size_t k = 0; k < kHueRanges; ++k)
    if (ADMEntryRef e = admListSuite->IndexEntry(list, static_cast<int32_t>(k + 1)))
      admEntrySuite->SetText(e, names[k].c_str());
  admItemSuite->Invalidate(popup);
}

// The spectrum's colour at a column: six ramps from cyan, the first starting at the
// offset less half the width.
void spectrumColor(int32_t column, int32_t w, int32_t offset, double& r, double& g, double& b) {
  // A sixth of the width, rounded; the last ramp takes what remains. With w = 200 five ramps are
  // 33 columns long and the last is 35.
  const int32_t a = (w + 3) / 6;
  // The column at the offset itself gets c = w / 2, where red starts. HueColorBar puts angle 0 on
  // that same column, so markers and colours agree.
  int32_t c = (column - (offset - w / 2)) % w;
  if (c < 0) c += w;
  const int32_t ramp = (std::min)(c / a, 5);
  const int32_t length = ramp < 5 ? a : w - 5 * a;
  const double t = length > 0 ? static_cast<double>(c - ramp * a) / length : 0;
  switch (ramp) {
    case 0: r = 0, g = 1 - t, b = 1; break;  // cyan to blue
    case 1: r = t, g = 0, b = 1; break;  // blue to magenta
    case 2: r = 1, g = 0, b = 1 - t; break;  // magenta to red
    case 3: r = 1, g = t, b = 0; break;  // red to yellow
    case 4: r = 1 - t, g = 1, b = 0; break;  // yellow to green
    default: r = 0, g = 1, b = t; break;  // green to cyan
  }
}

ADMRGBColor rgb16(double r, double g, double b) {
  // Rounds 0..1 to 0..65535, so 0.5 becomes 32768. The clamp comes first because a value outside
  // the range would not fit the 16 bits.
  auto u = [](double v) { return static_cast<uint16_t>(std::clamp(v, 0.0, 1.0) * 65535 + 0.5); };
  return {u(r), u(g), u(b)};
}

// The handle pictures: the ramps' outer ends and the sustain's two ends.
constexpr int32_t kSustainHandle = 2933, kBeginRampHandle = 2935, kEndRampHandle = 2937;
constexpr int32_t kScrollCursor = 16004, kArrowCursor = 16000;

void drawBar(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  SHueSaturation* a = hueSaturationOf(admItemSuite->GetDialog(item));
  SAdjustmentDlg* dlg = adjusterDialogOf(admItemSuite->GetDialog(item));
  // The sunken frame takes one pixel on each side. fillDialog sizes the bar object with the same -
  // 2, and trackBar takes 1 off the pointer position.
  const int32_t w = r.right - r.left - 2;
  if (a == nullptr || dlg == nullptr || !gBar || w <= 0) return;
  const int32_t left = r.left + 1, top = r.top + 1;
  for (int32_t c = 0; c < w; ++c) {
    double red = 0, green = 0, blue = 0;
    spectrumColor(c, w, gBar->offset(), red, green, blue);
    ADMRGBColor in = rgb16(red, green, blue);
    admDrawerSuite->SetRGBColor(drawer, &in);
    const ADMRect upper{left + c, top, left + c + 1, top + 9};
    admDrawerSuite->FillRect(drawer, &upper);
    // The lower strip shows what the settings make of the colour above it. adjustRgb depends on
    // the flags that beginGo sets, so callers run beginGo before they ask for a redraw.
    if (a->colorize != 0) a->colorizeRgb(red, green, blue);
    else a->adjustRgb(red, green, blue);
    ADMRGBColor out = rgb16(red, green, blue);
    admDrawerSuite->SetRGBColor(drawer, &out);
    const ADMRect lower{left + c, top + 17, left + c + 1, top + 25};
    admDrawerSuite->FillRect(drawer, &lower);
  }
  // The middle strip: outside the range, the ramps, the sustain, and the four handles.
  const int32_t k = selectedRange(*a, *dlg);
  const ADMRGBColor outside{56000, 56000, 56000}, ramps{40000, 40000, 40000},
      sustain{24000, 24000, 24000};
  admDrawerSuite->SetRGBColor(drawer, &outside);
  const ADMRect middle{left, top + 9, left + w, top + 17};
  admDrawerSuite->FillRect(drawer, &middle);
  // Master and colorize have no range, so the middle strip stays plain.
  if (k < 0) return;
  const auto& p = gBar->markers();
  auto span = [&](int32_t from, int32_t to, const ADMRGBColor& color) {
    admDrawerSuite->SetRGBColor(drawer, &color);
    // The walk ends only when x meets to, so both must lie in 0..w-1, where HueColorBar's wrap
    // puts them. It passes the right edge when to is smaller than from.
    for (int32_t x = from; x != to; x = (x + 1) % w) {
      const ADMRect dot{left + x, top + 9, left + x + 1, top + 17};
      admDrawerSuite->FillRect(drawer, &dot);
    }
  };
  span(p[1], p[2], ramps);
  span(p[5], p[6], ramps);
  span(p[3], p[4], sustain);
  // The handles' pictures at p0, p2, p4 and p6; one that wraps past the right edge shows
  // again shifted left by the width.
  static constexpr std::array<std::pair<size_t, int32_t>, 4> kHandles = {
      {{0, kBeginRampHandle}, {2, kSustainHandle}, {4, kSustainHandle}, {6, kEndRampHandle}}};
  const HostPluginRef plugin = admItemSuite->GetPluginRef(item);
  for (const auto& [i, picture] : kHandles) {
    // The width is taken round the edge: with w = 180, a handle from 178 to 2 gives -176 + 180 =
    // 4. As 178 + 4 is past 180, it is drawn a second time at -2.
    const int32_t at = p[i], width = ((p[i + 1] - p[i]) % w + w) % w;
    const ADMPoint where{left + at, top + 9};
    admDrawerSuite->DrawResPicture(drawer, plugin, picture, &where);
    if (at + width > w) {
      const ADMPoint again{left + at - w, top + 9};
      admDrawerSuite->DrawResPicture(drawer, plugin, picture, &again);
    }
  }
}

// Turns pointer events into a press, drag or scroll of the bar. The return value is true only for
// the event that ends the drag of a marker, not for the end of a scroll.
ADMBoolean trackBar(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SHueSaturation* a = hueSaturationOf(dialog);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (a == nullptr || dlg == nullptr || !gBar) return admItemSuite->DefaultTrack(item, tracker);
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const uint32_t modifiers = admTrackerSuite->GetModifiers(tracker);
  const int32_t x = pt.h - 1, y = pt.v - 1;
  const bool down = action == QXDM::kActionButtonDown;
  const bool held = (modifiers & QXDM::kModButtonDown) != 0;
  const int32_t k = selectedRange(*a, *dlg);
  bool released = false;
  // A drag spans many calls, so its last column and its kind are kept between them.
  static int32_t lastX = 0;
  static bool scrolling = false;
  // Ctrl over the spectra scrolls them: the hand cursor, and it stays while scrolling.
  const bool overSpectra = (modifiers & QXDM::kModControl) != 0 && (y < 8 || y >= 18);
  setToneGraphCursor(scrolling || (overSpectra && !held) ? kScrollCursor : kArrowCursor);
  if (down) {
    scrolling = overSpectra;
    // Kept for scrolling, where each move counts from the one before; the bar object follows its
    // own last column for drags.
    lastX = x;
    if (!scrolling && k >= 0) gBar->press(x, a->ranges[static_cast<size_t>(k)]);
  } else if (action == QXDM::kActionMouseMoved && held) {
    if (scrolling) gBar->scroll(x - lastX);
    else if (k >= 0) gBar->drag(x, a->ranges[static_cast<size_t>(k)]);
    lastX = x;
  } else if ((action == -QXDM::kActionButtonDown || action == QXDM::kActionMouseMoved) &&
             (scrolling || gBar->part() >= 0)) {
    // Reached on button up, or on a move without the button, so a drag also ends when the release
    // itself was not seen here.
    released = gBar->part() >= 0;
    gBar->release();
    scrolling = false;
    // A range's name follows the middle of its sustain, so the popup is renamed once the drag has
    // settled it.
    if (released) nameEntries(*dlg, *a);
  }
  if (down || held) {
    // Has to come before the redraw, which uses the range flags.
    a->beginGo();
    showAngles(*dlg, *a);
    redrawBar(*dlg);
  }
  admItemSuite->DefaultTrack(item, tracker);
  return released;
}

// The bar's markers for the selected range, its texts and a redraw.
void refreshBar(SAdjustmentDlg& dlg, SHueSaturation& a) {
  const int32_t k = selectedRange(a, dlg);
  // For master and colorize the markers keep their old places, as drawBar doesn't draw them then.
  if (gBar && k >= 0) gBar->place(a.ranges[static_cast<size_t>(k)]);
  showAngles(dlg, a);
  redrawBar(dlg);
}

}  // namespace

// Chooses the three values the dialog's fields stand for, in the order hue, saturation, lightness
// that callers index by. The pointers lead into this object, so writing through them changes the
// parameters. Colorize wins over any popup entry.
std::array<int16_t*, 3> SHueSaturation::editedSet(int32_t entry) {
  if (colorize != 0) return {&colorizeHue, &colorizeSaturation, &colorizeLightness};
  if (entry <= 0 || entry > static_cast<int32_t>(kHueRanges))
    return {&masterHue, &masterSaturation, &masterLightness};
  HueSatRange& r = ranges[static_cast<size_t>(entry - 1)];
  return {&r.hue, &r.saturation, &r.lightness};
}

void SHueSaturation::fillEditedSet(SAdjustmentDlg& dlg) {
  const auto set = editedSet(dlg.selectedChannelEntry());
  const bool c = colorize != 0;
  // The limits repeat those of validateParameters for the set that is shown.
  dlg.bindSliderToEdit(hsitem::kHue, hsitem::kHueSlider, *set[0], c ? 0 : -180, c ? 360 : 180);
  dlg.bindSliderToEdit(hsitem::kSaturation, hsitem::kSaturationSlider, *set[1], c ? 0 : -100, 100);
  dlg.bindSliderToEdit(hsitem::kLightness, hsitem::kLightnessSlider, *set[2], -100, 100);
}

// Stores only the set on show; the other sets were already stored when they were edited. The
// colorize flag isn't read here, because optionsDialog sets it when the box changes.
int32_t SHueSaturation::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || dlg->item(hsitem::kHue) == nullptr) return result;
  const auto set = editedSet(dlg->selectedChannelEntry());
  *set[0] = static_cast<int16_t>(dlg->getItemShort(hsitem::kHue));
  *set[1] = static_cast<int16_t>(dlg->getItemShort(hsitem::kSaturation));
  *set[2] = static_cast<int16_t>(dlg->getItemShort(hsitem::kLightness));
  return result;
}

int32_t SHueSaturation::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || dlg->item(hsitem::kHue) == nullptr) return result;
  if (firstTime) {
    // Comes before the fields are filled, because the selected entry decides which set they show.
    dlg->selectFirstChannel();
    if (ADMItemRef bar = dlg->item(hsitem::kColorBar)) {
      ADMRect local{};
      admItemSuite->GetLocalRect(bar, &local);
      // A width of at least 1 keeps the remainder in HueColorBar's wrap from dividing by zero.
      gBar.emplace((std::max)(1, local.right - local.left - 2));
      admItemSuite->SetDrawProc(bar, drawBar);
      admItemSuite->SetTrackProc(bar, trackBar);
      admItemSuite->SetMask(bar, 0x40006u | (1u << 17));  // moves without the button too
    }
  }
  dlg->setItemBoolean(hsitem::kColorize, colorize != 0);
  // The ranges have no effect in colorize mode, so there is no set to choose.
  dlg->setItemEnabled(hsitem::kEdit, colorize == 0);
  if (colorize == 0) nameEntries(*dlg, *this);
  fillEditedSet(*dlg);
  beginGo();
  refreshBar(*dlg, *this);
  return result;
}

void SHueSaturation::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                                   bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr && !intermediate && dlg->item(hsitem::kHue) != nullptr) {
    if (item == hsitem::kColorize) {
      // The values typed so far belong to the set edited before the switch.
      static_cast<void>(readDialog(dialog));
      bool on = false;
      dlg->getItemBoolean(hsitem::kColorize, on);
      // Changed only after readDialog, since editedSet picks its set by this flag and the typed
      // values would otherwise land in the other one.
      colorize = on ? 1 : 0;
      dlg->setItemEnabled(hsitem::kEdit, !on);
      if (!on) nameEntries(*dlg, *this);
      fillEditedSet(*dlg);
      beginGo();
      refreshBar(*dlg, *this);
    } else if (item == hsitem::kEdit) {
      // The set being left needs no reading, as each field edit is stored when it happens.
      fillEditedSet(*dlg);
      beginGo();
      refreshBar(*dlg, *this);
    } else if (item == hsitem::kHue || item == hsitem::kSaturation || item == hsitem::kLightness) {
      // Kept in the set at once: the Edit popup may show another set next.
      const auto set = editedSet(dlg->selectedChannelEntry());
      const size_t at = item == hsitem::kHue ? 0 : item == hsitem::kSaturation ? 1 : 2;
      *set[at] = static_cast<int16_t>(dlg->getItemShort(item));
      beginGo();
      redrawBar(*dlg);
    }
  }
  // The common handling runs last, when the parameters already hold the new values.
  SAdjustment::optionsDialog(dialog, item, itemRef, intermediate);
}

void SHueSaturation::beginGo() {
  SAdjustment::beginGo();
  // Colorize ignores the ranges, so their flags may stay as they were.
  if (colorize != 0) return;
  anyRangeActive = false;
  for (size_t k = 0; k < kHueRanges; ++k) {
    const HueSatRange& r = ranges[k];
    // A range with all three changes at 0 is skipped later, whatever its angles are.
    rangeActive[k] = r.hue != 0 || r.saturation != 0 || r.lightness != 0;
    anyRangeActive = anyRangeActive || rangeActive[k];
  }
}

// Finds the colour's largest and smallest channel and its hue, lets the ranges and then the master
// values change these, and builds the channels again from hue, saturation and lightness. It
// returns false only for a grey that stays as it is.
bool SHueSaturation::adjustRgb(double& r, double& g, double& b) const {
  double mx = 0, mn = 0, h = 0;
  if (g < r && r > b) {
    mx = r;
    if (g >= b) {
      mn = b;
      // Hue within the 60 degrees from red to yellow: 1, 0.5, 0 gives 30. With more blue than
      // green the next branch adds a turn, and 1, 0, 0.5 gives -30 + 360 = 330.
      h = 60 * (g - b) / (r - b);
    } else {
      mn = g;
      h = 60 * (g - b) / (r - g) + 360;
    }
  } else if (g < r) {
    // Here blue is at least as large as red and green is the smallest: 1, 0, 1 gives 60 + 240 =
    // 300.
    mx = b;
    mn = g;
    h = 60 * (r - g) / (b - g) + 240;
  } else if (g > b) {
    // Green is the largest here or ties with red: 1, 1, 0 gives -60 + 120 = 60.
    mx = g;
    mn = (std::min)(r, b);
    h = 60 * (b - r) / (g - mn) + 120;
  } else if (r == b) {
    // All three channels are equal. A grey has no hue, so only the master lightness can change it.
    if (masterLightness == 0) return false;
    const double v = lighten(r, masterLightness);
    r = g = b = v;
    return true;
  } else {
    mx = b;
    mn = r;
    h = 60 * (r - g) / (b - r) + 240;
  }
  double shifted = h;
  if (anyRangeActive) {
    // The ranges are weighted by the hue the colour came with, not the one shifted so far, so one
    // range's shift doesn't change the weight of the next.
    const auto hue = static_cast<float>(h >= 360 ? h - 360 : h);
    double t = 0;
    for (size_t k = 0; k < kHueRanges; ++k) {
      if (!rangeActive[k]) continue;
      const float w = hueRangeWeight(ranges[k], hue);
      if (w > 0) t = std::clamp(t + ranges[k].lightness * static_cast<double>(w), -100.0, 100.0);
    }
    // Range lightness moves one end towards the other, so weakly coloured pixels hardly change.
    // With mx = 1, mn = 0.2 and t = 50, mn rises to 0.6.
    if (t > 0) mn += (mx - mn) * t / 100;
    if (t < 0) mx -= (mx - mn) * (-t) / 100;
    double s = 0;
    for (size_t k = 0; k < kHueRanges; ++k) {
      if (!rangeActive[k]) continue;
      const double w = hueRangeWeight(ranges[k], hue);
      if (w <= 0) continue;
      shifted = wrapDegrees(shifted + ranges[k].hue * w);
      const int sat = ranges[k].saturation;
      if (sat != 0) {
        // A negative value scales the spread down, reaching 0 at -100. A positive one grows
        // steeply: 50 gives 255 / (255 - 127), about 2, and 100 gives 255 / (255 - 254) = 255.
        const double f =
            sat < 1 ? (sat + 100) / 100.0 : 255.0 / (255 - std::floor((127.0 * sat + 25) / 50));
        // Half of the change goes to each end, so the lightness in the middle stays: 0.4 and 0.6
        // with f = 2 and weight 1 give s = 0.1, hence 0.3 and 0.7.
        s += w * (mn - mx + (mx - mn) * f) / 2;
      }
    }
    mn -= s;
    mx += s;
  }
  if (masterLightness > 0) {
    // Master lightness moves both ends by the same share of their distance to white, or to black
    // below.
    mn += (1 - mn) * masterLightness / 100;
    mx += (1 - mx) * masterLightness / 100;
  } else if (masterLightness < 0) {
    mn *= (masterLightness + 100) / 100.0;
    mx *= (masterLightness + 100) / 100.0;
  }
  const double sum = mn + mx;
  // The divisor is the largest spread possible at this lightness. White is singled out because 2 -
  // sum would be 0 there.
  double sat = sum >= 2 ? 0 : (mx - mn) / (sum <= 1 ? sum : 2 - sum);
  if (masterSaturation > 0) sat *= 255.0 / (255 - std::floor((127.0 * masterSaturation + 25) / 50));
  else if (masterSaturation < 0) sat *= (masterSaturation + 100) / 100.0;
  const double l = sum / 2;
  // Written as a negation so that it also catches NaN, which 0 / 0 gives when master lightness
  // -100 has brought both ends to 0.
  if (!(sat > 0)) {
    r = g = b = l;
    return true;
  }
  // Both numbers are limited, to 0..360 and to 180 either way, so one turn is enough.
  shifted = wrapDegrees(shifted + masterHue);
  hslToRgb(shifted, (std::min)(sat, 1.0), l, r, g, b);
  return true;
}

// Only the lightness of the source colour survives; hue and saturation come from the settings.
void SHueSaturation::colorizeRgb(double& r, double& g, double& b) const {
  const double l = lighten(((std::max)({r, g, b}) + (std::min)({r, g, b})) / 2, colorizeLightness);
  hslToRgb(colorizeHue, colorizeSaturation / 100.0, l, r, g, b);
}

// Returns true when the colour was changed. A grey may come back as another kind of colour, so
// callers must look at kind again.
bool SHueSaturation::adjustColorValues(HostColor& color) {
  switch (color.kind) {
    case colorkind::kThree:
      if (colorize != 0) {
        colorizeRgb(color.c.three.red, color.c.three.green, color.c.three.blue);
        return true;
      }
      return adjusts() && adjustRgb(color.c.three.red, color.c.three.green, color.c.three.blue);
    case colorkind::kFour: {
      auto& f = color.c.four;
      if (colorize != 0) {
        const double r0 = 1 - f.cyan, g0 = 1 - f.magenta, b0 = 1 - f.yellow;
        // Black darkens the lightness found from the other three inks, because colorize replaces
        // all four.
        double l = ((std::max)({r0, g0, b0}) + (std::min)({r0, g0, b0})) / 2 * (1 - f.black);
        l = lighten(l, colorizeLightness);
        // Without saturation the result is grey and goes into the black ink alone.
        if (colorizeSaturation == 0) {
          f.cyan = f.magenta = f.yellow = 0;
          f.black = 1 - l;
          return true;
        }
        double r = 0, g = 0, b = 0;
        hslToRgb(colorizeHue, colorizeSaturation / 100.0, l, r, g, b);
        // Black takes the part common to all channels, and the rest is scaled up to make up for
        // it. The floor of 0.25 limits that scaling in dark colours: e = 0.1 and r = 0.05 give 0.2
        // cyan instead of 0.5.
        const double e = (std::max)({r, g, b}), d = (std::max)(e, 0.25);
        f.cyan = (e - r) / d;
        f.magenta = (e - g) / d;
        f.yellow = (e - b) / d;
        f.black = 1 - e;
        return true;
      }
      if (!adjusts()) return false;
      // The adjustment works on the three coloured inks as an inverted RGB colour and leaves black
      // as it was.
      double r = 1 - f.cyan, g = 1 - f.magenta, b = 1 - f.yellow;
      if (!adjustRgb(r, g, b)) return false;
      f.cyan = 1 - r;
      f.magenta = 1 - g;
      f.yellow = 1 - b;
      return true;
    }
    case colorkind::kGray: {
      if (colorize == 0) {
        if (masterLightness == 0) return false;
        // The grey value counts as ink, so it is turned into lightness and back.
        color.c.gray = 1 - lighten(1 - color.c.gray, masterLightness);
        return true;
      }
      if (colorizeSaturation <= 0 && colorizeLightness == 0) return false;
      const bool rgb = context().documentColorModel == DocumentColorModel::Rgb;
      HostColor converted{};
      converted.kind = rgb ? colorkind::kThree : colorkind::kFour;
      if (convertAdjustmentColorRecord(color, converted) != 0) return false;
      // Calls this same method for the converted colour, whose kind is three or four, so the call
      // can't come back to this case.
      if (!adjustColorValues(converted)) return false;
      const double before = color.c.gray;
      // A result that is still neutral is put back as a grey, so the colour changes its kind only
      // when there is a hue to keep.
      if (rgb && converted.c.three.red == converted.c.three.green &&
          converted.c.three.green == converted.c.three.blue) {
        color.c.gray = 1 - converted.c.three.red;
        return color.c.gray != before;
      }
      if (!rgb && converted.c.four.cyan <= 0 && converted.c.four.magenta <= 0 &&
          converted.c.four.yellow <= 0) {
        color.c.gray = converted.c.four.black;
        return color.c.gray != before;
      }
      color = converted;
      return true;
    }
    default: return false;
  }
}

// Fills the tables that the pixel loops read. In colorize mode each is indexed by lightness and
// gives a finished sample; otherwise two of them hold the master's lightness and saturation
// curves, and the ranges get tables of their own.
void SHueSaturation::buildTables() {
  LookupTables& t = context().tables;
  auto& grey = t[table(LookupTable::Gray)];
  if (colorize != 0) {
    for (int i = 0; i < 256; ++i) {
      const int e = lightenByte(i, colorizeLightness);
      int red = e, green = e, blue = e;
      if (colorizeSaturation >= 1) {
        // Degrees to hue steps: 180 gives 765 and 360 gives 1530.
        int x = colorizeHue * 255 / 60;
        x = wrapSteps(x);
        const int sum = 2 * e, s = colorizeSaturation * 255 / 100;
        // The integer form of hslToRgb's m2. Lightness 100 with a saturation of 50 percent has s =
        // 127 and sum = 200, which gives m2 = 382 * 200 / 510 = 149 and m1 = 51.
        const int m2 = sum > 255 ? s + e - s * e / 255 : (s + 255) * sum / 510;
        const int m1 = sum - m2;
        red = channelAt(x + 510 > kHueSteps ? x + 510 - kHueSteps : x + 510, m1, m2);
        green = channelAt(x, m1, m2);
        blue = channelAt(x - 510 < 0 ? x - 510 + kHueSteps : x - 510, m1, m2);
      }
      t[table(LookupTable::Red)][i] = byteOf(red);
      t[table(LookupTable::Green)][i] = byteOf(green);
      t[table(LookupTable::Blue)][i] = byteOf(blue);
      if (colorizeSaturation >= 1) {
        // The floor of 64 does here what 0.25 does for single colours, and keeps d from being 0.
        const int top = (std::max)({red, green, blue}), d = (std::max)(top, 64);
        t[table(LookupTable::Cyan)][i] = byteOf((top - red) * 255 / d);
        t[table(LookupTable::Magenta)][i] = byteOf((top - green) * 255 / d);
        t[table(LookupTable::Yellow)][i] = byteOf((top - blue) * 255 / d);
        t[table(LookupTable::Black)][i] = byteOf(255 - top);
      } else {
        t[table(LookupTable::Cyan)][i] = t[table(LookupTable::Magenta)][i] =
            t[table(LookupTable::Yellow)][i] = 0;
        t[table(LookupTable::Black)][i] = byteOf(255 - e);
      }
      grey[i] = context().documentColorModel == DocumentColorModel::Rgb
                    ? t[table(LookupTable::Red)][i]
                    : static_cast<uint8_t>(255 - t[table(LookupTable::Black)][i]);
    }
    return;
  }
  // Outside colorize mode the red table's place holds the saturation curve. adjustPixelRgb reads
  // it in that sense, so the two must agree on the mode.
  auto& lutS = t[table(LookupTable::Red)];
  for (int i = 0; i < 256; ++i) grey[i] = byteOf(lightenByte(i, masterLightness));
  if (masterSaturation > 0) {
    // Stays at 1 or more for saturations up to 100: 50 gives 255 - 127 = 128 and 100 gives 255 -
    // 254 = 1.
    saturationDivisor_ = 255 - (254 * masterSaturation + 50) / 100;
    for (int i = 0; i < 256; ++i) lutS[i] = byteOf((std::min)(255, i * 255 / saturationDivisor_));
  } else {
    // In this branch the number is a percentage to multiply by, not a divisor. At 0 it is 100, and
    // the table returns each index unchanged.
    saturationDivisor_ = masterSaturation + 100;
    for (int i = 0; i < 256; ++i) lutS[i] = byteOf((i * saturationDivisor_ + 50) / 100);
  }
  masterHueIndex_ = masterHue * 255 / 60;
  for (size_t k = 0; k < kHueRanges; ++k) {
    // Tables of inactive ranges keep old contents; adjustPixelRgb skips those ranges by the same
    // flags.
    if (!rangeActive[k]) continue;
    RangeTables& rt = rangeTables_[k];
    const HueSatRange& r = ranges[k];
    for (int j = 0; j <= kHueSteps; ++j) {
      const float hue = static_cast<float>(j) * 360.0f / static_cast<float>(kHueSteps);
      const float w = hueRangeWeight(r, hue >= 360.0f ? hue - 360.0f : hue);
      // Fixed-point scales that the pixel code undoes: a lightness of 100 becomes about 16384 for
      // a shift by 14, a degree becomes 4.25 hue steps, and full weight becomes 128.
      rt.lightness[static_cast<size_t>(j)] = static_cast<int32_t>(r.lightness * w * 163.84f);
      rt.hue[static_cast<size_t>(j)] = static_cast<int32_t>(r.hue * w * 4.25f);
      rt.saturation[static_cast<size_t>(j)] = static_cast<int32_t>(w * 128.0f);
    }
    // Here 256 means no change: -50 gives 128 and 100 gives 65280. The 0 for an unset saturation
    // is not used, since adjustPixelRgb tests the saturation first.
    if (r.saturation == 0) rt.factor = 0;
    else if (r.saturation < 0)
      rt.factor = static_cast<int32_t>(((r.saturation + 100) * 256) / 100.0);
    else
      rt.factor = static_cast<int32_t>(
          255.0f / static_cast<float>(255 - (254 * r.saturation + 50) / 100) * 256.0f);
  }
}

// Decides whether the raster changes at all and in which space, writing the new space into code.
// On true the tables are ready for adjustPixels.
bool SHueSaturation::rasterColorSpace(int16_t& code) {
  const bool grey = code == 0 || code == -2 || code == -3;
  bool changes = false;
  if (colorize != 0) {
    if (!grey) changes = true;
    else if (colorizeSaturation == 0 && colorizeLightness == 0) changes = false;
    else if (colorizeSaturation == 0) {
      code = 0;
      changes = true;
    } else {
      // Tinting a grey raster needs colour samples, so it is moved to the space of the document's
      // colour model.
      code = context().documentColorModel == DocumentColorModel::Rgb ? 1 : 2;
      changes = true;
    }
  } else if (grey) {
    // Grey samples have no hue or saturation, so only the master lightness counts.
    changes = masterLightness != 0;
    if (changes) code = 0;
  } else {
    changes = adjusts();
  }
  if (!changes) return false;
  // The tables depend on the settings and not on the raster, so one build serves the whole run.
  if (!context().run.lookupTablesBuilt) {
    buildTables();
    context().run.lookupTablesBuilt = true;
  }
  return true;
}

// The integer counterpart of adjustRgb, with the same order of cases and steps, so a change to one
// usually has to be made in the other as well.
void SHueSaturation::adjustPixelRgb(uint8_t& pr, uint8_t& pg, uint8_t& pb) const {
  const LookupTables& t = context().tables;
  const auto& lutL = t[table(LookupTable::Gray)];
  const int r = pr, g = pg, b = pb;
  if (colorize != 0) {
    // The colorize tables are indexed by lightness, the mean of the largest and smallest sample.
    const int i = ((std::max)({r, g, b}) + (std::min)({r, g, b})) / 2;
    pr = t[table(LookupTable::Red)][i];
    pg = t[table(LookupTable::Green)][i];
    pb = t[table(LookupTable::Blue)][i];
    return;
  }
  int mx = 0, mn = 0, h = 0;
  if (g < r && r > b) {
    mx = r;
    mn = (std::min)(g, b);
    // The hue index runs 255 steps for 60 degrees. When blue exceeds green the quotient is
    // negative and a full turn is added.
    h = 255 * (g - b) / (r - mn) + (g < b ? kHueSteps : 0);
  } else if (g < r) {
    mx = b;
    mn = g;
    h = 255 * (r - g) / (b - g) + 1020;
  } else if (g > b) {
    mx = g;
    mn = (std::min)(r, b);
    h = 255 * (b - r) / (g - mn) + 510;
  } else if (r == b) {
    pr = pg = pb = lutL[r];
    return;
  } else {
    mx = b;
    mn = r;
    h = 255 * (r - g) / (b - r) + 1020;
  }
  int n = h, sum = 0, sat = 0;
  if (!anyRangeActive) {
    // Without active ranges the lightness and saturation curves can be looked up directly.
    const int lo = lutL[mn], hi = lutL[mx];
    sum = lo + hi;
    // The sum is 510 only when both ends are 255. Returning white here keeps 510 - sum, a divisor
    // below, above 0; the test for 0 does the same for sum.
    if (sum > 509) {
      pr = pg = pb = 255;
      return;
    }
    if (sum == 0) {
      pr = pg = pb = 0;
      return;
    }
    sat =
        t[table(LookupTable::Red)]
         [static_cast<size_t>(std::clamp((hi - lo) * 255 / (sum > 255 ? 510 - sum : sum), 0, 255))];
  } else {
    // The table index stays at the original hue while n collects the shifts, as in adjustRgb.
    const auto at = static_cast<size_t>(h);
    int w = 0;
    for (size_t k = 0; k < kHueRanges; ++k)
      if (rangeActive[k]) w = std::clamp(w + rangeTables_[k].lightness[at], -16384, 16384);
    // The weight is in parts of 16384, which the shift by 14 divides out again.
    if (w > 0) mn += ((mx - mn) * w) >> 14;
    if (w < 0) mx -= ((mx - mn) * (-w)) >> 14;
    const int d = mx - mn;
    int s = 0;
    for (size_t k = 0; k < kHueRanges; ++k) {
      if (!rangeActive[k]) continue;
      n = wrapSteps(n + rangeTables_[k].hue[at]);
      // The shift by 16 removes the scales 256 and 128 and halves the result. With d = 100, factor
      // 512 and full weight, s is 100 * 256 * 128 / 65536 = 50, so the spread doubles to 200.
      if (ranges[k].saturation != 0)
        s += (d * (rangeTables_[k].factor - 256) * rangeTables_[k].saturation[at]) >> 16;
    }
    // The ends may now lie outside 0..255. Their sum is unchanged by this step, and the limits on
    // sum and sat below catch the extremes.
    mn -= s;
    mx += s;
    mn = lightenByte(mn, masterLightness);
    mx = lightenByte(mx, masterLightness);
    sum = mn + mx;
    if (sum > 509) {
      pr = pg = pb = 255;
      return;
    }
    if (sum < 1) {
      pr = pg = pb = 0;
      return;
    }
    sat = (mx - mn) * 255 / (sum > 255 ? 510 - sum : sum);
    // saturationDivisor_ divides for a positive master saturation and is a percentage for a
    // negative one, as buildTables set it.
    if (masterSaturation > 0) sat = sat * 255 / saturationDivisor_;
    else if (masterSaturation < 0) sat = (saturationDivisor_ * sat + 50) / 100;
    sat = (std::min)(sat, 255);
  }
  if (sat <= 0) {
    pr = pg = pb = byteOf(sum / 2);
    return;
  }
  n = wrapSteps(n + masterHueIndex_);
  const int half = sum / 2;
  // Rebuilds the two ends from lightness and saturation, as hslToRgb does, and then reads each
  // channel a third of a turn apart, which is 510 steps.
  const int m2 = sum > 254 ? sat + half - sat * half / 255 : sum * (sat + 255) / 510;
  const int m1 = sum - m2;
  pg = byteOf(channelAt(n, m1, m2));
  pr = byteOf(channelAt(n + 510 > kHueSteps ? n + 510 - kHueSteps : n + 510, m1, m2));
  pb = byteOf(channelAt(n >= 510 ? n - 510 : n + 1020, m1, m2));
}

bool SHueSaturation::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                                  int32_t) {
  // Without samples there is nothing to do, and the call still counts as a success.
  if (pixels == nullptr) return true;
  const LookupTables& t = context().tables;
  if (space == kCmykSamples) {
    // Stops at the last whole pixel within bytes, even if count promises more.
    for (size_t p = 0; p < count && 4 * p + 3 < bytes; ++p) {
      uint8_t* px = pixels + 4 * p;
      if (colorize != 0) {
        const int mn = (std::min)({px[0], px[1], px[2]}), mx = (std::max)({px[0], px[1], px[2]});
        // Lightness of the three inverted inks, scaled down by black: no ink at all gives 255 *
        // 510 / 510 = 255, and full black gives 0.
        const int i = (255 - px[3]) * (510 - mn - mx) / 510;
        // Counts on the cyan, magenta, yellow and black tables following each other in LookupTable
        // in the order of the samples.
        for (size_t c = 0; c < 4; ++c)
          px[c] = t[table(LookupTable::Cyan) + c][static_cast<size_t>(i)];
        continue;
      }
      // Black is left alone, as in adjustColorValues for four inks.
      uint8_t r = static_cast<uint8_t>(255 - px[0]), g = static_cast<uint8_t>(255 - px[1]),
              b = static_cast<uint8_t>(255 - px[2]);
      adjustPixelRgb(r, g, b);
      px[0] = static_cast<uint8_t>(255 - r);
      px[1] = static_cast<uint8_t>(255 - g);
      px[2] = static_cast<uint8_t>(255 - b);
    }
  } else if (space == kRgbSamples) {
    for (size_t p = 0; p < count && 3 * p + 2 < bytes; ++p)
      adjustPixelRgb(pixels[3 * p], pixels[3 * p + 1], pixels[3 * p + 2]);
  } else if (space == kGraySamples) {
    const auto& grey = t[table(LookupTable::Gray)];
    for (size_t p = 0; p < count && p < bytes; ++p) pixels[p] = grey[pixels[p]];
  }
  return true;
}

// ---- The "HStr" block in its four places

void SHueSaturation::writeBlock(uint8_t* out) const {
  // Lays out 100 bytes: version 2 in the first two, the colorize flag at 2, an unused zero at 3,
  // six 16-bit values from 4 and then 14 bytes for each range from 16. kBlockBytes must hold them
  // all, and readBlock depends on the same order.
  std::memset(out, 0, kBlockBytes);
  out[1] = 2;
  out[2] = colorize != 0 ? 1 : 0;
  const int16_t head[6] = {colorizeHue, colorizeSaturation, colorizeLightness,
                           masterHue,   masterSaturation,   masterLightness};
  for (size_t i = 0; i < 6; ++i) put16(out + 4 + 2 * i, head[i]);
  for (size_t k = 0; k < kHueRanges; ++k) {
    const HueSatRange& r = ranges[k];
    const int16_t v[7] = {r.beginRamp, r.beginSustain, r.endSustain, r.endRamp,
                          r.hue,       r.saturation,   r.lightness};
    // For example, the hue of the third range lies at 16 + 28 + 8 = 52.
    for (size_t i = 0; i < 7; ++i) put16(out + 16 + 14 * k + 2 * i, v[i]);
  }
}

// Reads what writeBlock lays out. The fields are stored as they are reached, so a block that ends
// early returns an error but has already set the ones before its end. Values are taken as they
// stand; validateParameters does the limiting.
int32_t SHueSaturation::readBlock(const uint8_t* data, size_t size) {
  if (size < 2) return code::kInvalid;
  if (data[0] != 0 || data[1] != 2) return code::kOtherVersion;
  if (size < 3) return code::kInvalid;
  colorize = data[2] != 0 ? 1 : 0;
  int16_t* fields[6] = {&colorizeHue, &colorizeSaturation, &colorizeLightness,
                        &masterHue,   &masterSaturation,   &masterLightness};
  size_t at = 4;
  for (int16_t* f : fields) {
    if (at + 2 > size) return code::kInvalid;
    *f = get16(data + at);
    at += 2;
  }
  for (HueSatRange& r : ranges)
    for (int16_t* f : {&r.beginRamp, &r.beginSustain, &r.endSustain, &r.endRamp, &r.hue,
                       &r.saturation, &r.lightness}) {
      if (at + 2 > size) return code::kInvalid;
      *f = get16(data + at);
      at += 2;
    }
  return 0;
}

int32_t SHueSaturation::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  uint8_t block[kBlockBytes];
  writeBlock(block);
  stream.write(block, sizeof block);
  return stream.good() && stream.status() ? 0 : code::kInvalid;
}

int32_t SHueSaturation::readSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  if (!stream.status()) return code::kInvalid;
  uint8_t block[kBlockBytes] = {};
  // A file may be shorter than a block, so the number of bytes received goes along for readBlock
  // to check.
  const auto got = static_cast<size_t>(stream.readSome(block, sizeof block));
  return readBlock(block, got);
}

int32_t SHueSaturation::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  uint8_t block[kBlockBytes];
  writeBlock(block);
  return sAIDictionary->SetBinaryEntry(dictionary, sAIDictionary->Key(kBlockKey), block,
                                       sizeof block);
}

int32_t SHueSaturation::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  uint8_t block[kBlockBytes] = {};
  size_t size = 0;
  const HostDictKey key = sAIDictionary->Key(kBlockKey);
  // The first call asks only for the size, and a block larger than the buffer is refused before
  // any data is copied. If the entry is missing or too large, the values stay as they were and the
  // method still returns 0.
  if (sAIDictionary->IsKnown(dictionary, key) &&
      sAIDictionary->GetBinaryEntry(dictionary, key, nullptr, &size) == 0 && size <= kBlockBytes &&
      sAIDictionary->GetBinaryEntry(dictionary, key, block, &size) == 0)
    static_cast<void>(readBlock(block, size));
  return 0;
}

int32_t SHueSaturation::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  uint8_t block[kBlockBytes];
  writeBlock(block);
  stream.write(block, sizeof block);
  return 0;
}

int32_t SHueSaturation::readStream(qxartkit::QXTintwellFile& stream) {
  if (const int32_t err = readCommonOptionsStream(options, stream); err != 0) return err;
  uint8_t block[kBlockBytes] = {};
  // A block that can't be used is no error here, and what readBlock didn't reach keeps its value.
  // Only the common options can make the method fail.
  static_cast<void>(readBlock(block, static_cast<size_t>(stream.readSome(block, sizeof block))));
  return 0;
}

namespace {
struct ShownKey {
  const char* key;
  const char* name;
};
constexpr const char* kHueShown = "  Hue: ";
constexpr const char* kSatShown = "  Saturation: ";
constexpr const char* kLightShown = "  Lightness: ";
uint32_t rangeKey(size_t k, const char* rest) {
  // Puts the range's number before the three letters, so the first range's hue has the key 1Hue.
  const char key[4] = {static_cast<char>('1' + k), rest[0], rest[1], rest[2]};
  return actionKey(key);
}
}  // namespace

void SHueSaturation::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, actionKey(kBlockKey), "", kHostActionRawData, 0);
  sAIActionManager->SetTypeKey(type, actionKey("mode"), "", kHostActionEnumerated, 1);
  // The master set and the colorize set use the same labels and differ in the first letter of the
  // key, as in mHue and cHue.
  for (const char* prefix : {"m", "c"}) {
    const std::string p(prefix);
    sAIActionManager->SetTypeKey(type, actionKey((p + "Hue").c_str()), kHueShown,
                                 kHostActionInteger, 1);
    sAIActionManager->SetTypeKey(type, actionKey((p + "Sat").c_str()), kSatShown,
                                 kHostActionInteger, 1);
    sAIActionManager->SetTypeKey(type, actionKey((p + "Lig").c_str()), kLightShown,
                                 kHostActionInteger, 1);
  }
  for (size_t k = 0; k < kHueRanges; ++k) {
    // The key eRm stands for the end of the sustain and eSt for the end of the ramp.
    // writeActionParams stores them the same way, so the pair must stay matched.
    const ShownKey keys[8] = {{"HSL", "Local Range: "},     {"bRm", "  Begin Ramp: "},
                              {"bSt", "  Begin Sustain: "}, {"eRm", "  End Sustain: "},
                              {"eSt", "  End Ramp: "},      {"Hue", kHueShown},
                              {"Sat", kSatShown},           {"Lig", kLightShown}};
    for (const ShownKey& s : keys)
      sAIActionManager->SetTypeKey(type, rangeKey(k, s.key), s.name, kHostActionInteger, 1);
  }
  registerCommonActionParams(type, nullptr);
}

// Writes the settings twice: as separate numbers with labels, and as the binary block.
// readActionParams takes only the block, so a change to the numbers alone has no effect when the
// action is read.
int32_t SHueSaturation::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetEnumerated(value, actionKey("mode"), colorize != 0 ? "Colorize" : "Master",
                                  colorize != 0 ? 1 : 0);
  auto set = [&](uint32_t key, int v) { sAIActionManager->SetInteger(value, key, v); };
  if (colorize != 0) {
    set(actionKey("cHue"), colorizeHue);
    set(actionKey("cSat"), colorizeSaturation);
    set(actionKey("cLig"), colorizeLightness);
  } else {
    set(actionKey("mHue"), masterHue);
    set(actionKey("mSat"), masterSaturation);
    set(actionKey("mLig"), masterLightness);
    for (size_t k = 0; k < kHueRanges; ++k) {
      const HueSatRange& r = ranges[k];
      // A range without effect gets no numbers, though its angles are still kept in the block.
      if (r.hue == 0 && r.saturation == 0 && r.lightness == 0) continue;
      set(rangeKey(k, "HSL"), static_cast<int>(k + 1));
      set(rangeKey(k, "bRm"), r.beginRamp);
      set(rangeKey(k, "bSt"), r.beginSustain);
      set(rangeKey(k, "eRm"), r.endSustain);
      set(rangeKey(k, "eSt"), r.endRamp);
      set(rangeKey(k, "Hue"), r.hue);
      set(rangeKey(k, "Sat"), r.saturation);
      set(rangeKey(k, "Lig"), r.lightness);
    }
  }
  uint8_t block[kBlockBytes];
  writeBlock(block);
  sAIActionManager->SetRawData(value, actionKey(kBlockKey), kBlockBytes, block);
  return writeCommonActionParams(options, value, nullptr);
}

int32_t SHueSaturation::readActionParams(HostActionParamValue value) {
  uint32_t type = 0, size = 0;
  uint8_t block[kBlockBytes] = {};
  const uint32_t key = actionKey(kBlockKey);
  // The value must exist and fit the buffer before it is fetched; otherwise the parameters keep
  // what they had.
  if (sAIActionManager->GetValueType(value, key, &type) == 0 && type != 0 &&
      sAIActionManager->GetRawDataSize(value, key, &size) == 0 && size <= kBlockBytes &&
      sAIActionManager->GetRawData(value, key, kBlockBytes, block) == 0)
    static_cast<void>(readBlock(block, size));
  return readCommonActionParams(options, value, context());
}

int32_t SHueSaturation::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  // Two temporary adjusters on the same context hold the ends. Both start from the defaults, so an
  // entry missing from a dictionary has a known value.
  SHueSaturation end(context()), start(context());
  end.parametersChanged(true);
  start.parametersChanged(true);
  if (const int32_t err = end.readDictionary(message->endParameters); err != 0) return err;
  if (const int32_t err = start.readDictionary(message->startParameters); err != 0) return err;
  const double p = message->percent;
  auto blend = [p](int16_t a, int16_t b) {
    // The percentage is the share of the start: p = 1 gives a and p = 0 gives b. Going from 0 to
    // 100 with p = 0.75 gives 25. Fractions are cut towards zero.
    return static_cast<int16_t>(std::trunc(a + (b - a) * (1 - p)));
  };
  start.colorizeHue = blend(start.colorizeHue, end.colorizeHue);
  start.colorizeSaturation = blend(start.colorizeSaturation, end.colorizeSaturation);
  start.colorizeLightness = blend(start.colorizeLightness, end.colorizeLightness);
  start.masterHue = blend(start.masterHue, end.masterHue);
  start.masterSaturation = blend(start.masterSaturation, end.masterSaturation);
  start.masterLightness = blend(start.masterLightness, end.masterLightness);
  // The start object is written out, so the mode, the ranges and the common options are the
  // start's and aren't blended.
  return start.writeDictionary(message->outputParameters);
}

// Changes the three master values inside a stored block without building an adjuster. It returns
// false when there is no complete block of version 2.
bool setHueSaturationInStyle(HostDictionaryRef dictionary, int32_t hue, int32_t saturation,
                             int32_t lightness) {
  if (dictionary == nullptr) return false;
  const HostDictKey key = sAIDictionary->Key(kBlockKey);
  uint8_t block[SHueSaturation::kBlockBytes] = {};
  size_t size = sizeof block;
  if (sAIDictionary->GetBinaryEntry(dictionary, key, block, &size) != 0 || size != sizeof block ||
      block[0] != 0 || block[1] != 2)
    return false;
  if (block[2] != 0) return true;  // colorize mode keeps its values
  const int32_t values[3] = {hue, saturation, lightness};
  // A value of 999 leaves its field alone. Offset 10 is the master hue in writeBlock's layout,
  // with saturation at 12 and lightness at 14.
  for (size_t i = 0; i < 3; ++i)
    if (values[i] != 999) put16(block + 10 + 2 * i, static_cast<int16_t>(values[i]));
  return sAIDictionary->SetBinaryEntry(dictionary, key, block, sizeof block) == 0;
}

}  // namespace tintwell
