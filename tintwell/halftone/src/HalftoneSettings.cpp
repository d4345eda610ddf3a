/*
 * Turns halftone parameters into "key: value" text and back, stores that text in a host
 * dictionary, and resets, limits, compares and blends the parameters. The writer and the reader
 * must agree on keys, because the reader skips a line whose key it does not know. The dot symbol
 * has no text line and travels in a dictionary entry of its own. Reading lays the values it finds
 * over the parameters passed in without limiting their ranges, so starting values come from
 * resetHalftoneParameters and limits from validateHalftoneParameters. A "separation" line selects
 * the ink that the sub-key lines after it fill.
 */
#include "tintwell/halftone/HalftoneSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "tintwell/adjusters/Curves.h"

namespace tintwell {

namespace {

using qxartkit::PMemory;
using qxartkit::QXTintwellFile;
using namespace halftone;

// ---- UTF-8 and UTF-16 through the host's encoding service

bool toUtf8(const std::u16string& text, std::string& out, size_t limit) {
  out.clear();
  if (text.empty()) return true;
  if (sAICharacterEncoding == nullptr) return false;
  // The limit is the room in bytes for the UTF-8 result; the string is then cut to the length that
  // the service reports.
  std::string buffer(limit, '\0');
  size_t length = 0;
  if (sAICharacterEncoding->ConvertBuffer(text.data(), text.size() * sizeof(char16_t),
                                          hostencoding::kUTF16, buffer.data(), buffer.size(),
                                          hostencoding::kUTF8, &length, false) != 0)
    return false;
  out.assign(buffer.data(), length);
  return true;
}

// The limit counts UTF-16 units while the service counts bytes, hence the multiplication going in
// and the division coming out: 20 bytes reported make a string of 10 units. Empty text succeeds
// without the service, which may be null.
bool fromUtf8(const std::string& text, std::u16string& out, size_t limitUnits) {
  out.clear();
  if (text.empty()) return true;
  if (sAICharacterEncoding == nullptr) return false;
  std::u16string buffer(limitUnits, u'\0');
  size_t length = 0;
  if (sAICharacterEncoding->ConvertBuffer(text.data(), text.size(), hostencoding::kUTF8,
                                          buffer.data(), buffer.size() * sizeof(char16_t),
                                          hostencoding::kUTF16, &length, false) != 0)
    return false;
  out.assign(buffer.data(), length / sizeof(char16_t));
  return true;
}

// ---- writing

bool put(QXTintwellFile& s, const char* text) {
  s.write(text, std::strlen(text));
  return s.good() && s.status();
}

// getKey ends a key at the colon, so a key must not contain one. The readers drop the blank that
// follows it.
bool putKey(QXTintwellFile& s, const char* key) { return put(s, key) && put(s, ": "); }

void putIntLine(QXTintwellFile& s, int32_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%d\n", v);
  put(s, b);
}

void putRealLine(QXTintwellFile& s, double v) {
  // Six decimals as a rule; a value too long for the reader's 63-byte token (a huge
  // origin) goes in exponent form, so that the line still reads back.
  char b[400];
  // The count that snprintf returns includes the newline, so more than 64 means a token of more
  // than 63 characters. 1e60 has 61 digits, a point and six decimals, 68 characters, and is
  // written again in exponent form. The longest "%f" of a double stays under 320 characters, so
  // the buffer holds the first attempt too.
  if (std::snprintf(b, sizeof b, "%f\n", v) > 64) std::snprintf(b, sizeof b, "%.17g\n", v);
  put(s, b);
}

void putTextLine(QXTintwellFile& s, const std::string& text) {
  s.write(text.data(), text.size());
  put(s, "\n");
}

// Two digits a byte, high half first, the order in which getHexLine joins them: 0x3F is written as
// "3F". With no bytes the line is empty.
void putHexLine(QXTintwellFile& s, const uint8_t* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < n; ++i) {
    const char pair[2] = {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
    s.write(pair, 2);
    if (!s.good()) break;
  }
  put(s, "\n");
}

void intRow(QXTintwellFile& s, const char* key, int32_t v) {
  if (putKey(s, key)) putIntLine(s, v);
  else putIntLine(s, v);  // the key's ": " is lost; the value still follows
}

void realRow(QXTintwellFile& s, const char* key, double v) {
  // The result of the key is dropped on purpose: a failed write shows in the stream's state, which
  // writeHalftoneSettings checks once at the end.
  static_cast<void>(putKey(s, key));
  putRealLine(s, v);
}

// A binary value written into a 2048-byte block first, then hex-encoded.
template <class Writer>
void hexRow(QXTintwellFile& s, const char* key, const Writer& write) {
  // Unlike the number rows, nothing is written when the key fails, not even the line end.
  if (!putKey(s, key)) return;
  uint8_t block[2048];
  PMemory memory;
  memory.attach(block, sizeof block);
  write(memory);
  // After the callback the memory's position is the number of bytes it wrote, and just that part
  // of the block is encoded.
  putHexLine(s, block, static_cast<size_t>(memory.position()));
}

void writeCurve(QXTintwellFile& s, const CurveRecord& curve) {
  // Clamping keeps a bad count from running the loop past the point table, and the clamped count
  // is what gets written, so the count and the points that follow agree. Three points take 2 + 3 *
  // 4 = 14 bytes, which is 28 hex digits on the line.
  const int count = std::clamp<int>(curve.count, 0, CurveRecord::kMaxPoints);
  s.writeInt16(static_cast<uint16_t>(count));
  for (int i = 0; i < count; ++i) {
    s.writeInt16(static_cast<uint16_t>(curve.points[static_cast<size_t>(i)][0]));
    s.writeInt16(static_cast<uint16_t>(curve.points[static_cast<size_t>(i)][1]));
  }
}

// ---- reading

bool getByte(QXTintwellFile& s, char& c) { return s.readSome(&c, 1) == 1; }

// The tab counts as a blank because the writer indents the sub-keys of a separation with one.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Leading blanks and line ends are skipped, so "\tangle" arrives as "angle", and the "\n" left
// over from a "\r\n" pair does no harm. The stream is left just after the colon. False means the
// end of the stream or a key that reaches kLineBytes without a colon; either one ends the reading
// of the settings.
bool getKey(QXTintwellFile& s, std::string& key) {
  key.clear();
  char c;
  do {
    if (!getByte(s, c)) return false;
  } while (isBlank(c) || isLineEnd(c));
  while (c != ':') {
    if (key.size() >= kLineBytes) return false;
    key.push_back(c);
    if (!getByte(s, c)) return false;
  }
  return true;
}

size_t getTextLine(QXTintwellFile& s, std::string& text) {
  text.clear();
  char c;
  if (!getByte(s, c)) return 0;
  // Drops a single blank, the one putKey writes after the colon, so that further leading spaces
  // stay part of the text.
  if (isBlank(c) && !getByte(s, c)) return 0;
  while (!isLineEnd(c)) {
    // Text past kLineBytes is dropped, but the loop runs on to the line end so that the next
    // getKey starts on a fresh line.
    if (text.size() < kLineBytes) text.push_back(c);
    if (!getByte(s, c)) break;
  }
  return text.size();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Characters that are not hex digits are passed over, so "3F 20" gives the same two bytes as
// "3F20". A last digit without a partner is dropped. The line is consumed to its end even when the
// byte limit is reached.
size_t getHexLine(QXTintwellFile& s, std::vector<uint8_t>& bytes) {
  bytes.clear();
  char c;
  do {
    if (!getByte(s, c)) return 0;
  } while (isBlank(c));
  if (c == '\r') return 0;
  // Holds the first digit of a pair until its partner arrives; -1 means that none is waiting.
  int high = -1;
  while (!isLineEnd(c)) {
    if (const int v = hexValue(c); v >= 0) {
      if (high < 0) {
        high = v;
      } else {
        if (bytes.size() < kLineBytes) bytes.push_back(static_cast<uint8_t>(high << 4 | v));
        high = -1;
      }
    }
    if (!getByte(s, c)) break;
  }
  return bytes.size();
}

void skipLine(QXTintwellFile& s) {
  char c;
  while (getByte(s, c) && !isLineEnd(c)) {
  }
}

// The rest of the line as one number token (an empty token reads as 0); a token that is
// not wholly a finite number reads nothing.
bool readNumberLine(QXTintwellFile& s, int32_t& intValue, double& realValue) {
  char c;
  do {
    if (!getByte(s, c)) return false;
  } while (isBlank(c));
  std::string token;
  bool cut = false;
  while (!isLineEnd(c)) {
    // 63 characters are the limit that putRealLine writes to. A longer token is refused as a whole
    // rather than cut to a different number, but only after the rest of its line has been
    // consumed.
    if (token.size() < 63) token.push_back(c);
    else cut = true;
    if (!getByte(s, c)) break;
  }
  if (cut) return false;
  char* end = nullptr;
  errno = 0;
  const long long integer = std::strtoll(token.c_str(), &end, 10);
  // Whole numbers in the 32-bit range stop here. "12.5" fails because parsing stops at the point,
  // and "3000000000" because of the range; both go on to strtod. A blank after the digits fails
  // both parsers, so such a line reads nothing.
  if (errno == 0 && *end == '\0' && integer >= INT32_MIN && integer <= INT32_MAX) {
    intValue = static_cast<int32_t>(integer);
    realValue = static_cast<double>(integer);
    return true;
  }
  errno = 0;
  const double real = std::strtod(token.c_str(), &end);
  if (errno != 0 || *end != '\0' || end == token.c_str() || !std::isfinite(real)) return false;
  realValue = real;
  // The limits are tested before the cast because converting a double outside the integer range is
  // undefined. "12.5" gives 12, "-12.7" gives -12 and "3000000000" gives INT32_MAX.
  intValue = real >= 2147483647.0    ? INT32_MAX
             : real <= -2147483648.0 ? INT32_MIN
                                     : static_cast<int32_t>(real);
  return true;
}

bool readInt(QXTintwellFile& s, int32_t& member) {
  int32_t i = 0;
  double r = 0;
  // The member is assigned only after a successful parse, so a malformed line leaves the value
  // that was there before.
  if (!readNumberLine(s, i, r)) return false;
  member = i;
  return true;
}

bool readReal(QXTintwellFile& s, double& member) {
  int32_t i = 0;
  double r = 0;
  if (!readNumberLine(s, i, r)) return false;
  member = r;
  return true;
}

void readBool(QXTintwellFile& s, int32_t& member) {
  int32_t v = 0;
  // Any nonzero number is stored as 1, which keeps flags comparable by value in
  // sameHalftoneParams.
  if (readInt(s, v)) member = v != 0 ? 1 : 0;
}

void readColor(QXTintwellFile& s, AdjustmentColorRecord& member) {
  std::vector<uint8_t> bytes;
  // A line that decodes to fewer than 84 bytes leaves the colour as it was.
  if (getHexLine(s, bytes) < 84) return;
  PMemory memory;
  memory.attach(bytes.data(), bytes.size());
  // The record is read into a copy, so a read that fails halfway does not leave a mixed colour in
  // the member.
  AdjustmentColorRecord read = member;
  if (qxadjust::readAdjustmentColorRecord(read, memory)) member = read;
}

void readCurve(QXTintwellFile& s, CurveRecord& curve) {
  std::vector<uint8_t> bytes;
  if (getHexLine(s, bytes) < 4) return;
  PMemory memory;
  memory.attach(bytes.data(), bytes.size());
  int16_t count = 0;
  if (!memory.readInt16(count)) return;
  // The count comes from the text, so it is limited before it drives the loop and the indexing: a
  // count of -1 reads no points.
  curve.count = std::clamp<int16_t>(count, 0, CurveRecord::kMaxPoints);
  for (int i = 0; i < curve.count; ++i) {
    int16_t in = 0, out = 0;
    if (!memory.readInt16(in) || !memory.readInt16(out)) break;
    curve.points[static_cast<size_t>(i)] = {in, out};
  }
}

// Carried from one "separation" line to the next. A current of -1 means that sub-keys are read but
// dropped; placed is the list position the next named separation moves to, which is how the list
// takes on the order of the text.
struct ReadState {
  int current = -1;  // the separation the sub-keys go to
  size_t placed = 0;
};

void placeSeparation(HalftoneParameters& p, QXTintwellFile& s, DocumentColorModel model,
                     ReadState& state) {
  // Cleared before anything can fail. If this line is rejected, the sub-keys after it must not
  // land on the separation before it.
  state.current = -1;
  std::string utf8;
  if (getTextLine(s, utf8) == 0) return;
  std::u16string name;
  if (!fromUtf8(utf8, name, kSeparationNameUnits) || name.empty()) return;
  const int index = processInkIndex(name);
  // Index 3 is Black, which has no place in a model other than CMYK; its sub-keys are then dropped
  // as well.
  if (model != DocumentColorModel::Cmyk && index == 3) return;
  auto& list = p.separations;
  // Process inks are matched by number and not by name, so a "Cyan" line read into an RGB list
  // finds "Red", as both have index 0 and ink 1. Other inks are matched by their exact name.
  auto found = std::find_if(list.begin(), list.end(), [&](const HalftoneSeparation& r) {
    return index >= 0 ? r.ink == static_cast<uint64_t>(index + 1) : r.name == name;
  });
  if (found == list.end()) {
    HalftoneSeparation added;
    added.name = name;
    if (index >= 0) {
      added.ink = static_cast<uint64_t>(index + 1);
    } else {
      HostColor color{};
      // A separation that is not in the list yet is added only if the host knows a custom colour
      // of that name; otherwise the line is ignored.
      if (!qxadjust::findCustomColorByName(name.c_str(), color) ||
          color.kind != colorkind::kCustom || color.c.custom.color == nullptr)
        return;
      // The ink field holds either 1 to 4 for a process ink or the custom colour's handle, so code
      // that reads it has to tell the two apart.
      added.ink = reinterpret_cast<uint64_t>(color.c.custom.color);
    }
    list.push_back(added);
    found = list.end() - 1;
  }
  // Rotating moves one entry and keeps the others in order. With Cyan, Magenta, Yellow, Black and
  // nothing placed yet, a "Yellow" line has from 2 and to 0 and gives Yellow, Cyan, Magenta,
  // Black.
  const size_t from = static_cast<size_t>(found - list.begin());
  // A name placed twice stays where its last line puts it, within the list.
  const size_t to = (std::min)(state.placed, list.size() - 1);
  if (from > to) std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  else if (from < to)
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  // A position is kept rather than a pointer, because a later line may grow or rotate the list.
  state.current = static_cast<int>(to);
  state.placed = to + 1;
}

void setProcessColors(HalftoneParameters& p, DocumentColorModel model) {
  qxadjust::resetAdjustmentColorRecord(p.undercoatColor);
  qxadjust::resetAdjustmentColorRecord(p.dotColor);
  // RGB gets a white undercoat and black dots. Other models get four components: no ink for the
  // undercoat and full black for the dots.
  if (model == DocumentColorModel::Rgb) {
    p.undercoatColor.color.kind = colorkind::kThree;
    p.undercoatColor.color.c.three = {1, 1, 1};
    p.dotColor.color.kind = colorkind::kThree;
    p.dotColor.color.c.three = {0, 0, 0};
  } else {
    p.undercoatColor.color.kind = colorkind::kFour;
    p.undercoatColor.color.c.four = {0, 0, 0, 0};
    p.dotColor.color.kind = colorkind::kFour;
    p.dotColor.color.c.four = {0, 0, 0, 1};
  }
}

void factorySeparations(HalftoneParameters& p, DocumentColorModel model) {
  static constexpr const char16_t* kCmyk[] = {u"Cyan", u"Magenta", u"Yellow", u"Black"};
  static constexpr const char16_t* kRgb[] = {u"Red", u"Green", u"Blue"};
  const bool rgb = model == DocumentColorModel::Rgb;
  const size_t inks = rgb ? 3 : 4;
  auto& list = p.separations;
  // A list shorter than the model's ink count is left alone, while a longer one is cut to it,
  // which also removes custom inks. The four entries that a reset assigns become three for RGB.
  if (list.size() >= inks) {
    list.resize(inks);
    for (size_t i = 0; i < inks; ++i) {
      list[i] = HalftoneSeparation{};
      list[i].ink = i + 1;
      list[i].name = rgb ? kRgb[i] : kCmyk[i];
      list[i].flags = kSeparationActive;
    }
  }
  // Runs after the cut above, so that an angle's index matches its ink: in CMYK Yellow gets 0 and
  // Black 45, while in RGB the third ink gets 45.
  if (model == DocumentColorModel::Cmyk && list.size() >= 4) {
    const double angles[] = {71.5651, 18.4349, 0, 45};
    for (size_t i = 0; i < 4; ++i) list[i].angle = angles[i];
  } else if (model != DocumentColorModel::Cmyk && list.size() >= 3) {
    const double angles[] = {71.5651, 18.4349, 45};
    for (size_t i = 0; i < 3; ++i) list[i].angle = angles[i];
  }
}

template <class T>
void clampTo(T& v, T low, T high) {
  v = std::clamp(v, low, high);
}

void clampReal(double& v, double low, double high) {
  // A non-finite value cannot be clamped meaningfully: it takes the low limit.
  v = std::isfinite(v) ? std::clamp(v, low, high) : low;
}

void relink(AdjustmentColorRecord& record) {
  // A colour handle in the record takes precedence. The flag matters only when there is no handle
  // and the spot has to be resolved from the record itself.
  if (record.customColor != nullptr) {
    static_cast<void>(qxadjust::customColorRecordWithName(record, record.customColor));
  } else if ((record.flags & qxadjust::colorflag::kNamedCustom) != 0) {
    record.resolveSpotReference();
  }
}

// The scratch text of the parameters: a counting pass, then the bytes.
const uint8_t* assembleText(qxadjust::AdjustContext& context, const HalftoneParameters& p,
                            size_t& length, int32_t& result) {
  PMemory count;
  // Attached to no memory and with the largest limit, the stream only advances its position, which
  // gives the exact length. Both passes must write the same bytes, so the writer may depend on
  // nothing but the parameters.
  count.attach(nullptr, UINT64_MAX);
  static_cast<void>(writeHalftoneSettings(p, count));
  length = static_cast<size_t>(count.position());
  // At least one byte is requested, so that a length of zero does not turn into a request for
  // nothing. The buffer belongs to the context and the callers do not free it.
  auto* buffer = static_cast<uint8_t*>(context.scratchBuffer((std::max)(length, size_t{1}), 0));
  if (buffer == nullptr) {
    result = hosterr::kOutOfMemory;
    return nullptr;
  }
  PMemory text;
  text.attach(buffer, length);
  // The buffer is returned even if this pass fails, so callers have to check both the pointer and
  // the result.
  result = writeHalftoneSettings(p, text);
  return buffer;
}

void writeSymbolEntry(const HalftoneParameters& p, HostDictionaryRef dictionary) {
  const HostDictKey key = sAIDictionary->Key("dotSymbol");
  if (p.dotSymbol == nullptr) {
    // Deleting the entry keeps a symbol from an earlier write from coming back when the dictionary
    // is read.
    static_cast<void>(sAIDictionary->DeleteEntry(dictionary, key));
    return;
  }
  if (sAIEntry == nullptr) return;
  if (HostEntryRef entry = sAIEntry->FromSymbolPattern(p.dotSymbol); entry != nullptr) {
    static_cast<void>(sAIDictionary->Set(dictionary, key, entry));
    // The reference from FromSymbolPattern is given back here whether or not Set succeeded.
    sAIEntry->Release(entry);
  }
}

}  // namespace

bool sameHalftoneParams(const HalftoneParameters& a, const HalftoneParameters& b) {
  // Ties references, so nothing is copied, and numbers are compared exactly, without a tolerance.
  // A new setting has no effect on the comparison until it is listed here.
  const auto fields = [](const HalftoneParameters& p) {
    return std::tie(p.pattern, p.method, p.type, p.sampleTint, p.dpi, p.globalAngle,
                    p.globalOriginX, p.globalOriginY, p.alignmentH, p.alignmentV, p.relative,
                    p.dotType, p.dotScaleWidth, p.dotScaleHeight, p.dotTintAdjustment, p.dotAngle,
                    p.dotAngleRelative, p.dotBlend, p.symbolColorize, p.characterSelection,
                    p.characters, p.characterFont, p.dotGainCurveLinear, p.undercoat, p.separations,
                    p.clipToObject, p.newAlgorithm, p.exceptEdges, p.includeVariants, p.variantMode,
                    p.dotRoundness, p.dotRoundnessDetail);
  };
  const auto sameCurve = [](const CurveRecord& x, const CurveRecord& y) {
    if (x.count != y.count) return false;
    // Points beyond the count are leftovers and are not compared, so two curves with the same used
    // points are equal whatever follows them.
    const int n = std::clamp<int>(x.count, 0, CurveRecord::kMaxPoints);
    return std::equal(x.points.begin(), x.points.begin() + n, y.points.begin());
  };
  return fields(a) == fields(b) && sameCurve(a.dotGainCurve, b.dotGainCurve) &&
         qxadjust::colorRecordsEqual(a.dotColor, b.dotColor) &&
         qxadjust::colorRecordsEqual(a.undercoatColor, b.undercoatColor);
}

// The RGB and CMYK names share indices, and the index plus one is the ink number in a separation.
// The match is exact, including case; -1 means that the name has to be looked up as a custom
// colour.
int processInkIndex(const std::u16string& name) {
  if (name == u"Cyan" || name == u"Red") return 0;
  if (name == u"Magenta" || name == u"Green") return 1;
  if (name == u"Yellow" || name == u"Blue") return 2;
  if (name == u"Black") return 3;
  return -1;
}

bool legacyHalftonesPreference() {
  HostBool on = 0;
  // A missing preference service or a failed read counts as "off", so the caller gets the newer
  // placement.
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(kPreferenceSection, kLegacyPreference, &on) != 0)
    return false;
  return on != 0;
}

void resetHalftoneParameters(HalftoneParameters& p, DocumentColorModel model, bool withSeparations,
                             bool legacyPlacement) {
  p.relative = 1;
  p.type = p.pattern = p.method = p.sampleTint = 0;
  p.dpi = 12;
  p.dotAngle = 0;
  p.dotGainCurve = CurveRecord::identity();
  p.dotAngleRelative = p.dotBlend = 0;
  p.dotTintAdjustment = 3;
  p.dotType = kCircle;
  p.alignmentH = p.alignmentV = 0;
  p.globalAngle = p.globalOriginX = p.globalOriginY = 0;
  p.dotScaleWidth = p.dotScaleHeight = 1;
  p.scaleLinked = 1;
  p.symbolColorize = p.dotGainCurveLinear = 0;
  p.dotSymbol = nullptr;
  p.characterFont.clear();
  p.characterSelection = 0;
  p.characters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  p.undercoat = 0;
  setProcessColors(p, model);
  // Has to come before factorySeparations, which fills a list only if it has enough entries.
  // Without this step an existing list of sufficient length is still reset, and a shorter one
  // stays as it is.
  if (withSeparations) p.separations.assign(4, HalftoneSeparation{});
  factorySeparations(p, model);
  p.clipToObject = 0;
  p.newAlgorithm = legacyPlacement ? 0 : 1;
  p.includeVariants = p.variantMode = 0;
  p.dotRoundness = 100;
  p.dotRoundnessDetail = 0;
}

int32_t validateHalftoneParameters(HalftoneParameters& p, DocumentColorModel model) {
  clampTo(p.type, 0, 2);
  if (p.pattern < 0) p.pattern = kGrid;
  clampTo(p.pattern, 0, 2);
  // The valid methods depend on the pattern, so the pattern is limited first. A radial pattern
  // with method 1 is moved to 5, and a pattern of another kind with method 6 to 1.
  if (p.pattern == kRadial) clampTo(p.method, 5, 7);
  else clampTo(p.method, 0, 1);
  clampTo(p.sampleTint, 0, 1);
  // The lower limit keeps the value above zero. A NaN ends up at 0.01 as well.
  clampReal(p.dpi, 0.01, 600);
  clampTo(p.alignmentH, -1, 1);
  clampTo(p.alignmentV, -1, 1);
  clampTo(p.relative, 0, 1);
  clampReal(p.globalAngle, -360, 360);
  // An origin may lie anywhere, so it has no range; only a value that is not finite is replaced.
  if (!std::isfinite(p.globalOriginX)) p.globalOriginX = 0;
  if (!std::isfinite(p.globalOriginY)) p.globalOriginY = 0;
  if (p.dotType < 0) p.dotType = 0;
  // Types above kSymbol fold into it. The symbol type survives only if the host confirms the
  // handle; otherwise handle and type are reset together, so that the type does not refer to a
  // symbol that is gone.
  if (p.dotType >= kSymbol) {
    p.dotType = kSymbol;
    const bool valid = p.dotSymbol != nullptr && qxartkit::sAISymbol != nullptr &&
                       qxartkit::sAISymbol->ValidateSymbol(p.dotSymbol) != 0;
    if (!valid) {
      p.dotSymbol = nullptr;
      p.dotType = kCircle;
    }
  }
  clampReal(p.dotScaleWidth, 0.01, 10);
  clampReal(p.dotScaleHeight, 0.01, 10);
  clampTo(p.scaleLinked, 0, 1);
  clampTo(p.dotTintAdjustment, 0, 3);
  clampReal(p.dotAngle, -360, 360);
  clampTo(p.dotAngleRelative, 0, 1);
  clampTo(p.symbolColorize, 0, 1);
  clampTo(p.dotBlend, 0, 2);
  // Overprint is not kept for an RGB document; the blend falls back to transparency.
  if (model == DocumentColorModel::Rgb && p.dotBlend == kBlendOverprint)
    p.dotBlend = kBlendTransparency;
  clampTo(p.dotGainCurveLinear, 0, 1);
  normalizeCurvePoints(p.dotGainCurve);
  clampTo(p.undercoat, 0, 1);
  relink(p.undercoatColor);
  relink(p.dotColor);
  for (auto& s : p.separations) clampReal(s.angle, -360, 360);
  clampTo(p.clipToObject, 0, 1);
  clampTo(p.newAlgorithm, 0, 1);
  clampTo(p.exceptEdges, 0, 1);
  clampTo(p.variantMode, 0, 2);
  clampTo(p.dotRoundness, 0, 100);
  clampTo(p.dotRoundnessDetail, 0, 3);
  // The result is 0 in every case, as values out of range are changed in place and not reported.
  return 0;
}

int32_t writeHalftoneSettings(const HalftoneParameters& p, QXTintwellFile& s) {
  intRow(s, "type", p.type);
  // Some keys are written only when the type, pattern or dot type uses them. When such a key is
  // absent, the reader leaves the value it was given, so a written text is not a complete copy of
  // the parameters.
  if (p.type == kSeparations && putKey(s, "sample tint")) putIntLine(s, p.sampleTint != 0);
  intRow(s, "pattern", p.pattern);
  intRow(s, "method", p.method);
  realRow(s, "DPI", p.dpi);
  if (p.pattern != kFM && putKey(s, "global angle")) putRealLine(s, p.globalAngle);
  realRow(s, "global origin x", p.globalOriginX);
  realRow(s, "global origin y", p.globalOriginY);
  intRow(s, "alignment h", p.alignmentH);
  intRow(s, "alignment v", p.alignmentV);
  intRow(s, "relative", p.relative);
  if (p.type == kSeparations) {
    // The order of these lines is itself data: placeSeparation rebuilds the list order from it.
    for (const auto& sep : p.separations) {
      std::string name;
      // A name that cannot be converted drops the sub-keys along with it. Written without their
      // "separation" line, they would be read into the separation before.
      if (!toUtf8(sep.name, name, kLineBytes)) continue;
      if (!putKey(s, "separation")) continue;
      putTextLine(s, name);
      intRow(s, "\tactive", sep.active() ? 1 : 0);
      realRow(s, "\tangle", sep.angle);
      realRow(s, "\torigin x", sep.originX);
      realRow(s, "\torigin y", sep.originY);
      realRow(s, "\toffset x", sep.offsetX);
      realRow(s, "\toffset y", sep.offsetY);
    }
  }
  if (p.dotType == kCharacter) {
    // getTextLine keeps kLineBytes at most, so a longer font name is left out rather than read
    // back cut short.
    if (!p.characterFont.empty() && p.characterFont.size() <= kLineBytes &&
        putKey(s, "character font"))
      putTextLine(s, p.characterFont);
    intRow(s, "character selection", p.characterSelection);
    std::string text;
    if (toUtf8(p.characters, text, kLineBytes) && putKey(s, "characters")) putTextLine(s, text);
  }
  intRow(s, "dot type v2", p.dotType);
  realRow(s, "dot scale width", p.dotScaleWidth);
  realRow(s, "dot scale height", p.dotScaleHeight);
  intRow(s, "dot tint adjustment", p.dotTintAdjustment);
  realRow(s, "dot angle", p.dotAngle);
  intRow(s, "dot angle relative", p.dotAngleRelative != 0);
  intRow(s, "dot blend", p.dotBlend);
  intRow(s, "symbol colorize", p.symbolColorize != 0);
  if (p.type == kMonochrome)
    hexRow(s, "dot color", [&](QXTintwellFile& m) { writeAdjustmentColorRecord(p.dotColor, m); });
  intRow(s, "dot gain curve linear", p.dotGainCurveLinear != 0);
  hexRow(s, "dot gain curve", [&](QXTintwellFile& m) { writeCurve(m, p.dotGainCurve); });
  intRow(s, "undercoat", p.undercoat != 0);
  if (p.undercoat == 1)
    hexRow(s, "undercoat color",
           [&](QXTintwellFile& m) { writeAdjustmentColorRecord(p.undercoatColor, m); });
  intRow(s, "clip to object", p.clipToObject != 0);
  intRow(s, "new algorithm", p.newAlgorithm != 0);
  intRow(s, "except edges", p.exceptEdges != 0);
  intRow(s, "include variants", p.includeVariants != 0);
  intRow(s, "variant mode", p.variantMode);
  intRow(s, "dot roundness", p.dotRoundness);
  intRow(s, "dot roundness detail", p.dotRoundnessDetail);
  // The rows above ignore their own results, so failure is gathered here from the stream's state.
  // A memory stream has a further check of its own, and the cast gives null for other streams.
  bool failed = !s.good();
  if (const auto* memory = dynamic_cast<const PMemory*>(&s); memory != nullptr)
    failed = failed || !memory->isOk();
  return failed ? qxadjust::code::kInvalid : 0;
}

int32_t readHalftoneSettings(HalftoneParameters& p, QXTintwellFile& s, DocumentColorModel model,
                             int32_t* known) {
  // These two do not keep the caller's values: a text without their lines reads as 0 and 1. They
  // are set even if the text turns out to be empty.
  p.newAlgorithm = 0;
  p.exceptEdges = 1;
  ReadState state;
  std::string key;
  struct IntKey {
    const char* key;
    int32_t HalftoneParameters::*member;
  };
  // Each row ties a key to the member it fills. A new setting needs a row here and a line in
  // writeHalftoneSettings with the same spelling; a flag belongs in the next table, which stores 0
  // or 1.
  static constexpr IntKey kInts[] = {
      {"type", &HalftoneParameters::type},
      {"pattern", &HalftoneParameters::pattern},
      {"method", &HalftoneParameters::method},
      {"alignment h", &HalftoneParameters::alignmentH},
      {"alignment v", &HalftoneParameters::alignmentV},
      {"relative", &HalftoneParameters::relative},
      {"dot type v2", &HalftoneParameters::dotType},
      {"dot tint adjustment", &HalftoneParameters::dotTintAdjustment},
      {"dot blend", &HalftoneParameters::dotBlend},
      {"character selection", &HalftoneParameters::characterSelection},
      {"variant mode", &HalftoneParameters::variantMode},
      {"dot roundness", &HalftoneParameters::dotRoundness},
      {"dot roundness detail", &HalftoneParameters::dotRoundnessDetail}};
  static constexpr IntKey kBools[] = {
      {"sample tint", &HalftoneParameters::sampleTint},
      {"dot angle relative", &HalftoneParameters::dotAngleRelative},
      {"symbol colorize", &HalftoneParameters::symbolColorize},
      {"dot gain curve linear", &HalftoneParameters::dotGainCurveLinear},
      {"undercoat", &HalftoneParameters::undercoat},
      {"clip to object", &HalftoneParameters::clipToObject},
      {"new algorithm", &HalftoneParameters::newAlgorithm},
      {"except edges", &HalftoneParameters::exceptEdges},
      {"include variants", &HalftoneParameters::includeVariants}};
  struct RealKey {
    const char* key;
    double HalftoneParameters::*member;
  };
  static constexpr RealKey kReals[] = {{"DPI", &HalftoneParameters::dpi},
                                       {"global angle", &HalftoneParameters::globalAngle},
                                       {"global origin x", &HalftoneParameters::globalOriginX},
                                       {"global origin y", &HalftoneParameters::globalOriginY},
                                       {"dot scale width", &HalftoneParameters::dotScaleWidth},
                                       {"dot scale height", &HalftoneParameters::dotScaleHeight},
                                       {"dot angle", &HalftoneParameters::dotAngle}};
  struct SubKey {
    const char* key;
    double HalftoneSeparation::*member;
  };
  static constexpr SubKey kSubKeys[] = {{"angle", &HalftoneSeparation::angle},
                                        {"origin x", &HalftoneSeparation::originX},
                                        {"origin y", &HalftoneSeparation::originY},
                                        {"offset x", &HalftoneSeparation::offsetX},
                                        {"offset y", &HalftoneSeparation::offsetY}};

  while (getKey(s, key)) {
    // A key counts as known even if its value does not parse; the last branch takes the count back
    // for an unknown one.
    if (known != nullptr) ++*known;
    const auto is = [&](const auto& row) { return key == row.key; };
    // Looked up afresh for each key, because a "separation" line can reallocate or reorder the
    // list and leave an older pointer dangling.
    HalftoneSeparation* current =
        state.current >= 0 ? &p.separations[static_cast<size_t>(state.current)] : nullptr;
    if (const auto* row = std::find_if(std::begin(kInts), std::end(kInts), is);
        row != std::end(kInts)) {
      static_cast<void>(readInt(s, p.*(row->member)));
    } else if (const auto* b = std::find_if(std::begin(kBools), std::end(kBools), is);
               b != std::end(kBools)) {
      readBool(s, p.*(b->member));
    } else if (const auto* r = std::find_if(std::begin(kReals), std::end(kReals), is);
               r != std::end(kReals)) {
      static_cast<void>(readReal(s, p.*(r->member)));
    } else if (key == "dot type") {
      int32_t old = 0;
      // The older key numbers its types differently: 1 to 4 move up by one, so 3 becomes 4, and
      // other values become a circle. If a text has both keys, the later line wins.
      if (readInt(s, old)) p.dotType = old >= 1 && old <= 4 ? old + 1 : kCircle;
    } else if (key == "characters") {
      std::string text;
      std::u16string units;
      if (getTextLine(s, text) > 0 && fromUtf8(text, units, kCharacterUnits)) p.characters = units;
    } else if (key == "character font") {
      std::string name;
      if (getTextLine(s, name) > 0) p.characterFont = name;
    } else if (key == "dot gain curve") {
      readCurve(s, p.dotGainCurve);
    } else if (key == "dot color") {
      readColor(s, p.dotColor);
    } else if (key == "undercoat color") {
      readColor(s, p.undercoatColor);
    } else if (key == "separation") {
      placeSeparation(p, s, model, state);
    } else if (key == "active") {
      int32_t v = 0;
      // The value is read before current is tested, so that the line is consumed even when no
      // separation is selected.
      if (readInt(s, v) && current != nullptr) {
        if (v != 0) current->flags |= kSeparationActive;
        else current->flags &= ~kSeparationActive;
      }
    } else if (const auto* sub = std::find_if(std::begin(kSubKeys), std::end(kSubKeys), is);
               sub != std::end(kSubKeys)) {
      double v = 0;
      if (readReal(s, v) && current != nullptr) current->*(sub->member) = v;
    } else {
      if (known != nullptr) --*known;
      // Unknown keys are skipped with their line, so a text that carries additional settings still
      // reads.
      skipLine(s);
    }
  }
  return 0;
}

int32_t readHalftoneSettingsFile(HalftoneParameters& p, QXTintwellFile& s,
                                 DocumentColorModel model) {
  // Reading goes into a copy because the reader changes its target even when it recognises
  // nothing. The caller's parameters are replaced only if at least one key was known, which
  // rejects a file of some other kind.
  HalftoneParameters read = p;
  int32_t known = 0;
  static_cast<void>(readHalftoneSettings(read, s, model, &known));
  if (known == 0) return qxadjust::code::kInvalid;
  p = std::move(read);
  return 0;
}

int32_t writeHalftoneDictionary(qxadjust::AdjustContext& context, const HalftoneParameters& p,
                                HostDictionaryRef dictionary) {
  size_t length = 0;
  int32_t result = 0;
  const uint8_t* text = assembleText(context, p, length, result);
  if (text != nullptr && result == 0)
    result = sAIDictionary->SetBinaryEntry(dictionary, sAIDictionary->Key("HlfT"), text, length);
  // The symbol entry is updated even if the text could not be stored; the result reports on the
  // text alone.
  writeSymbolEntry(p, dictionary);
  return result;
}

int32_t readHalftoneDictionary(qxadjust::AdjustContext& context, HalftoneParameters& p,
                               HostDictionaryRef dictionary, DocumentColorModel model) {
  int32_t result = 0;
  const HostDictKey key = sAIDictionary->Key("HlfT");
  if (sAIDictionary->IsKnown(dictionary, key)) {
    size_t size = 0;
    // The first call passes no buffer and asks for the size; the second fetches the bytes. An
    // entry of size zero is treated like a missing one, and the parameters keep their values.
    if (sAIDictionary->GetBinaryEntry(dictionary, key, nullptr, &size) == 0 && size != 0) {
      void* buffer = context.scratchBuffer(size, 0);
      if (buffer == nullptr) {
        result = hosterr::kOutOfMemory;
      } else if (size_t got = size;
                 (result = sAIDictionary->GetBinaryEntry(dictionary, key, buffer, &got)) == 0) {
        PMemory memory;
        // The smaller of the two sizes keeps the reader inside the buffer, should the second call
        // report more than the first.
        memory.attach(buffer, (std::min)(got, size));
        static_cast<void>(readHalftoneSettings(p, memory, model));
      }
    }
  }
  // Cleared first, so that a dictionary without a symbol gives none instead of leaving the one the
  // caller had.
  p.dotSymbol = nullptr;
  const HostDictKey symbolKey = sAIDictionary->Key("dotSymbol");
  HostEntryRef entry = nullptr;
  if (sAIEntry != nullptr && sAIDictionary->IsKnown(dictionary, symbolKey) &&
      sAIDictionary->Get(dictionary, symbolKey, &entry) == 0 && entry != nullptr) {
    HostPatternHandle symbol = nullptr;
    if (sAIEntry->ToSymbolPattern(entry, &symbol) == 0) p.dotSymbol = symbol;
    // Released whether or not the entry converted to a symbol.
    sAIEntry->Release(entry);
  }
  return result;
}

HalftoneParameters blendHalftoneParameters(const HalftoneParameters& start,
                                           const HalftoneParameters& end, double fraction) {
  // The fraction is the share of the start: 1 gives the start values and 0 the end values. With a
  // DPI of 10 at the start and 20 at the end, a fraction of 0.25 makes q 0.75 and the result 17.5.
  const double q = 1 - fraction;
  const auto mix = [q](double a, double b) { return a + (b - a) * q; };
  // What is not mixed below, such as the type, the curve, the separations and the symbol, comes
  // from the start.
  HalftoneParameters out = start;
  out.dpi = mix(start.dpi, end.dpi);
  out.globalAngle = mix(start.globalAngle, end.globalAngle);
  out.globalOriginX = mix(start.globalOriginX, end.globalOriginX);
  out.globalOriginY = mix(start.globalOriginY, end.globalOriginY);
  out.dotScaleWidth = mix(start.dotScaleWidth, end.dotScaleWidth);
  out.dotScaleHeight = mix(start.dotScaleHeight, end.dotScaleHeight);
  out.dotAngle = mix(start.dotAngle, end.dotAngle);
  auto& c = out.dotColor.color;
  const auto& e = end.dotColor.color.c.four;
  // The kind of the start colour decides which components are mixed; a colour of another kind
  // stays as it is at the start.
  if (c.kind == colorkind::kFour) {
    c.c.four = {mix(c.c.four.cyan, e.cyan), mix(c.c.four.magenta, e.magenta),
                mix(c.c.four.yellow, e.yellow), mix(c.c.four.black, e.black)};
  } else if (c.kind == colorkind::kThree) {
    c.c.three = {mix(c.c.three.red, e.cyan), mix(c.c.three.green, e.magenta),
                 mix(c.c.three.blue, e.yellow)};
  }
  return out;
}

int32_t interpolateHalftoneDictionaries(qxadjust::AdjustContext& context, HostDictionaryRef start,
                                        HostDictionaryRef end, HostDictionaryRef output,
                                        double fraction, DocumentColorModel model) {
  // The temporary starts from the factory values, so that a value neither text carries
  // is defined.
  HalftoneParameters temporary;
  resetHalftoneParameters(temporary, model, true, legacyHalftonesPreference());
  static_cast<void>(readHalftoneDictionary(context, temporary, end, model));
  // Copied before the next read, which lays the start's values over the same temporary.
  const HalftoneParameters ends = temporary;
  // Because the end was read first, a key missing from the start's text still holds the end's
  // value, and mixing leaves it unchanged: a DPI of 30 found only in the end gives 30 at any
  // fraction.
  static_cast<void>(readHalftoneDictionary(context, temporary, start, model));
  const HalftoneParameters blended = blendHalftoneParameters(temporary, ends, fraction);
  size_t length = 0;
  int32_t result = 0;
  // The text is stored only if it was assembled in full; otherwise the output keeps the text it
  // had.
  if (const uint8_t* text = assembleText(context, blended, length, result);
      text != nullptr && result == 0)
    static_cast<void>(
        sAIDictionary->SetBinaryEntry(output, sAIDictionary->Key("HlfT"), text, length));
  // The blend took its symbol from the start, so if the start has none, the entry in the output is
  // deleted.
  writeSymbolEntry(blended, output);
  return 0;
}

}  // namespace tintwell
