// The Texture tool's state between messages, shared by its message handlers and its
// drawing.
#pragma once

#include <string>

#include "host/CanvasSuites.h"
#include "mottlex/tool/TextureHandles.h"

namespace mottlex {

struct ToolSession {
  HostArtHandle activeArt = nullptr;
  bool noTargets = true;
  int phase = 3;  // 0 press, 1 drag, 2 release, 3 idle
  bool moved = false, firstDrag = false, cancelled = false, editing = false;
  bool clickArmed = false;
  bool centreHover = false, otherCentreHover = false, centrePressed = false;
  bool overHandle = false, overBody = false;
  bool colourLatch = false;
  bool marquee = false;
  HostRealPoint press{0, 0}, previous{0, 0}, current{0, 0}, slowed{0, 0};
  HostRealPoint marqueeStart{0, 0}, marqueeEnd{0, 0}, handlePoint{0, 0};
  double zoom = 1;
  EditSession edit;
  std::string status;
  HostDocumentView view = nullptr;  // the view last invalidated, the only one drawn
};

ToolSession& toolSession();
// The view's scale for the controls: annotation scale, zoom and the view conversion.
ControlScale toolControlScale();
// The editor's art bounds, library texture size and geometry taken anew.
void placeTextureToolEditor(HostArtHandle art, TextureEditor& e);
// The tool's annotation redrawn.
void invalidateTextureToolAnnotation();
// The Texture panel's Replace, Reset and Remove over the active target, as the panel's
// hooks.
void installTexturePanelCommands(class MottlexPlugin& plugin);

}  // namespace mottlex
