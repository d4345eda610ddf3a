// Shared pieces of the painting tests: the dialog manager started by the headless host for
// a resource module, a window whose drawing the test supplies, and pixels of saved pictures.
#pragma once

#include <gtest/gtest.h>
#include <lodepng.h>

#include <qxwin_test.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/Drawer.h"
#include "QXDM/HWNDBased.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "qxhost/UI.h"
#include "qxhost/Host.h"

namespace qxdmtest {

// A window that paints through the buffered painter with a drawing the test supplies.
struct PaintedWindow : QXDM::HWNDBased {
  std::function<void(QXDM::CoADMDrawer*)> drawing;
  int draws = 0;

  PaintedWindow(int width, int height, bool dialog = false) : HWNDBased(dialog) {
    if (!QXDM::registerWindowClass()) throw QXDMParameterException();
    hwnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(QXDM::windowClassName()), u"painted",
                           WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                           QXDM::moduleHandle, this);
    if (!hwnd) throw QXDMParameterException();
  }
  void destroyWindow() override { DestroyWindow(hwnd); }
  void sendNotify(const char*) override {}
  QXDM::UIContext* getUIContext() override { return &QXDM::uiContext(0); }
  bool wantsCustomPaint() override { return true; }
  void draw(QXDM::CoADMDrawer* drawer) override {
    ++draws;
    if (drawing) drawing(drawer);
  }
};

// A saved picture of a window, read back as RGBA.
struct Picture {
  std::vector<unsigned char> rgba;
  unsigned width = 0, height = 0;

  uint32_t at(unsigned x, unsigned y) const {  // 0xRRGGBB
    if (x >= width || y >= height) return 0xDEADBEEF;
    const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

inline Picture savePicture(HWND window, const std::string& name) {
  // One file per process: test processes of several builds may run at once.
  const auto path = std::filesystem::temp_directory_path() /
                    ("qxdm_" + name + "_" + std::to_string(getpid()) + ".png");
  Picture pic;
  EXPECT_TRUE(qxwinSaveWindowPNG(window, path.string().c_str()));
  EXPECT_EQ(lodepng::decode(pic.rgba, pic.width, pic.height, path.string()), 0u);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return pic;
}

inline uint32_t rgbOf(const DrawColor& c) { return QXDM::packRGBA(c) & 0xFFFFFF; }

// The dialog manager started for the resource module at a screen resolution.
class DialogManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    module = host.load(QXDM_TEST_PICTURES);
    ASSERT_NE(module, nullptr);
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
    message.self = module->ref;
  }
  void TearDown() override {
    // Top-level windows take their children with them.
    std::vector<HWND> topLevel;
    for (QXDM::HWNDBased* w : QXDM::liveWindows())
      if (!(GetWindowLongW(w->hwnd, GWL_STYLE) & WS_CHILD)) topLevel.push_back(w->hwnd);
    for (HWND w : topLevel) DestroyWindow(w);
    QXDM::shutdown();
    QXDM::uiContext(0) = QXDM::UIContext{};
    QXDM::uiContext(1) = QXDM::UIContext{};
    qxwinSetScreenDpi(96);
  }
  // Starts (again) at the resolution: 96 dpi gives 100 percent, 144 gives 150.
  void start(int dpi) {
    QXDM::shutdown();
    qxwinSetScreenDpi(dpi);
    QXDM::startup(&message);
  }
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  HostMessageData message{};
};

}  // namespace qxdmtest
