// The checkup's marks over the document: the issue frames, points and segments Show
// selected, the notes for issues that are gone or whose path changed, and the automatic
// checkup's message while it runs. Drawn on a canvas in view pixels, which the annotator's
// drawer is in the module and a recorder in tests.
#pragma once

#include <string>

#include "host/CanvasSuites.h"
#include "pathmend/checkup/Checkup.h"

namespace pathmend {

class IssueCanvas {
 public:
  virtual ~IssueCanvas() = default;
  // Colours are 0..1 components.
  virtual void setColor(double red, double green, double blue) = 0;
  virtual void setOpacity(double opacity) = 0;
  virtual void frame(const HostViewRect& rect) = 0;
  virtual void disc(const HostViewPoint& centre, double radius) = 0;
  virtual void line(const HostViewPoint& from, const HostViewPoint& to, double width) = 0;
  // Text with its top-left corner at `at`, or centred in `box`.
  virtual void text(const std::string& text, const HostViewPoint& at, double size) = 0;
  virtual void centredText(const std::string& text, const HostViewRect& box, double size) = 0;
  virtual HostViewPoint toView(const HostRealPoint& artwork) = 0;
  virtual HostViewRect toView(const HostRealRect& artwork) = 0;
  // The view's rotation in degrees (0 where the host cannot turn its views); frames drawn
  // between the two calls turn with it about their centres.
  virtual double viewRotation() { return 0; }
  virtual void beginTurnedFrames() {}
  virtual void endTurnedFrames() {}
};

// Draws what the state shows at annotation scale `s`: nothing without marks unless the
// automatic checkup runs with its message on.
void drawIssueAnnotation(const CheckupState& state, bool showRunningMessage, double s,
                         IssueCanvas& canvas);

// Gives the drawer the annotation labels' font: the first of "Tahoma-Bold", "Verdana-Bold"
// and "MyriadPro-Bold" the host accepts, else its font preset 1. A name the host cannot
// make into a string throws its error.
void selectAnnotationFont(const HostAnnotatorDrawerSuiteBase& suite, HostAnnotatorDrawer drawer);

// The annotator's drawer as a canvas for `view`, drawing its texts in the annotation font;
// the view conversion by the newer view suite on newer hosts.
class DrawerCanvas : public IssueCanvas {
 public:
  DrawerCanvas(const HostAnnotatorDrawerSuiteBase* suite, HostAnnotatorDrawer drawer,
               HostDocumentView view, bool newerViewSuite);
  void setColor(double red, double green, double blue) override;
  void setOpacity(double opacity) override;
  void frame(const HostViewRect& rect) override;
  void disc(const HostViewPoint& centre, double radius) override;
  void line(const HostViewPoint& from, const HostViewPoint& to, double width) override;
  void text(const std::string& text, const HostViewPoint& at, double size) override;
  void centredText(const std::string& text, const HostViewRect& box, double size) override;
  HostViewPoint toView(const HostRealPoint& artwork) override;
  HostViewRect toView(const HostRealRect& artwork) override;
  double viewRotation() override;
  void beginTurnedFrames() override;
  void endTurnedFrames() override;
  // The newer drawer that turns frames with the view (none: frames are drawn upright).
  void setTurningSuite(const HostAnnotatorDrawerSuiteBase* suite) { turning_ = suite; }

 private:
  const HostAnnotatorDrawerSuiteBase* turning_ = nullptr;
  const HostAnnotatorDrawerSuiteBase* suite_;
  HostAnnotatorDrawer drawer_;
  HostDocumentView view_;
  bool newer_;
};

}  // namespace pathmend
