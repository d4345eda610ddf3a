// The headless host's document views: one view per open document, with its zoom, centre,
// rotation and display switches, and the conversions between artwork coordinates (y grows
// upwards) and view coordinates (pixels, y grows downwards). The "AI Document View Suite"
// and "AI Hard Soft Suite" serve this state; tests and tools steer it here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/DocumentTypes.h"
#include "qxhost/Document.h"

struct _cairo_surface;

namespace qxhost {
class Host;
class Scenario;

namespace views {

struct View {
  doc::DocRef doc;
  double width = 800, height = 600;  // pixels
  double zoom = 1;
  HostRealPoint center{0, 0};  // artwork
  double rotation = 0;  // degrees, counter-clockwise
  int16_t style = 0;
  int32_t screenMode = 0;
  bool edges = true, guides = true, grid = false, snapToGrid = false;
  bool transparencyGrid = false, templateVisible = true, artboardRuler = false;
  bool usingArtboardRuler = false, clipToArtboards = false;
  // Rectangles invalidated since the view last drew (view coordinates).
  std::vector<HostRealRect> invalid;
  // What the view shows: the artwork and the annotations drawn over it (ViewPicture.h).
  std::shared_ptr<_cairo_surface> picture;
  // Surfaces of the view's size that overprint preview paints its plates on, kept between
  // pictures; dropped when the size changes or the preview goes off.
  std::vector<std::shared_ptr<_cairo_surface>> plateSurfaces;
};

// The view of a document (made on first use: centred on its first artboard at zoom 1);
// null when the document is not open.
View* viewOf(doc::DocRef d);
// The front view: the view of the current document; null without documents.
View* frontView();
// The views in front-to-back order: the current document's first, then the others in
// opening order.
std::vector<View*> allViews();
// The handle modules see, and back; a handle naming no open view answers null.
HostDocumentView handle(View* v);
View* fromHandle(HostDocumentView h);  // null handle: the front view
void reset();

// Conversions. `rotated` applies the view rotation (the newer suite version does).
HostRealPoint artworkToView(const View& v, HostRealPoint p, bool rotated);
HostRealPoint viewToArtwork(const View& v, HostRealPoint p, bool rotated);
// Whole view pixels, rounded to the nearest, saturating at -32768 and 32767.
HostViewPoint toViewPixels(HostRealPoint p);
// The visible area of the view in artwork coordinates (the bounding box when rotated).
HostRealRect visibleArea(const View& v, bool rotated);

// What a change of the view's mapping (zoom, centre, scroll, rotation) brings about: the
// whole view waits to be drawn again, the annotators hear "AI Invalidate" and every module
// "AI Document View Changed Notifier" with the view's handle as data.
void mappingChanged(View& v);
// Redraws every view of `d` at once: the whole view painted afresh and the annotators'
// "AI Draw" (RedrawDocument).
void redrawDocument(doc::DocRef d);

// Host switches.
void setRulerIn4thQuadrant(bool on);  // default on: ruler y grows downwards
bool rulerIn4thQuadrant();
void setRepaintsAtOnce(bool on);  // the view query at position 44; default off
bool repaintsAtOnce();
// Where the tools place new art (kHostDrawNormal, kHostDrawBehind, kHostDrawInside); the
// host's one setting, normal after reset(). Another value is refused (false).
int32_t drawingMode();
bool setDrawingMode(int32_t mode);

// Stored ("hard") and displayed ("soft") coordinates: soft points are relative to the
// ruler origin (the top-left of the first artboard when the front view uses artboard
// rulers, the page origin otherwise), with y negated when the ruler is in the fourth
// quadrant.
HostRealPoint soften(HostRealPoint hard);
HostRealPoint harden(HostRealPoint soft);

void installViewSuites(Host& host);
// Scenario commands draw, zoom Z and center X Y.
void addViewCommands(Scenario& scenario);

}  // namespace views
}  // namespace qxhost
