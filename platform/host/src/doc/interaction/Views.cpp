// Document views of the headless host.
#include "qxhost/Views.h"

#include "host/ArtSuites.h"
#include "host/Notifiers.h"
#include "qxhost/Annotation.h"
#include "qxhost/Host.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace qxhost::views {
namespace {

// The views are owned here through unique_ptr, so a View keeps its address while other documents
// come and go in the map. Handles rely on that, since a handle is the View's address.
struct State {
  std::map<uint64_t, std::unique_ptr<View>> views;  // by document
  bool rulerIn4thQuadrant = true;
  bool repaintsAtOnce = false;
  int32_t drawingMode = kHostDrawNormal;
};

State& state() {
  static State s;
  return s;
}

void rotationOf(const View& v, bool rotated, double& c, double& s) {
  if (!rotated || v.rotation == 0) {
    c = 1;
    s = 0;
    return;
  }
  const double a = v.rotation * std::numbers::pi / 180;
  c = std::cos(a);
  s = std::sin(a);
}

}  // namespace

// Makes the view on first request and returns the same one afterwards; an invalid document gives
// null. A new view is centred on the first artboard: left 0, right 612, top 792, bottom 0 gives
// (306, 396).
View* viewOf(doc::DocRef d) {
  doc::Model& m = doc::Model::current();
  if (!m.valid(d)) return nullptr;
  auto& slot = state().views[d.bits()];
  if (!slot) {
    slot = std::make_unique<View>();
    slot->doc = d;
    if (auto* boards = m.artboards(d); boards && !boards->empty()) {
      const doc::Rect& r = boards->front().rect;
      slot->center = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
  }
  return slot.get();
}

View* frontView() { return viewOf(doc::Model::current().currentDocument()); }

// The front view comes first and the other documents follow in model order. Going through viewOf
// creates views that do not exist yet.
std::vector<View*> allViews() {
  std::vector<View*> out;
  doc::Model& m = doc::Model::current();
  if (View* f = frontView()) out.push_back(f);
  for (doc::DocRef d : m.documents())
    if (d != m.currentDocument())
      if (View* v = viewOf(d)) out.push_back(v);
  return out;
}

HostDocumentView handle(View* v) { return reinterpret_cast<HostDocumentView>(v); }

// Null stands for the front view. Any other handle is only compared with the known addresses and
// not dereferenced, so a stale one yields null, as does one whose document is gone.
View* fromHandle(HostDocumentView h) {
  if (!h) return frontView();
  for (auto& [bits, v] : state().views)
    if (reinterpret_cast<HostDocumentView>(v.get()) == h)
      return doc::Model::current().valid(v->doc) ? v.get() : nullptr;
  return nullptr;
}

// Destroys every view, so View pointers and handles obtained earlier must not be used afterwards.
void reset() { state() = State{}; }

// Turns about the view's centre, scales, then flips the vertical, because artwork grows upwards
// and view pixels downwards. With an 800 by 600 view at zoom 2 centred on (100, 100), the point
// (150, 120) lands on (500, 260).
HostRealPoint artworkToView(const View& v, HostRealPoint p, bool rotated) {
  double c, s;
  rotationOf(v, rotated, c, s);
  const double dx = p.h - v.center.h, dy = p.v - v.center.v;
  const double rx = dx * c - dy * s, ry = dx * s + dy * c;
  return {v.width / 2 + rx * v.zoom, v.height / 2 - ry * v.zoom};
}

// Undoes artworkToView step by step, with the rotation's sine reversed. The zoom must not be zero.
HostRealPoint viewToArtwork(const View& v, HostRealPoint p, bool rotated) {
  double c, s;
  rotationOf(v, rotated, c, s);
  const double rx = (p.h - v.width / 2) / v.zoom, ry = (v.height / 2 - p.v) / v.zoom;
  return {v.center.h + rx * c + ry * s, v.center.v - rx * s + ry * c};
}

// Rounds halves upwards (2.5 to 3, -2.5 to -2) and clamps to the 16-bit range. NaN is handled
// first because it would pass both comparisons and reach the cast.
HostViewPoint toViewPixels(HostRealPoint p) {
  auto pixel = [](double x) -> int32_t {
    if (std::isnan(x)) return 0;
    const double r = std::floor(x + 0.5);
    if (r < -32768) return -32768;
    if (r > 32767) return 32767;
    return static_cast<int32_t>(r);
  };
  return {pixel(p.h), pixel(p.v)};
}

// Under rotation this is the upright box around the four turned corners, so it can cover more than
// the view shows.
HostRealRect visibleArea(const View& v, bool rotated) {
  const HostRealPoint corners[4] = {{0, 0}, {v.width, 0}, {v.width, v.height}, {0, v.height}};
  HostRealRect r{};
  for (int i = 0; i < 4; ++i) {
    HostRealPoint a = viewToArtwork(v, corners[i], rotated);
    if (i == 0) {
      r = {a.h, a.v, a.h, a.v};
      continue;
    }
    r.left = std::min(r.left, a.h);
    r.right = std::max(r.right, a.h);
    r.bottom = std::min(r.bottom, a.v);
    r.top = std::max(r.top, a.v);
  }
  return r;
}

void mappingChanged(View& v) {
  Host* host = Host::current();
  if (!host) return;
  annotation::invalidateView(*host, v);
  host->broadcast(::host::notifier::kDocumentViewChanged, handle(&v));
}

void redrawDocument(doc::DocRef d) {
  Host* host = Host::current();
  View* v = viewOf(d);
  if (!host || !v) return;
  annotation::invalidateView(*host, *v);
  annotation::drawPending(*host);
}

void setRulerIn4thQuadrant(bool on) { state().rulerIn4thQuadrant = on; }
bool rulerIn4thQuadrant() { return state().rulerIn4thQuadrant; }
void setRepaintsAtOnce(bool on) { state().repaintsAtOnce = on; }
bool repaintsAtOnce() { return state().repaintsAtOnce; }
int32_t drawingMode() { return state().drawingMode; }
bool setDrawingMode(int32_t mode) {
  if (mode < kHostDrawNormal || mode > kHostDrawInside) return false;
  state().drawingMode = mode;
  return true;
}

namespace {
HostRealPoint rulerOrigin() {
  View* v = frontView();
  if (!v) return {0, 0};
  if (!v->usingArtboardRuler) {
    const doc::Point o = doc::Model::current().rulerOrigin(v->doc);
    return {o.x, o.y};
  }
  auto* boards = doc::Model::current().artboards(v->doc);
  if (!boards || boards->empty()) return {0, 0};
  return {boards->front().rect.left, boards->front().rect.top};
}
}  // namespace

HostRealPoint soften(HostRealPoint hard) {
  const HostRealPoint o = rulerOrigin();
  HostRealPoint p{hard.h - o.h, hard.v - o.v};
  if (state().rulerIn4thQuadrant) p.v = -p.v;
  return p;
}

// The sign is undone before the origin is added, the reverse of soften. With the origin at (100,
// 700) and the fourth quadrant on, soft (50, 50) gives hard (150, 650).
HostRealPoint harden(HostRealPoint soft) {
  const HostRealPoint o = rulerOrigin();
  double y = state().rulerIn4thQuadrant ? -soft.v : soft.v;
  return {soft.h + o.h, y + o.v};
}

}  // namespace qxhost::views
