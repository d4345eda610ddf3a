// The Live Effect Explorer: one row per kind of live effect in the styles of the selected
// art (where it stands, how many instances are hidden, in how many objects, groups and
// layers), and what the dialog does with the chosen kinds: remove, hide or show all their
// instances in the art that holds them, highlight that art, and keep or take back the
// changes. The dialog ("LEExplorerCompactDLOG" 16032 or "LEExplorerNormalDLOG" 16033) is
// made from the module's layouts; its user data is the explorer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/CanvasSuites.h"
#include "host/DocumentTypes.h"
#include "host/EffectSuites.h"
#include "products/shared/ViewState.h"

namespace vestora {

enum class LocationKind : int32_t { Pre = 0, Stroke = 1, Fill = 2, Post = 3 };

struct ExplorerEffectRow {
  HostLiveEffectHandle liveEffect = nullptr;
  std::string name;
  std::string title;
  int32_t preCount = 0, strokeCount = 0, fillCount = 0, postCount = 0;
  int32_t hiddenCount = 0;
  std::vector<HostArtHandle> arts;  // distinct, in the order found
  std::unordered_set<HostArtHandle> artSet;
  int32_t objectCount = 0, groupCount = 0, layerCount = 0;
  bool selected = false;
  bool removed = false;

  int32_t instanceCount() const { return preCount + strokeCount + fillCount + postCount; }
  // "Pre, Stroke, Fill, Post" as far as each is present.
  std::string locations() const;
};

struct LiveEffectExplorer {
  std::vector<ExplorerEffectRow> rows;
  int32_t objectCount = 0, groupCount = 0, layerCount = 0;
  // The highlighted art's bounds (document coordinates), drawn by the Vestora tool's
  // annotator while not empty.
  std::vector<HostRealRect> highlightRects;
  ADMDialogRef dialog = nullptr;
  // Invalidates the view for the highlight's annotations.
  std::function<void()> invalidateView;

  // Fills the rows from the selection (sorted by title) with each row's art counts;
  // true when art whose style is not fully available was left out.
  bool populate();
  void addArtEffects(HostArtHandle art);
  void addInstance(HostLiveEffectHandle effect, LocationKind kind, bool visible, HostArtHandle art);

  // What the buttons may do for the selected rows.
  bool anySelected() const;
  bool canHide() const;
  bool canShow() const;
  // The buttons' work on the document.
  void removeSelected();
  void setSelectedVisible(bool visible);
  void reset();
  // The highlight while the button is held (`centre`: the view centred on it).
  void highlight(bool centre);
  void clearHighlight();
};

// How far the highlight reaches past the art's bounds on every side, in view pixels at an
// annotation scale of 1: enough to show beside a thin stroke or hairline art.
inline constexpr double kHighlightMarginPixels = 4;
// The highlight's white lets the art show through it.
inline constexpr double kHighlightOpacity = 0.5;

// Draws the highlight into an "AI Draw" of the Vestora tool's annotator, before its
// editors: each rectangle in the view's coordinates, grown by kHighlightMarginPixels times
// the annotation scale, filled white at kHighlightOpacity, clipped to the message's
// rectangles. Nothing without rectangles or for a view that is not the current one;
// answers whether it drew.
bool drawExplorerHighlight(const std::vector<HostRealRect>& rects, const qxshared::ViewState& view,
                           const HostAnnotatorMessage& message);

ADMErr explorerDialogInit(ADMDialogRef dialog);
// The unhandled-effects tip ("LEExplorerUETDLOG", 16034) needs no procedures of its own.

}  // namespace vestora
