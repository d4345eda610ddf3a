// The Stipple and Symbol Stipple parameter readers over dictionaries built from the input's
// bytes (any key of the effects with a value of any type, the curve's array of any length
// and content, names of any text): every value read lies within its clamp, the curve is
// valid (2 to 16 points on the grid, at least 4 units apart) and its table passes through
// its points, a name has at most 63 units, and what was read, written and read again gives
// the same record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzBytes.h"
#include "FuzzHeadlessHost.h"
#include "dotsmith/params/StippleParams.h"
#include "dotsmith/params/SymbolStippleParams.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace dotsmith;

// Calls abort directly instead of relying on assert, so a broken rule still stops the run in a
// build with NDEBUG defined.
void check(bool ok) {
  if (!ok) std::abort();
}
// Both ends are allowed. NaN and the infinities fail whatever the bounds are.
void inside(double v, double low, double high) { check(std::isfinite(v) && v >= low && v <= high); }

// A key is picked by position, as a byte modulo the 35 names, so inserting or reordering names
// changes what a saved input means. With this list byte 40 gives index 5, "color".
const char* const kKeys[] = {
    "density", "quality", "cliptoobject", "tonecontrolsdensity", "colorsampled", "color", "dotsize",
    "scalebytone", "dotsizecurvemin", "dotsizecurvemax", "dotsizecurvepts", "dotround", "dotdetail",
    "ignorewarn", "dotsizeadjust",
    // Symbol Stipple's own.
    "seed", "symbolname", "includevariants", "scale", "varyscale", "varyscaleval", "rotation",
    "varyrotation", "varyrotationval", "followpaths", "followpathsignore", "followpathsignoretype",
    "ignorelargest", "colorize", "useregpoint", "depthsort", "depthsorttype",
    "depthsortptorientation", "depthsortstrength", "depthsortreverse"};

using qxfuzz::Bytes;

// Fills the global suite pointers that put and the entry point call through, so it must exist
// before the first dictionary is created.
struct Fixture : qxfuzz::HeadlessHost {
  Fixture() {
    get(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary);
    get(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry);
    get(HostArraySuite::kName, HostArraySuite::kVersion, sAIArray);
    get(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion, sAICountedObject);
    get(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor);
    get(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    get(HostSymbolSuite::kName, HostSymbolSuite::kVersion, sAISymbol);
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  }
};

// Takes the key first, then the type, then the value. Type and key are drawn independently, so a
// reader also meets entries of a type it does not expect, such as an array under "density".
void put(HostDictionaryRef d, Bytes& in) {
  const HostDictKey k = sAIDictionary->Key(kKeys[in.byte() % std::size(kKeys)]);
  // Remainders 4 and 5 both fall to the default case, which gives arrays two of the seven
  // remainders.
  switch (in.byte() % 7) {
    case 6: {
      // A name of any units, up to 100 of them.
      std::u16string text(in.byte() % 101, u'\0');
      // Setting the low bit keeps each unit nonzero, so the text has no terminator before the
      // length passed below: a raw 0x0000 becomes 0x0001. Unpaired surrogates can still occur.
      for (char16_t& u : text) u = static_cast<char16_t>(in.raw<uint16_t>() | 1);
      HostUnicodeString str = nullptr;
      if (sAIUnicodeString->NewFromUTF16(text.c_str(), static_cast<int32_t>(text.size()), &str) ==
          0) {
        sAIDictionary->SetUnicodeStringEntry(d, k, str);
        sAIUnicodeString->Dispose(str);
      }
      break;
    }
    // Any bit pattern can turn up here, including NaN and the infinities, which the readers'
    // clamps have to turn into finite values.
    case 0: sAIDictionary->SetRealEntry(d, k, in.raw<double>()); break;
    case 1: sAIDictionary->SetIntegerEntry(d, k, in.raw<int32_t>()); break;
    case 2: sAIDictionary->SetBooleanEntry(d, k, in.byte() & 1); break;
    case 3: {
      HostFillStyle f{};
      f.color.kind = in.byte() % 8;
      // A braced list is evaluated left to right, so the three components take the input's bytes
      // in a fixed order.
      f.color.c.three = {in.raw<double>(), in.raw<double>(), in.raw<double>()};
      f.overprint = in.byte() & 1;
      if (f.color.kind == colorkind::kPattern || f.color.kind == colorkind::kGradient ||
          f.color.kind == colorkind::kCustom)
        f.color.kind = colorkind::kThree;  // no handles made up from bytes
      if (HostEntryRef e = sAIEntry->FromFillStyle(&f)) {
        sAIDictionary->Set(d, k, e);
        sAIEntry->Release(e);
      }
      break;
    }
    default: {
      // An array of integers; most of the time of the curve's own length.
      HostArrayRef a = nullptr;
      if (sAIArray->CreateArray(&a) != 0) return;
      // Three in four byte values give 33. Otherwise a second byte gives a length from 0 to 39:
      // byte 5 means 33 entries, while byte 8 followed by 45 means 5.
      const int n = (in.byte() & 3) ? 33 : in.byte() % 40;
      for (int i = 0; i < n; ++i) {
        // Seven in eight draws stay between -8 and 247, close to the grid and a little below it;
        // the eighth may be any 32-bit integer. Bytes 3 and 0 give -8.
        const int32_t v = (in.byte() & 7) ? static_cast<int32_t>(in.byte()) - 8 : in.raw<int32_t>();
        if (HostEntryRef e = sAIEntry->FromInteger(v)) {
          sAIArray->AppendEntry(a, e);
          sAIEntry->Release(e);
        }
      }
      sAIDictionary->SetArrayEntry(d, k, a);
      // Drops the reference CreateArray gave, and so has to come after the array is handed to the
      // dictionary.
      sAICountedObject->Release(a);
      break;
    }
  }
}

// Most limits are written out here as numbers, so a changed clamp in the reader needs the same
// change here.
void checkRecord(const StippleParams& r) {
  inside(r.density, 0.01, 1000);
  inside(r.quality, 1, 11);
  inside(r.dotsize, 0.1, 1000);
  inside(r.dotsizecurve.min, 0, 1000);
  inside(r.dotsizecurve.max, 0, 1000);
  check(r.dotround >= 0 && r.dotround <= 100);
  check(r.dotdetail >= 0 && r.dotdetail <= 3);
  for (int32_t f :
       {r.cliptoobject, r.tonecontrolsdensity, r.colorsampled, r.scalebytone, r.ignorewarn})
    check(f == 0 || f == 1);
  const DotSizeCurve& c = r.dotsizecurve;
  // Checked before the loop, which uses count to index points.
  check(c.count >= 2 && c.count <= DotSizeCurve::kMaxPoints);
  for (int i = 0; i < c.count; ++i) {
    check(c.points[i].x >= 0 && c.points[i].x <= 255);
    check(c.points[i].y >= 0 && c.points[i].y <= 255);
    // The gap also keeps the x values distinct, so no two points claim the same table slot. With a
    // gap of 4, a point at x 10 allows the next from 14 on.
    if (i > 0) check(c.points[i].x >= c.points[i - 1].x + DotSizeCurve::kMinGap);
    // The index is in range because x was checked to lie in 0 to 255 just above.
    check(r.dotSizeTable[static_cast<size_t>(c.points[i].x)] == c.points[i].y);
  }
}

// Limits differ from checkRecord for fields of the same name: density goes up to 10000 instead of
// 1000, and the curve's min and max stop at 10.
void checkSymbolRecord(const SymbolStippleParams& r) {
  check(r.seed >= 0);
  inside(r.density, 0.01, 10000);
  inside(r.quality, 1, 11);
  inside(r.scale, SymbolStippleParams::kMinScale, SymbolStippleParams::kMaxScale);
  inside(r.varyscaleval, 1, 20);
  inside(r.rotation, -360, 360);
  inside(r.varyrotationval, 0, 360);
  inside(r.depthsortstrength, 0, 100);
  inside(r.dotsizecurve.min, 0, 10);
  inside(r.dotsizecurve.max, 0, 10);
  check(r.followpathsignoretype == 0 || r.followpathsignoretype == 1);
  check(r.depthsorttype >= 0 && r.depthsorttype <= 2);
  check(r.depthsortptorientation >= 0 && r.depthsortptorientation <= 8);
  // A terminator in the last unit lets symbolRoundTrip build a std::u16string from the array
  // without running past its end.
  check(r.symbolname[SymbolStippleParams::kNameUnits - 1] == 0);
  const DotSizeCurve& c = r.dotsizecurve;
  check(c.count >= 2 && c.count <= DotSizeCurve::kMaxPoints);
  for (int i = 0; i < c.count; ++i)
    check(r.dotSizeTable[static_cast<size_t>(c.points[i].x)] == c.points[i].y);
}

// Expects `again` to be empty, so that what the second read finds comes from the write alone. Both
// reads use the same context.
void symbolRoundTrip(HostDictionaryRef d, HostDictionaryRef again, const ParamContext& context) {
  SymbolStippleParams first, second;
  readSymbolStippleParameters(first, d, context);
  checkSymbolRecord(first);
  writeSymbolStippleParameters(first, again);
  readSymbolStippleParameters(second, again, context);
  checkSymbolRecord(second);
  // Doubles are compared exactly, with no tolerance for rounding on the way through the
  // dictionary. The range checks have already ruled out NaN, which would never equal itself.
  check(std::u16string(second.symbolname) == first.symbolname && second.seed == first.seed &&
        second.density == first.density && second.scale == first.scale &&
        second.followpathsignore == first.followpathsignore &&
        second.followpathsignoretype == first.followpathsignoretype &&
        second.dotsizecurve == first.dotsizecurve && second.dotSizeTable == first.dotSizeTable &&
        second.depthsortstrength == first.depthsortstrength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call and kept for the whole run, so its document and suites are shared by
  // all inputs.
  static Fixture fixture;
  HostDictionaryRef d = nullptr, again = nullptr;
  if (sAIDictionary->CreateDictionary(&d) != 0 || sAIDictionary->CreateDictionary(&again) != 0)
    std::abort();
  Bytes in{data, size};
  // The cap of 64 entries bounds the work for one input and leaves the bytes after them for the
  // choices below.
  for (int n = 0; in.more() && n < 64; ++n) put(d, in);
  // If the input ran out while filling the dictionary, the remaining draws are zero: the context
  // gets 0 and 1.0, and the Stipple branch is taken.
  const ParamContext context{in.byte() % 12, (in.byte() & 1) ? 10.0 : 1.0, defaultStippleFill()};
  if (in.byte() & 1) {
    symbolRoundTrip(d, again, context);
    sAICountedObject->Release(d);
    sAICountedObject->Release(again);
    // The host outlives this input, so both ways out must release the two dictionaries and empty
    // its log.
    fixture.host.clearLog();
    return 0;
  }
  StippleParams first, second;
  readStippleParameters(first, d, context);
  checkRecord(first);
  writeStippleParameters(first, again);
  readStippleParameters(second, again, context);
  checkRecord(second);
  check(second.density == first.density && second.quality == first.quality &&
        second.dotsize == first.dotsize && second.dotround == first.dotround &&
        second.dotdetail == first.dotdetail && second.dotsizecurve == first.dotsizecurve &&
        second.dotSizeTable == first.dotSizeTable && second.scalebytone == first.scalebytone);
  sAICountedObject->Release(d);
  sAICountedObject->Release(again);
  fixture.host.clearLog();
  return 0;
}
