// An on-canvas editor for the favourites' tests (its favourite values are one 32-bit
// number, kinds 0, 1, 3 and 7 have a contour), a contour that is not the identity, and the
// document's raster settings entry.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/settings/Favorites.h"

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

// A curve through (0, 0), (128, 200) and (255, 255), with its map.
inline Contour bentContour() {
  Contour c;
  c.curve.pointCount = 3;
  c.curve.points[1] = {128, 200};
  c.curve.points[2] = {255, 255};
  buildContourMap(c.curve, c.map);
  return c;
}

inline std::shared_ptr<FavoriteEditor> makeEditor(int32_t kind) {
  return std::make_shared<FakeEditor>(kind, 0);
}

// Gives the open document an empty "AI Auto Rasterize" entry.
// New documents carry the host's own entry; tests of documents without one take it out.
inline void removeAutoRasterizeEntry() {
  HostDictionaryRef doc = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&doc), 0);
  sAIDictionary->DeleteEntry(doc, sAIDictionary->Key("AI Auto Rasterize"));
  sAICountedObject->Release(doc);
}

inline void addAutoRasterizeEntry() {
  HostDictionaryRef doc = nullptr, entry = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&doc), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&entry), 0);
  ASSERT_EQ(sAIDictionary->SetDictionaryEntry(doc, sAIDictionary->Key("AI Auto Rasterize"), entry),
            0);
  sAICountedObject->Release(entry);
  sAICountedObject->Release(doc);
}

}  // namespace vestora::test
