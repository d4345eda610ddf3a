// The Entry and List suites over a stand-in list of the tests' own, filling a list from a
// menu resource, and the Image and Icon suites.
#include <windows.h>
#include <gdiplus.h>
#include <qxwin_test.h>

#include <memory>

#include "DialogFixture.h"
#include "StandInList.h"
#include "QXDM/List.h"
#include "QXDM/Picture.h"

namespace {

using namespace qxdmtest;
using QXDM::IQXDMEntry;
using QXDM::IQXDMList;

class ListSuites : public DialogTest {};

TEST_F(ListSuites, EntriesThroughTheSuites) {
  // 144 dpi is a UI scale of 150, so one layout unit is 1.5 pixels in the numbers below.
  start(144);
  StandInList list;
  ADMEntryRef a = admListSuite->InsertEntry(&list, 0);
  ADMEntryRef b = admListSuite->InsertEntry(&list, 1);
  admEntrySuite->SetText(a, "Alpha");
  admEntrySuite->SetTextW(b, u"Beta\u00e9");
  EXPECT_EQ(admListSuite->FindEntry(&list, "Alpha"), a);
  EXPECT_EQ(admListSuite->FindEntryW(&list, u"Beta\u00e9"), b);
  EXPECT_EQ(admListSuite->FindEntry(&list, ""), nullptr);
  EXPECT_EQ(admEntrySuite->GetIndex(b), 1);
  // The accented letter counts as one byte here, as in the Western code page; in UTF-8 the text
  // would have 6 bytes.
  EXPECT_EQ(admEntrySuite->GetTextLength(b), 5) << "bytes in the ANSI code page";
  EXPECT_EQ(admEntrySuite->GetTextLengthW(b), 5);
  char16_t shortText[4];
  // The wide call cuts the text to three characters and a terminator. The narrow call below
  // behaves differently: "Alpha" needs 6 bytes, so a buffer of 4 keeps its old content.
  admEntrySuite->GetTextW(b, shortText, 4);
  EXPECT_EQ(std::u16string(shortText), u"Bet");
  char narrow[4] = "xyz";
  admEntrySuite->GetText(a, narrow, 4);
  EXPECT_STREQ(narrow, "xyz") << "a text that does not fit is not converted";
  char fits[8];
  admEntrySuite->GetText(a, fits, 8);
  EXPECT_STREQ(fits, "Alpha");

  // The height is scaled to pixels, 20 * 1.5 = 30, and scaled back when read. The width passes
  // through unscaled and stays 20.
  admListSuite->SetEntryHeight(&list, 20);
  EXPECT_EQ(list.height, 30);
  EXPECT_EQ(admListSuite->GetEntryHeight(&list), 20);
  admListSuite->SetEntryWidth(&list, 20);
  EXPECT_EQ(list.width, 20);
  const ADMPoint p{10, 4};
  admListSuite->PickEntry(&list, &p);
  // The point reaches the list in pixels: 10 * 1.5 = 15 and 4 * 1.5 = 6.
  EXPECT_EQ(list.calls.back(), "pick 15,6");
  // Set directly on the entry, so these are pixels. The suite divides by 1.5: width 150 gives 100,
  // height 30 gives 20 and top 30 gives 20. The local rectangle starts at zero, so its bottom is
  // the height and not 60 / 1.5 = 40.
  static_cast<StandInEntry*>(b)->setBoundsRect(RECT{0, 30, 150, 60});
  ADMRect r{};
  admEntrySuite->GetLocalRect(b, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 20);
  admEntrySuite->GetBoundsRect(b, &r);
  EXPECT_EQ(r.top, 20);

  admListSuite->SelectByText(&list, "Alpha");
  EXPECT_TRUE(admEntrySuite->IsSelected(a));
  admListSuite->SelectByText(&list, "Gamma");
  EXPECT_FALSE(admEntrySuite->IsSelected(a)) << "no match deselects the active entry";
  admEntrySuite->Activate(b);
  EXPECT_EQ(admListSuite->GetActiveEntry(&list), b);

  // Destroying an entry also removes it from its list, so a must not be used afterwards.
  admEntrySuite->Destroy(a);
  EXPECT_EQ(admListSuite->NumberOfEntries(&list), 1);
  // An entry without a list has no position, so it answers -1 and is in no bounds, the same index
  // a null entry gives.
  StandInEntry orphan(nullptr);
  EXPECT_EQ(admEntrySuite->GetIndex(&orphan), -1);
  EXPECT_FALSE(admEntrySuite->IsInBounds(&orphan));
  EXPECT_EQ(admEntrySuite->GetIndex(nullptr), -1);
  EXPECT_EQ(admListSuite->NumberOfEntries(nullptr), 0);
}

TEST_F(ListSuites, FillsFromAMenuResource) {
  qxhost::Module* module = host.load(QXDM_DIALOG_TEST_RESOURCES);
  ASSERT_NE(module, nullptr);
  StandInList list;
  // This entry must be gone after the fill, which is why four entries are expected and not five.
  list.insertEntry(0)->setText(u"old");
  // Menu 300's first item is a popup: the entries come from its items.
  admListSuite->SetMenuID(&list, module->ref, 300, nullptr);
  ASSERT_EQ(list.numberOfEntries(), 4);
  // The separator keeps its place among the entries, with an empty text and id 0, so indexes match
  // the positions in the menu.
  const struct {
    const char16_t* text;
    int32_t id;
    bool checked, separator, enabled;
  } expected[] = {{u"Small", 11, false, false, true},
                  {u"Large", 12, true, false, true},
                  {u"", 0, false, true, true},
                  {u"Reset", 14, false, false, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    IQXDMEntry* e = list.indexEntry(i);
    EXPECT_EQ(e->getText(), expected[i].text);
    EXPECT_EQ(e->getID(), expected[i].id);
    EXPECT_EQ(e->isChecked(), expected[i].checked);
    EXPECT_EQ(e->isSeparator(), expected[i].separator);
    EXPECT_EQ(e->isEnabled(), expected[i].enabled);
  }
  admListSuite->SetMenuID(&list, module->ref, 301, nullptr);
  // The second fill replaces the four entries instead of adding to them.
  ASSERT_EQ(list.numberOfEntries(), 2);
  EXPECT_EQ(list.indexEntry(1)->getText(), u"Two");
  admListSuite->SetMenuID(&list, module->ref, 999, nullptr);
  EXPECT_EQ(list.numberOfEntries(), 0) << "no such menu: the list stays empty";
}

TEST_F(ListSuites, ImagesAndIcons) {
  // The screen is at 96 dpi here, so the doubling to 32 pixels comes from the options and not from
  // the UI scale. The layout width stays 16.
  ADMImageRef image = admImageSuite->Create(16, 16, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->resourceID, 0);
  EXPECT_EQ(image->light->GetWidth(), 32u);
  EXPECT_EQ(image->light->GetPixelFormat(), PixelFormat32bppARGB);
  EXPECT_EQ(QXDM::pictureLayoutWidth(image), 16);
  auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  ASSERT_NE(pixels, nullptr);
  // A 32-bit pixel lies in memory as blue, green, red, alpha, so index 3 is the alpha byte.
  pixels[0] = 255;  // blue
  pixels[3] = 255;  // alpha
  // Access must end before GetPixel, because GDI+ refuses to read a bitmap while its bits are
  // locked.
  admImageSuite->EndPixelAccess(image);
  Gdiplus::Color c;
  image->light->GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetB(), 255);
  admImageSuite->Destroy(image);

  // With options 0 the picture has no alpha channel and uses three bytes per pixel.
  ADMImageRef rgb = admImageSuite->Create(5, 3, 0);
  EXPECT_EQ(rgb->light->GetPixelFormat(), PixelFormat24bppRGB);
  ASSERT_NE(admImageSuite->BeginPixelAccess(rgb), nullptr);
  // Five pixels take 15 bytes, so the row must be padded to a multiple of 4. A width of 4 would
  // give 12 and would not show the padding.
  EXPECT_EQ(rgb->access.stride % 4, 0);
  admImageSuite->EndPixelAccess(rgb);
  admImageSuite->Destroy(rgb);

  EXPECT_EQ(admIconSuite->GetFromResource(plugin, nullptr, 4242, 0), nullptr)
      << "a missing resource picture";
  EXPECT_EQ(admIconSuite->GetWidth(nullptr), 0);
}

}  // namespace
