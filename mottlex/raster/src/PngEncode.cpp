#include "mottlex/raster/PngEncode.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace mottlex {

namespace {

// Filtered bytes coded with one set of Huffman codes; the codes cost about 100 bytes a block
// and a table of pairs of codes of 256 KiB to make.
constexpr size_t kBlockBytes = size_t{1} << 20;
constexpr size_t kLiterals = 257;  // the byte values and the end of the block
// Byte codes of at most 13 bits (deflate allows 15) let two pairs go in between two stores
// and a pair's codes and length fit in 32 bits; on noisy textures the longer codes they
// would want save under 2 %.
constexpr unsigned kLiteralLimit = 13;
constexpr unsigned kLengthCodeLimit = 7;

// Code lengths of at most `limit` bits for a Huffman code of the counts (0 for symbols not
// counted); at least two symbols get a code, so that the code is complete as inflaters
// require.
void huffmanLengths(const uint32_t* counts, size_t n, unsigned limit, uint8_t* lengths) {
  std::fill(lengths, lengths + n, uint8_t{0});
  std::vector<std::pair<uint32_t, uint32_t>> used;  // count, symbol
  for (size_t i = 0; i < n; ++i)
    if (counts[i] != 0) used.emplace_back(counts[i], static_cast<uint32_t>(i));
  for (size_t i = 0; used.size() < 2 && i < n; ++i)
    if (counts[i] == 0) used.emplace_back(1, static_cast<uint32_t>(i));
  if (used.size() == 2) {
    lengths[used[0].second] = lengths[used[1].second] = 1;
    return;
  }
  std::sort(used.begin(), used.end());
  // Minimum-redundancy lengths in place over the counts in rising order (Moffat and
  // Katajainen): afterwards a[i] is the length of the i-th rarest symbol.
  const int m = static_cast<int>(used.size());
  std::vector<uint32_t> a(used.size());
  for (int i = 0; i < m; ++i) a[i] = used[i].first;
  a[0] += a[1];
  int root = 0, leaf = 2;
  for (int next = 1; next < m - 1; ++next) {
    if (leaf >= m || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = static_cast<uint32_t>(next);
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= m || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = static_cast<uint32_t>(next);
    } else {
      a[next] += a[leaf++];
    }
  }
  a[m - 2] = 0;
  for (int next = m - 3; next >= 0; --next) a[next] = a[a[next]] + 1;
  int available = 1, usedNodes = 0;
  uint32_t depth = 0;
  root = m - 2;
  int next = m - 1;
  while (available > 0) {
    while (root >= 0 && a[root] == depth) ++usedNodes, --root;
    while (available > usedNodes) a[next--] = depth, --available;
    available = 2 * usedNodes;
    ++depth;
    usedNodes = 0;
  }
  // Longer codes than the limit: cut them to it, then lengthen shorter ones until the code
  // fits again (each step takes one code's worth of room at the limit).
  std::array<uint32_t, 32> count{};
  for (int i = 0; i < m; ++i) ++count[std::min<uint32_t>(a[i], limit)];
  uint64_t room = 0;
  for (unsigned len = 1; len <= limit; ++len) room += uint64_t{count[len]} << (limit - len);
  while (room > (uint64_t{1} << limit)) {
    --count[limit];
    for (unsigned len = limit - 1; len > 0; --len)
      if (count[len] != 0) {
        --count[len];
        count[len + 1] += 2;
        break;
      }
    --room;
  }
  // The commonest symbols take the shortest codes.
  int symbol = m;
  for (unsigned len = 1; len <= limit; ++len)
    for (uint32_t k = 0; k < count[len]; ++k)
      lengths[used[--symbol].second] = static_cast<uint8_t>(len);
}

// Canonical codes of the lengths, bit-reversed for a writer that fills bytes from their low
// bit.
void canonicalCodes(const uint8_t* lengths, size_t n, uint16_t* codes) {
  std::array<uint32_t, 16> count{}, next{};
  for (size_t i = 0; i < n; ++i) ++count[lengths[i]];
  count[0] = 0;
  uint32_t code = 0;
  for (unsigned bits = 1; bits < 16; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  for (size_t i = 0; i < n; ++i) {
    const unsigned len = lengths[i];
    if (len == 0) {
      codes[i] = 0;
      continue;
    }
    uint32_t c = next[len]++, reversed = 0;
    for (unsigned b = 0; b < len; ++b, c >>= 1) reversed = (reversed << 1) | (c & 1);
    codes[i] = static_cast<uint16_t>(reversed);
  }
}

// A deflate stream written from the low bit of each byte up, into `out` from `start` on.
class BitSink {
 public:
  BitSink(std::vector<uint8_t>& out, size_t start) : out_(out), at_(start) {}
  // Room for `bytes` more bytes of output.
  void reserve(size_t bytes) {
    if (out_.size() - at_ < bytes + 16) out_.resize(std::max(out_.size() * 2, at_ + bytes + 16));
  }
  void put(uint32_t value, unsigned bits) {
    acc_ |= uint64_t{value} << count_;
    count_ += bits;
    if (count_ >= 32) {
      for (int b = 0; b < 4; ++b) out_[at_++] = static_cast<uint8_t>(acc_ >> (8 * b));
      acc_ >>= 32;
      count_ -= 32;
    }
  }
  // The bytes coded two at a time by `pairs` (indexed by the first byte plus 256 times the
  // second): the two codes in the low 26 bits, their length above. Two pairs of at most
  // 26 bits go in between two stores of the whole accumulator, which leave fewer than 8 bits
  // in it; the stores run up to 8 bytes ahead (reserve's margin). `single` codes a last odd
  // byte the same way.
  void putBytes(const uint8_t* data, size_t n, const uint32_t* pairs, const uint32_t* single) {
    static_assert(7 + 4 * kLiteralLimit < 64);
    uint64_t acc = acc_;
    unsigned count = count_;
    uint8_t* dst = out_.data() + at_;
    auto store = [&] {
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(dst, &acc, 8);
      } else {
        for (int b = 0; b < 8; ++b) dst[b] = static_cast<uint8_t>(acc >> (8 * b));
      }
      dst += count >> 3;
      acc >>= count & ~7u;  // fewer than 64: at most 7 + 4 x 13 bits, or 31 on entry
      count &= 7;
    };
    store();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const uint32_t e0 = pairs[data[i] | data[i + 1] << 8];
      const uint32_t e1 = pairs[data[i + 2] | data[i + 3] << 8];
      const unsigned c1 = count + (e0 >> 26);
      acc |= uint64_t{e0 & 0x3FFFFFF} << count | uint64_t{e1 & 0x3FFFFFF} << c1;
      count = c1 + (e1 >> 26);
      store();
    }
    for (; i < n; ++i) {
      const uint32_t e = single[data[i]];
      acc |= uint64_t{e & 0x3FFFFFF} << count;
      count += e >> 26;
      store();
    }
    at_ = static_cast<size_t>(dst - out_.data());
    acc_ = acc;
    count_ = count;
  }
  // Zero bits up to the next byte, and every whole byte out.
  void align() {
    count_ = (count_ + 7) & ~7u;
    while (count_ > 0) {
      out_[at_++] = static_cast<uint8_t>(acc_);
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  void rawBytes(const uint8_t* data, size_t n) {
    std::memcpy(out_.data() + at_, data, n);
    at_ += n;
  }
  size_t at() const { return at_; }
  // A place in the stream to come back to: what follows it is written again.
  struct Mark {
    size_t at;
    uint64_t acc;
    unsigned count;
  };
  Mark mark() const { return Mark{at_, acc_, count_}; }
  uint64_t bitsSince(const Mark& m) const { return (at_ - m.at) * 8 + count_ - m.count; }
  void rewind(const Mark& m) {
    at_ = m.at;
    acc_ = m.acc;
    count_ = m.count;
  }

 private:
  std::vector<uint8_t>& out_;
  size_t at_;
  uint64_t acc_ = 0;
  unsigned count_ = 0;
};

void storedBlocks(BitSink& sink, const uint8_t* data, size_t n, bool last) {
  do {
    const size_t piece = std::min<size_t>(n, 65535);
    sink.reserve(piece + 8);
    sink.put(last && piece == n ? 1 : 0, 1);
    sink.put(0, 2);
    sink.align();
    const uint8_t head[4] = {static_cast<uint8_t>(piece), static_cast<uint8_t>(piece >> 8),
                             static_cast<uint8_t>(~piece), static_cast<uint8_t>(~piece >> 8)};
    sink.rawBytes(head, 4);
    sink.rawBytes(data, piece);
    data += piece;
    n -= piece;
  } while (n > 0);
}

// One block of bytes: Huffman codes of its own byte counts, or stored when that is smaller.
void codeBlock(BitSink& sink, const uint8_t* data, size_t n, bool last) {
  // The codes come from a sample, the first 64 of every 256 bytes, with every byte value
  // counted once more so that each has a code; eight counts interleaved, so that a byte
  // repeated at a pixel's distance (a flat channel) does not wait on one counter.
  std::array<std::array<uint32_t, 256>, 8> partial{};
  size_t i = 0;
  for (; i + 256 <= n; i += 256)
    for (size_t j = 0; j < 64; j += 8)
      for (size_t k = 0; k < 8; ++k) ++partial[k][data[i + j + k]];
  for (; i < n; ++i) ++partial[0][data[i]];
  std::array<uint32_t, kLiterals> counts{};
  for (size_t v = 0; v < 256; ++v) {
    counts[v] = 1;
    for (size_t k = 0; k < 8; ++k) counts[v] += partial[k][v];
  }
  counts[256] = 1;
  std::array<uint8_t, kLiterals + 2> lengths{};  // the byte codes, then two distance codes
  huffmanLengths(counts.data(), kLiterals, kLiteralLimit, lengths.data());
  lengths[kLiterals] = lengths[kLiterals + 1] = 1;  // two distance codes, never used
  std::array<uint16_t, kLiterals> codes{};
  canonicalCodes(lengths.data(), kLiterals, codes.data());

  // The code lengths themselves coded, one symbol each (no repeat codes).
  std::array<uint32_t, 19> lengthCounts{};
  for (const uint8_t len : lengths) ++lengthCounts[len];
  std::array<uint8_t, 19> lengthLengths{};
  huffmanLengths(lengthCounts.data(), 19, kLengthCodeLimit, lengthLengths.data());
  std::array<uint16_t, 19> lengthCodes{};
  canonicalCodes(lengthLengths.data(), 19, lengthCodes.data());
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
  unsigned orderCount = 19;
  while (orderCount > 4 && lengthLengths[kOrder[orderCount - 1]] == 0) --orderCount;

  // The sample's cost scaled to the block; stored when that is not clearly smaller. The
  // room reserved below is for every byte at the longest code.
  uint64_t sampled = 0, sampleBits = 0;
  for (size_t v = 0; v < 256; ++v) {
    sampled += counts[v] - 1;
    sampleBits += uint64_t{counts[v] - 1} * lengths[v];
  }
  const uint64_t estimate = sampled == 0 ? 8 * n : sampleBits * n / sampled;
  if (estimate >= 8 * n - n / 32) return storedBlocks(sink, data, n, last);
  const uint64_t bits =
      3 + 5 + 5 + 4 + 3 * 19 + 7 * lengths.size() + uint64_t{kLiteralLimit} * (n + 1);
  sink.reserve(static_cast<size_t>(bits / 8) + 8);
  const BitSink::Mark start = sink.mark();
  sink.put(last ? 1 : 0, 1);
  sink.put(2, 2);  // dynamic Huffman codes
  sink.put(static_cast<uint32_t>(kLiterals - 257), 5);
  sink.put(2 - 1, 5);
  sink.put(orderCount - 4, 4);
  for (unsigned k = 0; k < orderCount; ++k) sink.put(lengthLengths[kOrder[k]], 3);
  for (const uint8_t len : lengths) sink.put(lengthCodes[len], lengthLengths[len]);
  std::array<uint32_t, 256> single{};
  for (size_t v = 0; v < 256; ++v) single[v] = codes[v] | uint32_t{lengths[v]} << 26;
  std::vector<uint32_t> pairs(65536);
  for (size_t b = 0; b < 256; ++b)
    for (size_t a = 0; a < 256; ++a)
      pairs[a | b << 8] = (codes[a] | uint32_t{codes[b]} << lengths[a]) |
                          static_cast<uint32_t>(lengths[a] + lengths[b]) << 26;
  sink.putBytes(data, n, pairs.data(), single.data());
  sink.put(codes[256], lengths[256]);
  // A sample unlike the rest of the block can make the codes cost more than the bytes.
  if (sink.bitsSince(start) > 8 * (n + 5 * ((n + 65534) / 65535)) + 8) {
    sink.rewind(start);
    storedBlocks(sink, data, n, last);
  }
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t crcOf(const uint8_t* data, size_t size) { return libdeflate_crc32(0, data, size); }

// A chunk: length, type, data and the CRC of type and data.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size != 0) out.insert(out.end(), data, data + size);
  put32(out, crcOf(out.data() + start, size + 4));
}

// Each row's filter byte (1, Sub) and its samples less the samples a pixel to the left.
template <unsigned Channels>
void subRows(const uint8_t* __restrict pixels, size_t rowBytes, size_t rows,
             uint8_t* __restrict out) {
  for (size_t r = 0; r < rows; ++r, pixels += rowBytes, out += rowBytes + 1) {
    out[0] = 1;
    for (size_t i = 0; i < Channels && i < rowBytes; ++i) out[1 + i] = pixels[i];
    for (size_t i = Channels; i < rowBytes; ++i)
      out[1 + i] = static_cast<uint8_t>(pixels[i] - pixels[i - Channels]);
  }
}

bool keywordAllowed(const std::string& keyword) {
  return !keyword.empty() && keyword.size() <= 79 && keyword.find('\0') == std::string::npos;
}

}  // namespace

std::vector<uint8_t> encodePngFast(const uint8_t* pixels, uint32_t width, uint32_t height,
                                   unsigned channels, const std::vector<PngTextChunk>& texts) {
  if (pixels == nullptr || width == 0 || height == 0 || width > 0x7FFFFFFFu ||
      height > 0x7FFFFFFFu || channels < 1 || channels > 4)
    return {};
  for (const PngTextChunk& t : texts)
    if (!keywordAllowed(t.keyword) || (!t.international && t.text.find('\0') != std::string::npos))
      return {};
  const size_t rowBytes = size_t{width} * channels;
  if (rowBytes / channels != width || rowBytes + 1 > (size_t{1} << 40) / height) return {};

  static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  std::vector<uint8_t> png(kSignature, kSignature + 8);
  static constexpr uint8_t kColourTypes[5] = {0, 0, 4, 2, 6};
  const uint8_t header[13] = {static_cast<uint8_t>(width >> 24),
                              static_cast<uint8_t>(width >> 16),
                              static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(width),
                              static_cast<uint8_t>(height >> 24),
                              static_cast<uint8_t>(height >> 16),
                              static_cast<uint8_t>(height >> 8),
                              static_cast<uint8_t>(height),
                              8,
                              kColourTypes[channels],
                              0,
                              0,
                              0};
  chunk(png, "IHDR", header, sizeof header);

  // The zlib stream, written in place after an image data chunk's length and type: the
  // header for the fastest level, blocks of whole filtered rows, the Adler-32 of the
  // filtered bytes. Room for all of it stored, so that the buffer never grows.
  const size_t rowsABlock = std::max<size_t>(1, kBlockBytes / (rowBytes + 1));
  const size_t total = (rowBytes + 1) * height;
  const size_t blocks = (height + rowsABlock - 1) / rowsABlock;
  const size_t idat = png.size();
  png.resize(idat + 8 + total + 5 * (total / 65535 + blocks) + 16 * blocks + 64);
  BitSink sink(png, idat + 8);
  sink.put(0x78, 8);
  sink.put(0x01, 8);
  std::vector<uint8_t> filtered(rowsABlock * (rowBytes + 1));
  uint32_t adler = 1;
  for (size_t y = 0; y < height; y += rowsABlock) {
    const size_t rows = std::min<size_t>(rowsABlock, height - y);
    const uint8_t* src = pixels + y * rowBytes;
    switch (channels) {
      case 1: subRows<1>(src, rowBytes, rows, filtered.data()); break;
      case 2: subRows<2>(src, rowBytes, rows, filtered.data()); break;
      case 3: subRows<3>(src, rowBytes, rows, filtered.data()); break;
      default: subRows<4>(src, rowBytes, rows, filtered.data()); break;
    }
    const size_t n = rows * (rowBytes + 1);
    adler = libdeflate_adler32(adler, filtered.data(), n);
    codeBlock(sink, filtered.data(), n, y + rows == height);
  }
  sink.align();
  sink.reserve(4);
  const uint8_t tail[4] = {static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
                           static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)};
  sink.rawBytes(tail, 4);
  const size_t streamSize = sink.at() - idat - 8;
  png.resize(sink.at());
  if (streamSize <= 0x7FFFFFFFu) {
    for (int b = 0; b < 4; ++b) png[idat + b] = static_cast<uint8_t>(streamSize >> (24 - 8 * b));
    std::memcpy(png.data() + idat + 4, "IDAT", 4);
    put32(png, crcOf(png.data() + idat + 4, streamSize + 4));
  } else {
    // Over a chunk's largest size: several image data chunks.
    const std::vector<uint8_t> stream(png.begin() + static_cast<std::ptrdiff_t>(idat + 8),
                                      png.end());
    png.resize(idat);
    for (size_t at = 0; at < streamSize;) {
      const size_t step = std::min<size_t>(streamSize - at, size_t{1} << 30);
      chunk(png, "IDAT", stream.data() + at, step);
      at += step;
    }
  }
  for (const PngTextChunk& t : texts) {
    std::string data = t.keyword + '\0';
    if (t.international) data += std::string(2, '\0') + '\0' + t.keyword + '\0';
    data += t.text;
    chunk(png, t.international ? "iTXt" : "tEXt", reinterpret_cast<const uint8_t*>(data.data()),
          data.size());
  }
  chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace mottlex
