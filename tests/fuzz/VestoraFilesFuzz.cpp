// Vestora's binary files over a file of the input's bytes: the favourites file "UDF", the
// export file "VUDF" as import reads it, and the contour presets "CP". The first byte picks
// the reader. What was read must be in shape and write again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzFileHost.h"
#include "plugin_base/QXFile.h"
#include "vestora/settings/Favorites.h"

namespace {

using namespace vestora;

// An editor whose favourite values are a count and that many bytes, as a stand-in for
// the editors' own formats.
class FuzzEditor : public FavoriteEditor {
 public:
  explicit FuzzEditor(int32_t kind) : kind_(kind) {}
  int32_t kind() const override { return kind_; }
  int32_t position() const override { return 3; }
  bool hasContour() const override { return kind_ % 2 == 0; }
  const Contour& contour() const override { return contour_; }
  void setContour(const Contour& c) override { contour_ = c; }
  void writeFavorite(QXFile& f) const override { f.writeInt16(length_); }
  bool readFavorite(QXFile& f) override {
    return f.readInt16(length_) && length_ >= 0 && f.skip(static_cast<size_t>(length_));
  }

 private:
  int32_t kind_;
  int16_t length_ = 0;
  Contour contour_;
};

std::shared_ptr<FavoriteEditor> makeEditor(int32_t kind) {
  return std::make_shared<FuzzEditor>(kind);
}

void checkContour(const Contour& c) {
  if (c.usesPoints > 1) std::abort();
  if (!c.usesPoints) return;
  const ContourCurve& curve = c.curve;
  if (curve.pointCount < 2 || curve.pointCount > ContourCurve::kMaxPoints) std::abort();
  if (curve.points[0].input < 0 || curve.points[curve.pointCount - 1].input > 255) std::abort();
  for (int i = 1; i < curve.pointCount; ++i)
    if (curve.points[i].input < curve.points[i - 1].input + 4) std::abort();
}

struct Fixture {
  Fixture() {
    path = files.file("qx_fuzz_vestora_files", file);
    copyPath = files.file("qx_fuzz_vestora_files_out", copy);
  }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path file, copy;
  HostFilePath path = nullptr, copyPath = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  qxfuzz::FuzzFileHost::write(fixture.file, data + 1, size - 1);

  FavoritesFile favorites;
  ContourPresetsFile presets;
  switch (data[0] % 3) {
    case 0: {
      QXFile f;
      if (!f.openForRead(fixture.path)) std::abort();
      favorites.readFrom(f, makeEditor);
      break;
    }
    case 1: importFavorites(fixture.path, favorites, presets, makeEditor); break;
    case 2: {
      QXFile f;
      if (!f.openForRead(fixture.path)) std::abort();
      for (Contour& preset : presets.presets)
        if (!readContourPreset(f, preset)) break;
      break;
    }
  }
  for (const UserFavorite& favorite : favorites.favorites) {
    if (favorite.slot < 0 || favorite.slot > 3) std::abort();
    for (const auto& editor : favorite.editors) checkContour(editor->contour());
  }
  for (const Contour& preset : presets.presets) checkContour(preset);
  // What was read writes again.
  if (exportFavorites(fixture.copyPath, favorites, presets) != nullptr) std::abort();
  return 0;
}
