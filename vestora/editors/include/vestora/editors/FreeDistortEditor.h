// The on-canvas editor of the host's "Adobe Free Distort": the quadrilateral the effect
// maps the art's bounds onto, with its four corners (snapping onto the bounds' corners),
// its four edges (moving parallel) and its two vanishing points (shown where the opposite
// edges of a convex quadrilateral meet; dragging one swings the edge towards it about the
// opposite corners).
#pragma once

#include <array>

#include "vestora/editors/HostEffectEditor.h"

namespace vestora {

// Corners 0 top left, 1 top right, 2 bottom left, 3 bottom right; the outline runs
// 0, 1, 3, 2.
class ELEFreeDistort : public HostEffectEditor {
 public:
  // A vanishing point at this x does not exist.
  static constexpr double kNoVanishingPoint = 99999;
  static constexpr double kMaxCoordinate = 16384;

  ELEFreeDistort(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                 std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEFreeDistort> makeDefault();

  int kind() const override { return editorkind::kFreeDistort; }
  void resetToDefaults() override;
  void readParameters(HostDictionaryRef dictionary, bool scaled) override;
  void writeParameters(HostDictionaryRef dictionary, bool scaled) const override;
  bool hitTest(const HostRealPoint& point, int32_t& cursor) override;
  bool drag(const HostRealPoint& point) override;
  void updateReadout() override;
  void drawAnnotations(HostAnnotatorDrawer drawer, bool current, bool handleOnly) override;
  void saveDefaults() const override;
  void loadDefaults() override;
  void writeFavorite(QXFile& stream) const override;
  bool readFavorite(QXFile& stream) override;

  // Maps the stored destination corners from the stored source frame onto the bounds
  // (left, top, right, bottom) and makes the bounds the source.
  void mapOntoBounds(const HostRealRect& bounds);
  void updateVanishingPoints();
  // The corner on the side of vanishing point `which` (0 the top and bottom edges', 1 the
  // sides'): 0 or 3 for the first, 1 or 2 for the second.
  int vanishingSide(int which) const;

  std::array<HostRealPoint, 4> source{}, destination{};
  HostRealPoint vanishing[2]{{kNoVanishingPoint, 0}, {kNoVanishingPoint, 0}};

 private:
  ELEFreeDistort();
  bool dragCorner(const HostRealPoint& p, int corner);
  // p is the tracked point, `pointer` the one handed to drag (Shift constrains the pointer).
  bool dragEdge(const HostRealPoint& p, const HostRealPoint& pointer, int edge);
  bool dragVanishingPoint(const HostRealPoint& p, const HostRealPoint& pointer, int which);

  HostRealPoint dragStart_{};
  bool edgeLine_[2] = {false, false};
  HostRealPoint edgeOffset_[2]{};
  // The dragged vanishing point's moving edge: its corner on that side and the other one.
  int movingCorner_ = 0, otherCorner_ = 0;
};

}  // namespace vestora
