// Pathmend's two outside inputs: a script's Super Smart Point Remove text and its preference
// section read from a store whose every value comes from the input. The first byte gives
// the script text's length; the text follows, the store's values after it. Every number
// read must be inside its range, the names terminated and cut, the script's tolerance
// inside [0, 200] whatever the preference held.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PreferenceInput.h"
#include "pathmend/ops/Operations.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/ProductSuites.h"

namespace {

const HostPreferenceSuite kSuite = qxfuzz::PreferenceInput::suite();

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRange(double v, double low, double high) { check(v >= low && v <= high); }

void checkName(const pathmend::StoredName& name) {
  check(std::u16string_view(name.data()).size() <= pathmend::kKeptNameUnits);
  check(name.back() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t textSize = (std::min)(static_cast<size_t>(data[0]), size - 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), textSize);
  sAIPreference = &kSuite;
  qxfuzz::PreferenceInput::start(data + 1 + textSize, size - 1 - textSize);
  pathmend::PathmendPreferences p;
  p.read();
  checkRange(p.smallIncrementPercent, 0.00001, 100);
  checkRange(p.largeIncrementDegrees, 0.00001, 360);
  checkRange(p.autoCheckupDelay, 0.25, 60);
  checkRange(p.autoCheckupChangeCount, 10, 5000);
  checkRange(p.rerunChecksRepeatLimit, 0, 10);
  checkRange(p.axisAlignTol, 0, 0.08726646259971647);
  checkRange(p.coincidentPointTol, 0, 6);
  checkRange(p.unneededPointTol, 0, 0.1);
  checkRange(p.smoothPointTol, 0, 0.2617993877991494);
  checkRange(p.superSmartRemoveTol, 0, 200);
  checkRange(p.rejoinPathsTol, 0, 6);
  checkName(p.autoCheckupProfileName);
  checkName(p.manualCheckupProfileName);
  checkName(p.unoutlineSetName);
  check(p.autoCheckupProfileName[0] != 0 && p.unoutlineSetName[0] != 0);
  const pathmend::SuperSmartRequest r = pathmend::parseSuperSmartCommand(
      "SSPR", text, p.superSmartRemoveTol, p.superSmartProtectCorners);
  check(r.known);
  checkRange(r.tolerance, 0, 200);
  sAIPreference = nullptr;
  return 0;
}
