// The Curves dialog: the channel popup with the document's spot colours, the point and
// pencil modes, the two point editors with their readouts, the curve graph with its two
// ramps, and the Delete key.
#include <algorithm>
#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "QXDM/TrackerEvent.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/CurveEditing.h"
#include "tintwell/adjusters/CurveGraphPicture.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/ToneGraphLook.h"

namespace tintwell {

namespace {

using tonechannel::kStandard;

namespace cvitem {
inline constexpr int32_t kChannel = 4, kOutputRamp = 20, kInputRamp = 21, kGraph = 152,
                         kInputField = 155, kInputReadout = 156, kOutputField = 159,
                         kOutputReadout = 160, kPointMode = 170, kPencilMode = 171;
}

// A release arrives as the negated code of the press.
constexpr int32_t kMouseUp = -QXDM::kActionButtonDown, kMouseLeave = -11, kHover = -1;
// Besides presses, drags and releases the graph hears moves without the button, the
// pointer leaving it and keys (which it hands on to the dialog).
constexpr uint32_t kGraphMask = 0x40006u | (1u << 17) | (1u << 27) | (1u << 31);
// The same bit as the highest one in kGraphMask; fillDialog adds it to the dialog's own mask so
// that trackCurvesDialog gets keys.
constexpr uint32_t kKeyDownBit = 1u << 31;
constexpr uint8_t kDeleteKey = 127;
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kArrowB2W = 2923, kArrowW2B = 2921;
constexpr int kGraphInset = kCurveGraphInset;

// The percent display is remembered per document model while the plug-in runs.
bool& percentChoice(DocumentColorModel model) {
  // Handed out by reference so that setPercentDisplay can store the choice. Until the user changes
  // it, RGB documents show levels and all other models show percent.
  static bool cmyk = true, rgb = false;
  return model == DocumentColorModel::Rgb ? rgb : cmyk;
}

SCurves* curvesOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // The cast gives null when the dialog belongs to another adjuster, so every caller has to test
  // the result.
  return dlg != nullptr ? dynamic_cast<SCurves*>(&dlg->adjustment) : nullptr;
}

void setText(SAdjustmentDlg& dlg, int32_t id, const char* text) {
  if (ADMItemRef item = dlg.item(id)) admItemSuite->SetText(item, text);
}
void show(SAdjustmentDlg& dlg, int32_t id, bool on) {
  if (ADMItemRef item = dlg.item(id)) admItemSuite->Show(item, on);
}

// A level as the graph shows it.
int shown(int level, bool percent) { return percent ? levelToPercent(level) : level; }

void showReadout(SAdjustmentDlg& dlg, int32_t a, int32_t b, int input, int output, bool percent) {
  // Sixteen characters hold the longest int with its sign, a percent sign and the terminator.
  char in[16], out[16];
  std::snprintf(in, sizeof in, percent ? "%d%%" : "%d", shown(input, percent));
  std::snprintf(out, sizeof out, percent ? "%d%%" : "%d", shown(output, percent));
  setText(dlg, a, in);
  setText(dlg, b, out);
}

// The edit fields and the plain readouts take turns: fields while a point is selected, readouts
// while the pointer only reports its position.
void showEditors(SAdjustmentDlg& dlg, bool on) {
  show(dlg, cvitem::kInputField, on);
  show(dlg, cvitem::kOutputField, on);
  show(dlg, cvitem::kInputReadout, !on);
  show(dlg, cvitem::kOutputReadout, !on);
}

// Loads the selected point into both edit fields along with the range each may take. It also
// serves to put the stored values back after a refused entry.
void setEditorLimits(SAdjustmentDlg& dlg, const SCurves& a) {
  const CurveRecord& curve = a.curves[static_cast<size_t>(a.graph.channel)];
  // The index may be -1 or lie past the end of the shown channel's points, and is then left alone.
  if (a.graph.selected < 0 || a.graph.selected >= curve.count) return;
  int low = 0, high = 255;
  curvePointLimits(curve, a.graph.selected, low, high);
  const auto& p = curve.points[static_cast<size_t>(a.graph.selected)];
  const bool pc = a.graph.percent;
  // Percent runs against levels, so the ends change places: a range of 0 to 255 has the percent of
  // 255 as its lower bound and the percent of 0 as its upper one.
  const double lo = pc ? levelToPercent(high) : low, hi = pc ? levelToPercent(low) : high;
  dlg.setupSlider(cvitem::kInputField, shown(p[0], pc), lo, hi, 0, false, 0, 0);
  // Neighbours limit only the input; the output may take the full range.
  dlg.setupSlider(cvitem::kOutputField, shown(p[1], pc), 0, pc ? 100 : 255, 0, false, 0, 0);
}

void redrawGraph(SAdjustmentDlg& dlg) {
  if (ADMItemRef graph = dlg.item(cvitem::kGraph)) admItemSuite->Invalidate(graph);
}

ADMRect inset(const ADMRect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Without an adjuster the picture is still drawn, from the defaults of CurveGraphPicture.
void drawGraph(ADMItemRef item, ADMDrawerRef drawer) {
  SCurves* a = curvesOf(admItemSuite->GetDialog(item));
  CurveGraphPicture picture;
  // The points come through the adjuster's curve data, as every graph reads them.
  CurveRecord* curves = nullptr;
  CurveMap* maps = nullptr;
  bool linear = false;
  if (a != nullptr) {
    picture.map = &a->drawnMap();
    picture.percent = a->graph.percent;
    picture.selected = a->graph.selected;
    // getCurveData returns the mode, so 1 means that there are points to mark. In pencil mode only
    // the map is passed on.
    if (a->getCurveData(curves, maps, linear) == 1 && curves != nullptr)
      picture.curve = &curves[a->graph.channel];
  }
  drawCurveGraphPicture(drawer, admItemSuite->GetPluginRef(item), picture);
}

ADMBoolean trackGraphItem(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SCurves* a = curvesOf(dialog);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  // Keys are the dialog's (its key procedure); the graph does not take them.
  if (a == nullptr || action == QXDM::kActionOtherKeyDown) {
    admItemSuite->DefaultTrack(item, tracker);
    return false;
  }
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  // The graph's 0 to 255 span lies inside an inset on both sides, so the inset is taken off twice
  // before positions are converted.
  const int innerWidth = (local.right - local.left) - 2 * kGraphInset;
  const bool changed =
      a->trackGraph(dialog, action, admTrackerSuite->GetModifiers(tracker), p.h, p.v, innerWidth);
  // Once the pointer has left, the cursor belongs to whatever lies under it, so it is not set.
  if (action != kMouseLeave) setToneGraphCursor(a->graphCursor);
  admItemSuite->DefaultTrack(item, tracker);
  return changed;
}

// The input ramp: black to white in levels, white to black in percent, with its arrow.
void drawInputRamp(ADMItemRef item, ADMDrawerRef drawer) {
  SCurves* a = curvesOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  // With no adjuster at hand both ramps are drawn in the levels form.
  const bool percent = a != nullptr && a->graph.percent;
  drawCurveRampSteps(drawer, inset(r, 1), true, percent);
  SAdjustmentDlg* dlg = adjusterDialogOf(admItemSuite->GetDialog(item));
  // The arrow is drawn only if the output ramp exists, the same condition under which fillDialog
  // lets the input ramp take presses.
  if (dlg != nullptr && dlg->item(cvitem::kOutputRamp) != nullptr)
    admDrawerSuite->DrawResPictureCentered(drawer, admItemSuite->GetPluginRef(item),
                                           percent ? kArrowW2B : kArrowB2W, &r);
}

// The output ramp: white at the top in levels, black at the top in percent.
void drawOutputRamp(ADMItemRef item, ADMDrawerRef drawer) {
  SCurves* a = curvesOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  drawCurveRampSteps(drawer, inset(r, 1), false, a == nullptr || !a->graph.percent);
}

// A press on the input ramp switches the percent display.
ADMBoolean trackInputRamp(ADMItemRef item, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == QXDM::kActionButtonDown) {
    // Only the item's user data is flipped here. optionsDialog reads it in its kInputRamp case and
    // passes it to setPercentDisplay, which updates the graph itself.
    admItemSuite->SetUserData(item, admItemSuite->GetUserData(item) != 0 ? 0 : 1);
    admItemSuite->Invalidate(item);
    admItemSuite->SendNotify(item, kUserChanged);
  }
  admItemSuite->DefaultTrack(item, tracker);
  return false;
}

// The dialog's keys: Delete removes the selected inner point, then the framework's own
// handling (Alt turning Cancel into Reset) runs.
ADMBoolean trackCurvesDialog(ADMDialogRef dialog, ADMTrackerRef tracker) {
  SCurves* a = curvesOf(dialog);
  if (a != nullptr && admTrackerSuite->GetAction(tracker) == QXDM::kActionOtherKeyDown &&
      admTrackerSuite->GetVirtualKey(tracker) == kDeleteKey)
    a->deleteSelectedPoint(dialog);
  return updateResetCancelButton(dialog, tracker);
}

}  // namespace

// Hands out pointers into the live arrays, null when there are no channels, and returns the mode.
// Resizing the channels makes the pointers stale, so they must not be kept.
int32_t SCurves::getCurveData(CurveRecord*& curveData, CurveMap*& mapData, bool& linear) {
  curveData = curves.empty() ? nullptr : curves.data();
  mapData = maps.empty() ? nullptr : maps.data();
  linear = false;
  return mode;
}

// In point mode the curve shown is graph.scratch, which has to be rebuilt whenever the points or
// the shown channel change; in pencil mode it is the stored map itself.
const CurveMap& SCurves::drawnMap() const {
  return mode == 1 ? graph.scratch : maps[static_cast<size_t>(graph.channel)];
}

// Tells whether a channel's points still stand for its map. Standard channels keep the mark in
// graph, spot channels keep it as a flag in their own spotChannels entry.
bool SCurves::channelInSync(int32_t channel) const {
  if (channel < kStandard) return graph.curveInSync[static_cast<size_t>(channel)];
  return (spotChannels[static_cast<size_t>(channel - kStandard)].flags & kSpotCurveFromMap) != 0;
}

// workMaps is not swapped, because beginGo fills it again from these two.
void SCurves::swapChannels(int32_t a, int32_t b) {
  std::swap(curves[static_cast<size_t>(a)], curves[static_cast<size_t>(b)]);
  std::swap(maps[static_cast<size_t>(a)], maps[static_cast<size_t>(b)]);
}

// Clearing the mark makes the next setGraphMode call for point mode derive new points from the
// map.
void SCurves::setChannelInSync(int32_t channel, bool on) {
  if (channel < kStandard) {
    graph.curveInSync[static_cast<size_t>(channel)] = on;
    return;
  }
  uint32_t& flags = spotChannels[static_cast<size_t>(channel - kStandard)].flags;
  flags = on ? flags | kSpotCurveFromMap : flags & ~kSpotCurveFromMap;
}

// Runs in full when the dialog opens; later calls stop after refreshing the mode buttons, the sync
// marks and the graph. The channel, the selection and the percent choice must be set before the
// calls at the end, which use them.
int32_t SCurves::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  dlg->setItemBoolean(cvitem::kPointMode, mode == 1);
  dlg->setItemBoolean(cvitem::kPencilMode, mode == 0);
  // In point mode the points are the source and count as in sync. In pencil mode all channels are
  // marked out of sync, so a switch to point mode derives their points from the maps.
  for (int32_t c = 0; c < channelCount; ++c) setChannelInSync(c, mode == 1);
  if (!firstTime) {
    setGraphMode(dialog, mode);
    return result;
  }
  fillChannelPopup(*dlg);
  // Spot marks live in the spot entries, so they are set again after fillChannelPopup in case it
  // has changed the list.
  for (int32_t c = kStandard; c < channelCount; ++c) setChannelInSync(c, mode == 1);
  graph.channel = dlg->selectedChannel();
  graph.selected = -1;
  graph.percent = percentChoice(context().documentColorModel);
  for (int32_t id : {cvitem::kInputField, cvitem::kOutputField})
    dlg->setupSlider(id, 0, 0, 255, 0, false, 0, 0);
  setText(*dlg, cvitem::kInputReadout, "");
  setText(*dlg, cvitem::kOutputReadout, "");
  if (ADMItemRef g = dlg->item(cvitem::kGraph)) {
    admItemSuite->SetDrawProc(g, drawGraph);
    admItemSuite->SetTrackProc(g, trackGraphItem);
    admItemSuite->SetMask(g, kGraphMask);
  }
  const bool ramps = dlg->item(cvitem::kOutputRamp) != nullptr;
  if (!ramps) graph.percent = true;  // a graph without the output ramp always shows ink
  if (ADMItemRef out = dlg->item(cvitem::kOutputRamp))
    admItemSuite->SetDrawProc(out, drawOutputRamp);
  if (ADMItemRef in = dlg->item(cvitem::kInputRamp)) {
    admItemSuite->SetDrawProc(in, drawInputRamp);
    // Without an output ramp the percent display is fixed, so the input ramp takes no presses.
    if (ramps) admItemSuite->SetTrackProc(in, trackInputRamp);
  }
  ADMDialogRef ref = dlg->dialog;
  // The key bit is added to the mask already there; replacing the mask would stop the other events
  // the dialog listens for.
  admDialogSuite->SetMask(ref, admDialogSuite->GetMask(ref) | kKeyDownBit);
  admDialogSuite->SetTrackProc(ref, trackCurvesDialog);
  setPercentDisplay(dialog, graph.percent);
  setGraphMode(dialog, mode);
  return result;
}

// Changes only how values are shown; points and maps stay in levels. The choice is also remembered
// for the document's colour model.
void SCurves::setPercentDisplay(AdjusterDialog dialog, bool percent) {
  graph.percent = percent;
  percentChoice(context().documentColorModel) = percent;
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return;
  if (ADMItemRef in = dlg->item(cvitem::kInputRamp)) {
    // Keeps the ramp's own switch in step, so the next press flips from the state really shown.
    admItemSuite->SetUserData(in, percent ? 1 : 0);
    admItemSuite->Invalidate(in);
  }
  if (ADMItemRef out = dlg->item(cvitem::kOutputRamp)) admItemSuite->Invalidate(out);
  if (ADMItemRef field = dlg->item(cvitem::kOutputField))
    admItemSuite->SetMaxFloatValue(field, percent ? 100.0f : 255.0f);
  // A selected point's fields get their values and ranges again in the new unit. The readouts are
  // emptied because their text is still in the old one.
  if (mode == 1 && graph.selected >= 0) setEditorLimits(*dlg, *this);
  setText(*dlg, cvitem::kInputReadout, "");
  setText(*dlg, cvitem::kOutputReadout, "");
  redrawGraph(*dlg);
}

// Resets only the channel shown, in the form the current mode uses.
void SCurves::resetCurrentChannel(AdjusterDialog dialog) {
  const auto ch = static_cast<size_t>(graph.channel);
  if (mode == 1) {
    curves[ch] = CurveRecord{};
    buildCurveMap(curves[ch], maps[ch], false);
    graph.scratch = maps[ch];
    // The reset curve may have fewer points than before, so an index past its end is dropped.
    if (graph.selected >= curves[ch].count) graph.selected = -1;
  } else {
    for (size_t i = 0; i < 256; ++i) maps[ch][i] = static_cast<uint8_t>(i);
    // The straight map no longer matches the old points, so they are derived afresh on the next
    // switch to point mode.
    setChannelInSync(graph.channel, false);
  }
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) {
    if (mode == 1 && graph.selected >= 0) setEditorLimits(*dlg, *this);
    else showEditors(*dlg, false);
    redrawGraph(*dlg);
  }
}

// Returns false when there is nothing to act on: no dialog or graph, pencil mode, or no selection.
// An end point is not removed but loses its selection, and that still counts as done.
bool SCurves::deleteSelectedPoint(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || mode != 1 || graph.selected < 0) return false;
  ADMItemRef g = dlg->item(cvitem::kGraph);
  if (g == nullptr) return false;
  // While one of the edit fields is active, Delete is meant for its text and not for the point.
  for (int32_t id : {cvitem::kInputField, cvitem::kOutputField})
    if (ADMItemRef field = dlg->item(id); field != nullptr && admItemSuite->IsActive(field) != 0)
      return false;
  const auto ch = static_cast<size_t>(graph.channel);
  CurveRecord& curve = curves[ch];
  if (graph.selected > 0 && graph.selected < curve.count - 1) {
    // Zero for both values marks a point as deleted, as in trackGraph. An inner point cannot
    // normally hold input 0, since it lies at least 4 levels to the right of its neighbour.
    curve.points[static_cast<size_t>(graph.selected)] = {0, 0};
    removeDeletedPoints(curve, graph.selected);
  }
  graph.selected = -1;
  showEditors(*dlg, false);
  setText(*dlg, cvitem::kInputField, "");
  setText(*dlg, cvitem::kOutputField, "");
  buildCurveMap(curve, graph.scratch, false);
  // The stored map is updated along with the drawn one, so that a switch to pencil mode starts
  // from the curve just seen.
  maps[ch] = graph.scratch;
  redrawGraph(*dlg);
  admItemSuite->SendNotify(g, kUserChanged);
  return true;
}

// Also sets mode when no dialog is found; only the display work needs one. Going to pencil mode
// converts nothing, because point edits write the stored maps as well.
void SCurves::setGraphMode(AdjusterDialog dialog, int32_t newMode) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  mode = newMode;
  const auto ch = static_cast<size_t>(graph.channel);
  if (mode == 1) {
    // All channels are brought over, not just the one shown, since mode applies to the whole
    // adjustment. Channels not drawn on keep their exact points, so going to pencil mode and back
    // leaves them unchanged.
    for (int32_t c = 0; c < channelCount; ++c)
      if (!channelInSync(c)) {
        setChannelInSync(c, true);
        curves[static_cast<size_t>(c)] = curveFromMap(maps[static_cast<size_t>(c)]);
      }
    buildCurveMap(curves[ch], graph.scratch, false);
    // Derived points can be fewer than before; an index past the end moves to the last point.
    if (graph.selected >= curves[ch].count) graph.selected = curves[ch].count - 1;
    if (dlg != nullptr && graph.selected >= 0) {
      setEditorLimits(*dlg, *this);
      showEditors(*dlg, true);
    } else if (dlg != nullptr) {
      showEditors(*dlg, false);
    }
  } else if (dlg != nullptr) {
    showEditors(*dlg, false);
    setText(*dlg, cvitem::kInputReadout, "");
    setText(*dlg, cvitem::kOutputReadout, "");
  }
  if (dlg != nullptr) redrawGraph(*dlg);
}

// Handles the items special to this dialog and then, in every case, passes the event on to the
// base class, which thus sees the updated curves.
void SCurves::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr) {
    const auto ch = static_cast<size_t>(graph.channel);
    switch (item) {
      case dlgitem::kLoad:
      // Remembers which channel a settings file is for; readSettingsFile and writeSettingsFile
      // test it for alpha.
      case dlgitem::kSave: fileChannel = dlg->selectedChannel(); break;
      case cvitem::kChannel:
        graph.channel = std::clamp(dlg->selectedChannel(), 0, channelCount - 1);
        if (mode == 1) {
          const auto now = static_cast<size_t>(graph.channel);
          // Only the drawn map is rebuilt, because changing the channel shown alters no data.
          buildCurveMap(curves[now], graph.scratch, false);
          // The selected index carries over to the new channel if it has that many points. With no
          // selection the other branch runs, and setEditorLimits returns at once.
          if (graph.selected >= curves[now].count) {
            graph.selected = -1;
            showEditors(*dlg, false);
          } else {
            setEditorLimits(*dlg, *this);
          }
        }
        redrawGraph(*dlg);
        break;
      case cvitem::kInputField:
      case cvitem::kOutputField:
        // Typed values count only once the entry is final, as half-typed numbers would move the
        // point.
        if (mode == 1 && graph.selected >= 0 && !intermediate) {
          auto& p = curves[ch].points[static_cast<size_t>(graph.selected)];
          // Both values start from the stored point and just the one belonging to the edited field
          // is replaced, so setCurvePoint checks a complete position.
          int in = p[0], out = p[1];
          int typed = dlg->getItemShort(item);
          if (graph.percent) typed = percentToLevel(typed);
          (item == cvitem::kInputField ? in : out) = typed;
          if (setCurvePoint(curves[ch], graph.selected, in, out)) {
            buildCurveMap(curves[ch], maps[ch], false);
            buildCurveMap(curves[ch], graph.scratch, false);
          }
          // Runs whether or not the point was accepted, so a refused entry is replaced by the
          // stored value.
          setEditorLimits(*dlg, *this);
          redrawGraph(*dlg);
        }
        break;
      case cvitem::kPointMode:
      case cvitem::kPencilMode:
        if (intermediate) break;
        // Shift on the button of the mode already on resets the channel shown.
        if ((item == cvitem::kPointMode ? 1 : 0) == mode && pluginbase::isKeyDown(VK_SHIFT))
          resetCurrentChannel(dialog);
        else setGraphMode(dialog, item == cvitem::kPointMode ? 1 : 0);
        break;
      case cvitem::kInputRamp:
        if (intermediate) break;
        // trackInputRamp has already flipped this value, so it is taken over as it is and not
        // toggled again.
        if (ADMItemRef ramp = dlg->item(cvitem::kInputRamp))
          setPercentDisplay(dialog, admItemSuite->GetUserData(ramp) != 0);
        break;
      default: break;
    }
  }
  SAdjustment::optionsDialog(dialog, item, itemRef, intermediate);
}

// Handles each pointer event on the graph and returns true when the curve or map changed. In point
// mode it selects, moves, adds or hides points; in pencil mode it writes straight into the stored
// map.
bool SCurves::trackGraph(AdjusterDialog dialog, int action, uint32_t modifiers, int x, int y,
                         int innerWidth) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const bool down = action == QXDM::kActionButtonDown;
  const bool drag = action == QXDM::kActionMouseMoved && (modifiers & QXDM::kModButtonDown) != 0;
  // Alt with a press only switches the grid: it returns before any point is touched and reports no
  // change.
  if (down && (modifiers & QXDM::kModAlt) != 0) {
    toggleFineGrid();
    if (dlg != nullptr) redrawGraph(*dlg);
    return false;
  }
  const GraphPosition pos = graphPosition(x, y, innerWidth, graph.percent);
  const auto ch = static_cast<size_t>(graph.channel);
  bool changed = false;
  const int wasSelected = graph.selected;
  if (mode == 1) {
    CurveRecord& curve = curves[ch];
    if (down) {
      bool nearCurve = false;
      // An existing point takes precedence: it is selected and moved to the press position.
      // Otherwise a press near the curve adds a point there, and a press elsewhere clears the
      // selection.
      const int hit = hitCurvePoint(curve, graph.scratch, pos.input, pos.output, nearCurve);
      int in = pos.input, out = pos.output;
      if (hit >= 0) {
        changed = setCurvePoint(curve, hit, in, out);
        graph.selected = hit;
      } else if (nearCurve && pos.valid) {
        const int at = insertCurvePoint(curve, pos.input, pos.output);
        // A negative index means that the point was refused; the earlier selection then stays.
        if (at >= 0) {
          graph.selected = at;
          changed = true;
        }
      } else {
        graph.selected = -1;
      }
    } else if (drag && graph.selected >= 0) {
      int in = pos.input, out = pos.output;
      // A position the curve cannot take falls through to the branch below, which hides an inner
      // point. End points simply stay put. The validity test keeps a point already hidden from
      // being reported as changed on each further move.
      if (setCurvePoint(curve, graph.selected, in, out)) {
        changed = true;
      } else if (graph.selected > 0 && graph.selected < curve.count - 1 &&
                 isValidCurvePoint(curve, graph.selected)) {
        // Dragged off the graph or past a neighbour: hidden until the button is released.
        curve.points[static_cast<size_t>(graph.selected)] = {0, 0};
        changed = true;
      }
    } else if (action == kMouseUp) {
      // Points still hidden at release are removed for good. Until then the point keeps its index,
      // so a drag that comes back can place it again.
      if (removeDeletedPoints(curve, graph.selected)) changed = true;
    }
    if (changed) {
      // The drawn and the stored map are set together, so the graph and the pencil mode agree on
      // the curve.
      buildCurveMap(curve, graph.scratch, false);
      maps[ch] = graph.scratch;
    }
    bool nearCurve = false;
    // During a press or drag the cursor follows the selected point even if the pointer has moved
    // off it; at other times the point under the pointer decides.
    const int over = graph.selected >= 0 && (drag || down)
                         ? graph.selected
                         : hitCurvePoint(curve, graph.scratch, pos.input, pos.output, nearCurve);
    graphCursor = over >= 0   ? graphcursor::kMove
                  : nearCurve ? graphcursor::kCross
                              : graphcursor::kArrow;
  } else {
    graphCursor = graphcursor::kPencil;
    CurveMap& map = maps[ch];
    // The input is used as an index and so must lie within 0 to 255, while the output can be
    // clamped: a press at input 40 and output 260 stores 255 in entry 40.
    if (down && pos.input >= 0 && pos.input <= 255) {
      map[static_cast<size_t>(pos.input)] = static_cast<uint8_t>(std::clamp(pos.output, 0, 255));
      changed = true;
    } else if (drag) {
      // Both the previous and the present position are passed, because moves can skip inputs:
      // going from 40 to 47 in one event must not leave the entries between them unchanged.
      pencilStroke(map, graph.lastInput, graph.lastOutput, pos.input, pos.output);
      changed = true;
    }
    if (down || drag) {
      // Stored for presses outside the graph too, so a drag that then enters it starts from where
      // the button went down.
      graph.lastInput = pos.input;
      graph.lastOutput = pos.output;
    }
    // The drawn map has left the points behind; setGraphMode derives new ones from it when point
    // mode comes back.
    if (changed) setChannelInSync(graph.channel, false);
  }
  if (dlg != nullptr) {
    // Fields and readouts change places only when a selection appears or goes, not when it passes
    // from one point to another.
    if ((wasSelected >= 0) != (graph.selected >= 0)) showEditors(*dlg, graph.selected >= 0);
    if (mode == 1 && graph.selected >= 0) {
      // The limits depend on the neighbours and the values on the point, so both are renewed after
      // a move or a new selection.
      if (changed || wasSelected != graph.selected) setEditorLimits(*dlg, *this);
    } else if (action == kMouseLeave || !pos.valid) {
      setText(*dlg, cvitem::kInputReadout, "");
      setText(*dlg, cvitem::kOutputReadout, "");
    } else {
      showReadout(*dlg, cvitem::kInputReadout, cvitem::kOutputReadout, pos.input, pos.output,
                  graph.percent);
    }
    if (changed) redrawGraph(*dlg);
  }
  return changed;
}

}  // namespace tintwell
