#include "scatterly/effects/ImageRecolor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/HostAppSuites.h"
#include "plugin_base/ProductSuites.h"
#include "PixelHsl_p.h"

namespace scatterly::effects {

const HostColorSpaceSuite* sScatterlyColorSpace = nullptr;

namespace {

constexpr int32_t kTilePixels = 4096, kTileSide = 64;

// One channel on the 1530-step hue circle (255 steps a sixth of it).
int32_t channelAt(int32_t x, int32_t m1, int32_t m2, int32_t range) {
  if (x < 255) return m1 + (range * x + 127) / 255;
  if (x < 765) return m2;
  if (x < 1020) return m1 + ((1020 - x) * range + 127) / 255;
  return m1;
}

void changeRgbPixel(uint8_t& red, uint8_t& green, uint8_t& blue, const ImageTables& t) {
  const int32_t r = red, g = green, b = blue;
  if (r == g && g == b) {
    red = green = blue = t.lightness[size_t(r)];
    return;
  }
  int32_t lo = 0, hi = 0, p = 0;
  if (r > g && r > b) {
    lo = (std::min)(g, b), hi = r;
    p = (g - b) * 255 / (r - lo) + (g < b ? 1530 : 0);
  } else if (g > b) {
    lo = (std::min)(r, b), hi = g;
    p = (b - r) * 255 / (g - lo) + 510;
  } else {
    lo = r > g ? g : r, hi = b;
    p = (r - g) * 255 / (b - lo) + 1020;
  }
  const int32_t l0 = t.lightness[size_t(lo)], h0 = t.lightness[size_t(hi)], f = l0 + h0;
  if (f >= 510) {
    red = green = blue = 255;
    return;
  }
  if (f == 0) {
    red = green = blue = 0;
    return;
  }
  const int32_t ell = f / 2;
  const int32_t d = f <= 255 ? f : 510 - f;
  const int32_t s = t.saturation[size_t((h0 - l0) * 255 / d)];
  if (s == 0) {
    red = green = blue = uint8_t(ell);
    return;
  }
  p += t.hueOffset;
  if (p > 1530) p -= 1530;
  else if (p < 0) p += 1530;
  const int32_t m2 = f >= 255 ? ell + s - ell * s / 255 : f * (s + 255) / 510;
  const int32_t m1 = f - m2, range = m2 - m1;
  const int32_t rt = p + 510 > 1530 ? p - 1020 : p + 510;
  const int32_t bt = rt - 1020 < 0 ? rt + 510 : rt - 1020;
  green = uint8_t(channelAt(p, m1, m2, range));
  red = uint8_t(channelAt(rt, m1, m2, range));
  blue = uint8_t(channelAt(bt, m1, m2, range));
}

void changeRgbPixelHsluv(uint8_t& red, uint8_t& green, uint8_t& blue, const ColorChange& c) {
  double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
  ColorChange hsluv = c;
  hsluv.useHsluv = 1;
  changeRGB(r, g, b, hsluv);
  const auto store = [](double x) { return uint8_t(std::floor(std::clamp(x, 0.0, 1.0) * 255)); };
  red = store(r), green = store(g), blue = store(b);
}

constexpr uint16_t kMaskFlag = 2, kInvertedFlag = 4;

// The model code of a raster record without its alpha (-2 a 1-bit image, -3 a 1-bit mask);
// -1 for the unhandled ones.
int32_t workingModel(const HostRasterRecord& info) {
  const int16_t space = info.colorSpace;
  const int16_t bits = info.bitsPerPixel;
  if (space == hostraster::kGrey && bits == 1) return (info.flags & kMaskFlag) ? -3 : -2;
  if (space == hostraster::kGrey && bits == 8) return 0;
  if (space == (hostraster::kGrey | hostraster::kAlpha) && bits == 16) return 0;
  if (space == hostraster::kRGB && bits == 24) return 1;
  if (space == (hostraster::kRGB | hostraster::kAlpha) && bits == 32) return 1;
  if (space == hostraster::kCMYK && bits == 32) return 2;
  if (space == (hostraster::kCMYK | hostraster::kAlpha) && bits == 40) return 2;
  return -1;
}

// A gray image's colorizing fill: a spot colour takes a new tint, the pixels stay. True when
// the image is colorized (whatever became of its colour).
bool recolorColorizedGray(HostArtHandle image, const ColorChange& change, bool& changed) {
  if (!sAIPathStyle) return false;
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(image, &style, &advanced) != 0 || !style.fillPaint) return false;
  HostColor& fill = style.fill.color;
  if (fill.kind == colorkind::kCustom && sAICustomColor) {
    HostCustomColor custom{};
    if (sAICustomColor->GetCustomColor(fill.c.custom.color, &custom) != 0) return true;
    constexpr int32_t kSpot = 1, kRegistration = 2;
    if ((custom.flags & kRegistration) || !(custom.flags & kSpot)) return true;
    if (changeColor(fill, change)) changed = sAIPathStyle->SetPathStyle(image, &style) == 0;
  }
  return true;
}

// All channels of one tile of an image written from interleaved pixels.
bool writeTile(HostArtHandle art, HostSlice area, int32_t channels, uint8_t* pixels) {
  const int32_t w = area.right - area.left, h = area.bottom - area.top;
  area.front = 0, area.back = channels;
  HostSlice work{0, 0, h, w, 0, channels};
  HostTile tile{pixels, work, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
  return sAIRaster->SetRasterTile(art, &area, &tile, &work) == 0;
}

// The copy when every step went through; otherwise it is disposed of and the answer is null.
HostArtHandle keptCopy(HostArtHandle copy, bool ok) {
  if (ok) return copy;
  sAIArt->DisposeArt(copy);
  return nullptr;
}

// A 1-bit image as an 8-bit gray copy just above it, under its matrix: its bits as black
// and white, or for a mask black pixels opaque where the bit has the opaque value (1, 0 when
// the bits are inverted), with an alpha channel. Null when the host refused a step (the
// copy is then gone again).
HostArtHandle grayCopyOfBits(HostArtHandle image, const HostRasterRecord& info) {
  const bool mask = (info.flags & kMaskFlag) != 0;
  const bool inverted = (info.flags & kInvertedFlag) != 0;
  HostArtHandle copy = nullptr;
  if (!sAIArt || sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAbove, image, &copy) != 0)
    return nullptr;
  const int32_t channels = mask ? 2 : 1;
  const int32_t w = info.bounds.right - info.bounds.left;
  HostRasterRecord gray{0,
                        info.bounds,
                        w * channels,
                        int16_t(mask ? hostraster::kGrey | hostraster::kAlpha : hostraster::kGrey),
                        int16_t(8 * channels),
                        0};
  HostRealMatrix matrix{1, 0, 0, 1, 0, 0};
  bool ok = sAIRaster->SetRasterInfo(copy, &gray) == 0 &&
            sAIRaster->GetRasterMatrix(image, &matrix) == 0 &&
            sAIRaster->SetRasterMatrix(copy, &matrix) == 0;
  std::vector<uint8_t> bits, pixels;
  for (const HostSlice& area : imageTiles(info.bounds)) {
    if (!ok) break;
    const int32_t tw = area.right - area.left, th = area.bottom - area.top;
    const int32_t rowBytes = (tw + 7) / 8;
    bits.assign(size_t(rowBytes) * size_t(th), 0);
    HostSlice from = area;
    from.front = 0, from.back = 1;
    HostSlice work{0, 0, th, tw, 0, 1};
    HostTile packed{bits.data(), work, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    if (sAIRaster->GetRasterTile(image, &from, &packed, &work) != 0) continue;
    pixels.assign(size_t(tw) * size_t(th) * size_t(channels), 0);
    for (int32_t y = 0; y < th; ++y)
      for (int32_t x = 0; x < tw; ++x) {
        const bool set =
            (bits[size_t(y) * size_t(rowBytes) + size_t(x / 8)] & (0x80 >> (x % 8))) != 0;
        uint8_t* px = &pixels[(size_t(y) * size_t(tw) + size_t(x)) * size_t(channels)];
        if (mask) px[0] = set == !inverted ? 255 : 0;  // alpha first, the gray stays black
        else px[0] = set != inverted ? 255 : 0;
      }
    ok = writeTile(copy, area, channels, pixels.data());
  }
  return keptCopy(copy, ok);
}

// An 8-bit RGB or CMYK image (with or without alpha) as a copy in the other model just
// above it, under its matrix, through the host's image colour conversion; the alpha channel
// goes over unchanged. Null when the host refused a step (the copy is then gone again).
HostArtHandle convertedCopy(HostArtHandle image, const HostRasterRecord& info, int32_t target) {
  if (!sAIArt || !sAIColorConversion) return nullptr;
  const bool alpha = (info.colorSpace & hostraster::kAlpha) != 0;
  const int32_t from = workingModel(info);
  const auto spaceOf = [alpha](int32_t model) {
    return model == 1 ? (alpha ? hostcolor::kAlphaRGB : hostcolor::kRGB)
                      : (alpha ? hostcolor::kAlphaCMYK : hostcolor::kCMYK);
  };
  const int32_t inChannels = (from == 1 ? 3 : 4) + (alpha ? 1 : 0);
  const int32_t outChannels = (target == 1 ? 3 : 4) + (alpha ? 1 : 0);
  HostArtHandle copy = nullptr;
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAbove, image, &copy) != 0) return nullptr;
  const int16_t space = int16_t((target == 1 ? hostraster::kRGB : hostraster::kCMYK) |
                                (alpha ? hostraster::kAlpha : 0));
  const int32_t w = info.bounds.right - info.bounds.left;
  const HostRasterRecord record{0, info.bounds, w * outChannels, space, int16_t(8 * outChannels),
                                0};
  HostRealMatrix matrix{1, 0, 0, 1, 0, 0};
  bool ok = sAIRaster->SetRasterInfo(copy, &record) == 0 &&
            sAIRaster->GetRasterMatrix(image, &matrix) == 0 &&
            sAIRaster->SetRasterMatrix(copy, &matrix) == 0;
  std::vector<uint8_t> source(size_t(kTilePixels) * size_t(inChannels)),
      result(size_t(kTilePixels) * size_t(outChannels));
  const HostColorConvertOptions options{hostcolor::kPurposeExport};
  for (HostSlice slice : imageTiles(info.bounds)) {
    if (!ok) break;
    const int32_t tw = slice.right - slice.left, th = slice.bottom - slice.top;
    slice.front = 0, slice.back = inChannels;
    HostSlice work{0, 0, th, tw, 0, inChannels};
    HostTile in{source.data(), work, tw * inChannels, inChannels, {0, 1, 2, 3, 4, 5, 6, 7}};
    ok = sAIRaster->GetRasterTile(image, &slice, &in, &work) == 0 &&
         sAIColorConversion->ConvertImageColor(spaceOf(from), source.data(), spaceOf(target),
                                               result.data(), tw * th, &options, nullptr) == 0;
    ok = ok && writeTile(copy, slice, outChannels, result.data());
  }
  return keptCopy(copy, ok);
}

// The document's colour model: 1 RGB, 2 CMYK (anything else leaves images in theirs).
int32_t documentModel() {
  int16_t model = -1;
  if (!sAIDocument || sAIDocument->GetDocumentColorModel(&model) != 0) return -1;
  return model;
}

// The names of a multi-ink image's colorants in channel order; empty when unreadable.
std::vector<std::u16string> colorantNames(HostArtHandle image) {
  std::vector<std::u16string> names;
  HostColorSpaceRef space = nullptr;
  int32_t count = 0;
  if (!sScatterlyColorSpace || !sAIUnicodeString ||
      sAIRaster->GetRasterColorSpace(image, &space) != 0 ||
      sScatterlyColorSpace->CountColorants(space, &count) != 0 || count < 1 || count > 8)
    return names;
  for (int32_t i = 0; i < count; ++i) {
    HostUnicodeString text = nullptr;
    const char16_t* units = nullptr;
    int32_t length = 0;
    const bool ok = sAIUnicodeString->NewFromUTF8("", -1, &text) == 0 &&
                    sScatterlyColorSpace->GetNthColorantName(space, i, text) == 0 &&
                    sAIUnicodeString->GetUTF16(text, &units, &length) == 0;
    if (ok) names.emplace_back(units, size_t(length));
    if (text) sAIUnicodeString->Dispose(text);
    if (!ok) return {};
  }
  return names;
}

HostCustomColorHandle customColorNamed(const std::u16string& name) {
  HostUnicodeString text = nullptr;
  HostCustomColorHandle found = nullptr;
  if (!sAICustomColor ||
      sAIUnicodeString->NewFromUTF16(name.c_str(), int32_t(name.size()), &text) != 0 ||
      sAICustomColor->GetCustomColorByName(text, &found) != 0)
    found = nullptr;
  if (text) sAIUnicodeString->Dispose(text);
  return found;
}

// One channel (the image's colour channel, alpha not counted) of a tile read into or written
// from byte `place` of pixels `stride` bytes apart.
bool transferChannel(bool write, HostArtHandle image, const HostRasterRecord& info,
                     const HostSlice& area, int32_t channel, uint8_t* pixels, int32_t place,
                     int32_t stride) {
  const int32_t first = channel + ((info.colorSpace & hostraster::kAlpha) ? 1 : 0);
  HostSlice from = area;
  from.front = first, from.back = first + 1;
  const int32_t w = area.right - area.left, h = area.bottom - area.top;
  HostSlice work{0, 0, h, w, 0, 1};
  HostTile tile{pixels, work, w * stride, stride, {int16_t(place), 0, 0, 0, 0, 0, 0, 0}};
  return (write ? sAIRaster->SetRasterTile(image, &from, &tile, &work)
                : sAIRaster->GetRasterTile(image, &from, &tile, &work)) == 0;
}

// The mapped channels (-1 for one the image lacks, read as 0 and not written) gathered per
// tile into pixels of the mode, changed, and written back.
bool changeImageChannels(HostArtHandle image, const HostRasterRecord& info,
                         const ColorChange& change, const ImageTables& tables, const int32_t* map,
                         int32_t count, int32_t mode) {
  std::vector<uint8_t> pixels(size_t(kTilePixels) * size_t(count));
  bool changed = false;
  for (const HostSlice& area : imageTiles(info.bounds)) {
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
    bool read = true;
    for (int32_t k = 0; k < count && read; ++k)
      if (map[k] >= 0)
        read = transferChannel(false, image, info, area, map[k], pixels.data(), k, count);
    if (!read) continue;  // that tile stays
    const size_t n = size_t(area.right - area.left) * size_t(area.bottom - area.top);
    changePixels(mode, pixels.data(), n, change, tables);
    for (int32_t k = 0; k < count; ++k)
      if (map[k] >= 0)
        changed =
            transferChannel(true, image, info, area, map[k], pixels.data(), k, count) || changed;
  }
  return changed;
}

// A spot ink's channel: value i is the ink at tint 1 - i / 255 (single precision), mapped to
// the coverage of the tint the change gives it. False when no tint changed or the curve is
// the identity.
bool applySpotTintCurve(HostArtHandle image, const HostRasterRecord& info,
                        const ColorChange& change, int32_t channel, HostCustomColorHandle custom) {
  std::array<uint8_t, 256> curve{};
  bool any = false, identity = true;
  for (int32_t i = 0; i < 256; ++i) {
    HostColor ink{};
    ink.kind = colorkind::kCustom;
    ink.c.custom.color = custom;
    ink.c.custom.tint = double(1.0f - float(i) / 255.0f);
    double tint = ink.c.custom.tint;
    if (changeColor(ink, change) && ink.kind == colorkind::kCustom) {
      any = true;
      tint = ink.c.custom.tint;
    }
    curve[size_t(i)] = uint8_t(std::clamp(std::floor((1 - tint) * 255 + 0.5), 0.0, 255.0));
    identity = identity && curve[size_t(i)] == i;
  }
  if (!any || identity) return false;
  std::vector<uint8_t> values(static_cast<size_t>(kTilePixels));
  bool changed = false;
  for (const HostSlice& area : imageTiles(info.bounds)) {
    if (!transferChannel(false, image, info, area, channel, values.data(), 0, 1)) continue;
    const size_t n = size_t(area.right - area.left) * size_t(area.bottom - area.top);
    for (size_t p = 0; p < n; ++p) values[p] = curve[values[p]];
    changed = transferChannel(true, image, info, area, channel, values.data(), 0, 1) || changed;
  }
  return changed;
}

}  // namespace

bool changeDeviceNImage(HostArtHandle image, const HostRasterRecord& info,
                        const ColorChange& change) {
  const std::vector<std::u16string> names = colorantNames(image);
  if (names.empty()) return false;
  // The first channel of each process ink: cyan, magenta, yellow, black, red, green, blue,
  // gray; every other colorant is a spot ink.
  static const std::u16string kProcess[8] = {u"Cyan", u"Magenta", u"Yellow", u"Black",
                                             u"Red",  u"Green",   u"Blue",   u"Gray"};
  std::array<int32_t, 8> first{-1, -1, -1, -1, -1, -1, -1, -1};
  bool changed = false;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto* process = std::find(std::begin(kProcess), std::end(kProcess), names[i]);
    if (process != std::end(kProcess)) {
      int32_t& slot = first[size_t(process - std::begin(kProcess))];
      if (slot < 0) slot = int32_t(i);
      continue;
    }
    if (HostCustomColorHandle custom = customColorNamed(names[i]))
      changed = applySpotTintCurve(image, info, change, int32_t(i), custom) || changed;
  }
  const auto anyOf = [&first](size_t from, size_t to) {
    return std::any_of(first.begin() + std::ptrdiff_t(from), first.begin() + std::ptrdiff_t(to),
                       [](int32_t c) { return c >= 0; });
  };
  const int32_t document = documentModel();
  ImageTables tables;
  int32_t code = 2;
  if (anyOf(0, 4) && document == 2 && prepareImageTables(code, change, tables))
    changed = changeImageChannels(image, info, change, tables, &first[0], 4, 4) || changed;
  code = 1;
  if (anyOf(4, 7) && document == 1 && prepareImageTables(code, change, tables))
    changed = changeImageChannels(image, info, change, tables, &first[4], 3, 2) || changed;
  code = 0;
  if (first[7] >= 0 && prepareImageTables(code, change, tables))
    changed = changeImageChannels(image, info, change, tables, &first[7], 1, 1) || changed;
  return changed;
}

bool prepareImageTables(int32_t& code, const ColorChange& c, ImageTables& t) {
  if (code == 0 || code == -2 || code == -3) {
    if (c.lightness == 0) return false;
    code = 0;
  } else if (c.hue == 0 && c.saturation == 0 && c.lightness == 0) {
    return false;
  }
  t.hueOffset = c.hue * 255 / 60;
  const int32_t s = c.saturation, l = c.lightness;
  for (int32_t i = 0; i < 256; ++i) {
    if (s >= 1) {
      const int32_t k = 255 - (254 * s + 50) / 100;
      t.saturation[size_t(i)] = uint8_t((std::min)(255, i * 255 / k));
    } else {
      t.saturation[size_t(i)] = uint8_t((i * (s + 100) + 50) / 100);
    }
    t.lightness[size_t(i)] =
        uint8_t(l < 0 ? (i * (l + 100) + 50) / 100 : i + ((255 - i) * l + 50) / 100);
  }
  return true;
}

void changePixels(int32_t mode, uint8_t* px, size_t count, const ColorChange& c,
                  const ImageTables& t) {
  switch (mode) {
    case 1:
      for (size_t i = 0; i < count; ++i) px[i] = t.lightness[px[i]];
      return;
    case 2: {
      // Several at a time as far as they go, the rest (and HSLuv) one at a time.
      const size_t done = c.useHsluv ? 0 : changeRgbPixelsWide(px, count, 3, false, c, t);
      px += 3 * done;
      for (size_t i = done; i < count; ++i, px += 3) {
        if (c.useHsluv) changeRgbPixelHsluv(px[0], px[1], px[2], c);
        else changeRgbPixel(px[0], px[1], px[2], t);
      }
      return;
    }
    case 4: {
      if (c.useHsluv) return;  // HSLuv leaves CMYK pixels as they are
      const size_t done = changeRgbPixelsWide(px, count, 4, true, c, t);
      px += 4 * done;
      for (size_t i = done; i < count; ++i, px += 4) {
        uint8_t r = uint8_t(255 - px[0]), g = uint8_t(255 - px[1]), b = uint8_t(255 - px[2]);
        changeRgbPixel(r, g, b, t);
        px[0] = uint8_t(255 - r), px[1] = uint8_t(255 - g), px[2] = uint8_t(255 - b);
      }
      return;
    }
    default: return;
  }
}

std::vector<HostSlice> imageTiles(const HostPixelRect& b) {
  std::vector<HostSlice> tiles;
  const int32_t width = b.right - b.left, height = b.bottom - b.top;
  if (width <= 0 || height <= 0) return tiles;
  int32_t tileWidth = width, tileHeight = height;
  if (int64_t(width) * height > kTilePixels) {
    tileHeight = (std::min)(height, kTileSide);
    tileWidth = int64_t(width) * tileHeight <= kTilePixels ? width : kTileSide;
  }
  for (int32_t top = b.top; top < b.bottom; top += tileHeight)
    for (int32_t left = b.left; left < b.right; left += tileWidth)
      tiles.push_back({top, left, (std::min)(top + tileHeight, b.bottom),
                       (std::min)(left + tileWidth, b.right), 0, 0});
  return tiles;
}

bool recolorImage(HostArtHandle& image, const ColorChange& change) {
  if (!sAIRaster) return false;
  HostRasterRecord info{};
  if (sAIRaster->GetRasterInfo(image, &info) != 0) return false;
  if ((info.colorSpace & ~hostraster::kAlpha) == hostraster::kNChannel)
    return changeDeviceNImage(image, info, change);
  const int32_t model = workingModel(info);
  if (model == -1) return false;
  bool changed = false;
  if ((model == 0 || model == -3) && recolorColorizedGray(image, change, changed)) return changed;
  // RGB and CMYK images end in the document's model: converted before the change when that
  // is CMYK, after it when that is RGB, whatever the change.
  const int32_t document = documentModel();
  int32_t target = model;
  if (model == 1 && document == 2) target = 2;
  else if (model == 2 && document == 1) target = 1;
  const bool toDocument = target != model;
  int32_t code = target;
  ImageTables tables;
  const bool change8 = prepareImageTables(code, change, tables);
  if (!toDocument) target = code;
  if (!change8 && !toDocument) return false;
  HostArtHandle original = image, current = image;
  // The copy made so far is gone again whatever fails later, and the image stays.
  const auto dropCopy = [&] {
    if (current != original) sAIArt->DisposeArt(current);
    return false;
  };
  if (target > model) {
    // Bits whose lightness changes become 8-bit gray first; RGB becomes CMYK.
    current = model < 0 ? grayCopyOfBits(image, info) : convertedCopy(image, info, target);
    if (!current) return false;
    if (sAIRaster->GetRasterInfo(current, &info) != 0) return dropCopy();
  }
  if (change8) {
    const int32_t model8 = workingModel(info);
    const bool alpha = (info.colorSpace & hostraster::kAlpha) != 0;
    const int32_t channels = model8 == 0 ? 1 : model8 == 1 ? 3 : 4;
    const int32_t mode = model8 == 0 ? 1 : model8 == 1 ? 2 : 4;
    std::vector<uint8_t> buffer(size_t(kTilePixels) * size_t(channels));
    for (HostSlice slice : imageTiles(info.bounds)) {
      // Colour channels only: an alpha channel comes first and is never read or written.
      slice.front = alpha ? 1 : 0;
      slice.back = slice.front + channels;
      const int32_t w = slice.right - slice.left, h = slice.bottom - slice.top;
      HostSlice work{0, 0, h, w, 0, channels};
      HostTile tile{buffer.data(), work, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
      if (sAIRaster->GetRasterTile(current, &slice, &tile, &work) != 0) continue;
      changePixels(mode, buffer.data(), size_t(w) * size_t(h), change, tables);
      changed = sAIRaster->SetRasterTile(current, &slice, &tile, &work) == 0 || changed;
    }
  }
  if (target >= 0 && target < workingModel(info)) {
    HostArtHandle down = convertedCopy(current, info, target);
    if (!down) return current == original ? changed : dropCopy();
    if (current != original) sAIArt->DisposeArt(current);
    current = down;
  }
  if (current == original) return changed;
  // The new image stands in for the old one with all its attributes.
  sAIArt->TransferAttributes(original, current, ~uint64_t(0));
  sAIArt->DisposeArt(original);
  image = current;
  return true;
}

}  // namespace scatterly::effects
