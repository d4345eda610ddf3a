// The on-canvas editor of the host's "Adobe Offset Path": an arrow as long as the offset
// from a base point above the art's centre; its end handle and its shaft set the offset;
// the join list below the centre chooses the join type.
#pragma once

#include <vector>

#include "qxgeom/CubicBezier.h"
#include "vestora/editors/HostEffectEditor.h"

namespace vestora {

namespace offsetpart {
inline constexpr int32_t kEnd = 1, kShaft = 2, kBase = 3, kJoin = 4;
}

// The pieces of one path: every segment of a closed path, all but the closing one of an
// open path.
std::vector<qxgeom::CubicBezier> pathCubics(HostArtHandle path);
// How many times the ray from `start` through `towards` crosses the pieces.
int countRayCrossings(const std::vector<qxgeom::CubicBezier>& path, const HostRealPoint& start,
                      const HostRealPoint& towards);
// The direction (radians) of the outward normal of the outline `paths` at parameter `t` of
// `piece`: the side on which a point just off the outline lies outside it.
double outwardNormal(const std::vector<std::vector<qxgeom::CubicBezier>>& paths,
                     const qxgeom::CubicBezier& piece, double t);

class ELEOffsetPath : public HostEffectEditor {
 public:
  static constexpr double kMaxOffset = 16000;
  // An annotation angle of this value means the arrow has no direction of its own.
  static constexpr double kNoAngle = 999999;

  ELEOffsetPath(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEOffsetPath> makeDefault();

  int kind() const override { return editorkind::kOffsetPath; }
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

  // The arrow: its base, direction (radians) and end.
  HostRealPoint base() const;
  double direction() const;
  HostRealPoint end() const;

  double offset = 10, miterLimit = 4;
  int32_t joinType = 2;  // 0 round, 1 bevel, 2 miter
  bool placed = false;
  HostRealPoint anchor{};
  double annotationAngle = 0;
  // Rows "Miter", "Round", "Bevel": row r is join type (r + 2) mod 3.
  ELEAnnoPopupList joinList;
  static int32_t joinOfRow(int32_t row) { return (row + 2) % 3; }
  static int32_t rowOfJoin(int32_t join) { return (join + 1) % 3; }
  // Lays the join list out below the centre, showing the join type.
  void placeWidgets();

 private:
  ELEOffsetPath();
  void offsetFrom(const HostRealPoint& p);
  bool dragBase(const HostRealPoint& p);

  // The outline's pieces while the base is dragged onto it, path by path.
  std::vector<std::vector<qxgeom::CubicBezier>> outline_;
};

}  // namespace vestora
