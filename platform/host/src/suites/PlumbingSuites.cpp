// Plumbing suites for plug-ins (see host/PlumbingSuites.h): memory blocks and handles,
// character encodings, folders, real math and cubic Bezier pieces.
#include "host/PlumbingSuites.h"
#include "doc/TextCodec.h"

#include "host/CanvasSuites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BufferCopy.h"
#include "HostState.h"
#include "SuiteTable.h"
#include "qxhost/Plumbing.h"

// Backs the function tables offered to plug-ins with small helpers, most of them free of state.
// What lasts between calls is the memory handle map, the web state, the data root setting and the
// host's own State. Text conversion goes through code points, with decode feeding encodeOne; the
// folder calls rest on folderPath and dataRoot; the curve functions mostly rest on bezierDivide.
// installPlumbingSuites resets the handles and the web state but keeps the data root. The plumbing
// functions at the end give host code access to the same state.
struct HostMdMemoryRec {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

namespace qxhost::detail {
namespace {

// ---------------------------------------------------------------- AI Block Suite
// The blocks are the host's own (the Basic and Blocks suites share them), so they live
// as long as the host, whatever happens to the module that made them.

HostErr blockAllocate(size_t size, void** block) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  HostErr r = st->allocate(size, block);
  // The text is built just when call lines are on, so other calls are spared the string work.
  if (st->callLines) st->logCall("block suite: allocate " + std::to_string(size), r);
  return r;
}

HostErr blockDispose(void* block) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  HostErr r = st->free(block);
  st->logCall("block suite: dispose", r);
  return r;
}

// Growing or shrinking may move a block, so a plug-in has to go on with the address in newBlock.
HostErr blockReallocate(void* block, size_t newSize, void** newBlock) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  HostErr r = st->reallocate(block, newSize, newBlock);
  if (st->callLines) st->logCall("block suite: reallocate to " + std::to_string(newSize), r);
  return r;
}

HostErr blockSize(void* block, size_t* size) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  // Looks the address up without reading through it, so a pointer into the middle of a block is
  // not found and is a bad parameter.
  auto it = st->blocks.find(block);
  HostErr r = it == st->blocks.end() || !size ? hosterr::kBadParameter : hosterr::kNoError;
  if (!r) *size = it->second;
  st->logCall("block suite: size", r);
  return r;
}

// The ranges may overlap, which is why this is memmove. The size is the caller's duty: neither
// pointer is looked up among the host's blocks. Zero bytes succeed even with null pointers.
HostErr blockCopy(const void* from, void* to, size_t size) {
  if (size == 0) return hosterr::kNoError;
  if (!from || !to) return hosterr::kBadParameter;
  std::memmove(to, from, size);
  return hosterr::kNoError;
}

// ---------------------------------------------------------------- AI MdMemory Suite

std::map<HostMdMemoryHandle, std::unique_ptr<HostMdMemoryRec>>& handles() {
  static std::map<HostMdMemoryHandle, std::unique_ptr<HostMdMemoryRec>> h;
  return h;
}

// Null for an unknown or disposed handle. The handle calls go through this lookup before they
// touch a record.
HostMdMemoryRec* handleOf(HostMdMemoryHandle h) {
  auto it = handles().find(h);
  return it == handles().end() ? nullptr : it->second.get();
}

HostErr mdNew(size_t size, HostMdMemoryHandle* out) {
  if (!out) return hosterr::kBadParameter;
  auto rec = std::make_unique<HostMdMemoryRec>();
  try {
    // New memory is zeroed. Size 0 is allowed and still gives a handle of its own.
    rec->bytes.resize(size);
  } catch (const std::bad_alloc&) {
    *out = nullptr;
    return hosterr::kOutOfMemory;
  }
  *out = rec.get();
  // std::move is just a cast, so rec.get() still yields the address for the key; the record
  // changes hands when the assignment runs.
  handles()[rec.get()] = std::move(rec);
  return hosterr::kNoError;
}

// Frees the bytes along with the record, so an address handed out by mdLock is dead afterwards. A
// null handle is accepted and does nothing.
HostErr mdDispose(HostMdMemoryHandle h) {
  if (!h) return hosterr::kNoError;
  if (!handleOf(h)) return hosterr::kBadParameter;  // unknown, or disposed of twice
  handles().erase(h);
  return hosterr::kNoError;
}

HostErr mdSize(HostMdMemoryHandle h, size_t* size) {
  HostMdMemoryRec* rec = handleOf(h);
  if (!rec || !size) return hosterr::kBadParameter;
  *size = rec->bytes.size();
  return hosterr::kNoError;
}

HostErr mdResize(HostMdMemoryHandle h, size_t newSize) {
  HostMdMemoryRec* rec = handleOf(h);
  // Resizing may move the bytes, which would leave the address given out by mdLock dangling.
  if (!rec || rec->locks > 0) return hosterr::kBadParameter;  // locked memory stays put
  try {
    // Bytes added at the end are zero, and shrinking keeps the front. When memory runs out, the
    // old contents remain.
    rec->bytes.resize(newSize);
  } catch (const std::bad_alloc&) {
    return hosterr::kOutOfMemory;
  }
  return hosterr::kNoError;
}

// Locks are counted: after two locks it takes two unlocks before mdResize is accepted again. The
// address may be null for memory of size 0.
HostErr mdLock(HostMdMemoryHandle h, void** memory) {
  HostMdMemoryRec* rec = handleOf(h);
  if (!rec || !memory) return hosterr::kBadParameter;
  ++rec->locks;
  *memory = rec->bytes.data();
  return hosterr::kNoError;
}

HostErr mdUnlock(HostMdMemoryHandle h) {
  HostMdMemoryRec* rec = handleOf(h);
  // An unlock without a lock is refused, so the count can't fall below zero.
  if (!rec || rec->locks == 0) return hosterr::kBadParameter;
  --rec->locks;
  return hosterr::kNoError;
}

// ---------------------------------------------------------------- AI Character Encoding Suite

constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr char32_t kReplacement = 0xFFFD;

// Relies on the encoding constants running without gaps from kPlatform to kASCII; a new one has to
// lie between them and be handled in decode, encodeOne, substitute and maxBytesPerCharacter.
bool knownEncoding(int32_t e) { return e >= hostencoding::kPlatform && e <= hostencoding::kASCII; }

// Decodes the whole source into code points; a malformed sequence becomes U+FFFD when
// `ignoreBad`, else the answer is false.
bool decode(const unsigned char* s, size_t n, int32_t enc, bool ignoreBad, std::u32string& out) {
  // Answers whether decoding may go on, and if so leaves one U+FFFD in place of the bad item.
  auto bad = [&]() {
    if (!ignoreBad) return false;
    out.push_back(kReplacement);
    return true;
  };
  switch (enc) {
    case hostencoding::kPlatform:
      // Bytes 0x80 to 0x9F go through the table, so 0x80 becomes 0x20AC; the others are their own
      // code points. No byte is malformed here.
      for (size_t i = 0; i < n; ++i)
        out.push_back(s[i] >= 0x80 && s[i] < 0xA0 ? kCp1252High[s[i] - 0x80] : char32_t(s[i]));
      return true;
    case hostencoding::kLatin1:
      for (size_t i = 0; i < n; ++i) out.push_back(s[i]);
      return true;
    case hostencoding::kASCII:
      for (size_t i = 0; i < n; ++i)
        if (s[i] < 0x80) out.push_back(s[i]);
        else if (!bad()) return false;
      return true;
    case hostencoding::kUTF8:
      for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte tells the length. A continuation byte, or 0xF8 and above, gets 0 and
        // counts as malformed.
        size_t len = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
        // The length is checked against the end before the loop below reads any following byte.
        bool ok = len != 0 && i + len <= n;
        // The mask keeps the payload bits of the lead byte. For E2 82 AC, len is 3 and the mask
        // 0x0F, leaving 2; the next two bytes make it 0x82 and then 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; ok && k < len; ++k) {
          if ((s[i + k] & 0xC0) != 0x80) ok = false;
          cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses code points written longer than needed, such as C0 80 for zero, as well as
        // surrogates and values past the Unicode range.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))) ok = false;
        if (ok) {
          out.push_back(cp);
          i += len;
        } else {
          if (!bad()) return false;
          // Moving by one byte instead of len keeps a good character that follows a broken one. A
          // source ending in E2 82 therefore gives two replacements, one for each byte.
          ++i;  // resynchronise on the next byte
        }
      }
      return true;
    case hostencoding::kUTF16: {
      // A size that is not a whole number of units is refused even when bad characters are to be
      // ignored.
      if (n % 2) return false;
      size_t units = n / 2;
      std::vector<char16_t> u(units);
      // Copied because the source need not be aligned for 16-bit reads. Units are taken in the
      // machine's byte order, and a byte order mark comes through as an ordinary character.
      if (n) std::memcpy(u.data(), s, n);
      for (size_t i = 0; i < units; ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
          // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Both units are consumed,
          // hence the extra step of i.
          out.push_back(0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00));
          ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
          // A surrogate without its partner is one bad item, and the next unit is then looked at
          // by itself.
          if (!bad()) return false;
        } else {
          out.push_back(c);
        }
      }
      return true;
    }
    case hostencoding::kUTF32: {
      if (n % 4) return false;
      for (size_t i = 0; i < n; i += 4) {
        char32_t c;
        // memcpy reads the value wherever the source starts, aligned or not.
        std::memcpy(&c, s + i, 4);
        if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
          if (!bad()) return false;
        } else {
          out.push_back(c);
        }
      }
      return true;
    }
  }
  // Reached for an encoding outside the switch; the callers here test knownEncoding beforehand.
  return false;
}

// The bytes of one code point in the encoding; empty when the encoding cannot hold it.
std::string encodeOne(char32_t c, int32_t enc) {
  std::string b;
  switch (enc) {
    case hostencoding::kPlatform:
      // 0x80 to 0x9F is left out here because decode sends those bytes through the table. The
      // search below uses the same table backwards, so both directions agree.
      if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return std::string(1, static_cast<char>(c));
      for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c) return std::string(1, static_cast<char>(0x80 + i));
      return b;
    case hostencoding::kLatin1: return c < 0x100 ? std::string(1, static_cast<char>(c)) : b;
    case hostencoding::kASCII: return c < 0x80 ? std::string(1, static_cast<char>(c)) : b;
    case hostencoding::kUTF8: qxhost::doc::appendUtf8(b, c); return b;
    case hostencoding::kUTF16: {
      std::u16string u;
      qxhost::doc::appendUtf16(u, c);
      // The size is counted in bytes: 2 for one unit, 4 for a surrogate pair, in the machine's
      // byte order.
      return std::string(reinterpret_cast<const char*>(u.data()), u.size() * 2);
    }
    case hostencoding::kUTF32: return std::string(reinterpret_cast<const char*>(&c), 4);
  }
  return b;
}

// The substitute must itself fit the encoding, or convertBuffer would have nothing to write for a
// character it can't hold. The one-byte encodings therefore get a question mark.
char32_t substitute(int32_t enc) {
  return enc == hostencoding::kUTF8 || enc == hostencoding::kUTF16 || enc == hostencoding::kUTF32
             ? kReplacement
             : U'?';
}

HostErr convertBuffer(const void* src, size_t srcBytes, int32_t srcEncoding, void* dst,
                      size_t dstCapacity, int32_t dstEncoding, size_t* dstLength,
                      HostBool ignoreBad) {
  // Set before the checks, so that a failing call also leaves a defined length.
  if (dstLength) *dstLength = 0;
  // A null buffer is fine as long as its size is 0, and the length pointer is required.
  if (!knownEncoding(srcEncoding) || !knownEncoding(dstEncoding) || (!src && srcBytes) ||
      (!dst && dstCapacity) || !dstLength)
    return hosterr::kBadParameter;
  std::u32string points;
  // The whole source is decoded before the first byte is written, so malformed input leaves the
  // target untouched.
  if (!decode(static_cast<const unsigned char*>(src), srcBytes, srcEncoding, ignoreBad != 0,
              points))
    return hosterr::kBadCharacter;
  auto* out = static_cast<char*>(dst);
  size_t written = 0;
  for (char32_t c : points) {
    std::string b = encodeOne(c, dstEncoding);
    // This includes the U+FFFD that decode puts in for bad input: converted to ASCII, it comes out
    // as a question mark.
    if (b.empty()) {
      if (!ignoreBad) return hosterr::kBadCharacter;
      b = encodeOne(substitute(dstEncoding), dstEncoding);
    }
    // What fitted stays in the buffer and is counted in dstLength. The text a, U+20AC, b in UTF-8
    // with room for 4 bytes writes 1 + 3 bytes and then stops with this error. No terminator is
    // added.
    if (written + b.size() > dstCapacity) return hosterr::kBufferTooSmall;  // whole characters only
    std::memcpy(out + written, b.data(), b.size());
    written += b.size();
    *dstLength = written;
  }
  return hosterr::kNoError;
}

// UTF-16 needs 4 bytes for a surrogate pair, so ten characters may take 40 bytes in any of the
// three Unicode encodings.
HostErr maxBytesPerCharacter(int32_t encoding, int32_t* bytes) {
  if (!knownEncoding(encoding) || !bytes) return hosterr::kBadParameter;
  *bytes = encoding == hostencoding::kUTF8 || encoding == hostencoding::kUTF16 ||
                   encoding == hostencoding::kUTF32
               ? 4
               : 1;
  return hosterr::kNoError;
}

// Bad text is an answer and not an error: the call succeeds and stores 0. Errors are kept for
// wrong arguments.
HostErr isValidText(const void* src, size_t srcBytes, int32_t encoding, HostBool* valid) {
  if (!knownEncoding(encoding) || (!src && srcBytes) || !valid) return hosterr::kBadParameter;
  std::u32string points;
  *valid =
      decode(static_cast<const unsigned char*>(src), srcBytes, encoding, false, points) ? 1 : 0;
  return hosterr::kNoError;
}

HostBool isWhiteSpace(char16_t u) {
  return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
                 (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
                 u == 0x205F || u == 0x3000
             ? 1
             : 0;
}

HostErr canEncode(char32_t codePoint, int32_t encoding, HostBool* representable) {
  if (!knownEncoding(encoding) || !representable) return hosterr::kBadParameter;
  // Tested first because the kUTF32 branch of encodeOne copies the bytes of whatever value it
  // gets, surrogates included.
  bool scalar = codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint < 0xE000);
  *representable = scalar && !encodeOne(codePoint, encoding).empty() ? 1 : 0;
  return hosterr::kNoError;
}

// ---------------------------------------------------------------- AI Folders Suite

std::filesystem::path& rootSetting() {
  static std::filesystem::path root;
  return root;
}

// The folder, made when `create` asks for it; kNotFound / kFileError otherwise.
HostErr resolveFolder(int32_t type, bool create, std::filesystem::path& out) {
  out = plumbing::folderPath(type);
  // folderPath answers an unknown type with an empty path. For a known type, out keeps the path
  // even when the result is kNotFound.
  if (out.empty()) return hosterr::kBadParameter;
  std::error_code ec;
  if (std::filesystem::is_directory(out, ec)) return hosterr::kNoError;
  if (!create) return hosterr::kNotFound;
  std::filesystem::create_directories(out, ec);
  // Success is judged by the folder being there, not by what create_directories returns, since
  // that is also false when there was nothing to make.
  return ec || !std::filesystem::is_directory(out) ? hosterr::kFileError : hosterr::kNoError;
}

HostErr findFolder(int32_t type, HostBool create, HostFilePath path) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  HostFilePathRec* rec = st->filePath(path);
  std::filesystem::path folder;
  HostErr r = rec ? resolveFolder(type, create != 0, folder) : hosterr::kBadParameter;
  // The plug-in's path object is changed only on success, which is why the folder is resolved into
  // a local first.
  if (!r) rec->path = folder;
  if (st->callLines)
    st->logCall("find folder " + std::to_string(type) + (create ? " (create)" : ""), r);
  return r;
}

// Gives the last part of the path and neither looks for the folder nor makes it. For
// kApplicationData that is Roaming.
HostErr getFolderName(int32_t type, char* buffer, size_t capacity, size_t* len) {
  std::filesystem::path p = plumbing::folderPath(type);
  if (p.empty()) return hosterr::kBadParameter;
  return copyOut(p.filename().string(), buffer, capacity, len);
}

HostErr getFolderPath(int32_t type, HostBool create, char* buffer, size_t capacity, size_t* len) {
  std::filesystem::path folder;
  HostErr r = resolveFolder(type, create != 0, folder);
  if (r) return r;
  return copyOut(folder.string(), buffer, capacity, len);
}

// ---------------------------------------------------------------- AI Real Math Suite

using P = HostRealPoint;
using R = HostRealRect;
using M = HostRealMatrix;

// hypot avoids the overflow that squaring large coordinates by hand could cause.
double pointLength(const P* p) { return std::hypot(p->h, p->v); }
double pointDistance(const P* a, const P* b) { return std::hypot(b->h - a->h, b->v - a->v); }
// The direction from a to b in radians, from -pi to pi. Two equal points give 0.
double pointAngle(const P* a, const P* b) { return std::atan2(b->v - a->v, b->h - a->h); }
HostBool pointEqual(const P* a, const P* b) { return a->h == b->h && a->v == b->v ? 1 : 0; }
// The tolerance holds for each axis by itself, not for the distance: (0, 0) and (3, 3) are close
// at tolerance 3, though about 4.24 apart.
HostBool pointClose(const P* a, const P* b, double tolerance) {
  return std::fabs(a->h - b->h) <= tolerance && std::fabs(a->v - b->v) <= tolerance ? 1 : 0;
}
// The sum is complete before it is stored, so r may be a or b. The same goes for the next two
// functions.
void addPoints(const P* a, const P* b, P* r) { *r = {a->h + b->h, a->v + b->v}; }
void subtractPoints(const P* a, const P* b, P* r) { *r = {a->h - b->h, a->v - b->v}; }
void interpolatePoints(const P* a, const P* b, double t, P* r) {
  *r = {a->h + (b->h - a->h) * t, a->v + (b->v - a->v) * t};
}

// Vertical extent of a rectangle whichever way its y axis runs.
double lowV(const R* r) { return std::min(r->top, r->bottom); }
double highV(const R* r) { return std::max(r->top, r->bottom); }
// Zero width or height counts as empty. Top and bottom may come in either order, but a right edge
// left of the left edge is empty.
HostBool rectEmpty(const R* r) { return r->right <= r->left || highV(r) <= lowV(r) ? 1 : 0; }
// Points on the edges are inside.
HostBool pointInRect(const P* p, const R* r) {
  return p->h >= r->left && p->h <= r->right && p->v >= lowV(r) && p->v <= highV(r) ? 1 : 0;
}
// Touching edges count as overlap here, unlike in rectIntersect: rectangles spanning 0 to 10 and
// 10 to 20 across can overlap, but have no intersection.
HostBool rectOverlap(const R* a, const R* b) {
  return a->left <= b->right && b->left <= a->right && lowV(a) <= highV(b) && lowV(b) <= highV(a)
             ? 1
             : 0;
}
HostBool rectIntersect(const R* a, const R* b, R* r) {
  R out{std::max(a->left, b->left), 0, std::min(a->right, b->right), 0};
  double lo = std::max(lowV(a), lowV(b)), hi = std::min(highV(a), highV(b));
  // Keep the orientation of the first rectangle.
  out.top = a->top >= a->bottom ? hi : lo;
  out.bottom = a->top >= a->bottom ? lo : hi;
  bool any = out.right > out.left && hi > lo;
  // Without a common area r is left as it was, so the caller must look at the result before using
  // it.
  if (any) *r = out;
  return any ? 1 : 0;
}
// An empty rectangle adds nothing, wherever it lies: the other one is copied as it stands,
// orientation included. If both are empty, the result is b. Otherwise the orientation is that of
// a.
void rectUnion(const R* a, const R* b, R* r) {
  if (rectEmpty(a)) {
    *r = *b;
    return;
  }
  if (rectEmpty(b)) {
    *r = *a;
    return;
  }
  double lo = std::min(lowV(a), lowV(b)), hi = std::max(highV(a), highV(b));
  R out{std::min(a->left, b->left), 0, std::max(a->right, b->right), 0};
  out.top = a->top >= a->bottom ? hi : lo;
  out.bottom = a->top >= a->bottom ? lo : hi;
  *r = out;
}
void rectOffset(R* r, double h, double v) {
  r->left += h;
  r->right += h;
  r->top += v;
  r->bottom += v;
}
// Moves the edges inwards whichever way y runs: top 10 and bottom 0 inset by 2 become 8 and 2, top
// 0 and bottom 10 become 2 and 8. Negative amounts enlarge the rectangle.
void rectInset(R* r, double h, double v) {
  r->left += h;
  r->right -= h;
  if (r->top >= r->bottom) {
    r->top -= v;
    r->bottom += v;
  } else {
    r->top += v;
    r->bottom -= v;
  }
}
// An exact comparison of the stored fields, so the same area with top and bottom swapped is not
// equal.
HostBool rectEqual(const R* a, const R* b) {
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom
             ? 1
             : 0;
}

void matrixIdentity(M* m) { *m = {1, 0, 0, 1, 0, 0}; }
HostBool matrixIsIdentity(const M* m) {
  return m->a == 1 && m->b == 0 && m->c == 0 && m->d == 1 && m->tx == 0 && m->ty == 0 ? 1 : 0;
}
void matrixSetTranslate(M* m, double tx, double ty) { *m = {1, 0, 0, 1, tx, ty}; }
void matrixSetScale(M* m, double h, double v) { *m = {h, 0, 0, v, 0, 0}; }
// The angle is in radians and turns the h axis towards the v axis: a quarter turn takes (1, 0) to
// (0, 1).
void matrixSetRotate(M* m, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  *m = {c, s, -s, c, 0, 0};
}
// The result applies a first and then b. Scaling by 2 and then moving by 5 gives tx = 5; moving by
// 5 and then scaling by 2 gives tx = 10.
void matrixConcat(const M* a, const M* b, M* r) {
  M out{a->a * b->a + a->b * b->c,           a->a * b->b + a->b * b->d,
        a->c * b->a + a->d * b->c,           a->c * b->b + a->d * b->d,
        a->tx * b->a + a->ty * b->c + b->tx, a->tx * b->b + a->ty * b->d + b->ty};
  *r = out;  // r may be a or b
}
// A move applied last changes just tx and ty, so no full product is needed.
void matrixConcatTranslate(M* m, double tx, double ty) {
  m->tx += tx;
  m->ty += ty;
}
void matrixConcatScale(M* m, double h, double v) {
  M s{h, 0, 0, v, 0, 0};
  // m is both input and output, which works because matrixConcat finishes its result before
  // storing it.
  matrixConcat(m, &s, m);
}
void matrixConcatRotate(M* m, double angle) {
  M r;
  matrixSetRotate(&r, angle);
  matrixConcat(m, &r, m);
}
HostErr matrixInvert(const M* m, M* inverse) {
  if (!m || !inverse) return hosterr::kBadParameter;
  double det = m->a * m->d - m->b * m->c;
  // A zero determinant flattens the plane and has no inverse; infinite and undefined ones are
  // refused too, and the output is left alone.
  if (det == 0 || !std::isfinite(det)) return hosterr::kBadParameter;
  // For a scale by 2 with tx 6 the determinant is 4, so a becomes 0.5 and tx becomes -12 / 4 = -3.
  // The point 1 goes to 8, and back to 4 - 3 = 1.
  M out{m->d / det,
        -m->b / det,
        -m->c / det,
        m->a / det,
        (m->c * m->ty - m->d * m->tx) / det,
        (m->b * m->tx - m->a * m->ty) / det};
  *inverse = out;
  return hosterr::kNoError;
}
// Built in a local so that p and r may be the same point; bezierTransform and transformRect depend
// on that.
void transformPoint(const M* m, const P* p, P* r) {
  P out{m->a * p->h + m->c * p->v + m->tx, m->b * p->h + m->d * p->v + m->ty};
  *r = out;
}
// The lengths of the two transformed axes. They are not negative, so a mirroring scale of -2 reads
// as 2. Either output may be null.
void matrixGetScale(const M* m, double* h, double* v) {
  if (h) *h = std::hypot(m->a, m->b);
  if (v) *v = std::hypot(m->c, m->d);
}
// The angle in radians at which the transformed h axis points, the reverse of matrixSetRotate.
void matrixGetRotate(const M* m, double* angle) {
  if (angle) *angle = std::atan2(m->b, m->a);
}
double degreesToRadians(double d) { return d * std::numbers::pi / 180.0; }
double radiansToDegrees(double r) { return r * 180.0 / std::numbers::pi; }
// Gives the upright box around the four transformed corners, which for a rotation is larger than
// the shape itself.
void transformRect(const M* m, const R* r, R* out) {
  P corners[4] = {
      {r->left, r->top}, {r->right, r->top}, {r->right, r->bottom}, {r->left, r->bottom}};
  double l = INFINITY, rt = -INFINITY, lo = INFINITY, hi = -INFINITY;
  for (P& c : corners) {
    transformPoint(m, &c, &c);
    l = std::min(l, c.h);
    rt = std::max(rt, c.h);
    lo = std::min(lo, c.v);
    hi = std::max(hi, c.v);
  }
  // The result has top and bottom in the same order as the rectangle passed in, even if the matrix
  // flips the axis.
  bool up = r->top >= r->bottom;
  *out = {l, up ? hi : lo, rt, up ? lo : hi};
}

// ---------------------------------------------------------------- AI Real Bezier Suite

using B = HostRealBezier;

P lerp(const P& a, const P& b, double t) { return {a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t}; }

void bezierSet(B* b, const P* p0, const P* p1, const P* p2, const P* p3) {
  *b = {*p0, *p1, *p2, *p3};
}
void bezierOffset(B* b, double dh, double dv) {
  for (P* p : {&b->p0, &b->p1, &b->p2, &b->p3}) {
    p->h += dh;
    p->v += dv;
  }
}
void bezierTransform(B* b, const M* m) {
  for (P* p : {&b->p0, &b->p1, &b->p2, &b->p3}) transformPoint(m, p, p);
}
// Splits the curve at t by repeated interpolation between neighbouring points. With coordinates 0,
// 1, 2, 3 and t 0.5, the halves are 0, 0.5, 1, 1.5 and 1.5, 2, 2.5, 3. Both are complete before
// either is stored, so an output may be the input, and either may be null.
void bezierDivide(const B* b, double t, B* first, B* second) {
  P p01 = lerp(b->p0, b->p1, t), p12 = lerp(b->p1, b->p2, t), p23 = lerp(b->p2, b->p3, t);
  P p012 = lerp(p01, p12, t), p123 = lerp(p12, p23, t);
  P mid = lerp(p012, p123, t);
  B one{b->p0, p01, p012, mid}, two{mid, p123, p23, b->p3};
  if (first) *first = one;
  if (second) *second = two;
}
void bezierEvaluate(const B* b, double t, P* point) {
  B first;
  // The first piece ends at the point for t, so its last control point is the answer.
  bezierDivide(b, t, &first, nullptr);
  *point = first.p3;
}
// The derivative by t, not scaled to unit length: at t 0 it is three times p1 - p0, and zero if
// those two points coincide.
void bezierTangent(const B* b, double t, P* tangent) {
  double u = 1 - t;
  double k0 = 3 * u * u, k1 = 6 * u * t, k2 = 3 * t * t;
  *tangent = {k0 * (b->p1.h - b->p0.h) + k1 * (b->p2.h - b->p1.h) + k2 * (b->p3.h - b->p2.h),
              k0 * (b->p1.v - b->p0.v) + k1 * (b->p2.v - b->p1.v) + k2 * (b->p3.v - b->p2.v)};
}
// Parameters in (0, 1) where one coordinate's derivative is zero.
void extremes(double a, double b, double c, double d, std::vector<double>& ts) {
  // Derivative / 3: (b - a)(1-t)^2 + 2(c - b)(1-t)t + (d - c)t^2 = qa t^2 + qb t + qc.
  double qa = (b - a) - 2 * (c - b) + (d - c), qb = 2 * ((c - b) - (b - a)), qc = b - a;
  auto keep = [&](double t) {
    // The ends are left out because bezierBounds starts with 0 and 1 in its list.
    if (t > 0 && t < 1) ts.push_back(t);
  };
  // The derivative is a straight line here. For 0, 1, 1, 0 it has qb -2 and qc 1, so the turn is
  // at t 0.5. If qb is zero too, the slope is constant and there is no single turning point.
  if (qa == 0) {
    if (qb != 0) keep(-qc / qb);
    return;
  }
  double disc = qb * qb - 4 * qa * qc;
  // Without a real root the coordinate runs one way, and its extremes are at the ends.
  if (disc < 0) return;
  double s = std::sqrt(disc);
  keep((-qb + s) / (2 * qa));
  keep((-qb - s) / (2 * qa));
}
void bezierBounds(const B* b, R* bounds) {
  // A cubic reaches its extremes at its ends or where a derivative is zero, so testing these
  // parameters gives the tight box and not the looser one of the control points.
  std::vector<double> ts{0, 1};
  extremes(b->p0.h, b->p1.h, b->p2.h, b->p3.h, ts);
  extremes(b->p0.v, b->p1.v, b->p2.v, b->p3.v, ts);
  double l = INFINITY, r = -INFINITY, lo = INFINITY, hi = -INFINITY;
  for (double t : ts) {
    // The ends are taken straight from the control points, so they carry no rounding from the
    // evaluation.
    P p = t == 0 ? b->p0 : t == 1 ? b->p3 : P{};
    if (t != 0 && t != 1) bezierEvaluate(b, t, &p);
    l = std::min(l, p.h);
    r = std::max(r, p.h);
    lo = std::min(lo, p.v);
    hi = std::max(hi, p.v);
  }
  *bounds = {l, hi, r, lo};  // artwork orientation: top above bottom
}
double dist(const P& a, const P& b) { return std::hypot(b.h - a.h, b.v - a.v); }
// The true length lies between the chord and the control polygon. Once these differ by no more
// than the flatness their mean is taken: 10 and 10.2 give 10.1, off by at most 0.1.
double lengthOf(const B& b, double flatness, int depth) {
  double poly = dist(b.p0, b.p1) + dist(b.p1, b.p2) + dist(b.p2, b.p3);
  double chord = dist(b.p0, b.p3);
  if (poly - chord <= flatness || depth >= 24) return (poly + chord) / 2;
  B one, two;
  bezierDivide(&b, 0.5, &one, &two);
  // Each half gets half the allowance, so the errors of the pieces don't add up past the whole.
  // The depth limit ends the recursion when rounding keeps the gap open.
  return lengthOf(one, flatness / 2, depth + 1) + lengthOf(two, flatness / 2, depth + 1);
}
double bezierLength(const B* b, double flatness) {
  // A flatness of zero or less could not be met by most curves, so 1e-3 is used instead.
  return lengthOf(*b, flatness > 0 ? flatness : 1e-3, 0);
}
// Finds the parameter where the curve has run the given length. Callers that know the total can
// pass it to save measuring; zero or less has it measured here.
double bezierTAtLength(const B* b, double length, double total, double flatness) {
  if (total <= 0) total = bezierLength(b, flatness);
  // Handles the curve of no length as well, for which the answer is 0.
  if (length <= 0 || total <= 0) return 0;
  if (length >= total) return 1;
  double lo = 0, hi = 1;
  // Halving from a width of 1 gets below 1e-12 after 40 rounds; the count is a backstop.
  for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
    double mid = (lo + hi) / 2;
    B first;
    // The length from the start grows with t, so a first piece that is too short moves the lower
    // bound up, and otherwise the upper bound comes down.
    bezierDivide(b, mid, &first, nullptr);
    (bezierLength(&first, flatness) < length ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}
// Works in three stages: even samples find the right stretch of the curve, a search narrows it,
// and Newton steps sharpen the parameter. The sampling is there because the distance can have
// several local minima.
double bezierNearest(const B* b, const P* p, P* nearest) {
  constexpr int kSamples = 64;
  double best = 0, bestD = INFINITY;
  for (int i = 0; i <= kSamples; ++i) {
    double t = static_cast<double>(i) / kSamples;
    P q;
    bezierEvaluate(b, t, &q);
    double d = dist(q, *p);
    // Of equally near samples the one with the lowest t stays.
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  // Narrow down around the best sample by golden-section search on the distance.
  double lo = std::max(0.0, best - 1.0 / kSamples), hi = std::min(1.0, best + 1.0 / kSamples);
  auto at = [&](double t) {
    P q;
    bezierEvaluate(b, t, &q);
    return dist(q, *p);
  };
  // About 0.618, the share of the window kept in each round. From a width of 1/32 it takes some 60
  // rounds to get below 1e-14.
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80 && hi - lo > 1e-14; ++i) {
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    (at(x1) < at(x2) ? hi : lo) = at(x1) < at(x2) ? x2 : x1;
  }
  double t = (lo + hi) / 2;
  // The distance is flat at its minimum; Newton steps on (B(t) - p)·B'(t) = 0 finish the
  // parameter to full precision.
  for (int i = 0; i < 8; ++i) {
    P q, d1;
    bezierEvaluate(b, t, &q);
    bezierTangent(b, t, &d1);
    double u = 1 - t;
    // The second derivative of the curve at t, needed for the slope of f below.
    P d2{6 * (u * (b->p2.h - 2 * b->p1.h + b->p0.h) + t * (b->p3.h - 2 * b->p2.h + b->p1.h)),
         6 * (u * (b->p2.v - 2 * b->p1.v + b->p0.v) + t * (b->p3.v - 2 * b->p2.v + b->p1.v))};
    double f = (q.h - p->h) * d1.h + (q.v - p->v) * d1.v;
    double df = d1.h * d1.h + d1.v * d1.v + (q.h - p->h) * d2.h + (q.v - p->v) * d2.v;
    // Where the slope is not positive the step would not lead to a minimum, and the division could
    // be by zero.
    if (df <= 0) break;
    double next = std::clamp(t - f / df, 0.0, 1.0);
    // A step that ends farther from the point is dropped, and an unchanged parameter means there
    // is nothing left to gain.
    if (at(next) > at(t) || next == t) break;
    t = next;
  }
  // The refinement may not end up worse than the best sample; if it did, the sample is the answer.
  if (at(t) > bestD) t = best;
  if (nearest) bezierEvaluate(b, t, nearest);
  return t;
}
// Tests whether both inner control points lie within the tolerance of the segment between the
// ends, which keeps the curve close to it as well.
HostBool bezierIsStraight(const B* b, double tolerance) {
  P d{b->p3.h - b->p0.h, b->p3.v - b->p0.v};
  double len = std::hypot(d.h, d.v);
  for (const P* c : {&b->p1, &b->p2}) {
    P v{c->h - b->p0.h, c->v - b->p0.v};
    // With both ends in one place there is no direction to measure against, so the control points
    // must lie near that place.
    if (len == 0) {
      if (std::hypot(v.h, v.v) > tolerance) return 0;
      continue;
    }
    // With ends (0, 0) and (10, 0) and a control point (4, 3), along is 4 and off is 30 / 10 = 3.
    double along = (v.h * d.h + v.v * d.v) / len;
    double off = std::fabs(v.h * d.v - v.v * d.h) / len;
    // A control point past either end is refused even on the line, as the curve could then run
    // beyond its end and back.
    if (off > tolerance || along < -tolerance || along > len + tolerance) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------- AI URL Suite
// A headless host has no browser: it keeps the addresses a module opens, in order, and
// offers web access only when a test or the host allows it.

struct WebState {
  bool allowed = false;
  std::vector<std::string> opened;
};
WebState& web() {
  static WebState w;
  return w;
}

HostBool urlWebAccessAllowed() {
  // The answer does not depend on the log line, so it is given without a host state too.
  if (State* st = state())
    st->logLine(st->callerName() + ": url suite: web access " +
                (web().allowed ? "allowed" : "not allowed"));
  return web().allowed ? 1 : 0;
}

HostErr urlOpen(const char* url) {
  State* st = state();
  if (!st) return hosterr::kCantHappen;
  // Only web addresses open, and only while the host allows web access.
  const std::string_view u = url ? url : "";
  auto starts = [&](std::string_view scheme) {
    return u.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), u.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  // The address is judged before the permission, so a wrong scheme gives kBadParameter even while
  // web access is off.
  HostErr r = !starts("http://") && !starts("https://") ? hosterr::kBadParameter
              : !web().allowed                          ? kHostWebAccessDenied
                                                        : hosterr::kNoError;
  // Opening means being added to this list; nothing is launched. A null address has failed the
  // scheme test by now.
  if (!r) web().opened.emplace_back(url);
  if (st->callLines)
    st->logCall("url suite: open " + (url ? "'" + std::string(url) + "'" : std::string("null")), r);
  return r;
}

// ---------------------------------------------------------------- tables

const HostBlockSuite kBlock = SuiteBuilder<HostBlockSuite>()
                                  .set<&HostBlockSuite::AllocateBlock>(blockAllocate)
                                  .set<&HostBlockSuite::DisposeBlock>(blockDispose)
                                  .set<&HostBlockSuite::ReallocateBlock>(blockReallocate)
                                  .set<&HostBlockSuite::SizeOfMemoryBlock>(blockSize)
                                  .set<&HostBlockSuite::CopyBlock>(blockCopy)
                                  .build();

const HostMdMemorySuite kMdMemory = SuiteBuilder<HostMdMemorySuite>()
                                        .set<&HostMdMemorySuite::MdMemoryNewHandle>(mdNew)
                                        .set<&HostMdMemorySuite::MdMemoryDisposeHandle>(mdDispose)
                                        .set<&HostMdMemorySuite::MdMemoryGetSize>(mdSize)
                                        .set<&HostMdMemorySuite::MdMemoryResize>(mdResize)
                                        .set<&HostMdMemorySuite::MdMemoryLock>(mdLock)
                                        .set<&HostMdMemorySuite::MdMemoryUnLock>(mdUnlock)
                                        .build();

const HostCharacterEncodingSuite kEncoding =
    SuiteBuilder<HostCharacterEncodingSuite>()
        .set<&HostCharacterEncodingSuite::ConvertBuffer>(convertBuffer)
        .set<&HostCharacterEncodingSuite::GetMaxBytesPerCharacter>(maxBytesPerCharacter)
        .set<&HostCharacterEncodingSuite::IsValidText>(isValidText)
        .set<&HostCharacterEncodingSuite::IsWhiteSpace>(isWhiteSpace)
        .set<&HostCharacterEncodingSuite::CanEncode>(canEncode)
        .build();

const HostFoldersSuite kFolders = SuiteBuilder<HostFoldersSuite>()
                                      .set<&HostFoldersSuite::FindFolder>(findFolder)
                                      .set<&HostFoldersSuite::GetFolderName>(getFolderName)
                                      .set<&HostFoldersSuite::GetFolderPath>(getFolderPath)
                                      .build();

const HostRealMathSuite kRealMath =
    SuiteBuilder<HostRealMathSuite>()
        .set<&HostRealMathSuite::PointLength>(pointLength)
        .set<&HostRealMathSuite::PointDistance>(pointDistance)
        .set<&HostRealMathSuite::PointAngle>(pointAngle)
        .set<&HostRealMathSuite::PointEqual>(pointEqual)
        .set<&HostRealMathSuite::PointClose>(pointClose)
        .set<&HostRealMathSuite::AddPoints>(addPoints)
        .set<&HostRealMathSuite::SubtractPoints>(subtractPoints)
        .set<&HostRealMathSuite::InterpolatePoints>(interpolatePoints)
        .set<&HostRealMathSuite::RectEmpty>(rectEmpty)
        .set<&HostRealMathSuite::PointInRect>(pointInRect)
        .set<&HostRealMathSuite::RectOverlap>(rectOverlap)
        .set<&HostRealMathSuite::RectIntersect>(rectIntersect)
        .set<&HostRealMathSuite::RectUnion>(rectUnion)
        .set<&HostRealMathSuite::RectOffset>(rectOffset)
        .set<&HostRealMathSuite::RectInset>(rectInset)
        .set<&HostRealMathSuite::RectEqual>(rectEqual)
        .set<&HostRealMathSuite::MatrixSetIdentity>(matrixIdentity)
        .set<&HostRealMathSuite::MatrixIsIdentity>(matrixIsIdentity)
        .set<&HostRealMathSuite::MatrixSetTranslate>(matrixSetTranslate)
        .set<&HostRealMathSuite::MatrixSetScale>(matrixSetScale)
        .set<&HostRealMathSuite::MatrixSetRotate>(matrixSetRotate)
        .set<&HostRealMathSuite::MatrixConcatTranslate>(matrixConcatTranslate)
        .set<&HostRealMathSuite::MatrixConcatScale>(matrixConcatScale)
        .set<&HostRealMathSuite::MatrixConcatRotate>(matrixConcatRotate)
        .set<&HostRealMathSuite::MatrixConcat>(matrixConcat)
        .set<&HostRealMathSuite::MatrixInvert>(matrixInvert)
        .set<&HostRealMathSuite::TransformPoint>(transformPoint)
        .set<&HostRealMathSuite::MatrixGetScale>(matrixGetScale)
        .set<&HostRealMathSuite::MatrixGetRotate>(matrixGetRotate)
        .set<&HostRealMathSuite::DegreesToRadians>(degreesToRadians)
        .set<&HostRealMathSuite::RadiansToDegrees>(radiansToDegrees)
        .set<&HostRealMathSuite::TransformRect>(transformRect)
        .build();

const HostRealBezierSuite kRealBezier = SuiteBuilder<HostRealBezierSuite>()
                                            .set<&HostRealBezierSuite::Set>(bezierSet)
                                            .set<&HostRealBezierSuite::Offset>(bezierOffset)
                                            .set<&HostRealBezierSuite::Transform>(bezierTransform)
                                            .set<&HostRealBezierSuite::Evaluate>(bezierEvaluate)
                                            .set<&HostRealBezierSuite::Tangent>(bezierTangent)
                                            .set<&HostRealBezierSuite::Divide>(bezierDivide)
                                            .set<&HostRealBezierSuite::Bounds>(bezierBounds)
                                            .set<&HostRealBezierSuite::Length>(bezierLength)
                                            .set<&HostRealBezierSuite::TAtLength>(bezierTAtLength)
                                            .set<&HostRealBezierSuite::Nearest>(bezierNearest)
                                            .set<&HostRealBezierSuite::IsStraight>(bezierIsStraight)
                                            .build();

// Both ways of opening an address share one function, so they follow the same rules and fill the
// same list.
const HostURLSuite kURL = SuiteBuilder<HostURLSuite>()
                              .set<&HostURLSuite::IsWebAccessAllowed>(urlWebAccessAllowed)
                              .set<&HostURLSuite::OpenURL>(urlOpen)
                              .set<&HostURLSuite::OpenURLInBrowser>(urlOpen)
                              .build();

}  // namespace

// Handles from an earlier install become unknown, web access is off again and the list of
// addresses is empty. The data root stays as set.
void installPlumbingSuites(Host& host) {
  handles().clear();
  web() = {};
  offer(host, &kURL);
  offer(host, &kBlock);
  offer(host, &kMdMemory);
  offer(host, &kEncoding);
  offer(host, &kFolders);
  offer(host, &kRealMath);
  offer(host, &kRealBezier);
}

}  // namespace qxhost::detail

namespace qxhost::plumbing {

// A root set by the host wins, then the environment variable, then a folder in the system's
// temporary directory. The last two are worked out anew on each call while no root is set.
std::filesystem::path dataRoot() {
  std::filesystem::path& root = detail::rootSetting();
  if (root.empty()) {
    const char* env = std::getenv("QXHOST_DATA_ROOT");
    if (env && *env) return env;
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    // The error code form does not throw, so a system without a usable temporary directory still
    // gets a path.
    return (ec ? std::filesystem::path("/tmp") : tmp) / "qxhost-data";
  }
  return root;
}

// Passing an empty path takes the setting back, and dataRoot returns to the environment or the
// default.
void setDataRoot(const std::filesystem::path& root) { detail::rootSetting() = root; }

std::filesystem::path folderPath(int32_t type) {
  // Indexed by the folder type, so the names must stay in the order of the hostfolder constants.
  static const char* const kNames[hostfolder::kCount] = {"",          "Preferences",  "Plug-ins",
                                                         "Presets",   "User Presets", "AppData",
                                                         "Documents", "Temp",         "Support"};
  // The empty path is what resolveFolder and getFolderName take as a bad parameter.
  if (type < 0 || type >= hostfolder::kCount) return {};
  std::filesystem::path root = dataRoot();
  if (type == hostfolder::kDataRoot) return root;
  if (type == hostfolder::kApplicationData) return root / "AppData" / "Roaming";
  return root / kNames[type];
}

// Counts the handles made and not yet disposed of since the last install, those from newMemory
// included.
int liveMemoryHandles() { return static_cast<int>(detail::handles().size()); }

// Returns a copy, so later writes by a plug-in don't show in it. An unknown handle gives the same
// empty result as memory of size 0.
std::vector<unsigned char> memoryBytes(HostMdMemoryHandle h) {
  HostMdMemoryRec* rec = detail::handleOf(h);
  return rec ? rec->bytes : std::vector<unsigned char>{};
}
HostMdMemoryHandle newMemory(const std::vector<unsigned char>& bytes) {
  HostMdMemoryHandle h = nullptr;
  if (detail::mdNew(bytes.size(), &h)) return nullptr;
  // mdNew has sized the record to match, so the copy fits exactly.
  std::copy(bytes.begin(), bytes.end(), h->bytes.begin());
  return h;
}
void disposeMemory(HostMdMemoryHandle h) {
  if (detail::handleOf(h)) detail::mdDispose(h);
}

// Lasts until the next install, which turns access off, so it has to be called after installing.
void setWebAccess(bool allowed) { detail::web().allowed = allowed; }
// Refers to the live list: addresses opened later appear in it, and an install empties it.
const std::vector<std::string>& openedURLs() { return detail::web().opened; }

}  // namespace qxhost::plumbing
