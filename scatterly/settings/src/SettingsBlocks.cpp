// The blocks of a settings file: colour lists and choices, number lists, reference points,
// text lines; and when two colour entries are the same.
#include "scatterly/settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/artkit/ColorEntries.h"
#include "SettingsFile_p.h"

namespace scatterly {

using namespace settingsfile;

// ---- Blocks ----

void writeColorList(QXFile& stream, const std::vector<ColorEntry>& colours) {
  // Only the colours that will be written are counted, because the reader expects exactly that
  // many blocks: five entries with one gradient among them give a count of 4.
  const auto count = std::count_if(colours.begin(), colours.end(), isWritableColor);
  writeBlockKey(stream, "count");
  stream.writeIntLine(static_cast<int32_t>(count));
  for (const ColorEntry& colour : colours) {
    if (isWritableColor(colour)) pluginbase::writeColorSetting(stream, colour);
  }
}

bool readColorList(QXFile& stream, std::vector<ColorEntry>& colours) {
  // The list is gathered apart and handed over only when every colour has been read, so a failure
  // leaves the caller's list alone.
  std::vector<ColorEntry> read;
  int32_t count = 0;
  if (!readCount(stream, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    ColorEntry colour;
    if (!readColorChoice(stream, colour)) return false;
    read.push_back(colour);
  }
  colours = std::move(read);
  return true;
}


void writeColorChoice(QXFile& stream, const ColorEntry& colour) {
  // A colour of another kind writes nothing at all.
  if (isWritableColor(colour)) pluginbase::writeColorSetting(stream, colour);
}

bool readColorChoice(QXFile& stream, ColorEntry& colour) {
  return pluginbase::readColorSettingWhole(stream, colour, kLabelNameUnits);
}

void writeHexBytes(QXFile& stream, const void* bytes) { stream.writeHexLine128(bytes); }

size_t readHexBytes(QXFile& stream, uint8_t* bytes) {
  return stream.readHexLine(bytes, kLabelBytesBegun);
}

// A result of 0 or 1 counts as a failed read.
bool readHexBytesOk(QXFile& stream, uint8_t* bytes) { return readHexBytes(stream, bytes) > 1; }


void writeNumberList(QXFile& stream, const std::vector<double>& values) {
  writeBlockKey(stream, "count");
  stream.writeIntLine(static_cast<int32_t>(values.size()));
  for (double value : values) stream.writeRealLine(value);
}

bool readNumberList(QXFile& stream, std::vector<double>& values) {
  // Unlike the colour list, this one is cleared at once and keeps what came before a failure: with
  // a count of 5 and a bad third line, two values remain.
  values.clear();
  int32_t count = 0;
  if (!readCount(stream, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t integer = 0;
    double real = 0;
    if (!readNumber(stream, integer, real)) return false;
    values.push_back(real);
  }
  return true;
}

// The five lines have to stay in this order, since readReferencePoint expects each key in its
// turn.
void writeReferencePoint(QXFile& stream, const RelativePoint& point) {
  writeBlockKey(stream, "relative");
  stream.writeBoolLine(point.relative != 0);
  writeBlockKey(stream, "relative_type");
  stream.writeIntLine(point.relative_type);
  writeBlockKey(stream, "orientation");
  stream.writeIntLine(point.orientation);
  writeBlockKey(stream, "absolute_x");
  stream.writeRealLine(point.absolute_x);
  writeBlockKey(stream, "absolute_y");
  stream.writeRealLine(point.absolute_y);
}

bool readReferencePoint(QXFile& stream, RelativePoint& point, std::string* strayKey) {
  // The point starts from its defaults; after an early end it holds the lines read so far and
  // defaults for the rest.
  point = RelativePoint{};
  struct Line {
    const char* key;
    int32_t* integer;
    double* real;
    double low, high;
  };
  const Line lines[] = {{"relative", &point.relative, nullptr, 0, 0},
                        {"relative_type", &point.relative_type, nullptr, 0, 3},
                        {"orientation", &point.orientation, nullptr, 0, 8},
                        {"absolute_x", nullptr, &point.absolute_x, -kCanvasLimit, kCanvasLimit},
                        {"absolute_y", nullptr, &point.absolute_y, -kCanvasLimit, kCanvasLimit}};
  for (const Line& line : lines) {
    char key[QXFile::kLineCapacity];
    if (!stream.readKey(key)) return false;
    if (std::strcmp(key, line.key) != 0) {
      // The key has been consumed but its value has not, so the caller can carry on with this key
      // as if it had just been read.
      if (strayKey != nullptr) *strayKey = key;
      return false;
    }
    int32_t integer = 0;
    double real = 0;
    if (!readNumber(stream, integer, real)) return false;
    // Numbers outside the limits are pulled in, so an orientation of 12 becomes 8. The relative
    // flag becomes 0 or 1 instead, and its two zero limits are not used.
    if (line.real != nullptr) *line.real = std::clamp(real, line.low, line.high);
    else if (line.integer == &point.relative) point.relative = integer != 0 ? 1 : 0;
    else
      *line.integer =
          std::clamp(integer, static_cast<int32_t>(line.low), static_cast<int32_t>(line.high));
  }
  return true;
}

std::string readLineString(QXFile& stream) {
  std::string text;
  char c = 0;
  if (!stream.readExact(&c, 1)) return text;
  // Skips just one blank, the one written behind the colon; further blanks belong to the text.
  if ((c == ' ' || c == '\t' || c == '\v') && !stream.readExact(&c, 1)) return text;
  // Characters past the limit are still consumed, so the stream ends up behind the line. With CR
  // LF the loop stops at the CR, and the LF is skipped later as a blank before the next key.
  while (c != '\r' && c != '\n') {
    if (text.size() < kWordMax) text.push_back(c);
    if (!stream.readExact(&c, 1)) break;
  }
  return text;
}

// ---- Colour equality ----

bool colorEntriesEqual(const ColorEntry& a, const ColorEntry& b) {
  // A linked colour is compared by its link and tint; its kind and components play no part.
  if (a.customColor != 0) {
    return std::fabs(a.tint - b.tint) <= kTintTolerance && b.customColor == a.customColor;
  }
  if (a.kind != b.kind) return false;
  const auto componentsClose = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Written as a negated "less than", so a difference that is not a number counts as unequal.
      if (!(std::fabs(a.component(i) - b.component(i)) < kComponentTolerance)) return false;
    }
    return true;
  };
  switch (a.kind) {
    case colorkind::kGray: return componentsClose(1);
    case colorkind::kFour: return componentsClose(4);
    case colorkind::kThree: return componentsClose(3);
    case colorkind::kPattern:
    case colorkind::kGradient:
      // These are compared by the first eight bytes of the component storage, bit for bit and not
      // as numbers.
      return std::memcmp(a.components, b.components, sizeof(uint64_t)) == 0;
    case colorkind::kNone: return true;
    default: return false;
  }
}

}  // namespace scatterly
