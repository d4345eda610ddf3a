// Numeric fields in the user's units and the settings-file popup, on the dialog manager
// in the headless host.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/EffectParams.h"
#include "vestora/ItemUnits.h"
#include "vestora/ViewHelpers.h"

namespace vestora {
namespace {

// Checks that a numeric field takes its unit, increments and precision from host preferences, and
// that a popup is filled from a list of settings files. The fixture acquires the two host suites
// into shared pointers. The unit tests then write a preference through one of them, apply it to a
// real dialog item and read the item back, so each preference must be set before the apply call.
class ItemUnits : public qxdmtest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    const void* p = nullptr;
    // The one pointer p receives both suites in turn, so each result is stored before the next
    // acquire. A fatal failure here keeps the test body from running.
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    sAIPreference = static_cast<const HostPreferenceSuite*>(p);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostDocumentListSuite::kName,
                                              HostDocumentListSuite::kVersion, &p),
              0);
    sAIDocumentList = static_cast<const HostDocumentListSuite*>(p);
  }
};

TEST_F(ItemUnits, RulerAndStrokeUnits) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef field = make(d, "ADM Text Edit Type", ADMRect{10, 10, 110, 32});
  ASSERT_NE(field, nullptr);

  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "rulerType", 1), 0);  // millimetres
  applyRulerUnitsToItem(field);
  EXPECT_EQ(admItemSuite->GetUnits(field), unit::kMillimeters);
  // With no increment stored, the step is one millimetre in points: 72 / 25.4 = 2.8346.
  EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(field), 2.834645669291339f);
  EXPECT_EQ(admItemSuite->GetPrecision(field), 3);
  // The user's own increment.
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIMillimeters", 5), 0);
  // The stored 5 is taken as it is, not converted from millimetres to points.
  applyRulerUnitsToItem(field);
  EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(field), 5);

  struct Case {
    int32_t strokeUnits, unitCode, decimals;
    float large;
  };
  // Large steps are in points: 36 is half an inch, 2834.6458 a metre. The unknown code 99 falls
  // back to points, like 2.
  for (const Case& c : {Case{0, unit::kInches, 4, 36}, Case{8, unit::kMeters, 4, 2834.6458f},
                        Case{2, unit::kPoints, 3, 10}, Case{99, unit::kPoints, 3, 10}}) {
    ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "strokeUnits", c.strokeUnits), 0);
    applyStrokeUnitsToItem(field);
    EXPECT_EQ(admItemSuite->GetUnits(field), c.unitCode) << c.strokeUnits;
    EXPECT_EQ(admItemSuite->GetPrecision(field), c.decimals);
    EXPECT_FLOAT_EQ(admItemSuite->GetLargeIncrement(field), c.large);
  }
}

// IDs number the entries shown, while user data keeps the index in the full vector: "Third" gets
// ID 1 but user data 2, because "Gone" is skipped. A count of 2 also proves the old entry was
// cleared.
TEST_F(ItemUnits, SettingsFilePopupSkipsDeletedEntries) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef popup = make(d, "ADM Popup List Type", ADMRect{10, 10, 150, 32});
  ASSERT_NE(popup, nullptr);
  ADMListRef list = admItemSuite->GetList(popup);
  admListSuite->InsertEntry(list, 0);  // an old entry to be replaced
  std::vector<SettingsFileEntry> entries(3);
  std::u16string names[3] = {u"First", u"Gone", u"Third"};
  for (int i = 0; i < 3; ++i) std::copy(names[i].begin(), names[i].end(), entries[i].displayName);
  entries[1].deleted = 1;
  fillSettingsFilePopup(list, entries);
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 2);
  ADMEntryRef second = admListSuite->IndexEntry(list, 1);
  EXPECT_EQ(admEntrySuite->GetID(second), 1);
  EXPECT_EQ(admEntrySuite->GetUserData(second), 2);  // its index among all entries
}

}  // namespace
}  // namespace vestora
