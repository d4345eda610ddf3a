// The operation buttons of the search panel over the located list.
#include "seekswap/find/FindMatchingArt.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "QXDM/ADMSuites.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/artkit/ArtWalks.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/match/ArtMatching.h"
#include "seekswap/panel/SearchPanel.h"
#include "seekswap/select/SelectAction.h"

namespace seekswap {

namespace {

constexpr const char* kFindTopic = "skw1:6fadebc5-dec2-4aa4-bebe-b6149faa57a6";
// The four ids stay consecutive and in this order because item - kSelect indexes kTexts: 903 - 901
// = 2 picks the Remove texts.
constexpr int32_t kSelect = 901, kAdd = 902, kRemove = 903, kDelete = 904;
constexpr int32_t kDialogOK = 1;

constexpr const char* kScopeNames[] = {"Document", "Current Artboard", "Current Layer",
                                       "Selection"};

// The report strings are printf formats whose arguments findReport supplies: reportRandom takes
// the acted count, the plural ending and the matched count, report just a count and the ending. A
// changed format needs its snprintf call changed with it.
struct OperationTexts {
  const char* undoRandom;
  const char* undo;
  const char* reportRandom;
  const char* report;
};
// Items 901..904 in order.
constexpr OperationTexts kTexts[] = {
    {"Select Matching Art (Random)", "Select Matching Art", "%zd object%s (of %zd) selected",
     "%zd object%s selected"},
    {"Add Matching Art to Selection (Random)", "Add Matching Art to Selection",
     "%zd object%s (of %zd) added to selection", "%zd object%s added to selection"},
    {"Remove Matching Art from Selection (Random)", "Remove Matching Art from Selection",
     "%zd object%s (of %zd) removed from selection", "%zd object%s removed from selection"},
    {"Delete Matching Art (Random)", "Delete Matching Art", "%zd object%s (of %zd) deleted",
     "%zd object%s deleted"},
};

const char* plural(size_t n) { return n >= 2 ? "s" : ""; }

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return art != nullptr && sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer;
}

bool isPluginArt(HostArtHandle art) { return pluginbase::artType(art) == hostart::kPluginGroup; }

// Null stands for a missing suite as well as a failed call. hideOthers then passes over the
// object, while the selection loop falls back to the plug-in group itself.
HostArtHandle editArtOf(HostArtHandle art) {
  HostArtHandle edit = nullptr;
  if (sAIPluginGroup == nullptr || sAIPluginGroup->GetPluginArtEditArt(art, &edit) != 0)
    return nullptr;
  return edit;
}

// Handles the host no longer knows (art deleted since the search) are never used.
void dropDeadArt(SeekswapPlugin& p) {
  auto& list = p.locatedArt;
  // The order of the surviving handles is kept, since Locate steps through the list by index.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](HostArtHandle a) { return !sAIArt->ValidArt(a, 1); }),
             list.end());
  const auto n = static_cast<int32_t>(list.size());
  // Keeps the position inside the shortened list: position 4 with 3 handles left becomes 2, and an
  // empty list gives 0.
  if (p.locatedPosition >= n) p.locatedPosition = n > 0 ? n - 1 : 0;
}

// Sets or clears the selection on the object and on the leaf art collected below it. The attribute
// is passed as the mask too, so the value 0 clears that bit and leaves the others alone.
void setSelected(HostArtHandle art, bool on) {
  const int32_t value = on ? hostart::kSelected : 0;
  sAIArt->SetArtUserAttr(art, hostart::kSelected, value);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle leaf : leaves) sAIArt->SetArtUserAttr(leaf, hostart::kSelected, value);
}

// Disposes only art that no other listed object holds: disposing a group takes its
// members with it.
void deleteListed(const std::vector<HostArtHandle>& chosen) {
  const std::unordered_set<HostArtHandle> listed(chosen.begin(), chosen.end());
  std::vector<HostArtHandle> roots;
  for (HostArtHandle a : chosen) {
    bool inside = false;
    // Climbs to the top of the tree, not just to the direct parent. If a group and a path deep
    // inside it are both chosen, the path finds the group among its ancestors and the group alone
    // becomes a root.
    for (HostArtHandle up = pluginbase::artParent(a); up != nullptr && !inside;
         up = pluginbase::artParent(up))
      inside = listed.count(up) != 0;
    if (!inside) roots.push_back(a);
  }
  // Validity is tested again right before disposal, because a handle may have stopped being valid
  // while earlier roots were disposed.
  for (HostArtHandle a : roots)
    if (sAIArt->ValidArt(a, 1)) sAIArt->DisposeArt(a);
}

HostRealRect locateBounds(HostArtHandle art, const MatchContext& context) {
  return matchingBounds(art, context);
}

void centreViewOn(HostArtHandle art, const HostRealRect& r) {
  if (sAIDocumentView == nullptr) return;
  HostRealPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  HostRealPoint current{};
  const bool horizontal = isHorizontalRulerGuide(art), vertical = isVerticalRulerGuide(art);
  // A ruler guide has a meaningful position on one axis only, so the view keeps its present centre
  // on the other: a horizontal guide moves the view up or down but not sideways. If the present
  // centre can't be read, the middle of the bounds is used on both axes.
  if ((horizontal || vertical) && sAIDocumentView->GetDocumentViewCenter(nullptr, &current) == 0) {
    if (horizontal) centre.h = current.h;
    else centre.v = current.v;
  }
  sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
}

void recordSelectAction(const SeekswapPlugin& p, bool random) {
  const SearchCriteria& c = p.searches.panelCriteria;
  HostBool recording = 0;
  // The recorded block carries a kind, a scope and a fraction but no attribute rows, so a search
  // that has such rows is not recorded. A failed query of the record mode counts as not recording.
  if (!c.attribute_ids.empty() || sAIActionManager == nullptr ||
      sAIActionManager->InRecordMode(&recording) != 0 || !recording)
    return;
  HostActionParamValue block = nullptr;
  if (sAIActionManager->NewActionParamValue(&block) != 0 || block == nullptr) return;
  const int32_t kind = c.art_kind;
  // The clamp keeps the index within the four entries of kScopeNames.
  const int32_t scope = std::clamp(p.prefs.panelSearchWithin, 0, 3);
  // A kind outside the table takes the name of entry 0, while the number written under "kndc"
  // stays as it is.
  const std::string kindName(kind >= 0 && kind < kArtKindCount
                                 ? artKindNames[static_cast<size_t>(kind)]
                                 : artKindNames[0]);
  sAIActionManager->SetString(block, hostActionCode("cmnd"), "");
  sAIActionManager->SetInteger(block, hostActionCode("code"), 1);
  sAIActionManager->SetInteger(block, hostActionCode("kndc"), kind);
  sAIActionManager->SetString(block, hostActionCode("kind"), kindName.c_str());
  sAIActionManager->SetInteger(block, hostActionCode("scha"), scope);
  sAIActionManager->SetString(block, hostActionCode("schs"), kScopeNames[scope]);
  // The preference is a fraction and the action stores per cent, so 0.25 is written as 25. A step
  // that is not random writes 100.
  sAIActionManager->SetUnitReal(block, hostActionCode("rndf"), hostActionCode("#Prc"),
                                random ? p.prefs.addRemoveRandomValue * 100.0 : 100.0);
  // The fraction means something only when the step plays in random mode.
  sAIActionManager->SetValueVisible(block, hostActionCode("rndf"), random ? 1 : 0);
  sAIActionManager->RecordActionEvent(kSelectAction, 0, block);
  // The block was created here, so it is released here once the event has been recorded.
  sAIActionManager->DeleteActionParamValue(block);
}

// Works by exclusion: it gathers what must stay visible (the listed art, its ancestors and, for
// some kinds, its contents), then hides the rest of the document's art. The listed art's own
// attributes are not touched.
void hideOthers(SeekswapPlugin& p) {
  const int32_t kind = p.searches.panelCriteria.art_kind;
  const std::unordered_set<HostArtHandle> listed(p.locatedArt.begin(), p.locatedArt.end());
  // Ancestors of listed art inside a group of the user's stay shown, or the art would hide
  // with them.
  std::unordered_set<HostArtHandle> ancestors;
  for (HostArtHandle a : p.locatedArt) {
    if (!pluginbase::isInsideGroup(a)) continue;
    for (HostArtHandle up = pluginbase::artParent(a); up != nullptr; up = pluginbase::artParent(up))
      ancestors.insert(up);
  }
  std::unordered_set<HostArtHandle> protectedArt;
  // For these kinds the listed object is a container. Its leaf art is not in the list itself, so
  // without this set the members would be hidden and the container would show nothing.
  const bool protects = kind == kGroupKind || kind >= kBlendKind;
  if (protects) {
    for (HostArtHandle a : p.locatedArt) {
      HostArtHandle base = a;
      // The contents of plug-in art hang below its edit art, so the leaves are collected from
      // there and the edit art is protected as well.
      if (isPluginArt(a)) {
        base = editArtOf(a);
        if (base == nullptr) continue;
        protectedArt.insert(base);
      }
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(base, leaves);
      protectedArt.insert(leaves.begin(), leaves.end());
    }
  }
  std::vector<HostArtHandle> all;
  HostArtHandle* matches = nullptr;
  int32_t count = 0;
  const HostMatchingArtSpec spec{hostart::kAny, 0, 0};
  if (sAIMatchingArt->GetMatchingArt(&spec, 1, &matches, &count) == 0 && matches != nullptr) {
    // The handles are copied before the host's block is disposed, and a negative count is treated
    // as 0. If the call fails, the vector stays empty and nothing is hidden.
    all.assign(matches, matches + (std::max)(count, 0));
    if (sAIBlock) sAIBlock->DisposeBlock(matches);
  }
  std::vector<HostArtHandle> hide;
  InheritedStates states;
  for (HostArtHandle a : all) {
    // Layer groups are left out because hiding one would take the whole layer with it, listed art
    // included.
    if (states.hidden(a) || isLayerGroup(a) || listed.count(a) || ancestors.count(a) ||
        protectedArt.count(a))
      continue;
    hide.push_back(a);
  }
  // Attributes change only after every object has been judged, so no answer from states can depend
  // on a hide made in this pass.
  for (HostArtHandle a : hide) sAIArt->SetArtUserAttr(a, hostart::kHidden, hostart::kHidden);
}

// Adds the panel's criteria as the newest entry and makes it the current one. Repeating the search
// at the current index adds nothing; an equal entry elsewhere in the history does not prevent the
// addition.
void appendToHistory(SeekswapPlugin& p) {
  auto& h = p.searches.history;
  const SearchCriteria& c = p.searches.panelCriteria;
  const auto at = static_cast<size_t>((std::max)(p.searches.historyIndex, 0));
  if (!h.empty() && at < h.size() && h[at] == c) return;
  // Room is made before the push, so the history ends at or below its capacity, which is at least
  // 1. After the preference drops to 4, a history of 10 loses its 7 oldest entries and the new one
  // makes 4.
  const auto capacity = static_cast<size_t>((std::max)(p.prefs.artSearchHistorySize, 1));
  while (h.size() >= capacity) h.erase(h.begin());
  h.push_back(c);
  p.searches.historyIndex = static_cast<int32_t>(h.size()) - 1;
  if (ADMDialogRef panel = searchPanel()) {
    if (ADMItemRef prev = admDialogSuite->GetItem(panel, panelitem::kPrevious))
      admItemSuite->Enable(prev, p.searches.historyIndex != 0);
    // The new entry is the last one, so there is nothing to step forward to.
    if (ADMItemRef next = admDialogSuite->GetItem(panel, panelitem::kNext))
      admItemSuite->Enable(next, false);
  }
}

}  // namespace

void showStatus(SeekswapPlugin& p, const std::string& text) {
  p.showStatusMessageUntilChanged(text);
  if (ADMDialogRef panel = searchPanel()) {
    if (ADMItemRef status = admDialogSuite->GetItem(panel, panelitem::kStatus)) {
      admItemSuite->SetText(status, text.c_str());
      admItemSuite->Update(status);
    }
  }
}

MatchContext currentMatchContext() {
  // With a running plug-in its scale and preferences apply. Without one, the defaults of
  // MatchContext stand and just the colour model is read from the document, counting as not RGB
  // when that fails.
  if (SeekswapPlugin* p = seekswapPlugin()) return matchContextOf(*p);
  MatchContext m;
  int16_t model = 0;
  m.colors.documentIsRgb =
      sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0 && model == 1;
  return m;
}

// Builds a matcher for a single object. searchMatchingArt keeps one matcher for its whole run
// instead, which reuses the entry lists from art to art.
bool artMatchesCriteria(const SearchCriteria& c, HostArtHandle art) {
  ArtMatcher matcher(currentMatchContext());
  return matcher.matches(c, art);
}

// Appends to the list without clearing it, so a caller that wants a fresh result empties it first.
// Out-of-range values go to the nearest valid one: a kind of -1 searches as kind 0.
void collectArtOfKind(std::vector<HostArtHandle>& list, int32_t kind, int32_t scope) {
  SelectRequest request;
  request.kind = std::clamp(kind, 0, kArtKindCount - 1);
  request.scope = std::clamp(scope, 0, 3);
  if (SeekswapPlugin* p = seekswapPlugin())
    request.ignoreGuidesForAnyKind = p->prefs.ignoreGuidesForArtKindAny;
  const std::vector<HostArtHandle> found = selectCandidates(request);
  list.insert(list.end(), found.begin(), found.end());
}

void searchMatchingArt(SeekswapPlugin& p) {
  p.locatedArt.clear();
  const SearchCriteria& c = p.searches.panelCriteria;
  if (c.art_kind >= 0 && c.art_kind < kArtKindCount)
    p.searches.lastUsed[static_cast<size_t>(c.art_kind)] = c;
  // Without attribute rows the kind and scope decide alone, so the candidates go straight into the
  // list and no matcher is needed.
  if (c.attribute_ids.empty()) {
    collectArtOfKind(p.locatedArt, c.art_kind, p.prefs.panelSearchWithin);
  } else {
    std::vector<HostArtHandle> candidates;
    collectArtOfKind(candidates, c.art_kind, p.prefs.panelSearchWithin);
    ArtMatcher matcher(currentMatchContext());
    for (HostArtHandle a : candidates)
      if (matcher.matches(c, a)) p.locatedArt.push_back(a);
  }
  // An empty result is valid too, so a following Locate reuses it. The bounds belonged to the
  // former list, and with stepping off the next plain Locate starts at an end of the list.
  p.locatedValid = true;
  p.locatedPosition = 0;
  p.locatedArtBounds.clear();
  p.locateStepping = false;
}

std::string findReport(int32_t item, size_t acted, size_t matched, bool random, bool shift,
                       int32_t position) {
  char buffer[256];
  if (matched == 0) return "No objects found";
  if (item == panelitem::kLocate) {
    if (shift)
      std::snprintf(buffer, sizeof buffer, "%zd object%s located", matched, plural(matched));
    else std::snprintf(buffer, sizeof buffer, "Object %d of %zd located", position + 1, matched);
  } else if (item == panelitem::kHide) {
    std::snprintf(buffer, sizeof buffer, shift ? "%zd object%s revealed" : "%zd object%s hidden",
                  matched, plural(matched));
  } else {
    // Locate and Hide are handled above, so the item must be 901 to 904 here; another id would
    // index outside kTexts.
    const OperationTexts& t = kTexts[item - kSelect];
    if (random) std::snprintf(buffer, sizeof buffer, t.reportRandom, acted, plural(acted), matched);
    else std::snprintf(buffer, sizeof buffer, t.report, matched, plural(matched));
  }
  return buffer;
}

// Runs one button: checks the id and scope, refreshes the list, acts on it, then reports, names
// the undo step and updates the marks and history. The returned text is empty when the id is out
// of range, the scope is not confirmed or the fraction dialog is not accepted.
std::string runFindOperation(SeekswapPlugin& p, int32_t item, bool shift, bool alt) {
  if (item < panelitem::kLocate || item > panelitem::kHide) return {};
  qxshared::panelitems::sendHelpTopic(kFindTopic);
  if (!confirmSearchScope(p)) return {};
  // Locate steps through a list that is still valid, dropping dead handles first. The other
  // buttons search afresh, as the criteria or the document may have changed.
  const bool newSearch = !(item == panelitem::kLocate && p.locatedValid);
  if (newSearch) searchMatchingArt(p);
  else dropDeadArt(p);

  auto& list = p.locatedArt;
  // Counted now because list refers to the plug-in's own list, which Delete empties before the
  // report is made.
  const size_t n = list.size();
  const MatchContext context = currentMatchContext();
  size_t acted = n;
  bool random = false;
  const char* undoName = nullptr;

  if (item == panelitem::kLocate) {
    if (n != 0) {
      p.locatedArtBounds.clear();
      const auto last = static_cast<int32_t>(n) - 1;
      HostRealRect target{};
      if (shift) {
        for (HostArtHandle a : list) p.locatedArtBounds.push_back(locateBounds(a, context));
        target = unionOfRects(p.locatedArtBounds);
        // After a new search the position goes to the end, while a reused list keeps its place in
        // the stepping.
        if (newSearch) p.locatedPosition = last;
      } else {
        // The first step after a search lands on the first object, or on the last with alt. Later
        // steps wrap round: with 3 objects the positions run 0, 1, 2, 0, and alt goes from 0 to 2.
        if (!p.locateStepping) {
          p.locatedPosition = alt ? last : 0;
          p.locateStepping = true;
        } else if (alt) {
          p.locatedPosition = p.locatedPosition <= 0 ? last : p.locatedPosition - 1;
        } else {
          p.locatedPosition = p.locatedPosition >= last ? 0 : p.locatedPosition + 1;
        }
        target = locateBounds(list[static_cast<size_t>(p.locatedPosition)], context);
        p.locatedArtBounds.push_back(target);
      }
      if (p.prefs.centerViewOnLocate)
        centreViewOn(list[static_cast<size_t>(p.locatedPosition)], target);
      // A new search has its marks redrawn at the end of this function, so just the reused list
      // needs it here.
      if (!newSearch) p.invalidateLocatedArt(p.documentView);
    }
  } else if (item == panelitem::kHide) {
    if (shift) hideOthers(p);
    else
      for (HostArtHandle a : list) sAIArt->SetArtUserAttr(a, hostart::kHidden, hostart::kHidden);
    undoName = shift ? "Reveal Matching Art" : "Hide Matching Art";
  } else {
    if (item == kSelect) sAIMatchingArt->DeselectAll();
    random = alt;
    if (shift && alt && runRandomFractionDialog(p.pluginRef) != kDialogOK) return {};
    std::vector<HostArtHandle> chosen;
    for (HostArtHandle a : list) {
      // Each object is drawn for separately, so the number chosen varies around the fraction. With
      // 0.25, a draw of 0.2 keeps the object and 0.3 skips it.
      if (random && p.random.uniformDraw() > p.prefs.addRemoveRandomValue) continue;
      chosen.push_back(a);
    }
    acted = chosen.size();
    if (item == kDelete) {
      deleteListed(chosen);
      // The deleted art's handles would be dead in the list.
      list.clear();
      // Makes the next Locate search again instead of stepping through the emptied list.
      p.locatedValid = false;
      p.locatedPosition = 0;
    } else {
      for (HostArtHandle a : chosen) {
        HostArtHandle target = a;
        if (isPluginArt(a))
          if (HostArtHandle edit = editArtOf(a)) target = edit;
        setSelected(target, item != kRemove);
      }
      if (!p.prefs.selectionChangesUndoable && sAIUndo) sAIUndo->SetSilent(1);
    }
    if (item == kSelect) recordSelectAction(p, random);
    const OperationTexts& t = kTexts[item - kSelect];
    undoName = random ? t.undoRandom : t.undo;
  }

  const std::string text = findReport(item, acted, n, random, shift, p.locatedPosition);
  // Locate leaves undoName null because it changes no art, and a search without matches has
  // nothing to name.
  if (n != 0 && undoName != nullptr) pluginbase::setUndoRedoNames(undoName);
  showStatus(p, text);
  if (newSearch) {
    // For buttons other than Locate the bounds are empty by now, so this redraw takes the former
    // marks off the canvas.
    p.invalidateLocatedArt(p.documentView);
    appendToHistory(p);
  }
  return text;
}

void findMatchingArt(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling runs for every notification; the operation starts only for a completed
  // user change. The button's own id selects the operation, so one procedure can serve them all.
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0) return;
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  AppContextScope context(p->pluginRef);
  runFindOperation(*p, admItemSuite->GetID(item), qxshared::panelitems::shiftKeyDown(),
                   qxshared::panelitems::altKeyDown());
}

void installFind(SeekswapPlugin& p) {
  setFindProcedure(findMatchingArt);
  // The hook holds p by reference, so the plug-in object must outlive it.
  p.hooks.drawLocatedArt = [&p](HostAnnotatorMessage& m) { return drawLocatedArt(p, m); };
}

}  // namespace seekswap
