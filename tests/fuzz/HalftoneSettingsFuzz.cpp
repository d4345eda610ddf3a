// Halftone's settings text over any bytes: the reader never fails and never reads past
// its input, the parameters it leaves are within their limits once validated, and those
// parameters written as text read back to parameters that write the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/halftone/HalftoneSettings.h"

namespace {

using tintwell::DocumentColorModel;
using tintwell::HalftoneParameters;

// Built once per process by the entry point's static, so the host and the suite pointers taken
// from it serve every later input.
struct Fixture {
  Fixture() {
    // The global basic suite must be set first, because acquireSuiteRows gets the other suites
    // through it; a failure there aborts, as no input could run without them.
    gBasicSuite = host.basicSuite();
    const HostSuiteRow rows[] = {
        {HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
         hostSuiteSlot(&sAICharacterEncoding)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)},
        {kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, hostSuiteSlot(&sAIUnicodeString)},
        {HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
         hostSuiteSlot(&sAICountedObject)},
    };
    if (acquireSuiteRows(gBasicSuite, rows) != 0) std::abort();
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  }
  qxhost::Host host;
};

// Writes the settings twice. The first pass has a null buffer with the largest limit and only
// advances the position, which gives the length; the second fills a string of exactly that length.
// Passes that disagree in length abort.
std::string textOf(const HalftoneParameters& p) {
  qxartkit::PMemory counting;
  counting.attach(nullptr, UINT64_MAX);
  if (tintwell::writeHalftoneSettings(p, counting) != 0) std::abort();
  std::string text(static_cast<size_t>(counting.position()), '\0');
  qxartkit::PMemory out;
  out.attach(text.data(), text.size());
  if (tintwell::writeHalftoneSettings(p, out) != 0 || out.position() != text.size()) std::abort();
  return text;
}

void inRange(const HalftoneParameters& p) {
  const auto within = [](double v, double low, double high) {
    // The test is negated so that NaN, for which both comparisons are false, aborts too.
    if (!(v >= low && v <= high)) std::abort();
  };
  within(p.type, 0, 2);
  within(p.pattern, 0, 2);
  // The allowed methods depend on the pattern: pattern 2 takes 5 to 7, patterns 0 and 1 take 0 or
  // 1, so method 1 with pattern 2 aborts.
  within(p.method, p.pattern == 2 ? 5 : 0, p.pattern == 2 ? 7 : 1);
  within(p.dpi, 0.01, 600);
  within(p.globalAngle, -360, 360);
  within(p.dotAngle, -360, 360);
  within(p.dotScaleWidth, 0.01, 10);
  within(p.dotScaleHeight, 0.01, 10);
  within(p.dotType, 0, 4);  // no symbol in this document
  within(p.dotTintAdjustment, 0, 3);
  within(p.dotBlend, 0, 2);
  within(p.dotRoundness, 0, 100);
  within(p.dotRoundnessDetail, 0, 3);
  within(p.variantMode, 0, 2);
  within(p.dotGainCurve.count, 2, 16);
  if (!std::isfinite(p.globalOriginX) || !std::isfinite(p.globalOriginY)) std::abort();
  for (const auto& s : p.separations) within(s.angle, -360, 360);
  if (p.characters.size() > 2047) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  // A heap copy of exactly the input's length, so a read past the end leaves the allocation and a
  // memory checker can catch it.
  std::vector<uint8_t> input(data, data + size);
  for (DocumentColorModel model : {DocumentColorModel::Cmyk, DocumentColorModel::Rgb}) {
    HalftoneParameters p;
    // Both records start from the same reset, so a difference between the two texts cannot come
    // from their starting values.
    tintwell::resetHalftoneParameters(p, model, true, false);
    qxartkit::PMemory in;
    in.attach(input.data(), input.size());
    if (tintwell::readHalftoneSettings(p, in, model) != 0) std::abort();
    if (in.position() > input.size()) std::abort();
    tintwell::validateHalftoneParameters(p, model);
    inRange(p);
    // Taken after validation, so the input itself need not come back unchanged; only this
    // normalised text has to survive another read, validation and write.
    const std::string first = textOf(p);
    HalftoneParameters again;
    tintwell::resetHalftoneParameters(again, model, true, false);
    std::string copy = first;
    qxartkit::PMemory back;
    back.attach(copy.data(), copy.size());
    tintwell::readHalftoneSettings(again, back, model);
    tintwell::validateHalftoneParameters(again, model);
    if (textOf(again) != first) std::abort();
  }
  return 0;
}
