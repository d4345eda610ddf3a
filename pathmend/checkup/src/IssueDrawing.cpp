// The checkup's marks drawn over the document.
#include "pathmend/checkup/IssueDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace {

// Exact comparison works because point marks are built from one coordinate copied to both sides.
bool isPoint(const HostRealRect& r) { return r.left == r.right && r.top == r.bottom; }

int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }

// Lines of a note at the view's top left, 18 s high and 22 s apart.
void note(IssueCanvas& c, double s, std::initializer_list<const char*> lines) {
  // At scale 1 the lines start at 8, 30 and 52 pixels from the top.
  double y = 8 * s;
  for (const char* l : lines) {
    c.text(l, {px(8 * s), px(y)}, 18 * s);
    y += 22 * s;
  }
}

// Three lines at the centre of `r`, 18 s high and 22 s apart.
void centredNote(IssueCanvas& c, double s, const HostViewRect& r,
                 std::initializer_list<const char*> lines) {
  // Half the block's height is taken off the centre. Three lines at scale 1 start 33 pixels above
  // it, so their tops lie at -33, -11 and +11.
  const double cy = (r.top + r.bottom) / 2.0 - 22 * s * (static_cast<double>(lines.size()) / 2);
  int32_t n = 0;
  for (const char* l : lines) {
    const int32_t top = px(cy + 22 * s * n++);
    // The box is widened by 400 on both sides so that long text fits over a small mark, even a
    // point without width, and still centres on it.
    c.centredText(l, {r.left - 400, top, r.right + 400, top + px(22 * s)}, 18 * s);
  }
}

// A "?" over a mark whose path changed, in white at 0.66.
void questionMark(IssueCanvas& c, double s, const HostViewPoint& at) {
  const int32_t h = px(8 * s);
  c.setColor(1, 1, 1);
  c.setOpacity(0.66);
  c.centredText("?", {at.h - h, at.v - h, at.h + h, at.v + h}, 12);
  // Puts back the colour and opacity of the marks, which the caller set once for all of them;
  // without this the marks that follow would be white.
  c.setColor(1, 0, 1);
  c.setOpacity(0.5);
}

void pointMark(IssueCanvas& c, double s, const HostRealRect& r, bool changed) {
  const HostViewPoint at = c.toView(HostRealPoint{r.left, r.top});
  c.disc(at, 8 * s);
  if (changed) questionMark(c, s, at);
}

void frameMark(IssueCanvas& c, double s, const HostRealRect& r) {
  HostViewRect v = c.toView(r);
  // The gap keeps the frame off the art's edge: at scale 1 it stands 4 pixels outside the bounds
  // on each side.
  const int32_t g = px(4 * s);
  c.frame({v.left - g, v.top - g, v.right + g, v.bottom + g});
}

void segmentMarks(IssueCanvas& c, double s, const IssueHighlight& h, size_t first, int32_t count,
                  bool changed) {
  // Stops at the end of the pairs even if the count promises more.
  for (int32_t k = 0; k < count && first + static_cast<size_t>(k) < h.segmentPairs.size(); ++k) {
    const auto& pair = h.segmentPairs[first + static_cast<size_t>(k)];
    const HostViewPoint a = c.toView(pair[0]), b = c.toView(pair[1]);
    c.line(a, b, 9 * s);
    // The question mark sits at the middle of the segment, as a segment has no single anchor to
    // carry it.
    if (changed) questionMark(c, s, {(a.h + b.h) / 2, (a.v + b.v) / 2});
  }
}

}  // namespace

void drawIssueAnnotation(const CheckupState& state, bool showRunningMessage, double s,
                         IssueCanvas& c) {
  const IssueHighlight& h = state.highlight;
  if (state.running) {
    // Marks are not drawn during a checkup even when the message is off.
    if (!showRunningMessage) return;
    c.setColor(0, 0, 0);
    c.setOpacity(0.25);
    c.text("Pathmend AutoCheckup In Progress", {px(8 * s), px(8 * s)}, 36);
    // The opacity is set back to full before leaving, here and at the end, so what is drawn next
    // does not inherit the transparency.
    c.setOpacity(1);
    return;
  }
  if (h.empty()) return;
  c.setColor(1, 0, 1);
  c.setOpacity(0.5);
  // In a turned view the frames stay on the art they mark.
  const bool turned = c.viewRotation() != 0;
  // No path between this and endTurnedFrames returns early, so the two calls stay paired.
  if (turned) c.beginTurnedFrames();
  const size_t n = h.rectangles.size();
  // A missing flag counts as unchanged.
  const auto changed = [&h](size_t i) { return i < h.changed.size() && h.changed[i]; };
  const bool segments = !h.segmentPairs.empty();
  // A single mark has room for its explanation right at its place; several marks share one note in
  // the corner instead.
  if (n == 1) {
    const HostRealRect& r = h.rectangles[0];
    if (isVanishedMark(r)) {
      note(c, s,
           {"This issue cannot be displayed, because it",
            "is no longer valid. Please re-run the checkup."});
    } else if (isPoint(r)) {
      pointMark(c, s, r, changed(0));
      if (changed(0))
        centredNote(c, s, c.toView(r),
                    {"This point may not reflect the correct position",
                     "of the issue, because the path has changed since",
                     "the checkup was run. Please re-run the checkup."});
    } else if (!segments) {
      frameMark(c, s, r);
    } else {
      // The marks are drawn without question marks, because the note centred over them already
      // tells of the change. Without a stored count all the pairs belong to the one mark.
      segmentMarks(c, s, h, 0,
                   h.segmentCounts.empty() ? static_cast<int32_t>(h.segmentPairs.size())
                                           : h.segmentCounts[0],
                   false);
      if (changed(0))
        centredNote(c, s, c.toView(r),
                    {"The highlighting may not reflect the correct position",
                     "of the issue(s), because the path has changed since",
                     "the checkup was run. Please re-run the checkup."});
    }
  } else {
    const size_t vanished = static_cast<size_t>(
        std::count_if(h.rectangles.begin(), h.rectangles.end(), isVanishedMark));
    if (vanished == n) {
      note(c, s,
           {"The issues cannot be displayed, because they",
            "are no longer valid. Please re-run the checkup."});
    } else {
      // One note at most is drawn, since all of them start at the same corner; vanished issues go
      // before changed paths.
      if (vanished > 0) {
        note(c, s,
             {"Some of the issues cannot be displayed, because they",
              "are no longer valid. Please re-run the checkup."});
      } else if (std::find(h.changed.begin(), h.changed.end(), true) != h.changed.end()) {
        note(c, s,
             {segments ? "One or more segments may not reflect the correct position"
                       : "One or more points may not reflect the correct position",
              "of the issue, because their path has changed since",
              "the checkup was run. Please re-run the checkup."});
      }
      size_t pair = 0;
      for (size_t i = 0; i < n; ++i) {
        const HostRealRect& r = h.rectangles[i];
        const int32_t count = i < h.segmentCounts.size() ? h.segmentCounts[i] : 0;
        if (isVanishedMark(r)) {
          // Skipped marks must still move past their pairs, or the marks after them would draw the
          // wrong segments. With counts 2, 0 and 3 the third mark starts at pair 2.
          pair += static_cast<size_t>((std::max)(count, 0));
          continue;
        }
        if (isPoint(r)) pointMark(c, s, r, changed(i));
        else if (!segments) frameMark(c, s, r);
        else segmentMarks(c, s, h, pair, count, changed(i));
        pair += static_cast<size_t>((std::max)(count, 0));
      }
    }
  }
  if (turned) c.endTurnedFrames();
  c.setOpacity(1);
}

// ---- the annotator's drawer

void selectAnnotationFont(const HostAnnotatorDrawerSuiteBase& suite, HostAnnotatorDrawer drawer) {
  static constexpr const char* kFonts[] = {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"};
  for (const char* name : kFonts) {
    pluginbase::HostString font = pluginbase::HostString::fromPlatform(name);
    // Zero is the host's success code, so the first name it accepts ends the search.
    if (suite.SetFontByName(drawer, font.get()) == 0) return;
  }
  suite.SetFontPreset(drawer, 1);
}

DrawerCanvas::DrawerCanvas(const HostAnnotatorDrawerSuiteBase* suite, HostAnnotatorDrawer drawer,
                           HostDocumentView view, bool newerViewSuite)
    : suite_(suite), drawer_(drawer), view_(view), newer_(newerViewSuite) {
  // The font is chosen once per canvas; the text calls below set only the size. The suite is used
  // here at once, so it must not be null.
  selectAnnotationFont(*suite_, drawer_);
}

void DrawerCanvas::setColor(double red, double green, double blue) {
  // Maps 0..1 to the full 16-bit range: 0.5 becomes 32768. A component outside 0..1 would not fit
  // the type.
  const auto unit = [](double v) { return static_cast<uint16_t>(std::lround(v * 65535)); };
  const HostRGBColor color{unit(red), unit(green), unit(blue)};
  suite_->SetColor(drawer_, &color);
}
void DrawerCanvas::setOpacity(double opacity) { suite_->SetOpacity(drawer_, opacity); }
void DrawerCanvas::frame(const HostViewRect& rect) { suite_->DrawRect(drawer_, &rect, 0); }
void DrawerCanvas::disc(const HostViewPoint& c, double radius) {
  const int32_t r = px(radius);
  const HostViewRect box{c.h - r, c.v - r, c.h + r, c.v + r};
  suite_->DrawEllipse(drawer_, &box, 1);
}
void DrawerCanvas::line(const HostViewPoint& from, const HostViewPoint& to, double width) {
  // The drawer's width is read and put back so that frames drawn after a segment keep their own; 1
  // stands in if it cannot be read.
  double before = 1;
  suite_->GetLineWidth(drawer_, &before);
  suite_->SetLineWidth(drawer_, width);
  suite_->DrawLine(drawer_, &from, &to);
  suite_->SetLineWidth(drawer_, before);
}
void DrawerCanvas::text(const std::string& text, const HostViewPoint& at, double size) {
  pluginbase::HostString s = pluginbase::HostString::fromPlatform(text.c_str());
  suite_->SetFontSize(drawer_, size);
  // The host draws from the baseline while callers give the top, so the text moves down by its
  // size: a top of 8 at size 18 gives a baseline of 26.
  const HostViewPoint baseline{at.h, at.v + px(size)};
  suite_->DrawText(drawer_, s.get(), &baseline);
}
void DrawerCanvas::centredText(const std::string& text, const HostViewRect& box, double size) {
  pluginbase::HostString s = pluginbase::HostString::fromPlatform(text.c_str());
  suite_->SetFontSize(drawer_, size);
  suite_->DrawTextAligned(drawer_, s.get(), 1, 1, &box);
}
HostViewPoint DrawerCanvas::toView(const HostRealPoint& artwork) {
  HostViewRect r{};
  // The point is converted as a rectangle without size, so points and frames go through the same
  // conversion and line up.
  issueRectToViewRect(view_, {artwork.h, artwork.v, artwork.h, artwork.v}, r, newer_);
  return {r.left, r.top};
}
HostViewRect DrawerCanvas::toView(const HostRealRect& artwork) {
  HostViewRect r{};
  issueRectToViewRect(view_, artwork, r, newer_);
  return r;
}
double DrawerCanvas::viewRotation() {
  double degrees = 0;
  // A rotation is reported only when frames can also be turned. Otherwise 0 makes the drawing skip
  // the turned calls and keep the frames upright.
  if (!newer_ || turning_ == nullptr || sAIDocumentView15 == nullptr ||
      sAIDocumentView15->GetDocumentViewRotation(view_, &degrees) != 0)
    return 0;
  return degrees;
}
void DrawerCanvas::beginTurnedFrames() {
  if (turning_ != nullptr) turning_->BeginRotatedViewDrawing(drawer_);
}
void DrawerCanvas::endTurnedFrames() {
  if (turning_ != nullptr) turning_->ResetRotation(drawer_);
}

}  // namespace pathmend
