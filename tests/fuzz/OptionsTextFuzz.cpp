// The options text of options files and presets over any bytes: whatever the reader takes
// leaves valid options, and those options written as text read back to options that
// write the same text (reals keep six decimals in the text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/PlumbingSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"
#include "products/shared/adjust/OptionsText.h"
#include "products/shared/artkit/BinaryStream.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// The host member is constructed before the constructor body runs, although it is declared below
// it, so basicSuite() can be used there. The target keeps one static Fixture for all inputs.
struct Fixture {
  Fixture() {
    gBasicSuite = host.basicSuite();
    const HostSuiteRow rows[] = {
        {HostDictionarySuite::kName, HostDictionarySuite::kVersion, hostSuiteSlot(&sAIDictionary)},
        {HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
         hostSuiteSlot(&sAICountedObject)},
    };
    if (acquireSuiteRows(gBasicSuite, rows) != 0 ||
        acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()) != 0)
      std::abort();
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  }
  qxhost::Host host;
};

// The text is written twice. The first stream has no buffer and just counts, so its position gives
// the length; the second fills a string of exactly that length. A writer whose two passes differ
// in size aborts here.
std::string textOf(const qxadjust::CommonAdjustmentOptions& options) {
  qxartkit::PMemory counting;
  if (qxadjust::writeOptionsText(options, counting) != 0) std::abort();
  std::string text(counting.position(), '\0');
  qxartkit::PMemory out;
  out.attach(text.data(), text.size());
  qxadjust::writeOptionsText(options, out);
  if (!out.isOk() || out.position() != text.size()) std::abort();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  // libFuzzer's bytes must not be changed, so the stream gets a writable copy.
  std::vector<uint8_t> input(data, data + size);
  qxartkit::PMemory in;
  in.attach(input.data(), input.size());
  qxadjust::CommonAdjustmentOptions options;
  // Malformed or empty text must also answer 0, since any other result aborts.
  if (qxadjust::readOptionsText(options, in) != 0) std::abort();
  if (in.position() > input.size()) std::abort();
  // Validating a copy must change nothing, which shows that the reader itself left valid options.
  qxadjust::CommonAdjustmentOptions validated = options;
  qxadjust::validateCommonOptions(validated);
  if (!qxadjust::sameCommonOptions(options, validated)) std::abort();

  std::string text = textOf(options);
  qxartkit::PMemory back;
  back.attach(text.data(), text.size());
  qxadjust::CommonAdjustmentOptions again;
  if (qxadjust::readOptionsText(again, back) != 0) std::abort();
  // Texts are compared, not options: 0.1234567 loses its seventh decimal when written, so the
  // options read back may differ slightly.
  if (textOf(again) != text) std::abort();
  return 0;
}
