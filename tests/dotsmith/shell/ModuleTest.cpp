// Dotsmith.aip in the headless host: what start-up acquires and registers, a host without
// one of its suites, the preferences it reads and writes, and Reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

namespace doc = qxhost::doc;

// The module's 53 suites after the five basic ones, in the order it asks for them.
const char* const kSuites[] = {"AI Block Suite",
                               "AI Undo Suite",
                               "AI Tool Suite",
                               "AI Timer Suite",
                               "AI Art Suite",
                               "AI Group Suite",
                               "AI Document Suite",
                               "AI Document View Suite",
                               "AI Document List Suite",
                               "AI Folders Suite",
                               "AI File Path Suite",
                               "AI Preference Suite",
                               "AI Menu Suite",
                               "AI Dictionary Suite",
                               "AI Array Suite",
                               "AI Unicode String Suite",
                               "AI Character Encoding Suite",
                               "AI Real Math Suite",
                               "AI Real Bezier Suite",
                               "AI User Suite",
                               "AI Runtime Suite",
                               "AI Action Manager Suite",
                               "AI URL Suite",
                               "AI Art Set Suite",
                               "AI Matching Art Suite",
                               "AI Transform Art Suite",
                               "AI Path Suite",
                               "AI Path Style Suite",
                               "AI Raster Suite",
                               "AI Rasterize Suite",
                               "AI Mask Suite",
                               "AI Mesh Suite",
                               "AI Mesh Vertex Suite",
                               "AI Symbol Suite",
                               "AI Art Style Suite",
                               "AI Art Style Parser Suite",
                               "AI Blend Style Suite",
                               "AI Live Effect Suite",
                               "AI Entry Suite",
                               "AI Custom Color Suite",
                               "AI Color Conversion Suite",
                               "AI Placed Suite",
                               "AI FO Conversion Suite",
                               "AI User Interface Theme Suite",
                               "AI Artboard Suite",
                               "AI Text Frame Suite",
                               "ATE TextRanges Suite",
                               "ATE TextRange Suite",
                               "ATE TextRunsIterator Suite",
                               "ATE CharFeatures Suite",
                               "ATE ParaFeatures Suite",
                               "ATE ApplicationPaint Suite",
                               "AIATE Paint Suite"};
static_assert(std::size(kSuites) == 53);

class DotsmithModule : public ::testing::Test {
 protected:
  void TearDown() override {
    host.shutdownAll();
    doc::Model::current().clear();
  }
  void load() {
    module = host.load(DOTSMITH_MODULE);
    ASSERT_NE(module, nullptr);
  }
  const HostPreferenceSuite* prefs() {
    const void* p = nullptr;
    EXPECT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    return static_cast<const HostPreferenceSuite*>(p);
  }
  bool flag(const char* key) {
    HostBool v = 7;
    prefs()->GetBooleanPreference("Dotsmith", key, &v);
    return v == 1;
  }
  int logCount(const std::string& text) const { return qxtest::logCount(host, text); }
  std::string logText() const { return qxtest::logText(host); }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  qxhost::Module* module = nullptr;
};

TEST_F(DotsmithModule, StartsWithItsSuitesAndNotifiers) {
  load();
  ASSERT_EQ(host.startAll(), 0) << logText();
  for (const char* name : kSuites) EXPECT_GE(host.acquireCount(name), 1) << name;
  // Its five notifiers, in order, under its owner name.
  const std::vector<std::string> expected = {
      "AI Document Opened Notifier", "AI Document Changed Notifier",
      "AI All Plug-ins Started Notifier", "AI Application Shutdown Notifier",
      "AI Document Scale Converted Notifier"};
  std::vector<std::string> own;
  for (const auto& n : host.notifiers())
    if (n->owner == module->ref && n->name == "DotsmithPlugin") own.push_back(n->type);
  // Its own first; the shell's follow.
  ASSERT_GE(own.size(), expected.size());
  own.resize(expected.size());
  EXPECT_EQ(own, expected) << logText();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(DotsmithModule, EachMissingSuiteFailsStartUp) {
  // The first, a middle and the last row: start-up fails with the host's code and the
  // module holds none of its suites afterwards.
  for (const char* missing : {"AI Block Suite", "AI Rasterize Suite", "AIATE Paint Suite"}) {
    qxhost::Host h;
    h.refuseSuite(missing);
    qxhost::Module* m = h.load(DOTSMITH_MODULE);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(h.startAll(), 0) << missing;
    EXPECT_EQ(h.acquireCount("AI Art Suite"), 0) << missing;
    EXPECT_EQ(h.acquireCount("AI Path Suite"), 0) << missing;
  }
}

TEST_F(DotsmithModule, PreferencesAreReadAndWrittenBack) {
  // A fresh store: the defaults are written at shut-down.
  load();
  ASSERT_EQ(host.startAll(), 0);
  host.shutdownAll();
  EXPECT_TRUE(flag("StippleShowWarnings"));
  EXPECT_FALSE(flag("StippleStickyPreview"));
  EXPECT_TRUE(flag("SStippleShowWarnings"));
  EXPECT_FALSE(flag("SStippleStickyPreview"));
  EXPECT_TRUE(flag("CSVDeleteArtAfterCreate"));
}

TEST_F(DotsmithModule, StoredPreferencesAreKept) {
  prefs()->PutBooleanPreference("Dotsmith", "StippleShowWarnings", 0);
  prefs()->PutBooleanPreference("Dotsmith", "StippleStickyPreview", 1);
  load();
  ASSERT_EQ(host.startAll(), 0);
  host.shutdownAll();
  EXPECT_FALSE(flag("StippleShowWarnings"));
  EXPECT_TRUE(flag("StippleStickyPreview"));
  EXPECT_TRUE(flag("CSVDeleteArtAfterCreate"));
}

TEST_F(DotsmithModule, ReloadKeepsTheRegistrations) {
  load();
  ASSERT_EQ(host.startAll(), 0);
  const size_t notifiers = host.notifiers().size();
  EXPECT_EQ(host.send(*module, "SP Access", "Reload"), 0);
  EXPECT_EQ(host.notifiers().size(), notifiers);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

}  // namespace
