// The document's gradients as resources: made, named, found, dropped and put in order,
// with every art paint and handle following its gradient.
#include <algorithm>

#include "qxhost/ColorResources.h"

namespace qxhost::color {

using doc::DocRef;
using doc::Model;

HostErr Resources::newGradient(DocRef d, GradientRef& out) {
  Model& m = Model::current();
  // This points at the document's own list, so its size at the end counts the gradient just added:
  // with two before, the size is 3 and the handle is made for index 2.
  const std::vector<doc::Gradient>* list = m.gradientList(d);
  if (!m.valid(d) || !list) return hosterr::kBadParameter;
  doc::Gradient g;
  g.id = nextGradientName(d);
  g.stops = {{0, {1, 1, 1}, 1, 50}, {1, {0, 0, 0}, 1, 50}};
  if (HostErr e = m.addGradient(d, std::move(g))) return e;
  m.setDocumentModified(d, true);
  return gradientHandle(d, static_cast<int>(list->size()) - 1, out);
}

// "Gradient n" with the lowest n no gradient of the document is named.
std::string Resources::nextGradientName(DocRef d) {
  return "Gradient " + std::to_string(Model::current().freeGradientNumber(d));
}

// Marks the document modified before the caller has changed anything. Use the pointer at once:
// reorderGradients replaces the list's contents.
doc::Gradient* Resources::editGradient(GradientRef g) {
  const GradientSlot* s = slot(g);
  if (!s) return nullptr;
  Model::current().setDocumentModified(s->doc, true);
  // Stops, kind and the rest change here; a caller renaming it says so (gradientRenamed).
  return Model::current().gradientAt(s->doc, s->index);
}

std::vector<GradientRef> Resources::gradientHandles(DocRef d) {
  std::vector<GradientRef> out;
  const auto* list = Model::current().gradientList(d);
  for (int i = 0; list && i < static_cast<int>(list->size()); ++i) {
    GradientRef g;
    if (gradientHandle(d, i, g) == hosterr::kNoError) out.push_back(g);
  }
  return out;
}

GradientRef Resources::gradientByName(DocRef d, const std::string& name) {
  const int i = Model::current().gradientNamed(d, name);
  GradientRef g;
  if (i >= 0 && gradientHandle(d, i, g) == hosterr::kNoError) return g;
  return {};
}

HostErr Resources::deleteGradient(GradientRef g) {
  const GradientSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  // Copied out of the slot because reorderGradients rewrites it: the deleted gradient's slot index
  // becomes -1 there.
  const DocRef d = s->doc;
  const int index = s->index;
  Model& m = Model::current();
  // Any fill or stroke using the gradient blocks the deletion; otherwise the reorder below would
  // turn that paint into none.
  bool used = false;
  m.forEachArt(d, [&](doc::ArtRef a, int) {
    doc::Style st;
    if (m.style(a, st) == hosterr::kNoError)
      for (const doc::Paint* p : {&st.fill, &st.stroke})
        used = used || (p->kind == doc::Paint::Kind::Gradient && p->gradient == index);
  });
  if (used || m.holdsColorObject({colorkind::kGradient, false, g.bits(),
                                  (*m.gradients(d))[static_cast<size_t>(index)].id}))
    return hosterr::kBadParameter;
  // Deletion is a reorder that leaves one index out: dropping 1 of three gives {0, 2}, so old
  // gradient 2 moves to index 1.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(m.gradients(d)->size()); ++i)
    if (i != index) order.push_back(i);
  reorderGradients(d, order);
  notifyChange(kSwatchListChangedInternally, d);
  return hosterr::kNoError;
}

// Tries the stored handle first and falls back on the name, so an object whose handle is no longer
// valid can still find a resource of that name in the document.
uint64_t Resources::liveColorObject(const doc::ColorObject& o, DocRef d) {
  if (o.kind == colorkind::kGradient) {
    const auto g = GradientRef::fromBits(o.object);
    if (valid(g)) return g.bits();
    return gradientByName(d, o.name).bits();
  }
  const auto c = CustomColorRef::fromBits(o.object);
  if (valid(c)) return c.bits();
  return customColorByName(d, o.name).bits();
}

std::string Resources::colorObjectName(const doc::ColorObject& o) const {
  std::string name = o.name;
  if (o.kind == colorkind::kGradient) {
    // A live gradient's present name wins over the stored one, which may predate a rename; the
    // stored name remains when the handle finds nothing.
    if (const doc::Gradient* g = gradient(GradientRef::fromBits(o.object))) name = g->id;
  } else {
    customColorName(CustomColorRef::fromBits(o.object), name);
  }
  return name;
}

// Takes the old indexes in their new order. Out-of-range and repeated ones are skipped, and a
// gradient not listed is dropped. For three gradients, {2, 0} gives newIndex {1, -1, 0}: old 0
// goes to 1, old 1 is dropped and old 2 goes to 0.
void Resources::reorderGradients(DocRef d, const std::vector<int>& oldIndexes) {
  Model& m = Model::current();
  std::vector<doc::Gradient>* list = m.gradients(d);
  if (!list) return;
  std::vector<int> newIndex(list->size(), -1);
  std::vector<doc::Gradient> next;
  for (int old : oldIndexes)
    if (old >= 0 && old < static_cast<int>(list->size()) && newIndex[old] < 0) {
      newIndex[old] = static_cast<int>(next.size());
      next.push_back((*list)[old]);
    }
  // Moves one paint to its gradient's new index and tells whether it changed, so that only art
  // with a changed paint gets its style set again.
  auto follow = [&](doc::Paint& p) {
    if (p.kind != doc::Paint::Kind::Gradient || p.gradient < 0 ||
        p.gradient >= static_cast<int>(newIndex.size()))
      return false;
    const int to = newIndex[p.gradient];
    if (to == p.gradient) return false;
    p.gradient = to;
    if (to < 0) p.kind = doc::Paint::Kind::None;
    return true;
  };
  m.forEachArt(d, [&](doc::ArtRef a, int) {
    doc::Style st;
    if (m.style(a, st) != hosterr::kNoError) return;
    // Two separate calls, because joining them with || would skip the stroke whenever the fill had
    // changed.
    const bool fill = follow(st.fill), stroke = follow(st.stroke);
    if (fill || stroke) m.setStyle(a, st);
  });
  for (size_t i = 1; i < gradients_.size(); ++i) {
    GradientSlot& s = gradients_[i];
    if (!s.live || s.doc != d || s.index < 0 || s.index >= static_cast<int>(newIndex.size()))
      continue;
    // Existing handles keep their slot and only the index behind it moves, so they go on naming
    // the same gradient.
    s.index = newIndex[s.index];
    if (s.index < 0) {
      s.live = false;
      // The generation goes up before the slot is offered for reuse, to tell its next gradient
      // from the dropped one.
      ++s.gen;
      freeGradientSlots_.push_back(i);
    } else {
      // The lookup by position must lead to this same slot at its new index.
      gradientSlotOf_[{d.bits(), s.index}] = i;
    }
  }
  *list = std::move(next);
  m.setDocumentModified(d, true);
}

}  // namespace qxhost::color
