// The Gradient Foundry panel: its items and their layout, the panel's life with the
// document and its link into the module.
#include "tracewise/gradient_foundry/FoundryPanel.h"

#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

namespace {

// Host tooltips of the controls, used while the information text is off.
struct Tip {
  int32_t id;
  const char* text;
};
// One row per item id; setItemTooltips passes over ids without a row. A slider and its field, such
// as 40 and 41, are separate items and so repeat the text.
const Tip kTips[] = {
    {7,
     "In Global mode, all instances of the gradient are immediately changed, regardless of the "
     "artwork's selection or lock status"},
    {8,
     "Changes are displayed to artwork on-the-fly when gradient stops are being dragged (may "
     "cause panel UI lag)"},
    {16, "Dragged stops will have their locations snapped to multiples of the specified value"},
    {20, "Select all"},
    {21, "Select inverse"},
    {22, "Select previous"},
    {23, "Select next"},
    {24, "Select same color"},
    {25, "Select same opacity"},
    {27, "Distribute selected stops"},
    {28, "Reverse positions of selected stops"},
    {29, "Snap selected stops to grid"},
    {30, "Crop gradient to selected stops"},
    {31, "Mirror entire gradient"},
    {32, "Move selected stops left"},
    {34, "Move selected stops right"},
    {36, "Rotate colors of selected stops left"},
    {37, "Rotate colors of selected stops right"},
    {38, "Randomize color order of selected stops"},
    {40, "Hue adjustment"},
    {41, "Hue adjustment"},
    {43, "Saturation adjustment"},
    {44, "Saturation adjustment"},
    {46, "Lightness adjustment"},
    {47, "Lightness adjustment"},
    {48, "Adjust the colors of the selected stops"},
};

// The panel menu's separators take item IDs of their own, beyond the entries'.
constexpr uint32_t kFirstMenuSeparator = 100;

const char* const kSourceEntries[] = {"Fill", "Stroke"};
const char* const kTypeEntries[] = {"Linear", "Radial"};
const char* const kEditingEntries[] = {"Instance Only", "Global"};
const char* const kAdjustModeEntries[] = {"Adjust Using HSLuv Color Space"};
// The order is the numbering of the models: colorModelChosen takes the index of the chosen entry
// as the model, so entries cannot be moved without changing the model constants too.
const char* const kColorModelEntries[] = {"Grayscale", "RGB", "HSB", "HSLuv", "CMYK"};
// Runs in step with kSnapValues: snapEntry finds a position there and build selects the entry at
// the same position here.
const char* const kSnapEntries[] = {"0.5%", "1%", "2%", "5%", "10%"};

}  // namespace

// Creates the items from kRows, then fills the popups, sets the starting state from the
// preferences and attaches the draw, track and notify procedures. The row loop comes first because
// everything after it looks items up by id. A non-zero answer means the build stopped part way: -1
// for an item that could not be created, or the host's error from the flyout menu.
ADMErr Panel::build(ADMDialogRef d) {
  dialog_ = d;
  const TracewisePreferences& s = p_.preferences;
  const int32_t bOff = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
  const int32_t eOff = bOff + (s.GFExpandedPocketArea ? 52 : 0);
  for (const Row& row : kRows) {
    // A coordinate names its anchor: with bOff 16 and the pockets expanded, eOff is 68, so a 'P'
    // value of 10 lands at 10 + 68 + 274 = 352. A letter other than these three leaves the value
    // as it is.
    auto y = [&](Y v) {
      return v.at + (v.from == 'b' ? bOff : v.from == 'e' ? eOff : v.from == 'P' ? eOff + 274 : 0);
    };
    const ADMRect r{row.left, y(row.top), row.right, y(row.bottom)};
    ADMItemRef i = admItemSuite->Create(d, row.id, row.type, &r, nullptr, 0, 0);
    if (i == nullptr) return -1;
    if (row.picture) admItemSuite->SetPictureID(i, row.picture, nullptr);
    if (row.disabledPicture) admItemSuite->SetDisabledPictureID(i, row.disabledPicture, nullptr);
    if (row.text) admItemSuite->SetText(i, row.text);
    // The host hands the static procedures only the item, and they get back to this panel through
    // its user data.
    admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
    if (handledItem(row.id)) admItemSuite->SetNotifyProc(i, &Panel::notify);
    if (adjustModeItem(row.id)) admItemSuite->Show(i, s.GFAdjustingColorMode);
    if (setModeItem(row.id)) admItemSuite->Show(i, !s.GFAdjustingColorMode);
  }
  fill(item::kSourcePopup, kSourceEntries);
  fill(item::kTypePopup, kTypeEntries);
  fill(item::kEditingPopup, kEditingEntries);
  fill(item::kSnapValue, kSnapEntries);
  fill(item::kLocation, kStopLocations);
  fill(item::kOpacity, kStopLocations);
  fill(72, kColorModelEntries);
  for (int32_t id : {item::kSourcePopup, item::kSpotWarning, 54, 55, 73, 74, item::kInfoIcon,
                     item::kInfoText, 68, 69, 70, 71})
    show(id, false);
  show(item::kHsluvIndicator, s.GFAdjustingColorMode && s.GFUseHSLuv);
  for (int32_t id : {item::kTypeLabel,
                     item::kTypePopup,
                     item::kLocationLabel,
                     item::kLocation,
                     item::kOpacityLabel,
                     item::kOpacity,
                     item::kDelete,
                     27,
                     28,
                     29,
                     30,
                     31,
                     32,
                     36,
                     37,
                     38,
                     39,
                     40,
                     41,
                     42,
                     43,
                     44,
                     45,
                     46,
                     47})
    enable(id, false);
  // The four component rows, four items each, start disabled; setColorModel enables them once a
  // stop is selected.
  for (int32_t id = 56; id <= 71; ++id) enable(id, false);
  pi::selectEntryById(itemOf(d, item::kEditingPopup), s.GFGlobalEditing ? 2 : 1);
  pi::selectEntryById(itemOf(d, item::kTypePopup), 1);
  checkbox(item::kLivePreview, s.GFLivePreview);
  checkbox(item::kSnap, s.GFSnapLocations);
  checkbox(item::kSnapCentres, s.GFSnapToCenters);
  enable(item::kSnapValue, s.GFSnapLocations);
  pi::selectEntryById(itemOf(d, item::kSnapValue), snapEntry(s.GFSnapLocationValue) + 1);
  numeric(item::kLocation, 0, 100, 4);
  numeric(item::kOpacity, 0, 100, 0);
  numeric(item::kMoveAmount, 0, 100, 4);
  // The stored amount is ten times the percentage shown: 25 appears as 2.5.
  if (ADMItemRef i = itemOf(d, item::kMoveAmount))
    admItemSuite->SetFloatValue(i, static_cast<float>(s.GFShiftValue / 10));
  if (ADMItemRef i = itemOf(d, item::kColorHeading)) {
    admItemSuite->SetPictureID(i, s.GFAdjustingColorMode ? 2784 : 2786, nullptr);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
    admItemSuite->SetTrackProc(i, &Panel::trackColorHeading);
  }
  if (ADMItemRef i = itemOf(d, item::kPockets)) {
    admItemSuite->SetDrawProc(i, &Panel::drawPocketArea);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kPocketActions);
    admItemSuite->SetTrackProc(i, &Panel::trackPocketArea);
  }
  if (ADMItemRef i = itemOf(d, item::kRamp)) {
    admItemSuite->SetDrawProc(i, &Panel::drawRamp);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kRampActions);
    admItemSuite->SetTrackProc(i, &Panel::trackRamp);
  }
  if (ADMItemRef i = itemOf(d, item::kInfoText)) admItemSuite->SetDrawProc(i, &Panel::drawInfoText);
  for (int32_t id : kInfoTracked)
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
      admItemSuite->SetTrackProc(i, &Panel::trackInfoTextItem);
    }
  // The component sliders, 57 + 4 * j. Their procedures work the row number back out of the id, so
  // the ids must keep this spacing.
  for (int32_t id : {57, 61, 65, 69})
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x40006);
      admItemSuite->SetTrackProc(i, &Panel::trackComponentSlider);
      admItemSuite->SetDrawProc(i, &Panel::drawComponentSlider);
    }
  for (int32_t id : {54, 55})
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x4);
      admItemSuite->SetTrackProc(i, &Panel::trackSwatchScroll);
    }
  fill(50, kAdjustModeEntries);
  if (ADMItemRef i = itemOf(d, 50))
    if (ADMListRef list = admItemSuite->GetList(i))
      if (ADMEntryRef entry = admListSuite->IndexEntry(list, 0))
        admEntrySuite->Check(entry, s.GFUseHSLuv);
  if (ADMItemRef i = itemOf(d, 52)) {
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x60006);
    admItemSuite->SetTrackProc(i, &Panel::trackSwatchGrid);
    admItemSuite->SetDrawProc(i, &Panel::drawSwatchGrid);
  }
  if (ADMItemRef i = itemOf(d, item::kAdjust)) {
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
    admItemSuite->SetTrackProc(i, &Panel::trackAdjustButton);
  }
  for (int32_t id : {39, 40, 42, 43, 45, 46})
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x4);
      admItemSuite->SetTrackProc(i, &Panel::trackAdjustSlider);
      // Only the sliders get bounds and their own notify procedure; 39, 42 and 45, which are
      // clicked to reset a slider, take the tracking alone. Hue runs from -180 to 180, saturation
      // and lightness from -100 to 100.
      if (id == 40 || id == 43 || id == 46) {
        admItemSuite->SetNotifyProc(i, &Panel::notifyAdjustSlider);
        pi::setIntegerBounds(i, id == 40 ? -180 : -100, id == 40 ? 180 : 100);
      }
    }
  for (int32_t id : {item::kSourceLabel, item::kTypeLabel, item::kEditingLabel})
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
      admItemSuite->SetTrackProc(i, &Panel::trackLabel);
    }
  setItemTooltips(!s.GFDisplayInfoText);
  if (ADMItemRef i = itemOf(d, item::kSpotWarning))
    admItemSuite->SetTipString(i, "Stops with spot colors will not be changed");
  pi::setPanelIconPicture(d, bOff != 0 ? kIconWithBanner : kIconWithoutBanner);
  // Without a flyout menu or its suite the panel is still built, just without the menu entries. An
  // error while appending ends the build at once, so the dialog procedures set further down are
  // not attached then.
  if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
    const PanelMenuEntries entries = panelMenuEntries(edited_, PanelMenuFacts());
    // Separators after the stop commands, the builders and the pocket rows' entry.
    uint32_t separator = kFirstMenuSeparator;
    // Menu ids run from 1 to 8 and index entries.texts directly; the separators take 100, 101 and
    // 102.
    for (uint32_t id = 1; id <= 8; ++id) {
      const std::u16string text = widened(entries.texts[id]);
      if (const HostErr err = flyoutMenus()->AppendItem(menu, id, text.c_str()); err != 0)
        return err;
      if (id == 2 || id == 5 || id == 6)
        if (const HostErr err = flyoutMenus()->AppendSeparator(menu, separator++); err != 0)
          return err;
    }
    admDialogSuite->SetFlyoutMenuProc(d, &Panel::menuChosen);
  }
  if (ADMItemRef button = admDialogSuite->GetItem(d, kMenuButtonItem))
    admItemSuite->SetTrackProc(button, &Panel::trackMenuButton);
  expandedRows_ = s.GFExpandedPocketArea;
  admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
  admDialogSuite->SetPanelVisibilityProc(d, &Panel::visibility);
  admDialogSuite->SetNotifyProc(d, &panelBannerNotify);
  // Agrees with gradientFoundryPanelHeight: a banner offset of 16 and expanded pockets give 68 +
  // 450 = 518. The two must change together.
  const ADMRect size{0, 0, kPanelWidth, eOff + 450};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

// Touches only the ids in kTips; the spot warning's tip, set once in build, stays whichever way
// this is called.
void Panel::setItemTooltips(bool on) {
  for (const Tip& t : kTips)
    if (ADMItemRef i = itemOf(dialog_, t.id)) admItemSuite->SetTipString(i, on ? t.text : "");
}

// Brings the panel up to date with the document's selection. It does nothing while the panel is
// hidden, while writing_ is set or during a live preview, because reading the document again at
// that moment could overwrite the edit in hand.
void Panel::follow() {
  if (!shown() || writing_ || previewInProgress_) return;
  AppContextScope context(p_.pluginRef);
  readDocumentColorModel();
  collectSelectedGradientArt(scan_);
  rebuildSwatchGrid();
  syncPanelToSource();
}

// A value of 1 from the host is kept and any other becomes 2. If the suite is missing or the call
// fails, the previous model stays in force.
void Panel::readDocumentColorModel() {
  int16_t model = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0)
    pluginbase::colorEnvironment().documentColorModel = model == 1 ? 1 : 2;
}

// Reads the edited gradient again from the host, as after an undo. Reading renews the stops, so
// the selection and the marker rows are put back before the ramp is rendered. The ramp is rendered
// even when the panel is hidden; only the redraw is skipped.
void Panel::reloadEditedGradient() {
  if (edited_.gradient == nullptr) return;
  readFromGradient(edited_, static_cast<HostGradientHandle>(edited_.gradient));
  reapplySelection();
  edited_.layoutStopRows();
  renderRamp();
  if (shown()) invalidate(item::kRamp);
}

// build gives Panel::notify only to the ids listed here, so a new control whose changes must be
// handled has to be added. The sliders 40, 43 and 46 are absent because they get
// notifyAdjustSlider instead.
bool Panel::handledItem(int32_t id) {
  static constexpr int32_t kIds[] = {3,  5,  7,  8,  12, 14, 15, 16, 17, 18, 20, 21, 22,
                                     23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37,
                                     38, 41, 44, 47, 48, 50, 58, 62, 66, 70, 72};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// Like the small helpers after it, does nothing for an item that is not in the dialog, so callers
// need not check.
void Panel::show(int32_t id, bool on) {
  if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Show(i, on);
}

void Panel::enable(int32_t id, bool on) {
  if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Enable(i, on);
}

void Panel::invalidate(int32_t id) {
  if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Invalidate(i);
}

void Panel::checkbox(int32_t id, bool on) {
  if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->SetBooleanValue(i, on);
}

void Panel::numeric(int32_t id, double low, double high, int32_t precision) {
  if (ADMItemRef i = itemOf(dialog_, id))
    pi::setNumeric(i, low, high, pi::kUnitPercent, true, precision);
}

void Panel::setText(int32_t id, const std::string& text) {
  if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->SetText(i, text.c_str());
}

// Compares exactly, so only a value taken from the table matches; any other, say 3, falls back to
// index 1, the 1% entry.
int32_t Panel::snapEntry(double value) {
  for (int32_t k = 0; k < 5; ++k)
    if (kSnapValues[k] == value) return k;
  return 1;
}

GradientPockets* (*Panel::heldPockets_)() = nullptr;
// Weak, so it does not keep the panel alive: the closures stored in the plugin's rows own it.
std::weak_ptr<Panel> madePanel;

}  // namespace tracewise::foundrypanel

namespace tracewise {

using namespace foundrypanel;

void linkFoundryPockets(GradientPockets* (*held)()) { Panel::heldPockets_ = held; }

void revealFoundryPocket(int32_t k) {
  if (const std::shared_ptr<Panel> panel = madePanel.lock()) panel->revealPocket(k);
}

// Starts from the full height and takes off what is not there: without banners and with the
// pockets collapsed, 518 - 16 - 52 = 450.
int32_t gradientFoundryPanelHeight(bool banners, bool expandedPockets) {
  return 518 - (banners ? 0 : 16) - (expandedPockets ? 0 : 52);
}

// Makes the panel and hooks it into the plugin's tables: the build function of its own panel row,
// then the notifier rows it reacts to. Only rows already in those tables are changed, so they must
// be filled before this runs. The captured shared_ptrs keep the panel alive as long as the rows
// hold them.
void installGradientFoundry(TracewiseNeoPlugin& plugin) {
  auto panel = std::make_shared<Panel>(plugin);
  madePanel = panel;
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  struct Reaction {
    const char* type;
    void (*react)(Panel&);
  };
  static const Reaction kReactions[] = {
      {"AI Art Selection Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Art Properties Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Paint Style Fill Stroke Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Doc Swatches Selection Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Document Changed Notifier",
       [](Panel& p) {
         p.documentMaybeChanged();
         p.follow();
       }},
      {"AI Document View Changed Notifier", [](Panel& p) { p.documentMaybeChanged(); }},
      {"AI Document Color Model Changed Notifier",
       [](Panel& p) {
         p.refreshPocketColors(true);
         p.reloadColors();
       }},
      {"AI UI Brightness Changed Notifier", [](Panel& p) { p.refreshGradientFoundryImages(); }},
      {"AI Swatch List Changed Notifier", [](Panel& p) { p.reloadColors(); }},
      {"AI Swatch List Changed Internally Notifier", [](Panel& p) { p.reloadColors(); }},
      {"AI Art Custom Color Changed Notifier",
       [](Panel& p) {
         p.refreshPocketColors(false);
         p.reloadColors();
       }},
      {"AI Command Notifier: After Undo",
       [](Panel& p) {
         // The reload cannot be left to follow, which returns early when the panel is hidden.
         p.reloadEditedGradient();
         p.follow();
       }},
  };
  // "Show All" (a non-zero number) and "Hide All" (no data) of the suite's Window menu.
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    if (pluginbase::sameName(n.type, "Brivel Show All Panels Notifier"))
      n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
        // The earlier handler was moved into this one and is called first, so other reactions to
        // the same notifier survive.
        if (before) before(m);
        panel->showPanel(m.notifyData != nullptr &&
                         *static_cast<const int32_t*>(m.notifyData) != 0);
      };
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const Reaction& r : kReactions)
      if (pluginbase::sameName(n.type, r.type))
        n.react = [before = std::move(n.react), panel,
                   react = r.react](const HostNotifierMessage& m) {
          if (before) before(m);
          react(*panel);
        };
}

}  // namespace tracewise
