// Side files against bytes assembled by hand at the layout's offsets (little-endian):
// version 3 written in full, version 1 without a blend mode, files cut short, flags of
// any non-zero value, a category without a terminator; files written and read back in a
// temporary folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "mottlex/library/TextureMetadata.h"

namespace mottlex {
namespace {

using Bytes = std::vector<uint8_t>;

uint16_t at16(const Bytes& b, size_t i) { return static_cast<uint16_t>(b[i] | (b[i + 1] << 8)); }
uint32_t at32(const Bytes& b, size_t i) {
  return static_cast<uint32_t>(b[i]) | (static_cast<uint32_t>(b[i + 1]) << 8) |
         (static_cast<uint32_t>(b[i + 2]) << 16) | (static_cast<uint32_t>(b[i + 3]) << 24);
}

TextureMetadata sample() {
  TextureMetadata m;
  m.repeating = true;
  m.cropX = -62;
  m.cropY = 0x01020304;
  for (size_t i = 0; i < kThumbnailBytes; ++i) {
    m.fitThumbnail[i] = static_cast<uint8_t>(i * 7);
    m.cropThumbnail[i] = static_cast<uint8_t>(i * 13 + 1);
  }
  for (size_t i = 0; i < m.digest.size(); ++i) m.digest[i] = static_cast<uint8_t>(0xA0 + i);
  const std::u16string name = u"Grunge";
  std::copy(name.begin(), name.end(), m.category.begin());
  m.blendMode = 16;
  return m;
}

TEST(MottlexTextureMetadata, VersionThreeAtTheLayoutsOffsets) {
  const TextureMetadata m = sample();
  const Bytes b = encodeTextureMetadata(m);
  ASSERT_EQ(b.size(), 401576u);
  EXPECT_EQ(at16(b, 0), 3);
  EXPECT_EQ(at16(b, 2), 1);
  EXPECT_EQ(at16(b, 4), 0);
  EXPECT_EQ(static_cast<int32_t>(at32(b, 6)), -62);
  EXPECT_EQ(at32(b, 10), 0x01020304u);
  EXPECT_EQ(b[14 + 5], m.fitThumbnail[5]);
  EXPECT_EQ(b[200718 + 200703], m.cropThumbnail[200703]);
  EXPECT_EQ(b[401422], 0xA0);
  EXPECT_EQ(b[401441], 0xA0 + 19);
  EXPECT_EQ(at16(b, 401442), 1);
  EXPECT_EQ(at16(b, 401444), u'G');
  EXPECT_EQ(at16(b, 401444 + 2 * 5), u'e');
  EXPECT_EQ(at16(b, 401444 + 2 * 6), 0);
  EXPECT_EQ(at16(b, 401574), 16);

  TextureMetadata back;
  ASSERT_TRUE(decodeTextureMetadata(b.data(), b.size(), back));
  EXPECT_EQ(encodeTextureMetadata(back), b);
  // A texture without a category: 130 zero bytes.
  const Bytes none = encodeTextureMetadata(TextureMetadata{});
  for (size_t i = 401444; i < 401574; ++i) ASSERT_EQ(none[i], 0) << i;
}

TEST(MottlexTextureMetadata, ReadingRules) {
  Bytes b = encodeTextureMetadata(sample());
  // Version 1 has no blend mode: the entry keeps its own.
  Bytes v1(b.begin(), b.begin() + 401574);
  v1[0] = 1;
  TextureMetadata m;
  m.blendMode = 1;
  EXPECT_TRUE(decodeTextureMetadata(v1.data(), v1.size(), m));
  EXPECT_EQ(m.blendMode, 1);
  // Any non-zero flag reads as set and is written back as 1.
  b[2] = 7;
  b[4] = 0;
  b[5] = 0x80;
  ASSERT_TRUE(decodeTextureMetadata(b.data(), b.size(), m));
  EXPECT_TRUE(m.repeating);
  EXPECT_TRUE(m.favourite);
  const Bytes again = encodeTextureMetadata(m);
  EXPECT_EQ(at16(again, 2), 1);
  EXPECT_EQ(at16(again, 4), 1);
  // 65 units without a terminator: the last is 0 after reading.
  for (size_t i = 0; i < 65; ++i) {
    b[401444 + 2 * i] = 'x';
    b[401444 + 2 * i + 1] = 0;
  }
  ASSERT_TRUE(decodeTextureMetadata(b.data(), b.size(), m));
  EXPECT_EQ(std::u16string(m.category.data()), std::u16string(64, u'x'));
  // Cut inside the crop thumbnail: refused, the fields before it kept.
  TextureMetadata cut;
  EXPECT_FALSE(decodeTextureMetadata(b.data(), 300000, cut));
  EXPECT_EQ(cut.cropX, -62);
  EXPECT_FALSE(decodeTextureMetadata(b.data(), 3, cut));
  EXPECT_FALSE(decodeTextureMetadata(nullptr, 0, cut));
}

// The layouts written are versions 1 to 3: a whole file under any other version is no side
// file; a blend mode outside the 17 modes is held to them.
TEST(MottlexTextureMetadata, OnlyTheKnownVersionsReadAndTheBlendModeIsHeldToItsRange) {
  const Bytes b = encodeTextureMetadata(sample());
  struct Case {
    int16_t version;
    bool reads;
  };
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true},
                       Case{4, false}, Case{0x7FFF, false}}) {
    Bytes v = b;
    v[0] = static_cast<uint8_t>(c.version & 0xFF);
    v[1] = static_cast<uint8_t>((c.version >> 8) & 0xFF);
    TextureMetadata m;
    EXPECT_EQ(decodeTextureMetadata(v.data(), v.size(), m), c.reads) << c.version;
  }
  for (const auto& [stored, read] :
       {std::pair{-5, 0}, {-1, 0}, {0, 0}, {16, 16}, {17, 16}, {300, 16}}) {
    Bytes v = b;
    v[401574] = static_cast<uint8_t>(stored & 0xFF);
    v[401575] = static_cast<uint8_t>((stored >> 8) & 0xFF);
    TextureMetadata m;
    ASSERT_TRUE(decodeTextureMetadata(v.data(), v.size(), m)) << stored;
    EXPECT_EQ(m.blendMode, read) << stored;
  }
}

TEST(MottlexTextureMetadata, FilesWrittenWholeAndReadBack) {
  const qxtest::TempFolder folder("mottlex-txmeta");
  const std::filesystem::path& dir = folder.path();
  const std::filesystem::path file = dir / "Grunge.txmeta";
  { std::ofstream(file, std::ios::binary) << "an older, shorter file"; }
  ASSERT_TRUE(writeTextureMetadataFile(file, sample()));
  EXPECT_EQ(std::filesystem::file_size(file), kMetadataBytes);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left";
  TextureMetadata m;
  ASSERT_TRUE(readTextureMetadataFile(file, m));
  EXPECT_EQ(encodeTextureMetadata(m), encodeTextureMetadata(sample()));
  EXPECT_FALSE(readTextureMetadataFile(dir / "Missing.txmeta", m));
  EXPECT_FALSE(readTextureMetadataFile(dir, m)) << "a folder is no side file";
  EXPECT_FALSE(writeTextureMetadataFile(dir / "no-folder" / "x.txmeta", sample()));
}

}  // namespace
}  // namespace mottlex
