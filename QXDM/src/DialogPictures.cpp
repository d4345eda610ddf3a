// Pictures of dialogs as shown.
#include "QXDM/DialogPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "QXDM/Dialog.h"
#include "src/WindowPicture.h"

namespace QXDM {

namespace {

// Writes numbered .png pictures of visible dialogs into the folder named by QX_PICTURE_DIR, and
// does nothing when that is unset or empty. A picture is taken at once, or queued under a timer id
// until the timer fires or a flush for that dialog comes first.
std::map<std::string, int>& counts() {
  static std::map<std::string, int> c;
  return c;
}

struct Pending {
  ADMDialogRef dialog;
  std::string stem;
};
std::map<UINT_PTR, Pending>& pending() {
  static std::map<UINT_PTR, Pending> p;
  return p;
}

void CALLBACK saveSoonProc(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto it = pending().find(id);
  // KillTimer leaves an already posted WM_TIMER in the queue, so a flushed entry can still get
  // here.
  if (it == pending().end()) return;
  const Pending p = it->second;
  pending().erase(it);
  const auto& all = allDialogs();
  // The dialog may be gone by now, so it is looked up before being dereferenced.
  if (std::find(all.begin(), all.end(), p.dialog) != all.end()) saveDialogPicture(p.dialog, p.stem);
}

}  // namespace

std::string pictureFolder() {
  const char* folder = std::getenv("QX_PICTURE_DIR");
  return folder ? folder : "";
}

bool saveDialogPicture(ADMDialogRef dialog, const std::string& stem) {
  const std::string folder = pictureFolder();
  if (folder.empty() || !dialog || !dialog->hwnd || !IsWindowVisible(dialog->hwnd)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string safe = stem.empty() ? std::string("dialog") : stem;
  for (char& c : safe)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
  char number[16];
  // Counts per cleaned stem, even if saving then fails: "a/b" then "a:b" give a_b-01.png and
  // a_b-02.png.
  std::snprintf(number, sizeof number, "-%02d.png", ++counts()[safe]);
  const std::string path = (std::filesystem::path(folder) / (safe + number)).string();
  return saveWindowPicture(dialog->hwnd, path);
}

void saveDialogPictureSoon(ADMDialogRef dialog, const std::string& stem) {
  if (pictureFolder().empty() || !dialog) return;
  // With no window, SetTimer picks the id itself; zero means failure and queues nothing.
  if (UINT_PTR id = SetTimer(nullptr, 0, 1, saveSoonProc)) pending()[id] = Pending{dialog, stem};
}

void savePendingDialogPictures(ADMDialogRef dialog) {
  for (auto it = pending().begin(); it != pending().end();) {
    if (it->second.dialog != dialog) {
      ++it;
      continue;
    }
    KillTimer(nullptr, it->first);
    const Pending p = it->second;
    // Copied first, since erasing destroys the entry.
    it = pending().erase(it);
    saveDialogPicture(p.dialog, p.stem);
  }
}

}  // namespace QXDM
