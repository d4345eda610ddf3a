// The base of Vestora's effect tools (Offset, Block Shadow, and the tools of the effects
// to come): what every such tool holds and does alike, parametrised by the tool type.
//
// A tool `T` derives from EffectTool<T, Params, Preferences, Links> and gives
//   - T::kKeyHints: its number in the key hints of the shortcut-help panel;
//   - T::kDialogText, T::kPreferencesDialog, T::kPatternWarningDialog: what its dialogs say
//     and which layouts they are (its dialog procedures find its preferences through
//     T::dialogPreferences() while one runs);
//   - forgetHover(): what it drops of the target under the cursor when a drag is cancelled;
//   - previewTypeChanged(): what follows a new preview type from the preferences dialog.
// Params is the effect's parameter record the tool edits (the panel's), Preferences the
// tool's preferences (with showReadout, previewType, annotationColor and
// patternEditingWarningDisabled), Links what it needs of the effect and the panel (with
// countInstances, effectTargets, refreshPanel, resetPanelToDefaults and showPanel).
//
// Sections: tool states; the base.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "QXDM/ADMProcs.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/EffectToolDialogs.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/offset/tools/ToolContext.h"

namespace vestora {

// ---------------------------------------------------------------- tool states

// The tool's state: locked while new art cannot go at the insertion point, idle while
// tracking, dragging over a target or over nothing, and cancelled until the release.
namespace toolstate {
inline constexpr int32_t kLocked = 0, kIdle = 2, kDragTarget = 3, kDragEmpty = 4, kCancelled = 5;
}

// The drag phase: 0 pressed, 1 dragging, 3 released.
namespace toolphase {
inline constexpr int32_t kPressed = 0, kDragging = 1, kReleased = 3;
}

// A modal layout dialog of a tool: its name and layout resource.
struct ToolDialogLayout {
  const char* name;
  int32_t layout;
  ADMDialogInitProc init;
};

// The six preview colours of the tools (red, blue, magenta, green, black, grey).
extern const HostRGBColor kAnnotationPalette[6];

// The art a hit acts on (EffectTool::resolveEffectTarget).
struct EffectTarget {
  HostArtHandle art = nullptr;  // the hit art, or the compound path of a hit path in one
  HostArtHandle target = nullptr;  // the art the effect goes on or is edited on
  bool member = false;  // the target is a member of a group (the art itself) that carries it
  bool carried = false;  // the layer, the top art below it or the art carries the effect
};

// Escape is held (it cancels a drag).
bool escapeDown();
// The modifier of `bit` is in the message or its key `virtualKey` is held.
bool modifierDown(const HostToolMessage& message, int32_t bit, int virtualKey);
// Shift or Alt, by the message's modifiers or the keyboard.
bool shiftDown(const HostToolMessage& message);
bool altDown(const HostToolMessage& message);

// ---------------------------------------------------------------- the base

template <class T, class Params, class Preferences, class Links>
class EffectTool {
 public:
  EffectTool(const EffectTool&) = delete;
  EffectTool& operator=(const EffectTool&) = delete;
  virtual ~EffectTool() = default;

  // Runs the preferences dialog and the pattern-editing warning, bound to this tool.
  void showPreferences() {
    qxshared::setPreferenceHintDefault(*context_.view);
    const int32_t previewType = prefs_.previewType;
    bindDialogs(&prefs_, context_.view, &context_);
    runDialog(T::kPreferencesDialog);
    if (prefs_.previewType != previewType) previewTypeChanged();
  }
  void showPatternWarning() {
    bindDialogs(&prefs_, context_.view, &context_);
    runDialog(T::kPatternWarningDialog);
  }

  // The links, for the module to complete after the tool was made.
  Links& links() { return links_; }

  // ---- State, for the shell and tests ----
  int32_t state() const { return state_; }
  int32_t phase() const { return phase_; }
  int32_t cursor() const { return cursor_; }
  bool cancelled() const { return cancelled_; }
  bool active() const { return active_; }

  // The preferences, view and context the dialog procedures of tools of type T act on when
  // the shell runs the dialogs (null: none).
  static void bindDialogs(Preferences* preferences, qxshared::ViewState* view,
                          const ToolContext* context) {
    dialogPreferences() = preferences;
    qxshared::EffectToolDialogs<T>::bind(toolDialogBinding(preferences, view, context));
  }
  static Preferences*& dialogPreferences() {
    static Preferences* preferences = nullptr;
    return preferences;
  }

 protected:
  EffectTool(ToolContext& context, Params& panel, Preferences& preferences, Links links)
      : context_(context), panel_(panel), prefs_(preferences), links_(std::move(links)) {}

  // The hovered target's preview and record are forgotten (a cancelled drag).
  virtual void forgetHover() = 0;
  // The preferences dialog changed the preview type.
  virtual void previewTypeChanged() {}

  void runDialog(const ToolDialogLayout& dialog) {
    context_.modal(dialog.name, dialog.layout, dialog.init);
  }

  void setCursor(int32_t id) {
    cursor_ = id;
    if (context_.setCursor) context_.setCursor(id);
  }
  void sendHint(uint8_t state) { qxshared::sendToolKeysShow(*context_.view, T::kKeyHints, state); }
  void showMessage(const std::string& text) {
    showLabel(*context_.view, Label::message, text, context_.now());
  }
  void refreshPanel() {
    if (links_.refreshPanel) links_.refreshPanel();
  }
  const HostRGBColor& annotationColour() const {
    return kAnnotationPalette[std::clamp(prefs_.annotationColor, 0, 5)];
  }
  bool carriesEffect(HostArtHandle art) const {
    return art && links_.countInstances && links_.countInstances(art) > 0;
  }
  // The art a hit on `hit` acts on: a layer that carries the effect, else the top art
  // below the layer, unless only the hit art (a member of it) carries the effect and
  // members are edited ("editExistingMembers"): then the member.
  EffectTarget resolveEffectTarget(HostArtHandle hit) const {
    EffectTarget t;
    t.art = hit;
    if (!hit) return t;
    if (pluginbase::isPathInCompound(hit))
      if (HostArtHandle compound = findCompoundAncestor(hit)) t.art = compound;
    if (HostArtHandle layer = layerGroupOf(t.art); layer && carriesEffect(layer)) {
      t.target = layer;
      t.carried = true;
      return t;
    }
    const bool own = carriesEffect(t.art);
    t.target = topArtBelowLayer(t.art);
    const bool top = t.target == t.art ? own : carriesEffect(t.target);
    if (t.target != t.art && !top && own && prefs_.editExistingMembers) {
      t.target = t.art;
      t.member = true;
    }
    t.carried = own || top;
    return t;
  }

  // The warning of pattern-editing mode, unless the user turned it off.
  void warnOfPatternEditing() {
    if (!prefs_.patternEditingWarningDisabled && isPatternEditing()) showPatternWarning();
  }

  // What selecting the tool starts with: no hint, no hover, the crosshair, idle.
  void beginSelect() {
    sendHint(0);
    active_ = true;
    setCursor(cursor::kCrosshair);
    phase_ = toolphase::kReleased;
    cancelled_ = dragging_ = false;
    state_ = toolstate::kIdle;
  }
  // What selecting ends with: the annotator on, the panel shown, the pattern warning.
  void endSelect() {
    activateTool(context_, links_.showPanel);
    warnOfPatternEditing();
  }
  void beginDeselect() {
    deactivateTool(context_);
    active_ = false;
  }

  // In pattern-editing mode the tool only shows the prohibited mark: true then, after
  // moving it from `previous` to `current`.
  bool trackPatternEditing(const HostRealPoint& previous, const HostRealPoint& current) {
    patternMark_ = isPatternEditing();
    if (!patternMark_) return false;
    setCursor(cursor::kCrosshair);
    invalidateProhibitedMark(*context_.view, previous);
    invalidateProhibitedMark(*context_.view, current);
    return true;
  }
  // Locked while the insertion point takes no new art, idle again once it does.
  void followInsertionLock() {
    if (!insertionPointEditable()) {
      state_ = toolstate::kLocked;
      setCursor(cursor::kLayerLocked);
    } else if (state_ == toolstate::kLocked) {
      state_ = toolstate::kIdle;
    }
  }

  // The press: the pattern warning, a new drag, the latches clear, the panel kept to be
  // restored by a cancel.
  void beginPress() {
    warnOfPatternEditing();
    phase_ = toolphase::kPressed;
    dragging_ = cancelled_ = false;
    latches_.clear();
    atPress_ = panel_;
  }
  // The first move of a drag away from the press: true once, when the drag starts.
  bool startDrag(bool moved, bool overTarget) {
    if (cancelled_ || dragging_ || !moved) return false;
    dragging_ = true;
    phase_ = toolphase::kDragging;
    state_ = overTarget ? toolstate::kDragTarget : toolstate::kDragEmpty;
    return true;
  }
  // Escape during a drag cancels it: the panel as at the press, the readout gone, the
  // hovered target forgotten. True when it cancelled now.
  bool cancelOnEscape() {
    if (!dragging_ || cancelled_ || !escapeDown()) return false;
    cancelled_ = true;
    state_ = toolstate::kCancelled;
    panel_ = atPress_;
    refreshPanel();
    expireLabel(*context_.view, Label::readout);
    forgetHover();
    setCursor(cursor::kCrosshair);
    qxshared::invalidateView(*context_.view);
    return true;
  }

  // ---- The keys every tool takes while dragging ----
  // 'A': the readout on or off.
  void readoutKey() {
    if (!latches_.pressed('A')) return;
    prefs_.showReadout = !prefs_.showReadout;
    if (!prefs_.showReadout) expireLabel(*context_.view, Label::readout);
  }
  // 'C': the next preview colour; true when it changed.
  bool colourKey() {
    if (!latches_.pressed('C')) return false;
    prefs_.annotationColor = prefs_.annotationColor >= 5 ? 0 : prefs_.annotationColor + 1;
    return true;
  }
  // 'D': the panel back to its defaults; true when it was reset.
  bool defaultsKey() {
    if (!latches_.pressed('D')) return false;
    if (links_.resetPanelToDefaults) links_.resetPanelToDefaults();
    return true;
  }
  // 'U' with smart guides on: snapping off or on for this drag, with its message; true
  // when it toggled.
  bool snappingKey(bool& snappingOff, bool smartGuides, const HostToolMessage& m) {
    if (!latches_.pressed('U') || !smartGuides) return false;
    snappingOff = !snappingOff;
    if (snappingOff) clearSnapFeedback(*context_.view, m);
    showMessage(snappingOff ? "Smart Guides Disabled" : "Smart Guides Enabled");
    return true;
  }

  // ---- Release ----
  // The release: true when the drag commits on `target`; otherwise the tool is idle again
  // (nothing is committed where new art cannot go, after a cancel or over no target).
  bool releaseCommits(HostArtHandle target) {
    phase_ = toolphase::kReleased;
    if (state_ == toolstate::kLocked) return false;
    if (cancelled_) {
      cancelled_ = false;
      state_ = toolstate::kIdle;
      return false;
    }
    if (!target) {
      state_ = toolstate::kIdle;
      return false;
    }
    return true;
  }
  // Names the step for undo and selects the target with its effect targets, the members
  // first or last.
  void selectCommitted(const char* undoName, HostArtHandle target, bool membersFirst) {
    pluginbase::setUndoRedoNames(undoName);
    deselectAllArt();
    if (!membersFirst) selectArt(target);
    ArtList members;
    if (links_.effectTargets) links_.effectTargets(target, members);
    for (HostArtHandle a : members) selectArt(a);
    if (membersFirst) selectArt(target);
  }
  // What every release ends with: no drag, no readout, the view redrawn.
  void endRelease() {
    dragging_ = false;
    hideLabel(*context_.view, Label::readout);
    qxshared::invalidateView(*context_.view);
  }

  ToolContext& context_;
  Params& panel_;
  Preferences& prefs_;
  Links links_;
  int32_t state_ = toolstate::kIdle;
  int32_t phase_ = toolphase::kReleased;
  bool cancelled_ = false;
  // The mouse moved since the press.
  bool dragging_ = false;
  bool active_ = false;
  // The prohibited mark of pattern-editing mode shows beside the cursor.
  bool patternMark_ = false;
  int32_t cursor_ = cursor::kCrosshair;
  // The panel's parameters at the press, restored by a cancel.
  Params atPress_;
  KeyLatches latches_;
};

}  // namespace vestora
