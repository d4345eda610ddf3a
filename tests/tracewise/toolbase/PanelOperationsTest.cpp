// The panels' small operations in the headless host: a panel image painted in the theme
// colour (every pixel, whatever the image's size), transparency checkerboards (each cell's
// colour by a closed form, the pixels outside the area untouched), the named-settings entries
// copied field by field with a path of their own, and the Rampwright settings folder's files listed
// as the file system holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "QXDM/Picture.h"
#include "host/HostUISuites.h"
#include "qxhost/UI.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace tracewise {
namespace {

namespace fs = std::filesystem;

class PanelOperations : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    gHeldSuites[kThemeSlot] = acquire<HostThemeSuite>(kHostThemeSuite, kHostThemeSuiteVersion);
  }
  void TearDown() override {
    gHeldSuites[kThemeSlot] = nullptr;
    qxhost::ui::useTheme(qxhost::ui::Theme::Light);
    AppDataTest::TearDown();
  }
  std::string fullPath(HostFilePath path) {
    char16_t text[1024] = {};
    EXPECT_EQ(sAIFilePath->GetFullPathW(path, text, 1024, 0), 0);
    return fs::path(std::u16string(text)).string();
  }
};

// The bitmaps keep pixels with alpha premultiplied: a colour read back at alpha 170 may
// be one off what was written (the images without alpha show the exact truncation).
constexpr int kPremultipliedSlack = 1;

TEST_F(PanelOperations, TheImageIsPaintedWholeInTheThemeColour) {
  // 0.5 * 255 = 127.5 and 0.2 * 255 = 51.000000000000007 truncate to 127 and 51.
  // The panels' face colour; the dialogs' text colour and face, and the panels' text colour,
  // are something else and must not be taken.
  qxhost::ui::setThemeColor(1, 0, HostThemeColor{1.0, 0.2, 0.5, 1.0});
  qxhost::ui::setThemeColor(0, 1, HostThemeColor{1.0, 0.9, 0.1, 0.3});
  qxhost::ui::setThemeColor(0, 0, HostThemeColor{1.0, 0.6, 0.6, 0.6});
  qxhost::ui::setThemeColor(1, 1, HostThemeColor{1.0, 0.05, 0.05, 0.05});
  // Sizes on both sides of the 12,000 pixels a fixed count would paint; images with alpha
  // (option 1), without, and doubled for high resolution (option 2).
  struct Case {
    int width, height, options;
    UINT pixelWidth, pixelHeight, bytes;
  };
  for (const Case& c : {Case{20, 10, 1, 20, 10, 4}, Case{150, 100, 1, 150, 100, 4},
                        Case{150, 100, 0, 150, 100, 3}, Case{60, 60, 3, 120, 120, 4}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " options " << c.options);
    ADMImageRef image = admImageSuite->Create(c.width, c.height, c.options);
    ASSERT_NE(image, nullptr);
    fillImageWithThemeColor(image);
    auto* rows = static_cast<const uint8_t*>(admImageSuite->BeginPixelAccess(image));
    ASSERT_NE(rows, nullptr);
    const QXDM::PixelAccessBlock& a = image->access;
    EXPECT_EQ(a.width, c.pixelWidth);
    EXPECT_EQ(a.height, c.pixelHeight);
    int wrong = 0;
    for (UINT y = 0; y < a.height; ++y)
      for (UINT x = 0; x < a.width; ++x) {
        const uint8_t* p = rows + y * a.stride + c.bytes * x;
        const int slack = c.bytes == 4 ? kPremultipliedSlack : 0;
        auto close = [slack](int got, int want) { return std::abs(got - want) <= slack; };
        wrong += !close(p[0], 255) || !close(p[1], 127) || !close(p[2], 51) ||
                 (c.bytes == 4 && p[3] != 170);
      }
    EXPECT_EQ(wrong, 0);
    admImageSuite->EndPixelAccess(image);
    admImageSuite->Destroy(image);
  }
}

TEST_F(PanelOperations, CheckerboardsAlternateCellsAndLeaveTheRestAlone) {
  struct Case {
    int width, height;
    CheckerboardArea area;
  };
  // The panels' backdrops, and one of an odd number of cells a row, where each row starts
  // with the colour the row above ended with.
  const Case cases[] = {{500, 20, {2, 0, 0, 0, 0}}, {106, 22, {2, 3, 50, 3, 3}},
                        {70, 16, {2, 7, 34, 1, 1}}, {208, 64, {4, 0, 0, 0, 0}},
                        {304, 48, {4, 0, 0, 0, 0}}, {12, 9, {2, 3, 5, 1, 0}},
                        {7, 7, {3, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ADMImageRef image = admImageSuite->Create(c.width, c.height, 1);
    ASSERT_NE(image, nullptr);
    auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
    const QXDM::PixelAccessBlock a = image->access;
    // An opaque pattern of its own beforehand (opaque: the premultiplied store keeps it
    // exactly), to see what the fill leaves alone.
    for (UINT y = 0; y < a.height; ++y)
      for (UINT x = 0; x < a.width; ++x) {
        uint8_t* p = rows + y * a.stride + 4 * x;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(7 * x + 3 * y);
        p[3] = 255;
      }
    std::vector<uint8_t> before(rows, rows + a.stride * a.height);
    admImageSuite->EndPixelAccess(image);
    fillCheckerboard(image, c.area);
    rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
    const int cell = c.area.cellSize;
    const int cellRows = c.area.cellRows ? c.area.cellRows : (c.height + cell - 1) / cell;
    const int cells = c.area.cellsPerRow ? c.area.cellsPerRow : (c.width + cell - 1) / cell;
    int wrong = 0, painted = 0;
    for (UINT y = 0; y < a.height; ++y)
      for (UINT x = 0; x < a.width; ++x) {
        const uint8_t* p = rows + y * a.stride + 4 * x;
        const uint8_t* was = before.data() + y * a.stride + 4 * x;
        const int dx = static_cast<int>(x) - c.area.startColumn;
        const int dy = static_cast<int>(y) - c.area.startRow;
        const bool inside = dx >= 0 && dy >= 0 && dx < cells * cell && dy < cellRows * cell;
        if (!inside) {
          wrong += !std::equal(p, p + 4, was);
          continue;
        }
        // Cell (r, j) follows r (cells - 1) + j colour changes from the first grey one.
        const int r = dy / cell, j = dx / cell;
        const int want = (r * (cells - 1) + j) % 2 == 0 ? kCheckerGrey : 255;
        wrong += p[0] != want || p[1] != want || p[2] != want || p[3] != 255;
        ++painted;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(painted, 0);
    admImageSuite->EndPixelAccess(image);
    admImageSuite->Destroy(image);
  }
}

TEST_F(PanelOperations, StartUpMakesEachOwnersImagesWithTheirBackdrops) {
  TracewisePanelImages images;
  createPanelImages(images);
  struct Want {
    int width, height;
    bool backdrop;
    int firstX, firstY;  // the first grey cell's top-left pixel
  };
  auto plain = [](int w, int h) { return Want{w, h, false, 0, 0}; };
  const std::vector<Want> foundry = {
      plain(500, 20),        plain(540, 158),       plain(501, 10),        plain(501, 5),
      plain(198, 44),        plain(198, 44),        plain(13, 13),         plain(107, 13),
      plain(107, 13),        plain(107, 13),        plain(107, 13),        plain(107, 13),
      plain(304, 48),        plain(304, 48),        plain(304, 48),        plain(304, 48),
      {500, 20, true, 0, 0}, {106, 22, true, 3, 3}, {304, 48, true, 0, 0}, plain(13, 21),
      plain(13, 21)};
  const std::vector<Want> rampwright = {
      plain(70, 16), plain(70, 16), plain(208, 64), {70, 16, true, 1, 1}, {208, 64, true, 0, 0}};
  const std::vector<Want> dirodava = {
      plain(500, 40), {500, 40, true, 0, 0}, plain(13, 21), plain(13, 21), plain(540, 24)};
  auto check = [](const std::vector<ADMImageRef>& made, const std::vector<Want>& want) {
    ASSERT_EQ(made.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "image " << i);
      ASSERT_NE(made[i], nullptr);
      auto* rows = static_cast<const uint8_t*>(admImageSuite->BeginPixelAccess(made[i]));
      const QXDM::PixelAccessBlock a = made[i]->access;
      EXPECT_EQ(static_cast<int>(a.width), want[i].width);
      EXPECT_EQ(static_cast<int>(a.height), want[i].height);
      const uint8_t* p = rows + want[i].firstY * a.stride + 4 * want[i].firstX;
      if (want[i].backdrop) {
        EXPECT_EQ(p[0], kCheckerGrey);
        EXPECT_EQ(p[3], 255);
        // Its right neighbour cell is white.
        const int cell = a.width == 208 || a.width == 304 ? 4 : 2;
        EXPECT_EQ(p[4 * cell], 255);
      } else {
        EXPECT_EQ(p[3], 0) << "no backdrop";
      }
      admImageSuite->EndPixelAccess(made[i]);
    }
  };
  check(images.foundry, foundry);
  check(images.rampwright, rampwright);
  check(images.dirodava, dirodava);
  ASSERT_EQ(images.pockets.size(), 60u);
  for (const auto& pocket : images.pockets)
    for (ADMImageRef thumbnail : pocket) {
      ASSERT_NE(thumbnail, nullptr);
      admImageSuite->BeginPixelAccess(thumbnail);
      EXPECT_EQ(thumbnail->access.width, 106u);
      EXPECT_EQ(thumbnail->access.height, 22u);
      admImageSuite->EndPixelAccess(thumbnail);
    }
  for (auto* list : {&images.foundry, &images.rampwright, &images.dirodava})
    for (ADMImageRef image : *list) admImageSuite->Destroy(image);
  for (const auto& pocket : images.pockets)
    for (ADMImageRef thumbnail : pocket) admImageSuite->Destroy(thumbnail);
}

TEST_F(PanelOperations, AnEntryCopiesEveryFieldAndItsOwnPath) {
  FctgSettingsEntry source, destination;
  ASSERT_EQ(sAIFilePath->NewFilePath((appData / "Warm Ramp").string().c_str(), &source.path), 0);
  for (int i = 0; i < 128; ++i) {
    source.firstBlock[i] = static_cast<uint8_t>(255 - i);
    source.secondBlock[i] = static_cast<uint8_t>(i * 7);
  }
  source.firstValue = 0xFFFF;
  source.secondValue = 0x8001;
  source.bytes[0] = 0;
  source.bytes[1] = 0x80;
  source.bytes[2] = 0xFF;
  FctgSettingsEntry::copy(destination, source);
  ASSERT_NE(destination.path, nullptr);
  EXPECT_NE(destination.path, source.path);
  EXPECT_EQ(fullPath(destination.path), fullPath(source.path));
  EXPECT_TRUE(std::equal(std::begin(source.firstBlock), std::end(source.firstBlock),
                         destination.firstBlock));
  EXPECT_TRUE(std::equal(std::begin(source.secondBlock), std::end(source.secondBlock),
                         destination.secondBlock));
  EXPECT_EQ(destination.firstValue, 0xFFFF);
  EXPECT_EQ(destination.secondValue, 0x8001);
  EXPECT_EQ(std::vector<int>(destination.bytes, destination.bytes + 3),
            (std::vector<int>{0, 0x80, 0xFF}));
  // The copy's path is its own: disposing of the source's leaves it.
  sAIFilePath->DisposeFilePath(source.path);
  source.path = nullptr;
  EXPECT_EQ(fullPath(destination.path), (appData / "Warm Ramp").string());
  sAIFilePath->DisposeFilePath(destination.path);
}

TEST_F(PanelOperations, TheSettingsFilesAreListedWithoutFoldersAndHiddenFiles) {
  qxshared::OwnedFilePath folder;
  ASSERT_TRUE(rampwrightSettingsFolder(folder.get()));
  const fs::path dir = appData / "Brivel Graphics" / "Rampwright";
  EXPECT_TRUE(fs::is_directory(dir)) << "made when missing";
  EXPECT_EQ(fs::path(fullPath(folder.get())), dir);

  // An empty folder appends nothing; what the list held stays.
  std::vector<qxshared::OwnedFilePath> list;
  list.emplace_back();
  listRampwrightSettingsFiles(list);
  EXPECT_EQ(list.size(), 1u);

  for (const char* name : {"Warm", "Cool.txt", "no extension at all", ".hidden"})
    std::ofstream(dir / name) << "x";
  fs::create_directory(dir / "Subfolder");
  list.clear();
  listRampwrightSettingsFiles(list);
  std::set<std::string> listed;
  for (const qxshared::OwnedFilePath& file : list) listed.insert(fullPath(file.get()));
  const std::set<std::string> expected = {(dir / "Warm").string(), (dir / "Cool.txt").string(),
                                          (dir / "no extension at all").string()};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(list.size(), 3u);
}

// A user of an earlier version has the files in "Brivel Graphics/Tracewise/Rampwright": the
// new folder "Brivel Graphics/Rampwright" is made with copies of them, so the last-used
// settings and the named ones are still found; the earlier files stay as they were, and
// once the new folder exists it is not filled again (a file deleted there stays deleted).
TEST_F(PanelOperations, TheEarlierFolderIsAdoptedOnceAndLeftAsItWas) {
  const fs::path earlier = appData / "Brivel Graphics" / "Tracewise" / "Rampwright";
  const fs::path now = appData / "Brivel Graphics" / "Rampwright";
  fs::create_directories(earlier / "Subfolder");
  std::ofstream(earlier / "FCTGLastUsed") << "mode0: 6\n";
  std::ofstream(earlier / "FCTGWarm") << "mode0: 1\n";
  std::ofstream(earlier / ".hidden") << "x";
  std::vector<qxshared::OwnedFilePath> list;
  listRampwrightSettingsFiles(list);
  std::set<std::string> listed;
  for (const qxshared::OwnedFilePath& file : list) listed.insert(fullPath(file.get()));
  EXPECT_EQ(listed,
            (std::set<std::string>{(now / "FCTGLastUsed").string(), (now / "FCTGWarm").string()}));
  std::ifstream in(now / "FCTGWarm");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mode0: 1\n");
  EXPECT_TRUE(fs::exists(earlier / "FCTGLastUsed")) << "the earlier files stay";
  EXPECT_TRUE(fs::exists(earlier / "FCTGWarm"));
  fs::remove(now / "FCTGWarm");
  list.clear();
  listRampwrightSettingsFiles(list);
  EXPECT_EQ(list.size(), 1u) << "adopted once";
  // Without an earlier folder none is made.
  fs::remove_all(appData / "Brivel Graphics");
  qxshared::OwnedFilePath folder;
  ASSERT_TRUE(rampwrightSettingsFolder(folder.get()));
  EXPECT_TRUE(fs::is_directory(now));
  EXPECT_FALSE(fs::exists(appData / "Brivel Graphics" / "Tracewise"));
}

}  // namespace
}  // namespace tracewise
