#include "products/shared/adjust/CommonActionParams.h"

#include <array>

#include "plugin_base/ProductSuites.h"

namespace qxadjust {

namespace {

using Options = CommonAdjustmentOptions;

enum class Type { Boolean, Integer, Percent, Overprint, Color };
struct Key {
  char code[5];
  Type type;
  int32_t entry;  // string list 11000; 0: no shown name
  int32_t Options::*whole = nullptr;
  double Options::*real = nullptr;
};
constexpr Key flag(const char (&c)[5], int32_t entry, int32_t Options::*m) {
  return {{c[0], c[1], c[2], c[3], 0}, Type::Boolean, entry, m};
}
constexpr Key percent(const char (&c)[5], int32_t entry, double Options::*m) {
  return {{c[0], c[1], c[2], c[3], 0}, Type::Percent, entry, nullptr, m};
}

// The declaration order ("igK " and "ovK " end in a space).
constexpr std::array<Key, 29> kKeys{{
    flag("fill", 1, &Options::adjustFill),
    flag("strk", 2, &Options::adjustStroke),
    flag("btmp", 6, &Options::adjustBitmap),
    flag("igSp", 3, &Options::ignoreSpots),
    flag("safe", 4, &Options::safeCMYK),
    flag("eLnk", 75, &Options::embedLinked),
    flag("text", 76, &Options::adjustText),
    flag("safK", 74, &Options::safeCMYKignorePureBlack),
    {"cvBC", Type::Color, 0},
    flag("rstr", 7, &Options::autoRasterize),
    flag("cvCI", 5, &Options::convertColGrayImg),
    flag("Aprn", 11, &Options::useCMYKAppearance),
    flag("igWt", 12, &Options::ignoreWhite),
    percent("igWv", 13, &Options::ignoreWhiteValue),
    flag("igBk", 14, &Options::ignoreBlack),
    percent("igBv", 15, &Options::ignoreBlackValue),
    flag("igK ", 16, &Options::ignorePureBlack),
    percent("igKv", 17, &Options::ignorePureBlackValue),
    flag("cvBk", 18, &Options::convertRichBlack),
    percent("cvBv", 19, &Options::convertRichBlackValue),
    flag("cvBT", 20, &Options::convertRichBlackText),
    {"ovrp", Type::Overprint, 8, &Options::Overprint},
    flag("ovSp", 9, &Options::overprintSpots),
    flag("ovCI", 10, &Options::overprintColGrayImg),
    flag("ovK ", 21, &Options::overprintPureBlack),
    percent("ovKv", 22, &Options::overprintPureBlackValue),
    flag("ovKt", 23, &Options::overprintPureBlackText),
    flag("GrdA", 24, &Options::accurateGradient),
    {"GrdS", Type::Integer, 25, &Options::accurateGradientStops},
}};
// The recording order differs from the declaration's only where "igSp" stands.
constexpr std::array<const char*, 29> kWriteOrder{
    "fill", "strk", "btmp", "safe", "eLnk", "text", "safK", "cvBC", "igSp", "rstr",
    "cvCI", "Aprn", "igWt", "igWv", "igBk", "igBv", "igK ", "igKv", "cvBk", "cvBv",
    "cvBT", "ovrp", "ovSp", "ovCI", "ovK ", "ovKv", "ovKt", "GrdA", "GrdS"};

constexpr uint32_t codeOf(const char* c) {
  return static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c[3]));
}

const Key* keyNamed(const char* code) {
  for (const Key& k : kKeys)
    if (codeOf(k.code) == codeOf(code)) return &k;
  return nullptr;
}

constexpr uint32_t hostTypeOf(Type t) {
  constexpr std::array<uint32_t, 5> kTypes = {kHostActionBoolean, kHostActionInteger,
                                              kHostActionUnitReal, kHostActionEnumerated,
                                              kHostActionRawData};
  return kTypes[static_cast<size_t>(t)];
}

// Percent in actions, fractions inside.
constexpr double kPercent = 100.0;

struct EntryText {
  int32_t entry;
  const char* text;
};
constexpr std::array<EntryText, 33> kEnglish{{
    {1, "Fill: "},
    {2, "Stroke: "},
    {3, "Ignore Spot Colors: "},
    {4, "Safe CMYK: "},
    {5, "Convert Colorized Images: "},
    {6, "Image: "},
    {7, "Auto Rasterize: "},
    {8, "Overprint: "},
    {9, "  Affect Spot Colors: "},
    {10, "  Affect Colorized Images: "},
    {11, "Use CMYK Appearance: "},
    {12, "Ignore White: "},
    {13, "  White: "},
    {14, "Ignore Rich Black: "},
    {15, "  Rich Black: "},
    {16, "Ignore Pure Black: "},
    {17, "  Pure Black: "},
    {18, "Rich Black to Pure Black: "},
    {19, "  Rich Black: "},
    {20, "  Text Only: "},
    {21, "Overprint Pure Black: "},
    {22, "  Pure Black: "},
    {23, "  Text Only: "},
    {24, "Accurate Gradient Adjustment: "},
    {25, "  Max Stops: "},
    {26, "Keep Overprint"},
    {27, "Remove Overprint"},
    {28, "Remove Overprint when White"},
    {29, "Ignore Colors with Overprint"},
    {74, "  Exclude Pure Black: "},
    {75, "Linked: "},
    {76, "Text: "},
    {0, ""},
}};

std::string shownName(const StringListEntry& text, int32_t entry) {
  std::string s = text ? text(entry) : commonStringEntry(entry);
  if (s.size() > kShownNameChars) s.resize(kShownNameChars);
  return s;
}

}  // namespace

std::string commonStringEntry(int32_t entry) {
  for (const EntryText& e : kEnglish)
    if (e.entry == entry && entry != 0) return e.text;
  return {};
}

void registerCommonActionParams(HostActionParamType type, const StringListEntry& text) {
  for (const Key& k : kKeys) {
    const std::string name = k.entry ? shownName(text, k.entry) : std::string();
    sAIActionManager->SetTypeKey(type, codeOf(k.code), name.c_str(), hostTypeOf(k.type),
                                 k.type != Type::Color);
  }
}

int32_t writeCommonActionParams(const CommonAdjustmentOptions& o, HostActionParamValue value,
                                const StringListEntry& text) {
  for (const char* code : kWriteOrder) {
    const Key& k = *keyNamed(code);
    const uint32_t key = codeOf(k.code);
    switch (k.type) {
      case Type::Boolean: sAIActionManager->SetBoolean(value, key, o.*k.whole != 0); break;
      case Type::Integer: sAIActionManager->SetInteger(value, key, o.*k.whole); break;
      case Type::Percent:
        sAIActionManager->SetUnitReal(value, key, kHostUnitPercent, o.*k.real * kPercent);
        break;
      case Type::Overprint: {
        const std::string name = shownName(text, kOverprintNameEntry + o.Overprint);
        sAIActionManager->SetEnumerated(value, key, name.c_str(), o.Overprint);
        break;
      }
      case Type::Color: {
        uint8_t bytes[kColorEntryBytes] = {};
        qxartkit::PMemory out;
        out.attach(bytes, sizeof bytes);
        writeAdjustmentColorRecord(o.convertRichBlackColor, out);
        if (out.isOk())
          sAIActionManager->SetRawData(value, key, static_cast<uint32_t>(out.position()), bytes);
        break;
      }
    }
  }
  return 0;
}

int32_t readCommonActionParams(CommonAdjustmentOptions& o, HostActionParamValue value,
                               AdjustContext& context) {
  int32_t result = 0;
  for (const Key& k : kKeys) {
    const uint32_t key = codeOf(k.code);
    switch (k.type) {
      case Type::Boolean: {
        HostBool b = 0;
        if (sAIActionManager->GetBoolean(value, key, &b) == 0) o.*k.whole = b ? 1 : 0;
        break;
      }
      case Type::Integer: sAIActionManager->GetInteger(value, key, &(o.*k.whole)); break;
      case Type::Percent: {
        uint32_t unit = 0;
        double v = 0.0;
        if (sAIActionManager->GetUnitReal(value, key, &unit, &v) == 0) o.*k.real = v / kPercent;
        break;
      }
      case Type::Overprint: {
        const char* name = nullptr;
        int32_t v = 0;
        if (sAIActionManager->GetEnumerated(value, key, &name, &v) == 0) o.Overprint = v;
        break;
      }
      case Type::Color: {
        // The stored size decides the buffer: the fetch never writes past what it asked.
        uint32_t size = 0;
        if (sAIActionManager->GetRawDataSize(value, key, &size) != 0 || size == 0) break;
        void* buffer = context.scratchBuffer(size, 0);
        if (!buffer) break;
        result = sAIActionManager->GetRawData(value, key, size, buffer);
        if (result != 0) break;
        qxartkit::PMemory in;
        in.attach(buffer, size);
        AdjustmentColorRecord scratch;
        if (readAdjustmentColorRecord(scratch, in)) o.convertRichBlackColor = scratch;
        break;
      }
    }
  }
  return result;
}

}  // namespace qxadjust
