#include "tracewise/tools/LockUnlock.h"

#include "LockedArt_p.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/ServiceSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace lockedart;

constexpr const char* kToolName = "Lock Unlock Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseLUAnnotator";
// The outlines: listed art in the first annotation colour, the target in the second.
constexpr HostRGBColor kListedColor{0xFFFF, 0, 0}, kTargetColor{0, 0x8000, 0xFFFF};
// A target's invalidated box grows by this many pixels at the UI scale.
constexpr double kTargetMargin = 6;

const HostDrawArtSuite* drawArt() {
  return static_cast<const HostDrawArtSuite*>(gHeldSuites[kDrawArtSlot]);
}
const HostPluginGroupSuite* pluginGroups() {
  return static_cast<const HostPluginGroupSuite*>(gHeldSuites[kPluginGroupSlot]);
}

bool onTemplateLayer(HostArtHandle art) {
  const HostLayerHandle layer = layerOf(art);
  HostBool is = 0;
  return layer != nullptr && layers() != nullptr && layers()->GetLayerIsTemplate(layer, &is) == 0 &&
         is != 0;
}
HostRealRect boundsOf(HostArtHandle art) {
  HostRealRect r{};
  sAIArt->GetArtBounds(art, &r);
  return r;
}
bool overlaps(const HostRealRect& a, const HostRealRect& b) {
  // Artwork rectangles: top is the larger y.
  return (std::min)(a.left, a.right) <= (std::max)(b.left, b.right) &&
         (std::min)(b.left, b.right) <= (std::max)(a.left, a.right) &&
         (std::min)(a.top, a.bottom) <= (std::max)(b.top, b.bottom) &&
         (std::min)(b.top, b.bottom) <= (std::max)(a.top, a.bottom);
}
// Everything below `art`, containers and what they hold.
void collectDescendants(HostArtHandle art, std::vector<HostArtHandle>& out) {
  for (HostArtHandle c : pluginbase::artChildren(art)) {
    out.push_back(c);
    collectDescendants(c, out);
  }
}

class LockUnlock {
 public:
  explicit LockUnlock(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kLockUnlockCode;
  static uint8_t resumedKeyState() { return 0; }

  void select() {
    selectConstructionTool(p_, kLockUnlockCode, kAnnotatorName);
    layersChanged_ = false;
    target_ = nullptr;
    collectLockedArt();
    invalidateAnnotations(p_);
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  // A document or view change: the list again, no target; but the change the tool's own
  // search made (and took back) keeps the target it found.
  void reset() {
    if (searching_) return;
    if (searchTouched_) searchTouched_ = false;
    else target_ = nullptr;
    collectLockedArt();
    invalidateAnnotations(p_);
  }

  // The locked art again, the target kept.
  void relist() {
    if (searching_) return;
    collectLockedArt();
    invalidateAnnotations(p_);
  }

  // The layer options or the selection changed: the list again, unless the change was the
  // tool's own search.
  void refreshAfterNotice() {
    if (searching_) return;
    if (layersChanged_) {
      layersChanged_ = false;
      return;
    }
    collectLockedArt();
    invalidateAnnotations(p_);
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previousTracked = ptr.tracked;
    ptr.tracked = m.cursor;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    const HostArtHandle old = target_;
    findTarget(alt, shift);
    if (target_ != old) {
      invalidateTarget(old);
      invalidateTarget(target_);
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
      if (target_ != nullptr) broadcastToolKeys(p_, kLockUnlockCode, unlocking_ ? 2 : 1);
      else broadcastToolKeys(p_, kLockUnlockCode, 0);
    }
    showCursor(alt, shift);
    refreshCursorTips(p_, ptr.previousTracked, ptr.tracked);
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 0;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    broadcastToolKeys(p_, kLockUnlockCode, 0);
    ptr.dragging = ptr.escCancelled = false;
    ptr.tracked = ptr.mouseDown = m.cursor;
    if (target_ == nullptr) {
      setToolCursor(p_, kLockBaseCursor);
      return 0;
    }
    if (!unlocking_) lockTarget(shift);
    else unlockTarget(alt);
    pressChanged_ = true;
    target_ = nullptr;
    invalidateAnnotations(p_);
    if (sAIDocument != nullptr) {
      sAIDocument->RedrawDocument();
      sAIDocument->SyncDocument();
    }
    showCursor(alt, shift);
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    if (!ptr.dragging && !(m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v)) {
      ptr.dragging = ptr.moved = true;
      ptr.mousePhase = 1;
    }
    if (ptr.dragging) {
      ptr.previousTracked = ptr.tracked;
      ptr.tracked = m.cursor;
    }
    refreshCursorTips(p_, ptr.previousTracked, ptr.tracked);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    ptr.tracked = m.cursor;
    findTarget(alt, shift);
    pressChanged_ = false;
    invalidateAnnotations(p_);
    if (target_ != nullptr) broadcastToolKeys(p_, kLockUnlockCode, unlocking_ ? 2 : 1);
    showCursor(alt, shift);
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const HostDrawArtSuite* d = drawArt();
    if (d != nullptr) {
      for (const LockedArt& l : list_)
        if (l.art != target_ && overlaps(l.bounds, s_.viewBounds))
          d->DrawArtHighlight(m.drawer, l.art, &kListedColor, 2);
      if (target_ != nullptr && !unlocking_) {
        d->DrawArtHighlight(m.drawer, target_, &kTargetColor, 2);
      } else if (target_ != nullptr) {
        d->DrawArtHighlight(m.drawer, target_, &kTargetColor, 4);
        d->DrawArtHighlight(m.drawer, target_, &kListedColor, 2);
      }
    }
    if (s_.cursorTips[0].visible) {
      HostViewPoint at = artworkToView(p_, s_.pointer.tracked);
      at.h += scaledPixels(12, p_.uiScale);
      at.v -= scaledPixels(9, p_.uiScale);
      drawCursorTip(p_, m.drawer, at, -1, false);
    }
    return 0;
  }

  // The locked, visible art of the document (not on template layers when they are
  // ignored), and the locked layers, each with its bounds.
  void collectLockedArt() {
    list_.clear();
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      if (!isLocked(art) || pluginbase::isArtOrAncestorHidden(art)) continue;
      if (p_.preferences.LUIgnoreTemplateLayers && onTemplateLayer(art)) continue;
      list_.push_back({art, boundsOf(art)});
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    // The host's art sets hold no layer group: a locked layer is listed by its group art.
    int32_t n = 0;
    if (layers() == nullptr || layers()->CountLayers(&n) != 0) return;
    for (int32_t i = 0; i < n; ++i) {
      HostLayerHandle layer = nullptr;
      HostBool editable = 1, visible = 1, isTemplate = 0;
      HostArtHandle group = nullptr;
      if (layers()->GetNthLayer(i, &layer) != 0 || layer == nullptr ||
          layers()->GetLayerEditable(layer, &editable) != 0 || editable != 0 ||
          sAIArt->GetFirstArtOfLayer(layer, &group) != 0 || group == nullptr)
        continue;
      layers()->GetLayerVisible(layer, &visible);
      layers()->GetLayerIsTemplate(layer, &isTemplate);
      if (visible == 0 || (isTemplate != 0 && p_.preferences.LUIgnoreTemplateLayers)) continue;
      list_.push_back({group, s_.viewBounds});
    }
  }

 private:
  bool templateSkipped(HostArtHandle art) const {
    return p_.preferences.LUIgnoreTemplateLayers && onTemplateLayer(art);
  }

  // The art a press would change: a listed (locked) art under the cursor first, else the
  // unlocked art there.
  void findTarget(bool alt, bool shift) {
    target_ = nullptr;
    const double tolerance = p_.preferences.LUSnapTolerance;
    const HostRealPoint at = s_.pointer.tracked;
    searching_ = true;
    const LockedHit locked =
        findLockedArtAt(list_, at, tolerance, currentViewZoom(p_), true,
                        [this](HostArtHandle art) { return templateSkipped(art); });
    if (locked.touched) {
      layersChanged_ = searchTouched_ = true;
      // What the search changes it takes back: no step of its own in the history. The
      // release's search shares the press's step, which keeps its lock or unlock.
      if (sAIUndo != nullptr && !pressChanged_) sAIUndo->SetSilent(1);
    }
    if (locked.art != nullptr) {
      target_ = locked.art;
      // With Alt, the outermost locked group above it (below the layer).
      if (alt) {
        for (HostArtHandle up = pluginbase::artParent(locked.art);
             up != nullptr && !isLayerGroup(up); up = pluginbase::artParent(up))
          if (isLocked(up)) target_ = up;
      }
      unlocking_ = true;
    }
    searching_ = false;
    if (target_ != nullptr) return;
    const Hit hit(nullptr, at, tolerance);
    HostArtHandle art = hit.art();
    if (art == nullptr || templateSkipped(art)) return;
    if (pluginbase::isPathInCompound(art)) {
      HostArtHandle up = pluginbase::artParent(art);
      while (up != nullptr && !pluginbase::isCompoundPath(up)) up = pluginbase::artParent(up);
      if (up != nullptr) art = up;
    }
    if (shift) {
      HostArtHandle group = nullptr;
      const HostLayerHandle layer = layerOf(art);
      if (layer == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0) return;
      target_ = group;
    } else if (alt) {
      HostArtHandle top = art;
      for (HostArtHandle up = pluginbase::artParent(art); up != nullptr && !isLayerGroup(up);
           up = pluginbase::artParent(up))
        top = up;
      target_ = top;
    } else {
      target_ = art;
    }
    unlocking_ = false;
  }

  void lockTarget(bool shift) {
    if (!shift) {
      setLocked(target_, true);
      list_.push_back({target_, boundsOf(target_)});
      pluginbase::setUndoRedoNames("Lock Object");
      return;
    }
    setLayerEditable(target_, false);
    list_.push_back({target_, s_.viewBounds});
    pluginbase::setUndoRedoNames("Lock Layer");
  }

  void unlockTarget(bool alt) {
    const bool layer = isLayerGroup(target_);
    if (layer) setLayerEditable(target_, true);
    else setLocked(target_, false);
    unlist(target_);
    if (alt && pluginbase::hasFirstChild(target_)) {
      std::vector<HostArtHandle> below;
      collectDescendants(target_, below);
      // The leaves: groups below keep their own lock.
      for (HostArtHandle a : below) {
        if (pluginbase::hasFirstChild(a)) continue;
        setLocked(a, false);
        unlist(a);
      }
      pluginbase::setUndoRedoNames("Unlock Object and Children");
    } else {
      pluginbase::setUndoRedoNames(layer ? "Unlock Layer" : "Unlock Object");
    }
    sAIArt->SetArtUserAttr(target_, hostart::kSelected, hostart::kSelected);
    HostArtHandle edit = nullptr;
    if (pluginbase::artType(target_) == hostart::kPluginGroup && pluginGroups() != nullptr &&
        pluginGroups()->GetPluginArtEditArt(target_, &edit) == 0 && edit != nullptr) {
      std::vector<HostArtHandle> below;
      collectDescendants(edit, below);
      for (HostArtHandle a : below)
        if (!pluginbase::hasFirstChild(a))
          sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    }
  }

  void unlist(HostArtHandle art) {
    std::erase_if(list_, [art](const LockedArt& l) { return l.art == art; });
  }

  void invalidateTarget(HostArtHandle art) {
    if (art == nullptr || sAIAnnotator == nullptr || s_.currentView == nullptr) return;
    const bool layer = isLayerGroup(art);
    HostRealRect r = layer ? s_.viewBounds : boundsOf(art);
    if (layer) {
      for (const LockedArt& l : list_)
        if (l.art == art) r = l.bounds;
    }
    const HostViewPoint a = artworkToView(p_, {r.left, r.top}),
                        b = artworkToView(p_, {r.right, r.bottom});
    const int32_t g = scaledPixels(kTargetMargin, p_.uiScale);
    const HostViewRect rect{(std::min)(a.h, b.h) - g, (std::min)(a.v, b.v) - g,
                            (std::max)(a.h, b.h) + g, (std::max)(a.v, b.v) + g};
    sAIAnnotator->InvalAnnotationRect(nullptr, &rect);
  }

  void showCursor(bool alt, bool shift) {
    int32_t id = kLockBaseCursor;
    if (target_ != nullptr) {
      if (shift) id = unlocking_ ? kUnlockCursor : kLockLayerCursor;
      else if (alt) id = unlocking_ ? kUnlockToBottomCursor : kLockToTopCursor;
      else id = unlocking_ ? kUnlockCursor : kLockCursor;
    }
    setToolCursor(p_, id);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  std::vector<LockedArt> list_;
  HostArtHandle target_ = nullptr;
  bool unlocking_ = false, layersChanged_ = false, searching_ = false, searchTouched_ = false;
  // The press of the gesture under way locked or unlocked something.
  bool pressChanged_ = false;
};

// ---------------------------------------------------------------- the options dialog

namespace item {
inline constexpr int32_t kIgnoreTemplates = 8, kHelp = 9;
}
constexpr const char* kHelpTopic = "twcd3:fbc0545f-73dc-49c5-96b6-e32be2b70315";

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 6, "Snapping tolerance to artwork"},
    {8, 8, "When enabled, art objects on Template layers will be ignored"},
    {9, 9, "Click for help (opens in Brivel Manager)"},
};

std::weak_ptr<LockUnlock> gTool;

constexpr SettingCheck kSettingChecks[] = {
    {item::kIgnoreTemplates, &TracewisePreferences::LUIgnoreTemplateLayers}};

struct LockUnlockDialog {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
  static constexpr const char* kName = "TracewiseLUPreferenceDLOG";
  static constexpr int32_t kLayout = kLockUnlockLayout;
  static constexpr int32_t TracewisePreferences::*kTolerance =
      &TracewisePreferences::LUSnapTolerance;
  static constexpr std::span<const SettingCheck> kChecks{kSettingChecks};
  // The list follows the template-layer setting.
  static void afterOK(TracewiseNeoPlugin&) {
    if (const std::shared_ptr<LockUnlock> tool = gTool.lock()) tool->collectLockedArt();
  }
};

}  // namespace

void installLockUnlock(TracewiseNeoPlugin& plugin) {
  auto tool = std::make_shared<LockUnlock>(plugin);
  gTool = tool;
  linkTool(plugin, kToolName, kAnnotatorName, tool,
           [&plugin] { return ToleranceDialog<LockUnlockDialog>::run(plugin); });
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    for (pluginbase::NotifierRow& n : plugin.notifierRows) {
      // A document opened or another view became active: the list again.
      if (pluginbase::sameName(n.type, "AI Document Opened Notifier") ||
          pluginbase::sameName(n.type, "AI Document View Style Active View Changed Notifier")) {
        n.react = [before = std::move(n.react), tool, &row](const HostNotifierMessage& m) {
          if (before) before(m);
          if (row.isSelected) tool->relist();
        };
        continue;
      }
      const bool viewChange = pluginbase::sameName(n.type, "AI Document View Changed Notifier");
      const bool notice = pluginbase::sameName(n.type, "AI Layer Options Notifier") ||
                          pluginbase::sameName(n.type, "AI Art Selection Changed Notifier");
      if (!viewChange && !notice) continue;
      // Chained after what the shell and the other tools do with the notifier.
      n.react = [before = std::move(n.react), tool, &row,
                 viewChange](const HostNotifierMessage& m) {
        if (before) before(m);
        if (!row.isSelected) return;
        if (viewChange) tool->reset();
        else tool->refreshAfterNotice();
      };
    }
  }
}

}  // namespace tracewise
