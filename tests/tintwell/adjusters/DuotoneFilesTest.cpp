// Duotone's files and block against bytes laid out here: the default ADO file, an ADO
// file of two inks, a curves file's identity curve at the thirteen positions, the
// transfer-function version, and the 846-byte block with its ink flags.
#include <gtest/gtest.h>

#include "BigEndianBytes.h"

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

}  // namespace
