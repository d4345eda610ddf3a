// The texture effect's parameter reader and the stored brush mask's reader over
// dictionaries built from the input's bytes (any of the effect's keys, the mask's among
// them, with a value of any type; hash arrays of any length; names of any text; mask data
// of any size with any stated sides): every value read is finite and within its range, a
// mask read has sides within 1..16000 and exactly their product of bytes, and what was read,
// written and read again gives the same record while the mask's keys stay as they were.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzHeadlessHost.h"
#include "mottlex/effect/TextureEffectDictionary.h"
#include "mottlex/effect/TextureRender.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

// The plug-in base links a module's import table; the readers run without the module.
const ImportSuite gImportSuites[] = {QX_IMPORT_END};

namespace {

using namespace mottlex;

void check(bool ok) {
  if (!ok) std::abort();
}

const char* const kKeys[] = {"name",     "hash",           "centerX",   "centerY",
                             "abspos",   "scale",          "rotation",  "knockout",
                             "mode",     "opacity",        "autocover", "invert",
                             "maskdata", "maskresolution", "maskwidth", "maskheight"};

using qxfuzz::Bytes;

struct Fixture : qxfuzz::HeadlessHost {
  Fixture() {
    get(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary);
    get(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry);
    get(HostArraySuite::kName, HostArraySuite::kVersion, sMXArray);
    get(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion, sAICountedObject);
    get(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  }
};

void put(HostDictionaryRef d, Bytes& in) {
  const HostDictKey k = sAIDictionary->Key(kKeys[in.byte() % std::size(kKeys)]);
  switch (in.byte() % 6) {
    case 0: sAIDictionary->SetRealEntry(d, k, in.raw<double>()); break;
    case 1: {
      // Integers: mostly small (sides and modes near their limits), sometimes any.
      const int32_t v =
          (in.byte() & 3) ? static_cast<int32_t>(in.raw<uint16_t>()) - 8 : in.raw<int32_t>();
      sAIDictionary->SetIntegerEntry(d, k, v);
      break;
    }
    case 2: sAIDictionary->SetBooleanEntry(d, k, in.byte() & 1); break;
    case 3: {
      std::u16string text(in.byte() % 101, u'\0');
      for (char16_t& u : text) u = static_cast<char16_t>(in.raw<uint16_t>() | 1);
      HostUnicodeString str = nullptr;
      if (sAIUnicodeString->NewFromUTF16(text.c_str(), static_cast<int32_t>(text.size()), &str) ==
          0) {
        sAIDictionary->SetUnicodeStringEntry(d, k, str);
        sAIUnicodeString->Dispose(str);
      }
      break;
    }
    case 4: {
      // Binary data up to 4096 bytes, whatever the sides say.
      std::vector<uint8_t> bytes(in.raw<uint16_t>() % 4097);
      for (uint8_t& b : bytes) b = in.byte();
      sAIDictionary->SetBinaryEntry(d, k, bytes.data(), bytes.size());
      break;
    }
    default: {
      // An array of integers, mostly of the digest's length.
      HostArrayRef a = nullptr;
      if (sMXArray->CreateArray(&a) != 0) return;
      const int n = (in.byte() & 3) ? 20 : in.byte() % 32;
      for (int i = 0; i < n; ++i) {
        if (HostEntryRef e = sAIEntry->FromInteger(in.raw<int32_t>())) {
          sMXArray->AppendEntry(a, e);
          sAIEntry->Release(e);
        }
      }
      sAIDictionary->SetArrayEntry(d, k, a);
      sAICountedObject->Release(a);
      break;
    }
  }
}

void checkRecord(const TextureEffectParams& r) {
  check(std::isfinite(r.centerX) && std::isfinite(r.centerY) && std::isfinite(r.rotation));
  check(std::isfinite(r.scale) && r.scale > 0);
  check(r.opacity >= 0 && r.opacity <= 1);
  check(r.mode >= 0 && r.mode <= 16);
  check(r.name.back() == 0);
}

// The mask's four keys as stored: presence, type-free bytes of the data and the sides.
struct MaskKeys {
  bool known[4] = {false, false, false, false};
  std::vector<uint8_t> data;
  int32_t width = 0, height = 0;
  double resolution = 0;
  bool operator==(const MaskKeys& o) const {
    return std::memcmp(known, o.known, sizeof known) == 0 && data == o.data && width == o.width &&
           height == o.height && std::memcmp(&resolution, &o.resolution, sizeof resolution) == 0;
  }
};

MaskKeys maskKeys(HostDictionaryRef d) {
  MaskKeys m;
  const char* names[4] = {"maskdata", "maskresolution", "maskwidth", "maskheight"};
  for (int i = 0; i < 4; ++i) m.known[i] = sAIDictionary->IsKnown(d, sAIDictionary->Key(names[i]));
  size_t size = 0;
  if (sAIDictionary->GetBinaryEntry(d, sAIDictionary->Key("maskdata"), nullptr, &size) == 0) {
    m.data.resize(size);
    sAIDictionary->GetBinaryEntry(d, sAIDictionary->Key("maskdata"), m.data.data(), &size);
  }
  sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("maskwidth"), &m.width);
  sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("maskheight"), &m.height);
  sAIDictionary->GetRealEntry(d, sAIDictionary->Key("maskresolution"), &m.resolution);
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  static const TextureLibraryState library;
  HostDictionaryRef d = nullptr;
  if (sAIDictionary->CreateDictionary(&d) != 0) std::abort();
  Bytes in{data, size};
  for (int n = 0; in.more() && n < 48; ++n) put(d, in);
  const TextureEffectDefaults defaults;

  TextureBrushMask mask;
  if (readTextureBrushMask(d, mask)) {
    check(mask.width >= 1 && mask.width <= 16000 && mask.height >= 1 && mask.height <= 16000);
    check(mask.pixels.size() == static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    check(std::isfinite(mask.resolution) && mask.resolution >= 0);
  }

  TextureEffectParams first, second;
  readTextureEffectParams(d, first, library, defaults);
  checkRecord(first);
  const MaskKeys before = maskKeys(d);
  if (writeTextureEffectParams(first, d) == 0) {
    check(maskKeys(d) == before);
    readTextureEffectParams(d, second, library, defaults);
    checkRecord(second);
    check(second == first && second.autocover == first.autocover);
  }
  sAICountedObject->Release(d);
  fixture.host.clearLog();
  return 0;
}
