// The Entry and List suites over a small list of the tests' own, filling a list from a
// menu resource, and the Image and Icon suites.
#include <windows.h>
#include <gdiplus.h>
#include <qxwin_test.h>

#include <memory>

#include "DialogFixture.h"
#include "QXDM/List.h"
#include "QXDM/Picture.h"

namespace {

using namespace qxdmtest;
using QXDM::IQXDMEntry;
using QXDM::IQXDMList;

class SimpleList;

class SimpleEntry : public IQXDMEntry {
 public:
  explicit SimpleEntry(SimpleList* owner) : owner_(owner) {}
  virtual ~SimpleEntry() = default;
  const std::u16string& getText() override { return text_; }
  void setText(const std::u16string& t) override { text_ = t; }
  bool isSeparator() override { return separator_; }
  void makeSeparator(bool s) override { separator_ = s; }
  RECT getBoundsRect() override { return bounds_; }
  void setBoundsRect(const RECT& r) override { bounds_ = r; }
  IQXDMList* getList() override;
  intptr_t getUserData() override { return data_; }
  void setUserData(intptr_t d) override { data_ = d; }
  bool isSelected() override { return selected_; }
  void select(bool s) override { selected_ = s; }
  bool isEnabled() override { return enabled_; }
  void enable(bool e) override { enabled_ = e; }
  bool isChecked() override { return selected_; }
  void check(bool c) override { selected_ = c; }
  void setID(int32_t id) override { id_ = id; }
  int32_t getID() override { return id_; }

 private:
  SimpleList* owner_;
  std::u16string text_;
  bool separator_ = false, selected_ = false, enabled_ = true;
  RECT bounds_{0, 0, 0, 0};
  intptr_t data_ = 0;
  int32_t id_ = 0;
};

class SimpleList : public IQXDMList {
 public:
  std::vector<std::unique_ptr<SimpleEntry>> entries;
  int32_t height = 0, width = 0;
  std::vector<std::string> calls;

  virtual ~SimpleList() = default;
  IQXDMEntry* insertEntry(int32_t i) override {
    auto e = std::make_unique<SimpleEntry>(this);
    IQXDMEntry* raw = e.get();
    entries.insert(entries.begin() + i, std::move(e));
    return raw;
  }
  IQXDMEntry* indexEntry(int32_t i) override {
    return i >= 0 && i < numberOfEntries() ? entries[static_cast<size_t>(i)].get() : nullptr;
  }
  int32_t numberOfEntries() override { return static_cast<int32_t>(entries.size()); }
  IQXDMEntry* pickEntry(POINT p) override {
    calls.push_back("pick " + std::to_string(p.x) + "," + std::to_string(p.y));
    return nullptr;
  }
  int32_t getEntryIndex(IQXDMEntry* e) override {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].get() == e) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t numberOfSelectedEntries() override {
    int n = 0;
    for (auto& e : entries) n += e->isSelected();
    return n;
  }
  IQXDMEntry* indexSelectedEntry(int32_t n) override {
    for (auto& e : entries)
      if (e->isSelected() && n-- == 0) return e.get();
    return nullptr;
  }
  IQXDMEntry* getActiveEntry() override { return indexSelectedEntry(0); }
  IQXDMEntry* findEntry(const std::u16string& t) override {
    for (auto& e : entries)
      if (e->getText() == t) return e.get();
    return nullptr;
  }
  void removeEntry(IQXDMEntry* e) override { removeEntryAt(getEntryIndex(e)); }
  void removeEntryAt(int32_t i) override {
    if (i >= 0 && i < numberOfEntries()) entries.erase(entries.begin() + i);
  }
  void defaultDrawEntry(IQXDMEntry*, QXDM::CoADMDrawer*) override {}
  bool defaultTrackEntry(IQXDMEntry*, QXDM::TrackerEvent*) override { return true; }
  void defaultNotifyEntry(IQXDMEntry*, QXDM::NotifierRecord*) override {}
  void sendEntryNotify(IQXDMEntry*, const char* type) override { calls.push_back(type); }
  void invalidateEntry(IQXDMEntry*) override { calls.push_back("invalidate"); }
  bool isEntryInBounds(IQXDMEntry*) override { return true; }
  void makeEntryInBounds(IQXDMEntry*) override {}
  int32_t getEntryHeight() override { return height; }
  void setEntryHeight(int32_t h) override { height = h; }
  int32_t getEntryWidth() override { return width; }
  void setEntryWidth(int32_t w) override { width = w; }
  QXDM::CoADMItem* getItem() override { return nullptr; }
  IQXDMEntry* getEntryByID(int32_t id) override {
    for (auto& e : entries)
      if (e->getID() == id) return e.get();
    return nullptr;
  }
  ADMEntryTrackProc getTrackProc() override { return nullptr; }
  void setTrackProc(ADMEntryTrackProc) override {}
  ADMEntryNotifyProc getNotifyProc() override { return nullptr; }
  void setNotifyProc(ADMEntryNotifyProc) override {}
  intptr_t getUserData() override { return 0; }
  void setUserData(intptr_t) override {}
  ADMEntryDrawProc getDrawProc() override { return nullptr; }
  void setDrawProc(ADMEntryDrawProc) override {}
  ADMEntryInitProc getInitProc() override { return nullptr; }
  void setInitProc(ADMEntryInitProc) override {}
  ADMEntryDestroyProc getDestroyProc() override { return nullptr; }
  void setDestroyProc(ADMEntryDestroyProc) override {}
  uint32_t getMask() override { return 0; }
  void setMask(uint32_t) override {}
  intptr_t getNotifierData() override { return 0; }
  void setNotifierData(intptr_t) override {}
  void setBackgroundColor(int32_t) override {}
  int32_t getScrollPosition() override { return 0; }
  void setScrollPosition(int32_t, bool) override {}
};

IQXDMList* SimpleEntry::getList() { return owner_; }

class ListSuites : public DialogTest {};

TEST_F(ListSuites, EntriesThroughTheSuites) {
  start(144);
  SimpleList list;
  ADMEntryRef a = admListSuite->InsertEntry(&list, 0);
  ADMEntryRef b = admListSuite->InsertEntry(&list, 1);
  admEntrySuite->SetText(a, "Alpha");
  admEntrySuite->SetTextW(b, u"Beta\u00e9");
  EXPECT_EQ(admListSuite->FindEntry(&list, "Alpha"), a);
  EXPECT_EQ(admListSuite->FindEntryW(&list, u"Beta\u00e9"), b);
  EXPECT_EQ(admListSuite->FindEntry(&list, ""), nullptr);
  EXPECT_EQ(admEntrySuite->GetIndex(b), 1);
  EXPECT_EQ(admEntrySuite->GetTextLength(b), 5) << "bytes in the ANSI code page";
  EXPECT_EQ(admEntrySuite->GetTextLengthW(b), 5);
  char16_t shortText[4];
  admEntrySuite->GetTextW(b, shortText, 4);
  EXPECT_EQ(std::u16string(shortText), u"Bet");
  char narrow[4] = "xyz";
  admEntrySuite->GetText(a, narrow, 4);
  EXPECT_STREQ(narrow, "xyz") << "a text that does not fit is not converted";
  char fits[8];
  admEntrySuite->GetText(a, fits, 8);
  EXPECT_STREQ(fits, "Alpha");

  admListSuite->SetEntryHeight(&list, 20);
  EXPECT_EQ(list.height, 30);
  EXPECT_EQ(admListSuite->GetEntryHeight(&list), 20);
  admListSuite->SetEntryWidth(&list, 20);
  EXPECT_EQ(list.width, 20);
  const ADMPoint p{10, 4};
  admListSuite->PickEntry(&list, &p);
  EXPECT_EQ(list.calls.back(), "pick 15,6");
  static_cast<SimpleEntry*>(b)->setBoundsRect(RECT{0, 30, 150, 60});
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

  admEntrySuite->Destroy(a);
  EXPECT_EQ(admListSuite->NumberOfEntries(&list), 1);
  SimpleEntry orphan(nullptr);
  EXPECT_EQ(admEntrySuite->GetIndex(&orphan), -1);
  EXPECT_FALSE(admEntrySuite->IsInBounds(&orphan));
  EXPECT_EQ(admEntrySuite->GetIndex(nullptr), -1);
  EXPECT_EQ(admListSuite->NumberOfEntries(nullptr), 0);
}

TEST_F(ListSuites, FillsFromAMenuResource) {
  qxhost::Module* module = host.load(QXDM_DIALOG_TEST_RESOURCES);
  ASSERT_NE(module, nullptr);
  SimpleList list;
  list.insertEntry(0)->setText(u"old");
  // Menu 300's first item is a popup: the entries come from its items.
  admListSuite->SetMenuID(&list, module->ref, 300, nullptr);
  ASSERT_EQ(list.numberOfEntries(), 4);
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
  ASSERT_EQ(list.numberOfEntries(), 2);
  EXPECT_EQ(list.indexEntry(1)->getText(), u"Two");
  admListSuite->SetMenuID(&list, module->ref, 999, nullptr);
  EXPECT_EQ(list.numberOfEntries(), 0) << "no such menu: the list stays empty";
}

TEST_F(ListSuites, ImagesAndIcons) {
  ADMImageRef image = admImageSuite->Create(16, 16, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->resourceID, 0);
  EXPECT_EQ(image->light->GetWidth(), 32u);
  EXPECT_EQ(image->light->GetPixelFormat(), PixelFormat32bppARGB);
  EXPECT_EQ(QXDM::pictureLayoutWidth(image), 16);
  auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  ASSERT_NE(pixels, nullptr);
  pixels[0] = 255;  // blue
  pixels[3] = 255;  // alpha
  admImageSuite->EndPixelAccess(image);
  Gdiplus::Color c;
  image->light->GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetB(), 255);
  admImageSuite->Destroy(image);

  ADMImageRef rgb = admImageSuite->Create(5, 3, 0);
  EXPECT_EQ(rgb->light->GetPixelFormat(), PixelFormat24bppRGB);
  ASSERT_NE(admImageSuite->BeginPixelAccess(rgb), nullptr);
  EXPECT_EQ(rgb->access.stride % 4, 0);
  admImageSuite->EndPixelAccess(rgb);
  admImageSuite->Destroy(rgb);

  EXPECT_EQ(admIconSuite->GetFromResource(plugin, nullptr, 4242, 0), nullptr)
      << "a missing resource picture";
  EXPECT_EQ(admIconSuite->GetWidth(nullptr), 0);
}

}  // namespace
