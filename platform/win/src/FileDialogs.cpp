// GetOpenFileNameW and GetSaveFileNameW without a desktop: the user's answers are queued
// by the test controls, and every dialog is recorded.
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "WinInternal.h"
#include "qxwin_test.h"

namespace {

namespace fs = std::filesystem;

// Guards gAnswers and gLog, which both kinds of dialog share. nextAnswer and log each take it for
// themselves and it isn't recursive, so the dialog loops must not hold it when they call them.
std::mutex gDialogMutex;
// Each answer: the chosen paths (several only for the common item dialog); nullopt: cancel.
std::deque<std::optional<std::vector<std::u16string>>> gAnswers;
std::string gLog;
// Per thread, and reset when runDialog starts. A FALSE with 0 here is a cancel, while a nonzero
// value is a failure.
thread_local DWORD gLastError = 0;

std::string utf8(LPCWSTR text) {
  return text ? qxwin::toUtf8(std::u16string_view(text, qxwin::wideLen(text))) : std::string();
}

// The filter's strings (a list ended by an empty string) joined by '|'.
std::string filterText(LPCWSTR filter) {
  std::string out;
  // Each step skips one string and its terminator, and the empty string ends the loop:
  // "Text\0*.txt\0\0" becomes "Text|*.txt".
  for (LPCWSTR s = filter; s && *s; s += qxwin::wideLen(s) + 1) {
    if (!out.empty()) out += '|';
    out += utf8(s);
  }
  return out;
}

// The outer optional is empty when the queue is; the inner one is empty for a queued cancel.
// Callers treat both as Cancel, so a dialog with no answers left returns instead of blocking. An
// answer is removed as it is taken, even if the dialog then refuses it.
std::optional<std::optional<std::vector<std::u16string>>> nextAnswer() {
  std::lock_guard lock(gDialogMutex);
  if (gAnswers.empty()) return std::nullopt;
  auto answer = std::move(gAnswers.front());
  gAnswers.pop_front();
  return answer;
}

void log(const std::string& line) {
  std::lock_guard lock(gDialogMutex);
  gLog += line + "\n";
}

// Why the dialog would not take the name, or empty when it does.
std::string refusal(const fs::path& file, DWORD flags) {
  // The error_code overloads keep the file checks from throwing; a path that can't be examined
  // counts as not existing.
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  if ((flags & OFN_FILEMUSTEXIST) && !exists) return "missing";
  // OFN_FILEMUSTEXIST implies the folder check too. For a save without either flag, a missing
  // folder is accepted.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) &&
      !fs::is_directory(file.parent_path(), ec))
    return "no folder";
  if (exists && fs::is_directory(file, ec)) return "folder";
  if ((flags & OFN_NOREADONLYRETURN) && exists && ::access(file.c_str(), W_OK) != 0)
    return "read only";
  return {};
}

// Takes queued answers until one is accepted or a cancel ends the dialog. A refused answer is
// logged and the next one tried, as a user would correct the name in the open dialog. The
// structure's output fields are written only on success, except for the size left in lpstrFile
// when the buffer is too small.
BOOL runDialog(LPOPENFILENAMEW d, bool save) {
  gLastError = 0;
  // Checked before any other field is read, since the layout can't be relied on with another size.
  // This failure leaves no log record.
  if (!d || d->lStructSize != sizeof(OPENFILENAMEW)) {
    gLastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // Built before the loop because lpstrFile is both input and output: the record has to hold the
  // initial name, not the chosen one.
  std::string record = std::string(save ? "save" : "open") + "\t" + utf8(d->lpstrTitle) + "\t" +
                       filterText(d->lpstrFilter) + "\t" +
                       (d->lpstrFile ? utf8(d->lpstrFile) : std::string()) + "\t" +
                       utf8(d->lpstrDefExt) + "\t";
  char flags[16];
  std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(d->Flags));
  record += flags;
  if (!d->lpstrFile || d->nMaxFile == 0) {
    gLastError = CDERR_INITIALIZATION;
    log(record + "\terror 2");
    return FALSE;
  }
  for (;;) {
    auto answer = nextAnswer();
    if (!answer || !*answer) {
      log(record + "\tcancel");
      return FALSE;
    }
    // front() is valid here because the queueing functions never store an empty list; they store a
    // cancel instead.
    if ((*answer)->size() != 1) {
      log("refused " + qxwin::toUtf8((*answer)->front()) + " (several)");
      continue;
    }
    std::u16string chosen = (*answer)->front();
    fs::path file(chosen);
    // The default extension comes before the checks, so they see the final name: "report" with
    // "txt" is tested as "report.txt". A name that already has an extension is kept.
    if (!file.has_extension() && d->lpstrDefExt && *d->lpstrDefExt) {
      chosen += u".";
      chosen += std::u16string(d->lpstrDefExt, qxwin::wideLen(d->lpstrDefExt));
      file = fs::path(chosen);
    }
    if (std::string why = refusal(file, d->Flags); !why.empty()) {
      log("refused " + qxwin::toUtf8(chosen) + " (" + why + ")");
      continue;
    }
    std::error_code ec;
    // No question is asked: the overwrite is logged and counts as confirmed.
    if (save && (d->Flags & OFN_OVERWRITEPROMPT) && fs::exists(file, ec))
      log("overwrite " + qxwin::toUtf8(chosen));
    // The terminator counts: "/tmp/a.txt" has 10 characters and needs nMaxFile of at least 11.
    if (chosen.size() + 1 > d->nMaxFile) {
      gLastError = FNERR_BUFFERTOOSMALL;
      if (d->nMaxFile >= 2) {
        // The required size, terminator included, goes into the first character of lpstrFile as a
        // WORD, so it is capped at 0xFFFF. The buffer then holds a number and not a path.
        const auto needed = static_cast<WORD>(std::min<size_t>(chosen.size() + 1, 0xFFFF));
        std::memcpy(d->lpstrFile, &needed, sizeof needed);
      }
      log(record + "\terror 12291");
      return FALSE;
    }
    std::memcpy(d->lpstrFile, chosen.c_str(), (chosen.size() + 1) * sizeof(WCHAR));
    const size_t slash = chosen.find_last_of(u'/');
    const size_t offset = slash == std::u16string::npos ? 0 : slash + 1;
    // For "/tmp/a.txt" the slash is at 4 and the dot at 6, giving file offset 5 and extension
    // offset 7. A dot before the file name, as in "/a.b/c", belongs to a folder and isn't taken as
    // an extension.
    const size_t dot = chosen.find_last_of(u'.');
    d->nFileOffset = static_cast<WORD>(offset);
    d->nFileExtension =
        static_cast<WORD>(dot == std::u16string::npos || dot < offset ? chosen.size() : dot + 1);
    if (d->lpstrFileTitle && d->nMaxFileTitle > 0) {
      // The title is cut to fit and still terminated: "a.txt" with nMaxFileTitle 4 gives "a.t".
      const size_t n = std::min<size_t>(chosen.size() - offset, d->nMaxFileTitle - 1);
      std::memcpy(d->lpstrFileTitle, chosen.c_str() + offset, n * sizeof(WCHAR));
      d->lpstrFileTitle[n] = 0;
    }
    log(record + "\t" + qxwin::toUtf8(chosen));
    return TRUE;
  }
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog) { return runDialog(dialog, false); }

BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog) { return runDialog(dialog, true); }

DWORD CommDlgExtendedError(void) { return gLastError; }

// A null path queues a cancel. Answers are used in the order queued, by whichever dialog runs
// next, the classic ones or the item dialog.
void qxwinQueueFileDialogAnswer(LPCWSTR path) {
  std::lock_guard lock(gDialogMutex);
  if (path) gAnswers.emplace_back(std::vector{std::u16string(path, qxwin::wideLen(path))});
  else gAnswers.emplace_back(std::nullopt);
}

void qxwinQueueFileDialogAnswers(const LPCWSTR* paths, size_t count) {
  std::vector<std::u16string> chosen;
  // Null entries are skipped. If nothing remains, a cancel is queued, which keeps stored lists
  // non-empty for the dialogs that call front().
  for (size_t i = 0; paths && i < count; ++i)
    if (paths[i]) chosen.emplace_back(paths[i], qxwin::wideLen(paths[i]));
  std::lock_guard lock(gDialogMutex);
  if (chosen.empty()) gAnswers.emplace_back(std::nullopt);
  else gAnswers.emplace_back(std::move(chosen));
}

// Dialogs shown after this are cancelled until a new answer is queued. The log is kept.
void qxwinClearFileDialogAnswers(void) {
  std::lock_guard lock(gDialogMutex);
  gAnswers.clear();
}

// Returns the full length of the log without the terminator, even if less was copied; a result of
// capacity or more means the text was cut. The log is emptied in each case, also with a null
// buffer, so a call made only to learn the size discards the text.
size_t qxwinTakeFileDialogLog(char* buffer, size_t capacity) {
  std::lock_guard lock(gDialogMutex);
  const size_t length = gLog.size();
  if (buffer && capacity > 0) {
    const size_t n = std::min(length, capacity - 1);
    std::memcpy(buffer, gLog.data(), n);
    buffer[n] = '\0';
  }
  gLog.clear();
  return length;
}

// ---- the common item dialog (a folder or files)

namespace {

// The IUnknown part of the objects below: a reference count (one at creation) and the
// interfaces the object answers to, given as IIDs.
template <class Derived, class Interface>
class ComObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // An object has a single interface besides IUnknown, so the same pointer serves both.
    if (!(iid == IID_IUnknown) && !static_cast<Derived*>(this)->answers(iid)) return E_NOINTERFACE;
    // The caller receives its own reference and has to release it.
    AddRef();
    *object = static_cast<Interface*>(this);
    return S_OK;
  }
  // The count is a plain integer, so references to one object must not be changed from several
  // threads at once.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    // The destructor is protected and not virtual, so the object must be deleted as Derived;
    // otherwise the strings and vectors of the derived class would not be destroyed.
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  ~ComObject() = default;

 private:
  ULONG refs_ = 1;
};

class ShellItem final : public ComObject<ShellItem, IShellItem> {
 public:
  explicit ShellItem(std::u16string path) : path_(std::move(path)) {}
  ~ShellItem() = default;
  static bool answers(REFIID iid) { return iid == IID_IShellItem; }
  // For "/tmp/a.txt", SIGDN_FILESYSPATH gives the whole path and SIGDN_NORMALDISPLAY gives
  // "a.txt"; other forms are refused.
  HRESULT GetDisplayName(SIGDN form, LPWSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (form != SIGDN_FILESYSPATH && form != SIGDN_NORMALDISPLAY) return E_INVALIDARG;
    const std::u16string text =
        form == SIGDN_FILESYSPATH ? path_ : fs::path(path_).filename().u16string();
    // COM's allocator is used because the caller frees the name with CoTaskMemFree.
    auto* out = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
    if (!out) return E_OUTOFMEMORY;
    std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    *name = out;
    return S_OK;
  }

 private:
  std::u16string path_;
};

class ShellItemArray final : public ComObject<ShellItemArray, IShellItemArray> {
 public:
  explicit ShellItemArray(std::vector<std::u16string> paths) : paths_(std::move(paths)) {}
  ~ShellItemArray() = default;
  static bool answers(REFIID iid) { return iid == IID_IShellItemArray; }
  HRESULT GetCount(DWORD* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<DWORD>(paths_.size());
    return S_OK;
  }
  // Makes a new item with its own copy of the path on each call, so it can outlive the array, and
  // two calls for one index give different objects. The caller owns the reference.
  HRESULT GetItemAt(DWORD index, IShellItem** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (index >= paths_.size()) return E_INVALIDARG;
    *item = new ShellItem(paths_[index]);
    return S_OK;
  }

 private:
  std::vector<std::u16string> paths_;
};

class FileOpenDialog final : public ComObject<FileOpenDialog, IFileOpenDialog> {
 public:
  ~FileOpenDialog() = default;
  static bool answers(REFIID iid) { return iid == IID_IFileDialog || iid == IID_IFileOpenDialog; }
  HRESULT SetOptions(FILEOPENDIALOGOPTIONS options) override {
    options_ = options;
    return S_OK;
  }
  HRESULT GetOptions(FILEOPENDIALOGOPTIONS* options) override {
    if (!options) return E_POINTER;
    *options = options_;
    return S_OK;
  }
  HRESULT SetTitle(LPCWSTR title) override {
    title_ = title ? std::u16string(title, qxwin::wideLen(title)) : std::u16string();
    return S_OK;
  }
  // Replaces the earlier filters. They are kept only as text for the log, as in
  // "Text:*.txt|All:*", and don't restrict which answers Show takes.
  HRESULT SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types) override {
    if (count > 0 && !types) return E_INVALIDARG;
    filters_.clear();
    for (UINT i = 0; i < count; ++i) {
      if (!types[i].pszName || !types[i].pszSpec) return E_INVALIDARG;
      if (!filters_.empty()) filters_ += '|';
      filters_ += utf8(types[i].pszName) + ":" + utf8(types[i].pszSpec);
    }
    return S_OK;
  }
  HRESULT SetOkButtonLabel(LPCWSTR text) override {
    okLabel_ = utf8(text);
    return S_OK;
  }
  // The next queued answer that the dialog would take: with FOS_PICKFOLDERS existing
  // folders, else existing files; several only with FOS_ALLOWMULTISELECT. None left is the
  // user's Cancel.
  HRESULT Show(HWND owner) override {
    char flags[16], window[24];
    std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(options_));
    std::snprintf(window, sizeof window, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(owner)));
    const std::string head = "item\t" + qxwin::toUtf8(title_) + "\t" + flags + "\t";
    const std::string tail = "\t" + okLabel_ + "\t" + filters_ + "\t" + window;
    // Cleared first, so that after a cancel GetResult and GetResults fail and don't return the
    // choice of an earlier Show.
    result_.clear();
    const bool folders = (options_ & FOS_PICKFOLDERS) != 0;
    const bool several = (options_ & FOS_ALLOWMULTISELECT) != 0;
    for (;;) {
      auto answer = nextAnswer();
      if (!answer || !*answer) {
        log(head + "cancel" + tail);
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
      }
      const std::vector<std::u16string>& chosen = **answer;
      std::string why, refusedPath, outcome;
      if (chosen.size() > 1 && !several) {
        why = "several";
        refusedPath = qxwin::toUtf8(chosen.front());
      }
      // Stops at the first path with a reason, so refusedPath names the one at fault. One bad path
      // refuses the whole answer.
      for (size_t i = 0; why.empty() && i < chosen.size(); ++i) {
        std::error_code ec;
        const fs::path path(chosen[i]);
        why = !fs::exists(path, ec)                    ? "missing"
              : folders && !fs::is_directory(path, ec) ? "not a folder"
              : !folders && fs::is_directory(path, ec) ? "folder"
                                                       : "";
        refusedPath = qxwin::toUtf8(chosen[i]);
        outcome += (i > 0 ? " | " : "") + refusedPath;
      }
      if (!why.empty()) {
        log("refused " + refusedPath + " (" + why + ")");
        continue;
      }
      result_ = chosen;
      log(head + outcome + tail);
      return S_OK;
    }
  }
  HRESULT GetResult(IShellItem** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    // Covers both a dialog not yet shown and one that was cancelled.
    if (result_.empty()) return E_UNEXPECTED;
    *item = new ShellItem(result_.front());
    return S_OK;
  }
  HRESULT GetResults(IShellItemArray** items) override {
    if (!items) return E_POINTER;
    *items = nullptr;
    if (result_.empty()) return E_UNEXPECTED;
    *items = new ShellItemArray(result_);
    return S_OK;
  }

 private:
  // Reported by GetOptions until SetOptions replaces the whole value. Show tests only the folder
  // and multiple selection flags and requires existing paths whatever the others say.
  FILEOPENDIALOGOPTIONS options_ = FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;
  std::u16string title_;
  std::string okLabel_, filters_;
  std::vector<std::u16string> result_;  // empty until a choice
};

}  // namespace

namespace qxwin {
// The shell link object (ShellLinks.cpp).
HRESULT createShellLink(REFIID iid, void** object);
}  // namespace qxwin

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsid == CLSID_FileOpenDialog) && !(clsid == CLSID_ShellLink)) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (clsid == CLSID_ShellLink) return qxwin::createShellLink(iid, object);
  auto* dialog = new FileOpenDialog();
  // The new dialog starts with one reference. On success QueryInterface makes it two and Release
  // leaves the caller's one; on failure Release drops the only one and deletes the dialog.
  const HRESULT hr = dialog->QueryInterface(iid, object);
  dialog->Release();
  return hr;
}
