// The raster suites over raster art's pixels (qxhost/RasterRecord.h) and the rasterizer
// (qxhost/Raster.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "HostState.h"
#include "NChannelSpaces.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/InkPlanes.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Placed.h"
#include "qxhost/Raster.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::detail {

using color::handleOf;
using color::refOf;
using doc::ArtRef;
using doc::Model;
using raster::Bitmap;

namespace {

// Asks for the current model at each call, so nothing here holds on to a model between two suite
// calls.
Model& model() { return Model::current(); }

// Records the outcome under the suite's and operation's names when there is host state, and hands
// `r` back unchanged. The argument is evaluated before the call, so the work an expression does is
// finished by the time it is logged.
HostErr logged(const char* suite, const char* op, HostErr r) {
  if (State* st = state()) st->logCall(suite, op, r);
  return r;
}
// Holds a `return`, so it ends the function it stands in. Used inside a branch it is an early
// exit, and code below it runs only when that branch was not taken.
#define QX_RA(op, expr) return logged("raster suite", op, (expr))

// Record colour spaces and the conversion suite's spaces, in one table.
struct SpacePair {
  int16_t record;
  int32_t space;
};
// Read in both directions, so a code or a space may stand in one row only: the searches below stop
// at the first match.
constexpr SpacePair kSpaces[] = {
    {hostraster::kGrey, hostcolor::kGrey},
    {hostraster::kRGB, hostcolor::kRGB},
    {hostraster::kCMYK, hostcolor::kCMYK},
    {hostraster::kGrey | hostraster::kAlpha, hostcolor::kAlphaGrey},
    {hostraster::kRGB | hostraster::kAlpha, hostcolor::kAlphaRGB},
    {hostraster::kCMYK | hostraster::kAlpha, hostcolor::kAlphaCMYK},
};
// A code without a row answers kNone, which setRasterInfo and spaceRecord take as a refusal.
int32_t spaceOfRecord(int16_t record) {
  for (const SpacePair& p : kSpaces)
    if (p.record == record) return p.space;
  return hostcolor::kNone;
}
// A space without a row answers -1, a value that spaceHandle turns into the null handle.
int16_t recordOfSpace(int32_t space) {
  for (const SpacePair& p : kSpaces)
    if (p.space == space) return p.record;
  return -1;
}

// Fills the record from the bitmap, and leaves `info` untouched on an error. Sizes are worked out
// for tightly packed rows: a bitmap 10 pixels wide with 4 channels reports a byteWidth of 40 and
// 32 bits per pixel.
HostErr getRasterInfo(HostArtHandle h, HostRasterRecord* info) {
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  HostErr r = b && info ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) {
    *info = HostRasterRecord{};
    info->flags = static_cast<uint16_t>(b->flags);
    info->bounds = {0, 0, b->width, b->height};
    info->byteWidth = b->width * b->channels;
    // N-channel bitmaps have their code put together from the family and the alpha bit, since
    // their colours are a list of inks and not one of the table's spaces.
    info->colorSpace = b->nChannel()
                           ? static_cast<int16_t>((b->separation() ? hostraster::kSeparation
                                                                   : hostraster::kNChannel) |
                                                  (b->inkAlpha() ? hostraster::kAlpha : 0))
                           : recordOfSpace(b->space);
    info->originalColorSpace = info->colorSpace;
    info->bitsPerPixel = static_cast<int16_t>(8 * b->channels);
    // Overrides the byte-based values set above, so it has to come after them. The pixels are held
    // one to a byte, but are reported as a tile carries them, packed eight to a byte: 10 pixels
    // give (10 + 7) / 8 = 2 bytes a row.
    if (b->bits == 1) {
      info->bitsPerPixel = 1;
      info->byteWidth = (b->width + 7) / 8;
    }
  }
  QX_RA("get raster info", r);
}

// Resizes the raster to what the record describes. Of the bounds just the width and height count,
// not where they start. The depth must agree with the colour space, or the call is refused with
// kBadParameter before anything is changed.
HostErr setRasterInfo(HostArtHandle h, const HostRasterRecord* info) {
  HostErr r = hosterr::kBadParameter;
  if (info) {
    const int32_t space = spaceOfRecord(info->colorSpace);
    const int w = info->bounds.right - info->bounds.left,
              ht = info->bounds.bottom - info->bounds.top;
    // One bit per pixel is taken for plain grey alone; grey with alpha has another code and does
    // not pass this test.
    const bool oneBit = info->colorSpace == hostraster::kGrey && info->bitsPerPixel == 1;
    // The alpha bit is taken off, so that a family compares equal with or without alpha.
    const int16_t family = static_cast<int16_t>(info->colorSpace & ~hostraster::kAlpha);
    const bool separation = family == hostraster::kSeparation;
    // The channel count of an N-channel raster comes from its depth, so the depth must be whole
    // bytes.
    const bool nChannel =
        (family == hostraster::kNChannel || separation) && info->bitsPerPixel % 8 == 0;
    if (nChannel) {
      const bool alpha = (info->colorSpace & hostraster::kAlpha) != 0;
      // Alpha is counted in the depth but not among the inks: 40 bits with alpha are 5 bytes,
      // which makes 4 inks and an alpha channel.
      r = raster::setNChannelRasterSize(model(), refOf<ArtRef>(h), w, ht,
                                        info->bitsPerPixel / 8 - (alpha ? 1 : 0), alpha,
                                        info->flags, separation);
    } else if (space != hostcolor::kNone &&
               (oneBit || info->bitsPerPixel == 8 * hostcolor::componentCount(space)))
      r = raster::setRasterSize(model(), refOf<ArtRef>(h), w, ht, space, info->flags);
    // The raster has been sized as ordinary grey by now. A copy of its bitmap is marked as one-bit
    // and set back, so this step needs the resize to have succeeded.
    if (!r && oneBit) {
      raster::Bitmap b = *raster::rasterBitmap(model(), refOf<ArtRef>(h));
      b.bits = 1;
      r = raster::setRasterBitmap(model(), refOf<ArtRef>(h), std::move(b));
    }
  }
  QX_RA("set raster info", r);
}

// Checks a transfer between the art's slice and the tile's; answers the bitmap.
const Bitmap* transfer(HostArtHandle h, const HostSlice* art, const HostTile* tile,
                       const HostSlice* work) {
  // Null pointers are turned away before anything is read through them. The caller gets null for
  // any mismatch and reports kBadParameter, so eachByte can run without bounds checks of its own.
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  if (!b || !art || !tile || !work || !tile->data) return nullptr;
  // A slice's front and back are a range of channels, the back not included: front 1 and back 3
  // move channels 1 and 2.
  const int32_t n = art->back - art->front;
  // The art's slice must be non-empty and lie wholly inside the bitmap; nothing is clipped to fit.
  const bool artOk = art->left >= 0 && art->top >= 0 && art->right <= b->width &&
                     art->bottom <= b->height && art->left < art->right && art->top < art->bottom &&
                     art->front >= 0 && n > 0 && art->back <= b->channels;
  const HostSlice& tb = tile->bounds;
  // The work slice must lie inside the tile and match the art's slice in width, height and channel
  // count, as pixels are moved one to one without scaling. The row length must hold the tile's
  // full width, and at most 8 channels go in one transfer.
  const bool workOk =
      work->left >= tb.left && work->top >= tb.top && work->right <= tb.right &&
      work->bottom <= tb.bottom && work->right - work->left == art->right - art->left &&
      work->bottom - work->top == art->bottom - art->top && work->back - work->front == n &&
      n <= 8 && tile->colBytes > 0 && tile->rowBytes >= tile->colBytes * (tb.right - tb.left);
  if (!artOk || !workOk) return nullptr;
  // Each channel's offset must fall inside one pixel's column bytes; otherwise eachByte would
  // reach into the neighbouring pixel or past the end of the row.
  for (int32_t k = 0; k < n; ++k)
    if (tile->channelInterleave[k] < 0 || tile->channelInterleave[k] >= tile->colBytes)
      return nullptr;
  return b;
}

// Visits every byte of a transfer: the bitmap's byte and the tile's.
// `row(i, t, count)` takes a whole row at once when the tile holds every channel of the
// bitmap in its own order, packed; `f(i, t)` visits the bytes one by one otherwise.
template <class F, class R>
void eachByte(const Bitmap& b, const HostSlice& art, const HostTile& tile, const HostSlice& work,
              F f, R row) {
  // The tile's bytes are handed to the visitors as writable for both directions; whether they are
  // read or written is up to `f` and `row`.
  auto* data = static_cast<uint8_t*>(tile.data);
  const int32_t n = art.back - art.front, w = art.right - art.left;
  const size_t step = static_cast<size_t>(b.channels),
               colBytes = static_cast<size_t>(tile.colBytes);
  // With n equal to the channel count, the checked slice must start at channel 0, so whole rows
  // line up. Three channels with interleave 0, 1, 2 and 3 column bytes are packed; interleave 2,
  // 1, 0 is not and goes byte by byte.
  bool packed = n == b.channels && tile.colBytes == n;
  for (int32_t k = 0; packed && k < n; ++k) packed = tile.channelInterleave[k] == k;
  // The row's first byte on both sides is found once a row; the pixels then step by the
  // bitmap's channel count and the tile's column bytes.
  for (int32_t y = 0; y < art.bottom - art.top; ++y) {
    // Index of the row's first byte in the bitmap. With a width of 10, 3 channels, bitmap row 1,
    // left 2 and front 1 it is (1 * 10 + 2) * 3 + 1 = 37.
    size_t px = (static_cast<size_t>(art.top + y) * b.width + art.left) * step + art.front;
    // The tile's data begins at its bounds' top left corner, so the work slice is taken relative
    // to that: work.top 5 in a tile whose top is 4 starts at the tile's second row.
    uint8_t* t = data + static_cast<size_t>(work.top + y - tile.bounds.top) * tile.rowBytes +
                 static_cast<size_t>(work.left - tile.bounds.left) * colBytes;
    if (packed) {
      // The count is in bytes, not pixels. Here the bitmap's step equals the tile's column bytes,
      // so one number serves both sides.
      row(px, t, static_cast<size_t>(w) * step);
      continue;
    }
    // With a single channel the interleave offset is added once for the row and not again at each
    // pixel.
    if (n == 1) {
      uint8_t* c = t + tile.channelInterleave[0];
      for (int32_t x = 0; x < w; ++x, px += step, c += colBytes) f(px, *c);
      continue;
    }
    // Channel k of the transfer sits at px + k in the bitmap, whose channels are side by side, and
    // at the interleave's offset in the tile.
    for (int32_t x = 0; x < w; ++x, px += step, t += colBytes)
      for (int32_t k = 0; k < n; ++k) f(px + k, t[tile.channelInterleave[k]]);
  }
}

// A one-bit raster's transfer: the tile holds packed rows of `rowBytes`, the pixel at the
// tile's column x in bit 7 - x % 8 of byte x / 8.
bool oneBitTransfer(const Bitmap& b, const HostSlice* art, const HostTile* tile,
                    const HostSlice* work) {
  // The same containment and size rules as in transfer, without the channel range, interleave and
  // column bytes, which are not looked at for one-bit tiles. A row must hold the tile's width
  // rounded up to whole bytes.
  if (!art || !tile || !work || !tile->data) return false;
  const HostSlice& tb = tile->bounds;
  return art->left >= 0 && art->top >= 0 && art->right <= b.width && art->bottom <= b.height &&
         art->left < art->right && art->top < art->bottom && work->left >= tb.left &&
         work->top >= tb.top && work->right <= tb.right && work->bottom <= tb.bottom &&
         work->right - work->left == art->right - art->left &&
         work->bottom - work->top == art->bottom - art->top &&
         tile->rowBytes >= (tb.right - tb.left + 7) / 8;
}
// Walks a one-bit transfer pixel by pixel and gives `f` the bitmap's byte index, the tile's byte
// and the mask of the pixel's bit in it. oneBitTransfer has to have accepted the slices first.
template <class F>
void eachBit(const Bitmap& b, const HostSlice& art, const HostTile& tile, const HostSlice& work,
             F f) {
  auto* data = static_cast<uint8_t*>(tile.data);
  for (int32_t y = 0; y < art.bottom - art.top; ++y)
    for (int32_t x = 0; x < art.right - art.left; ++x) {
      // The bitmap holds a byte for each pixel even at one bit, so this index is the pixel's
      // number and needs no shifting.
      const size_t px = static_cast<size_t>(art.top + y) * b.width + art.left + x;
      // The bit is counted from the tile's left edge, not from the work slice's. With tile left 0
      // and work left 3, the pixel at x = 2 has tx = 5: byte 0, mask 0x80 >> 5 = 0x04.
      const int32_t tx = work.left + x - tile.bounds.left;
      uint8_t* t =
          data + static_cast<size_t>(work.top + y - tile.bounds.top) * tile.rowBytes + tx / 8;
      f(px, *t, static_cast<uint8_t>(0x80 >> (tx % 8)));
    }
}
// Null stands both for art without a bitmap and for other depths. Callers then go on to transfer,
// which looks the bitmap up again and refuses the art if it has none.
const Bitmap* oneBitRaster(HostArtHandle h) {
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  return b && b->bits == 1 ? b : nullptr;
}

// Copies pixels from the art into the tile. One-bit rasters take a path of their own, since their
// tiles are addressed by bits and not by column bytes.
HostErr getRasterTile(HostArtHandle h, const HostSlice* art, HostTile* tile,
                      const HostSlice* work) {
  if (const Bitmap* ob = oneBitRaster(h)) {
    const bool ok = oneBitTransfer(*ob, art, tile, work);
    // Any byte but 0 sets its bit and a 0 clears it. The other bits of the tile's byte are kept,
    // so a transfer may start or end in the middle of a byte.
    if (ok)
      eachBit(*ob, *art, *tile, *work, [&](size_t i, uint8_t& t, uint8_t bit) {
        t = static_cast<uint8_t>(ob->bytes[i] ? t | bit : t & ~bit);
      });
    QX_RA("get raster tile", ok ? hosterr::kNoError : hosterr::kBadParameter);
  }
  const Bitmap* b = transfer(h, art, tile, work);
  if (b)
    eachByte(
        *b, *art, *tile, *work, [&](size_t i, uint8_t& t) { t = b->bytes[i]; },
        [&](size_t i, uint8_t* t, size_t count) { std::memcpy(t, b->bytes.data() + i, count); });
  QX_RA("get raster tile", b ? hosterr::kNoError : hosterr::kBadParameter);
}

// The reverse of getRasterTile, with the same checks. They come before rasterBytesToChange, so a
// refused transfer never asks for bytes to change.
HostErr setRasterTile(HostArtHandle h, const HostSlice* art, const HostTile* tile,
                      const HostSlice* work) {
  if (const Bitmap* ob = oneBitRaster(h)) {
    HostErr e = hosterr::kBadParameter;
    if (oneBitTransfer(*ob, art, tile, work)) {
      uint8_t* bytes = raster::rasterBytesToChange(model(), refOf<ArtRef>(h));
      // The bitmap is looked up anew, because rasterBytesToChange may have given the art pixels of
      // its own and `ob` was found before that. Pixels are stored as 255 or 0.
      eachBit(*oneBitRaster(h), *art, *tile, *work,
              [&](size_t i, uint8_t& t, uint8_t bit) { bytes[i] = (t & bit) ? 255 : 0; });
      e = hosterr::kNoError;
    }
    QX_RA("set raster tile", e);
  }
  const Bitmap* b = transfer(h, art, tile, work);
  HostErr r = hosterr::kBadParameter;
  if (b) {
    // In place: copies of the art and undo steps keep the pixels they had.
    uint8_t* bytes = raster::rasterBytesToChange(model(), refOf<ArtRef>(h));
    // Looked up again after rasterBytesToChange, for the same reason as in the one-bit path, so
    // that the sizes and `bytes` belong to the same bitmap.
    eachByte(
        *raster::rasterBitmap(model(), refOf<ArtRef>(h)), *art, *tile, *work,
        [&](size_t i, uint8_t& t) { bytes[i] = t; },
        [&](size_t i, uint8_t* t, size_t count) { std::memcpy(bytes + i, t, count); });
    r = hosterr::kNoError;
  }
  QX_RA("set raster tile", r);
}

// The bitmap lookup comes first so that the record of art that is not a raster is never answered
// as a raster's.
HostErr getRasterMatrix(HostArtHandle h, HostRealMatrix* m) {
  Model::Record rec;
  HostErr r = raster::rasterBitmap(model(), refOf<ArtRef>(h)) && m
                  ? model().record(refOf<ArtRef>(h), rec)
                  : hosterr::kBadParameter;
  // Just a name for the record's matrix; its values count only when the record was read, which the
  // next line checks.
  const doc::Matrix& x = rec.matrix;
  if (!r) *m = {x.a, x.b, x.c, x.d, x.tx, x.ty};
  QX_RA("get raster matrix", r);
}

// Reads the whole record, replaces its matrix and writes it back, so the record's other fields
// keep their values.
HostErr setRasterMatrix(HostArtHandle h, const HostRealMatrix* m) {
  Model::Record rec;
  HostErr r = raster::rasterBitmap(model(), refOf<ArtRef>(h)) && m
                  ? model().record(refOf<ArtRef>(h), rec)
                  : hosterr::kBadParameter;
  if (!r) {
    rec.matrix = {m->a, m->b, m->c, m->d, m->tx, m->ty};
    r = model().setRecord(refOf<ArtRef>(h), rec);
  }
  QX_RA("set raster matrix", r);
}

// The box is in the raster's own pixels, before its matrix is applied: 300 by 200 pixels answer 0,
// 0, 300, 200 wherever the art lies on the page.
HostErr getRasterBoundingBox(HostArtHandle h, HostRealRect* bounds) {
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  HostErr r = b && bounds ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *bounds = {0, 0, static_cast<double>(b->width), static_cast<double>(b->height)};
  QX_RA("get raster bounding box", r);
}

// A colour space handle is its record code plus one: nothing is made or released.
HostColorSpaceRef spaceHandle(int16_t record) {
  // Adding one keeps a record code of 0 apart from the null handle, and makes null out of the -1
  // that stands for no code.
  return reinterpret_cast<HostColorSpaceRef>(static_cast<uintptr_t>(record + 1));
}
// Undoes spaceHandle and answers -1 for null or for a code without a row in kSpaces. Narrowing to
// 16 bits keeps just the low part of the handle, so callers must give nChannelSpace precedence
// over this answer.
int16_t spaceRecord(HostColorSpaceRef h) {
  const auto code = static_cast<int16_t>(reinterpret_cast<uintptr_t>(h) - 1);
  return spaceOfRecord(code) != hostcolor::kNone && h ? code : int16_t{-1};
}

// N-channel rasters get a handle that carries their inks, alpha and separation flag; the others
// get the plain code handle.
HostErr getRasterColorSpace(HostArtHandle h, HostColorSpaceRef* space) {
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  HostErr r = b && space ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r)
    *space = b->nChannel() ? nChannelHandle(b->inkAlpha(), b->inks, b->separation())
                           : spaceHandle(recordOfSpace(b->space));
  QX_RA("get raster color space", r);
}

HostErr isColorized(HostArtHandle h, HostBool* colorized) {
  const Bitmap* b = raster::rasterBitmap(model(), refOf<ArtRef>(h));
  HostErr r = b && colorized ? hosterr::kNoError : hosterr::kBadParameter;
  // The answer is false, without an error, for rasters that cannot be coloured. True needs a
  // single grey channel, either 8 bits deep or one-bit with transparent clear bits, and a fill
  // paint. The paint is asked for last, once the other tests hold.
  if (!r) {
    *colorized = false;
    const bool grey = b->space == hostcolor::kGrey && b->channels == 1;
    const bool shown = b->bits == 8 || (b->flags & hostraster::kClearBitsTransparent) != 0;
    HostPathStyle style{};
    bool advanced = false;
    if (grey && shown && paint::pathStyle(refOf<ArtRef>(h), style, advanced) == 0)
      *colorized = style.fillPaint != 0;
  }
  QX_RA("is colorized", r);
}

// Makes one single-ink raster for each ink of an N-channel raster and leaves the source as it is.
// A caller can pass null for `channels` to learn the count first, then call again with room for
// that many handles. The count is written even when the capacity then proves too small.
HostErr splitChannels(HostArtHandle h, HostArtHandle* channels, int32_t capacity, int32_t* count) {
  Model& m = model();
  const ArtRef a = refOf<ArtRef>(h);
  const Bitmap* b = raster::rasterBitmap(m, a);
  if (!b || !count || !b->nChannel() || b->bits != 8)
    QX_RA("split channels", hosterr::kBadParameter);
  const int inks = static_cast<int>(b->inks.size());
  *count = inks;
  if (!channels) QX_RA("split channels", hosterr::kNoError);
  if (capacity < inks) QX_RA("split channels", hosterr::kBadParameter);
  const bool alpha = b->inkAlpha();
  const Bitmap source = *b;  // the source's bitmap may move while copies are made
  // The first copy goes above the source and each later one below the copy before it, so the inks
  // lie in order from the top down with the source beneath them.
  ArtRef above = a;
  for (int i = 0; i < inks; ++i) {
    ArtRef copy;
    // The copy starts as a duplicate of the art; its bitmap is then resized to one ink, plus alpha
    // if the source has it, and given that ink's entry. Each step runs only if those before it
    // succeeded.
    HostErr e =
        m.duplicateArt(a, i == 0 ? doc::PaintOrder::Above : doc::PaintOrder::Below, above, copy);
    if (!e)
      e = raster::setNChannelRasterSize(m, copy, source.width, source.height, 1, alpha,
                                        source.flags);
    if (!e) e = raster::setRasterInks(m, copy, {source.inks[static_cast<size_t>(i)]});
    uint8_t* d = e ? nullptr : raster::rasterBytesToChange(m, copy);
    if (!d) {
      // On failure nothing made here stays in the document: the copy in hand goes first, then the
      // earlier ones, found through the handles already stored in `channels`.
      if (copy) m.disposeArt(copy);
      for (int k = 0; k < i; ++k) m.disposeArt(refOf<ArtRef>(channels[k]));
      QX_RA("split channels", e ? e : hosterr::kBadParameter);
    }
    const int step = alpha ? 2 : 1;
    const size_t pixels = static_cast<size_t>(source.width) * source.height;
    // Alpha is the first byte of a pixel, before the inks. With alpha, ink i = 1 is the source's
    // byte 2, and pixel p = 3 of the copy gets alpha at d[6] and ink at d[7]. Without alpha it is
    // the source's byte 1, written to d[3].
    for (size_t p = 0; p < pixels; ++p) {
      const uint8_t* s = source.bytes.data() + p * source.channels;
      if (alpha) d[p * step] = s[0];
      d[p * step + (alpha ? 1 : 0)] = s[(alpha ? 1 : 0) + i];
    }
    channels[i] = handleOf<HostArtHandle>(copy);
    above = copy;
  }
  QX_RA("split channels", hosterr::kNoError);
}

// An image's overprinting is its fill paint's flag (raster art paints with nothing else).
HostErr getOverprint(HostArtHandle h, HostBool* overprint) {
  // A nonzero result from the style lookup counts as a bad parameter, the same as art without a
  // bitmap.
  Model& m = model();
  const ArtRef a = refOf<ArtRef>(h);
  doc::Style s;
  if (!overprint || !raster::rasterBitmap(m, a) || m.style(a, s))
    QX_RA("get overprint", hosterr::kBadParameter);
  *overprint = s.fill.overprint ? 1 : 0;
  QX_RA("get overprint", hosterr::kNoError);
}
// Reads the style, changes the fill's flag and sets it back, so the rest of the style is kept.
HostErr setOverprint(HostArtHandle h, HostBool overprint) {
  Model& m = model();
  const ArtRef a = refOf<ArtRef>(h);
  doc::Style s;
  if (!raster::rasterBitmap(m, a) || m.style(a, s)) QX_RA("set overprint", hosterr::kBadParameter);
  s.fill.overprint = overprint != 0;
  QX_RA("set overprint", m.setStyle(a, s));
}

// Lives as long as the program, so the address that installRasterSuites offers stays good. Each
// function is tied to its slot by the member named in the template argument, so the order of the
// calls here does not choose the slot.
const HostRasterSuite kRaster =
    SuiteBuilder<HostRasterSuite>()
        .set<&HostRasterSuite::GetRasterInfo>(getRasterInfo)
        .set<&HostRasterSuite::SetRasterInfo>(setRasterInfo)
        .set<&HostRasterSuite::GetRasterTile>(getRasterTile)
        .set<&HostRasterSuite::SetRasterTile>(setRasterTile)
        .set<&HostRasterSuite::GetRasterMatrix>(getRasterMatrix)
        .set<&HostRasterSuite::SetRasterMatrix>(setRasterMatrix)
        .set<&HostRasterSuite::GetRasterBoundingBox>(getRasterBoundingBox)
        .set<&HostRasterSuite::GetRasterColorSpace>(getRasterColorSpace)
        .set<&HostRasterSuite::SetRasterColorSpace>(setRasterColorSpace)
        .set<&HostRasterSuite::IsColorized>(isColorized)
        .set<&HostRasterSuite::SplitChannels>(splitChannels)
        .set<&HostRasterSuite::GetOverprint>(getOverprint)
        .set<&HostRasterSuite::SetOverprint>(setOverprint)
        .build();

// ---- AI Color Space Suite

#define QX_CS(op, expr) return logged("color space suite", op, (expr))

// N-channel handles are tried first, then the code handles. A null `family` fails the first test
// as well and falls through to the error below. The answer never includes the alpha bit; hasAlpha
// reports that.
HostErr getFamily(HostColorSpaceRef h, int16_t* family) {
  if (const NChannelSpace* n = nChannelSpace(h); n && family) {
    *family = n->separation ? hostraster::kSeparation : hostraster::kNChannel;
    QX_CS("get family", hosterr::kNoError);
  }
  const int16_t code = spaceRecord(h);
  HostErr r = code >= 0 && family ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *family = static_cast<int16_t>(code & ~hostraster::kAlpha);
  QX_CS("get family", r);
}

// Takes the same two steps as getFamily: the space's own flag for N-channel handles, the alpha bit
// of the code for the others.
HostErr hasAlpha(HostColorSpaceRef h, HostBool* alpha) {
  if (const NChannelSpace* n = nChannelSpace(h); n && alpha) {
    *alpha = n->alpha ? 1 : 0;
    QX_CS("has alpha", hosterr::kNoError);
  }
  const int16_t code = spaceRecord(h);
  HostErr r = code >= 0 && alpha ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *alpha = (code & hostraster::kAlpha) ? 1 : 0;
  QX_CS("has alpha", r);
}

// Alpha is not a colorant, so RGB with alpha still lists 3 names. Codes other than grey and RGB
// answer the CMYK list, so callers must first have rejected -1. The lists are static, which keeps
// the returned reference valid.
const std::vector<std::u16string>& colorants(int16_t code) {
  static const std::vector<std::u16string> grey{u"Gray"}, rgb{u"Red", u"Green", u"Blue"},
      cmyk{u"Cyan", u"Magenta", u"Yellow", u"Black"};
  const int16_t family = code & ~hostraster::kAlpha;
  return family == hostraster::kGrey ? grey : family == hostraster::kRGB ? rgb : cmyk;
}

// Counts inks or process colours without alpha. The count is the upper limit for the index in
// getNthColorantName.
HostErr countColorants(HostColorSpaceRef h, int32_t* count) {
  if (const NChannelSpace* n = nChannelSpace(h); n && count) {
    *count = static_cast<int32_t>(n->inks.size());
    QX_CS("count colorants", hosterr::kNoError);
  }
  const int16_t code = spaceRecord(h);
  HostErr r = code >= 0 && count ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *count = static_cast<int32_t>(colorants(code).size());
  QX_CS("count colorants", r);
}

// The index starts at 0: an RGB space takes 0 to 2, and a negative or larger one is a bad
// parameter. An error from setText becomes the result.
HostErr getNthColorantName(HostColorSpaceRef h, int32_t n, HostUnicodeString name) {
  const int16_t code = spaceRecord(h);
  HostErr r = hosterr::kBadParameter;
  // An N-channel space is settled in this branch even when its index is out of range; the code is
  // looked at only for other handles.
  if (const NChannelSpace* ns = nChannelSpace(h)) {
    if (n >= 0 && n < static_cast<int32_t>(ns->inks.size()))
      r = setText(name, ns->inks[static_cast<size_t>(n)].name);
  } else if (code >= 0 && n >= 0 && n < static_cast<int32_t>(colorants(code).size()))
    r = setText(name, colorants(code)[n]);
  QX_CS("get nth colorant name", r);
}

const HostColorSpaceSuite kColorSpace =
    SuiteBuilder<HostColorSpaceSuite>()
        .set<&HostColorSpaceSuite::GetFamily>(getFamily)
        .set<&HostColorSpaceSuite::HasAlpha>(hasAlpha)
        .set<&HostColorSpaceSuite::CountColorants>(countColorants)
        .set<&HostColorSpaceSuite::GetNthColorantName>(getNthColorantName)
        .set<&HostColorSpaceSuite::NewNChannelSpace>(newNChannelSpace)
        .build();

// ---- AI Rasterize Suite

struct TypePair {
  int32_t type;
  int32_t space;
};
// The rasterize suite numbers its types apart from the record codes, hence a table of its own. A
// type without a row is refused by rasterizeSet.
constexpr TypePair kTypes[] = {
    {hostraster::kRasterizeRGB, hostcolor::kRGB},
    {hostraster::kRasterizeCMYK, hostcolor::kCMYK},
    {hostraster::kRasterizeGrey, hostcolor::kGrey},
    {hostraster::kRasterizeAlphaRGB, hostcolor::kAlphaRGB},
    {hostraster::kRasterizeAlphaCMYK, hostcolor::kAlphaCMYK},
    {hostraster::kRasterizeAlphaGrey, hostcolor::kAlphaGrey},
};

// The union of the arts' bounds (strokes as the preference says); empty when none has any.
HostErr unionBounds(Model& m, const std::vector<ArtRef>& arts, doc::Rect& area) {
  // Tops are larger than bottoms here, as y grows upwards. The union of 0, 100, 50, 20 and 30,
  // 140, 80, 60 (left, top, right, bottom) is therefore 0, 140, 80, 20.
  area = {1, 0, 0, 1};  // empty until the first art
  for (ArtRef a : arts) {
    doc::Rect b;
    // The first failing art ends the walk, and `area` then holds the union so far, which callers
    // must not use.
    if (HostErr e = m.artBounds(a, doc::bounds::kStrokeByPreference, b)) return e;
    // Art without an extent is passed over, so that its coordinates do not stretch the area.
    if (b.empty()) continue;
    area = area.empty() ? b
                        : doc::Rect{std::min(area.left, b.left), std::max(area.top, b.top),
                                    std::max(area.right, b.right), std::min(area.bottom, b.bottom)};
  }
  return hosterr::kNoError;
}

// The work behind both rasterize calls. It checks the settings, finds the area, then makes one of
// three things: light with spot inks, printing plates, or a plain raster. `out` is written only
// after the new art has been made.
HostErr rasterizeSet(HostArtSet set, const HostRasterizeSettings* settings,
                     const HostRealRect* bounds, int16_t paintOrder, HostArtHandle prep,
                     HostArtHandle* out, double padding = 0) {
  Model& m = model();
  const std::vector<ArtRef>* arts = m.artSet(refOf<doc::SetRef>(set));
  if (!arts || arts->empty() || !settings || !out) return hosterr::kBadParameter;
  // Options this host does not carry out (spot inks as channels of their own and the
  // like) are refused, never answered with a raster made without them.
  constexpr int32_t kCarriedOut = hostraster::kRasterizeLayers | hostraster::kRasterizeOffGrid |
                                  hostraster::kRasterizeTransparent |
                                  hostraster::kRasterizeStrokeBounds |
                                  hostraster::kRasterizeSpotPlates;
  // Any option bit outside the set above ends the call here, before the model is asked to draw
  // anything.
  if (settings->options & ~kCarriedOut) return hosterr::kUnimplemented;
  const bool spotPlates = (settings->options & hostraster::kRasterizeSpotPlates) != 0;
  // Spot plates come in two forms: on RGB with alpha they go beside the picture in light, and on
  // CMYK without transparency they are plates. Other combinations are refused below.
  const bool lightPlates = spotPlates && settings->type == hostraster::kRasterizeAlphaRGB;
  if (spotPlates && !lightPlates &&
      (settings->type != hostraster::kRasterizeCMYK ||
       (settings->options & hostraster::kRasterizeTransparent)))
    return hosterr::kUnimplemented;
  int32_t space = hostcolor::kNone;
  for (const TypePair& p : kTypes)
    if (p.type == settings->type) space = p.space;
  // A resolution of 0 is allowed and means the default chosen further down; a negative one is an
  // error.
  if (space == hostcolor::kNone || settings->resolution < 0) return hosterr::kBadParameter;
  // Moves a space to its twin with alpha; one that has alpha already stays as it is.
  if (settings->options & hostraster::kRasterizeTransparent)
    space = space == hostcolor::kRGB    ? hostcolor::kAlphaRGB
            : space == hostcolor::kCMYK ? hostcolor::kAlphaCMYK
            : space == hostcolor::kGrey ? hostcolor::kAlphaGrey
                                        : space;
  doc::Rect area;
  // Bounds from the caller are taken as they are, so the option to count strokes matters only when
  // the area is worked out here.
  if (bounds) area = {bounds->left, bounds->top, bounds->right, bounds->bottom};
  else {
    // Strokes counted for this area alone: the document's preference is put back.
    const doc::DocRef owner = m.documentOf(arts->front());
    const bool preference = m.includeStrokeInBounds(owner);
    if (settings->options & hostraster::kRasterizeStrokeBounds)
      m.setIncludeStrokeInBounds(owner, true);
    // The error is kept and not returned at once, because the preference must be put back first;
    // an early return would leave the document's setting changed.
    const HostErr e = unionBounds(m, *arts, area);
    m.setIncludeStrokeInBounds(owner, preference);
    if (e) return e;
  }
  raster::Image img;
  // The resolution is in pixels per inch, and 0 stands for 72.
  const double ppi = settings->resolution > 0 ? settings->resolution : 72;
  // Applies to given and computed areas alike. As y grows upwards, the top is raised and the
  // bottom lowered: a padding of 5 turns 0, 100, 50, 20 into -5, 105, 55, 15.
  if (padding > 0)
    area = {area.left - padding, area.top + padding, area.right + padding, area.bottom - padding};
  raster::Options options;
  options.smooth = settings->antialiasing >= hostraster::kSmoothFrom;
  // Aligning to the grid is the default; the option bit turns it off.
  options.alignToGrid = !(settings->options & hostraster::kRasterizeOffGrid);
  if (lightPlates) {
    // The set's art in light with its spot colours apart: the picture shows paper where
    // a spot paint is, and each spot colour's ink is a channel of its own.
    const doc::DocRef d = m.documentOf(arts->front());
    raster::InkPlanes planes;
    // The planes and the picture below are drawn with the same area, resolution, smoothing and
    // grid setting, so that their pixels correspond.
    if (HostErr e = raster::rasterizeArtInkPlanes(m, d, *arts, area, ppi, options.smooth,
                                                  options.alignToGrid, planes))
      return e;
    options.spotsApart = true;
    if (HostErr e = raster::rasterize(m, *arts, area, ppi, hostcolor::kAlphaRGB, img, options))
      return e;
    // Picture and planes are combined into one raster, so differing sizes cannot be matched and
    // end the call before any art is made.
    if (img.width != planes.width || img.height != planes.height) return hosterr::kBadParameter;
    ArtRef a;
    if (HostErr e = raster::newLightAndSpotArt(m, d, img.pixels, planes,
                                               static_cast<doc::PaintOrder>(paintOrder),
                                               refOf<ArtRef>(prep), a))
      return e;
    *out = handleOf<HostArtHandle>(a);
    return hosterr::kNoError;
  }
  if (spotPlates) {
    // The set's art as printing plates: process inks and its spot colours.
    const doc::DocRef d = m.documentOf(arts->front());
    raster::InkPlanes planes;
    // The planes carry the colours themselves, so neither `space` nor `img` is used on this path.
    if (HostErr e = raster::rasterizeArtInkPlanes(m, d, *arts, area, ppi, options.smooth,
                                                  options.alignToGrid, planes))
      return e;
    ArtRef a;
    if (HostErr e = raster::newInkPlanesArt(m, d, planes, static_cast<doc::PaintOrder>(paintOrder),
                                            refOf<ArtRef>(prep), a))
      return e;
    *out = handleOf<HostArtHandle>(a);
    return hosterr::kNoError;
  }
  // The plain case: one picture in the chosen space, whose pixels are moved into the new art. The
  // art goes into the document of the set's first art.
  if (HostErr e = raster::rasterize(m, *arts, area, ppi, space, img, options)) return e;
  ArtRef a;
  if (HostErr e =
          raster::newRasterArt(m, m.documentOf(arts->front()), std::move(img),
                               static_cast<doc::PaintOrder>(paintOrder), refOf<ArtRef>(prep), a))
    return e;
  *out = handleOf<HostArtHandle>(a);
  return hosterr::kNoError;
}

// The unnamed last parameter is accepted and not used.
HostErr rasterize(HostArtSet set, const HostRasterizeSettings* settings, const HostRealRect* bounds,
                  int16_t paintOrder, HostArtHandle prep, HostArtHandle* raster, void*) {
  return logged("rasterize suite", "rasterize",
                rasterizeSet(set, settings, bounds, paintOrder, prep, raster));
}

HostErr rasterizeWithPadding(HostArtSet set, const HostRasterizeSettings* settings,
                             const HostRealRect* bounds, int16_t paintOrder, HostArtHandle prep,
                             HostArtHandle* raster, void*, double padding) {
  // Written as a negated comparison because NaN compares false with everything: `padding < 0`
  // would let it pass. The second test turns away infinity.
  if (!(padding >= 0) || !std::isfinite(padding))
    return logged("rasterize suite", "rasterize with padding", hosterr::kBadParameter);
  return logged("rasterize suite", "rasterize with padding",
                rasterizeSet(set, settings, bounds, paintOrder, prep, raster, padding));
}

// Answers the area rasterizeSet would use with no bounds, no padding and no stroke option: strokes
// count as the document's preference says.
HostErr computeArtBounds(HostArtSet set, HostRealRect* bounds) {
  Model& m = model();
  const std::vector<ArtRef>* arts = m.artSet(refOf<doc::SetRef>(set));
  if (!arts || arts->empty() || !bounds)
    return logged("rasterize suite", "compute art bounds", hosterr::kBadParameter);
  doc::Rect area;
  if (HostErr e = unionBounds(m, *arts, area))
    return logged("rasterize suite", "compute art bounds", e);
  *bounds = {area.left, area.top, area.right, area.bottom};
  return logged("rasterize suite", "compute art bounds", hosterr::kNoError);
}

// Rasterizes the current document and not a set. The result is an N-channel raster of its plates
// when the option asks for it, and otherwise a plain CMYK raster.
HostErr documentPlanes(const HostRasterizeSettings* settings, const HostRealRect* bounds,
                       int16_t paintOrder, HostArtHandle prep, HostArtHandle* out) {
  Model& m = model();
  const doc::DocRef d = m.currentDocument();
  constexpr int32_t kCarriedOut =
      hostraster::kRasterizeOffGrid | hostraster::kRasterizeDocumentNChannel;
  if (!d || !settings || !out || settings->resolution < 0) return hosterr::kBadParameter;
  // The inks of a document are process and spot plates, so types other than CMYK are refused, as
  // are options beyond the two carried out here.
  if (settings->type != hostraster::kRasterizeCMYK || (settings->options & ~kCarriedOut))
    return hosterr::kUnimplemented;
  doc::Rect area;
  if (bounds) {
    area = {bounds->left, bounds->top, bounds->right, bounds->bottom};
  } else {
    // Without bounds, the area is that of the visible art. Hidden layers and hidden art are left
    // out so that they do not widen it.
    std::vector<ArtRef> arts;
    doc::ArtWalk walk(m);
    for (doc::LayerRef l : m.layers(d)) {
      const ArtRef g = m.layerGroup(l);
      if (walk.attrs(g) & doc::attr::kHidden) continue;
      for (ArtRef c = walk.first(g); c; c = walk.next(c))
        if (!(walk.attrs(c) & doc::attr::kHidden)) arts.push_back(c);
    }
    if (HostErr e = unionBounds(m, arts, area)) return e;
    if (area.empty()) return hosterr::kBadParameter;  // nothing to show
  }
  raster::InkPlanes planes;
  const double ppi = settings->resolution > 0 ? settings->resolution : 72;
  if (HostErr e = raster::rasterizeInkPlanes(
          m, d, area, ppi, settings->antialiasing >= hostraster::kSmoothFrom,
          !(settings->options & hostraster::kRasterizeOffGrid), planes))
    return e;
  ArtRef a;
  if (settings->options & hostraster::kRasterizeDocumentNChannel) {
    if (HostErr e = raster::newInkPlanesArt(m, d, planes, static_cast<doc::PaintOrder>(paintOrder),
                                            refOf<ArtRef>(prep), a))
      return e;
  } else {
    // A plain CMYK raster has room for four inks. A document with another number of plates is
    // refused, and no plate is dropped without notice.
    if (planes.plates.size() != 4) return hosterr::kUnimplemented;
    raster::Image img;
    img.width = planes.width;
    img.height = planes.height;
    img.space = hostcolor::kCMYK;
    img.channels = 4;
    img.bounds = planes.bounds;
    img.matrix = planes.matrix;
    const size_t count = static_cast<size_t>(img.width) * img.height;
    // The planes hold one ink each, while a raster holds a pixel's inks side by side. Ink k of
    // pixel i goes to i * 4 + k, so plate 1 of pixel 2 lands at byte 9.
    img.pixels.resize(count * 4);
    for (size_t i = 0; i < count; ++i)
      for (int k = 0; k < 4; ++k) img.pixels[i * 4 + k] = planes.ink[k][i];
    if (HostErr e = raster::newRasterArt(
            m, d, std::move(img), static_cast<doc::PaintOrder>(paintOrder), refOf<ArtRef>(prep), a))
      return e;
  }
  *out = handleOf<HostArtHandle>(a);
  return hosterr::kNoError;
}

HostErr rasterizeDocument(const HostRasterizeSettings* settings, const HostRealRect* bounds,
                          int16_t paintOrder, HostArtHandle prep, HostArtHandle* raster, void*) {
  return logged("rasterize suite", "rasterize document",
                documentPlanes(settings, bounds, paintOrder, prep, raster));
}

// Builds a clipped group out of the raster and the set's paths. `moveArt` decides about the paths:
// 1 moves them into the group, 0 leaves them in place and uses copies. Other values are refused.
HostErr maskRaster(HostArtSet set, int32_t moveArt, HostArtHandle raster, HostArtHandle* out) {
  Model& m = model();
  const std::vector<ArtRef>* arts = m.artSet(refOf<doc::SetRef>(set));
  doc::ArtType t{};
  if (!arts || arts->empty() || !out || (moveArt != 0 && moveArt != 1) ||
      m.artType(refOf<ArtRef>(raster), t) != 0 || t != doc::ArtType::Raster)
    return hosterr::kBadParameter;
  // The whole set is checked before anything is made or moved, so a set with unsuitable art leaves
  // the document unchanged. The raster itself may not be one of its own masks.
  for (ArtRef a : *arts) {
    if (HostErr e = m.artType(a, t)) return e;
    if (t != doc::ArtType::Path && t != doc::ArtType::CompoundPath) return doc::err::kWrongType;
    if (a == refOf<ArtRef>(raster)) return hosterr::kBadParameter;
  }
  const ArtRef r = refOf<ArtRef>(raster);
  ArtRef group;
  // The group is made directly above the raster and the raster is then moved into it, so the group
  // takes over the raster's place in the stacking order.
  if (HostErr e = m.newArt(doc::ArtType::Group, doc::PaintOrder::Above, r, group)) return e;
  if (HostErr e = m.reorderArt(r, doc::PaintOrder::InsideOnTop, group)) return e;
  // The clipping paths above the raster, in the set's order from the top down.
  ArtRef below = r;
  for (ArtRef a : *arts) {
    // Stays the set's own art when it is moved; duplicateArt replaces it with the copy otherwise.
    // The clip attribute below thus never touches an original that was meant to stay.
    ArtRef clip = a;
    if (moveArt == 1) {
      if (HostErr e = m.reorderArt(a, doc::PaintOrder::Above, below)) return e;
    } else if (HostErr e = m.duplicateArt(a, doc::PaintOrder::Above, below, clip)) {
      return e;
    }
    if (HostErr e = m.setUserAttrs(clip, doc::attr::kClipMask, doc::attr::kClipMask)) return e;
    below = clip;
  }
  // Comes last, when the raster and the marked paths are already inside the group.
  if (HostErr e = m.setClipped(group, true)) return e;
  *out = handleOf<HostArtHandle>(group);
  return hosterr::kNoError;
}

HostErr createMask(HostArtSet set, int32_t moveArt, HostArtHandle raster, HostArtHandle* group) {
  return logged("rasterize suite", "create mask", maskRaster(set, moveArt, raster, group));
}

const HostRasterizeSuite kRasterize =
    SuiteBuilder<HostRasterizeSuite>()
        .set<&HostRasterizeSuite::Rasterize>(rasterize)
        .set<&HostRasterizeSuite::RasterizeWithPadding>(rasterizeWithPadding)
        .set<&HostRasterizeSuite::ComputeArtBounds>(computeArtBounds)
        .set<&HostRasterizeSuite::RasterizeDocument>(rasterizeDocument)
        .set<&HostRasterizeSuite::CreateMask>(createMask)
        .build();

// ---- AI Placed Suite

#define QX_PL(op, expr) return logged("placed suite", op, (expr))

// The record of live placed art.
HostErr placedRecord(HostArtHandle h, Model::Record& rec) {
  // Looks at the type before reading the record, so the placed suite's functions never work on the
  // record of other art. A failed type lookup answers kBadParameter too.
  doc::ArtType t;
  const ArtRef a = refOf<ArtRef>(h);
  if (model().artType(a, t) || t != doc::ArtType::Placed) return hosterr::kBadParameter;
  return model().record(a, rec);
}

// Null when there is no host state or the handle names no path. The pointer leads into the host's
// own path record, so callers use it at once and do not keep it.
const std::filesystem::path* pathOf(HostFilePath p) {
  State* st = state();
  HostFilePathRec* rec = st ? st->filePath(p) : nullptr;
  return rec ? &rec->path : nullptr;
}

// Writes into the path object the caller already has; no new handle is made. The stored source may
// be relative, and it is handed out as stored.
HostErr getPlacedFilePath(HostArtHandle h, HostFilePath path) {
  Model::Record rec;
  HostErr r = placedRecord(h, rec);
  State* st = state();
  HostFilePathRec* out = st ? st->filePath(path) : nullptr;
  if (!r && !out) r = hosterr::kBadParameter;
  if (!r) out->path = rec.source;
  QX_PL("get placed file path", r);
}

// Checks just the path handle; whether the art can take a file is left to setPlacedFile, whose
// error becomes the result.
HostErr setPlacedFilePath(HostArtHandle h, HostFilePath path) {
  const std::filesystem::path* file = pathOf(path);
  QX_PL("set placed file path",
        file ? raster::setPlacedFile(model(), refOf<ArtRef>(h), *file) : hosterr::kBadParameter);
}

// The placed matrix modules see is the record's matrix with b and c negated (its
// bounding box corners map as the suite's header says).
HostRealMatrix placedMatrix(const doc::Matrix& m) { return {m.a, -m.b, -m.c, m.d, m.tx, m.ty}; }

HostErr getPlacedMatrix(HostArtHandle h, HostRealMatrix* m) {
  Model::Record rec;
  HostErr r = m ? placedRecord(h, rec) : hosterr::kBadParameter;
  if (!r) *m = placedMatrix(rec.matrix);
  QX_PL("get placed matrix", r);
}

HostErr setPlacedMatrix(HostArtHandle h, const HostRealMatrix* m) {
  Model::Record rec;
  HostErr r = m ? placedRecord(h, rec) : hosterr::kBadParameter;
  if (!r) {
    // Negating b and c twice gives back the same numbers, so the one conversion serves both ways:
    // a module's b of 2 is stored as -2, and getPlacedMatrix answers 2 again.
    const HostRealMatrix x = placedMatrix({m->a, m->b, m->c, m->d, m->tx, m->ty});
    rec.matrix = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    r = model().setRecord(refOf<ArtRef>(h), rec);
  }
  QX_PL("set placed matrix", r);
}

// The box is the record's extent, before the matrix is applied.
HostErr getPlacedBoundingBox(HostArtHandle h, HostRealRect* bounds) {
  Model::Record rec;
  HostErr r = bounds ? placedRecord(h, rec) : hosterr::kBadParameter;
  if (!r) *bounds = {rec.extent.left, rec.extent.top, rec.extent.right, rec.extent.bottom};
  QX_PL("get placed bounding box", r);
}

// The art is made first because setPlacedFile needs something to attach the file to.
HostErr placeFile(HostFilePath path, int16_t paintOrder, HostArtHandle prep,
                  HostArtHandle* placed) {
  const std::filesystem::path* file = pathOf(path);
  HostErr r = file && placed ? hosterr::kNoError : hosterr::kBadParameter;
  ArtRef a;
  if (!r)
    r = model().newArtIn(model().currentDocument(), doc::ArtType::Placed,
                         static_cast<doc::PaintOrder>(paintOrder), refOf<ArtRef>(prep), a);
  // The assignment inside the condition is meant: `r` takes the file's error and keeps it, while
  // the art made for it is removed again.
  if (!r && (r = raster::setPlacedFile(model(), a, *file))) model().disposeArt(a);
  if (!r) *placed = handleOf<HostArtHandle>(a);
  QX_PL("place file", r);
}

// Replaces placed art by a raster with the same pixels, place, style, note and dictionary. The
// placed art is disposed of last, so a failure while the raster is being made leaves it in the
// document.
HostErr makePlacedArtNative(HostArtHandle h, HostArtHandle* out) {
  Model& m = model();
  const ArtRef a = refOf<ArtRef>(h);
  Model::Record rec;
  HostErr r = out ? placedRecord(h, rec) : hosterr::kBadParameter;
  // Shares the record's pixels without copying them. The pointer is null when the file has not
  // been read, and also when the record could not be.
  std::shared_ptr<const Bitmap> pixels = rec.bitmap;
  if (!r && !pixels) {
    // A linked file not read yet: its pixels now.
    std::filesystem::path file = rec.source;
    // A relative source is taken from the folder of the art's document, not from the working
    // directory.
    if (file.is_relative()) file = m.documentFile(m.documentOf(a)).parent_path() / file;
    Bitmap b;
    r = rec.source.empty() ? hosterr::kFileError : raster::readImageFile(file, b);
    if (!r) pixels = std::make_shared<const Bitmap>(std::move(b));
  }
  ArtRef made;
  // Made directly above the placed art, so it stands in the same place once that art is gone.
  if (!r) r = m.newArtIn(m.documentOf(a), doc::ArtType::Raster, doc::PaintOrder::Above, a, made);
  if (!r) {
    // The pixels keep their place: the raster's pixel extent goes onto the placed box.
    Model::Record next;
    r = m.record(made, next);
    const doc::Rect& box = rec.extent;
    const double w = pixels->width, ht = pixels->height;
    next.width = pixels->width;
    next.height = pixels->height;
    // The raster's extent is in pixels with y growing upwards, so its rows run down from 0 to -ht.
    next.extent = {0, 0, w, -ht};
    // Scales and moves the pixels onto the placed box, then applies the placed matrix. For 20 by
    // 10 pixels and a box of left 10, top 60, right 50, bottom 40, the scales are 2 and 2, and the
    // corner 20, -10 lands on 50, 40.
    next.matrix = doc::Matrix{(box.right - box.left) / w,  0,        0,
                              (box.top - box.bottom) / ht, box.left, box.top}
                      .then(rec.matrix);
    next.bitmap = pixels;
    doc::Style style;
    // The first check of `r` since the new record was read, so a failed read skips this and the
    // copying below.
    if (!r) r = m.setRecord(made, next);
    // A style, note or dictionary that cannot be read is passed over and the conversion goes on. A
    // failure to write one to the raster does stop it.
    if (!r && m.style(a, style) == 0) r = m.setStyle(made, style);
    std::string note;
    if (!r && m.note(a, note) == 0) r = m.setNote(made, note);
    doc::DictRef from, to;
    // Each dictionary that was obtained is released again, also when copying the entries failed.
    if (!r && m.artDictionary(a, from) == 0) {
      if (m.artDictionary(made, to) == 0) {
        r = m.copyEntries(from, to);
        m.release(to);
      }
      m.release(from);
    }
    // A half-finished raster is removed, so the caller finds the placed art alone, as before.
    if (r) m.disposeArt(made);
  }
  if (!r) r = m.disposeArt(a);
  if (!r) *out = handleOf<HostArtHandle>(made);
  QX_PL("make placed art native", r);
}

const HostPlacedSuite kPlaced =
    SuiteBuilder<HostPlacedSuite>()
        .set<&HostPlacedSuite::GetPlacedFilePath>(getPlacedFilePath)
        .set<&HostPlacedSuite::SetPlacedFilePath>(setPlacedFilePath)
        .set<&HostPlacedSuite::GetPlacedMatrix>(getPlacedMatrix)
        .set<&HostPlacedSuite::SetPlacedMatrix>(setPlacedMatrix)
        .set<&HostPlacedSuite::GetPlacedBoundingBox>(getPlacedBoundingBox)
        .set<&HostPlacedSuite::PlaceFile>(placeFile)
        .set<&HostPlacedSuite::MakePlacedArtNative>(makePlacedArtNative)
        .build();

}  // namespace

// Hands the host the addresses of the four static tables; no copies are made here, and the tables
// stay valid for as long as the program runs.
void installRasterSuites(Host& host) {
  offer(host, &kRaster);
  offer(host, &kRasterize);
  offer(host, &kPlaced);
  offer(host, &kColorSpace);
}

}  // namespace qxhost::detail
