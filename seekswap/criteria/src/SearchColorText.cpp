// The colour sub-record, the segment line and the preview line of the saved searches.
#include "seekswap/criteria/SearchColorText.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace seekswap {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// The capacities of the readers' line buffers: a value line of the colour sub-record is a
// word or number of a settings line (the stream's own line capacity), a segment line holds
// seven short fields.
constexpr size_t kValueCapacity = QXFile::kLineCapacity;
constexpr size_t kSegmentCapacity = 256;
// A field longer than this is no number the writer made: the line is refused.
constexpr size_t kSegmentTokenMax = 63;
// A coordinate no drawing has, and below which the writer's fifteen decimals stay within a
// token the reader takes back (the line of six then fits the writer's line too).
constexpr double kLargestCoordinate = 1e15;

bool nextKeyIs(QXFile& file, std::string_view key) {
  char buffer[QXFile::kLineCapacity];
  return file.readKey(buffer) && key == buffer;
}

// A component's number clamped to 0..1 into `value`; an unparsable or non-finite number
// leaves it and answers false.
bool readUnitValue(QXFile& file, double& value) {
  int32_t i = 0;
  double real = 0.0;
  if (!file.readNumberLine(i, real) || !std::isfinite(real)) return false;
  value = std::clamp(real, 0.0, 1.0);
  return true;
}

struct ComponentKey {
  std::string_view key;
  int index;
};
constexpr ComponentKey kFourKeys[] = {{"cyan", 0}, {"magenta", 1}, {"yellow", 2}, {"black", 3}};
constexpr ComponentKey kThreeKeys[] = {{"red", 0}, {"green", 1}, {"blue", 2}};

template <size_t N>
bool readComponents(QXFile& file, const ComponentKey (&keys)[N], double* values) {
  for (size_t n = 0; n < N; ++n) {
    char key[QXFile::kLineCapacity];
    if (!file.readKey(key)) return false;
    const auto it = std::find_if(std::begin(keys), std::end(keys),
                                 [&](const ComponentKey& k) { return k.key == key; });
    if (it == std::end(keys)) return false;
    if (!readUnitValue(file, values[it->index])) return false;
  }
  return true;
}

void writeReal(QXFile& file, const char* key, double v) {
  file.writeKey(key);
  char text[352];
  std::snprintf(text, sizeof text, "%.15f\n", v);
  file.write(text, std::strlen(text));
}

}  // namespace

size_t readLineLimited(QXFile& file, char* buffer, size_t capacity) {
  char c;
  if (!file.readExact(&c, 1)) return 0;
  bool more = true;
  if (isBlank(c)) more = file.readExact(&c, 1);
  size_t n = 0;
  while (more && c != '\r' && c != '\n') {
    if (n + 1 < capacity) buffer[n++] = c;
    more = file.readExact(&c, 1);
  }
  buffer[n] = '\0';
  return n;
}

void writeNameBytes(QXFile& file, const char16_t* text, size_t units) {
  std::vector<char16_t> field(units, 0);
  for (size_t i = 0; i < units && text[i] != 0; ++i) field[i] = text[i];
  std::vector<uint8_t> bytes(units * 2);
  for (size_t i = 0; i < units; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(field[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(field[i] >> 8);
  }
  file.writeHexLine(bytes.data(), bytes.size());
}

void writeSearchColor(QXFile& file, const SearchColor& r) {
  if (r.customColor) {
    file.writeKey("\tcolor_type");
    file.writeLine("custom");
    file.writeKey("\tccolor_name");
    writeNameBytes(file, r.name.data(), 64);
    writeReal(file, "\tccolor_tint", r.tint);
    file.writeKey("\tscreen_color_type");
  } else {
    file.writeKey("\tcolor_type");
  }
  double v[4];
  switch (r.color.kind) {
    case colorkind::kGray:
      file.writeLine("gray");
      writeReal(file, "\tgray", r.color.c.gray);
      break;
    case colorkind::kFour:
      file.writeLine("cmyk");
      v[0] = r.color.c.four.cyan, v[1] = r.color.c.four.magenta, v[2] = r.color.c.four.yellow;
      v[3] = r.color.c.four.black;
      for (const ComponentKey& k : kFourKeys)
        writeReal(file, ("\t" + std::string(k.key)).c_str(), v[k.index]);
      break;
    case colorkind::kThree:
      file.writeLine("rgb");
      v[0] = r.color.c.three.red, v[1] = r.color.c.three.green, v[2] = r.color.c.three.blue;
      for (const ComponentKey& k : kThreeKeys)
        writeReal(file, ("\t" + std::string(k.key)).c_str(), v[k.index]);
      break;
    default: break;  // no word: the flags key follows on the same line
  }
  file.writeKey("\tcolor_flags");
  file.writeIntLine(r.flags);
}

bool readSearchColor(QXFile& file, SearchColor& r) {
  r = SearchColor();
  if (!nextKeyIs(file, "color_type")) return false;
  char value[kValueCapacity];
  readLineLimited(file, value, sizeof value);
  if (std::string_view(value) == "custom") {
    if (!nextKeyIs(file, "ccolor_name")) return false;
    uint8_t bytes[128] = {};
    file.readHexLine(bytes, sizeof bytes);
    r.name.fill(0);
    for (size_t i = 0; i < 64; ++i)
      r.name[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    r.customColor = placeholderHandle<HostCustomColorHandle>();
    if (!nextKeyIs(file, "ccolor_tint") || !readUnitValue(file, r.tint)) return false;
    if (!nextKeyIs(file, "screen_color_type")) return false;
    readLineLimited(file, value, sizeof value);
  }
  const std::string_view word = value;
  if (word == "gray") {
    if (!nextKeyIs(file, "gray")) return false;
    double g = 0.0;
    const bool ok = readUnitValue(file, g);
    r.color.kind = colorkind::kGray;
    r.color.c.gray = g;
    return ok;
  }
  if (word == "cmyk") {
    // What was read before a key that does not fit stays in the record.
    double v[4] = {0.0, 0.0, 0.0, 1.0};
    const bool ok = readComponents(file, kFourKeys, v);
    r.color.kind = colorkind::kFour;
    r.color.c.four = {v[0], v[1], v[2], v[3]};
    return ok;
  }
  if (word == "rgb") {
    double v[3] = {0.0, 0.0, 0.0};
    const bool ok = readComponents(file, kThreeKeys, v);
    r.color.kind = colorkind::kThree;
    r.color.c.three = {v[0], v[1], v[2]};
    return ok;
  }
  return false;
}

void writeSegmentLine(QXFile& file, const GeometrySegment& s) {
  char line[255];
  std::snprintf(line, sizeof line, "%.15f,%.15f,%.15f,%.15f,%.15f,%.15f,%s", s.in.h, s.in.v, s.p.h,
                s.p.v, s.out.h, s.out.v, s.corner ? "1" : "0");
  file.writeLine(line);
}

bool readSegmentLine(QXFile& file, GeometrySegment& s) {
  char line[kSegmentCapacity];
  readLineLimited(file, line, sizeof line);
  const char* at = line;
  while (isBlank(*at)) ++at;
  if (*at == '\0') return false;
  double v[6];
  for (double& x : v) {
    const char* comma = std::strchr(at, ',');
    if (!comma) return false;
    const size_t length = static_cast<size_t>(comma - at);
    if (length > kSegmentTokenMax) return false;
    char token[kSegmentTokenMax + 1];
    std::memcpy(token, at, length);
    token[length] = '\0';
    char* end = nullptr;
    errno = 0;
    x = std::strtod(token, &end);
    if (errno == ERANGE || *end != '\0' || !(std::fabs(x) < kLargestCoordinate)) return false;
    at = comma + 1;
  }
  if (*at != '0' && *at != '1') return false;
  s.in = {v[0], v[1]};
  s.p = {v[2], v[3]};
  s.out = {v[4], v[5]};
  s.corner = *at == '1' ? 1 : 0;
  return true;
}

void writePreviewImage(QXFile& file, const PreviewImage& image) {
  file.writeHexLine(image.data(), image.size());
}

bool readPreviewImage(QXFile& file, PreviewImage& image, bool legacy) {
  if (!legacy) return file.readHexLine(image.data(), image.size()) > 0;
  std::array<uint8_t, kLegacyPreviewBytes> small{};
  if (file.readHexLine(small.data(), small.size()) == 0) return false;
  constexpr size_t kSmallSide = 20, kPixel = 4;
  for (size_t y = 0; y < 2 * kSmallSide; ++y) {
    for (size_t x = 0; x < 2 * kSmallSide; ++x) {
      std::memcpy(&image[(y * 2 * kSmallSide + x) * kPixel],
                  &small[((y / 2) * kSmallSide + x / 2) * kPixel], kPixel);
    }
  }
  return true;
}

}  // namespace seekswap
