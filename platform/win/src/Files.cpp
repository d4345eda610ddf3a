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
