// The Symbol Stipple settings against the headless host's dictionaries and symbols:
// defaults, clamps, the older "ignorelargest" form, the default symbol name, and a
// write-read round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "dotsmith/params/SymbolStippleParams.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {
namespace {

// Puts entries into a host dictionary, has readSymbolStippleParameters turn them into a parameter
// struct, and checks the fields that come out. SetUp must run first, because it opens the document
// and acquires the suites through which the helpers and tests create dictionaries, keys and
// symbols. The shared context carries the default fill into each read made by a test. Symbols live
// in the open document rather than in a dictionary, so creating one changes what a later read
// without a stored name returns. The last test also runs the writer and reads its dictionary back.
class SymbolStippleParamsTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("symbols");
    acquire(sAIDictionary);
    acquire(sAIEntry);
    acquire(sAICountedObject);
    acquire(sAIArray);
    acquire(sAICustomColor);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAISymbol);
    context.defaultFill = defaultStippleFill();
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns a handle; after a failed creation the test carries on.
  HostDictionaryRef newDictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  // The ASSERT leaves only this helper when it fails; the calling test goes on with its next
  // statement.
  void setName(HostDictionaryRef d, const std::u16string& name) {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(name.c_str());
    ASSERT_EQ(sAIDictionary->SetUnicodeStringEntry(d, key("symbolname"), s.get()), 0);
  }
  // The order of calls matters to the default-name test, which expects the earliest suitable
  // symbol to be chosen.
  void newSymbol(const std::u16string& name) {
    HostArtHandle art = newSquare(0, 0, 10);
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(name.c_str());
    HostPatternHandle symbol = nullptr;
    ASSERT_EQ(sAISymbol->NewSymbol(art, s.get(), &symbol), 0);
  }
  // Starts from a newly constructed struct on each call, so no value from an earlier read can hide
  // a field the reader failed to set.
  SymbolStippleParams read(HostDictionaryRef d) {
    SymbolStippleParams r;
    readSymbolStippleParameters(r, d, context);
    return r;
  }
  static std::u16string nameOf(const SymbolStippleParams& r) { return r.symbolname; }
  ParamContext context;
};

TEST_F(SymbolStippleParamsTest, EmptyDictionaryGivesDefaults) {
  const SymbolStippleParams r = read(newDictionary());
  EXPECT_EQ(r.seed, 0);
  EXPECT_EQ(r.density, 25.0);
  EXPECT_EQ(r.quality, 3.0);
  EXPECT_EQ(r.tonecontrolsdensity, 1);
  EXPECT_EQ(r.includevariants, 1);
  EXPECT_EQ(r.scale, 1.0);
  EXPECT_EQ(r.varyscaleval, 2.0);
  EXPECT_EQ(r.varyrotationval, 360.0);
  EXPECT_EQ(r.followpathsignore, 1);
  EXPECT_EQ(r.followpathsignoretype, 0);
  EXPECT_EQ(r.depthsortptorientation, 4);
  EXPECT_EQ(r.depthsortstrength, 100.0);
  EXPECT_EQ(r.dotsizecurve, DotSizeCurve());
  // ASSERT stops at the first wrong entry, so a broken table is reported once and not up to 256
  // times.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(r.dotSizeTable[i], i);
  EXPECT_EQ(r.color.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(r.color.fill.color.c.four.black, 1.0);
  // No symbol in the document: no name.
  EXPECT_EQ(nameOf(r), u"");
}

// Each row stores a single key. Finite values outside the range go to the nearest limit, so
// density 20000 reads as 10000, while NaN and infinities give the default: scale -HUGE_VAL reads
// as 1, not as the lower limit 0.00099999.
TEST_F(SymbolStippleParamsTest, StoredNumbersAreHeldToTheirRanges) {
  struct Case {
    const char* key;
    bool integer;
    double stored, expected;
  } cases[] = {
      {"seed", true, -7, 0},
      {"seed", true, 12345, 12345},
      {"density", false, 20000, 10000},
      {"density", false, 0.001, 0.01},
      {"quality", false, 12, 11},
      {"depthsortptorientation", true, 9, 8},
      {"depthsorttype", true, -1, 0},
      {"depthsorttype", true, 3, 2},
      {"depthsortstrength", false, 150, 100},
      {"depthsortstrength", false, -1, 0},
      {"dotsizecurvemax", false, 11, 10},
      // A factor of 0 or below would divide by zero in the placement.
      {"scale", false, -2, 0.00099999},
      {"scale", false, 0, 0.00099999},
      {"scale", false, 250, 100},
      {"varyscaleval", false, 0.5, 1},
      {"varyscaleval", false, 25, 20},
      {"rotation", false, -400, -360},
      {"varyrotationval", false, 720, 360},
      {"varyrotationval", false, -5, 0},
      // A stored real that is no number keeps the field's default.
      {"density", false, std::nan(""), 25},
      {"scale", false, std::nan(""), 1},
      {"scale", false, -HUGE_VAL, 1},
      {"varyscaleval", false, HUGE_VAL, 2},
      {"varyrotationval", false, std::nan(""), 360},
      {"depthsortstrength", false, -HUGE_VAL, 100},
  };
  for (const Case& c : cases) {
    HostDictionaryRef d = newDictionary();
    // Only the whole-number rows reach the cast. NaN and HUGE_VAL must stay in real rows, since
    // converting them to int32_t is undefined behaviour.
    if (c.integer) sAIDictionary->SetIntegerEntry(d, key(c.key), static_cast<int32_t>(c.stored));
    else sAIDictionary->SetRealEntry(d, key(c.key), c.stored);
    const SymbolStippleParams r = read(d);
    // The keys are compared as std::string because == on two const char pointers compares
    // addresses. The last arm catches every key not named above it, so a row with a new key needs
    // its own arm or it is checked against varyrotationval.
    const double got = std::string(c.key) == "seed"                     ? r.seed
                       : std::string(c.key) == "density"                ? r.density
                       : std::string(c.key) == "quality"                ? r.quality
                       : std::string(c.key) == "depthsortptorientation" ? r.depthsortptorientation
                       : std::string(c.key) == "depthsorttype"          ? r.depthsorttype
                       : std::string(c.key) == "depthsortstrength"      ? r.depthsortstrength
                       : std::string(c.key) == "dotsizecurvemax"        ? r.dotsizecurve.max
                       : std::string(c.key) == "scale"                  ? r.scale
                       : std::string(c.key) == "varyscaleval"           ? r.varyscaleval
                       : std::string(c.key) == "rotation"               ? r.rotation
                                                                        : r.varyrotationval;
    // The comparison is exact, so a limit such as 0.00099999 has to be the same double in the
    // reader and in the table.
    EXPECT_EQ(got, c.expected) << c.key << " " << c.stored;
    sAICountedObject->Release(d);
  }
}

TEST_F(SymbolStippleParamsTest, IgnoreLargestIsReadOnlyWithoutItsSuccessor) {
  struct Case {
    int ignorelargest;  // -1 absent
    int followpathsignore;  // -1 absent
    int type;  // -1 absent
    int32_t ignore, expectedType;
  } cases[] = {
      {0, -1, -1, 0, 0},  // the older form alone
      {0, -1, 1, 0, 0},  // the type is read only with "followpathsignore"
      {-1, -1, 5, 1, 0}, {0, 1, -1, 1, 0},  // both keys: the newer wins
      {1, 0, 1, 0, 1},   {-1, 1, 5, 1, 1},  // clamped
      {-1, 1, -3, 1, 0},
  };
  for (const Case& c : cases) {
    HostDictionaryRef d = newDictionary();
    // A stored 0 differs from an absent key: 0 alone turns followpathsignore off, whereas with
    // neither key present it reads as its default, 1.
    if (c.ignorelargest >= 0)
      sAIDictionary->SetBooleanEntry(d, key("ignorelargest"), c.ignorelargest);
    if (c.followpathsignore >= 0)
      sAIDictionary->SetBooleanEntry(d, key("followpathsignore"), c.followpathsignore);
    // Compares with -1 instead of testing for a negative, because -3 is a value to be stored: the
    // last row expects it to be clamped to 0.
    if (c.type != -1) sAIDictionary->SetIntegerEntry(d, key("followpathsignoretype"), c.type);
    const SymbolStippleParams r = read(d);
    // The three inputs are printed without separators, so the first row shows as "0-1-1".
    EXPECT_EQ(r.followpathsignore, c.ignore) << c.ignorelargest << c.followpathsignore << c.type;
    EXPECT_EQ(r.followpathsignoretype, c.expectedType)
        << c.ignorelargest << c.followpathsignore << c.type;
    sAICountedObject->Release(d);
  }
}

TEST_F(SymbolStippleParamsTest, TheNameIsCutTo63UnitsOrIsTheFirstSymbolThatIsNoVariant) {
  HostDictionaryRef d = newDictionary();
  const std::u16string longName(80, u'n');
  setName(d, longName);
  EXPECT_EQ(nameOf(read(d)), longName.substr(0, 63));

  // The variant is created first on purpose: a reader that simply took the first symbol would
  // return this name instead of "Star".
  newSymbol(u"Leaf_var_001");
  newSymbol(u"Star");
  newSymbol(u"Moon");
  // Needs a new dictionary, because d already holds a stored name and that would win over the
  // document's symbols.
  EXPECT_EQ(nameOf(read(newDictionary())), u"Star");
  // A stored name stays, symbol or not.
  setName(d, u"Gone");
  EXPECT_EQ(nameOf(read(d)), u"Gone");
  sAICountedObject->Release(d);
}

TEST_F(SymbolStippleParamsTest, WhatIsWrittenReadsBackTheSame) {
  SymbolStippleParams w;
  // Reading an empty dictionary fills w with the defaults and the context's colour. The values set
  // below lie within the reader's limits, so clamping does not alter them, and where they differ
  // from the default a key the writer dropped would show up as a mismatch.
  readSymbolStippleParameters(w, newDictionary(), context);
  w.seed = 99;
  w.density = 4321;
  w.quality = 5;
  w.cliptoobject = 1;
  w.tonecontrolsdensity = 0;
  setSymbolName(w, u"Leaf", -1);
  w.includevariants = 0;
  w.scale = 2.5;
  w.scalebytone = 1;
  w.dotsizecurve.max = 3;
  w.varyscale = 1;
  w.varyscaleval = 4;
  w.rotation = -45;
  w.varyrotation = 1;
  w.varyrotationval = 90;
  w.followpaths = 1;
  w.followpathsignore = 0;
  // The type survives although followpathsignore is 0, because the reader looks for the presence
  // of that key and not for its value.
  w.followpathsignoretype = 1;
  w.colorize = 1;
  w.colorsampled = 1;
  w.useregpoint = 1;
  w.depthsort = 1;
  w.depthsorttype = 2;
  // 8 is the highest orientation the reader lets through, as 2 is for depthsorttype, so both also
  // check that the upper limit itself is accepted.
  w.depthsortptorientation = 8;
  w.depthsortstrength = 50;
  w.depthsortreverse = 1;
  w.ignorewarn = 1;
  HostDictionaryRef d = newDictionary();
  writeSymbolStippleParameters(w, d);
  // The old key is only a fallback for dictionaries without "followpathsignore", which the writer
  // has to store for the 0 set above to come back.
  EXPECT_FALSE(sAIDictionary->IsKnown(d, key("ignorelargest")));
  const SymbolStippleParams r = read(d);
  EXPECT_EQ(r.seed, 99);
  EXPECT_EQ(r.density, 4321);
  EXPECT_EQ(r.quality, 5);
  EXPECT_EQ(r.cliptoobject, 1);
  EXPECT_EQ(r.tonecontrolsdensity, 0);
  EXPECT_EQ(nameOf(r), u"Leaf");
  EXPECT_EQ(r.includevariants, 0);
  EXPECT_EQ(r.scale, 2.5);
  EXPECT_EQ(r.scalebytone, 1);
  EXPECT_EQ(r.dotsizecurve, w.dotsizecurve);
  EXPECT_EQ(r.varyscale, 1);
  EXPECT_EQ(r.varyscaleval, 4);
  EXPECT_EQ(r.rotation, -45);
  EXPECT_EQ(r.varyrotation, 1);
  EXPECT_EQ(r.varyrotationval, 90);
  EXPECT_EQ(r.followpaths, 1);
  EXPECT_EQ(r.followpathsignore, 0);
  EXPECT_EQ(r.followpathsignoretype, 1);
  EXPECT_EQ(r.colorize, 1);
  EXPECT_EQ(r.colorsampled, 1);
  EXPECT_EQ(r.useregpoint, 1);
  EXPECT_EQ(r.depthsort, 1);
  EXPECT_EQ(r.depthsorttype, 2);
  EXPECT_EQ(r.depthsortptorientation, 8);
  EXPECT_EQ(r.depthsortstrength, 50);
  EXPECT_EQ(r.depthsortreverse, 1);
  EXPECT_EQ(r.ignorewarn, 1);
  EXPECT_EQ(r.color.fill.color.kind, w.color.fill.color.kind);
  sAICountedObject->Release(d);
}

}  // namespace
}  // namespace dotsmith
