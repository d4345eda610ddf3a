// The options eleven of the twelve adjusters share: which parts of the art an adjustment
// touches and how spot colours, overprint, whites, blacks, gradients and images are
// treated; with their factory values, validation, comparison, and their dictionary and
// stream forms. Fractions are kept from 0 to 1 (shown as percent).
//
// The field names are the dictionary keys. Booleans are 32-bit 0 or 1 (validation clamps
// what hand-edited files bring); the stream form is the fields' bytes in declaration order,
// little-endian, around the colour record's own big-endian form: 280 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/DictionarySuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace qxadjust {

// `Overprint`: the names are string list 11000's entries 26 to 29.
namespace overprint {
inline constexpr int32_t kKeep = 0;
inline constexpr int32_t kRemove = 1;
inline constexpr int32_t kRemoveWhenWhite = 2;
inline constexpr int32_t kIgnoreOverprinted = 3;
}  // namespace overprint

struct CommonAdjustmentOptions {
  int32_t adjustFill = 1;
  int32_t adjustStroke = 1;
  int32_t ignoreSpots = 0;
  int32_t safeCMYK = 0;
  int32_t embedLinked = 0;
  int32_t adjustText = 1;
  int32_t safeCMYKignorePureBlack = 0;
  AdjustmentColorRecord convertRichBlackColor = pureBlack();
  int32_t convertColGrayImg = 1;
  int32_t adjustBitmap = 1;
  int32_t autoRasterize = 0;
  int32_t Overprint = overprint::kRemoveWhenWhite;
  int32_t overprintSpots = 0;
  int32_t overprintColGrayImg = 0;
  int32_t useCMYKAppearance = 0;
  int32_t ignoreWhite = 0;
  double ignoreWhiteValue = 0.0;
  int32_t ignoreBlack = 0;
  double ignoreBlackValue = 1.0;
  int32_t ignorePureBlack = 0;
  double ignorePureBlackValue = 1.0;
  int32_t convertRichBlack = 0;
  double convertRichBlackValue = 1.0;
  int32_t convertRichBlackText = 0;
  int32_t overprintPureBlack = 0;
  double overprintPureBlackValue = 1.0;
  int32_t overprintPureBlackText = 0;
  int32_t accurateGradient = 0;
  int32_t accurateGradientStops = 50;

  static AdjustmentColorRecord pureBlack() {
    AdjustmentColorRecord r;
    setPureBlackCmyk(r);
    return r;
  }
};

inline constexpr size_t kCommonOptionsStreamBytes = 280;
// The memory stream the colour record's binary entries are written into and fetched from:
// its 148 bytes with room to spare, and a bound on what a stored entry can make us copy.
inline constexpr size_t kColorEntryBytes = 160;

// Factory values.
void resetCommonOptions(CommonAdjustmentOptions& options);
// Clamps every field into its range (booleans 0 or 1, `Overprint` 0..3, the reals into
// their slider ranges, the stops 1..100). Always 0.
int32_t validateCommonOptions(CommonAdjustmentOptions& options);
// Every field equal: reals exactly, the colour records by colorRecordsEqual.
bool sameCommonOptions(const CommonAdjustmentOptions& a, const CommonAdjustmentOptions& b);

// ---- Dictionary form (the live-effect parameters and the options files' content)
// The thirty keys in their order; host errors are ignored. Answers 0.
int32_t writeCommonOptions(const CommonAdjustmentOptions& options, HostDictionaryRef dictionary);
// With keep false the fields older dictionaries lack get their factory meaning first
// (`adjustBitmap` follows `adjustFill`, "removeOverprint" stands for `Overprint`); absent
// keys leave their fields. Answers 0.
int32_t readCommonOptions(CommonAdjustmentOptions& options, HostDictionaryRef dictionary,
                          bool keep);
inline int32_t readCommonOptionsWithDefaults(CommonAdjustmentOptions& options,
                                             HostDictionaryRef dictionary) {
  return readCommonOptions(options, dictionary, false);
}
// One value, accepting an entry of another numeric type (the options text files make
// integers of booleans): absent or unconvertible entries leave the field.
void readDictionaryValue(HostDictionaryRef dictionary, const char* key, int32_t& boolean,
                         int32_t entryType);
void readDictionaryValue(HostDictionaryRef dictionary, const char* key, double& real);
// The three apply-to booleans alone (the panel's effect queries).
void writeApplyToFlags(HostDictionaryRef dictionary, bool fill, bool stroke, bool text);

// ---- Stream form (filter parameter blocks, memory backups)
// Both answer 0 whatever the stream reports; a short read leaves the stream failed.
int32_t writeCommonOptionsStream(const CommonAdjustmentOptions& options,
                                 qxartkit::QXTintwellFile& stream);
int32_t readCommonOptionsStream(CommonAdjustmentOptions& options, qxartkit::QXTintwellFile& stream);

}  // namespace qxadjust
