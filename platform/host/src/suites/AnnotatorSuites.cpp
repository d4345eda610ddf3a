// "AI Annotator Suite" 6: annotators per module and the invalidated rectangles of views.
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "SuiteTable.h"
#include "qxhost/Annotation.h"
#include "qxhost/Host.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace qxhost::annotation {
namespace {

// Keeps the annotators that modules register, tells them when a view is invalidated, and has them
// draw over repainted art. The records sit in one process-wide list, and a handle is simply the
// address of a record, looked up by find before use. Rectangles gather in each view's invalid
// list, through invalRects or invalidateView, until drawPending takes them, repaints the art there
// and sends a draw message to each active annotator whose module has started. Modules may call
// back into the suite functions while they handle a message, so the loops here work on copies of
// the lists that such calls can change.
struct Rec : Annotator {};

// The list holds pointers, not records, so a record keeps its address, and with it its handle,
// when the vector grows or other entries are erased.
std::vector<std::unique_ptr<Rec>>& list() {
  static std::vector<std::unique_ptr<Rec>> l;
  return l;
}

// Compares addresses only and never reads through h, so a null or removed handle gives nullptr
// instead of a read of freed memory.
Rec* find(HostAnnotatorHandle h) {
  for (auto& r : list())
    if (reinterpret_cast<HostAnnotatorHandle>(r.get()) == h) return r.get();
  return nullptr;
}

// Calls `tell` for each annotator active now that is still there when its turn comes (a
// module may remove annotators while it is told) and whose module has started.
template <class F>
void eachActiveAnnotator(Host& host, F tell) {
  // A copy of the pointers is needed because a module may add or remove annotators during tell,
  // which would invalidate iterators into list(). Activity is judged here once: an annotator added
  // during the pass waits for the next one.
  std::vector<Rec*> targets;
  for (auto& r : list())
    if (r->active) targets.push_back(r.get());
  for (Rec* r : targets) {
    if (!find(reinterpret_cast<HostAnnotatorHandle>(r))) continue;  // removed meanwhile
    Module* m = host.find(r->owner);
    if (m && m->started) tell(*r, *m);
  }
}

// The owner must be a plugin the current host knows. Names are not compared, so two annotators may
// share one.
HostErr add(HostPluginRef self, const char* name, HostAnnotatorHandle* out) {
  Host* host = Host::current();
  if (!self || !name || !out || !host || !host->find(self)) return hosterr::kBadParameter;
  auto r = std::make_unique<Rec>();
  r->owner = self;
  r->name = name;
  *out = reinterpret_cast<HostAnnotatorHandle>(r.get());
  list().push_back(std::move(r));
  return hosterr::kNoError;
}

// The pointer handed out belongs to the record and ends with it, on remove, forgetOwner or reset.
HostErr getName(HostAnnotatorHandle h, const char** name) {
  Rec* r = find(h);
  if (!r || !name) return hosterr::kBadParameter;
  *name = r->name.c_str();
  return hosterr::kNoError;
}
HostErr getActive(HostAnnotatorHandle h, HostBool* on) {
  Rec* r = find(h);
  if (!r || !on) return hosterr::kBadParameter;
  *on = r->active;
  return hosterr::kNoError;
}
HostErr setActive(HostAnnotatorHandle h, HostBool on) {
  Rec* r = find(h);
  if (!r) return hosterr::kBadParameter;
  r->active = on != 0;
  return hosterr::kNoError;
}
HostErr getPlugin(HostAnnotatorHandle h, HostPluginRef* p) {
  Rec* r = find(h);
  if (!r || !p) return hosterr::kBadParameter;
  *p = r->owner;
  return hosterr::kNoError;
}
HostErr count(int32_t* n) {
  if (!n) return hosterr::kBadParameter;
  *n = static_cast<int32_t>(list().size());
  return hosterr::kNoError;
}
// Indexes follow the order of adding, and a removal moves the later annotators down by one.
HostErr nth(int32_t n, HostAnnotatorHandle* out) {
  if (!out || n < 0 || static_cast<size_t>(n) >= list().size()) return hosterr::kBadParameter;
  *out = reinterpret_cast<HostAnnotatorHandle>(list()[static_cast<size_t>(n)].get());
  return hosterr::kNoError;
}

// Arguments are checked before the first rectangle is stored, so a refused call adds nothing. A
// count of 0 is accepted even with null rects. The rectangles only wait here; drawPending does the
// painting.
HostErr invalRects(HostDocumentView view, const HostViewRect* rects, int32_t n) {
  views::View* v = views::fromHandle(view);
  if (!v || (n > 0 && !rects) || n < 0) return hosterr::kBadParameter;
  for (int32_t i = 0; i < n; ++i) {
    const HostViewRect& r = rects[i];
    if (r.right <= r.left || r.bottom <= r.top) continue;  // nothing to draw
    v->invalid.push_back({static_cast<double>(r.left), static_cast<double>(r.top),
                          static_cast<double>(r.right), static_cast<double>(r.bottom)});
  }
  return hosterr::kNoError;
}
HostErr invalRect(HostDocumentView view, const HostViewRect* rect) {
  if (!rect) return hosterr::kBadParameter;
  return invalRects(view, rect, 1);
}

HostErr getOptions(HostAnnotatorHandle h, int32_t* o) {
  Rec* r = find(h);
  if (!r || !o) return hosterr::kBadParameter;
  *o = r->options;
  return hosterr::kNoError;
}
HostErr setOptions(HostAnnotatorHandle h, int32_t o) {
  Rec* r = find(h);
  if (!r) return hosterr::kBadParameter;
  r->options = o;
  return hosterr::kNoError;
}
// Destroys the record at once, also in the middle of a pass; eachActiveAnnotator looks each target
// up again for that reason.
HostErr remove(HostAnnotatorHandle h) {
  Rec* r = find(h);
  if (!r) return hosterr::kBadParameter;
  std::erase_if(list(), [r](const auto& p) { return p.get() == r; });
  return hosterr::kNoError;
}

}  // namespace

// Copies out the Annotator part of each record, so the result stays valid after later removals.
std::vector<Annotator> annotators() {
  std::vector<Annotator> out;
  for (auto& r : list()) out.push_back(*r);
  return out;
}

void invalidateView(Host& host, views::View& v) {
  // The whole view covers whatever was waiting.
  const HostRealRect whole{0, 0, v.width, v.height};
  // Replaced before the annotators are told, so a rectangle one of them adds in reply is kept
  // behind the whole-view one.
  v.invalid.assign(1, whole);
  eachActiveAnnotator(host, [&](Rec& r, Module& m) {
    HostAnnotatorMessage msg{};
    msg.annotator = reinterpret_cast<HostAnnotatorHandle>(&r);
    msg.view = views::handle(&v);
    msg.invalidationRectCount = 1;
    // Points at the local above, so the rectangle lasts only while this function runs.
    msg.invalidationRects = &whole;
    host.send(m, kHostAnnotationCaller, kHostAnnotationInvalidate, &msg.d);
  });
}

// Returns the number of draw messages sent, not of views: two views with pending rectangles and
// three active annotators of started modules give 6.
int drawPending(Host& host) {
  int sent = 0;
  for (views::View* v : views::allViews()) {
    if (v->invalid.empty()) continue;
    // The rectangles of this pass; what the annotators invalidate while drawing waits
    // for the next one.
    std::vector<HostRealRect> rects = std::move(v->invalid);
    // The old rectangles now belong to rects, whose buffer backs invalidationRects for all
    // annotators of this view, so calls to invalRects while drawing cannot move it.
    v->invalid.clear();
    // The art under the rectangles is painted afresh, then each annotator draws over it.
    cairo_t* cr = views::beginRepaint(*v, rects);
    if (!cr) continue;
    eachActiveAnnotator(host, [&](Rec& r, Module& m) {
      HostAnnotatorMessage msg{};
      msg.annotator = reinterpret_cast<HostAnnotatorHandle>(&r);
      msg.view = views::handle(v);
      // Each annotator gets a drawer of its own on the shared cairo context, closed again before
      // the next one draws.
      msg.drawer = beginDrawer(*v, cr);
      msg.invalidationRectCount = static_cast<int32_t>(rects.size());
      msg.invalidationRects = rects.data();
      host.send(m, kHostAnnotationCaller, kHostAnnotationDraw, &msg.d);
      // Uses msg.drawer and not r, since the module may have removed its annotator while drawing.
      endDrawer(msg.drawer);
      ++sent;
    });
    cairo_destroy(cr);
  }
  return sent;
}

void reset() {
  list().clear();
  clearDrawnTexts();
}

// Drops all annotators of one plugin, so none is left with an owner that is gone.
void forgetOwner(HostPluginRef owner) {
  std::erase_if(list(), [owner](const auto& r) { return r->owner == owner; });
}

void installAnnotatorSuite(Host& host) {
  // Static because the host is given its address; the table is built on the first call and shared
  // by later ones.
  static const HostAnnotatorSuite kAnnotator =
      detail::SuiteBuilder<HostAnnotatorSuite>()
          .set<&HostAnnotatorSuite::AddAnnotator>(add)
          .set<&HostAnnotatorSuite::GetAnnotatorName>(getName)
          .set<&HostAnnotatorSuite::GetAnnotatorActive>(getActive)
          .set<&HostAnnotatorSuite::SetAnnotatorActive>(setActive)
          .set<&HostAnnotatorSuite::GetAnnotatorPlugin>(getPlugin)
          .set<&HostAnnotatorSuite::CountAnnotators>(count)
          .set<&HostAnnotatorSuite::GetNthAnnotator>(nth)
          .set<&HostAnnotatorSuite::InvalAnnotationRect>(invalRect)
          .set<&HostAnnotatorSuite::InvalAnnotationRects>(invalRects)
          .set<&HostAnnotatorSuite::GetAnnotatorOptions>(getOptions)
          .set<&HostAnnotatorSuite::RemoveAnnotator>(remove)
          .set<&HostAnnotatorSuite::SetAnnotatorOptions>(setOptions)
          .build();
  detail::offer(host, &kAnnotator);
  installAnnotatorDrawerSuites(host);
}

}  // namespace qxhost::annotation
