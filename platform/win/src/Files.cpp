// Files and folders with Windows semantics over the POSIX file system: names compare
// without case (each part of a path finds the entry whose name matches it caselessly,
// when no entry has that exact name), both '\' and '/' separate parts, and the calls
// answer the Windows error codes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "WinInternal.h"

namespace fs = std::filesystem;

namespace {

fs::path pathFromWide(LPCWSTR name) {
  std::u16string text(name, qxwin::wideLen(name));
  std::replace(text.begin(), text.end(), u'\\', u'/');
  return fs::path(text);
}

std::u16string wideName(const fs::path& p) {
  const std::u8string utf8 = p.filename().u8string();
  return qxwin::fromUtf8(std::string(utf8.begin(), utf8.end()));
}

// A path as it is on the disk: every part that exists spelled as its entry is.
struct Resolved {
  fs::path path;  // the last part as given when it does not exist
  bool exists = false;
  bool parentIsFolder = false;  // the folder the last part is (or would be) in
};

// The entry of `folder` whose name equals `name` without case; empty when none.
fs::path caselessEntry(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  const fs::path exact = folder / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  const std::u16string wanted = wideName(name);
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec))
    if (qxwin::equalNoCase(wideName(it->path()), wanted)) return folder / it->path().filename();
  return {};
}

Resolved resolve(const fs::path& given) {
  Resolved r;
  std::vector<fs::path> parts;
  for (const fs::path& part : given.relative_path())
    if (!part.empty()) parts.push_back(part);
  r.path = given.root_path();
  bool folderSoFar = true;  // every part before the current one is an existing folder
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    std::error_code ec;
    const fs::path folder = r.path;
    if (last) r.parentIsFolder = folderSoFar && fs::is_directory(folder.empty() ? "." : folder, ec);
    fs::path found = folderSoFar ? caselessEntry(folder, parts[i]) : fs::path();
    if (found.empty()) {
      r.path /= parts[i];
      folderSoFar = false;
      continue;
    }
    r.path = found;
    if (!last && !fs::is_directory(r.path, ec)) folderSoFar = false;
    if (last) r.exists = true;
  }
  return r;
}

void failWith(DWORD error) { SetLastError(error); }

DWORD errorFromErrno(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST:
    case ENOTEMPTY: return ERROR_ALREADY_EXISTS;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    default: return ERROR_ACCESS_DENIED;
  }
}

// What a missing name answers: the file is missing, or already the folder it is in.
DWORD missingError(const Resolved& r) {
  return r.parentIsFolder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The existing entry a caller's name finds, with its status (of a link itself with
// `ownStatus`); false, with the Windows error set, for no name or a missing one.
bool existingEntry(LPCWSTR name, Resolved& r, struct stat& st, bool ownStatus = false) {
  if (!name || !*name) {
    failWith(ERROR_PATH_NOT_FOUND);
    return false;
  }
  r = resolve(pathFromWide(name));
  if (!r.exists || (ownStatus ? lstat(r.path.c_str(), &st) : stat(r.path.c_str(), &st)) != 0) {
    failWith(missingError(r));
    return false;
  }
  return true;
}

// 100-nanosecond intervals since 1601-01-01, the Windows file time.
FILETIME fileTime(const timespec& t) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
  constexpr uint64_t kIntervalsPerSecond = 10000000ull;
  const uint64_t v = (uint64_t(t.tv_sec) + kSecondsFrom1601To1970) * kIntervalsPerSecond +
                     uint64_t(t.tv_nsec) / 100;
  return FILETIME{DWORD(v & 0xFFFFFFFFu), DWORD(v >> 32)};
}

// Folders are directories; files carry the archive mark, as files written on Windows do;
// a file its owner may not write is read-only. The file system keeps no hidden mark: a
// name that begins with a dot, which POSIX listings hide, stands for it ("." and ".." are
// the folders themselves, not hidden).
DWORD attributesOf(const struct stat& st, std::u16string_view name) {
  DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  if (name.size() > 1 && name[0] == u'.' && name != u"..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

bool findDataOf(const fs::path& path, const std::u16string& name, WIN32_FIND_DATAW& out) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  out = WIN32_FIND_DATAW{};
  out.dwFileAttributes = attributesOf(st, name);
  // The file system keeps no creation time here: the last write stands for it.
  out.ftCreationTime = fileTime(st.st_mtim);
  out.ftLastAccessTime = fileTime(st.st_atim);
  out.ftLastWriteTime = fileTime(st.st_mtim);
  const uint64_t size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
  out.nFileSizeHigh = DWORD(size >> 32);
  out.nFileSizeLow = DWORD(size & 0xFFFFFFFFu);
  const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
  std::copy_n(name.begin(), n, out.cFileName);
  return true;
}

// '*' any run, '?' one character, without case; "*.*" is every name, as on Windows.
bool matchesMask(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*.*") mask = u"*";
  size_t n = 0, m = 0, starM = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == u'*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() &&
               (mask[m] == u'?' || qxwin::foldCase(mask[m]) == qxwin::foldCase(name[n]))) {
      ++m;
      ++n;
    } else if (starM != std::u16string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

struct FindState {
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

std::mutex gFindMutex;
std::set<FindState*> gFinds;

// Takes the next entry; false (ERROR_NO_MORE_FILES) at the end.
bool takeNext(FindState* f, LPWIN32_FIND_DATAW out) {
  if (f->next >= f->entries.size()) {
    failWith(ERROR_NO_MORE_FILES);
    return false;
  }
  *out = f->entries[f->next++];
  return true;
}

// An open file handle: the descriptor, what it may do, what it lets other opens do, and
// the file it is open on.
struct FileObj {
  int fd = -1;
  DWORD access = 0;  // GENERIC_READ, GENERIC_WRITE
  DWORD share = 0;  // FILE_SHARE_*
  dev_t device = 0;
  ino_t inode = 0;
  bool folder = false;
};

std::mutex gFileMutex;
std::set<FileObj*>& gFiles = *new std::set<FileObj*>();  // open handles

FileObj* fileOf(HANDLE h) {
  auto* f = static_cast<FileObj*>(h);
  return gFiles.count(f) ? f : nullptr;
}

// True when an open handle on the file of `st` does not let it be deleted or renamed.
// Called with gFileMutex held.
bool openWithoutDeleteShare(const struct stat& st) {
  for (const FileObj* f : gFiles)
    if (f->device == st.st_dev && f->inode == st.st_ino && !(f->share & FILE_SHARE_DELETE))
      return true;
  return false;
}

// Whether a new open with `access` and `share` conflicts with the opens of the file of
// `st`: each must let the other do what it asks. An open for the attributes only takes
// no part, as on Windows. Called with gFileMutex held.
bool shareConflict(const struct stat& st, DWORD access, DWORD share) {
  if (!access) return false;
  for (const FileObj* f : gFiles) {
    if (f->device != st.st_dev || f->inode != st.st_ino || !f->access) continue;
    if (((access & GENERIC_READ) && !(f->share & FILE_SHARE_READ)) ||
        ((access & GENERIC_WRITE) && !(f->share & FILE_SHARE_WRITE)) ||
        ((f->access & GENERIC_READ) && !(share & FILE_SHARE_READ)) ||
        ((f->access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)))
      return true;
  }
  return false;
}

// A file that an open handle keeps from being deleted or renamed (ERROR_SHARING_VIOLATION
// set), as Windows refuses it.
bool heldOpen(const fs::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  std::lock_guard lock(gFileMutex);
  if (!openWithoutDeleteShare(st)) return false;
  failWith(ERROR_SHARING_VIOLATION);
  return true;
}

DWORD ioError(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EBADF: return ERROR_ACCESS_DENIED;
    case EISDIR: return ERROR_INVALID_FUNCTION;
    default: return ERROR_INVALID_PARAMETER;
  }
}

// Positions a descriptor at an overlapped structure's offset, as a synchronous handle
// reads and writes there.
bool seekToOverlapped(int fd, const OVERLAPPED* ov) {
  const uint64_t offset = (uint64_t(ov->OffsetHigh) << 32) | ov->Offset;
  if (offset > uint64_t(INT64_MAX) || lseek(fd, off_t(offset), SEEK_SET) < 0) {
    failWith(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

// The entries of the folder named before the last part whose names match the last part,
// in the order NTFS keeps them (by name without case; "." and ".." first in a folder that
// is not a root).
QXWIN_FN HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
  if (!fileName || !findData) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const fs::path given = pathFromWide(fileName);
  const std::u16string mask = wideName(given);
  if (mask.empty()) {
    failWith(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const fs::path folderPart = given.parent_path();
  Resolved folder = folderPart.empty() ? Resolved{fs::path("."), true, true} : resolve(folderPart);
  std::error_code ec;
  if (!folder.exists || !fs::is_directory(folder.path, ec)) {
    failWith(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* state = new FindState;
  WIN32_FIND_DATAW data;
  const bool root = fs::equivalent(folder.path, folder.path.root_path(), ec) && !ec;
  if (!root)
    for (const char16_t* dots : {u".", u".."})
      if (matchesMask(dots, mask) && findDataOf(folder.path / fs::path(dots), dots, data))
        state->entries.push_back(data);
  const size_t named = state->entries.size();
  for (fs::directory_iterator it(folder.path, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string name = wideName(it->path());
    if (matchesMask(name, mask) && findDataOf(it->path(), name, data))
      state->entries.push_back(data);
  }
  auto folded = [](const WIN32_FIND_DATAW& d) {
    std::u16string s(d.cFileName);
    for (char16_t& c : s) c = qxwin::foldCase(c);
    return s;
  };
  std::sort(
      state->entries.begin() + ptrdiff_t(named), state->entries.end(),
      [&](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) { return folded(a) < folded(b); });
  if (state->entries.empty()) {
    delete state;
    failWith(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  takeNext(state, findData);
  std::lock_guard lock(gFindMutex);
  gFinds.insert(state);
  return state;
}

QXWIN_FN BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData) {
  std::lock_guard lock(gFindMutex);
  auto it = gFinds.find(static_cast<FindState*>(find));
  if (it == gFinds.end() || !findData) {
    failWith(it == gFinds.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return takeNext(*it, findData) ? TRUE : FALSE;
}

QXWIN_FN BOOL FindClose(HANDLE find) {
  std::lock_guard lock(gFindMutex);
  auto it = gFinds.find(static_cast<FindState*>(find));
  if (it == gFinds.end()) {
    failWith(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete *it;
  gFinds.erase(it);
  return TRUE;
}

QXWIN_FN BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
  if (!pathName || !*pathName) {
    failWith(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const Resolved r = resolve(pathFromWide(pathName));
  if (r.exists) {
    failWith(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!r.parentIsFolder) {
    failWith(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(r.path.c_str(), 0777) != 0) {
    failWith(errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

QXWIN_FN DWORD GetFileAttributesW(LPCWSTR fileName) {
  Resolved r;
  struct stat st {};
  if (!existingEntry(fileName, r, st)) return INVALID_FILE_ATTRIBUTES;
  return attributesOf(st, wideName(r.path));
}

// Renames a file or folder. An existing target (whatever its case) is replaced only with
// MOVEFILE_REPLACE_EXISTING, and never when either is a folder; a new name that differs
// from the old only in case renames the entry. Across file systems a file is copied and
// the original removed only with MOVEFILE_COPY_ALLOWED.
QXWIN_FN BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags) {
  constexpr DWORD kKnownFlags =
      MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
  if (!existingName || !newName || (flags & ~kKnownFlags)) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Resolved from = resolve(pathFromWide(existingName));
  if (!from.exists) {
    failWith(missingError(from));
    return FALSE;
  }
  const fs::path givenTo = pathFromWide(newName);
  const Resolved to = resolve(givenTo);
  if (!to.parentIsFolder) {
    failWith(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::error_code ec;
  const bool sameEntry = to.exists && fs::equivalent(from.path, to.path, ec);
  const bool fromFolder = fs::is_directory(from.path, ec);
  if (to.exists && !sameEntry) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      failWith(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (fromFolder || fs::is_directory(to.path, ec)) {
      failWith(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  // A file open without FILE_SHARE_DELETE can be neither renamed nor replaced.
  if (heldOpen(from.path) || (to.exists && !sameEntry && heldOpen(to.path))) return FALSE;
  // The new entry is spelled as the caller spelled its name.
  const fs::path target = to.path.parent_path() / givenTo.filename();
  if (to.exists && !sameEntry && to.path != target && std::remove(to.path.c_str()) != 0) {
    failWith(errorFromErrno(errno));
    return FALSE;
  }
  // Without the flag the rename itself refuses an existing target, so that a file made
  // there meanwhile is not lost either.
  const unsigned how = (flags & MOVEFILE_REPLACE_EXISTING) || sameEntry ? 0u : RENAME_NOREPLACE;
  if (renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, target.c_str(), how) == 0) return TRUE;
  const int e = errno;
  if (e != EXDEV || fromFolder || !(flags & MOVEFILE_COPY_ALLOWED)) {
    failWith(errorFromErrno(e));
    return FALSE;
  }
  fs::copy_file(from.path, target, fs::copy_options::overwrite_existing, ec);
  if (ec || !fs::remove(from.path, ec)) {
    failWith(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

QXWIN_FN BOOL MoveFileW(LPCWSTR existingName, LPCWSTR newName) {
  return MoveFileExW(existingName, newName, 0);
}

// Deletes a file (found by its name without case). A folder is not a file
// (ERROR_ACCESS_DENIED), nor may a read-only file be deleted; a missing name answers
// ERROR_FILE_NOT_FOUND, or ERROR_PATH_NOT_FOUND when its folder is missing too.
QXWIN_FN BOOL DeleteFileW(LPCWSTR fileName) {
  Resolved r;
  struct stat st {};
  if (!existingEntry(fileName, r, st, true)) return FALSE;
  if (S_ISDIR(st.st_mode) || (attributesOf(st, wideName(r.path)) & FILE_ATTRIBUTE_READONLY)) {
    failWith(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (heldOpen(r.path)) return FALSE;
  if (unlink(r.path.c_str()) != 0) {
    failWith(errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Copies a file's bytes and its read-only mark to a new name (found without case when it
// exists). An existing target is replaced unless `failIfExists` (ERROR_FILE_EXISTS), never
// a folder or a read-only file (ERROR_ACCESS_DENIED); the new file is spelled as given.
QXWIN_FN BOOL CopyFileW(LPCWSTR existingName, LPCWSTR newName, BOOL failIfExists) {
  if (!existingName || !newName) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Resolved from;
  struct stat st {};
  if (!existingEntry(existingName, from, st)) return FALSE;
  if (S_ISDIR(st.st_mode)) {
    failWith(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const fs::path givenTo = pathFromWide(newName);
  const Resolved to = resolve(givenTo);
  if (!to.parentIsFolder) {
    failWith(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  fs::path target = to.path.parent_path() / givenTo.filename();
  if (to.exists) {
    struct stat existing {};
    if (failIfExists) {
      failWith(ERROR_FILE_EXISTS);
      return FALSE;
    }
    if (stat(to.path.c_str(), &existing) != 0 || S_ISDIR(existing.st_mode) ||
        (attributesOf(existing, wideName(to.path)) & FILE_ATTRIBUTE_READONLY)) {
      failWith(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    target = to.path;
  }
  std::error_code ec;
  if (to.exists && fs::equivalent(from.path, target, ec)) {
    failWith(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (!fs::copy_file(from.path, target, fs::copy_options::overwrite_existing, ec)) {
    failWith(errorFromErrno(ec.value()));
    return FALSE;
  }
  chmod(target.c_str(), st.st_mode & 07777);
  return TRUE;
}

// Of the attributes only the read-only mark is kept by the file system (as the owner's
// write permission); the hidden mark is the name's leading dot and stays as it is, and
// the others are accepted and ignored.
QXWIN_FN BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
  Resolved r;
  struct stat st {};
  if (!existingEntry(fileName, r, st)) return FALSE;
  if (S_ISDIR(st.st_mode)) return TRUE;  // a folder's read-only mark means nothing to it
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY)
                          ? st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)
                          : st.st_mode | S_IWUSR;
  if (chmod(r.path.c_str(), mode & 07777) != 0) {
    failWith(errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Opens or creates a file as Windows does: the name is found without case, a new file is
// spelled as given, the disposition decides what an existing or a missing file means,
// and an open conflicts with the share modes of the file's other opens
// (ERROR_SHARING_VIOLATION). A folder opens only with FILE_FLAG_BACKUP_SEMANTICS and
// never for writing. Asynchronous handles and delete-on-close are not offered here
// (ERROR_INVALID_PARAMETER); the other flags are hints.
QXWIN_FN HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                            LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flagsAndAttributes,
                            HANDLE) {
  constexpr DWORD kKnownAccess = GENERIC_READ | GENERIC_WRITE | FILE_READ_ATTRIBUTES;
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  constexpr DWORD kRefusedFlags = FILE_FLAG_OVERLAPPED | FILE_FLAG_DELETE_ON_CLOSE;
  if ((desiredAccess & ~kKnownAccess) || (shareMode & ~kShareAll) || disposition < CREATE_NEW ||
      disposition > TRUNCATE_EXISTING || (flagsAndAttributes & kRefusedFlags) ||
      (disposition == TRUNCATE_EXISTING && !(desiredAccess & GENERIC_WRITE))) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!fileName || !*fileName) {
    failWith(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const Resolved r = resolve(pathFromWide(fileName));
  if (!r.exists && !r.parentIsFolder) {
    failWith(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const bool reading = desiredAccess & GENERIC_READ;
  const bool writing = desiredAccess & GENERIC_WRITE;
  const int mode = writing ? (reading ? O_RDWR : O_WRONLY) : O_RDONLY;
  std::lock_guard lock(gFileMutex);
  int fd = -1;
  bool existed = false;
  struct stat st {};
  if (r.exists && stat(r.path.c_str(), &st) == 0) {
    existed = true;
    if (disposition == CREATE_NEW) {
      failWith(ERROR_FILE_EXISTS);
      return INVALID_HANDLE_VALUE;
    }
    const bool folder = S_ISDIR(st.st_mode);
    const bool truncating = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if (folder ? (writing || truncating || !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))
               : ((writing || truncating) &&
                  (attributesOf(st, wideName(r.path)) & FILE_ATTRIBUTE_READONLY))) {
      failWith(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    if (shareConflict(st, desiredAccess, shareMode)) {
      failWith(ERROR_SHARING_VIOLATION);
      return INVALID_HANDLE_VALUE;
    }
    fd = ::open(r.path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : mode) | O_CLOEXEC);
    if (fd >= 0 && truncating && ftruncate(fd, 0) != 0) {
      ::close(fd);
      fd = -1;
    }
  } else {
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
      failWith(missingError(r));
      return INVALID_HANDLE_VALUE;
    }
    // A file made read-only is still written through the handle that creates it.
    const mode_t permissions = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    fd = ::open(r.path.c_str(), mode | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
  }
  if (fd < 0 || fstat(fd, &st) != 0) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    failWith(e == EEXIST ? ERROR_FILE_EXISTS : errorFromErrno(e));
    return INVALID_HANDLE_VALUE;
  }
  auto* f = new FileObj{fd,        desiredAccess & (GENERIC_READ | GENERIC_WRITE),
                        shareMode, st.st_dev,
                        st.st_ino, S_ISDIR(st.st_mode)};
  gFiles.insert(f);
  // Opening an existing file where one could have been made says so.
  const bool couldCreate = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(existed && couldCreate ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return f;
}

namespace qxwin {
bool closeFileHandle(HANDLE h) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileOf(h);
  if (!f) {
    failWith(ERROR_INVALID_HANDLE);
    return false;
  }
  ::close(f->fd);
  gFiles.erase(f);
  delete f;
  return true;
}
}  // namespace qxwin

namespace {

// The open file of a handle that may do `access`, or null with the Windows error set.
FileObj* fileFor(HANDLE h, DWORD access) {
  FileObj* f = fileOf(h);
  if (!f) {
    failWith(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if ((f->access & access) != access) {
    failWith(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return f;
}

}  // namespace

// Reads up to `toRead` bytes at the file pointer (or at the overlapped offset). At the end
// of the file a read succeeds with 0 bytes, except at an overlapped offset past the end,
// which answers ERROR_HANDLE_EOF.
QXWIN_FN BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD bytesRead,
                       LPOVERLAPPED overlapped) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, GENERIC_READ);
  if (!f) return FALSE;
  if ((!buffer && toRead) || (!bytesRead && !overlapped)) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bytesRead) *bytesRead = 0;
  if (overlapped && !seekToOverlapped(f->fd, overlapped)) return FALSE;
  size_t done = 0;
  while (done < toRead) {
    const ssize_t n = ::read(f->fd, static_cast<char*>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failWith(ioError(errno));
      return FALSE;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  if (bytesRead) *bytesRead = DWORD(done);
  if (overlapped) overlapped->InternalHigh = done;
  if (overlapped && done == 0 && toRead > 0) {
    failWith(ERROR_HANDLE_EOF);
    return FALSE;
  }
  return TRUE;
}

// Writes all `toWrite` bytes at the file pointer (or at the overlapped offset); a full disk
// answers ERROR_DISK_FULL with the bytes written so far.
QXWIN_FN BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD bytesWritten,
                        LPOVERLAPPED overlapped) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, GENERIC_WRITE);
  if (!f) return FALSE;
  if ((!buffer && toWrite) || (!bytesWritten && !overlapped)) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bytesWritten) *bytesWritten = 0;
  if (overlapped && !seekToOverlapped(f->fd, overlapped)) return FALSE;
  size_t done = 0;
  bool ok = true;
  while (done < toWrite) {
    const ssize_t n = ::write(f->fd, static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failWith(n < 0 ? ioError(errno) : ERROR_DISK_FULL);
      ok = false;
      break;
    }
    done += size_t(n);
  }
  if (bytesWritten) *bytesWritten = DWORD(done);
  if (overlapped) overlapped->InternalHigh = done;
  return ok ? TRUE : FALSE;
}

QXWIN_FN BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, 0);
  if (!f) return FALSE;
  struct stat st {};
  if (!size || fstat(f->fd, &st) != 0) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size->QuadPart = f->folder ? 0 : LONGLONG(st.st_size);
  return TRUE;
}

// Moves the file pointer; a position before the start answers ERROR_NEGATIVE_SEEK and
// leaves it where it was. A position past the end is allowed (a write there extends the
// file).
QXWIN_FN BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPointer,
                               DWORD moveMethod) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, 0);
  if (!f) return FALSE;
  off_t base = 0;
  struct stat st {};
  switch (moveMethod) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: base = lseek(f->fd, 0, SEEK_CUR); break;
    case FILE_END:
      if (fstat(f->fd, &st) != 0) base = -1;
      else base = st.st_size;
      break;
    default: base = -1; break;
  }
  if (base < 0 || (distance.QuadPart > 0 && base > INT64_MAX - distance.QuadPart)) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONGLONG target = LONGLONG(base) + distance.QuadPart;
  if (target < 0) {
    failWith(ERROR_NEGATIVE_SEEK);
    return FALSE;
  }
  if (lseek(f->fd, off_t(target), SEEK_SET) < 0) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (newPointer) newPointer->QuadPart = target;
  return TRUE;
}

// Writes the file's data through to the disk; a handle that may not write answers
// ERROR_ACCESS_DENIED, as on Windows.
QXWIN_FN BOOL FlushFileBuffers(HANDLE file) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, GENERIC_WRITE);
  if (!f) return FALSE;
  if (fsync(f->fd) != 0) {
    failWith(ioError(errno));
    return FALSE;
  }
  return TRUE;
}

// The file's times as Windows file times; the file system keeps no creation time, so the
// last write stands for it (as in the find data).
QXWIN_FN BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                          LPFILETIME lastWriteTime) {
  std::lock_guard lock(gFileMutex);
  FileObj* f = fileFor(file, 0);
  if (!f) return FALSE;
  struct stat st {};
  if (fstat(f->fd, &st) != 0) {
    failWith(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (creationTime) *creationTime = fileTime(st.st_mtim);
  if (lastAccessTime) *lastAccessTime = fileTime(st.st_atim);
  if (lastWriteTime) *lastWriteTime = fileTime(st.st_mtim);
  return TRUE;
}
