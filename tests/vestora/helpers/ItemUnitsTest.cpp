// Numeric fields in the user's units and the settings-file popup, on the dialog manager
// in the headless host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "WidgetFixture.h"
#include "QXDM/Picture.h"
#include "qxhost/Document.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/helpers/GradientRamp.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "products/shared/ViewState.h"

namespace vestora {
namespace {

// Checks how host preferences become the unit, step and precision of a numeric dialog field, how
// the settings-file popup is filled, and how a colour is named and a gradient previewed. Each test
// builds dialog items in the headless host, calls a helper on them and reads the result back
// through the dialog suites. Suite pointers are globals, so SetUp fills the preference and
// document-list ones before a test body runs. The gradient test acquires two more itself and sets
// them back to null at its end.
class ItemUnits : public qxdmtest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    const void* p = nullptr;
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
  // The ruler unit is stored under a null section and the step under kPreferenceSection. Each
  // change of either preference below is followed by a new call, which brings the field up to
  // date.
  qxartkit::applyRulerUnitsToItem(field, kPreferenceSection);
  EXPECT_EQ(admItemSuite->GetUnits(field), qxshared::unit::kMillimeters);
  // Before a step is stored the field gets one millimetre expressed in points: 72 / 25.4 = 2.8346.
  EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(field), 2.834645669291339f);
  EXPECT_EQ(admItemSuite->GetPrecision(field), 3);
  // The user's own increment.
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIMillimeters", 5), 0);
  qxartkit::applyRulerUnitsToItem(field, kPreferenceSection);
  // The stored 5 arrives unscaled, so the preference holds points, as the field's step does, and
  // not millimetres.
  EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(field), 5);
  // A stored step that is no length gives the unit's own; one past 180 inches is cut there.
  struct Stored {
    double value;
    float step;
  };
  // NaN, infinity, -3 and 0 fall back to one millimetre. Infinity is rejected, not cut, while the
  // finite 1e9 is cut to 180 * 72 = 12960.
  for (const Stored& k :
       {Stored{std::nan(""), 2.834645669291339f}, Stored{HUGE_VAL, 2.834645669291339f},
        Stored{-3, 2.834645669291339f}, Stored{0, 2.834645669291339f}, Stored{1e9, 12960}}) {
    ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIMillimeters", k.value), 0);
    qxartkit::applyRulerUnitsToItem(field, kPreferenceSection);
    EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(field), k.step) << k.value;
  }

  struct Case {
    int32_t strokeUnits, unitCode, decimals;
    float large;
  };
  // The large step and the precision follow the unit: 36 points is half an inch, and 2834.6458
  // points is a metre (1000 * 72 / 25.4). The value 99 gives the same result as 2: points, 3
  // decimals and a step of 10.
  for (const Case& c :
       {Case{0, qxshared::unit::kInches, 4, 36}, Case{8, qxshared::unit::kMeters, 4, 2834.6458f},
        Case{2, qxshared::unit::kPoints, 3, 10}, Case{99, qxshared::unit::kPoints, 3, 10}}) {
    ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "strokeUnits", c.strokeUnits), 0);
    applyStrokeUnitsToItem(field);
    EXPECT_EQ(admItemSuite->GetUnits(field), c.unitCode) << c.strokeUnits;
    EXPECT_EQ(admItemSuite->GetPrecision(field), c.decimals);
    EXPECT_FLOAT_EQ(admItemSuite->GetLargeIncrement(field), c.large);
  }
}

TEST_F(ItemUnits, SettingsFilePopupSkipsDeletedEntries) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef popup = make(d, "ADM Popup List Type", ADMRect{10, 10, 150, 32});
  ASSERT_NE(popup, nullptr);
  ADMListRef list = admItemSuite->GetList(popup);
  admListSuite->InsertEntry(list, 0);  // an old entry to be replaced
  std::vector<SettingsFileEntry> entries(3);
  std::u16string names[3] = {u"First", u"Gone", u"Third"};
  // std::copy writes no terminating zero, so the end of each name depends on what the entry holds
  // after construction.
  for (int i = 0; i < 3; ++i) std::copy(names[i].begin(), names[i].end(), entries[i].displayName);
  entries[1].deleted = 1;
  fillSettingsFilePopup(list, entries);
  // First and Third remain. A count of 2 also proves that the entry inserted beforehand was
  // removed, since keeping it would give 3.
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 2);
  ADMEntryRef second = admListSuite->IndexEntry(list, 1);
  // The ID follows the row in the popup, 1 for Third, while the user data leads back to
  // entries[2].
  EXPECT_EQ(admEntrySuite->GetID(second), 1);
  EXPECT_EQ(admEntrySuite->GetUserData(second), 2);  // its index among all entries
}

TEST_F(ItemUnits, GradientNamesAndPreview) {
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("names", {0, 100, 100, 0});
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostGradientSuite::kName, HostGradientSuite::kVersion, &p),
      0);
  sAIGradient = static_cast<const HostGradientSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostColorConversionSuite::kName,
                                            HostColorConversionSuite::kVersion, &p),
            0);
  sAIColorConversion = static_cast<const HostColorConversionSuite*>(p);
  ADMDialogRef d = makeDialog(2);
  ADMItemRef swatch = make(d, "ADM User Type", ADMRect{10, 10, 40, 40});
  // The buffer starts zeroed and the string ends at the first zero, so an item without text would
  // read as empty.
  auto shown = [&] {
    char16_t text[128] = {};
    admItemSuite->GetTextW(swatch, text, 128);
    return std::u16string(text);
  };
  HostGradientHandle radial = nullptr, linear = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&radial), 0);
  ASSERT_EQ(sAIGradient->SetGradientType(radial, hostpaint::kRadialGradient), 0);
  // No type is set on this one, yet its label is expected without a suffix below: a new gradient
  // counts as linear.
  ASSERT_EQ(sAIGradient->NewGradient(&linear), 0);

  ParamColor gradient;
  gradient.kind = colorkind::kGradient;
  gradient.setLabel(u"Sunset");
  const struct {
    HostGradientHandle handle;
    const char16_t* text;
  } cases[] = {
      {nullptr, u"Default Gradient"}, {radial, u"Sunset [as linear]"}, {linear, u"Sunset"}};
  // The label stays the same and only the handle changes. A null handle makes the label
  // irrelevant, and a radial gradient keeps it but gains the suffix.
  for (const auto& c : cases) {
    gradient.setReference(reinterpret_cast<uintptr_t>(c.handle));
    showGradientName(swatch, gradient);
    EXPECT_EQ(shown(), c.text);
  }
  // The same helper names a tinted custom colour: its label, then the tint as a percentage, so 0.5
  // reads 50%.
  ParamColor spot;
  spot.resetToBlack();
  spot.customColor = pluginbase::kUnresolvedCustomColor;
  spot.tint = 0.5;
  spot.setLabel(u"Gold");
  showGradientName(swatch, spot);
  EXPECT_EQ(shown(), u"Gold [50%]");

  // The preview: the ramp's rows, and an image of another size is left alone.
  GradientRamp ramp;
  ADMImageRef image =
      admImageSuite->Create(GradientRamp::kPreviewWidth, GradientRamp::kPreviewHeight, 1);
  ASSERT_TRUE(drawGradientPreview(ramp, image, swatch, false));
  // The reference ramp is rendered straight into a plain buffer with 1168 bytes to a row.
  std::vector<uint8_t> expected(GradientRamp::kPreviewHeight * 1168);
  renderGradientRamp(ramp, expected.data(), 1168);
  auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  ASSERT_NE(pixels, nullptr);
  const int stride = image->access.stride;
  // The image has its own stride, so rows are located separately in each buffer and only their
  // 1168 bytes are compared. Every ninth row is sampled: 0, 9, 18 and so on.
  for (int y = 0; y < GradientRamp::kPreviewHeight; y += 9)
    EXPECT_EQ(0, std::memcmp(pixels + y * stride, &expected[static_cast<size_t>(y) * 1168], 1168))
        << y;
  admImageSuite->EndPixelAccess(image);
  ADMImageRef small = admImageSuite->Create(100, 28, 1);
  EXPECT_FALSE(drawGradientPreview(ramp, small, swatch, false));
  admImageSuite->Destroy(small);
  admImageSuite->Destroy(image);
  sAIGradient = nullptr;
  sAIColorConversion = nullptr;
}

}  // namespace
}  // namespace vestora
