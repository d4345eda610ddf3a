// An on-canvas editor for the favourites' tests: its favourite values are one 32-bit
// number, kinds 0, 1, 3 and 7 have a contour.
#pragma once

#include <memory>

#include "plugin_base/QXFile.h"
#include "vestora/Favorites.h"

namespace vestora::test {

class FakeEditor : public FavoriteEditor {
 public:
  FakeEditor(int32_t kind, int32_t value, int32_t position = 3)
      : kind_(kind), value(value), position_(position) {}
  int32_t kind() const override { return kind_; }
  int32_t position() const override { return position_; }
  bool hasContour() const override { return kind_ == 0 || kind_ == 1 || kind_ == 3 || kind_ == 7; }
  const Contour& contour() const override { return contour_; }
  void setContour(const Contour& c) override {
    if (hasContour()) contour_ = c;
  }
  void writeFavorite(QXFile& f) const override { f.writeInt32(value); }
  bool readFavorite(QXFile& f) override { return f.readInt32(value); }

  int32_t kind_;
  int32_t value;
  int32_t position_;
  Contour contour_;
};

inline std::shared_ptr<FavoriteEditor> makeEditor(int32_t kind) {
  return std::make_shared<FakeEditor>(kind, 0);
}

}  // namespace vestora::test
