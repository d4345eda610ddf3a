/*
 * Builds the panel's controls and keeps their place, visibility and faces in step with the
 * preferences, the open document and the disabled state. installTweakdockPanel hands the shell a
 * build callback, which creates the items of all rows even when a row is switched off, and hooks
 * that later move, show, enable or relabel those same items. Row positions are worked out both in
 * layoutTweakdockPanel and in refreshTweakdockPanel, and the total in tweakdockPanelHeight, so a
 * change of spacing has to be made in all three. The hooks take no arguments: they reach the
 * preferences and the dialog through plugin() and do nothing while either is null.
 */
#include <iterator>

#include "Panel_p.h"
#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/helpers/TweakdockPreferences.h"
#include "tweakdock/panel/TweakdockPanel.h"

namespace tweakdock {

namespace {

using namespace panel;

constexpr int32_t kBannerIcon = 8608, kPlainIcon = 8108;
constexpr int32_t kDialogResource = 16000;

constexpr const char* kUserType = "ADM User Type";
constexpr const char* kStaticType = "ADM Text Static Type";
constexpr const char* kButtonType = "ADM Text Push Button Type";
constexpr const char* kPictureCheckType = "ADM Picture Check Box Button Type";
constexpr const char* kPictureButtonType = "ADM Picture Push Button Type";
constexpr const char* kFrameType = "ADM Frame Type";

constexpr const char* kLockTip =
    "Constrain angle will be locked to the opposite of the canvas rotation angle";
constexpr const char* kAnglePresetTip =
    "Alt-click to set custom angle; Shift-click to apply with 180 degree difference";
constexpr const char* kIncrementPresetTip =
    "Alt-click to set custom increment; Shift-click to apply value multiplied by 10";

// Row heights: the constrain row is 83 high (75 alone, without its separator), the keyboard
// row 58 (50 without the guides row after it); the guides row is 27, and 24 of it go when
// it is off.
constexpr int32_t kTopMargin = 3;
constexpr int32_t kConstrainRow = 83, kConstrainRowAlone = 75;
constexpr int32_t kKeyboardRow = 58, kKeyboardRowLast = 50;
constexpr int32_t kGuidesRow = 27, kGuidesButtons = 24;

// The three preset columns of a row.
constexpr int32_t kPresetLeft[3] = {8, 87, 166};
constexpr int32_t kPresetWidth = 65;

// The horizontal places of the constrain row's first four items with the lock switch
// (left) and without it (right).
struct Span {
  int32_t left, right;
};
struct ConstrainSpans {
  Span dial, label, display, zero;
};
// The lock switch stands at 210 to 231. Without it the zero button runs from 173 to 219, which
// would overlap the lock, so with the lock it ends at 203. The angle display is narrowed from 104
// to 98 as well; the other items keep their width and only shift.
constexpr ConstrainSpans kWithLock{{9, 47}, {66, 216}, {54, 152}, {157, 203}};
constexpr ConstrainSpans kWithoutLock{{22, 60}, {82, 232}, {70, 174}, {173, 219}};

// Zero without banners, so vertical positions can add it unconditionally.
int32_t bannerHeight(const PanelRows& rows) { return rows.banners ? qxshared::kBannerHeight : 0; }

// The result may be null, so callers test it before they set texts or procedures. The separators
// need no setup and their result is dropped.
ADMItemRef create(ADMDialogRef d, int32_t id, const char* type, const ADMRect& r) {
  return admDialogSuite->CreateItem(d, id, type, &r, nullptr, 0, 0);
}

// Changes the vertical place only. The bounds are read first so that left and right survive;
// setSpan is the counterpart for the horizontal place.
void setTop(ADMDialogRef panel, int32_t id, int32_t top, int32_t bottom) {
  ADMItemRef item = itemOf(panel, id);
  if (item == nullptr) return;
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.top = top;
  r.bottom = bottom;
  admItemSuite->SetBoundsRect(item, &r);
}

void setSpan(ADMDialogRef panel, int32_t id, Span span) {
  ADMItemRef item = itemOf(panel, id);
  if (item == nullptr) return;
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.left = span.left;
  r.right = span.right;
  admItemSuite->SetBoundsRect(item, &r);
}

// Invalidate marks the whole dialog for redrawing and Update paints it at once, so a change of
// visibility or picture shows without waiting for the next paint event.
void invalidatePanel(ADMDialogRef panel) {
  admDialogSuite->Invalidate(panel);
  admDialogSuite->Update(panel);
}

// Shows or hides items by the row switches alone; it doesn't look at panelDisabled, so callers
// have to deal with that state themselves.
void applyRowVisibility(const TweakdockPlugin& p, ADMDialogRef panel) {
  const PanelRows rows = rowsOf(p);
  // Relies on the consecutive ids 1 to 8, from the dial to the third angle preset. An item given a
  // new id inside this range would follow the constrain switch.
  for (int32_t id = item::kDial; id <= item::kFirstAnglePreset + 2; ++id)
    showItem(panel, id, rows.constrain && (id != item::kLock || lockShown(p)));
  // A separator is shown only when its own row and some row below it are shown, so the panel never
  // ends in a line.
  showItem(panel, item::kAngleSeparator, rows.constrain && (rows.keyboard || rows.guides));
  for (int32_t id = item::kIncrementLabel; id <= item::kFirstIncrementPreset + 2; ++id)
    showItem(panel, id, rows.keyboard);
  showItem(panel, item::kIncrementSeparator, rows.keyboard && rows.guides);
  // The four buttons follow the document (updateGuideGridButtons).
  showItem(panel, item::kGuidesLabel, rows.guides);
  showItem(panel, item::kGridLabel, rows.guides);
  // Only hiding is done here. With the row on, the buttons keep their state until
  // updateGuideGridButtons has checked for a document.
  if (!rows.guides)
    for (int32_t id :
         {item::kGuidesVisible, item::kGuidesLocked, item::kGridVisible, item::kSnapToGrid})
      showItem(panel, id, false);
}

}  // namespace

// Has to agree with the item positions. With all rows on and no banner it gives 3 + 83 + 58 + 27 =
// 171: the guide buttons run from 144 to 168, and 3 remain below them. With the constrain row
// alone it gives 3 + 75 - 24 + 27 = 81, which is 8 below the presets' bottom edge at 73.
int32_t tweakdockPanelHeight(const PanelRows& rows) {
  int32_t height = kTopMargin + bannerHeight(rows);
  if (rows.constrain) height += rows.keyboard || rows.guides ? kConstrainRow : kConstrainRowAlone;
  if (rows.keyboard) height += rows.guides ? kKeyboardRow : kKeyboardRowLast;
  // The guides row is always added below, so taking off its 24 of buttons leaves 3 as the bottom
  // margin.
  if (!rows.guides) height -= kGuidesButtons;
  return height + kGuidesRow;
}

namespace panel {

// Turns the stored integers into switches; any nonzero value counts as on. The values are
// positional and must keep the order of PanelRows.
PanelRows rowsOf(const TweakdockPlugin& p) {
  return {p.prefs.shared.panelBanners != 0, p.prefs.showConstrain != 0, p.prefs.showKeyboard != 0,
          p.prefs.showGuidesGrid != 0};
}

bool lockShown(const TweakdockPlugin& p) {
  return p.rotationSupported && p.prefs.showConstrainLock != 0;
}

bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

// Accepts a null panel, and the three helpers below skip a null item, so callers can use them
// without checking that the panel or the item exists.
ADMItemRef itemOf(ADMDialogRef panel, int32_t id) {
  return panel != nullptr ? admDialogSuite->GetItem(panel, id) : nullptr;
}
void showItem(ADMDialogRef panel, int32_t id, bool show) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Show(item, show);
}
void enableItem(ADMDialogRef panel, int32_t id, bool enable) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Enable(item, enable);
}
void redrawItem(ADMDialogRef panel, int32_t id) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Invalidate(item);
}

// Runs as the build callback of the panel row. Items are created in every case and rows that are
// off are hidden at the end, because refreshTweakdockPanel can show and move existing items but
// creates none.
ADMErr layoutTweakdockPanel(ADMDialogRef dialog) {
  TweakdockPlugin* p = plugin();
  if (p == nullptr) return 0;
  const PanelRows rows = rowsOf(*p);
  const int32_t b = bannerHeight(rows);
  if (rows.banners) {
    qxshared::createPanelBanner(dialog, kPanelWidth, p->prefs.shared.helpButtons != 0, nullptr);
    qxshared::setPanelHelpTopic(dialog, kProductName, kPanelTopic);
  }

  // The constrain row.
  if (ADMItemRef dial = create(dialog, item::kDial, kUserType, {22, b + 6, 60, b + 44})) {
    admItemSuite->SetDrawProc(dial, drawAngleDial);
    admItemSuite->SetTrackProc(dial, onAngleDisplayClick);
  }
  if (ADMItemRef label = create(dialog, item::kAngleLabel, kStaticType, {82, b + 9, 232, b + 23}))
    admItemSuite->SetText(label, "Constrain angle:");
  if (ADMItemRef display =
          create(dialog, item::kAngleDisplay, kUserType, {70, b + 26, 174, b + 41})) {
    admItemSuite->SetDrawProc(display, drawAngleDisplay);
    admItemSuite->SetTrackProc(display, onAngleDisplayClick);
  }
  if (ADMItemRef zero = create(dialog, item::kZero, kButtonType, {173, b + 23, 219, b + 44})) {
    admItemSuite->SetText(zero, "Zero");
    admItemSuite->SetNotifyProc(zero, onZeroOrLock);
  }
  // Created hidden; applyRowVisibility shows it if the constrain row is on and lockShown agrees.
  // Its value is set even so, to match the stored preference from the start.
  if (ADMItemRef lock =
          create(dialog, item::kLock, kPictureCheckType, {210, b + 23, 231, b + 44})) {
    admItemSuite->SetPictureID(lock, picture::kConstrainLock, nullptr);
    admItemSuite->SetTipString(lock, kLockTip);
    admItemSuite->SetNotifyProc(lock, onZeroOrLock);
    admItemSuite->SetBooleanValue(lock, p->prefs.constrainLocking != 0);
    admItemSuite->Show(lock, 0);
  }
  for (int n = 0; n < 3; ++n) {
    const ADMRect r{kPresetLeft[n], b + 54, kPresetLeft[n] + kPresetWidth, b + 73};
    if (ADMItemRef preset = create(dialog, item::kFirstAnglePreset + n, kButtonType, r)) {
      formatAngleText(preset, p->prefs.anglePresets[n]);
      admItemSuite->SetNotifyProc(preset, onAngleButton);
      admItemSuite->SetTipString(preset, kAnglePresetTip);
    }
  }
  create(dialog, item::kAngleSeparator, kFrameType, {8, b + 81, 232, b + 83});

  // The keyboard row.
  const int32_t k = rows.constrain ? b + 86 : b + kTopMargin;
  if (ADMItemRef label =
          create(dialog, item::kIncrementLabel, kStaticType, {9, k + 4, 115, k + 16}))
    admItemSuite->SetText(label, "Keyboard increment:");
  if (ADMItemRef display =
          create(dialog, item::kIncrementDisplay, kUserType, {107, k + 1, 232, k + 18})) {
    admItemSuite->SetDrawProc(display, drawIncrementDisplay);
    admItemSuite->SetTrackProc(display, onIncrementDisplayClick);
  }
  for (int n = 0; n < 3; ++n) {
    const ADMRect r{kPresetLeft[n], k + 26, kPresetLeft[n] + kPresetWidth, k + 45};
    // No text is set here: the labels depend on the current unit and are filled in by
    // refreshTweakdockValues.
    if (ADMItemRef preset = create(dialog, item::kFirstIncrementPreset + n, kButtonType, r)) {
      admItemSuite->SetNotifyProc(preset, onIncrementButton);
      admItemSuite->SetTipString(preset, kIncrementPresetTip);
    }
  }
  // Without the keyboard row both g and h fall back to k, so the guides row takes its place. With
  // it, h is k + 58, the same offset that refreshTweakdockPanel uses.
  const int32_t g = rows.keyboard ? k + 50 : k;
  create(dialog, item::kIncrementSeparator, kFrameType, {8, g + 3, 232, g + 5});

  // The guides and grid row.
  const int32_t h = rows.keyboard ? g + 8 : g;
  if (ADMItemRef label = create(dialog, item::kGuidesLabel, kStaticType, {8, h + 7, 47, h + 19}))
    admItemSuite->SetText(label, "Guides:");
  if (ADMItemRef label = create(dialog, item::kGridLabel, kStaticType, {136, h + 7, 166, h + 19}))
    admItemSuite->SetText(label, "Grid:");
  struct Button {
    int32_t id, left, pictureId;
    const char* tip;
  };
  // These pictures and tips are starting values. updateGuideGridButtons replaces them with the
  // document's real state before it shows a button.
  constexpr Button kButtons[] = {
      {item::kGuidesVisible, 54, picture::kVisible, "Guides are visible"},
      {item::kGuidesLocked, 92, picture::kLocked, "Guides are locked"},
      {item::kGridVisible, 172, picture::kVisible, "Grid is visible"},
      {item::kSnapToGrid, 208, picture::kSnapped, "Snap to grid is enabled"},
  };
  for (const Button& button : kButtons)
    if (ADMItemRef it = create(dialog, button.id, kPictureButtonType,
                               {button.left, h, button.left + 24, h + 24})) {
      admItemSuite->SetPictureID(it, button.pictureId, nullptr);
      admItemSuite->SetTipString(it, button.tip);
      admItemSuite->SetNotifyProc(it, onGuideGridButton);
      // Stays hidden until updateGuideGridButtons finds an open document with a readable view.
      admItemSuite->Show(it, 0);
    }

  // The flyout isn't created here: it's looked up in the dialog under its negative id and only
  // given its procedures and menu.
  if (ADMItemRef flyout = itemOf(dialog, item::kFlyout)) {
    admItemSuite->SetNotifyProc(flyout, onPanelMenu);
    admItemSuite->SetTrackProc(flyout, preparePanelMenu);
    if (ADMListRef list = admItemSuite->GetList(flyout))
      admListSuite->SetMenuID(list, admDialogSuite->GetPluginRef(dialog), 700, nullptr);
  }
  // This takes over the dialog's notifications, so onPanelBounds has to pass each one on to the
  // default handler.
  admDialogSuite->SetNotifyProc(dialog, onPanelBounds);

  applyRowVisibility(*p, dialog);
  const ADMRect local{0, 0, kPanelWidth, tweakdockPanelHeight(rows)};
  admDialogSuite->SetLocalRect(dialog, &local);
  return 0;
}

// Applies changed switches to the existing items: first the panel's size, then visibility, then
// places, and last the guide and grid buttons. The size is set even while the panel is disabled.
void refreshTweakdockPanel() {
  TweakdockPlugin* p = plugin();
  ADMDialogRef panel = p != nullptr ? p->panelDialog() : nullptr;
  if (panel == nullptr) return;
  const PanelRows rows = rowsOf(*p);
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(panel, &bounds);
  const ADMRect local{0, 0, kPanelWidth, tweakdockPanelHeight(rows)};
  admDialogSuite->SetLocalRect(panel, &local);

  // Has to come before applyRowVisibility, which would show the items of a disabled panel again.
  if (p->panelDisabled) {
    applyPanelDisabledState();
    return;
  }
  applyRowVisibility(*p, panel);
  if (rows.constrain) {
    const bool lock = lockShown(*p);
    const ConstrainSpans& spans = lock ? kWithLock : kWithoutLock;
    setSpan(panel, item::kDial, spans.dial);
    setSpan(panel, item::kAngleLabel, spans.label);
    setSpan(panel, item::kAngleDisplay, spans.display);
    setSpan(panel, item::kZero, spans.zero);
    redrawItem(panel, item::kAngleDisplay);
    if (ADMItemRef lockItem = itemOf(panel, item::kLock))
      admItemSuite->SetBooleanValue(lockItem, p->prefs.constrainLocking != 0);
    // The stored locking preference counts only while the switch is shown; otherwise the user
    // would face disabled controls with no visible way to unlock them. The lock itself isn't in
    // the list below, so it can still be switched off.
    const bool locked = lock && p->prefs.constrainLocking != 0;
    for (int32_t id : {item::kAngleLabel, item::kZero, item::kFirstAnglePreset,
                       item::kFirstAnglePreset + 1, item::kFirstAnglePreset + 2})
      enableItem(panel, id, !locked);
  }
  // Mirrors k in layoutTweakdockPanel, as w below mirrors h. With the constrain row and banner
  // off, u is 3 and w is 61, so the buttons end at 85 within a height of 3 + 58 + 27 = 88.
  const int32_t u = (rows.constrain ? 86 : kTopMargin) + bannerHeight(rows);
  setTop(panel, item::kIncrementLabel, u + 4, u + 16);
  setTop(panel, item::kIncrementDisplay, u + 1, u + 18);
  for (int n = 0; n < 3; ++n) setTop(panel, item::kFirstIncrementPreset + n, u + 26, u + 45);
  setTop(panel, item::kIncrementSeparator, u + 53, u + 55);
  const int32_t w = rows.keyboard ? u + 58 : u;
  for (int32_t id : {item::kGuidesLabel, item::kGridLabel}) setTop(panel, id, w + 7, w + 19);
  for (int32_t id :
       {item::kGuidesVisible, item::kGuidesLocked, item::kGridVisible, item::kSnapToGrid})
    setTop(panel, id, w, w + 24);
  updateGuideGridButtons();
}

// Updates contents without moving anything: the three user-drawn items are invalidated and paint
// themselves again through their draw procedures, while the increment presets are ordinary buttons
// and need new text.
void refreshTweakdockValues() {
  TweakdockPlugin* p = plugin();
  ADMDialogRef panel = p != nullptr ? p->panelDialog() : nullptr;
  if (panel == nullptr || p->panelDisabled) return;
  for (int32_t id : {item::kDial, item::kAngleDisplay, item::kIncrementDisplay})
    redrawItem(panel, id);
  // Each unit has its own three presets, so a change of unit changes which row is shown.
  const IncrementRow& row = p->prefs.increments[incrementUnitIndex()];
  for (int n = 0; n < 3; ++n)
    if (ADMItemRef preset = itemOf(panel, item::kFirstIncrementPreset + n))
      formatLengthText(preset, row[n]);
  updateGuideGridButtons();
}

// Answers false and leaves `state` untouched when there is no view suite or no current view.
bool readGuideGridState(GuideGridState& state) {
  TweakdockPlugin* p = plugin();
  const HostDocumentViewSuiteBase* views = p != nullptr ? p->views() : nullptr;
  HostDocumentView view = p != nullptr ? p->currentView() : nullptr;
  if (views == nullptr || view == nullptr) return false;
  // These values stand if a call doesn't fill them in; guides therefore count as editable when the
  // preference suite is absent.
  HostBool guides = 0, grid = 0, snap = 0, editable = 1;
  views->GetShowGuides(view, &guides);
  views->GetGridOptions(view, &grid, &snap);
  if (sAIPreference != nullptr)
    sAIPreference->GetBooleanPreference(nullptr, hostpref::kEditableGuides, &editable);
  state = {guides != 0, editable != 0, grid != 0, snap != 0};
  return true;
}

void updateGuideGridButtons() {
  TweakdockPlugin* p = plugin();
  ADMDialogRef panel = p != nullptr ? p->panelDialog() : nullptr;
  // With the row off, applyRowVisibility has already hidden the buttons; going on would show them
  // again.
  if (panel == nullptr || !rowsOf(*p).guides) return;
  GuideGridState state;
  // The view is read only if a document is open. Otherwise `state` keeps its defaults, which are
  // never displayed because the buttons are hidden below.
  const bool document = qxshared::documentOpen() && readGuideGridState(state);
  enableItem(panel, item::kGuidesLabel, document);
  enableItem(panel, item::kGridLabel, document);
  // One button's two faces. For kGuidesLocked "on" means editable, so its on face is the unlocked
  // picture, the reverse of what the id suggests.
  struct Face {
    int32_t id;
    bool on;
    int32_t onPicture, offPicture;
    const char* onTip;
    const char* offTip;
  };
  const Face faces[] = {
      {item::kGuidesVisible, state.guidesShown, picture::kVisible, picture::kHidden,
       "Guides are visible", "Guides are hidden"},
      {item::kGuidesLocked, state.guidesEditable, picture::kUnlocked, picture::kLocked,
       "Guides are unlocked", "Guides are locked"},
      {item::kGridVisible, state.gridShown, picture::kVisible, picture::kHidden, "Grid is visible",
       "Grid is hidden"},
      {item::kSnapToGrid, state.snapToGrid, picture::kSnapped, picture::kNotSnapped,
       "Snap to grid is enabled", "Snap to grid is disabled"},
  };
  for (const Face& f : faces) {
    ADMItemRef it = itemOf(panel, f.id);
    if (it == nullptr) continue;
    const bool show = document && !p->panelDisabled;
    admItemSuite->Show(it, show);
    // A hidden button keeps its old picture and tip; both are set anew when it's next shown.
    if (!show) continue;
    admItemSuite->SetPictureID(it, f.on ? f.onPicture : f.offPicture, nullptr);
    admItemSuite->SetTipString(it, f.on ? f.onTip : f.offTip);
  }
  invalidatePanel(panel);
}

void applyPanelDisabledState() {
  TweakdockPlugin* p = plugin();
  ADMDialogRef panel = p != nullptr ? p->panelDialog() : nullptr;
  if (panel == nullptr) return;
  if (p->panelDisabled) {
    // Covers ids 1 to kLast. The flyout's id is -5, so the panel menu stays available while the
    // panel is disabled.
    for (int32_t id = item::kDial; id <= item::kLast; ++id) showItem(panel, id, false);
  } else {
    // Shown again as the switches say.
    applyRowVisibility(*p, panel);
    updateGuideGridButtons();
  }
  // Needed in both branches: hiding the items doesn't repaint the panel here, and
  // updateGuideGridButtons returns before its own repaint when the guides row is off.
  invalidatePanel(panel);
}

// The default handling comes first and for every notifier; only then is the banner adjusted, and
// only for a change of bounds while banners are on.
void onPanelBounds(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  TweakdockPlugin* p = plugin();
  if (p == nullptr || p->prefs.shared.panelBanners == 0) return;
  if (admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    qxshared::onPanelBoundsChanged(dialog, p->prefs.shared.helpButtons != 0);
}

}  // namespace panel

// Called once per plug-in object as one of its install parts; a second call would add another
// panel row.
void installTweakdockPanel(TweakdockPlugin& p) {
  qxshared::setBannerPictures({5100, 5104, 5106});
  pluginbase::PanelRow row{};
  // The cast assigns just the PanelNames base, by position, and leaves the rest of the row
  // value-initialised; `build` is set separately afterwards.
  static_cast<pluginbase::PanelNames&>(row) = {
      "Tweakdock", kDialogResource, 0, kBannerIcon, kPlainIcon, "Tweakdock Panel Menu Item",
      "Tweakdock"};
  row.build = [](ADMDialogRef dialog) { return panel::layoutTweakdockPanel(dialog); };
  p.panels.push_back(std::move(row));
  p.panelHooks.refreshPanel = panel::refreshTweakdockPanel;
  p.panelHooks.refreshValues = panel::refreshTweakdockValues;
  p.panelHooks.updateGuideGridButtons = panel::updateGuideGridButtons;
  p.panelHooks.applyDisabledState = panel::applyPanelDisabledState;
  // Fetches the plug-in object on each call instead of capturing `p`, so it does nothing once
  // plugin() is null. A missing dialog is handled by redrawItem.
  p.panelHooks.redrawIncrement = [] {
    if (TweakdockPlugin* q = plugin())
      panel::redrawItem(q->panelDialog(), panel::item::kIncrementDisplay);
  };
}

}  // namespace tweakdock
