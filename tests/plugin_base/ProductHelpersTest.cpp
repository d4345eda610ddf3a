// The shared product helpers through the headless host's C tables, as a product calls
// them: art queries and collectors on a small document, text helpers, live-effect
// interpolation.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/AIError.h"
#include "host/HostAppSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "HostSuiteFixture.h"

namespace pluginbase {
namespace {

// Each test gets a fresh open document and the suite pointers through which both the helpers and
// the test bodies call the host. A test that needs a further suite acquires it itself, as the
// raster test does with sAIRaster.
class ProductHelpers : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("helpers");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIGroup);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIMatchingArt);
    acquire(sAIDictionary);
    acquire(sAIEntry);
    // This suite is asked for by explicit name and version; the acquires around it pass the
    // pointer alone.
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAICharacterEncoding);
    acquire(layers);
  }
  // Takes the order before the neighbouring art, the reverse of newArt, so that a plain art() can
  // leave both out. With an order and a group or compound path, the new art goes inside that
  // container.
  HostArtHandle art(int16_t type, int16_t order = 0, HostArtHandle prep = nullptr) {
    return newArt(type, prep, order);
  }
  // The square has sides of 10 and runs from (x, 0) to (x + 10, 10). With closed false the same
  // four corners give an open path, so only the closed state differs.
  HostArtHandle square(double x, bool closed, int16_t order = 0, HostArtHandle prep = nullptr) {
    return newPath({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}, closed, prep, order);
  }
  // The bit is passed as both mask and value, which turns that attribute on and leaves the others
  // as they were.
  void attr(HostArtHandle a, int32_t bit) { EXPECT_EQ(sAIArt->SetArtUserAttr(a, bit, bit), 0); }
  // Runs a collector and returns what it gathered. The art set comes from the collector but is
  // disposed of here. The count starts at 99 so that a collector that forgets to set it makes
  // IndexArtSet fail instead of passing for an empty result. The std::set drops order and repeats:
  // tests compare membership only, and art collected twice counts once.
  std::set<HostArtHandle> members(void (*collector)(HostArtSet&, size_t&)) {
    HostArtSet set = nullptr;
    size_t count = 99;
    collector(set, count);
    std::set<HostArtHandle> out;
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      EXPECT_EQ(sAIArtSet->IndexArtSet(set, i, &a), 0);
      out.insert(a);
    }
    sAIArtSet->DisposeArtSet(&set);
    return out;
  }

  const HostLayerSuite* layers = nullptr;
};

TEST_F(ProductHelpers, ArtTests) {
  HostArtHandle compound = art(hostart::kCompoundPath);
  HostArtHandle first = square(0, true, hostart::kPlaceInsideOnTop, compound);
  // The open path goes to the bottom so that the closed one stays first. With the two swapped, the
  // closed-path check on the compound would judge the open one.
  square(20, false, hostart::kPlaceInsideOnBottom, compound);
  EXPECT_TRUE(isCompoundPath(compound));
  EXPECT_TRUE(isPathInCompound(first));
  EXPECT_TRUE(isClosedPath(compound));  // judged by its first member only
  HostArtHandle empty = art(hostart::kCompoundPath);
  // With no member to judge, the answer is false rather than an error.
  EXPECT_FALSE(isClosedPath(empty));

  HostArtHandle clip = art(hostart::kGroup);
  HostArtHandle mask = square(40, true, hostart::kPlaceInsideOnTop, clip);
  // The mask bit on the path and the clipped flag on the group are separate states, and a working
  // clip group has both.
  attr(mask, hostart::kClipMask);
  EXPECT_EQ(sAIGroup->SetGroupClipped(clip, 1), 0);
  EXPECT_TRUE(isClipGroup(clip));
  EXPECT_TRUE(isClipMaskPath(mask));
  EXPECT_TRUE(isGroupOfClipPaths(clip));
  // An empty group passes because no child contradicts the rule, so a caller that needs a mask has
  // to check for a child as well.
  EXPECT_TRUE(isGroupOfClipPaths(art(hostart::kGroup)));  // no children
  // One ordinary path among the masks is enough to turn the answer to false. It also gives the
  // mask the sibling that the walk below steps to.
  square(60, true, hostart::kPlaceInsideOnBottom, clip);
  EXPECT_FALSE(isGroupOfClipPaths(clip));
  EXPECT_TRUE(isInsideGroup(mask));
  EXPECT_TRUE(hasParent(mask));
  EXPECT_TRUE(hasFirstChild(clip));
  HostArtHandle walk = mask;
  // nextSibling moves the handle it is given: the first call goes from the mask to the second
  // square, and the next one finds nothing after it and returns false.
  EXPECT_TRUE(nextSibling(walk));
  EXPECT_NE(walk, mask);
  EXPECT_FALSE(nextSibling(walk));
}

// The editable-path collector asks each ancestor once for many siblings: the answers
// stay those of each path's own ancestry, locked or not, and whatever the order.
TEST_F(ProductHelpers, EditablePathsFollowEachPathsOwnAncestors) {
  HostArtHandle locked = art(hostart::kGroup);
  attr(locked, hostart::kLocked);
  HostArtHandle open = art(hostart::kGroup);
  // The inner group carries no lock bit of its own. Its paths are locked only through the group
  // two levels above them, so looking at the direct parent would not be enough.
  HostArtHandle inner = art(hostart::kGroup, hostart::kPlaceInsideOnTop, locked);
  // Nine paths get selected below, three in each group, and only the three in the open group may
  // come back.
  std::set<HostArtHandle> editable;
  for (int i = 0; i < 3; ++i) {
    attr(square(10.0 * i, true, hostart::kPlaceInsideOnTop, locked), hostart::kSelected);
    HostArtHandle p = square(40.0 + 10 * i, true, hostart::kPlaceInsideOnTop, open);
    attr(p, hostart::kSelected);
    editable.insert(p);
    attr(square(80.0 + 10 * i, true, hostart::kPlaceInsideOnTop, inner), hostart::kSelected);
  }
  EXPECT_EQ(members(collectSelectedEditablePaths), editable);
}

TEST_F(ProductHelpers, CollectorsLeaveOutHiddenLockedAndCompoundMembers) {
  // This path stays unselected, which is what tells the visible collectors from the selected ones.
  HostArtHandle plain = square(0, true);
  HostArtHandle selected = square(20, true);
  attr(selected, hostart::kSelected);
  HostArtHandle locked = art(hostart::kGroup);
  attr(locked, hostart::kLocked);
  HostArtHandle inLocked = square(40, true, hostart::kPlaceInsideOnTop, locked);
  attr(inLocked, hostart::kSelected);
  // Compound and member are both selected, so the collectors differ only in which of the two they
  // report.
  HostArtHandle compound = art(hostart::kCompoundPath);
  HostArtHandle member = square(60, true, hostart::kPlaceInsideOnTop, compound);
  attr(compound, hostart::kSelected);
  attr(member, hostart::kSelected);

  // A second layer, hidden, with one path.
  HostLayerHandle top = nullptr, hiddenLayer = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&top), 0);
  ASSERT_EQ(layers->AddLayer(top, hostart::kPlaceAbove, &hiddenLayer), 0);
  // New art without a neighbour goes to the current layer, so the switch has to come before the
  // path is made. The path gets no hidden bit itself; it counts as hidden through its layer.
  ASSERT_EQ(layers->SetCurrentLayer(hiddenLayer), 0);
  HostArtHandle onHidden = square(80, true);
  ASSERT_EQ(layers->SetLayerVisible(hiddenLayer, 0), 0);
  EXPECT_TRUE(isArtOrAncestorHidden(onHidden));
  EXPECT_TRUE(isArtOrAncestorLocked(inLocked));
  EXPECT_FALSE(isArtOrAncestorHidden(plain));

  // The locked group rules out inLocked, and the compound path stands for its member, which is not
  // listed separately.
  EXPECT_EQ(members(collectSelectedEditablePaths), (std::set<HostArtHandle>{selected, compound}));
  // Here the member itself is reported, unlike in the editable collection. Whether the compound is
  // reported too is left open.
  auto visible = members(collectVisiblePaths);
  EXPECT_TRUE(visible.count(plain) && visible.count(selected) && visible.count(member));
  EXPECT_FALSE(visible.count(onHidden) || visible.count(inLocked));
  auto unselected = members(collectUnselectedVisiblePaths);
  EXPECT_TRUE(unselected.count(plain));
  EXPECT_FALSE(unselected.count(selected));
  auto everything = members(collectVisibleArt);
  EXPECT_TRUE(everything.count(compound) && everything.count(plain));
  EXPECT_FALSE(everything.count(locked) || everything.count(onHidden));
  // This query reports targeted art alone and stays empty, where getTargetedArt falls back on the
  // selection.
  EXPECT_EQ(members(getTargetedArtSet).size(), 0u);
  // Nothing targeted: the selected editable paths, pruned by style.
  EXPECT_EQ(members(getTargetedArt), (std::set<HostArtHandle>{selected, compound}));
  // A style without paint is not a zeroed record: its resolution is still filled in, as 800.
  HostPathStyle none;
  initNoPaintPathStyle(none);
  ASSERT_EQ(sAIPathStyle->SetPathStyle(plain, &none), 0);
  EXPECT_FALSE(hasPaint(plain));
  EXPECT_EQ(none.resolution, 800);
  // This query ignores locks and takes the member instead of the compound, so its three are not
  // those of the editable collector.
  EXPECT_EQ(members(getSelectedPathArtSet).size(), 3u);  // selected, inLocked, member
}

TEST_F(ProductHelpers, RasterCornersLieOnTheArtsBounds) {
  acquire(sAIRaster);
  HostArtHandle r = art(hostart::kRaster);
  HostRasterRecord info{};
  // The pixel rectangle is 10 wide and 5 high, with rows counted downwards from 0.
  info.bounds = {0, 0, 10, 5};
  info.colorSpace = hostraster::kRGB;
  info.bitsPerPixel = 24;
  ASSERT_EQ(sAIRaster->SetRasterInfo(r, &info), 0);
  // The y scale is negated because pixel rows run down while v grows upwards. The pixel corner
  // (10, 0) lands at 2 * 10 + 100 = 120 and 50, and (10, 5) has its v at -3 * 5 + 50 = 35.
  HostRealMatrix m{2, 0, 0, 3, 100, 50};  // pixel (x, y) at (2x + 100, -3y + 50)
  ASSERT_EQ(sAIRaster->SetRasterMatrix(r, &m), 0);
  HostRealPoint c[4];
  ASSERT_TRUE(getPlacedOrRasterCorners(r, c));
  // (right, top), (right, bottom), (left, bottom), (left, top) of the pixel rectangle.
  EXPECT_EQ(c[0].h, 120);
  EXPECT_EQ(c[0].v, 50);
  EXPECT_EQ(c[1].v, 35);
  EXPECT_EQ(c[2].h, 100);
  EXPECT_EQ(c[3].v, 50);
  // The host works out these bounds from the same record and matrix, so they check the helper's
  // corners independently.
  HostRealRect bounds{};
  ASSERT_EQ(sAIArt->GetArtBounds(r, &bounds), 0);
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.right, 120);
  EXPECT_EQ(bounds.bottom, 35);
  EXPECT_EQ(bounds.top, 50);
  // A path is neither placed nor raster art, so there are no corners to give.
  EXPECT_FALSE(getPlacedOrRasterCorners(square(0, true), c));
}

TEST_F(ProductHelpers, TextHelpers) {
  char16_t text[16] = u"name \t ";
  trimTrailingBlanks(text);
  EXPECT_TRUE(utf16Equal(text, u"name"));
  // Text made up of blanks alone must stop the trimming at the start of the buffer and end up
  // empty.
  char16_t blanks[4] = u"  ";
  trimTrailingBlanks(blanks);
  EXPECT_EQ(blanks[0], 0);
  EXPECT_TRUE(containsChar(u"abc", u'b'));
  // The terminator does not count as a character of the text.
  EXPECT_FALSE(containsChar(u"abc", 0));
  EXPECT_FALSE(utf16Equal(u"ab", u"abc"));
  // A null text equals an empty one.
  EXPECT_TRUE(equalUTF16Text(nullptr, u""));
  EXPECT_FALSE(equalUTF16Text(u"a", u"b"));

  // Room for 64 units and the terminator. The 80 units are cut to 64, and the answer is the number
  // copied, not the length of the source.
  char16_t field[65];
  std::u16string longName(80, u'x');
  EXPECT_EQ(copyWide64(longName.c_str(), field), 64u);
  EXPECT_EQ(field[64], 0);

  char buffer[8];
  // The answer counts bytes without the terminator: "é" takes a single byte in the platform code
  // page, so four characters give 4.
  EXPECT_EQ(toPlatformText(u"caf\u00e9", buffer, sizeof buffer), 4);
  EXPECT_EQ(static_cast<unsigned char>(buffer[3]), 0xE9);
  EXPECT_EQ(toPlatformText(u"much too long", buffer, sizeof buffer), -1);  // refused, not cut
  EXPECT_EQ(buffer[0], 0);

  struct Case {
    const char16_t* text;
    bool found;
    int32_t index;
  };
  // The index is that of the first unit after the marker: "brush" and "_var_" take five units
  // each, which gives 10. A text that opens with the marker, ends before its last underscore or
  // holds it twice is not a match.
  for (const Case& c :
       {Case{u"brush_var_2", true, 10}, Case{u"_var_abc", false, 0},
        Case{u"a_var_b_var_c", false, 0}, Case{u"ab_var", false, 0}, Case{u"short", false, 0}}) {
    HostString s = HostString::fromUTF16(c.text);
    // The preset -7 shows that a failed search leaves the index untouched.
    int32_t index = -7;
    // The label reads the first three units, so a new case needs a text at least that long.
    EXPECT_EQ(findVarMarker(s.get(), index), c.found) << std::string(c.text, c.text + 3);
    EXPECT_EQ(index, c.found ? c.index : -7);
  }
}

TEST_F(ProductHelpers, HostStringsGoIntoByteBuffersWholeCharactersOnly) {
  // Bytes worked by hand: "é" is C3 A9 in UTF-8, "€" is 80 in the platform code page,
  // U+1F600 is F0 9F 98 80 in UTF-8 (a surrogate pair in UTF-16).
  struct Case {
    const char16_t* text;
    int32_t encoding;
    size_t size;
    std::vector<unsigned char> bytes;  // what the buffer holds, both zero bytes included
    // The bytes the entire text would need with both zero bytes, whatever the buffer's size, so a
    // caller can tell that the copy was cut.
    int32_t whole;
  };
  // Two bytes of each size go to the terminator. Size 5 leaves three for the digits, while the
  // answer stays 10 + 2 = 12. For "a" and U+1F600, size 7 leaves the five bytes needed; size 6
  // leaves four, so only "a" is copied.
  const Case cases[] = {
      {u"0123456789", hostencoding::kPlatform, 5, {'0', '1', '2', 0, 0}, 12},
      {u"caf\u00e9", hostencoding::kUTF8, 7, {'c', 'a', 'f', 0xC3, 0xA9, 0, 0}, 7},
      // Four bytes would leave half of "é": the whole character goes.
      {u"caf\u00e9", hostencoding::kUTF8, 6, {'c', 'a', 'f', 0, 0}, 7},
      {u"a\U0001F600", hostencoding::kUTF8, 7, {'a', 0xF0, 0x9F, 0x98, 0x80, 0, 0}, 7},
      {u"a\U0001F600", hostencoding::kUTF8, 6, {'a', 0, 0}, 7},
      {u"\u20ac", hostencoding::kPlatform, 4, {0x80, 0, 0}, 3},
      {u"", hostencoding::kUTF8, 2, {0, 0}, 2},
  };
  for (const Case& c : cases) {
    HostString s = HostString::fromUTF16(c.text);
    // Four bytes beyond the stated size catch an overrun inside the vector. The '#' filling also
    // shows a write past the second zero when the text ends early.
    std::vector<char> buffer(c.size + 4, '#');
    EXPECT_EQ(copyUnicodeStringToBuffer(s.get(), buffer.data(), c.size, c.encoding), c.whole)
        << c.size;
    std::vector<unsigned char> got(buffer.begin(), buffer.begin() + c.bytes.size());
    EXPECT_EQ(got, c.bytes) << c.size;
    EXPECT_EQ(buffer[c.bytes.size()], '#') << "wrote past its text, size " << c.size;
  }
  // A character the platform code page cannot hold is the host's refusal.
  HostString han = HostString::fromUTF16(u"\u4e2d");
  char buffer[8];
  EXPECT_THROW(copyUnicodeStringToBuffer(han.get(), buffer, sizeof buffer, hostencoding::kPlatform),
               ai::Error);
}

TEST_F(ProductHelpers, PlatformTextWidensToUTF16) {
  struct Case {
    const char* text;
    std::u16string units;
  };
  // Windows-1252 by hand: E9 is U+00E9, 80 is U+20AC, 9F is U+0178.
  for (const Case& c :
       {Case{"caf\xe9", u"caf\u00e9"}, Case{"\x80\x9f", u"\u20ac\u0178"}, Case{"", u""}}) {
    char16_t wide[8];
    // Filled with '#' so that the terminator has to come from the call, even for the empty text.
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(toWideString(c.text, wide), static_cast<int32_t>(c.units.size())) << c.text;
    EXPECT_EQ(std::u16string(wide), c.units);
    char16_t field[64];
    EXPECT_EQ(toWideString64(c.text, field), static_cast<int32_t>(c.units.size()));
    EXPECT_EQ(std::u16string(field), c.units);
  }
  // The 64-unit field keeps 63 units and its terminator.
  std::string longText(70, 'a');
  char16_t field[64];
  EXPECT_EQ(toWideString64(longText.c_str(), field), 63);
  EXPECT_EQ(std::u16string(field), std::u16string(63, u'a'));

  // Host strings into a field of 72: at most 71 units; an empty one gives the terminator.
  char16_t units[72];
  HostString longName = HostString::fromUTF16(std::u16string(80, u'x').c_str());
  // The answer is 0 even though 80 units were cut to 71, so it does not report the cut.
  EXPECT_EQ(copyUnicodeToUTF16(longName.get(), units), 0);
  EXPECT_EQ(std::u16string(units), std::u16string(71, u'x'));
  HostString empty = HostString::fromUTF16(u"");
  units[0] = u'#';
  copyUnicodeToUTF16(empty.get(), units);
  EXPECT_EQ(units[0], 0);

  char16_t name[16] = u"curves";
  // An empty extension adds nothing, not even the dot, and the answer is the buffer passed in.
  EXPECT_EQ(appendDotExtension(name, ""), name);
  EXPECT_EQ(std::u16string(name), u"curves");
  // The extension is platform text and is widened on the way: byte E9 becomes U+00E9. The result
  // has 6 + 1 + 3 = 10 units.
  appendDotExtension(name, "ac\xe9");
  EXPECT_EQ(std::u16string(name), u"curves.ac\u00e9");
  EXPECT_EQ(wideStringLength(name), 10u);
  EXPECT_EQ(wideStringLength(u""), 0u);
}

TEST_F(ProductHelpers, InterpolationWeighsTheStartByTheFraction) {
  HostDictionaryRef start = nullptr, end = nullptr, out = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&start), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&end), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&out), 0);
  HostDictKey steps = sAIDictionary->Key("steps"), width = sAIDictionary->Key("width");
  HostDictKey only = sAIDictionary->Key("onlyStart");
  sAIDictionary->SetIntegerEntry(start, steps, 2);
  sAIDictionary->SetIntegerEntry(end, steps, 7);
  sAIDictionary->SetRealEntry(start, width, 10);
  sAIDictionary->SetRealEntry(end, width, 20);
  sAIDictionary->SetRealEntry(start, only, 1);
  // The preset 5 differs from the start's 1, so copying the start's value when the end has none
  // would show.
  sAIDictionary->SetRealEntry(out, only, 5);

  struct Case {
    double fraction;
    int32_t steps;
    double width;
  };
  // The result is fraction * start + (1 - fraction) * end, so 1 gives the start and 0 the end. At
  // 0.25 the width is 2.5 + 15 = 17.5 and the steps are 0.5 + 5.25 = 5.75, cut to 5. At 0.9 the
  // steps are 1.8 + 0.7 = 2.5, cut to 2.
  for (const Case& c : {Case{1, 2, 10}, Case{0, 7, 20}, Case{0.25, 5, 17.5}, Case{0.9, 2, 11}}) {
    // All cases write to the same output dictionary. Neighbouring cases expect different values,
    // so a skipped write would leave the previous result and fail.
    HostLiveEffectInterpParamMessage m{};
    m.startParameters = start;
    m.endParameters = end;
    m.outputParameters = out;
    // Despite its name, this field takes a fraction from 0 to 1.
    m.percent = c.fraction;
    LiveEffectInterpolation interp(m);
    interp.interpolateInteger(steps);
    interp.interpolateReal(width);
    interp.interpolateReal(only);  // the end lacks it: the output keeps its value
    int32_t s = 0;
    double w = 0, o = 0;
    sAIDictionary->GetIntegerEntry(out, steps, &s);
    sAIDictionary->GetRealEntry(out, width, &w);
    sAIDictionary->GetRealEntry(out, only, &o);
    EXPECT_EQ(s, c.steps) << c.fraction;
    EXPECT_DOUBLE_EQ(w, c.width) << c.fraction;
    EXPECT_EQ(o, 5);
  }

  // Colours: the components of the start colour's kind.
  HostDictKey colour = sAIDictionary->Key("colour");
  // Stores a colour in which only red varies. The entry is released once it is set, leaving the
  // dictionary to hold its own reference. A failed ASSERT_NE leaves just the lambda, not the test.
  auto put = [&](HostDictionaryRef d, double r) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, 0, 1};
    HostEntryRef e = sAIEntry->FromAIColor(&c);
    ASSERT_NE(e, nullptr);
    sAIDictionary->Set(d, colour, e);
    sAIEntry->Release(e);
  };
  put(start, 0.2);
  put(end, 1);
  HostLiveEffectInterpParamMessage m{};
  m.startParameters = start;
  m.endParameters = end;
  m.outputParameters = out;
  m.percent = 0.75;
  LiveEffectInterpolation(m).interpolateColor(colour);
  HostEntryRef e = nullptr;
  ASSERT_EQ(sAIDictionary->Get(out, colour, &e), 0);
  HostColor got{};
  ASSERT_EQ(sAIEntry->ToAIColor(e, &got), 0);
  sAIEntry->Release(e);
  EXPECT_EQ(got.kind, colorkind::kThree);
  // Red is 0.75 * 0.2 + 0.25 * 1 = 0.4, written here as the start plus a quarter of the way to the
  // end.
  EXPECT_DOUBLE_EQ(got.c.three.red, 0.2 + 0.25 * 0.8);
}

}  // namespace
}  // namespace pluginbase
