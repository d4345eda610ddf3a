// What the tools show and ask beside their art: the timed feedback label next to the
// cursor, the host's cursor snapping, the tool's cursor and the keyboard.
#pragma once

#include <cstdint>

#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "mottlex/helpers/ViewRects.h"

namespace mottlex {

// The label is switched off this long after it was switched on.
inline constexpr int64_t kFeedbackLabelMs = 1250;

// The feedback label: on or off, which label (-1 for the status text) and when it was
// switched on (milliseconds since system start).
struct FeedbackLabel {
  bool on = false;
  int32_t index = 0;
  int64_t startMs = 0;
};

// Milliseconds since system start (a steady clock).
int64_t millisecondsNow();

void showFeedbackLabel(FeedbackLabel& label, int32_t index, int64_t nowMs);
// The label ends at the next check.
void expireFeedbackLabel(FeedbackLabel& label);
// The view area the label takes next to a view point, at annotation scale s.
HostViewRect feedbackLabelRect(HostViewPoint p, double s);
// While the label is on, invalidates its area next to the old and then the new artwork
// point in the view, and switches the label off once its time is over.
void drawTimedFeedbackLine(FeedbackLabel& label, const ViewSuites& suites, HostDocumentView view,
                           const HostRealPoint& oldPoint, const HostRealPoint& newPoint, double s,
                           int64_t nowMs);

// Runs the host's cursor snapping on the view for the message's event from the host's far
// point (50000, 50000), which clears the snapping feedback a tool's earlier snap left;
// answers what the host wrote over the point. Nothing happens without a view.
HostRealPoint trackCursorSnap(HostDocumentView view, const HostToolMessage& message);

// Sets the cursor resource through the module's cursor manager; false when the host
// refuses it.
bool setToolCursor(HostCursorManagerRef manager, int32_t cursorId);
// Whether the key (platform virtual-key code) is held down now.
bool isKeyDown(int virtualKey);

}  // namespace mottlex
