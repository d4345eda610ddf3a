// "AI Hit Test Suite" 7, "AI Cursor Snap Suite" 16 and "AI Toolbox Suite" 7.
#include <algorithm>
#include <memory>
#include <vector>

#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "qxhost/App.h"
#include "qxhost/HitTest.h"
#include "qxhost/Snap.h"

// Answers plugins' questions about what lies under a point, where the cursor should snap and which
// toolbox tool is current. A hit test stores its result in a HostHitRec owned by the list in
// hits() and gives the caller the record's address; the getters then read it through that
// reference until release destroys it. Snapping calls check their arguments and pass on to the
// snap functions, and the toolbox calls are built on the tool suite's own table. installToolSuites
// offers the three tables and empties the hit list.
struct HostHitRec {
  qxhost::hit::Hit hit;
};

namespace qxhost::snap {
namespace {

// ---- Hit tests

// The host's tolerance, in view pixels.
constexpr double kHitTolerance = 3;

std::vector<std::unique_ptr<HostHitRec>>& hits() {
  static std::vector<std::unique_ptr<HostHitRec>> h;
  return h;
}
HostHitRec* hitOf(HostHitRef r) {
  // Compares addresses without dereferencing r, so a reference that is not in the list, such as
  // one already released, yields null instead of being read.
  for (auto& h : hits())
    if (h.get() == r) return h.get();
  return nullptr;
}

HostErr hitTestEx(HostArtHandle art, const HostRealPoint* p, double tolerance, int32_t request,
                  HostHitRef* out) {
  // Written as !(tolerance >= 0) so that NaN is refused along with negative values; tolerance < 0
  // would let NaN through.
  if (!p || !out || !(tolerance >= 0) ||
      (request != kHostHitAll && request != kHostHitPathParts && request != kHostHitAny))
    return hosterr::kBadParameter;
  doc::Model& m = doc::Model::current();
  views::View* v = views::frontView();
  // The view is needed for its zoom, so a hit test fails when no view is in front, even for a
  // given art object.
  if (!v) return hosterr::kBadParameter;
  const doc::ArtRef a = detail::artOf(art);
  // A null art handle is valid input and means the whole current document, so validity is checked
  // just for a non-null one.
  if (art && !m.valid(a)) return hosterr::kBadParameter;
  hit::Request r;
  r.fills = request != kHostHitPathParts;
  // Turns view pixels into document units, keeping the reach constant on screen: 3 pixels at zoom
  // 2 become 1.5 units, and at zoom 0.5 they become 6.
  const double tol = tolerance / v->zoom;
  auto rec = std::make_unique<HostHitRec>();
  rec->hit = art ? hit::hitTestArt(m, a, {p->h, p->v}, tol, r)
                 : hit::hitTest(m, m.currentDocument(), {p->h, p->v}, tol, r);
  *out = rec.get();
  // The address must be taken before this move, which leaves rec null. A miss is stored too and
  // returns no error, so callers ask isHit and release the reference either way.
  hits().push_back(std::move(rec));
  return hosterr::kNoError;
}
HostErr hitTest(HostArtHandle art, const HostRealPoint* p, int32_t request, HostHitRef* out) {
  return hitTestEx(art, p, kHitTolerance, request, out);
}

// Answers the hit of a live reference, or kBadParameter.
template <class T, class F>
HostErr read(HostHitRef r, T* out, F get) {
  HostHitRec* h = hitOf(r);
  if (!h || !out) return hosterr::kBadParameter;
  *out = get(h->hit);
  return hosterr::kNoError;
}
HostErr isHit(HostHitRef r, HostBool* out) {
  return read(r, out, [](const hit::Hit& h) -> HostBool { return h.type != hit::Type::None; });
}
HostErr getType(HostHitRef r, int32_t* out) {
  return read(r, out, [](const hit::Hit& h) { return static_cast<int32_t>(h.type); });
}
HostErr getArt(HostHitRef r, HostArtHandle* out) {
  return read(r, out, [](const hit::Hit& h) { return detail::artHandle(h.art); });
}
HostErr getPoint(HostHitRef r, HostRealPoint* out) {
  return read(r, out, [](const hit::Hit& h) { return HostRealPoint{h.point.x, h.point.y}; });
}
// Like the other getters, it does not look at the hit type, so after a miss it returns whatever
// the stored hit holds.
HostErr getSegment(HostHitRef r, int32_t* out) {
  return read(r, out, [](const hit::Hit& h) { return h.segment; });
}
HostErr getParameter(HostHitRef r, double* out) {
  return read(r, out, [](const hit::Hit& h) { return h.t; });
}
HostErr release(HostHitRef r) {
  // Checked first so that releasing a reference twice reports an error; erasing the entry destroys
  // the record through its unique_ptr.
  if (!hitOf(r)) return hosterr::kBadParameter;
  std::erase_if(hits(), [r](const auto& h) { return h.get() == r; });
  return hosterr::kNoError;
}

// ---- Cursor snapping

HostErr resetSnap(HostDocumentView view) {
  if (!views::fromHandle(view)) return hosterr::kBadParameter;
  // The view is checked but not passed on, so the reset is not limited to that view.
  resetFeedback();
  return hosterr::kNoError;
}
HostErr trackSnap(HostDocumentView view, const HostRealPoint* p, const HostEvent* event,
                  const char* control, HostRealPoint* result) {
  views::View* v = views::fromHandle(view);
  if (!v || !p || !result) return hosterr::kBadParameter;
  *result = track(*v, *p, event ? event->modifiers : 0, control ? control : "");
  return hosterr::kNoError;
}
HostErr useSmartGuides(HostBool* on) {
  if (!on) return hosterr::kBadParameter;
  *on = smartGuides();
  return hosterr::kNoError;
}
HostErr setCustomSnap(const HostSnapConstraint* c, int32_t n) {
  // Runs before the pointer arithmetic below. A null array is accepted when n is 0 and gives an
  // empty set; 1024 constraints pass and 1025 are refused.
  if (n < 0 || (n && !c) || n > 1024) return hosterr::kBadParameter;
  setCustom(std::vector<HostSnapConstraint>(c, c + n));
  return hosterr::kNoError;
}
HostErr clearCustomSnap() {
  clearCustom();
  return hosterr::kNoError;
}

// ---- Toolbox

HostErr currentToolNumber(int32_t* n) {
  if (!n) return hosterr::kBadParameter;
  *n = -1;
  HostToolHandle t = app::selectedTool();
  // With no tool selected the answer is -1 and no error; if the number lookup fails, -1 stays in
  // place beside the error code.
  return t ? app::toolSuite().GetToolNumberFromHandle(t, n) : hosterr::kNoError;
}
HostErr setCurrentTool(int32_t n) {
  HostToolHandle t = nullptr;
  // Any lookup error is reported as kBadParameter, while an error from the selection itself is
  // returned unchanged.
  if (app::toolSuite().GetToolHandleFromNumber(n, &t)) return hosterr::kBadParameter;
  return app::selectTool(t);
}
HostErr countToolboxTools(int32_t* n) {
  if (!n) return hosterr::kBadParameter;
  int32_t all = 0;
  app::toolSuite().CountTools(&all);
  *n = 0;
  for (int32_t i = 0; i < all; ++i) {
    HostToolHandle t = nullptr;
    app::toolSuite().GetNthTool(i, &t);
    // Hidden tools are skipped, so 5 tools with 2 hidden give 3. The result is therefore not an
    // upper bound for tool positions or numbers.
    if (!(app::toolOptions(t) & kHostToolHidden)) ++*n;
  }
  return hosterr::kNoError;
}

}  // namespace

void installToolSuites(Host& host) {
  // The tables are function statics, so their addresses stay valid after this returns and a later
  // call offers the same ones.
  static const HostHitTestSuite kHit = detail::SuiteBuilder<HostHitTestSuite>()
                                           .set<&HostHitTestSuite::HitTest>(hitTest)
                                           .set<&HostHitTestSuite::HitTestEx>(hitTestEx)
                                           .set<&HostHitTestSuite::IsHit>(isHit)
                                           .set<&HostHitTestSuite::GetType>(getType)
                                           .set<&HostHitTestSuite::GetArt>(getArt)
                                           .set<&HostHitTestSuite::GetPoint>(getPoint)
                                           .set<&HostHitTestSuite::GetSegment>(getSegment)
                                           .set<&HostHitTestSuite::GetParameter>(getParameter)
                                           .set<&HostHitTestSuite::Release>(release)
                                           .build();
  static const HostCursorSnapSuite kSnap =
      detail::SuiteBuilder<HostCursorSnapSuite>()
          .set<&HostCursorSnapSuite::Reset>(resetSnap)
          .set<&HostCursorSnapSuite::Track>(trackSnap)
          .set<&HostCursorSnapSuite::UseSmartGuides>(useSmartGuides)
          .set<&HostCursorSnapSuite::SetCustom>(setCustomSnap)
          .set<&HostCursorSnapSuite::ClearCustom>(clearCustomSnap)
          .build();
  static const HostToolboxSuite kToolbox =
      detail::SuiteBuilder<HostToolboxSuite>()
          .set<&HostToolboxSuite::GetCurrentToolNumber>(currentToolNumber)
          .set<&HostToolboxSuite::SetCurrentToolByNumber>(setCurrentTool)
          .set<&HostToolboxSuite::CountToolboxTools>(countToolboxTools)
          .build();
  detail::offer(host, &kHit);
  detail::offer(host, &kSnap);
  detail::offer(host, &kToolbox);
  // Hit references handed out before this call stop resolving, and the getters answer them with
  // kBadParameter.
  hits().clear();
  reset();
}

}  // namespace qxhost::snap
