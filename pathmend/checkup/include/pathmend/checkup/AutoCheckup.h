// When the automatic checkup runs: one record per open document (its last checkup and the
// changes since), the notifications that count as changes or make results stale, and the
// once-a-second tick that decides that a checkup is due. Times are the system's tick count
// in milliseconds, passed in by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "pathmend/checkup/Checkup.h"

namespace pathmend {

struct DocumentCheckupRecord {
  HostDocumentHandle document = nullptr;
  uint64_t lastCheckup = 0;  // the last automatic checkup, or the opening
  int32_t changes = 0;
};

// The index of the current document's record, -1 when it has none.
int32_t findDocumentRecordIndex(const std::vector<DocumentCheckupRecord>& records,
                                HostDocumentHandle current);
// Drops the records of documents no longer open (all of them with none open), last first.
void pruneClosedDocumentRecords(std::vector<DocumentCheckupRecord>& records,
                                const std::vector<HostDocumentHandle>& open);

struct AutoCheckupOptions {
  bool paused = false;
  bool onDocumentOpen = false;
  bool onDelay = false;
  double delayMinutes = 5;
  bool onChange = false;
  int32_t changeCount = 100;
  // Holds a due checkup back while a selection checkup's results are shown.
  bool waitForSelectionResults = true;
};

// The documents the host has open, and which is in front.
struct OpenDocuments {
  HostDocumentHandle current = nullptr;
  std::vector<HostDocumentHandle> open;
};

class AutoCheckupSchedule {
 public:
  // A selection change: one more change of the current document unless the next one was to
  // be ignored (the checkup's own temporary changes); a selection checkup's results go
  // stale.
  void selectionChanged(const OpenDocuments& docs, CheckupState& state);
  // A document was opened at `now`: its record starts, the results go stale. Answers
  // whether the checkup on opening is to run now (the caller then calls checkupRan).
  bool documentOpened(const OpenDocuments& docs, uint64_t now, const AutoCheckupOptions& options,
                      CheckupState& state);
  // A change or closing of a document; the first one after an opening is the opening's own.
  void documentChanged(const OpenDocuments& docs, bool closed, CheckupState& state);
  void undoOrRedo(CheckupState& state);
  // Once a second: true when an automatic checkup is due now.
  bool tick(const OpenDocuments& docs, uint64_t now, const AutoCheckupOptions& options,
            const CheckupState& state);
  // An automatic checkup of the current document ran at `now`.
  void checkupRan(const OpenDocuments& docs, uint64_t now, const CheckupState& state);
  // The next selection change is the checkup's or a fix's own.
  void ignoreNextSelectionChange() { ignoreSelection_ = true; }

  const std::vector<DocumentCheckupRecord>& records() const { return records_; }
  int32_t settleCountdown() const { return settle_; }

 private:
  DocumentCheckupRecord* currentRecord(const OpenDocuments& docs);
  static void stale(CheckupState& state);

  std::vector<DocumentCheckupRecord> records_;
  int32_t settle_ = 0;
  bool ignoreSelection_ = false;
  bool justOpened_ = false;
};

}  // namespace pathmend
