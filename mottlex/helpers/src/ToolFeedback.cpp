#include "mottlex/helpers/ToolFeedback.h"

#include <chrono>

#include "host/ToolSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

int32_t scaled(double v, double s) { return static_cast<int32_t>(v * s); }

constexpr HostRealPoint kSnapSource{kHostSnapFarPoint, kHostSnapFarPoint};
constexpr const char* kSnapControl = "AP v i o";

}  // namespace

int64_t millisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void showFeedbackLabel(FeedbackLabel& label, int32_t index, int64_t nowMs) {
  label.index = index;
  label.on = true;
  label.startMs = nowMs;
}

void expireFeedbackLabel(FeedbackLabel& label) { label.startMs -= kFeedbackLabelMs; }

HostViewRect feedbackLabelRect(HostViewPoint p, double s) {
  const int32_t left = p.h + scaled(12, s) - scaled(3, s);
  const int32_t top = p.v + scaled(-3, s) - scaled(9, s);
  return {left, top, left + scaled(6, s) + scaled(240, s), top + scaled(6, s) + scaled(19, s)};
}

void drawTimedFeedbackLine(FeedbackLabel& label, const ViewSuites& suites, HostDocumentView view,
                           const HostRealPoint& oldPoint, const HostRealPoint& newPoint, double s,
                           int64_t nowMs) {
  if (!label.on) return;
  for (const HostRealPoint& p : {oldPoint, newPoint}) {
    const HostViewRect r = feedbackLabelRect(artPointToViewPoint(suites, view, p), s);
    if (sAIAnnotator != nullptr) sAIAnnotator->InvalAnnotationRect(view, &r);
  }
  if (nowMs - label.startMs >= kFeedbackLabelMs) label.on = false;
}

HostRealPoint trackCursorSnap(HostDocumentView view, const HostToolMessage& message) {
  HostRealPoint point = kSnapSource;
  if (view == nullptr || sAICursorSnap == nullptr) return point;
  const HostRealPoint source = point;
  sAICursorSnap->Track(view, &source, &message.event, kSnapControl, &point);
  return point;
}

bool setToolCursor(HostCursorManagerRef manager, int32_t cursorId) {
  return sAIUser != nullptr && manager != nullptr && sAIUser->SetSVGCursor(cursorId, manager) == 0;
}

bool isKeyDown(int virtualKey) { return pluginbase::isKeyDown(virtualKey); }

}  // namespace mottlex
