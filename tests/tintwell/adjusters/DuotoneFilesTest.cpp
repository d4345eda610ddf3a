// Duotone's files and block against bytes laid out here: the default ADO file, an ADO
// file of two inks, a curves file's identity curve at the thirteen positions, the
// transfer-function version, and the 846-byte block with its ink flags.
#include <gtest/gtest.h>

#include "BigEndianBytes.h"

#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "tintwell/adjusters/DuotoneFiles.h"

namespace {

using qxadjust::DocumentColorModel;
using tintwell::DuotoneParams;

using adjusttest::be16;
void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class DuotoneFiles : public adjusttest::AdjustTest {};

TEST_F(DuotoneFiles, DefaultAdoFile) {
  DuotoneParams p;
  p.reset(DocumentColorModel::Rgb);
  std::vector<uint8_t> bytes(1024);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(tintwell::writeDuotoneFile(p, out), 0);
  ASSERT_EQ(out.position(), tintwell::kDuotoneFileBytes);
  std::vector<uint8_t> want = be16({1, 1, 0, 62258, 26214, 12582, 0});
  const std::vector<uint8_t> empty{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 3; ++k) append(want, empty);
  std::vector<uint8_t> name(64, 0);
  name[0] = 12;
  const char* text = "Default Tone";
  for (int i = 0; i < 12; ++i) name[1 + i] = static_cast<uint8_t>(text[i]);
  append(want, name);
  append(want, std::vector<uint8_t>(3 * 64, 0));
  for (int k = 0; k < 4; ++k)
    append(want, be16({0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000, 0}));
  append(want, be16({20}));
  for (int k = 0; k < 11; ++k) append(want, empty);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 524), want);
}

TEST_F(DuotoneFiles, AdoOfTwoInksAndCurvesFromOtherFiles) {
  DuotoneParams p;
  p.reset(DocumentColorModel::Rgb);
  p.inks[1].enabled = 1;
  p.inks[1].curve = {0, -1, 100, -1, -1, 500, -1, -1, -1, -1, -1, -1, 900};
  std::vector<uint8_t> bytes(1024);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(tintwell::writeDuotoneFile(p, out), 0);
  DuotoneParams q;
  q.reset(DocumentColorModel::Rgb);
  qxartkit::PMemory in;
  in.attach(bytes.data(), out.position());
  ASSERT_EQ(tintwell::readDuotoneSettings(q, in, "ado", 0, DocumentColorModel::Rgb), 0);
  EXPECT_EQ(q.inks[0].enabled, 1);
  EXPECT_EQ(q.inks[1].enabled, 1);
  EXPECT_EQ(q.inks[2].enabled, 0);
  EXPECT_EQ(q.inks[1].curve, p.inks[1].curve);
  EXPECT_NEAR(q.inks[0].color.color.c.three.red, 0.95, 1.0 / 65535);
  EXPECT_EQ(std::u16string(q.inks[0].color.name), u"Default Tone");

  // An identity curves file (saved under a lower-case name) into ink 3.
  std::vector<uint8_t> acv = be16({4, 1, 2, 0, 0, 255, 255});
  qxartkit::PMemory a;
  a.attach(acv.data(), acv.size());
  ASSERT_EQ(tintwell::readDuotoneSettings(q, a, "acv", 2, DocumentColorModel::Rgb), 0);
  EXPECT_EQ(q.inks[2].curve,
            (tintwell::DuotoneCurve{0, 47, 98, 200, 298, 400, 498, 600, 698, 800, 898, 949, 1000}));
  std::vector<uint8_t> atf = be16({3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  qxartkit::PMemory t;
  t.attach(atf.data(), atf.size());
  EXPECT_EQ(tintwell::readDuotoneSettings(q, t, "ATF", 0, DocumentColorModel::Rgb),
            qxadjust::code::kOtherVersion);
  atf[1] = 4;
  qxartkit::PMemory t4;
  t4.attach(atf.data(), atf.size());
  ASSERT_EQ(tintwell::readDuotoneSettings(q, t4, "atf", 0, DocumentColorModel::Rgb), 0);
  EXPECT_EQ(q.inks[0].curve[12], 12);
}

TEST_F(DuotoneFiles, BlockOfFourInksAndTheUndercoat) {
  DuotoneParams p;
  p.reset(DocumentColorModel::Cmyk);
  p.inks[2].enabled = 1;
  p.inks[2].applyToText = 0;
  p.undercoat = 1;
  std::vector<uint8_t> bytes(2048);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(tintwell::writeDuotoneBlock(p, out), 0);
  ASSERT_EQ(out.position(), tintwell::kDuotoneBlockBytes);
  // Ink 3's flags word at 174 x 2 + 128: enabled, not for text.
  EXPECT_EQ(bytes[174 * 2 + 128], 0x01);
  EXPECT_EQ(bytes[174 * 2 + 129], 0x00);
  EXPECT_EQ(bytes[128], 0x03);  // ink 1: enabled and for text
  EXPECT_EQ(bytes[697], 1);  // the undercoat
  DuotoneParams q;
  qxartkit::PMemory in;
  in.attach(bytes.data(), out.position());
  ASSERT_EQ(tintwell::readDuotoneBlock(q, in), 0);
  EXPECT_EQ(q.inks[2].enabled, 1);
  EXPECT_EQ(q.inks[2].applyToText, 0);
  EXPECT_EQ(q.inks[2].color.flags, 0);
  EXPECT_EQ(q.undercoat, 1);
  EXPECT_NEAR(q.inks[0].color.color.c.four.magenta, 0.75, 1e-7);
  // Short data: 'INVD', the inks read before stay.
  DuotoneParams r;
  qxartkit::PMemory shortIn;
  shortIn.attach(bytes.data(), 400);
  EXPECT_EQ(tintwell::readDuotoneBlock(r, shortIn), qxadjust::code::kInvalid);
  EXPECT_EQ(r.inks[0].enabled, 1);
}

// An ADO file's colour slots, every kind of space (read in a CMYK document): CMYK from the
// complements, a colour book's ink as a spot colour to find by its name (kind none, flags
// 0x11), grey as the fourth component over 10000, any other space as CMYK 0, 0, 0, 0.
TEST_F(DuotoneFiles, AdoColourSlotsOfEverySpace) {
  std::vector<uint8_t> file = be16({1, 4});
  append(file, be16({2, 65535 - 13107, 65535, 65535 - 32768, 0}));  // C 0.2, M 0, Y 0.5, K 1
  append(file, be16({5, 1, 2, 3, 4}));
  append(file, be16({9, 0, 0, 0, 2500}));
  append(file, be16({1, 100, 200, 300, 400}));  // HSB
  for (const char* name : {"Process", "Book Ink", "Grey", "Other"}) {
    std::vector<uint8_t> slot(64, 0);
    slot[0] = static_cast<uint8_t>(std::char_traits<char>::length(name));
    for (size_t i = 0; i < slot[0]; ++i) slot[1 + i] = static_cast<uint8_t>(name[i]);
    append(file, slot);
  }
  for (int k = 0; k < 4; ++k)
    append(file, be16({0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000, 0}));
  DuotoneParams q;
  q.reset(DocumentColorModel::Cmyk);
  qxartkit::PMemory in;
  in.attach(file.data(), file.size());
  ASSERT_EQ(tintwell::readDuotoneSettings(q, in, "ADO", 0, DocumentColorModel::Cmyk), 0);
  const auto& process = q.inks[0].color;
  ASSERT_EQ(process.color.kind, colorkind::kFour);
  EXPECT_NEAR(process.color.c.four.cyan, 0.2, 1e-9);
  EXPECT_EQ(process.color.c.four.magenta, 0);
  EXPECT_NEAR(process.color.c.four.yellow, 0.5, 1e-4);
  EXPECT_EQ(process.color.c.four.black, 1);
  const auto& book = q.inks[1].color;
  EXPECT_EQ(book.color.kind, colorkind::kNone);
  EXPECT_EQ(book.flags & 0x11, 0x11);
  EXPECT_EQ(std::u16string(book.name), u"Book Ink");
  const auto& grey = q.inks[2].color;
  ASSERT_EQ(grey.color.kind, colorkind::kFour);  // in the document's model
  EXPECT_NEAR(grey.color.c.four.black, 0.25, 1e-6);
  const auto& other = q.inks[3].color;
  ASSERT_EQ(other.color.kind, colorkind::kFour);
  EXPECT_EQ(other.color.c.four.cyan + other.color.c.four.magenta + other.color.c.four.yellow +
                other.color.c.four.black,
            0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(q.inks[k].enabled, 1) << k;
    EXPECT_EQ(q.inks[k].applyToText, 1) << k;
  }
}

}  // namespace
