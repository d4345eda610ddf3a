// The automatic checkup's bookkeeping.
#include "pathmend/checkup/AutoCheckup.h"

#include <algorithm>

namespace pathmend {

namespace {

// Every selection change that counts sets the countdown back to 4, and each tick takes one off, so
// the fourth quiet tick is the one that decides.
constexpr int32_t kSettleTicks = 4;  // seconds without a selection change before a check

bool delayPassed(const DocumentCheckupRecord& r, uint64_t now, const AutoCheckupOptions& o) {
  // A clock that reads earlier than the last checkup counts as no wait, since the unsigned
  // difference would otherwise wrap to a huge number. With a delay of 5 minutes the wait must
  // exceed 300,000 ms.
  const double waited = now >= r.lastCheckup ? static_cast<double>(now - r.lastCheckup) : 0.0;
  return waited > o.delayMinutes * 60 * 1000;
}

}  // namespace

int32_t findDocumentRecordIndex(const std::vector<DocumentCheckupRecord>& records,
                                HostDocumentHandle current) {
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].document == current) return static_cast<int32_t>(i);
  return -1;
}

void pruneClosedDocumentRecords(std::vector<DocumentCheckupRecord>& records,
                                const std::vector<HostDocumentHandle>& open) {
  // Walks from the back so that an erase moves only records already looked at.
  for (size_t i = records.size(); i-- > 0;)
    if (std::find(open.begin(), open.end(), records[i].document) == open.end())
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
}

DocumentCheckupRecord* AutoCheckupSchedule::currentRecord(const OpenDocuments& docs) {
  // More records than open documents means some belong to closed ones, so none is used until they
  // are pruned.
  if (docs.open.empty() || docs.open.size() < records_.size()) return nullptr;
  const int32_t i = findDocumentRecordIndex(records_, docs.current);
  return i < 0 ? nullptr : &records_[static_cast<size_t>(i)];
}

void AutoCheckupSchedule::stale(CheckupState& state) {
  state.valid = false;
  state.highlight.clear();
  state.selectedKind = -1;
}

void AutoCheckupSchedule::selectionChanged(const OpenDocuments& docs, CheckupState& state) {
  if (ignoreSelection_) {
    ignoreSelection_ = false;
    return;
  }
  settle_ = kSettleTicks;
  if (DocumentCheckupRecord* r = currentRecord(docs)) ++r->changes;
  // Results for the whole document survive a selection change; those for a selection do not.
  if (state.valid && state.selection) state.valid = false;
  state.highlight.clear();
}

bool AutoCheckupSchedule::documentOpened(const OpenDocuments& docs, uint64_t now,
                                         const AutoCheckupOptions& options, CheckupState& state) {
  justOpened_ = true;
  // The delay is measured from the opening, as if a checkup had just run.
  records_.push_back({docs.current, now, 0});
  stale(state);
  // Without a check on opening, the opening itself counts as a change, so that the timed
  // check looks at the document once.
  if (!options.onDocumentOpen) records_.back().changes = 1;
  return options.onDocumentOpen;
}

void AutoCheckupSchedule::documentChanged(const OpenDocuments& docs, bool closed,
                                          CheckupState& state) {
  // The first change notice after an opening belongs to that opening; it is swallowed once,
  // without marking results stale or pruning records.
  if (justOpened_) {
    justOpened_ = false;
    return;
  }
  stale(state);
  if (closed) pruneClosedDocumentRecords(records_, docs.open);
}

void AutoCheckupSchedule::undoOrRedo(CheckupState& state) { stale(state); }

bool AutoCheckupSchedule::tick(const OpenDocuments& docs, uint64_t now,
                               const AutoCheckupOptions& options, const CheckupState& state) {
  DocumentCheckupRecord* r = currentRecord(docs);
  if (r == nullptr) return false;
  bool due = false;
  if (settle_ <= 0) {
    // With the countdown already at rest, only the delay can make a check due, and only if
    // something changed since the last one.
    due = options.onDelay && delayPassed(*r, now, options) && r->changes >= 1;
  } else {
    --settle_;
    if (settle_ != 0) return false;
    // The count must be exceeded: with a limit of 10, the eleventh change makes the check due.
    due = (options.onChange && r->changes > options.changeCount) ||
          (options.onDelay && delayPassed(*r, now, options));
  }
  if (!due) return false;
  const bool selectionShown = state.valid && state.selection;
  if (options.paused || (options.waitForSelectionResults && selectionShown)) {
    settle_ = kSettleTicks;  // tried again when it has run down
    return false;
  }
  return true;
}

void AutoCheckupSchedule::checkupRan(const OpenDocuments& docs, uint64_t now,
                                     const CheckupState& state) {
  if (DocumentCheckupRecord* r = currentRecord(docs)) {
    r->changes = 0;
    r->lastCheckup = now;
  }
  // A checkup that changed the document temporarily brings a selection change of its own, which
  // must not restart the countdown or count as an edit.
  if (state.temporaryChanges) ignoreSelection_ = true;
}

}  // namespace pathmend
