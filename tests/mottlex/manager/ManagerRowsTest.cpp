// The Texture Manager's rows: header columns at their thresholds, the sort and its
// reversal, the preview strips, the in-use warning's texts and the export's renamed files.
#include "mottlex/manager/ManagerRows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"

namespace mottlex {
namespace {

// Feeds plain values to the functions behind the Manager's list and compares the results with
// literals, with no dialog opened and no file written. A header position becomes a column, the
// column and the previous state become a new sort state, and that state drives sortManagerRows,
// which reorders the rows in place. The sort test therefore runs its sorts one after another on
// the same vector, while the strip, warning and export checks depend on no earlier call.
TEST(ManagerRows, HeaderClicksPickColumnsAtTheirThresholds) {
  // Each threshold is tried from both sides: 199 is still the name column, 200 already the
  // category.
  const struct {
    int32_t x;
    ManagerColumn column;
  } cases[] = {{0, kColumnName},        {199, kColumnName},      {200, kColumnCategory},
               {309, kColumnCategory},  {310, kColumnRepeating}, {392, kColumnRepeating},
               {393, kColumnBlend},     {484, kColumnBlend},     {485, kColumnMode},
               {560, kColumnMode},      {561, kColumnSize},      {628, kColumnSize},
               {629, kColumnFavourite}, {705, kColumnFavourite}};
  for (const auto& c : cases) EXPECT_EQ(managerColumnAt(c.x), c.column) << c.x;
  EXPECT_EQ(nextSortState(0, kColumnSize), kColumnSize);
  // A click on the sorted column switches kDescending on and off; a click on another column starts
  // ascending, whatever the direction was before.
  EXPECT_EQ(nextSortState(kColumnSize, kColumnSize), kColumnSize + kDescending);
  EXPECT_EQ(nextSortState(kColumnSize + kDescending, kColumnSize), kColumnSize);
  EXPECT_EQ(nextSortState(kColumnSize + kDescending, kColumnName), kColumnName);
  // 7 and 15 lie in the gap between the ascending and the descending states, 23 just past the
  // latter; all fall back to 0.
  for (int32_t bad : {-1, 7, 15, 23, 99}) EXPECT_EQ(validSortState(bad), 0) << bad;
}

class ManagerSort : public qxtest::HostSuiteTest {};

TEST_F(ManagerSort, ByTheColumnWithNamesBetweenEqualKeysAndASecondClickReverses) {
  auto row = [](const char16_t* name, uint32_t w, uint32_t h, bool grey) {
    ManagerRow r;
    r.name = name;
    r.width = w;
    r.height = h;
    r.grey = grey;
    return r;
  };
  std::vector<ManagerRow> rows = {row(u"delta", 10, 10, true), row(u"Alpha", 50, 2, false),
                                  row(u"charlie", 4, 25, true), row(u"Bravo", 1, 1, false)};
  // Captures rows by reference, so each call shows the order left by the latest sort.
  auto names = [&rows] {
    std::u16string s;
    for (const ManagerRow& r : rows) s += r.name + u",";
    return s;
  };
  sortManagerRows(rows, kColumnName);
  EXPECT_EQ(names(), u"Alpha,Bravo,charlie,delta,");
  // Alpha, charlie and delta all have an area of 100.
  sortManagerRows(rows, kColumnSize);
  EXPECT_EQ(rows[0].name, u"Bravo");
  // A set, because the order among the three equal areas is left open here; only Bravo's place,
  // with area 1, is fixed.
  const std::set<std::u16string> rest = {rows[1].name, rows[2].name, rows[3].name};
  EXPECT_EQ(rest, (std::set<std::u16string>{u"Alpha", u"charlie", u"delta"}));
  // The sort works in place, so the ascending order has to be copied before the next one.
  const std::vector<ManagerRow> ascending = rows;
  sortManagerRows(rows, nextSortState(kColumnSize, kColumnSize));
  // Descending must be the exact mirror of ascending, rows with equal areas included: Bravo goes
  // from first to last and the three ties swap ends too.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].name, ascending[3 - i].name);
  sortManagerRows(rows, kColumnMode);  // colour first
  EXPECT_FALSE(rows[0].grey || rows[1].grey);
  EXPECT_TRUE(rows[2].grey && rows[3].grey);
}

TEST(ManagerRows, PreviewStripsShareTheHeightAndShowAtMostTwentyFour) {
  for (size_t n : {2u, 3u, 5u, 7u, 13u, 24u, 30u}) {
    const std::vector<PreviewStrip> strips = previewStrips(n);
    const size_t shown = std::min<size_t>(n, 24);
    ASSERT_EQ(strips.size(), shown);
    int32_t top = 0, taller = 0;
    // The rounded-down share; the pixels left over go one each to the first strips. With 5 strips
    // the base is 89 and 3 pixels remain, so the heights are 90, 90, 90, 89, 89.
    const int32_t base = 448 / static_cast<int32_t>(shown);
    for (const PreviewStrip& s : strips) {
      EXPECT_EQ(s.top, top);
      EXPECT_TRUE(s.height == base || s.height == base + 1);
      if (s.height == base + 1) {
        // Holds only while every strip so far was a taller one; a shorter strip before this one
        // would make top smaller than the product.
        EXPECT_EQ(top, taller * (base + 1));  // the taller ones come first
        ++taller;
      }
      top += s.height;
    }
    EXPECT_EQ(top, 448) << n;
  }
  // 448 = 13 x 34 + 6: six strips of 35, then seven of 34.
  const std::vector<PreviewStrip> thirteen = previewStrips(13);
  EXPECT_EQ(thirteen[5].height, 35);
  EXPECT_EQ(thirteen[6].height, 34);
}

// The first argument holds the names in use, the second the number of textures to be deleted.
// Equal counts give "The texture" or "The textures", a smaller number in use gives "One of" or
// "Some of".
TEST(ManagerRows, InUseWarningTexts) {
  const std::string tail =
      "won't be visible in art objects that are subsequently edited until a "
      "texture of the same name is again present in the texture library.";
  EXPECT_EQ(deleteWarningText({"Oak"}, 1),
            "The texture you are about to delete (Oak) is being used in the current "
            "document.\n\nThe deleted texture " +
                tail);
  EXPECT_EQ(deleteWarningText({"Oak"}, 3),
            "One of the textures you are about to delete (Oak) is being used in the current "
            "document.\n\nThe deleted texture " +
                tail);
  EXPECT_EQ(deleteWarningText({"Oak", "Ash"}, 2),
            "The textures you are about to delete (Oak, Ash) are being used in the current "
            "document.\n\nAny deleted texture " +
                tail);
  EXPECT_EQ(deleteWarningText({"A", "B", "C", "D", "E"}, 9),
            "Some of the textures you are about to delete (A, B, C, D, and others) are being "
            "used in the current document.\n\nAny deleted texture " +
                tail);
  // Four names are all shown; the fifth is where "and others" begins.
  EXPECT_EQ(deleteWarningText({"A", "B", "C", "D"}, 4),
            "The textures you are about to delete (A, B, C, D) are being used in the current "
            "document.\n\nAny deleted texture " +
                tail);
  // The fifth texture is not in use, so it changes the opening to "Some of" but adds no "and
  // others", which counts used names only.
  EXPECT_EQ(deleteWarningText({"A", "B", "C", "D"}, 5),
            "Some of the textures you are about to delete (A, B, C, D) are being used in the "
            "current document.\n\nAny deleted texture " +
                tail);
  EXPECT_EQ(deleteWarningText({}, 2), "");  // nothing in use: no question
}

TEST(ManagerRows, ExportRenameTakesTheFirstFreeNumber) {
  const std::set<std::filesystem::path> existing = {"/out/a.png", "/out/a [1].png"};
  // Stands in for the disk, so the paths need not exist.
  auto exists = [&](const std::filesystem::path& p) { return existing.count(p) > 0; };
  EXPECT_EQ(renamedExportFile("/out", u"a", exists), std::filesystem::path("/out/a [2].png"));
  // No file of this name exists, yet a number is added: the plain name is not tried first. The 60
  // letters are cut to 58 before " [1]" is appended, so the number is never what gets cut.
  const std::u16string sixty(60, u'n');
  EXPECT_EQ(renamedExportFile("/out", sixty, exists).filename().u16string(),
            std::u16string(58, u'n') + u" [1].png");
}

}  // namespace
}  // namespace mottlex
