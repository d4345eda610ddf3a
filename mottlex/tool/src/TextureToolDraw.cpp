// The Texture tool's annotation: the editors (the others in grey, the active one in the
// annotation colour with its grey outline), the marquee and the feedback label.
#include <cmath>
#include <string>

#include "mottlex/helpers/AnnotationText.h"
#include "mottlex/helpers/TextConversion.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/tool/TextureHandles.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "ToolSession.h"

// The platform header names a text call of its own the same.
#ifdef DrawText
#undef DrawText
#endif

namespace mottlex {

namespace {

// Each channel runs from 0 to 65535, so {0, 32768, 65535} is a blue with its green at half
// strength. The position in the array is the number held in prefs.annotationColor, so reordering
// the entries changes what a stored choice draws.
constexpr HostRGBColor kAnnotationColours[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                                {65535, 0, 65535}, {0, 65535, 0},
                                                {0, 0, 0},         {65535, 65535, 65535}};
constexpr HostRGBColor kGrey = kInactiveGrey, kMarqueeBlue{20303, 32768, 65535};

// Rounds to the nearest whole view unit, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
// plain cast would pull every coordinate towards zero.
int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }
// Each edge is rounded by itself, in the order left, top, right, bottom. A centre at h = 10 with r
// = 7.5 gives edges 3 and 18.
HostViewRect around(HostViewPoint p, double r) {
  return {px(p.h - r), px(p.v - r), px(p.h + r), px(p.v + r)};
}

// The annotator drawer as the controls' canvas.
class DrawerCanvas : public ControlCanvas {
 public:
  // Keeps a reference to the suite and the message's drawer handle and owns neither, so a canvas
  // must not outlive the draw call that made it.
  DrawerCanvas(const HostAnnotatorDrawerSuite& s, HostAnnotatorDrawer d) : s_(s), d_(d) {}
  void setColor(const HostRGBColor& c) override { s_.SetColor(d_, &c); }
  void setLineWidth(double w) override { s_.SetLineWidth(d_, w); }
  void setDash(double on, double off) override {
    // Dashing needs both lengths above zero; any other pair, such as 0 and 0, switches back to
    // solid lines. The mode stays in the drawer until the next call.
    if (on > 0 && off > 0) {
      const double lengths[2] = {on, off};
      s_.SetLineDashPattern(d_, lengths, 2);
      s_.SetLineDashed(d_, 1);
    } else {
      s_.SetLineDashed(d_, 0);
    }
  }
  void line(HostViewPoint a, HostViewPoint b) override { s_.DrawLine(d_, &a, &b); }
  void rect(const HostViewRect& r, bool fill) override { s_.DrawRect(d_, &r, fill ? 1 : 0); }
  void ellipse(const HostViewRect& r, bool fill) override { s_.DrawEllipse(d_, &r, fill ? 1 : 0); }
  void polygon(const std::vector<HostViewPoint>& p, bool fill) override {
    s_.DrawPolygon(d_, p.data(), static_cast<int32_t>(p.size()), fill ? 1 : 0);
  }
  void beziers(const std::vector<HostViewPoint>& p, bool fill) override {
    // The count is of cubics, three points each after the start.
    if (p.size() < 4) return;
    // Seven points give (7 - 1) / 3 = 2 cubics, and points that don't complete a cubic are left
    // out. The size test above also keeps size() - 1 from wrapping round on an empty vector.
    s_.DrawPolyBezier(d_, p.data(), static_cast<int32_t>((p.size() - 1) / 3), fill ? 1 : 0);
  }
  void text(const std::u16string& t, HostViewPoint origin, double size, bool bold) override {
    font(size, bold);
    const pluginbase::HostString s = pluginbase::HostString::fromUTF16(t.c_str());
    s_.DrawText(d_, s.get(), &origin);
  }
  int32_t textWidth(const std::u16string& t, double size, bool bold) override {
    // The same font setup as in text(), so the measured width is that of the string as text()
    // would draw it.
    font(size, bold);
    const pluginbase::HostString s = pluginbase::HostString::fromUTF16(t.c_str());
    HostViewPoint origin{0, 0};
    HostViewRect b{0, 0, 0, 0};
    // A failed measurement counts as width 0.
    if (s_.GetTextBounds(d_, s.get(), &origin, &b) != 0) return 0;
    return b.right - b.left;
  }

 private:
  void font(double size, bool bold) {
    s_.SetFontPreset(d_, bold ? 1 : 0);
    s_.SetFontSize(d_, size);
  }
  const HostAnnotatorDrawerSuite& s_;
  HostAnnotatorDrawer d_;
};

}  // namespace

// Draws either the marquee alone or the editors and then the label. Every path returns 0, so
// having nothing to draw is no error to the host.
HostErr drawTextureToolAnnotation(HostAnnotatorMessage& m) {
  MottlexPlugin* p = plugin();
  ToolSession& session = toolSession();
  const auto* drawer = p != nullptr
                           ? static_cast<const HostAnnotatorDrawerSuite*>(
                                 p->applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer))
                           : nullptr;
  // A null plug-in leaves drawer null as well, so this test also covers the uses of p below.
  if (drawer == nullptr || m.drawer == nullptr) return 0;
  // Until a view has been recorded in the session, any view may draw.
  if (session.view != nullptr && m.view != session.view) return 0;
  if (p->toolSuspended || p->toolSuspendedByKey) return 0;
  DrawerCanvas canvas(*drawer, m.drawer);
  const ControlScale s = toolControlScale();
  const TextureToolState& tool = textureToolState();
  if (session.noTargets && session.marquee) {
    canvas.setColor(kMarqueeBlue);
    canvas.setLineWidth(1);
    const HostViewPoint a = s.toView(session.marqueeStart), b = s.toView(session.marqueeEnd);
    // A drag can run in any direction, so the corners are sorted first: from (50, 20) to (10, 80)
    // gives left 10, top 20, right 50, bottom 80.
    canvas.rect({std::min(a.h, b.h), std::min(a.v, b.v), std::max(a.h, b.h), std::max(a.v, b.v)},
                false);
    return 0;
  }
  const int32_t index = p->prefs.annotationColor;
  const HostRGBColor colour = kAnnotationColours[index >= 0 && index < 5 ? index : 0];
  // While Find/Replace runs, the editors wait.
  if (!textureLibrary().libraryBusy) {
    for (size_t i = 0; i < tool.targets.size(); ++i) {
      const TextureEditor* e = tool.targets[i].current();
      // The active target is left for later so that it is drawn over the grey ones. With a
      // negative currentTarget no index matches, and every target that has an editor is drawn
      // grey.
      if (static_cast<int32_t>(i) == tool.currentTarget || e == nullptr) continue;
      // Inactive editors get a copy of the list state with no list open, so a list opened on the
      // active editor doesn't show on them too.
      ListView closed = session.edit.lists;
      closed.openKind = 0;
      drawTextureEditorAnnotation(canvas, *e, false, kGrey, s, closed, p->documentScale);
      // The widths go back to the session because the copy ends with this pass. openKind is not
      // copied back, which would close the user's open list.
      session.edit.lists.blendWidth = closed.blendWidth;
      session.edit.lists.positionWidth = closed.positionWidth;
    }
    if (const TextureToolTarget* t = tool.current(); t != nullptr && t->current() != nullptr) {
      // The active editor works on the session's own list state, so an open list shows here and no
      // copying back is needed.
      drawTextureEditorAnnotation(canvas, *t->current(), true, colour, s, session.edit.lists,
                                  p->documentScale);
      if (session.centreHover) {
        canvas.setColor(colour);
        // A filled disc of radius 5 * s.d marks the hovered centre; with s.d at 2 it is 20 units
        // across.
        canvas.ellipse(around(s.toView(t->current()->artCentre), 5 * s.d), true);
      }
    }
  }
  // Outside the libraryBusy test, so the label still shows while the editors are held back.
  if (p->feedbackLabel.on) {
    const HostViewPoint at = s.toView(session.current);
    // View v grows downwards, so subtracting lifts the label. With s.d at 1, a pointer at (100,
    // 100) puts the anchor at (112, 91), right of it and above.
    const HostViewPoint anchor{px(at.h + 12 * s.d), px(at.v - 9 * s.d)};
    std::u16string text;
    if (p->feedbackLabel.index == 1) text = u"Click To Target";
    else if (p->feedbackLabel.index == 2) text = u"Change Annotation Color";
    else text = utf16Of(session.status);
    drawAnnotationText(*drawer, m.drawer, anchor, text, s.d, {});
  }
  return 0;
}

}  // namespace mottlex
