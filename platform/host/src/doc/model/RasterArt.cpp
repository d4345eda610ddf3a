// Raster art's pixels (qxhost/RasterRecord.h): made blank, read, replaced whole, and changed
// in place.
#include <memory>
#include <mutex>
#include <vector>

#include "doc/model/ModelImpl.h"
#include "host/ColorSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Placed.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::raster {

using doc::ArtRef;
using doc::ArtType;
using doc::Model;

namespace {

bool isOfType(const Model& m, ArtRef a, ArtType type) {
  ArtType t;
  return m.artType(a, t) == hosterr::kNoError && t == type;
}
bool isRaster(const Model& m, ArtRef a) { return isOfType(m, a, ArtType::Raster); }

// New pixels for raster art, with the record's size and extent to match.
HostErr installBitmap(Model& m, ArtRef a, std::shared_ptr<Bitmap> b) {
  Model::Record rec;
  if (HostErr e = m.record(a, rec)) return e;
  rec.width = b->width;
  rec.height = b->height;
  rec.extent = {0, 0, static_cast<double>(b->width), -static_cast<double>(b->height)};
  rec.bitmap = std::move(b);
  return m.setRecord(a, rec);
}

// The pixel memory of blank bitmaps made here, once their last holder lets them go, kept
// for the next new raster: a block this large goes back to the system when it is freed, and
// a new one of its size is then mapped and faulted in page by page as it is first written.
// Blocks under a megabyte are left to the allocator (which reuses those itself); at most
// four blocks and 256 MiB in all are kept, the oldest let go first.
class KeptPixels {
 public:
  // A block holding at least n bytes (at most twice that), or an empty one.
  std::vector<uint8_t> take(size_t n) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
      if (it->capacity() >= n && it->capacity() / 2 <= n) {
        std::vector<uint8_t> block = std::move(*it);
        blocks_.erase(it);
        bytes_ -= block.capacity();
        return block;
      }
    return {};
  }
  void give(std::vector<uint8_t>&& block) {
    const size_t size = block.capacity();
    if (size < kLeastBytes || size > kMostBytes) return;
    block.clear();
    std::lock_guard<std::mutex> hold(mutex_);
    while (!blocks_.empty() && (blocks_.size() >= kMostBlocks || bytes_ + size > kMostBytes)) {
      bytes_ -= blocks_.front().capacity();
      blocks_.erase(blocks_.begin());
    }
    bytes_ += size;
    blocks_.push_back(std::move(block));
  }

 private:
  static constexpr size_t kLeastBytes = size_t{1} << 20, kMostBytes = size_t{256} << 20;
  static constexpr size_t kMostBlocks = 4;
  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> blocks_;
  size_t bytes_ = 0;
};

KeptPixels& keptPixels() {
  static KeptPixels* kept = new KeptPixels;  // outlives every bitmap, those freed at exit too
  return *kept;
}

// A bitmap of `bytes` bytes all `blank`, its memory given back to the kept blocks at the end.
std::shared_ptr<Bitmap> blankBitmap(size_t bytes, uint8_t blank) {
  std::shared_ptr<Bitmap> b(new Bitmap, [](Bitmap* gone) {
    keptPixels().give(std::move(gone->bytes));
    delete gone;
  });
  b->bytes = keptPixels().take(bytes);
  b->bytes.assign(bytes, blank);
  return b;
}

}  // namespace

HostErr setRasterSize(Model& m, ArtRef a, int width, int height, int32_t space, uint32_t flags) {
  const int channels = hostcolor::componentCount(space);
  if (!isRaster(m, a) || space == hostcolor::kLab || channels == 0 || width < 1 || height < 1 ||
      width > 16384 || height > 16384)
    return hosterr::kBadParameter;
  const bool alpha = space == hostcolor::kAlphaRGB || space == hostcolor::kAlphaCMYK ||
                     space == hostcolor::kAlphaGrey;
  // Transparent with alpha; paper white without: full RGB, no ink.
  const uint8_t blank = !alpha && space == hostcolor::kRGB ? 255 : 0;
  std::shared_ptr<Bitmap> b = blankBitmap(static_cast<size_t>(width) * height * channels, blank);
  b->space = space;
  b->channels = channels;
  b->width = width;
  b->height = height;
  b->flags = flags;
  return installBitmap(m, a, std::move(b));
}

HostErr setNChannelRasterSize(Model& m, ArtRef a, int width, int height, int inkCount, bool alpha,
                              uint32_t flags, bool separation) {
  const int channels = inkCount + (alpha ? 1 : 0);
  if (!isRaster(m, a) || inkCount < 1 || channels > 8 || width < 1 || height < 1 || width > 16384 ||
      height > 16384 || (separation && inkCount != 1))
    return hosterr::kBadParameter;
  std::shared_ptr<Bitmap> b = blankBitmap(static_cast<size_t>(width) * height * channels, 0);
  b->space =
      separation ? (alpha ? kAlphaSeparation : kSeparation) : (alpha ? kAlphaNChannel : kNChannel);
  b->channels = channels;
  b->width = width;
  b->height = height;
  b->flags = flags;
  b->inks.assign(static_cast<size_t>(inkCount), Ink{});
  return installBitmap(m, a, std::move(b));
}

HostErr setRasterInks(Model& m, ArtRef a, std::vector<Ink> inks) {
  const Bitmap* now = rasterBitmap(m, a);
  if (!now || !now->nChannel() || inks.size() != now->inks.size()) return hosterr::kBadParameter;
  Bitmap b = *now;
  b.inks = std::move(inks);
  return setRasterBitmap(m, a, std::move(b));
}

const Bitmap* rasterBitmap(const Model& m, ArtRef a) {
  Model::Record rec;
  if (!isRaster(m, a) || m.record(a, rec)) return nullptr;
  // The record's copy shares the art's bitmap, which lives as long as the art keeps it.
  return rec.bitmap.get();
}

HostErr setRasterBitmap(Model& m, ArtRef a, Bitmap b) {
  Model::Record rec;
  if (!isRaster(m, a) || m.record(a, rec) || !rec.bitmap) return hosterr::kBadParameter;
  const Bitmap& now = *rec.bitmap;
  if (b.width != now.width || b.height != now.height || b.space != now.space ||
      b.channels != now.channels || b.bytes.size() != now.bytes.size() ||
      b.inks.size() != now.inks.size())
    return hosterr::kBadParameter;
  rec.bitmap = std::make_shared<const Bitmap>(std::move(b));
  return m.setRecord(a, rec);
}

uint8_t* rasterBytesToChange(Model& m, ArtRef a) {
  if (!isRaster(m, a)) return nullptr;
  doc::ArtRec* art = m.impl().arts.find(a);
  std::shared_ptr<const Bitmap>& held = art->rec.bitmap;
  if (!held) return nullptr;
  // Shared with a copy of the art or an undo step: those keep the bitmap, the art takes a
  // copy of its own.
  if (held.use_count() > 1) held = std::make_shared<const Bitmap>(*held);
  doc::touchArt(m.impl(), a.index);
  // The bytes live in the vector's own store, never const, whatever the bitmap is.
  return const_cast<uint8_t*>(held->bytes.data());
}

HostErr setPlacedFile(Model& m, ArtRef a, const std::filesystem::path& file) {
  Model::Record rec;
  if (!isOfType(m, a, ArtType::Placed) || m.record(a, rec)) return hosterr::kBadParameter;
  Bitmap b;
  if (HostErr e = readImageFile(file, b)) return e;
  rec.source = file.string();
  rec.width = b.width;
  rec.height = b.height;
  rec.extent = {0, 0, static_cast<double>(b.width), -static_cast<double>(b.height)};
  rec.bitmap = std::make_shared<const Bitmap>(std::move(b));
  return m.setRecord(a, rec);
}

}  // namespace qxhost::raster
