// A Texture tool editor's handles: the texture's outline and its controls placed from the
// record, what a point hits (in a fixed order), the rotation cursors, what a press, drag
// or release on each handle changes in the record, and the status text of a handle. No
// host call: the tool passes the view, the keys and the host's conversions in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/tool/TextureControls.h"

namespace mottlex {

// The handle kinds.
namespace handle {
inline constexpr int kNone = 0, kBody = 1, kCorner = 2, kRotate = 6, kEdge = 10, kRing = 14,
                     kOpacityKnob = 15, kOpacityTrack = 16, kScaleKnob = 17, kScaleTrack = 18,
                     kBlendList = 19, kPositionList = 20, kAutocover = 21, kAutocoverOutside = 22,
                     kInvert = 23, kInvertOutside = 24;
}

// The tool's cursors.
inline constexpr int32_t kTextureToolCursor = 16010, kHandleCursor = 16012, kBodyCursor = 16014,
                         kMarqueeCursor = 16016, kControlCursor = 16024;
// The rotation cursor of a direction (radians, counter-clockwise): 16031 east to 16038
// south-east, each covering 45 degrees.
int32_t rotationCursor(double direction);

// The host's conversions between artwork (soft) and hard coordinates; none: the identity.
using PointConversion = HostRealPoint (*)(HostRealPoint);

// The texture's centre and corners from the record, the art's centre and the texture's
// pixel size.
void refreshTextureHandleGeometry(TextureEditor& editor, PointConversion soften = nullptr);
// Writes a texture centre (artwork) into the record: hard when absolute, else the offset
// from the art's centre.
void storeTextureCentre(TextureEditor& editor, const HostRealPoint& centre,
                        PointConversion harden = nullptr);

// The state of the lists that the tool keeps between events: which list is shown open
// (0, or the list's handle kind), its hover row, and the measured widths.
struct ListView {
  int openKind = 0;
  int32_t hover = -1;
  int32_t blendWidth = -1, positionWidth = -1;
};

// The six controls placed at their angles from the record's rotation: opacity +120
// degrees, scale +240, the blend-mode list +180 and the position-mode list +60 at 54
// units, autocover -80 and invert -40 at 60 units.
struct EditorControls {
  ELEAnnoOpacitySlider opacity;
  ELEAnnoScaleSlider scale;
  TextureAnnoList blend, position;
  TextureAnnoButton autocover, invert;
};
EditorControls editorControls(const TextureEditor& editor, double documentScale,
                              const ListView& lists);
// The 17 blend modes and the two position modes.
const std::vector<std::u16string>& blendModeNames();
const std::vector<std::u16string>& positionModeNames();

struct HitResult {
  bool hit = false;
  int kind = handle::kNone;
  int32_t cursor = kTextureToolCursor;
  HostRealPoint handlePoint{0, 0};
  bool overList = false, overHandle = false, overBody = false;
};
// What the point hits: an open list first; then the ring handle, the sliders, the buttons
// (over anything before), the lists' frames, and with `allowBody` the corners, edges, the
// body and the rotation zones outside the corners. Nothing for a texture not in the
// library.
HitResult hitTestTextureEditor(const TextureEditor& editor, const EditorControls& controls,
                               const HostRealPoint& p, const ControlScale& s, bool allowBody,
                               bool listOpen);

// What an edit started with.
struct EditSnapshot {
  TextureEffectParams record;
  HostRealPoint corners[4]{};
  HostRealPoint textureCentre{0, 0};
  HostRealPoint pivot{0, 0};  // the texture's centre, the art's for the ring
  HostRealPoint press{0, 0};
  HostRealPoint handle{0, 0}, anchor{0, 0};  // of a corner or edge
};

struct EditEvent {
  int phase = 0;  // 0 press, 1 drag, 2 release, 3 hover
  HostRealPoint point{0, 0};  // the slowed point while dragging
  bool moved = false;  // the drag left the press point
  bool shift = false, alt = false;
  double constrainAngle = 0;  // radians
  double documentScale = 1;
  ControlScale scale;
  PointConversion soften = nullptr, harden = nullptr;
};

// The edit in progress: the kind (the buttons' kinds switch as the cursor leaves them),
// the snapshot and the lists.
struct EditSession {
  int kind = handle::kNone;
  EditSnapshot snapshot;
  bool listOpen = false;  // a list stays open after a click
  bool listWasOpen = false;  // it was open at the press
  ListView lists;
};

struct EditResult {
  bool changed = false;
  const char* undoText = nullptr;  // "Change Texture Position" and so on
  bool writeReference = false;  // the texture became absolute: the art's reference point
  bool showStatus = false, expireLabel = false;
  int32_t cursor = 0;  // 0 keeps the cursor
};

// One event of an edit. Changes only the editor; the caller commits on release.
EditResult applyTextureHandleEdit(TextureEditor& editor, EditSession& session,
                                  const EditEvent& event);
// The undo text of a kind (the buttons' by the new state); null for none.
const char* undoTextOf(int kind, bool newState);
// The key-hint state shown while a kind is dragged (0 for none).
uint8_t dragHintOf(int kind);

// The scale dialog's two fields: the effective resolution of a scale in percent, and back.
double ppiOfScalePercent(double percent);
double scalePercentOfPpi(double ppi);
// The value dialog a second click on a handle kind opens: 0 none, 1 the centre, 2 the
// scale, 3 the rotation, 4 the opacity.
int valueDialogOf(int kind);

// Inactive editors and the active editor's outline.
inline constexpr HostRGBColor kInactiveGrey{32768, 32768, 32768};
// One editor in `colour`: for a texture in the library, when active the outline in grey
// (dashed for a repeating texture) with squares on its corners, then the ring handle, the
// sliders and the buttons; always the centre dot; then the position-mode and the
// blend-mode list (measured at their first drawing, their widths kept in `lists`).
void drawTextureEditorAnnotation(ControlCanvas& canvas, const TextureEditor& editor, bool active,
                                 const HostRGBColor& colour, const ControlScale& s, ListView& lists,
                                 double documentScale);

// The status text of a handle; empty for kinds that leave the status alone.
struct StatusContext {
  double documentScale = 1;
  bool showPpi = true;
  bool rulersDown = false;  // the ruler's vertical axis runs downwards
  // A distance formatted as a number field in the ruler units shows it.
  std::function<std::string(double)> distance;
  // The absolute centre (hard) in ruler coordinates.
  std::function<HostRealPoint(HostRealPoint)> toRuler;
};
std::string textureStatusText(int kind, const TextureEffectParams& record, const StatusContext& c);

}  // namespace mottlex
