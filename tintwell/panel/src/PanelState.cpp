/*
 * Turns the effect records read from several targets into one state the panel can show, and
 * converts between effect values and slider positions. The merges take the first record as the
 * base and compare the later ones with it, so a value that differs anywhere is marked as mixed
 * while the state keeps the first record's number. Presence and hidden flags are joined instead,
 * by way of a table of member pointers indexed by effect type. The slider functions come in pairs
 * that undo each other: one serves the refresh of the panel, the other the reading of a moved
 * slider.
 */
#include "tintwell/panel/PanelState.h"

#include <cmath>

#include "products/shared/adjust/AdjusterNames.h"

namespace tintwell {

namespace {

using qxadjust::EffectIndex;

// The flags of one effect type in a record.
struct FlagPair {
  // Pointers to members, so that one index reaches the right bool in whichever record is at hand.
  bool PanelEffectState::*present;
  bool PanelEffectState::*hidden;
};

// The rows stand in the order of the effect indices, since present() and its siblings use the
// index directly as the row number. A new effect type needs its row at the matching place.
constexpr FlagPair kFlags[qxadjust::kAdjusterCount] = {
    {&PanelEffectState::invertPresent, &PanelEffectState::invertHidden},
    {&PanelEffectState::brightnessContrastPresent, &PanelEffectState::brightnessContrastHidden},
    {&PanelEffectState::desaturatePresent, &PanelEffectState::desaturateHidden},
    {&PanelEffectState::curvesPresent, &PanelEffectState::curvesHidden},
    {&PanelEffectState::hueSaturationPresent, &PanelEffectState::hueSaturationHidden},
    {&PanelEffectState::levelsPresent, &PanelEffectState::levelsHidden},
    {&PanelEffectState::shiftPresent, &PanelEffectState::shiftHidden},
    {&PanelEffectState::temperatureTintPresent, &PanelEffectState::temperatureTintHidden},
    {&PanelEffectState::exposurePresent, &PanelEffectState::exposureHidden},
    {&PanelEffectState::duotonePresent, &PanelEffectState::duotoneHidden},
    {&PanelEffectState::halftonePresent, &PanelEffectState::halftoneHidden},
    {&PanelEffectState::prepressPresent, &PanelEffectState::prepressHidden},
};

// The first value met becomes the reference, and it carries over from call to call because the
// option is the caller's. Lists {1, 1} and then {0} end with set, value 1 and mixed. Empty lists
// change nothing, so set stays false when no record holds an effect.
void compareList(const std::vector<int32_t>& list, ApplyToValue& option) {
  for (int32_t v : list) {
    if (!option.set) {
      option.set = true;
      option.value = v;
    } else if (v != option.value) {
      option.mixed = true;
    }
  }
}

}  // namespace

PanelEffectState::PanelEffectState() : shiftColor(defaultShiftColor()) {}

// The range test comes first and cuts off the table read, so an index such as -1 from a failed
// lookup gives false.
bool PanelEffectState::present(int32_t i) const {
  return i >= 0 && i < qxadjust::kAdjusterCount && this->*kFlags[i].present;
}
bool PanelEffectState::hidden(int32_t i) const {
  return i >= 0 && i < qxadjust::kAdjusterCount && this->*kFlags[i].hidden;
}
// An index out of range is ignored without a sign to the caller.
void PanelEffectState::setPresent(int32_t i, bool on) {
  if (i >= 0 && i < qxadjust::kAdjusterCount) this->*kFlags[i].present = on;
}
void PanelEffectState::setHidden(int32_t i, bool on) {
  if (i >= 0 && i < qxadjust::kAdjusterCount) this->*kFlags[i].hidden = on;
}

AdjustmentColorRecord defaultShiftColor() {
  AdjustmentColorRecord r;
  r.color.kind = colorkind::kThree;
  r.color.c.three = {1, 0, 0};
  r.flags = 0x3000;
  return r;
}

// If the first record has a custom colour, the pointers alone decide and the components are not
// looked at. Components are compared exactly, without a tolerance.
bool sameShiftColors(const AdjustmentColorRecord& a, const AdjustmentColorRecord& b) {
  if (a.customColor != nullptr) return a.customColor == b.customColor;
  // The kinds must agree before the switch, which reads the same member of both colours.
  if (a.color.kind != b.color.kind) return false;
  switch (a.color.kind) {
    case colorkind::kFour:
      return a.color.c.four.cyan == b.color.c.four.cyan &&
             a.color.c.four.magenta == b.color.c.four.magenta &&
             a.color.c.four.yellow == b.color.c.four.yellow &&
             a.color.c.four.black == b.color.c.four.black;
    case colorkind::kThree:
      return a.color.c.three.red == b.color.c.three.red &&
             a.color.c.three.green == b.color.c.three.green &&
             a.color.c.three.blue == b.color.c.three.blue;
    case colorkind::kGray: return a.color.c.gray == b.color.c.gray;
    case colorkind::kNone: return true;
    default: return false;
  }
}

PanelMerge mergePanelStates(std::span<const PanelEffectState> records) {
  PanelMerge m;
  // No records give a default merge with nothing mixed.
  if (records.empty()) return m;
  const PanelEffectState& r0 = records.front();
  m.state = r0;
  // This loop includes the first record, because its apply-to lists can already disagree among
  // themselves. The loop below starts at the second, as the first is the base.
  for (const PanelEffectState& r : records) {
    compareList(r.applyToFills, m.fill);
    compareList(r.applyToStrokes, m.stroke);
    compareList(r.applyToTexts, m.text);
  }
  PanelEffectState& s = m.state;
  PanelMixedFlags& x = m.mixed;
  for (const PanelEffectState& r : records.subspan(1)) {
    // One target with the effect is enough for its remove button, and one hidden effect for its
    // indicator. As this changes the merged flags, the comparisons below use r0 and not s:
    // s.invertPresent may already be true through an earlier record.
    for (int32_t i = 0; i < qxadjust::kAdjusterCount; ++i) {
      s.setPresent(i, s.present(i) || r.present(i));
      s.setHidden(i, s.hidden(i) || r.hidden(i));
    }
    s.topRowHidden = s.topRowHidden || r.topRowHidden;
    x.brightness |= r.brightness != r0.brightness;
    x.contrast |= r.contrast != r0.contrast;
    x.hue |= r.hue != r0.hue;
    x.saturation |= r.saturation != r0.saturation;
    x.lightness |= r.lightness != r0.lightness;
    x.exposure |= r.exposure != r0.exposure;
    x.temperature |= r.temperature != r0.temperature;
    x.tint |= r.tint != r0.tint;
    x.shiftColor |= !sameShiftColors(r0.shiftColor, r.shiftColor);
    x.shiftAmount |= r.shiftAmount != r0.shiftAmount;
    x.invertPresent |= r.invertPresent != r0.invertPresent;
    x.invertAppearance |= r.invertAppearance != r0.invertAppearance;
    x.desaturatePresent |= r.desaturatePresent != r0.desaturatePresent;
    x.grayTone |= r.grayTone != r0.grayTone;
    x.removeOverprintWhite |= r.removeOverprintWhite != r0.removeOverprintWhite;
    x.overprintPureBlack |= r.overprintPureBlack != r0.overprintPureBlack;
    x.overprintPureBlackValue |= r.overprintPureBlackValue != r0.overprintPureBlackValue;
    x.overprintPureBlackText |= r.overprintPureBlackText != r0.overprintPureBlackText;
  }
  return m;
}

PrepressMerge mergePrepressValues(std::span<const PanelEffectState> layers) {
  PrepressMerge m;
  if (layers.empty()) return m;
  const PanelEffectState& l0 = layers.front();
  m.values = {l0.removeOverprintWhite, l0.overprintPureBlack, l0.overprintPureBlackValue,
              l0.overprintPureBlackText};
  for (const PanelEffectState& l : layers.subspan(1)) {
    // The order of the four flags is white, black, minimum, text only; the panel's refresh reads
    // them by these positions.
    m.mixed[0] |= l.removeOverprintWhite != l0.removeOverprintWhite;
    m.mixed[1] |= l.overprintPureBlack != l0.overprintPureBlack;
    m.mixed[2] |= l.overprintPureBlackValue != l0.overprintPureBlackValue;
    m.mixed[3] |= l.overprintPureBlackText != l0.overprintPureBlackText;
  }
  return m;
}

// Rounds to the nearest step, halves away from zero: 0.5 at scale 255 is 127.5 and gives 128.
int32_t sliderPosition(double value, double scale) {
  return static_cast<int32_t>(std::lround(value * scale));
}

// Values up to 4 take 0.3 of the scale per unit, larger ones a twentieth, so small exposures get
// most of the travel. 2 gives 0.6 and position 6000; -14 gives 1.2 + 0.5 and position -17000. Both
// branches meet at 1.2 for 4, and the sign is put back at the end.
double exposureSliderValue(double e) {
  const double a = std::fabs(e);
  const double s = a <= 4 ? 0.3 * a : 1.2 + (a - 4) / 20;
  return std::copysign(s, e) * 10000;
}

// The division is made in single precision and the result then widened, so 51 at scale 255 is the
// float nearest to 0.2 and not the double.
double valueFromSlider(int32_t position, double scale) {
  return static_cast<float>(static_cast<float>(position) / static_cast<float>(scale));
}

// The inverse of exposureSliderValue, with the break at 1.2 in place of 4: 17000 gives (1.7 - 1.2)
// * 20 + 4 = 14, and -6000 gives -2.
double exposureFromSlider(double position) {
  const double x = position / 10000;
  const double a = std::fabs(x);
  const double e = a <= 1.2 ? a / 0.3 : (a - 1.2) * 20 + 4;
  return std::copysign(e, x);
}

}  // namespace tintwell
