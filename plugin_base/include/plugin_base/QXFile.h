// Binary file stream opened from a host file path, with fixed-width value helpers, the
// line helpers of the text settings format, and file-system helpers on host paths.
//
// Text is UTF-8 inside the module; host paths are turned into their full platform text
// (UTF-16, AI File Path Suite GetFullPathW) and opened from that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/HostTypes.h"

class QXFile {
 public:
  QXFile();
  virtual ~QXFile();  // closes the file and releases the kept path
  QXFile(const QXFile&) = delete;
  QXFile& operator=(const QXFile&) = delete;

  // Binary stream operations.
  virtual void destroy();  // destroys and frees an object made with new
  virtual void close();
  virtual bool readExact(void* buffer, size_t count);
  virtual void write(const void* bytes, size_t count);
  virtual size_t readSome(void* buffer, size_t count);
  virtual bool skip(size_t count);

  // Opens the file for binary writing. The bytes go to a temporary file in the same
  // folder, which replaces the file when it is closed and every write succeeded; a
  // failed or unfinished save leaves the file as it was.
  bool openForWrite(HostFilePath path);
  // Closes a file opened for writing: true when the written bytes replaced the file.
  bool commitWrite();
  // Closes a file opened for writing and leaves the file as it was (a record failed).
  void discardWrite();
  // Opens an existing file for binary reading (and writing when the file allows it,
  // without truncating it).
  bool openForRead(HostFilePath path);
  // Both answer false when the file cannot be opened and throw ai::Error when the
  // path's text cannot be obtained or the path cannot be kept.

  // The host path of the last successful open, or null.
  HostFilePath keptPath() const { return keptPath_; }
  bool isOpen() const { return stream_.is_open(); }
  // True when the stream has no error, failure or end-of-file state.
  bool isGood() const { return stream_.good(); }

  // Fixed-width values: native (little-endian) or big-endian byte order. The readers
  // answer false without reading when the stream has failed or reached its end, and
  // store the value only when all its bytes were read.
  void writeInt64(int64_t value);
  void writeInt32(int32_t value);
  void writeInt16(int16_t value);
  void writeInt16BE(int16_t value);
  bool readInt64(int64_t& value);
  bool readInt32(int32_t& value);
  bool readInt16(int16_t& value);
  bool readInt16BE(int16_t& value);
  void writeUInt16BE(uint16_t value);
  void writeUInt32BE(uint32_t value);
  bool readUInt32BE(uint32_t& value);
  // A real narrowed to IEEE single precision, big-endian; read back widened.
  void writeFloatBE(double value);
  bool readFloatBE(double& value);
  // The stream's state is clear (as isGood).
  bool good() const { return stream_.good(); }

  // Text settings lines (line feed ends every line; no carriage return is written).
  static constexpr size_t kLineCapacity = 300;  // buffers of readLine and readKey
  void writeLine(const char* text);
  void writeKey(const char* key);  // "key: "
  void writeSection(const char* name);  // "name:\n"
  void writeIntLine(int32_t value);  // "%d\n"
  void writeRealLine(double value);  // "%.15f\n", '.' as decimal point
  void writeBoolLine(bool flag);  // "1\n" or "0\n"
  void writeHexLine(const void* bytes, size_t count);
  void writeHexLine128(const void* bytes);  // exactly 128 bytes

  // Key up to its ':' into `buffer` (kLineCapacity). False at the end of the file or
  // when the key is too long.
  bool readKey(char* buffer);
  // One line into `buffer` (kLineCapacity); answers its length.
  size_t readLine(char* buffer);
  // The rest of the line as a number: both outputs filled when it is one.
  bool readNumberLine(int32_t& intValue, double& realValue);
  // Hexadecimal digit pairs of one line into `buffer`, at most `limit` bytes; answers
  // the number of bytes begun (a lone last digit begins a byte as its high half).
  size_t readHexLine(uint8_t* buffer, size_t limit);
  // Reads up to 128 bytes; true when more than one byte was begun.
  bool readHexLine128(uint8_t* buffer);

 private:
  bool open(HostFilePath path, std::ios::openmode mode, bool readOnlyFallback);
  bool readChar(char& c);
  bool finishClose();  // true when nothing failed
  template <class T>
  bool readValue(T& value);

  std::fstream stream_;
  HostFilePath keptPath_ = nullptr;
  std::filesystem::path writeTarget_;  // set while a write replaces this file
  std::filesystem::path writeTemp_;
};

// File-system helpers on host paths. On this platform a Windows shortcut is a symbolic
// link: a "name.lnk" link or a plain link to the target.

// The host path's full platform text as a file-system path; throws ai::Error with the
// suite's code when the text cannot be obtained.
std::filesystem::path hostPathToFsPath(HostFilePath path);
// Renames or moves a file; the outcome is not reported.
void moveFile(HostFilePath from, HostFilePath to);
// Deletes a file; the outcome is not reported.
void deleteFile(HostFilePath path);
// True when the path names a folder, directly or through a shortcut; then the path is
// replaced by the folder's own path.
bool resolveFolderPath(HostFilePath path);
// Replaces the text of a shortcut by the path of its target (buffer of at least
// kShellLinkCapacity UTF-16 units, terminated); true on success.
inline constexpr size_t kShellLinkCapacity = 300;
bool resolveShellLink(char16_t* path);
