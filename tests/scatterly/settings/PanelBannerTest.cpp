// The shared banner row under the item IDs Scatterly's panel gives it (999 and 1000, its own
// items using 99 and 100): made with and without the help button and laid out again after
// the panel was resized.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "products/shared/PanelChrome.h"

namespace {

constexpr qxshared::BannerItems kScatterlyBanner{999, 1000};

class PanelBanner : public qxdmtest::DialogTest {};

TEST_F(PanelBanner, TheRowTakesTheGivenIDsAndFollowsThePanelsWidth) {
  struct Rect {
    int32_t left, top, right, bottom;
    bool operator==(const Rect&) const = default;
  };
  auto bounds = [](ADMDialogRef d, int32_t id) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, id), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
  };
  for (bool help : {true, false}) {
    SCOPED_TRACE(help ? "with the help button" : "without it");
    ADMDialogRef d = admDialogSuite->Create(plugin, "Banner", 1, 2, nullptr, 0, 0);
    ASSERT_NE(d, nullptr);
    const ADMRect local{0, 0, 240, 300};
    admDialogSuite->SetLocalRect(d, &local);
    qxshared::createPanelBanner(d, 240, help, nullptr, kScatterlyBanner);
    EXPECT_EQ(admDialogSuite->GetItem(d, qxshared::kBannerItemID), nullptr);
    EXPECT_EQ(admDialogSuite->GetItem(d, qxshared::kHelpButtonItemID), nullptr);
    EXPECT_EQ(bounds(d, 999), (Rect{0, 0, help ? 216 : 240, 16}));
    ASSERT_EQ(admDialogSuite->GetItem(d, 1000) != nullptr, help);
    if (help) EXPECT_EQ(bounds(d, 1000), (Rect{216, 0, 240, 16}));
    const ADMRect wider{0, 0, 300, 300};
    admDialogSuite->SetLocalRect(d, &wider);
    qxshared::onPanelBoundsChanged(d, help, kScatterlyBanner);
    EXPECT_EQ(bounds(d, 999), (Rect{0, 0, help ? 276 : 300, 16}));
    if (help) EXPECT_EQ(bounds(d, 1000), (Rect{276, 0, 300, 16}));
    admDialogSuite->Destroy(d);
  }
}

}  // namespace
