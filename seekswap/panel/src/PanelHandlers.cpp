// What the panel's items do: the kind, the scope, the history arrows, the rows' minus
// icons and attribute popups, the value editors, the twirl, the replace options and the
// two chip backgrounds; the states that follow the selection.
#include <algorithm>
#include <unordered_set>

#include "Panel_p.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/ViewState.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchColors.h"
#include "seekswap/files/CompanionMessages.h"
#include "seekswap/match/PickUp.h"

namespace seekswap {

namespace {

using namespace panel;

// The release and leave codes are the negatives of press and enter. PanelLayout's item masks
// follow the same numbers: action 2 is bit 2 (0x4), -2 is bit 18 (0x40000), 11 is bit 11 and -11
// is bit 27. A handler that tests for another action also needs its bit in the item's mask.
constexpr int32_t kButtonDown = 2, kButtonUp = -2, kPointerEnters = 11, kPointerLeaves = -11;
constexpr const char* kHelpTopic = "pgh6:5t1z9145-pa3u-3q6k-gyl1-vls06257391h";

SeekswapPlugin* plugin() { return seekswapPlugin(); }
// The reference is to the live criteria, so assigning through it replaces the search shown in the
// panel. The plugin object must already exist, as the pointer is dereferenced without a test.
SearchCriteria& criteria() { return plugin()->searches.panelCriteria; }

// The list position whose row is the slot; -1 when the slot shows no attribute.
int32_t positionOfSlot(const SearchCriteria& c, int32_t slot) {
  // The loop ends with the shorter list, so a position it returns can index attribute_ids as well
  // as row_slots. With row_slots {0, 6, 1}, slot 1 gives position 2 and slot 3 gives -1.
  for (size_t k = 0; k < c.row_slots.size() && k < c.attribute_ids.size(); ++k)
    if (c.row_slots[k] == slot) return static_cast<int32_t>(k);
  return -1;
}

// Acts on the release of the button, and not for a disabled item, which may still be tracked.
bool clickReleased(ADMItemRef item, ADMTrackerRef tracker) {
  return admItemSuite->IsEnabled(item) && admTrackerSuite->GetAction(tracker) == kButtonUp;
}

}  // namespace

// Built anew at each call, so the answer follows the document that is current now. Without a
// plugin object the decimal separator keeps its default.
ColorEnvironment panel::colorEnvironment() {
  ColorEnvironment env;
  SeekswapPlugin* p = plugin();
  if (p != nullptr) env.decimalSeparator = p->decimalSeparator();
  int16_t model = 0;
  // The tests run left to right: the document and the suite are checked before the suite is
  // called. With no document, no suite or a failed query the result is false, and callers that
  // convert colours then take the CMYK branch.
  env.documentIsRgb = qxshared::documentOpen() && sAIDocument != nullptr &&
                      sAIDocument->GetDocumentColorModel(&model) == 0 && model == 1;
  return env;
}

// Run after a change to the criteria, the scope or the selection, since matches found earlier no
// longer answer the present search. It can be called at any time: a missing plugin object ends it,
// and enableItem tolerates a missing panel.
void resetLocatedMatches() {
  SeekswapPlugin* p = plugin();
  if (p == nullptr) return;
  // The list and the position stay: only a new search replaces them.
  p->locatedValid = false;
  p->findNextArmed = false;
  // The redraw is requested while the bounds are still stored; clearing them first would leave the
  // request without them. An empty list needs no redraw.
  if (!p->locatedArtBounds.empty()) {
    p->invalidateLocatedArt(p->documentView);
    p->locatedArtBounds.clear();
  }
  enableItem(searchPanel(), panelitem::kReplace, false);
}

// With 3 entries, index 0 enables just Next, index 1 both arrows and index 2 just Previous. An
// empty history at index 0 disables both, since 0 + 1 < 0 is false.
void panel::updateHistoryArrows(ADMDialogRef panel) {
  SeekswapPlugin* p = plugin();
  if (p == nullptr) return;
  const auto n = static_cast<int32_t>(p->searches.history.size());
  const int32_t at = p->searches.historyIndex;
  enableItem(panel, panelitem::kPrevious, n > 0 && at != 0);
  enableItem(panel, panelitem::kNext, at + 1 < n);
}

// Swaps the whole criteria record: the present one is stored under its own kind, and the one last
// used with the new kind is copied in. The row slots, the layout, the located matches and the item
// states are then brought in line, in that order.
void panel::onKindChanged(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  AppContextScope context(p->pluginRef);
  const int32_t kind = activeEntryIndex(item);
  SearchCriteria& c = criteria();
  // The kind indexes lastUsed below, so -1 (no active entry) and values past the last kind must
  // end here. Choosing the present kind again changes nothing and keeps the located matches.
  if (kind < 0 || kind >= kArtKindCount || kind == c.art_kind) return;
  // The kind left keeps its rows for the next visit.
  p->searches.lastUsed[static_cast<size_t>(c.art_kind)] = c;
  // c refers to the panel's criteria, so this line overwrites them; the store above has to come
  // first or the rows of the old kind would be lost. The kind is then set explicitly, whatever the
  // stored record holds in art_kind.
  c = p->searches.lastUsed[static_cast<size_t>(kind)];
  c.art_kind = kind;
  const ColorEnvironment env = colorEnvironment();
  // The stored record may have been filled while the document had another colour model, so both
  // colours are converted to the present one before anything shows them.
  for (SearchColor* colour : {&c.path_stroke_color_def, &c.path_fill_color_def}) {
    if (env.documentIsRgb) convertSearchColorToRGB(*colour, env);
    else convertSearchColorToCMYK(*colour, env);
  }
  // positionOfSlot relies on row_slots matching attribute_ids entry by entry, so the slots are
  // computed again for the loaded list before the rows are laid out.
  computeRowSlots(c);
  layoutCriteriaRows(searchPanel());
  resetLocatedMatches();
  // The eyedroppers depend on the kind too: pickUpObjects changes between the groups and the other
  // selected art.
  updatePanelItemStates();
}

// The scope is a preference and not part of the criteria, so neither the rows nor the history
// change; just the matches found in the old scope are dropped. The range 0 to 3 also turns away
// the -1 of a popup without an active entry.
void panel::onSearchWithinChanged(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  const int32_t within = activeEntryIndex(item);
  if (within < 0 || within > 3 || within == p->prefs.panelSearchWithin) return;
  p->prefs.panelSearchWithin = within;
  resetLocatedMatches();
}

// Serves both arrows and tells them apart by item ID. Shift makes the step 10, cut off at the ends
// of the history: with 25 entries at index 20, Shift-Next gives min(30, 24) = 24, and from index 4
// Shift-Previous gives max(-6, 0) = 0.
void panel::onHistoryStep(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  AppContextScope context(p->pluginRef);
  const auto n = static_cast<int32_t>(p->searches.history.size());
  const int32_t at = p->searches.historyIndex;
  const int32_t step = qxshared::panelitems::shiftKeyDown() ? 10 : 1;
  int32_t next = at;
  if (admItemSuite->GetID(item) == panelitem::kPrevious) {
    if (at > 0) next = (std::max)(at - step, 0);
  } else if (at + 1 < n) {
    next = (std::min)(at + step, n - 1);
  }
  // At either end next still equals at, so the criteria are not loaded again and the edits made
  // since the last step survive.
  if (next != at && next >= 0 && next < n) {
    p->searches.historyIndex = next;
    // The entry is copied: later edits in the panel change the criteria and leave the history
    // entry as it was.
    criteria() = p->searches.history[static_cast<size_t>(next)];
    loadIntoPanel(searchPanel());
    resetLocatedMatches();
  }
  updateHistoryArrows(searchPanel());
}

namespace {
// The art the eyedroppers read: the selected groups for kind Group, else the selected art
// of the kind.
const std::vector<HostArtHandle>& pickUpObjects(const SeekswapPlugin& p) {
  // Both lists are filled by collectSelectionCandidates, which must have run for the present
  // selection. The reference is to the plugin's own list, so the next collection changes its
  // contents.
  return p.searches.panelCriteria.art_kind == kGroupKind ? p.selectedGroups : p.selectionCandidates;
}
}  // namespace

// Fills one row's values from the selected art, then refreshes the panel, drops the located
// matches and renews the item states. The default tracking runs last and gives the return value
// whether or not a pick took place.
ADMBoolean panel::onEyedropper(ADMItemRef item, ADMTrackerRef tracker) {
  if (clickReleased(item, tracker)) {
    SeekswapPlugin* p = plugin();
    AppContextScope context(p->pluginRef);
    SearchCriteria& c = criteria();
    // The item ID gives the slot on screen and not the place in the list: the dropper with ID
    // kFirstEyedropper + 6 belongs to slot 6, whose attribute may be second in attribute_ids. A
    // slot without an attribute gives -1, and nothing is picked up.
    const int32_t k = positionOfSlot(c, admItemSuite->GetID(item) - panelitem::kFirstEyedropper);
    if (k >= 0) {
      if (c.attribute_ids[static_cast<size_t>(k)] == kGeometryAttribute) {
        p->showStatusMessage("Geometry art picked up");
        setStatusText(searchPanel(), "Geometry art picked up");
        if (ADMItemRef status = itemOf(searchPanel(), panelitem::kStatus))
          admItemSuite->Update(status);
      }
      // The selection is collected again here, so the pick reads the art selected at the click and
      // not the lists left by the last state update.
      collectSelectionCandidates(*p);
      PickUpOptions options;
      // The modifier keys are read at the moment of the release: Shift sets force and Alt sets
      // widen, and both can be held together.
      options.force = qxshared::panelitems::shiftKeyDown();
      options.widen = qxshared::panelitems::altKeyDown();
      options.clearance = p->eyedropperClearance;
      pickUpCriteriaFromArt(c, pickUpObjects(*p), c.attribute_ids[static_cast<size_t>(k)], options,
                            matchContextOf(*p));
      loadIntoPanel(searchPanel());
      resetLocatedMatches();
      updatePanelItemStates();
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// Works by slot like the eyedropper: with row_slots {0, 6, 1}, the minus of slot 1 removes list
// position 2. A slot without an attribute changes nothing, so the layout and the located matches
// stay.
ADMBoolean panel::onRemoveAttribute(ADMItemRef item, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kButtonUp) {
    SeekswapPlugin* p = plugin();
    AppContextScope context(p->pluginRef);
    SearchCriteria& c = criteria();
    const int32_t k = positionOfSlot(c, admItemSuite->GetID(item) - panelitem::kFirstMinus);
    if (k >= 0) {
      removeRow(c, k);
      layoutCriteriaRows(searchPanel());
      resetLocatedMatches();
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// A popup stands for one of three cases. Its slot has an attribute, which is replaced; it is an
// empty sub-row, and the attribute goes in after the position kept in the popup's user data; or it
// is an empty main row, and the insertion is made with position -1.
void panel::onAttributeChosen(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  AppContextScope context(p->pluginRef);
  SearchCriteria& c = criteria();
  const int32_t id = admItemSuite->GetID(item);
  // The entry's ID, and not its index, is the attribute number, so the menu's order need not match
  // the numbering. No active entry gives -1, which the range tests below reject.
  const int32_t chosen = activeEntryId(item);
  const int32_t k = positionOfSlot(c, id - panelitem::kFirstPopup);
  if (k >= 0) {
    if (chosen >= 0 && chosen < kAttributeCount &&
        chosen != c.attribute_ids[static_cast<size_t>(k)]) {
      setRowAttribute(c, k, chosen);
      layoutCriteriaRows(searchPanel());
    }
  } else if (chosen >= 0 && chosen < kAttributeCount) {
    if (id >= panelitem::kFirstPopup + kFirstSubSlot) {
      // createRows starts the user data at -1, meaning that no position has been given yet; the
      // insertion is then left out.
      const auto after = static_cast<int32_t>(admItemSuite->GetUserData(item));
      if (after >= 0) insertAttributeRow(c, after, chosen);
    } else {
      insertAttributeRow(c, -1, chosen);
    }
    layoutCriteriaRows(searchPanel());
    updatePanelItemStates();
  }
  resetLocatedMatches();
}

// The common notifier of the value editors and swatches. pickSwatchColor reaches it as well, by
// sending the item a user-changed notification once a colour is chosen.
void panel::onEditorChanged(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  AppContextScope context(p->pluginRef);
  resetLocatedMatches();
  // The item's value goes straight into the live criteria. The result tells whether the change
  // affects the rows; when it does not, the layout is spared.
  if (readPanelItem(searchPanel(), criteria(), admItemSuite->GetID(item)))
    layoutCriteriaRows(searchPanel());
}

// The preference is flipped before layoutPanelBottom runs, because that function reads it to size
// the panel and to show or hide the section. The pictures and tips are the same pairs that
// layoutSeekswapPanel sets when the panel is made.
void panel::onTwirlReplace(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  AppContextScope context(p->pluginRef);
  p->prefs.panelShowReplace = !p->prefs.panelShowReplace;
  const bool shown = p->prefs.panelShowReplace;
  admItemSuite->SetPictureID(item, shown ? 2734 : 2732, nullptr);
  admItemSuite->SetTipString(item, shown ? "Hide the Replace section of the panel"
                                         : "Show the Replace section of the panel");
  layoutPanelBottom(searchPanel());
}

// Preferences and items use different units for the scale: the factor 1 is stored, and 100 percent
// is shown. With both values at their defaults there is nothing left to reset, so the button
// disables itself.
void panel::onResetScaleRotation(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = plugin();
  p->prefs.masterScale = 1;
  p->prefs.masterRotation = 0;
  if (ADMItemRef scale = itemOf(searchPanel(), panelitem::kScale))
    admItemSuite->SetRealValue(scale, 100);
  if (ADMItemRef rotation = itemOf(searchPanel(), panelitem::kRotation))
    admItemSuite->SetRealValue(rotation, 0);
  admItemSuite->Enable(item, false);
}

void panel::onReplaceOptionChanged(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  SeekswapPreferences& prefs = plugin()->prefs;
  const auto checked = [item] { return admItemSuite->GetBooleanValue(item) != 0; };
  switch (admItemSuite->GetID(item)) {
    // The item holds a percentage and the preference a factor: 250 is stored as 2.5. The rotation
    // is stored as shown, in degrees.
    case panelitem::kScale: prefs.masterScale = admItemSuite->GetRealValue(item) / 100; break;
    case panelitem::kRotation: prefs.masterRotation = admItemSuite->GetRealValue(item); break;
    case 917: prefs.retainSize = checked(); break;
    case 918: prefs.retainRotation = checked(); break;
    case 919: prefs.retainAllButGeometry = checked(); break;
    case 920: prefs.retainTransparency = checked(); break;
    case 921:
      prefs.pickFromGroup = checked();
      enableItem(searchPanel(), panelitem::kPickOrder, prefs.pickFromGroup);
      break;
    case panelitem::kPickOrder:
      // Without an active entry activeEntryIndex returns -1; the maximum turns that into the first
      // entry, so no negative index reaches the preferences.
      prefs.pickFromGroupOrder = (std::max)(activeEntryIndex(item), 0);
      break;
    case 924: prefs.replacePositioning = (std::max)(activeEntryIndex(item), 0); break;
    default: break;
  }
  const int32_t id = admItemSuite->GetID(item);
  // The reset button is enabled while either value differs from its default, the same test that
  // layoutSeekswapPanel makes when it creates the button.
  if (id == panelitem::kScale || id == panelitem::kRotation)
    enableItem(searchPanel(), panelitem::kResetScale,
               prefs.masterScale != 1 || prefs.masterRotation != 0);
}

// Opens the host's colour picker for the stroke or fill swatch when the button is released. The
// tracking is aborted before the picker opens, so the swatch does not go on tracking behind it.
ADMBoolean panel::pickSwatchColor(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  if (!clickReleased(item, tracker)) return result;
  admTrackerSuite->Abort(tracker);
  SeekswapPlugin* p = plugin();
  const auto* picker = static_cast<const HostPaintStyleSuite*>(
      p->applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
  if (picker == nullptr) return result;
  AppContextScope context(p->pluginRef);
  SearchCriteria& c = criteria();
  const bool stroke = admItemSuite->GetID(item) == panelitem::kStrokeSwatch;
  // A reference into the criteria, so the colour chosen at the end is stored there directly.
  SearchColor& record = stroke ? c.path_stroke_color_def : c.path_fill_color_def;
  const ColorEnvironment env = colorEnvironment();
  // The picker opens on the swatch colour with the host's tint, or on the colour in the
  // document's colour model.
  HostColor offered{};
  if (record.customColor != nullptr && !isPlaceholder(record.customColor)) {
    offered.kind = colorkind::kCustom;
    // The host counts the tint the other way round: a record tint of 0.25 is offered as 0.75, and
    // full tint 1 as 0.
    offered.c.custom = {record.customColor, 1 - record.tint};
  } else {
    // The conversion works on a copy, so cancelling the picker leaves the stored colour exactly as
    // it was.
    SearchColor copy = record;
    copy.customColor = nullptr;
    const int32_t kind = copy.color.kind;
    // A gradient is offered unchanged. Any other kind must be the three-part colour in an RGB
    // document or the four-part one otherwise, or it is converted first.
    const bool inModel = kind == colorkind::kGradient ||
                         (env.documentIsRgb ? kind == colorkind::kThree : kind == colorkind::kFour);
    if (!inModel) {
      if (env.documentIsRgb) convertSearchColorToRGB(copy, env);
      else convertSearchColorToCMYK(copy, env);
    }
    offered = copy.color;
  }
  // A result of 0 means that no colour was chosen: the record stays, no notification is sent and
  // the located matches remain valid.
  if (picker->DisplayColorPicker(&offered) == 0) return result;
  setSearchColorFromHost(record, offered, true, env);
  admItemSuite->Invalidate(item);
  // The notification brings the change to onEditorChanged, which drops the located matches and
  // reads the item like any other editor.
  admItemSuite->SendNotify(item, qxshared::panelitems::kUserChanged);
  return result;
}

// Changes how the chip is drawn, not what is searched for, so the criteria and the located matches
// are left alone.
ADMBoolean panel::toggleGeometryChipBackground(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  if (!clickReleased(item, tracker)) return result;
  admTrackerSuite->Abort(tracker);
  SeekswapPlugin* p = plugin();
  p->prefs.geometryChipWhite = !p->prefs.geometryChipWhite;
  admItemSuite->Invalidate(item);
  return result;
}

ADMBoolean panel::toggleReplacementBackground(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  if (admTrackerSuite->GetAction(tracker) != kButtonUp) return result;
  admTrackerSuite->Abort(tracker);
  SeekswapPlugin* p = plugin();
  // The preference is a number used as a switch: 0 becomes 1, and any other value goes back to 0.
  p->prefs.replaceArtChipBackground = p->prefs.replaceArtChipBackground == 0 ? 1 : 0;
  admItemSuite->Invalidate(item);
  return result;
}

// Unlike the other trackers here, this one acts on the press and not on the release. It returns 1
// for pointer movement and the remaining actions, and 0 once the press has been handled and the
// tracking aborted.
ADMBoolean panel::trackHelpButton(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kPointerEnters || action == kPointerLeaves) {
    // The user data tells whether the pointer is over the button. Update follows Invalidate so
    // that the new look appears at once.
    admItemSuite->SetUserData(item, action == kPointerEnters ? 1 : 0);
    admItemSuite->Invalidate(item);
    admItemSuite->Update(item);
    return 1;
  }
  if (action != kButtonDown) return 1;
  // The tray's topic first, then the documentation request, as the companion expects.
  qxshared::panelitems::sendHelpTopic(kHelpTopic);
  sendDocsRequest(kHelpTopic);
  admTrackerSuite->Abort(tracker);
  return 0;
}

// Refills three results from the selection: the groups, the art of the searched kind and the
// possible replacement. They are cleared first, so without a document or the art suites callers
// find them empty and not filled with handles from an earlier selection.
void collectSelectionCandidates(SeekswapPlugin& p) {
  p.selectionCandidates.clear();
  p.selectedGroups.clear();
  p.replacementCandidate = nullptr;
  if (!qxshared::documentOpen() || sAIArtSet == nullptr || sAIArt == nullptr) return;
  // Returns the art that has the given attribute. A failed query gives an empty list, which
  // callers treat like an empty selection. The set is disposed of on each path that created it.
  const auto gather = [](int32_t attribute) {
    std::vector<HostArtHandle> art;
    HostArtSet set = nullptr;
    if (sAIArtSet->NewArtSet(&set) != 0) return art;
    const HostMatchingArtSpec spec{hostart::kAny, attribute, attribute};
    if (sAIArtSet->MatchingArtSet(&spec, 1, set) == 0) {
      size_t n = 0;
      sAIArtSet->CountArtSet(set, &n);
      for (size_t i = 0; i < n; ++i) {
        HostArtHandle a = nullptr;
        if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr) art.push_back(a);
      }
    }
    sAIArtSet->DisposeArtSet(&set);
    return art;
  };
  // The groups collected so far, for the ancestor test: a look-up per ancestor, so a
  // selection of n objects costs n times its depth, not n squared.
  std::unordered_set<HostArtHandle> collectedGroups;
  // Knows just the groups collected before this call, so a nested group is left out when an
  // ancestor came earlier in the set.
  const auto insideCollected = [&collectedGroups](HostArtHandle art) {
    HostArtHandle parent = nullptr;
    for (sAIArt->GetArtParent(art, &parent); parent != nullptr;
         sAIArt->GetArtParent(parent, &parent))
      if (collectedGroups.contains(parent)) return true;
    return false;
  };
  for (HostArtHandle art : gather(hostart::kFullySelected)) {
    int16_t type = 0;
    sAIArt->GetArtType(art, &type);
    if (type == hostart::kGroup) {
      if (!insideCollected(art)) {
        p.selectedGroups.push_back(art);
        collectedGroups.insert(art);
      }
      // A group ends here whether it was collected or not, so groups never reach
      // selectionCandidates.
      continue;
    }
    HostBool isLayer = 0;
    sAIArt->IsArtLayerGroup(art, &isLayer);
    if (isLayer || type == hostart::kCompoundPath) continue;
    if (artIsOfKind(p.searches.panelCriteria.art_kind, art)) p.selectionCandidates.push_back(art);
  }
  // The replacement: the one targeted object; with nothing targeted, the one selected
  // object that no other selected object holds.
  std::vector<HostArtHandle> targeted = gather(hostart::kTargeted);
  const auto isLayer = [](HostArtHandle a) {
    HostBool layer = 0;
    return sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer;
  };
  // The fallback reuses the targeted list, so the test for a single object at the end serves both
  // cases.
  if (targeted.empty()) {
    const std::vector<HostArtHandle> selected = gather(hostart::kSelected);
    const std::unordered_set<HostArtHandle> selectedSet(selected.begin(), selected.end());
    for (HostArtHandle a : selected) {
      if (isLayer(a)) continue;
      bool held = false;
      // Layers do not count as holders, or a selected layer would rule out the art on it. With a
      // group and its two paths selected, both paths are held by the group and the group alone
      // remains; with two separate paths both remain, and there is no replacement.
      for (HostArtHandle up = pluginbase::artParent(a); up != nullptr && !held;
           up = pluginbase::artParent(up))
        held = selectedSet.contains(up) && !isLayer(up);
      if (!held) targeted.push_back(a);
    }
  }
  if (targeted.size() == 1 && !isLayer(targeted.front())) p.replacementCandidate = targeted.front();
}

// A hidden panel is skipped; onPanelShown calls this again when the panel appears. The selection
// is collected first, because the eyedroppers and the replacement button below depend on its
// results.
void updatePanelItemStates() {
  SeekswapPlugin* p = plugin();
  ADMDialogRef panel = searchPanel();
  if (p == nullptr || panel == nullptr || !admDialogSuite->IsVisible(panel)) return;
  collectSelectionCandidates(*p);
  // Each row's eyedropper: the selection agrees on what the row would take.
  const SearchCriteria& c = p->searches.panelCriteria;
  const MatchContext context = matchContextOf(*p);
  for (int32_t r = 0; r < 9; ++r) {
    const int32_t k = positionOfSlot(c, r);
    // The short circuit matters: k is -1 for a slot without an attribute and must not index
    // attribute_ids. Such a dropper is disabled.
    enableItem(panel, panelitem::kFirstEyedropper + r,
               k >= 0 && canPickUpAttribute(c, pickUpObjects(*p),
                                            c.attribute_ids[static_cast<size_t>(k)], context));
  }
  // The symbols of the "Instance" row follow the document.
  const auto& ids = p->searches.panelCriteria.attribute_ids;
  if (std::find(ids.begin(), ids.end(), 47) != ids.end()) {
    // The list is filled before the entry is selected, since refilling would replace the entries.
    fillSymbolList(panel, p->searches.panelCriteria);
    selectSymbolEntry(panel, p->searches.panelCriteria);
  }
  // The selection offers a replacement when one object is targeted.
  enableItem(panel, panelitem::kUseSelection, p->replacementCandidate != nullptr);
  // The operations work on a document.
  const bool open = qxshared::documentOpen();
  // Relies on the operation buttons having consecutive IDs from kLocate to kHide. Without a find
  // procedure they stay disabled even when a document is open.
  for (int32_t id = panelitem::kLocate; id <= panelitem::kHide; ++id)
    if (ADMItemRef button = itemOf(panel, id)) {
      admItemSuite->Enable(button, open && findProcedureSet());
      admItemSuite->Invalidate(button);
    }
}

}  // namespace seekswap
