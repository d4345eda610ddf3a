// The document's raster settings as effects use them, merging an effect into the
// selection ("Handle Merge"), and filter runs kept in recorded actions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "qxhost/Actions.h"
#include "qxhost/Filters.h"
#include "qxhost/Plumbing.h"
#include "qxhost/Raster.h"
#include "qxhost/RasterRecord.h"
#include "suites/SuitesDoc.h"

namespace {

namespace raster = qxhost::raster;

class EffectSettings : public LiveEffects {
 protected:
  doc::DictRef settings(doc::DocRef of) {
    doc::DictRef dd;
    EXPECT_EQ(m.documentDictionary(of, dd), 0);
    const doc::Value* v = m.get(dd, raster::kAutoRasterizeKey);
    m.release(dd);
    return v && std::holds_alternative<doc::DictRef>(*v) ? std::get<doc::DictRef>(*v)
                                                         : doc::DictRef{};
  }
  // The raster art an appearance became.
  const raster::Bitmap* pixelsOf(doc::ArtRef shown) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(shown, t);
    EXPECT_EQ(t, doc::ArtType::Raster);
    return raster::rasterBitmap(m, shown);
  }
  std::vector<std::string> logged(const char* what) const {
    std::vector<std::string> out;
    for (const auto& line : host.log())
      if (auto at = line.find(std::string("EffectProbe ") + what); at != std::string::npos)
        out.push_back(line.substr(at + 12));
    return out;
  }
  void select(doc::ArtRef a) { m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected); }
};

TEST_F(EffectSettings, ANewDocumentHasRasterSettingsThatReadBackClamped) {
  doc::DictRef s = settings(d);
  ASSERT_TRUE(s);
  EXPECT_EQ(*m.get(s, "dpi."), doc::Value(int32_t{72}));
  EXPECT_EQ(*m.get(s, "padd"), doc::Value(36.0));
  EXPECT_EQ(*m.get(s, "alis"), doc::Value(true));
  struct Case {
    doc::Value dpi, padd;
    double resolution, padding;
  } cases[] = {
      {int32_t{300}, 12.5, 300, 12.5},
      {int32_t{0}, -5.0, 1, 0},
      {int32_t{5000}, 1000.0, 2400, 720},
      {std::string("300"), int32_t{3}, 72, 36},  // entries of another type: the defaults
  };
  for (const Case& c : cases) {
    m.set(s, "dpi.", c.dpi);
    m.set(s, "padd", c.padd);
    raster::RasterSettings r = raster::rasterSettings(m, d);
    EXPECT_EQ(r.resolution, c.resolution);
    EXPECT_EQ(r.padding, c.padding);
  }
  // Saved with the drawing.
  m.set(s, "dpi.", int32_t{150});
  m.set(s, "padd", 2.25);
  std::vector<std::string> warnings;
  std::string error;
  doc::DocRef again = doc::openSvgText(m, doc::svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(raster::rasterSettings(m, again).resolution, 150);
  EXPECT_EQ(raster::rasterSettings(m, again).padding, 2.25);
}

TEST_F(EffectSettings, AnEffectThatReadsTheRasterSettingsKeepsItsVectorOutput) {
  // The flag tells that the effect reads the document's raster settings; its output, here
  // the input as it was, stays the path it is, whatever the settings.
  ASSERT_EQ(fx::applyEffect(square, "QX Test Raster", {}, false), 0);
  auto expectThePath = [&] {
    const doc::ArtRef shown = fx::appearance(square);
    ASSERT_TRUE(shown);
    doc::ArtRef path = shown;
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(path, t);
    if (t == doc::ArtType::Group) {
      ASSERT_EQ(m.children(shown).size(), 1u);
      path = m.children(shown).front();
      m.artType(path, t);
    }
    EXPECT_EQ(t, doc::ArtType::Path);
    EXPECT_EQ(bounds(path), (doc::Rect{20, 80, 60, 40}));
  };
  expectThePath();
  doc::DictRef s = settings(d);
  m.set(s, "dpi.", int32_t{144});
  m.set(s, "padd", 4.0);
  ASSERT_EQ(fx::render(square), 0);
  expectThePath();
}

TEST_F(EffectSettings, TheHostsGaussianBlurBlursPixelsAtTheDocumentsSettings) {
  doc::DictRef p = m.newDictionary();
  made.push_back(p);
  m.set(p, "blur", 6.0);
  m.set(settings(d), "padd", 10.0);
  ASSERT_EQ(fx::applyEffect(square, "Adobe PSL Gaussian Blur", p, false), 0);
  const raster::Bitmap* b = pixelsOf(fx::appearance(square));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 60);
  // Deep inside stays opaque; the edge (column 10) fades both ways; far out stays empty.
  EXPECT_EQ(b->pixel(30, 30)[0], 255);
  EXPECT_GT(b->pixel(9, 30)[0], 0);
  EXPECT_LT(b->pixel(9, 30)[0], 128);
  EXPECT_GT(b->pixel(10, 30)[0], 128);
  EXPECT_LT(b->pixel(10, 30)[0], 255);
  EXPECT_EQ(b->pixel(1, 30)[0], 0);
}

TEST_F(EffectSettings, MergingIntoTheSelectionAsksTheModuleOrReplacesTheParameters) {
  doc::ArtRef other = path({{100, 100}, {120, 100}, {120, 80}});
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", offsetParams(1, 1), false), 0);
  select(square);
  select(other);
  const auto* suite =
      acquire<HostLiveEffectSuite>(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion);

  // The module merges its own parameters: 100 + 7.
  int merged = 0;
  ASSERT_EQ(fx::mergeIntoSelection("QX Test Offset", offsetParams(7, 0),
                                   liveeffect::kMergeParameters, &merged),
            0);
  EXPECT_EQ(merged, 2);
  EXPECT_EQ(logged("merge"), std::vector<std::string>{"merge QX Test Offset"});
  std::vector<fx::Instance> list = fx::instances(square);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(real(list[0].params, "dx"), 107);
  EXPECT_EQ(real(list[0].params, "dy"), -30);
  // Art without the effect gets it as a new instance, rendered.
  ASSERT_EQ(fx::instances(other).size(), 1u);
  EXPECT_EQ(real(fx::instances(other)[0].params, "dx"), 7);
  EXPECT_EQ(bounds(fx::appearance(square)), (doc::Rect{20, 80, 167, 10}));

  // A module that does not merge: its instance takes the new parameters whole.
  doc::DictRef plain = m.newDictionary();
  made.push_back(plain);
  m.set(plain, "dy", 9.0);
  HostLiveEffectHandle e = fx::findEffect("QX Test Plain");
  ASSERT_EQ(suite->MergeLiveEffectIntoSelection(e, qxhost::detail::dictHandle(plain),
                                                liveeffect::kMergeParameters),
            0);
  list = fx::instances(square);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(real(list[1].params, "dx"), -1);  // gone
  EXPECT_EQ(real(list[1].params, "dy"), 9);

  // Appending always adds an instance; other actions are refused.
  ASSERT_EQ(suite->MergeLiveEffectIntoSelection(e, nullptr, liveeffect::kAppendInstance), 0);
  EXPECT_EQ(fx::instances(square).size(), 3u);
  EXPECT_EQ(suite->MergeLiveEffectIntoSelection(e, nullptr, 7), hosterr::kBadParameter);
  EXPECT_EQ(fx::instances(square).size(), 3u);
}

TEST_F(EffectSettings, AFilterRunWhoseModuleRecordsItsOwnEventIsNotRecordedTwice) {
  namespace filters = qxhost::filters;
  namespace actions = qxhost::actions;
  HostFilter f = filters::findFilter("QX Test Filter");
  ASSERT_NE(f, nullptr);
  actions::clearRecorded();
  actions::setRecording(true);
  ASSERT_EQ(filters::runFilter(f), 0);  // 5: the host keeps the run
  ASSERT_EQ(filters::runFilter(f), 0);  // 6: the module records its event instead
  actions::setRecording(false);
  const auto recorded = actions::recorded();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].event, "filter QX Test Filter");
  EXPECT_EQ(recorded[1].event, "QX Test Filter Event");
  actions::clearRecorded();
}

TEST_F(EffectSettings, ARecordedFilterRunPlaysWithTheBlockItWasRecordedWith) {
  namespace filters = qxhost::filters;
  namespace actions = qxhost::actions;
  HostFilter f = filters::findFilter("QX Test Filter");
  ASSERT_NE(f, nullptr);
  actions::clearRecorded();
  actions::setRecording(true);
  ASSERT_EQ(filters::runFilter(f), 0);  // dialog: 5
  ASSERT_EQ(filters::runFilter(f, true), 0);  // again: 5, no dialog
  actions::setRecording(false);
  ASSERT_EQ(actions::recorded().size(), 2u);
  EXPECT_EQ(actions::recorded()[0].event, "filter QX Test Filter");
  ASSERT_EQ(filters::runFilter(f), 0);  // not recorded: the kept block becomes 6
  const HostMdMemoryHandle kept = filters::filterInfo(f)->parameters;
  const int handles = qxhost::plumbing::liveMemoryHandles();

  // The first run plays with its dialog over the recorded 5 (which the dialog makes 6),
  // the second goes with the recorded 5 as it was.
  ASSERT_EQ(actions::playRecorded(), 0);
  std::vector<std::string> lines = logged("filter");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
            (std::vector<std::string>{"filter dialog", "filter go 6", "filter go 5"}));
  EXPECT_EQ(filters::filterInfo(f)->parameters, kept);
  EXPECT_EQ(qxhost::plumbing::liveMemoryHandles(), handles);
  double v = 0;
  std::vector<unsigned char> bytes = qxhost::plumbing::memoryBytes(kept);
  ASSERT_EQ(bytes.size(), sizeof v);
  std::memcpy(&v, bytes.data(), sizeof v);
  EXPECT_EQ(v, 6);
  actions::clearRecorded();
}

}  // namespace
