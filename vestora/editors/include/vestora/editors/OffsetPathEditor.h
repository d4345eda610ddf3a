// The on-canvas editor of the host's "Adobe Offset Path": an arrow as long as the offset
// from a base point above the art's centre; its end handle and its shaft set the offset.
#pragma once

#include "vestora/editors/HostEffectEditor.h"

namespace vestora {

namespace offsetpart {
inline constexpr int32_t kEnd = 1, kShaft = 2;
}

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

 private:
  ELEOffsetPath();
  void offsetFrom(const HostRealPoint& p);
};

}  // namespace vestora
