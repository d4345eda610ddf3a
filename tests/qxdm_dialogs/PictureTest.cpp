// A dialog with a few items painted through the buffered painter, saved as a picture and
// checked pixel by pixel: the theme background, an item's own drawing, a push button
// drawn by the dialog for the control, and a hidden item that is not painted.
#include <windows.h>
#include <gdiplus.h>
#include <qxwin_test.h>

#include <array>
#include <filesystem>

#include "DialogFixture.h"
#include "QXDM/ThemeColors.h"
#include "qxhost/UI.h"

namespace {

using namespace qxdmtest;
namespace ui = qxhost::ui;

// Runs as the dialog's init procedure, so every item exists before the test sizes and shows the
// dialog; returning 0 reports success. The rectangles are left, top, right, bottom, and the
// sampled pixels follow from them: the user item spans 20..120 by 20..70, so its middle is (70,
// 45), and the button's is (180, 32).
ADMErr buildPictureDialog(ADMDialogRef d) {
  const ADMRect user{20, 20, 120, 70}, hidden{20, 100, 120, 140}, button{140, 20, 220, 44};
  ADMItemRef red = admDialogSuite->CreateItem(d, 3, kUserItem, &user, nullptr, 0, 0);
  admItemSuite->SetDrawProc(red, [](ADMItemRef, ADMDrawerRef drawer) {
    // Drawer colours have 16-bit components: 65535 is full intensity and comes back as 255 from
    // the saved picture.
    const ADMRGBColor c{65535, 0, 0};
    admDrawerSuite->SetRGBColor(drawer, &c);
    ADMRect r{};
    admDrawerSuite->GetBoundsRect(drawer, &r);
    admDrawerSuite->FillRect(drawer, &r);
  });
  ADMItemRef ghost = admDialogSuite->CreateItem(d, 4, kUserItem, &hidden, nullptr, 0, 0);
  admItemSuite->SetDrawProc(ghost, [](ADMItemRef, ADMDrawerRef drawer) {
    const ADMRGBColor c{0, 65535, 0};
    admDrawerSuite->SetRGBColor(drawer, &c);
    ADMRect r{};
    admDrawerSuite->GetBoundsRect(drawer, &r);
    admDrawerSuite->FillRect(drawer, &r);
  });
  // The hidden item keeps a draw procedure that would fill it green, so plain background at (70,
  // 120) proves that the procedure had no effect there.
  admItemSuite->Show(ghost, 0);
  ADMItemRef ok = admDialogSuite->CreateItem(d, 1, kPushButton, &button, nullptr, 0, 0);
  admItemSuite->SetText(ok, "OK");
  admItemSuite->SetDrawProc(ok, [](ADMItemRef, ADMDrawerRef drawer) {
    const ADMRGBColor c{0, 0, 65535};
    admDrawerSuite->SetRGBColor(drawer, &c);
    ADMRect r{};
    admDrawerSuite->GetBoundsRect(drawer, &r);
    admDrawerSuite->FillRect(drawer, &r);
  });
  return 0;
}

class Picture : public DialogTest {};

TEST_F(Picture, DialogWithItemsPaintsAsExpected) {
  // The colours are set before the dialog is created. The background expected below derives from
  // this one: 0.8 x 255 = 204 in each channel.
  ui::setThemeColor(0, 0, HostThemeColor{1.0, 0.8, 0.8, 0.8});
  ui::setThemeColor(0, 1, HostThemeColor{1.0, 0.0, 0.0, 0.0});
  QXDM::onUIBrightnessChanged();
  ADMDialogRef d = admDialogSuite->Create(plugin, "Picture", 1, 6, buildPictureDialog, 0, 0);
  ASSERT_NE(d, nullptr);
  const ADMRect bounds{0, 0, 240, 160};
  admDialogSuite->SetBoundsRect(d, &bounds);
  admDialogSuite->Show(d, 1);

  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's picture.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("qxdm_dialog_picture_" + std::to_string(GetCurrentProcessId()) + ".png");
  ASSERT_TRUE(qxwinSaveWindowPNG(d->hwnd, file.string().c_str()));
  Gdiplus::Bitmap picture(reinterpret_cast<const WCHAR*>(file.u16string().c_str()));
  // GDI+ constructors report a failed load only through the status, so it is checked before pixels
  // are read; otherwise an unreadable file would look like wrong colours.
  ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
  auto rgb = [&](int x, int y) {
    Gdiplus::Color c;
    picture.GetPixel(x, y, &c);
    return std::array<int, 3>{c.GetR(), c.GetG(), c.GetB()};
  };
  const std::array<int, 3> background{204, 204, 204}, red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(rgb(5, 5), background);
  EXPECT_EQ(rgb(230, 150), background);
  EXPECT_EQ(rgb(70, 45), red) << "the user item's draw procedure";
  // One pixel inside the item's corner at (20, 20); the next check is one pixel outside, so
  // together they pin down the edge.
  EXPECT_EQ(rgb(21, 21), red);
  EXPECT_EQ(rgb(19, 19), background) << "the item is clipped to its bounds";
  EXPECT_EQ(rgb(180, 32), blue) << "the push button, drawn by the dialog for the control";
  EXPECT_EQ(rgb(70, 120), background) << "a hidden item is not painted";
  std::filesystem::remove(file);
  admDialogSuite->Destroy(d);
}

}  // namespace
