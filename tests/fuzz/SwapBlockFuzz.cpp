// The "Swap" block of Swap Channels as documents and actions bring it: read straight from
// memory, from a live-effect dictionary's binary entry and from an action's raw data, then
// normalised. No input may crash, and every target is one the adjustment can apply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/ActionSuites.h"
#include "host/DictionarySuites.h"
#include "host/PlumbingSuites.h"
#include "host/SuiteRow.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using huefinder::SSwapChannels;

struct Fixture {
  Fixture() {
    gBasicSuite = host.basicSuite();
    const HostSuiteRow rows[] = {
        {HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)},
        {HostDictionarySuite::kName, HostDictionarySuite::kVersion, hostSuiteSlot(&sAIDictionary)},
        {HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
         hostSuiteSlot(&sAICountedObject)},
        {HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
         hostSuiteSlot(&sAIActionManager)},
    };
    if (acquireSuiteRows(gBasicSuite, rows) != 0) std::abort();
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
    globals.assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals = reinterpret_cast<huefinder::PluginGlobals*>(globals.data());
  }
  qxhost::Host host;
  std::vector<unsigned char> globals;
};

bool colourCodeWithin(int16_t code, size_t colours) {
  if (code < 0 && code >= -1024) return static_cast<size_t>(-1 - code) < colours;
  if (code <= -1025) return static_cast<size_t>(-code - 1025) < colours;
  return false;
}

// What the normalisation leaves: a channel, removal, a copy of a channel or of the alpha,
// a colour of the list; spot rows may also take their process equivalent.
void checkTargets(SSwapChannels& s, bool rgb) {
  const size_t colours = s.colours().size();
  const auto processOk = [&](int16_t c, bool spotRow) {
    return (c >= 0 && c <= (rgb && !spotRow ? 2 : 3)) || c == 5 || (spotRow && c == 6) ||
           (c >= 1024 && c <= (rgb ? 1026 : 1027)) || c == 1034 || colourCodeWithin(c, colours);
  };
  for (int i = 0; i < 3; ++i)
    if (!processOk(s.processTarget[i], false)) std::abort();
  if (!processOk(s.processTarget[3], false) && s.processTarget[3] != 3) std::abort();
  for (const huefinder::SpotRow& row : s.spotRows()) {
    if (row.colour < 0 || static_cast<size_t>(row.colour) >= colours) std::abort();
    if (!processOk(row.target, true)) std::abort();
  }
  const int16_t a = s.alphaTarget;
  if (!((a >= 0 && a <= (rgb ? 1026 : 1027)) || colourCodeWithin(a, colours))) std::abort();
}

void readAndCheck(SSwapChannels& s, const uint8_t* data, size_t size, int form, bool rgb) {
  std::vector<uint8_t> copy(data, data + size);
  if (form == 0) {
    qxartkit::PMemory in;
    in.attach(copy.data(), copy.size());
    static_cast<void>(s.readSwapBlock(in));
  } else if (form == 1) {
    HostDictionaryRef dict = nullptr;
    if (sAIDictionary->CreateDictionary(&dict) != 0) return;
    sAIDictionary->SetBinaryEntry(dict, sAIDictionary->Key("Swap"), copy.data(), copy.size());
    static_cast<void>(s.readDictionary(dict));
    sAICountedObject->Release(dict);
  } else {
    HostActionParamValue value = nullptr;
    if (sAIActionManager->NewActionParamValue(&value) != 0) return;
    sAIActionManager->SetBoolean(value, huefinder::kOverprintKey, 1);
    sAIActionManager->SetBoolean(value, huefinder::kInvertAlphaKey, 0);
    sAIActionManager->SetBoolean(value, huefinder::kEmbedLinkedKey, 1);
    sAIActionManager->SetRawData(value, huefinder::kSwapKey, static_cast<uint32_t>(copy.size()),
                                 copy.data());
    static_cast<void>(s.readActionParams(value));
    sAIActionManager->DeleteActionParamValue(value);
  }
  huefinder::context().adjust.documentColorModel =
      rgb ? qxadjust::DocumentColorModel::Rgb : qxadjust::DocumentColorModel::Cmyk;
  if (s.validateParameters() != 0) std::abort();
  checkTargets(s, rgb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size < 1) return 0;
  // The first byte picks the colour model; the rest is the block in each of its forms.
  const bool rgb = (data[0] & 1) != 0;
  for (int form = 0; form < 3; ++form) {
    SSwapChannels s(huefinder::context().adjust);
    s.initLists();
    s.parametersChanged(true);
    readAndCheck(s, data + 1, size - 1, form, rgb);
    s.freeLists();
  }
  return 0;
}
