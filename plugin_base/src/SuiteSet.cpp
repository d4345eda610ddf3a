#include "plugin_base/SuiteSet.h"

#include <span>

#include "plugin_base/HostSuitePointers.h"

const HostBasicSuite* gBasicSuite = nullptr;
const HostAccessSuite* sSPAccess = nullptr;
const HostPluginsSuite* sSPPlugins = nullptr;
const HostNotifierSuite* sAINotifier = nullptr;
const HostContextSuite* sAIContext = nullptr;
const HostBlocksSuite* sSPBlocks = nullptr;
const HostFilePathSuite* sAIFilePath = nullptr;

const ImportSuite gBasicSuites[] = {
    QX_IMPORT_SUITE(kHostAccessSuite, kHostAccessSuiteVersion, sSPAccess),
    QX_IMPORT_SUITE(kHostPluginsSuite, kHostPluginsSuiteVersion, sSPPlugins),
    QX_IMPORT_SUITE(kHostNotifierSuite, kHostNotifierSuiteVersion, sAINotifier),
    QX_IMPORT_SUITE(kHostContextSuite, kHostContextSuiteVersion, sAIContext),
    QX_IMPORT_SUITE(kHostBlocksSuite, kHostBlocksSuiteVersion, sSPBlocks),
    QX_IMPORT_END,
};

namespace {

uint16_t gUseCount = 0;

const ImportSuite* terminatorOf(const ImportSuite* rows) {
  while (rows->name != nullptr) ++rows;
  return rows;
}

// The rows up to the terminator.
std::span<const ImportSuite> rowsOf(const ImportSuite* rows) { return {rows, terminatorOf(rows)}; }

// Acquires the rows up to the terminator, stopping at the first failure.
HostErr acquireRows(const ImportSuite* rows) { return acquireSuiteRows(gBasicSuite, rowsOf(rows)); }

// Releases the rows up to the terminator, stopping at the first failure.
HostErr releaseRows(const ImportSuite* rows) {
  return releaseSuiteRows(gBasicSuite, rowsOf(rows), /*stopAtFailure=*/true);
}

}  // namespace

uint16_t SuiteSet::useCount() { return gUseCount; }
void SuiteSet::setUseCount(uint16_t count) { gUseCount = count; }

HostErr SuiteSet::acquireRow(const ImportSuite& row) { return acquireSuiteRow(gBasicSuite, row); }

HostErr SuiteSet::releaseRow(const ImportSuite& row) { return releaseSuiteRow(gBasicSuite, row); }

HostErr SuiteSet::acquireAll(const ImportSuite* imports) {
  HostErr err = acquireRows(gBasicSuites);
  if (err == 0 && imports != nullptr) err = acquireRows(imports);
  return err;
}

SuiteSet::SuiteSet(const ImportSuite* imports) : imports_(imports) {
  HostErr err = 0;
  if (gUseCount > 0) {
    ++gUseCount;
  } else {
    err = acquireAll(imports_);
    if (err == 0) ++gUseCount;
  }
  error_ = err;

  if (imports_ != nullptr) {
    const ImportSuite* end = terminatorOf(imports_);
    requiredCount_ = static_cast<uint16_t>(end - imports_);
    if (end->version == kOptionalSuitesMarker && end[1].name != nullptr)
      optionalCount_ = static_cast<uint16_t>(terminatorOf(end + 1) - (end + 1));
  }
  if (error_ == 0 && optionalCount_ > 0) acquireOptional();
}

const ImportSuite* SuiteSet::optionalRows() const {
  if (imports_ == nullptr) return nullptr;
  const ImportSuite* end = imports_ + requiredCount_;
  return end->version == kOptionalSuitesMarker ? end + 1 : nullptr;
}

void SuiteSet::acquireOptional() {
  if (optionalCount_ == 0 || optionalCount_ == optionalAcquired_) return;
  const ImportSuite* rows = optionalRows();
  for (uint16_t i = 0; i < optionalCount_; ++i) {
    const ImportSuite& row = rows[i];
    if (row.slot == nullptr) break;
    if (*row.slot == nullptr && acquireRow(row) == 0) ++optionalAcquired_;
  }
}

void SuiteSet::discard(SuiteSet*& set) noexcept {
  if (set == nullptr) return;
  static_cast<void>(set->release());
  delete set;
  set = nullptr;
}

HostErr SuiteSet::release() {
  // A release without a use would wrap the count and keep every later acquisition
  // from acquiring anything.
  if (gUseCount == 0) return 0;
  if (--gUseCount != 0) return 0;

  if (HostErr err = releaseRows(gBasicSuites)) return err;
  if (imports_ == nullptr) return 0;
  if (HostErr err = releaseRows(imports_)) return err;

  const ImportSuite* rows = optionalRows();
  if (rows != nullptr && optionalAcquired_ > 0) {
    for (const ImportSuite* row = rows; row->name != nullptr && optionalAcquired_ > 0; ++row) {
      if (row->slot == nullptr || *row->slot == nullptr) continue;
      HostErr err = releaseRow(*row);
      --optionalAcquired_;
      if (err) return err;
    }
  }
  return 0;
}
