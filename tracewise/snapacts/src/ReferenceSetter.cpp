#include "tracewise/snapacts/ReferenceSetter.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/AlignPattern.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/SymbolAnchors.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise::snapacts {

namespace {

constexpr const char* kToolName = "Gradient Origin Setter Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseUTAnnotator";
constexpr const char* kSnapControl = "ATFPLMXYZ v i o";
constexpr int32_t kCrosshairCursor = 16020;
constexpr int32_t kToolboxSlot = 7, kTransformArtSlot = 26;
constexpr int32_t kMovePatterns = 0x43F, kMoveWithoutPatterns = 0x433;
constexpr uint32_t kTipLifetime = 1250;

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

std::vector<HostArtHandle> matching(std::initializer_list<int16_t> types) {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  if (types.size() == 1)
    pluginbase::collectMatchingArt(set, count,
                                   {{*types.begin(), hostart::kSelected, hostart::kSelected}});
  else
    pluginbase::collectMatchingArt(set, count,
                                   {{types.begin()[0], hostart::kSelected, hostart::kSelected},
                                    {types.begin()[1], hostart::kSelected, hostart::kSelected}});
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

bool cornersAndCentre(ReferenceSearch& search, HostArtHandle art, const HostRealPoint (&c)[4]) {
  bool any = false;
  for (const HostRealPoint& p : c) any |= search.offer(art, p);
  const HostRealPoint centre{(c[0].h + c[2].h) / 2, (c[0].v + c[2].v) / 2};
  any |= search.offer(art, centre);
  return any;
}

}  // namespace

bool ReferenceSearch::offer(HostArtHandle art, const HostRealPoint& p, int16_t segment,
                            bool inclusive) {
  const double d = distance(p, cursor_);
  if (!(inclusive ? d <= tolerance_ : d < tolerance_) || !(d < distance_)) return false;
  distance_ = d;
  best_ = {art, p, segment};
  return true;
}

bool findSelectedPathAnchor(ReferenceSearch& search) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedPathArtSet(set, count);
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle path = nullptr;
    int16_t n = 0;
    if (sAIArtSet->IndexArtSet(set, i, &path) != 0 || path == nullptr ||
        sAIPath->GetPathSegmentCount(path, &n) != 0)
      continue;
    std::vector<HostPathSegment> s(static_cast<size_t>(std::max<int16_t>(n, 0)));
    if (n > 0) sAIPath->GetPathSegments(path, 0, n, s.data());
    for (int16_t k = 0; k < n; ++k) any |= search.offer(path, s[static_cast<size_t>(k)].p, k);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return any;
}

bool findPointTextAnchor(ReferenceSearch& search) {
  constexpr int16_t kTextFrameArt = 12;
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  const auto* engine = static_cast<const HostATETextFrameSuite*>(gHeldSuites[kATETextFrameSlot]);
  if (texts == nullptr) return false;
  bool any = false;
  for (HostArtHandle frame : matching({kTextFrameArt})) {
    int32_t type = -1;
    if (texts->GetType(frame, &type) != 0 || type != hosttextframe::kPoint) continue;
    // The anchor is where the frame's matrix puts its origin; none read as far away.
    HostRealPoint anchor{99999, 99999};
    HostATETextFrameRef f = nullptr;
    if (engine != nullptr && texts->GetATETextFrame(frame, &f) == 0 && f != nullptr) {
      HostATEMatrix m{};
      if (engine->GetMatrix(f, &m) == 0 && std::isfinite(m.tx) && std::isfinite(m.ty))
        anchor = {m.tx, m.ty};
      engine->Release(f);
    }
    any |= search.offer(frame, anchor);
  }
  return any;
}

bool findPlacedOrRasterPoint(ReferenceSearch& search) {
  bool any = false;
  for (HostArtHandle art : matching({hostart::kPlaced, hostart::kRaster})) {
    HostRealPoint c[4];
    if (pluginbase::getPlacedOrRasterCorners(art, c)) any |= cornersAndCentre(search, art, c);
  }
  return any;
}

bool findSymbolPoint(ReferenceSearch& search, const HostRealPoint& cursor, double tolerance) {
  bool any = false;
  for (HostArtHandle art : matching({hostart::kSymbol})) {
    HostRealPoint c[4];
    if (!pluginbase::getPlacedOrRasterCorners(art, c)) continue;
    const bool took = cornersAndCentre(search, art, c);
    any |= took;
    if (any) continue;
    // While no corner or centre of any symbol was near, its artwork's anchors count.
    HostRealRect r{};
    sAIArt->GetArtBounds(art, &r);
    if (cursor.h < r.left - tolerance || cursor.h > r.right + tolerance ||
        cursor.v < std::min(r.top, r.bottom) - tolerance ||
        cursor.v > std::max(r.top, r.bottom) + tolerance)
      continue;
    std::vector<HostRealPoint> points;
    collectSymbolInstanceArt(art, points, HostRealMatrix{1, 0, 0, 1, 0, 0});
    for (const HostRealPoint& p : points) any |= search.offer(art, p, -1, true);
  }
  return any;
}

void shiftSelectedArt(const HostRealPoint& from, const HostRealPoint& to) {
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  HostBool patterns = 0;
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(nullptr, "transformPatterns", &patterns) != 0)
    patterns = 0;
  const HostRealMatrix m{1, 0, 0, 1, to.h - from.h, to.v - from.v};
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  for (size_t i = 0; i < count && transform != nullptr; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
    transform->TransformArt(art, &m, 1, patterns != 0 ? kMovePatterns : kMoveWithoutPatterns);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

class ReferenceSetter {
 public:
  explicit ReferenceSetter(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  void start(int32_t mode, bool strokes) {
    if (mode == 2) fills_ = !strokes;
    if (row_ == nullptr || row_->handle == nullptr) return;
    const auto* toolbox = static_cast<const HostToolboxSuite*>(gHeldSuites[kToolboxSlot]);
    // The shared tool in its gradient-origin role: the tool before it comes back first.
    HostToolHandle current = nullptr;
    if (!selected_ && toolbox != nullptr && p_.tool.toolBeforeSharedTool >= 0 &&
        sAITool->GetSelectedTool(&current) == 0 && current == row_->handle)
      toolbox->SetCurrentToolByNumber(p_.tool.toolBeforeSharedTool);
    if (selected_ || !qxshared::documentOpen()) return;
    if (toolbox != nullptr && toolbox->GetCurrentToolNumber(&savedTool_) == 0)
      p_.tool.toolBeforeSharedTool = savedTool_;
    mode_ = mode;
    sAITool->SetSelectedTool(row_->handle);
  }

  void select() {
    if (mode_ == 0) return;
    p_.tool.pointer.current = p_.tool.pointer.previous = {-50000, -50000};
    sAITool->SetToolTitle(row_->handle, mode_ == 1 ? "Shift Art Reference Setter Tool"
                                                   : "Align Pattern Reference Setter Tool");
    setAnnotatorActive(p_, kAnnotatorName, true);
    selected_ = true;
  }

  void deselect() {
    if (mode_ == 0) return;
    expireCursorTip(p_, 0);
    setAnnotatorActive(p_, kAnnotatorName, false);
    selected_ = false;
    mode_ = 0;
  }

  HostErr track(HostToolMessage& m) {
    if (mode_ == 0) return hosterr::kNoError;
    PointerState& ptr = p_.tool.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (mode_ == 1) {
      if (reference_.art != nullptr) invalidateSquare(reference_.point);
      reference_ = {};
      ReferenceSearch search(ptr.current, 12 / currentViewZoom(p_));
      if (findSelectedPathAnchor(search) || findPointTextAnchor(search) ||
          findPlacedOrRasterPoint(search) ||
          findSymbolPoint(search, ptr.current, 12 / currentViewZoom(p_))) {
        reference_ = search.best();
        invalidateSquare(reference_.point);
      } else {
        ptr.tracked = snapCursor(m, kSnapControl);
      }
    } else {
      origin_ = snapCursor(m, kSnapControl);
    }
    if (qxshared::keyDown(VK_ESCAPE)) {
      leave();
      return hosterr::kNoError;
    }
    showTip();
    return hosterr::kNoError;
  }

  HostErr mouseDown(HostToolMessage&) {
    if (mode_ == 0) return hosterr::kNoError;
    p_.tool.pointer.mouseDown = p_.tool.pointer.tracked;
    if (mode_ == 2) p_.tool.pointer.mouseDown = origin_;
    showTip();
    return hosterr::kNoError;
  }

  HostErr mouseUp(HostToolMessage&) {
    if (mode_ == 0) return hosterr::kNoError;
    showTip();
    if (mode_ == 1) {
      if (reference_.art == nullptr) reference_.point = p_.tool.pointer.mouseDown;
      target_ = reference_.point;
      const int32_t answer =
          Eve::runModalLayout(p_.pluginRef, "UTShiftArtCoordinatesDLOG", 16127,
                              &ReferenceSetter::initDialog, reinterpret_cast<intptr_t>(this));
      if (answer == 1) {
        shiftSelectedArt(reference_.point, target_);
        reference_ = {};
        pluginbase::showHelpTopic("twcd3:94a248d8-e7b8-4b47-b960-5a911f1f6eee");
        pluginbase::setUndoRedoNames("Shift Art");
      }
    } else {
      alignPattern(fills_, qxshared::keyDown(VK_SHIFT), origin_);
    }
    leave();
    return hosterr::kNoError;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (mode_ == 0 || m.drawer == nullptr) return hosterr::kNoError;
    const double ui = p_.uiScale;
    if (reference_.art != nullptr) {
      const HostViewPoint at = artworkToView(p_, reference_.point);
      const int32_t half = static_cast<int32_t>(8 * ui);
      const HostRGBColor red{65535, 0, 0};
      sAIAnnotatorDrawer->SetColor(m.drawer, &red);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 3 * ui);
      const HostViewRect r{at.h - half, at.v - half, at.h + half, at.v + half};
      sAIAnnotatorDrawer->DrawRect(m.drawer, &r, 0);
    }
    drawVisibleCursorTip(p_, m.drawer, p_.tool.pointer.current);
    return hosterr::kNoError;
  }

  pluginbase::ToolRow* row_ = nullptr;

 private:
  void invalidateSquare(const HostRealPoint& p) {
    if (sAIAnnotator == nullptr || p_.tool.currentView == nullptr) return;
    const HostViewPoint at = artworkToView(p_, p);
    const int32_t half = static_cast<int32_t>(8 * p_.uiScale) + 3;
    const HostViewRect r{at.h - half, at.v - half, at.h + half, at.v + half};
    sAIAnnotator->InvalAnnotationRect(p_.tool.currentView, &r);
  }

  void showTip() {
    setToolCursor(p_, kCrosshairCursor);
    showCursorTip(p_, 0,
                  mode_ == 1 ? "Click to choose reference anchor/corner"
                             : "Click to set pattern origin (Shift to also reset transforms)");
    refreshCursorTips(p_, p_.tool.pointer.previous, p_.tool.pointer.current);
  }

  // Back to the tool selected before.
  void leave() {
    selected_ = false;
    expireCursorTip(p_, 0);
    if (const auto* toolbox = static_cast<const HostToolboxSuite*>(gHeldSuites[kToolboxSlot]))
      toolbox->SetCurrentToolByNumber(savedTool_);
  }

  // The rulers' coordinates are the host's soft ones times the document scale.
  static ADMErr initDialog(ADMDialogRef d) {
    auto* self = reinterpret_cast<ReferenceSetter*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return 0;
    HostRealPoint shown = self->reference_.point;
    const auto* hardSoft = static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
    if (hardSoft != nullptr) hardSoft->SoftenPoint(&self->reference_.point, &shown);
    const double scale = self->p_.documentScale;
    for (const auto& [id, value] : {std::pair{5, shown.h * scale}, std::pair{7, shown.v * scale}})
      if (ADMItemRef i = admDialogSuite->GetItem(d, id)) {
        configureUnitItem(i, 1);
        admItemSuite->SetRealValue(i, value);
      }
    if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
      admItemSuite->SetNotifyProc(ok, &ReferenceSetter::ok);
    return 0;
  }

  static void ok(ADMItemRef item, ADMNotifierRef n) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    if (auto* self = reinterpret_cast<ReferenceSetter*>(admDialogSuite->GetUserData(d))) {
      const double scale = self->p_.documentScale;
      HostRealPoint soft{0, 0};
      if (ADMItemRef i = admDialogSuite->GetItem(d, 5))
        soft.h = admItemSuite->GetRealValue(i) / scale;
      if (ADMItemRef i = admDialogSuite->GetItem(d, 7))
        soft.v = admItemSuite->GetRealValue(i) / scale;
      HostRealPoint hard = soft;
      const auto* hardSoft = static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
      if (hardSoft != nullptr) hardSoft->HardenPoint(&soft, &hard);
      self->target_ = hard;
    }
    admItemSuite->DefaultNotify(item, n);
  }

  TracewiseNeoPlugin& p_;
  int32_t mode_ = 0;
  bool fills_ = true, selected_ = false;
  int32_t savedTool_ = -1;
  ShiftArtReference reference_;
  HostRealPoint target_{}, origin_{};
};

std::shared_ptr<ReferenceSetter> installReferenceSetter(TracewiseNeoPlugin& plugin) {
  auto setter = std::make_shared<ReferenceSetter>(plugin);
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    setter->row_ = &row;
    row.selected = [setter] { setter->select(); };
    row.deselected = [setter] { setter->deselect(); };
    row.trackCursor = [setter](HostToolMessage& m) { return setter->track(m); };
    row.mouseDrag = [setter](HostToolMessage& m) { return setter->track(m); };
    row.mouseDown = [setter](HostToolMessage& m) { return setter->mouseDown(m); };
    row.mouseUp = [setter](HostToolMessage& m) { return setter->mouseUp(m); };
  }
  for (pluginbase::AnnotatorRow& row : plugin.annotators) {
    if (!pluginbase::sameName(row.name, kAnnotatorName)) continue;
    row.draw = [setter](HostAnnotatorMessage& m) { return setter->draw(m); };
    row.invalidate = [&plugin](HostAnnotatorMessage& m) { answerAnnotatorInvalidate(plugin, m); };
  }
  return setter;
}

void startReferenceSetter(ReferenceSetter& setter, int32_t mode, bool strokes) {
  setter.start(mode, strokes);
}

}  // namespace tracewise::snapacts
