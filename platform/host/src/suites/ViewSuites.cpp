// "AI Document View Suite" 14 and 15 and "AI Hard Soft Suite" 6 over the host's views.
// Version 15 converts with the view rotation and serves it; version 14 knows no rotation.
#include <cmath>

#include "SuiteTable.h"
#include "host/ArtSuites.h"
#include "host/Notifiers.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

namespace qxhost::views {
namespace {

using detail::SuiteBuilder;

// Rotated is a template argument so that each suite version gets its own plain function for its
// table: false for version 14, true for 15. As in the functions below, a handle that yields no
// view or a null pointer is answered with kBadParameter before anything is written.
template <bool Rotated>
HostErr artworkToViewPoint(HostDocumentView h, const HostRealPoint* a, HostViewPoint* out) {
  View* v = fromHandle(h);
  if (!v || !a || !out) return hosterr::kBadParameter;
  *out = toViewPixels(artworkToView(*v, *a, Rotated));
  return hosterr::kNoError;
}

// The way back from artworkToViewPoint. A table must use the same Rotated value for both, or a
// point on a turned view would not return to where it started.
template <bool Rotated>
HostErr viewToArtworkPoint(HostDocumentView h, const HostViewPoint* p, HostRealPoint* out) {
  View* v = fromHandle(h);
  if (!v || !p || !out) return hosterr::kBadParameter;
  *out = viewToArtwork(*v, {static_cast<double>(p->h), static_cast<double>(p->v)}, Rotated);
  return hosterr::kNoError;
}

// Serves both the bounds and the visible area entries of the table, so the two agree.
template <bool Rotated>
HostErr viewBounds(HostDocumentView h, HostRealRect* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = visibleArea(*v, Rotated);
  return hosterr::kNoError;
}

// Answers the center as it is stored; centerInArtboard gives the same point after soften.
HostErr getCenter(HostDocumentView h, HostRealPoint* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = v->center;
  return hosterr::kNoError;
}

HostErr setCenter(HostDocumentView h, const HostRealPoint* c) {
  View* v = fromHandle(h);
  if (!v || !c || !std::isfinite(c->h) || !std::isfinite(c->v)) return hosterr::kBadParameter;
  // Only a real change reaches mappingChanged, so setting the same center again costs nothing. A
  // NaN would never compare equal here, one more reason it is refused above.
  if (v->center.h != c->h || v->center.v != c->v) {
    v->center = *c;
    mappingChanged(*v);
  }
  return hosterr::kNoError;
}

HostErr getZoom(HostDocumentView h, double* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = v->zoom;
  return hosterr::kNoError;
}

HostErr setZoom(HostDocumentView h, double zoom) {
  View* v = fromHandle(h);
  // Written as !(zoom > 0) so that NaN fails along with zero and negative values; infinity needs
  // the second test.
  if (!v || !(zoom > 0) || !std::isfinite(zoom)) return hosterr::kBadParameter;
  if (v->zoom != zoom) {
    v->zoom = zoom;
    mappingChanged(*v);
  }
  return hosterr::kNoError;
}

HostErr scrollDelta(HostDocumentView h, const HostRealPoint* d) {
  View* v = fromHandle(h);
  if (!v || !d || !std::isfinite(d->h) || !std::isfinite(d->v)) return hosterr::kBadParameter;
  // A zero scroll succeeds without announcing a new mapping.
  if (d->h == 0 && d->v == 0) return hosterr::kNoError;
  v->center.h += d->h;
  v->center.v += d->v;
  mappingChanged(*v);
  return hosterr::kNoError;
}

HostErr countViews(int32_t* n) {
  if (!n) return hosterr::kBadParameter;
  *n = static_cast<int32_t>(allViews().size());
  return hosterr::kNoError;
}

// Counts from zero: with three views, 0 to 2 are valid. The list is fetched anew on each call, so
// an index is good only while the set of views stays the same.
HostErr nthView(int32_t n, HostDocumentView* out) {
  if (!out) return hosterr::kBadParameter;
  auto all = allViews();
  if (n < 0 || static_cast<size_t>(n) >= all.size()) return hosterr::kBadParameter;
  *out = handle(all[static_cast<size_t>(n)]);
  return hosterr::kNoError;
}

// The handle carries the document's bits as a number, not an address, so it must not be
// dereferenced. setUsingArtboardRuler sends the same form with its notification.
HostErr viewDocument(HostDocumentView h, HostDocumentHandle* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = reinterpret_cast<HostDocumentHandle>(static_cast<uintptr_t>(v->doc.bits()));
  return hosterr::kNoError;
}

// Grows a view rectangle (top above bottom) to cover `r`.
void grow(HostRealRect& box, const HostRealRect& r) {
  // For example, {0, 0, 10, 10} grown by {5, -5, 20, 8} in left, top, right, bottom order becomes
  // {0, -5, 20, 10}.
  box.left = std::fmin(box.left, r.left);
  box.top = std::fmin(box.top, r.top);
  box.right = std::fmax(box.right, r.right);
  box.bottom = std::fmax(box.bottom, r.bottom);
}

// The invalid rectangle in view coordinates: the union of what is waiting to be drawn.
HostErr getInvalidRect(HostDocumentView h, HostRealRect* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = {0, 0, 0, 0};
  // The first rectangle is copied, not merged into the zeros, which would stretch the union to the
  // origin: {50, 50, 60, 60} alone would come out as {0, 0, 60, 60}. With nothing waiting, the
  // answer stays all zero. Reading does not clear the list.
  for (size_t i = 0; i < v->invalid.size(); ++i) {
    if (i == 0) *out = v->invalid[i];
    else grow(*out, v->invalid[i]);
  }
  return hosterr::kNoError;
}

HostErr setInvalidRect(HostDocumentView h, const HostRealRect* r) {
  View* v = fromHandle(h);
  if (!v || !r) return hosterr::kBadParameter;
  // An empty or inverted rectangle, or one with a NaN edge, is dropped and still reported as
  // success. Others are added unmerged; getInvalidRect does the merging.
  if (r->right > r->left && r->bottom > r->top) v->invalid.push_back(*r);
  return hosterr::kNoError;
}

// The bounding box of a rectangle's four corners mapped by `map`; `yUp` says whether the
// result's top is its larger y (artwork) or its smaller (view).
template <class Map>
HostRealRect mapCorners(const HostRealRect& r, Map map, bool yUp) {
  // All four corners are needed because the mapping may turn the rectangle. At 45 degrees, the
  // opposite corners (0, 0) and (10, 10) of a square can land on one vertical line, and a box from
  // those two alone would have no width.
  const HostRealPoint c[4] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  // The limits start inside out, so the first corner replaces all four.
  double l = INFINITY, t = INFINITY, rt = -INFINITY, b = -INFINITY;
  for (const HostRealPoint& p : c) {
    const HostRealPoint q = map(p);
    l = std::fmin(l, q.h);
    rt = std::fmax(rt, q.h);
    t = std::fmin(t, q.v);
    b = std::fmax(b, q.v);
  }
  // Here t holds the smallest v and b the largest. For corners between 2 and 9, an artwork
  // rectangle gets top 9 and a view rectangle top 2.
  return yUp ? HostRealRect{l, b, rt, t} : HostRealRect{l, t, rt, b};
}

// Artwork rectangles are invalidated as the view rectangle around them.
template <bool Rotated>
HostErr setInvalidDocumentRect(HostDocumentView h, const HostRealRect* r) {
  View* v = fromHandle(h);
  if (!v || !r) return hosterr::kBadParameter;
  const HostRealRect out = mapCorners(
      *r, [&](HostRealPoint p) { return artworkToView(*v, p, Rotated); }, false);
  // setInvalidRect copies the rectangle into the view's list, so the address of a local will do.
  // It also drops the box if it came out empty.
  return setInvalidRect(h, &out);
}

template <bool Rotated>
HostErr getInvalidDocumentRect(HostDocumentView h, HostRealRect* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  HostRealRect vr{};
  // The result can be ignored, since the handle and pointer it would refuse were tested above.
  // With nothing invalid, vr is all zero and both corners map to the same artwork point, so the
  // answer is an empty rectangle at that point, not necessarily at zero.
  getInvalidRect(h, &vr);
  HostRealPoint a = viewToArtwork(*v, {vr.left, vr.top}, Rotated);
  HostRealPoint b = viewToArtwork(*v, {vr.right, vr.bottom}, Rotated);
  *out = {std::fmin(a.h, b.h), std::fmax(a.v, b.v), std::fmax(a.h, b.h), std::fmin(a.v, b.v)};
  return hosterr::kNoError;
}

// The box is complete before out is written, so r and out may be the same rectangle.
template <bool Rotated>
HostErr artworkRectToView(HostDocumentView h, const HostRealRect* r, HostRealRect* out) {
  View* v = fromHandle(h);
  if (!v || !r || !out) return hosterr::kBadParameter;
  *out = mapCorners(
      *r, [&](HostRealPoint p) { return artworkToView(*v, p, Rotated); }, false);
  return hosterr::kNoError;
}
template <bool Rotated>
HostErr artworkRectToFixedView(HostDocumentView h, const HostRealRect* r, HostViewRect* out) {
  View* v = fromHandle(h);
  if (!v || !r || !out) return hosterr::kBadParameter;
  // The box is found in doubles and only its two outer corners are converted to view pixels, so
  // the comparison of corners does not suffer from that conversion.
  const HostRealRect box = mapCorners(
      *r, [&](HostRealPoint p) { return artworkToView(*v, p, Rotated); }, false);
  const HostViewPoint a = toViewPixels({box.left, box.top});
  const HostViewPoint b = toViewPixels({box.right, box.bottom});
  *out = {a.h, a.v, b.h, b.v};
  return hosterr::kNoError;
}
// Passes true for yUp, so the result's top is its larger y, unlike the two functions above.
template <bool Rotated>
HostErr viewRectToArtwork(HostDocumentView h, const HostRealRect* r, HostRealRect* out) {
  View* v = fromHandle(h);
  if (!v || !r || !out) return hosterr::kBadParameter;
  *out = mapCorners(
      *r, [&](HostRealPoint p) { return viewToArtwork(*v, p, Rotated); }, true);
  return hosterr::kNoError;
}

// The scale does not depend on the view; the handle is only checked for validity.
HostErr displayScale(HostDocumentView h, double* scale) {
  if (!fromHandle(h) || !scale) return hosterr::kBadParameter;
  *scale = ui::uiScaleFactor();
  return hosterr::kNoError;
}
HostErr getDrawingMode(int32_t* mode) {
  if (!mode) return hosterr::kBadParameter;
  *mode = drawingMode();
  return hosterr::kNoError;
}
// The drawing mode belongs to no view, hence no handle. setDrawingMode decides which values are
// accepted, and its refusal becomes kBadParameter.
HostErr putDrawingMode(int32_t mode) {
  return setDrawingMode(mode) ? hosterr::kNoError : hosterr::kBadParameter;
}

HostErr getStyle(HostDocumentView h, int16_t* style) {
  View* v = fromHandle(h);
  if (!v || !style) return hosterr::kBadParameter;
  *style = v->style;
  return hosterr::kNoError;
}

HostErr setStyle(HostDocumentView h, int16_t style, int16_t mask) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  const int16_t was = v->style;
  // Only bits set in mask change. A stored 0x105 with style 0x2 and mask 0x3 becomes 0x106: the
  // low two bits are replaced, and since 0x100 is the same before and after, the picture is kept.
  v->style = static_cast<int16_t>((v->style & ~mask) | (style & mask));
  // Overprint preview (0x100) changes what the whole view shows.
  if ((was ^ v->style) & 0x100) v->picture.reset();
  return hosterr::kNoError;
}

// The field is a template argument, so each instance is an ordinary function that fits a table
// slot without a hand-written getter for each field.
template <int32_t View::*Member>
HostErr getInt(HostDocumentView h, int32_t* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = v->*Member;
  return hosterr::kNoError;
}
// Stores the value as given and announces nothing, so it suits only fields whose change needs no
// further work.
template <int32_t View::*Member>
HostErr setInt(HostDocumentView h, int32_t value) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  v->*Member = value;
  return hosterr::kNoError;
}
template <bool View::*Member>
HostErr getFlag(HostDocumentView h, HostBool* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = v->*Member ? 1 : 0;
  return hosterr::kNoError;
}
// Any nonzero value is stored as true, so a 2 written here reads back as 1 through getFlag. Like
// setInt it announces nothing, which is why the artboard ruler switch has its own setter.
template <bool View::*Member>
HostErr setFlag(HostDocumentView h, HostBool on) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  v->*Member = on != 0;
  return hosterr::kNoError;
}

// Either pointer may be null to skip that option, unlike the other getters.
HostErr getGrid(HostDocumentView h, HostBool* show, HostBool* snap) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  if (show) *show = v->grid;
  if (snap) *snap = v->snapToGrid;
  return hosterr::kNoError;
}
// Both options are written together; to change one, read the other with getGrid first and pass it
// back.
HostErr setGrid(HostDocumentView h, HostBool show, HostBool snap) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  v->grid = show != 0;
  v->snapToGrid = snap != 0;
  return hosterr::kNoError;
}

// Rulers in artboard coordinates or in the document's: the coordinate system the modules
// measure in changed, which every module hears of with the document as data.
HostErr setUsingArtboardRuler(HostDocumentView h, HostBool on) {
  View* v = fromHandle(h);
  if (!v) return hosterr::kBadParameter;
  // The argument is reduced to a bool before comparing, so 2 against a stored true is no change.
  // Without this return every repeated call would broadcast to all modules.
  if (v->usingArtboardRuler == (on != 0)) return hosterr::kNoError;
  // Set before the broadcast, so a module that asks for the ruler state while handling the
  // notification gets the new one. Without a current host the flag still changes, but nobody is
  // told.
  v->usingArtboardRuler = on != 0;
  if (Host* host = Host::current())
    host->broadcast(::host::notifier::kCurrentCoordinateSystemChanged,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(v->doc.bits())));
  return hosterr::kNoError;
}

HostErr rulerInArtboardCoordinates(HostDocumentView h, HostBool* yes) {
  return getFlag<&View::usingArtboardRuler>(h, yes);
}

// A document-view point to the coordinates of the ruler (see views::soften).
HostErr toArtboardCoordinates(HostDocumentView h, HostRealPoint* p) {
  // The point is converted in place. The view takes no part in the calculation; its handle is only
  // checked.
  if (!fromHandle(h) || !p) return hosterr::kBadParameter;
  *p = soften(*p);
  return hosterr::kNoError;
}

HostErr centerInArtboard(HostDocumentView h, HostRealPoint* out) {
  View* v = fromHandle(h);
  if (!v || !out) return hosterr::kBadParameter;
  *out = soften(v->center);
  return hosterr::kNoError;
}

// Returns the answer itself and not an error code, so a bad handle simply reads as 0.
HostBool gpuRendering(HostDocumentView h) { return fromHandle(h) && repaintsAtOnce() ? 1 : 0; }

HostErr getRotation(HostDocumentView h, double* angle) {
  View* v = fromHandle(h);
  if (!v || !angle) return hosterr::kBadParameter;
  *angle = v->rotation;
  return hosterr::kNoError;
}
HostErr setRotation(HostDocumentView h, double angle) {
  View* v = fromHandle(h);
  if (!v || !std::isfinite(angle)) return hosterr::kBadParameter;
  // Kept in (-180, 180].
  double a = std::fmod(angle, 360.0);
  // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single turn is
  // enough to bring it into range: 270 becomes -90, -190 becomes 170, and -180 becomes 180.
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  // Compared after reduction, so 360 on an unturned view counts as no change.
  if (v->rotation != a) {
    v->rotation = a;
    mappingChanged(*v);
  }
  return hosterr::kNoError;
}

// harden takes its point by value, so soft and hard may be the same point. softenPoint works alike
// in the other direction.
HostErr hardenPoint(const HostRealPoint* soft, HostRealPoint* hard) {
  if (!soft || !hard) return hosterr::kBadParameter;
  *hard = harden(*soft);
  return hosterr::kNoError;
}
HostErr softenPoint(const HostRealPoint* hard, HostRealPoint* soft) {
  if (!soft || !hard) return hosterr::kBadParameter;
  *soft = soften(*hard);
  return hosterr::kNoError;
}
// A matrix maps hard points to hard points; its soft form maps soft points to soft points:
// S·M·H where H hardens and S softens (both affine).
HostRealMatrix compose(const HostRealMatrix& m, HostRealPoint (*pre)(HostRealPoint),
                       HostRealPoint (*post)(HostRealPoint)) {
  // The order is fixed: pre brings the point into the system the matrix works in, the matrix is
  // applied, and post takes the result back.
  auto apply = [&](HostRealPoint p) {
    HostRealPoint q = pre(p);
    HostRealPoint r{m.a * q.h + m.c * q.v + m.tx, m.b * q.h + m.d * q.v + m.ty};
    return post(r);
  };
  // An affine map is known from the images of the origin and the two unit points: the origin's
  // image is the translation, and the differences from it are the columns. If pre adds 10 to h, m
  // doubles and post subtracts 10, then o.h is 10 and x.h is 12, giving a = 2 and tx = 10. This
  // would fail if pre or post were not affine.
  HostRealPoint o = apply({0, 0}), x = apply({1, 0}), y = apply({0, 1});
  return {x.h - o.h, x.v - o.v, y.h - o.h, y.v - o.v, o.h, o.v};
}
// The result takes hard points, so each is softened first, run through the soft matrix, then
// hardened. softenMatrix passes the two functions the other way round; swapping them here would
// give a different matrix.
HostErr hardenMatrix(const HostRealMatrix* soft, HostRealMatrix* hard) {
  if (!soft || !hard) return hosterr::kBadParameter;
  *hard = compose(*soft, &soften, &harden);
  return hosterr::kNoError;
}
HostErr softenMatrix(const HostRealMatrix* hard, HostRealMatrix* soft) {
  if (!soft || !hard) return hosterr::kBadParameter;
  *soft = compose(*hard, &harden, &soften);
  return hosterr::kNoError;
}

// Fills both versions from one list, so an entry added here must exist in both suite types.
template <class T, bool Rotated>
T viewTable() {
  SuiteBuilder<T> b;
  // The fixed and plain point entries share the same functions. The rectangle entries cannot,
  // because the fixed one writes a HostViewRect.
  b.template set<&T::GetDocumentViewBounds>(viewBounds<Rotated>)
      .template set<&T::GetDocumentViewCenter>(getCenter)
      .template set<&T::SetDocumentViewCenter>(setCenter)
      .template set<&T::GetDocumentViewZoom>(getZoom)
      .template set<&T::SetDocumentViewZoom>(setZoom)
      .template set<&T::ArtworkPointToViewPoint>(artworkToViewPoint<Rotated>)
      .template set<&T::ViewPointToArtworkPoint>(viewToArtworkPoint<Rotated>)
      .template set<&T::FixedArtworkPointToViewPoint>(artworkToViewPoint<Rotated>)
      .template set<&T::FixedViewPointToArtworkPoint>(viewToArtworkPoint<Rotated>)
      .template set<&T::CountDocumentViews>(countViews)
      .template set<&T::GetNthDocumentView>(nthView)
      .template set<&T::GetDocumentViewInvalidRect>(getInvalidRect)
      .template set<&T::SetDocumentViewInvalidRect>(setInvalidRect)
      .template set<&T::GetDocumentViewStyle>(getStyle)
      .template set<&T::SetDocumentViewStyle>(setStyle)
      .template set<&T::SetScreenMode>(setInt<&View::screenMode>)
      .template set<&T::GetScreenMode>(getInt<&View::screenMode>)
      .template set<&T::GetTemplateVisible>(getFlag<&View::templateVisible>)
      .template set<&T::DocumentViewScrollDelta>(scrollDelta)
      .template set<&T::GetDocumentViewInvalidDocumentRect>(getInvalidDocumentRect<Rotated>)
      .template set<&T::SetDocumentViewInvalidDocumentRect>(setInvalidDocumentRect<Rotated>)
      .template set<&T::GetGridOptions>(getGrid)
      .template set<&T::SetGridOptions>(setGrid)
      .template set<&T::GetShowTransparencyGrid>(getFlag<&View::transparencyGrid>)
      .template set<&T::SetShowTransparencyGrid>(setFlag<&View::transparencyGrid>)
      .template set<&T::GetDocumentViewDocument>(viewDocument)
      .template set<&T::GetShowGuides>(getFlag<&View::guides>)
      .template set<&T::SetShowGuides>(setFlag<&View::guides>)
      .template set<&T::GetShowEdges>(getFlag<&View::edges>)
      .template set<&T::SetShowEdges>(setFlag<&View::edges>)
      .template set<&T::IsArtboardRulerVisible>(getFlag<&View::artboardRuler>)
      .template set<&T::SetArtboardRulerVisible>(setFlag<&View::artboardRuler>)
      .template set<&T::SetUsingArtboardRuler>(setUsingArtboardRuler)
      .template set<&T::IsUsingArtboardRuler>(getFlag<&View::usingArtboardRuler>)
      .template set<&T::GetDocumentViewVisibleArea>(viewBounds<Rotated>)
      .template set<&T::GetDocumentViewCenterInArtboard>(centerInArtboard)
      .template set<&T::IsRulerInArtboardCoordinates>(rulerInArtboardCoordinates)
      .template set<&T::ConvertDocumentViewToArtboardCoordinates>(toArtboardCoordinates)
      .template set<&T::GetClipViewToArtboards>(getFlag<&View::clipToArtboards>)
      .template set<&T::SetClipViewToArtboards>(setFlag<&View::clipToArtboards>)
      .template set<&T::IsGPURenderingOn>(gpuRendering)
      .template set<&T::FixedArtworkRectToViewRect>(artworkRectToFixedView<Rotated>)
      .template set<&T::ArtworkRectToViewRect>(artworkRectToView<Rotated>)
      .template set<&T::ViewRectToArtworkRect>(viewRectToArtwork<Rotated>)
      .template set<&T::GetDisplayScale>(displayScale)
      .template set<&T::GetDrawingMode>(getDrawingMode)
      .template set<&T::SetDrawingMode>(putDrawingMode);
  // Must stay if constexpr: the branch is then not instantiated for version 14, whose type need
  // not have the rotation members. Entries found only in version 15 belong here.
  if constexpr (Rotated)
    b.template set<&T::GetDocumentViewRotation>(getRotation)
        .template set<&T::SetDocumentViewRotation>(setRotation);
  return b.build();
}

}  // namespace

void installViewSuites(Host& host) {
  // The tables are static because the host is given their addresses; they are built on the first
  // call and shared by later ones.
  static const HostDocumentViewSuite k14 = viewTable<HostDocumentViewSuite, false>();
  static const HostDocumentViewSuite15 k15 = viewTable<HostDocumentViewSuite15, true>();
  static const HostHardSoftSuite kHardSoft =
      SuiteBuilder<HostHardSoftSuite>()
          .set<&HostHardSoftSuite::HardenPoint>(hardenPoint)
          .set<&HostHardSoftSuite::SoftenPoint>(softenPoint)
          .set<&HostHardSoftSuite::HardenMatrix>(hardenMatrix)
          .set<&HostHardSoftSuite::SoftenMatrix>(softenMatrix)
          .build();
  detail::offer(host, &k14);
  detail::offer(host, &k15);
  detail::offer(host, &kHardSoft);
}

}  // namespace qxhost::views
