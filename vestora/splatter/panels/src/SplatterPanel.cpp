/*
 * Builds the Splatter panel from a table of items and carries values between those items, the
 * panel state and the targeted art. The kFields table ties each edit, popup or check box to its
 * slider, dictionary key and SplatterParams member, and loading, showing and changing values all
 * go through it. A user's change goes to the panel state, then to the partner item, then as a
 * single key into the targets; a new selection travels the other way. Lengths are stored unscaled
 * and multiplied by the document scale for display.
 */
#include "vestora/splatter/panels/SplatterPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "plugin_base/AppContextScope.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanel.h"
#include "vestora/splatter/effect/SplatterParameters.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;
using namespace qxshared::panelitems::itemkind;
using P = SplatterParams;

constexpr const char* kHelpTopic = "vesd2:311b476b-f541-451c-acd7-80d692836d1a";
constexpr const char* kFrame = "ADM Frame Type";
constexpr const char* kSlider = "ADM Slider Type";
constexpr const char* kPicture = "ADM Picture Static Type";
// The item rectangles below are the panel's with its banner row; without the row the
// items move up by its height.
constexpr int32_t kBannerHeight = 16;
// The sliders' look (the dialog manager's style without tick marks).
constexpr int32_t kSliderStyle = 2;
// The pictures at the two ends of the shaping slider (blobs, spatters) and of the first
// profile (Constant); profile p's picture is kFirstProfilePicture + 2 p.
constexpr int32_t kBlobPicture = 2800, kSpatterPicture = 2802, kFirstProfilePicture = 2804;
// The dialog manager's mask bit that lets a static text be tracked (the swatch's label).
constexpr int32_t kTrackableMask = 0x4;
// The unit code of points; the ruler units replace it.
constexpr int32_t kUnitPoints = 1;
// The largest size and throw distance on the page (points); in millimetres the edits take
// a hair more, so that the rounded millimetre value of the limit can be typed.
constexpr double kSizeLimit = 500, kThrowLimit = 1000, kMillimetreSlack = 0.0003;
// The slider ends of the logarithmic lengths reach a hair past log10(limit + 1), so that
// the limit itself is a slider position despite the float positions.
constexpr double kSliderEndSlack = 1e-7;
// The density slider: 0 .. kDensityKnee for 0.001 .. 1, then on to 999.999 at the end.
constexpr double kDensitySliderEnd = 360, kDensityKnee = 120, kDensityMax = 999.999;
// The drawing of the profile popups: the face darkened from the panel's face colour, and
// the rows lightened from the top (each row's factor falls from kTopRowFactor by
// kRowFactorFall to the bottom row) over the face plus kRowLift.
constexpr double kFaceDarkening = 0.53, kRowLift = 0.04, kTopRowFactor = 1.15,
                 kRowFactorFall = 0.15;
// The light panel face the popups are drawn from (the host's default face).
constexpr double kPanelFace = 0xd6 / 255.0;
// Where a profile popup's picture sits in its face, and in a menu entry.
constexpr int32_t kFacePictureInset = 2, kEntryPictureLeft = 26, kEntryPictureTop = 5;
// Font of the "?" of a mixed value.
constexpr int32_t kMixedFont = 15;

// Each row holds id, type, rectangle (left, top, right, bottom), then text, tip and picture where
// needed. The ids are repeated in kFields, kPopups, the switch in buildSplatterPanelLayout and the
// header's constants, so a renumbered row has to be followed there. They also index `blank`, which
// ends at kLastItem.
const ItemRow kItems[] = {
    {1, kStatic, {9, 31, 52, 43}, "Density:"},
    {2, kSlider, {54, 30, 132, 42}},
    {3, kSpin, {137, 27, 200, 46}, nullptr, "Density of the splatters"},
    {4,
     kPopup,
     {207, 29, 231, 44},
     nullptr,
     "Profile of the change in the density parameter along the path"},
    {5, kStatic, {9, 58, 36, 70}, "Size:"},
    {6, kSlider, {54, 57, 132, 69}, nullptr, "Size of the splatters"},
    {7, kSpin, {137, 54, 200, 73}, nullptr, "Size of the splatters"},
    {8,
     kPopup,
     {207, 56, 231, 71},
     nullptr,
     "Profile of the change in the size parameter along the path"},
    {9, kStatic, {9, 85, 47, 97}, "Throw:"},
    {10, kSlider, {54, 84, 132, 96}, nullptr, "Distance the splatters are thrown"},
    {11, kSpin, {137, 81, 200, 100}, nullptr, "Distance the splatters are thrown"},
    {12,
     kPopup,
     {207, 83, 231, 98},
     nullptr,
     "Profile of the change in the throw parameter along the path"},
    {13, kStatic, {9, 112, 51, 124}, "Spread:"},
    {14, kSlider, {54, 111, 132, 123}, nullptr, "Spread of the splatters"},
    {15, kSpin, {137, 108, 200, 127}, nullptr, "Spread of the splatters"},
    {16,
     kPopup,
     {207, 110, 231, 125},
     nullptr,
     "Profile of the change in the spread parameter along the path"},
    {17, kStatic, {9, 139, 46, 151}, "Angle:"},
    {18,
     kSlider,
     {54, 138, 132, 150},
     nullptr,
     "Angle offset of the splatters from the path's tangent angle"},
    {19,
     kSpin,
     {137, 135, 200, 154},
     nullptr,
     "Angle offset of the splatters from the path's tangent angle"},
    {20,
     kPopup,
     {207, 137, 231, 152},
     nullptr,
     "Profile of the change in the angle parameter along the path"},
    {21, kStatic, {9, 166, 86, 178}, "Curvature Bias:"},
    {22,
     kSpin,
     {86, 162, 144, 181},
     nullptr,
     "High curvature bias adds more splatters at positions where the path has tight curves"},
    {23,
     kCheck,
     {152, 164, 222, 178},
     "Averaging",
     "Smooths out high-frequency curvature changes (such as from the roughen effect)"},
    {24, kStatic, {9, 193, 46, 205}, "Shape:"},
    {25, kPicture, {44, 193, 65, 207}, nullptr, nullptr, kBlobPicture},
    {26,
     kSlider,
     {65, 192, 149, 204},
     nullptr,
     "Controls the balance of splatter shapes from non-directional blobs to highly-directional "
     "spatters"},
    {27, kPicture, {149, 193, 170, 207}, nullptr, nullptr, kSpatterPicture},
    {28,
     kSpin,
     {174, 189, 232, 208},
     nullptr,
     "Controls the balance of splatter shapes from non-directional blobs to highly-directional "
     "spatters"},
    {29, kFrame, {8, 216, 231, 218}},
    {30, kStatic, {9, 230, 67, 242}, "Positioning:"},
    {31, kPopup, {67, 225, 177, 246}, nullptr, "Positioning of the splatters"},
    {32, kStatic, {9, 257, 39, 269}, "Style:"},
    {33,
     kPopup,
     {39, 252, 147, 273},
     nullptr,
     "Method used to determine the splatter fill color and opacity"},
    {34, kStatic, {24, 280, 58, 292}, "Color:"},
    {35, kUser, {58, 276, 76, 294}},
    {36, kStatic, {94, 280, 138, 292}, "Opacity:"},
    {37, kSpin, {138, 276, 207, 295}, nullptr, "Opacity of the splatters"},
    {38,
     kPushButton,
     {9, 303, 48, 322},
     "Seed",
     "Changes the random seed (Alt-click to set the seed directly)"},
    {39,
     kPushButton,
     {9, 330, 117, 349},
     "Apply QX Splatter",
     "Apply an QX Splatter to selected art (Shift-click to immediately detach splatters)"},
    {40,
     kPopup,
     {152, 329, 232, 350},
     nullptr,
     "When one or more paths have multiple QX Splatter live effects, chooses which effect "
     "instance to view"},
};

// The entry's index is the stored value of positioning, 0 to 2, so reordering the texts would
// change the meaning of existing dictionaries.
const char* const kPositions[] = {"Above Original", "Replace Original", "Below Original"};
// The index is the stored fillOp. Entries 1 and 3 make showValues enable the colour row, entries 2
// and 3 the opacity row.
const char* const kFillOps[] = {"Use Original", "Specify Color", "Specify Opacity", "Specify Both"};
// A profile popup's entries show only their pictures.
const char* const kProfileEntries[] = {"    .", "    .", "    .", "    .", "    ."};
struct PopupEntries {
  int32_t id;
  std::span<const char* const> texts;
};
const PopupEntries kPopups[] = {{31, kPositions},     {33, kFillOps},        {4, kProfileEntries},
                                {8, kProfileEntries}, {12, kProfileEntries}, {16, kProfileEntries},
                                {20, kProfileEntries}};

// How a field is shown in its edit and its slider and written into the dictionary.
enum class Shows {
  kDensity,  // edit: percent; slider: densityToSlider
  kLength,  // edit: points (times the document scale); slider: log10(points + 1)
  kPercent,  // edit and slider: times 100
  kDegrees,  // edit and slider: as it is
  kCheck,  // boolean
  kPopup,  // integer, the entry index
  kProfile,  // integer, the entry index, with a mixed flag of its own
};

// The items that show one field each, with the key they write.
struct Field {
  int32_t id;  // the edit, check box or popup
  int32_t slider;  // 0: none
  // Has to match the key that readSplatterParameters reads, or the user's change never reaches the
  // effect.
  const char* key;
  Shows shows;
  // Exactly one of `real` and `whole` is set in a row. sameField and itemChanged test `real` and
  // otherwise use `whole`, while the check box, popup and profile kinds read `whole` directly.
  double P::*real = nullptr;
  int32_t P::*whole = nullptr;
  // Indexes profileMixed, 0 to 4; -1 marks a field that is not a profile and must be tested before
  // indexing.
  int32_t profile = -1;  // the profile's number for its mixed flag
  double limit = 0;  // a length's largest value on the page (points)
};
// The fill colour and the seed have no row here. updateFromSelection and sameRecord compare them
// separately, and the swatch and the seed button have their own handlers.
const Field kFields[] = {
    {3, 2, "density", Shows::kDensity, &P::density},
    {4, 0, "densityProfile", Shows::kProfile, nullptr, &P::densityProfile, 0},
    {7, 6, "size", Shows::kLength, &P::size, nullptr, -1, kSizeLimit},
    {8, 0, "sizeProfile", Shows::kProfile, nullptr, &P::sizeProfile, 1},
    {11, 10, "throwDistance", Shows::kLength, &P::throwDistance, nullptr, -1, kThrowLimit},
    {12, 0, "throwProfile", Shows::kProfile, nullptr, &P::throwProfile, 2},
    {15, 14, "spreadAngle", Shows::kPercent, &P::spreadAngle},
    {16, 0, "spreadProfile", Shows::kProfile, nullptr, &P::spreadProfile, 3},
    {19, 18, "angleOffset", Shows::kDegrees, &P::angleOffset},
    {20, 0, "angleProfile", Shows::kProfile, nullptr, &P::angleProfile, 4},
    {22, 0, "curvatureBias", Shows::kPercent, &P::curvatureBias},
    {23, 0, "curvatureAveraging", Shows::kCheck, nullptr, &P::curvatureAveraging},
    {28, 26, "shaping", Shows::kPercent, &P::shaping},
    {31, 0, "positioning", Shows::kPopup, nullptr, &P::positioning},
    {33, 0, "fillOp", Shows::kPopup, nullptr, &P::fillOp},
    {37, 0, "fillOpacity", Shows::kPercent, &P::fillOpacity},
};

// Finds a field by either of its items: 6 and 7 both give the size row. The test for slider 0
// keeps fields without a slider from matching an id of 0. Items that show no field, such as the
// swatch, give null.
const Field* fieldOf(int32_t id) {
  for (const Field& f : kFields)
    if (f.id == id || (f.slider != 0 && f.slider == id)) return &f;
  return nullptr;
}

// Rounds to the nearest multiple of the step, with halves going up: 0.237 in steps of 0.01 becomes
// 0.24.
double roundToStep(double a, double step) { return std::floor(a / step + 0.5) * step; }

// Points in one ruler unit (the units the slider's rounding steps through).
double pointsPerUnit(int32_t unit) {
  namespace u = qxshared::unit;
  struct Row {
    int32_t unit;
    double points;
  };
  constexpr Row kRows[] = {{u::kInches, 72},
                           {u::kMillimeters, 2.834645669291339},
                           {u::kCentimeters, 28.346456692913385}};
  for (const Row& r : kRows)
    if (r.unit == unit) return r.points;
  // Units without a row, points among them, are stepped in whole points and their fractions.
  return 1;
}

// A length's edit takes its units and increments from the ruler units, up to its limit.
void configureLengthEdit(ADMItemRef item, double limit) {
  if (!item) return;
  const bool millimetres = qxshared::getRulerUnits() == qxshared::unit::kMillimeters;
  // The range is given in points first; applyRulerUnitsToItem then puts the ruler units in place
  // of that unit, so it has to come second.
  setNumeric(item, 0, limit + (millimetres ? kMillimetreSlack : 0), kUnitPoints, true, 3);
  qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
}

// The value an edit shows of its field, and the slider's position.
double editValue(const Field& f, const P& p, double s) {
  // itemChanged undoes these conversions, so a change to one needs the matching change in the
  // other. A density of 1 shows as 100 percent, and a stored length of 3 at scale 2 shows as 6
  // points.
  switch (f.shows) {
    case Shows::kDensity:
    case Shows::kPercent: return p.*f.real * 100;
    case Shows::kLength: return p.*f.real * s;
    case Shows::kDegrees: return p.*f.real;
    default: return p.*f.whole;
  }
}
double sliderValue(const Field& f, const P& p, double s) {
  // Only density and lengths have a scale of their own. Percent and degree sliders stand at the
  // number their edit shows.
  switch (f.shows) {
    case Shows::kDensity: return densityToSlider(p.*f.real);
    case Shows::kLength: return lengthToSlider(p.*f.real * s);
    default: return editValue(f, p, s);
  }
}

bool sameField(const Field& f, const P& a, const P& b) {
  return f.real ? a.*f.real == b.*f.real : a.*f.whole == b.*f.whole;
}

// Every slider notification moves the value, dragging included; only the user's change
// is written into the targets.
void onSlider(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  SplatterPanel* p = panelOfItem<SplatterPanel>(item);
  if (!p) return;
  const int32_t id = admItemSuite->GetID(item);
  if (!userChanged(notifier)) {
    p->sliderMoved(id, false);
    return;
  }
  // The user's final change writes into the artwork from a dialog callback, so the plug-in's
  // application context is held for the whole call. The dragging path above writes no art and
  // returns before this.
  AppContextScope context(admItemSuite->GetPluginRef(item));
  p->sliderMoved(id, true);
}

ADMRGBColor grey16(double v) {
  const auto c = static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 0xffff));
  return {c, c, c};
}

// A profile popup's face: darkened, rows lightening towards the top, then the profile's
// picture, or "?" while the targets' profiles differ.
void drawProfilePopup(ADMItemRef item, ADMDrawerRef drawer) {
  SplatterPanel* p = panelOfItem<SplatterPanel>(item);
  const Field* f = p ? fieldOf(admItemSuite->GetID(item)) : nullptr;
  // A missing panel leaves f null as well, so this one test covers both.
  if (!f || !p->effect) return;
  ADMRect r;
  admItemSuite->GetLocalRect(item, &r);
  const ADMRect face{0, 0, r.right - r.left, r.bottom - r.top};
  ADMRGBColor dark = grey16(kPanelFace * kFaceDarkening);
  admDrawerSuite->SetRGBColor(drawer, &dark);
  admDrawerSuite->FillRect(drawer, &face);
  // Leaves one dark line at the top and bottom, as the row rectangles do at the sides. A popup 15
  // high gets 13 rows.
  const int32_t rows = face.bottom - 2;
  for (int32_t i = 0; i < rows; ++i) {
    // The factor falls evenly from 1.15 in the first row to 1 in the last. The test avoids
    // dividing by zero when there is a single row.
    const double fall = rows > 1 ? kRowFactorFall * i / (rows - 1) : 0;
    // The top row works out at about 0.879 * 1.15 = 1.011, which grey16 clamps to white; without
    // the clamp it would overflow the 16-bit channel.
    ADMRGBColor c = grey16(std::min(1.0, kPanelFace + kRowLift) * (kTopRowFactor - fall));
    admDrawerSuite->SetRGBColor(drawer, &c);
    const ADMRect row{1, 1 + i, face.right - 1, 2 + i};
    admDrawerSuite->FillRect(drawer, &row);
  }
  // f->profile is a valid index here because this drawing procedure is set only on the five
  // profile popups.
  if (p->profileMixed[static_cast<size_t>(f->profile)]) {
    admDrawerSuite->SetFont(drawer, kMixedFont);
    admDrawerSuite->DrawTextCentered(drawer, "?", &face);
    return;
  }
  const ADMPoint at{kFacePictureInset, kFacePictureInset};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item),
                                 kFirstProfilePicture + 2 * (p->params().*f->whole), &at);
}

void drawProfileEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  // The default drawing goes first so that the picture lands on top of the entry's background.
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef item = list ? admListSuite->GetItem(list) : nullptr;
  if (!item) return;
  ADMRect r;
  admEntrySuite->GetLocalRect(entry, &r);
  const ADMPoint at{r.left + kEntryPictureLeft, r.top + kEntryPictureTop};
  // The entry's index counts from 0 and equals the profile number, unlike the entry ids, which
  // start at 1.
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item),
                                 kFirstProfilePicture + 2 * admEntrySuite->GetIndex(entry), &at);
}

}  // namespace

// Each side of density 1 covers three powers of ten, with 40 slider units per power below it and
// 80 above. So 0.1 stands at 80, 1 at 120 and 10 at 200, and the two formulas meet at 120. The
// density must be above zero for the logarithm.
double densityToSlider(double d) {
  return d <= 1 ? (std::log10(d) + 3) * 40 : std::log10(d) * 80 + kDensityKnee;
}

double densityFromSlider(double x) {
  // At 360 the formula below would give 1000, so the end of the slider returns the largest density
  // directly.
  if (x >= kDensitySliderEnd) return kDensityMax;
  if (x <= kDensityKnee) {
    const double a = std::pow(10.0, x / 40 - 3);
    // Only the knee itself reaches 1 in this branch. Below it the steps are 0.001, fine enough to
    // keep the smallest density from rounding to zero.
    return roundToStep(a, a < 1 ? 0.001 : 0.01);
  }
  return roundToStep(std::pow(10.0, (x - kDensityKnee) / 80), 0.01);
}

// Adding 1 gives a length of 0 the position 0, where a plain logarithm has no value; 99 points
// stand at 2.
double lengthToSlider(double points) { return std::log10(points + 1); }

double lengthFromSlider(double x, double limit, int32_t unit) {
  // The clamp takes off the small overshoot of the slider's end, which lies a little past the
  // position of the limit.
  const double l = std::clamp(std::pow(10.0, x) - 1, 0.0, limit);
  const double perUnit = pointsPerUnit(unit);
  double u = l / perUnit;
  // Steps are hundredths below one ruler unit, then tenths while the length is under 10 points,
  // then whole units. The middle test is in points, not units: in millimetres 5 points are 1.76,
  // rounded to 1.8, and 100 points are 35.28, rounded to 35.
  if (u < 1) {
    u = roundToStep(u, 0.01);
  } else if (l < 10) {
    u = roundToStep(u, 0.1);
  } else {
    const double whole = std::floor(u + 0.5);
    // Rounding up may pass the limit, and then the unit is cut off instead. A 500 point limit is
    // 6.94 inches; 7 inches would be 504 points, so the result is 6 inches, or 432 points.
    u = whole * perUnit > limit ? std::trunc(u) : whole;
  }
  return std::clamp(u * perUnit, 0.0, limit);
}

ADMErr buildSplatterPanelLayout(ADMDialogRef d) {
  SplatterPanel* p = SplatterPanel::of(d);
  if (!p || !p->effect) return 0;
  p->dialog = d;
  const int32_t dy = createBannerRow(d, "Vestora", kHelpTopic, SplatterPanel::kWidth, p->banners,
                                     p->helpButtons, trackPanelBanner<SplatterPanel>) -
                     kBannerHeight;
  for (const ItemRow& row : kItems) {
    ADMItemRef item = createItem(d, row, dy);
    if (!item) continue;
    // The general handler for every item. Sliders and the Apply button replace it further down, so
    // this call has to stay ahead of theirs.
    admItemSuite->SetNotifyProc(item, SplatterPanel::onItem);
    if (row.type == kSlider) {
      admItemSuite->SetNotifyProc(item, onSlider);
      admItemSuite->SetItemStyle(item, kSliderStyle);
    }
    if (row.type == kPicture) admItemSuite->SetItemStyle(item, kSliderStyle);
    switch (row.id) {
      case 2: setNumeric(item, 0, kDensitySliderEnd, kUnitNone, false, 0); break;
      // The edit shows density times 100, so the upper end is density 999.999 and the lower end
      // lies a hair below density 0.001.
      case 3: setNumeric(item, 0.099999, 99999.9, kUnitPercent, true, 4); break;
      case 6:
        setNumeric(item, 0, lengthToSlider(kSizeLimit) + kSliderEndSlack, kUnitNone, false, 0);
        break;
      case 10:
        setNumeric(item, 0, lengthToSlider(kThrowLimit) + kSliderEndSlack, kUnitNone, false, 0);
        break;
      case 7: configureLengthEdit(item, kSizeLimit); break;
      case 11: configureLengthEdit(item, kThrowLimit); break;
      case 14:
      case 26: setNumeric(item, 0, 100, kUnitNone, false, 0); break;
      case 18: setNumeric(item, -90, 90, kUnitNone, false, 0); break;
      case 15:
      case 22:
      case 28: setNumeric(item, 0, 100, kUnitPercent, true, 1); break;
      case 19: setNumeric(item, -90, 90, kUnitDegrees, true, 3); break;
      case 37: setNumeric(item, 0, 100, kUnitPercent, true, 3); break;
      case 4:
      case 8:
      case 12:
      case 16:
      case 20: admItemSuite->SetDrawProc(item, drawProfilePopup); break;
      case 34:
      case SplatterPanel::kSwatch:
        admItemSuite->SetMask(item, admItemSuite->GetMask(item) | kTrackableMask);
        admItemSuite->SetTrackProc(item, SplatterPanel::trackSwatch);
        if (row.id == SplatterPanel::kSwatch)
          admItemSuite->SetDrawProc(item, SplatterPanel::drawSwatch);
        break;
      case SplatterPanel::kApplyButton:
        admItemSuite->SetNotifyProc(item, SplatterPanel::onApply);
        // Stays disabled until updateFromSelection finds a selection that has no targets carrying
        // the effect.
        enable(item, false);
        break;
      case SplatterPanel::kChooser: show(item, false); break;
      default: break;
    }
  }
  for (const PopupEntries& popup : kPopups)
    if (ADMItemRef item = p->item(popup.id))
      if (ADMListRef list = admItemSuite->GetList(item)) {
        // Entry ids start at 1, which leaves 0 free for "no entry"; showValues selects with the
        // stored value plus 1.
        fillEntries(list, popup.texts, 1);
        // Compares the address of the text array, so a profile popup is recognised by sharing
        // kProfileEntries, not by its texts or id.
        if (popup.texts.data() == std::data(kProfileEntries))
          admListSuite->SetDrawProc(list, drawProfileEntry);
      }
  // The swatch keeps the address of the colour in the panel state. Loading a selection therefore
  // assigns into the existing state; replacing the object would leave the swatch with a stale
  // address.
  admItemSuite->SetUserData(p->item(SplatterPanel::kSwatch),
                            reinterpret_cast<intptr_t>(&p->params().fillColor));
  setUpSplatterFlyout(*p);
  // Comes after the popups are filled, since selecting an entry needs the entries to exist.
  p->refreshControls();
  admDialogSuite->SetNotifyProc(d, onPanelNotify<SplatterPanel>);
  // The panel's icons with and without the banner row.
  setPanelIconPicture(d, p->banners ? 8662 : 8162);
  admDialogSuite->SetPanelVisibilityProc(d, SplatterPanel::onShown);
  // When createBannerRow returns 0, dy is -16 and the panel is 342 high instead of 358.
  const ADMRect size{0, 0, SplatterPanel::kWidth, SplatterPanel::kHeight + dy};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

void SplatterPanel::showValues() {
  const P& p = params();
  const double s = documentScale;
  for (const Field& f : kFields) {
    ADMItemRef it = item(f.id);
    // `blank` is indexed by the edit's id, never the slider's, and this one flag blanks both
    // items.
    const bool b = blank[static_cast<size_t>(f.id)];
    switch (f.shows) {
      case Shows::kCheck: showBool(it, b, p.*f.whole != 0); break;
      case Shows::kPopup:
      case Shows::kProfile:
        // A value that differs between targets selects id 0, which no entry has. The item is
        // invalidated too because a profile popup's face is drawn by hand from the panel state.
        selectEntryById(it, b ? 0 : p.*f.whole + 1);
        if (it) admItemSuite->Invalidate(it);
        break;
      default:
        showReal(it, b, editValue(f, p, s));
        if (f.slider) showReal(item(f.slider), b, sliderValue(f, p, s));
        break;
    }
  }
  if (ADMItemRef swatch = item(kSwatch)) {
    if (colorMixed) admItemSuite->SetTipString(swatch, "");
    else setSwatchTip(swatch, p.fillColor, false);
    admItemSuite->Invalidate(swatch);
  }
  // While the targets' styles differ, -1 matches none of the tests below, so the colour and
  // opacity rows are both disabled. Style 3 enables both.
  const int32_t fillOp = blank[33] ? -1 : p.fillOp;
  for (int32_t id : {34, 35}) enable(item(id), fillOp == 1 || fillOp == 3);
  for (int32_t id : {36, 37}) enable(item(id), fillOp == 2 || fillOp == 3);
}

void SplatterPanel::refreshControls() {
  // The flags are cleared before showValues because it reads colorMixed and `blank` to decide what
  // to leave empty.
  valuesMixed = colorMixed = seedMixed = false;
  profileMixed = {};
  blank = {};
  showValues();
}

std::vector<SplatterParams> SplatterPanel::readInstances(HostArtHandle art, int32_t index) const {
  std::vector<SplatterParams> out;
  styleinstances::readInstances(effect->effect, art, index, [&](HostDictionaryRef dictionary) {
    SplatterParams record;
    // Keys the dictionary lacks are filled from the current panel state, so the result depends on
    // that state as well as on the art.
    readSplatterParameters(*effect, record, dictionary);
    out.push_back(record);
  });
  return out;
}

void SplatterPanel::updateFromSelection() {
  if (!dialog || !admDialogSuite->IsVisible(dialog) || !effect) return;
  SplatterEffectState& s = *effect;
  std::vector<HostArtHandle> targets;
  const bool any = collectTargets(targets);
  enable(item(kApplyButton), any && targets.empty());
  // Settles the instance index before readInstances uses it below.
  s.instanceIndex = refreshInstanceChooser(item(kChooser), largestInstanceCount, s.instanceIndex);
  // With no targets and nothing mixed, the items already show the panel state and are left alone.
  // With no targets but blank items left from the last selection, the code goes on with no
  // records, clears the flags and fills those items from the panel state.
  if (targets.empty() && !valuesMixed) {
    profileMixed = {};
    colorMixed = false;
    return;
  }
  std::vector<SplatterParams> records;
  for (HostArtHandle art : targets) {
    std::vector<SplatterParams> r = readInstances(art, s.instanceIndex);
    records.insert(records.end(), r.begin(), r.end());
  }
  valuesMixed = colorMixed = seedMixed = false;
  profileMixed = {};
  blank = {};
  // Assigned only after every record has been read. Changing the panel state earlier would alter
  // the fallback values for the dictionaries still to come. `first` refers to this same state, so
  // each record is compared with the first one.
  if (!records.empty()) s.panel = records.front();
  const P& first = s.panel;
  for (const P& r : records) {
    for (const Field& f : kFields) {
      if (sameField(f, r, first)) continue;
      blank[static_cast<size_t>(f.id)] = true;
      if (f.profile >= 0) profileMixed[static_cast<size_t>(f.profile)] = true;
    }
    colorMixed = colorMixed || colorsDiffer(r.fillColor, first.fillColor);
    seedMixed = seedMixed || r.seed != first.seed;
  }
  // A difference in the seed alone is left out, since no item shows the seed.
  valuesMixed = colorMixed || std::any_of(blank.begin(), blank.end(), [](bool b) { return b; });
  showValues();
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

void SplatterPanel::sliderMoved(int32_t id, bool user) {
  const Field* f = fieldOf(id);
  ADMItemRef slider = item(id);
  if (!f || !slider || !effect) return;
  P& p = params();
  const double x = admItemSuite->GetRealValue(slider);
  switch (f->shows) {
    case Shows::kDensity: p.density = densityFromSlider(x); break;
    case Shows::kLength:
      // The slider works in points on the page and the state is unscaled. At position 2 the length
      // is 99 points; with a scale of 2 it is stored as 49.5 and the edit shows 99.
      p.*f->real = lengthFromSlider(x, f->limit, qxshared::getRulerUnits()) / documentScale;
      break;
    // Sliders give whole percents: 37.6 is rounded to 38 and stored as 0.38.
    case Shows::kPercent: p.*f->real = std::clamp(std::floor(x + 0.5), 0.0, 100.0) / 100; break;
    case Shows::kDegrees: p.*f->real = std::clamp(std::floor(x + 0.5), -90.0, 90.0); break;
    default: return;
  }
  // The slider now gives one value for all targets, so the field no longer counts as differing.
  // Only the edit is refreshed, with the rounded value; the slider stays where the user put it.
  blank[static_cast<size_t>(f->id)] = false;
  showReal(item(f->id), false, editValue(*f, p, documentScale));
  // While dragging, only the panel follows; the art is written once the user lets go or steps the
  // slider. One key is written, so other settings that differ between the targets keep their own
  // values.
  if (user)
    styleinstances::writeToTargets(
        effect->effect, effect->instanceIndex, [&](HostArtHandle art, int32_t n) {
          qxshared::setEffectRealParam(art, effect->effect, n, f->key, p.*f->real);
        });
}

void SplatterPanel::itemChanged(int32_t id) {
  ADMItemRef it = item(id);
  if (!it || !effect) return;
  P& p = params();
  const HostLiveEffectHandle e = effect->effect;
  const int32_t index = effect->instanceIndex;
  // fieldOf matches slider ids as well, so the id is compared again to accept only the edit, check
  // box or popup. Sliders arrive through onSlider and sliderMoved.
  if (const Field* f = fieldOf(id); f && f->id == id) {
    const double shown = admItemSuite->GetRealValue(it);
    switch (f->shows) {
      case Shows::kDensity:
      case Shows::kPercent: p.*f->real = shown / 100; break;
      case Shows::kLength: p.*f->real = shown / documentScale; break;
      case Shows::kDegrees: p.*f->real = shown; break;
      case Shows::kCheck: p.*f->whole = admItemSuite->GetBooleanValue(it) ? 1 : 0; break;
      // The maximum keeps a negative index, as for no selected entry, out of the stored value and
      // falls back on entry 0.
      case Shows::kPopup:
      case Shows::kProfile: p.*f->whole = std::max(0, selectedEntryIndex(it)); break;
    }
    blank[static_cast<size_t>(id)] = false;
    // A profile's mixed flag is separate from `blank` because the drawing procedure reads it. The
    // redraw replaces the "?" with the chosen picture.
    if (f->profile >= 0) {
      profileMixed[static_cast<size_t>(f->profile)] = false;
      admItemSuite->Invalidate(it);
    }
    if (f->slider) showReal(item(f->slider), false, sliderValue(*f, p, documentScale));
    // The key is written with the type it is read back as: a real, a boolean for the check box,
    // otherwise an integer.
    styleinstances::writeToTargets(e, index, [&](HostArtHandle art, int32_t n) {
      if (f->real) qxshared::setEffectRealParam(art, e, n, f->key, p.*f->real);
      else if (f->shows == Shows::kCheck)
        qxshared::setEffectBooleanParam(art, e, n, f->key, p.*f->whole != 0);
      else qxshared::setEffectIntegerParam(art, e, n, f->key, p.*f->whole);
    });
    if (id == 33) showValues();  // the colour and opacity rows follow the style
    return;
  }
  switch (id) {
    case kSwatch: swatchChanged(it, "fillColor"); break;
    case kSeedButton: seedButtonPressed(); break;
    case kChooser: instanceChosen(it); break;
    default: break;
  }
}

bool SplatterPanel::sameRecord(const P& a, const P& b) {
  for (const Field& f : kFields)
    if (!sameField(f, a, b)) return false;
  // kFields covers every setting but these two. A new SplatterParams member without a row there
  // would be ignored by this comparison and by the mixed flags alike.
  return a.seed == b.seed && !colorsDiffer(a.fillColor, b.fillColor);
}

void SplatterPanel::refreshValues() {
  if (!dialog || !effect) return;
  P& p = params();
  // The limit applies on the page, so the stored limit shrinks as the scale grows: at scale 2 the
  // size may be at most 250. Unlike refreshControls, this keeps the mixed flags, and fields that
  // differ stay blank.
  p.size = std::clamp(p.size, 0.0, kSizeLimit / documentScale);
  p.throwDistance = std::clamp(p.throwDistance, 0.0, kThrowLimit / documentScale);
  // The edits get their units and ranges first, so that showValues then fills them under the new
  // units.
  refreshUnits();
  showValues();
}

void SplatterPanel::refreshUnits() {
  // Only the two length edits follow the ruler units. Their sliders keep a range based on points,
  // and lengthFromSlider looks up the unit at each move.
  configureLengthEdit(item(7), kSizeLimit);
  configureLengthEdit(item(11), kThrowLimit);
}

ADMErr initSplatterSeedDialog(ADMDialogRef dialog) {
  return styleinstances::initSeedDialog<SplatterPanel>(dialog);
}

}  // namespace vestora
