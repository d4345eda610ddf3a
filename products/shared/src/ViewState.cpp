#include "products/shared/ViewState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/AIError.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/Jkiss.h"

namespace qxshared {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kPointsPerMillimeter = 2.834645669291339;
constexpr double kPointsPerCentimeter = 28.346456692913385;

double pointsPerUnit(int32_t unitCode) {
  switch (unitCode) {
    case unit::kInches: return kPointsPerInch;
    case unit::kMillimeters: return kPointsPerMillimeter;
    case unit::kCentimeters: return kPointsPerCentimeter;
    default: return 1;
  }
}

const HostDocumentViewSuiteBase* viewSuite(const ViewState& state) {
  if (state.usesNewerViewSuites && sAIDocumentView15) return sAIDocumentView15;
  return sAIDocumentView;
}

HostViewPoint toView(const ViewState& state, HostDocumentView view, const HostRealPoint& p) {
  HostViewPoint out{0, 0};
  viewSuite(state)->FixedArtworkPointToViewPoint(view, &p, &out);
  return out;
}

}  // namespace

bool activeArtboard(HostRealPoint& origin, HostRealRect& bounds) {
  HostArtboardList list = nullptr;
  if (sAIArtboard->GetArtboardList(&list) != 0) return false;
  HostArtboardProperties props = nullptr;
  int32_t active = 0;
  bool ok = sAIArtboard->GetActive(list, &active) == 0 && sAIArtboard->Init(&props) == 0 &&
            sAIArtboard->GetArtboardProperties(list, active, &props) == 0 &&
            sAIArtboard->GetRulerOrigin(props, &origin) == 0 &&
            sAIArtboard->GetPosition(props, &bounds) == 0;
  if (props) sAIArtboard->Dispose(props);
  sAIArtboard->ReleaseArtboardList(list);
  return ok;
}

bool documentOpen() {
  int32_t count = 0;
  return sAIDocumentList && sAIDocumentList->Count(&count) == 0 && count > 0;
}

bool hostUsesNewerViewSuites(int32_t major, int32_t minor) {
  return major > 25 || (major == 25 && minor > 2);
}

double imageScaleFactorOf(double k) {
  if (k >= 3) return k / 3;
  if (k >= 2) return k / 2;
  return k;
}

double toPointsByUnit(double value, int32_t unitCode) { return value * pointsPerUnit(unitCode); }
double fromPointsByUnit(double value, int32_t unitCode) { return value / pointsPerUnit(unitCode); }

int32_t getRulerUnits() {
  if (documentOpen()) {
    static constexpr int32_t kFromDocument[] = {1, 2, 4, 1, 5, 3, 10, 8, 13, 14, 15, 16};
    int16_t units = 5;
    sAIDocument->GetDocumentRulerUnits(&units);
    return units >= 0 && units < 12 ? kFromDocument[units] : unit::kPoints;
  }
  static constexpr int32_t kFromPreference[] = {2, 3, 1, 5, 4, 8, 10, 13, 14, 15, 16};
  int32_t rulerType = 2;
  sAIPreference->GetIntegerPreference(nullptr, "rulerType", &rulerType);
  return rulerType >= 0 && rulerType < 11 ? kFromPreference[rulerType] : unit::kPoints;
}

double roundToViewStep(const ViewState& state, double points) {
  static constexpr double kSteps[] = {0.00001, 0.000025, 0.00005, 0.0001, 0.00025, 0.0005, 0.001,
                                      0.0025,  0.005,    0.01,    0.025,  0.05,    0.1,    0.25,
                                      0.5,     1,        2,       5,      10,      50,     100,
                                      200,     500,      1000,    5000,   10000};
  double zoom = 1;
  HostDocumentView view = state.currentView;
  if (sAIDocumentView->GetDocumentViewZoom(view, &zoom) != 0 || zoom == 0) zoom = 1;
  double d = 2 / zoom;
  int32_t u = getRulerUnits();
  double value = points;
  bool metric = u == unit::kInches || u == unit::kMillimeters || u == unit::kCentimeters;
  if (metric) {
    value = fromPointsByUnit(value, u);
    d = fromPointsByUnit(d, u);
  }
  for (double s : kSteps) {
    if (d < s) {
      double rounded = std::floor(value / s + 0.5) * s;
      return metric ? toPointsByUnit(rounded, u) : rounded;
    }
  }
  return points;
}

HostRealPoint snapPoint(const ViewState& state, const HostToolMessage& message) {
  HostRealPoint point = message.cursor;
  HostDocumentView view = state.currentView;
  if (!view && sAIDocumentView->GetNthDocumentView(0, &view) != 0) view = nullptr;
  if (!view || !sAICursorSnap) return point;
  HostRealPoint snapped = point;
  if (sAICursorSnap->Track(view, &point, &message.event, "ATFPLMXYZ v i o", &snapped) == 0)
    return snapped;
  return point;
}

HostRealPoint snapPointToRoundedDistance(const ViewState& state, const HostRealPoint& start,
                                         const HostRealPoint& point) {
  double dx = point.h - start.h, dy = point.v - start.v;
  double distance = std::sqrt(dx * dx + dy * dy);
  if (distance == 0) return point;
  double scale = roundToViewStep(state, distance) / distance;
  return {start.h + dx * scale, start.v + dy * scale};
}

void toRulerCoordinates(const ViewState& state, double& x, double& y) {
  HostRealPoint origin{};
  HostRealRect bounds{};
  if (state.rulersOnArtboard && activeArtboard(origin, bounds)) {
    x = x - bounds.left - origin.h;
    y = y - bounds.top + origin.v;
  }
  if (state.rulerIn4thQuad) y = -y;
}

void fromRulerCoordinates(const ViewState& state, double& x, double& y) {
  if (state.rulerIn4thQuad) y = -y;
  HostRealPoint origin{};
  HostRealRect bounds{};
  if (state.rulersOnArtboard && activeArtboard(origin, bounds)) {
    x = bounds.left + x + origin.h;
    y = bounds.top + y - origin.v;
  }
}

double getViewRotationRadians(const ViewState& state) {
  if (!state.usesNewerViewSuites || !sAIDocumentView15) return 0;
  double degrees = 0;
  sAIDocumentView15->GetDocumentViewRotation(state.currentView, &degrees);
  return degrees * std::numbers::pi / 180;
}

void updateCachedViewZoom(ViewState& state) {
  if (!documentOpen()) return;
  double zoom = 0;
  if (sAIDocumentView->GetDocumentViewZoom(state.currentView, &zoom) != 0) return;
  state.cachedViewZoom = zoom == 0 ? 0.01 : zoom;
}

HostViewRect artRectToViewRect(const ViewState& state, const HostRealRect& r) {
  HostViewPoint a = toView(state, state.currentView, {r.left, r.top});
  HostViewPoint b = toView(state, state.currentView, {r.right, r.bottom});
  if (!state.usesNewerViewSuites) return {a.h, a.v, b.h, b.v};
  // A turned view: the rectangle of all four corners.
  HostViewPoint c = toView(state, state.currentView, {r.right, r.top});
  HostViewPoint d = toView(state, state.currentView, {r.left, r.bottom});
  return {std::min({a.h, b.h, c.h, d.h}), std::min({a.v, b.v, c.v, d.v}),
          std::max({a.h, b.h, c.h, d.h}), std::max({a.v, b.v, c.v, d.v})};
}

HostViewRect getViewRect(const ViewState& state, HostDocumentView view) {
  HostRealRect bounds{};
  viewSuite(state)->GetDocumentViewBounds(view, &bounds);
  HostViewPoint corner = toView(state, view, {bounds.right, bounds.bottom});
  return {0, 0, corner.h, corner.v};
}

void invalidateView(ViewState& state) {
  if (!documentOpen()) {
    state.currentView = nullptr;
    return;
  }
  HostDocumentView view = nullptr;
  sAIDocumentView->GetNthDocumentView(0, &view);
  state.currentView = view;
  state.currentViewRect = getViewRect(state, view);
  sAIAnnotator->InvalAnnotationRect(view, &state.currentViewRect);
}

void refreshViewIfScrolled(ViewState& state) {
  HostViewPoint now = toView(state, state.currentView, state.scrollReferencePoint);
  if (now.h == state.lastReferenceViewPoint.h && now.v == state.lastReferenceViewPoint.v) return;
  state.lastReferenceViewPoint = now;
  invalidateView(state);
  sAIDocument->RedrawDocument();
}

void setDrawerRGBColor(HostAnnotatorDrawer drawer, const double rgb[3]) {
  auto channel = [](double v) { return static_cast<uint16_t>(std::trunc(v * 65535)); };
  HostRGBColor c{channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
  sAIAnnotatorDrawer->SetColor(drawer, &c);
}

void drawAnnotationLabel(const ViewState& state, HostAnnotatorDrawer drawer,
                         const HostViewPoint& anchor, const std::string& text) {
  const double f = state.imageScaleFactor;
  const int fi = static_cast<int>(std::trunc(f));
  sAIAnnotatorDrawer->SetFontPreset(drawer, 0);
  sAIAnnotatorDrawer->SetFontSize(drawer, 11 * f);
  pluginbase::HostString label = pluginbase::HostString::fromPlatform(text.c_str());
  HostViewPoint origin{0, 0};
  HostViewRect measured{};
  sAIAnnotatorDrawer->GetTextBounds(drawer, label.get(), &origin, &measured);
  double w = measured.right - measured.left - fi;
  double g = anchor.h + 3 * f, h = anchor.v + 9 * f;
  // Six cubic pieces: a bar 14f high whose ends are rounded by 7f.
  const double offsets[][2] = {{0, 0},
                               {0, -3 * f},
                               {3 * f, -7 * f},
                               {7 * f, -7 * f},
                               {7 * f, -7 * f},
                               {w + 7 * f, -7 * f},
                               {w + 7 * f, -7 * f},
                               {w + 11 * f, -7 * f},
                               {w + 14 * f, -3 * f},
                               {w + 14 * f, 0},
                               {w + 14 * f, 3 * f},
                               {w + 11 * f, 7 * f},
                               {w + 7 * f, 7 * f},
                               {w + 7 * f, 7 * f},
                               {7 * f, 7 * f},
                               {7 * f, 7 * f},
                               {3 * f, 7 * f},
                               {0, 3 * f},
                               {0, 0}};
  HostViewPoint outline[19];
  for (int i = 0; i < 19; ++i)
    outline[i] = {static_cast<int32_t>(std::lround(g + offsets[i][0])),
                  static_cast<int32_t>(std::lround(h + offsets[i][1]))};
  sAIAnnotatorDrawer->SetColor(drawer, &state.labelFillColor);
  sAIAnnotatorDrawer->SetOpacity(drawer, state.labelOpacity);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
  sAIAnnotatorDrawer->DrawPolyBezier(drawer, outline, 6, 1);  // a start and six pieces
  HostViewPoint at{static_cast<int32_t>(std::lround(g + 6 * f)),
                   static_cast<int32_t>(std::lround(h + 4 * f))};
  sAIAnnotatorDrawer->SetColor(drawer, &state.labelTextColor);
  sAIAnnotatorDrawer->SetOpacity(drawer, 1.0);
  sAIAnnotatorDrawer->DrawText(drawer, label.get(), &at);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
}

void setFeedbackSlot(ViewState& state, int32_t value, bool slotB, uint32_t now) {
  ReadoutSlot& s = state.readoutSlots[slotB ? 1 : 0];
  s.value = value;
  s.active = true;
  s.stamp = now;
}

void expireFeedbackSlot(ViewState& state, bool slotB) {
  state.readoutSlots[slotB ? 1 : 0].stamp -= kReadoutLifetimeMs;
}

void invalidateFeedbackPoints(ViewState& state, const HostRealPoint& a, const HostRealPoint& b,
                              uint32_t now) {
  if (!state.readoutSlots[0].active && !state.readoutSlots[1].active) return;
  const double f = state.imageScaleFactor;
  auto t = [](double v) { return static_cast<int32_t>(std::trunc(v)); };
  for (const HostRealPoint& p : {a, b}) {
    HostViewPoint v = toView(state, state.currentView, p);
    HostViewRect r;
    r.left = v.h + t(12 * f) - t(3 * f);
    r.top = v.v - t(3 * f) - t(9 * f);
    r.right = r.left + t(6 * f) + t(240 * f);
    r.bottom = r.top + t(6 * f) + t(19 * f);
    sAIAnnotator->InvalAnnotationRect(state.currentView, &r);
  }
  for (ReadoutSlot& s : state.readoutSlots)
    if (s.active && now - s.stamp >= kReadoutLifetimeMs) s.active = false;
}

HostErr sendToolKeysShow(ViewState& state, uint8_t tool, uint8_t hintState) {
  state.keyHints = {tool, hintState};
  return sAINotifier->Notify(kToolKeysShowNotifier, &state.keyHints);
}

void setPreferenceHintDefault(ViewState& state) {
  state.preferenceHint = u"Hold the cursor over a preference for additional information";
}

void* getScratchBlock(ViewState& state, size_t size) {
  if (state.scratchBlock && state.scratchSize >= size) return state.scratchBlock;
  size_t rounded = (size + 63) / 64 * 64;
  void* block = nullptr;
  HostErr err = state.scratchBlock ? sAIBlock->ReallocateBlock(state.scratchBlock, rounded, &block)
                                   : sAIBlock->AllocateBlock(rounded, &block);
  if (err != 0 || !block) return nullptr;
  state.scratchBlock = block;
  state.scratchSize = rounded;
  return block;
}

void releaseScratchBlock(ViewState& state) {
  if (state.scratchBlock) sAIBlock->DisposeBlock(state.scratchBlock);
  state.scratchBlock = nullptr;
  state.scratchSize = 0;
}

uint32_t nextRandom32(ViewState& state) {
  uint32_t* w = state.randomState;
  JkissState s{w[0], w[1], w[2], w[3]};
  const uint32_t r = nextJkiss(s);
  w[0] = s.x, w[1] = s.y, w[2] = s.z, w[3] = s.c;
  return r;
}

double distanceToRect(const HostRealPoint& p, const HostRealRect& r) {
  double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  double bottom = std::min(r.top, r.bottom), top = std::max(r.top, r.bottom);
  double dx = std::max({left - p.h, 0.0, p.h - right});
  double dy = std::max({bottom - p.v, 0.0, p.v - top});
  return std::sqrt(dx * dx + dy * dy);
}

HostRealRect inflateRect(const HostRealRect& r, double distance) {
  // Artwork rectangles keep top above bottom.
  return {r.left - distance, r.top + distance, r.right + distance, r.bottom - distance};
}

void appendDegreeSign(std::string& text) { text.push_back(static_cast<char>(176)); }

}  // namespace qxshared
