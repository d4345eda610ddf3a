// What the on-canvas editors of the host's own effects share: each is an EditableLE for
// the tool and the panels and a FavoriteEditor for the favourites file; the base keeps the
// effect position, the contour, the shared edit state, and the reading and writing of
// values in dictionaries, preferences and favourite records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/StyleSuites.h"
#include "vestora/editors/Widgets.h"
#include "vestora/helpers/BlendModes.h"
#include "vestora/panels/EditableLE.h"
#include "vestora/panels/EditorColor.h"
#include "vestora/settings/Favorites.h"

namespace vestora {

// Rounds half away from zero: r(-12.6) is -13, where truncating x + 0.5 would give -12.
double roundHalfAway(double x);
// An angle brought into [0, 2 pi).
double wrapAngle(double a);
// Shift's constraint of a drag: `q` projected onto the nearest direction from `pivot` that
// is a multiple of 45 degrees from the host's constrain angle (degrees).
HostRealPoint constrainTo45(const HostRealPoint& pivot, const HostRealPoint& q,
                            double constrainDegrees);
// The foot of the perpendicular from `p` onto the line through `a` and `b` (`a` when they
// coincide).
HostRealPoint footOnLine(const HostRealPoint& p, const HostRealPoint& a, const HostRealPoint& b);
double pointDistance(const HostRealPoint& a, const HostRealPoint& b);
// The parameter of `p`'s projection onto the segment a-b and the projected point.
double projectOnSegment(const HostRealPoint& p, const HostRealPoint& a, const HostRealPoint& b,
                        HostRealPoint& projected);

class HostEffectEditor : public EditableLE, public FavoriteEditor {
 public:
  int kind() const override = 0;
  int effectPosition() const override { return position_; }
  void setEffectPosition(int position) override { position_ = clampPosition(position); }
  // The favourites number the paint fields the other way round (1 fill, 2 stroke).
  int32_t position() const override;
  bool hasContour() const override { return withContour_; }
  Contour* contour() override { return withContour_ ? &contour_ : nullptr; }
  const Contour& contour() const override { return contour_; }
  void setContour(const Contour& contour) override {
    if (withContour_) contour_ = contour;
  }
  double rasterPadding() const override { return 0; }
  bool customColor(EditorSpotColor&) const override { return false; }
  void setCustomColorHandle(HostCustomColorHandle) override {}
  void resetColor() override {}
  HostColor paint() const override { return paintColour; }

  HostColor paintColour{colorkind::kNone, {}};

  static int clampPosition(int position) { return position < 0 ? 0 : position > 3 ? 3 : position; }

 protected:
  HostEffectEditor(bool withContour, int position)
      : position_(position), withContour_(withContour) {}
  // Takes its instance: the shared state, the art and the instance's index, the values of
  // the instance's dictionary, the contour of the art's contour effect (for an editor with
  // one) and the handle at the centre of the art's bounds.
  void takeInstance(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                    std::shared_ptr<EffectEditState> state);
  // The instance's dictionary (one count, released by the caller), or null.
  static HostDictionaryRef paramsOf(HostParserLiveEffect entry);
  // The art's own bounds (no stroke, no effects), and their centre.
  static HostRealRect artBounds(HostArtHandle art);
  static HostRealPoint artCentre(HostArtHandle art);
  // The document's scale factor as the edit state has it (1 in a prototype).
  double scale() const { return edit && edit->documentScale > 0 ? edit->documentScale : 1; }
  // Names the undo step of the change (given to the host when the tool writes it).
  void nameStep(const char* text) const {
    if (edit) edit->undoName = text;
  }
  bool shiftHeld() const { return edit && edit->shift; }

  // The blur and opacity sliders of the shadow and the glows: a knob drags the value (Shift
  // rounds a blur to whole units as shown, an opacity to tenths), a press on the track
  // sets it there, a second click on the knob enters it in the value dialog titled
  // `title`. True when the value changed; the step is named `step`.
  struct BlurAndOpacity {
    double& blur;
    double& opacity;
    ELEAnnoBlurSlider& blurSlider;
    ELEAnnoOpacitySlider& opacitySlider;
    double maxBlur;
    const char* title;
  };
  bool dragBlurOrOpacity(const HostRealPoint& p, const BlurAndOpacity& v, bool isBlur, bool track,
                         const char* step);
  bool altHeld() const { return edit && edit->alt; }

  // The popup-list pattern of the shadow, the glows and the Offset Path's join list,
  // through the mouse phases: a press on the closed list shows its rows while the button
  // is held, a click opens it, a release on a row (or a click on one of the open list)
  // picks it. The row picked when it differs from `current`, else -1.
  int32_t dragPopupList(ELEAnnoPopupList& list, int32_t current);
  // While the open list is the only thing a hit test finds: a point on its rows or in its
  // frame.
  bool hitOpenList(const ELEAnnoPopupList& list, const HostRealPoint& point, int32_t& cursor);
  // The colour button's pattern: while dragged, the active part says whether the pointer
  // is on the button (`on`) or has left it (`off`); true at a release on it.
  bool colourButtonReleased(const ELEAnnoColorPickerButton& button, int32_t on, int32_t off);
  // The host's colour picker on the colour; true when it answered one, which the button
  // then shows.
  static bool pickColour(EditorColor& colour, ELEAnnoColorPickerButton& button);
  // The colour in 16-bit RGB, or the default button colour when it has none.
  static HostRGBColor buttonColour(const EditorColor& colour);

  int position_;
  bool withContour_;
  Contour contour_;
};

// A custom colour takes its definition and name from the document, so that another
// document can find or re-create it.
void refreshCustomColour(EditorColor& colour);
// Shown by a colour button whose colour has no RGB form.
inline constexpr HostRGBColor kDefaultButtonColour{32768, 32768, 32768};

// The blend modes of the shadow and the glows, in the effects' order.
std::vector<std::string> blendModeRows();

// Dictionary values with their defaults, and preferences of the section "Vestora" under
// a kind's prefix ("DS/blur").
double readReal(HostDictionaryRef d, const char* key, double otherwise);
int32_t readInteger(HostDictionaryRef d, const char* key, int32_t otherwise);
// A flag kept as a boolean (as the editors write it) or as an integer.
bool readFlag(HostDictionaryRef d, const char* key, bool otherwise);
void writeReal(HostDictionaryRef d, const char* key, double value);
void writeInteger(HostDictionaryRef d, const char* key, int32_t value);
void writeBoolean(HostDictionaryRef d, const char* key, bool value);
// False, leaving the value, when the preference is missing or not finite.
bool loadRealPreference(const char* prefix, const char* name, double& value);
bool loadIntegerPreference(const char* prefix, const char* name, int32_t& value);
bool loadBooleanPreference(const char* prefix, const char* name, bool& value);
void saveRealPreference(const char* prefix, const char* name, double value);
void saveIntegerPreference(const char* prefix, const char* name, int32_t value);
void saveBooleanPreference(const char* prefix, const char* name, bool value);
// An editor colour kept in a dictionary as a fill-style entry: false, leaving the colour,
// when the entry is missing or no fill style. A custom colour the document knows brings
// its definition and name along.
bool readColourEntry(HostDictionaryRef d, const char* key, EditorColor& colour);
void writeColourEntry(HostDictionaryRef d, const char* key, const EditorColor& colour);
// An editor colour in the preferences: "<prefix>/color" (the fill style), and for a custom
// colour its name ("/ccn") and definition ("/cc"). The stored handle of a custom colour
// belongs to an earlier run and is never used: the favourites find the colour by name.
void saveColourPreferences(const char* prefix, const EditorColor& colour);
void loadColourPreferences(const char* prefix, EditorColor& colour);
// The custom colour of an editor colour, for the favourites' lookup (false for others).
bool spotOf(const EditorColor& colour, EditorSpotColor& spot);
// Reals and 32-bit integers of a favourite record; false on a short read (a real that is
// not finite leaves the value as it was).
bool readRecordReal(QXFile& f, double& value);
void writeRecordReal(QXFile& f, double value);

}  // namespace vestora
