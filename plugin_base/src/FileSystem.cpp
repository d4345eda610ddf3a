// File-system helpers on host paths. On this platform a Windows shortcut is a symbolic
// link ("name.lnk" or a plain link). Moves and deletes go through the Windows file calls,
// so that every product sees one behaviour: names found without case, an existing
// destination never replaced.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "QXDM/WideText.h"

namespace fs = std::filesystem;

namespace {

// A host path object that is disposed of with the scope.
class TempFilePath {
 public:
  explicit TempFilePath(const HostFilePathSuite& suite) : suite_(suite) {
    ai::check(suite_.NewFilePath("", &path_));
  }
  ~TempFilePath() {
    if (path_ != nullptr) suite_.DisposeFilePath(path_);
  }
  TempFilePath(const TempFilePath&) = delete;
  TempFilePath& operator=(const TempFilePath&) = delete;
  HostFilePath get() const { return path_; }

 private:
  const HostFilePathSuite& suite_;
  HostFilePath path_ = nullptr;
};

bool knows(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The target of a link, made absolute against the link's folder.
bool linkTarget(const fs::path& link, fs::path& target) {
  std::error_code ec;
  fs::path t = fs::read_symlink(link, ec);
  if (ec) return false;
  if (t.is_relative()) t = link.parent_path() / t;
  target = t.lexically_normal();
  return true;
}

}  // namespace

void moveFile(HostFilePath from, HostFilePath to) {
  const std::u16string source = hostPathToFsPath(from).u16string();
  const std::u16string destination = hostPathToFsPath(to).u16string();
  // Across volumes a move is a copy and a delete; neither replaces an existing destination.
  ::MoveFileExW(QXDM::wide(source), QXDM::wide(destination), MOVEFILE_COPY_ALLOWED);
}

void deleteFile(HostFilePath path) {
  ::DeleteFileW(QXDM::wide(hostPathToFsPath(path).u16string()));
}

bool resolveFolderPath(HostFilePath path) {
  if (sAIFilePath == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  const HostFilePathSuite& suite = *sAIFilePath;
  TempFilePath copy(suite);
  ai::check(suite.CopyFilePath(copy.get(), path));

  fs::path item = hostPathToFsPath(copy.get());
  if (!knows(item)) {
    if (suite.AddExtension(copy.get(), "lnk") != 0) return false;
    item = hostPathToFsPath(copy.get());
    if (!knows(item)) return false;
  }

  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(item, ec))) {
    fs::path target;
    if (!linkTarget(item, target)) return false;
    const std::u8string text = target.u8string();
    if (text.size() >= kShellLinkCapacity) return false;
    if (suite.SetFromString(copy.get(), reinterpret_cast<const char*>(text.c_str())) != 0)
      return false;
    item = hostPathToFsPath(copy.get());
    if (!knows(item)) return false;
  }

  if (!fs::is_directory(fs::status(item, ec))) return false;
  ai::check(suite.CopyFilePath(path, copy.get()));
  return true;
}

bool resolveShellLink(char16_t* path) {
  if (path == nullptr) return false;
  fs::path target;
  if (!linkTarget(fs::path(std::u16string(path)), target)) return false;
  const std::u16string text = target.u16string();
  if (text.size() >= kShellLinkCapacity) return false;
  text.copy(path, text.size());
  path[text.size()] = u'\0';
  return true;
}
