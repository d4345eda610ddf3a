// Swatch groups of the swatch list through the Swatch Group and Swatch Libraries suites,
// saved with the drawing, and swatches and custom colours under undo and redo.
#include <gtest/gtest.h>

#include <string>

#include "ColorFixture.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Undo.h"

namespace {

using namespace qxhost::doc;
using namespace qxhost::color;
using qxtest::acquire;
using qxtest::rgb;

class SwatchGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    res.clear();
    qxhost::undo::reset();
    d = m.newDocument("swatches", {0, 100, 100, 0});
    list = acquire<HostSwatchListSuite>(host);
    groups = acquire<HostSwatchGroupSuite>(host);
    libraries = acquire<HostSwatchLibrariesSuite>(host);
    ASSERT_EQ(list->GetSwatchList(nullptr, &listRef), 0);
    setChangeHook([this](const char* notifier, DocRef) {
      if (std::string(notifier) == kSwatchListChanged) ++listChanges;
    });
  }
  void TearDown() override { setChangeHook(nullptr); }

  Model& m = Model::current();
  Resources& res = Resources::current();
  qxhost::Host host;
  DocRef d;
  const HostSwatchListSuite* list = nullptr;
  const HostSwatchGroupSuite* groups = nullptr;
  const HostSwatchLibrariesSuite* libraries = nullptr;
  HostSwatchListRef listRef = nullptr;
  int listChanges = 0;
};

TEST_F(SwatchGroups, GroupsHoldSwatchesOfTheListAndTakeTheirKinds) {
  HostSwatchRef loose = nullptr;
  ASSERT_EQ(list->InsertNthSwatch(listRef, -1, &loose), 0);
  HostSwatchGroupRef general = nullptr, colours = nullptr;
  ASSERT_EQ(groups->NewSwatchGroup(listRef, nullptr, &general), 0);
  ASSERT_EQ(groups->NewSwatchGroup(listRef, nullptr, &colours), 0);
  ASSERT_EQ(groups->SetSwatchGroupKind(colours, swatchgroupkind::kColor), 0);
  EXPECT_EQ(groups->SetSwatchGroupKind(colours, 9), hosterr::kBadParameter);
  int32_t n = 0;
  ASSERT_EQ(groups->CountSwatchGroups(listRef, &n), 0);
  EXPECT_EQ(n, 2);

  // Which kinds each group takes (5: gradients).
  struct Case {
    int32_t kind;
    bool general, colour;
  };
  for (const Case& c :
       {Case{swatchkind::kProcess, true, true}, Case{swatchkind::kSpot, true, true},
        Case{swatchkind::kPattern, true, false}, Case{swatchkind::kGradient, true, false},
        Case{swatchkind::kNone, true, false}, Case{0, false, false}, Case{7, false, false}}) {
    EXPECT_EQ(groups->CanContainKind(general, c.kind) != 0, c.general) << c.kind;
    EXPECT_EQ(groups->CanContainKind(colours, c.kind) != 0, c.colour) << c.kind;
  }
  HostColor gradient{};
  gradient.kind = colorkind::kGradient;
  HostSwatchRef s = nullptr;
  EXPECT_EQ(groups->InsertNthSwatch(colours, &gradient, -1, &s), hosterr::kBadParameter);

  // Swatches made in a group are swatches of the list, after the group's others.
  const int before = listChanges;
  HostSwatchRef red = nullptr, green = nullptr, blue = nullptr;
  const HostColor r = rgb(1, 0, 0), g = rgb(0, 1, 0), b = rgb(0, 0, 1);
  ASSERT_EQ(groups->InsertNthSwatch(colours, &r, -1, &red), 0);
  ASSERT_EQ(list->InsertNthSwatch(listRef, -1, &s), 0);
  ASSERT_EQ(groups->InsertNthSwatch(colours, &b, -1, &blue), 0);
  ASSERT_EQ(groups->InsertNthSwatch(colours, &g, 1, &green), 0);
  EXPECT_GT(listChanges, before);
  ASSERT_EQ(list->CountSwatches(listRef, &n), 0);
  EXPECT_EQ(n, 5);
  HostSwatchRef third = nullptr;
  ASSERT_EQ(list->GetNthSwatch(listRef, 2, &third), 0);
  EXPECT_EQ(third, blue);
  ASSERT_EQ(groups->CountSwatches(colours, &n), 0);
  EXPECT_EQ(n, 3);
  HostSwatchRef second = nullptr;
  ASSERT_EQ(groups->GetNthSwatch(colours, 1, &second), 0);
  EXPECT_EQ(second, green);
  HostSwatchGroupRef where = nullptr;
  int32_t at = 0;
  ASSERT_EQ(groups->LocateSwatch(green, &where, &at), 0);
  EXPECT_EQ(where, colours);
  EXPECT_EQ(at, 1);
  ASSERT_EQ(groups->LocateSwatch(loose, &where, &at), 0);
  EXPECT_EQ(where, nullptr);
  EXPECT_EQ(at, -1);

  // The panel's selection: swatches outside selected groups, then the groups' swatches.
  ASSERT_EQ(libraries->SelectSwatch(loose, 0), 0);
  ASSERT_EQ(libraries->SelectSwatch(red, 1), 0);
  ASSERT_EQ(libraries->SelectSwatchGroup(colours, 0), 0);
  EXPECT_EQ(libraries->CountSelectedSwatchGroups(), 1);
  int32_t inList = 0, inGroups = 0;
  ASSERT_EQ(libraries->CountSelectedSwatches(&inList, &inGroups), 0);
  EXPECT_EQ(inList, 1);  // red belongs to the selected group
  EXPECT_EQ(inGroups, 3);
  HostSwatchGroupRef selected = nullptr;
  ASSERT_EQ(libraries->GetSelectedSwatchGroups(&selected, 1), 0);
  EXPECT_EQ(selected, colours);
  EXPECT_EQ(libraries->GetSelectedSwatchGroups(&selected, 2), hosterr::kBadParameter);

  // A swatch removed from the list leaves its group; a removed group keeps its swatches
  // unless asked; the group's handle goes stale.
  ASSERT_EQ(list->RemoveNthSwatch(listRef, 1), 0);  // red
  ASSERT_EQ(groups->CountSwatches(colours, &n), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(groups->RemoveSwatchGroup(listRef, colours, 0), 0);
  ASSERT_EQ(list->CountSwatches(listRef, &n), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(groups->CountSwatches(colours, &n), hosterr::kBadParameter);
  ASSERT_EQ(groups->RemoveSwatchGroup(listRef, general, 1), 0);
  ASSERT_EQ(groups->CountSwatchGroups(listRef, &n), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(SwatchGroups, GroupsAreSavedWithTheDrawing) {
  SwatchRef loose;
  ASSERT_EQ(res.insertSwatch(d, -1, loose), 0);
  ASSERT_EQ(res.setSwatchColor(loose, rgb(0.5, 0.5, 0.5)), 0);
  SwatchGroupRef a, b;
  ASSERT_EQ(res.newSwatchGroup(d, "Warm", a), 0);
  ASSERT_EQ(res.newSwatchGroup(d, "Cool", b), 0);
  SwatchRef s;
  ASSERT_EQ(res.insertGroupSwatch(a, -1, rgb(1, 0.5, 0), s), 0);
  ASSERT_EQ(res.insertGroupSwatch(b, -1, rgb(0, 0.5, 1), s), 0);
  ASSERT_EQ(res.insertGroupSwatch(a, 0, rgb(1, 0, 0), s), 0);
  ASSERT_EQ(res.setSwatchGroupKind(b, swatchgroupkind::kColor), 0);
  ASSERT_EQ(res.selectSwatchGroup(b, false), 0);

  const std::string svg = svgText(m, d);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(svgText(m, again), svg);
  const std::vector<SwatchGroupRef> read = res.swatchGroups(again);
  ASSERT_EQ(read.size(), 2u);
  std::string name;
  ASSERT_EQ(res.swatchGroupName(read[0], name), 0);
  EXPECT_EQ(name, "Warm");
  const std::vector<SwatchRef> warm = res.groupSwatches(read[0]);
  ASSERT_EQ(warm.size(), 2u);
  HostColor c;
  ASSERT_EQ(res.swatchColor(warm[0], c), 0);
  EXPECT_EQ(c.c.three.green, 0);  // the one put first
  int32_t kind = 0;
  ASSERT_EQ(res.swatchGroupKind(read[1], kind), 0);
  EXPECT_EQ(kind, swatchgroupkind::kColor);
  EXPECT_EQ(res.selectedSwatchGroups(again), std::vector<SwatchGroupRef>{read[1]});
}

TEST_F(SwatchGroups, UndoAndRedoCoverSwatchesAndCustomColours) {
  CustomColorRef kept;
  ASSERT_EQ(res.newCustomColor(d, "Kept", {}, kept), 0);
  qxhost::undo::beginContext();
  CustomColorRef signal;
  ASSERT_EQ(res.newCustomColor(d, "Signal", {CustomColor::Kind::RGB, {1, 0, 0, 0}, 0}, signal), 0);
  ASSERT_EQ(res.setCustomColor(kept, {CustomColor::Kind::RGB, {0, 1, 0, 0}, 0}), 0);
  SwatchRef s;
  ASSERT_EQ(res.insertSwatch(d, -1, s), 0);
  ASSERT_EQ(res.setSwatchName(s, "Mine"), 0);
  SwatchGroupRef g;
  ASSERT_EQ(res.newSwatchGroup(d, "Set", g), 0);
  qxhost::undo::endContext();
  ASSERT_EQ(qxhost::undo::pastSteps(), 1);  // colours alone make a step

  const int before = listChanges;
  ASSERT_TRUE(qxhost::undo::undo());
  EXPECT_GT(listChanges, before);
  EXPECT_FALSE(res.valid(s));
  EXPECT_FALSE(res.valid(g));
  CustomColor v;
  EXPECT_EQ(res.customColor(signal, v), hosterr::kBadParameter);
  ASSERT_EQ(res.customColor(kept, v), 0);
  EXPECT_EQ(v.kind, CustomColor::Kind::CMYK);  // as it was

  ASSERT_TRUE(qxhost::undo::redo());
  EXPECT_TRUE(res.valid(s));  // the same handles again
  EXPECT_TRUE(res.valid(g));
  ASSERT_EQ(res.customColor(signal, v), 0);
  EXPECT_EQ(v.c[0], 1);
  std::string name;
  ASSERT_EQ(res.swatchName(s, name), 0);
  EXPECT_EQ(name, "Mine");

  // Undone again, a swatch made in the dead one's slot is not the old handle's.
  ASSERT_TRUE(qxhost::undo::undo());
  SwatchRef fresh;
  ASSERT_EQ(res.insertSwatch(d, -1, fresh), 0);
  EXPECT_FALSE(res.valid(s));

  // A context that changes nothing makes no step.
  qxhost::undo::beginContext();
  qxhost::undo::endContext();
  EXPECT_EQ(qxhost::undo::pastSteps(), 0);
}

}  // namespace
