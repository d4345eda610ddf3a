// The Block Shadow panel: items and their re-layout, loading from the panel parameters
// and from the selection, editing into the targeted instances, the colour swatch and
// the flyout.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "vestora/effect_panels/PanelCommands.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/helpers/BlendModes.h"
#include "vestora/helpers/PanelTopics.h"
#include "vestora/effect_panels/PanelTargets.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/offset/panels/BlockShadowPanel.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "products/shared/PanelChrome.h"

namespace vestora {

using namespace panelitems;
using namespace qxshared::panelitems;

namespace {

// The limit holds for the length as shown, whatever the document scale. storedLengthLimit divides
// the same 16000 by the scale, so at scale 10 a stored length stops at 1600 and is shown as 16000.
constexpr double kShownLengthLimit = 16000;
constexpr double kVanishingLimit = 999999;
constexpr int32_t kSpotBadge = 2556, kGlobalBadge = 2558;
constexpr int32_t kNibwaveLayout = 16025;

using namespace itemkind;

// Rows move with the banner row (B), the type row of the advanced section (A) or sit at
// the Apply button's row (T).
enum class Row { kType, kMain, kButton };

struct ShadowItem {
  ItemRow place;  // tops relative to the row
  Row row;
};

// setUpItem, the refreshes and blockShadowItemChanged find an item by the id that begins its
// record. Ids below 10 must stay in the type row, because the re-layout skips them. Length and
// Angle share their place with X and Y: in the advanced layout the Length field's top is 14 + 24 =
// 38, the top of the coordinate fields, so only one of the two sets may be visible.
const ShadowItem kItems[] = {
    {{1, kStatic, {9, 15, 42, 27}, "Type:"}, Row::kType},
    {{2, kRadio, {42, 12, 112, 28}, "Standard", "Shadow is specified by length and angle"},
     Row::kType},
    {{3,
      kRadio,
      {112, 12, 206, 28},
      "Vanishing Point",
      "Shadow is specified by coordinates of its vanishing point"},
     Row::kType},
    {{4, kUser, {8, 40, 232, 52}}, Row::kType},
    {{5, "ADM Picture Static Type", {5, 35, 30, 60}, nullptr, nullptr, 2112}, Row::kType},
    {{6, kStatic, {30, 42, 44, 54}, "X:"}, Row::kType},
    {{7, kSpin, {44, 38, 128, 57}, nullptr, "X coordinate of the shadow's vanishing point"},
     Row::kType},
    {{8, kStatic, {133, 42, 147, 54}, "Y:"}, Row::kType},
    {{9, kSpin, {147, 38, 231, 57}, nullptr, "Y coordinate of the shadow's vanishing point"},
     Row::kType},
    {{10, kStatic, {9, 18, 50, 30}, "Length:"}, Row::kMain},
    {{11, kSpin, {50, 14, 120, 33}, nullptr, "Length of the shadow"}, Row::kMain},
    {{12, kStatic, {126, 18, 162, 30}, "Angle:"}, Row::kMain},
    {{13, kSpin, {162, 14, 231, 33}}, Row::kMain},
    {{14, kStatic, {9, 45, 42, 57}, "Scale:"}, Row::kMain},
    {{15, kSpin, {42, 41, 109, 60}, nullptr, "Scale of the shadow"}, Row::kMain},
    {{16,
      kCheck,
      {118, 43, 164, 57},
      "Gap:",
      "When enabled, a gap will be left between the shadow and the object"},
     Row::kMain},
    {{17,
      kSpin,
      {164, 41, 231, 60},
      nullptr,
      "The gap width as a percentage of the full shadow length"},
     Row::kMain},
    {{18,
      kCheck,
      {9, 70, 108, 84},
      "Shadow Strokes",
      "Stroked paths will use the outlined stroke for the shadow geometry"},
     Row::kMain},
    {{19, kStatic, {137, 72, 212, 84}, "Shadow Color:"}, Row::kMain},
    {{20, kUser, {212, 68, 230, 86}}, Row::kMain},
    {{21, "ADM Scrolling Popup List Type", {9, 94, 117, 115}, nullptr, "Blend mode of the shadow"},
     Row::kMain},
    {{22, kStatic, {127, 99, 169, 111}, "Opacity:"}, Row::kMain},
    {{23, kSpin, {169, 95, 231, 114}, nullptr, "Opacity of the shadow"}, Row::kMain},
    {{24,
      kCheck,
      {9, 124, 190, 138},
      "Shadow Adopts Artwork Fill Color",
      "If the artwork has a fill color (or a complex stroke that acts as a fill inside a live "
      "effect), the shadow uses that color rather than the color specified above"},
     Row::kMain},
    {{25,
      kCheck,
      {9, 151, 187, 165},
      "Fill-Level Shadow Replaces Fill",
      "When a shadow is applied to an individual fill, the shadow path replaces it"},
     Row::kMain},
    {{26,
      kPushButton,
      {9, 0, 136, 19},
      "Apply QX Block Shadow",
      "Apply an QX Block Shadow to selected art (Shift-click to immediately detach shadow)"},
     Row::kButton},
    {{27,
      kPopup,
      {152, -1, 232, 20},
      nullptr,
      "When one or more paths have multiple QX Block Shadow live effects, chooses which "
      "effect instance to view"},
     Row::kButton},
};

// The position in this list is the command index that blockShadowMenuChosen and
// trackBlockShadowPanelMenu use, and the null entries count too: "Select Objects With Same
// Vanishing Point" is 3 and "Show Advanced Parameters" is 7. The 14 entries fill 0 to 13, so the
// named settings begin at 14, as kTraits says. Inserting an entry means changing all of these.
const char* const kFlyoutMenu[] = {"Detach All Selected QX Block Shadows",
                                   "Remove All Selected QX Block Shadows",
                                   nullptr,
                                   "Select Objects With Same Vanishing Point",
                                   nullptr,
                                   "Reset Warning Dialogs",
                                   nullptr,
                                   "Show Advanced Parameters",
                                   "QX Block Shadow Preferences...",
                                   nullptr,
                                   "Save Settings...",
                                   "Manage Settings...",
                                   nullptr,
                                   "[Default Settings]"};

// Shifts in pixels: b for the banner, a for the advanced type row, t for the finished top of the
// Apply row, which already includes the other two.
struct Offsets {
  int32_t b, a, t;
};

// The advanced section adds 24 above the main rows and 27 below them for item 25. Plain, the Apply
// row is at 155; with banners and advanced rows it is at 16 + 24 + 155 + 27 = 222. The sum 24 + 27
// is the 51 in panelHeight, so the two must change together.
Offsets offsetsFor(bool banners, bool advanced) {
  const int32_t b = banners ? 16 : 0, a = advanced ? 24 : 0;
  return {b, a, b + a + 155 + (advanced ? 27 : 0)};
}

int32_t shiftOf(Row row, const Offsets& o) {
  switch (row) {
    case Row::kType: return o.b;
    case Row::kMain: return o.b + o.a;
    default: return o.t;
  }
}

void setUpItem(ADMItemRef item, int32_t id) {
  switch (id) {
    case 4: admItemSuite->SetDrawProc(item, drawMixedShadowTypes); break;
    case 5: admItemSuite->SetItemStyle(item, 2); break;
    case 7:
    case 9:
      // The range is that of kVanishingLimit, to which edits are clamped as well. Items given
      // ruler units here must also be listed in refreshBlockShadowPanelUnits, or they keep the old
      // units when the ruler changes.
      setNumeric(item, -kVanishingLimit, kVanishingLimit, 1, true, 3);
      qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
      break;
    case 11:
      setNumeric(item, 0, kShownLengthLimit, 1, true, 3);
      qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
      break;
    case 13: setNumeric(item, -360, 360, kUnitDegrees, true, 3); break;
    case 15: setNumeric(item, 0, 10000, kUnitPercent, true, 3); break;
    case 17: setNumeric(item, 0, 100, kUnitPercent, true, 3); break;
    case 19:
    case 20:
      // The "Shadow Color:" label shares the swatch's track procedure, so a click on either edits
      // the colour. Only the swatch draws the colour and sends the change on.
      admItemSuite->SetMask(item, admItemSuite->GetMask(item) | 0x4);
      admItemSuite->SetTrackProc(item, trackBlockShadowColorSwatch);
      if (id == 20) admItemSuite->SetDrawProc(item, drawBlockShadowColorSwatch);
      break;
    case 21: fillEntries(admItemSuite->GetList(item), kBlendModeNames, 1); break;
    case 23: setNumeric(item, 0, 100, kUnitPercent, true, 0); break;
    case 26: admItemSuite->SetNotifyProc(item, onApplyBlockShadowButton); break;
    default: break;
  }
  // These items report to blockShadowItemChanged, and each id needs a case there, since its
  // default branch ignores the change. The label 19 is absent because its click is passed on as a
  // change of item 20, and the button 26 has a notifier of its own.
  static constexpr int32_t kNotified[] = {2,  3,  7,  9,  11, 13, 15, 16,
                                          17, 18, 20, 21, 23, 24, 25, 27};
  if (std::find(std::begin(kNotified), std::end(kNotified), id) != std::end(kNotified))
    admItemSuite->SetNotifyProc(
        item, onPanelItem<BlockShadowPanel, &BlockShadowPanel::blockShadowItemChanged>);
}

}  // namespace

// ---- Mixed values ----

BlockShadowComparison compareBlockShadowRecords(const std::vector<BlockShadowParams>& records) {
  // Each record is compared with the first one only. For the vanishing point this matters: with X
  // values 0, 0.007 and -0.007 the last two lie 0.014 apart, yet each is within 0.008 of the
  // first, so X does not count as mixed.
  BlockShadowComparison out;
  // Without records, nothing is mixed. updateBlockShadowPanelFromSelection relies on this to clear
  // mixed items after the selection has gone. A single record gives the same result, as the loop
  // has nothing to compare.
  if (records.empty()) return out;
  const BlockShadowParams& a = records.front();
  using F = ShadowField;
  auto note = [&](F f, bool d) { out.differs[static_cast<int>(f)] |= d; };
  for (size_t i = 1; i < records.size(); ++i) {
    const BlockShadowParams& b = records[i];
    out.flags[kShadowTypeMixed] |= a.fixedVP != b.fixedVP;
    out.flags[kVanishingXMixed] |= std::fabs(a.vpX - b.vpX) > kVanishingPointTolerance;
    out.flags[kVanishingYMixed] |= std::fabs(a.vpY - b.vpY) > kVanishingPointTolerance;
    out.flags[kShadowColorMixed] |= colorsDiffer(a.shadowColor, b.shadowColor);
    out.flags[kConsumeFillMixed] |= a.consumeFill != b.consumeFill;
    note(F::kLength, a.length != b.length);
    note(F::kAngle, a.angle != b.angle);
    note(F::kScale, a.scale != b.scale);
    note(F::kUseGap, a.useGap != b.useGap);
    note(F::kGapValue, a.gapValue != b.gapValue);
    note(F::kShadowStrokes, a.shadowStrokes != b.shadowStrokes);
    note(F::kBlendMode, a.blendMode != b.blendMode);
    note(F::kOpacity, a.opacity != b.opacity);
    note(F::kUseArtworkColor, a.useArtworkColor != b.useArtworkColor);
  }
  // The overall flag covers both the field differences and the five mixed flags. The flags
  // kShownTypeIsVanishingPoint and kShownConsumeFill describe the shown record rather than a
  // difference, so they stay false here and the caller fills them in.
  bool any = std::any_of(std::begin(out.differs), std::end(out.differs), [](bool d) { return d; });
  for (int f :
       {kVanishingXMixed, kVanishingYMixed, kShadowTypeMixed, kShadowColorMixed, kConsumeFillMixed})
    any = any || out.flags[f];
  out.flags[kShadowShowsMixed] = any;
  return out;
}

// ---- The panel object ----

int32_t BlockShadowPanel::panelHeight() const {
  // With banners and advanced rows this gives 186 + 16 + 51 = 253. The Apply button then ends at
  // 222 + 19 = 241, which leaves the same 12 pixels below it as in the plain layout (186 - 174).
  return 186 + (banners ? 16 : 0) + (advanced ? 51 : 0);
}

ADMErr buildBlockShadowPanelLayout(ADMDialogRef d) {
  BlockShadowPanel* p = BlockShadowPanel::of(d);
  if (!p) return 0;
  p->buildBanner(d, 240);
  const Offsets o = offsetsFor(p->banners, p->advanced);
  for (const ShadowItem& i : kItems)
    if (ADMItemRef item = createItem(d, i.place, shiftOf(i.row, o))) setUpItem(item, i.place.id);
  // The swatch keeps the address of the colour inside the panel's params. Loading assigns into
  // params and never moves it, so the address stays valid as long as the panel object lives.
  admItemSuite->SetUserData(p->item(20), reinterpret_cast<intptr_t>(&p->params.shadowColor));
  p->loadBlockShadowPanelItems();
  // This has to follow the loading, which turns `advanced` on when the parameters need the hidden
  // rows. The height passed to finishBuild below depends on the same flag.
  for (int32_t id : {1, 2, 3, 25}) show(p->item(id), p->advanced);
  // Until a selection has been read there is nothing to apply to or choose from.
  // updateBlockShadowPanelFromSelection sets both items again, at the latest when the panel
  // becomes visible.
  enable(p->item(26), false);
  show(p->item(27), false);
  p->finishBuild<&BlockShadowPanel::blockShadowMenuChosen>(
      trackBlockShadowPanelMenu, kFlyoutMenu, onBlockShadowPanelVisibility, 240, p->panelHeight());
  return 0;
}

// Shows either the coordinates or length and angle, by the type in params alone. It does not look
// at the mixed flags, so the selection refresh sets these items itself. With the advanced rows
// hidden, length and angle show for both types.
void BlockShadowPanel::showTypeRows() {
  const bool vp = params.fixedVP != 0;
  for (int32_t id = 5; id <= 9; ++id) show(item(id), advanced && vp);
  for (int32_t id = 10; id <= 13; ++id) show(item(id), !(advanced && vp));
}

void BlockShadowPanel::setBlockShadowAdvancedVisible(bool showRows) {
  // The flag is stored even without a dialog, so that a panel built later starts in this state.
  advanced = showRows;
  if (!dialog) return;
  ADMRect bounds;
  admDialogSuite->GetLocalRect(dialog, &bounds);
  const ADMRect size{bounds.left, bounds.top, bounds.left + 240, bounds.top + panelHeight()};
  admDialogSuite->SetLocalRect(dialog, &size);
  for (int32_t id : {1, 2, 3}) show(item(id), showRows);
  showBool(item(2), false, params.fixedVP == 0);
  showBool(item(3), false, params.fixedVP != 0);
  showTypeRows();
  show(item(25), showRows);
  const Offsets o = offsetsFor(banners, showRows);
  // Every position is computed afresh from the table instead of moving the items by a difference,
  // so repeated toggling cannot make them drift. Without banners, showing the rows takes the Scale
  // field's top from 41 to 65 and the Apply row from 155 to 206. Ids below 10 depend on the banner
  // alone and stay where they are.
  for (const ShadowItem& i : kItems) {
    if (i.place.id < 10) continue;
    ADMItemRef it = item(i.place.id);
    if (!it) continue;
    const int32_t dy = shiftOf(i.row, o);
    const ADMRect r{i.place.rect.left, i.place.rect.top + dy, i.place.rect.right,
                    i.place.rect.bottom + dy};
    admItemSuite->SetBoundsRect(it, &r);
  }
}

// Turns the stored point into the shown one: first to ruler coordinates, then the optional clamp,
// then the document scale. blockShadowItemChanged undoes this in reverse order, so a change here
// needs its counterpart there. Without a converter, a stored 25 at scale 10 shows as 250, and an
// entered 250 is stored as 25.
HostRealPoint BlockShadowPanel::shownVanishingPoint(bool clamp) const {
  HostRealPoint p{params.vpX, params.vpY};
  if (documentToRuler) p = documentToRuler(p);
  if (clamp) {
    p.h = std::clamp(p.h, -kVanishingLimit, kVanishingLimit);
    p.v = std::clamp(p.v, -kVanishingLimit, kVanishingLimit);
  }
  return {p.h * documentScale, p.v * documentScale};
}

void BlockShadowPanel::loadBlockShadowPanelItems() {
  mixed[kShadowShowsMixed] = false;
  // Clears flags 3 to 7. Flags 1 and 2 keep what the last selection gave, since the flyout uses
  // them to decide which entries are open. The clearing comes before the swatch refresh below,
  // which reads the colour flag.
  std::fill(mixed + kVanishingXMixed, mixed + 8, false);
  if (!dialog) return;
  const BlockShadowParams& p = params;
  // A vanishing point or a replaced fill can only be seen and edited in the advanced rows, so
  // parameters that use them open the rows. This comes before showTypeRows, which reads
  // `advanced`.
  if ((p.fixedVP || p.consumeFill) && !advanced) setBlockShadowAdvancedVisible(true);
  showTypeRows();
  show(item(4), false);
  showBool(item(2), false, p.fixedVP == 0);
  showBool(item(3), false, p.fixedVP != 0);
  showReal(item(11), false, p.length * documentScale);
  showReal(item(13), false, p.angle);
  const HostRealPoint vp = shownVanishingPoint(true);
  showReal(item(7), false, vp.h);
  showReal(item(9), false, vp.v);
  showReal(item(15), false, p.scale * 100);
  showBool(item(16), false, p.useGap);
  showReal(item(17), false, p.gapValue * 100);
  enable(item(17), p.useGap);
  // Entry ids are the blend mode plus 1, which leaves id 0 free to stand for a mixed value in the
  // selection refresh.
  selectEntryById(item(21), p.blendMode + 1);
  showReal(item(23), false, p.opacity * 100);
  showBool(item(18), false, p.shadowStrokes);
  refreshBlockShadowColorSwatch();
  showBool(item(24), false, p.useArtworkColor);
  showBool(item(25), false, p.consumeFill);
}

// Sets values only: the visibility of rows, the mixed flags, blend mode, opacity and swatch stay
// as they are. The values are shown as not mixed, and the vanishing point is not clamped as it is
// in loadBlockShadowPanelItems.
void BlockShadowPanel::refreshBlockShadowPanelMainItems() {
  if (!dialog) return;
  const BlockShadowParams& p = params;
  showBool(item(2), false, p.fixedVP == 0);
  showBool(item(3), false, p.fixedVP != 0);
  const HostRealPoint vp = shownVanishingPoint(false);
  showReal(item(7), false, vp.h);
  showReal(item(9), false, vp.v);
  showReal(item(11), false, p.length * documentScale);
  showReal(item(13), false, p.angle);
  showReal(item(15), false, p.scale * 100);
  showBool(item(16), false, p.useGap);
  showReal(item(17), false, p.gapValue * 100);
  enable(item(17), p.useGap);
  showBool(item(18), false, p.shadowStrokes);
  showBool(item(24), false, p.useArtworkColor);
  showBool(item(25), false, p.consumeFill);
}

void BlockShadowPanel::resetBlockShadowPanelToDefaults() {
  params.reset();
  // The stored vanishing point is in the document's own coordinates: only the length is
  // a shown length.
  params.length /= documentScale;
  loadBlockShadowPanelItems();
}

void BlockShadowPanel::refreshBlockShadowPanelUnits() {
  for (int32_t id : {7, 9, 11})
    if (ADMItemRef i = item(id)) qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
}

void BlockShadowPanel::refreshBlockShadowColorSwatch() {
  ADMItemRef swatch = item(20);
  if (!swatch) return;
  // Several colours have no single description, so the tip is only filled for one colour. The
  // redraw requested below reads the same flag and draws the mixed well.
  if (mixed[kShadowColorMixed]) admItemSuite->SetTipString(swatch, "");
  else setSwatchTip(swatch, params.shadowColor, false);
  admItemSuite->Invalidate(swatch);
}

// ---- The selection ----

void BlockShadowPanel::updateBlockShadowPanelFromSelection() {
  // A hidden panel skips the work. onBlockShadowPanelVisibility calls this method again when the
  // panel appears, so it catches up then.
  if (!dialog || !admDialogSuite->IsVisible(dialog)) return;
  std::vector<HostArtHandle> targets;
  const bool anyTargeted = collectTargets(targets);
  // Apply is open only when something is targeted and collectTargets listed no art for editing.
  // The index that the chooser returns next must be in place before the records are read with it.
  enable(item(26), anyTargeted && targets.empty());
  selectedIndex = refreshInstanceChooser(item(27), maxInstanceCount, selectedIndex);
  mixed[kShownTypeIsVanishingPoint] = mixed[kShownConsumeFill] = false;
  // With no targets the panel keeps its parameters, which new instances will receive. If it still
  // shows mixed values, the method goes on with no records: the comparison then reports no
  // difference, and the items are filled from params again without their mixed state.
  if (targets.empty() && !mixed[kShadowShowsMixed]) {
    mixed[kShadowColorMixed] = false;
    return;
  }
  std::vector<BlockShadowParams> records;
  for (HostArtHandle art : targets) {
    std::vector<BlockShadowParams> r = readEffectInstances(instances, art, selectedIndex);
    records.insert(records.end(), r.begin(), r.end());
  }
  const BlockShadowComparison c = compareBlockShadowRecords(records);
  for (int f : {kShadowShowsMixed, kVanishingXMixed, kVanishingYMixed, kShadowTypeMixed,
                kShadowColorMixed, kConsumeFillMixed})
    mixed[f] = c.flags[f];
  // The first record becomes the panel's parameters, also where the others disagree with it. The
  // two flags below describe this record and so have to be set after it.
  if (!records.empty()) params = records.front();
  mixed[kShownTypeIsVanishingPoint] = params.fixedVP != 0;
  mixed[kShownConsumeFill] = params.consumeFill != 0;

  const bool typeMixed = mixed[kShadowTypeMixed];
  const bool vp = params.fixedVP != 0;
  if (!advanced && (typeMixed || vp)) setBlockShadowAdvancedVisible(true);

  using F = ShadowField;
  auto d = [&](F f) { return c.fieldDiffers(f); };
  const BlockShadowParams& p = params;
  // With mixed types neither radio button is on, and both the coordinates and length and angle are
  // hidden. Item 4 takes their place with its note.
  showBool(item(2), false, !typeMixed && !vp);
  showBool(item(3), false, !typeMixed && vp);
  for (int32_t id = 5; id <= 9; ++id) show(item(id), advanced && !typeMixed && vp);
  for (int32_t id = 10; id <= 13; ++id) show(item(id), !(advanced && (typeMixed || vp)));
  show(item(4), advanced && typeMixed);
  if (ADMItemRef note = item(4)) admItemSuite->Invalidate(note);
  const HostRealPoint shown = shownVanishingPoint(false);
  showReal(item(7), mixed[kVanishingXMixed], shown.h);
  showReal(item(9), mixed[kVanishingYMixed], shown.v);
  showReal(item(11), d(F::kLength), p.length * documentScale);
  showReal(item(13), d(F::kAngle), p.angle);
  showReal(item(15), d(F::kScale), p.scale * 100);
  showBool(item(16), d(F::kUseGap), p.useGap);
  showReal(item(17), d(F::kGapValue), p.gapValue * 100);
  // The gap can be edited only when all targets agree that it is used.
  enable(item(17), !d(F::kUseGap) && p.useGap);
  showBool(item(18), d(F::kShadowStrokes), p.shadowStrokes);
  refreshBlockShadowColorSwatch();
  selectEntryById(item(21), d(F::kBlendMode) ? 0 : p.blendMode + 1);
  showReal(item(23), d(F::kOpacity), p.opacity * 100);
  showBool(item(24), d(F::kUseArtworkColor), p.useArtworkColor);
  showBool(item(25), mixed[kConsumeFillMixed], p.consumeFill);
  for (int32_t id : {15, 16, 17, 18, 24, 25})
    if (ADMItemRef i = item(id)) admItemSuite->Invalidate(i);
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

// ---- Named settings ----

bool BlockShadowPanel::saveSettings() {
  // The file receives the panel's one set of parameters. With a mixed selection, that means the
  // first instance's values plus any edits made since.
  return saveSettingsWith(
      [this](QXFile& f) { return writeBlockShadowSettingsFile(f, params, documentScale); });
}

bool BlockShadowPanel::loadSettings(size_t position) {
  QXFile stream;
  if (!openSettings(position, stream)) return false;
  readBlockShadowSettingsFile(stream, params, documentScale);
  stream.close();
  loadBlockShadowPanelItems();
  // Writes the whole record to the targets, whereas an edited item writes just its own key. The
  // items are filled first from the same params, so panel and art agree.
  writeSelected(instances, selectedIndex, params);
  return true;
}

// ---- Editing ----

void BlockShadowPanel::changeShadowType(bool vanishingPoint) {
  // Choosing the type already shown converts nothing, so a repeated notification does no harm.
  if ((params.fixedVP != 0) == vanishingPoint) return;
  params.fixedVP = vanishingPoint;
  std::vector<HostArtHandle> targets;
  collectTargets(targets);
  int failures = 0, converted = 0, taking = 0;
  for (HostArtHandle art : targets) {
    // Art that has no instance at the chosen position is passed over: with selectedIndex 1 it
    // needs at least two. Without a count function every art is passed over.
    if (!instances.count || instances.count(art) < selectedIndex + 1) continue;
    ++taking;
    if (vanishingPoint) {
      // A missing converter counts as a failure. Art that already has the type raises `taking` but
      // neither of the other counters, so it leads to no message.
      const ShadowConversion r =
          toVanishingPoint ? toVanishingPoint(art, selectedIndex) : ShadowConversion::kNotPossible;
      if (r == ShadowConversion::kConverted) {
        editedArtList->push_back(art);
        ++converted;
      } else if (r == ShadowConversion::kNotPossible) {
        if (instances.refreshToolTarget) instances.refreshToolTarget(art);
        ++failures;
      }
    } else {
      if (toStandard) toStandard(art, selectedIndex);
      if (instances.refreshToolTarget) instances.refreshToolTarget(art);
    }
  }
  // The wording depends on how many instances took part: one failure out of one speaks of "The
  // shadow", one out of three of "One shadow", and two or more of "Some shadows".
  if (failures == 1 && taking == 1)
    admBasicSuite->MessageAlert(
        "The shadow could not be converted to vanishing point type, because its vanishing "
        "point would be too far away. To allow conversion, change the shadow's scale to "
        "something other than 100%.");
  else if (failures == 1)
    admBasicSuite->MessageAlert(
        "One shadow could not be converted to vanishing point type, because its vanishing "
        "point would be too far away. To allow conversion, change the shadow's scale to "
        "something other than 100%.");
  else if (failures > 1)
    admBasicSuite->MessageAlert(
        "Some shadows could not be converted to vanishing point type, because their vanishing "
        "points would be too far away. To allow conversion, change the shadows' scale to "
        "something other than 100%.");
  // When nothing was converted, the panel reads the selection again, which takes back the type set
  // in params at the start. After a partial success it stays with the new type.
  if (failures > 0 && converted == 0) updateBlockShadowPanelFromSelection();
  if (clearPreviewsOfNewTargets) clearPreviewsOfNewTargets();
  // This reads params.fixedVP again instead of the argument, because the refresh above may have
  // put the old type back.
  for (int32_t id = 5; id <= 9; ++id) show(item(id), params.fixedVP != 0);
  for (int32_t id = 10; id <= 13; ++id) show(item(id), params.fixedVP == 0);
}

void BlockShadowPanel::blockShadowItemChanged(int32_t id) {
  ADMItemRef it = item(id);
  if (!it) return;
  BlockShadowParams& p = params;
  const double value = admItemSuite->GetRealValue(it);
  const bool check = admItemSuite->GetBooleanValue(it);
  // Changes to length, angle, scale, gap, strokes or the vanishing point clear the tool's
  // previews. Colour, blend mode, opacity and the two fill options set this to false and leave
  // them.
  bool previews = true;
  switch (id) {
    case 2:
    // Both radio buttons lead here, and the state of the second one answers for either.
    case 3: changeShadowType(admItemSuite->GetBooleanValue(item(3))); return;
    case 7:
    case 9: {
      // The conversion needs a whole point, so both fields are read, but only the edited
      // coordinate is written to the targets. Instances that differ in the other coordinate
      // therefore keep their own.
      HostRealPoint shown{admItemSuite->GetRealValue(item(7)) / documentScale,
                          admItemSuite->GetRealValue(item(9)) / documentScale};
      const HostRealPoint stored = rulerToDocument ? rulerToDocument(shown) : shown;
      p.vpX = std::clamp(stored.h, -kVanishingLimit, kVanishingLimit);
      p.vpY = std::clamp(stored.v, -kVanishingLimit, kVanishingLimit);
      writeToTargets(id == 7 ? "VPX" : "VPY", id == 7 ? p.vpX : p.vpY, true, true);
      break;
    }
    case 11:
      p.length = std::clamp(value / documentScale, 0.0, storedLengthLimit(documentScale));
      // Length, angle and scale pass false as the last argument, so the changed art is not added
      // to the edited-art list, unlike for the other items.
      writeToTargets("length", p.length, true, false);
      break;
    case 13:
      p.angle = std::clamp(value, -360.0, 360.0);
      writeToTargets("angle", p.angle, true, false);
      break;
    case 15:
      p.scale = std::clamp(value / 100, 0.0, 100.0);
      writeToTargets("scale", p.scale, true, false);
      break;
    case 16:
      p.useGap = check;
      enable(item(17), check);
      writeToTargets("usegap", check, true, true);
      break;
    case 17:
      p.gapValue = std::clamp(value / 100, 0.0, 1.0);
      writeToTargets("gapvalue", p.gapValue, true, true);
      break;
    case 18:
      p.shadowStrokes = check;
      writeToTargets("shadowstrokes", check, true, true);
      break;
    case 20:
      // The new colour is already in params: trackBlockShadowColorSwatch stores it before it sends
      // this notification.
      refreshBlockShadowColorSwatch();
      writeToTargets("shadowcolor", p.shadowColor, false, true);
      previews = false;
      break;
    case 21:
      // The list position is the stored blend mode itself, without the 1 that the entry ids add. A
      // negative position becomes 0.
      p.blendMode = std::clamp(selectedEntryIndex(it), 0, 15);
      writeToTargets("blendmode", p.blendMode, false, true);
      previews = false;
      break;
    case 23:
      p.opacity = std::clamp(value / 100, 0.0, 1.0);
      writeToTargets("opacity", p.opacity, true, true);
      previews = false;
      break;
    case 24:
      p.useArtworkColor = check;
      writeToTargets("useartworkcolor", check, true, true);
      previews = false;
      break;
    case 25:
      p.consumeFill = check;
      writeToTargets("consumefill", check, true, true);
      previews = false;
      break;
    case 27:
      // The chooser only changes which instance is viewed. The panel is loaded from it, nothing is
      // written to the art, and the previews stay.
      selectedIndex = std::max(0, selectedEntryIndex(it));
      updateBlockShadowPanelFromSelection();
      return;
    default: return;
  }
  if (previews && clearPreviewsOfNewTargets) clearPreviewsOfNewTargets();
}

bool BlockShadowPanel::applyBlockShadow(bool detach, bool keepSources) {
  sendHelpTopic("vesd2:d4308cee-c274-47ca-a1cd-c03333cf7c77");
  const std::vector<HostArtHandle> targets = targetedArtOf(instances);
  if (holdsNibwave)
    for (HostArtHandle art : targets)
      if (holdsNibwave(art)) {
        // The question is asked once, at the first such art, and before any instance is added, so
        // refusing leaves the document unchanged. Without a dialog runner the command goes on as
        // if the user had agreed.
        if (runModal && runModal("LLSNibwaveWarning", kNibwaveLayout, nullptr) != 1) return false;
        break;
      }
  std::vector<HostArtHandle> detached, applied;
  for (HostArtHandle art : targets) {
    if (instances.add) instances.add(art, params, false);
    applied.push_back(art);
    // Each art is detached straight after it receives its instance, and the results collect in
    // `detached`. Only art that keeps a live instance goes into the edited-art list.
    if (detach && instances.detach) instances.detach(art, detached);
    if (!detach) editedArtList->push_back(art);
  }
  if (detach) {
    nameUndo("Apply Detached QX Block Shadow");
    // keepSources chooses between the original art and the detached results as the new selection.
    // It has no effect unless detaching.
    selectOnly(keepSources ? applied : detached);
  } else {
    nameUndo("Apply QX Block Shadow");
    // The targets now carry the effect, so Apply is closed at once, by the same rule as in the
    // selection refresh.
    enable(item(26), false);
  }
  return true;
}

void BlockShadowPanel::blockShadowMenuChosen(int32_t index) {
  // The commands shared by the effect panels are tried first. Only an index they do not take
  // reaches the switch, which handles entries 3, 5 and 7.
  if (runCommonFlyoutCommand(*this, index, &BlockShadowPanel::resetBlockShadowPanelToDefaults))
    return;
  switch (index) {
    case 3: {
      // The coordinates are compared exactly here, without kVanishingPointTolerance: points 0.005
      // apart look like one in the panel but do not match. An art is listed once, even if several
      // of its instances match.
      std::vector<HostArtHandle> same;
      for (HostArtHandle art : visibleArtOf(instances))
        for (const BlockShadowParams& r : readEffectInstances(instances, art, -1))
          if (r.fixedVP && r.vpX == params.vpX && r.vpY == params.vpY) {
            same.push_back(art);
            break;
          }
      if (!same.empty()) {
        selectOnly(same);
        nameUndo("Select Objects With Same Vanishing Point");
      }
      break;
    }
    case 5:
      showTimeWarning = true;
      patternWarningDisabled = false;
      break;
    case 7:
      // If params kept the vanishing-point type, the next loading of the items would open the rows
      // again.
      if (advanced) params.fixedVP = 0;  // hiding the rows: the art keeps its type
      setBlockShadowAdvancedVisible(!advanced);
      break;
    default: break;
  }
}

// ---- Procedures ----

ADMBoolean trackBlockShadowColorSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  BlockShadowPanel* p = panelOfItem<BlockShadowPanel>(item);
  // The tracked item may be the label or the swatch, and everything below works on the swatch.
  ADMItemRef swatch = p ? p->item(20) : nullptr;
  if (!swatch || !admItemSuite->IsEnabled(swatch) || admTrackerSuite->GetAction(tracker) != -2)
    return false;
  admTrackerSuite->Abort(tracker);
  AppContextScope context(admItemSuite->GetPluginRef(item));
  ParamColor& colour = p->params.shadowColor;
  if (altKeyDown()) {
    colour.resetForDocument();
  } else {
    // The picker works on a copy, so cancelling it leaves the stored colour untouched. With Alt
    // held, the colour is reset instead and no picker opens.
    HostColor edit{};
    colour.toAIColor(edit, false);
    if (!p->pickColor || !p->pickColor(edit)) return false;
    colour.assignFromAIColor(edit);
  }
  admItemSuite->Invalidate(swatch);
  // The notification runs blockShadowItemChanged for item 20, which writes the colour to the
  // targets. It must therefore come after the colour has been stored.
  admItemSuite->SendNotify(swatch, kUserChanged);
  return false;
}

void drawBlockShadowColorSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r;
  if (!beginSwatchDrawing(item, drawer, r)) return;
  BlockShadowPanel* p = panelOfItem<BlockShadowPanel>(item);
  if (p && p->mixed[kShadowColorMixed]) {
    drawMixedWell(drawer);
    return;
  }
  ParamColor none;
  drawColorWell(drawer, r, p ? p->params.shadowColor : none, admItemSuite->GetPluginRef(item),
                kSpotBadge, kGlobalBadge);
}

void drawMixedShadowTypes(ADMItemRef, ADMDrawerRef drawer) {
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->ClearRect(drawer, &b);
  admDrawerSuite->SetADMColor(drawer, 15);
  admDrawerSuite->SetFont(drawer, 4);
  admDrawerSuite->DrawTextCentered(drawer, "Mixed shadow types", &b);
}

void onApplyBlockShadowButton(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<BlockShadowPanel>(item, notifier, [](BlockShadowPanel& p) {
    // Shift detaches at once. Alt matters only together with Shift and keeps the original art
    // selected instead of the detached results.
    p.applyBlockShadow(shiftKeyDown(), altKeyDown());
  });
}

ADMBoolean trackBlockShadowPanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  BlockShadowPanel* p = panelOfItem<BlockShadowPanel>(item);
  ADMListRef list = admItemSuite->GetList(item);
  // The entries are brought up to date before DefaultTrack handles the click, so the menu opens
  // with the current states. The mixed flags read here come from the last selection refresh.
  if (p && list && admTrackerSuite->GetAction(tracker) == 2) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    const bool any = enableTargetEntries(*p, list);
    auto entry = [&](int32_t i) { return admListSuite->IndexEntry(list, i); };
    // Resetting is offered only while at least one of the two warnings is switched off.
    admEntrySuite->Enable(entry(5), !p->showTimeWarning || p->patternWarningDisabled);
    admEntrySuite->SetText(entry(7),
                           p->advanced ? "Hide Advanced Parameters" : "Show Advanced Parameters");
    const bool* m = p->mixed;
    // The rows cannot be hidden while the shown instances use, or disagree about, a setting that
    // only those rows display.
    admEntrySuite->Enable(entry(7), !(m[kShadowTypeMixed] || m[kShownTypeIsVanishingPoint] ||
                                      m[kConsumeFillMixed] || m[kShownConsumeFill]));
    // The search needs one definite point, so the type and both coordinates must agree across the
    // targets.
    admEntrySuite->Enable(entry(3), any && m[kShownTypeIsVanishingPoint] && !m[kShadowTypeMixed] &&
                                        !m[kVanishingXMixed] && !m[kVanishingYMixed]);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void onBlockShadowPanelVisibility(ADMDialogRef dialog, ADMBoolean shown) {
  BlockShadowPanel* p = BlockShadowPanel::of(dialog);
  if (!p || !shown) return;
  AppContextScope context(admDialogSuite->GetPluginRef(dialog));
  p->updateBlockShadowPanelFromSelection();
}

}  // namespace vestora
