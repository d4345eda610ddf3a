// Window frames as Windows 10's default theme gives them at 96 dpi: AdjustWindowRectEx,
// GetWindowRect and GetClientRect differ by the caption and borders, the default
// procedure's WM_NCCALCSIZE takes the same frame off, and the frame is painted.
#include <gtest/gtest.h>

#include <windows.h>
#include <lodepng.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "WinTestSupport.h"

namespace {

// Styles and the frame Windows gives them (left, top, right, bottom), as Windows 10
// reports them through AdjustWindowRectEx.
struct Framed {
  const char* what;
  DWORD style, exStyle;
  RECT frame;
};
const Framed kFramed[] = {
    {"popup", WS_POPUP, 0, {0, 0, 0, 0}},
    {"child", WS_CHILD, 0, {0, 0, 0, 0}},
    {"bordered popup", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
    {"captioned dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 26, 3, 3}},
    {"modal frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {3, 26, 3, 3}},
    {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {8, 31, 8, 8}},
    {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
};

TEST(Frames, SystemMetricsAreTheDefaultThemes) {
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYFIXEDFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXSIZEFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CYSIZEFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXPADDEDBORDER), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 20);
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  EXPECT_EQ(m.iCaptionHeight + 1, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(m.iPaddedBorderWidth, GetSystemMetrics(SM_CXPADDEDBORDER));
  EXPECT_EQ(m.iMenuHeight + 1, GetSystemMetrics(SM_CYMENU));
}

TEST(Frames, WindowAndClientRectanglesDifferByTheFrame) {
  for (const Framed& f : kFramed) {
    SCOPED_TRACE(f.what);
    RECT r{10, 20, 210, 120};
    ASSERT_TRUE(AdjustWindowRectEx(&r, f.style, FALSE, f.exStyle));
    EXPECT_EQ(r.left, 10 - f.frame.left);
    EXPECT_EQ(r.top, 20 - f.frame.top);
    EXPECT_EQ(r.right, 210 + f.frame.right);
    EXPECT_EQ(r.bottom, 120 + f.frame.bottom);
    RECT withMenu{0, 0, 100, 100};
    ASSERT_TRUE(AdjustWindowRectEx(&withMenu, f.style, TRUE, f.exStyle));
    EXPECT_EQ(withMenu.top, -f.frame.top - 20);  // the menu bar's line with it

    // A window made at the adjusted size has the client area asked for, inside the frame.
    HWND parent =
        (f.style & WS_CHILD) ? makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300) : nullptr;
    HWND hwnd = CreateWindowExW(f.exStyle, MAKEINTATOM(testClass()), u"Framed",
                                f.style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent, nullptr, qxwinThisModule(), nullptr);
    ASSERT_NE(hwnd, nullptr);
    RECT client{}, window{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    ASSERT_TRUE(GetWindowRect(hwnd, &window));
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    EXPECT_EQ(window.right - window.left, r.right - r.left);
    EXPECT_EQ(window.bottom - window.top, r.bottom - r.top);
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(hwnd, &origin));
    EXPECT_EQ(origin.x, window.left + f.frame.left);
    EXPECT_EQ(origin.y, window.top + f.frame.top);
    // A resize keeps the frame: the client area is the window less the frame.
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER));
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_EQ(client.right, 150 - f.frame.left - f.frame.right);
    EXPECT_EQ(client.bottom, 90 - f.frame.top - f.frame.bottom);
    DestroyWindow(hwnd);
    if (parent) DestroyWindow(parent);
  }
}

// The saved picture of a captioned window is the whole window: the frame drawn by the
// default procedure (white, its edge line grey), the client area where the frame leaves it,
// and the caption hit-tested as the caption.
TEST(Frames, TheFrameIsPaintedAroundTheClientArea) {
  messageHook() = [](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT* r) {
    if (msg != WM_ERASEBKGND) return false;
    RECT c;
    GetClientRect(h, &c);
    FillRect(reinterpret_cast<HDC>(w), &c, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    *r = 1;
    return true;
  };
  HWND hwnd = makeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, nullptr, 0, 0, 120, 80);
  ASSERT_NE(hwnd, nullptr);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("qxwin_frame_" + std::to_string(getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(qxwinSaveWindowPNG(hwnd, path.c_str()));
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, path), 0u);
  std::remove(path.c_str());
  ASSERT_EQ(w, 120u);
  ASSERT_EQ(h, 80u);
  auto at = [&](unsigned x, unsigned y) { return &rgba[(size_t(y) * w + x) * 4]; };
  EXPECT_EQ(at(0, 40)[0], 0xaa);  // the edge line
  EXPECT_EQ(at(1, 40)[0], 0xff);  // the frame
  EXPECT_EQ(at(2, 40)[0], 0xff);
  EXPECT_EQ(at(3, 40)[0], 0);  // the client area
  EXPECT_EQ(at(60, 26)[0], 0);
  EXPECT_EQ(at(60, 25)[0], 0xff);  // the caption's lowest row
  EXPECT_EQ(at(116, 76)[0], 0);
  EXPECT_EQ(at(117, 76)[0], 0xff);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(60, 10)), HTCAPTION);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(60, 40)), HTCLIENT);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(1, 40)), HTBORDER);
  DestroyWindow(hwnd);
  messageHook() = nullptr;
}

}  // namespace
