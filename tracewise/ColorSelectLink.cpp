// The QX Color Select tool as the owner of its tool row, annotator and options dialog: the
// view captured once per change of what it shows, the colour under the cursor previewed
// beside it, and on release the colour applied (with its transparency under Shift) or saved
// as a swatch or a global swatch.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/gradient_from_art/ColorSelect.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "QX Color Select Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseCSAnnotator";
constexpr const char* kSwatchTopic = "twcd3:cd185124-a60a-4d6f-bc47-81831ee43ab6";
constexpr const char* kApplyTopic = "twcd3:3aa37c77-fbdf-445b-8da7-54cbe463a0b3";
constexpr const char* kHelpTopic = "twcd3:8e54f111-4037-4300-8952-910d47ac7d06";
constexpr int32_t kOptionsLayout = 16015;
constexpr int16_t kMeshArt = 11, kTextFrameArt = 12;
// The swatch group test that the swatch's group must pass.
constexpr int32_t kSwatchGroupTest = 5;

// Null when the slot is empty; applyColour tests for that before it touches any paint.
const HostPaintStyleSuite* paintStyle() {
  return static_cast<const HostPaintStyleSuite*>(gHeldSuites[kPaintStyleSlot]);
}
// The cast is unchecked, so Suite must be the type kept in that slot. An empty slot gives null,
// which callers here test for.
template <class Suite>
const Suite* held(int32_t slot) {
  return static_cast<const Suite*>(gHeldSuites[slot]);
}

bool documentOpen() {
  HostDocumentHandle document = nullptr;
  return sAIDocument != nullptr && sAIDocument->GetDocument(&document) == 0 && document;
}

// Only the count matters here, so the set is disposed of before returning. The document test comes
// first, so no selection is asked for without a document.
bool documentHasSelection() {
  if (!documentOpen()) return false;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// The targeted art, else the selected art (this host targets only what the user picked as
// a whole).
void targetsOrSelection(HostArtSet& set, size_t& count) {
  pluginbase::getTargetedArtSet(set, count);
  if (count > 0) return;
  // An empty targeted set may still be an allocated one, so it is released before the variable is
  // used again. Whichever set ends up in the variable belongs to the caller, who must dispose of
  // it.
  if (set) sAIArtSet->DisposeArtSet(&set);
  set = nullptr;
  pluginbase::getSelectedArtSet(set, count);
}

HostColor toHostColor(const SampleColor& s) {
  HostColor c{};
  c.kind = s.kind;
  if (s.kind == colorkind::kGray) {
    c.c.gray = s.components[0];
  } else if (s.kind == colorkind::kThree) {
    c.c.three = {s.components[0], s.components[1], s.components[2]};
  } else {
    // Whatever is neither gray nor three-component is labelled four-component here, so the kind
    // agrees with the union member filled below.
    c.kind = colorkind::kFour;
    c.c.four = {s.components[0], s.components[1], s.components[2], s.components[3]};
  }
  return c;
}

// The sample's opacity given to one object (and a group's members): the flat fill's or
// stroke's opacity, a raster's or text frame's own, or a mesh's selected vertices'.
void applySampleOpacity(HostArtHandle art, bool fillActive, double alpha) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return;
  // A group is walked into first: this host answers a group's path style with its members'
  // paint, which the group's own style does not hold.
  if (type == hostart::kGroup) {
    // The members are listed before any of them is changed, so the sibling walk never runs over
    // art whose style is being edited.
    std::vector<HostArtHandle> children;
    HostArtHandle child = nullptr;
    for (sAIArt->GetArtFirstChild(art, &child); child; sAIArt->GetArtSibling(child, &child))
      children.push_back(child);
    for (HostArtHandle c : children) applySampleOpacity(c, fillActive, alpha);
    return;
  }
  // A text frame takes the art's opacity: this host's text styles hold no focus fill to
  // carry it.
  if (type != hostart::kRaster && type != kMeshArt && type != kTextFrameArt) {
    // Only the active paint is considered. If it is not a flat colour, no later branch matches
    // this art type either, and the object keeps its opacity.
    if (fillActive && fillIsFlatColor(art)) {
      setArtStyleOpacity(art, alpha);
      return;
    }
    if (!fillActive && strokeIsFlatColor(art)) {
      setStrokeOpacity(art, alpha);
      return;
    }
  }
  if (type == hostart::kRaster || type == kTextFrameArt) {
    if (const auto* blend = held<HostBlendStyleSuite>(kBlendStyleSlot))
      blend->SetOpacity(art, alpha);
  } else if (type == kMeshArt && fillActive) {
    const auto* meshes = held<HostMeshSuite>(kMeshSlot);
    const auto* vertices = held<HostMeshVertexSuite>(kMeshSlot + 2);
    const auto* selections = held<HostMeshSelectionSuite>(kMeshSlot + 3);
    HostMeshSelection selection = nullptr;
    int32_t columns = 0, rows = 0;
    // A failure at any step leaves the mesh unchanged. GetSelection comes last in the chain, so
    // these early returns hold no selection that would need releasing.
    if (!meshes || !vertices || !selections || meshes->GetSize(art, &columns, &rows) != 0 ||
        meshes->GetSelection(art, &selection) != 0)
      return;
    // The size counts patches and the vertices are their corners, hence the inclusive bounds: 2
    // columns by 1 row visits 3 x 2 = 6 vertices.
    for (int32_t j = 0; j <= rows; ++j)
      for (int32_t i = 0; i <= columns; ++i) {
        HostMeshVertex v = nullptr;
        if (meshes->GetVertex(art, i, j, &v) == 0 && selections->ContainsVertex(selection, v))
          vertices->SetOpacity(v, alpha);
      }
    selections->Release(selection);
  }
}

// Holds the tool's state between host events. refreshSampling() captures the view into raster_,
// sampleAt() reads a colour from it into raw_, composited_, alpha_ and previewRGB_, draw() shows
// the preview, and mouseUp() hands the sample to applyColour() or saveSwatch(). The notifier
// handlers do nothing while active_ is false.
class ColorSelectLink {
 public:
  explicit ColorSelectLink(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  static constexpr uint8_t keyCode = kColorSelectToolCode;
  uint8_t resumedKeyState() const {
    return colorSelectKeyState(documentOpen(), documentHasSelection());
  }

  void select() {
    active_ = true;
    showToolKeys();
    p_.tool.pointer.mousePhase = 2;
    p_.tool.pointer.dragging = false;
    // Forgetting the last Alt state means that an Alt key already held counts as a change on the
    // first move, which shows the key hints again.
    lastAlt_ = false;
    setAnnotatorActive(p_, kAnnotatorName, true);
    setToolCursor(p_, kColorSelectCursor);
    // Captures now, so that the first cursor move already has pixels to read.
    refreshSampling();
  }

  void deselect() {
    active_ = false;
    setAnnotatorActive(p_, kAnnotatorName, false);
    invalidateAnnotations(p_);
    broadcastToolKeys(p_, 0, 0);
  }

  // The document changed: what the view shows is captured again when it differs.
  void reset() {
    if (active_) refreshSampling();
  }

  // The artwork changed: captured again, but for the one change each capture makes itself.
  // Also when the same objects are in view: a changed colour must not be sampled as it was.
  void artChanged() {
    if (!active_) return;
    // The flag is used up by a single notice: after a capture the next change is swallowed, and
    // the one after that captures again.
    if (ignoreNextArtChange_) {
      ignoreNextArtChange_ = false;
      return;
    }
    captured_.clear();
    refreshSampling();
  }
  // The view moved or zoomed.
  void viewChanged() {
    if (active_) refreshSampling();
  }

  // The selection changed: the key hints follow it.
  void selectionChanged() {
    if (!active_) return;
    showToolKeys();
    // Goes through artChanged(), so a pending ignore flag applies to this notice too.
    artChanged();
  }

  // Makes a new capture only when colorSelectNeedsCapture() asks for one from the object list, the
  // sampling setting and the zoom. It is called on every view notice while the tool is active, so
  // this test spares needless rasterizing.
  void refreshSampling() {
    if (!documentOpen()) return;
    HostRealRect view{};
    std::vector<HostArtHandle> list;
    // If the view's bounds cannot be had, the list stays empty and is compared as such.
    if (currentViewBounds(view)) collectViewTopLevelObjects(view, list);
    const TracewisePreferences& prefs = p_.preferences;
    const double zoom = currentViewZoom(p_);
    if (!colorSelectNeedsCapture(list, captured_, prefs.CSHighResSampling, zoom, captureZoom_))
      return;
    // The zoom is recorded only under high-resolution sampling, the setting that ties the capture
    // to it.
    if (prefs.CSHighResSampling) captureZoom_ = zoom;
    captured_ = list;
    const RasterCaptureSuites suites = heldCaptureSuites();
    // The old pixels go first. If one of the three suites is missing, raster_ stays empty and
    // sampleAt() takes its branch for no capture, instead of reading a picture of an earlier view.
    raster_ = {};
    if (suites.layer && suites.flattener && suites.rasterize)
      (void)captureViewRaster(suites, list, prefs.CSHighResSampling, zoom, documentColorModel(),
                              raster_);
    ignoreNextArtChange_ = true;
  }

  HostErr trackCursor(HostToolMessage& m) { return move(m, false); }
  HostErr drag(HostToolMessage& m) { return move(m, true); }

  // A press only resets state and samples nothing; the action waits for the release. The phase is
  // 0 on a press, 1 during a drag and 2 once released or when the tool is selected.
  HostErr mouseDown(HostToolMessage& m) {
    p_.tool.pointer.mousePhase = 0;
    p_.tool.pointer.dragging = false;
    latch_ = {};
    cursor_ = press_ = m.cursor;
    setToolCursor(p_, kColorSelectCursor);
    updateInfo();
    showToolKeys();
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    p_.tool.pointer.mousePhase = 2;
    const bool shift = shiftDown(m), alt = altDown(m);
    cursor_ = m.cursor;
    // move() samples only while the preview is on. With it off, the colour under the release point
    // has not been read yet, so it is read here, before either action uses it.
    if (!p_.preferences.CSDisplayPreview) sampleAt(cursor_);
    // Alt decides what Shift means: with Alt it makes the swatch global, without Alt it asks for
    // the raw colour and its opacity.
    HostErr e = alt ? saveSwatch(shift) : applyColour(shift);
    p_.tool.pointer.dragging = false;
    if (documentOpen()) invalidateAnnotations(p_);
    setToolCursor(p_, kColorSelectCursor);
    showToolKeys();
    return e;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.view != p_.tool.currentView) return 0;
    // A running message is drawn even when no rectangle was invalidated; otherwise an empty
    // invalidation ends the call.
    if (messageTicks_ <= 0 && m.invalidationRectCount <= 0) return 0;
    const double k = p_.annotationScale;
    if (messageTicks_ > 0) {
      // drawViewBanner() takes its text from the shared tool state, so the message is lent to it
      // and the previous banner text is put back straight afterwards.
      const std::string banner = p_.tool.bannerText;
      p_.tool.bannerText = message_;
      drawViewBanner(p_.tool, p_.uiScale, m.drawer);
      p_.tool.bannerText = banner;
    }
    const HostViewPoint at = artworkToView(p_, cursor_);
    // A first component of -1 marks that there is no colour to show, as sampleAt() sets it when
    // nothing was captured.
    if (p_.preferences.CSDisplayPreview && !p_.tool.pointer.dragging && previewRGB_[0] >= 0) {
      // The offset and side grow with the annotation scale: at 1.5 the square starts 15 pixels
      // from the cursor on both axes and is 33 wide.
      const int32_t x = at.h + static_cast<int32_t>(10 * k),
                    y = at.v + static_cast<int32_t>(10 * k);
      const int32_t side = static_cast<int32_t>(22 * k);
      const HostRGBColor dark{0x1b00, 0x1b00, 0x1b00}, light{0xe200, 0xe200, 0xe200};
      // The preview components are signed 16-bit values and the drawer's are unsigned. Doubling
      // brings the largest, 32767, to 65534, which still fits.
      const HostRGBColor sample{static_cast<uint16_t>(previewRGB_[0] * 2),
                                static_cast<uint16_t>(previewRGB_[1] * 2),
                                static_cast<uint16_t>(previewRGB_[2] * 2)};
      HostViewRect r{x, y, x + side, y + side};
      sAIAnnotatorDrawer->SetOpacity(m.drawer, 1.0);
      // Each pass paints a full square and then shrinks it by one pixel per side. A side of 22
      // gives 22, 20 and 18, which leaves a dark and a light one-pixel frame around the sample.
      for (const HostRGBColor* c : {&dark, &light, &sample}) {
        sAIAnnotatorDrawer->SetColor(m.drawer, c);
        sAIAnnotatorDrawer->DrawRect(m.drawer, &r, 1);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      }
    }
    if (p_.tool.cursorTips[0].visible) {
      const HostViewPoint tipAt{at.h + static_cast<int32_t>(12 * k),
                                at.v - static_cast<int32_t>(9 * k)};
      drawCursorTip(p_, m.drawer, tipAt, p_.tool.cursorTips[0].stringIndex, false);
    }
    return 0;
  }

  // A tick of the fifth-second timer: the "created" message counts down.
  void tick() {
    if (messageTicks_ <= 0) return;
    // Only the tick that reaches zero asks for a redraw, to take the message off the view. A count
    // of 5 lasts about a second.
    if (--messageTicks_ == 0 && documentOpen()) invalidateAnnotations(p_);
  }

  HostErr editOptions();

  bool active() const { return active_; }
  // What the tests and the main job read: the capture and the colour last sampled.
  const std::string& message() const { return message_; }

 private:
  // Either source is enough: the live keyboard state, or the modifiers recorded with the event.
  static bool altDown(const HostToolMessage& m) {
    return pluginbase::isKeyDown(VK_MENU) || (m.event.modifiers & kHostAltKey) != 0;
  }
  static bool shiftDown(const HostToolMessage& m) {
    return pluginbase::isKeyDown(VK_SHIFT) || (m.event.modifiers & kHostShiftKey) != 0;
  }

  // Serves both hovering and dragging. The sample is taken before the annotations are invalidated,
  // so the next draw() shows the colour at the new position.
  HostErr move(HostToolMessage& m, bool dragging) {
    const bool shift = shiftDown(m), alt = altDown(m);
    if (alt != lastAlt_) showToolKeys();
    setToolCursor(p_, kColorSelectCursor);
    // The old position is kept before cursor_ is overwritten, because refreshCursorTips() needs
    // both.
    const HostRealPoint previous = cursor_;
    cursor_ = m.cursor;
    TracewisePreferences& prefs = p_.preferences;
    if (dragging) {
      p_.tool.pointer.mousePhase = 1;
      // The key flips the preference itself, so the choice outlasts the drag. It takes effect in
      // this same move, as the preview test comes further down.
      if (latch_.press(pluginbase::isKeyDown('D')))
        prefs.CSDisplayPreview = !prefs.CSDisplayPreview;
    }
    showModeTip(alt, shift);
    if (prefs.CSDisplayPreview) {
      sampleAt(cursor_);
      if (!dragging && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    invalidateAnnotations(p_);
    if (prefs.CSDisplayTips) refreshCursorTips(p_, previous, cursor_);
    updateInfo();
    // Stored after the comparison at the top; set any earlier, an Alt change would never be
    // noticed.
    lastAlt_ = alt;
    return 0;
  }

  void showModeTip(bool alt, bool shift) {
    if (!p_.preferences.CSDisplayTips) return;
    const char* text = colorSelectModeTip(alt, shift, documentHasSelection());
    // No text for this combination of keys means that a tip left from an earlier one has to go.
    if (text == nullptr) {
      expireCursorTip(p_, 0);
      return;
    }
    showCursorTip(p_, 0, text);
  }

  // The colour under a document point, raw and over white, with its alpha and preview.
  void sampleAt(const HostRealPoint& at) {
    const int32_t model = documentColorModel();
    // With no capture the sample counts as fully transparent white, and the preview is marked as
    // absent so that draw() leaves the square out.
    if (raster_.empty()) {
      raw_ = SampleColor{};
      raw_.kind = model == 1 ? colorkind::kThree : colorkind::kFour;
      if (model == 1) raw_.components[0] = raw_.components[1] = raw_.components[2] = 1;
      composited_ = raw_;
      alpha_ = 0;
      previewRGB_[0] = previewRGB_[1] = previewRGB_[2] = -1;
      return;
    }
    // Turns document points into raster pixels. The vertical difference is reversed because
    // document coordinates grow upwards and rows downwards. With left 100, top 500 and half a
    // point per pixel, the point (110, 480) reads column 20, row 40.
    readRasterSample(raster_.pixels.data(), true, false, raster_.width, raster_.height,
                     raster_.bytesPerPixel, (at.h - raster_.left) / raster_.pointsPerPixel,
                     (raster_.top - at.v) / raster_.pointsPerPixel, raw_, alpha_);
    // raw_ keeps the colour as read, for applying it together with its opacity; composited_
    // becomes the colour as it looks on white, for the preview, swatches and a plain click.
    composited_ = raw_;
    // At zero alpha the pixel's own components are dropped and plain white takes their place.
    // Unlike the case with no capture, this still gets a preview.
    if (alpha_ == 0) {
      composited_ = SampleColor{};
      composited_.kind = model == 1 ? colorkind::kThree : colorkind::kFour;
      if (model == 1)
        composited_.components[0] = composited_.components[1] = composited_.components[2] = 1;
    } else {
      compositeSampleOverWhite(composited_, alpha_);
    }
    sampleDisplayRGB(composited_, previewRGB_);
  }

  // Swatches take the composited colour, so transparency is already worked into it. A refusal by
  // the host further down returns 0 and simply leaves out the message and the undo text.
  HostErr saveSwatch(bool global) {
    pluginbase::showHelpTopic(kSwatchTopic);
    const std::string text = sampleSwatchName(composited_);
    pluginbase::HostString name = pluginbase::HostString::fromPlatform(text.c_str());
    if (name.get() == nullptr) return hosterr::kBadParameter;
    HostColor colour = toHostColor(composited_);
    std::string shownName = text;
    if (global) {
      HostCustomColor definition{};
      if (composited_.kind == colorkind::kThree) {
        definition.kind = hostpaint::kCustomThreeColor;
        for (int i = 0; i < 3; ++i) definition.c[i] = composited_.components[i];
      } else {
        // A global colour is defined here with three or four components only, so a gray goes into
        // the black one: 0.3 becomes 0, 0, 0, 0.3.
        const HostColor four = colour.kind == colorkind::kGray
                                   ? HostColor{colorkind::kFour, {.four = {0, 0, 0, colour.c.gray}}}
                                   : colour;
        definition.kind = hostpaint::kCustomFourColor;
        definition.c[0] = four.c.four.cyan, definition.c[1] = four.c.four.magenta;
        definition.c[2] = four.c.four.yellow, definition.c[3] = four.c.four.black;
      }
      definition.flags = 0;
      HostCustomColorHandle handle = nullptr;
      // A refused name or colour saves nothing: no swatch, message or undo text.
      if (sAICustomColor->NewCustomColorName(name.get()) != 0 ||
          sAICustomColor->NewCustomColor(&definition, name.get(), &handle) != 0 || !handle)
        return 0;
      // Read back only after NewCustomColorName() has had the string, so the message shows the
      // name as it then stands, or the sampled text if that cannot be read.
      shownName = hostText(name.get(), text);
      // From here the swatch refers to the new custom colour by its handle and no longer carries
      // the components themselves.
      colour = HostColor{};
      colour.kind = colorkind::kCustom;
      colour.c.custom = {handle, 0};
    }
    if (!insertSwatch(colour, name.get())) {
      // No swatch holds the new custom colour: take it back, so that the document keeps no
      // colour the user never saw made.
      if (global) sAICustomColor->DeleteCustomColor(colour.c.custom.color);
      return 0;
    }
    // tick() and draw() take over from here: the banner shows this text for as long as
    // messageTicks_ is above zero.
    message_ = (global ? "Global swatch '" : "Swatch '") + shownName + "' created";
    messageTicks_ = kColorSelectMessageTicks;
    invalidateAnnotations(p_);
    pluginbase::setUndoRedoNames(kColorSelectSwatchUndo);
    return 0;
  }

  // The swatch goes to the first selected group that passes the test and takes it, else to
  // the end of the document's list; false when no swatch was made.
  static bool insertSwatch(const HostColor& colour, HostUnicodeString name) {
    const auto* libraries = held<HostSwatchLibrariesSuite>(kSwatchLibrariesSlot);
    const auto* groups = held<HostSwatchGroupSuite>(kSwatchGroupSlot);
    HostSwatchRef swatch = nullptr;
    // Groups are optional: without these suites, or with no group selected, swatch stays null and
    // the document's list is used.
    if (libraries && groups) {
      const int32_t count = libraries->CountSelectedSwatchGroups();
      if (count > 0) {
        std::vector<HostSwatchGroupRef> selected(static_cast<size_t>(count));
        if (libraries->GetSelectedSwatchGroups(selected.data(), count) == 0)
          for (HostSwatchGroupRef g : selected)
            if (groups->CanContainKind(g, kSwatchGroupTest) &&
                groups->InsertNthSwatch(g, &colour, -1, &swatch) == 0 && swatch)
              break;
      }
    }
    // A group takes the colour as part of the insertion, while the list first makes a swatch and
    // is given the colour in a second step. That second step can fail on its own and needs
    // undoing.
    if (!swatch) {
      HostSwatchListRef list = nullptr;
      if (sAISwatchList->GetSwatchList(nullptr, &list) != 0 ||
          sAISwatchList->InsertNthSwatch(list, -1, &swatch) != 0 || !swatch)
        return false;
      if (sAISwatchList->SetAIColor(swatch, &colour) != 0) {
        // The swatch made for the colour must not stay without it.
        int32_t count = 0;
        // The swatch was inserted at index -1, the end of the list, so the last position is the
        // one to remove.
        if (sAISwatchList->CountSwatches(list, &count) == 0 && count > 0)
          sAISwatchList->RemoveNthSwatch(list, count - 1);
        return false;
      }
    }
    return sAISwatchList->SetSwatchName(swatch, name) == 0;
  }

  static std::string hostText(HostUnicodeString s, const std::string& fallback) {
    // One byte is kept back from the host, so the text always ends in a zero. The reported length
    // is capped as well: 300 would still yield 256 characters.
    char buffer[257] = {};
    size_t length = 0;
    if (sAIUnicodeString->GetPlatform(s, buffer, sizeof buffer - 1, &length) != 0) return fallback;
    return std::string(buffer, std::min<size_t>(length, 256));
  }

  HostErr applyColour(bool shift) {
    pluginbase::showHelpTopic(kApplyTopic);
    const HostPaintStyleSuite* paint = paintStyle();
    if (paint == nullptr) return hosterr::kBadParameter;
    HostErr e = 0;
    // Without a selection there is nothing to give the opacity to, so a Shift click then acts like
    // a plain one and uses the composited colour.
    if (shift && documentHasSelection()) {
      // The raw colour goes with the separate opacity. The composited one would count the
      // transparency twice, once in the colour and once in the object.
      const HostColor raw = toHostColor(raw_);
      e = paint->SetActiveColor(&raw, 0);
      const bool fillActive = paint->IsFillActive() != 0;
      HostArtSet set = nullptr;
      size_t count = 0;
      targetsOrSelection(set, count);
      std::vector<HostArtHandle> targets;
      for (size_t i = 0; set && i < count; ++i) {
        HostArtHandle a = nullptr;
        // Layer groups are left out, since applySampleOpacity() walks into groups and would
        // otherwise change everything on the layer.
        HostBool layerGroup = 0;
        if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a &&
            !(sAIArt->IsArtLayerGroup(a, &layerGroup) == 0 && layerGroup))
          targets.push_back(a);
      }
      // The handles have been copied into targets, so the set can go before any art is changed.
      if (set) sAIArtSet->DisposeArtSet(&set);
      for (HostArtHandle a : targets) applySampleOpacity(a, fillActive, alpha_);
    } else {
      const HostColor composited = toHostColor(composited_);
      e = paint->SetActiveColor(&composited, 0);
    }
    // The undo text is set only if the colour was accepted.
    if (e == 0) pluginbase::setUndoRedoNames(kColorSelectUndo);
    return e;
  }

  void updateInfo() {
    if (sAITool == nullptr) return;
    // The two lists are matched by position, and -1 ends the first. The values are passed as
    // pointers into cursor_, so it must be up to date before this call.
    const int32_t vars[] = {15, 16, -1};
    const void* values[] = {&cursor_.h, &cursor_.v};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  void showToolKeys() {
    broadcastToolKeys(p_, kColorSelectToolCode,
                      colorSelectKeyState(documentOpen(), documentHasSelection()));
  }

  TracewiseNeoPlugin& p_;
  bool active_ = false, lastAlt_ = false, ignoreNextArtChange_ = false;
  PreviewKeyLatch latch_;
  HostRealPoint cursor_{}, press_{};
  SamplingRaster raster_;
  // The object list of the last capture, kept for comparison; clearing it is how the other methods
  // ask for a fresh capture.
  std::vector<HostArtHandle> captured_;
  double captureZoom_ = 0;
  SampleColor raw_{}, composited_{};
  double alpha_ = 0;
  int16_t previewRGB_[3] = {-1, -1, -1};
  std::string message_;
  int32_t messageTicks_ = 0;
};

// ---------------------------------------------------------------- the options dialog

namespace item {
// These numbers must agree with the items of the dialog's layout; the tips and the check boxes
// below both refer to them.
inline constexpr int32_t kHighRes = 5, kPreview = 6, kTips = 7, kHelp = 8;
}

constexpr qxshared::PreferenceTip kTips[] = {
    {item::kHighRes, item::kHighRes,
     "When enabled, sampling colors when zoomed in will be more accurate (but may cause an "
     "initial delay after zooming or if there is selected artwork on the screen)"},
    {item::kPreview, item::kPreview,
     "When enabled, the color currently being sampled will be continuously displayed next to "
     "the cursor (toggle when dragging using the 'D' key)"},
    {item::kTips, item::kTips,
     "When enabled, tip text is displayed next to the cursor when pressing modifier keys to "
     "remind you of their functions"},
    {item::kHelp, item::kHelp, "Click for help (opens in Brivel Manager)"},
};

struct ColorSelectDialogs {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<ColorSelectDialogs>;
// Shared by initDialog(), which shows the idle hint, and editOptions(), which hands it to the
// dialog runner.
qxshared::ViewState gHint;

// One table serves both directions: initDialog() fills the boxes from it and onOK() stores them
// through it, so a new check box needs only a row here.
constexpr SettingCheck kChecks[] = {{item::kHighRes, &TracewisePreferences::CSHighResSampling},
                                    {item::kPreview, &TracewisePreferences::CSDisplayPreview},
                                    {item::kTips, &TracewisePreferences::CSDisplayTips}};

// The boxes are read before the default handling runs, while the dialog and its items are certain
// to exist.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  if (TracewiseNeoPlugin* plugin = tracewisePlugin())
    storeChecks(admItemSuite->GetDialog(ok), plugin->preferences, kChecks);
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  // Without the plug-in there are no preferences to show, so the dialog is left as it is and
  // onOK() is not attached.
  if (plugin == nullptr) return 0;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showChecks(dialog, plugin->preferences, kChecks);
  return 0;
}

HostErr ColorSelectLink::editOptions() {
  // Remembered before the dialog runs, because onOK() writes straight into the preferences. Only a
  // real change of this setting costs a new capture.
  const bool highRes = p_.preferences.CSHighResSampling;
  HostErr e =
      runOptionsDialog<Dialogs>(p_, gHint, "TracewiseCSPreferenceDLOG", kOptionsLayout, initDialog);
  if (p_.preferences.CSHighResSampling != highRes) {
    captured_.clear();  // the sampling changed: captured again
    captureZoom_ = 0;
    refreshSampling();
  }
  return e;
}

}  // namespace

void installColorSelect(TracewiseNeoPlugin& plugin) {
  // The link is shared by the callbacks below, which keep it alive. It holds a plain reference to
  // the plug-in, so the plug-in must outlive them.
  auto link = std::make_shared<ColorSelectLink>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, link, [link] { return link->editOptions(); });
  // Wraps the timer callback that was there before: that one runs first and its result is
  // returned, and the tick follows even when it reported an error.
  plugin.oneFifthSecondTimer.go = [link, before = std::move(plugin.oneFifthSecondTimer.go)] {
    const HostErr e = before ? before() : 0;
    link->tick();
    return e;
  };
  // A new colour model counts as changed artwork, because the capture is made in the document's
  // model and would no longer match it.
  for (const char* type :
       {"AI Art Properties Changed Notifier", "AI Document Color Model Changed Notifier"})
    chainNotifier(plugin, type, [link] { link->artChanged(); });
  for (const char* type :
       {"AI Document View Changed Notifier", "AI Document View Style Active View Changed Notifier"})
    chainNotifier(plugin, type, [link] { link->viewChanged(); });
  chainNotifier(plugin, "AI Art Selection Changed Notifier", [link] { link->selectionChanged(); });
}

}  // namespace tracewise
