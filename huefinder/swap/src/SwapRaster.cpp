// Swap Channels on the pixels of raster art: the channel operations, tile by tile, and the
// functor's raster step.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/RasterChannels.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "SwapRasterTiles.h"

namespace huefinder {

namespace swapraster {

namespace {
// Scratch room for a channel of the largest tile.
constexpr size_t kTilePixels = qxadjust::kRasterTilePixels;
}  // namespace

// False covers a null handle, an absent raster suite and a failed host call alike. A true result
// therefore also tells the caller that sAIRaster may be used without another test, which the tile
// walkers below rely on.
bool rasterInfo(HostArtHandle raster, HostRasterRecord& info) {
  return raster != nullptr && sAIRaster != nullptr && sAIRaster->GetRasterInfo(raster, &info) == 0;
}

// On success the caller holds the new art and has to dispose of it if a later step fails, as both
// flatten functions do. `beside` only fixes the stacking position and is not changed.
HostArtHandle newRasterAbove(HostArtHandle beside, const HostRasterRecord& info) {
  HostArtHandle made = nullptr;
  if (sAIArt == nullptr || sAIRaster == nullptr ||
      sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAbove, beside, &made) != 0 || made == nullptr)
    return nullptr;
  // The art already exists in the document here, so a refused record must remove it again, or a
  // blank raster would stay above the old one.
  if (sAIRaster->SetRasterInfo(made, &info) != 0) {
    sAIArt->DisposeArt(made);
    return nullptr;
  }
  return made;
}

// Neither handle nor the suites are tested, so callers must have both images in hand. If the
// matrix can't be read, `made` keeps its own, but the attributes are still transferred.
void takePlace(HostArtHandle from, HostArtHandle made) {
  HostRealMatrix matrix{};
  if (sAIRaster->GetRasterMatrix(from, &matrix) == 0) sAIRaster->SetRasterMatrix(made, &matrix);
  sAIArt->TransferAttributes(from, made, kAllAttributes);
}

// The matrix and attributes have to be taken before the old art is disposed of. Any other copy of
// the old handle is dead afterwards; only the caller's reference is moved on.
void replaceRaster(HostArtHandle& raster, HostArtHandle made) {
  takePlace(raster, made);
  sAIArt->DisposeArt(raster);
  raster = made;
}

// Reads one channel of `from` and (when `readTo`) one of `to` into two tiles of scratch
// slot 0, lets `work` change the second (and, for a swap, the first), and writes back what
// `work` asks for. The two images must have the same pixel bounds.
bool eachTilePair(HostArtHandle from, HostArtHandle to, int32_t fromChannel, int32_t toChannel,
                  bool readTo, bool writeFrom,
                  const std::function<void(uint8_t*, uint8_t*, size_t)>& work) {
  HostRasterRecord a{}, b{};
  if (!rasterInfo(from, a) || !rasterInfo(to, b)) return false;
  // Only width and height must agree. The origins may differ, because each slice below adds the
  // bounds of its own image.
  const int32_t width = b.bounds.right - b.bounds.left, height = b.bounds.bottom - b.bounds.top;
  if (a.bounds.right - a.bounds.left != width || a.bounds.bottom - a.bounds.top != height ||
      a.bitsPerPixel % 8 != 0 || b.bitsPerPixel % 8 != 0 || fromChannel < 0 || toChannel < 0 ||
      fromChannel >= channelsOf(a) || toChannel >= channelsOf(b))
    return false;
  // The two halves hold one channel each, so this counts on coverageTiles giving no tile of more
  // than kTilePixels pixels. Separate halves also let `from` and `to` be the same image.
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(2 * kTilePixels, 0));
  if (buffer == nullptr) return false;
  uint8_t* first = buffer;
  uint8_t* second = buffer + kTilePixels;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top;
    const HostSlice artA{t.top + a.bounds.top,
                         t.left + a.bounds.left,
                         t.bottom + a.bounds.top,
                         t.right + a.bounds.left,
                         fromChannel,
                         fromChannel + 1};
    const HostSlice artB{t.top + b.bounds.top,
                         t.left + b.bounds.left,
                         t.bottom + b.bounds.top,
                         t.right + b.bounds.left,
                         toChannel,
                         toChannel + 1};
    // Rows are packed at w bytes with no padding, so `work` can treat the tile as one run of w * h
    // bytes.
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile tileA{first, into, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    HostTile tileB{second, into, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    // A tile the host refuses is skipped and the walk goes on. The result is true once one tile
    // has gone through, so it means that something changed, not that every tile did.
    if (sAIRaster->GetRasterTile(from, &artA, &tileA, &into) != 0) continue;
    // Without `readTo` the second half still holds bytes from earlier use, so `work` must then set
    // every byte and read none of them.
    if (readTo && sAIRaster->GetRasterTile(to, &artB, &tileB, &into) != 0) continue;
    work(first, second, static_cast<size_t>(w) * static_cast<size_t>(h));
    if (sAIRaster->SetRasterTile(to, &artB, &tileB, &into) != 0) continue;
    if (writeFrom && sAIRaster->SetRasterTile(from, &artA, &tileA, &into) != 0) continue;
    any = true;
  }
  return any;
}

// Several channels travel in one host call here, interleaved by pixel, where eachTilePair moves a
// single channel each way. `from` is never written back.
bool eachTileSpan(HostArtHandle from, HostArtHandle to, int32_t fromFront, int32_t fromBack,
                  int32_t toFront, int32_t toBack, bool readTo,
                  const std::function<void(const uint8_t*, uint8_t*, size_t)>& work) {
  HostRasterRecord a{}, b{};
  if (!rasterInfo(from, a) || !rasterInfo(to, b)) return false;
  const int32_t width = b.bounds.right - b.bounds.left, height = b.bounds.bottom - b.bounds.top;
  const int32_t nf = fromBack - fromFront, nt = toBack - toFront;
  // Both spans are half-open, must hold 1 to 8 channels and must end within their image. The limit
  // of 8 matches the eight channel entries given to each HostTile below.
  if (a.bounds.right - a.bounds.left != width || a.bounds.bottom - a.bounds.top != height ||
      a.bitsPerPixel % 8 != 0 || b.bitsPerPixel % 8 != 0 || fromFront < 0 || toFront < 0 ||
      nf < 1 || nt < 1 || nf > 8 || nt > 8 || fromBack > channelsOf(a) || toBack > channelsOf(b))
    return false;
  // Room is taken per channel: 4 source and 3 destination channels need 7 * kTilePixels bytes,
  // with the destination starting after the first 4.
  auto* buffer =
      static_cast<uint8_t*>(getScratchBuffer(static_cast<size_t>(nf + nt) * kTilePixels, 0));
  if (buffer == nullptr) return false;
  uint8_t* source = buffer;
  uint8_t* destination = buffer + static_cast<size_t>(nf) * kTilePixels;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top;
    const HostSlice artA{t.top + a.bounds.top,
                         t.left + a.bounds.left,
                         t.bottom + a.bounds.top,
                         t.right + a.bounds.left,
                         fromFront,
                         fromBack};
    const HostSlice artB{t.top + b.bounds.top,
                         t.left + b.bounds.left,
                         t.bottom + b.bounds.top,
                         t.right + b.bounds.left,
                         toFront,
                         toBack};
    const HostSlice intoA{0, 0, h, w, 0, nf};
    const HostSlice intoB{0, 0, h, w, 0, nt};
    // Byte steps follow from the interleaving: a tile 100 pixels wide with 4 channels has rows of
    // 400 bytes, and the same channel of the next pixel lies 4 bytes on.
    HostTile tileA{source, intoA, w * nf, nf, {0, 1, 2, 3, 4, 5, 6, 7}};
    HostTile tileB{destination, intoB, w * nt, nt, {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(from, &artA, &tileA, &intoA) != 0) continue;
    if (readTo && sAIRaster->GetRasterTile(to, &artB, &tileB, &intoB) != 0) continue;
    work(source, destination, static_cast<size_t>(w) * static_cast<size_t>(h));
    if (sAIRaster->SetRasterTile(to, &artB, &tileB, &intoB) != 0) continue;
    any = true;
  }
  return any;
}

// The step always overwrites its destination. Inversion is folded into the table, so 200 becomes
// 55 with no extra work per pixel.
ChannelStep copyStep(int32_t from, int32_t to, bool invert) {
  ChannelStep s{from, to, {}, false, false, 0};
  for (int v = 0; v < 256; ++v)
    s.table[static_cast<size_t>(v)] = static_cast<uint8_t>(invert ? 255 - v : v);
  return s;
}

// The negative source marks a fill; runChannelSteps then uses `value` and never looks at the
// table.
ChannelStep fillStep(int32_t to, uint8_t value) {
  return ChannelStep{-1, to, {}, false, false, value};
}

// Gives the same bytes as transferRasterChannel, but as a table for runChannelSteps. `written` is
// fixed when the step is built, so the caller must know by then whether an earlier step sets the
// same channel.
ChannelStep transferStep(int32_t from, int32_t to, bool written, bool light, double factor,
                         bool invertSource) {
  // The table folds the source's inversion and the mapping; what is left per byte is the
  // combination with a destination already written (`transferByte`'s second half).
  const std::array<uint8_t, 256> mapped = transferTable(factor);
  const bool identity = factor < 0;
  ChannelStep s{from, to, {}, light, written, 0};
  for (int b = 0; b < 256; ++b) {
    // The inversion comes before the mapping. With factor 0.5 and an inverted source, byte 55
    // becomes v = 200 and m = 100; ink stores 100, light stores 255 - (200 - 100) = 155.
    const uint8_t v = static_cast<uint8_t>(invertSource ? 255 - b : b);
    const uint8_t m = mapped[v];
    s.table[static_cast<size_t>(b)] =
        !written ? transferByte(v, m, identity, light, false, 0)
                 : (!light || identity ? (light ? v : m) : static_cast<uint8_t>(255 - (v - m)));
  }
  return s;
}

bool runChannelSteps(HostArtHandle from, HostArtHandle to, const std::vector<ChannelStep>& steps) {
  HostRasterRecord a{}, b{};
  if (steps.empty() || !rasterInfo(from, a) || !rasterInfo(to, b)) return false;
  const int32_t nf = channelsOf(a), nt = channelsOf(b);
  // The `set` array below has eight entries and is indexed by destination channel, so wider images
  // must be turned away first.
  if (nt > 8) return false;
  // The destination's bytes are needed where a step combines with a channel before any
  // step has set it, or where no step sets a channel at all.
  std::array<bool, 8> set{};
  bool readTo = false;
  // All steps are checked before any pixel is touched, so a bad channel number leaves `to`
  // unchanged. A fill never needs the old byte, whatever its `written` says.
  for (const ChannelStep& s : steps) {
    if (s.from >= nf || s.to < 0 || s.to >= nt) return false;
    if (s.from >= 0 && s.written && !set[static_cast<size_t>(s.to)]) readTo = true;
    set[static_cast<size_t>(s.to)] = true;
  }
  for (int32_t c = 0; c < nt; ++c) readTo = readTo || !set[static_cast<size_t>(c)];
  // Every channel taken unchanged into its own place (an ink renamed, as black sent to a
  // spot colour): the tile as it is.
  bool same = nf == nt && !readTo && static_cast<int32_t>(steps.size()) == nt;
  // With `readTo` false every channel is set, and with exactly nt steps each is set once, so
  // unchanged tables on matching channels amount to a plain copy. A fill fails the test because
  // its source is -1.
  for (const ChannelStep& s : steps) {
    same = same && s.from == s.to && !s.written;
    for (int v = 0; same && v < 256; ++v) same = s.table[static_cast<size_t>(v)] == v;
  }
  const size_t sf = static_cast<size_t>(nf), st = static_cast<size_t>(nt);
  return eachTileSpan(
      from, to, 0, nf, 0, nt, readTo, [&](const uint8_t* src, uint8_t* dst, size_t n) {
        if (same) {
          std::memcpy(dst, src, n * st);
          return;
        }
        // Order matters for the destination only: a combining step needs the earlier steps' result
        // in `dst`. The source tile is never altered, so every step sees the original bytes even
        // when both images are the same.
        for (const ChannelStep& s : steps) {
          uint8_t* d = dst + s.to;
          if (s.from < 0) {
            for (size_t i = 0; i < n; ++i) d[i * st] = s.value;
            continue;
          }
          const uint8_t* v = src + s.from;
          const uint8_t* table = s.table.data();
          // `light` counts only when combining. Light multiplies, so 155 over 128 gives 155 * 128
          // / 255 = 77; ink adds and stops at full, so 200 over 100 gives 255 instead of wrapping
          // round to 44.
          if (!s.written) {
            for (size_t i = 0; i < n; ++i) d[i * st] = table[v[i * sf]];
          } else if (s.light) {
            for (size_t i = 0; i < n; ++i)
              d[i * st] = static_cast<uint8_t>(div255(uint32_t{table[v[i * sf]]} * d[i * st]));
          } else {
            for (size_t i = 0; i < n; ++i)
              d[i * st] = static_cast<uint8_t>((std::min)(255, table[v[i * sf]] + d[i * st]));
          }
        }
      });
}

}  // namespace swapraster

using namespace swapraster;

// The destination isn't read first, as each of its bytes is replaced. Both handles may be the same
// raster, which is how a channel is copied within one image.
bool copyRasterChannelInto(HostArtHandle from, HostArtHandle to, int32_t fromChannel,
                           int32_t toChannel, bool invert) {
  return eachTilePair(from, to, fromChannel, toChannel, false, false,
                      [invert](uint8_t* s, uint8_t* d, size_t n) {
                        for (size_t i = 0; i < n; ++i)
                          d[i] = invert ? static_cast<uint8_t>(255 - s[i]) : s[i];
                      });
}

// Copying a channel onto itself reports success without touching the pixels.
bool copyRasterChannel(HostArtHandle raster, int32_t from, int32_t to) {
  return from == to || copyRasterChannelInto(raster, raster, from, to, false);
}

// Both channels are in scratch before either is written back, so no third buffer is needed. Two
// plain copies would instead leave the same channel in both places.
bool swapRasterChannels(HostArtHandle raster, int32_t b, int32_t c) {
  if (b == c) return true;
  return eachTilePair(raster, raster, b, c, true, true, [](uint8_t* x, uint8_t* y, size_t n) {
    for (size_t i = 0; i < n; ++i) std::swap(x[i], y[i]);
  });
}

// The overlay channel starts as full light less the first ink, and each later ink takes more away,
// stopping at 0. Source bytes 55 and then 30 give 200 and then 170. `written` tells the two cases
// apart and must start false for each overlay channel.
bool accumulateSpotOverlay(HostArtHandle from, HostArtHandle overlay, int32_t fromChannel,
                           int32_t overlayChannel, bool& written) {
  const bool first = !written;
  const bool done =
      eachTilePair(from, overlay, fromChannel, overlayChannel, !first, false,
                   [first](uint8_t* s, uint8_t* d, size_t n) {
                     for (size_t i = 0; i < n; ++i)
                       d[i] = first ? static_cast<uint8_t>(255 - s[i])
                                    : static_cast<uint8_t>(d[i] > s[i] ? d[i] - s[i] : 0);
                   });
  // The flag stays as it was on failure, so the next ink still starts the channel afresh rather
  // than subtracting from bytes that were never set.
  if (done) written = true;
  return done;
}

// A negative factor means no mapping at all. Otherwise each byte is scaled and rounded down, so
// 201 at 0.5 gives 100. An entry never exceeds its index, which keeps 255 - (v - mapped) within
// 0..255 in transferByte.
std::array<uint8_t, 256> transferTable(double factor) {
  std::array<uint8_t, 256> table{};
  if (factor < 0) {
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<uint8_t>(v);
    return table;
  }
  // Factors come from colour values: outside 0..1 they would overrun the byte range.
  const double f = std::isfinite(factor) ? (std::min)(factor, 1.0) : 0.0;
  for (int v = 0; v < 256; ++v)
    table[static_cast<size_t>(v)] =
        static_cast<uint8_t>((std::min)(255.0, std::floor(static_cast<double>(v) * f)));
  return table;
}

// `mapped` must be the table entry for `v`, and `o` matters only when `written`. For light, the
// part of v that the mapping takes off is what darkens: v = 200 and mapped = 100 leave 155, and
// over o = 128 that becomes 77.
uint8_t transferByte(uint8_t v, uint8_t mapped, bool identity, bool light, bool written,
                     uint8_t o) {
  if (!written) {
    if (!light) return mapped;
    return identity ? v : static_cast<uint8_t>(255 - (v - mapped));
  }
  if (!light) return static_cast<uint8_t>((std::min)(255, mapped + o));
  if (identity) return static_cast<uint8_t>(v * o / 255);
  return static_cast<uint8_t>((255 - (v - mapped)) * o / 255);
}

bool transferRasterChannel(HostArtHandle from, HostArtHandle to, int32_t fromChannel,
                           int32_t toChannel, bool& written, bool light, double factor,
                           bool invertSource) {
  const std::array<uint8_t, 256> table = transferTable(factor);
  const bool identity = factor < 0;
  // The flag is frozen for the whole walk, since all tiles have to be combined the same way. The
  // caller's `written` goes up only after a tile has been stored.
  const bool already = written;
  const bool done = eachTilePair(
      from, to, fromChannel, toChannel, already, false, [&](uint8_t* s, uint8_t* d, size_t n) {
        for (size_t i = 0; i < n; ++i) {
          const uint8_t v = invertSource ? static_cast<uint8_t>(255 - s[i]) : s[i];
          d[i] = transferByte(v, table[v], identity, light, already, d[i]);
        }
      });
  if (done) written = true;
  return done;
}

namespace {

// N colour channels after the alpha, composited over white: ink shows as v x a / 255
// rounded up, light lets (255 - a) of white through, rounded down.
template <size_t N, bool Ink>
void flattenPixels(const uint8_t* s, uint8_t* d, size_t n) {
  // The source step is one byte longer than the destination's because of the leading alpha, which
  // is read but not passed on.
  for (size_t i = 0; i < n; ++i, s += N + 1, d += N) {
    // With v = 200 and a = 128, ink gives (25600 + 254) / 255 = 101 and light gives (25600 + 127 *
    // 255) / 255 = 227. At alpha 0 they give 0 and 255, both bare paper. The largest sum is 65279,
    // within the range of div255.
    const uint32_t a = s[0], paper = Ink ? 254 : (255 - a) * 255;
    for (size_t c = 0; c < N; ++c) d[c] = static_cast<uint8_t>(div255(s[c + 1] * a + paper));
  }
}

}  // namespace

namespace {

bool isOneBitMask(const HostRasterRecord& info) {
  return info.bitsPerPixel == 1 && (info.flags & hostraster::kClearBitsTransparent) != 0;
}

// A one-bit mask over paper: the same bits, its clear bits now painted white instead of
// letting what lies below show.
HostArtHandle flattenOneBitMask(HostArtHandle raster, const HostRasterRecord& info) {
  HostRasterRecord out = info;
  out.flags = static_cast<uint16_t>(info.flags & ~hostraster::kClearBitsTransparent);
  // Scratch is obtained before the new art is made, so this failure leaves nothing to dispose of.
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(qxadjust::kRasterTilePixels, 0));
  if (buffer == nullptr) return nullptr;
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return nullptr;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(widthOf(info), heightOf(info))) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top;
    const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
    const HostSlice into{0, 0, h, w, 0, 1};
    // Eight pixels share a byte, so the row length is rounded up: 13 pixels take 2 bytes.
    HostTile tile{buffer, into, (w + 7) / 8, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    if (sAIRaster->GetRasterTile(raster, &art, &tile, &into) != 0) continue;
    if (sAIRaster->SetRasterTile(made, &art, &tile, &into) == 0) any = true;
  }
  if (!any) {
    sAIArt->DisposeArt(made);
    return nullptr;
  }
  takePlace(raster, made);
  return made;
}

}  // namespace

// Returns new art and leaves `raster` in place for the caller to dispose of. Null means either
// that there was nothing to flatten or that a step failed, and in both cases the original still
// stands.
HostArtHandle flattenRasterAlpha(HostArtHandle raster, const HostRasterRecord& info) {
  if (sAIArt == nullptr || sAIRaster == nullptr) return nullptr;
  if (isOneBitMask(info)) return flattenOneBitMask(raster, info);
  if (!hasAlpha(info)) return nullptr;
  const int16_t space = static_cast<int16_t>(info.colorSpace & ~hostraster::kAlpha);
  // The space decides the direction: inks composite towards 0 and light towards 255. Spaces
  // outside this list are refused, since neither rule is known to fit them.
  const bool nChannel = space == hostraster::kNChannel || space == hostraster::kSeparation;
  const bool ink = space == hostraster::kCMYK || nChannel;
  if (space != hostraster::kGrey && space != hostraster::kRGB && !ink) return nullptr;
  HostRasterRecord out = info;
  out.colorSpace = space;
  // Alpha is one 8-bit channel, so CMYK with alpha goes from 40 to 32 bits and the row length is
  // worked out again from that.
  out.bitsPerPixel = static_cast<int16_t>(info.bitsPerPixel - 8);
  out.byteWidth = widthOf(info) * (out.bitsPerPixel / 8);
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return nullptr;
  if (nChannel && !copyInkNames(raster, made)) {
    sAIArt->DisposeArt(made);
    return nullptr;
  }
  // Every colour channel against the alpha (channel 0 of the source), one tile of all the
  // source's channels at a time.
  const int32_t inks = channelsOf(out);
  // The channel count is a template argument, so the choice is made once per image and not per
  // pixel. More than 7 colour channels leave the kernel null, and the new art is then dropped
  // below.
  void (*kernel)(const uint8_t*, uint8_t*, size_t) = nullptr;
  switch (inks) {
    case 1: kernel = ink ? flattenPixels<1, true> : flattenPixels<1, false>; break;
    case 2: kernel = ink ? flattenPixels<2, true> : flattenPixels<2, false>; break;
    case 3: kernel = ink ? flattenPixels<3, true> : flattenPixels<3, false>; break;
    case 4: kernel = ink ? flattenPixels<4, true> : flattenPixels<4, false>; break;
    case 5: kernel = ink ? flattenPixels<5, true> : flattenPixels<5, false>; break;
    case 6: kernel = ink ? flattenPixels<6, true> : flattenPixels<6, false>; break;
    case 7: kernel = ink ? flattenPixels<7, true> : flattenPixels<7, false>; break;
    default: break;
  }
  const bool any =
      kernel != nullptr && eachTileSpan(raster, made, 0, channelsOf(info), 0, inks, false, kernel);
  takePlace(raster, made);
  if (!any) {
    sAIArt->DisposeArt(made);
    return nullptr;
  }
  return made;
}

// ---------------------------------------------------------------- the functor's step

namespace {

// The kinds run in opposite directions: gray counts ink, so 1.0 is black, while kThree counts
// light, so zeros are. The match is exact, and black mixed with other inks or any other kind of
// colour counts as not black.
bool processIsBlack(const HostColor& c) {
  switch (c.kind) {
    case colorkind::kGray: return c.c.gray == 1.0;
    case colorkind::kThree:
      return c.c.three.red == 0 && c.c.three.green == 0 && c.c.three.blue == 0;
    case colorkind::kFour:
      return c.c.four.cyan == 0 && c.c.four.magenta == 0 && c.c.four.yellow == 0 &&
             c.c.four.black == 1.0;
    default: return false;
  }
}

}  // namespace

// True means the art was changed; for removal, `raster` then points at different art. A one-bit
// mask can be flattened but not inverted here, as it has no alpha channel to map.
bool SSwapChannelsAdjuster::adjustAlpha(HostArtHandle& raster, const HostRasterRecord& info) {
  if (!hasAlpha(info) && !isOneBitMask(info)) return false;
  if (owner_->alphaTarget == swaptarget::kRemove) {
    HostArtHandle flat = flattenRasterAlpha(raster, info);
    if (flat == nullptr) return false;
    sAIArt->DisposeArt(raster);
    raster = flat;
    return true;
  }
  if (owner_->alphaTarget == swaptarget::kAlphaUnchanged && invertAlpha != 0 && hasAlpha(info)) {
    std::array<uint8_t, 256> inverted{};
    for (int v = 0; v < 256; ++v) inverted[static_cast<size_t>(v)] = static_cast<uint8_t>(255 - v);
    return mapRasterChannel(raster, 0, info, inverted);
  }
  return false;
}

// The tests run from the most special case to the plainest, and the first that applies decides.
// Cases that grey can't express hand a converted copy to processAgain; what is left is done on the
// grey channel itself.
bool SSwapChannelsAdjuster::adjustGreyRaster(HostArtHandle& raster, const HostRasterRecord& info) {
  // Alpha comes first when present, so this is also the index of the grey channel.
  const int32_t a = hasAlpha(info) ? 1 : 0;
  const bool oneBit = info.bitsPerPixel == 1;
  const bool mask = oneBit && (info.flags & hostraster::kClearBitsTransparent) != 0;
  HostPathStyle style{};
  // A black fill colours nothing: new raster art carries one, and its image is plain grey.
  if (qxartkit::isColorizedGrayRaster(raster, info, &style, nullptr) &&
      !processIsBlack(style.fill.color))
    return adjustColorizedGrey(raster, info, style);
  if (canRebuild() && (spotWork || alphaActs())) {
    if (oneBit) return processAgain(raster, expandOneBitRaster(raster, info));
    return rebuildRaster(raster, info) || adjustAlpha(raster, info);
  }
  // One grey channel stands for red, green and blue together, so emptying just one of them needs a
  // colour copy.
  if (rgb_) {
    if (source[0] == swapsource::kEmpty || source[1] == swapsource::kEmpty ||
        source[2] == swapsource::kEmpty)
      return processAgain(raster, colourisedCopy(raster, info, processBlack()));
    return adjustAlpha(raster, info);
  }
  if (greyNeedsCMYK) return processAgain(raster, colourisedCopy(raster, info, processBlack()));
  const int16_t kt = owner_->processTarget[3];
  const bool black = kt == swaptarget::kCopyAlpha;
  const bool white = kt == swaptarget::kRemove || kt >= swaptarget::kColorLimit || kt < -1024;
  bool changed = false;
  // In a mask the clear bits let the art below show, so filling the bits would change its shape
  // rather than its colour. It is expanded first.
  if ((black || white) && mask) return processAgain(raster, expandOneBitRaster(raster, info));
  if (black && a != 0 && !oneBit) {
    // The inversion turns coverage into darkness: alpha 255 gives grey 0, which is black, and
    // alpha 0 gives 255.
    changed = copyRasterChannelInto(raster, raster, 0, a, true);
  } else if (black || white) {
    // Eight-bit grey holds light; one-bit images hold set bits for black unless their
    // record says the bits are inverted.
    const bool inverted = (info.flags & kInvertedBits) != 0;
    const uint8_t blackByte = oneBit && !inverted ? 255 : 0;
    const uint8_t whiteByte = oneBit && !inverted ? 0 : 255;
    changed = oneBit ? fillOneBitRaster(raster, info, black ? blackByte : whiteByte)
                     : fillRasterChannel(raster, a, info, black ? blackByte : whiteByte);
  }
  // adjustAlpha stands first so that it runs even when the grey has already changed. It also has
  // to follow the copy from alpha above, as it may invert or remove that channel.
  return adjustAlpha(raster, info) || changed;
}

bool SSwapChannelsAdjuster::adjustProcessRaster(HostArtHandle& raster,
                                                const HostRasterRecord& info) {
  const int16_t space = static_cast<int16_t>(info.colorSpace & ~hostraster::kAlpha);
  // Images in the other colour mode are left alone.
  if ((space == hostraster::kRGB) != rgb_) return false;
  if (spotWork && canRebuild()) return rebuildRaster(raster, info) || adjustAlpha(raster, info);
  if (alphaActs() && canRebuild()) return rebuildRaster(raster, info) || adjustAlpha(raster, info);
  // Reached with spot work only when rebuilding isn't possible. The overlays are made now, while
  // the raster still has its original channels, because the plan below overwrites them.
  HostArtHandle overlays = spotWork ? addRasterOverlays(raster, info) : nullptr;
  const int32_t a = hasAlpha(info) ? 1 : 0;
  bool changed = false;
  // The alpha row copying a process channel takes that channel's ink before the plan moves
  // it.
  const int16_t at = owner_->alphaTarget;
  if (a != 0 && at >= swaptarget::kCopyProcess && at < swaptarget::kCopyProcess + channelCount())
    changed = copyRasterChannelInto(raster, raster, at - swaptarget::kCopyProcess + 1, 0,
                                    invertAlpha != 0);
  if (planNeeded) {
    // Entries work on the raster itself and in order, so each one sees what the earlier ones
    // wrote. Plan indices leave alpha out, hence the added `a`: with alpha, entry channel 2 is
    // raster channel 3.
    for (int32_t i = 0; i < planLength; ++i) {
      const SwapPlanEntry& e = plan[static_cast<size_t>(i)];
      const int32_t dst = e.destination + a;
      bool done = false;
      // A source below -1 empties the channel. Source -1 means alpha, and an image without one
      // counts as opaque, so its channel is filled with 255.
      if (e.source < -1) done = fillRasterChannel(raster, dst, info, 0);
      else if (e.source == -1)
        done =
            a != 0 ? copyRasterChannel(raster, 0, dst) : fillRasterChannel(raster, dst, info, 255);
      else if (e.swap) done = swapRasterChannels(raster, e.source + a, dst);
      else done = copyRasterChannel(raster, e.source + a, dst);
      changed = done || changed;
    }
  }
  changed = adjustAlpha(raster, info) || changed;
  // This has to come after adjustAlpha, which may have put a flattened copy in place of the
  // raster. The raster goes beneath the overlays, and the caller's handle then means the art that
  // holds them all.
  if (overlays != nullptr) {
    sAIArt->ReorderArt(raster, hostart::kPlaceInsideOnBottom, overlays);
    raster = overlays;
    changed = true;
  }
  return changed;
}

// `raster` may point at other art on return, so callers must go on with the updated handle. The
// alpha bit is masked off, so images with and without alpha take the same route.
bool SSwapChannelsAdjuster::adjustRaster(HostArtHandle& raster, const HostRasterRecord& info) {
  if (raster == nullptr) return false;
  switch (info.colorSpace & ~hostraster::kAlpha) {
    case hostraster::kGrey: return adjustGreyRaster(raster, info);
    case hostraster::kRGB:
    case hostraster::kCMYK: return adjustProcessRaster(raster, info);
    case hostraster::kSeparation:
    case hostraster::kNChannel:
      // Spot images have no in-place route: unless a rebuild is possible, even the alpha is left
      // as it is.
      return canRebuild() && (rebuildRaster(raster, info) || adjustAlpha(raster, info));
    default: return false;
  }
}

}  // namespace huefinder
