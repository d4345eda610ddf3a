// SSwapChannels: the "Swap" block byte for byte, its dictionary, action and stream forms,
// the refusals of broken blocks, and the normalisation of the targets.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/BinaryStream.h"

namespace {

using huefinder::SpotRow;
using huefinder::SSwapChannels;
using qxadjust::AdjustmentColorRecord;
namespace target = huefinder::swaptarget;

// The code a malformed or truncated block is refused with. A block of a foreign version answers
// "VERS" instead, so the two failures stay distinguishable to a caller.
constexpr int32_t kInvalid = hostCode("INVD");

// Builds an unlinked CMYK spot record in which only cyan varies, so cyan identifies the record
// after a round trip. The name is copied without a terminator: it must be shorter than the
// record's name array, and the rest of that array has to be zero already for the name to read
// back.
AdjustmentColorRecord spot(const char16_t* name, double cyan) {
  AdjustmentColorRecord r;
  r.color.kind = colorkind::kFour;
  r.color.c.four = {cyan, 0.5, 0.25, 0};
  r.flags = qxadjust::colorflag::kSpot;
  std::char_traits<char16_t>::copy(r.name, name, std::char_traits<char16_t>::length(name));
  return r;
}

// Two objects over the same shared adjustment context: a is filled and written, b reads the
// result. Keeping them apart means a value found in b can only have come through the form under
// test or from b's own reset.
class SwapChannelsTest : public huefindertest::HuefinderTest {
 protected:
  void SetUp() override {
    HuefinderTest::SetUp();
    // The lists must be initialised before the reset, because parametersChanged(true) also empties
    // them. It leaves the process targets at 0, 1, 2, 3 and the alpha target at 10.
    for (SSwapChannels* s : {&a, &b}) {
      s->initLists();
      s->parametersChanged(true);
    }
  }
  void TearDown() override {
    // The lists are given back before the base class ends its part, while the host they were
    // allocated from is still there.
    a.freeLists();
    b.freeLists();
    HuefinderTest::TearDown();
  }
  // a with two spot colours, two rows and every field away from its reset value.
  void populate() {
    // Colours go in before rows because a row names its colour by position: row {0, colour(1)}
    // sends "Spot A" to "Spot B", and row {1, kRemove} drops "Spot B".
    ASSERT_TRUE(a.addColour(spot(u"Spot A", 0.75)));
    AdjustmentColorRecord linked = spot(u"Spot B", 0.125);
    // The address of a local stands in for a handle, so it must never be followed, and it dangles
    // once this function returns. After populate() only b, which rebuilt its records from written
    // data, may be validated.
    linked.customColor = reinterpret_cast<HostCustomColorHandle>(&linked);  // never stored
    ASSERT_TRUE(a.addColour(linked));
    ASSERT_TRUE(a.addSpotRow({0, target::colour(1)}));
    ASSERT_TRUE(a.addSpotRow({1, target::kRemove}));
    // Cyan and magenta are swapped, yellow keeps its channel and black becomes a copy of the first
    // spot colour. This puts a plain channel, an unchanged one and a copy code through every
    // written form.
    const int16_t targets[4] = {1, 0, 2, target::copyOfColour(0)};
    std::memcpy(a.processTarget, targets, sizeof targets);
    a.alphaTarget = target::kCopyProcess;
    a.invertAlpha = 1;
    a.overprintOverlays = 1;
    // The dictionary and action tests check this option themselves. The shared comparison leaves
    // it out, as it does the two flags above.
    a.options.embedLinked = 1;
  }
  // Compares b with literal values rather than with a, so a writer that altered a while writing
  // could not hide the change.
  void expectSameAsPopulated() {
    EXPECT_EQ(std::vector<int16_t>(b.processTarget, b.processTarget + 4),
              (std::vector<int16_t>{1, 0, 2, target::copyOfColour(0)}));
    EXPECT_EQ(b.alphaTarget, target::kCopyProcess);
    ASSERT_EQ(b.colours().size(), 2u);
    ASSERT_EQ(b.spotRows().size(), 2u);
    EXPECT_EQ(b.spotRows()[0].target, target::colour(1));
    EXPECT_EQ(b.spotRows()[1].target, target::kRemove);
    EXPECT_EQ(std::u16string(b.colours()[1].name), u"Spot B");
    // 0.75 and 0.125 have exact binary forms, so exact comparison holds even if the stored record
    // uses a narrower floating type.
    EXPECT_EQ(b.colours()[0].color.c.four.cyan, 0.75);
    EXPECT_EQ(b.colours()[1].color.c.four.cyan, 0.125);
    // The link of another run is never kept; the name stands for the colour.
    EXPECT_EQ(b.colours()[1].customColor, nullptr);
    // populate() sets only kSpot, so this flag is added on the way through the block. It marks a
    // record whose colour has to be looked up by name.
    EXPECT_TRUE(b.colours()[1].flags & qxadjust::colorflag::kNamedCustom);
  }
  // swapBlockSize() has to agree with what writeSwapBlock() produces, since the buffer is sized
  // from it beforehand. The memory object writes straight into the vector, which stays the owner.
  // EXPECT is used because ASSERT cannot appear in a function that returns a value.
  std::vector<uint8_t> blockOf(const SSwapChannels& s) {
    std::vector<uint8_t> bytes(s.swapBlockSize());
    qxartkit::PMemory out;
    out.attach(bytes.data(), bytes.size());
    EXPECT_EQ(s.writeSwapBlock(out), 0);
    return bytes;
  }
  // Reads into b through a private copy, because attach() wants writable storage and the callers'
  // blocks are const and reused. An empty vector gives a stream of length zero, which is the
  // "nothing" case below.
  int32_t readBlock(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> copy = bytes;
    qxartkit::PMemory in;
    in.attach(copy.data(), copy.size());
    return b.readSwapBlock(in);
  }

  SSwapChannels a{huefinder::context().adjust};
  SSwapChannels b{huefinder::context().adjust};
};

TEST_F(SwapChannelsTest, AFreshObjectWritesSixteenExactBytesAndReadsBackItsResetValues) {
  const std::vector<uint8_t> bytes = blockOf(a);
  // Big-endian 16-bit values in order: version 1, the process targets 0, 1, 2, 3, a colour count
  // of 0, a row count of 0 and the alpha target 10. That is eight values of two bytes, hence 16.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 10}));
  // b is moved off its reset values first; otherwise the checks would pass even if the read stored
  // nothing.
  b.processTarget[0] = 3;
  b.alphaTarget = 5;
  ASSERT_EQ(readBlock(bytes), 0);
  EXPECT_EQ(std::vector<int16_t>(b.processTarget, b.processTarget + 4),
            (std::vector<int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(b.alphaTarget, 10);
  EXPECT_TRUE(b.colours().empty());
  EXPECT_TRUE(b.spotRows().empty());
}

TEST_F(SwapChannelsTest, DictionaryRoundTripKeepsEveryField) {
  populate();
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  ASSERT_EQ(a.writeDictionary(dict), 0);
  // The binary entry holds exactly the block.
  size_t size = 0;
  // With a null buffer the call only reports the entry's size, which is all that is needed here.
  ASSERT_EQ(sAIDictionary->GetBinaryEntry(dict, sAIDictionary->Key("Swap"), nullptr, &size), 0);
  // The 16 fixed bytes, two colour records, and two rows of four bytes each: a 16-bit colour index
  // and a 16-bit target.
  EXPECT_EQ(size, 16 + 2 * qxadjust::kColorRecordStreamBytes + 2 * 4);
  ASSERT_EQ(b.readDictionary(dict), 0);
  expectSameAsPopulated();
  EXPECT_EQ(b.invertAlpha, 1);
  EXPECT_EQ(b.overprintOverlays, 1);
  EXPECT_EQ(b.options.embedLinked, 1);
  sAICountedObject->Release(dict);
}

TEST_F(SwapChannelsTest, ADictionaryWithoutSwapKeepsTheTargets) {
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  ASSERT_EQ(sAIDictionary->SetBooleanEntry(dict, sAIDictionary->Key("InvertAlpha"), 1), 0);
  // Both values differ from the reset ones, so the test would notice a reader that reset the
  // targets when the block entry is absent as well as one that failed outright. The flag is a
  // separate entry and is still taken.
  b.processTarget[0] = 2;
  b.alphaTarget = 1024;
  ASSERT_EQ(b.readDictionary(dict), 0);
  EXPECT_EQ(b.processTarget[0], 2);
  EXPECT_EQ(b.alphaTarget, 1024);
  EXPECT_EQ(b.invertAlpha, 1);
  sAICountedObject->Release(dict);
}

TEST_F(SwapChannelsTest, ActionRawDataRoundTripKeepsEveryField) {
  populate();
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  uint32_t type = 0;
  // The whole block travels as one raw data value under a single key, so the action form shares
  // the block's layout and its checks.
  ASSERT_EQ(sAIActionManager->GetValueType(value, huefinder::kSwapKey, &type), 0);
  EXPECT_EQ(type, kHostActionRawData);
  ASSERT_EQ(b.readActionParams(value), 0);
  expectSameAsPopulated();
  EXPECT_EQ(b.options.embedLinked, 1);
  sAIActionManager->DeleteActionParamValue(value);
}

TEST_F(SwapChannelsTest, StreamFormIsTheBlockThenTwoNativeOrderFlags) {
  populate();
  // The extra 8 bytes are two 32-bit flags, invertAlpha and overprintOverlays, which the block
  // itself does not hold.
  std::vector<uint8_t> bytes(a.swapBlockSize() + 8);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  // The position has to land exactly at the end: a lower value would mean the size was overstated,
  // and whatever follows in a real stream would be read from the wrong place.
  EXPECT_EQ(out.position(), bytes.size());
  // Comparing with the memory of a native int32_t pins the flags to the machine's byte order,
  // unlike the big-endian block before them.
  const int32_t one = 1;
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 8, &one, 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 4, &one, 4), 0);
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  ASSERT_EQ(b.readStream(in), 0);
  expectSameAsPopulated();
  EXPECT_EQ(b.invertAlpha, 1);
  EXPECT_EQ(b.overprintOverlays, 1);
}

TEST_F(SwapChannelsTest, BrokenBlocksAreRefusedBeforeAnyListGrows) {
  populate();
  const std::vector<uint8_t> good = blockOf(a);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  // The counts at the front still announce two colours and two rows, but the data ends inside a
  // record. The announced sizes must therefore be compared with the bytes left.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
  std::vector<uint8_t> oldVersion = good;
  // Byte 1 is the low half of the version, so it becomes 0 while everything else stays valid. The
  // refusal can then only come from the version check.
  oldVersion[1] = 0;
  // The colour count is 0x7fff, or 32767, in a block of 16 bytes.
  std::vector<uint8_t> tooMany = {0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0x7f, 0xff, 0, 0, 0, 10};
  // The row count is 0x4000, or 16384. At four bytes a row that is 65536 bytes, which would wrap
  // to 0 in 16-bit arithmetic and pass, so the size has to be computed in a wider type.
  std::vector<uint8_t> tooManyRows = {0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0x40, 0, 0, 10};
  const Case cases[] = {
      {"cut in a colour record", cut, kInvalid},
      {"version 0", oldVersion, hostCode("VERS")},
      {"more colours than the block holds", tooMany, kInvalid},
      {"more rows than the block holds", tooManyRows, kInvalid},
      {"nothing", {}, kInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capacity starts at 0 for each case, so a capacity of 0 afterwards shows that the block was
    // refused before anything was allocated, not merely emptied again.
    b.freeLists();
    EXPECT_EQ(readBlock(c.bytes), c.result);
    EXPECT_EQ(b.listCapacity(), 0u);
  }
  // Without the block suite the lists cannot grow.
  const HostBlockSuite* blocks = sAIBlock;
  // The block is a good one here, so the read passes the format checks and fails only when a list
  // has to grow. The expectations that follow do not abort the test, so the suite pointer is put
  // back in every outcome; TearDown relies on it.
  sAIBlock = nullptr;
  b.freeLists();
  EXPECT_EQ(readBlock(good), hosterr::kOutOfMemory);
  sAIBlock = blocks;
}

TEST_F(SwapChannelsTest, CountsOfZeroOrLessKeepTheListsAndRowsAreCutToTheColours) {
  ASSERT_TRUE(b.addColour(spot(u"Kept", 0.5)));
  ASSERT_TRUE(b.addSpotRow({0, target::kRemove}));
  // Negative counts: nothing read, the lists stay.
  ASSERT_EQ(readBlock({0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0xff, 0xff, 0xff, 0xfe, 0, 10}), 0);
  EXPECT_EQ(b.colours().size(), 1u);
  EXPECT_EQ(b.spotRows().size(), 1u);
  // Three rows over one colour: one row kept, the alpha target after them still read.
  ASSERT_EQ(readBlock({0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0,    0,    0, 3,
                       0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0xff, 0xff, 4, 0}),
            0);
  ASSERT_EQ(b.spotRows().size(), 1u);
  EXPECT_EQ(b.spotRows()[0].target, target::kRemove);
  EXPECT_EQ(b.alphaTarget, 1024);
}

// The normalisation's cases, each from a reset object with three spot colours.
TEST_F(SwapChannelsTest, ValidationSettlesTheTargetsAsItsStepsSay) {
  // One start state and the state expected after validateParameters(). In these numbers 0 to 3 are
  // the process channels, 5 removes, 10 is the alpha's own target, 1024 + n copies process channel
  // n and 1034 copies the alpha.
  struct Case {
    const char* name;
    // Selects the document colour model, which decides whether black can be a target or a source.
    // In RGB 3 and 1027 turn into 5, yet a black row that still names itself keeps its 3.
    bool rgb;
    int16_t process[4];
    // Rows may repeat a colour, and there may be more of them than colours: the case with five
    // rows over three colours keeps all five. Validation deletes only rows whose colour index lies
    // past the list.
    std::vector<SpotRow> rows;
    int16_t alpha;
    int16_t wantProcess[4];
    std::vector<SpotRow> wantRows;
    int16_t wantAlpha;
  };
  // Process rows must not merge two channels. {1, 1, 2, 3} sends cyan to magenta while magenta
  // stays, so cyan becomes 5; {1, 0, 2, 3} is a swap and stays. An unusable target falls back
  // differently by row: process rows and the alpha get 5, while a spot row naming a colour past
  // the list gets its own colour back.
  const Case cases[] = {
      {"RGB: black row is removed, a copy of black too",
       true,
       {3, 1027, 2, 1},
       {},
       10,
       {5, 5, 2, 5},
       {},
       10},
      {"CMYK keeps a copy of black", false, {1027, 1, 2, 3}, {}, 10, {1027, 1, 2, 3}, {}, 10},
      {"a row past the colour list is deleted",
       false,
       {0, 1, 2, 3},
       {{5, target::kRemove}, {1, target::kRemove}},
       10,
       {0, 1, 2, 3},
       {{1, target::kRemove}},
       10},
      {"colour 7 of 3 becomes the row's own code",
       false,
       {0, 1, 2, 3},
       {{2, target::colour(7)}, {0, target::copyOfColour(9)}},
       10,
       {0, 1, 2, 3},
       {{2, target::colour(2)}, {0, target::colour(0)}},
       10},
      {"Cyan to Magenta while Magenta keeps its own",
       false,
       {1, 1, 2, 3},
       {},
       10,
       {5, 1, 2, 3},
       {},
       10},
      {"Cyan and Magenta swapped", false, {1, 0, 2, 3}, {}, 10, {1, 0, 2, 3}, {}, 10},
      {"alpha copy of the alpha is removed", false, {0, 1, 2, 3}, {}, 1034, {0, 1, 2, 3}, {}, 5},
      {"alpha copy of Cyan stays", false, {0, 1, 2, 3}, {}, 1024, {0, 1, 2, 3}, {}, 1024},
      {"RGB: alpha copy of black is removed", true, {0, 1, 2, 3}, {}, 1027, {0, 1, 2, 3}, {}, 5},
      {"process rows: colour past the list, new colour, process equivalent",
       false,
       {target::colour(3), 7, 6, 3},
       {},
       10,
       {5, 5, 5, 3},
       {},
       10},
      {"spot rows: 4 and 1023 own, 3 removed in RGB, copies kept",
       true,
       {0, 1, 2, 3},
       {{0, 4}, {1, 1023}, {2, 3}, {0, 1034}, {1, 1028}},
       10,
       {0, 1, 2, 3},
       {{0, target::colour(0)}, {1, target::colour(1)}, {2, 5}, {0, 1034}, {1, 5}},
       10},
      {"flags clamped", false, {0, 1, 2, 3}, {}, 10, {0, 1, 2, 3}, {}, 10},
      // A channel moved into one whose own ink becomes a copy: removed, for a copy of a
      // process channel and for a copy of a spot row alike.
      {"Cyan to Magenta while Magenta copies Yellow",
       false,
       {1, 1026, 2, 3},
       {},
       10,
       {5, 1026, 2, 3},
       {},
       10},
      {"Yellow to Black while Black copies a spot row",
       false,
       {0, 1, 3, target::copyOfColour(1)},
       {},
       10,
       {0, 1, 5, target::copyOfColour(1)},
       {},
       10},
      {"process rows: colours of the list kept",
       false,
       {target::colour(2), target::copyOfColour(0), 2, 3},
       {},
       10,
       {target::colour(2), target::copyOfColour(0), 2, 3},
       {},
       10},
      {"alpha: a colour past the list removed",
       false,
       {0, 1, 2, 3},
       {},
       target::colour(3),
       {0, 1, 2, 3},
       {},
       5},
      {"alpha: a colour of the list and a process channel kept",
       false,
       {0, 1, 2, 3},
       {},
       target::colour(2),
       {0, 1, 2, 3},
       {},
       target::colour(2)},
      {"alpha: a process channel kept", true, {0, 1, 2, 3}, {}, 2, {0, 1, 2, 3}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a previous case left behind goes first; its rows would otherwise be validated
    // along with the new ones.
    b.freeLists();
    b.parametersChanged(true);
    // The model lives in the shared context, which b consults when it validates, so it is set anew
    // for each case and before the call.
    huefinder::context().adjust.documentColorModel =
        c.rgb ? qxadjust::DocumentColorModel::Rgb : qxadjust::DocumentColorModel::Cmyk;
    for (const char16_t* name : {u"One", u"Two", u"Three"}) ASSERT_TRUE(b.addColour(spot(name, 0)));
    std::memcpy(b.processTarget, c.process, sizeof c.process);
    // addSpotRow() accepts a row naming colour 5 of 3. Checking the index is left to validation,
    // which is what makes the deletion case possible.
    for (const SpotRow& r : c.rows) ASSERT_TRUE(b.addSpotRow(r));
    b.alphaTarget = c.alpha;
    // Both flags are driven out of range in every case, one below and one above: -4 has to become
    // 0 and 9 has to become 1.
    b.invertAlpha = -4;
    b.overprintOverlays = 9;
    ASSERT_EQ(b.validateParameters(), 0);
    EXPECT_EQ(std::vector<int16_t>(b.processTarget, b.processTarget + 4),
              std::vector<int16_t>(c.wantProcess, c.wantProcess + 4));
    ASSERT_EQ(b.spotRows().size(), c.wantRows.size());
    for (size_t i = 0; i < c.wantRows.size(); ++i) {
      EXPECT_EQ(b.spotRows()[i].colour, c.wantRows[i].colour) << i;
      EXPECT_EQ(b.spotRows()[i].target, c.wantRows[i].target) << i;
    }
    EXPECT_EQ(b.alphaTarget, c.wantAlpha);
    EXPECT_EQ(b.invertAlpha, 0);
    EXPECT_EQ(b.overprintOverlays, 1);
  }
}

TEST_F(SwapChannelsTest, AColourReadFromABlockIsLinkedByNameOnlyToTheDocumentsColour) {
  // The document gets only one of the two populated names, so the same validation shows both
  // outcomes: a match that is linked and a miss that stays null without an error.
  const HostCustomColor definition{
      hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.1, 0.2, 0.3, 0}};
  HostCustomColorHandle spotB = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(
                &definition, pluginbase::HostString::fromUTF16(u"Spot B").get(), &spotB),
            0);
  populate();
  // Going through the block is what discards the false handle in a's second record. b then holds
  // only the name, and validation looks that up in the document.
  ASSERT_EQ(readBlock(blockOf(a)), 0);
  ASSERT_EQ(b.validateParameters(), 0);
  EXPECT_EQ(b.colours()[1].customColor, spotB);
  EXPECT_EQ(b.colours()[0].customColor, nullptr);  // no "Spot A" in the document
}

TEST_F(SwapChannelsTest, ResetWithoutClearingPutsEverySpotRowBackToItsColour) {
  populate();
  // With false the lists survive and only the targets go back: row 0 from colour(1) to colour(0),
  // row 1 from removal to colour(1). With true, further down, both lists are emptied as well.
  a.parametersChanged(false);
  ASSERT_EQ(a.spotRows().size(), 2u);
  EXPECT_EQ(a.spotRows()[0].target, target::colour(0));
  EXPECT_EQ(a.spotRows()[1].target, target::colour(1));
  EXPECT_EQ(std::vector<int16_t>(a.processTarget, a.processTarget + 4),
            (std::vector<int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(a.alphaTarget, 10);
  a.parametersChanged(true);
  EXPECT_TRUE(a.spotRows().empty());
  EXPECT_TRUE(a.colours().empty());
}

// The image alpha's target as a document brings it: through the dictionary, then validated.
TEST_F(SwapChannelsTest, AnAlphaTargetFromADictionaryIsSettledOnValidation) {
  struct Case {
    int16_t stored;
    int16_t want;
  };
  // b's colour list is empty here, so colour(0) refers to nothing and is removed, although the
  // same kind of code is kept when the colour is listed. 1027 survives because the document is not
  // RGB.
  for (const Case& c : {Case{1034, 5}, Case{1024, 1024}, Case{1027, 1027}, Case{1040, 5},
                        Case{target::colour(0), 5}, Case{2, 2}}) {
    SCOPED_TRACE(c.stored);
    a.alphaTarget = c.stored;
    HostDictionaryRef dict = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
    ASSERT_EQ(a.writeDictionary(dict), 0);
    // Clears what the previous case left in b, so that each stored value is settled from the reset
    // state.
    b.parametersChanged(true);
    ASSERT_EQ(b.readDictionary(dict), 0);
    // Reading does not judge the value. Settling it depends on the colour list and the document's
    // model, so it waits for validation.
    EXPECT_EQ(b.alphaTarget, c.stored);  // read as stored
    ASSERT_EQ(b.validateParameters(), 0);
    EXPECT_EQ(b.alphaTarget, c.want);
    sAICountedObject->Release(dict);
  }
}

// Adds a spot colour to the document and returns its handle, or null after a recorded failure. The
// values are read according to the kind: four inks for a CMYK colour, or L, a and b with the last
// one unused for Lab.
HostCustomColorHandle newSpot(const char16_t* name, int32_t kind, std::array<double, 4> values) {
  const HostCustomColor definition{
      kind, hostpaint::kSpotColor, {values[0], values[1], values[2], values[3]}};
  HostCustomColorHandle c = nullptr;
  EXPECT_EQ(sAICustomColor->NewCustomColor(&definition,
                                           pluginbase::HostString::fromUTF16(name).get(), &c),
            0);
  return c;
}

// A linked record follows its colour: new values and a new name on validation; a colour gone
// from the document is not followed but found again by name.
TEST_F(SwapChannelsTest, ValidationRefreshesLinkedColoursFromTheDocument) {
  const HostCustomColorHandle ink =
      newSpot(u"Ink", hostpaint::kCustomFourColor, {0.1, 0.2, 0.3, 0.4});
  const HostCustomColorHandle paper = newSpot(u"Paper", hostpaint::kCustomLab, {100, 0, 0, 0});
  // Name and cyan are stale on purpose. No document colour is called "Old name", so the record can
  // only be brought up to date through its handle.
  AdjustmentColorRecord linked = spot(u"Old name", 0.9);
  linked.customColor = ink;
  AdjustmentColorRecord lab = spot(u"Paper", 0.9);
  lab.customColor = paper;
  ASSERT_TRUE(b.addColour(linked));
  ASSERT_TRUE(b.addColour(lab));
  const HostCustomColor changed{
      hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.5, 0.25, 0.125, 0}};
  ASSERT_EQ(sAICustomColor->SetCustomColor(ink, &changed), 0);
  ASSERT_EQ(
      sAICustomColor->SetCustomColorName(ink, pluginbase::HostString::fromUTF16(u"Ink 2").get()),
      0);
  ASSERT_EQ(b.validateParameters(), 0);
  const AdjustmentColorRecord& r = b.colours()[0];
  EXPECT_EQ(r.color.kind, colorkind::kFour);
  EXPECT_EQ(r.color.c.four.cyan, 0.5);
  EXPECT_EQ(r.color.c.four.magenta, 0.25);
  EXPECT_EQ(r.color.c.four.yellow, 0.125);
  EXPECT_EQ(r.color.c.four.black, 0);
  EXPECT_EQ(std::u16string(r.name), u"Ink 2");
  EXPECT_TRUE(r.flags & qxadjust::colorflag::kSpot);
  // Lab white is white in RGB, whatever the profiles.
  const AdjustmentColorRecord& w = b.colours()[1];
  ASSERT_EQ(w.color.kind, colorkind::kThree);
  for (double v : {w.color.c.three.red, w.color.c.three.green, w.color.c.three.blue})
    EXPECT_NEAR(v, 1.0, 0.01);

  // "Ink 2" deleted and made again: the stale handle is dropped, the name links the new one.
  ASSERT_EQ(sAICustomColor->DeleteCustomColor(ink), 0);
  const HostCustomColorHandle again = newSpot(u"Ink 2", hostpaint::kCustomFourColor, {0, 1, 0, 0});
  ASSERT_EQ(b.validateParameters(), 0);  // finds it again by name
  EXPECT_EQ(b.colours()[0].customColor, again);
  ASSERT_EQ(b.validateParameters(), 0);  // and, linked now, takes its values
  EXPECT_EQ(b.colours()[0].color.c.four.magenta, 1);
}

TEST_F(SwapChannelsTest, GoRefreshesTheRowsColoursUnlessTheDialogIsOpen) {
  const HostCustomColorHandle ink =
      newSpot(u"Ink", hostpaint::kCustomFourColor, {0.1, 0.2, 0.3, 0.4});
  const HostCustomColorHandle other = newSpot(u"Other", hostpaint::kCustomFourColor, {0, 0, 0, 1});
  // All three records start at cyan 0.9, a value neither document colour has, so a refreshed
  // record is easy to tell from an untouched one.
  AdjustmentColorRecord row = spot(u"Ink", 0.9), named = spot(u"Other", 0.9),
                        unused = spot(u"Unused", 0.9);
  row.customColor = ink;
  named.customColor = other;
  // This record has a live link too, so its staying at 0.9 can only be due to no row using it.
  unused.customColor = other;
  for (const AdjustmentColorRecord& r : {row, named, unused}) ASSERT_TRUE(b.addColour(r));
  ASSERT_TRUE(b.addSpotRow({0, target::colour(1)}));  // colour 0, and colour 1 as its target
  // The open dialog has to come first: it leaves the records at 0.9 for the second pass. In the
  // other order the colours would already be refreshed and the dialog case could not be told
  // apart.
  for (const bool dialogOpen : {true, false}) {
    SCOPED_TRACE(dialogOpen);
    huefinder::context().dialogShown = dialogOpen;
    b.beginGo();
    // 0.1 is the cyan of "Ink"; "Other" has cyan 0, which the next check expects for the colour
    // used only as a target.
    const double want = dialogOpen ? 0.9 : 0.1;
    EXPECT_EQ(b.colours()[0].color.c.four.cyan, want);
    EXPECT_EQ(b.colours()[1].color.c.four.cyan, dialogOpen ? 0.9 : 0.0);
    EXPECT_EQ(b.colours()[2].color.c.four.cyan, 0.9);  // no row uses it
  }
  // The flag belongs to the shared context, not to this object, so it is put back for whatever
  // runs next.
  huefinder::context().dialogShown = false;
}

// The lists are the module's caches: given back at unload and empty after the reload, while
// the state block and the handles it keeps survive.
TEST_F(SwapChannelsTest, CachesAreEmptyAfterAnUnloadAndAReload) {
  populate();
  ASSERT_TRUE(b.addColour(spot(u"Other", 0.5)));
  const HostLiveEffectHandle effect = reinterpret_cast<HostLiveEffectHandle>(&a);  // kept only
  globals().liveEffect = effect;
  // The unload and reload reach a and b through these tables, and free and initialise their lists
  // through the two functions registered here.
  huefinder::setModuleTables({.commands = {},
                              .filterAdjuster = &a,
                              .runAdjuster = &b,
                              .initLists = huefinder::initSwapLists,
                              .freeLists = huefinder::freeSwapLists});
  // The message carries the state block and the basic suite, which the reload needs to pick up the
  // same globals and acquire its suites again.
  HostMessageData message{kHostMessageCheck, nullptr, &globals(), host.basicSuite()};
  ASSERT_EQ(huefinder::unloadPlugin(&message), 0);
  EXPECT_EQ(sAIBlock, nullptr);  // every suite given back
  ASSERT_EQ(huefinder::reloadPlugin(&message), 0);
  ASSERT_NE(sAIBlock, nullptr);
  for (SSwapChannels* s : {&a, &b}) {
    EXPECT_TRUE(s->colours().empty());
    EXPECT_TRUE(s->spotRows().empty());
    EXPECT_EQ(s->listCapacity(), 0u);
  }
  // The state block is not rebuilt: the context points at the same address, and both objects still
  // see the handle stored before the unload.
  EXPECT_EQ(huefinder::context().globals, &globals());
  EXPECT_EQ(a.liveEffectHandle(), effect);
  EXPECT_EQ(b.liveEffectHandle(), effect);
  // The lists grow again from nothing.
  EXPECT_TRUE(a.addColour(spot(u"Again", 0.5)));
  EXPECT_EQ(a.colours().size(), 1u);
  // Back to the fixture's own holdings.
  ASSERT_EQ(huefinder::unloadPlugin(&message), 0);
  huefinder::setModuleTables({});
  // The unload released every suite, so the fixture's own set is acquired again before TearDown
  // uses the host.
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
}

// The dialog's colours: the document's spot colours and the selection's inks join with
// their own rows; a colour gone from the document stays only while a target refers to it.
TEST_F(SwapChannelsTest, TheDialogGathersSpotColoursAndDropsUnreferencedOnes) {
  const HostCustomColorHandle ink = newSpot(u"Ink", hostpaint::kCustomFourColor, {0, 1, 0, 0});
  const HostCustomColorHandle gold = newSpot(u"Gold", hostpaint::kCustomFourColor, {0, 0.2, 1, 0});
  // A registration colour is also flagged as a spot colour, so testing the spot flag alone would
  // list it. The expected count of three leaves "Marks" out.
  const HostCustomColor marks{hostpaint::kCustomFourColor,
                              hostpaint::kSpotColor | hostpaint::kRegistrationColor,
                              {1, 1, 1, 1}};
  HostCustomColorHandle registration = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(
                &marks, pluginbase::HostString::fromUTF16(u"Marks").get(), &registration),
            0);
  // Two colours of an earlier run that left the document: "Kept" still receives cyan,
  // "Dropped" is referred to by nothing but its own unchanged row.
  ASSERT_TRUE(b.addColour(spot(u"Dropped", 0.3)));
  ASSERT_TRUE(b.addColour(spot(u"Kept", 0.4)));
  ASSERT_TRUE(b.addSpotRow({0, target::colour(0)}));
  ASSERT_TRUE(b.addSpotRow({1, target::colour(1)}));
  // This target is the only thing that keeps "Kept" alive; a row pointing at its own colour does
  // not count as a reference.
  b.processTarget[0] = target::colour(1);
  huefinder::addUniqueToList(gold);  // the selection paints with Gold

  // "Dropped" leaves index 0, so "Kept" moves from 1 to 0 and every index held elsewhere has to
  // move too: cyan's target goes from colour(1) to colour(0), and the row of "Kept" follows. "Ink"
  // and "Gold" are then appended with rows of their own. "Gold" is met both in the document and in
  // the selection but is listed once.
  b.gatherColours();
  ASSERT_EQ(b.colours().size(), 3u);
  EXPECT_EQ(std::u16string(b.colours()[0].name), u"Kept");
  EXPECT_EQ(b.colours()[1].customColor, ink);
  EXPECT_EQ(std::u16string(b.colours()[1].name), u"Ink");
  EXPECT_EQ(b.colours()[1].color.c.four.magenta, 1);
  EXPECT_EQ(b.colours()[2].customColor, gold);
  // Only the selection's colour is marked; the reference to "Kept" moved with it.
  EXPECT_FALSE(b.colours()[0].flags & 0x4000);
  EXPECT_FALSE(b.colours()[1].flags & 0x4000);
  EXPECT_TRUE(b.colours()[2].flags & 0x4000);
  EXPECT_EQ(b.processTarget[0], target::colour(0));
  ASSERT_EQ(b.spotRows().size(), 3u);
  // Checks that row and colour positions agree again after the removal: each row names the colour
  // at its own position and targets it.
  for (int16_t r = 0; r < 3; ++r) {
    EXPECT_EQ(b.spotRows()[r].colour, r);
    EXPECT_EQ(b.spotRows()[r].target, target::colour(r));
  }
  // Gathering again adds nothing.
  b.gatherColours();
  EXPECT_EQ(b.colours().size(), 3u);
  EXPECT_EQ(b.spotRows().size(), 3u);
}

}  // namespace
