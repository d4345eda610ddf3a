// Pathmend's preferences read from the headless host's store: the host's own keys outside
// any section, a product key of the same name inside Pathmend's section left alone.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

using PathmendPreferencesRead = qxtest::PreferenceStoreTest;

TEST_F(PathmendPreferencesRead, TheHostsRulerOrientationAndConstrainAngleAreKept) {
  struct Case {
    const char* name;
    int stored;  // -1: the store holds no key
    bool ruler;
  };
  for (const Case& c : {Case{"absent", -1, true}, Case{"off", 0, false}, Case{"on", 1, true}}) {
    SCOPED_TRACE(c.name);
    if (c.stored >= 0)
      ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "isRulerIn4thQuad", c.stored), 0);
    // The same key in Pathmend's own section is not the host's.
    ASSERT_EQ(sAIPreference->PutBooleanPreference("Pathmend", "isRulerIn4thQuad", !c.ruler), 0);
    ASSERT_EQ(sAIPreference->PutRealPreference(nullptr, "constrain/angle", 12.5), 0);
    PathmendPreferences prefs;
    prefs.read();
    EXPECT_EQ(prefs.rulerInFourthQuadrant(), c.ruler);
    EXPECT_EQ(prefs.constrainAngle(), 12.5);
  }
}

}  // namespace
}  // namespace pathmend
