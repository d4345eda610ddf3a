/*
 * Lends an existing tool row a second, temporary role: while the role is active, a mouse release
 * puts the snapped point into the panel state, runs a gradient command with it and goes back to
 * the earlier tool. Installation wraps the row's handlers, so a message goes to the setter while
 * originSetterActive is set and to the earlier handler otherwise. The role starts in start, which
 * selects the tool, but becomes active only when the select message reaches selected during that
 * call. It ends in finish, reached from the deselect message, Escape or a mouse release.
 */
#include "tracewise/rampwright/GradientOriginSetter.h"

#include <windows.h>

#include "host/HostAppSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolSteps.h"

namespace tracewise {

namespace {

namespace gc = gradientcommand;

constexpr const char* kToolName = "Gradient Origin Setter Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseGRAnnotator";
constexpr const char* kSnapControl = "ATFPLMXYZ v i o";
constexpr int32_t kToolboxSlot = 7;

// Null while the held slot is empty, so callers test the result before they use it.
const HostToolboxSuite* toolbox() {
  return static_cast<const HostToolboxSuite*>(gHeldSuites[kToolboxSlot]);
}

}  // namespace

const char* gradientOriginSetterTip(bool anglesMode, bool shift) {
  if (anglesMode) return "Click to set gradient angles";
  return shift ? "Click to set gradient center" : "Click to set gradient origin";
}

// Keeps references to the plugin and the panel, so both must outlive it. The row handlers made at
// installation share ownership of it.
class GradientOriginSetter {
 public:
  GradientOriginSetter(TracewiseNeoPlugin& plugin, Rampwright& rampwright)
      : p_(plugin), r_(rampwright) {}

  // Does nothing when installation matched no row, since row_ is then still null.
  void start() {
    RampwrightState& s = r_.state;
    if (row_ == nullptr || row_->handle == nullptr || sAITool == nullptr) return;
    // The shared tool in another role goes back to the tool before it first.
    HostToolHandle current = nullptr;
    // Stepping back first means the number read below belongs to the tool in use before, not to
    // the shared row, which finish would otherwise select again.
    if (!s.originSetterActive && sAITool->GetSelectedTool(&current) == 0 &&
        current == row_->handle && toolbox() != nullptr)
      toolbox()->SetCurrentToolByNumber(s.previousToolNumber);
    if (!qxshared::documentOpen() || s.originSetterActive) return;
    // A run begins in origin mode. The R key can switch it to angles in handle, and the switch
    // then holds until the next start.
    s.angleTowardsMode = false;
    int32_t number = 0;
    if (toolbox() != nullptr && toolbox()->GetCurrentToolNumber(&number) == 0) {
      s.previousToolNumber = static_cast<int16_t>(number);
      p_.tool.toolBeforeSharedTool = number;
    }
    // The flag is up only for the length of this call. A select message at another time finds it
    // down and goes to the row's earlier handler, so the tool keeps its ordinary use.
    starting_ = true;
    sAITool->SetSelectedTool(row_->handle);
    starting_ = false;
  }

  // The host's select message: ours only while the icon selects the tool.
  bool selected() {
    if (!starting_) return false;
    // The first handle call copies current into previous; the far-off point keeps it from taking
    // over a position left by another tool.
    p_.tool.pointer.current = p_.tool.pointer.previous = {-50000, -50000};
    sAITool->SetToolTitle(row_->handle, kToolName);
    setAnnotatorActive(p_, kAnnotatorName, true);
    r_.state.originSetterActive = true;
    return true;
  }

  bool deselected() {
    if (!r_.state.originSetterActive) return false;
    // The host is already changing tools here, so finish must not select one itself.
    finish(false);
    return true;
  }

  bool active() const { return r_.state.originSetterActive; }

  // Kinds: 2 track, 3 down, 4 drag, 5 up.
  HostErr handle(HostToolMessage& m, int kind) {
    RampwrightState& s = r_.state;
    PointerState& ptr = p_.tool.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    const bool shift = qxshared::keyDown(VK_SHIFT);
    setToolCursor(p_, kCrosshairCursor);
    showCursorTip(p_, 0, gradientOriginSetterTip(s.angleTowardsMode, shift));
    refreshCursorTips(p_, ptr.previous, ptr.current);
    // Escape is tested before the release, so a release with Escape held ends the role without
    // running a command.
    if (qxshared::keyDown(VK_ESCAPE)) return finish(true);
    // R need not be held until the click: one message seen with the key down is enough.
    if (qxshared::keyDown('R')) s.angleTowardsMode = true;
    const HostRealPoint at = snapCursor(m, kSnapControl);
    // Track, down and drag only refresh the tip and the keys; the point that counts is the one at
    // the release.
    if (kind != 5) return hosterr::kNoError;
    // The command takes no coordinates, so the point travels in the panel state.
    s.originX = at.h;
    s.originY = at.v;
    int32_t command = gc::kSetAnglesTowards;
    const char* undo = "Set Gradient Angles";
    if (!s.angleTowardsMode) {
      // Cleared before the run so that a true value afterwards can only come from this command.
      s.linearOriginMoved = false;
      command = shift ? gc::kSetCenter : gc::kSetOrigin;
      undo = shift ? "Set Gradient Center" : "Set Gradient Origin";
    }
    runRampwrightCommand(r_, p_.twister, command);
    pluginbase::setUndoRedoNames(undo);
    if (!s.angleTowardsMode && !s.linearOriginTipDisabled && s.linearOriginMoved)
      s.linearOriginTipPending = true;
    return finish(true);
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (!active() || m.drawer == nullptr) return hosterr::kNoError;
    drawVisibleCursorTip(p_, m.drawer, p_.tool.pointer.current);
    return hosterr::kNoError;
  }

  // Points into plugin.tools, so that row must stay where it is for as long as the setter is used.
  pluginbase::ToolRow* row_ = nullptr;

 private:
  // Ends the role: the tip hidden, the annotator off and, when asked, the tool selected
  // before is back.
  HostErr finish(bool reselect) {
    RampwrightState& s = r_.state;
    // Cleared before the tool changes: a deselect message caused by the reselection then finds the
    // role over and does not enter finish again.
    s.originSetterActive = false;
    expireCursorTip(p_, 0);
    setAnnotatorActive(p_, kAnnotatorName, false);
    if (!reselect || toolbox() == nullptr) return hosterr::kNoError;
    return toolbox()->SetCurrentToolByNumber(s.previousToolNumber);
  }

  TracewiseNeoPlugin& p_;
  Rampwright& r_;
  bool starting_ = false;
};

std::shared_ptr<GradientOriginSetter> installGradientOriginSetter(TracewiseNeoPlugin& plugin,
                                                                  Rampwright& rampwright) {
  auto setter = std::make_shared<GradientOriginSetter>(plugin, rampwright);
  using Handler = std::function<HostErr(HostToolMessage&)>;
  // Moves the row's handler into a wrapper that chooses at each message, so the role can begin and
  // end without the handlers being installed again.
  const auto route = [setter](Handler before, int kind) {
    return [setter, before = std::move(before), kind](HostToolMessage& m) -> HostErr {
      if (setter->active()) return setter->handle(m, kind);
      return before ? before(m) : hosterr::kNoError;
    };
  };
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    setter->row_ = &row;
    row.selected = [setter, before = std::move(row.selected)] {
      if (!setter->selected() && before) before();
    };
    row.deselected = [setter, before = std::move(row.deselected)] {
      if (!setter->deselected() && before) before();
    };
    row.trackCursor = route(std::move(row.trackCursor), 2);
    row.mouseDown = route(std::move(row.mouseDown), 3);
    row.mouseDrag = route(std::move(row.mouseDrag), 4);
    row.mouseUp = route(std::move(row.mouseUp), 5);
  }
  for (pluginbase::AnnotatorRow& row : plugin.annotators) {
    if (!pluginbase::sameName(row.name, kAnnotatorName)) continue;
    // Unlike the tool handlers, the annotator's earlier draw and invalidate are replaced and not
    // called.
    row.draw = [setter](HostAnnotatorMessage& m) { return setter->draw(m); };
    row.invalidate = [&plugin](HostAnnotatorMessage& m) { answerAnnotatorInvalidate(plugin, m); };
  }
  return setter;
}

void startGradientOriginSetter(GradientOriginSetter& setter) { setter.start(); }

}  // namespace tracewise
