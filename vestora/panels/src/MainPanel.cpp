// The main panel "Vestora": its items, sizes and expansion state, the enabling and check
// states for the current targets, the effect buttons, the effect chooser, the panel menu
// and the banner.
#include <windows.h>

#include <cstdio>
#include <string>

#include "QXDM/ADMSuites.h"
#include "MainPanel_p.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PanelChrome.h"
#include "vestora/helpers/PanelTopics.h"
#include "vestora/shell/ShellSuites.h"
#include "products/shared/ViewState.h"

// The drawer suite keeps the name DrawText, which the system headers map onto their wide form.
#undef DrawText

namespace vestora {

using namespace mainpanel;

namespace {

constexpr const char* kApplyEffectTopic = "vesd2:84695cc7-adb4-440d-9a1d-f89e6afcc61a";
constexpr int32_t kChooserMenuID = 701;
// Equals the size of popupEntryPositions and popupChipImages, which are indexed by chooser entry;
// the three have to change together.
constexpr int32_t kChooserEntries = 64;
constexpr int32_t kBannerIcon = 8578, kPlainIcon = 8078;
constexpr int32_t kPictureStyle = 4096;
constexpr const char* kDefaultEffectAlert =
    "To set a default effect, only one object must be selected, and it must contain a single "
    "copy of the corresponding effect.";

// Panel-menu positions.
namespace menu {
// Positions in the menu resource. Apply and Remove are runs of one entry per editor kind, so kind
// 2 is applied by entry 2 and removed by entry 11. Positions that fall in no run and match no
// constant, such as 20 or 22, do nothing in runPanelMenuCommand.
constexpr int32_t kFirstApply = 0, kFirstRemove = 9, kLowerRes = 18, kAutoPad = 19, kResetAll = 21,
                  kExplorer = 23, kExport = 25, kImport = 26, kContour = 28, kPreferences = 29;
}

// Host panel states: two of them, 1 collapsed, 2 expanded.
constexpr int16_t kPanelStateCount = 2, kCollapsedState = 1, kExpandedState = 2;

ADMItemRef createItem(ADMDialogRef d, int32_t id, const char* type, ADMRect r) {
  return admDialogSuite->CreateItem(d, id, type, &r, nullptr, 0, 0);
}

std::string effectButtonTip(int kind) {
  return std::string(editorDisplayName(kind)) +
         " Live Effect (Shift-click to add additional copy; Ctrl-click to make active; Alt-click "
         "to set default)";
}

// The targeted art, disposed on every exit.
struct TargetSet {
  // The set is taken once, at construction, and stays the same while effects are added or removed
  // in a loop over it. Copying is forbidden because two copies would dispose the same set.
  HostArtSet set = nullptr;
  size_t count = 0;
  TargetSet() { collectTargetedArt(set, count); }
  ~TargetSet() {
    if (set) sAIArtSet->DisposeArtSet(&set);
  }
  TargetSet(const TargetSet&) = delete;
  TargetSet& operator=(const TargetSet&) = delete;
  // Null when the host cannot give the entry; the loops skip such an entry and go on with the
  // next.
  HostArtHandle at(size_t i) const {
    HostArtHandle art = nullptr;
    return sAIArtSet->IndexArtSet(set, i, &art) == 0 ? art : nullptr;
  }
};

// The pointer leads into the targetEditors vector, so it must be fetched again after anything that
// rebuilds or clears the list. An index of -1 or one past the end answers null.
TargetEditors* currentRecord(VestoraPanels& p) {
  if (p.currentTarget < 0 || p.currentTarget >= static_cast<int32_t>(p.targetEditors.size()))
    return nullptr;
  return &p.targetEditors[static_cast<size_t>(p.currentTarget)];
}

void setUndoNames(const char* format, const char* name) {
  // The format must hold exactly one %s. Longer results are cut at 127 characters.
  char text[128];
  std::snprintf(text, sizeof text, format, name);
  if (sAIUndo) pluginbase::setUndoRedoNames(text);
}

// After removing instances of a kind: a contour effect that no remaining editor kind
// uses goes too.
void removeUnusedContour(VestoraPanels& p, HostArtHandle art) {
  // Nothing to do when the art has no contour effect, or when the service that finds it is not
  // connected.
  if (!p.services.findContourEffectIndex || p.services.findContourEffectIndex(art) == -1) return;
  // Counted after the removal, so only the kinds still in the art can keep the contour. One
  // remaining kind whose prototype has a contour is enough.
  const EditorKindCounts kinds = editorKindsOf(art);
  for (size_t k = 0; k < kinds.counts.size(); ++k) {
    const EditableLE* proto = p.editorPrototypes[k].get();
    if (kinds.counts[k] > 0 && proto && proto->hasContour()) return;
  }
  if (p.services.removeContourEffect) p.services.removeContourEffect(art);
}

// Removes one copy of the kind from the art, then adds the prototype's instance.
void replaceKindOnTargets(VestoraPanels& p, const TargetSet& targets, int kind, bool removeFirst,
                          bool sendTopic) {
  EditableLE* proto = p.editorPrototypes[static_cast<size_t>(kind)].get();
  for (size_t i = 0; i < targets.count; ++i) {
    HostArtHandle art = targets.at(i);
    if (!art) continue;
    // With removeFirst a target that already carries the kind ends up with the new instance in
    // place of one old copy; without it the copies add up.
    if (removeFirst && p.services.removeEditorKindEffects)
      p.services.removeEditorKindEffects(art, kind, true);
    if (sendTopic) pluginbase::showHelpTopic(kApplyEffectTopic);
    if (proto) addEffectInstance(p, art, *proto);
  }
}

// The button has already changed its value when this runs, so `on` is the state after the click.
// Alt sets the default from the art, Ctrl on a button that was checked makes that effect the
// active editor, and the other clicks apply or remove. Shift on a checked button gives on = false
// and shift = true, which adds a second copy instead of removing the first.
void effectButtonNotify(ADMItemRef item, ADMNotifierRef notifier) {
  VestoraPanels* pp = currentPanels();
  if (!pp || !userChanged(notifier)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  VestoraPanels& p = *pp;
  const int kind = admItemSuite->GetID(item) - item::kFirstEffect;
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  const bool alt = altDown(), shift = shiftDown(), ctrl = ctrlDown();
  AppContextScope context(p.plugin);
  {
    // The inner block disposes the art set before the default handling of the notification runs.
    TargetSet targets;
    EditableLE* proto = p.editorPrototypes[static_cast<size_t>(kind)].get();
    if (alt) {
      // Alt-click must not change the check state, so the toggle that the click made is taken
      // back.
      admItemSuite->SetBooleanValue(item, on ? 0 : 1);
      // Exactly one target with exactly one copy is required, since otherwise it would be unclear
      // which instance supplies the defaults. Two selected objects, or one object with two copies,
      // lead to the alert.
      HostArtHandle art = targets.count == 1 ? targets.at(0) : nullptr;
      if (art && editorKindsOf(art).counts[static_cast<size_t>(kind)] == 1)
        setDefaultEditorFromArt(p, art, kind);
      else showAlert(kDefaultEffectAlert);
    } else if (!ctrl || on) {
      if (on || shift) {
        if (proto) bindEditorSpotColor(*proto);
        // An empty list has no current record; it is rebuilt before the art changes so that
        // currentRecord below has something to find.
        if (p.targetEditors.empty()) rebuildTargetEditors(p);
        replaceKindOnTargets(p, targets, kind, !shift, true);
        setUndoNames("Apply %s", editorDisplayName(kind));
        p.currentEditorKind = kind;
        if (TargetEditors* record = currentRecord(p)) {
          if (proto) p.currentEffectPosition = proto->effectPosition();
          ++record->currentEditor;
        }
        if (!p.vestoraToolSelected) makeVestoraToolSelected(p);
      } else {
        for (size_t i = 0; i < targets.count; ++i) {
          HostArtHandle art = targets.at(i);
          if (!art) continue;
          if (p.services.removeEditorKindEffects)
            p.services.removeEditorKindEffects(art, kind, true);
          // Must follow the removal, because it decides by the kinds that are left in the art.
          removeUnusedContour(p, art);
        }
        setUndoNames("Remove %s", editorDisplayName(kind));
      }
    } else {
      // The Ctrl-click unchecked the button although the effect stays in the art, so the check is
      // put back before the editor is chosen.
      admItemSuite->SetBooleanValue(item, 1);
      if (p.targetEditors.empty()) rebuildTargetEditors(p);
      if (TargetEditors* record = currentRecord(p))
        record->selectEditorEntry(kind, proto ? proto->effectPosition() : effectpos::kPost, -1);
      updateActiveEditorState(p);
      fillPanelEditorPopup(p);
      invalidateAllAnnotations(p);
      if (!p.vestoraToolSelected) makeVestoraToolSelected(p);
    }
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// ---- Panel menu ----

ADMListRef panelMenuList(const VestoraPanels& p) {
  ADMItemRef m = panelItem(p, item::kPanelMenu);
  return m ? admItemSuite->GetList(m) : nullptr;
}

// A panel that is not built, or a menu without that entry, is passed over silently, so callers
// need no checks of their own.
void setMenuEntryEnabled(const VestoraPanels& p, int32_t position, bool on) {
  ADMListRef list = panelMenuList(p);
  if (ADMEntryRef e = list ? admListSuite->IndexEntry(list, position) : nullptr)
    admEntrySuite->Enable(e, on ? 1 : 0);
}

ADMBoolean panelMenuTrack(ADMItemRef item, ADMTrackerRef tracker) {
  VestoraPanels* p = currentPanels();
  // The menu's text and check marks are set at the press, before the default tracking runs.
  // Settings changed elsewhere, for instance in the preferences dialog, therefore need not update
  // the menu themselves.
  if (p && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    if (ADMListRef list = admItemSuite->GetList(item)) {
      if (ADMEntryRef e = admListSuite->IndexEntry(list, menu::kContour))
        admEntrySuite->SetText(e, p->panelExpansion == 1 ? "Show Contour Control"
                                                         : "Hide Contour Control");
      if (ADMEntryRef e = admListSuite->IndexEntry(list, menu::kLowerRes))
        admEntrySuite->Check(e, p->settings().lowerResolutionOnEdit ? 1 : 0);
      if (ADMEntryRef e = admListSuite->IndexEntry(list, menu::kAutoPad))
        admEntrySuite->Check(e, p->settings().autoPad ? 1 : 0);
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void panelMenuNotify(ADMItemRef item, ADMNotifierRef notifier) {
  VestoraPanels* p = currentPanels();
  if (p && userChanged(notifier)) {
    ADMListRef list = admItemSuite->GetList(item);
    // Null when the user closes the menu without choosing; no command runs then.
    ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
    if (chosen) runPanelMenuCommand(*p, admEntrySuite->GetIndex(chosen));
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void exchangeFavorites(VestoraPanels& p, bool save) {
  const char* message = nullptr;
  bool ran = false;
  // A connected service replaces the built-in export and import completely. Either way `message`
  // stays null when there is nothing to tell.
  if (p.services.exchangeFavorites) {
    ran = p.services.exchangeFavorites(save, message);
  } else {
    void* owner = p.mainPanel ? admDialogSuite->GetWindowRef(p.mainPanel) : nullptr;
    ran = save ? runFavoritesExport(owner, *p.favorites, *p.contourPresets, message)
               : runFavoritesImport(owner, *p.favorites, *p.contourPresets,
                                    p.services.favoriteEditorFactory, message);
  }
  if (!ran) return;  // cancelled
  if (message) showAlert(message);
  // Only an import changes what the panel shows: the favourites and contour presets are drawn
  // again and the enabling is worked out anew.
  if (!save) {
    for (int32_t id : {15, 24, 16, 25, 17, 26, 18, 27}) redrawItem(p, id);
    updateMainPanelState(p);
  }
}

// ---- Effect chooser ----

ADMListRef chooserList(const VestoraPanels& p) {
  ADMItemRef c = panelItem(p, item::kChooser);
  return c ? admItemSuite->GetList(c) : nullptr;
}

// The chip and tag of entry `index` in `r`: chip area and tag point relative to its right.
void drawChipAndTag(VestoraPanels& p, ADMDrawerRef drawer, int32_t index, const ADMRect& chip,
                    ADMPoint tag) {
  // Entries from the 65th on have no stored position or chip image, so nothing is drawn for them
  // beyond the default drawing.
  if (index < 0 || index >= kChooserEntries) return;
  const int32_t position = p.popupEntryPositions[static_cast<size_t>(index)];
  admDrawerSuite->SetADMColor(drawer, 15);
  // Only stroke and fill positions have a paint to show. The image lies one unit inside the filled
  // rectangle, whose edge at the top and left remains as a frame, and the checkerboard goes under
  // it to show through where the chip is transparent.
  if (position == effectpos::kStroke || position == effectpos::kFill) {
    admDrawerSuite->FillRect(drawer, &chip);
    if (ADMImageRef image = p.popupChipImages[static_cast<size_t>(index)]) {
      ADMPoint at{chip.left + 1, chip.top + 1};
      if (p.chipCheckerboard) admDrawerSuite->DrawADMImage(drawer, p.chipCheckerboard, &at);
      admDrawerSuite->DrawADMImage(drawer, image, &at);
    }
  }
  admDrawerSuite->DrawText(drawer, effectPositionTag(position), &tag);
}

void chooserEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer) {
  // The default drawing goes first; done afterwards it could paint over the chip and the tag.
  admEntrySuite->DefaultDraw(entry, drawer);
  VestoraPanels* p = currentPanels();
  if (!p) return;
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  drawChipAndTag(*p, drawer, admEntrySuite->GetIndex(entry),
                 {r.right - 12, r.top + 3, r.right, r.top + 15}, {r.right - 25, r.top + 13});
}

void chooserFaceDraw(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  VestoraPanels* p = currentPanels();
  ADMListRef list = admItemSuite->GetList(item);
  if (!p || !list || admListSuite->NumberOfEntries(list) == 0) return;
  ADMEntryRef selected = admListSuite->IndexSelectedEntry(list, 0);
  // Without a selected entry the face shows the chip and tag of entry 0.
  const int32_t index = selected ? admEntrySuite->GetIndex(selected) : 0;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  // Both the chip and the tag sit 25 units further left than in the list's entries: 37 against 12
  // and 50 against 25 from the right edge.
  drawChipAndTag(*p, drawer, index, {r.right - 37, r.top + 5, r.right - 25, r.top + 17},
                 {r.right - 50, r.top + 14});
}

void chooserNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* pp = currentPanels();
  if (!pp || !userChanged(notifier)) return;
  VestoraPanels& p = *pp;
  TargetEditors* record = currentRecord(p);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef selected = list ? admListSuite->IndexSelectedEntry(list, 0) : nullptr;
  if (!record || !selected) return;
  // An entry's index is also the index of its editor, because fillPanelEditorPopup inserts them in
  // the record's order. The range check covers a record that has become shorter than the list on
  // screen.
  const int32_t index = admEntrySuite->GetIndex(selected);
  if (index < 0 || index >= static_cast<int32_t>(record->editors.size())) return;
  // Set before current() is asked, which then answers the newly chosen editor for the kind and the
  // contour controls.
  record->currentEditor = index;
  const EditableLE* e = record->current();
  p.currentEditorKind = e->kind();
  setContourControlsEnabled(p, e->hasContour());
  updateActiveEditorState(p);
  invalidateAllAnnotations(p);
}

// ---- Banner and panel ----

ADMBoolean bannerTrack(ADMItemRef item, ADMTrackerRef tracker) {
  if (VestoraPanels* p = currentPanels()) makeVestoraToolSelected(*p);
  return admItemSuite->DefaultTrack(item, tracker);
}

void panelNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  VestoraPanels* p = currentPanels();
  if (!p) {
    admDialogSuite->DefaultNotify(dialog, notifier);
    return;
  }
  // Bounds changes of the dialog itself end here. One that names an item goes on to the general
  // handling below.
  if (admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier") &&
      admNotifierSuite->GetItem(notifier) == nullptr) {
    qxshared::onPanelBoundsChanged(dialog, p->showPanelBanners() && p->showHelpButtons());
    return;
  }
  // Follows the host's own panel state, since the user can change it outside the panel menu. The
  // last argument is false because the value has just come from the host and needs no writing
  // back.
  setPanelExpansion(*p, admDialogSuite->GetPanelValueB(dialog) == kCollapsedState ? 1 : 0, false);
  admDialogSuite->DefaultNotify(dialog, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, "ADM Cycle Notifier") && !p->vestoraToolSelected)
    admDialogSuite->Invalidate(dialog);
}

}  // namespace

namespace mainpanel {

bool altDown() { return pluginbase::isKeyDown(VK_MENU); }
bool shiftDown() { return pluginbase::isKeyDown(VK_SHIFT); }
bool ctrlDown() { return pluginbase::isKeyDown(VK_CONTROL); }

void resizeMainPanel(VestoraPanels& p) {
  if (!p.mainPanel) return;
  ADMRect local{};
  admDialogSuite->GetLocalRect(p.mainPanel, &local);
  // The top left corner stays and the size is set from the constants, so a size that the dialog
  // got elsewhere is replaced.
  ADMRect r{local.left, local.top, local.left + kPanelWidth, local.top + mainPanelHeight(p)};
  admDialogSuite->SetLocalRect(p.mainPanel, &r);
}

// The field is set first, because resizeMainPanel takes the height from it. Expansion 1 means that
// the contour section is hidden and becomes host state 1; 0 becomes host state 2. The service is
// told last, so that the next takeContext reads the new value and not the old one.
void setPanelExpansion(VestoraPanels& p, int32_t expansion, bool toHost) {
  p.panelExpansion = expansion;
  resizeMainPanel(p);
  if (toHost && p.mainPanel)
    admDialogSuite->SetPanelValueB(p.mainPanel, expansion == 1 ? kCollapsedState : kExpandedState);
  if (p.services.expansionChanged) p.services.expansionChanged(expansion);
}

void showAlert(const char* text) {
  if (admBasicSuite) admBasicSuite->MessageAlert(text);
}

}  // namespace mainpanel

int32_t mainPanelHeight(const VestoraPanels& p) {
  // The contour section accounts for the difference of 181 units. Any banner is added on top in
  // both states, just as buildMainPanel moves its items down by the same offset.
  return (p.panelExpansion == 1 ? 207 : 388) + bannerOffset(p);
}

void makeVestoraToolSelected(VestoraPanels& p) {
  // Only asks the host for the tool; vestoraToolSelected is not changed here but is read from the
  // context by takeContext.
  if (sAITool && p.vestoraTool) sAITool->SetSelectedTool(p.vestoraTool);
}

ADMErr buildMainPanel(ADMDialogRef dialog) {
  VestoraPanels* pp = currentPanels();
  if (!pp) return 0;
  VestoraPanels& p = *pp;
  // Stored before any item is made, since resizeMainPanel at the end does nothing while it is
  // null.
  p.mainPanel = dialog;
  const int32_t b = bannerOffset(p);
  HostPluginRef plugin = admDialogSuite->GetPluginRef(dialog);

  if (p.showPanelBanners())
    qxshared::createPanelBanner(dialog, kPanelWidth, p.showHelpButtons(), bannerTrack);
  qxshared::setPanelHelpTopic(dialog, kVestoraIdentifier, helpTopicOfPanel(kMainPanelName));

  createResolutionRow(p, dialog);

  for (int kind = 0; kind < editorkind::kCount; ++kind) {
    // Four buttons to a row, 59 units apart, with pictures four ids apart. Kind 5 is the second
    // button of the second row: left 73, right 105, top b + 88, picture 2726 and disabled picture
    // 2728.
    const int32_t n = kind % 4;
    const int32_t top = kind < 4 ? b + 52 : b + 88;
    ADMItemRef button =
        createItem(dialog, item::kFirstEffect + kind, "ADM Picture Check Box Button Type",
                   {14 + 59 * n, top, 46 + 59 * n, top + 27});
    if (!button) continue;
    admItemSuite->SetPictureID(button, 2706 + 4 * kind, nullptr);
    admItemSuite->SetDisabledPictureID(button, 2708 + 4 * kind, nullptr);
    admItemSuite->SetItemStyle(button, kPictureStyle);
    admItemSuite->SetTipString(button, effectButtonTip(kind).c_str());
    admItemSuite->SetNotifyProc(button, effectButtonNotify);
    // Starts disabled; updateMainPanelState enables the button once there are targets and the host
    // has the effect.
    admItemSuite->Enable(button, 0);
  }

  createFavoriteButtons(p, dialog);

  if (ADMItemRef label = createItem(dialog, item::kCurrentEffectLabel, "ADM Text Static Type",
                                    {13, b + 183, 86, b + 197})) {
    admItemSuite->SetText(label, "Current Effect:");
    admItemSuite->Enable(label, 0);
  }
  if (ADMItemRef chooser =
          createItem(dialog, item::kChooser, "ADM Popup List Type", {86, b + 179, 220, b + 200})) {
    // The draw procedure of the list paints the open entries and that of the item paints the
    // closed face; both end in drawChipAndTag, so a change of the chip belongs there.
    if (ADMListRef list = admItemSuite->GetList(chooser)) {
      admListSuite->SetMenuID(list, plugin, kChooserMenuID, nullptr);
      admListSuite->SetDrawProc(list, chooserEntryDraw);
    }
    admItemSuite->SetDrawProc(chooser, chooserFaceDraw);
    admItemSuite->SetNotifyProc(chooser, chooserNotify);
    admItemSuite->Enable(chooser, 0);
  }

  createContourSection(p, dialog);

  const ADMRect separators[4] = {{8, b + 43, 231, b + 45},
                                 {8, b + 122, 231, b + 124},
                                 {8, b + 171, 231, b + 173},
                                 {8, b + 206, 231, b + 208}};
  for (int i = 0; i < 4; ++i)
    createItem(dialog, item::kFirstSeparator + i, "ADM Frame Type", separators[i]);

  if (ADMItemRef units = createItem(dialog, item::kUnitsField, "ADM Text Edit Type",
                                    {180, b + 356, 212, b + 377})) {
    const int32_t code = qxshared::getRulerUnits();
    admItemSuite->SetUnits(units, code);
    // Unit codes 2, 4 and 13 to 16 get four decimals, the others three.
    const bool fine = code == 2 || code == 4 || (code >= 13 && code <= 16);
    admItemSuite->SetPrecision(units, fine ? 4 : 3);
    admItemSuite->ShowUnits(units, 1);
    admItemSuite->SetAllowUnits(units, 1);
    admItemSuite->SetAllowMath(units, 1);
    // The field serves formatWithItemUnits as a converter and is not shown to the user. The loop
    // below starts at item 2 and so leaves it hidden.
    admItemSuite->Show(units, 0);
  }

  // Every item is visible but the "not installed" part of the contour section, which
  // replaces the controls only once the curves effect is known to be missing.
  for (int32_t id = 2; id <= item::kLastSeparator; ++id)
    if (id != item::kNotInstalled && id != item::kHideSection) showItem(p, id, true);

  if (ADMItemRef m = panelItem(p, item::kPanelMenu)) {
    admItemSuite->SetNotifyProc(m, panelMenuNotify);
    admItemSuite->SetTrackProc(m, panelMenuTrack);
    if (ADMListRef list = admItemSuite->GetList(m)) {
      admListSuite->SetMenuID(list, plugin, kMainPanelMenuID, nullptr);
      // The Apply and Remove entries start disabled, as they need targets.
      for (int32_t k = 0; k < editorkind::kCount; ++k) {
        setMenuEntryEnabled(p, menu::kFirstApply + k, false);
        setMenuEntryEnabled(p, menu::kFirstRemove + k, false);
      }
    }
  }
  admDialogSuite->SetNotifyProc(dialog, panelNotify);
  // The host panel keeps the icon's picture ids; the record of the resource is ours.
  if (admIconSuite)
    if (ADMIconRef icon = admIconSuite->GetFromResource(
            plugin, nullptr, p.showPanelBanners() ? kBannerIcon : kPlainIcon, 0)) {
      admDialogSuite->SetPanelIcon(dialog, 0, icon, 0);
      admImageSuite->Destroy(icon);
    }
  admDialogSuite->SetPanelValueA(dialog, kPanelStateCount);
  // Must agree with the expansion field: panelNotify reads this value back at later notifications
  // and would otherwise switch the panel to the other state.
  admDialogSuite->SetPanelValueB(dialog, p.panelExpansion == 1 ? kCollapsedState : kExpandedState);
  resizeMainPanel(p);
  return 0;
}

void setContourControlsEnabled(VestoraPanels& p, bool on) {
  // Relies on the contour area, the items after it and the four presets having consecutive ids; an
  // unrelated item numbered in between would be switched too.
  for (int32_t id = item::kContourArea; id <= item::kFirstPreset + 3; ++id) enableItem(p, id, on);
}

void updateMainPanelState(VestoraPanels& p) {
  // The answer is the yardstick for the per-kind counts below. With 3 here, a kind counted 3 gets
  // a checked button and a disabled Apply entry, while a kind counted 2 is unchecked and can still
  // be applied.
  const int32_t a = countTargetsPerEditorKind(p);
  for (int n = 0; n < 4; ++n) enableItem(p, item::kFirstFavorite + n, a > 0);
  if (a > 0) {
    for (int k = 0; k < editorkind::kCount; ++k) {
      ADMItemRef button = panelItem(p, item::kFirstEffect + k);
      if (!button) continue;
      // A kind whose live effect the host lacks has a null handle and stays disabled even with
      // targets.
      admItemSuite->Enable(button, p.editorEffectHandles[static_cast<size_t>(k)] ? 1 : 0);
      admItemSuite->SetBooleanValue(button, p.targetKindCounts[static_cast<size_t>(k)] == a);
    }
    // Stays null unless the tool is selected and a current record exists; the chooser, its label
    // and the contour controls are then disabled although the effect buttons work.
    EditableLE* editor = nullptr;
    if (p.vestoraToolSelected && !p.targetEditors.empty())
      if (TargetEditors* record = currentRecord(p)) editor = record->current();
    enableItem(p, item::kCurrentEffectLabel, editor != nullptr);
    enableItem(p, item::kChooser, editor != nullptr);
    const bool contour = editor && editor->hasContour() && editor->contour();
    setContourControlsEnabled(p, contour);
    if (contour) {
      const Contour& c = *editor->contour();
      p.contourControl.contour.usesPoints = c.usesPoints;
      // The curve is taken over only when the contour uses points; otherwise the control keeps the
      // curve it had, and only the map is replaced.
      if (c.usesPoints) p.contourControl.contour.curve = c.curve;
      std::copy(std::begin(c.map), std::end(c.map), p.contourControl.contour.map);
      // The two mode buttons are set as a pair from the same flag, so one is on and the other off.
      if (ADMItemRef r = panelItem(p, item::kCurveMode))
        admItemSuite->SetBooleanValue(r, c.usesPoints != 0);
      if (ADMItemRef r = panelItem(p, item::kMapMode))
        admItemSuite->SetBooleanValue(r, c.usesPoints == 0);
    }
    for (int k = 0; k < editorkind::kCount; ++k) {
      setMenuEntryEnabled(p, k, p.targetKindCounts[static_cast<size_t>(k)] != a);
      // Remove is offered whenever something is targeted, whether or not the kind occurs in it.
      setMenuEntryEnabled(p, menu::kFirstRemove + k, true);
    }
  } else {
    for (int k = 0; k < editorkind::kCount; ++k) {
      enableItem(p, item::kFirstEffect + k, false);
      setMenuEntryEnabled(p, k, false);
      setMenuEntryEnabled(p, menu::kFirstRemove + k, false);
    }
    enableItem(p, item::kCurrentEffectLabel, false);
    enableItem(p, item::kChooser, false);
    setContourControlsEnabled(p, false);
  }
  if (p.mainPanel) admDialogSuite->Invalidate(p.mainPanel);
}

void fillPanelEditorPopup(VestoraPanels& p) {
  ADMListRef list = chooserList(p);
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // The list is emptied before this check, so losing the current target leaves an empty chooser
  // and no stale names.
  TargetEditors* record = currentRecord(p);
  if (!record) return;
  for (size_t j = 0; j < record->editors.size(); ++j) {
    const EditableLE& e = *record->editors[j];
    // Later editors still get a named entry that can be chosen, but no stored position or colour
    // chip.
    if (j < static_cast<size_t>(kChooserEntries)) {
      p.popupEntryPositions[j] = e.effectPosition();
      if (p.services.renderColorChip && p.popupChipImages[j])
        p.services.renderColorChip(e.paint(), p.popupChipImages[j]);
    }
    ADMEntryRef entry = admListSuite->InsertEntry(list, static_cast<int32_t>(j));
    if (!entry) continue;
    admEntrySuite->SetID(entry, static_cast<int32_t>(j));
    admEntrySuite->SetUserData(entry, static_cast<intptr_t>(j));
    // The name, room for the tag and chip, and a soft hyphen of the ANSI code page.
    std::string text = std::string(editorDisplayName(e.kind())) + std::string(11, ' ') + "\xAD";
    char16_t wide[128];
    pluginbase::toWideText(text.c_str(), wide, 128);
    admEntrySuite->SetTextW(entry, wide);
  }
  selectPanelEditorChoice(p);
}

void selectPanelEditorChoice(VestoraPanels& p) {
  TargetEditors* record = currentRecord(p);
  ADMListRef list = chooserList(p);
  if (!record || !list) return;
  ADMEntryRef entry = admListSuite->IndexEntry(list, record->currentEditor);
  if (entry) admEntrySuite->Select(entry, 1);
  // Runs even when no entry could be selected, so that the current kind and the contour controls
  // follow the record and not the list.
  if (const EditableLE* e = record->current()) {
    p.currentEditorKind = e->kind();
    setContourControlsEnabled(p, e->hasContour());
  }
}

void formatWithItemUnits(VestoraPanels& p, double value, std::string& text) {
  text.clear();
  ADMItemRef units = panelItem(p, item::kUnitsField);
  if (!units) return;
  // The hidden field does the conversion: it takes the number and gives back its text with the
  // ruler unit. Without the panel the result is an empty string.
  admItemSuite->SetRealValue(units, value);
  admItemSuite->Invalidate(units);
  char buffer[256] = {};
  admItemSuite->GetText(units, buffer, sizeof buffer);
  admItemSuite->Invalidate(units);
  text = buffer;
}

// The menu's counterpart to the effect buttons, with two differences. Apply always replaces one
// copy, so it never adds a second, and Remove takes away all copies instead of one.
void runPanelMenuCommand(VestoraPanels& p, int32_t position) {
  AppContextScope context(p.plugin);
  if (position >= menu::kFirstApply && position < menu::kFirstApply + editorkind::kCount) {
    const int kind = position - menu::kFirstApply;
    pluginbase::showHelpTopic(kApplyEffectTopic);
    TargetSet targets;
    EditableLE* proto = p.editorPrototypes[static_cast<size_t>(kind)].get();
    if (proto) bindEditorSpotColor(*proto);
    replaceKindOnTargets(p, targets, kind, true, false);
    setUndoNames("Apply %s", editorDisplayName(kind));
    p.currentEditorKind = kind;
    if (proto) p.currentEffectPosition = proto->effectPosition();
    // The applied effect becomes the active editor only while the tool is selected. Unlike the
    // button, the menu command does not switch to the tool.
    if (p.vestoraToolSelected)
      if (TargetEditors* record = currentRecord(p)) {
        record->selectEditorEntry(kind, p.currentEffectPosition, -1);
        updateActiveEditorState(p);
      }
  } else if (position >= menu::kFirstRemove && position < menu::kFirstRemove + editorkind::kCount) {
    const int kind = position - menu::kFirstRemove;
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedArtSet(set, count);
    pluginbase::pruneArtSetByStyle(set);
    // Pruning may drop objects from the set, so the earlier count is no longer valid for the loop.
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && p.services.removeEditorKindEffects)
        p.services.removeEditorKindEffects(art, kind, false);
    }
    if (set) sAIArtSet->DisposeArtSet(&set);
    // The s after %s makes the name plural in the undo text.
    setUndoNames("Remove All %ss", editorDisplayName(kind));
  } else if (position == menu::kLowerRes) {
    // Flips the setting only; the check mark follows at the next press on the menu, in
    // panelMenuTrack.
    p.settings().lowerResolutionOnEdit = !p.settings().lowerResolutionOnEdit;
  } else if (position == menu::kAutoPad) {
    p.settings().autoPad = !p.settings().autoPad;
  } else if (position == menu::kResetAll) {
    // Resets the prototypes, which supply the values for effects added later; the effects already
    // in the art are not visited.
    for (EditorRef& proto : p.editorPrototypes)
      if (proto) proto->resetToDefaults();
  } else if (position == menu::kExplorer) {
    if (p.services.openLiveEffectExplorer) p.services.openLiveEffectExplorer();
  } else if (position == menu::kExport || position == menu::kImport) {
    exchangeFavorites(p, position == menu::kExport);
  } else if (position == menu::kContour) {
    // Here the change starts in the panel, so it is also written to the host, unlike in
    // panelNotify.
    setPanelExpansion(p, p.panelExpansion == 1 ? 0 : 1, true);
  } else if (position == menu::kPreferences) {
    runPreferencesDialog(p);
  }
}

}  // namespace vestora
