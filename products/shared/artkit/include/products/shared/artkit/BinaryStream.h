// The big-endian binary stream of colour-adjustment parameter blocks, and its memory form,
// which runs the same readers and writers over a caller's block so that a block kept as a
// binary dictionary entry decodes and encodes as a file would.
//
// Failures are results plus a flag that later calls do not reset (writeInt16 excepted,
// which sets the status to its own outcome); nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "host/HostTypes.h"

namespace qxartkit {

class QXTintwellFile {
 public:
  QXTintwellFile();
  virtual ~QXTintwellFile();  // closes the file, releases the kept path (errors ignored)
  QXTintwellFile(const QXTintwellFile&) = delete;
  QXTintwellFile& operator=(const QXTintwellFile&) = delete;

  // A failed close (or closing a file not open) leaves the stream failed.
  virtual void close();
  // False when fewer than count bytes arrived (the status then false; what arrived stays).
  virtual bool readExact(void* buffer, size_t count);
  // True in every case; a failed write shows in good().
  virtual bool write(const void* bytes, size_t count);
  // Up to count bytes; the number read. The status is not changed.
  virtual uint64_t readSome(void* buffer, size_t count);
  // False (status false, read position at the end) when the skip passes the end.
  virtual bool skip(size_t count);

  // Opens a file for binary reading and writing; `keptPath` (may be null) is released with
  // the stream. The modules that keep parameter files open them.
  bool open(const std::filesystem::path& file, HostFilePath keptPath = nullptr);
  // Opens a file for reading only.
  bool openForRead(const std::filesystem::path& file, HostFilePath keptPath = nullptr);
  // Opens a file for writing: the bytes go to a temporary file beside it, which replaces
  // the file at close() only when every byte reached it; a stream destroyed without a
  // close, or a failed write, leaves the old file as it was.
  bool openForWrite(const std::filesystem::path& file, HostFilePath keptPath = nullptr);

  // 16 bits, high byte first. readInt16 answers false at once when the stream has failed.
  bool readInt16(int16_t& out);
  bool readInt16(uint16_t& out);
  bool writeInt16(uint16_t value);
  // 32 bits, high byte first; reals as their IEEE single-precision bits. A read answers
  // false at once when the stream has failed.
  bool readInt32(int32_t& out);
  bool readInt32(uint32_t& out);
  bool writeInt32(uint32_t value);
  bool readFloat32(float& out);
  bool writeFloat32(float value);
  // The file stream has no error flag (always so for the memory form).
  bool good() const { return !stream_.fail() && !stream_.bad(); }
  bool status() const { return status_; }

 protected:
  std::fstream stream_;
  HostFilePath path_ = nullptr;
  bool status_ = true;
  // While writing through openForWrite: the file and its temporary twin.
  std::filesystem::path target_, temporary_;
};

// The stream over memory the caller owns. A null buffer is a counting pass: writes only
// count, so `position()` gives the length a real pass would store.
class PMemory : public QXTintwellFile {
 public:
  PMemory() = default;
  // The block to read or write from its start; `isOk` is not reset.
  void attach(void* buffer, uint64_t capacity);

  void close() override {}
  // A read, write or skip that would pass the capacity fails whole (nothing moves) and
  // clears isOk.
  bool readExact(void* buffer, size_t count) override;
  bool write(const void* bytes, size_t count) override;
  uint64_t readSome(void* buffer, size_t count) override;
  bool skip(size_t count) override;
  bool isOk() const { return ok_; }
  // Moves back by count; refused (false, nothing moves) past the start.
  bool stepBack(uint64_t count);

  uint64_t position() const { return position_; }
  uint64_t capacity() const { return capacity_; }

 private:
  uint8_t* buffer_ = nullptr;
  uint8_t* cursor_ = nullptr;
  uint64_t position_ = 0;
  uint64_t capacity_ = 0;
  bool ok_ = true;
};

}  // namespace qxartkit
