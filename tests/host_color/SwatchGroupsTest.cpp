// Swatch groups of the swatch list through the Swatch Group and Swatch Libraries suites,
// saved with the drawing, and swatches and custom colours under undo and redo.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// The list's count and n-th swatch against a list kept by hand beside it, after every edit
// of a long mix: inserts anywhere, deletes, moves (out and back in elsewhere), swatches
// added to groups and taken out of them, groups deleted with their swatches, an undone
// step, and another document's swatches made and closed (their slots taken again).
TEST_F(SwatchGroups, CountAndNthSwatchFollowEveryEditOfTheList) {
  std::vector<std::string> mirror;
  std::map<int, std::vector<std::string>> members;  // group number -> its swatches' names
  std::vector<SwatchGroupRef> made;
  int named = 0;
  uint32_t lastKind = 0;
  auto nameOf = [&](HostSwatchRef h) {
    std::string name;
    EXPECT_EQ(res.swatchName(refOf<SwatchRef>(h), name), 0);
    return name;
  };
  auto check = [&](int step) {
    SCOPED_TRACE("edit " + std::to_string(step) + " of kind " + std::to_string(lastKind));
    int32_t count = -1;
    ASSERT_EQ(list->CountSwatches(listRef, &count), 0);
    ASSERT_EQ(count, static_cast<int32_t>(mirror.size()));
    for (int32_t n = 0; n < count; ++n) {
      HostSwatchRef h = nullptr;
      ASSERT_EQ(list->GetNthSwatch(listRef, n, &h), 0);
      ASSERT_EQ(nameOf(h), mirror[static_cast<size_t>(n)]) << "at " << n;
    }
    HostSwatchRef h = nullptr;
    EXPECT_EQ(list->GetNthSwatch(listRef, count, &h), hosterr::kBadParameter);
    EXPECT_EQ(list->GetNthSwatch(listRef, -1, &h), hosterr::kBadParameter);
    for (const auto& [g, names] : members) {
      std::vector<std::string> read;
      for (SwatchRef m : res.groupSwatches(made[static_cast<size_t>(g)])) {
        std::string name;
        ASSERT_EQ(res.swatchName(m, name), 0);
        read.push_back(name);
      }
      ASSERT_EQ(read, names) << "group " << g;
    }
  };
  auto insertAt = [&](int at) {
    HostSwatchRef h = nullptr;
    ASSERT_EQ(list->InsertNthSwatch(listRef, at, &h), 0);
    const std::string name = "s" + std::to_string(named++);
    ASSERT_EQ(res.setSwatchName(refOf<SwatchRef>(h), name), 0);
    mirror.insert(at == -1 ? mirror.end() : mirror.begin() + at, name);
  };
  auto dropName = [&](const std::string name) {  // a copy: it may name an entry of the mirror
    std::erase(mirror, name);
    for (auto& [g, names] : members) std::erase(names, name);
  };

  uint32_t seed = 12345;
  auto next = [&](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int step = 0; step < 400; ++step) {
    const uint32_t what = mirror.size() < 4 ? 0 : next(10);
    lastKind = what;
    const int size = static_cast<int>(mirror.size());
    if (what <= 2) {
      insertAt(what == 0 ? -1 : static_cast<int>(next(static_cast<uint32_t>(size) + 1)));
    } else if (what == 3) {
      const int at = static_cast<int>(next(static_cast<uint32_t>(size)));
      const std::string gone = mirror[static_cast<size_t>(at)];
      ASSERT_EQ(list->RemoveNthSwatch(listRef, at), 0);
      dropName(gone);
    } else if (what == 4) {  // a move: out of the list and in again elsewhere, renamed
      const int from = static_cast<int>(next(static_cast<uint32_t>(size)));
      ASSERT_EQ(list->RemoveNthSwatch(listRef, from), 0);
      dropName(mirror[static_cast<size_t>(from)]);
      insertAt(static_cast<int>(next(static_cast<uint32_t>(size))));
    } else if (what == 5 && made.size() < 6) {
      SwatchGroupRef g;
      ASSERT_EQ(res.newSwatchGroup(d, "g", g), 0);
      members[static_cast<int>(made.size())];
      made.push_back(g);
    } else if (what == 6 && !members.empty()) {
      // A new swatch of a group: after the group's last swatch in the list, or at its end.
      auto it = members.begin();
      std::advance(it, next(static_cast<uint32_t>(members.size())));
      auto& names = it->second;
      const int at = static_cast<int>(next(static_cast<uint32_t>(names.size()) + 1));
      SwatchRef sw;
      ASSERT_EQ(res.insertGroupSwatch(made[static_cast<size_t>(it->first)], at, rgb(0, 0, 1), sw),
                0);
      const std::string name = "s" + std::to_string(named++);
      ASSERT_EQ(res.setSwatchName(sw, name), 0);
      auto after =
          names.empty() ? mirror.end() : std::find(mirror.begin(), mirror.end(), names.back()) + 1;
      mirror.insert(after, name);
      names.insert(names.begin() + at, name);
    } else if (what == 7 && !members.empty()) {
      // Out of its group, and out of the list too every other time.
      auto it = members.begin();
      std::advance(it, next(static_cast<uint32_t>(members.size())));
      auto& names = it->second;
      if (names.empty()) continue;
      const int at = static_cast<int>(next(static_cast<uint32_t>(names.size())));
      const bool andList = next(2) == 0;
      const std::string name = names[static_cast<size_t>(at)];
      ASSERT_EQ(res.removeGroupSwatch(made[static_cast<size_t>(it->first)], at, andList), 0);
      names.erase(names.begin() + at);
      if (andList) std::erase(mirror, name);
    } else if (what == 8 && members.size() > 2) {
      auto it = members.begin();
      std::advance(it, next(static_cast<uint32_t>(members.size())));
      ASSERT_EQ(res.removeSwatchGroup(made[static_cast<size_t>(it->first)], true), 0);
      for (const std::string& name : it->second) std::erase(mirror, name);
      members.erase(it);
    } else if (what == 9) {
      // An undone step: two inserts and a delete that come to nothing.
      const std::vector<std::string> before = mirror;
      const auto groupsBefore = members;
      qxhost::undo::beginContext();
      insertAt(0);
      insertAt(-1);
      ASSERT_EQ(list->RemoveNthSwatch(listRef, 1), 0);
      qxhost::undo::endContext();
      ASSERT_TRUE(qxhost::undo::undo());
      qxhost::undo::purge();
      mirror = before;
      members = groupsBefore;
    }
    check(step);
    if (::testing::Test::HasFatalFailure()) return;
    if (step == 200) {
      // Another document's swatches, then the document closed: its slots are taken again
      // by this list's next swatches.
      const DocRef other = m.newDocument("other", {0, 100, 100, 0});
      for (int k = 0; k < 20; ++k) {
        SwatchRef sw;
        ASSERT_EQ(res.insertSwatch(other, -1, sw), 0);
      }
      ASSERT_EQ(res.swatchCount(other), 20);
      ASSERT_EQ(m.closeDocument(other), 0);
      EXPECT_EQ(res.swatchCount(other), 0);
      EXPECT_FALSE(res.nthSwatch(other, 0));
      m.setCurrentDocument(d);
    }
  }
}

}  // namespace
