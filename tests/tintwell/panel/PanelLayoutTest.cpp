// The panel's geometry: section tops and heights worked out by hand from the section
// heights (16, 42, 31, 54, 75, 33, 54, 33, 33, 33, 96), the tip bubble's top for each first
// shown section, and the item table's items inside their sections.
#include <gtest/gtest.h>

#include <set>

#include "tintwell/panel/PanelLayout.h"

namespace {

using tintwell::PanelFlags;
using tintwell::PanelSection;
using S = PanelSection;

PanelFlags nothingShown(bool banners) {
  PanelFlags f;
  f.banners = banners;
  for (bool& b : f.shown) b = false;
  return f;
}

TEST(TintwellPanelLayout, HeightsByHand) {
  PanelFlags all;
  EXPECT_EQ(tintwell::tintwellPanelHeight(all), 502);
  EXPECT_EQ(tintwell::tintwellPanelHeight(nothingShown(false)), 43);
  EXPECT_EQ(tintwell::tintwellPanelHeight(nothingShown(true)), 59);
  all.banners = false;
  EXPECT_EQ(tintwell::tintwellPanelHeight(all), 486);
  // Only Prepress Correct: 42 + 97 + 1; only Exposure with the apply-to row: 42 + 31 + 33 + 1.
  PanelFlags pc = nothingShown(false);
  pc[S::PrepressCorrect] = true;
  EXPECT_EQ(tintwell::tintwellPanelHeight(pc), 140);
  PanelFlags ex = nothingShown(false);
  ex[S::ApplyTo] = ex[S::Exposure] = true;
  EXPECT_EQ(tintwell::tintwellPanelHeight(ex), 107);
}

TEST(TintwellPanelLayout, SectionTopsFollowTheShownSections) {
  const PanelFlags all;
  const std::pair<S, int32_t> tops[] = {{S::EffectButtons, 16},      {S::ApplyTo, 58},
                                        {S::BrightnessContrast, 89}, {S::HueSaturation, 143},
                                        {S::Exposure, 218},          {S::TemperatureTint, 251},
                                        {S::ShiftToColor, 305},      {S::Invert, 338},
                                        {S::Desaturate, 371},        {S::PrepressCorrect, 404}};
  for (const auto& [section, top] : tops)
    EXPECT_EQ(tintwell::sectionTop(all, section), top) << static_cast<int>(section);
  // Hue/Saturation and Shift to Color hidden, no banners: Exposure follows
  // Brightness/Contrast at 42 + 31 + 54, Invert follows Temperature/Tint.
  PanelFlags some = all;
  some.banners = false;
  some[S::HueSaturation] = some[S::ShiftToColor] = false;
  EXPECT_EQ(tintwell::sectionTop(some, S::Exposure), 127);
  EXPECT_EQ(tintwell::sectionTop(some, S::Invert), 127 + 33 + 54);
}

TEST(TintwellPanelLayout, TipBubbleOverTheFirstShownSection) {
  // base = 17 with banners (else 1) + 31 with the apply-to row.
  const std::pair<S, int32_t> firsts[] = {
      {S::BrightnessContrast, 10}, {S::HueSaturation, 21},  {S::Exposure, 0},
      {S::TemperatureTint, 10},    {S::ShiftToColor, 0},    {S::Invert, 0},
      {S::Desaturate, 0},          {S::PrepressCorrect, 31}};
  for (bool banners : {true, false})
    for (bool applyTo : {true, false}) {
      const int32_t base = (banners ? 17 : 1) + (applyTo ? 31 : 0);
      PanelFlags none = nothingShown(banners);
      none[S::ApplyTo] = applyTo;
      EXPECT_EQ(tintwell::tipBubbleTop(none), base);
      for (const auto& [section, offset] : firsts) {
        PanelFlags f = none;
        f[section] = true;
        // A later section shown as well changes nothing.
        f[S::PrepressCorrect] = true;
        EXPECT_EQ(tintwell::tipBubbleTop(f), base + offset) << static_cast<int>(section);
        const ADMRect r = tintwell::tipBubbleRect(f);
        EXPECT_EQ(r.bottom - r.top, 102);
        EXPECT_EQ(r.left, 34);
        EXPECT_EQ(r.right, 227);
      }
    }
}

TEST(TintwellPanelLayout, EveryItemOnceAndInsideItsSection) {
  std::set<int32_t> ids;
  int32_t previous = 0;
  for (const auto& spec : tintwell::panelItemTable()) {
    EXPECT_EQ(spec.id, previous + 1);
    previous = spec.id;
    ids.insert(spec.id);
    const int32_t height = tintwell::sectionHeight(spec.section);
    EXPECT_GE(spec.rect.top, 0) << spec.id;
    EXPECT_LE(spec.rect.bottom, height) << spec.id;
    EXPECT_LT(spec.rect.left, spec.rect.right) << spec.id;
    EXPECT_LE(spec.rect.right, tintwell::kTintwellPanelWidth) << spec.id;
  }
  EXPECT_EQ(ids.size(), 75u);
  // Each section's indicator spans the section, its picture chosen by the height.
  const std::pair<int32_t, int32_t> pictures[] = {
      {33, 1242}, {42, 1244}, {54, 1246}, {75, 1248}, {96, 1250}};
  for (const auto& s : tintwell::sectionItems()) {
    const auto* ind = tintwell::panelItemSpec(s.indicator);
    ASSERT_NE(ind, nullptr);
    const int32_t h = tintwell::sectionHeight(s.section);
    EXPECT_EQ(ind->rect.bottom, h);
    for (const auto& [height, picture] : pictures)
      if (height == h) EXPECT_EQ(ind->picture, picture) << s.indicator;
    EXPECT_EQ(tintwell::sectionOfItem(s.removeButton), &s);
  }
  // Placed rectangles: item 36 (Exposure's slider) in the full panel sits at 218 + 10.
  const ADMRect r = tintwell::placedItemRect(*tintwell::panelItemSpec(36), PanelFlags{});
  EXPECT_EQ(r.top, 228);
  EXPECT_EQ(r.bottom, 240);
}

}  // namespace
