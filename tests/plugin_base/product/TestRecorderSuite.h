// A suite that the tests offer to the test product module: the module records the
// operations it reaches, asks how to answer them, and reads its string lists from it.
#pragma once

#include "host/HostTypes.h"

inline constexpr const char* kTestRecorderSuite = "QX Test Recorder Suite";
inline constexpr int32_t kTestRecorderSuiteVersion = 1;

// Answers that make the operation throw instead of returning.
inline constexpr HostErr kThrowHostError = hostCode("THRa");  // throws ai::Error('XERR')
inline constexpr HostErr kThrowOther = hostCode("THR!");  // throws std::runtime_error
inline constexpr HostErr kThrownHostCode = hostCode("XERR");

struct TestRecorderSuite {
  void (*Record)(const char* text);
  // True when the test set an answer for the operation; it is then in `code`.
  HostBool (*Answer)(const char* operation, HostErr* code);
  // Entry `index` of string list `listId`; 'PARM' when there is none.
  HostErr (*GetString)(int32_t listId, int32_t index, char* buffer, int32_t capacity);
};

// Optional suites of the test product's import table (any table of procs will do).
inline constexpr const char* kTestOptionalSuiteA = "QX Test Optional Suite A";
inline constexpr const char* kTestOptionalSuiteB = "QX Test Optional Suite B";
inline constexpr int32_t kTestSuiteVersion = 1;
