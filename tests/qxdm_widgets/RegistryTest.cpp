// Built-in item types: created by their ADM type names through the Item suite, each as
// its own item class with its initial state.
#include <cstring>
#include <typeinfo>

#include "QXDM/ItemFactories.h"
#include "QXDM/ItemTypes.h"
#include "QXDM/ListView.h"
#include "QXDM/PopupItems.h"
#include "QXDM/StaticItems.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

// Creates items by their ADM type names through the Item suite and checks what comes back: the
// item's class, its type name and ID, and the dialog's lookup by that ID. Other cases cover names
// the registry does not know, filling it a second time, registering a taken name and an init
// procedure that throws. The registry is shared by the whole process, so what a test registers
// here must not change what a later one gets.
class Registry : public WidgetTest {};

// Gives each class a check of the same signature, so the table below can hold it as a function
// pointer. A null item gives false, and a class derived from T passes too.
template <class T>
bool is(ADMItemRef item) {
  return dynamic_cast<T*>(item) != nullptr;
}

TEST_F(Registry, EachBuiltinTypeMakesItsItemClass) {
  ADMDialogRef d = makeDialog();
  const struct {
    const char* type;
    bool (*check)(ADMItemRef);
  } cases[] = {
      {"ADM Text Static Type", is<QXDMLabel>},
      {"ADM Text Static Multi Line Type", is<QXDMLabel>},
      {"ADM Picture Static Type", is<QXDMLabel>},
      {"ADM Frame Type", is<QXDMFrame>},
      {"ADM Item Group Type", is<QXDMItemGroup>},
      {"ADM List Box Type", is<QXDMListView>},
      {"ADM Popup List Type", is<QXDMPopupList>},
      {"ADM Scrolling Popup List Type", is<QXDMPopupList>},
      {"ADM Popup Menu Type", is<QXDMPopupMenu>},
  };
  // IDs follow the order of the table: 10 is the plain label, 11 the multi-line one, 12 the
  // picture label. The checks after the loop rely on this, so new rows belong below those three.
  int32_t id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ADMItemRef item = make(d, c.type, ADMRect{10, 10, 60, 30}, id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(c.check(item));
    EXPECT_STREQ(admItemSuite->GetItemType(item), c.type);
    EXPECT_EQ(admItemSuite->GetID(item), id);
    EXPECT_EQ(admDialogSuite->GetItem(d, id), item);
    ++id;
  }
  EXPECT_TRUE(dynamic_cast<QXDMLabel*>(admDialogSuite->GetItem(d, 11))->multiLine);
  EXPECT_FALSE(dynamic_cast<QXDMLabel*>(admDialogSuite->GetItem(d, 10))->multiLine);
  EXPECT_FALSE(dynamic_cast<QXDMLabel*>(admDialogSuite->GetItem(d, 12))->multiLine)
      << "a picture label is single-line";

  const ADMRect r{0, 0, 10, 10};
  // Names must match exactly: another case or a trailing blank is enough to make Create answer
  // null.
  for (const char* unknown : {"adm text static type", "ADM Text Static Type ", "ADM Dial Type", ""})
    EXPECT_EQ(admItemSuite->Create(d, 40, unknown, &r, nullptr, 0, 0), nullptr) << unknown;
  EXPECT_EQ(admItemSuite->Create(d, 40, nullptr, &r, nullptr, 0, 0), nullptr);
}

TEST_F(Registry, AllTwentyThreeTypeNamesMakeAnItem) {
  // The registry is filled at module start-up; a fresh fill adds nothing new.
  const std::size_t before = itemTypeRegistry().size();
  registerBuiltinItemTypes();
  EXPECT_EQ(itemTypeRegistry().size(), before);
  ADMDialogRef d = makeDialog();
  const char* const names[] = {"ADM Text Push Button Type",
                               "ADM Picture Push Button Type",
                               "ADM User Type",
                               "ADM Text Static Type",
                               "ADM Text Static Multi Line Type",
                               "ADM Picture Static Type",
                               "ADM Text Edit Type",
                               "ADM Spin Edit Type",
                               "ADM Popup Control Type",
                               "ADM Popup Spin Edit Control Type",
                               "ADM Text Edit Popup Type",
                               "ADM Spin Edit Popup Type",
                               "ADM Text Check Box Type",
                               "ADM Picture Check Box Button Type",
                               "ADM Text Radio Button Type",
                               "ADM Picture Radio Button Type",
                               "ADM Frame Type",
                               "ADM Slider Type",
                               "ADM List Box Type",
                               "ADM Popup List Type",
                               "ADM Scrolling Popup List Type",
                               "ADM Popup Menu Type",
                               "ADM Item Group Type"};
  // Ties the list to the count in the test's name: a name added or dropped stops the build.
  static_assert(std::size(names) == 23);
  int32_t id = 100;
  for (const char* name : names) {
    ADMItemRef item = make(d, name, ADMRect{10, 10, 80, 33}, id);
    EXPECT_NE(item, nullptr) << name;
    // A null item is reported without ending the loop, so the remaining names are still tried;
    // hence the test before the item is used.
    if (item) EXPECT_STREQ(admItemSuite->GetItemType(item), name);
    ++id;
  }
}

TEST_F(Registry, AFailingInitProcLeavesNothingBehind) {
  ADMDialogRef d = makeDialog();
  auto children = [&] {
    int n = 0;
    // Walks the dialog's direct child windows, hidden ones included, so a window left by a failed
    // Create would raise the count.
    for (HWND c = GetWindow(d->hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  };
  const int before = children();
  const ADMRect r{0, 0, 50, 20};
  auto throwing = [](ADMItemRef) -> ADMErr { throw std::runtime_error("init"); };
  for (const char* type : {"ADM Text Static Type", "ADM Frame Type", "ADM Item Group Type"}) {
    // Create has to turn the exception into null. All three types use ID 50, so a failed item that
    // stayed registered would be found by the lookup.
    EXPECT_EQ(admItemSuite->Create(d, 50, type, &r, throwing, 0, 0), nullptr) << type;
    EXPECT_EQ(admDialogSuite->GetItem(d, 50), nullptr) << type;
  }
  EXPECT_EQ(children(), before);
}

TEST_F(Registry, AnEarlierRegistrationKeepsItsName) {
  registerItemType("ADM Frame Type",
                   [](CoADMDialog*, void*, int32_t, const char*, const RECT&, ADMItemInitProc,
                      intptr_t, int32_t) -> CoADMItem* { return nullptr; });
  // The second factory answers null, so getting a real frame proves that the first one is still in
  // place.
  ADMItemRef item = make(makeDialog(), "ADM Frame Type", ADMRect{0, 0, 40, 40});
  EXPECT_TRUE(is<QXDMFrame>(item));
}

}  // namespace
