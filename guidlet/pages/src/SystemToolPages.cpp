// The pages of the tools of the suite's own products (Vestora, Mottlex, TracewiseNeo and
// Scatterly). State 0 is the tool's description; every later state holds the context
// line the tool's own behaviour gives for that situation and one pair per key that acts
// there.
#include <string_view>
#include <vector>

#include "Pages_p.h"
#include "guidlet/pages/HelpPages.h"

namespace guidlet {

namespace {

// What a line tool's page depends on: a start path in use (Shift rounds the length while no
// second path is under the cursor), one that can be ignored or honoured again (Increase
// radius), a drag (Ctrl keeps the end off a second path; the Decrease radius tool switch
// only works between gestures) and the multiple-line mode key (Perpendicular Line only).
struct LineState {
  bool roundsLength, hasStartPath, dragging, tracking, multiLine;
};

// A line tool's page for one state; `otherTool` is the line tool that Decrease radius
// switches to, keeping the line being drawn.
constexpr std::vector<std::string_view> linePage(const char* context, LineState state,
                                                 const char* otherTool) {
  std::vector<std::string_view> page = {context};
  if (state.roundsLength) page.insert(page.end(), {"Shift", "Constrain line length"});
  page.insert(page.end(), {"Alt", "Toggle add points"});
  if (state.dragging) page.insert(page.end(), {"Ctrl", "Do not snap to a second path"});
  if (state.hasStartPath) page.insert(page.end(), {"Increase radius", "Toggle ignore start path"});
  if (state.multiLine) page.insert(page.end(), {"A", "Cycle multi-line mode"});
  if (state.tracking) page.insert(page.end(), {"Decrease radius", otherTool});
  page.insert(page.end(), {"Esc", "Cancel"});
  return page;
}

enum class MultiLineMode { Segment, Path, Anchors };

// The multiple-line pages of the Perpendicular Line tool, with or without randomization:
// the count does not apply to anchors, overlap only to a segment, the variation and a new
// seed only to random lines.
constexpr std::vector<std::string_view> multiLineKeys(const char* context, MultiLineMode mode,
                                                      bool random) {
  std::vector<std::string_view> page = {context,
                                        "Shift",
                                        "Constrain line length",
                                        "Alt",
                                        "Toggle add points",
                                        "Increase radius",
                                        "Toggle ignore start path"};
  if (mode != MultiLineMode::Anchors) page.insert(page.end(), {"u-d", "Change number of lines"});
  if (random) page.insert(page.end(), {"l-r", "Change random variation"});
  page.insert(page.end(), {"A", "Cycle multi-line mode", "C", "Toggle offset/centering mode", "G",
                           "Toggle grouping mode"});
  if (mode == MultiLineMode::Segment) page.insert(page.end(), {"O", "Toggle overlap mode"});
  page.insert(page.end(), {"R", "Cycle random mode"});
  if (random) page.insert(page.end(), {"S", "Shuffle random seed"});
  return page;
}

constexpr std::vector<ToolText> build() {
  // The Offset tool's drag: several steps bring the distance keys (T, R), easing (on, or
  // switched on by the arrows and digits) the easing keys.
  auto offsetPage = [](bool steps, bool easing) {
    std::vector<std::string_view> page = {"Drag-creating offset", "Alt", "Round distance"};
    page.insert(page.end(), {"u-d", "Change number of steps"});
    if (easing) page.insert(page.end(), {"l-r", "Change easing", "1-9", "Set easing"});
    page.insert(page.end(),
                {"A", "Toggle annotation readout", "B", "Toggle both sides", "C",
                 "Change preview color", "D", "Default parameters", "E", "Toggle easing", "G",
                 "Toggle groups as compound", "L", "Toggle loops invert/cut"});
    if (steps)
      page.insert(page.end(), {"R", "Toggle randomization", "T", "Toggle distance is total/first"});
    page.insert(page.end(), {"Q", "Switch preview type", "U", "Temporarily disable Smart Guides",
                             "Esc", "Cancel"});
    return page;
  };
  const std::vector<std::string_view> brushPage = {"Brushing",
                                                   "Shift",
                                                   "Constrain brush motion",
                                                   "l-r",
                                                   "Change brush size",
                                                   "0-9",
                                                   "Directly set brush opacity",
                                                   "D",
                                                   "Change drawing annotation color",
                                                   "E",
                                                   "Change erasing annotation color"};
  const std::vector<std::string_view> hardnessPage = {"Adjusting brush size/hardness",
                                                      "Release Shift-Alt", "Adjust hardness"};
  // The line tools' states: no start path, start path ignored, started on a path (click
  // mode), dragging one line; a second path under the cursor, in click mode and dragging.
  constexpr LineState kNoStart{false, false, true, true, false};
  constexpr LineState kIgnored{false, true, true, true, false};
  constexpr LineState kStarted{true, true, false, true, false};
  constexpr LineState kDragging{true, true, true, false, false};
  constexpr LineState kToPath{false, true, false, true, false};
  constexpr LineState kToPathDragging{false, true, true, false, false};
  constexpr LineState kStartedMulti{true, true, false, true, true};
  constexpr LineState kDraggingMulti{true, true, true, false, true};
  const char* const toTangent = "Switch to Tangent Line tool";
  const char* const toPerpendicular = "Switch to Perpendicular Line tool";

  return {
      {14,
       "Vestora Tool",
       "gdlt:680d038c-318e-420c-90ab-b6abbbbeadac",
       {{"The Vestora tool edits the live effects of the selected art directly on the canvas: "
         "drag an effect's on-screen controls to change its parameters, and click again on a "
         "control to enter a value."},
        // Every widget drag slows down with Ctrl, cycles the annotation colour with C and
        // is undone by Esc; U only where the editor's drag snaps to smart guides.
        {"Dragging rotate control", "Shift", "Constrain angle", "Alt", "Round distance", "Ctrl",
         "Slow drag", "C", "Change annotation color", "Esc", "Cancel"},
        {"Dragging control", "Shift", "Round value", "Ctrl", "Slow drag without snapping", "C",
         "Change annotation color", "U", "Toggle Smart Guides", "Esc", "Cancel"},
        {"Dragging transform bounds", "Shift", "Constrain motion", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Dragging transform control", "Shift", "Constrain proportions", "Ctrl",
         "Slow drag without snapping", "C", "Change annotation color", "U", "Toggle Smart Guides",
         "Esc", "Cancel"},
        {"Dragging transform copy chain", "Shift", "Constrain motion", "Ctrl",
         "Slow drag without snapping", "C", "Change annotation color", "U", "Toggle Smart Guides",
         "Esc", "Cancel"},
        {"Rotating transform bounds", "Shift", "Constrain angle", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Dragging free distort control", "Shift", "Constrain motion", "Ctrl",
         "Slow drag without snapping", "C", "Change annotation color", "U", "Toggle Smart Guides",
         "Esc", "Cancel"},
        {"Syncing", "Shift", "Toggle sync target", "A", "Add all matching effects", "N",
         "Remove all sync targets", "Backspace", "Remove last sync target", "Esc", "Cancel"},
        {"Hovering over control", "Click-drag", "Change value", "Ctrl-drag", "Slow drag",
         "Double-click", "Enter value"},
        {"Hovering over color chip", "Click", "Choose color", "Alt-click", "Switch color/darkness"},
        {"Hovering over transform bounds", "Click-drag", "Move", "Shift-drag", "Constrain motion",
         "Alt-click", "Switch readout form", "Double-click", "Enter offset"},
        {"Hovering over transform copy chain", "Click-drag", "Change number of copies", "Alt-drag",
         "Move final copy", "Double-click", "Enter number of copies"},
        {"Hovering over increment/decrement", "Click", "Change copies by one", "Shift-click",
         "Change copies by ten", "Alt-click", "Keep last copy in place"},
        {"Hovering over offset path origin", "Alt-drag", "Move origin"},
        {"Hovering over center", "Click-drag", "Sync to matching effects", "Double-click",
         "Open effect dialog"},
        {"Hovering over center", "Double-click", "Open effect dialog"}}},
      {15,
       "Texture Tool",
       "gdlt:7e8f30bf-a4b1-4cdb-b94a-fed2f97c209a",
       {{"The Texture tool adjusts the texture effects of the selected art on the canvas: drag "
         "inside the texture to move it, drag its corners and edges to scale it, and drag "
         "outside them to rotate it."},
        // Every edit drag slows down with Ctrl, recolours the annotation with C and drops
        // its changes with Esc; scaling is always uniform, so Shift does nothing there.
        {"Adjusting texture offset", "Shift", "Constrain motion", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Adjusting texture rotation", "Shift", "Constrain angle", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Adjusting texture scaling", "Alt", "Scale about the center", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Dragging texture slider", "Shift", "Round value", "Ctrl", "Slow drag", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Hovering over control", "Click-drag", "Adjust texture", "Alt-drag",
         "Scale about the center", "Ctrl-drag", "Slow drag", "Double-click", "Enter value"},
        {"Hovering over texture", "Click-drag", "Move texture", "Shift-drag", "Constrain motion",
         "Ctrl-drag", "Slow drag", "Double-click", "Enter position"}}},
      {16,
       "Texture Brush Tool",
       "gdlt:cf646fac-81f8-4c89-ba2a-522625e12a61",
       {{"The Texture Brush tool paints a texture effect's mask directly on the art: brush to "
         "reveal the texture and erase to hide it again."},
        brushPage,
        hardnessPage}},
      {17,
       "Opacity Brush Tool",
       "gdlt:d2a43cf5-8d94-4d1d-9f49-8aabf34875f1",
       {{"The Opacity Brush tool paints the opacity of the selected art's texture effect: brush "
         "to make it more opaque and erase to make it more transparent."},
        brushPage,
        hardnessPage}},
      {22,
       "Arc by Points Tool",
       "gdlt:dee2a142-b04d-482b-b965-5177569ec08b",
       {{"The Arc by Points tool creates an arc through three points: click or drag to place "
         "the two end points, then place the third point, which either lies on the arc or sets "
         "the arc's direction at its start."},
        {"Creating arc", "Increase radius", "Toggle third point mode"},
        // Direction mode: Shift constrains the direction, Alt moves it to the end point. A
        // drag adds the slow drag, the joining toggle and the mode keys of the drag.
        {"Creating arc", "Shift", "Constrain direction", "Alt", "Set direction at the end point",
         "Increase radius", "Toggle third point mode", "Esc", "Start over"},
        {"Creating arc (dragging)", "Ctrl", "Slow drag", "J", "Toggle joining", "[ / ]",
         "Toggle third point mode", "X", "Toggle third point mode", "Increase radius",
         "Toggle third point mode", "Esc", "Cancel"},
        {"Creating arc (dragging)", "Shift", "Constrain direction", "Alt",
         "Set direction at the end point", "Ctrl", "Slow drag", "J", "Toggle joining", "[ / ]",
         "Toggle third point mode", "X", "Toggle third point mode", "Increase radius",
         "Toggle third point mode", "Esc", "Cancel"}}},
      {23,
       "Circle by Points Tool",
       "gdlt:4b49644e-b2be-4c8d-ac52-2f56ac92ff03",
       {{"The Circle by Points tool creates a circle from two points on its diameter, or from "
         "three points on its circumference."},
        {"Creating two-point circle", "Shift", "Constrain angle", "Alt", "Round diameter", "Esc",
         "Cancel"}}},
      {24,
       "Curvature Circle Tool",
       "gdlt:3502e3d3-07f0-4516-80f6-4596f66c6375",
       {{"The Curvature Circle tool shows the circle of curvature of a path at the point under "
         "the cursor, and creates that circle when clicking."},
        {"Hovering to create circle", "Click", "Create circle", "Shift",
         "Circle on the other side"},
        {"Creating circle", "Shift", "Circle on the other side"}}},
      {25,
       "Connect Tool",
       "gdlt:51b40409-b070-42c1-a043-a10936e897c7",
       {{"The Connect tool joins the ends of open paths with a line or a smooth curve: click an "
         "end point, then click the end point to connect it to."},
        {"Hovering to create line", "Click", "Connect", "Click-drag", "Adjust handles", "Alt",
         "Connect perpendicularly", "Esc", "Cancel"},
        {"Creating line", "Shift", "Keep handles equal", "Alt", "Connect perpendicularly", "Esc",
         "Cancel"}}},
      {26,
       "Lock Unlock Tool",
       "gdlt:d237a465-2ac2-4354-bfa0-5cccb8ad260f",
       {{"The Lock Unlock tool locks art by clicking on it, and unlocks locked art by clicking "
         "on it again."},
        {"Hovering to lock", "Click", "Lock object", "Shift-click", "Lock layer", "Alt-click",
         "Lock outermost group"},
        {"Hovering to unlock", "Click", "Unlock object", "Alt-click",
         "Unlock outermost group and contents"}}},
      {27,
       "Orient Tool",
       "gdlt:de39a515-5c98-4229-abb4-9fb28f70b779",
       {{"The Orient tool rotates the selected art by pointing: lay a reference line along a "
         "feature of the art, then drag either end of the line to the new direction."},
        {"Creating reference line", "Shift", "Constrain angle", "Esc", "Cancel"},
        {"Orienting art", "Shift", "Constrain angle", "Alt", "Rotate a copy", "Esc", "Cancel"}}},
      {28,
       "Orient Transform Tool",
       "gdlt:10046fae-b8b8-4d0e-9bde-dac556c072ef",
       {{"The Orient Transform tool moves, rotates and scales the selected art from one "
         "reference line to another: draw the first line along the art, then the second where "
         "the art should go."},
        {"Creating reference line", "Shift", "Constrain angle", "Esc", "Cancel"},
        {"Transforming art (drag for add'l options)", "Shift", "Constrain angle", "Alt",
         "Transform a copy", "Esc", "Cancel"},
        {"Transforming art", "Shift", "Constrain angle", "Alt", "Transform a copy", "Space",
         "Toggle flipped orientation", "A", "Toggle mirroring", "D", "Toggle persistent duplicate",
         "R", "Toggle retain selection", "S", "Toggle size lock", "Esc", "Cancel"}}},
      {29,
       "Perpendicular Line Tool",
       "gdlt:d4b8e32e-b19a-4259-86ba-c1fd213fd8ca",
       {{"The Perpendicular Line tool creates lines that start on a path and run along its "
         "normal, or that join two paths at right angles. Drag to create several lines at "
         "once."},
        linePage("Creating line to path", kNoStart, toTangent),
        linePage("Creating line to path", kIgnored, toTangent),
        linePage("Creating line from path (drag for add'l options)", kStartedMulti, toTangent),
        linePage("Creating line from path", kDraggingMulti, toTangent),
        multiLineKeys("Creating line from path (Multi-line: segment)", MultiLineMode::Segment,
                      false),
        multiLineKeys("Creating line from path (Multi-line: path)", MultiLineMode::Path, false),
        multiLineKeys("Creating line from path (Multi-line: anchors)", MultiLineMode::Anchors,
                      false),
        multiLineKeys("Creating line from path (Multi-line: segment)", MultiLineMode::Segment,
                      true),
        multiLineKeys("Creating line from path (Multi-line: path)", MultiLineMode::Path, true),
        multiLineKeys("Creating line from path (Multi-line: anchors)", MultiLineMode::Anchors,
                      true),
        linePage("Creating path-to-path line", kToPath, toTangent),
        linePage("Creating path-to-path line", kToPathDragging, toTangent)}},
      {30,
       "Quick Orient Tool",
       "gdlt:164e4bfd-5b68-4d94-b3a0-a69ac1e1ad4d",
       {{"The Quick Orient tool turns art back to the constrain angle in one click: hover over "
         "an object to see how it will look, then click to orient it."},
        {"Hovering to orient", "Click", "Orient the art", "Shift", "Orient the whole group", "Alt",
         "Orient to segment"},
        {"Orienting", "Space", "Turn by 45 degrees", "Esc", "Cancel"},
        {"Marquee orienting", "Space", "Turn by 45 degrees", "Esc", "Cancel"}}},
      {31,
       "Straighten Tool",
       "gdlt:4ed09a98-dae5-4d22-af27-95fc4806cbbc",
       {{"The Straighten tool straightens path segments (based on their endpoints) when "
         "clicking on them. Segment handles are removed by default, but can be retained."},
        {"Hovering to straighten", "Shift", "Retain handles", "Alt", "Use perpendicular"},
        {"Straightening", "Shift", "Retain handles", "Alt", "Use perpendicular", "Esc", "Cancel"}}},
      {32,
       "Tangent Circle Tool",
       "gdlt:be6f8196-2d49-4edc-b0f7-8bf08059fa53",
       {{"The Tangent Circle tool creates a circle that touches two paths: click on the first "
         "path, then on the second, and drag to choose the radius."},
        {"Hovering to create circle (click-drag to resize)", "Click", "Create circle", "Click-drag",
         "Resize circle", "Shift", "Use default radius", "Alt", "Toggle add points", "Esc",
         "Cancel"},
        {"Dragging to create circle", "Shift", "Use default radius", "Alt", "Toggle add points",
         "Esc", "Cancel"},
        {"Dragging to adjust radius", "Shift", "Round radius", "Ctrl", "Slow drag", "Alt",
         "Toggle add points", "Esc", "Cancel"}}},
      {33,
       "Tangent Line Tool",
       "gdlt:b42a7dbc-a249-49de-9b0b-1eea915fcd7b",
       {{"The Tangent Line tool creates lines that start on a path and run along its tangent, "
         "or that touch two paths."},
        linePage("Creating line to path", kNoStart, toPerpendicular),
        linePage("Creating line to path", kIgnored, toPerpendicular),
        linePage("Creating line from path (drag for add'l options)", kStarted, toPerpendicular),
        linePage("Creating line from path", kDragging, toPerpendicular),
        linePage("Creating path-to-path line", kToPath, toPerpendicular),
        linePage("Creating path-to-path line", kToPathDragging, toPerpendicular)}},
      {35,
       "QX Offset Tool",
       "gdlt:e0d26671-8ec6-4195-8ef2-a96c47d00ee4",
       {{"The Offset tool adds an Offset effect to art, or edits the one it has, by dragging "
         "from the art: the drag sets the offset distance."},
        {"Hovering to create offset", "Click-drag", "Create offset", "Click", "Apply offset",
         "Shift-click", "Apply offset inwards", "Alt", "Hide readout"},
        {"Hovering to edit offset", "Click-drag", "Edit offset", "Shift-click",
         "Flip offset direction", "Alt", "Hide readout"},
        offsetPage(false, true),
        offsetPage(true, true),
        offsetPage(false, false),
        offsetPage(true, false)}},
      {36,
       "QX Block Shadow Tool",
       "gdlt:b4810028-bbef-4476-9e90-63595b5d08e3",
       {{"The Block Shadow tool creates and edits Block Shadow effects by dragging from the art: "
         "the drag sets the shadow's length and angle, or moves its vanishing point."},
        {"Drag-creating/editing standard shadow",
         "Shift",
         "Constrain angle",
         "Alt",
         "Constrain length",
         "u-d",
         "Change scale",
         "l-r",
         "Change gap value",
         "1 / 2",
         "Set scale to 100 / 200%",
         "5 / 7",
         "Set scale to 50% / 75%",
         "0",
         "Set scale to 0%",
         "A",
         "Toggle annotation readout",
         "C",
         "Change wireframe color",
         "D",
         "Default parameters",
         "G",
         "Toggle gaps",
         "Q",
         "Switch preview type",
         "S",
         "Toggle shadow strokes",
         "U",
         "Temporarily disable Smart Guides",
         "X",
         "Detach shadow immediately"},
        {"Hovering to create/edit shadow", "Click-drag", "Create or edit shadow", "Alt",
         "Hide readout"},
        {"Drag-creating/editing vanishing point shadow",
         "Shift",
         "Constrain angle",
         "Ctrl",
         "Do not snap",
         "u-d",
         "Change scale",
         "l-r",
         "Change gap value",
         "1 / 2",
         "Set scale to 100 / 200%",
         "5 / 7",
         "Set scale to 50% / 75%",
         "0",
         "Set scale to 0%",
         "A",
         "Toggle annotation readout",
         "C",
         "Change wireframe color",
         "D",
         "Default parameters",
         "G",
         "Toggle gaps",
         "Q",
         "Switch preview type",
         "S",
         "Toggle shadow strokes",
         "U",
         "Temporarily disable Smart Guides",
         "X",
         "Detach shadow immediately",
         "Esc",
         "Cancel"},
        {"Dragging shadow vanishing point", "Shift", "Constrain angle", "Ctrl",
         "Do not snap to other vanishing points", "A", "Toggle annotation readout", "C",
         "Change wireframe color", "Q", "Switch preview type", "U",
         "Temporarily disable Smart Guides", "Esc", "Cancel"},
        {"Hovering to create/edit shadow", "Click-drag", "Create or edit shadow", "Alt",
         "Hide readout", "Shift-Alt-click", "Gather vanishing points"},
        {"Hovering", "Shift-Alt-click", "Gather vanishing points"}}},
      {39,
       "Scatterlet Tool",
       "gdlt:fb5bee8e-572e-4aee-bffc-16571a3e80ad",
       {{"The Scatterlet tool allows you to randomly change artwork in four different ways "
         "simply by adjusting the on-screen controls and clicking Apply or pressing the Enter "
         "key. You can change the selected art's hue, rotation, size, and position."},
        {"Hovering over Apply button", "Click", "Randomize the art", "Shift-click",
         "Randomize and deselect the art"},
        // Enter applies the preview wherever the pointer is; a second click on a knob opens
        // its value, a double-click on the centre resets the values.
        {"Hovering over Hue button", "Click", "Randomize the art's hues", "Enter/Return",
         "Randomize the art"},
        {"Hovering over center", "Click-drag", "Move the controls", "Double-click",
         "Reset the values", "Enter/Return", "Randomize the art"},
        {"Hovering over parameter control", "Click-drag", "Adjust parameter", "Ctrl-drag",
         "Slow drag", "Double-click", "Enter value", "Enter/Return", "Randomize the art"},
        {"Adjusting parameter", "Shift", "Constrain value", "Ctrl", "Slow drag", "C",
         "Change annotation color", "G", "Toggle ignore grouping"}}},
      {43,
       "Dirodava Rido Vod Tool",
       "gdlt:d65f1374-73de-4625-a3b7-15a7ef0a5ab2",
       {{"The Dirodava Rido Vod tool draws and edits a line of nodes on the canvas: click to "
         "place nodes, drag nodes and segments to reshape the line."},
        // Every drag takes A (white outline) and C (annotation colour) as well.
        {"Dragging node", "Shift", "Constrain angle", "A", "Toggle white outline", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Dragging segment", "Shift", "Constrain angle", "A", "Toggle white outline", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Placing node", "Shift", "Constrain angle", "A", "Toggle white outline", "C",
         "Change annotation color", "Esc", "Cancel"},
        {"Continuing line", "Click", "Add node", "Alt-click", "Add node and finish line", "Shift",
         "Constrain angle", "Esc", "Finish line"},
        {"Continuing line", "Click", "Add node", "Click-drag", "Start new line", "Alt-click",
         "Add node and finish line", "Shift", "Constrain angle", "Esc", "Finish line"},
        {"Hovering over node", "Click-drag", "Move node", "Alt-click", "Delete node"},
        {"Hovering over end node", "Click", "Continue line", "Click-drag", "Move node", "Alt-click",
         "Delete node"},
        {"Hovering over segment", "Click-drag", "Move segment", "Alt-click", "Add node"}}},
      {44,
       "QX Color Select Tool",
       "gdlt:ab0c535b-0aed-4e9d-8e62-263e8770cf9a",
       {{"The Color Select tool samples a color from the artwork under the cursor and selects "
         "the art that uses it, or saves it as a swatch."},
        // Nothing selected: Shift has no transparency to retain.
        {"Sampling Color", "Alt", "Save to swatch", "Shift-Alt", "Save to global swatch", "D",
         "Toggle color preview"},
        {"Sampling Color", "Shift", "Retain transparency", "Alt", "Save to swatch", "Shift-Alt",
         "Save to global swatch"},
        {"Sampling Color", "Shift", "Retain transparency", "Alt", "Save to swatch", "Shift-Alt",
         "Save to global swatch", "D", "Toggle color preview"}}},
  };
}

// A state's page is found through the counts alone: pages that do not match them would
// shift every later tool's help, so the table does not compile.
static_assert(firstToolOffTheCounts(build()) == std::nullopt,
              "the help pages of a tool do not match its count");

}  // namespace

const std::vector<ToolText>& systemToolTexts() {
  static const std::vector<ToolText> texts = build();
  return texts;
}

}  // namespace guidlet
