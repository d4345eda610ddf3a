// The tools' small services over the headless host: the feedback label's areas and its
// lifetime, the host's snapping from the tools' fixed point, the keyboard, one-byte planes
// of raster art, file copies over host paths and the document's art sets.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "SharedFixture.h"
#include "host/HostSuites.h"
#include "host/RasterSuites.h"
#include "host/ToolSuites.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/FileCopy.h"
#include "mottlex/helpers/RasterTiles.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Snap.h"
#include "qxhost/Views.h"

namespace mottlex {
namespace {

// Runs the tool helpers against the headless host and checks their effect through the host's own
// suites and state. The fixture adds the suites these tests need to the shared ones, opens a 400 x
// 300 document and keeps its first view, which the label and snapping tests pass on. Tests then
// build their own art or files, call a helper and read the outcome back by another route, such as
// the view's invalidated areas, the snap feedback or a full raster read.
class MottlexToolHelpers : public sharedtest::SharedTest {
 protected:
  std::vector<HostSuiteRow> rows() const override {
    // The base's rows are kept and extended; a fresh list would drop the suites the shared fixture
    // relies on.
    std::vector<HostSuiteRow> r = SharedTest::rows();
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    r.push_back({HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)});
    r.push_back({HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion,
                 hostSuiteSlot(&sAIMatchingArt)});
    r.push_back(
        {HostCursorSnapSuite::kName, HostCursorSnapSuite::kVersion, hostSuiteSlot(&sAICursorSnap)});
    r.push_back({kHostFilePathSuite, kHostFilePathSuiteVersion, hostSuiteSlot(&sAIFilePath)});
    return r;
  }
  void SetUp() override {
    SharedTest::SetUp();
    openDocument("tools", 400, 300);
    // The view can be fetched once the document is open. A failed ASSERT in SetUp also keeps the
    // test body from running with a null view.
    ASSERT_EQ(sAIDocumentView->GetNthDocumentView(0, &view), 0);
  }
  void TearDown() override {
    // The switch belongs to the host and not to the fixture, so it is set back to on whatever a
    // test did with it.
    qxhost::snap::setSmartGuides(true);
    SharedTest::TearDown();
  }
  // Returns the host's own list by reference, so a test can clear it before the call it wants to
  // observe.
  std::vector<HostRealRect>& invalid() { return qxhost::views::fromHandle(view)->invalid; }
  HostViewPoint viewPoint(HostRealPoint p) {
    HostViewPoint v{};
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_EQ(sAIDocumentView->ArtworkPointToViewPoint(view, &p, &v), 0);
    return v;
  }
  HostDocumentView view = nullptr;
};

// The label's area from the cursor's view point, worked out by hand at scales 1 and 1.5
// (each product truncated on its own).
TEST_F(MottlexToolHelpers, FeedbackLabelInvalidatesItsAreasUntilItsTimeIsOver) {
  struct Case {
    double scale;
    // The offsets cannot be scaled as a whole from the first row: 9 x 1.5 is 13.5 and -12 x 1.5 is
    // -18, yet 14 and -17 are expected. The size does follow: 246 x 1.5 = 369, and 25 x 1.5 = 37.5
    // is cut to 37.
    int32_t dx, dy, width, height;
  };
  const Case cases[] = {{1, 9, -12, 246, 25}, {1.5, 14, -17, 369, 37}};
  const ViewSuites suites{sAIDocumentView, nullptr, false};
  const HostRealPoint from{20, -30}, to{120, -80};
  for (const Case& k : cases) {
    FeedbackLabel label;
    showFeedbackLabel(label, -1, 5000);
    EXPECT_TRUE(label.on);
    EXPECT_EQ(label.index, -1);
    invalid().clear();
    // 1249 after the start is the last moment the label still counts as shown; at 1250, below, it
    // goes off.
    drawTimedFeedbackLine(label, suites, view, from, to, k.scale, 5000 + 1249);
    // One area for each end of the line, in the order from, to. The loop indexes the list, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(invalid().size(), 2u);
    EXPECT_TRUE(label.on) << "still within its time";
    size_t i = 0;
    for (const HostRealPoint& p : {from, to}) {
      const HostViewPoint v = viewPoint(p);
      const HostRealRect& r = invalid()[i++];
      EXPECT_EQ(r.left, v.h + k.dx) << k.scale;
      EXPECT_EQ(r.top, v.v + k.dy) << k.scale;
      EXPECT_EQ(r.right - r.left, k.width) << k.scale;
      EXPECT_EQ(r.bottom - r.top, k.height) << k.scale;
    }
    drawTimedFeedbackLine(label, suites, view, from, to, k.scale, 5000 + 1250);
    EXPECT_FALSE(label.on);
    // The call that ended the label may have invalidated areas itself, so the list is emptied
    // before the check that an off label adds none.
    invalid().clear();
    drawTimedFeedbackLine(label, suites, view, from, to, k.scale, 5000 + 1300);
    EXPECT_TRUE(invalid().empty()) << "an off label draws nothing";
  }
  // Expiring ends the label at the next check, whatever the time.
  FeedbackLabel label;
  showFeedbackLabel(label, 2, 100);
  expireFeedbackLabel(label);
  EXPECT_TRUE(label.on);
  // Expiring left the label on; this next draw turns it off. Just 1 has passed since it was shown
  // at 100, so the time limit cannot be the cause.
  drawTimedFeedbackLine(label, suites, view, from, to, 1, 101);
  EXPECT_FALSE(label.on);
}

// The tools hand the snapping the host's far point: the feedback a snap left is cleared
// and the point comes back unchanged.
TEST_F(MottlexToolHelpers, CursorSnapFromTheToolsFixedPointClearsTheFeedback) {
  newPath({{100, -100}, {150, -100}, {150, -150}}, false);
  HostToolMessage message{};
  // One unit right of the anchor at (100, -100) and half a unit below it, close enough for the
  // host to snap.
  const HostRealPoint near{101, -100.5};
  HostRealPoint snapped{};
  ASSERT_EQ(sAICursorSnap->Track(view, &near, &message.event, "AP v i o", &snapped), 0);
  ASSERT_EQ(qxhost::snap::feedback().kind, 'A') << "the host snapped to the anchor";
  const HostRealPoint p = trackCursorSnap(view, message);
  EXPECT_EQ(p.h, kHostSnapFarPoint);
  EXPECT_EQ(p.v, kHostSnapFarPoint);
  EXPECT_EQ(qxhost::snap::feedback().kind, 0);

  // Snaps again so that there is feedback to lose; it must survive the call with a null view.
  ASSERT_EQ(sAICursorSnap->Track(view, &near, &message.event, "AP v i o", &snapped), 0);
  trackCursorSnap(nullptr, message);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'A') << "without a view nothing is asked";
}

TEST_F(MottlexToolHelpers, KeysReadTheirCurrentState) {
  for (int key : {VK_SHIFT, VK_MENU, VK_SPACE}) {
    // Both states are set in turn, so a fixed answer would fail, and each key ends up released for
    // the tests that follow.
    qxwinSetKeyState(key, TRUE);
    EXPECT_TRUE(isKeyDown(key)) << key;
    qxwinSetKeyState(key, FALSE);
    EXPECT_FALSE(isKeyDown(key)) << key;
  }
}

// The plane goes in and out through the first channel only; the host's own read of all
// channels is the check.
TEST_F(MottlexToolHelpers, RasterTilesMoveTheFirstChannelOfTheRecordsRectangle) {
  HostArtHandle r = newArt(hostart::kRaster);
  constexpr int32_t w = 5, h = 4;
  const HostRasterRecord info{0, {0, 0, w, h}, w * 4, hostraster::kRGB | hostraster::kAlpha, 32, 0};
  ASSERT_EQ(sAIRaster->SetRasterInfo(r, &info), 0);
  std::vector<uint8_t> all(w * h * 4);
  // The 80 bytes hold 0 to 79, each value once, so a byte read from the wrong place shows up.
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
  // The slice names rows before columns, hence h before w, while the record's rectangle above has
  // w first.
  HostSlice s{0, 0, h, w, 0, 4};
  HostTile t{all.data(), s, w * 4, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->SetRasterTile(r, &s, &t, &s), 0);

  // A 3 x 2 rectangle from column 1, row 2.
  const HostRasterRecord part{0, {1, 2, 4, 4}, 0, 0, 0, 0};
  // Right and bottom edges are exclusive: 4 - 1 = 3 columns and 4 - 2 = 2 rows, packed into 6
  // bytes without padding.
  std::vector<uint8_t> plane(6), inverted(6);
  ASSERT_TRUE(readRasterTile(r, part, plane.data(), false));
  ASSERT_TRUE(readRasterTile(r, part, inverted.data(), true));
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      // For x = 0, y = 0 the index is (2 x 5 + 0 + 1) x 4 = 44, so the plane starts with 44 and
      // the inverted one with 211.
      const uint8_t expected = all[((y + 2) * w + x + 1) * 4];
      EXPECT_EQ(plane[y * 3 + x], expected);
      EXPECT_EQ(inverted[y * 3 + x], 255 - expected);
    }

  const std::vector<uint8_t> written{10, 20, 30, 40, 50, 60};
  ASSERT_EQ(writeRasterTile(r, part, written.data()), 0);
  std::vector<uint8_t> after(all.size());
  HostTile back{after.data(), s, w * 4, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->GetRasterTile(r, &s, &back, &s), 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      for (int32_t c = 0; c < 4; ++c) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4 + c;
        // The other three channels and the pixels around the rectangle must keep their old bytes.
        // Inside, x = 3, y = 3 takes written[1 x 3 + 2], which is 60.
        const bool inside = c == 0 && x >= 1 && x < 4 && y >= 2;
        EXPECT_EQ(after[i], inside ? written[(y - 2) * 3 + x - 1] : all[i]) << x << y << c;
      }
  // A group has no pixels, so the read reports failure.
  EXPECT_FALSE(readRasterTile(newArt(hostart::kGroup), part, plane.data(), false));
}

TEST_F(MottlexToolHelpers, FilesAreCopiedOverTheDestination) {
  const qxtest::TempFolder folder("mottlex-copy");
  const std::filesystem::path& dir = folder.path();
  auto write = [](const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // copy starts.
    std::ofstream(p, std::ios::binary) << text;
  };
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  write(dir / "a.png", "new");
  // Longer than the new content, so a copy that did not shorten the file would leave a tail
  // behind.
  write(dir / "b.png", "the older and longer text");
  auto hostPath = [](const std::filesystem::path& p) {
    HostFilePath h = nullptr;
    EXPECT_EQ(sAIFilePath->NewFilePath(p.string().c_str(), &h), 0);
    return h;
  };
  HostFilePath a = hostPath(dir / "a.png"), b = hostPath(dir / "b.png");
  HostFilePath missing = hostPath(dir / "none.png"), c = hostPath(dir / "c.png");
  EXPECT_TRUE(copyFileOver(a, b));
  EXPECT_EQ(read(dir / "b.png"), "new");
  EXPECT_TRUE(copyFileOver(a, c));
  EXPECT_EQ(read(dir / "c.png"), "new");
  EXPECT_FALSE(copyFileOver(missing, b));
  // A missing source fails without emptying or removing the destination.
  EXPECT_EQ(read(dir / "b.png"), "new");
  // Each path handle made above is given back to the host here.
  for (HostFilePath p : {a, b, missing, c}) sAIFilePath->DisposeFilePath(p);
}

TEST_F(MottlexToolHelpers, ArtSetsOfTheDocument) {
  HostArtHandle shown = newSquare(0, 0, 10);
  HostArtHandle locked = newSquare(20, 0, 10);
  // The first constant selects the attribute to change and the second gives its new value, so
  // passing it twice sets it.
  sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked);
  HostArtHandle hiddenGroup = newArt(hostart::kGroup);
  // This square carries no hidden attribute of its own; it must be left out because its group is
  // hidden.
  HostArtHandle insideHidden = newSquare(40, 0, 10, hiddenGroup);
  sAIArt->SetArtUserAttr(hiddenGroup, hostart::kHidden, hostart::kHidden);
  HostArtHandle selectedRaster = newArt(hostart::kRaster);
  HostArtHandle otherRaster = newArt(hostart::kRaster);
  sAIArt->SetArtUserAttr(selectedRaster, hostart::kSelected, hostart::kSelected);

  auto members = [](void (*collect)(HostArtSet&, size_t&)) {
    HostArtSet set = nullptr;
    size_t count = 0;
    collect(set, count);
    std::vector<HostArtHandle> out;
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      EXPECT_EQ(sAIArtSet->IndexArtSet(set, i, &a), 0);
      // Handles are copied out so that the set can be disposed of before the list is used.
      out.push_back(a);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    return out;
  };
  auto has = [](const std::vector<HostArtHandle>& v, HostArtHandle a) {
    return std::find(v.begin(), v.end(), a) != v.end();
  };
  const std::vector<HostArtHandle> all = members(collectAllArt);
  // Membership is checked instead of the exact list, so other art in the document does not matter.
  for (HostArtHandle a : {shown, locked, hiddenGroup, insideHidden, selectedRaster, otherRaster})
    EXPECT_TRUE(has(all, a));
  const std::vector<HostArtHandle> visible = members(collectUnlockedVisibleArt);
  EXPECT_TRUE(has(visible, shown));
  EXPECT_TRUE(has(visible, otherRaster));
  for (HostArtHandle a : {locked, hiddenGroup, insideHidden}) EXPECT_FALSE(has(visible, a));
  const std::vector<HostArtHandle> rasters = members(collectSelectedRasters);
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_EQ(rasters[0], selectedRaster);
}

}  // namespace
}  // namespace mottlex
