// The Vestora tool: it edits the host's own live effects of the targeted art on the
// canvas. The main panel's target list holds one entry per targeted art with an editor
// per recognised effect instance; the tool hit-tests the editors, routes drags to them,
// writes a changed instance into the art's style at the release (named for undo), copies
// one editor's values to the same kind of effect on other art with a handle drag (sync),
// and draws every editor through its annotator.
#pragma once

#include <functional>
#include <memory>

#include "host/HostAppSuites.h"
#include "products/shared/ViewState.h"
#include "vestora/offset/tools/ToolContext.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora {

// Key hints of the tool (its number in the key-hint record).
inline constexpr uint8_t kEditorToolKeyHints = 14;

class EditorTool {
 public:
  EditorTool(VestoraPanels& panels, std::shared_ptr<EffectEditState> edit, ToolContext& context)
      : panels_(panels), edit_(std::move(edit)), context_(context) {}

  HostErr trackCursor(const HostToolMessage& message);
  HostErr mouseDown(const HostToolMessage& message);
  HostErr mouseDrag(const HostToolMessage& message);
  HostErr mouseUp(const HostToolMessage& message);
  HostErr annotate(const HostAnnotatorMessage& message);

  // Appends one editor per recognised effect instance of the art.
  void collectEditableEffects(HostArtHandle art, TargetEditors& entry);
  // Writes the current editor of the active entry into its art after a drag: false when
  // the drag changed nothing.
  bool dragCurrentAndCommit(const HostRealPoint& point);
  // Writes the active entry's current editor into the target entry's same-kind instance.
  void syncEditorToArt(size_t target);
  bool otherArtHasKind(int kind) const;
  // Whether an entry other than `entry` has a current editor of that kind.
  bool entryBesideHasKind(size_t entry, int kind) const;

  // The host's cursor snapping of a point with the current message's event and view.
  bool trackSnap(const HostRealPoint& point, const char* control, HostRealPoint& snapped) const;

  // What beside the tool decides whether its annotation draws: the shell's hold while a
  // key suspends the tool, and whether the Live Effect Explorer shows its highlight (it
  // draws through this annotator, also while the tool is put away). Empty: false.
  std::function<bool()> annotationHeld, highlightShown;

  EffectEditState& edit() { return *edit_; }
  int32_t cursor() const { return cursor_; }
  void setCursor(int32_t id);

 private:
  TargetEditors* active();
  EditableLE* activeEditor();
  void readMessage(const HostToolMessage& message);
  void hint(uint8_t state);
  void invalidate();
  void makeActive(size_t index, bool align);
  // The host's own dialog of the active editor's instance, with only its art targeted
  // meanwhile.
  void openHostDialog();
  // The entry hit at the point: its index, or -1; sets the press flags as a press does.
  int32_t hitEntries(const HostRealPoint& point, bool press);

  VestoraPanels& panels_;
  std::shared_ptr<EffectEditState> edit_;
  ToolContext& context_;
  KeyLatches latches_;
  int32_t cursor_ = 16021;
  // The host's snapping tolerance in view pixels ("snappingTolerance", 5 by default).
  int32_t snapPixels_ = 5;
  HostEvent event_{};
};

}  // namespace vestora
