#include "products/shared/adjust/OptionsFiles.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/OptionsText.h"

namespace qxadjust {

namespace {

// What one open of a file may bring in: an options file is about 1.3 KB; anything beyond
// this is not an options file and is not read further.
constexpr size_t kMaxOptionsFileBytes = 64 * 1024;

std::string textOf(const CommonAdjustmentOptions& options) {
  qxartkit::PMemory counting;
  writeOptionsText(options, counting);
  std::string text(counting.position(), '\0');
  qxartkit::PMemory out;
  out.attach(text.data(), text.size());
  writeOptionsText(options, out);
  return text;
}

bool writeFile(const CommonAdjustmentOptions& options, const char16_t* name) {
  qxshared::OwnedFilePath path;
  if (!qxshared::settingsFilePathW(kOptionsFolder, name, path.get())) return false;
  const std::string text = textOf(options);
  return qxshared::writeWholeFile(path.get(), [&](QXFile& f) {
    f.write(text.data(), text.size());
    return f.isGood();
  });
}

// A file the user chose must hold a line that reads as an option; the default options
// file may hold none (the options then stay as they were).
enum class Lines { MayBeNone, AtLeastOne };

bool readFile(CommonAdjustmentOptions& options, const char16_t* name, Lines lines) {
  qxshared::OwnedFilePath path;
  if (!qxshared::settingsFilePathW(kOptionsFolder, name, path.get())) return false;
  QXFile f;
  if (!f.openForRead(path.get())) return false;
  std::string bytes;
  char chunk[1024];
  for (size_t n; (n = f.readSome(chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, n);
    if (bytes.size() > kMaxOptionsFileBytes) return false;
  }
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  bool taken = false;
  return readOptionsText(options, in, &taken) == 0 && (taken || lines == Lines::MayBeNone);
}

}  // namespace

bool validateOptionsFileName(const char16_t* name, const char*& message) {
  message = nullptr;
  if (!name || !name[0]) {
    message = optionsmessage::kEmpty;
    return true;
  }
  const char* shared = nullptr;
  if (qxshared::validateSettingsName(name, shared)) {
    // The shared rules' own reserved name is an ordinary options name.
    // The shared texts name settings files; each refusal keeps its reason here.
    auto is = [&](const char* text) { return std::strcmp(shared, text) == 0; };
    if (is(qxshared::settingsmessage::kIllegal)) {
      message = optionsmessage::kIllegal;
      return true;
    }
    if (is(qxshared::settingsmessage::kSystemName)) {
      message = optionsmessage::kSystemName;
      return true;
    }
    if (is(qxshared::settingsmessage::kEmpty)) {
      message = optionsmessage::kEmpty;
      return true;
    }
  }
  if (pluginbase::equalUTF16Text(name, kDefaultEntryName)) {
    message = optionsmessage::kReservedDefault;
    return true;
  }
  if (pluginbase::equalUTF16Text(name, kLastUsedEntryName)) {
    message = optionsmessage::kReservedLastUsed;
    return true;
  }
  return false;
}

void proposeOptionsName(const std::vector<OptionsFileEntry>& entries, char16_t* name) {
  for (unsigned n = 2;; ++n) {
    char text[32];
    std::snprintf(text, sizeof text, "Untitled Options %u", n);
    std::u16string candidate(text, text + std::char_traits<char>::length(text));
    bool taken = false;
    for (const OptionsFileEntry& e : entries)
      taken = taken || std::u16string(e.fileName) == candidate;
    if (!taken) {
      pluginbase::copyWide64(candidate.c_str(), name);
      return;
    }
  }
}

std::vector<OptionsFileEntry> listOptionsFiles() {
  std::vector<OptionsFileEntry> all = qxshared::settingsEntries(kOptionsFolder);
  std::vector<OptionsFileEntry> kept;
  for (const OptionsFileEntry& e : all) {
    if (!e.fileName[0] || pluginbase::equalUTF16Text(e.fileName, kDefaultOptionsFileName) ||
        pluginbase::equalUTF16Text(e.fileName, kDefaultEntryName) ||
        pluginbase::equalUTF16Text(e.fileName, kLastUsedEntryName))
      continue;
    kept.push_back(e);
  }
  return kept;
}

void rebuildOptionsList(AdjustContext& context) {
  context.optionsFiles.clear();
  for (const OptionsFileEntry& e : listOptionsFiles()) context.optionsFiles.push_back(e);
}

bool saveOptionsFile(const CommonAdjustmentOptions& options, const char16_t* name) {
  const char* message = nullptr;
  if (validateOptionsFileName(name, message)) return false;
  return writeFile(options, name);
}

bool loadOptionsFile(CommonAdjustmentOptions& options, const char16_t* name) {
  const char* message = nullptr;
  if (validateOptionsFileName(name, message)) return false;
  return readFile(options, name, Lines::AtLeastOne);
}

void saveDefaultOptionsFile(const AdjustContext& context) {
  CommonAdjustmentOptions o = context.defaultOptions;
  if (!context.stickyAutoRasterize) o.autoRasterize = 0;
  writeFile(o, kDefaultOptionsFileName);
}

void loadDefaultCommonOptions(AdjustContext& context) {
  CommonAdjustmentOptions o;
  readFile(o, kDefaultOptionsFileName, Lines::MayBeNone);
  context.storeDefaultOptions(o);
  rebuildOptionsList(context);
}

}  // namespace qxadjust
