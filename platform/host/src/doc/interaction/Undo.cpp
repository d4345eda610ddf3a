// Snapshots of the document model and the host's undo steps.
#include "qxhost/Undo.h"

#include <algorithm>
#include <vector>

#include "doc/interaction/ChangeNotices.h"
#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"
#include "host/Notifiers.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"

namespace qxhost::doc {

namespace {

template <class R>
std::vector<R> copySlots(const Pool<R>& pool) {
  std::vector<R> out;
  out.reserve(pool.slots.size());
  for (size_t i = 0; i < pool.slots.size(); ++i) out.push_back(pool.slots[i]);
  return out;
}

template <class R>
void restoreSlots(Pool<R>& pool, const std::vector<R>& saved) {
  restoreLiveSlots(pool.slots, saved);
  pool.freeSlots.clear();
  for (size_t i = pool.slots.size(); i-- > 1;)
    if (!pool.slots[i].live) pool.freeSlots.push_back(static_cast<uint32_t>(i));
}

}  // namespace

std::shared_ptr<const Model::Snapshot> Model::snapshot() const {
  auto s = std::make_shared<Snapshot>();
  s->arts = copySlots(impl_->arts);
  s->docs = copySlots(impl_->docs);
  s->dicts = copySlots(impl_->dicts);
  s->arrays = copySlots(impl_->arrays);
  s->docOrder = impl_->docOrder;
  s->currentDoc = impl_->currentDoc;
  return s;
}

void Model::restore(const Snapshot& s) {
  Impl& m = *impl_;
  std::vector<std::pair<uint32_t, uint64_t>> was(m.arts.slots.size());  // gen, stamp
  for (size_t i = 1; i < was.size(); ++i) was[i] = {m.arts.slots[i].gen, m.arts.slots[i].stamp};
  restoreSlots(m.arts, s.arts);
  restoreSlots(m.docs, s.docs);
  restoreSlots(m.dicts, s.dicts);
  restoreSlots(m.arrays, s.arrays);
  m.docOrder = s.docOrder;
  m.currentDoc = s.currentDoc;
  // What changed back is a change: the art it puts back gets a new time stamp (it and
  // its ancestors, as for every change), documents are modified, time goes on.
  const uint64_t now = ++m.clock;
  for (size_t i = 1; i < m.arts.slots.size(); ++i) {
    ArtRec& a = m.arts.slots[i];
    if (!a.live || (was[i].first == a.gen && was[i].second == a.stamp)) continue;
    a.stamp = now;
    for (uint32_t p = static_cast<uint32_t>(i); p; p = m.arts.slots[p].parent)
      m.arts.slots[p].tree = now;
    if (a.doc) m.docs.slots[a.doc].stamp = now;
  }
  for (uint32_t d : m.docOrder) m.docs.slots[d].modified = true;
}

}  // namespace qxhost::doc

namespace qxhost::undo {
namespace {

struct Step {
  std::shared_ptr<const doc::Model::Snapshot> before, after;
  std::shared_ptr<const color::Resources::Saved> colorsBefore, colorsAfter;
  std::string undoText, redoText;
  int32_t kind = 0;
};

struct State {
  int depth = 0;
  std::shared_ptr<const doc::Model::Snapshot> contextStart;
  std::shared_ptr<const color::Resources::Saved> colorsAtStart;  // swatches, custom colours
  uint64_t clockAtStart = 0;
  bool silent = false, named = false, suspended = false;
  bool replaying = false;  // an undo or redo: notices, but no step
  std::string undoText, redoText;
  int32_t kind = 0;
  std::vector<Step> past, future;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void beginContext() {
  State& s = state();
  if (s.depth++ > 0) return;
  doc::Model& m = doc::Model::current();
  s.contextStart = m.snapshot();
  s.colorsAtStart = color::Resources::current().save();
  s.clockAtStart = m.clock();
  s.silent = s.named = s.replaying = false;
  s.undoText.clear();
  s.redoText.clear();
  s.kind = 0;
}

void endContext() {
  State& s = state();
  if (s.depth == 0 || --s.depth > 0) return;
  doc::Model& m = doc::Model::current();
  // The notices go out while the context is still open: what their handlers change
  // belongs to the same step.
  if (m.clock() != s.clockAtStart || doc::documentsDiffer(*s.contextStart)) {
    ++s.depth;
    doc::sendChangeNotices(*s.contextStart, s.clockAtStart);
    --s.depth;
  }
  color::Resources& colors = color::Resources::current();
  const bool changed = m.clock() != s.clockAtStart || s.named || colors.differs(*s.colorsAtStart);
  if (changed && !s.silent && !s.suspended && !s.replaying) {
    s.past.push_back({s.contextStart, m.snapshot(), s.colorsAtStart, colors.save(), s.undoText,
                      s.redoText, s.kind});
    s.future.clear();
  }
  s.contextStart.reset();
  s.colorsAtStart.reset();
}

bool inContext() { return state().depth > 0; }

namespace {
// The colour resources as saved; the swatch panel hears of it when they changed.
void restoreColors(const color::Resources::Saved& saved) {
  color::Resources& colors = color::Resources::current();
  if (!colors.differs(saved)) return;
  colors.restore(saved);
  color::notifyChange(color::kSwatchListChanged, doc::Model::current().currentDocument());
}

// Undo and redo are contexts of their own that make no step; the modules hear of the
// changes and then of the command.
bool replay(bool back) {
  State& s = state();
  auto& from = back ? s.past : s.future;
  auto& to = back ? s.future : s.past;
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  beginContext();
  s.replaying = true;
  doc::Model::current().restore(back ? *step.before : *step.after);
  restoreColors(back ? *step.colorsBefore : *step.colorsAfter);
  to.push_back(std::move(step));
  endContext();
  if (Host* host = Host::current())
    host->broadcast(back ? ::host::notifier::kCommandAfterUndo
                         : ::host::notifier::kCommandAfterRedo,
                    reinterpret_cast<void*>(
                        static_cast<uintptr_t>(doc::Model::current().currentDocument().bits())));
  return true;
}
}  // namespace

bool undo() { return replay(true); }
bool redo() { return replay(false); }

int pastSteps() { return static_cast<int>(state().past.size()); }
int futureSteps() { return static_cast<int>(state().future.size()); }
std::string lastUndoText() {
  return state().past.empty() ? std::string() : state().past.back().undoText;
}
std::string lastRedoText() {
  return state().past.empty() ? std::string() : state().past.back().redoText;
}
int32_t lastKind() { return state().past.empty() ? 0 : state().past.back().kind; }

bool revertContext() {
  State& s = state();
  if (!s.depth || !s.contextStart) return false;
  doc::Model& m = doc::Model::current();
  m.restore(*s.contextStart);
  restoreColors(*s.colorsAtStart);
  // Nothing of the context is left to undo, unless it changes the documents again.
  s.clockAtStart = m.clock();
  return true;
}

void purge() {
  state().past.clear();
  state().future.clear();
}

void reset() { state() = State{}; }

// For the suite (UndoSuites.cpp).
namespace detail {
void setTexts(std::string undoText, std::string redoText) {
  state().undoText = std::move(undoText);
  state().redoText = std::move(redoText);
  state().named = true;
}
void setSilent(bool on) { state().silent = on; }
bool silent() { return state().silent; }
void setKind(int32_t kind) { state().kind = kind; }
void setSuspended(bool on) { state().suspended = on; }
bool suspended() { return state().suspended; }
}  // namespace detail

}  // namespace qxhost::undo
