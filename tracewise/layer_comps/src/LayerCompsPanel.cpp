// The "QX Layer Comps" panel: a list whose first row is the last document state and whose
// other rows are the comps, seven buttons and a flyout menu for the commands; and the
// part's link into the module.
#include "tracewise/layer_comps/LayerCompsPanel.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/ServiceSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "tracewise/layer_comps/LayerComp.h"
#include "tracewise/layer_comps/LayerCompCommands.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtUtilities.h"
#include "tracewise/toolbase/PanelBanner.h"

namespace tracewise {
namespace {

namespace pi = qxshared::panelitems;

constexpr const char* kPanelName = "QX Layer Comps";
// The button ids must stay consecutive from kPrevious to kDelete, because updateControls and
// disableAll loop over that range.
constexpr int32_t kList = 1, kPrevious = 2, kNext = 3, kUpdate = 4, kMoveUp = 5, kMoveDown = 6,
                  kNew = 7, kDelete = 8;
constexpr int32_t kPanelWidth = 240, kRowHeight = 21;
constexpr int32_t kIconWithBanner = 8678, kIconWithoutBanner = 8178;
constexpr int32_t kHighlight = 2194, kSeparator = 2196, kActive = 2188, kActiveDim = 2190,
                  kWarning = 2192;
// The dialog manager's tracker actions and modifiers, and its cursors and fonts.
constexpr int32_t kMove = -1, kPress = 2, kRelease = -2, kDrag = 1;
constexpr uint32_t kShift = 0x20, kCtrl = 0x40, kAlt = 0x80;
constexpr int32_t kHandCursor = -6, kArrowCursor = -4, kPaletteFont = 2, kItalicFont = 4,
                  kTextColour = 15;
// The marker zones are measured from the left edge and the warning zone from the right edge of a
// row. A press counts as a marker press up to 18, two units beyond where the hand cursor ends.
constexpr int32_t kMarkerZone = 16, kMarkerPress = 18, kWarningZone = 20;
constexpr const char* kMarkerTopic = "twcd3:1ccdf74e-2f04-4d59-8429-ff9d4c32a04e";
constexpr const char* kDoubleClickTopic = "twcd3:2a7bfcd1-b44d-4143-9343-daca298639bf";

// One row per button. Top and bottom are the same for all and are set in build; picture is the
// enabled picture, and the disabled one is expected at picture + 2, such as 2162 for 2160.
struct ButtonRow {
  int32_t id, left, right, picture;
  const char* tip;
  const char* topic;
};
constexpr ButtonRow kButtons[] = {
    {kPrevious, 5, 33, 2160, "Apply previous selected layer comp",
     "twcd3:f66e941b-af14-4a55-a9e1-e2743b07855d"},
    {kNext, 34, 62, 2164, "Apply next selected layer comp",
     "twcd3:f66e941b-af14-4a55-a9e1-e2743b07855d"},
    {kUpdate, 86, 114, 2168, "Update layer comp", "twcd3:801c2831-9981-4556-915b-9bfbf896ce64"},
    {kMoveUp, 115, 143, 2172, "Move layer comp up in list",
     "twcd3:bb358d8a-654f-4dd5-b6e5-d33a8aa441e8"},
    {kMoveDown, 144, 172, 2176, "Move layer comp down in list",
     "twcd3:bb358d8a-654f-4dd5-b6e5-d33a8aa441e8"},
    {kNew, 173, 201, 2180, "Create new layer comp", "twcd3:cdf48572-f7a1-484a-a8f1-ec8b0decb7ee"},
    {kDelete, 202, 230, 2184, "Delete layer comp", "twcd3:2bcd9e0f-05a3-4b05-a165-2d3e81eba465"},
};

struct MenuRow {
  uint32_t id;  // 0: a separator
  const char16_t* text;
  const char* topic;
};
// Commands go by id, but menuChosen also takes the help topic of row 11 by its position, so adding
// or moving rows above it must keep that index right.
constexpr MenuRow kMenu[] = {
    {1, u"New Layer Comp...", "twcd3:cf45a1cf-63c8-418b-b6f8-e4854119df13"},
    {2, u"Duplicate Layer Comp", "twcd3:73dea064-08af-46b8-9822-f25640cd13dc"},
    {3, u"Edit Layer Comp...", "twcd3:70622a5b-174b-4761-90f1-4759c2a08905"},
    {4, u"Delete Layer Comp", "twcd3:f67c02d9-8e93-4564-b8e4-f8fe47a698cf"},
    {5, u"Move Layer Comp Up in List", "twcd3:7596558c-ce27-4004-8f20-7a1e5a63146d"},
    {6, u"Move Layer Comp Down in List", "twcd3:7596558c-ce27-4004-8f20-7a1e5a63146d"},
    {0, nullptr, nullptr},
    {7, u"Update Layer Comp", "twcd3:d71e6bf1-8aac-4a16-bce3-ffa56c6080b6"},
    {8, u"Apply Layer Comp", "twcd3:8020d81a-0540-40a4-b463-72bd1b7dfd16"},
    {9, u"Next Layer Comp", "twcd3:3413a641-9de5-4f74-b0d0-b0441495c35d"},
    {10, u"Previous Layer Comp", "twcd3:3413a641-9de5-4f74-b0d0-b0441495c35d"},
    {11, u"Restore Last Document State", "twcd3:21e282d8-2332-4703-b5e5-09c9757fbf02"},
    {0, nullptr, nullptr},
    {12, u"Unify Center and Zoom From Selected Comp", "twcd3:76013c05-2a69-49be-a0dc-13e6345ef0b3"},
    {0, nullptr, nullptr},
    {13, u"Reset Warning Dialog", nullptr},
};
// Also the upper end of the loop that switches entries 1 to 11 off when no document is open.
constexpr uint32_t kRestoreItem = 11, kResetWarningItem = 13;

// May be null, so each use is guarded by a test.
const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }
// A null dialog gives a null item, so the list helpers do nothing before the panel is built.
ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d ? admDialogSuite->GetItem(d, id) : nullptr;
}

// A missing suite or a failed count is treated as no document.
bool documentOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

// Joins the commands to the list on screen. The commands work on state_ and call back through ui_.
// Row 0 is the last document state and row r shows layerComps[r - 1]; the row number is kept as
// the entry's ID, while selections hold comp indices.
class Panel {
 public:
  // The callbacks capture this, so a Panel must stay at one address; installLayerComps keeps it in
  // a shared pointer.
  explicit Panel(TracewiseNeoPlugin& plugin) : p_(plugin), commands_(state_, ui_) {
    state_.kissDraw = [this] { return kissRandom(p_.kiss); };
    state_.panelExists = [this] { return dialog_ != nullptr; };
    // Cycle positions are indices into the old list, so they go first. rebuild then makes new,
    // unselected rows, and updateControls comes last because it reads the selection from those
    // rows.
    state_.listChanged = [this] {
      state_.cycleList.clear();
      rebuild();
      redraw();
      updateControls();
    };
    ui_.rebuildEntries = [this] { rebuild(); };
    ui_.redrawList = [this] { redraw(); };
    ui_.updateControls = [this] { updateControls(); };
    ui_.disableControls = [this] { disableAll(); };
    ui_.selectRows = [this](const std::vector<size_t>& rows) { selectRows(rows); };
    ui_.nameDialog = [this](LayerCompNameRequest& r) { return runNewCompDialog(p_, state_, r); };
    ui_.editDialog = [this](LayerComp& c, std::u16string& entered) {
      return runEditCompDialog(p_, state_, c, entered);
    };
    ui_.warningDialog = [this] {
      const bool ok = runClearBrokenWarningDialog(p_);
      // The dialog may just have switched the warning off, so the flyout's reset entry has to
      // follow.
      syncWarningPreference();
      return ok;
    };
    ui_.alert = [](const char* text) {
      if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(text);
    };
    ui_.blocked = [] { return blocked(); };
    ui_.warningSuppressed = [this] { return p_.preferences.LCClearBrokenWarningDisabled; };
  }

  LayerCompCommands& commands() { return commands_; }
  LayerCompsState& state() { return state_; }

  // The suites the comps reach through the module's table (held once the module started).
  void bindSuites() {
    // Called from build and again before an action is played, since an action can arrive when the
    // panel has not been built. The generator's address points into state_, so the table relies on
    // this Panel staying alive.
    layerCompSuites() = {static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]),
                         static_cast<const HostArraySuite*>(gHeldSuites[kArraySlot]),
                         &state_.layerIdGenerator};
  }

  ADMErr build(ADMDialogRef d) {
    // Stored first because the steps below, syncWarningPreference and reloadLayerComps among them,
    // do nothing while dialog_ is null.
    dialog_ = d;
    bindSuites();
    syncWarningPreference();
    // b is the height the banner row takes, 0 if there is none. It shifts the items below, adds to
    // the panel's height and picks the icon.
    const int32_t b = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
    const pi::ItemRow list{kList, "ADM List Box Type", {4, 5, 236, 156}};
    ADMItemRef l = pi::createItem(d, list, b);
    if (l == nullptr) return -1;
    admItemSuite->SetItemStyle(l, 1);
    admItemSuite->SetFont(l, kPaletteFont);
    // The procedures are static, so each finds its Panel through user data: item procedures on the
    // item, entry procedures on the list, dialog procedures on the dialog.
    admItemSuite->SetUserData(l, reinterpret_cast<intptr_t>(this));
    admItemSuite->SetNotifyProc(l, &Panel::notify);
    ADMListRef entries = admItemSuite->GetList(l);
    admListSuite->SetUserData(entries, reinterpret_cast<intptr_t>(this));
    admListSuite->SetEntryHeight(entries, kRowHeight);
    admListSuite->SetDrawProc(entries, &Panel::drawEntry);
    admListSuite->SetTrackProc(entries, &Panel::trackEntry);
    // The ID, not the position, tells the draw and track procedures which row they have, so each
    // inserted entry needs one.
    if (ADMEntryRef row0 = admListSuite->InsertEntry(entries, 0)) admEntrySuite->SetID(row0, 0);
    for (const ButtonRow& r : kButtons) {
      const pi::ItemRow row{
          r.id,     "ADM Picture Push Button Type", {r.left, 163, r.right, 188}, nullptr, r.tip,
          r.picture};
      ADMItemRef i = pi::createItem(d, row, b);
      if (i == nullptr) return -1;
      admItemSuite->SetDisabledPictureID(i, r.picture + 2, nullptr);
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
      admItemSuite->SetNotifyProc(i, &Panel::notify);
      // Buttons start disabled; updateControls at the end of build enables those that apply.
      admItemSuite->Enable(i, 0);
    }
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
      // Separator ids start at 100, clear of the command ids 1 to 13.
      uint32_t separator = 100;
      for (const MenuRow& m : kMenu) {
        if (m.id == 0) flyoutMenus()->AppendSeparator(menu, separator++);
        else flyoutMenus()->AppendItem(menu, m.id, m.text);
      }
      flyoutMenus()->SetItemEnabled(menu, kResetWarningItem,
                                    p_.preferences.LCClearBrokenWarningDisabled ? 1 : 0);
      admDialogSuite->SetFlyoutMenuProc(d, &Panel::flyoutChosen);
    }
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
    admDialogSuite->SetNotifyProc(d, &Panel::dialogNotify);
    admDialogSuite->SetPanelVisibilityProc(d, &Panel::shown);
    pi::setPanelIconPicture(d, b != 0 ? kIconWithBanner : kIconWithoutBanner);
    // The button row ends at 188 below the banner, which gives a height of b + 189.
    const ADMRect size{0, 0, kPanelWidth, b + 189};
    admDialogSuite->SetLocalRect(d, &size);
    admDialogSuite->SetMinWidth(d, 240);
    admDialogSuite->SetMinHeight(d, 138);
    admDialogSuite->SetMaxWidth(d, 2000);
    admDialogSuite->SetMaxHeight(d, 800);
    // Resizing goes in steps of one row height, so the list grows or shrinks by whole rows.
    admDialogSuite->SetVerticalIncrement(d, kRowHeight);
    banner_ = b;
    reloadLayerComps(state_);
    // reloadLayerComps skips its callback when the list is unchanged, but a new dialog has just
    // row 0, so the comp rows are made here in any case.
    rebuild();
    updateControls();
    return 0;
  }

  void destroyed() { dialog_ = nullptr; }

  // Buttons and flyout entries by the table of what each needs.
  void updateControls() {
    if (dialog_ == nullptr) return;
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(dialog_);
    // A 0 for the button or for the entry means the command has none of that kind, so one call can
    // serve both, as for kNew with entry 1.
    auto set = [&](int32_t button, uint32_t entry, bool on) {
      if (ADMItemRef i = button ? itemOf(dialog_, button) : nullptr) admItemSuite->Enable(i, on);
      if (entry && menu && flyoutMenus()) flyoutMenus()->SetItemEnabled(menu, entry, on ? 1 : 0);
    };
    if (!documentOpen()) {
      for (int32_t id = kPrevious; id <= kDelete; ++id) set(id, 0, false);
      for (uint32_t e = 1; e <= kRestoreItem; ++e) set(0, e, false);
      return;
    }
    // The list on screen decides: state_.selection is replaced here by the rows that are selected
    // in it.
    selectionFromList();
    const bool B = blocked(), E = state_.layerComps.empty();
    const size_t k = state_.selection.size(), n = state_.layerComps.size();
    // The selection is in ascending order, so front and back are its ends. With four comps and
    // selection {1, 3}, moving up is allowed because 1 > 0, and moving down is not because 3 + 1
    // is not below 4.
    const bool one = !E && k == 1, some = !E && k >= 1;
    set(kNew, 1, !B);
    set(0, 2, one);
    set(0, 3, one);
    set(kDelete, 4, some);
    set(kMoveUp, 5, some && state_.selection.front() > 0);
    set(kMoveDown, 6, some && state_.selection.back() + 1 < n);
    set(kUpdate, 7, !B && some);
    set(0, 8, !B && one);
    set(kNext, 9, !B && !E);
    set(kPrevious, 10, !B && !E);
    set(0, kRestoreItem, !B && !E && commands_.currentLayerCompIndex() >= 0);
    set(0, 12, n >= 2 && k == 1);
  }

  void onBrightnessChanged() {
    if (dialog_ != nullptr)
      pi::setPanelIconPicture(dialog_, banner_ ? kIconWithBanner : kIconWithoutBanner);
  }

 private:
  // One true condition is enough. A suite that is not there counts as not blocking, so its test is
  // passed over.
  static bool blocked() {
    if (const auto* iso = static_cast<const HostIsolationModeSuite*>(gHeldSuites[kIsolationSlot]);
        iso != nullptr && iso->IsInIsolationMode() != 0)
      return true;
    if (sAIPattern != nullptr && sAIPattern->IsCurrentlyEditingPattern() != 0) return true;
    if (const auto* symbols = static_cast<const HostSymbolSuite*>(gHeldSuites[kSymbolSlot]);
        symbols != nullptr && symbols->InSymbolEditingMode() != 0)
      return true;
    // Another layer list shown above the document's own layers.
    if (const auto* lists = static_cast<const HostLayerListSuite*>(gHeldSuites[kLayerListSlot])) {
      // One layer list is the normal case; a second one after the first means blocked.
      HostLayerList first = nullptr, next = nullptr;
      if (lists->GetFirst(&first) == 0 && first != nullptr && lists->GetNext(first, &next) == 0 &&
          next != nullptr)
        return true;
    }
    return false;
  }

  ADMListRef list() const {
    ADMItemRef l = itemOf(dialog_, kList);
    return l ? admItemSuite->GetList(l) : nullptr;
  }

  // Replaces the comp rows and keeps row 0. Three comps give rows 1 to 3 with the same IDs. The
  // new rows are unselected, so a caller that wants a selection must call selectRows afterwards.
  void rebuild() {
    ADMListRef l = list();
    if (l == nullptr) return;
    // Taken before the rows go and set again at the end, so the view does not jump.
    const int32_t scroll = admListSuite->GetScrollPosition(l);
    while (admListSuite->NumberOfEntries(l) > 1) admListSuite->RemoveEntry(l, 1);
    if (admListSuite->NumberOfEntries(l) == 0)
      if (ADMEntryRef e = admListSuite->InsertEntry(l, 0)) admEntrySuite->SetID(e, 0);
    for (size_t i = 0; i < state_.layerComps.size(); ++i)
      if (ADMEntryRef e = admListSuite->InsertEntry(l, static_cast<int32_t>(i + 1)))
        admEntrySuite->SetID(e, static_cast<int32_t>(i + 1));
    admListSuite->SetScrollPosition(l, scroll, 1);
    state_.selection.clear();
  }

  void redraw() {
    if (ADMItemRef l = itemOf(dialog_, kList)) admItemSuite->Invalidate(l);
  }

  // Disables the buttons alone; flyout entries keep their state until updateControls runs.
  void disableAll() {
    for (int32_t id = kPrevious; id <= kDelete; ++id)
      if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Enable(i, 0);
  }

  // comps holds comp indices, not rows: {0, 2} selects rows 1 and 3 and deselects the other comp
  // rows. Row 0 is left alone.
  void selectRows(const std::vector<size_t>& comps) {
    ADMListRef l = list();
    if (l == nullptr) return;
    for (int32_t r = 1; r < admListSuite->NumberOfEntries(l); ++r) {
      const bool on =
          std::find(comps.begin(), comps.end(), static_cast<size_t>(r - 1)) != comps.end();
      admEntrySuite->Select(admListSuite->IndexEntry(l, r), on);
    }
    state_.selection = comps;
  }

  // Rows are scanned from the top, so the indices come out ascending, which updateControls and the
  // Ctrl click depend on. Row 0 is not counted.
  void selectionFromList() {
    ADMListRef l = list();
    if (l == nullptr) return;
    state_.selection.clear();
    for (int32_t r = 1; r < admListSuite->NumberOfEntries(l); ++r)
      if (admEntrySuite->IsSelected(admListSuite->IndexEntry(l, r)))
        state_.selection.push_back(static_cast<size_t>(r - 1));
  }

  // Reset Warning Dialog is there to choose while the warning is switched off.
  void syncWarningPreference() {
    if (dialog_ == nullptr || !flyoutMenus()) return;
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(dialog_))
      flyoutMenus()->SetItemEnabled(menu, kResetWarningItem,
                                    p_.preferences.LCClearBrokenWarningDisabled ? 1 : 0);
  }

  static Panel* of(ADMEntryRef e) {
    // The way back from an entry to its Panel goes through the list's user data, which build sets.
    return reinterpret_cast<Panel*>(admListSuite->GetUserData(admEntrySuite->GetList(e)));
  }

  static void drawEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
    Panel* self = of(entry);
    ADMRect r{};
    admDrawerSuite->GetBoundsRect(drawer, &r);
    admDrawerSuite->ClearRect(drawer, &r);
    // The background is cleared before this test, so without a document even row 0 is blank.
    if (self == nullptr || !documentOpen()) return;
    const HostPluginRef plugin = self->p_.pluginRef;
    const int32_t row = admEntrySuite->GetID(entry);
    const auto& comps = self->state_.layerComps;
    // Row 0 gets no highlight, as it is not part of the selection.
    if (row >= 1 && admEntrySuite->IsSelected(entry)) {
      const ADMPoint at{0, 0};
      admDrawerSuite->DrawResPicture(drawer, plugin, kHighlight, &at);
    }
    const ADMPoint line{0, 20};
    admDrawerSuite->DrawResPicture(drawer, plugin, kSeparator, &line);
    admDrawerSuite->SetADMColor(drawer, kTextColour);
    const ADMPoint marker{r.left + 4, r.top + 3};
    const ADMRect box{r.left + 4, r.top + 4, r.left + 16, r.top + 16};
    // Leaves 22 units on the left for the marker and 20 on the right for the warning picture.
    const ADMRect text{r.left + 22, r.top, r.right - 20, r.bottom - 2};
    if (row == 0) {
      // Row 0 has three markers: dimmed when there are no comps, an empty box while a comp is
      // current, and the active picture when the document is in its own state.
      if (comps.empty()) admDrawerSuite->DrawResPicture(drawer, plugin, kActiveDim, &marker);
      else if (self->commands_.currentLayerCompIndex() >= 0)
        admDrawerSuite->DrawSunkenRect(drawer, &box);
      else admDrawerSuite->DrawResPicture(drawer, plugin, kActive, &marker);
      admDrawerSuite->SetFont(drawer, kItalicFont);
      admDrawerSuite->DrawTextLeft(drawer, "Last Document State", &text);
      return;
    }
    // A row may briefly have no comp behind it when the list has shrunk and the rows have not been
    // rebuilt.
    if (static_cast<size_t>(row - 1) >= comps.size()) return;
    const LayerComp& c = comps[static_cast<size_t>(row - 1)];
    if (c.isCurrent) admDrawerSuite->DrawResPicture(drawer, plugin, kActive, &marker);
    else admDrawerSuite->DrawSunkenRect(drawer, &box);
    admDrawerSuite->SetFont(drawer, kPaletteFont);
    admDrawerSuite->DrawTextLeftW(drawer, c.name.data(), &text);
    if (c.isBroken) {
      const ADMPoint warn{r.right - 18, r.top + 4};
      admDrawerSuite->DrawResPicture(drawer, plugin, kWarning, &warn);
    }
  }

  static ADMBoolean trackEntry(ADMEntryRef entry, ADMTrackerRef tracker) {
    Panel* self = of(entry);
    if (self == nullptr) return admEntrySuite->DefaultTrack(entry, tracker);
    return self->track(entry, tracker);
  }

  // A press near the left edge prepares an apply that the release carries out; a press elsewhere
  // on a comp row selects it or clears its warning. Two clicks on one spot open the edit dialog. A
  // result of 1 means the event is dealt with here; the others go to DefaultTrack.
  ADMBoolean track(ADMEntryRef entry, ADMTrackerRef tracker) {
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    const int32_t action = admTrackerSuite->GetAction(tracker);
    const uint32_t keys = admTrackerSuite->GetModifiers(tracker);
    const int32_t row = admEntrySuite->GetID(entry);
    ADMRect r{};
    admEntrySuite->GetLocalRect(entry, &r);
    const size_t n = state_.layerComps.size();
    const bool compRow = row >= 1 && static_cast<size_t>(row - 1) < n;
    // compRow is tested first, which keeps the index inside the list. With a right edge at 232 the
    // zone runs from 212 to 231.
    const bool inWarning = compRow && state_.layerComps[static_cast<size_t>(row - 1)].isBroken &&
                           at.h >= r.right - kWarningZone && at.h < r.right;
    ADMItemRef l = itemOf(dialog_, kList);
    auto fallThrough = [&] { return admEntrySuite->DefaultTrack(entry, tracker); };
    if (action == kMove) {
      // A move reported at the very point of the last release is no movement. It is swallowed
      // once, because it would otherwise clear clickArmed_ below and a second click could not open
      // the edit dialog.
      if (at.h == lastUp_.h && at.v == lastUp_.v) {
        lastUp_ = {-9999, -9999};
        return 1;
      }
      if (n > 0 && at.h <= kMarkerZone) {
        admItemSuite->SetCursorID(l, p_.pluginRef, kHandCursor);
        const char* tip = row == 0 ? "Restore last document state" : "Apply layer comp";
        if (!admItemSuite->IsTipEnabled(l)) {
          admItemSuite->SetTipString(l, tip);
          admItemSuite->EnableTip(l, 1);
          lastTipRow_ = row;
        } else if ((row == 0 && lastTipRow_ != 0) || (row > 0 && lastTipRow_ <= 0)) {
          // The tip changes with the kind of marker, and when it came from the warning.
          admItemSuite->SetTipString(l, tip);
          lastTipRow_ = row;
        }
      } else {
        if (inWarning) {
          admItemSuite->SetCursorID(l, p_.pluginRef, kHandCursor);
          // A marker's tip still showing is replaced too.
          if (!admItemSuite->IsTipEnabled(l) || lastTipRow_ >= 0) {
            admItemSuite->SetTipString(l,
                                       "The layer comp cannot be fully restored (click to clear)");
            admItemSuite->EnableTip(l, 1);
          }
        } else {
          admItemSuite->SetCursorID(l, p_.pluginRef, kArrowCursor);
          admItemSuite->EnableTip(l, 0);
        }
        // Marks that no marker tip is showing, so the next visit to a marker sets its text afresh.
        lastTipRow_ = -1;
      }
      // The pointer has really moved, so the next click counts as a first one.
      clickArmed_ = false;
      return fallThrough();
    }
    if (action == kPress) {
      // A press ends the current cycle. The copy is kept because a Shift press on a marker puts it
      // back.
      const std::vector<size_t> cycle = state_.cycleList;
      state_.cycleList.clear();
      lastDown_ = at;
      if (at.h <= kMarkerPress) {
        AppContextScope context(p_.pluginRef);
        if (row == 0) {
          // Without a current comp the document is already in its last state, so there is nothing
          // to restore.
          if (n > 0 && commands_.currentLayerCompIndex() >= 0) pendingApply_ = true;
        } else if (compRow && (keys & kShift) != 0) {
          // Shift applies at the press, without waiting for the release. The command works on
          // state_.selection, so the comp is put there for the call and the real selection is read
          // back from the list afterwards.
          state_.selection = {static_cast<size_t>(row - 1)};
          commands_.applySelectedLayerComp(true);
          selectionFromList();
          state_.cycleList = cycle;
        } else if (compRow) {
          // This must come before the loop that marks the comp. Once a comp is current, the index
          // is no longer negative and the document's own state would not be captured.
          if (commands_.currentLayerCompIndex() < 0) commands_.captureLastDocumentState();
          // Marks the pressed comp and clears the others, so exactly one is current.
          for (size_t i = 0; i < n; ++i)
            state_.layerComps[i].isCurrent = i == static_cast<size_t>(row - 1);
          selectRows({static_cast<size_t>(row - 1)});
          pendingApply_ = true;
          // The cycle takes in the whole list. With three comps and a press on row 2, cycleList is
          // {0, 1, 2} and cyclePosition is 1.
          state_.cycleList.resize(n);
          for (size_t i = 0; i < n; ++i) state_.cycleList[i] = i;
          state_.cyclePosition = static_cast<size_t>(row - 1);
          state_.cycleSelectionCount = 1;
        }
        return 1;
      }
      if (compRow) {
        const size_t c = static_cast<size_t>(row - 1);
        selectionFromList();
        if (inWarning) {
          // A click on the warning leaves the selection and the anchor as they are and passes on
          // whether Alt was down.
          commands_.clearBrokenFlag(c, (keys & kAlt) != 0, p_.pluginRef);
        } else if ((keys & kCtrl) != 0) {
          // Ctrl toggles one comp. From {0, 3} a click on 2 gives {0, 2, 3}, inserted in place so
          // the order stays ascending; a second click takes it out again.
          std::vector<size_t> s = state_.selection;
          auto it = std::find(s.begin(), s.end(), c);
          if (it != s.end()) s.erase(it);
          else s.insert(std::upper_bound(s.begin(), s.end(), c), c);
          selectRows(s);
          anchor_ = c;
        } else if ((keys & kShift) != 0) {
          std::vector<size_t> s;
          // Shift selects from the anchor to the clicked comp in either direction: anchor 4 and a
          // click on 2 give {2, 3, 4}. The anchor stays, so a further Shift click starts from it
          // again. Testing i against n covers an anchor left over from a longer list. The brackets
          // keep the min and max macros of windows.h out.
          for (size_t i = (std::min)(anchor_, c); i <= (std::max)(anchor_, c) && i < n; ++i)
            s.push_back(i);
          selectRows(s);
        } else {
          selectRows({c});
          anchor_ = c;
        }
        updateControls();
      }
      // DefaultTrack is not called for a press, so the redraw is asked for here.
      redraw();
      return 1;
    }
    if (action == kRelease) {
      lastUp_ = at;
      if (pendingApply_) {
        AppContextScope context(p_.pluginRef);
        // Lowered before the commands run, so that one press leads to one apply at most.
        pendingApply_ = false;
        pluginbase::showHelpTopic(kMarkerTopic);
        if (row == 0) {
          commands_.restoreCommand();
        } else if (compRow) {
          // The command takes its comp from state_.selection, so that is set to this row first.
          state_.selection = {static_cast<size_t>(row - 1)};
          if (commands_.currentLayerCompIndex() < 0) commands_.captureLastDocumentState();
          commands_.applySelectedLayerComp(false);
        }
        updateControls();
        return fallThrough();
      }
      // A still click on a comp row. The first one arms and the next opens the edit dialog. No
      // time is measured: what ends the wait is a pointer movement or a drag.
      if (at.h == lastDown_.h && at.v == lastDown_.v && compRow) {
        if (!clickArmed_) {
          clickArmed_ = true;
          return fallThrough();
        }
        pluginbase::showHelpTopic(kDoubleClickTopic);
        selectionFromList();
        commands_.editSelectedLayerComp();
        clickArmed_ = false;
        return 1;
      }
      return fallThrough();
    }
    if (action == kDrag) clickArmed_ = false;
    return fallThrough();
  }

  static void notify(ADMItemRef item, ADMNotifierRef notifier) {
    // The default handling comes first, so pressed reads the list and the buttons after they have
    // taken in the change.
    admItemSuite->DefaultNotify(item, notifier);
    if (!admNotifierSuite->IsNotifierType(notifier, pi::kUserChanged)) return;
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(item));
    if (self != nullptr) self->pressed(admItemSuite->GetID(item));
  }

  void pressed(int32_t id) {
    AppContextScope context(p_.pluginRef);
    // The commands work on state_.selection, so it is brought up to date before one of them runs.
    selectionFromList();
    for (const ButtonRow& b : kButtons)
      if (b.id == id) pluginbase::showHelpTopic(b.topic);
    switch (id) {
      case kList: updateControls(); break;
      case kPrevious:
      case kNext: {
        AppContextScope inner(p_.pluginRef);
        commands_.stepLayerComp(id == kPrevious);
        break;
      }
      case kUpdate: commands_.updateSelectedLayerComps(); break;
      case kMoveUp: commands_.moveSelectedLayerComps(true); break;
      case kMoveDown: commands_.moveSelectedLayerComps(false); break;
      case kNew: commands_.newLayerComp(); break;
      case kDelete: commands_.deleteSelectedLayerComps(); break;
      default: break;
    }
    // A command may change the comps, the selection or the current one, so the controls are worked
    // out again at the end.
    updateControls();
  }

  static void flyoutChosen(ADMDialogRef d, int32_t chosen) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    uint32_t id = 0;
    // chosen counts from 1 and GetItemIDAt from 0, so the first entry is asked for as 0. A value
    // below 1 stands for no choice.
    if (self == nullptr || chosen < 1 || !menu || !flyoutMenus() ||
        flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0)
      return;
    self->menuChosen(id);
  }

  void menuChosen(uint32_t id) {
    AppContextScope context(p_.pluginRef);
    selectionFromList();
    for (const MenuRow& m : kMenu)
      if (m.id == id && m.topic != nullptr && id != kRestoreItem)
        pluginbase::showHelpTopic(m.topic);
    const bool shift = pluginbase::isKeyDown(VK_SHIFT);
    switch (id) {
      case 1: commands_.newLayerComp(); break;
      case 2: commands_.duplicateLayerComp(); break;
      case 3: commands_.editSelectedLayerComp(); break;
      case 4: commands_.deleteSelectedLayerComps(); break;
      case 5: commands_.moveSelectedLayerComps(true); break;
      case 6: commands_.moveSelectedLayerComps(false); break;
      case 7: commands_.updateSelectedLayerComps(); break;
      case 8: commands_.applySelectedLayerComp(shift); break;
      case 9: commands_.stepLayerComp(false); break;
      case 10: commands_.stepLayerComp(true); break;
      case kRestoreItem:
        // The same conditions enable the entry in updateControls; they are tested again because
        // the state may have changed since then.
        if (!state_.layerComps.empty() && commands_.currentLayerCompIndex() >= 0) {
          pluginbase::showHelpTopic(kMenu[11].topic);
          commands_.restoreCommand();
        }
        break;
      case 12: commands_.unifyLayerCompViews(); break;
      case kResetWarningItem:
        p_.preferences.LCClearBrokenWarningDisabled = false;
        syncWarningPreference();
        break;
      default: break;
    }
    updateControls();
  }

  // Shown: the list follows the active document.
  static void shown(ADMDialogRef d, ADMBoolean visible) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    // Hiding the panel needs no work.
    if (self == nullptr || !visible) return;
    AppContextScope context(self->p_.pluginRef);
    self->commands_.refreshLayerCompsPanel();
  }

  static void dialogNotify(ADMDialogRef d, ADMNotifierRef notifier) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    // No item means the notification comes from the dialog itself. The items are laid out before
    // the default handling.
    if (self != nullptr && admNotifierSuite->GetItem(notifier) == nullptr &&
        admNotifierSuite->IsNotifierType(notifier, pi::kBoundsChanged))
      self->layout();
    admDialogSuite->DefaultNotify(d, notifier);
  }

  void layout() {
    placePanelBannerRow(dialog_);
    ADMRect all{};
    admDialogSuite->GetLocalRect(dialog_, &all);
    const int32_t w = all.right - all.left, h = all.bottom - all.top;
    if (ADMItemRef l = itemOf(dialog_, kList)) {
      ADMListRef entries = admItemSuite->GetList(l);
      // The scroll position is saved and set again around the resize, so the same rows stay in
      // view.
      const int32_t scroll = admListSuite->GetScrollPosition(entries);
      ADMRect r{};
      admItemSuite->GetBoundsRect(l, &r);
      r.right = w - 4;
      // Leaves 29 units at the bottom for the buttons, whose top is at h - 26.
      r.bottom = h - 29;
      admItemSuite->SetBoundsRect(l, &r);
      admListSuite->SetScrollPosition(entries, scroll, 1);
    }
    // These five keep their distance from the right edge. The offsets are 29 apart and a button is
    // 28 wide, which leaves a gap of 1: at width 240, kDelete spans 201 to 229 and kNew 172 to
    // 200. kPrevious and kNext are not listed and keep their left and right edges.
    const std::pair<int32_t, int32_t> fromRight[] = {
        {kDelete, 39}, {kNew, 68}, {kMoveDown, 97}, {kMoveUp, 126}, {kUpdate, 155}};
    for (int32_t id : {kPrevious, kNext, kUpdate, kMoveUp, kMoveDown, kNew, kDelete}) {
      ADMItemRef b = itemOf(dialog_, id);
      if (b == nullptr) continue;
      ADMRect r{};
      admItemSuite->GetBoundsRect(b, &r);
      r.top = h - 26;
      r.bottom = h - 1;
      for (auto [bid, off] : fromRight)
        if (bid == id) {
          r.left = w - off;
          r.right = w - off + 28;
        }
      admItemSuite->SetBoundsRect(b, &r);
    }
  }

  TracewiseNeoPlugin& p_;
  LayerCompsState state_;
  LayerCompUi ui_;
  // Takes references to state_ and ui_. Members are initialised in the order they are declared, so
  // this one has to stay below those two.
  LayerCompCommands commands_;
  ADMDialogRef dialog_ = nullptr;
  int32_t banner_ = 0;
  // pendingApply_ lasts from a marker press to the next release. clickArmed_ means that one still
  // click on a comp row has been made.
  bool pendingApply_ = false, clickArmed_ = false;
  // -9999 matches no real pointer position, so neither point counts as a repeat before the first
  // click.
  ADMPoint lastDown_{-9999, -9999}, lastUp_{-9999, -9999};
  // 0 stands for the tip of row 0's marker, above 0 for a comp's marker, and -1 for no tip or the
  // warning's.
  int32_t lastTipRow_ = -1;
  // The fixed end of a Shift selection, as a comp index and not a row; plain and Ctrl clicks move
  // it.
  size_t anchor_ = 0;
};

bool named(const char* a, const char* b) { return pluginbase::sameName(a, b); }

}  // namespace

void installLayerComps(TracewiseNeoPlugin& plugin) {
  // The panel builder, the action handler and the notifier reactions share this one Panel, and the
  // copies of the pointer they hold keep it alive.
  auto panel = std::make_shared<Panel>(plugin);
  for (pluginbase::PanelRow& row : plugin.panels)
    if (named(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  // The earlier handler is moved into the new one, so action codes that are not for the comps
  // still reach it; where there was none, the answer is kNotHandled.
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              panel](int32_t code, HostActionParamValue params) -> HostErr {
    if (code != kApplyCompCode && code != kSetZoomCenterCode)
      return before ? before(code, params) : hosterr::kNotHandled;
    // Stays -1 when the action carries no readable index, and playBack gets it like that.
    int32_t index = -1;
    if (sAIActionManager != nullptr)
      sAIActionManager->GetInteger(params, hostActionCode("indx"), &index);
    panel->bindSuites();
    panel->commands().playBack(code, index);
    panel->updateControls();
    return hosterr::kNoError;
  };
  struct Reaction {
    const char* type;
    // The lambdas in the table capture nothing, so they convert to plain function pointers and
    // take their Panel as an argument.
    void (*react)(Panel&);
  };
  static const Reaction kReactions[] = {
      {"AI Layer Set Notifier", [](Panel& p) { p.commands().onLayerSet(); }},
      {"AI Layer Options Notifier", [](Panel& p) { p.commands().onLayerOptions(); }},
      {"AI Document Changed Notifier", [](Panel& p) { p.commands().onDocumentChanged(); }},
      // Another document in front: the list follows it.
      {"AI Document Opened Notifier", [](Panel& p) { p.commands().onDocumentChanged(); }},
      {"AI Document Closed Notifier", [](Panel& p) { p.commands().onDocumentChanged(); }},
      {"AI Document View Changed Notifier", [](Panel& p) { p.commands().onViewChanged(); }},
      {"AI Command Notifier: Before Save", [](Panel& p) { p.commands().onBeforeSave(); }},
      {"AI Command Notifier: Before Save As", [](Panel& p) { p.commands().onBeforeSave(); }},
      {"AI Command Notifier: After Undo", [](Panel& p) { p.commands().onAfterUndoOrRedo(); }},
      {"AI Command Notifier: After Redo", [](Panel& p) { p.commands().onAfterUndoOrRedo(); }},
      {"AI UI Brightness Changed Notifier", [](Panel& p) { p.onBrightnessChanged(); }},
  };
  // Only rows that the plug-in already has are extended; a type without a row is not added. The
  // row's earlier reaction runs first, then the comps' own, and the controls are updated last,
  // once both have made their changes.
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const Reaction& r : kReactions)
      if (named(n.type, r.type))
        n.react = [before = std::move(n.react), panel,
                   react = r.react](const HostNotifierMessage& m) {
          if (before) before(m);
          react(*panel);
          panel->updateControls();
        };
}

}  // namespace tracewise
