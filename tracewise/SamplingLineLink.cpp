// The Dirodava Rido Vod tool as the owner of its tool row, annotator and recalculation timer:
// the host's messages fed to the line's gestures, the line kept in the document's record
// under its undo texts, and the sampled gradient taken again three ticks after each change.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/ArtCapture.h"
#include "tracewise/gradient_from_art/SamplingLineRecord.h"
#include "tracewise/gradient_from_art/SamplingLineTool.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "Dirodava Rido Vod Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseGAAnnotator";
constexpr const char* kSnapControl = "AB v o";

// The annotation colours by the preference's index, and the outline's.
constexpr HostRGBColor kLineColors[6] = {{65535, 0, 0}, {0, 32768, 65535}, {65535, 0, 65535},
                                         {0, 65535, 0}, {0, 0, 0},         {32768, 32768, 32768}};
constexpr HostRGBColor kOutlineColor{65535, 65535, 65535};

const HostArraySuite* arraySuite() {
  return static_cast<const HostArraySuite*>(gHeldSuites[kArraySlot]);
}


class SamplingLineLink {
 public:
  explicit SamplingLineLink(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  static constexpr uint8_t keyCode = kSamplingLineToolCode;
  uint8_t resumedKeyState() const { return static_cast<uint8_t>(tool_.keyState()); }

  void select() {
    active_ = true;
    document_ = currentDocument();
    selectConstructionTool(p_, kSamplingLineToolCode, kAnnotatorName);
    tool_.reset();
    std::vector<LinePoint> line;
    if (readSamplingLine(arraySuite(), line)) {
      tool_.setLine(std::move(line));
      requestRecalculation();
    }
  }

  void deselect() {
    active_ = false;
    tool_.reset();
    clearSamples();
    deselectConstructionTool(p_, kAnnotatorName);
  }

  // The document changed, or an undo or redo: the line is the document's again. The same
  // line of the same document (any other change of its art) is left as it is.
  void reset() {
    std::vector<LinePoint> line;
    const bool found = readSamplingLine(arraySuite(), line);
    const HostDocumentHandle document = currentDocument();
    if (document == document_ && sameLine(line, tool_.line())) return;
    document_ = document;
    if (found) {
      tool_.setLine(std::move(line));
      requestRecalculation();
    } else {
      tool_.setLine({});
      clearSamples();
    }
    invalidateAnnotations(p_);
  }

  HostErr trackCursor(HostToolMessage& m) {
    const HostErr e = apply(tool_.trackCursor(input(m)));
    if (emblemActive()) {
      ++emblemCounter_;
      invalidateAnnotations(p_);
    }
    return e;
  }
  HostErr mouseDown(HostToolMessage& m) { return apply(tool_.mouseDown(input(m))); }
  HostErr drag(HostToolMessage& m) { return apply(tool_.mouseDrag(input(m))); }
  HostErr mouseUp(HostToolMessage& m) { return apply(tool_.mouseUp(input(m))); }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != p_.tool.currentView) return 0;
    if (!tool_.line().empty()) {
      const TracewisePreferences& prefs = p_.preferences;
      if (prefs.GAAnnotateWithOutline) {
        sAIAnnotatorDrawer->SetColor(m.drawer, &kOutlineColor);
        sAIAnnotatorDrawer->SetLineWidth(m.drawer, 4 * p_.uiScale);
        sAIAnnotatorDrawer->SetOpacity(m.drawer, 0.7);
        drawLine(m.drawer);
      }
      const int32_t colour = std::clamp(prefs.GAAnnotationColor, 0, 5);
      sAIAnnotatorDrawer->SetColor(m.drawer, &kLineColors[colour]);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.5 * p_.uiScale);
      sAIAnnotatorDrawer->SetOpacity(m.drawer, 1.0);
      drawLine(m.drawer);
    }
    if (emblemActive()) drawEmblem(m.drawer);
    if (p_.tool.cursorTips[0].visible)
      drawVisibleCursorTip(p_, m.drawer, {tool_.cursor().x, tool_.cursor().y});
    sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.0);
    sAIAnnotatorDrawer->SetOpacity(m.drawer, 1.0);
    return 0;
  }

  // The timer fired: the art under the line captured and the gradient sampled again.
  HostErr recalculate() {
    if (!pending_) return 0;
    pending_ = false;
    if (tool_.line().size() < 2) {
      clearSamples();
      return 0;
    }
    const SamplingSettings settings = samplingSettings();
    const RasterCaptureSuites suites = heldCaptureSuites();
    if (!suites.layer || !suites.flattener || !suites.rasterize) return hosterr::kBadParameter;
    if (HostErr e = captureSamplingRaster(suites, tool_.line(), currentViewZoom(p_), settings,
                                          raster_, &ignoreNextArtChange_))
      return e;
    sampleGradientFromArt(gradient_, raster_, tool_.line(), settings);
    return 0;
  }

  // A change of the art's properties, the colour model or a custom colour while a raster is
  // held: sampled again, but for the one change each capture makes itself.
  void artChanged() {
    if (!active_) return;
    if (ignoreNextArtChange_) {
      ignoreNextArtChange_ = false;
      return;
    }
    if (!raster_.empty() && tool_.line().size() >= 2) requestRecalculation();
  }

  bool active() const { return active_; }

 private:
  LineToolInput input(const HostToolMessage& m) {
    LineToolSettings& s = tool_.settings;
    const TracewisePreferences& prefs = p_.preferences;
    s.ignoreShortDrags = prefs.GAIgnoreShortDrags;
    s.dragStartsNewLine = prefs.GADraggingStartsNewLine;
    s.dragCreatesTwoNodeLine = prefs.GADraggingCreatesTwoPointLine;
    s.nodeOnlySampling = prefs.GANodeOnlySampling;
    s.zoom = std::max(currentViewZoom(p_), 1e-6);
    s.constrainAngle = p_.constrainAngle;
    LineToolInput in;
    in.point = {m.cursor.h, m.cursor.v};
    const HostRealPoint snapped = snapCursor(m, kSnapControl);
    in.snapped = {snapped.h, snapped.v};
    in.alt = pluginbase::isKeyDown(VK_MENU) || (m.event.modifiers & kHostAltKey) != 0;
    in.shift = pluginbase::isKeyDown(VK_SHIFT) || (m.event.modifiers & kHostShiftKey) != 0;
    in.escape = pluginbase::isKeyDown(VK_ESCAPE);
    in.keyA = pluginbase::isKeyDown('A');
    in.keyC = pluginbase::isKeyDown('C');
    return in;
  }

  HostErr apply(const LineToolEffects& fx) {
    HostErr e = 0;
    if (fx.writeRecord != nullptr) {
      e = writeSamplingLine(arraySuite(), tool_.line());
      if (e == 0) pluginbase::setUndoRedoNames(fx.writeRecord);
    }
    if (fx.removeRecord) {
      removeSamplingLineRecord();
      pluginbase::setUndoRedoNames(kRemoveSamplingLineUndo);
    }
    if (fx.clearSamples) clearSamples();
    if (fx.markPending) pending_ = true;
    if (fx.recalculate) requestRecalculation();
    TracewisePreferences& prefs = p_.preferences;
    if (fx.toggleOutline) prefs.GAAnnotateWithOutline = !prefs.GAAnnotateWithOutline;
    if (fx.nextAnnotationColor)
      prefs.GAAnnotationColor = prefs.GAAnnotationColor >= 5 ? 0 : prefs.GAAnnotationColor + 1;
    if (fx.hideCursorTip) expireCursorTip(p_, 0);
    if (fx.redraw) {
      invalidateAnnotations(p_);
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    if (fx.cursor != 0) setToolCursor(p_, fx.cursor);
    if (fx.keyHint >= 0)
      broadcastToolKeys(p_, kSamplingLineToolCode, static_cast<uint8_t>(fx.keyHint));
    updateInfo();
    return e;
  }

  void updateInfo() {
    if (sAITool == nullptr) return;
    const std::vector<double> v = tool_.infoValues();
    if (v.size() == 6) {
      const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
      const void* values[] = {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]};
      sAITool->SetToolInfoVarValues(vars, values);
    } else {
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&v[0], &v[1]};
      sAITool->SetToolInfoVarValues(vars, values);
    }
  }

  void requestRecalculation() {
    pending_ = true;
    p_.startTimer(p_.gaRecalculateTimer);
  }

  void clearSamples() {
    pending_ = false;
    raster_ = {};
    gradient_ = {};
  }

  SamplingSettings samplingSettings() const {
    const TracewisePreferences& prefs = p_.preferences;
    SamplingSettings s;
    s.fidelity = prefs.GAFidelity;
    s.smoothness = prefs.GASmoothness;
    s.allowTransparency = prefs.GAAllowTransparency;
    s.forceGrayscale = prefs.GAForceGrayscale;
    s.autoCrop = prefs.GAAutoCrop;
    s.nodeOnlySampling = prefs.GANodeOnlySampling;
    s.nodeAveraging = prefs.GAAverageNodeSampling;
    s.documentColorModel = documentColorModel();
    return s;
  }

  static HostDocumentHandle currentDocument() {
    HostDocumentHandle document = nullptr;
    if (sAIDocument == nullptr || sAIDocument->GetDocument(&document) != 0) return nullptr;
    return document;
  }

  static bool sameLine(const std::vector<LinePoint>& a, const std::vector<LinePoint>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const LinePoint& p, const LinePoint& q) { return p.x == q.x && p.y == q.y; });
  }

  bool emblemActive() const {
    return emblemSequenceActive(tool_.line(), tool_.constructing(),
                                p_.preferences.GANodeOnlySampling, gradient_.stops, emblemCounter_);
  }

  // Black stripes thickening over the view, then the view black with the sun fading in and,
  // at the end, shrinking away.
  void drawEmblem(HostAnnotatorDrawer drawer) {
    constexpr HostRGBColor kBlack{0, 0, 0}, kSun{65535, 21331, 0};
    const int32_t w = p_.tool.annotationRect.right, h = p_.tool.annotationRect.bottom;
    const double c = static_cast<double>(emblemCounter_);
    sAIAnnotatorDrawer->SetColor(drawer, &kBlack);
    sAIAnnotatorDrawer->SetOpacity(drawer, 1.0);
    if (emblemCounter_ < 300) {
      const double t = (w / 100.0) * (c / 100.0);
      for (uint64_t i = 0; i < emblemCounter_; ++i) {
        const double x = p_.twisterReals(p_.twister) * w;
        const double width = p_.twisterReals(p_.twister) * t + 1 + c / 100;
        const HostViewRect stripe{static_cast<int32_t>(x), 0, static_cast<int32_t>(x + width), h};
        sAIAnnotatorDrawer->DrawRect(drawer, &stripe, 1);
      }
      return;
    }
    const HostViewRect all{0, 0, w, h};
    sAIAnnotatorDrawer->DrawRect(drawer, &all, 1);
    const double shrink = c < 800 ? 1 : (1 - (c - 800) / 100) * (1 - (c - 800) / 100);
    const double f = (w / 2.0 / 403.8944) * shrink;
    const double ox = w / 2.0, oy = h / 2.0 - kEmblemDiscRadius * f;
    std::vector<HostViewPoint> points{
        {static_cast<int32_t>(std::lround(ox)), static_cast<int32_t>(std::lround(oy))}};
    for (const LinePoint& q : emblemOutline())
      points.push_back({static_cast<int32_t>(std::lround(ox + q.x * f)),
                        static_cast<int32_t>(std::lround(oy + q.y * f))});
    sAIAnnotatorDrawer->SetOpacity(drawer, std::clamp((c - 350) / 400, 0.0, 1.0));
    sAIAnnotatorDrawer->SetColor(drawer, &kSun);
    sAIAnnotatorDrawer->DrawPolyBezier(drawer, points.data(), kEmblemSegments, 1);
  }

  HostViewPoint toView(const LinePoint& q) const { return artworkToView(p_, {q.x, q.y}); }

  // Nodes as square frames (node 0 framed twice), segments stopping at the frames, and the
  // rubber band while drawing.
  void drawLine(HostAnnotatorDrawer drawer) const {
    const std::vector<LinePoint>& line = tool_.line();
    const int32_t s = static_cast<int32_t>(4 * p_.uiScale);
    const double b = s / std::max(currentViewZoom(p_), 1e-6);
    for (size_t i = 0; i < line.size(); ++i) {
      const HostViewPoint v = toView(line[i]);
      const HostViewRect frame{v.h - s, v.v - s, v.h + s, v.v + s};
      sAIAnnotatorDrawer->DrawRect(drawer, &frame, 0);
      if (i == 0) {
        const HostViewRect inner{v.h - s + 1, v.v - s + 1, v.h + s - 1, v.v + s - 1};
        sAIAnnotatorDrawer->DrawRect(drawer, &inner, 0);
      }
    }
    auto segment = [&](const LinePoint& from, const LinePoint& to, bool stopBefore) {
      const double dx = to.x - from.x, dy = to.y - from.y, d = std::hypot(dx, dy);
      if (d <= (stopBefore ? 2 * b : b)) return;
      const double ux = dx / d, uy = dy / d, end = stopBefore ? d - b : d;
      drawAnnotationLine(p_, drawer, {from.x + ux * b, from.y + uy * b},
                         {from.x + ux * end, from.y + uy * end});
    };
    for (size_t i = 1; i < line.size(); ++i) segment(line[i - 1], line[i], true);
    if (tool_.constructing() && tool_.hover().kind == 0 && !line.empty())
      segment(line.back(), tool_.rubberPoint(), false);
  }

  TracewiseNeoPlugin& p_;
  SamplingLineTool tool_;
  bool active_ = false, pending_ = false, ignoreNextArtChange_ = false;
  uint64_t emblemCounter_ = 0;
  HostDocumentHandle document_ = nullptr;
  SamplingRaster raster_;
  GradientModel gradient_;
};

}  // namespace

void installSamplingLineTool(TracewiseNeoPlugin& plugin) {
  auto link = std::make_shared<SamplingLineLink>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, link, {});
  plugin.gaRecalculateTimer.go = [link] { return link->recalculate(); };
  for (const char* type : {"AI Command Notifier: After Undo", "AI Command Notifier: After Redo"})
    chainNotifier(plugin, type, [link] {
      if (link->active()) link->reset();
    });
  for (const char* type :
       {"AI Art Properties Changed Notifier", "AI Document Color Model Changed Notifier",
        "AI Art Custom Color Changed Notifier"})
    chainNotifier(plugin, type, [link] { link->artChanged(); });
}

}  // namespace tracewise
