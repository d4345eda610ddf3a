// The host's undo steps: snapshots of the model (model/ModelSnapshot.cpp) and of the
// colour resources before and after each outermost context.
#include "qxhost/Undo.h"

#include <algorithm>
#include <vector>

#include "doc/interaction/ChangeNotices.h"
#include "doc/model/ValueChanges.h"
#include "host/Notifiers.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"

namespace qxhost::undo {
namespace {

struct Step {
  std::shared_ptr<const doc::Model::Snapshot> before, after;
  std::shared_ptr<const color::Resources::Saved> colorsBefore, colorsAfter;
  std::string undoText, redoText;
  int32_t kind = 0;
  size_t bytes = 0;  // what its snapshots hold beyond the step before
};

// The memory undo steps may hold: past it the oldest steps go (the newest always stays).
constexpr size_t kHistoryBytes = size_t{512} << 20;

struct State {
  int depth = 0;
  std::shared_ptr<const doc::Model::Snapshot> contextStart;
  std::shared_ptr<const color::Resources::Saved> colorsAtStart;  // swatches, custom colours
  uint64_t clockAtStart = 0;
  uint64_t contentAtStart = 0;  // the model's content clock
  uint64_t selectionAtStart = 0;  // and its selection clock
  bool silent = false, named = false, suspended = false;
  bool selectionNoStep = false;  // see selectionMakesNoStep
  bool replaying = false;  // an undo or redo: notices, but no step
  std::string undoText, redoText;
  int32_t kind = 0;
  std::vector<Step> past, future;
  size_t pastBytes = 0;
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
  // Writes made outside any context (a new document's own settings, say) are no step
  // and no change of this one.
  doc::forgetValueChanges(m);
  s.contextStart = m.snapshot();
  s.colorsAtStart = color::Resources::current().save();
  s.clockAtStart = m.clock();
  s.contentAtStart = m.contentClock();
  s.selectionAtStart = m.selectionClock();
  s.silent = s.named = s.replaying = s.selectionNoStep = false;
  s.undoText.clear();
  s.redoText.clear();
  s.kind = 0;
}

void endContext() {
  State& s = state();
  if (s.depth == 0 || --s.depth > 0) return;
  doc::Model& m = doc::Model::current();
  doc::settleValueChanges(m);
  // The notices go out while the context is still open: what their handlers change
  // belongs to the same step. Rendering appearances (a hover, a save, a picture) changes
  // no document: it makes no notice and no step.
  if (m.contentClock() != s.contentAtStart || m.selectionClock() != s.selectionAtStart ||
      doc::documentsDiffer(*s.contextStart)) {
    ++s.depth;
    doc::sendChangeNotices(*s.contextStart, s.clockAtStart);
    --s.depth;
  }
  color::Resources& colors = color::Resources::current();
  const bool selected = m.selectionClock() != s.selectionAtStart && !s.selectionNoStep;
  const bool changed = m.contentClock() != s.contentAtStart || selected || s.named ||
                       colors.differs(*s.colorsAtStart);
  if (doc::documentsTurned(*s.contextStart)) {
    // Opening or closing a document is no step, and the steps before it go: each holds
    // every document as it was, so undoing one would close what opened since (or open
    // again what closed). The history starts anew with the documents as they are.
    purge();
  } else if (changed && !s.suspended && !s.replaying) {
    if (!s.silent) {
      Step step{s.contextStart, m.snapshot(), s.colorsAtStart, colors.save(),
                s.undoText,     s.redoText,   s.kind};
      step.bytes = doc::Model::snapshotBytes(*step.before,
                                             s.past.empty() ? nullptr : s.past.back().after.get()) +
                   doc::Model::snapshotBytes(*step.after, step.before.get());
      s.past.push_back(std::move(step));
      s.pastBytes += s.past.back().bytes;
      s.future.clear();
      size_t drop = 0;
      while (s.pastBytes > kHistoryBytes && drop + 1 < s.past.size())
        s.pastBytes -= s.past[drop++].bytes;
      s.past.erase(s.past.begin(), s.past.begin() + static_cast<std::ptrdiff_t>(drop));
    } else if (!s.past.empty()) {
      // A silent context joins the step before it: undo takes both back, redo brings both.
      Step& last = s.past.back();
      last.after = m.snapshot();
      last.colorsAfter = colors.save();
      const doc::Model::Snapshot* earlier =
          s.past.size() > 1 ? s.past[s.past.size() - 2].after.get() : nullptr;
      s.pastBytes -= last.bytes;
      last.bytes = doc::Model::snapshotBytes(*last.before, earlier) +
                   doc::Model::snapshotBytes(*last.after, last.before.get());
      s.pastBytes += last.bytes;
      s.future.clear();
    }
  }
  s.contextStart.reset();
  s.colorsAtStart.reset();
}

bool inContext() { return state().depth > 0; }

void selectionMakesNoStep() {
  if (state().depth > 0) state().selectionNoStep = true;
}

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
  s.pastBytes = back ? s.pastBytes - step.bytes : s.pastBytes + step.bytes;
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
size_t lastStepBytes() { return state().past.empty() ? 0 : state().past.back().bytes; }

bool revertContext() {
  State& s = state();
  if (!s.depth || !s.contextStart) return false;
  doc::Model& m = doc::Model::current();
  m.restore(*s.contextStart);
  restoreColors(*s.colorsAtStart);
  // Nothing of the context is left to undo, unless it changes the documents again.
  s.clockAtStart = m.clock();
  s.contentAtStart = m.contentClock();
  s.selectionAtStart = m.selectionClock();
  return true;
}

void purge() {
  state().past.clear();
  state().future.clear();
  state().pastBytes = 0;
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
