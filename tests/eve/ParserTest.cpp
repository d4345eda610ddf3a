#include "layoutengine/Parser.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Seen {
  int depth;
  std::string keyword;
  eve::Dictionary arguments;
};

std::vector<Seen> parse(std::string_view text) {
  std::vector<Seen> seen;
  int next = 0;
  eve::parseLayout(
      text, "initial",
      [](std::string_view name) -> eve::Value {
        if (name == "align_fill") return eve::Value(4.0);
        if (name == "yes") return eve::Value(true);
        return eve::Value();
      },
      [&](const eve::ViewEvent& e) {
        seen.push_back({e.depth, e.keyword, e.arguments});
        return eve::ViewPosition{next++, true};
      });
  return seen;
}

struct Case {
  const char* name;
  const char* view;  // placed inside "layout x { view ... }"
  std::size_t views;
  const char* attribute;  // of the last view
  std::optional<eve::Value> expected;  // nullopt: the attribute is absent
};

TEST(LayoutParser, Views) {
  const Case cases[] = {
      {"empty arguments with space", "dialog() { row( ) { } }", 2, "x", std::nullopt},
      {"space before parenthesis", "dialog() { column ( ) { static_text(name: \"A\"); } }", 3,
       "name", eve::Value("A")},
      {"single quotes", "dialog() { static_text(name:'%'); }", 2, "name", eve::Value("%")},
      {"negative", "dialog() { row(margin_top:-9) { } }", 2, "margin_top", eve::Value(-9.0)},
      {"fraction", "dialog() { spin_edit(min_value:-360.0, max_value: 360.0); }", 2, "min_value",
       eve::Value(-360.0)},
      {"small fraction", "dialog() { slider(value: 0.1); }", 2, "value", eve::Value(0.1)},
      {"repeated attribute keeps the last",
       "dialog() { row(margin_left:0, spacing: 4, margin_left:62) { } }", 2, "margin_left",
       eve::Value(62.0)},
      {"constant", "dialog(child_horizontal: align_fill) { }", 1, "child_horizontal",
       eve::Value(4.0)},
      {"unknown constant is empty", "dialog(font: gNoSuchFont) { }", 1, "font", eve::Value()},
      {"joined strings and comments",
       "dialog() { /* note */ static_text(name: \"a\" 'b'); // end\r\n }", 2, "name",
       eve::Value("ab")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = std::string("layout test\r\n{\r\n\tview ") + c.view + "\r\n}\r\n";
    auto seen = parse(text);
    ASSERT_EQ(seen.size(), c.views);
    const auto& args = seen.back().arguments;
    auto it = args.find(c.attribute);
    if (!c.expected) {
      EXPECT_EQ(it, args.end());
    } else {
      ASSERT_NE(it, args.end());
      EXPECT_EQ(it->second, *c.expected);
    }
  }
}

TEST(LayoutParser, ViewsArriveParentFirstWithDepth) {
  auto seen = parse("layout a { view dialog() { row() { button(); } static_text(); } }");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].keyword, "dialog");
  EXPECT_EQ(seen[2].keyword, "button");
  EXPECT_EQ(seen[2].depth, 2);
  EXPECT_EQ(seen[3].depth, 1);
}

TEST(LayoutParser, Errors) {
  struct Bad {
    const char* text;
    const char* message;  // nullptr: any message
    int line;
  };
  const Bad cases[] = {
      {"dialog() { }", eve::kLayoutSpecifierRequired, 1},
      {"\r\n\r\nsheet a { view dialog(); }", eve::kLayoutSpecifierRequired, 3},
      {"layout a\r\n{\r\n\tview dialog(\r\n\t\tname: \"x\r\n", nullptr, 5},
      {"layout a { view dialog(margin 3); }", nullptr, 1},
      {"layout a { view dialog() {\r\n row() }", nullptr, 2},
      {"layout a { view dialog(); } trailing", nullptr, 1},
  };
  std::string deep = "layout a { view dialog() {";
  for (int i = 0; i < 1000; ++i) deep += " row() {";
  const std::string deepText = deep;
  const Bad tooDeep{deepText.c_str(), "layout nested too deeply", 1};
  std::vector<Bad> all(std::begin(cases), std::end(cases));
  all.push_back(tooDeep);
  for (const Bad& b : all) {
    SCOPED_TRACE(std::string(b.text).substr(0, 60));
    try {
      parse(b.text);
      ADD_FAILURE() << "parsed";
    } catch (const eve::StreamError& e) {
      if (b.message) {
        EXPECT_STREQ(e.what(), b.message);
      }
      ASSERT_EQ(e.positions().size(), 1u);
      EXPECT_EQ(e.positions()[0].line, b.line);
      EXPECT_EQ(e.positions()[0].name, "initial");
      EXPECT_EQ(eve::describe(e),
                std::string(e.what()) + "\nLine: " + std::to_string(b.line) + "\n");
    }
  }
}

}  // namespace
