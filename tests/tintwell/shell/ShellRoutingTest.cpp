// The plug-in object's adjuster tables and its routing of live-effect messages: a Go Live
// through the dispatcher adjusts a path's fill with the render instance (the colour from
// the closed form), messages for no adjuster answer 0 and touch nothing, and the caller of
// a message tells a filter run from a live-effect run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "host/ColorSuites.h"
#include "host/Notifiers.h"
#include "host/FilterSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

// The plug-in object is made here, not by a module: the test acquires its suites itself.
const ImportSuite gImportSuites[] = {QX_IMPORT_END};

namespace {

using adjusttest::rgb;
using tintwell::EffectIndex;
using tintwell::SBrightnessContrast;
using tintwell::TintwellNeoPlugin;

constexpr size_t kBC = static_cast<size_t>(EffectIndex::BrightnessContrast);

class ShellRoutingTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, tintwell::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    plugin = std::make_unique<TintwellNeoPlugin>(nullptr);
    ASSERT_TRUE(plugin->addAdjusterPair(std::make_unique<SBrightnessContrast>(plugin->context),
                                        std::make_unique<SBrightnessContrast>(plugin->context)));
    dialog = static_cast<SBrightnessContrast*>(plugin->dialogAdjusters[kBC]);
    render = static_cast<SBrightnessContrast*>(plugin->renderAdjusters[kBC]);
    ASSERT_EQ(dialog->registerLiveEffect(), 0);
    render->takeHandles(*dialog);
  }
  void TearDown() override {
    plugin.reset();
    releaseSuiteRows(gBasicSuite, paintRows());
    releaseSuiteRows(gBasicSuite, tintwell::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    return {
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostMdMemorySuite::kName, HostMdMemorySuite::kVersion, hostSuiteSlot(&sTintwellMdMemory)},
    };
  }
  HostArtHandle filledPath(const HostColor& fill) {
    HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
    HostPathStyle style{};
    style.fillPaint = 1;
    style.fill = {fill, 0};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
    return path;
  }
  HostColor fillOf(HostArtHandle path) {
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(path, &style, nullptr), 0);
    return style.fill.color;
  }
  // A filter's parameter block holding the adjuster's values in the stream form; null when
  // it cannot be made.
  static HostMdMemoryHandle parameterBlock(SBrightnessContrast& values) {
    qxartkit::PMemory count;
    HostMdMemoryHandle block = nullptr;
    void* memory = nullptr;
    if (values.writeStream(count) != 0 ||
        sTintwellMdMemory->MdMemoryNewHandle(count.position(), &block) != 0)
      return nullptr;
    if (sTintwellMdMemory->MdMemoryLock(block, &memory) != 0) {
      sTintwellMdMemory->MdMemoryDisposeHandle(block);
      return nullptr;
    }
    qxartkit::PMemory out;
    out.attach(memory, count.position());
    const bool written = values.writeStream(out) == 0;
    sTintwellMdMemory->MdMemoryUnLock(block);
    if (!written) {
      sTintwellMdMemory->MdMemoryDisposeHandle(block);
      return nullptr;
    }
    return block;
  }
  HostErr send(const char* caller, const char* selector, HostMessageData& d) {
    return plugin->message(caller, selector, &d);
  }

  std::unique_ptr<TintwellNeoPlugin> plugin;
  SBrightnessContrast* dialog = nullptr;
  SBrightnessContrast* render = nullptr;
};

TEST_F(ShellRoutingTest, TablesHoldOnePairPerSlot) {
  for (size_t i = 0; i < plugin->dialogAdjusters.size(); ++i) {
    EXPECT_EQ(plugin->dialogAdjusters[i] != nullptr, i == kBC) << i;
    EXPECT_EQ(plugin->renderAdjusters[i] != nullptr, i == kBC) << i;
  }
  EXPECT_NE(plugin->dialogAdjusters[kBC], plugin->renderAdjusters[kBC]);
  // A second pair for the filled slot is refused and the first stays.
  EXPECT_FALSE(plugin->addAdjusterPair(std::make_unique<SBrightnessContrast>(plugin->context),
                                       std::make_unique<SBrightnessContrast>(plugin->context)));
  EXPECT_EQ(plugin->dialogAdjusters[kBC], dialog);
  // Lookup by handle: both tables find their own instance; null and foreign handles none.
  const HostLiveEffectHandle effect = dialog->liveEffectHandle();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(TintwellNeoPlugin::byEffect(plugin->dialogAdjusters, effect), dialog);
  EXPECT_EQ(TintwellNeoPlugin::byEffect(plugin->renderAdjusters, effect), render);
  EXPECT_EQ(TintwellNeoPlugin::byEffect(plugin->renderAdjusters, nullptr), nullptr);
  EXPECT_EQ(TintwellNeoPlugin::byFilter(plugin->dialogAdjusters, nullptr), nullptr);
  int foreign = 0;
  EXPECT_EQ(TintwellNeoPlugin::byEffect(plugin->renderAdjusters,
                                        reinterpret_cast<HostLiveEffectHandle>(&foreign)),
            nullptr);
}

TEST_F(ShellRoutingTest, GoLiveAdjustsTheFillWithTheRenderInstance) {
  // +40 brightness, +25 contrast on an RGB fill. Light values by the closed form for a
  // positive contrast: (v + b - 0.5) / (1 - c) + 0.5, clamped to 0..1.
  const double b = 40.0 / 255.0, c = 0.25;
  auto expected = [&](double v) { return std::clamp((v + b - 0.5) / (1 - c) + 0.5, 0.0, 1.0); };
  SBrightnessContrast values(plugin->context);
  values.parametersChanged(false);
  values.brightness = b;
  values.contrast = c;
  ASSERT_EQ(values.writeDictionary(dict), 0);

  HostArtHandle path = filledPath(rgb(0.2, 0.5, 0.9));
  HostLiveEffectGoMessage go{};
  go.effect = dialog->liveEffectHandle();
  go.parameters = dict;
  go.art = path;
  ASSERT_EQ(send(hostmsg::kLiveEffect, hostmsg::kGoLive, go.d), 0);
  const HostColor after = fillOf(path);
  ASSERT_EQ(after.kind, colorkind::kThree);
  EXPECT_NEAR(after.c.three.red, expected(0.2), 1e-6);
  EXPECT_NEAR(after.c.three.green, expected(0.5), 1e-6);
  EXPECT_NEAR(after.c.three.blue, expected(0.9), 1e-6);
  // The render instance took the parameters; the dialog instance kept its own.
  EXPECT_DOUBLE_EQ(render->brightness, b);
  EXPECT_EQ(dialog->brightness, 0.0);
  EXPECT_FALSE(plugin->context.run.runningAsFilter);
}

TEST_F(ShellRoutingTest, FilterRunAdjustsTheSelectionWithTheBlocksParameters) {
  // The test process is no module: the host refuses the action event after the filter.
  dialog->registerFilter();
  ASSERT_NE(dialog->filterHandle(), nullptr);
  render->takeHandles(*dialog);
  // -30 brightness, -40 contrast, in the block's stream form. Light values by the closed
  // form for a negative contrast: (c + 1)(v - 0.5) + 0.5 + b.
  const double b = -30.0 / 255.0, c = -0.4;
  auto expected = [&](double v) { return std::clamp((c + 1) * (v - 0.5) + 0.5 + b, 0.0, 1.0); };
  SBrightnessContrast values(plugin->context);
  values.parametersChanged(false);
  values.brightness = b;
  values.contrast = c;
  HostMdMemoryHandle block = parameterBlock(values);
  ASSERT_NE(block, nullptr);

  HostArtHandle selected = filledPath(rgb(0.2, 0.5, 0.9));
  HostArtHandle other = filledPath(rgb(0.2, 0.5, 0.9));
  ASSERT_EQ(sAIArt->SetArtUserAttr(selected, hostart::kSelected, hostart::kSelected), 0);
  HostFilterMessage go{};
  go.filter = dialog->filterHandle();
  go.parameters = block;
  ASSERT_EQ(send(hostmsg::kFilter, hostmsg::kGoFilter, go.d), 0);
  EXPECT_TRUE(plugin->context.run.runningAsFilter);
  const HostColor after = fillOf(selected);
  EXPECT_NEAR(after.c.three.red, expected(0.2), 1e-6);
  EXPECT_NEAR(after.c.three.green, expected(0.5), 1e-6);
  EXPECT_NEAR(after.c.three.blue, expected(0.9), 1e-6);
  EXPECT_EQ(fillOf(other).c.three.red, 0.2);

  // A filter of no adjuster does nothing.
  int foreign = 0;
  go.filter = reinterpret_cast<HostFilter>(&foreign);
  ASSERT_EQ(send(hostmsg::kFilter, hostmsg::kGoFilter, go.d), 0);
  EXPECT_EQ(fillOf(selected).c.three.red, after.c.three.red);
  sTintwellMdMemory->MdMemoryDisposeHandle(block);
}

TEST_F(ShellRoutingTest, AFilterOnAWholeGroupAdjustsEachMemberOnce) {
  dialog->registerFilter();
  render->takeHandles(*dialog);
  // -30 brightness in the block's stream form: light v becomes v - 30 / 255, once.
  const double b = -30.0 / 255.0;
  SBrightnessContrast values(plugin->context);
  values.parametersChanged(false);
  values.brightness = b;
  HostMdMemoryHandle block = parameterBlock(values);
  ASSERT_NE(block, nullptr);

  // The layer's art selected the way Select All selects it: the group and its members.
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAdjustLayer->GetFirstLayer(&layer), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle first = filledPath(rgb(0.2, 0.5, 0.9));
  HostArtHandle second = filledPath(rgb(0.6, 0.6, 0.6));
  ASSERT_EQ(sAIArt->ReorderArt(first, hostart::kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(sAIArt->ReorderArt(second, hostart::kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(sAdjustLayer->SelectArtOnLayer(layer), 0);
  HostFilterMessage go{};
  go.filter = dialog->filterHandle();
  go.parameters = block;
  ASSERT_EQ(send(hostmsg::kFilter, hostmsg::kGoFilter, go.d), 0);
  EXPECT_NEAR(fillOf(first).c.three.red, 0.2 + b, 1e-6);
  EXPECT_NEAR(fillOf(first).c.three.blue, 0.9 + b, 1e-6);
  EXPECT_NEAR(fillOf(second).c.three.green, 0.6 + b, 1e-6);
  sTintwellMdMemory->MdMemoryDisposeHandle(block);
}

TEST_F(ShellRoutingTest, MessagesForNoAdjusterOrWithoutParameters) {
  const HostColor start = rgb(0.2, 0.5, 0.9);
  HostArtHandle path = filledPath(start);
  int foreign = 0;
  HostLiveEffectGoMessage go{};
  go.effect = reinterpret_cast<HostLiveEffectHandle>(&foreign);
  go.parameters = dict;
  go.art = path;
  EXPECT_EQ(send(hostmsg::kLiveEffect, hostmsg::kGoLive, go.d), 0);
  EXPECT_EQ(fillOf(path).c.three.red, start.c.three.red);

  // Ours, but without parameters: B/C has a dialog, so its parameters are required.
  go.effect = dialog->liveEffectHandle();
  go.parameters = nullptr;
  EXPECT_EQ(plugin->goLiveEffect(&go.d), hosterr::kBadParameter);
  EXPECT_EQ(fillOf(path).c.three.red, start.c.three.red);

  HostLiveEffectInterpParamMessage interp{};
  interp.effect = reinterpret_cast<HostLiveEffectHandle>(&foreign);
  EXPECT_EQ(send(hostmsg::kLiveEffect, hostmsg::kInterpolateParameters, interp.d), 0);
  HostLiveEffectConvertColorMessage convert{};
  convert.effect = dialog->liveEffectHandle();
  convert.parameters = dict;
  EXPECT_EQ(plugin->convertLiveEffectColorSpace(&convert.d), 0);

  // Scaling changes nothing, for ours too.
  HostLiveEffectScaleParamMessage scale{};
  scale.effect = dialog->liveEffectHandle();
  scale.parameters = dict;
  scale.scaleFactor = 2;
  EXPECT_EQ(plugin->scaleLiveEffectParameters(&scale.d), 0);
  EXPECT_EQ(scale.scaledParams, 0);
}

TEST_F(ShellRoutingTest, ASelectCommandIsFoundByItsMenuItem) {
  std::array<int, 7> items{};
  for (size_t i = 0; i < items.size(); ++i)
    plugin->selectCommands[i]->setMenuItem(reinterpret_cast<HostMenuItemHandle>(&items[i]), 0);
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(plugin->findSelectCommand(reinterpret_cast<HostMenuItemHandle>(&items[i])),
              plugin->selectCommands[i].get())
        << i;
  int foreign = 0;
  EXPECT_EQ(plugin->findSelectCommand(reinterpret_cast<HostMenuItemHandle>(&foreign)), nullptr);
  EXPECT_EQ(plugin->findSelectCommand(nullptr), nullptr);
  // Two commands owning one item: the first in the table's order answers.
  plugin->selectCommands[5]->setMenuItem(reinterpret_cast<HostMenuItemHandle>(&items[2]), 0);
  EXPECT_EQ(plugin->findSelectCommand(reinterpret_cast<HostMenuItemHandle>(&items[2])),
            plugin->selectCommands[2].get());
  for (auto& command : plugin->selectCommands) command->setMenuItem(nullptr, 0);
}

TEST_F(ShellRoutingTest, TheCallerTellsAFilterRunFromALiveEffectRun) {
  HostFilterMessage filter{};
  send(hostmsg::kFilter, hostmsg::kGoFilter, filter.d);
  EXPECT_TRUE(plugin->context.run.runningAsFilter);
  HostMenuItemMessage menu{};
  send("AI Menu", "AI Go", menu.d);
  EXPECT_TRUE(plugin->context.run.runningAsFilter);
  int foreign = 0;
  HostLiveEffectScaleParamMessage scale{};
  scale.effect = reinterpret_cast<HostLiveEffectHandle>(&foreign);
  send(hostmsg::kLiveEffect, hostmsg::kScaleParameters, scale.d);
  EXPECT_FALSE(plugin->context.run.runningAsFilter);
}


// Messages the product does not handle: the host gets 0 for each ("!MSG" is turned into 0
// by the entry point), and a live-effect message clears the filter flag whatever its
// selector while other callers leave it set.
TEST_F(ShellRoutingTest, UnhandledMessagesAnswerTheHostZero) {
  struct Case {
    const char* caller;
    const char* selector;
  };
  const Case cases[] = {
      {hostmsg::kLiveEffect, "AI Live Effect Not A Selector"},
      {hostmsg::kLiveEffect, hostmsg::kAdjustColors},
      {hostmsg::kCache, hostmsg::kPurge},
      {hostmsg::kInterface, hostmsg::kStartup},
      {"Not A Caller", "AI Go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caller) + " / " + c.selector);
    plugin->context.run.runningAsFilter = true;
    HostLiveEffectAdjustColorsMessage message{};
    const HostErr answer = send(c.caller, c.selector, message.d);
    EXPECT_EQ(answer == hosterr::kNotHandled ? 0 : answer, 0);
    EXPECT_EQ(plugin->context.run.runningAsFilter,
              std::strcmp(c.caller, hostmsg::kLiveEffect) != 0);
  }
}

}  // namespace

namespace {
namespace doc = qxhost::doc;
TEST_F(ShellRoutingTest, TheDocumentsScaleIsReadWhenItOpensChangesOrIsConverted) {
  doc::Model& m = doc::Model::current();
  auto react = [&](const char* type) {
    for (auto& row : plugin->notifierRows)
      if (std::strcmp(row.type, type) == 0 && row.react) {
        row.react(HostNotifierMessage{});
        return true;
      }
    return false;
  };
  ASSERT_EQ(m.setDocumentScale(m.currentDocument(), 4), 0);
  plugin->suspended = true;
  ASSERT_TRUE(react(host::notifier::kDocumentScaleConverted));
  EXPECT_EQ(plugin->documentScale, 1.0);  // a suspended product does nothing
  plugin->suspended = false;
  double scale = 2;
  for (const char* type : {host::notifier::kDocumentOpened, host::notifier::kDocumentChanged,
                           host::notifier::kDocumentScaleConverted}) {
    ASSERT_EQ(m.setDocumentScale(m.currentDocument(), scale), 0);
    ASSERT_TRUE(react(type)) << type;
    EXPECT_EQ(plugin->documentScale, scale) << type;
    scale += 1;
  }
}
}  // namespace
