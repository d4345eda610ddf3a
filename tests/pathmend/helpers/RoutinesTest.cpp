// The core product's version reply and the issue markers' margin.
#include <gtest/gtest.h>

#include "pathmend/helpers/Routines.h"

namespace {

TEST(PathmendRoutines, VersionReplyIsReadOnlyFromItsOwnForm) {
  struct Case {
    const char* text;
    int32_t version;
  };
  const Case cases[] = {{"3.1.2", 312},      {"2.9.9", 299}, {"3.0.0", 300},
                        {"3.0.0-beta", 300}, {"3.1", -1},    {"", -1},
                        {"a.b.c", -1},       {"3.x.1", -1},  {nullptr, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(pathmend::parseVersionReply(c.text), c.version) << (c.text ? c.text : "null");
}

TEST(PathmendRoutines, MarkerMarginKeepsItsSizeOnDenseScreens) {
  struct Case {
    double uiScale;
    int32_t margin;
  };
  for (const Case& c : {Case{1, 16}, Case{1.5, 24}, Case{2, 16}, Case{2.5, 20}, Case{3, 16}})
    EXPECT_EQ(pathmend::annotationMargin(pathmend::annotationScaleOf(c.uiScale)), c.margin)
        << c.uiScale;
}

}  // namespace
