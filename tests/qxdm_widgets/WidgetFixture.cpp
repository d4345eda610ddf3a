/*
 * Starts a dialog manager with fixed theme colours for each test, feeds it injected mouse input,
 * and turns notifications and window pixels into values a test can compare. Two file-level
 * variables link the callbacks to the fixture: gNotes collects notification names, and gSoon holds
 * the one action waiting for the timer. A press and its release share that slot, so drag returns
 * only once it is empty. Making an item clears the notes, so a test reads them after its last
 * make.
 */
#include "WidgetFixture.h"

#include <lodepng.h>
#include <qxwin_test.h>

#include <unistd.h>

#include <filesystem>

#include "QXDM/ThemeColors.h"

namespace qxdmtest {

namespace {

std::vector<std::string> gNotes;

void recordNote(ADMDialogRef dialog, ADMNotifierRef note) {
  gNotes.emplace_back(note && note->type ? note->type : "");
  dialog->defaultNotify(note);
}

std::function<void()> gSoon;

void CALLBACK soonProc(HWND, UINT, UINT_PTR id, DWORD) {
  // Windows timers repeat until killed, so this makes it fire once.
  KillTimer(nullptr, id);
  // The slot is emptied before the action runs: a moved-from function has no guaranteed state, and
  // drag loops on gSoon.
  auto f = std::move(gSoon);
  gSoon = nullptr;
  if (f) f();
}

}  // namespace

// Points outside the picture give 0xFFFFFFFF, which no pixel can equal because a real result has a
// zero top byte. The sign is tested before the cast, which would turn -1 into a huge number.
uint32_t Picture::rgb(int x, int y) const {
  x += clientX;
  y += clientY;
  if (x < 0 || y < 0 || static_cast<unsigned>(x) >= width || static_cast<unsigned>(y) >= height)
    return 0xFFFFFFFFu;
  const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void WidgetTest::SetUp() {
  startManager(96);
  QXDM::UIContext& ui = QXDM::uiContext(0);
  // 0.8 of 255 is 204, the 0xCC of kFace.
  ui.colors[0] = DrawColor(1, 0.8, 0.8, 0.8);
  ui.colors[1] = DrawColor(1, 0, 0, 0);
  ui.colors[2] = DrawColor(1, 0.2, 0.4, 0.9);
  ui.colors[3] = DrawColor(1, 0, 0, 0);
  ui.colors[4] = DrawColor(1, 1, 1, 1);
  ui.isDarkUI = false;
  makeAppWindow();
  gNotes.clear();
}

void WidgetTest::TearDown() {
  QXDM::shutdown();
  QXDM::uiContext(0) = QXDM::UIContext{};
  stopManager();
}

ADMDialogRef WidgetTest::makeDialog(int32_t style, int32_t width, int32_t height) {
  ADMDialogRef d = admDialogSuite->Create(plugin, "Widgets", 1, style, nullptr, 0, 0);
  EXPECT_NE(d, nullptr);
  if (!d) return nullptr;
  const ADMRect size{0, 0, width, height};
  admDialogSuite->SetLocalRect(d, &size);
  admDialogSuite->Move(d, 100, 100);
  admDialogSuite->SetNotifyProc(d, recordNote);
  admDialogSuite->Show(d, 1);
  pump();
  return d;
}

ADMItemRef WidgetTest::make(ADMDialogRef d, const char* type, ADMRect r, int32_t id) {
  ADMItemRef item = admItemSuite->Create(d, id, type, &r, nullptr, 0, 0);
  EXPECT_NE(item, nullptr) << type;
  // Pumped before clearing, so that notes from queued messages are dropped too.
  pump();
  gNotes.clear();  // what creation and placing sent
  return item;
}

std::vector<std::string>& WidgetTest::notes() { return gNotes; }

POINT WidgetTest::onScreen(ADMItemRef item, int x, int y) {
  POINT p{x, y};
  ClientToScreen(item->hwnd, &p);
  return p;
}

void WidgetTest::click(ADMItemRef item, int x, int y, std::function<void()> whileDown) {
  drag(item, x, y, x, y, std::move(whileDown));
}

// The release is scheduled before the press, because a press may enter a tracking loop that
// returns only after the button comes up; the timer then fires inside that loop.
void WidgetTest::drag(ADMItemRef item, int x, int y, int upX, int upY,
                      std::function<void()> whileDown) {
  const POINT down = onScreen(item, x, y);
  const POINT up = onScreen(item, upX, upY);
  gSoon = [=] {
    if (whileDown) whileDown();
    if (up.x != down.x || up.y != down.y) qxwinInjectMouse(WM_MOUSEMOVE, up.x, up.y, 0);
    qxwinInjectMouse(WM_LBUTTONUP, up.x, up.y, 0);
  };
  SetTimer(nullptr, 0, 1, soonProc);
  qxwinInjectMouse(WM_LBUTTONDOWN, down.x, down.y, 0);
  pump();
  while (gSoon) {  // the press started no loop of its own: release it from here
    Sleep(1);
    pump();
  }
  pump();
}

void WidgetTest::watch(ADMItemRef item) {
  admItemSuite->SetNotifyProc(item, [](ADMItemRef i, ADMNotifierRef note) {
    if (admNotifierSuite->IsNotifierType(note, "ADM Intermediate Changed Notifier"))
      gNotes.emplace_back(note->type);
    admItemSuite->DefaultNotify(i, note);
  });
}

Picture WidgetTest::snapshot(HWND window) {
  Picture pic;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("qxdm_widgets_" + std::to_string(::getpid()) + ".png");  // one file per test process
  EXPECT_TRUE(qxwinSaveWindowPNG(window, path.string().c_str()));
  EXPECT_EQ(lodepng::decode(pic.rgba, pic.width, pic.height, path.string()), 0u);
  std::filesystem::remove(path);
  RECT frame{};
  POINT corner{0, 0};
  GetWindowRect(window, &frame);
  // The client origin minus the frame's corner is the border's size: a window at 100 with its
  // client area at 104 gives clientX 4.
  ClientToScreen(window, &corner);
  pic.clientX = corner.x - frame.left;
  pic.clientY = corner.y - frame.top;
  return pic;
}

}  // namespace qxdmtest
