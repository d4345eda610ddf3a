// The annotation font: the first of the names the host has, else the drawer's preset 1,
// with the host asked about names only until it is known which one it has.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "HostSuiteFixture.h"

namespace pluginbase {
namespace {

// The host's side: the fonts it has, the names it was asked for and the font it set.
struct FontHost {
  std::set<std::string> has;
  std::vector<std::string> asked;
  int presets = 0;
  std::string current;
};
FontHost* gFonts = nullptr;

HostErr setByName(HostAnnotatorDrawer, HostUnicodeString name) {
  char buffer[64] = {};
  size_t length = 0;
  sAIUnicodeString->GetUTF8(name, buffer, sizeof buffer, &length);
  const std::string text(buffer, length < sizeof buffer ? length : sizeof buffer);
  gFonts->asked.push_back(text);
  if (gFonts->has.count(text) == 0) return hosterr::kNotFound;
  gFonts->current = text;
  return 0;
}

HostErr setPreset(HostAnnotatorDrawer, int32_t preset) {
  ++gFonts->presets;
  gFonts->current = "preset " + std::to_string(preset);
  return 0;
}

// The rule on its own: the first name of the list the host has, else preset 1.
std::string firstHad(const std::vector<std::string>& names, const std::set<std::string>& has) {
  for (const std::string& n : names)
    if (has.count(n)) return n;
  return "preset 1";
}

class AnnotationFont : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    suite.SetFontByName = setByName;
    suite.SetFontPreset = setPreset;
    saved = sAIAnnotatorDrawer;
    sAIAnnotatorDrawer = &suite;
    gFonts = &fonts;
  }
  void TearDown() override {
    sAIAnnotatorDrawer = saved;
    gFonts = nullptr;
    HostSuiteTest::TearDown();
  }
  HostAnnotatorDrawerSuite suite{};
  const HostAnnotatorDrawerSuite* saved = nullptr;
  FontHost fonts;
};

// One test: which name the host has is remembered for the process, so the steps build on
// each other. A widget-heavy draw sets the font for every widget; the host is asked about
// names only until the one it has is known, and the font set is always the rule's.
TEST_F(AnnotationFont, TheHostIsAskedUntilItsFontIsKnown) {
  const std::vector<std::string> bold = {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"};
  const std::vector<std::string> regular = {"Tahoma", "Verdana", "MyriadPro-Regular"};
  HostAnnotatorDrawer drawer = reinterpret_cast<HostAnnotatorDrawer>(&fonts);
  constexpr int kWidgets = 20;
  struct Step {
    const char* name;
    bool bold;
    std::set<std::string> has;
    size_t asked;  // names asked over the step's kWidgets calls
    int presets;
  };
  const Step steps[] = {
      // Tahoma-Bold, then Verdana-Bold once; then Verdana-Bold alone for each later call.
      {"bold found second", true, {"Verdana-Bold", "MyriadPro-Bold"}, 2 + (kWidgets - 1), 0},
      // The remembered font is gone: it, then the whole list once, then Myriad Pro alone.
      {"bold font removed", true, {"MyriadPro-Bold"}, 1 + 3 + (kWidgets - 1), 0},
      // None of the regular names: the list once, then the preset straight away.
      {"regular none", false, {}, 3, kWidgets},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    fonts.has = s.has;
    fonts.asked.clear();
    fonts.presets = 0;
    for (int i = 0; i < kWidgets; ++i) {
      fonts.current.clear();
      setAnnotationFont(drawer, s.bold);
      ASSERT_EQ(fonts.current, firstHad(s.bold ? bold : regular, s.has)) << i;
    }
    EXPECT_EQ(fonts.asked.size(), s.asked);
    EXPECT_EQ(fonts.presets, s.presets);
  }
}

}  // namespace
}  // namespace pluginbase
