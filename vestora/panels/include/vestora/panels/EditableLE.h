// The on-canvas editors of the host's own live effects, as the target list and the main
// panel see them: the eight editor kinds, the positions of an effect instance in an art
// style, the editor interface, and the record of one targeted object with its editors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "vestora/helpers/Contour.h"
#include "vestora/panels/EffectEditState.h"

namespace vestora {

// Editor kinds, in the order used everywhere (prototype slots, panel buttons, menu
// entries, per-kind counters).
namespace editorkind {
inline constexpr int kDropShadow = 0, kFeather = 1, kInnerGlow = 2, kOuterGlow = 3, kTransform = 4,
                     kFreeDistort = 5, kOffsetPath = 6, kGaussianBlur = 7;
inline constexpr int kCount = 8;
}  // namespace editorkind

// Where an effect instance sits in an art style.
namespace effectpos {
inline constexpr int kPre = 0, kStroke = 1, kFill = 2, kPost = 3;
}

// The host live effect each kind edits ("Adobe Drop Shadow", ...); null outside 0..7.
const char* editorEffectName(int kind);
// The kind's display name ("Drop Shadow", ...), entry kind + 1 of string list 17170.
const char* editorDisplayName(int kind);
inline constexpr int32_t kEditorNamesStringList = 17170;
// The tag of a position in the effect chooser ("Pre", "S", "F", "Post").
const char* effectPositionTag(int position);

// A spot or global colour that an editor paints with.
struct EditorSpotColor {
  HostCustomColorHandle handle = nullptr;
  std::u16string name;
  HostCustomColor definition{};
};

// One on-canvas editor of an effect instance. The editors themselves are made elsewhere;
// the target list, the main panel and the contour section use only this interface.
class EditableLE {
 public:
  virtual ~EditableLE() = default;
  virtual const char* effectName() const { return editorEffectName(kind()); }
  virtual int kind() const = 0;
  virtual int effectPosition() const = 0;
  virtual void setEffectPosition(int position) = 0;
  // False when the editor paints with no custom colour.
  virtual bool customColor(EditorSpotColor& colour) const = 0;
  virtual void setCustomColorHandle(HostCustomColorHandle handle) = 0;
  virtual void resetColor() = 0;
  virtual void resetToDefaults() = 0;
  virtual void readParameters(HostDictionaryRef dictionary, bool scaled) = 0;
  virtual void writeParameters(HostDictionaryRef dictionary, bool scaled) const = 0;
  // The colour of the paint field the instance sits in (kind none outside paint fields).
  virtual HostColor paint() const {
    HostColor none{};
    none.kind = colorkind::kNone;
    return none;
  }

  // Contours: editors without one answer false and ignore the setters.
  virtual bool hasContour() const { return false; }
  virtual bool contourRequiresRasterize() const { return false; }
  virtual Contour* contour() { return nullptr; }
  bool contourUsesPoints() {
    Contour* c = contour();
    return c && c->usesPoints != 0;
  }
  void setContourUsesPoints(bool on) {
    if (Contour* c = contour()) c->usesPoints = on ? 1 : 0;
  }
  bool isContourIdentity() {
    Contour* c = contour();
    return !c || c->isIdentity();
  }
  void setContourPoints(const ContourCurve& curve) {
    if (Contour* c = contour()) c->curve = curve;
  }
  void setContourMap(const uint8_t map[256]);
  void contourPoints(ContourCurve& curve) {
    if (Contour* c = contour()) curve = c->curve;
  }
  void contourMap(uint8_t map[256]);

  // Raster effects follow the document's raster settings; Gaussian Blur alone needs room
  // around the art (document points).
  virtual bool isRasterEffect() const { return false; }
  virtual bool needsRasterPadding() const { return false; }
  virtual double rasterPadding() const { return 0; }

  // ---- On the canvas (the Vestora tool); a prototype draws and hits nothing ----
  // The part under the artwork point: true with the cursor to show, setting the edit
  // state's active part and highlight flags.
  virtual bool hitTest(const HostRealPoint&, int32_t& /*cursor*/) { return false; }
  // Within 8 view pixels of the main handle's centre.
  virtual bool isNearHandle(const HostRealPoint& point) const;
  virtual void drawAnnotations(HostAnnotatorDrawer, bool /*current*/, bool /*handleOnly*/) {}
  virtual void updateReadout() {}
  // The active part follows the point: true when a value changed.
  virtual bool drag(const HostRealPoint&) { return false; }
  // Defaults kept in the preferences (section "Vestora", keys of the kind's prefix).
  virtual void saveDefaults() const {}
  virtual void loadDefaults() {}

  // The tool's editing state, shared by every editor (null in a prototype: zoom 1).
  std::shared_ptr<EffectEditState> edit;
  // The main handle's centre (artwork).
  HostRealPoint handleCentre{};
  // The instance's index in the art's effects (pre-effects, paint fields, post-effects).
  int32_t effectIndex = 0;
  HostArtHandle art = nullptr;
};

using EditorRef = std::shared_ptr<EditableLE>;

// One targeted art object and the editors of its recognised effect instances.
struct TargetEditors {
  HostArtHandle art = nullptr;
  int32_t currentEditor = 0;
  std::vector<EditorRef> editors;

  // Makes the editor of that kind and position current: `start` itself when it matches,
  // else searching kind and position, then kind alone, backwards from the end when
  // `start` is -1 and forwards from the first otherwise. Unchanged when nothing matches.
  void selectEditorEntry(int kind, int position, int start);
  EditableLE* current() const {
    return currentEditor >= 0 && currentEditor < static_cast<int32_t>(editors.size())
               ? editors[static_cast<size_t>(currentEditor)].get()
               : nullptr;
  }
};

}  // namespace vestora
