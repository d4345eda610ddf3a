// The on-canvas editor of the host's "Adobe Transform": the transformed bounding box with
// its corners (scaling about the opposite corner), its body (moving), its rotation zones,
// the final copy handle that chooses the number of copies (or, with Alt at the press,
// moves the art so that the last copy lands on the pointer), and around the centre the
// reference-point grid, the random toggle, the copies stepper and the scale-strokes
// toggle.
#pragma once

#include <array>
#include <vector>

#include "vestora/editors/HostEffectEditor.h"

namespace vestora {

// Active parts of the Transform editor.
namespace transformpart {
inline constexpr int32_t kGrid = 1, kGridDragged = 2, kBody = 3, kFirstCorner = 4,
                         kFirstRotation = 8, kFirstSide = 12, kFinalCopy = 16, kRandom = 17,
                         kRandomOff = 18, kStepper = 19, kStepperOff = 20, kScaleStrokes = 21,
                         kScaleStrokesOff = 22;
}

class ELETransform : public HostEffectEditor {
 public:
  static constexpr double kMaxMove = 4000, kMaxScale = 40;
  static constexpr int32_t kMaxCopies = 1000;

  ELETransform(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
               std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELETransform> makeDefault();

  int kind() const override { return editorkind::kTransform; }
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

  // ---- The effect as the editor models it ----
  // One application of the transform about the reference point.
  HostRealPoint transformPoint(const HostRealPoint& p) const;
  void updateReferencePoint();
  void updateCorners();
  HostRealPoint finalCopyCentre() const;
  // The centres of the boxes after 1, 2, 3 ... applications, until they converge or
  // come round.
  std::vector<HostRealPoint> copyCentrePath() const;
  // Sets the geometry from an art box (left, top, right, bottom), the reference box the
  // same.
  void setArtBox(const HostRealRect& box);

  double moveH = 0, moveV = 0, scaleH = 1, scaleV = 1, rotation = 0;
  bool reflectX = false, reflectY = false, random = false, scaleLines = false;
  bool transformObjects = true, transformPatterns = false;
  int32_t copies = 0;
  int32_t referencePoint = 4;

  HostRealRect artBox{}, referenceBox{};
  std::array<HostRealPoint, 4> corners{};
  HostRealPoint reference{};
  HostRealPoint finalCentre{};
  ELEAnnoPointGrid grid;
  ELEAnnoLetterToggle randomToggle;
  ELEAnnoStepper stepper;
  // The scale-strokes toggle: its centre in view coordinates, 44 pixels above the handle
  // as the view shows it; the box it draws and the box a click hits.
  HostViewPoint scaleStrokesCentre() const;
  HostViewRect scaleStrokesBox() const;
  bool scaleStrokesHit(const HostRealPoint& point) const;

 private:
  ELETransform();
  // The move that puts corner 0 of the art box where `corners[0]` now is.
  void deriveMove();
  void commit(const char* name);
  bool dragBody(const HostRealPoint& p);
  // Scaling by corner k, or by side k (0 top, 1 right, 2 bottom, 3 left).
  bool dragCorner(const HostRealPoint& p, int k, bool side);
  bool dragRotation(const HostRealPoint& p);
  bool dragFinalCopy(const HostRealPoint& p);
  bool dragGrid(const HostRealPoint& p);
  // The boxes of copies 2, 3 ... as far as they show, their centres added to `centres`.
  void drawFurtherCopies(HostAnnotatorDrawer d, std::vector<HostRealPoint>& centres) const;
  // Whether a copy's box can be drawn: the view places every corner and, when `artboards`
  // (their bounds) is given, some corner lies on them.
  bool copyBoxShows(const std::array<HostRealPoint, 4>& box, const HostRealRect* artboards) const;
  // The random and scale-strokes toggles: a release on the toggle (`hit`: the pointer is
  // on it) flips the flag.
  bool dragToggle(bool& flag, int32_t on, int32_t off, bool hit, const char* stepOn,
                  const char* stepOff);
  bool dragStepper(const HostRealPoint& p);
  // After a change of the copies from `before` with Alt: the scales and the rotation
  // share the last copy's total among the new copies, and the move keeps it in place.
  void keepLastCopy(int32_t before, const HostRealPoint& lastCentre);
  void placeWidgets();
  // The effective flips: a negative scale and a reflection cancel out.
  bool flippedH() const;
  bool flippedV() const;
  // Unscaled, flipped one way only and an even number `n` of copies: the last copy lands
  // where the art is whatever the move, so that no move puts it elsewhere.
  bool lastCopyIsPinned(int32_t n) const;
  // The second clicks: the offset dialog on the body, the scaling dialog on a corner or a
  // side, the position of the last copy on the final copy handle pressed with Alt.
  bool enterOffset();
  bool enterScaling();
  bool enterFinalCopy();
  // The move, from the one at the press, that takes the last copy (dx, dy) from where it
  // was at the press, through the model measured there.
  void moveLastCopyBy(double dx, double dy);

  // The gesture's record, from the press.
  std::array<HostRealPoint, 4> savedCorners_{};
  HostRealPoint pivot_{}, pressPoint_{};
  double startRotation_ = 0, startMoveH_ = 0, startMoveV_ = 0;
  int32_t startCopies_ = 0;
  bool offsetMode_ = false, degenerate_ = false;
  HostRealPoint perMoveH_{}, perMoveV_{};
  double modelDirection_ = 0;
  std::vector<HostRealPoint> path_;
  int32_t savedReferencePoint_ = 4;
};

}  // namespace vestora
