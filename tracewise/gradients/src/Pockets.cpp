#include "tracewise/gradients/Pockets.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"

namespace tracewise {

namespace {

constexpr const char* kPocketsFolder = "GradientFoundry";
constexpr int32_t kWrittenCount = static_cast<int32_t>(kPocketCount);
// How many names a kept damaged file may take before saving gives up.
constexpr int kDamagedNames = 99;

// The file `name` of the pockets folder.
bool pocketsFile(const char* name, HostFilePath file) {
  return buildPocketsFolderPath(file) && sAIFilePath->AddComponent(file, name) == 0;
}

}  // namespace

bool buildPocketsFolderPath(HostFilePath folder) {
  return sAIFilePath != nullptr && qxshared::getMakerFolder(kPocketsFolder, folder);
}

void writePocketsText(QXFile& file, const PocketArray& pockets) {
  file.writeKey("count");
  file.writeIntLine(kWrittenCount);
  for (const GradientPocket& pocket : pockets) {
    if (pocket.filled) {
      file.writeSection("gradient");
      pocket.model.writeText(file);
    } else {
      file.writeSection("empty");
    }
  }
}

bool readPocketsText(QXFile& file, PocketArray& pockets) {
  char key[QXFile::kLineCapacity];
  int32_t count = 0;
  double real = 0;
  if (!file.readKey(key) || std::strcmp(key, "count") != 0 || !file.readNumberLine(count, real))
    return false;
  const int32_t entries = count < 1 ? 1 : (count > kWrittenCount ? kWrittenCount : count);
  // More entries than the pockets hold, or text after the entries read, would be lost.
  bool whole = count >= 0 && count <= kWrittenCount;
  std::string pending;
  for (int32_t k = 0; k < entries; ++k) {
    std::string entry;
    if (!pending.empty()) {
      entry.swap(pending);
    } else if (file.readKey(key)) {
      entry = key;
    } else {
      return false;
    }
    GradientPocket& pocket = pockets[static_cast<size_t>(k)];
    if (entry != "gradient") {
      if (entry != "empty") whole = false;
      continue;
    }
    // An entry the file reaches replaces what the pocket held.
    pocket.model.stops.clear();
    pocket.filled = false;
    bool blockWhole = false;
    if (pocket.model.readText(file, pending, blockWhole) == 0) {
      pocket.filled = true;
    } else if (pending.empty() && !file.isGood()) {
      return false;  // the text ended inside the block
    }
    whole = whole && blockWhole;
  }
  return whole && pending.empty() && !file.readKey(key);
}

bool GradientPockets::readEntries(const char* name) {
  qxshared::OwnedFilePath path;
  if (!pocketsFile(name, path.get())) return true;
  std::error_code ec;
  const bool exists = std::filesystem::exists(hostPathToFsPath(path.get()), ec);
  QXFile file;
  if (!file.openForRead(path.get())) return !exists;  // no file yet is no damage
  return readPocketsText(file, pockets);
}

void GradientPockets::read(const char* name) {
  damaged_ = !readEntries(name);
  changed_ = false;
  if (redraw) redraw();
  if (damaged_ && alert) alert(kDamagedPocketsAlert);
}

bool GradientPockets::write(const char* name) {
  qxshared::OwnedFilePath path;
  if (!pocketsFile(name, path.get())) return false;
  // A file that did not read whole is never written over: it is kept, as it is, under a
  // name of its own beside the new one.
  if (damaged_ && !keepDamagedFile(path.get())) return false;
  damaged_ = false;
  QXFile file;
  if (!file.openForWrite(path.get())) return false;
  writePocketsText(file, pockets);
  return file.commitWrite();
}

bool GradientPockets::keepDamagedFile(HostFilePath path) {
  namespace fs = std::filesystem;
  const fs::path file = hostPathToFsPath(path);
  std::error_code ec;
  if (!fs::exists(file, ec)) return !ec;
  for (int n = 1; n <= kDamagedNames; ++n) {
    const std::string suffix = n == 1 ? " (damaged)" : " (damaged " + std::to_string(n) + ")";
    const fs::path aside = file.parent_path() / (file.filename().string() + suffix);
    if (fs::exists(aside, ec) || ec) continue;
    fs::rename(file, aside, ec);
    if (ec) return false;
    keptAs_ = aside.filename().string();
    return true;
  }
  return false;
}

bool GradientPockets::save(const char* name) {
  const bool kept = damaged_;
  if (write(name)) {
    if (kept && alert)
      alert((std::string(kDamagedPocketsKeptAlert) + " \"" + keptAs_ + "\".").c_str());
    changed_ = false;
    return true;
  }
  if (alert) alert(kPocketsNotSavedAlert);
  return false;
}

void GradientPockets::reload() {
  for (GradientPocket& pocket : pockets) {
    pocket.model.gradient = nullptr;
    pocket.model.stops.clear();
    pocket.filled = false;
  }
  read();
}

void GradientPockets::writeAtShutdown() {
  if (damaged_ && !changed_) return;
  save();
}

}  // namespace tracewise
