// What the Block Shadow tool shows: vanishing-point marks, the shadow preview (filled or as
// a wireframe), the prohibited mark and the labels; the readout; the preferences dialog and
// the pattern-editing warning.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/offset/tools/BlockShadowTool.h"
#include "vestora/helpers/ItemUnits.h"

namespace vestora {

namespace {

// The drawing half works from state the tool's other methods keep (the hit, the cached targets,
// the handles, the panel and the preferences) and changes none of it. annotate paints the cached
// preview outline of the hit target, and invalidateTargetPreview measures that same outline to
// know which area to repaint. The readout is only composed here and stored as a label, which the
// end of the annotation draws. The dialog half moves the preferences into the items on opening and
// back on OK, so both directions must use the same item ids.
constexpr HostRGBColor kBlack{0, 0, 0};
// Colour components this close to full black show as black when black is preserved.
constexpr double kBlackTolerance = 5e-5;

// Rounds toward zero, so mark sizes and margins come out as whole view pixels: 13.5 gives 13.
int32_t trunc32(double v) { return static_cast<int32_t>(std::trunc(v)); }

// Removes trailing zeros and a trailing separator of a "%.3f" text.
std::string trimmed(double value, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  // The separator is swapped before the zeros are trimmed, because the trimming looks for the
  // separator it is given. With a comma, 45.5 goes from "45.500" to "45,500" to "45,5".
  if (separator != '.')
    for (char& c : s)
      if (c == '.') c = separator;
  pluginbase::trimTrailingZeros(s, separator);
  return s;
}

using Dialogs = qxshared::EffectToolDialogs<BlockShadowTool>;

// The two numbers that open an entry are dialog item ids, first and last of the items the tip
// belongs to; 12 to 14, for example, are the threshold items that enableThreshold switches.
constexpr qxshared::PreferenceTip kPreferenceTips[] = {
    {5, 5,
     "When enabled, the length and angle of the shadow are displayed near the cursor (toggle on "
     "the fly with the 'A' key)"},
    {6, 7,
     "Full preview shows the shadow in its actual color but will be slower (change on the fly "
     "with the 'Q' key)"},
    {8, 9,
     "Color of any wireframe used to preview the shadow (change on the fly with the 'C' key)"},
    {10, 10,
     "When enabled, editing an existing shadow in full preview mode will additionally annotate "
     "the wireframe of the shadow, so the new position is more easily distinguished from the "
     "old"},
    {11, 11,
     "When enabled, the tool preview will always start out in fast wireframe mode when the "
     "artwork has more than the specified number of path segments"},
    {12, 14,
     "Threshold for tool preview auto switch to occur (slower machines may need a lower value)"},
    {15, 15,
     "When using the tool to edit an existing shadow, the shadow is moved from its original "
     "position (i.e., relatively) rather than staying under the cursor"},
    {16, 16,
     "When using the tool to edit a vanishing point shadow, other shadows with the same "
     "vanishing point will also have their vanishing points changed"},
    {17, 18,
     "Amount by which the scale and gap values are changed when using the arrow keys to "
     "decrement or increment them while dragging with the tool"},
    {19, 19, "Click for help (opens in Brivel Manager)"},
};

// Reaches another item of the same dialog from the one a notifier receives.
ADMItemRef dialogItem(ADMItemRef item, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(item), id);
}

void enableThreshold(ADMDialogRef dialog, bool on) {
  for (int32_t id : {12, 13, 14})
    if (ADMItemRef it = admDialogSuite->GetItem(dialog, id)) admItemSuite->Enable(it, on);
}


}  // namespace

// ---- Readout ----

void BlockShadowTool::buildReadout(const BlockShadowParams& p) {
  qxshared::ViewState& view = *context_.view;
  std::string text;
  const double scale = context_.documentScale;
  // A fixed vanishing point is shown as a position; otherwise the shadow is described by length
  // and angle.
  if (!p.fixedVP) {
    text = "L: " + rulerLengthText(p.length * scale) +
           "  A: " + trimmed(p.angle, view.decimalSeparator);
    qxshared::appendDegreeSign(text);
  } else {
    double x = p.vpX, y = p.vpY;
    if (links_.documentToRulerPoint) {
      links_.documentToRulerPoint(p.vpX, p.vpY, x, y);
    } else {
      // Without the link, the stored point is first turned into artwork coordinates and then
      // converted to ruler coordinates in place. The document scale is applied only afterwards,
      // when the text is made.
      const GeomPoint a = storedToArtwork(p.vpX, p.vpY);
      x = a.x, y = a.y;
      qxshared::toRulerCoordinates(view, x, y);
    }
    text = "VP: " + rulerLengthText(x * scale) + ", " + rulerLengthText(y * scale);
  }
  // The scale is a factor shown as a percentage: 1.25 adds "S: 125%", and exactly 1 adds nothing.
  if (p.scale != 1) text += "  S: " + trimmed(p.scale * 100, view.decimalSeparator) + "%";
  showLabel(view, Label::readout, text, context_.now());
}

// ---- Invalidation and annotation ----

void BlockShadowTool::invalidateTargetPreview(const BlockShadowHit& h) {
  const int32_t i = findTarget(h.target);
  // No cached target, or one with an empty preview, leaves nothing to repaint.
  if (i < 0) return;
  const AnchorLists& preview = targets_[static_cast<size_t>(i)].preview;
  if (preview.empty()) return;
  HostRealRect r{};
  bool first = true;
  // Handles are measured along with anchors. A cubic never leaves the hull of its four control
  // points, so this box holds the whole curve without searching for its extremes, though it may be
  // larger than needed.
  for (const auto& list : preview)
    for (const PathSegmentRecord& s : list)
      for (const GeomPoint& p : {s.point, s.in, s.out}) {
        // The first point seeds the box; starting from the zero rectangle would stretch it to the
        // origin.
        if (first) r = {p.x, p.y, p.x, p.y}, first = false;
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        // Artwork y grows upwards, so top is the largest value and bottom the smallest.
        r.top = std::max(r.top, p.y), r.bottom = std::min(r.bottom, p.y);
      }
  invalidateArtworkRect(*context_.view, r, trunc32(12 * context_.view->imageScaleFactor));
}

void drawVanishingPointMark(HostAnnotatorDrawer drawer, const HostViewPoint& p, double d) {
  sAIAnnotatorDrawer->SetLineWidth(drawer, 2 * d);
  // Both arms use the same truncated length, which keeps the cross centred on the point. At a
  // scale of 1.5 the arms are 13 pixels and the circle's radius is 7.
  const int32_t nine = trunc32(9 * d), five = trunc32(5 * d);
  const HostViewPoint h0{p.h - nine, p.v}, h1{p.h + nine, p.v}, v0{p.h, p.v - nine},
      v1{p.h, p.v + nine};
  sAIAnnotatorDrawer->DrawLine(drawer, &h0, &h1);
  sAIAnnotatorDrawer->DrawLine(drawer, &v0, &v1);
  const HostViewRect circle{p.h - five, p.v - five, p.h + five, p.v + five};
  sAIAnnotatorDrawer->DrawEllipse(drawer, &circle, 0);
}

HostErr BlockShadowTool::annotate(const HostAnnotatorMessage& m) {
  qxshared::ViewState& view = *context_.view;
  // Leaving here needs no matching end call, since annotation mode was not turned on. Past this
  // line every path must reach endToolAnnotation, which turns it off.
  if (!beginToolAnnotation(view, m, cancelled_)) return 0;
  HostAnnotatorDrawer drawer = m.drawer;
  const double d = view.imageScaleFactor;
  HostRealRect area{};
  sAIDocumentView->GetDocumentViewBounds(view.currentView, &area);
  // Nine view pixels become artwork units by dividing by the zoom (4.5 at zoom 2), so a mark
  // centred just outside the view still shows the part that reaches in.
  area = qxshared::inflateRect(area, 9 / currentZoom(view));
  const HostRGBColor& wire = annotationColour();
  sAIAnnotatorDrawer->SetColor(drawer, &wire);
  // Holds the view pixels already marked. Shadows that share a vanishing point, or whose points
  // fall on the same pixel, get one mark.
  std::set<std::pair<int32_t, int32_t>> marks;
  auto mark = [&](const GeomPoint& p) {
    if (p.x < area.left || p.x > area.right || p.y < area.bottom || p.y > area.top) return;
    const HostViewPoint v = artworkToView(view, p);
    if (marks.insert({v.h, v.v}).second) drawVanishingPointMark(drawer, v, d);
  };
  for (const VanishingPointHandle& h : handles_) mark(h.point);
  const int32_t index = findTarget(hit_.target);
  if (hit_.target && index >= 0) {
    const BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
    sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
    sAIAnnotatorDrawer->SetOpacity(drawer, 1);
    // During a drag the panel's parameters are the live ones; while hovering, the hit art's own
    // are used.
    const BlockShadowParams& p = dragging_ ? panel_ : ownParameters(hit_);
    if (!dragging_ && p.fixedVP) mark(storedToArtwork(p.vpX, p.vpY));
    // Preview type 0 is the filled preview, unless the tool has switched itself to the wireframe.
    if (prefs_.previewType == 0 && !autoSwitched_) {
      // Black stays the fill when it is being preserved and also when the colour conversion fails.
      HostRGBColor fill = kBlack;
      // Preservation counts as on when the preference suite is unavailable.
      HostBool preserve = 1;
      if (sAIPreference)
        sAIPreference->GetBooleanPreference("blackPreservation", "Onscreen", &preserve);
      const pluginbase::ParamColor& c = p.shadowColor;
      double v[4];
      std::memcpy(v, c.components, sizeof v);
      // Gray and CMYK count ink, so black is near 1; RGB counts light, so black is near 0 in all
      // three. For CMYK the fourth component alone decides: 0.99996 passes, 0.9999 does not.
      const bool black = (c.kind == colorkind::kGray && v[0] >= 1 - kBlackTolerance) ||
                         (c.isCMYK() && v[3] >= 1 - kBlackTolerance) ||
                         (c.isRGB() && v[0] <= kBlackTolerance && v[1] <= kBlackTolerance &&
                          v[2] <= kBlackTolerance);
      uint16_t rgb[3];
      if (!(preserve && black) && pluginbase::colorToRGB16(c, rgb)) fill = {rgb[0], rgb[1], rgb[2]};
      // The artwork's colour replaces the shadow colour only if it was computed and is a single
      // colour; patterns, gradients and no colour keep the fill chosen above.
      const HostColor& art = t.artworkColor;
      if (p.useArtworkColor && art.kind != kColorNotComputed && art.kind != kColorNone &&
          art.kind != colorkind::kPattern && art.kind != colorkind::kGradient) {
        pluginbase::ParamColor artwork;
        artwork.assignFromAIColor(art);
        if (pluginbase::colorToRGB16(artwork, rgb)) fill = {rgb[0], rgb[1], rgb[2]};
      }
      sAIAnnotatorDrawer->SetColor(drawer, &fill);
      sAIAnnotatorDrawer->SetOpacity(drawer, p.opacity);
      drawOutlineLists(view, drawer, t.preview, true);
      if (hit_.hasInstance && prefs_.wireframeOnExisting) {
        sAIAnnotatorDrawer->SetColor(drawer, &wire);
        // The shadow's opacity was set for the fill, so it is put back to full before the
        // wireframe is drawn over it.
        sAIAnnotatorDrawer->SetOpacity(drawer, 1);
        sAIAnnotatorDrawer->SetLineWidth(drawer, 1.333 * d);
        drawOutlineLists(view, drawer, t.preview, false);
      }
    } else {
      sAIAnnotatorDrawer->SetColor(drawer, &wire);
      sAIAnnotatorDrawer->SetLineWidth(drawer, 1.333 * d);
      drawOutlineLists(view, drawer, t.preview, false);
    }
  }
  // Independent of any target, so the mark also appears over empty canvas.
  if (patternMark_) drawProhibitedMark(drawer, artworkToView(view, current_), d);
  endToolAnnotation(view, drawer, current_);
  return 0;
}

// ---- Preferences dialog ----

void onAutoSwitchPreviewClicked(ADMItemRef item, ADMNotifierRef notifier) {
  const bool on = admItemSuite->GetBooleanValue(item);
  if (BlockShadowTool::dialogPreferences())
    BlockShadowTool::dialogPreferences()->autoSwitchPreview = on;
  // The threshold items are usable only while automatic switching is on.
  enableThreshold(admItemSuite->GetDialog(item), on);
  admItemSuite->DefaultNotify(item, notifier);
}

void onBlockShadowPreferenceOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (BlockShadowToolPreferences* p = BlockShadowTool::dialogPreferences()) {
    auto flag = [item](int32_t id) {
      return admItemSuite->GetBooleanValue(dialogItem(item, id)) != 0;
    };
    auto popup = [item](int32_t id) {
      ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(dialogItem(item, id)));
      // A popup without an active entry is read as index 0.
      return e ? admEntrySuite->GetIndex(e) : 0;
    };
    p->showReadout = flag(5);
    // The entry's index is itself the stored value, so reordering the popup's entries would change
    // what saved preferences mean.
    p->previewType = popup(7);
    p->annotationColor = popup(9);
    p->wireframeOnExisting = flag(10);
    p->autoSwitchPreview = flag(11);
    p->editExistingRelatively = flag(15);
    p->linkVanishingPoints = flag(16);
    p->autoSwitchThreshold = admItemSuite->GetIntValue(dialogItem(item, 13));
    p->arrowKeyStep = admItemSuite->GetIntValue(dialogItem(item, 18));
  }
  // Runs after the items have been read, because the default handling of OK may end the dialog.
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initBlockShadowToolPreferences(ADMDialogRef dialog) {
  auto item = [dialog](int32_t id) { return admDialogSuite->GetItem(dialog, id); };
  Dialogs::setUpPreferences(dialog, onBlockShadowPreferenceOK);
  // Without bound preferences the items keep the values of the layout.
  if (const BlockShadowToolPreferences* p = BlockShadowTool::dialogPreferences()) {
    admItemSuite->SetBooleanValue(item(5), p->showReadout);
    // An index with no matching entry is skipped, leaving the popup's selection as it was.
    for (auto [id, index] : {std::pair{7, p->previewType}, std::pair{9, p->annotationColor}})
      if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(item(id)), index))
        admEntrySuite->Select(e, 1);
    admItemSuite->SetBooleanValue(item(10), p->wireframeOnExisting);
    admItemSuite->SetBooleanValue(item(11), p->autoSwitchPreview);
    // Setting the checkbox's value here is not relied on to run its click procedure, so the
    // threshold items are matched to it directly.
    enableThreshold(dialog, p->autoSwitchPreview);
    admItemSuite->SetIntValue(item(13), p->autoSwitchThreshold);
    admItemSuite->SetBooleanValue(item(15), p->editExistingRelatively);
    admItemSuite->SetBooleanValue(item(16), p->linkVanishingPoints);
    admItemSuite->SetIntValue(item(18), p->arrowKeyStep);
  }
  showColorSwatches(item(9));
  admItemSuite->SetNotifyProc(item(11), onAutoSwitchPreviewClicked);
  return 0;
}

// Gives the layout record below a procedure to name; the work is done by the shared dialog code
// instantiated for this tool.
ADMErr initBlockShadowPatternWarning(ADMDialogRef dialog) {
  return Dialogs::initPatternWarning(dialog);
}

const qxshared::EffectToolDialogText BlockShadowTool::kDialogText{
    "QX Block Shadow", "vesd2:4949586f-19a1-433b-8307-daa563f80128", 19, kPreferenceTips};
const ToolDialogLayout BlockShadowTool::kPreferencesDialog{"VestoraLLSPreferenceDLOG", 16017,
                                                           initBlockShadowToolPreferences};
const ToolDialogLayout BlockShadowTool::kPatternWarningDialog{"VestoraLLSPatternEditingWarningDLOG",
                                                              16028, initBlockShadowPatternWarning};

}  // namespace vestora
