// The library loaded from the Textures folder, its side files and the shut-down flush.
#include "mottlex/library/TextureLibraryLoad.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDataFixture.h"
#include "TexturePngs.h"
#include "mottlex/library/NoiseTexture.h"
#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TextureImage.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

// Puts small PNGs into a Textures folder of the test's own, runs a load, reload or flush on them,
// and compares the entries with the pixels, the PNG text and the side files on disk. Where a test
// loads into separate states, the files are all that links the loads, so a setting seen in a later
// state came through them. File times count as well: a side file older than its image is passed
// over, so several tests set times by hand rather than rely on the clock.
class TextureLibraryLoad : public qxtest::AppDataTest {
 protected:
  // The base set-up has to run first, because appData is read right after it. Creating Metadata
  // also creates Textures and the levels above, so a test can write images and side files before
  // any load.
  void SetUp() override {
    AppDataTest::SetUp();
    textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures / "Metadata");
  }
  // Replaces whatever the name held, since the stream truncates. The stream is a temporary that
  // closes at the end of the statement, so the bytes are on disk before the next call looks for
  // them.
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(textures / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The lookup ignores case. A miss records a failure and falls back to entry 0 so that the test
  // can go on; with an empty library at(0) throws instead. The reference points into the state and
  // lasts no longer than its entry.
  const TextureLibraryEntry& named(const TextureLibraryState& l, const char16_t* name) {
    const int32_t i = findLibraryTextureByName(l, name);
    EXPECT_GE(i, 0);
    return *l.entries.at(static_cast<size_t>(i < 0 ? 0 : i));
  }
  fs::path side(const std::string& name) { return textures / "Metadata" / (name + ".txmeta"); }
  fs::path textures;
};

TEST_F(TextureLibraryLoad, FirstLoadDecodesAndWritesSideFilesTheNextReadsThem) {
  std::vector<uint8_t> rgba(300 * 200 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
  put("Wood.png", encodePng(rgba, 300, 200, LCT_RGBA, 8, {{{"blendmode", "4"}}, {}}));
  put("Chalk.png", encodePng({10, 20, 30, 40}, 2, 2, LCT_GREY, 8));
  put("Notes.png", {'h', 'e', 'l', 'l', 'o'});
  // This is a readable image and the folder below ends in .png too, yet neither becomes an entry
  // or adds to the count returned: they are passed over, not failed.
  put(".Hidden.png", encodePng({1}, 1, 1, LCT_GREY, 8));
  fs::create_directory(textures / "Folder.png");
  TextureLibraryState first;
  EXPECT_EQ(loadTextureLibrary(first), 1u);  // the text file, left in place
  EXPECT_TRUE(fs::exists(textures / "Notes.png"));
  ASSERT_EQ(first.entries.size(), 2u);
  const TextureLibraryEntry& wood = named(first, u"Wood");
  EXPECT_EQ(wood.width, 300u);
  EXPECT_EQ(wood.blendMode, 4);
  // The crop origin centres a 224 by 224 window on the image: (300 - 224) / 2 = 38 and (200 - 224)
  // / 2 = -12. A negative origin means that the image is smaller than the window on that axis.
  EXPECT_EQ(wood.cropX, 38);
  EXPECT_EQ(wood.cropY, -12);
  // The digest covers the decoded pixels, not the PNG file, so a change to the text chunks alone
  // leaves it as it was.
  EXPECT_EQ(wood.digest, sha1Digest(rgba.data(), rgba.size()));
  EXPECT_TRUE(named(first, u"Chalk").grey);
  EXPECT_EQ(fs::file_size(side("Wood")), kMetadataBytes);
  EXPECT_FALSE(fs::exists(side("Notes")));

  // The next load trusts the side file: a favourite flag written there comes back.
  TextureMetadata m;
  ASSERT_TRUE(readTextureMetadataFile(side("Wood"), m));
  // The PNG does not carry the favourite flag, so seeing it after the second load proves that the
  // side file was read; an entry decoded afresh has it false.
  m.favourite = true;
  ASSERT_TRUE(writeTextureMetadataFile(side("Wood"), m));
  TextureLibraryState second;
  // Notes.png is still in the folder and is counted again.
  EXPECT_EQ(loadTextureLibrary(second), 1u);
  EXPECT_TRUE(named(second, u"Wood").favourite);
  EXPECT_EQ(named(second, u"Wood").digest, wood.digest);
}

// A load that leaves the thumbnails in the side files gives the same entries; the
// thumbnails come on first use, from the side file or, when it went, from the image at the
// entry's crop origin; a flush of such an entry writes them back whole.
TEST_F(TextureLibraryLoad, LazyThumbnailsComeFromTheSideFileOnFirstUse) {
  std::vector<uint8_t> rgba(300 * 260 * 4);
  // i * 13 repeats after 256 bytes; the i / 977 term shifts the pattern along the image, which
  // makes a thumbnail cut at a wrong place easier to tell apart.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13 + i / 977);
  put("Wood.png", encodePng(rgba, 300, 260, LCT_RGBA, 8));
  put("Slate.png", encodePng(std::vector<uint8_t>(500 * 240 * 2, 77), 500, 240, LCT_GREY_ALPHA, 8));
  TextureLibraryState eager;
  loadTextureLibrary(eager, false);  // decodes and writes the side files
  // Both states read the side files written by the load above and differ only in the second
  // argument, so the lazy entries can be held against eager ones from the same files.
  TextureLibraryState eagerAgain, lazy;
  loadTextureLibrary(eagerAgain, false);
  loadTextureLibrary(lazy, true);
  ASSERT_EQ(lazy.entries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const TextureLibraryEntry& want = *eager.entries[i];
    TextureLibraryEntry& got = *lazy.entries[i];
    EXPECT_TRUE(eagerAgain.entries[i]->thumbnailsLoaded);
    EXPECT_FALSE(got.thumbnailsLoaded);
    EXPECT_TRUE(got.fitThumbnail.empty() && got.cropThumbnail.empty());
    EXPECT_EQ(got.digest, want.digest);
    EXPECT_EQ(std::tuple(got.cropX, got.cropY, got.width, got.grey),
              std::tuple(want.cropX, want.cropY, want.width, want.grey));
  }
  // Entries are in caseless name order, so index 0 is Slate and index 1 is Wood.
  TextureLibraryEntry& wood = *lazy.entries[1];
  ASSERT_TRUE(ensureTextureThumbnails(wood));
  EXPECT_EQ(wood.fitThumbnail, eager.entries[1]->fitThumbnail);
  EXPECT_EQ(wood.cropThumbnail, eager.entries[1]->cropThumbnail);
  // The thumbnails came from the side file, so there is nothing to write back. Slate below,
  // rebuilt from its image, must be marked as changed.
  EXPECT_FALSE(wood.metadataChanged);

  // Slate's side file gone: its thumbnails are made again from the image, panned origin kept.
  TextureLibraryEntry& slate = *lazy.entries[0];
  ASSERT_EQ(std::u16string(slate.name.data()), u"Slate");
  // Removed after the lazy load, so the entry already has its crop origin but no thumbnails. With
  // the side file gone, only the image can supply them.
  fs::remove(side("Slate"));
  ASSERT_TRUE(ensureTextureThumbnails(slate));
  EXPECT_EQ(slate.fitThumbnail, eager.entries[0]->fitThumbnail);
  EXPECT_EQ(slate.cropThumbnail, eager.entries[0]->cropThumbnail);
  EXPECT_TRUE(slate.metadataChanged);

  // A favourite set on a lazily loaded entry: the flush writes the whole side file.
  TextureLibraryState again;
  loadTextureLibrary(again, true);
  // The entry has no thumbnails in memory at this point. The flush must fetch them before it
  // replaces the side file, or the new file would lose the ones the old file held.
  again.entries[1]->favourite = true;
  flushTextureLibrary(again);
  TextureMetadata m;
  ASSERT_TRUE(readTextureMetadataFile(side("Wood"), m));
  EXPECT_TRUE(m.favourite);
  EXPECT_EQ(m.fitThumbnail, eager.entries[1]->fitThumbnail);
  EXPECT_EQ(m.cropThumbnail, eager.entries[1]->cropThumbnail);
}

TEST_F(TextureLibraryLoad, TheNoiseSideFileIsNeverTrusted) {
  writeNoiseTexture(textureLibrary());
  TextureMetadata wrong;
  // Stands out from the digest of the real pixels, so an entry that took its values from this file
  // would show it.
  wrong.digest[0] = 1;
  ASSERT_TRUE(writeTextureMetadataFile(side("Noise"), wrong));
  TextureLibraryState library;
  EXPECT_EQ(loadTextureLibrary(library), 0u);
  const std::vector<uint8_t> noise = noiseTexturePixels();
  std::vector<uint8_t> pairs;
  // Grey images are digested as pairs of grey and alpha, with 255 for opaque; noiseTexturePixels
  // gives one byte per pixel, so the alpha is added here. Both calls form the loop body, joined by
  // the comma.
  for (uint8_t g : noise) pairs.push_back(g), pairs.push_back(255);
  EXPECT_EQ(named(library, u"Noise").digest, sha1Digest(pairs.data(), pairs.size()));
  EXPECT_TRUE(named(library, u"Noise").repeating);
  TextureMetadata rewritten;
  ASSERT_TRUE(readTextureMetadataFile(side("Noise"), rewritten));
  // The load also replaced the wrong side file with one that matches the image.
  EXPECT_EQ(rewritten.digest, named(library, u"Noise").digest);
}

TEST_F(TextureLibraryLoad, OrphanAndStaleSideFilesAreRemoved) {
  put("Wood.png", encodePng({1, 2}, 2, 1, LCT_GREY, 8));
  put("Slate.png", encodePng({3, 4}, 2, 1, LCT_GREY, 8));
  TextureLibraryState library;
  loadTextureLibrary(library);
  // Side files left by another system: "wood" sits beside "Wood" only where names keep
  // their case, so both are written past the library's caseless file calls.
  const std::vector<uint8_t> empty = encodeTextureMetadata({});
  for (const char* orphan : {"Gone", "wood"})
    std::ofstream(side(orphan), std::ios::binary)
        .write(reinterpret_cast<const char*>(empty.data()), std::streamsize(empty.size()));
  // Both orphans have a complete, well-formed layout, so it is the name that condemns them: no
  // entry is spelled exactly "Gone" or "wood".
  removeOrphanTextureMetadata(library);
  EXPECT_FALSE(fs::exists(side("Gone")));
  EXPECT_FALSE(fs::exists(side("wood")));  // case counts
  EXPECT_TRUE(fs::exists(side("Wood")));

  // A time in 2033, later than the side files just written, makes Wood's image newer than its side
  // file without waiting for the clock to move on.
  const utimbuf later{2000000000, 2000000000};
  ASSERT_EQ(::utime((textures / "Wood.png").c_str(), &later), 0);
  fs::remove(textures / "Slate.png");
  // The library still lists both textures, so the files on disk decide: Wood's image is newer than
  // its side file, and Slate's image is missing.
  removeStaleTextureMetadata(library);
  EXPECT_FALSE(fs::exists(side("Wood")));
  EXPECT_FALSE(fs::exists(side("Slate")));
}

TEST_F(TextureLibraryLoad, ReloadFindsTheCurrentTextureAgainByName) {
  put("Wood.png", encodePng({1, 2}, 2, 1, LCT_GREY, 8));
  put("Slate.png", encodePng({3, 4}, 2, 1, LCT_GREY, 8));
  TextureLibraryState library;
  library.refreshPending = true;
  // Only the name is set, in another case, and currentDigest is left at its default, so the reload
  // has to find Slate by name and then fill in the index and digest itself.
  pluginbase::copyWide64(u"slate", library.currentName.data());
  EXPECT_EQ(reloadTextureLibrary(library), 0u);
  EXPECT_FALSE(library.refreshPending);
  EXPECT_EQ(library.entries.size(), 3u);  // with the noise texture
  ASSERT_GE(library.currentIndex, 0);
  const TextureLibraryEntry& slate = *library.entries[static_cast<size_t>(library.currentIndex)];
  EXPECT_EQ(std::u16string(slate.name.data()), u"Slate");
  EXPECT_EQ(library.currentDigest, slate.digest);
  // The PNG changed on disk: its side file goes, and the reload decodes the new pixels.
  put("Slate.png", encodePng({9, 9, 9, 9}, 2, 2, LCT_GREY, 8));
  const utimbuf later{2000000000, 2000000000};
  // Set after put, which gives the file the present time; the side file from the first load is
  // then older than the image, whatever the resolution of the file system's clock.
  ASSERT_EQ(::utime((textures / "Slate.png").c_str(), &later), 0);
  fs::remove(textures / "Wood.png");
  EXPECT_EQ(reloadTextureLibrary(library), 0u);
  // Wood has gone with its image, which leaves Noise and Slate.
  EXPECT_EQ(library.entries.size(), 2u);
  EXPECT_EQ(named(library, u"Slate").width, 2u);
  EXPECT_EQ(named(library, u"Slate").height, 2u);
  const std::vector<uint8_t> pairs{9, 255, 9, 255, 9, 255, 9, 255};
  // The old digest matches no entry any more, so the current texture is found again by its name
  // and takes the digest of the new pixels.
  EXPECT_EQ(library.currentDigest, sha1Digest(pairs.data(), pairs.size()));
}

TEST_F(TextureLibraryLoad, FlushWritesChangedSettingsToSideFilesAndPngs) {
  put("Wood.png", encodePng({1, 2}, 2, 1, LCT_GREY, 8));
  put("Slate.png", encodePng({3, 4}, 2, 1, LCT_GREY, 8));
  TextureLibraryState library;
  loadTextureLibrary(library);
  // Read after the load and before the flush, so that an equal time at the end shows the flush did
  // not rewrite Slate's PNG.
  const auto slateBefore = fs::last_write_time(textures / "Slate.png");
  TextureLibraryEntry& wood =
      *library.entries[static_cast<size_t>(findLibraryTextureByName(library, u"Wood"))];
  wood.repeating = true;
  wood.blendMode = 9;
  TextureLibraryEntry& slate =
      *library.entries[static_cast<size_t>(findLibraryTextureByName(library, u"Slate"))];
  slate.favourite = true;  // the side file only
  flushTextureLibrary(library);
  TextureMetadata m;
  ASSERT_TRUE(readTextureMetadataFile(side("Wood"), m));
  EXPECT_TRUE(m.repeating);
  EXPECT_EQ(m.blendMode, 9);
  ASSERT_TRUE(readTextureMetadataFile(side("Slate"), m));
  EXPECT_TRUE(m.favourite);
  std::ifstream in(textures / "Wood.png", std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  // Both changed settings reach the PNG as text, repeating first. A repeating flag that is off
  // gets no text, as the next test shows with blendmode alone.
  EXPECT_EQ(chunksOf(png).text, (std::vector<std::pair<std::string, std::string>>{
                                    {"repeating", "true"}, {"blendmode", "9"}}));
  EXPECT_EQ(fs::last_write_time(textures / "Slate.png"), slateBefore);
  EXPECT_FALSE(wood.imageOutdated());
  EXPECT_FALSE(slate.sideFileOutdated());
}

TEST_F(TextureLibraryLoad, AFlushThatCannotWriteThePngTriesAgainNextTime) {
  const std::vector<uint8_t> png = encodePng({1, 2}, 2, 1, LCT_GREY, 8);
  put("Wood.png", png);
  TextureLibraryState library;
  loadTextureLibrary(library);
  TextureLibraryEntry& wood = *library.entries.at(0);
  wood.blendMode = 9;
  fs::remove(textures / "Wood.png");  // gone while the host runs
  flushTextureLibrary(library);
  EXPECT_TRUE(wood.imageOutdated());
  // The stored value follows the PNG, not the attempt: it stays at the 1 from loading until a
  // write succeeds, and that difference is what makes the next flush try again.
  EXPECT_EQ(wood.blendModeStored, 1);
  // The image returns with its old content and there is no reload, so the 9 written below can only
  // come from the entry still in memory.
  put("Wood.png", png);
  flushTextureLibrary(library);
  EXPECT_FALSE(wood.imageOutdated());
  std::ifstream in(textures / "Wood.png", std::ios::binary);
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(chunksOf(written).text,
            (std::vector<std::pair<std::string, std::string>>{{"blendmode", "9"}}));
}

TEST_F(TextureLibraryLoad, ASideFileOlderThanItsImageIsNotTrusted) {
  put("Wood.png", encodePng({1, 2}, 2, 1, LCT_GREY, 8));
  TextureLibraryState first;
  loadTextureLibrary(first);
  TextureMetadata m;
  ASSERT_TRUE(readTextureMetadataFile(side("Wood"), m));
  m.favourite = true;
  ASSERT_TRUE(writeTextureMetadataFile(side("Wood"), m));
  // The image is replaced after its side file was written.
  const utimbuf earlier{1000000000, 1000000000};
  // A time in 2001, set last because writing the file stamps it with the present. The image put
  // next is then clearly newer.
  ASSERT_EQ(::utime(side("Wood").c_str(), &earlier), 0);
  put("Wood.png", encodePng({7, 8}, 2, 1, LCT_GREY, 8));
  TextureLibraryState second;
  loadTextureLibrary(second);
  const std::vector<uint8_t> pairs{7, 255, 8, 255};
  EXPECT_EQ(named(second, u"Wood").digest, sha1Digest(pairs.data(), pairs.size()));
  // The favourite is lost along with the outdated side file, since the image has nothing to
  // restore it from.
  EXPECT_FALSE(named(second, u"Wood").favourite);
  EXPECT_GE(fs::last_write_time(side("Wood")), fs::last_write_time(textures / "Wood.png"));

  // A flush that rewrites the image writes the side file after it: trusted next time.
  second.entries.at(0)->blendMode = 5;
  // The blend mode forces a PNG rewrite while the favourite lives in the side file alone. Were the
  // side file written first, it would be older than its image and the third load would drop the
  // favourite.
  second.entries.at(0)->favourite = true;
  flushTextureLibrary(second);
  TextureLibraryState third;
  loadTextureLibrary(third);
  EXPECT_TRUE(named(third, u"Wood").favourite);
  EXPECT_EQ(named(third, u"Wood").blendMode, 5);
}

// A damaged side file of the full size (all 0xFF, or a whole layout under a version this
// module never wrote) is refused: the texture keeps what its image says, loaded eagerly
// or lazily, and the side file is written again at version 3.
TEST_F(TextureLibraryLoad, ASideFileOfAnUnknownVersionIsRebuiltFromTheImage) {
  std::vector<uint8_t> rgba(40 * 30 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 5 + 1);
  put("Wood.png",
      encodePng(rgba, 40, 30, LCT_RGBA, 8, {{{"repeating", "true"}, {"blendmode", "4"}}, {}}));
  TextureLibraryState first;
  loadTextureLibrary(first, false);
  const TextureLibraryEntry& want = named(first, u"Wood");
  ASSERT_TRUE(want.repeating);
  ASSERT_EQ(want.blendMode, 4);
  const std::vector<uint8_t> good = encodeTextureMetadata([&] {
    TextureMetadata m;
    EXPECT_TRUE(readTextureMetadataFile(side("Wood"), m));
    m.favourite = true;  // would show if the file were trusted
    // Differs from the image, which says true, so this value would also give away a file that was
    // read.
    m.repeating = false;
    return m;
  }());
  // Puts the version into the first two bytes, low byte first, and leaves the rest intact: 4 gives
  // 04 00 and -1 gives FF FF.
  auto versioned = [&](int16_t v) {
    std::vector<uint8_t> b = good;
    b[0] = static_cast<uint8_t>(v & 0xFF);
    b[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    return b;
  };
  const std::vector<std::vector<uint8_t>> damaged{std::vector<uint8_t>(kMetadataBytes, 0xFF),
                                                  versioned(0), versioned(4), versioned(-1)};
  for (size_t k = 0; k < damaged.size(); ++k)
    for (const bool lazy : {false, true}) {
      // Written anew in each round, because the load before has already replaced it with a version
      // 3 file. It is also newer than the image, so its age is not why it is refused.
      std::ofstream(side("Wood"), std::ios::binary)
          .write(reinterpret_cast<const char*>(damaged[k].data()),
                 static_cast<std::streamsize>(damaged[k].size()));
      TextureLibraryState again;
      loadTextureLibrary(again, lazy);
      TextureLibraryEntry& got = *again.entries.at(0);
      // Does the real work in the lazy rounds, where the thumbnail compared below may not be in
      // memory yet.
      ASSERT_TRUE(ensureTextureThumbnails(got)) << k;
      EXPECT_EQ(got.digest, sha1Digest(rgba.data(), rgba.size())) << k << lazy;
      EXPECT_TRUE(got.repeating) << k << lazy;
      EXPECT_FALSE(got.favourite) << k << lazy;
      EXPECT_EQ(got.blendMode, 4) << k << lazy;
      EXPECT_EQ(std::tuple(got.cropX, got.cropY), std::tuple(want.cropX, want.cropY)) << k;
      EXPECT_EQ(got.fitThumbnail, want.fitThumbnail) << k << lazy;
      TextureMetadata rewritten;
      ASSERT_TRUE(readTextureMetadataFile(side("Wood"), rewritten)) << k;
      EXPECT_EQ(readLibraryFile(side("Wood")).at(0), 3) << k;
      EXPECT_EQ(rewritten.digest, got.digest) << k;
    }
}

TEST_F(TextureLibraryLoad, TheLibraryKeepsTheFolderListingsCaselessOrder) {
  // The last name holds a valid PNG but ends in .txt: it gives no entry and no failure.
  for (const char* name : {"birch.png", "Ash.png", "cedar.png", "Birch2.png", "dune.PNG.txt"})
    put(name, encodePng({1, 2, 3, 4}, 2, 2, LCT_GREY, 8));
  TextureLibraryState l;
  EXPECT_EQ(loadTextureLibrary(l), 0u);
  std::u16string order;
  for (const auto& e : l.entries) order += std::u16string(e->name.data()) + u",";
  // A comparison that minds case would put capitals first: Ash, Birch2, birch, cedar.
  EXPECT_EQ(order, u"Ash,birch,Birch2,cedar,");
}

TEST_F(TextureLibraryLoad, SamplesAreWrittenOnlyWhereNoFileIsAndNeverOver) {
  // Each resource is a small PNG of its own id; the third does not load.
  std::vector<std::vector<uint8_t>> pngs;
  // The low byte of the id is the single pixel, 1300 giving 20 and 1306 giving 26, so the samples
  // differ and a mix-up would show. The loader indexes by id - 1300, which relies on the table
  // running in id order from 1300.
  for (const SampleTexture& s : kSampleTextures)
    pngs.push_back(encodePng({static_cast<uint8_t>(s.resource & 0xFF)}, 1, 1, LCT_GREY, 8));
  std::vector<int32_t> asked;
  const SampleResourceLoader load = [&](int32_t id, const uint8_t*& bytes, uint32_t& size) {
    // Noted before the refusal, so a resource that fails to load still appears among those asked
    // for.
    asked.push_back(id);
    if (id == 1302) return false;
    const auto& png = pngs.at(static_cast<size_t>(id - 1300));
    bytes = png.data();
    size = static_cast<uint32_t>(png.size());
    return true;
  };
  put("Shadow.png", {'k', 'e', 'e', 'p'});
  EXPECT_TRUE(writeSampleTextures(load));
  // 1305 is absent because Shadow.png already exists: its resource is not even requested. The
  // failure of 1302 does not stop the later samples.
  EXPECT_EQ(asked, (std::vector<int32_t>{1300, 1301, 1302, 1303, 1304, 1306}));
  const auto bytesOf = [&](const std::string& name) {
    std::ifstream in(textures / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytesOf("Chip Board.png"), pngs[0]);
  EXPECT_EQ(bytesOf("Weathered Wood.png"), pngs[6]);
  EXPECT_EQ(bytesOf("Shadow.png"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(fs::exists(textures / "Etch-a-Scratch.png"));

  // A second run finds every written file and asks only for the one still missing.
  asked.clear();
  EXPECT_TRUE(writeSampleTextures(load));
  EXPECT_EQ(asked, (std::vector<int32_t>{1302}));
}

}  // namespace
}  // namespace mottlex
