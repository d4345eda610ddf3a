// The Curves dialog: the channel popup with the document's spot colours, the point and
// pencil modes, the two point editors with their readouts, and the curve graph.
#include <algorithm>
#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "QXDM/TrackerEvent.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/CurveEditing.h"
#include "tintwell/adjusters/Curves.h"

namespace tintwell {

namespace {

using tonechannel::kStandard;

namespace cvitem {
inline constexpr int32_t kChannel = 4, kGraph = 152, kInputField = 155, kInputReadout = 156,
                         kOutputField = 159, kOutputReadout = 160, kPointMode = 170,
                         kPencilMode = 171;
}

constexpr int32_t kMouseUp = -QXDM::kActionButtonDown, kMouseLeave = -11;
// The graph's inner area lies 3 pixels inside the item.
constexpr int kGraphInset = 3;
constexpr int kPointSize = 5;
constexpr uint16_t kCurveGray = 8929;

// The percent display is remembered per document model while the plug-in runs.
bool& percentChoice(DocumentColorModel model) {
  static bool cmyk = true, rgb = false;
  return model == DocumentColorModel::Rgb ? rgb : cmyk;
}

SCurves* curvesOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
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
  char in[16], out[16];
  std::snprintf(in, sizeof in, percent ? "%d%%" : "%d", shown(input, percent));
  std::snprintf(out, sizeof out, percent ? "%d%%" : "%d", shown(output, percent));
  setText(dlg, a, in);
  setText(dlg, b, out);
}

void showEditors(SAdjustmentDlg& dlg, bool on) {
  show(dlg, cvitem::kInputField, on);
  show(dlg, cvitem::kOutputField, on);
  show(dlg, cvitem::kInputReadout, !on);
  show(dlg, cvitem::kOutputReadout, !on);
}

void setEditorLimits(SAdjustmentDlg& dlg, const SCurves& a) {
  const CurveRecord& curve = a.curves[static_cast<size_t>(a.graph.channel)];
  if (a.graph.selected < 0 || a.graph.selected >= curve.count) return;
  int low = 0, high = 255;
  curvePointLimits(curve, a.graph.selected, low, high);
  const auto& p = curve.points[static_cast<size_t>(a.graph.selected)];
  const bool pc = a.graph.percent;
  const double lo = pc ? levelToPercent(high) : low, hi = pc ? levelToPercent(low) : high;
  dlg.setupSlider(cvitem::kInputField, shown(p[0], pc), lo, hi, 0, false, 0, 0);
  dlg.setupSlider(cvitem::kOutputField, shown(p[1], pc), 0, pc ? 100 : 255, 0, false, 0, 0);
}

void redrawGraph(SAdjustmentDlg& dlg) {
  if (ADMItemRef graph = dlg.item(cvitem::kGraph)) admItemSuite->Invalidate(graph);
}

void drawGraph(ADMItemRef item, ADMDrawerRef drawer) {
  SCurves* a = curvesOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  ADMRect area{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const ADMRGBColor white{65535, 65535, 65535}, grid{52000, 52000, 52000},
      curve{kCurveGray, kCurveGray, kCurveGray};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &area);
  if (a == nullptr) return;
  const int w = area.right - area.left, h = area.bottom - area.top;
  const int lines = a->graph.fineGrid ? 10 : 4;
  admDrawerSuite->SetRGBColor(drawer, &grid);
  for (int k = 1; k < lines; ++k) {
    const ADMPoint h0{area.left + w * k / lines, area.top}, h1{h0.h, area.bottom - 1};
    const ADMPoint v0{area.left, area.top + h * k / lines}, v1{area.right - 1, v0.v};
    admDrawerSuite->DrawLine(drawer, &h0, &h1);
    admDrawerSuite->DrawLine(drawer, &v0, &v1);
  }
  const ADMRect inner{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  const int W = inner.right - inner.left;
  if (W <= 0) return;
  const bool pc = a->graph.percent;
  const CurveMap& map = a->drawnMap();
  auto yOf = [&](int level) {
    const int up = (level * W + 128) / 256;
    return pc ? inner.top + up : inner.bottom - 1 - up;
  };
  auto xOf = [&](int level) { return inner.left + ((pc ? 255 - level : level) * W + 128) / 256; };
  admDrawerSuite->SetRGBColor(drawer, &curve);
  for (int c = 0; c < W; ++c) {
    int index = (256 * c + W / 2) / W;
    if (pc) index = 255 - index;
    index = std::clamp(index, 0, 255);
    const int y = yOf(map[static_cast<size_t>(index)]);
    const ADMRect dot{inner.left + c, y, inner.left + c + 1, y + 1};
    admDrawerSuite->FillRect(drawer, &dot);
  }
  if (a->mode != 1) return;
  const CurveRecord& rec = a->curves[static_cast<size_t>(a->graph.channel)];
  for (int i = 0; i < rec.count; ++i) {
    if (!isValidCurvePoint(rec, i)) continue;
    const int x = xOf(rec.points[static_cast<size_t>(i)][0]);
    const int y = yOf(rec.points[static_cast<size_t>(i)][1]);
    const ADMRect box{x - kPointSize / 2, y - kPointSize / 2, x + kPointSize / 2 + 1,
                      y + kPointSize / 2 + 1};
    if (i == a->graph.selected) admDrawerSuite->FillRect(drawer, &box);
    else admDrawerSuite->DrawRect(drawer, &box);
  }
}

ADMBoolean trackGraphItem(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SCurves* a = curvesOf(dialog);
  if (a == nullptr) return admItemSuite->DefaultTrack(item, tracker);
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  const int innerWidth = (local.right - local.left) - 2 * kGraphInset;
  const bool changed = a->trackGraph(dialog, admTrackerSuite->GetAction(tracker),
                                     admTrackerSuite->GetModifiers(tracker), p.h, p.v, innerWidth);
  admItemSuite->DefaultTrack(item, tracker);
  return changed;
}

}  // namespace

const CurveMap& SCurves::drawnMap() const {
  return mode == 1 ? graph.scratch : maps[static_cast<size_t>(graph.channel)];
}

bool SCurves::channelInSync(int32_t channel) const {
  if (channel < kStandard) return graph.curveInSync[static_cast<size_t>(channel)];
  return (spotChannels[static_cast<size_t>(channel - kStandard)].flags & kSpotCurveFromMap) != 0;
}

void SCurves::swapChannels(int32_t a, int32_t b) {
  std::swap(curves[static_cast<size_t>(a)], curves[static_cast<size_t>(b)]);
  std::swap(maps[static_cast<size_t>(a)], maps[static_cast<size_t>(b)]);
}

void SCurves::setChannelInSync(int32_t channel, bool on) {
  if (channel < kStandard) {
    graph.curveInSync[static_cast<size_t>(channel)] = on;
    return;
  }
  uint32_t& flags = spotChannels[static_cast<size_t>(channel - kStandard)].flags;
  flags = on ? flags | kSpotCurveFromMap : flags & ~kSpotCurveFromMap;
}

int32_t SCurves::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  dlg->setItemBoolean(cvitem::kPointMode, mode == 1);
  dlg->setItemBoolean(cvitem::kPencilMode, mode == 0);
  for (int32_t c = 0; c < channelCount; ++c) setChannelInSync(c, mode == 1);
  if (!firstTime) {
    setGraphMode(dialog, mode);
    return result;
  }
  fillChannelPopup(*dlg);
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
  }
  setGraphMode(dialog, mode);
  return result;
}

void SCurves::setGraphMode(AdjusterDialog dialog, int32_t newMode) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  mode = newMode;
  const auto ch = static_cast<size_t>(graph.channel);
  if (mode == 1) {
    for (int32_t c = 0; c < channelCount; ++c)
      if (!channelInSync(c)) {
        setChannelInSync(c, true);
        curves[static_cast<size_t>(c)] = curveFromMap(maps[static_cast<size_t>(c)]);
      }
    buildCurveMap(curves[ch], graph.scratch, false);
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

void SCurves::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr) {
    const auto ch = static_cast<size_t>(graph.channel);
    switch (item) {
      case dlgitem::kLoad:
      case dlgitem::kSave: fileChannel = dlg->selectedChannel(); break;
      case cvitem::kChannel:
        graph.channel = std::clamp(dlg->selectedChannel(), 0, channelCount - 1);
        if (mode == 1) {
          const auto now = static_cast<size_t>(graph.channel);
          buildCurveMap(curves[now], graph.scratch, false);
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
        if (mode == 1 && graph.selected >= 0 && !intermediate) {
          auto& p = curves[ch].points[static_cast<size_t>(graph.selected)];
          int in = p[0], out = p[1];
          int typed = dlg->getItemShort(item);
          if (graph.percent) typed = percentToLevel(typed);
          (item == cvitem::kInputField ? in : out) = typed;
          if (setCurvePoint(curves[ch], graph.selected, in, out)) {
            buildCurveMap(curves[ch], maps[ch], false);
            buildCurveMap(curves[ch], graph.scratch, false);
          }
          setEditorLimits(*dlg, *this);
          redrawGraph(*dlg);
        }
        break;
      case cvitem::kPointMode:
      case cvitem::kPencilMode:
        if (!intermediate) setGraphMode(dialog, item == cvitem::kPointMode ? 1 : 0);
        break;
      default: break;
    }
  }
  SAdjustment::optionsDialog(dialog, item, itemRef, intermediate);
}

bool SCurves::trackGraph(AdjusterDialog dialog, int action, uint32_t modifiers, int x, int y,
                         int innerWidth) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const bool down = action == QXDM::kActionButtonDown;
  const bool drag = action == QXDM::kActionMouseMoved && (modifiers & QXDM::kModButtonDown) != 0;
  if (down && (modifiers & QXDM::kModAlt) != 0) {
    graph.fineGrid = !graph.fineGrid;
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
      const int hit = hitCurvePoint(curve, graph.scratch, pos.input, pos.output, nearCurve);
      int in = pos.input, out = pos.output;
      if (hit >= 0) {
        changed = setCurvePoint(curve, hit, in, out);
        graph.selected = hit;
      } else if (nearCurve && pos.valid) {
        const int at = insertCurvePoint(curve, pos.input, pos.output);
        if (at >= 0) {
          graph.selected = at;
          changed = true;
        }
      } else {
        graph.selected = -1;
      }
    } else if (drag && graph.selected >= 0) {
      int in = pos.input, out = pos.output;
      if (setCurvePoint(curve, graph.selected, in, out)) {
        changed = true;
      } else if (graph.selected > 0 && graph.selected < curve.count - 1 &&
                 isValidCurvePoint(curve, graph.selected)) {
        // Dragged off the graph or past a neighbour: hidden until the button is released.
        curve.points[static_cast<size_t>(graph.selected)] = {0, 0};
        changed = true;
      }
    } else if (action == kMouseUp) {
      if (removeDeletedPoints(curve, graph.selected)) changed = true;
    }
    if (changed) {
      buildCurveMap(curve, graph.scratch, false);
      maps[ch] = graph.scratch;
    }
  } else {
    CurveMap& map = maps[ch];
    if (down && pos.input >= 0 && pos.input <= 255) {
      map[static_cast<size_t>(pos.input)] = static_cast<uint8_t>(std::clamp(pos.output, 0, 255));
      changed = true;
    } else if (drag) {
      pencilStroke(map, graph.lastInput, graph.lastOutput, pos.input, pos.output);
      changed = true;
    }
    if (down || drag) {
      graph.lastInput = pos.input;
      graph.lastOutput = pos.output;
    }
    if (changed) setChannelInSync(graph.channel, false);
  }
  if (dlg != nullptr) {
    if ((wasSelected >= 0) != (graph.selected >= 0)) showEditors(*dlg, graph.selected >= 0);
    if (mode == 1 && graph.selected >= 0) {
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
