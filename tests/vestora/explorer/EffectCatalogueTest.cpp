// The catalogue of live effects the Parameter Editor edits: exact lookup, the Drop Shadow
// row, the uniqueness of the effect names, and the shown and stored forms of values
// (checked against the values a user enters and what the dictionaries hold).
#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "vestora/explorer/catalogue/EffectCatalogue.h"

namespace vestora {
namespace {

// Checks the effect catalogue by building it anew for each test and comparing rows, parameters and
// conversions with literal expected values. The tests reach a row through findCatalogueEntry by
// its exact effect name, then a parameter by its key, either directly or through the param helper.
// The parameter found is then handed to the conversion functions, which turn shown values or
// choice indexes into stored ones. Everything looked up is a pointer or reference into the
// fixture's rows, so the build has to come first.
class Catalogue : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so the build starts from an empty vector
  // and no test sees another's changes.
  void SetUp() override { buildEffectCatalogue(rows); }
  const EffectParamInfo& param(const char* effect, const char* key) {
    const EffectCatalogueEntry* row = findCatalogueEntry(rows, effect);
    EXPECT_NE(row, nullptr) << effect;
    for (const EffectParamInfo& p : row->params)
      if (p.key == key) return p;
    // An unknown key is recorded as a failure, but a reference must still be returned. The first
    // parameter stands in, so later checks in that test may fail as a consequence.
    ADD_FAILURE() << effect << " has no " << key;
    return row->params.front();
  }
  // Adding or removing rows here could invalidate the pointers and references the tests hold.
  std::vector<EffectCatalogueEntry> rows;
};

TEST_F(Catalogue, DropShadowRow) {
  const EffectCatalogueEntry* row = findCatalogueEntry(rows, "Adobe Drop Shadow");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->displayName, "Drop Shadow");
  // Fatal on a mismatch, because front() below needs at least one parameter.
  ASSERT_EQ(row->params.size(), 8u);
  const EffectParamInfo& mode = row->params.front();
  EXPECT_EQ(mode.displayName, "Mode");
  EXPECT_EQ(mode.valueType, paramtype::kEnumeration);
  const std::vector<std::string> blendModes = {
      "Normal",      "Multiply",   "Screen", "Overlay",   "Soft Light", "Hard Light",
      "Color Dodge", "Color Burn", "Darken", "Lighten",   "Difference", "Exclusion",
      "Hue",         "Saturation", "Color",  "Luminosity"};
  // Vector equality also compares order, which matters because a choice is addressed by its index
  // in this list.
  EXPECT_EQ(mode.choiceNames, blendModes);
  std::vector<std::string> keys;
  for (const EffectParamInfo& p : row->params) keys.push_back(p.key);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(keys, (std::vector<std::string>{"blnd", "opac", "horz", "vert", "blur", "csrc", "sclr",
                                            "dark"}));
  EXPECT_TRUE(row->instances.empty());
}

TEST_F(Catalogue, LookupIsExactAndEveryNameStandsOnce) {
  // Near misses in turn: wrong case, a trailing space, a prefix and an empty name. None may match.
  for (const char* near : {"adobe drop shadow", "Adobe Drop Shadow ", "Adobe Drop", ""})
    EXPECT_EQ(findCatalogueEntry(rows, near), nullptr) << "'" << near << "'";
  std::set<std::string> names;
  for (const EffectCatalogueEntry& row : rows) {
    // insert() gives false in second when the name is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(names.insert(row.effectName).second) << row.effectName;
    // Addresses are compared, so the lookup must return the element of rows itself, not an equal
    // copy.
    EXPECT_EQ(findCatalogueEntry(rows, row.effectName), &row);
    EXPECT_FALSE(row.params.empty());
  }
  EXPECT_EQ(rows.size(), 18u);
  // The rows in catalogue order with their numbers of parameters.
  const std::vector<std::pair<std::string, size_t>> sizes = {{"Roughen", 5},
                                                             {"Zig Zag", 5},
                                                             {"Twist", 1},
                                                             {"Offset Path", 3},
                                                             {"Drop Shadow", 8},
                                                             {"Feather", 1},
                                                             {"Inner Glow", 5},
                                                             {"Outer Glow", 4},
                                                             {"Gaussian Blur", 1},
                                                             {"Transform", 13},
                                                             {"Pucker & Bloat", 1},
                                                             {"Scribble", 8},
                                                             {"Shape", 7},
                                                             {"Stipple", 8},
                                                             {"Symbol Stipple", 22},
                                                             {"Color Randomizer", 32},
                                                             {"Opacity Randomizer", 19},
                                                             {"Texture", 5}};
  std::vector<std::pair<std::string, size_t>> got;
  for (const EffectCatalogueEntry& row : rows) got.emplace_back(row.displayName, row.params.size());
  // One comparison covers the order, the display names and the parameter counts, so a new, moved
  // or resized row needs its entry in sizes changed too.
  EXPECT_EQ(got, sizes);
  const EffectCatalogueEntry* opacity = findCatalogueEntry(rows, "BRVGOpacityRandomizer");
  ASSERT_NE(opacity, nullptr);
  // With 19 parameters, index 5 is the sixth and index 18 the last.
  EXPECT_EQ(opacity->params[5].key, "filterbytype");  // its own five, then the filters
  EXPECT_EQ(opacity->params.back().key, "filterindexrandomval");
  // The rows of the suite's own products are there; nothing is found before the build.
  for (const char* own : {"BRVGStipple", "BRVGSymbolStipple", "BRVGColorRandomizer",
                          "BRVGOpacityRandomizer", "BRVGTexture"})
    EXPECT_NE(findCatalogueEntry(rows, own), nullptr) << own;
  EXPECT_EQ(findCatalogueEntry({}, "Adobe Drop Shadow"), nullptr);
}

TEST_F(Catalogue, ShownAndStoredValues) {
  struct Case {
    const char* effect;
    const char* key;
    double shown;
    // Lengths are divided by this scale and per-inch values multiplied by it: 20 at scale 2 stores
    // 10, while 10 per inch stores 20.
    double documentScale;
    double stored;
  };
  const Case cases[] = {
      {"Adobe Drop Shadow", "opac", 50, 1, 0.5},
      {"Adobe Drop Shadow", "horz", 20, 2, 10},  // a length in the document's scale
      {"Adobe Roughen", "dtal", 10, 2, 20},  // per inch: the inverse of a length
      {"Adobe Transform", "rotate_Degrees", 90, 1, 90},
      {"Adobe Transform", "scaleH_Percent", 150, 1, 150},
      {"Adobe Transform", "numCopies", 7, 1, 7},
      {"BRVGTexture", "rotation", 90, 1, std::numbers::pi / 2},
  };
  for (const Case& c : cases) {
    const EffectParamInfo& p = param(c.effect, c.key);
    // Each case runs both ways, so the two conversions must stay inverses of each other.
    EXPECT_DOUBLE_EQ(storedValueOf(p, c.shown, c.documentScale), c.stored) << c.key;
    EXPECT_DOUBLE_EQ(shownValueOf(p, c.stored, c.documentScale), c.shown) << c.key;
  }
  // The alternate keys: the transform's rotation in radians and scales as factors.
  EXPECT_EQ(param("Adobe Transform", "rotate_Degrees").alternateKey, "rotate_Radians");
  // 90 degrees times pi / 180 is pi / 2.
  EXPECT_DOUBLE_EQ(alternateValueOf(param("Adobe Transform", "rotate_Degrees"), 90),
                   1.5707963267948966);
  EXPECT_EQ(param("Adobe Transform", "scaleH_Percent").alternateKey, "scaleH_Factor");
  EXPECT_DOUBLE_EQ(alternateValueOf(param("Adobe Transform", "scaleH_Percent"), 150), 1.5);
  EXPECT_EQ(param("Adobe Shape Effects", "Shape").alternateKey, "DisplayString");

  // A whole-number value whose factor is below 1 is taken as it is, not divided by zero.
  EffectParamInfo small = param("Adobe Transform", "numCopies");
  // The parameter was copied by value, so this change leaves the catalogue row alone. Cut to a
  // whole number, 0.5 would be a divisor of 0; the 7 must come back unchanged.
  small.displayFactor = 0.5;
  EXPECT_DOUBLE_EQ(storedValueOf(small, 7, 1), 7);
}

TEST_F(Catalogue, StoredChoices) {
  const EffectParamInfo& sizeType = param("Adobe Roughen", "absoluteness");
  EXPECT_EQ(sizeType.choiceNames, (std::vector<std::string>{"Relative", "Absolute"}));
  // For this list and the joins below, the stored value equals the choice's index.
  EXPECT_EQ(storedChoiceOf(sizeType, 0), 0);
  EXPECT_EQ(storedChoiceOf(sizeType, 1), 1);
  const EffectParamInfo& join = param("Adobe Offset Path", "jntp");
  EXPECT_EQ(join.choiceNames, (std::vector<std::string>{"Round", "Bevel", "Miter"}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(storedChoiceOf(join, i), i);
  const EffectParamInfo& objects = param("Adobe Transform", "transformObjects");
  // "True" comes first here, so index and stored value are opposite: 0 stores 1 and 1 stores 0.
  // Storing the index itself would swap the two meanings.
  EXPECT_EQ(objects.choiceNames.front(), "True");
  EXPECT_EQ(storedChoiceOf(objects, 0), 1);  // "True" stores true
  EXPECT_EQ(storedChoiceOf(objects, 1), 0);
}

}  // namespace
}  // namespace vestora
