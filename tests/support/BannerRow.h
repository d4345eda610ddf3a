// A product panel's banner row as the user sees it after a resize, in the headless host:
// the panel found by its title and resized as the user would, then its help button (item
// 100) 24 by 16 in the top-right corner and the banner (item 99) across the rest of the top.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string_view>

#include "qxhost/UI.h"

namespace qxtest {

// The panel titled `title`; null when the host has none.
inline HostPanelRef panelTitled(std::u16string_view title) {
  for (HostPanelRef p : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(p); state && state->title == title) return p;
  return nullptr;
}

// The rectangle of item `id` in the client coordinates of `dialog`.
inline RECT itemPlace(HWND dialog, int id) {
  RECT r{};
  HWND item = GetDlgItem(dialog, id);
  EXPECT_NE(item, nullptr) << id;
  GetWindowRect(item, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Resizes the panel to `width` by `height` and checks its banner row; answers the panel's
// dialog window (null, with a failure, when there is none).
inline HWND resizeAndExpectBannerRow(HostPanelRef panel, double width, double height) {
  qxhost::ui::resizePanel(panel, width, height);
  HWND dialog = GetWindow(static_cast<HWND>(qxhost::ui::panelState(panel)->window), GW_CHILD);
  EXPECT_NE(dialog, nullptr);
  if (dialog == nullptr) return nullptr;
  RECT client{};
  GetClientRect(dialog, &client);
  const RECT help = itemPlace(dialog, 100), banner = itemPlace(dialog, 99);
  EXPECT_EQ(client.right, static_cast<LONG>(width));
  EXPECT_EQ(help.right, client.right);
  EXPECT_EQ(help.right - help.left, 24);
  EXPECT_EQ(help.top, 0);
  EXPECT_EQ(help.bottom, 16);
  EXPECT_EQ(banner.left, 0);
  EXPECT_EQ(banner.right, help.left);
  return dialog;
}

}  // namespace qxtest
