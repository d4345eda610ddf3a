// The windows of a shown panel in the headless host, for tests that look at its items: the
// panel's dialog window by the panel's title and an item's window by its id.
#pragma once

#include <windows.h>

#include <string_view>

#include "qxhost/UI.h"

namespace qxtest {

// The host's window of the panel titled `title`; null when no such panel has a window.
inline HWND panelHostWindow(std::u16string_view title) {
  for (HostPanelRef panel : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(panel);
        state != nullptr && state->title == title && state->window != nullptr)
      return static_cast<HWND>(state->window);
  return nullptr;
}

// The panel's dialog window inside the host's panel window.
inline HWND panelDialogWindow(std::u16string_view title) {
  HWND host = panelHostWindow(title);
  return host != nullptr ? GetWindow(host, GW_CHILD) : nullptr;
}

// The shown top-level window of this thread with that title (a modal dialog while it
// runs); null when there is none.
inline HWND shownThreadWindowTitled(std::u16string_view title) {
  struct Search {
    std::u16string_view title;
    HWND found = nullptr;
  } s{title};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        WCHAR text[256] = {};
        GetWindowTextW(w, text, 256);
        if (!IsWindowVisible(w) || s->title != reinterpret_cast<const char16_t*>(text)) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The first window with control id `id` among `parent`'s descendants; null when none.
inline HWND childItemWindow(HWND parent, int id) {
  struct Search {
    int id;
    HWND found = nullptr;
  } s{id};
  if (parent == nullptr) return nullptr;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (GetDlgCtrlID(w) != s->id) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

}  // namespace qxtest
