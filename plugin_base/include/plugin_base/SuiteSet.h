// The module's host suites, acquired in one step at start-up (or reload) and released
// in one step at shut-down (or unload).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "host/SuiteRow.h"

// One row of a suite table: the suite's name and version and the module-wide pointer
// variable that receives it (host/SuiteRow.h). A row with a null variable address is
// skipped. A table ends with a terminator row (null name).
using ImportSuite = HostSuiteRow;

// Version field of the terminator row that announces an optional section.
inline constexpr int32_t kOptionalSuitesMarker = hostCode("OPTS");

// Builds a row from a typed suite pointer variable.
#define QX_IMPORT_SUITE(name, version, variable) \
  ImportSuite { (name), (version), hostSuiteSlot(&(variable)) }
// Terminator rows: the end of the required rows (and of the table), or the end of the
// required rows followed by optional rows, which end with QX_IMPORT_END.
#define QX_IMPORT_END \
  ImportSuite { nullptr, 0, nullptr }
#define QX_IMPORT_OPTIONAL \
  ImportSuite { nullptr, kOptionalSuitesMarker, nullptr }

// The product's import table, defined by each product module.
extern const ImportSuite gImportSuites[];

// The fixed table of the five basic suites (ends with a terminator row).
extern const ImportSuite gBasicSuites[];

class SuiteSet {
 public:
  // Acquires the basic suites, the required rows of `imports` and then the optional
  // rows; the outcome is in error(). Never fails on its own.
  explicit SuiteSet(const ImportSuite* imports);

  // Gives up one use; the last use releases every suite held. Answers 0 or the first
  // release failure's code.
  [[nodiscard]] HostErr release();
  // Gives up the use of `set`, deletes it and empties the pointer (null does nothing). For
  // the shut-down and unload paths, which go on whatever the host answers: a suite the host
  // refuses to take back is not one the module can mend.
  static void discard(SuiteSet*& set) noexcept;

  // Tries once more to acquire the optional suites that are still missing.
  void acquireOptional();

  [[nodiscard]] HostErr error() const { return error_; }
  uint16_t optionalCount() const { return optionalCount_; }
  uint16_t requiredCount() const { return requiredCount_; }
  uint16_t optionalAcquired() const { return optionalAcquired_; }

  // Row operations.
  [[nodiscard]] static HostErr acquireRow(const ImportSuite& row);
  [[nodiscard]] static HostErr releaseRow(const ImportSuite& row);
  // Acquires the basic rows and then the required rows of `imports`, stopping at the
  // first failure, without an object and without touching the use count.
  [[nodiscard]] static HostErr acquireAll(const ImportSuite* imports);

  // Module-wide count of suite-set users.
  static uint16_t useCount();
  static void setUseCount(uint16_t count);

 private:
  const ImportSuite* optionalRows() const;

  const ImportSuite* imports_;
  HostErr error_ = 0;
  uint16_t optionalCount_ = 0;
  uint16_t requiredCount_ = 0;
  uint16_t optionalAcquired_ = 0;
};
