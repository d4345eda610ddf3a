/*
 * Reads and writes binary data in a file, with numbers stored high byte first, and offers matching
 * raw byte calls on a block of memory. A file opened with openForWrite is really written under a
 * temporary name, and close() moves it over the target if the writing succeeded; without close()
 * the destructor deletes it. Errors gather in the stream's state and in status_, which close()
 * checks together. The memory class tracks a position beside its cursor, so it can also count
 * bytes with no buffer attached.
 */
#include "products/shared/artkit/BinaryStream.h"

#include <cstring>

#include <algorithm>

#include "plugin_base/HostSuitePointers.h"

namespace qxartkit {

QXTintwellFile::QXTintwellFile() = default;

QXTintwellFile::~QXTintwellFile() {
  if (stream_.is_open()) stream_.close();
  // A write that was never closed is not complete: the old file stays.
  if (!temporary_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
  }
  // The object owns the kept path from a successful open onwards and disposes of it here.
  if (path_ && sAIFilePath) sAIFilePath->DisposeFilePath(path_);
}

void QXTintwellFile::close() {
  if (!stream_.is_open()) {
    stream_.setstate(std::ios::failbit);
    return;
  }
  // Pushes buffered bytes out first, so that a write error shows before the state is read.
  stream_.flush();
  const bool written = good() && status_;
  stream_.close();
  // Files from openForRead and open have no temporary, so there is nothing to move.
  if (temporary_.empty()) return;
  std::error_code ec;
  if (written && !stream_.fail()) std::filesystem::rename(temporary_, target_, ec);
  // Closing can fail too, so the stream is checked again along with the rename. On failure the
  // temporary goes and the failure is recorded in both states.
  if (!written || stream_.fail() || ec) {
    std::filesystem::remove(temporary_, ec);
    stream_.setstate(std::ios::failbit);
    status_ = false;
  }
  temporary_.clear();
}

bool QXTintwellFile::openForRead(const std::filesystem::path& file, HostFilePath keptPath) {
  stream_.open(file, std::ios::in | std::ios::binary);
  if (!stream_.is_open()) return false;
  // Set only after the open has worked; on failure keptPath is not taken over.
  path_ = keptPath;
  return true;
}

bool QXTintwellFile::openForWrite(const std::filesystem::path& file, HostFilePath keptPath) {
  std::filesystem::path temporary = file;
  // The suffix is added to the full name, so data.bin is written as data.bin.saving in the same
  // folder, where a rename can replace the target.
  temporary += ".saving";
  stream_.open(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!stream_.is_open()) return false;
  target_ = file;
  temporary_ = temporary;
  path_ = keptPath;
  return true;
}

bool QXTintwellFile::readInt32(uint32_t& out) {
  if (!good()) return false;
  uint8_t b[4];
  if (!readExact(b, 4)) return false;
  // The bytes 00 00 01 02 give 258 whatever the machine's own byte order.
  out = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  return true;
}

bool QXTintwellFile::readInt32(int32_t& out) {
  uint32_t u = 0;
  if (!readInt32(u)) return false;
  out = static_cast<int32_t>(u);
  return true;
}

bool QXTintwellFile::writeInt32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  return write(b, 4);
}

bool QXTintwellFile::readFloat32(float& out) {
  uint32_t bits = 0;
  if (!readInt32(bits)) return false;
  // Copies the bit pattern unchanged, with no numeric conversion.
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

bool QXTintwellFile::writeFloat32(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return writeInt32(bits);
}

// Opening for both reading and writing neither creates nor empties the file. Writes go straight to
// it, without the temporary that openForWrite uses.
bool QXTintwellFile::open(const std::filesystem::path& file, HostFilePath keptPath) {
  stream_.open(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!stream_.is_open()) return false;
  path_ = keptPath;
  return true;
}

bool QXTintwellFile::readExact(void* buffer, size_t count) {
  if (count == 0) return true;
  stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  if (static_cast<size_t>(stream_.gcount()) == count) return true;
  status_ = false;
  return false;
}

// A failed write shows in the stream's state rather than in the result.
bool QXTintwellFile::write(const void* bytes, size_t count) {
  if (count) stream_.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  return true;
}

uint64_t QXTintwellFile::readSome(void* buffer, size_t count) {
  if (count == 0) return 0;
  stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  // With 30 bytes left, a request for 100 returns 30. Clearing afterwards removes the fail flag
  // that read() sets along with end of file, so later calls still work.
  const auto got = static_cast<uint64_t>(stream_.gcount());
  // A short read at the end is an answer, not an error of the stream.
  if (stream_.eof() && !stream_.bad()) stream_.clear();
  return got;
}

bool QXTintwellFile::skip(size_t count) {
  if (count == 0) return true;
  const std::streamoff here = stream_.tellg();
  // Seeking past the end of a file need not fail by itself, so the end is measured first. From 10,
  // skipping 5 in a file of 12 bytes is refused.
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (here < 0 || end < 0 || here + static_cast<std::streamoff>(count) > end) {
    status_ = false;
    return false;
  }
  stream_.seekg(here + static_cast<std::streamoff>(count), std::ios::beg);
  return true;
}

bool QXTintwellFile::readInt16(uint16_t& out) {
  if (!good()) return false;
  uint8_t pair[2];
  if (!readExact(pair, 2)) {
    status_ = false;
    return false;
  }
  out = static_cast<uint16_t>(pair[0] * 256 + pair[1]);
  return true;
}

bool QXTintwellFile::readInt16(int16_t& out) {
  uint16_t raw = 0;
  if (!readInt16(raw)) return false;
  out = static_cast<int16_t>(raw);
  return true;
}

bool QXTintwellFile::writeInt16(uint16_t value) {
  const uint8_t pair[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)};
  status_ = write(pair, 2);
  return status_;
}

// Keeps the pointer and not a copy, so the block must stay alive while it is used.
void PMemory::attach(void* buffer, uint64_t capacity) {
  buffer_ = static_cast<uint8_t*>(buffer);
  cursor_ = buffer_;
  capacity_ = capacity;
  position_ = 0;
}

// All or nothing: a request beyond the capacity copies no bytes and leaves the position where it
// was.
bool PMemory::readExact(void* buffer, size_t count) {
  if (count == 0) return true;
  if (position_ + count > capacity_ || !buffer_) {
    ok_ = false;
    status_ = false;
    return false;
  }
  std::memcpy(buffer, cursor_, count);
  cursor_ += count;
  position_ += count;
  return true;
}

bool PMemory::write(const void* bytes, size_t count) {
  if (count == 0) return true;
  // Without a buffer nothing is copied and the capacity is not checked; position_ just adds up the
  // sizes. Writes of 4 and 2 bytes leave it at 6, the space a real pass needs.
  if (buffer_) {
    if (position_ + count > capacity_) {
      ok_ = false;
      return false;
    }
    std::memcpy(cursor_, bytes, count);
    cursor_ += count;
  }
  position_ += count;
  return true;
}

uint64_t PMemory::readSome(void* buffer, size_t count) {
  if (count == 0 || position_ >= capacity_ || !buffer_) return 0;
  // A partial read is allowed here: at position 8 of 10, a request for 4 gives 2.
  const uint64_t n = std::min<uint64_t>(count, capacity_ - position_);
  std::memcpy(buffer, cursor_, n);
  cursor_ += n;
  position_ += n;
  return n;
}

bool PMemory::skip(size_t count) {
  if (count == 0) return true;
  if (position_ + count > capacity_) {
    ok_ = false;
    return false;
  }
  if (buffer_) cursor_ += count;
  position_ += count;
  return true;
}

bool PMemory::stepBack(uint64_t count) {
  // position_ is unsigned, so this must come before the subtraction or it would wrap round.
  if (count > position_) return false;
  position_ -= count;
  if (buffer_) cursor_ -= count;
  return true;
}

}  // namespace qxartkit
