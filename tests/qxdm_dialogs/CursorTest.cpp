// Cursors by ADM cursor id: the platform's standard cursors, custom cursors built from a
// picture and its description (hot spot scaled with the picture), the per-module cache,
// descriptions that give no cursor, and a window's cursor applied when the mouse enters.
#include <qxwin_test.h>

#include <cstring>
#include <string>

#include "DialogFixture.h"
#include "QXDM/Cursors.h"
#include "QXDM/ImageTable.h"

namespace {

using namespace qxdmtest;

class Cursors : public DialogTest {
 protected:
  // The resource module's image-id table read at this screen resolution.
  void startWithModule(int dpi) {
    start(dpi);
    if (!module) module = host.load(QXDM_DIALOG_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    QXDM::readIDToFileTable(module->ref);
  }
  void TearDown() override {
    QXDM::clearIDToFileMap();
    DialogTest::TearDown();
  }
  qxhost::Module* module = nullptr;
};

POINT hotSpotOf(HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return POINT{-1, -1};
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  EXPECT_FALSE(info.fIcon);
  return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

TEST_F(Cursors, StandardIdsAreThePlatformCursors) {
  const struct {
    int32_t id;
    LPCWSTR name;
  } cases[] = {{-1, IDC_IBEAM}, {-2, IDC_CROSS}, {-3, IDC_WAIT}, {-4, IDC_ARROW},
               {-5, IDC_NO},    {-6, IDC_HAND},  {-7, IDC_HAND}, {-9, IDC_ARROW}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(QXDM::getCursor(plugin, c.id), LoadCursorW(nullptr, c.name));
  }
  EXPECT_EQ(QXDM::getCursor(plugin, -8), nullptr) << "not standard and not in the table";
}

TEST_F(Cursors, CustomCursorsAreBuiltOnceWithTheScaledHotSpot) {
  startWithModule(96);
  HCURSOR cross = QXDM::getCursor(module->ref, 16021);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(QXDM::getCursor(module->ref, 16021), cross) << "kept, not built again";
  const POINT spot = hotSpotOf(cross);
  EXPECT_EQ(spot.x, 15);
  EXPECT_EQ(spot.y, 15);

  // At 200 percent the 2x picture is used and the hot spot doubles.
  startWithModule(192);
  HCURSOR pointer = QXDM::buildCursor(module->ref, 16022);
  ASSERT_NE(pointer, nullptr);
  const POINT doubled = hotSpotOf(pointer);
  EXPECT_EQ(doubled.x, 24);
  EXPECT_EQ(doubled.y, 14);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(pointer, &info));
  BITMAP bm{};
  GetObjectW(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyCursor(pointer);
}

TEST_F(Cursors, BrokenCustomCursorsGiveNone) {
  startWithModule(96);
  EXPECT_EQ(QXDM::getCursor(module->ref, 16023), nullptr) << "no kHotSpot pair";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16024), nullptr) << "negative hot spot";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16025), nullptr) << "no description";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16025), nullptr) << "the failure is kept";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16099), nullptr) << "no table entry";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16026), nullptr) << "hot spot x of 2147483647";
  EXPECT_EQ(QXDM::getCursor(module->ref, 16027), nullptr) << "hot spot below the picture";
}

TEST_F(Cursors, HotSpotReading) {
  const struct {
    const char* text;
    int64_t expected;
  } cases[] = {
      {"<prop.map><prop.list><prop.pair><key>kHotSpot</key><array><array.type>int</array.type>"
       "<int>3</int><int>9</int></array></prop.pair></prop.list></prop.map>",
       (int64_t{9} << 32) | 3},
      {"\xEF\xBB\xBF \n<prop.map><prop.list><prop.pair><key>other</key></prop.pair><prop.pair>"
       "<key>kHotSpot</key><array><int>0</int><int>1</int></array></prop.pair></prop.list>"
       "</prop.map>",
       int64_t{1} << 32},
      {"<prop.map><prop.list><prop.pair><key>kHotSpot</key><array><int>3</int></array>"
       "</prop.pair></prop.list></prop.map>",
       -1},  // one coordinate only
      {"<prop.map><prop.list><prop.pair><key>kHotSpot</key><array><int>x</int><int>2</int>"
       "</array></prop.pair></prop.list></prop.map>",
       -1},  // not a number
      {"<prop.map><prop.list><prop.pair><key>kHotSpotX</key><array><int>1</int><int>2</int>"
       "</array></prop.pair></prop.list></prop.map>",
       -1},  // the key must match exactly
      {"<prop.map><prop.list>", -1},  // not well-formed
      {"<other/>", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QXDM::readCursorHotSpot(c.text, std::strlen(c.text)), c.expected);
  }
  // Only the given length is read.
  const char* longer =
      "<prop.map><prop.list><prop.pair><key>kHotSpot</key><array><int>4</int>"
      "<int>5</int></array></prop.pair></prop.list></prop.map>trailing garbage <";
  EXPECT_EQ(QXDM::readCursorHotSpot(longer, std::strlen(longer) - 18), (int64_t{5} << 32) | 4);
}

TEST_F(Cursors, WindowCursorAppliedWhenTheMouseEnters) {
  ADMDialogRef d = admDialogSuite->Create(plugin, "Cursors", 1, 2, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  const ADMRect r{10, 10, 110, 60};
  ADMItemRef item = admItemSuite->Create(d, 3, kUserItem, &r, nullptr, 0, 0);
  ASSERT_NE(item, nullptr);
  admItemSuite->Show(item, 1);
  admDialogSuite->Show(d, 1);
  EXPECT_TRUE(admItemSuite->SetCursorID(item, plugin, -2));

  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(item->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));

  // Inside already: a new cursor id takes effect at once.
  POINT inside{5, 5};
  ClientToScreen(item->hwnd, &inside);
  SetCursorPos(inside.x, inside.y);
  admItemSuite->SetCursorID(item, plugin, -6);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  // The dialog's own cursor when the mouse enters it; outside nothing changes.
  SetCursorPos(inside.x + 2000, inside.y + 2000);
  EXPECT_TRUE(admDialogSuite->SetCursorID(d, plugin, -1));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  SendMessageW(d->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));

  // Through the Basic suite; a cursor that cannot be had leaves the current one.
  admBasicSuite->SetPlatformCursor(plugin, -3);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  admBasicSuite->SetPlatformCursor(plugin, -8);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  admDialogSuite->Destroy(d);
}

}  // namespace
