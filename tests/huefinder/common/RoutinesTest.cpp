// Huefinder's shared routines: scratch buffers in 64-byte steps, the spot-ink list growing
// by 8, the art-type and paint-kind masks, the flattener keys and the area-unit label.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "HuefinderFixture.h"
#include "QXDM/ADMSuites.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "plugin_base/TextHelpers.h"

namespace {

using huefinder::getScratchBuffer;

class RoutinesTest : public huefindertest::HuefinderTest {};

TEST_F(RoutinesTest, ScratchBuffersGrowInStepsOf64AndKeepTheOldBlockOnFailure) {
  // 65 is one byte past the first step, so it rounds up to 2 x 64 = 128.
  void* first = getScratchBuffer(65, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(globals().scratch[0].size, 128u);
  size_t size = 0;
  // The host is asked as well, so the size noted in the slot is checked against the block that was
  // really allocated.
  ASSERT_EQ(sAIBlock->SizeOfMemoryBlock(first, &size), 0);
  EXPECT_EQ(size, 128u);
  // 100 fits in the 128 bytes already held, so the same pointer comes back. A caller that asks
  // again for a slot therefore shares its memory with the earlier one.
  EXPECT_EQ(getScratchBuffer(100, 0), first);
  EXPECT_EQ(globals().scratch[1].block, nullptr);  // slots are apart

  // A host that cannot resize: null, and the slot keeps its block.
  HostBlockSuite failing = *sAIBlock;
  failing.ReallocateBlock = [](void*, size_t, void**) -> HostErr { return hosterr::kOutOfMemory; };
  const HostBlockSuite* real = sAIBlock;
  sAIBlock = &failing;
  // 129 exceeds the 128 held, which forces a resize and so reaches the failing entry. This is an
  // EXPECT because an ASSERT would return here and leave sAIBlock pointing at a local that is
  // about to go.
  EXPECT_EQ(getScratchBuffer(129, 0), nullptr);
  sAIBlock = real;
  // The slot still owns its block after the failed resize. Had it been cleared, the memory would
  // leak, as TearDown frees what the slots point to.
  EXPECT_EQ(globals().scratch[0].block, first);
  EXPECT_EQ(globals().scratch[0].size, 128u);

  // A size whose rounding passes 32 bits is refused; one slot past the range too.
  EXPECT_EQ(getScratchBuffer((std::numeric_limits<uint32_t>::max)() - 10, 2), nullptr);
  // The request is 4294967285, and the next multiple of 64 is 4294967296, which is 2^32 and would
  // wrap to 0 in 32 bits. The refusal comes before the slot is touched.
  EXPECT_EQ(globals().scratch[2].block, nullptr);
  // Slots run from 0 to kScratchSlots - 1, so this index is the first one outside.
  EXPECT_EQ(getScratchBuffer(16, huefinder::kScratchSlots), nullptr);
}

TEST_F(RoutinesTest, SpotInksAreListedOnceAndTheNinthGrowsTheRoomTo16) {
  // Handles are only compared; these stand for nine colours.
  const auto fake = [](int i) { return reinterpret_cast<HostCustomColorHandle>(0x1000 + 16 * i); };
  // The handles start at 0x1000 and lie 16 apart, so none is null and no two are equal. Eight of
  // them fill the first step of the list exactly.
  for (int i = 0; i < 8; ++i) huefinder::addUniqueToList(fake(i));
  // Capacity is counted in bytes but count in entries, so 8 handles of 8 bytes give a capacity of
  // 64 beside a count of 8.
  EXPECT_EQ(globals().spotInks.capacity, 8 * sizeof(void*));
  // The repeat comes while the list is full, so the search for an equal handle has to precede the
  // step that adds one.
  huefinder::addUniqueToList(fake(3));
  EXPECT_EQ(globals().spotInks.count, 8u);
  huefinder::addUniqueToList(fake(8));
  EXPECT_EQ(globals().spotInks.count, 9u);
  EXPECT_EQ(globals().spotInks.capacity, 16 * sizeof(void*));
  const auto inks = huefinder::spotInks();
  ASSERT_EQ(inks.size(), 9u);
  // The order of first adding survives the move to the larger block.
  for (size_t i = 0; i < inks.size(); ++i) EXPECT_EQ(inks[i], fake(static_cast<int>(i)));
}

TEST_F(RoutinesTest, AGroupWithACmykImageWithAlphaAndAPathGivesItsMasks) {
  HostArtHandle group = nullptr, path = nullptr, raster = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path), 0);
  ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &raster), 0);
  HostRasterRecord info{};
  info.bounds = {0, 0, 4, 4};
  info.colorSpace = 18;  // CMYK with alpha
  // Five channels of 8 bits make 40 bits a pixel, and a row of 4 pixels at 5 bytes each takes 20
  // bytes.
  info.bitsPerPixel = 40;
  info.byteWidth = 20;
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
  uint16_t types = 0, kinds = 0;
  huefinder::collectArtTypeMask(group, types, kinds);
  // The group's own type is counted beside those of its two children: one bit each for group, path
  // and raster.
  EXPECT_EQ(types, (1u << 0) | (1u << 1) | (1u << 8));
  // The whole mask is compared, so this also shows that the freshly made path adds no paint kind
  // of its own.
  EXPECT_EQ(kinds, huefinder::paintkind::kImageAlpha | huefinder::paintkind::kCmykImage);
}

TEST_F(RoutinesTest, FlattenerSettingsTakeOnlyTheKeysPresent) {
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  const huefinder::FlattenerSettings before{2 | 16, 75, 300, 150};
  huefinder::FlattenerSettings s = before;
  // The dictionary is still empty here, so each field must come back as it went in. The caller's
  // values serve as the defaults.
  huefinder::readFlattenerSettings(dict, s);
  EXPECT_EQ(s.flags, before.flags);
  EXPECT_EQ(s.balance, before.balance);
  EXPECT_EQ(s.rasterResolution, before.rasterResolution);
  EXPECT_EQ(s.meshResolution, before.meshResolution);
  const auto key = [](const char* k) { return sAIDictionary->Key(k); };
  sAIDictionary->SetRealEntry(dict, key("AI9 Output Rasterization Resolution"), 600);
  sAIDictionary->SetIntegerEntry(dict, key("AI10 flattener raster-vector balance"), 100);
  sAIDictionary->SetBooleanEntry(dict, key("AI10 flattener outline text"), 0);
  sAIDictionary->SetBooleanEntry(dict, key("AI10 flattener clip complex regions"), 1);
  huefinder::readFlattenerSettings(dict, s);
  // The flags began as 2 | 16. Outline text stored as 0 clears the 2, clip complex regions stored
  // as 1 sets the 8, and the 16 stays because its key is absent.
  EXPECT_EQ(s.flags, 8u | 16u);
  EXPECT_EQ(s.balance, 100);
  EXPECT_EQ(s.rasterResolution, 600);
  EXPECT_EQ(s.meshResolution, 150);
  // The other two flags and the mesh resolution, each from its own key.
  sAIDictionary->SetBooleanEntry(dict, key("AI10 flattener preserve overprints"), 0);
  sAIDictionary->SetBooleanEntry(dict, key("AI10 flattener outline strokes"), 1);
  sAIDictionary->SetRealEntry(dict, key("AI9 Mesh Rasterization Resolution"), 200);
  huefinder::readFlattenerSettings(dict, s);
  // This read starts from 8 | 16 left by the last one: preserve overprints off clears the 16 and
  // outline strokes on sets the 4.
  EXPECT_EQ(s.flags, 8u | 4u);
  EXPECT_EQ(s.meshResolution, 200);
  // Stored values out of reason: a resolution that is not a finite positive number is not
  // taken; the balance is kept within 0..100 before it is narrowed.
  struct Stored {
    double resolution;
    int32_t balance;
    double wantResolution;
    int16_t wantBalance;
  };
  // 65536 + 50 shows why the order matters: narrowed to 16 bits first it would become 50 and pass
  // as a valid balance, whereas limiting first gives 100. The last case pairs a refused resolution
  // with a good balance of 40, so one bad key must not block another.
  for (const Stored& c : {Stored{std::numeric_limits<double>::quiet_NaN(), 70000, 600, 100},
                          Stored{std::numeric_limits<double>::infinity(), -5, 600, 0},
                          Stored{-72, 65536 + 50, 600, 100}, Stored{0, 40, 600, 40}}) {
    // A fresh copy for each case, so a refused resolution falls back to the 600 and 200 read above
    // and not to a result of the case before.
    huefinder::FlattenerSettings t = s;
    sAIDictionary->SetRealEntry(dict, key("AI9 Output Rasterization Resolution"), c.resolution);
    sAIDictionary->SetRealEntry(dict, key("AI9 Mesh Rasterization Resolution"), c.resolution);
    sAIDictionary->SetIntegerEntry(dict, key("AI10 flattener raster-vector balance"), c.balance);
    huefinder::readFlattenerSettings(dict, t);
    EXPECT_EQ(t.rasterResolution, c.wantResolution) << c.resolution;
    EXPECT_EQ(t.meshResolution, 200) << c.resolution;
    EXPECT_EQ(t.balance, c.wantBalance) << c.balance;
  }
  sAICountedObject->Release(dict);
}

// The unit names come from the module's string list; here a stand-in lookup gives them.
TEST_F(RoutinesTest, AreaUnitLabelsAreASpaceTheUnitAndSuperscriptTwo) {
  // The entries not filled in are null, so the label routine can be run here just as long as it
  // calls nothing but GetIndexString.
  static ADMBasicSuite lookup{};
  lookup.GetIndexString = [](HostPluginRef, int32_t list, int32_t index, char* buffer,
                             int32_t capacity) -> ADMErr {
    static const char* const kUnits[] = {"", "m", "cm", "mm", "ft", "in"};
    if (list != 12150 || index < 1 || index > 5 || capacity < 3) return 1;
    std::snprintf(buffer, static_cast<size_t>(capacity), "%s", kUnits[index]);
    return 0;
  };
  ADMBasicSuite* saved = admBasicSuite;
  admBasicSuite = &lookup;
  char16_t label[16] = {};
  struct Case {
    int unit;
    std::u16string want;
  };
  for (const Case& c : {Case{1, u" m\u00B2"}, Case{2, u" cm\u00B2"}, Case{5, u" in\u00B2"}}) {
    ASSERT_TRUE(huefinder::areaUnitLabel(label, 16, c.unit)) << c.unit;
    EXPECT_EQ(std::u16string(label), c.want);
  }
  // Unit 6 makes the lookup fail. The label still holds the inch text from the loop, so the next
  // check proves that a failure empties the buffer.
  EXPECT_FALSE(huefinder::areaUnitLabel(label, 16, 6));
  EXPECT_EQ(label[0], 0);
  EXPECT_FALSE(huefinder::areaUnitLabel(label, 4, 2));  // " cm²" and its terminator need 5
  admBasicSuite = saved;
}

// Custom colours of the three kinds the walk tells apart, made in the test's document.
HostCustomColorHandle newCustom(const char16_t* name, uint32_t flags) {
  const HostCustomColor def{hostpaint::kCustomFourColor, flags, {0.1, 0.7, 0.9, 0}};
  HostCustomColorHandle c = nullptr;
  const pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
  // An EXPECT, since ASSERT macros return without a value and cannot stand in a function that
  // returns a handle. On failure the caller gets null.
  EXPECT_EQ(sAICustomColor->NewCustomColor(&def, text.get(), &c), 0);
  return c;
}

HostColor customPaint(HostCustomColorHandle c) {
  HostColor color{colorkind::kCustom, {}};
  color.c.custom = {c, 0};
  return color;
}

TEST_F(RoutinesTest, TheColourWalkCountsEachKindAndListsSpotInksOnce) {
  namespace pk = huefinder::paintkind;
  const HostCustomColorHandle spot = newCustom(u"Signal", hostpaint::kSpotColor);
  const HostCustomColorHandle reg = newCustom(u"Marks", hostpaint::kRegistrationColor);
  const HostCustomColorHandle global = newCustom(u"House", 0);
  HostColor gray{colorkind::kGray, {}}, cmyk{colorkind::kFour, {}}, rgb{colorkind::kThree, {}};
  HostColor none{colorkind::kNone, {}};
  struct Case {
    HostColor color;
    uint16_t want;
  };
  // The last three share one colour kind and differ in the flags of their custom colour, so the
  // walk has to look up the definition to tell them apart.
  const Case cases[] = {{gray, pk::kGray},
                        {cmyk, pk::kCmyk},
                        {rgb, pk::kRgb},
                        {none, 0},
                        {customPaint(spot), pk::kSpot},
                        {customPaint(reg), pk::kRegistration},
                        {customPaint(global), pk::kGlobalProcess}};
  for (const Case& c : cases) {
    uint16_t kinds = 0;
    huefinder::artTypeBitsForEffect(c.color, kinds);
    EXPECT_EQ(kinds, c.want) << c.color.kind;
  }
  uint16_t kinds = 0;
  // The loop has already listed this colour once. A second walk over it must add nothing, and a
  // walk of a single colour does not empty the list.
  huefinder::artTypeBitsForEffect(customPaint(spot), kinds);
  const auto inks = huefinder::spotInks();
  ASSERT_EQ(inks.size(), 1u);  // the spot colour, once; the others are not inks
  EXPECT_EQ(inks[0], spot);

  // A gradient is entered: its stops count as the host keeps them.
  HostGradientHandle gradient = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&gradient), 0);
  // The expected mask is gathered from the stops the host gives a new gradient, so the test does
  // not depend on what their colours are.
  uint16_t fromStops = 0;
  for (int16_t i = 0; i < 2; ++i) {
    HostGradientStop stop{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(gradient, i, &stop), 0);
    huefinder::artTypeBitsForEffect(stop.color, fromStops);
  }
  HostColor ramp{colorkind::kGradient, {}};
  ramp.c.gradient.gradient = gradient;
  kinds = 0;
  huefinder::artTypeBitsForEffect(ramp, kinds);
  // Without this check, two empty masks would compare equal and the test would pass although no
  // stop had been counted.
  EXPECT_NE(fromStops, 0);
  EXPECT_EQ(kinds, fromStops);
}

TEST_F(RoutinesTest, TextRunsAddTheirFillAndStrokePaintAndOverprints) {
  namespace pk = huefinder::paintkind;
  const HostCustomColorHandle spot = newCustom(u"Signal", hostpaint::kSpotColor);
  HostArtHandle frame = nullptr;
  ASSERT_EQ(
      qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {20, 100}, &frame),
      0);
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->GetATETextRange(frame, &range), 0);
  const auto* ranges = huefinder::sHuefinderTextRange;
  const auto* cf = huefinder::sHuefinderCharFeatures;
  // The eight characters split into two half-open ranges, 0 to 4 and 4 to 8.
  ASSERT_EQ(ranges->InsertAfter(range, u"Spotgrey", 8), 0);
  // "Spot": spot fill, overprinting; "grey": grey fill, RGB stroke without overprint.
  const auto paint = [](const HostColor& color) {
    HostATEApplicationPaintRef p = nullptr;
    EXPECT_EQ(huefinder::sHuefinderTextPaint->GetATEApplicationPaint(&color, &p), 0);
    return p;
  };
  HostATEApplicationPaintRef spotPaint = paint(customPaint(spot));
  HostATEApplicationPaintRef greyPaint = paint({colorkind::kGray, {}});
  HostColor red{colorkind::kThree, {}};
  red.c.three = {1, 0, 0};
  HostATEApplicationPaintRef redPaint = paint(red);
  HostATECharFeaturesRef first = nullptr, second = nullptr;
  ASSERT_EQ(cf->Initialize(&first), 0);
  ASSERT_EQ(cf->SetFillColor(first, spotPaint), 0);
  ASSERT_EQ(cf->SetFillOverPrint(first, 1), 0);
  // With the stroke off in the first half, the RGB kind expected below has to come from the second
  // half.
  ASSERT_EQ(cf->SetStroke(first, 0), 0);
  // SetRange moves the same range object, so the features that follow apply to these four
  // characters alone. The range must be widened again before the whole text is walked.
  ASSERT_EQ(ranges->SetRange(range, 0, 4), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(range, first), 0);
  ASSERT_EQ(cf->Initialize(&second), 0);
  ASSERT_EQ(cf->SetFillColor(second, greyPaint), 0);
  ASSERT_EQ(cf->SetStrokeColor(second, redPaint), 0);
  ASSERT_EQ(cf->SetStrokeOverPrint(second, 0), 0);
  ASSERT_EQ(ranges->SetRange(range, 4, 8), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(range, second), 0);
  // The references made above are dropped once the features are applied. The walk below still has
  // to find the paints, now from the text itself.
  for (auto f : {first, second}) cf->Release(f);
  for (auto p : {spotPaint, greyPaint, redPaint}) huefinder::sHuefinderApplicationPaint->Release(p);

  // A colour listed before is gone: the list is emptied first.
  huefinder::addUniqueToList(reinterpret_cast<HostCustomColorHandle>(0x1000));
  ASSERT_EQ(ranges->SetRange(range, 0, 8), 0);
  uint16_t types = 0, kinds = 0;
  huefinder::collectTextPaintKinds(range, types, kinds);
  // Just these four bits are compared, so other kinds that the text may carry do not decide the
  // result.
  EXPECT_EQ(kinds & (pk::kSpot | pk::kGray | pk::kRgb | pk::kTextFillOverprint),
            pk::kSpot | pk::kGray | pk::kRgb | pk::kTextFillOverprint);
  EXPECT_EQ(kinds & pk::kTextStrokeOverprint, 0);
  const auto inks = huefinder::spotInks();
  ASSERT_EQ(inks.size(), 1u);
  EXPECT_EQ(inks[0], spot);
  // The grey part alone: neither the spot nor the fill overprint.
  ASSERT_EQ(ranges->SetRange(range, 4, 8), 0);
  // The kinds are cleared by hand, while the spot-ink list needs no such step because the text
  // walk empties it.
  kinds = 0;
  huefinder::collectTextPaintKinds(range, types, kinds);
  EXPECT_EQ(kinds & (pk::kSpot | pk::kTextFillOverprint), 0);
  EXPECT_NE(kinds & pk::kRgb, 0);
  // The walk before this one listed the spot colour, so an empty list shows that the clearing
  // happens even when no new ink is found.
  EXPECT_TRUE(huefinder::spotInks().empty());
  ranges->Release(range);
}

TEST_F(RoutinesTest, ForeignObjectsBecomeOrdinaryArtInsideGroupsToo) {
  HostArtHandle group = nullptr, path = nullptr, inner = nullptr, top = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path), 0);
  // Made after the path and placed on top, so it comes first when the children are read.
  ASSERT_EQ(sAIArt->NewArt(14, hostart::kPlaceInsideOnTop, group, &inner), 0);
  ASSERT_EQ(sAIArt->NewArt(14, hostart::kPlaceAboveAll, nullptr, &top), 0);
  const auto childTypes = [](HostArtHandle parent) {
    std::vector<int16_t> types;
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(parent, &child);
    // GetArtSibling overwrites child with the next handle, and a null one ends the walk.
    for (; child != nullptr; sAIArt->GetArtSibling(child, &child)) {
      int16_t t = 0;
      sAIArt->GetArtType(child, &t);
      types.push_back(t);
    }
    return types;
  };
  ASSERT_EQ(childTypes(group), (std::vector<int16_t>{14, 2}));
  // Without the conversion suite nothing changes.
  const HostFOConversionSuite* fo = huefinder::sHuefinderFOConversion;
  // Set to null for a single call, then restored, since the conversions below need the suite.
  huefinder::sHuefinderFOConversion = nullptr;
  huefinder::convertForeignObjects(group, 1);
  huefinder::sHuefinderFOConversion = fo;
  EXPECT_EQ(childTypes(group), (std::vector<int16_t>{14, 2}));

  huefinder::convertForeignObjects(group, 1);
  EXPECT_EQ(childTypes(group), (std::vector<int16_t>{1, 2}));  // in the foreign object's place
  huefinder::convertForeignObjects(path, 1);  // other art is left alone
  // The path's own handle stays valid, so art of another type is not rebuilt.
  EXPECT_EQ(sAIArt->ValidArt(path, 0), 1);
  huefinder::convertForeignObjects(top, 1);
  // Conversion replaces the object, so a handle to foreign art is dead afterwards and a caller
  // must not go on using it.
  EXPECT_EQ(sAIArt->ValidArt(top, 0), 0);
}

}  // namespace
