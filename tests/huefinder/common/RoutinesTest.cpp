// Huefinder's shared routines: scratch buffers in 64-byte steps, the spot-ink list growing
// by 8, the art-type and paint-kind masks, the flattener keys and the area-unit label.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "HuefinderFixture.h"
#include "QXDM/ADMSuites.h"
#include "huefinder/common/HuefinderRoutines.h"

namespace {

using huefinder::getScratchBuffer;

class RoutinesTest : public huefindertest::HuefinderTest {};

TEST_F(RoutinesTest, ScratchBuffersGrowInStepsOf64AndKeepTheOldBlockOnFailure) {
  void* first = getScratchBuffer(65, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(globals().scratch[0].size, 128u);
  size_t size = 0;
  ASSERT_EQ(sAIBlock->SizeOfMemoryBlock(first, &size), 0);
  EXPECT_EQ(size, 128u);
  EXPECT_EQ(getScratchBuffer(100, 0), first);
  EXPECT_EQ(globals().scratch[1].block, nullptr);  // slots are apart

  // A host that cannot resize: null, and the slot keeps its block.
  HostBlockSuite failing = *sAIBlock;
  failing.ReallocateBlock = [](void*, size_t, void**) -> HostErr { return hosterr::kOutOfMemory; };
  const HostBlockSuite* real = sAIBlock;
  sAIBlock = &failing;
  EXPECT_EQ(getScratchBuffer(129, 0), nullptr);
  sAIBlock = real;
  EXPECT_EQ(globals().scratch[0].block, first);
  EXPECT_EQ(globals().scratch[0].size, 128u);

  // A size whose rounding passes 32 bits is refused; one slot past the range too.
  EXPECT_EQ(getScratchBuffer((std::numeric_limits<uint32_t>::max)() - 10, 2), nullptr);
  EXPECT_EQ(globals().scratch[2].block, nullptr);
  EXPECT_EQ(getScratchBuffer(16, huefinder::kScratchSlots), nullptr);
}

TEST_F(RoutinesTest, SpotInksAreListedOnceAndTheNinthGrowsTheRoomTo16) {
  // Handles are only compared; these stand for nine colours.
  const auto fake = [](int i) { return reinterpret_cast<HostCustomColorHandle>(0x1000 + 16 * i); };
  for (int i = 0; i < 8; ++i) huefinder::addUniqueToList(fake(i));
  EXPECT_EQ(globals().spotInks.capacity, 8 * sizeof(void*));
  huefinder::addUniqueToList(fake(3));
  EXPECT_EQ(globals().spotInks.count, 8u);
  huefinder::addUniqueToList(fake(8));
  EXPECT_EQ(globals().spotInks.count, 9u);
  EXPECT_EQ(globals().spotInks.capacity, 16 * sizeof(void*));
  const auto inks = huefinder::spotInks();
  ASSERT_EQ(inks.size(), 9u);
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
  info.bitsPerPixel = 40;
  info.byteWidth = 20;
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
  uint16_t types = 0, kinds = 0;
  huefinder::collectArtTypeMask(group, types, kinds);
  EXPECT_EQ(types, (1u << 0) | (1u << 1) | (1u << 8));
  EXPECT_EQ(kinds, huefinder::paintkind::kImageAlpha | huefinder::paintkind::kCmykImage);
}

TEST_F(RoutinesTest, FlattenerSettingsTakeOnlyTheKeysPresent) {
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  const huefinder::FlattenerSettings before{2 | 16, 75, 300, 150};
  huefinder::FlattenerSettings s = before;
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
  EXPECT_EQ(s.flags, 8u | 16u);
  EXPECT_EQ(s.balance, 100);
  EXPECT_EQ(s.rasterResolution, 600);
  EXPECT_EQ(s.meshResolution, 150);
  sAICountedObject->Release(dict);
}

// The unit names come from the module's string list; here a stand-in lookup gives them.
TEST_F(RoutinesTest, AreaUnitLabelsAreASpaceTheUnitAndSuperscriptTwo) {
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
  EXPECT_FALSE(huefinder::areaUnitLabel(label, 16, 6));
  EXPECT_EQ(label[0], 0);
  EXPECT_FALSE(huefinder::areaUnitLabel(label, 4, 2));  // " cm²" and its terminator need 5
  admBasicSuite = saved;
}

}  // namespace
