// The Scatterlet tool's drawing on the canvas: the outlines of the preview and the control
// with its sliders, buttons and pictures.
#include "scatterly/tools/Scatterlet.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <windows.h>

#include "QXDM/Units.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

#include "Scatterlet_p.h"

namespace scatterly::tools {

using namespace detail;

// ---- drawing

namespace {

// Each further segment adds the previous out handle, its own in handle and its anchor, so a path
// of 4 segments gives 10 points and 3 curves. Closed paths arrive with their first segment
// repeated at the end, which is why no closing step is needed here.
void drawOutlines(HostAnnotatorDrawer d, const std::vector<SLOutline>& list, const SLMetrics& m) {
  for (const SLOutline& path : list) {
    if (path.empty()) continue;
    if (path.size() == 1) {
      // A single anchor has no curve to draw, so it is marked with a small cross reaching one
      // pixel to each side.
      const HostViewPoint v = m.view(path.front().p);
      const HostViewPoint a{v.h - 1, v.v - 1}, b{v.h + 1, v.v + 1}, c{v.h - 1, v.v + 1},
          e{v.h + 1, v.v - 1};
      sAIAnnotatorDrawer->DrawLine(d, &a, &b);
      sAIAnnotatorDrawer->DrawLine(d, &c, &e);
      continue;
    }
    std::vector<HostViewPoint> points{m.view(path.front().p)};
    for (size_t k = 1; k < path.size(); ++k) {
      points.push_back(m.view(path[k - 1].out));
      points.push_back(m.view(path[k].in));
      points.push_back(m.view(path[k].p));
    }
    sAIAnnotatorDrawer->DrawPolyBezier(d, points.data(), int32_t(path.size() - 1), false);
  }
}

// The kind picks the marking inside the box: 0, used for images, adds both diagonals; 1, for
// symbols, adds nothing; 2, for text, adds one line across.
void drawQuads(HostAnnotatorDrawer d, const std::vector<SLQuad>& list, const SLMetrics& m,
               int kind) {
  for (const SLQuad& q : list) {
    const HostViewPoint a = m.view(q[0]), b = m.view(q[1]), c = m.view(q[2]), e = m.view(q[3]);
    if (kind == 0) {
      // Runs round the box back to the first corner and on along one diagonal, leaving only the
      // other diagonal for a separate line.
      const HostViewPoint poly[] = {a, b, c, e, a, c};
      sAIAnnotatorDrawer->DrawPolygon(d, poly, 6, false);
      sAIAnnotatorDrawer->DrawLine(d, &b, &e);
    } else {
      const HostViewPoint poly[] = {a, b, c, e, a};
      sAIAnnotatorDrawer->DrawPolygon(d, poly, 5, false);
      if (kind == 2) {
        // The line joins the points three quarters of the way from corner 0 to 1 and from corner 3
        // to 2; between 0 and 40 that is 30. The points are found before the view mapping, so the
        // line follows a turned box.
        const HostViewPoint x = m.view({q[0].h + 0.75 * (q[1].h - q[0].h),
                                        q[0].v + 0.75 * (q[1].v - q[0].v)}),
                            y = m.view({q[3].h + 0.75 * (q[2].h - q[3].h),
                                        q[3].v + 0.75 * (q[2].v - q[3].v)});
        sAIAnnotatorDrawer->DrawLine(d, &x, &y);
      }
    }
  }
}

HostViewRect around(HostViewPoint v, int32_t r) { return {v.h - r, v.v - r, v.h + r, v.v + r}; }

}  // namespace

// Paints in layers: the preview outlines, then the control's spokes, knobs and handle, then the
// buttons, and last the label. With nothing selected, only a marquee being dragged and the label
// can appear.
void ScatterletTool::drawToolAnnotation(HostAnnotatorDrawer d, HostDocumentView view,
                                        const HostRealRect* invalid, int32_t invalidCount,
                                        const std::function<void(HostAnnotatorDrawer)>& drawLabel) {
  if (!sAIAnnotatorDrawer || !invalid || invalidCount <= 0 || suppressAnnotation ||
      view != currentView)
    return;
  // Holding Space during a drag hides the whole annotation, the label included, because this
  // returns before anything is drawn.
  if (in.dragged && keyDown && keyDown(VK_SPACE)) return;
  const SLMetrics& m = metrics;
  const double s = m.s;
  const HostRGBColor control = annotationColor(colorIndex);
  const HostRGBColor white{65535, 65535, 65535};
  const auto& D = *sAIAnnotatorDrawer;
  // Only the rectangles the host redraws.
  D.SetLineWidth(d, 0);
  // Rectangles drawn between the start and end calls build up the clip region instead of showing
  // on the canvas, so this must come before the real drawing.
  D.DefineClipStart(d);
  for (int32_t k = 0; k < invalidCount; ++k) {
    const HostRealRect& r = invalid[k];
    const HostViewRect v{int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
    D.DrawRect(d, &v, true);
  }
  D.DefineClipEnd(d);
  // A picture that can't be loaded is left out and the rest of the control is still drawn. The ids
  // are chosen with the same density flag that picks the drawing call here, so the two must stay
  // in step.
  const auto drawImage = [this, d, &D](int32_t id, HostViewPoint topLeft) {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!loadImage || !loadImage(id, bytes, size)) return;
    if (highDensity) D.DrawHighResolutionPNGImage(d, bytes, size, &topLeft);
    else D.DrawPNGImage(d, bytes, size, &topLeft);
  };
  if (!selectedArt.empty()) {
    D.SetColor(d, &control);
    D.SetLineWidth(d, 1.333 * s);
    drawOutlines(d, pathOutlines, m);
    drawQuads(d, imageQuads, m, 0);
    drawQuads(d, symbolQuads, m, 1);
    drawQuads(d, textQuads, m, 2);
    drawOutlines(d, meshOutlines, m);
    D.SetMode(d, 1, 1);
    const HostViewPoint c = m.view(annotation.centre);
    const HostViewPoint h = m.view(annotation.rotationHandlePoint(m));
    D.SetLineWidth(d, 2.5 * s);
    D.DrawLine(d, &c, &h);
    // Lengths are given in UI units, and s / m.z turns them into artwork units so the control
    // keeps its size on screen at any zoom. With s = 1 and a zoom of 2, the 140 unit spoke is 70
    // units long in the artwork.
    for (const SLAnnoSlider* slider : {static_cast<const SLAnnoSlider*>(&annotation.offsetSlider),
                                       static_cast<const SLAnnoSlider*>(&annotation.scaleSlider)}) {
      const HostViewPoint end = m.view(along(slider->centre, 140 * s / m.z, slider->angle));
      D.SetLineWidth(d, 2.5 * s);
      D.DrawLine(d, &c, &end);
      D.SetLineWidth(d, 4 * s);
      // Marks both ends of the slider's travel with a tick across the spoke, 6 units to each side.
      for (double at : {24.0, 140.0}) {
        const HostRealPoint p = along(slider->centre, at * s / m.z, slider->angle);
        const HostViewPoint t1 = m.view(along(p, 6 * s / m.z, slider->angle + kPi / 2)),
                            t2 = m.view(along(p, 6 * s / m.z, slider->angle - kPi / 2));
        D.DrawLine(d, &t1, &t2);
      }
      // The picture is placed by its top left corner, so it is moved back by 8 units each way to
      // put the knob point 8 units inside it.
      const HostViewPoint k = m.view(slider->knobPoint(m));
      drawImage(knobImageId(slider == &annotation.offsetSlider, colorIndex, s, highDensity),
                {k.h - int32_t(8 * s), k.v - int32_t(8 * s)});
    }
    // Drawn after the spokes so that the white disc covers the place where they meet.
    const HostViewRect centre = around(c, int32_t(8 * s));
    D.SetColor(d, &white);
    D.DrawEllipse(d, &centre, true);
    D.SetColor(d, &control);
    D.SetLineWidth(d, 3 * s);
    D.DrawEllipse(d, &centre, false);
    const HostViewRect dot = around(h, int32_t(4 * s));
    D.DrawEllipse(d, &dot, true);
    // The turning glyph at the handle, in a frame along the spoke, in UI units.
    const HostRealPoint handle = annotation.rotationHandlePoint(m);
    const double unit = s / m.z, rot = annotation.rotation;
    // The first coordinate runs outward along the spoke and the second at right angles to it, so
    // the glyph turns with the handle. For example, (10, 0) lies 10 units beyond the handle.
    const auto glyph = [&](double x, double y) {
      const HostRealPoint a = along(handle, x * unit, rot);
      return m.view(along(a, y * unit, rot + kPi / 2));
    };
    D.SetLineWidth(d, 1.333 * s);
    // The end points lie 9 units from the handle, as the root of 7.373² + 5.1626² is about 9, and
    // the curve's middle is also about 9 units out, so it follows a circle round the dot.
    const HostViewPoint arc[] = {glyph(7.373, 5.1626), glyph(9.5468, 2.0638),
                                 glyph(9.5468, -2.0638), glyph(7.373, -5.1626)};
    D.DrawBezier(d, &arc[0], &arc[1], &arc[2], &arc[3]);
    // Negating the second coordinate mirrors the arrowhead across the spoke, giving one at each
    // end of the arc.
    for (double flip : {1.0, -1.0}) {
      const HostViewPoint head[] = {glyph(5.7511, 7.4747 * flip), glyph(9.3675, 5.1507 * flip),
                                    glyph(7.4942, 4.9898 * flip), glyph(6.75053, 3.2828 * flip)};
      D.DrawPolygon(d, head, 4, true);
    }
    D.SetMode(d, 1, 0);
    // The white fill comes before the frame, so outlines passing under a button don't show through
    // it.
    for (const HostViewRect frame :
         {annotation.hueButton.frameRect(m), annotation.applyButton.frameRect(m)}) {
      D.SetLineWidth(d, s);
      D.SetColor(d, &white);
      D.DrawRect(d, &frame, true);
      D.SetColor(d, &control);
      D.DrawRect(d, &frame, false);
    }
    const HostViewRect hue = annotation.hueButton.frameRect(m);
    drawImage(hueImageId(s, highDensity), {hue.left + int32_t(2 * s), hue.top + int32_t(2 * s)});
    const HostViewRect f = annotation.applyButton.frameRect(m);
    const HostViewRect textRect{f.left - 1, f.top - 3, f.right + 2, f.bottom + 1};
    D.SetMode(d, 1, 1);
    pluginbase::setAnnotationFont(d, false);
    D.SetFontSize(d, 12 * s);
    const pluginbase::HostString apply = pluginbase::HostString::fromPlatform("Apply");
    D.DrawTextAligned(d, apply.get(), 1, 1, &textRect);
  } else if (marqueeMode == 1 && in.dragged) {
    const HostRGBColor blue{20303, 32768, 65535};
    D.SetColor(d, &blue);
    D.SetLineWidth(d, 1);
    D.DrawRect(d, &marqueeViewRect, false);
  }
  if (drawLabel) drawLabel(d);
  // Puts the mode and line width back to plain values after the label, which may have been drawn
  // with others.
  D.SetMode(d, 1, 0);
  D.SetLineWidth(d, 1);
}

}  // namespace scatterly::tools
