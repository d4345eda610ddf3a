// One row of a module's table of host suites: the suite's name and version, the
// module-wide pointer that receives its table, and whether the module can do without it.
// Every module part that acquires host suites at start-up (the plug-in base, the dialog
// manager, the core module) keeps such rows and acquires and releases them here.
#pragma once

#include <cstdint>
#include <span>

#include "host/HostSuites.h"
#include "host/HostTypes.h"

struct HostSuiteRow {
  const char* name;
  int32_t version;
  const void** slot;  // null: the row is skipped
  bool optional = false;  // a refused optional row leaves its slot null and is no failure
};

// The slot of a typed suite pointer variable.
template <class Suite>
const void** hostSuiteSlot(Suite** variable) {
  return reinterpret_cast<const void**>(variable);
}

// Acquires one row's suite into its slot. A row without a slot is skipped (0). A refusal
// answers the host's code and leaves the slot null, as does a host that answers 0
// without a table (hosterr::kSuiteNotFound); no basic suite answers kBadParameter.
inline HostErr acquireSuiteRow(const HostBasicSuite* basic, const HostSuiteRow& row) {
  if (row.slot == nullptr) return 0;
  *row.slot = nullptr;
  if (basic == nullptr) return hosterr::kBadParameter;
  const void* procs = nullptr;
  if (HostErr err = basic->AcquireSuite(row.name, row.version, &procs)) return err;
  if (procs == nullptr) {
    // Nothing to use; give back what the host counted.
    basic->ReleaseSuite(row.name, row.version);
    return hosterr::kSuiteNotFound;
  }
  *row.slot = procs;
  return 0;
}

// Releases one row's suite when its slot holds one and clears the slot (also when the
// release fails). A row without a suite answers 0; no basic suite answers kBadParameter.
inline HostErr releaseSuiteRow(const HostBasicSuite* basic, const HostSuiteRow& row) {
  if (row.slot == nullptr || *row.slot == nullptr) return 0;
  *row.slot = nullptr;
  if (basic == nullptr) return hosterr::kBadParameter;
  return basic->ReleaseSuite(row.name, row.version);
}

// Acquires the rows in order. A required row's failure stops the walk and is answered
// (the rows acquired so far stay held); an optional row's failure only leaves its slot
// null.
inline HostErr acquireSuiteRows(const HostBasicSuite* basic, std::span<const HostSuiteRow> rows) {
  for (const HostSuiteRow& row : rows) {
    HostErr err = acquireSuiteRow(basic, row);
    if (err != 0 && !row.optional) return err;
  }
  return 0;
}

// Releases the rows in order. A failure stops the walk when `stopAtFailure` is set and is
// answered; otherwise every row is released and the first failure answered.
inline HostErr releaseSuiteRows(const HostBasicSuite* basic, std::span<const HostSuiteRow> rows,
                                bool stopAtFailure = false) {
  HostErr first = 0;
  for (const HostSuiteRow& row : rows) {
    HostErr err = releaseSuiteRow(basic, row);
    if (err != 0 && first == 0) first = err;
    if (err != 0 && stopAtFailure) break;
  }
  return first;
}
