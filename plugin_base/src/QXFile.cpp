/*
 * Reads and writes binary files through one stream, at paths given as host path objects. Both open
 * calls go through open(), and close, commit, discard and destruction all end in finishClose().
 * While a write is open, writeTarget_ names the file to replace and writeTemp_ the sibling that
 * receives the bytes; for a read both stay empty, which is how the closing code tells the two
 * apart. The fixed-width calls build on readExact() and write(), whose errors collect in the
 * stream's state and decide at closing whether the target is replaced.
 */
#include "plugin_base/QXFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"

namespace {

const HostFilePathSuite& filePathSuite() {
  if (sAIFilePath == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  return *sAIFilePath;
}

// The first call, with no buffer, asks only for the length; the second fills a buffer with one
// extra unit for the terminator. A reported length of 5 gives a buffer of 6, cut back to 5. The
// last resize also bounds the result should the second call report more than the buffer holds.
std::u16string fullPathW(HostFilePath path) {
  const HostFilePathSuite& suite = filePathSuite();
  size_t len = 0;
  ai::check(suite.GetFullPathW(path, nullptr, 0, &len));
  std::u16string text(len + 1, u'\0');
  ai::check(suite.GetFullPathW(path, text.data(), text.size(), &len));
  text.resize(len < text.size() ? len : text.size() - 1);
  return text;
}

// Creates an empty file of a name no other writer uses, next to `target`, so that a
// rename can later put it in the target's place on the same volume. Empty on failure.
std::filesystem::path createTempBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  // Only a name that already exists is worth another try with the next counter value; any other
  // error, such as a missing folder, ends the loop at once. For target "a.dat", process 812 and
  // counter 0 the name is "a.dat.tmp812-0".
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = target;
#ifdef _WIN32
    temp += ".tmp" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
    HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      return temp;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
#else
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes the existence test and the creation one step, so two writers can't both get the
    // same name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temp;
    }
    if (errno != EEXIST) break;
#endif
  }
  return {};
}

// Whether process `pid` is running: a temporary file of a process that is not was left by
// a write that was killed.
bool processRunning(unsigned long pid) {
#ifdef _WIN32
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return false;
  ::CloseHandle(process);
  return true;
#else
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// Removes the temporary files beside `target` (named as createTempBeside names them) that
// writes of processes no longer running left behind.
void removeStaleTemps(const std::filesystem::path& target) {
  std::error_code ec;
  const std::string prefix = target.filename().string() + ".tmp";
  for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    // At most nine digits are accepted, so std::stoul below can neither throw nor overflow. From
    // "a.dat.tmp812-0" the rest is "812-0", which passes; "812-0-1" does not, as its second part
    // holds a dash.
    const auto digits = [](const std::string& t) {
      return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 10;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1)))
      continue;
    if (!processRunning(std::stoul(rest.substr(0, dash)))) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

// Forces the file's data to the disk before the rename, so that after a crash the target's name
// does not stand for contents that were never stored.
bool syncFile(const std::filesystem::path& file) {
#ifdef _WIN32
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool synced = ::FlushFileBuffers(handle) != 0;
  ::CloseHandle(handle);
  return synced;
#else
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
#endif
}

// Puts `from` in the place of `to`, replacing it in one step.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  return ::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

std::filesystem::path hostPathToFsPath(HostFilePath path) {
  return std::filesystem::path(fullPathW(path));
}

QXFile::QXFile() = default;

// A write still open here is committed just as close() would do it; a caller that wants it dropped
// must call discardWrite() first. The suite pointer is tested directly because filePathSuite()
// throws, which a destructor must not do.
QXFile::~QXFile() {
  finishClose();
  if (keptPath_ != nullptr && sAIFilePath != nullptr) sAIFilePath->DisposeFilePath(keptPath_);
  keptPath_ = nullptr;
}

// The object must come from new, and nothing may touch it after this call.
void QXFile::destroy() { delete this; }

void QXFile::close() { finishClose(); }

// Gives false for a file opened for reading, and then leaves it open, since finishClose() is not
// reached.
bool QXFile::commitWrite() { return !writeTarget_.empty() && finishClose(); }

void QXFile::discardWrite() {
  // The bad bit makes the good() test in finishClose() fail, so the temporary file is removed and
  // the target stays untouched.
  if (!writeTarget_.empty()) stream_.setstate(std::ios::badbit);
  finishClose();
}

// A file opened for writing is written to a temporary file beside it and put in its place
// only when every write succeeded: a save that fails or is cut short leaves the old file.
bool QXFile::finishClose() {
  if (!stream_.is_open()) return false;
  if (writeTarget_.empty()) {
    stream_.close();
    return true;
  }
  // Buffered bytes may fail only when they are pushed out, so the flush comes before the state is
  // read. The fail() test after close() catches an error in closing itself.
  stream_.flush();
  const bool written = stream_.good();
  stream_.close();
  const bool complete = written && !stream_.fail() && syncFile(writeTemp_);
  const bool replaced = complete && replaceFile(writeTemp_, writeTarget_);
  if (!replaced) {
    std::error_code ignored;
    std::filesystem::remove(writeTemp_, ignored);
  }
  writeTarget_.clear();
  writeTemp_.clear();
  return replaced;
}

// A short read returns false but may already have changed the start of the buffer, and it leaves
// the stream failed, so later reads fail too.
bool QXFile::readExact(void* buffer, size_t count) {
  if (count == 0) return true;
  stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  return static_cast<size_t>(stream_.gcount()) == count;
}

void QXFile::write(const void* bytes, size_t count) {
  if (count == 0) return;
  stream_.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

// Returns fewer bytes than asked at the end of the file; the stream is then in a failed state.
size_t QXFile::readSome(void* buffer, size_t count) {
  if (count == 0) return 0;
  stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  return static_cast<size_t>(stream_.gcount());
}

bool QXFile::skip(size_t count) {
  if (count == 0) return true;
  const std::streamoff here = stream_.tellg();
  if (here < 0) return false;
  // A file stream can be positioned past its end without an error, so the remaining length is
  // measured first. At offset 95 of a 100-byte file, skipping 10 is refused because only 5 remain.
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (end < 0) return false;
  if (static_cast<std::streamoff>(count) > end - here) return false;
  stream_.seekg(here + static_cast<std::streamoff>(count), std::ios::beg);
  return !stream_.fail();
}

bool QXFile::open(HostFilePath path, std::ios::openmode mode, bool readOnlyFallback) {
  const std::filesystem::path file(fullPathW(path));
  const bool replace = (mode & std::ios::trunc) != 0;
  removeStaleTemps(file);
  std::filesystem::path temp;
  if (stream_.is_open()) {
    // Opening a stream that is already open fails.
    stream_.setstate(std::ios::failbit);
  } else {
    stream_.clear();
    if (replace) {
      // The name is already reserved by an empty file, which the stream then reopens and
      // truncates.
      temp = createTempBeside(file);
      if (temp.empty()) stream_.setstate(std::ios::failbit);
      else stream_.open(temp, mode);
    } else {
      stream_.open(file, mode);
    }
    // A file that may only be read is still opened for reading.
    if (!stream_.is_open() && readOnlyFallback) {
      stream_.clear();
      stream_.open(file, std::ios::in | std::ios::binary);
    }
  }
  if (stream_.fail()) {
    stream_.close();
    if (!temp.empty()) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
    }
    return false;
  }
  // Set only once the stream is open, so a failed open leaves nothing here for finishClose() to
  // commit.
  if (replace) {
    writeTarget_ = file;
    writeTemp_ = temp;
  }
  if (path != nullptr || keptPath_ != nullptr) {
    const HostFilePathSuite& suite = filePathSuite();
    // The kept path is created on first need and reused by later opens; the destructor disposes of
    // it.
    if (keptPath_ == nullptr) ai::check(suite.NewFilePath("", &keptPath_));
    ai::check(suite.CopyFilePath(keptPath_, path));
  }
  return true;
}

bool QXFile::openForWrite(HostFilePath path) {
  return open(path, std::ios::out | std::ios::trunc | std::ios::binary, false);
}

bool QXFile::openForRead(HostFilePath path) {
  // Asking for both in and out without trunc fails on a file that doesn't exist instead of
  // creating it. The fallback then tries reading alone.
  return open(path, std::ios::in | std::ios::out | std::ios::binary, true);
}

// Fixed-width values.

template <class T>
bool QXFile::readValue(T& value) {
  if (!stream_.good()) return false;
  // Read into a local first, so the caller's value is unchanged when the file ends early.
  T v;
  if (!readExact(&v, sizeof v)) return false;
  value = v;
  return true;
}

// These three store the bytes in the machine's own order, unlike the BE calls, which fix the high
// byte first.
void QXFile::writeInt64(int64_t value) { write(&value, sizeof value); }
void QXFile::writeInt32(int32_t value) { write(&value, sizeof value); }
void QXFile::writeInt16(int16_t value) { write(&value, sizeof value); }

void QXFile::writeInt16BE(int16_t value) {
  // Going through unsigned keeps the bit pattern and makes the shift well defined: -2 becomes
  // 0xFFFE, stored as FF FE.
  const auto u = static_cast<uint16_t>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(u >> 8),
                                  static_cast<unsigned char>(u & 0xFF)};
  write(bytes, 2);
}

void QXFile::writeUInt16BE(uint16_t value) { writeInt16BE(static_cast<int16_t>(value)); }

void QXFile::writeUInt32BE(uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value >> 24), static_cast<unsigned char>((value >> 16) & 0xFF),
      static_cast<unsigned char>((value >> 8) & 0xFF), static_cast<unsigned char>(value & 0xFF)};
  write(bytes, 4);
}

bool QXFile::readUInt32BE(uint32_t& value) {
  unsigned char bytes[4];
  if (!stream_.good() || !readExact(bytes, 4)) return false;
  // Each byte is widened before its shift, since a byte of 0x80 or more moved up 24 places would
  // not fit a signed int.
  value = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
          (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
  return true;
}

// Stored as a 32-bit float, so precision beyond that is lost: 1.0 is written as 3F 80 00 00 and
// reads back exactly, while 0.1 comes back slightly changed.
void QXFile::writeFloatBE(double value) {
  const auto narrowed = static_cast<float>(value);
  uint32_t bits = 0;
  static_assert(sizeof bits == sizeof narrowed);
  std::memcpy(&bits, &narrowed, sizeof bits);
  writeUInt32BE(bits);
}

bool QXFile::readFloatBE(double& value) {
  uint32_t bits = 0;
  if (!readUInt32BE(bits)) return false;
  float narrowed = 0;
  std::memcpy(&narrowed, &bits, sizeof narrowed);
  value = narrowed;
  return true;
}

bool QXFile::readInt64(int64_t& value) { return readValue(value); }
bool QXFile::readInt32(int32_t& value) { return readValue(value); }
bool QXFile::readInt16(int16_t& value) { return readValue(value); }

bool QXFile::readInt16BE(int16_t& value) {
  unsigned char bytes[2];
  if (!stream_.good() || !readExact(bytes, 2)) return false;
  // The bytes FF FE join to 65534, which the signed cast turns back into -2.
  value = static_cast<int16_t>(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
  return true;
}
