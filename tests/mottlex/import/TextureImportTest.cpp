// Texture import over the headless host's files: the library folder, the chosen files, the
// three warnings answered by the test, the summary and the stored PNGs read back with
// LodePNG, the JPEG and TIFF pixels checked against libjpeg's and libtiff's own.
#include "mottlex/import/TextureImport.h"

#include <gtest/gtest.h>
#include <lodepng.h>
#include <tiffio.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AppDataFixture.h"
// After the Windows types: libjpeg then takes their INT32.
#define XMD_H
#include <jpeglib.h>
#include "TexturePngs.h"
#include "mottlex/import/ImportDecode.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TexturePng.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

// Runs importTextures on real files in a temporary application data folder, with the user's part
// played by callbacks. The fixture stores three textures, loads them as the library and records
// each warning, alert and manager opening; a test chooses files, sets its answers and then
// compares the library, the folder and the recorded texts. The pixel generator gives equal bytes
// for equal arguments, so a test can rebuild the expected pixels, make a duplicate, or change the
// seed to get a conflict under the same name. The last two tests call the summary and naming
// functions directly and touch no files.
std::vector<uint8_t> pattern(unsigned w, unsigned h, unsigned channels, unsigned seed) {
  std::vector<uint8_t> p(size_t{w} * h * channels);
  // With seed 2, byte 7 is 259 + 22 + 1 = 282, stored as 26. The i / 7 term keeps the bytes from
  // repeating every 256.
  for (size_t i = 0; i < p.size(); ++i)
    p[i] = static_cast<uint8_t>((i * 37 + seed * 11 + i / 7) & 0xFF);
  return p;
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream is closed when the statement ends, so the file is complete on return. The
  // folder must exist already.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readFile(const fs::path& path) {
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A baseline RGB JPEG and the pixels libjpeg itself decodes from it.
std::vector<uint8_t> writeJpeg(const fs::path& path, unsigned w, unsigned h,
                               std::vector<uint8_t>& decoded) {
  const std::vector<uint8_t> rgb = pattern(w, h, 3, 5);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The standard handler ends the process on a fatal libjpeg error. Both the compressor and the
  // decompressor point to err, so it has to outlive them.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory itself; the caller owns it and
  // frees it below, after the bytes are copied.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // or the defaults would replace it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (unsigned y = 0; y < h; ++y) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.data() + size_t{y} * w * 3);
    jpeg_write_scanlines(&c, &row, 1);
  }
  // Finishing flushes the last data and settles out and size, so neither is read before this.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  writeFile(path, bytes);
  jpeg_decompress_struct d;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), bytes.size());
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // JPEG is lossy, so the generated pattern cannot serve as the expected pixels; what libjpeg
  // decodes from the same bytes does.
  decoded.assign(size_t{w} * h * 3, 0);
  // One row per call: output_scanline moves on with each read and so gives the next row's place in
  // the buffer.
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = decoded.data() + size_t{d.output_scanline} * w * 3;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return bytes;
}

// An 8-bit grey TIFF, LZW with the horizontal predictor.
std::vector<uint8_t> writeGreyTiff(const fs::path& path, unsigned w, unsigned h) {
  const std::vector<uint8_t> grey = pattern(w, h, 1, 9);
  TIFF* t = TIFFOpen(path.c_str(), "w");
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // The predictor tag belongs to the codec, so it can be set only after the compression has been
  // chosen.
  TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // All rows go in one strip, which is why a single write of strip 0 stores the whole image.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
  TIFFWriteEncodedStrip(t, 0, const_cast<uint8_t*>(grey.data()),
                        static_cast<tmsize_t>(grey.size()));
  // Closing writes the TIFF directory; until then the file cannot be read back.
  TIFFClose(t);
  return grey;
}

struct Decoded {
  std::vector<uint8_t> pixels;
  unsigned width = 0, height = 0;
  LodePNGColorType type = LCT_RGBA;
  size_t textChunks = 0;
};
Decoded decodeStored(const fs::path& png) {
  Decoded d;
  const std::vector<uint8_t> bytes = readFile(png);
  lodepng::State state;
  // LodePNG would otherwise convert to RGBA, and a texture stored as grey with alpha could not be
  // told from a colour one.
  state.decoder.color_convert = 0;
  EXPECT_EQ(lodepng::decode(d.pixels, d.width, d.height, state, bytes), 0u) << png;
  d.type = state.info_png.color.colortype;
  // LodePNG keeps international text chunks in a list of their own, so both counts are added.
  d.textChunks = state.info_png.text_num + state.info_png.itext_num;
  return d;
}

class TextureImport : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
    elsewhere = appData / "Chosen";
    // Creates Textures on the way to Metadata.
    fs::create_directories(textures / "Metadata");
    fs::create_directories(elsewhere);
    // Size and seed differ for each of the three, so no two share a digest. They must be on disk
    // before the library is loaded.
    writeFile(textures / "Shadow.png", encodePng(pattern(6, 5, 2, 1), 6, 5, LCT_GREY_ALPHA, 8));
    writeFile(textures / "Oak.png", encodePng(pattern(4, 4, 4, 2), 4, 4, LCT_RGBA, 8));
    writeFile(textures / "Birch.png", encodePng(pattern(3, 3, 4, 3), 3, 3, LCT_RGBA, 8));
    ASSERT_EQ(loadTextureLibrary(library), 0u);
    ASSERT_EQ(library.entries.size(), 3u);
    // The current texture is the first in sorted order, Birch; the cancel and overwrite tests
    // check what becomes of it.
    library.currentName = library.entries[0]->name;
    library.currentDigest = library.entries[0]->digest;

    // Reads the list when the import asks for it, so a test can fill it after SetUp.
    ui.chooseFiles = [this] { return chosen; };
    ui.warn = [this](ImportWarning w) {
      shown.push_back(w);
      // Duplicates arrive as pairs of chosen and library name, the other two warnings as plain
      // names. They are copied during the callback because they are the library's working lists.
      if (w == ImportWarning::Duplicate) pairs = library.workNamePairs;
      else listed = library.workNames;
      // A warning for which the test set no answer gets 1.
      return answers.count(w) ? answers[w] : 1;
    };
    ui.alert = [this](const std::string& text) { alerts.push_back(text); };
    ui.openManager = [this] {
      // The busy flag is sampled while the manager is being opened, as it is down again once an
      // import has ended.
      managerBusy = library.libraryBusy;
      for (const TextureName& n : library.workNames) managerNames.emplace_back(n.data());
    };
  }
  std::u16string names() const {
    std::u16string out;
    // Each name is read up to its terminator and followed by a comma, so the starting library
    // gives "Birch,Oak,Shadow,".
    for (const auto& e : library.entries) out += std::u16string(e->name.data()) + u",";
    return out;
  }
  // Every file of the Textures folder (side files included) with its bytes.
  std::map<fs::path, std::vector<uint8_t>> folderFiles() const {
    // Keyed by path with the full content, so comparing two snapshots reveals added, removed and
    // changed files.
    std::map<fs::path, std::vector<uint8_t>> files;
    for (const auto& f : fs::recursive_directory_iterator(textures))
      if (f.is_regular_file()) files[f.path()] = readFile(f.path());
    return files;
  }

  TextureLibraryState library;
  fs::path textures, elsewhere;
  std::vector<fs::path> chosen;
  ImportUi ui;
  std::vector<ImportWarning> shown;
  std::map<ImportWarning, int32_t> answers;
  std::vector<TextureName> listed;
  std::vector<std::pair<TextureName, TextureName>> pairs;
  std::vector<std::string> alerts;
  std::vector<std::u16string> managerNames;
  bool managerBusy = false;
};

TEST_F(TextureImport, TheLibrarysOwnFileAgainAddsNothing) {
  const auto before = folderFiles();
  // The chosen file is the library's own. It is counted as already present and raises no duplicate
  // warning, unlike equal pixels under another name.
  chosen = {textures / "Shadow.png"};
  importTextures(library, ui);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0],
            "No textures were added to your library.\n\n1 texture was already in your library. ");
  EXPECT_EQ(folderFiles(), before);
  EXPECT_EQ(library.entries.size(), 3u);
  EXPECT_TRUE(managerNames.empty());
  EXPECT_FALSE(library.importRunning || library.libraryBusy);
}

TEST_F(TextureImport, JpegAndTiffAreStoredAsPngsUnderTheirStems) {
  std::vector<uint8_t> jpegPixels;
  writeJpeg(elsewhere / "photo.JPG", 19, 11, jpegPixels);
  const std::vector<uint8_t> grey = writeGreyTiff(elsewhere / "a.b.c.tif", 13, 7);
  // A file of a foreign type is dropped silently: it appears in no warning and in no count,
  // whereas a broken PNG is reported.
  std::ofstream(elsewhere / "notes.txt") << "not an image";
  chosen = {elsewhere / "photo.JPG", elsewhere / "a.b.c.tif", elsewhere / "notes.txt"};
  importTextures(library, ui);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "2 textures were added to your library. ");
  EXPECT_EQ(names(), u"a.b.c,Birch,Oak,photo,Shadow,");  // sorted without case
  // The manager gets the new names in the order they were chosen, not in the library's sorted
  // order.
  EXPECT_EQ(managerNames, (std::vector<std::u16string>{u"photo", u"a.b.c"}));
  EXPECT_TRUE(managerBusy);

  const Decoded photo = decodeStored(textures / "photo.png");
  EXPECT_EQ(photo.type, LCT_RGBA);
  EXPECT_EQ(photo.textChunks, 0u);
  ASSERT_EQ(photo.pixels.size(), 19u * 11 * 4);
  for (size_t i = 0; i < 19u * 11; ++i) {
    for (size_t c = 0; c < 3; ++c) ASSERT_EQ(photo.pixels[i * 4 + c], jpegPixels[i * 3 + c]) << i;
    // JPEG has no alpha, so the stored texture is fully opaque.
    ASSERT_EQ(photo.pixels[i * 4 + 3], 255);
  }
  const Decoded abc = decodeStored(textures / "a.b.c.png");
  // Grey input stays grey and gains an opaque alpha channel: two bytes per pixel, 13 x 7 x 2 = 182
  // in all.
  EXPECT_EQ(abc.type, LCT_GREY_ALPHA);
  ASSERT_EQ(abc.pixels.size(), 13u * 7 * 2);
  for (size_t i = 0; i < grey.size(); ++i) {
    ASSERT_EQ(abc.pixels[i * 2], grey[i]) << i;
    ASSERT_EQ(abc.pixels[i * 2 + 1], 255);
  }
  // The entries' digests are those of the stored pixels; side files are written.
  const TextureLibraryEntry& e =
      *library.entries[static_cast<size_t>(findLibraryTextureByName(library, u"a.b.c"))];
  // The digest covers the pixels as stored, added alpha included, and not the bytes of the PNG
  // file.
  EXPECT_EQ(e.digest, sha1Digest(abc.pixels.data(), abc.pixels.size()));
  EXPECT_TRUE(e.grey);
  EXPECT_TRUE(fs::exists(textures / "Metadata" / "a.b.c.txmeta"));
  EXPECT_TRUE(fs::exists(textures / "Metadata" / "photo.txmeta"));
  // A reload finds the same textures.
  TextureLibraryState again;
  EXPECT_EQ(loadTextureLibrary(again), 0u);
  // The three starting textures and the two new ones, found from the folder alone.
  EXPECT_EQ(again.entries.size(), 5u);
}

TEST_F(TextureImport, DuplicatesAreListedInPairsAndSkipped) {
  const std::vector<uint8_t> oak = readFile(textures / "Oak.png");
  // The same pixels with other chunks: the same digest.
  writeFile(elsewhere / "Timber.png",
            encodePng(pattern(4, 4, 4, 2), 4, 4, LCT_RGBA, 8, {{{"repeating", "true"}}, {}}));
  // A byte-for-byte copy, while Timber differs in its chunks; both must count as duplicates of
  // Oak.
  writeFile(elsewhere / "Plank.png", oak);
  chosen = {elsewhere / "Timber.png", elsewhere / "Plank.png"};
  answers[ImportWarning::Duplicate] = importanswer::kSkipDuplicates;
  importTextures(library, ui);
  ASSERT_EQ(shown, std::vector<ImportWarning>{ImportWarning::Duplicate});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(std::u16string(pairs[0].first.data()), u"Timber");
  EXPECT_EQ(std::u16string(pairs[0].second.data()), u"Oak");
  EXPECT_EQ(std::u16string(pairs[1].first.data()), u"Plank");
  EXPECT_EQ(std::u16string(pairs[1].second.data()), u"Oak");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0],
            "No textures were added to your library.\n\n2 duplicate textures were "
            "skipped at your request. ");
  EXPECT_FALSE(fs::exists(textures / "Timber.png"));
  // Import instead of Skip adds both.
  alerts.clear();
  answers[ImportWarning::Duplicate] = importanswer::kImportDuplicates;
  // The same two files are chosen again. Skipping left nothing behind, so they come up as
  // duplicates once more and are now added.
  importTextures(library, ui);
  EXPECT_EQ(alerts.at(0), "2 textures were added to your library. ");
  EXPECT_EQ(names(), u"Birch,Oak,Plank,Shadow,Timber,");
}

TEST_F(TextureImport, RenamedConflictsAvoidTheDiskTheLibraryAndEachOther) {
  // Written after the library was loaded, so the name is taken on disk but unknown to the library.
  std::ofstream(textures / "Oak [1].png") << "taken";
  // The second file gets its own folder, since Oak.png and oak.png would be one file where the
  // file system ignores case.
  fs::create_directories(elsewhere / "second");
  writeFile(elsewhere / "Oak.png", encodePng(pattern(4, 4, 4, 7), 4, 4, LCT_RGBA, 8));
  writeFile(elsewhere / "second" / "oak.png", encodePng(pattern(2, 2, 4, 8), 2, 2, LCT_RGBA, 8));
  chosen = {elsewhere / "Oak.png", elsewhere / "second" / "oak.png"};
  answers[ImportWarning::Conflict] = importanswer::kRename;
  importTextures(library, ui);
  ASSERT_EQ(shown, std::vector<ImportWarning>{ImportWarning::Conflict});
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(std::u16string(listed[0].data()), u"Oak");
  EXPECT_EQ(std::u16string(listed[1].data()), u"oak");
  EXPECT_EQ(alerts.at(0), "2 textures were added to your library. ");
  // Names clash without regard to case. Oak finds [1] taken on disk and gets [2]; oak finds [1]
  // and [2] taken and gets [3].
  EXPECT_EQ(names(), u"Birch,Oak,Oak [2],oak [3],Shadow,");
  EXPECT_EQ(decodeStored(textures / "Oak [2].png").pixels, pattern(4, 4, 4, 7));
  EXPECT_EQ(decodeStored(textures / "oak [3].png").pixels, pattern(2, 2, 4, 8));
  // The file that held the name must keep its content.
  EXPECT_EQ(readFile(textures / "Oak [1].png"), std::vector<uint8_t>({'t', 'a', 'k', 'e', 'n'}));
}

TEST_F(TextureImport, CancelLeavesLibraryAndFolderAsTheyWere) {
  const auto before = folderFiles();
  writeFile(elsewhere / "Oak.png", encodePng(pattern(4, 4, 4, 7), 4, 4, LCT_RGBA, 8));
  writeFile(elsewhere / "Fresh.png", encodePng(pattern(5, 4, 4, 7), 5, 4, LCT_RGBA, 8));
  // Fresh conflicts with nothing, yet cancelling the warning about Oak drops it as well: the whole
  // import is given up.
  chosen = {elsewhere / "Oak.png", elsewhere / "Fresh.png"};
  answers[ImportWarning::Conflict] = importanswer::kCancel;
  importTextures(library, ui);
  EXPECT_EQ(shown, std::vector<ImportWarning>{ImportWarning::Conflict});
  // A cancelled import shows no summary either.
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(managerNames.empty());
  EXPECT_EQ(folderFiles(), before);
  EXPECT_EQ(names(), u"Birch,Oak,Shadow,");
  EXPECT_EQ(library.currentIndex, 0);
  EXPECT_FALSE(library.importRunning || library.libraryBusy);
}

TEST_F(TextureImport, OverwriteReplacesTheLibraryTextureAndSkipCountsIt) {
  writeFile(elsewhere / "Oak.png", encodePng(pattern(4, 4, 4, 7), 4, 4, LCT_RGBA, 8));
  chosen = {elsewhere / "Oak.png"};
  answers[ImportWarning::Conflict] = importanswer::kSkipConflicts;
  // Both runs use the same library and add to the same alerts, so this one's summary is at 0 and
  // the next one's at 1.
  importTextures(library, ui);
  EXPECT_EQ(alerts.at(0),
            "No textures were added to your library.\n\n1 conflicting texture was "
            "skipped at your request. ");
  answers[ImportWarning::Conflict] = importanswer::kOverwrite;
  // Overwriting gives Oak new pixels and thus a new digest, so the current texture can be found
  // again only by its name; the remembered digest must then follow.
  library.currentName = library.entries[1]->name;  // Oak: found again by name
  library.currentDigest = library.entries[1]->digest;
  importTextures(library, ui);
  EXPECT_EQ(alerts.at(1), "1 texture was added to your library. ");
  EXPECT_EQ(names(), u"Birch,Oak,Shadow,");
  EXPECT_EQ(decodeStored(textures / "Oak.png").pixels, pattern(4, 4, 4, 7));
  const std::vector<uint8_t> now = pattern(4, 4, 4, 7);
  EXPECT_EQ(library.entries[1]->digest, sha1Digest(now.data(), now.size()));
  EXPECT_EQ(library.currentIndex, 1);
  EXPECT_EQ(library.currentDigest, library.entries[1]->digest);
}

TEST_F(TextureImport, UnreadableFilesAreListedAndCounted) {
  std::ofstream(elsewhere / "broken.png") << "not a png at all, but long enough to be read whole";
  // Opening the stream for writing is enough to create a file of zero bytes.
  std::ofstream(elsewhere / "empty.tiff");
  writeFile(elsewhere / "Good.png", encodePng(pattern(5, 4, 2, 7), 5, 4, LCT_GREY_ALPHA, 8));
  chosen = {elsewhere / "broken.png", elsewhere / "empty.tiff", elsewhere / "Good.png"};
  importTextures(library, ui);
  ASSERT_EQ(shown, std::vector<ImportWarning>{ImportWarning::Unreadable});
  ASSERT_EQ(listed.size(), 2u);
  // Unreadable files are listed with their extension, while the other warnings show bare stems.
  // Good, chosen last, is still imported.
  EXPECT_EQ(std::u16string(listed[0].data()), u"broken.png");
  EXPECT_EQ(std::u16string(listed[1].data()), u"empty.tiff");
  EXPECT_EQ(alerts.at(0),
            "1 texture was added to your library. \n\n2 textures could not be "
            "read and were ignored. ");
}

TEST(ImportSummary, EverySentenceInOrderSingularAndPlural) {
  ImportCounters c;
  c.added = 1;
  EXPECT_EQ(importSummary(c), "1 texture was added to your library. ");
  // The values follow the order of the sentences: added, already there, unreadable, duplicates
  // skipped, conflicts skipped, failed copies.
  c = {2, 1, 1, 1, 1, 1};
  EXPECT_EQ(importSummary(c),
            "2 textures were added to your library. \n\n"
            "1 texture was already in your library. "
            "1 texture could not be read and was ignored. "
            "1 duplicate texture was skipped at your request. "
            "1 conflicting texture was skipped at your request. "
            "There was a problem copying 1 texture to the library.");
  // Counts of zero leave their sentences out. Without additions the first sentence ends with no
  // blank, unlike the one that reports some.
  c = {0, 0, 0, 3, 0, 2};
  EXPECT_EQ(importSummary(c),
            "No textures were added to your library.\n\n"
            "3 duplicate textures were skipped at your request. "
            "There was a problem copying 2 textures to the library.");
  EXPECT_EQ(importSummary({}), "No textures were added to your library.");
}

TEST(ImportNames, DestinationsStayInTheFolderWithinSixtyFourUnits) {
  const fs::path folder = "/lib/Textures";
  const std::u16string seventy(70, u'x');
  // The extension goes before the cut to 64 units, so 62 y and ".z" fit exactly. Device names get
  // '_' before their first dot, forbidden characters become '_', and trailing dots go; if nothing
  // remains, the name is Texture. In the last case '_' makes 65 units, the cut leaves a blank at
  // the end, and dropping it gives 63.
  const struct {
    std::u16string source, stem;
  } cases[] = {
      {u"/a/a.b.c.tif", u"a.b.c"},
      {u"/a/photo.JPG", u"photo"},
      {u"/a/" + seventy + u".jpeg", seventy.substr(0, 64)},  // the extension goes first
      {u"/a/" + std::u16string(62, u'y') + u".z.png", std::u16string(62, u'y') + u".z"},
      {u"/a/CON.png", u"CON_"},
      {u"/a/lpt3.tif", u"lpt3_"},
      {u"/a/nul.txt.png", u"nul_.txt"},
      {u"/a/a:b*c?.png", u"a_b_c_"},
      {u"/a/ends with dots...png", u"ends with dots"},
      {u"/a/..png", u"Texture"},
      {u"/a/noextension", u"noextension"},
      // The device name's '_' pushes the last unit out: the blank before it is not kept.
      {u"/a/con." + std::u16string(58, u'z') + u" a.png", u"con_." + std::u16string(58, u'z')},
  };
  for (const auto& c : cases) {
    const fs::path d = importDestination(folder, fs::path(c.source));
    EXPECT_EQ(d.parent_path(), folder);
    EXPECT_EQ(d.extension(), ".png");
    EXPECT_EQ(d.stem().u16string(), c.stem) << fs::path(c.source);
  }
  std::vector<std::u16string> taken = {u"Oak [1]", u"Oak [2]"};
  auto isTaken = [&](const std::u16string& n) {
    return std::find(taken.begin(), taken.end(), n) != taken.end();
  };
  // Numbers are tried upwards from 1, and the first free one is used.
  EXPECT_EQ(renamedImportName(u"Oak", isTaken), u"Oak [3]");
  // The stem is cut to 58 units, and further when the number grows long.
  const std::u16string long64(64, u'q');
  // 58 units leave room for a suffix of 6, enough for numbers up to 999; " [1]" takes 4, giving
  // 62.
  EXPECT_EQ(renamedImportName(long64, isTaken), long64.substr(0, 58) + u" [1]");
  size_t asked = 0;
  const std::u16string far =
      renamedImportName(long64, [&](const std::u16string&) { return ++asked < 123456; });
  // " [123456]" takes 9 units, so the stem shrinks to 64 - 9 = 55.
  EXPECT_EQ(far, long64.substr(0, 55) + u" [123456]");
  EXPECT_LE(far.size(), 64u);
}

}  // namespace
}  // namespace mottlex
