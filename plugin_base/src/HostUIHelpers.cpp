/*
 * Small helpers over the host's drawing, undo, view and menu suites and the Windows key state.
 * They are independent of one another; only setAnnotationFont keeps state between calls. The menu
 * searches return the host's error code and report the answer through registered, which is false
 * unless a match was found.
 */
#include "plugin_base/HostUIHelpers.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include <windows.h>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace pluginbase {

namespace {

bool setFontNamed(HostAnnotatorDrawer drawer, const char* name) {
  HostString font = HostString::fromPlatform(name, static_cast<int32_t>(std::strlen(name)));
  return sAIAnnotatorDrawer->SetFontByName(drawer, font.get()) == 0;
}

}  // namespace

void setAnnotationFont(HostAnnotatorDrawer drawer, bool bold) {
  static constexpr const char* kBold[] = {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"};
  static constexpr const char* kRegular[] = {"Tahoma", "Verdana", "MyriadPro-Regular"};
  // Which name the host has is remembered for each weight: a lookup by name searches the
  // machine's font list, and an annotator sets its font for every widget it draws. A
  // remembered font the host no longer has starts the search again.
  constexpr int kNotAsked = -2, kNone = -1;
  // One slot for each weight, shared by all drawers: a value from 0 up is the index of a font that
  // worked, kNone means that none did.
  static int known[2] = {kNotAsked, kNotAsked};
  int& index = known[bold ? 1 : 0];
  const auto& names = bold ? kBold : kRegular;
  if (index >= 0) {
    if (setFontNamed(drawer, names[index])) return;
    index = kNotAsked;
  }
  if (index == kNotAsked) {
    // Set before the search, so that when every name fails later calls go straight to the preset.
    index = kNone;
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
      if (setFontNamed(drawer, names[i])) {
        index = i;
        return;
      }
  }
  sAIAnnotatorDrawer->SetFontPreset(drawer, 1);
}

void setUndoRedoNames(const char* actionName) {
  // Longer names are cut: after "Undo " there is room for 250 bytes of the action name.
  char undo[256], redo[256];
  std::snprintf(undo, sizeof undo, "Undo %s", actionName);
  std::snprintf(redo, sizeof redo, "Redo %s", actionName);
  HostString undoText = HostString::fromPlatform(undo);
  HostString redoText = HostString::fromPlatform(redo);
  sAIUndo->SetUndoTextUS(undoText.get(), redoText.get());
}

// The high bit of GetKeyState means the key is down; the low bit is the toggle state and is
// ignored.
bool isKeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

HostErr artworkToViewPoint(const HostRealPoint& artwork, HostViewPoint& view) {
  return sAIDocumentView->FixedArtworkPointToViewPoint(nullptr, &artwork, &view);
}

HostErr isMenuGroupRegistered(const char* name, bool& registered) {
  registered = false;
  int32_t count = 0;
  if (HostErr err = sAIMenu->CountMenuGroups(&count)) return err;
  for (int32_t i = 0; i < count; ++i) {
    HostMenuGroup group = nullptr;
    // A failure on any group ends the search with that error, unlike the item search below, which
    // goes on to the next item.
    if (HostErr err = sAIMenu->GetNthMenuGroup(i, &group)) return err;
    const char* groupName = nullptr;
    if (HostErr err = sAIMenu->GetMenuGroupName(group, &groupName)) return err;
    if (groupName && std::strcmp(groupName, name) == 0) {
      registered = true;
      return 0;
    }
  }
  return 0;
}

HostErr isMenuItemRegistered(const char* name, bool& registered) {
  registered = false;
  int32_t count = 0;
  if (HostErr err = sAIMenu->CountMenuItems(&count)) return err;
  HostErr last = 0;
  for (int32_t i = 0; i < count; ++i) {
    HostMenuItemHandle item = nullptr;
    last = sAIMenu->GetNthMenuItem(i, &item);
    if (last != 0 || !item) continue;
    const char* itemName = nullptr;
    last = sAIMenu->GetMenuItemKeyName(item, &itemName);
    if (last != 0 || !itemName) continue;
    if (std::strcmp(itemName, name) == 0) {
      registered = true;
      return 0;
    }
  }
  // Without a match this is the status of the last item looked at; an earlier item's failure is
  // overwritten by the items after it.
  return last;
}

}  // namespace pluginbase
