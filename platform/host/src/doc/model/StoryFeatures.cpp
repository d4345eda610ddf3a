// A story's character features with a gap where the last edit was (qxhost/Text.h).
#include <algorithm>
#include <stdexcept>

#include "qxhost/Text.h"

namespace qxhost::text {

// Copies hold the features alone, without the gap.
CharFeatureList::CharFeatureList(const CharFeatureList& o) : buf_(o.begin(), o.end()) {}

CharFeatureList::CharFeatureList(CharFeatureList&& o) noexcept
    : buf_(std::move(o.buf_)), gapStart_(o.gapStart_), gapLen_(o.gapLen_) {
  o.buf_.clear();
  o.gapStart_ = o.gapLen_ = 0;
}

CharFeatureList& CharFeatureList::operator=(const CharFeatureList& o) {
  if (this != &o) assign(o.begin(), o.end());
  return *this;
}

CharFeatureList& CharFeatureList::operator=(CharFeatureList&& o) noexcept {
  if (this == &o) return *this;
  buf_ = std::move(o.buf_);
  gapStart_ = o.gapStart_;
  gapLen_ = o.gapLen_;
  o.buf_.clear();
  o.gapStart_ = o.gapLen_ = 0;
  return *this;
}

CharFeatureList& CharFeatureList::operator=(std::initializer_list<CharFeatures> l) {
  buf_.assign(l);
  gapStart_ = gapLen_ = 0;
  return *this;
}

CharFeatures& CharFeatureList::at(size_t i) {
  if (i >= size()) throw std::out_of_range("character features");
  return (*this)[i];
}
const CharFeatures& CharFeatureList::at(size_t i) const {
  if (i >= size()) throw std::out_of_range("character features");
  return (*this)[i];
}

void CharFeatureList::clear() {
  buf_.clear();
  gapStart_ = gapLen_ = 0;
}

void CharFeatureList::assign(size_t n, const CharFeatures& f) {
  const CharFeatures look = f;  // `f` may be one of ours
  buf_.assign(n, look);
  gapStart_ = gapLen_ = 0;
}

void CharFeatureList::resize(size_t n, const CharFeatures& f) {
  if (n < size()) erase(begin() + static_cast<std::ptrdiff_t>(n), end());
  else if (n > size()) insert(end(), n - size(), f);
}

// The gap to stand before feature `at`: what lies between moves across it.
void CharFeatureList::moveGap(size_t at) {
  if (gapLen_ == 0) {
    // No gap: nothing moves (a feature moved onto itself would lose what it holds).
  } else if (at < gapStart_) {
    std::move_backward(buf_.begin() + static_cast<std::ptrdiff_t>(at),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLen_));
  } else if (at > gapStart_) {
    std::move(buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLen_),
              buf_.begin() + static_cast<std::ptrdiff_t>(at + gapLen_),
              buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  }
  gapStart_ = at;
}

// Room for n more features at the gap: a new buffer with a gap of half the features beyond
// them, so that growing one feature at a time costs a constant a feature. An empty list gets
// just what it is given: most stories are set once, and a feature is a large block.
void CharFeatureList::widenGap(size_t n) {
  if (gapLen_ >= n) return;
  const size_t count = size();
  const size_t gap = n + count / 2 + std::min<size_t>(count, 8);
  std::vector<CharFeatures> grown(count + gap);
  std::move(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
  std::move(buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLen_), buf_.end(),
            grown.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gap));
  buf_ = std::move(grown);
  gapLen_ = gap;
}

CharFeatureList::iterator CharFeatureList::insert(const_iterator pos, size_t n,
                                                  const CharFeatures& f) {
  const size_t at = pos.index();
  if (n == 0) return {this, at};
  const CharFeatures look = f;  // `f` may be one of ours, which the gap moves
  moveGap(at);
  widenGap(n);
  std::fill_n(buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_), n, look);
  gapStart_ += n;
  gapLen_ -= n;
  return {this, at};
}

CharFeatureList::iterator CharFeatureList::insertMoved(size_t at, std::vector<CharFeatures>& v) {
  if (v.empty()) return {this, at};
  moveGap(at);
  widenGap(v.size());
  std::move(v.begin(), v.end(), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  gapStart_ += v.size();
  gapLen_ -= v.size();
  return {this, at};
}

// The erased features join the gap: the gap first goes to the range (unless it stands in
// it already), then takes it in.
CharFeatureList::iterator CharFeatureList::erase(const_iterator first, const_iterator last) {
  const size_t a = first.index(), b = last.index();
  if (a >= b) return {this, a};
  if (gapStart_ < a || gapStart_ > b) moveGap(a);
  // Now a <= gapStart_ <= b: a .. gapStart_ stand before the gap, gapStart_ .. b after it.
  for (size_t i = a; i < b; ++i) (*this)[i] = CharFeatures{};  // gives back what they hold
  gapLen_ += b - a;
  gapStart_ = a;
  return {this, a};
}

bool CharFeatureList::operator==(const CharFeatureList& o) const {
  return size() == o.size() && std::equal(begin(), end(), o.begin());
}

}  // namespace qxhost::text

// ---- Positions in UTF-16 units --------------------------------------------------------

namespace qxhost::text {
namespace {

constexpr size_t kBlock = 512;  // characters a block, up to twice as many before it splits

size_t pairsIn(const std::u32string& chars, size_t from, size_t to) {
  size_t n = 0;  // a plain count, which the compiler runs many characters at a time
  for (size_t i = from; i < to; ++i) n += chars[i] > 0xffff ? 1 : 0;
  return n;
}

}  // namespace

void Utf16Positions::ensure(const std::u32string& chars) const {
  if (valid_ && length_ == chars.size()) return;
  blocks_.clear();
  length_ = chars.size();
  pairs_ = pairsIn(chars, 0, chars.size());
  if (pairs_ > 0)
    for (size_t at = 0; at < chars.size(); at += kBlock) {
      const size_t to = std::min(chars.size(), at + kBlock);
      blocks_.push_back({to - at, pairsIn(chars, at, to)});
    }
  valid_ = true;
}

// Block k, starting at character `from`, cut into blocks of kBlock characters.
void Utf16Positions::split(const std::u32string& chars, size_t k, size_t from) const {
  const size_t to = from + blocks_[k].length;
  std::vector<Block> parts;
  for (size_t at = from; at < to; at += kBlock) {
    const size_t end = std::min(to, at + kBlock);
    parts.push_back({end - at, pairsIn(chars, at, end)});
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(k), parts.begin(), parts.end());
}

int Utf16Positions::unitsBefore(const std::u32string& chars, int at) const {
  ensure(chars);
  const size_t n = static_cast<size_t>(std::clamp(at, 0, static_cast<int>(chars.size())));
  if (pairs_ == 0) return static_cast<int>(n);
  size_t pos = 0, pairs = 0;
  for (const Block& b : blocks_) {
    if (pos + b.length > n) break;
    pos += b.length;
    pairs += b.pairs;
  }
  return static_cast<int>(n + pairs + pairsIn(chars, pos, n));
}

int Utf16Positions::pointAt(const std::u32string& chars, int units, bool after) const {
  ensure(chars);
  const int n = static_cast<int>(chars.size());
  if (pairs_ == 0) return units <= n ? std::max(units, 0) : -1;
  // Whole blocks that end at or before `units`, then character by character.
  int u = 0, i = 0;
  for (const Block& b : blocks_) {
    const int width = static_cast<int>(b.length + b.pairs);
    if (u + width > units) break;
    u += width;
    i += static_cast<int>(b.length);
  }
  for (; i < n; ++i) {
    if (u >= units) return i;
    const int w = chars[static_cast<size_t>(i)] > 0xffff ? 2 : 1;
    if (u + w > units) return after ? i + 1 : i;
    u += w;
  }
  return u >= units ? n : -1;
}

void Utf16Positions::inserted(const std::u32string& chars, size_t at, size_t count) {
  ++revision_;
  if (!valid_ || count == 0) return;
  const size_t added = pairsIn(chars, at, at + count);
  if (pairs_ == 0) {
    length_ += count;
    if (added > 0) valid_ = false;  // the first pairs: built again when next asked
    return;
  }
  length_ += count;
  pairs_ += added;
  size_t pos = 0, k = 0;
  while (k + 1 < blocks_.size() && pos + blocks_[k].length < at) pos += blocks_[k++].length;
  blocks_[k].length += count;
  blocks_[k].pairs += added;
  if (blocks_[k].length > 2 * kBlock) split(chars, k, pos);
}

void Utf16Positions::erasing(const std::u32string& chars, size_t start, size_t end) {
  ++revision_;
  if (!valid_ || end <= start) return;
  length_ -= end - start;
  if (pairs_ == 0) return;
  size_t pos = 0;
  for (size_t k = 0; k < blocks_.size() && pos < end;) {
    Block& b = blocks_[k];
    const size_t from = std::max(pos, start), to = std::min(pos + b.length, end);
    pos += b.length;
    if (from < to) {
      const size_t gone = pairsIn(chars, from, to);
      b.length -= to - from;
      b.pairs -= gone;
      pairs_ -= gone;
    }
    if (b.length == 0) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
    else ++k;
  }
  if (pairs_ == 0) blocks_.clear();
}

}  // namespace qxhost::text
