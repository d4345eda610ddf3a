// The layer comp commands and their bookkeeping. Every change of the list is stored in the
// document and names the host's undo step.
#include "tracewise/layer_comps/LayerCompCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {
namespace {

// Runs the layer comp commands on one shared state, the list of comps plus the panel's selected
// rows and the cycle list. A command changes that list in memory, writes the whole list to the
// document, then redraws the panel through the UI callbacks and names the undo step. Applying a
// comp marks it as the only current one; the host's layer and view notices later clear that mark
// once the document no longer matches. Before a comp replaces a state that belongs to no comp,
// that state is remembered per document so that it can be restored.
constexpr double kZoomTolerance = 0.0001, kCentreTolerance = 0.001;
constexpr size_t kLongestDuplicable = 59, kLongestDuplicate = 64;
constexpr const char* kTooLongToCopy = "Can't copy the layer comp. The name would become too long.";

void nameUndo(const char* name) {
  if (sAIUndo != nullptr) pluginbase::setUndoRedoNames(name);
}

std::u16string nameText(const LayerComp& c) { return std::u16string(c.name.data()); }

// Zeroing the whole array first keeps a terminator behind the name, because at most 63 units are
// copied into the 65. `nameText` reads up to that first zero, so nothing of a longer earlier name
// may stay behind.
void setName(LayerComp& c, const std::u16string& name) {
  c.name.fill(0);
  std::copy_n(name.begin(), (std::min)(name.size(), kLayerCompNameUnits), c.name.begin());
}

// Widens byte by byte, which is right only for plain ASCII such as the generated "Layer Comp 3" or
// a number.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// True only when both zoom and centre were read, so callers never act on half a view.
bool readView(double& zoom, HostRealPoint& centre) {
  return sAIDocumentView != nullptr && sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom) == 0 &&
         sAIDocumentView->GetDocumentViewCenter(nullptr, &centre) == 0;
}

// When the view can't be read the record keeps the zoom and centre it had, which for a new comp
// are the defaults 1.0 and 0, 0.
void readViewInto(LayerComp& c) {
  double zoom = 1;
  HostRealPoint centre{};
  if (!readView(zoom, centre)) return;
  c.zoom = zoom;
  c.centerX = centre.h;
  c.centerY = centre.v;
}

HostDocumentHandle currentDocument() {
  HostDocumentHandle d = nullptr;
  if (sAIDocument == nullptr || sAIDocument->GetDocument(&d) != 0) return nullptr;
  return d;
}

// The view differs from what a comp captures by more than the tolerances.
bool viewDiffers(const LayerComp& c, double zoom, const HostRealPoint& centre) {
  // Only the parts the comp captures count, so a comp that captures neither never differs. With a
  // captured zoom of 1.0, a view at 1.00005 still matches and one at 1.0002 does not.
  return (c.capturesCenter && (std::fabs(centre.h - c.centerX) > kCentreTolerance ||
                               std::fabs(centre.v - c.centerY) > kCentreTolerance)) ||
         (c.capturesZoom && std::fabs(zoom - c.zoom) > kZoomTolerance);
}

}  // namespace

bool nameEndsWithCopySuffix(const std::u16string& name) {
  const std::u16string copy = u" copy";
  const size_t n = name.size();
  // More than 5 units are required, so a name that is nothing but " copy" has no base and does not
  // count.
  if (n > 5 && name.compare(n - 5, 5, copy) == 0) return true;
  // Just one digit from 1 to 9 is recognised after the suffix: "Sky copy 12" has a '1' where the
  // space should be, so its duplicate becomes "Sky copy 12 copy".
  if (n <= 7 || name[n - 2] != u' ' || name[n - 1] < u'1' || name[n - 1] > u'9') return false;
  const size_t at = name.rfind(copy);
  // The last " copy" must end right at the space before the digit. In "Sky copy 3" it starts at 3
  // and ends at 8, which is the length 10 less 2.
  return at != std::u16string::npos && at + copy.size() == n - 2;
}

int64_t LayerCompCommands::currentLayerCompIndex() const {
  if (s_.layerComps.empty()) return -2;
  for (size_t i = 0; i < s_.layerComps.size(); ++i)
    if (s_.layerComps[i].isCurrent) return static_cast<int64_t>(i);
  return -1;
}

void LayerCompCommands::makeOnlyCurrent(size_t index) {
  for (size_t i = 0; i < s_.layerComps.size(); ++i) s_.layerComps[i].isCurrent = i == index;
}

// An index past the end is ignored, which playback of a recorded index relies on when the list has
// become shorter.
void LayerCompCommands::setCurrentLayerComp(size_t index) {
  if (index >= s_.layerComps.size()) return;
  makeOnlyCurrent(index);
  // Must be set before `apply`: the visibility changes bring a layer-options notice, and
  // `onLayerOptions` would otherwise take away the mark just given.
  s_.ignoreNextLayerOptions = true;
  s_.layerComps[index].apply();
  store();
  call(ui_.redrawList);
  nameUndo("Apply QX Layer Comp");
}

// Stores only when a mark was really removed, so notices that arrive with no comp current leave
// the document alone.
void LayerCompCommands::clearCurrentLayerComp() {
  bool was = false;
  for (LayerComp& c : s_.layerComps) {
    was = was || c.isCurrent;
    c.isCurrent = 0;
  }
  if (!was) return;
  store();
  call(ui_.redrawList);
}

void LayerCompCommands::captureLastDocumentState() {
  LayerComp last;
  last.captureLayerStates();
  // Both capture marks are set whatever the user chose for the comps, as a restore brings back
  // zoom and centre as well as visibility.
  last.capturesCenter = 1;
  last.capturesZoom = 1;
  readViewInto(last);
  s_.lastDocumentStates[currentDocument()] = std::move(last);
}

// The marks are cleared and stored even when no state is remembered for this document; view and
// layers then stay as they are.
void LayerCompCommands::restoreLastDocumentState() {
  for (LayerComp& c : s_.layerComps) c.isCurrent = 0;
  store();
  nameUndo("Restore Last Document State");
  auto it = s_.lastDocumentStates.find(currentDocument());
  if (it == s_.lastDocumentStates.end()) return;
  const LayerComp& last = it->second;
  if (sAIDocumentView != nullptr) {
    sAIDocumentView->SetDocumentViewZoom(nullptr, last.zoom);
    const HostRealPoint c{last.centerX, last.centerY};
    sAIDocumentView->SetDocumentViewCenter(nullptr, &c);
  }
  const HostLayerSuite* layers = layerCompSuites().layers;
  if (layers == nullptr) return;
  for (HostLayerHandle l : listLayersPreorder()) {
    LayerId id{};
    const bool has = readLayerId(l, id);
    // A layer without an identifier, or one whose identifier was not among the visible ones at
    // capture, such as a layer added since, is hidden. Identifiers are compared as text up to
    // their terminator.
    const bool shown =
        has && std::any_of(last.layerIds.begin(), last.layerIds.end(),
                           [&](const LayerId& x) { return std::string(x.data()) == id.data(); });
    layers->SetLayerVisible(l, shown);
  }
}

// Answers true only when it took the mark away, and in that case the list has already been stored;
// `editSelectedLayerComp` uses this to avoid a second write.
bool LayerCompCommands::checkCurrentLayerCompView() {
  const int64_t c = currentLayerCompIndex();
  if (c < 0) return false;
  const LayerComp& comp = s_.layerComps[static_cast<size_t>(c)];
  if (!comp.capturesCenter && !comp.capturesZoom) return false;
  double zoom = 1;
  HostRealPoint centre{};
  if (!readView(zoom, centre) || !viewDiffers(comp, zoom, centre)) return false;
  clearCurrentLayerComp();
  return true;
}

// The order matters: the comps are reloaded from the document, then duplicate identifiers are
// repaired, and only then are the layers compared with the current comp, since the comparison goes
// by identifier.
void LayerCompCommands::refreshLayerCompsPanel() {
  int32_t count = 0;
  if (sAIDocumentList == nullptr || sAIDocumentList->Count(&count) != 0 || count <= 0) {
    call(ui_.disableControls);
    call(ui_.redrawList);
    return;
  }
  reloadLayerComps(s_);
  repairDuplicateLayerIds(s_);
  const int64_t c = currentLayerCompIndex();
  bool changed = false;
  if (c >= 0) {
    LayerComp now;
    now.captureLayerStates();
    const auto& ids = s_.layerComps[static_cast<size_t>(c)].layerIds;
    // The lists are compared in order, so moving a visible layer above another ends the match just
    // as hiding one does.
    const bool same = now.layerIds.size() == ids.size() &&
                      std::equal(ids.begin(), ids.end(), now.layerIds.begin(),
                                 [](const LayerId& a, const LayerId& b) {
                                   return std::string(a.data()) == b.data();
                                 });
    if (!same) {
      clearCurrentLayerComp();
      changed = true;
    }
  }
  const std::vector<bool> broken = brokenComps(s_.layerComps);
  for (size_t k = 0; k < s_.layerComps.size(); ++k) {
    const int32_t b = broken[k] ? 1 : 0;
    // `changed` gathers any warning that flips in either direction, on top of a cleared mark, and
    // must be worked out before the old value is overwritten.
    changed = changed || b != s_.layerComps[k].isBroken;
    s_.layerComps[k].isBroken = b;
  }
  call(ui_.redrawList);
  // A notice alone leaves the document as it was: the list is stored only when a mark or
  // a warning changed.
  if (changed) store();
  call(ui_.updateControls);
}

bool LayerCompCommands::layerCompNameExists(const std::u16string& name) const {
  return std::any_of(s_.layerComps.begin(), s_.layerComps.end(),
                     [&](const LayerComp& c) { return nameText(c) == name; });
}

// Removes the first match only and does not store; the caller does that once its whole change is
// made.
void LayerCompCommands::deleteLayerCompByName(const std::u16string& name) {
  auto it = std::find_if(s_.layerComps.begin(), s_.layerComps.end(),
                         [&](const LayerComp& c) { return nameText(c) == name; });
  if (it != s_.layerComps.end()) s_.layerComps.erase(it);
}

bool LayerCompCommands::newLayerComp() {
  // Reseeded before the dialog and the capture, because `captureLayerStates` may have to make
  // identifiers for layers that have none.
  if (s_.kissDraw) s_.layerIdGenerator.seed(s_.kissDraw());
  LayerCompNameRequest request;
  // Proposes the lowest free number: with "Layer Comp 1" and "Layer Comp 3" in the list the
  // proposal is "Layer Comp 2".
  for (unsigned u = 1;; ++u) {
    char text[32];
    std::snprintf(text, sizeof text, "Layer Comp %u", u);
    request.proposed = ascii(text);
    if (!layerCompNameExists(request.proposed)) break;
  }
  if (!ui_.nameDialog || !ui_.nameDialog(request)) return false;
  // An entered name that is already taken replaces that comp: the old one goes and the new one is
  // added at the end of the list, not in its place.
  if (layerCompNameExists(request.entered)) deleteLayerCompByName(request.entered);
  for (LayerComp& c : s_.layerComps) c.isCurrent = 0;
  LayerComp comp;
  setName(comp, request.entered);
  comp.captureLayerStates();
  comp.isCurrent = 1;
  comp.capturesCenter = request.capturesCenter;
  comp.capturesZoom = request.capturesZoom;
  // Zoom and centre are recorded even when their boxes are off, so switching them on later in the
  // edit dialog has values to work with.
  readViewInto(comp);
  s_.layerComps.push_back(std::move(comp));
  call(ui_.rebuildEntries);
  s_.selection = {s_.layerComps.size() - 1};
  if (ui_.selectRows) ui_.selectRows(s_.selection);
  call(ui_.redrawList);
  store();
  call(ui_.updateControls);
  nameUndo("Create QX Layer Comp");
  return true;
}

void LayerCompCommands::duplicateLayerComp() {
  if (s_.selection.size() != 1 || s_.selection[0] >= s_.layerComps.size()) return;
  const LayerComp& source = s_.layerComps[s_.selection[0]];
  const std::u16string n = nameText(source);
  auto refuse = [&] {
    if (ui_.alert) ui_.alert(kTooLongToCopy);
  };
  if (n.size() > kLongestDuplicable) return refuse();
  std::u16string base, chosen;
  // A name already ending in the suffix is numbered on from its base, and the first free number
  // wins: "Sky copy 3" gives the base "Sky copy" and tries "Sky copy 1" first. A plain "Sky"
  // becomes "Sky copy", and "Sky copy 1" if that is taken.
  if (nameEndsWithCopySuffix(n)) {
    const size_t len = n.size();
    base = len >= 7 && n[len - 2] == u' ' && n.compare(len - 7, 5, u" copy") == 0
               ? n.substr(0, len - 2)
               : n;
  } else {
    base = n + u" copy";
    if (!layerCompNameExists(base)) chosen = base;
  }
  for (unsigned u = 1; chosen.empty(); ++u) {
    const std::u16string c = base + u" " + ascii(std::to_string(u));
    if (c.size() > kLongestDuplicate) return refuse();
    if (!layerCompNameExists(c)) chosen = c;
  }
  // Copied out before the list grows, because `push_back` may move the elements and leave `source`
  // dangling.
  LayerComp copy = source;
  setName(copy, chosen);
  copy.isCurrent = 0;
  s_.layerComps.push_back(std::move(copy));
  call(ui_.rebuildEntries);
  store();
  s_.selection = {s_.layerComps.size() - 1};
  if (ui_.selectRows) ui_.selectRows(s_.selection);
  call(ui_.redrawList);
  nameUndo("Duplicate Layer Comp");
}

void LayerCompCommands::editSelectedLayerComp() {
  if (s_.selection.size() != 1 || s_.selection[0] >= s_.layerComps.size()) return;
  // An index rather than a reference, since erasing a comp of the same name below shifts the
  // elements.
  size_t e = s_.selection[0];
  const int32_t centreBefore = s_.layerComps[e].capturesCenter,
                zoomBefore = s_.layerComps[e].capturesZoom;
  std::u16string entered;
  if (!ui_.editDialog || !ui_.editDialog(s_.layerComps[e], entered)) return;
  const bool flagsChanged = s_.layerComps[e].capturesCenter != centreBefore ||
                            s_.layerComps[e].capturesZoom != zoomBefore;
  bool renamed = false;
  if (entered != nameText(s_.layerComps[e])) {
    for (size_t i = 0; i < s_.layerComps.size(); ++i) {
      if (i != e && nameText(s_.layerComps[i]) == entered) {
        s_.layerComps.erase(s_.layerComps.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing an earlier comp moves the edited one down a row: with e = 3 and the namesake at
        // 1, the edited comp is now at 2.
        if (i < e) --e;
        break;
      }
    }
    setName(s_.layerComps[e], entered);
    call(ui_.rebuildEntries);
    s_.selection = {e};
    if (ui_.selectRows) ui_.selectRows(s_.selection);
    call(ui_.redrawList);
    renamed = true;
  }
  if (!renamed && !flagsChanged) return;
  // A capture box just switched on can make the current comp disagree with the view, which ends
  // its being current. That path has stored the list already, with the new name and boxes in it.
  const bool cleared = s_.layerComps[e].isCurrent && flagsChanged && checkCurrentLayerCompView();
  if (!cleared) store();
  call(ui_.updateControls);
  nameUndo("Edit QX Layer Comp");
}

void LayerCompCommands::updateSelectedLayerComps() {
  std::vector<size_t> chosen;
  for (size_t i : s_.selection)
    if (i < s_.layerComps.size()) chosen.push_back(i);
  if (chosen.empty()) return;
  s_.cycleList = chosen;
  LayerComp now;
  now.captureLayerStates();
  readViewInto(now);
  // One capture serves every chosen comp, so they all end up with the same layers and view; names
  // and capture boxes stay their own.
  for (size_t i : chosen) {
    LayerComp& c = s_.layerComps[i];
    c.layerIds = now.layerIds;
    c.isBroken = 0;
    c.zoom = now.zoom;
    c.centerX = now.centerX;
    c.centerY = now.centerY;
  }
  makeOnlyCurrent(chosen.back());
  store();
  if (chosen.size() == 1) {
    s_.cyclePosition = chosen[0];
    rebuildCycleList();
  } else {
    // The cycle now runs over the chosen rows and stands on the last, which is the current one.
    // With rows 1, 3 and 4 the position is 2, and Next wraps round to row 1.
    s_.cycleSelectionCount = chosen.size();
    s_.cyclePosition = chosen.size() - 1;
  }
  call(ui_.redrawList);
  nameUndo("Update QX Layer Comp");
}

void LayerCompCommands::deleteSelectedLayerComps() {
  if (s_.selection.empty()) return;
  // The names are collected before anything is erased, because each erasure shifts the rows the
  // selection refers to.
  std::vector<std::u16string> names;
  for (size_t i : s_.selection)
    if (i < s_.layerComps.size()) names.push_back(nameText(s_.layerComps[i]));
  for (auto it = names.rbegin(); it != names.rend(); ++it) deleteLayerCompByName(*it);
  s_.selection.clear();
  store();
  call(ui_.rebuildEntries);
  call(ui_.redrawList);
  call(ui_.updateControls);
  nameUndo("Delete QX Layer Comp");
}

void LayerCompCommands::moveSelectedLayerComps(bool up) {
  const size_t n = s_.layerComps.size();
  std::vector<bool> selected(n, false);
  for (size_t i : s_.selection)
    if (i < n) selected[i] = true;
  if (n == 0 || s_.selection.empty()) return;
  // With a selected comp already at the edge nothing moves at all, not even the other selected
  // ones. This also keeps `i - 1` below from wrapping past zero.
  if (up ? selected[0] : selected[n - 1]) return;
  std::vector<size_t> order(n);
  // Moving down is the same walk over the reversed order, with the result turned back at the end.
  for (size_t i = 0; i < n; ++i) order[i] = up ? i : n - 1 - i;
  // One walk up over `order`: each run of selected comps passes the comp before it.
  std::vector<size_t> moved;
  for (size_t i = 0; i < n;) {
    // `order[i]` is never selected here, as the first is ruled out above and each run is consumed
    // whole. With five comps and rows 1 and 2 selected, moving up gives 1, 2, 0, 3, 4; moving down
    // gives 0, 3, 1, 2, 4.
    if (i + 1 < n && selected[order[i + 1]]) {
      size_t j = i + 1;
      while (j + 1 < n && selected[order[j + 1]]) ++j;
      for (size_t k = i + 1; k <= j; ++k) moved.push_back(order[k]);
      moved.push_back(order[i]);
      i = j + 1;
    } else {
      moved.push_back(order[i++]);
    }
  }
  if (!up) std::reverse(moved.begin(), moved.end());
  std::vector<LayerComp> comps;
  comps.reserve(n);
  for (size_t k : moved) comps.push_back(std::move(s_.layerComps[k]));
  s_.layerComps = std::move(comps);
  for (size_t& i : s_.selection) i = up ? i - 1 : i + 1;
  store();
  call(ui_.rebuildEntries);
  if (ui_.selectRows) ui_.selectRows(s_.selection);
  call(ui_.redrawList);
  call(ui_.updateControls);
  nameUndo("Move QX Layer Comp");
}

void LayerCompCommands::rebuildCycleList() {
  s_.cycleList.clear();
  s_.cycleSelectionCount = s_.selection.size();
  for (size_t i : s_.selection)
    if (i < s_.layerComps.size()) s_.cycleList.push_back(i);
  // Fewer than two selected rows means stepping through the whole list. The list then holds 0, 1,
  // 2 and so on, so a position in it equals the row, which lets a single selected row serve as the
  // starting position.
  if (s_.cycleList.size() < 2) {
    if (!s_.cycleList.empty()) s_.cycleSingleSelection = s_.cycleList[0];
    s_.cycleList.resize(s_.layerComps.size());
    for (size_t i = 0; i < s_.cycleList.size(); ++i) s_.cycleList[i] = i;
  }
}

void LayerCompCommands::stepLayerComp(bool previous) {
  if (s_.layerComps.empty()) return;
  // An empty cycle list marks the first step. That step applies the starting comp itself without
  // advancing: the one selected row, or else the last entry for Previous and the first for Next.
  // The document's state is remembered here, before a comp changes it.
  if (s_.cycleList.empty()) {
    rebuildCycleList();
    if (s_.cycleSelectionCount == 1) s_.cyclePosition = s_.cycleSingleSelection;
    else s_.cyclePosition = previous ? s_.cycleList.size() - 1 : 0;
    captureLastDocumentState();
  } else {
    const size_t m = s_.cycleList.size();
    // Adding m before subtracting keeps the unsigned position from wrapping: from 0 in a list of
    // 3, Previous gives (0 + 3 - 1) % 3 = 2.
    s_.cyclePosition = previous ? (s_.cyclePosition + m - 1) % m : (s_.cyclePosition + 1) % m;
  }
  s_.cyclePosition = (std::min)(s_.cyclePosition, s_.cycleList.size() - 1);
  const size_t index = s_.cycleList[s_.cyclePosition];
  if (index >= s_.layerComps.size()) return;
  // With two or more rows selected the selection is what is being cycled, so it stays; otherwise
  // it follows the applied comp.
  if (s_.cycleSelectionCount < 2) {
    s_.selection = {index};
    if (ui_.selectRows) ui_.selectRows(s_.selection);
  }
  s_.ignoreNextLayerOptions = true;
  s_.layerComps[index].apply();
  makeOnlyCurrent(index);
  store();
  call(ui_.redrawList);
  nameUndo(previous ? "Previous QX Layer Comp" : "Next QX Layer Comp");
  call(ui_.updateControls);
}

// Does nothing unless the host is recording. The stored index counts from 0 while the readable
// text counts from 1, and -1 stands for the last document state, as `playBack` reads it.
void LayerCompCommands::record(const char* event, int32_t code, int64_t index) const {
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 ||
      recording == 0)
    return;
  HostActionParamValue v = nullptr;
  if (sAIActionManager->NewActionParamValue(&v) != 0 || v == nullptr) return;
  char poss[96];
  if (code == kSetZoomCenterCode)
    std::snprintf(poss, sizeof poss, "Set Zoom and Center From Layer Comp %lld",
                  static_cast<long long>(index + 1));
  else if (index < 0) std::snprintf(poss, sizeof poss, "Apply Last Document State");
  else std::snprintf(poss, sizeof poss, "Apply Layer Comp %lld", static_cast<long long>(index + 1));
  sAIActionManager->SetInteger(v, hostActionCode("code"), code);
  sAIActionManager->SetInteger(v, hostActionCode("indx"), static_cast<int32_t>(index));
  sAIActionManager->SetString(v, hostActionCode("poss"), poss);
  sAIActionManager->RecordActionEvent(event, 0, v);
  // The value was created here and is released here; the earlier returns all leave before one
  // exists.
  sAIActionManager->DeleteActionParamValue(v);
}

void LayerCompCommands::applySelectedLayerComp(bool shift) {
  if (s_.selection.size() != 1 || s_.selection[0] >= s_.layerComps.size()) return;
  const size_t i = s_.selection[0];
  // With shift only the view is set: layers, the current mark and the stored list stay untouched.
  if (shift) {
    s_.layerComps[i].applyView();
    record(kSetZoomCenterEvent, kSetZoomCenterCode, static_cast<int64_t>(i));
    return;
  }
  // Remembered only when no comp is current, so switching from one comp to another keeps the state
  // from before the first.
  if (currentLayerCompIndex() < 0) captureLastDocumentState();
  setCurrentLayerComp(i);
  record(kApplyCompEvent, kApplyCompCode, static_cast<int64_t>(i));
}

void LayerCompCommands::restoreCommand() {
  if (s_.layerComps.empty() || currentLayerCompIndex() < 0) return;
  clearCurrentLayerComp();
  restoreLastDocumentState();
  record(kApplyCompEvent, kApplyCompCode, -1);
}

void LayerCompCommands::unifyLayerCompViews() {
  if (s_.selection.size() != 1 || s_.selection[0] >= s_.layerComps.size()) return;
  const size_t src = s_.selection[0];
  const int64_t c = currentLayerCompIndex();
  // A copy, since the loop writes to the other comps and compares against these values throughout.
  const LayerComp from = s_.layerComps[src];
  bool mismatch = false;
  for (size_t i = 0; i < s_.layerComps.size(); ++i) {
    if (i == src) continue;
    LayerComp& comp = s_.layerComps[i];
    // The current comp is tested before its values are overwritten, as afterwards it would match
    // by definition. It loses its mark if a view it captures changes beyond the tolerances.
    if (static_cast<int64_t>(i) == c)
      mismatch = viewDiffers(comp, from.zoom, HostRealPoint{from.centerX, from.centerY});
    comp.centerX = from.centerX;
    comp.centerY = from.centerY;
    comp.zoom = from.zoom;
  }
  // Either branch writes the list exactly once, because clearing the mark stores it too.
  if (mismatch) clearCurrentLayerComp();
  else store();
  nameUndo("Unify Layer Comp Center and Zoom");
}

void LayerCompCommands::clearBrokenFlag(size_t index, bool alt, HostPluginRef plugin) {
  if (index >= s_.layerComps.size()) return;
  const bool suppressed = ui_.warningSuppressed && ui_.warningSuppressed();
  // The alt key or the suppressed warning skips the question; without a dialog to ask, the answer
  // counts as no.
  if (!suppressed && !alt && !(ui_.warningDialog && ui_.warningDialog())) return;
  AppContextScope scope(plugin);
  LayerComp& comp = s_.layerComps[index];
  comp.isBroken = 0;
  // Drops the identifiers that made the comp broken, so that the next refresh does not raise the
  // warning again for them.
  comp.removeBrokenIds();
  store();
}

void LayerCompCommands::playBack(int32_t code, int64_t index) {
  if (code == kApplyCompCode) {
    if (layerCompsBlocked() || s_.layerComps.empty()) return;
    // A negative index replays the restore command and, like it, does nothing unless a comp is
    // current.
    if (index < 0) {
      if (currentLayerCompIndex() < 0) return;
      clearCurrentLayerComp();
      restoreLastDocumentState();
      return;
    }
    if (currentLayerCompIndex() < 0) captureLastDocumentState();
    setCurrentLayerComp(static_cast<size_t>(index));
  } else if (code == kSetZoomCenterCode) {
    if (index >= 0 && static_cast<size_t>(index) < s_.layerComps.size())
      s_.layerComps[static_cast<size_t>(index)].applyView();
  }
}

// The flag covers a single notice: the first after a comp was applied only resets it, and the next
// is taken as the user's own change and ends the current comp.
void LayerCompCommands::onLayerOptions() {
  if (s_.ignoreNextLayerOptions) s_.ignoreNextLayerOptions = false;
  else clearCurrentLayerComp();
}

void LayerCompCommands::onAfterUndoOrRedo() {
  // Undo and redo change the document's dictionary too, so the list in memory is read again; the
  // flag then lets the reloaded current mark outlast the next layer-options notice.
  reloadLayerComps(s_);
  s_.ignoreNextLayerOptions = true;
}

}  // namespace tracewise
