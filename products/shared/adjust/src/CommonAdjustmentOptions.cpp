#include "products/shared/adjust/CommonAdjustmentOptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "plugin_base/ProductSuites.h"

namespace qxadjust {

namespace {

using Options = CommonAdjustmentOptions;

// One field of the record: a 32-bit boolean or integer, a real, or the colour record.
enum class Kind { Boolean, Integer, Real, Color, RemoveOverprint };
struct Field {
  const char* key;
  Kind kind;
  int32_t Options::*whole = nullptr;
  double Options::*real = nullptr;
};
constexpr Field boolean(const char* key, int32_t Options::*m) { return {key, Kind::Boolean, m}; }
constexpr Field integer(const char* key, int32_t Options::*m) { return {key, Kind::Integer, m}; }
constexpr Field real(const char* key, double Options::*m) { return {key, Kind::Real, nullptr, m}; }

// The fields in declaration order: the stream form's order.
constexpr std::array<Field, 29> kDeclarationFields{{
    boolean("adjustFill", &Options::adjustFill),
    boolean("adjustStroke", &Options::adjustStroke),
    boolean("ignoreSpots", &Options::ignoreSpots),
    boolean("safeCMYK", &Options::safeCMYK),
    boolean("embedLinked", &Options::embedLinked),
    boolean("adjustText", &Options::adjustText),
    boolean("safeCMYKignorePureBlack", &Options::safeCMYKignorePureBlack),
    {"convertRichBlackColor", Kind::Color},
    boolean("convertColGrayImg", &Options::convertColGrayImg),
    boolean("adjustBitmap", &Options::adjustBitmap),
    boolean("autoRasterize", &Options::autoRasterize),
    integer("Overprint", &Options::Overprint),
    boolean("overprintSpots", &Options::overprintSpots),
    boolean("overprintColGrayImg", &Options::overprintColGrayImg),
    boolean("useCMYKAppearance", &Options::useCMYKAppearance),
    boolean("ignoreWhite", &Options::ignoreWhite),
    real("ignoreWhiteValue", &Options::ignoreWhiteValue),
    boolean("ignoreBlack", &Options::ignoreBlack),
    real("ignoreBlackValue", &Options::ignoreBlackValue),
    boolean("ignorePureBlack", &Options::ignorePureBlack),
    real("ignorePureBlackValue", &Options::ignorePureBlackValue),
    boolean("convertRichBlack", &Options::convertRichBlack),
    real("convertRichBlackValue", &Options::convertRichBlackValue),
    boolean("convertRichBlackText", &Options::convertRichBlackText),
    boolean("overprintPureBlack", &Options::overprintPureBlack),
    real("overprintPureBlackValue", &Options::overprintPureBlackValue),
    boolean("overprintPureBlackText", &Options::overprintPureBlackText),
    boolean("accurateGradient", &Options::accurateGradient),
    integer("accurateGradientStops", &Options::accurateGradientStops),
}};

// The dictionary's keys in the order they are written (also the options files' order):
// the declaration order but for "removeOverprint", the older dictionaries' single
// overprint switch, and the places of "safeCMYKignorePureBlack" and "embedLinked".
constexpr const char* kRemoveOverprint = "removeOverprint";
constexpr std::array<const char*, 30> kDictionaryOrder{"adjustFill",
                                                       "adjustStroke",
                                                       "ignoreSpots",
                                                       kRemoveOverprint,
                                                       "safeCMYK",
                                                       "safeCMYKignorePureBlack",
                                                       "embedLinked",
                                                       "adjustText",
                                                       "convertRichBlackColor",
                                                       "convertColGrayImg",
                                                       "adjustBitmap",
                                                       "autoRasterize",
                                                       "Overprint",
                                                       "overprintSpots",
                                                       "overprintColGrayImg",
                                                       "useCMYKAppearance",
                                                       "ignoreWhite",
                                                       "ignoreWhiteValue",
                                                       "ignoreBlack",
                                                       "ignoreBlackValue",
                                                       "ignorePureBlack",
                                                       "ignorePureBlackValue",
                                                       "convertRichBlack",
                                                       "convertRichBlackValue",
                                                       "convertRichBlackText",
                                                       "overprintPureBlack",
                                                       "overprintPureBlackValue",
                                                       "overprintPureBlackText",
                                                       "accurateGradient",
                                                       "accurateGradientStops"};

constexpr Field kRemoveOverprintField{kRemoveOverprint, Kind::RemoveOverprint};

const Field& fieldNamed(std::string_view key) {
  for (const Field& f : kDeclarationFields)
    if (key == f.key) return f;
  return kRemoveOverprintField;
}

// The ranges validation clamps into: the dialog's sliders (White 0-10 %, the blacks
// 90-100 %, the pure blacks 1-100 %) and the accurate gradient's stop count.
struct RealRange {
  double Options::*field;
  double low, high;
};
constexpr std::array<RealRange, 5> kRealRanges{{
    {&Options::ignoreWhiteValue, 0.0, 0.1},
    {&Options::ignoreBlackValue, 0.9, 1.0},
    {&Options::ignorePureBlackValue, 0.01, 1.0},
    {&Options::convertRichBlackValue, 0.9, 1.0},
    {&Options::overprintPureBlackValue, 0.01, 1.0},
}};
constexpr int32_t kMinGradientStops = 1;
constexpr int32_t kMaxGradientStops = 100;

// Reads the rich-black target into a scratch record that starts as none, and takes it
// only when the read succeeds. The fetch is bounded by the buffer: a larger stored entry
// is refused, not copied over.
void readColorEntry(HostDictionaryRef dictionary, HostDictKey key, AdjustmentColorRecord& out) {
  uint8_t bytes[kColorEntryBytes] = {};
  size_t size = sizeof bytes;
  if (sAIDictionary->GetBinaryEntry(dictionary, key, bytes, &size) != 0 || size > sizeof bytes)
    return;
  qxartkit::PMemory in;
  in.attach(bytes, size);
  AdjustmentColorRecord scratch;
  if (readAdjustmentColorRecord(scratch, in)) out = scratch;
}

void writeLittleEndian(qxartkit::QXTintwellFile& stream, uint64_t bits, size_t bytes) {
  uint8_t b[8];
  for (size_t i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i));
  stream.write(b, bytes);
}
bool readLittleEndian(qxartkit::QXTintwellFile& stream, uint64_t& bits, size_t bytes) {
  uint8_t b[8];
  if (!stream.readExact(b, bytes)) return false;
  bits = 0;
  for (size_t i = 0; i < bytes; ++i) bits |= static_cast<uint64_t>(b[i]) << (8 * i);
  return true;
}

}  // namespace

void resetCommonOptions(CommonAdjustmentOptions& options) { options = CommonAdjustmentOptions{}; }

int32_t validateCommonOptions(CommonAdjustmentOptions& options) {
  for (const Field& f : kDeclarationFields) {
    if (f.kind == Kind::Boolean) options.*f.whole = std::clamp(options.*f.whole, 0, 1);
  }
  options.Overprint =
      std::clamp(options.Overprint, overprint::kKeep, overprint::kIgnoreOverprinted);
  const CommonAdjustmentOptions factory;
  for (const RealRange& r : kRealRanges) {
    // A value that is not a finite number (a hand-edited file) takes the factory value.
    double& v = options.*r.field;
    v = std::isfinite(v) ? std::clamp(v, r.low, r.high) : factory.*r.field;
  }
  options.accurateGradientStops =
      std::clamp(options.accurateGradientStops, kMinGradientStops, kMaxGradientStops);
  AdjustmentColorRecord& target = options.convertRichBlackColor;
  // A link to a colour the document no longer has would be read from freed memory: it is
  // dropped, and the record found again by its name.
  if (target.customColor != nullptr && sAICustomColor != nullptr &&
      !sAICustomColor->ValidateCustomColor(target.customColor))
    target.customColor = nullptr;
  if (target.customColor != nullptr) customColorRecordWithName(target, target.customColor);
  else if (target.flags & colorflag::kNamedCustom) target.resolveSpotReference();
  return 0;
}

bool sameCommonOptions(const CommonAdjustmentOptions& a, const CommonAdjustmentOptions& b) {
  for (const Field& f : kDeclarationFields) {
    switch (f.kind) {
      case Kind::Boolean:
      case Kind::Integer:
        if (a.*f.whole != b.*f.whole) return false;
        break;
      case Kind::Real:
        if (a.*f.real != b.*f.real) return false;
        break;
      case Kind::Color:
        if (!colorRecordsEqual(a.convertRichBlackColor, b.convertRichBlackColor)) return false;
        break;
      case Kind::RemoveOverprint: break;
    }
  }
  return true;
}

int32_t writeCommonOptions(const CommonAdjustmentOptions& options, HostDictionaryRef dictionary) {
  for (const char* name : kDictionaryOrder) {
    const Field& f = fieldNamed(name);
    const HostDictKey key = sAIDictionary->Key(f.key);
    switch (f.kind) {
      case Kind::Boolean:
        sAIDictionary->SetBooleanEntry(dictionary, key, options.*f.whole != 0);
        break;
      case Kind::Integer: sAIDictionary->SetIntegerEntry(dictionary, key, options.*f.whole); break;
      case Kind::Real: sAIDictionary->SetRealEntry(dictionary, key, options.*f.real); break;
      case Kind::RemoveOverprint:
        sAIDictionary->SetBooleanEntry(dictionary, key, options.Overprint == overprint::kRemove);
        break;
      case Kind::Color: {
        uint8_t bytes[kColorEntryBytes] = {};
        qxartkit::PMemory out;
        out.attach(bytes, sizeof bytes);
        writeAdjustmentColorRecord(options.convertRichBlackColor, out);
        if (out.isOk()) sAIDictionary->SetBinaryEntry(dictionary, key, bytes, out.position());
        break;
      }
    }
  }
  return 0;
}

void readDictionaryValue(HostDictionaryRef dictionary, const char* key, int32_t& field,
                         int32_t entryType) {
  const HostDictKey k = sAIDictionary->Key(key);
  if (!sAIDictionary->IsKnown(dictionary, k)) return;
  HostBool b = 0;
  int32_t i = 0;
  double r = 0.0;
  const bool asBoolean = entryType == hostentry::kBoolean;
  if (asBoolean && sAIDictionary->GetBooleanEntry(dictionary, k, &b) == 0) {
    field = b ? 1 : 0;
  } else if (sAIDictionary->GetIntegerEntry(dictionary, k, &i) == 0) {
    field = asBoolean ? (i != 0 ? 1 : 0) : i;
  } else if (sAIDictionary->GetRealEntry(dictionary, k, &r) == 0) {
    // An integer field takes the real truncated toward zero; one out of the 32-bit range
    // (or a NaN) leaves the field, as an unconvertible entry does.
    if (asBoolean) field = r != 0.0 ? 1 : 0;
    else if (std::isfinite(r) && std::trunc(r) >= INT32_MIN && std::trunc(r) <= INT32_MAX)
      field = static_cast<int32_t>(std::trunc(r));
  } else if (!asBoolean && sAIDictionary->GetBooleanEntry(dictionary, k, &b) == 0) {
    field = b ? 1 : 0;
  }
}

void readDictionaryValue(HostDictionaryRef dictionary, const char* key, double& field) {
  const HostDictKey k = sAIDictionary->Key(key);
  if (!sAIDictionary->IsKnown(dictionary, k)) return;
  HostBool b = 0;
  int32_t i = 0;
  double r = 0.0;
  if (sAIDictionary->GetRealEntry(dictionary, k, &r) == 0) field = r;
  else if (sAIDictionary->GetIntegerEntry(dictionary, k, &i) == 0) field = i;
  else if (sAIDictionary->GetBooleanEntry(dictionary, k, &b) == 0) field = b ? 1.0 : 0.0;
}

int32_t readCommonOptions(CommonAdjustmentOptions& o, HostDictionaryRef dictionary, bool keep) {
  auto readBool = [&](const char* key, int32_t& field) {
    readDictionaryValue(dictionary, key, field, hostentry::kBoolean);
  };
  auto readInt = [&](const char* key, int32_t& field) {
    readDictionaryValue(dictionary, key, field, hostentry::kInteger);
  };
  auto known = [&](const char* key) {
    return sAIDictionary->IsKnown(dictionary, sAIDictionary->Key(key)) != 0;
  };
  readBool("adjustFill", o.adjustFill);
  readBool("adjustStroke", o.adjustStroke);
  readBool("ignoreSpots", o.ignoreSpots);
  readBool("safeCMYK", o.safeCMYK);
  // Older dictionaries lack these; without keep they mean their factory values.
  if (!keep) {
    o.embedLinked = 0;
    o.adjustText = 1;
    o.safeCMYKignorePureBlack = 0;
  }
  readBool("safeCMYKignorePureBlack", o.safeCMYKignorePureBlack);
  readBool("embedLinked", o.embedLinked);
  readBool("adjustText", o.adjustText);
  if (!keep) setPureBlackCmyk(o.convertRichBlackColor);
  if (known("convertRichBlackColor"))
    readColorEntry(dictionary, sAIDictionary->Key("convertRichBlackColor"),
                   o.convertRichBlackColor);
  readBool("convertColGrayImg", o.convertColGrayImg);
  // Before images had their own switch they followed the fill's.
  if (!keep) o.adjustBitmap = o.adjustFill;
  readBool("adjustBitmap", o.adjustBitmap);
  readBool("autoRasterize", o.autoRasterize);
  readInt("Overprint", o.Overprint);
  if (known("Overprint")) {
    readBool("overprintSpots", o.overprintSpots);
    readBool("overprintColGrayImg", o.overprintColGrayImg);
  } else if (!keep && known("removeOverprint")) {
    // The one switch of older dictionaries stands for all three overprint fields.
    int32_t remove = 0;
    readBool("removeOverprint", remove);
    o.Overprint = o.overprintSpots = o.overprintColGrayImg = remove;
  }
  readBool("useCMYKAppearance", o.useCMYKAppearance);
  readBool("ignoreWhite", o.ignoreWhite);
  readDictionaryValue(dictionary, "ignoreWhiteValue", o.ignoreWhiteValue);
  readBool("ignoreBlack", o.ignoreBlack);
  readDictionaryValue(dictionary, "ignoreBlackValue", o.ignoreBlackValue);
  readBool("ignorePureBlack", o.ignorePureBlack);
  readDictionaryValue(dictionary, "ignorePureBlackValue", o.ignorePureBlackValue);
  readBool("convertRichBlack", o.convertRichBlack);
  readDictionaryValue(dictionary, "convertRichBlackValue", o.convertRichBlackValue);
  readBool("convertRichBlackText", o.convertRichBlackText);
  readBool("overprintPureBlack", o.overprintPureBlack);
  readDictionaryValue(dictionary, "overprintPureBlackValue", o.overprintPureBlackValue);
  readBool("overprintPureBlackText", o.overprintPureBlackText);
  readBool("accurateGradient", o.accurateGradient);
  readInt("accurateGradientStops", o.accurateGradientStops);
  return 0;
}

void writeApplyToFlags(HostDictionaryRef dictionary, bool fill, bool stroke, bool text) {
  sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("adjustFill"), fill);
  sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("adjustStroke"), stroke);
  sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("adjustText"), text);
}

int32_t writeCommonOptionsStream(const CommonAdjustmentOptions& options,
                                 qxartkit::QXTintwellFile& stream) {
  for (const Field& f : kDeclarationFields) {
    if (f.kind == Kind::Color) writeAdjustmentColorRecord(options.convertRichBlackColor, stream);
    else if (f.kind == Kind::Real)
      writeLittleEndian(stream, std::bit_cast<uint64_t>(options.*f.real), 8);
    else writeLittleEndian(stream, static_cast<uint32_t>(options.*f.whole), 4);
  }
  return 0;
}

int32_t readCommonOptionsStream(CommonAdjustmentOptions& options,
                                qxartkit::QXTintwellFile& stream) {
  for (const Field& f : kDeclarationFields) {
    // After a short read nothing more is taken: a smaller field could still fit the rest
    // and would be read from the wrong place.
    if (!stream.status() || !stream.good()) break;
    uint64_t bits = 0;
    if (f.kind == Kind::Color) {
      AdjustmentColorRecord scratch;
      if (readAdjustmentColorRecord(scratch, stream)) options.convertRichBlackColor = scratch;
    } else if (f.kind == Kind::Real) {
      if (readLittleEndian(stream, bits, 8)) options.*f.real = std::bit_cast<double>(bits);
    } else if (readLittleEndian(stream, bits, 4)) {
      options.*f.whole = static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
  }
  return 0;
}

}  // namespace qxadjust
