// The Block Shadow time warning's layout resource: the items its procedures find by id.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "layoutengine/Parser.h"

namespace {

TEST(TimeWarningLayout, HoldsTheTextTheBoxAndBothButtons) {
  std::ifstream file(std::string(QX_SOURCE_DIR) + "/vestora/resources/layouts/LLSTimeWarning.qxev");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  std::map<int, std::pair<std::string, std::string>> items;  // id: keyword, name
  std::string title;
  int next = 0;
  eve::parseLayout(
      text.str(), "initial", [](std::string_view) { return eve::Value(); },
      [&](const eve::ViewEvent& e) {
        auto name = e.arguments.find("name");
        auto id = e.arguments.find("item_id");
        const std::string shown = name != e.arguments.end() ? name->second.string() : "";
        if (e.keyword == "dialog") title = shown;
        if (id != e.arguments.end())
          items[static_cast<int>(id->second.number())] = {e.keyword, shown};
        return eve::ViewPosition{next++, true};
      });
  EXPECT_EQ(title, "QX Block Shadow");
  EXPECT_EQ(items[1], std::make_pair(std::string("button"), std::string("Proceed")));
  EXPECT_EQ(items[2], std::make_pair(std::string("button"), std::string("Abort")));
  EXPECT_EQ(items[3], std::make_pair(std::string("checkbox"), std::string("Don't show again")));
  EXPECT_EQ(items[4].second,
            "This QX Block Shadow will take a long time to process. Are you sure you want to "
            "proceed?");
}

}  // namespace
