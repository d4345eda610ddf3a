// Annotators of the headless host: registered per module through the "AI Annotator Suite",
// with the view rectangles invalidated since they last drew. A draw pass sends each active
// annotator "AI Annotation"/"AI Draw" for every view with invalidated rectangles, with
// those rectangles, and then forgets them.
#pragma once

#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "qxhost/Views.h"

typedef struct _cairo cairo_t;

namespace qxhost {
class Host;

namespace annotation {

struct Annotator {
  HostPluginRef owner = nullptr;
  std::string name;
  bool active = true;
  int32_t options = 0;
};
std::vector<Annotator> annotators();

// Sends the draws; answers how many "AI Draw" messages went out.
int drawPending(Host& host);
// Invalidates the whole of `v` for the next draw and tells every active annotator
// ("AI Annotation"/"AI Invalidate", with the view and that rectangle, no drawer).
void invalidateView(Host& host, views::View& v);
void reset();
// Drops the annotators a module added (the host forgets them when it unloads the module).
void forgetOwner(HostPluginRef owner);

void installAnnotatorSuite(Host& host);

// The drawer of one "AI Draw" message: it paints into `cr` (the view's picture, clipped to
// the pass's rectangles) until endDrawer.
HostAnnotatorDrawer beginDrawer(views::View& v, cairo_t* cr);
void endDrawer(HostAnnotatorDrawer drawer);
void installAnnotatorDrawerSuites(Host& host);

// The texts the drawers drew (DrawText, DrawTextAligned) since the last reset or
// clearDrawnTexts, in order, each with the view point it was drawn at (its rectangle's
// top-left for an aligned text).
struct DrawnText {
  std::string text;
  HostViewPoint at{};
};
std::vector<DrawnText> drawnTexts();
void clearDrawnTexts();

}  // namespace annotation
}  // namespace qxhost
