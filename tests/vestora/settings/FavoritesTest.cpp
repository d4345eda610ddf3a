// Favourite records, the files "UDF" and "CP", and export and import with the file
// dialogs.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeEditor.h"
#include "FifoWatchdog.h"
#include "SettingsTestSupport.h"
#include "plugin_base/QXFile.h"
#include "vestora/settings/Favorites.h"
#include "vestora/shell/EffectHooks.h"
#include "vestora/settings/SettingsFolders.h"
#include "vestora/settings/VestoraFiles.h"

namespace vestora {
namespace {

namespace fs = std::filesystem;
using test::bentContour;
using test::FakeEditor;
using test::makeEditor;

FakeEditor& fake(const UserFavorite& f, size_t i) {
  return static_cast<FakeEditor&>(*f.editors[i]);
}

class Favorites : public test::SettingsTest {
 protected:
  fs::path udf() const { return userFolder() / "UDF"; }
  fs::path cp() const { return userFolder() / "CP"; }
  // A favourite of an Outer Glow with the identity contour and a Drop Shadow with a bent one.
  static UserFavorite sample(int16_t slot) {
    UserFavorite f(slot);
    f.editors.push_back(std::make_shared<FakeEditor>(3, 30 + slot));
    auto shadow = std::make_shared<FakeEditor>(0, 10 + slot);
    shadow->contour_ = bentContour();
    f.editors.push_back(shadow);
    f.preview[0] = static_cast<uint8_t>(slot);
    return f;
  }
  std::vector<uint8_t> recordBytes(const UserFavorite& f) {
    const fs::path file = appData / "record.bin";
    {
      QXFile out;
      EXPECT_TRUE(out.openForWrite(newPath(file)));
      EXPECT_EQ(f.write(out), 0);
    }
    return bytesOf(file);
  }
  HostErr readRecord(const std::vector<uint8_t>& bytes, UserFavorite& into) {
    const fs::path file = appData / "record.bin";
    writeBytes(file, bytes);
    QXFile in;
    EXPECT_TRUE(in.openForRead(newPath(file)));
    return into.read(in, makeEditor);
  }
  void TearDown() override {
    disposePaths();
    test::SettingsTest::TearDown();
  }
};

TEST_F(Favorites, RecordsKeepTheirLayoutAndReadBack) {
  // An empty favourite: version, slot, count 0, no contour, the preview.
  std::vector<uint8_t> empty = recordBytes(UserFavorite(2));
  ASSERT_EQ(empty.size(), 9224u);
  EXPECT_EQ(std::vector<uint8_t>(empty.begin(), empty.begin() + 8),
            (std::vector<uint8_t>{2, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(empty[8 + 3], 0);  // transparent white
  EXPECT_EQ(empty[8], 255);

  // The Drop Shadow's contour is written, although the Outer Glow before it has one too.
  std::vector<uint8_t> full = recordBytes(sample(1));
  const size_t contourAt = 6 + 4 + 8;
  EXPECT_EQ(full[contourAt], 1);
  EXPECT_EQ(full.size(), 9224u + 4 + 8 + 2 + (4 + 2 + 12) + 256);
  UserFavorite back;
  ASSERT_EQ(readRecord(full, back), 0);
  EXPECT_EQ(back.slot, 1);
  ASSERT_EQ(back.editors.size(), 2u);
  EXPECT_EQ(fake(back, 0).kind(), 3);
  EXPECT_EQ(fake(back, 0).value, 31);
  EXPECT_EQ(fake(back, 1).value, 11);
  // Every editor with a contour gets the record's contour.
  EXPECT_EQ(fake(back, 0).contour().curve.pointCount, 3);
  EXPECT_EQ(fake(back, 1).contour().map[128], 200);
  EXPECT_EQ(back.preview[0], 1);
  EXPECT_EQ(recordBytes(back), full);
}

TEST_F(Favorites, DamagedAndForeignRecordsAreRefused) {
  const std::vector<uint8_t> good = recordBytes(sample(0));
  struct Case {
    size_t at;
    uint8_t value;
    HostErr expected;
  };
  const Case cases[] = {
      {0, 3, kRecordVersion},  // version 3
      {2, 4, kRecordInvalid},  // slot 4 is not a slot
      {3, 0xFF, kRecordInvalid},  // a negative slot
      {18, 2, kRecordInvalid},  // contour flag 2
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    bytes[c.at] = c.value;
    UserFavorite f;
    EXPECT_EQ(readRecord(bytes, f), c.expected) << c.at;
  }
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  UserFavorite f;
  EXPECT_EQ(readRecord(cut, f), kRecordInvalid);
  // A kind that this build cannot make: its values cannot be passed over.
  UserFavorite none;
  const fs::path file = appData / "record.bin";
  writeBytes(file, good);
  QXFile in;
  ASSERT_TRUE(in.openForRead(newPath(file)));
  EXPECT_EQ(none.read(in, nullptr), kRecordInvalid);
}

TEST_F(Favorites, VersionOnePreviewsAreDoubled) {
  std::vector<uint8_t> bytes = {1, 0, 0, 0, 0, 0, 0, 0};
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(y * 24 + x + b));
  UserFavorite f;
  ASSERT_EQ(readRecord(bytes, f), 0);
  for (int y : {0, 1, 46, 47})
    for (int x : {0, 1, 46, 47})
      EXPECT_EQ(f.preview[y * kPreviewRowBytes + x * 4 + 1],
                static_cast<uint8_t>((y / 2) * 24 + x / 2 + 1));
}

TEST_F(Favorites, AFileDamagedLaterIsNeverOverwrittenByAnUnchangedShutDown) {
  FavoritesFile saved;
  for (int i = 0; i < 4; ++i) saved.favorites[i] = sample(static_cast<int16_t>(i));
  ASSERT_EQ(saved.save(), SaveOutcome::Saved);
  std::vector<uint8_t> bytes = bytesOf(udf());
  const size_t record = bytes.size() / 4;
  bytes[2 * record] = 9;  // the third record has a version from the future
  writeBytes(udf(), bytes);

  FavoritesFile loaded;
  loaded.favorites[3] = sample(3);
  fake(loaded.favorites[3], 0).value = 99;
  loaded.load(makeEditor);
  EXPECT_TRUE(loaded.loadFailed());
  EXPECT_EQ(fake(loaded.favorites[1], 0).value, 31);
  EXPECT_TRUE(loaded.favorites[2].isEmpty());
  EXPECT_EQ(loaded.favorites[2].preview[3], 0);
  EXPECT_EQ(fake(loaded.favorites[3], 0).value, 99);  // not read

  EXPECT_EQ(loaded.save(), SaveOutcome::Kept);
  EXPECT_EQ(bytesOf(udf()), bytes);
  loaded.markChanged();
  EXPECT_EQ(loaded.save(), SaveOutcome::Saved);
  EXPECT_NE(bytesOf(udf()), bytes);
  EXPECT_FALSE(fs::exists(userFolder() / "UDF.tmp"));

  // A missing file is a fresh start, not a failure.
  fs::remove(udf());
  FavoritesFile fresh;
  fresh.load(makeEditor);
  EXPECT_FALSE(fresh.loadFailed());
  // Without a settings folder the save fails and nothing is written.
  qxwinSetAppDataFolder((appData / "gone").u16string().c_str());
  EXPECT_EQ(fresh.save(), SaveOutcome::Failed);
  ContourPresetsFile presets;
  EXPECT_EQ(presets.save(), SaveOutcome::Failed);
}

TEST_F(Favorites, ContourPresetsRoundTripAndDamageKeepsTheFile) {
  ContourPresetsFile out;
  out.presets[1] = bentContour();
  out.presets[2].usesPoints = 0;
  out.presets[2].map[10] = 99;
  ASSERT_EQ(out.save(), SaveOutcome::Saved);
  ContourPresetsFile in;
  in.load();
  EXPECT_FALSE(in.loadFailed());
  EXPECT_EQ(in.presets[1].curve.pointCount, 3);
  EXPECT_EQ(in.presets[1].map[128], 200);
  EXPECT_EQ(in.presets[2].usesPoints, 0);
  EXPECT_EQ(in.presets[2].map[10], 99);
  EXPECT_EQ(bytesOf(cp()).size(), 4u * 4 + (6 + 8) + (6 + 12) + 256 + (6 + 8));

  // Curves with one point or unsorted inputs come back in shape.
  const std::vector<uint8_t> written = bytesOf(cp());
  // Preset 0: version, mode 1, block version 4, one curve of one point (output 255, input 0).
  std::vector<uint8_t> bytes = {1, 0, 1, 0, 0, 4, 0, 1, 0, 1, 0, 255, 0, 0};
  // Preset 1 (18 bytes on from the default preset 0) with its second input moved to 0.
  const size_t preset1 = bytes.size();
  bytes.insert(bytes.end(), written.begin() + 18, written.end());
  bytes[preset1 + 16] = 0;
  bytes[preset1 + 17] = 0;
  writeBytes(cp(), bytes);
  ContourPresetsFile clamped;
  clamped.load();
  EXPECT_TRUE(isIdentityCurve(clamped.presets[0].curve));
  EXPECT_EQ(clamped.presets[1].curve.points[1].input, 4);
  EXPECT_EQ(clamped.presets[1].curve.points[2].input, 255);

  bytes[preset1 + 2] = 7;  // preset 1 with mode 7
  writeBytes(cp(), bytes);
  ContourPresetsFile damaged;
  damaged.load();
  EXPECT_TRUE(damaged.loadFailed());
  EXPECT_EQ(damaged.save(), SaveOutcome::Kept);
  EXPECT_EQ(bytesOf(cp()), bytes);
}

TEST_F(Favorites, ExportAndImportGoThroughTheFileDialogs) {
  FavoritesFile favorites;
  ContourPresetsFile presets;
  for (int i = 0; i < 4; ++i) favorites.favorites[i] = sample(static_cast<int16_t>(i));
  presets.presets[3] = bentContour();

  char filter[128], name[64], ext[16];
  favoritesFilterText(filter, sizeof filter);
  EXPECT_STREQ(filter, "Vestora User-Defined Favorites (*.VUDF):*.VUDF:");
  favoritesDefaultFileName(filter, name, sizeof name);
  EXPECT_STREQ(name, "Untitled.vudf");
  favoritesDefaultExtension(filter, ext, sizeof ext);
  EXPECT_STREQ(ext, "vudf");

  const char* message = "unset";
  EXPECT_FALSE(runFavoritesExport(nullptr, favorites, presets, message));  // cancelled
  EXPECT_EQ(message, nullptr);
  const fs::path exported = appData / "mine";
  qxwinQueueFileDialogAnswer(exported.u16string().c_str());
  ASSERT_TRUE(runFavoritesExport(nullptr, favorites, presets, message));
  EXPECT_EQ(message, nullptr);
  char log[2048];
  qxwinTakeFileDialogLog(log, sizeof log);
  EXPECT_NE(std::string(log).find("save\tExport User-Defined Favorites\tVestora User-Defined "
                                  "Favorites (*.VUDF)|*.VUDF\tUntitled.vudf\tvudf\t8002\t" +
                                  exported.string() + ".vudf"),
            std::string::npos)
      << log;
  ASSERT_TRUE(fs::exists(fs::path(exported.string() + ".vudf")));

  // Import: the third favourite is damaged, so it and everything after it keeps what it
  // had; what was read whole replaces.
  const fs::path file = exported.string() + ".vudf";
  std::vector<uint8_t> bytes = bytesOf(file);
  const size_t recordSize = recordBytes(sample(0)).size();  // every sample is that long
  bytes[2 * recordSize] = 7;
  writeBytes(appData / "damaged.vudf", bytes);
  FavoritesFile target;
  ContourPresetsFile targetPresets;
  target.favorites[2] = sample(2);
  fake(target.favorites[2], 0).value = 77;
  qxwinQueueFileDialogAnswer((appData / "damaged.vudf").u16string().c_str());
  ASSERT_TRUE(runFavoritesImport(nullptr, target, targetPresets, makeEditor, message));
  EXPECT_STREQ(message, "Some of the user-defined favorites could not be imported.");
  EXPECT_EQ(fake(target.favorites[0], 0).value, 30);
  EXPECT_EQ(fake(target.favorites[2], 0).value, 77);
  qxwinTakeFileDialogLog(log, sizeof log);
  EXPECT_NE(std::string(log).find("open\tImport User-Defined Favorites\t"), std::string::npos);
  EXPECT_NE(std::string(log).find("\t\t\t1004\t"), std::string::npos) << log;

  // The whole file imports without a message; a file that is not there cannot be chosen.
  FavoritesFile whole;
  qxwinQueueFileDialogAnswer(file.u16string().c_str());
  ASSERT_TRUE(runFavoritesImport(nullptr, whole, targetPresets, makeEditor, message));
  EXPECT_EQ(message, nullptr);
  EXPECT_EQ(fake(whole.favorites[3], 1).value, 13);
  EXPECT_EQ(targetPresets.presets[3].curve.pointCount, 3);
  EXPECT_STREQ(importFavorites(newPath(appData / "none.vudf"), whole, targetPresets, makeEditor),
               "Could not import the user-defined favorites.");
}

// A file that opens but holds no whole record (one byte) imports nothing: the user is
// told it could not be imported, not that some of it could not, and every favourite keeps
// what it had.
TEST_F(Favorites, AnImportThatReadsNothingSaysSo) {
  writeBytes(appData / "nothing.vudf", std::vector<uint8_t>{2});
  FavoritesFile target;
  ContourPresetsFile presets;
  target.favorites[0] = sample(0);
  fake(target.favorites[0], 0).value = 77;
  const char* message = nullptr;
  qxwinQueueFileDialogAnswer((appData / "nothing.vudf").u16string().c_str());
  ASSERT_TRUE(runFavoritesImport(nullptr, target, presets, makeEditor, message));
  EXPECT_STREQ(message, "Could not import the user-defined favorites.");
  EXPECT_EQ(fake(target.favorites[0], 0).value, 77);
  char log[2048];
  qxwinTakeFileDialogLog(log, sizeof log);  // the dialogs' log is not this test's
}

TEST_F(Favorites, TheHooksReadAndWriteEverythingAndReportFailedSaves) {
  EffectHooks hooks;
  double scale = 2;
  VestoraFiles* files = installSettingsFiles(hooks, [&] { return scale; });
  std::vector<std::string> alerts;
  files->alert = [&](const char* text) { alerts.emplace_back(text); };
  files->editorFactory = makeEditor;
  ASSERT_TRUE(hooks.files.readPreferences && hooks.files.writePreferences &&
              hooks.files.loadFavoritesAndContourPresets &&
              hooks.files.saveFavoritesAndContourPresets &&
              hooks.files.reloadFavoritesAndContourPresets);
  hooks.files.readPreferences();
  EXPECT_EQ(files->preferences.offset.distance, 12);
  files->preferences.offset.distance = 10;
  hooks.files.writePreferences();
  double stored = 0;
  ASSERT_EQ(sAIPreference->GetRealPreference("Vestora", "LODistance", &stored), 0);
  EXPECT_EQ(stored, 20);

  files->favorites.favorites[1] = sample(1);
  files->contourPresets.presets[0].usesPoints = 0;
  EXPECT_TRUE(hooks.files.saveFavoritesAndContourPresets());
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(fs::exists(udf()));
  EXPECT_TRUE(fs::exists(cp()));

  VestoraFiles* again = installSettingsFiles(hooks, [&] { return scale; });
  again->editorFactory = makeEditor;
  bool redrawn = false;
  again->reloaded = [&] { redrawn = true; };
  again->alert = files->alert;
  hooks.files.reloadFavoritesAndContourPresets();
  EXPECT_TRUE(redrawn);
  ASSERT_EQ(again->favorites.favorites[1].editors.size(), 2u);
  EXPECT_EQ(again->contourPresets.presets[0].usesPoints, 0);

  // Without the settings folder both saves fail, each with its alert.
  qxwinSetAppDataFolder((appData / "gone").u16string().c_str());
  EXPECT_FALSE(hooks.files.saveFavoritesAndContourPresets());
  EXPECT_EQ(alerts, (std::vector<std::string>{kFavoritesSaveError, kContourPresetsSaveError}));
}

// A FIFO, a folder or a device where a favourites, presets or import file should be is
// never opened: the reading would wait for a writer or run without end. Each load fails
// with its alert and keeps its file; the import answers why nothing was imported.
TEST_F(Favorites, OnlyRegularFilesAreRead) {
  enum class Kind { fifo, folder, device };
  struct Case {
    const char* what;
    Kind kind;
  };
  const auto make = [](Kind kind, const fs::path& at) {
    fs::create_directories(at.parent_path());
    switch (kind) {
      case Kind::fifo: return qxtest::makeFifo(at);
      case Kind::folder: return fs::create_directory(at);
      case Kind::device:
        fs::create_symlink("/dev/zero", at);  // a shortcut to a device
        return true;
    }
    return false;
  };
  for (const Case& c : {Case{"a FIFO", Kind::fifo}, Case{"a folder", Kind::folder},
                        Case{"a device", Kind::device}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(userFolder());
    ASSERT_TRUE(make(c.kind, udf()));
    ASSERT_TRUE(make(c.kind, cp()));
    const fs::path imported = appData / "chosen.vudf";
    fs::remove_all(imported);
    ASSERT_TRUE(make(c.kind, imported));

    EffectHooks hooks;
    VestoraFiles* files = installSettingsFiles(hooks, [] { return 1.0; });
    files->editorFactory = makeEditor;
    std::vector<std::string> alerts;
    files->alert = [&](const char* text) { alerts.emplace_back(text); };
    const char* message = nullptr;
    {
      qxtest::FifoWatchdog favourites(udf()), presets(cp()), import(imported);
      hooks.files.loadFavoritesAndContourPresets();
      message =
          importFavorites(newPath(imported), files->favorites, files->contourPresets, makeEditor);
      EXPECT_FALSE(favourites.finish()) << "the favourites load waited on the file";
      EXPECT_FALSE(presets.finish()) << "the presets load waited on the file";
      EXPECT_FALSE(import.finish()) << "the import waited on the file";
    }
    EXPECT_TRUE(files->favorites.loadFailed());
    EXPECT_TRUE(files->contourPresets.loadFailed());
    EXPECT_EQ(alerts, (std::vector<std::string>{kFavoritesNotRegularError,
                                                kContourPresetsNotRegularError}));
    EXPECT_STREQ(message, kImportNotRegularError);
    // An unchanged shut-down keeps what is there.
    EXPECT_EQ(files->favorites.save(), SaveOutcome::Kept);
    EXPECT_EQ(files->contourPresets.save(), SaveOutcome::Kept);
    EXPECT_NE(fs::symlink_status(udf()).type(), fs::file_type::regular);
    EXPECT_NE(fs::symlink_status(cp()).type(), fs::file_type::regular);
  }
}

}  // namespace
}  // namespace vestora
