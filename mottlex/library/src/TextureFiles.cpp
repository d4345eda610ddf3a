/*
 * Reads, writes, stamps, moves and deletes files through the Windows file calls. The readers of
 * content take the size first and treat a short read as a failure, and their handle closes with
 * the scope. A failure comes back as 0, false or an empty vector. A write goes to a temporary file
 * beside the target, which replaces the target only once its bytes are complete.
 */
#include "mottlex/library/TextureFiles.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "QXDM/WideText.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// An open file handle closed with the scope.
class OpenFile {
 public:
  OpenFile(const fs::path& file, DWORD access, DWORD share, DWORD disposition)
      : handle_(CreateFileW(QXDM::wide(file.u16string()), access, share, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenFile() {
    if (open()) CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Clearing the handle keeps the destructor from closing it a second time.
  bool close() {
    const bool closed = open() && CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// A missing file, an empty one and one of 4 GiB or more all give 0; the limit keeps sizes within
// the 32-bit counts that ReadFile takes.
uint32_t sizeOf(const OpenFile& f) {
  LARGE_INTEGER size{};
  if (!f.open() || !GetFileSizeEx(f.get(), &size) || size.QuadPart < 0 ||
      size.QuadPart >= (LONGLONG{1} << 32))
    return 0;
  return static_cast<uint32_t>(size.QuadPart);
}

}  // namespace

uint32_t libraryFileSize(const fs::path& file) {
  return sizeOf(OpenFile(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
}

std::vector<uint8_t> readLibraryFile(const fs::path& file, size_t minimum) {
  OpenFile f(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  const uint32_t size = sizeOf(f);
  if (size == 0 || size < minimum) return {};
  std::vector<uint8_t> bytes(size);
  DWORD got = 0;
  if (!ReadFile(f.get(), bytes.data(), size, &got, nullptr) || got != size) return {};
  return bytes;
}

// With 100 bytes in the file, headBytes 14 and tailOffset 80, head gets bytes 0 to 13 and tail
// bytes 80 to 99; the middle is not read.
bool readLibraryFileParts(const fs::path& file, size_t headBytes, size_t tailOffset,
                          std::vector<uint8_t>& head, std::vector<uint8_t>& tail) {
  OpenFile f(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  const uint32_t size = sizeOf(f);
  if (size == 0 || size < tailOffset || headBytes > tailOffset) return false;
  head.resize(headBytes);
  tail.resize(size - tailOffset);
  DWORD got = 0;
  OVERLAPPED at{};
  if (!ReadFile(f.get(), head.data(), static_cast<DWORD>(headBytes), &got, &at) || got != headBytes)
    return false;
  at.Offset = static_cast<DWORD>(tailOffset);
  // A file that ends at tailOffset has no tail, and a read at its very end would report failure.
  return tail.empty() ||
         (ReadFile(f.get(), tail.data(), static_cast<DWORD>(tail.size()), &got, &at) &&
          got == tail.size());
}

bool writeLibraryFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::path temp = file;
  temp += ".tmp";
  OpenFile out(temp, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (!out.open()) return false;
  DWORD written = 0;
  const bool ok =
      bytes.size() <= 0xFFFFFFFFu &&
      WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(out.get());
  // The close comes first, even after a failed write: the handle grants no sharing, so while open
  // it would block both the move and the delete.
  if (!out.close() || !ok ||
      !MoveFileExW(QXDM::wide(temp.u16string()), QXDM::wide(file.u16string()),
                   MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(QXDM::wide(temp.u16string()));
    return false;
  }
  return true;
}

bool libraryFileTimeStamp(const fs::path& file, char* text, size_t capacity) {
  OpenFile f(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  FILETIME written{}, local{};
  SYSTEMTIME t{};
  if (!f.open() || !GetFileTime(f.get(), nullptr, nullptr, &written) ||
      !FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &t))
    return false;
  // A four-digit year makes 15 characters, so the whole text needs a capacity of 16.
  std::snprintf(text, capacity, "%d%02d%02d-%02d%02d%02d", int(t.wYear), int(t.wMonth), int(t.wDay),
                int(t.wHour), int(t.wMinute), int(t.wSecond));
  return true;
}

// No replace flag is given, so the move fails when `to` exists.
bool moveLibraryFile(const fs::path& from, const fs::path& to) {
  return MoveFileW(QXDM::wide(from.u16string()), QXDM::wide(to.u16string())) != 0;
}

bool deleteLibraryFile(const fs::path& file) {
  return DeleteFileW(QXDM::wide(file.u16string())) != 0;
}

}  // namespace mottlex
