// The Block Shadow tool: adds a Block Shadow effect to the art under the cursor, or edits
// its first one, by dragging the shadow's length and angle, its vanishing point or the
// vanishing-point handles of the selected shadows.
//
// Sections: the handle and hit records; the cached targets with their preview geometry;
// the preferences; the links to the effect and its panel; the tool (messages, keys,
// release with linked vanishing points and detach), its annotation and readout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/PaintRecords.h"
#include "host/PluginGroupSuites.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/offset/tools/OffsetTool.h"
#include "vestora/offset/tools/ToolContext.h"

namespace vestora {

inline constexpr uint8_t kBlockShadowToolKeyHints = 36;

// One draggable mark per targeted art whose first shadow has a fixed vanishing point.
struct VanishingPointHandle {
  HostArtHandle art = nullptr;
  GeomPoint point;  // artwork coordinates
};

// What the hit test found.
struct BlockShadowHit {
  HostArtHandle art = nullptr;
  int16_t kind = 0;  // host art type, -1 for a handle
  HostArtHandle target = nullptr;
  bool complex = false;
  bool member = false;
  bool handle = false;
  GeomPoint point;
  bool hasInstance = false;
  BlockShadowParams instance;

  void clear();
};

// One art the tool met, with the geometry of its preview.
struct BlockShadowToolTarget {
  HostArtHandle art = nullptr;
  uint32_t stamp = 0;
  AnchorLists outline;  // the art's own paths
  std::vector<CompoundPath> casting;  // shadow-casting parts
  CompoundPath unionOutline;
  GeomPoint centre;
  AnchorLists preview;
  bool hasInstance = false;
  BlockShadowParams instance;
  HostColor artworkColor{};  // kind kColorNotComputed until looked up
};

// Colour kinds of the fill-colour lookups: not computed yet (nothing found) and none.
inline constexpr int32_t kColorNotComputed = 0x7fff, kColorNone = colorkind::kNone;

// The fill colour of the paint field that carries the art's first instance of `effect`:
// none for a pre-effect or a stroke field, the fill's colour for a fill field, not computed
// when only post-effects (or nothing) carry it.
void findBlockShadowFillColor(HostArtHandle art, HostLiveEffectHandle effect, HostColor& out);
// The first painted fill of the art's style (paths, compound paths and groups, and with the
// host's text-frame and symbol suites the outlines of text and symbols), else none.
void findArtworkShadowColor(HostArtHandle art, HostColor& out,
                            const ToolHostSuites* suites = nullptr);

// The tool's preferences (section "Vestora", the "LLS" keys of the tool): the record the
// module reads at start-up and writes at shut-down.
using BlockShadowToolPreferences = BlockShadowSettings;

struct BlockShadowEffectLinks {
  std::function<int32_t(HostArtHandle)> countInstances;
  // Every Block Shadow instance of the art, in instance order.
  std::function<std::vector<BlockShadowParams>(HostArtHandle)> readInstances;
  std::function<void(HostArtHandle, int32_t index, const BlockShadowParams&)> writeInstance;
  std::function<void(HostArtHandle, const BlockShadowParams&)> addInstance;
  std::function<void(HostArtHandle, int32_t index, const char* key, double value)> setRealParam;
  // Removes every Block Shadow instance of the art.
  std::function<void(HostArtHandle)> removeEffect;
  std::function<void(HostArtHandle, ArtList&)> effectTargets;
  // The region one path or compound path casts a shadow from (fill, and stroke outline
  // when strokes cast shadows); empty: its outline.
  std::function<void(HostArtHandle, const BlockShadowParams&, CompoundPath&)> castingRegion;
  // Stored vanishing-point coordinates to ruler coordinates; empty: softened artwork
  // coordinates in the ruler's origin.
  std::function<void(double, double, double&, double&)> documentToRulerPoint;
  // Expands a duplicate's appearance into plain art; answers the expansion (null when it
  // failed). Empty: the host's expand suite in place.
  std::function<HostArtHandle(HostArtHandle)> expandAppearance;
  std::function<void()> refreshPanel;
  std::function<void()> resetPanelToDefaults;
  std::function<void()> showPanel;
  // The registered Block Shadow effect (the paint field that carries it gives the colour
  // of the Full preview).
  std::function<HostLiveEffectHandle()> effect;
};

// Tool states (toolstate of EffectTool.h).
namespace shadowstate = toolstate;

class BlockShadowTool : public EffectTool<BlockShadowTool, BlockShadowParams,
                                          BlockShadowToolPreferences, BlockShadowEffectLinks> {
 public:
  BlockShadowTool(ToolContext& context, BlockShadowParams& panel,
                  BlockShadowToolPreferences& preferences, BlockShadowEffectLinks links);

  static constexpr uint8_t kKeyHints = kBlockShadowToolKeyHints;
  // What its preferences dialog and pattern-editing warning say, and their layouts.
  static const qxshared::EffectToolDialogText kDialogText;
  static const ToolDialogLayout kPreferencesDialog, kPatternWarningDialog;

  // ---- Messages ----
  HostErr select(const HostToolMessage& message);
  HostErr deselect(const HostToolMessage& message);
  HostErr trackCursor(const HostToolMessage& message);
  HostErr mouseDown(const HostToolMessage& message);
  HostErr mouseDrag(const HostToolMessage& message);
  HostErr mouseUp(const HostToolMessage& message);
  HostErr annotate(const HostAnnotatorMessage& message);
  void stepScale(bool up);
  void stepGap(bool up);
  void buildReadout(const BlockShadowParams& p);

  // ---- Handles ----
  void rebuildHandles();
  int32_t updateHandle(HostArtHandle art, const BlockShadowParams& p);
  void invalidateAroundPoint(const GeomPoint& point);
  void invalidateHandles(bool onlyActive);
  void invalidateVanishingPointOf(const BlockShadowParams& p);

  // ---- Hit test and targets ----
  void hitTest(GeomPoint& out, const GeomPoint& cursor, BlockShadowHit& hit);
  int32_t findTarget(HostArtHandle art) const;
  int32_t buildOutline(const BlockShadowHit& hit);
  int32_t buildGeometry(const BlockShadowHit& hit, bool useOwnParameters);
  void computeWireframe(HostArtHandle art, bool useOwnParameters);
  void computeFastOutline(HostArtHandle art, bool useOwnParameters);
  bool targetHasPreviewData(int32_t index, int32_t type) const;
  void clearPreviews();  // every target's preview
  void clearTargets() { targets_.clear(); }
  void clearTargetPreview(HostArtHandle art);
  void clearPreviewsOfNewTargets();
  void refreshTargetParameters(HostArtHandle art);
  // Targets whose art's time stamp moved by more than 2 lose their geometry; the others
  // without an instance lose their preview.
  void dropStaleGeometry();

  // ---- State, for the shell and tests ----
  bool detach() const { return detach_; }
  bool handlesGathered() const { return gathered_; }
  const BlockShadowHit& hit() const { return hit_; }
  const std::vector<VanishingPointHandle>& handles() const { return handles_; }
  int32_t activeHandle() const { return activeHandle_; }
  const std::vector<BlockShadowToolTarget>& targets() const { return targets_; }

 private:
  const BlockShadowParams& ownParameters(const BlockShadowHit& h) const;
  GeomPoint storedToArtwork(double x, double y) const;
  void artworkToStored(const GeomPoint& p, double& x, double& y) const;
  void forgetHover() override;
  void previewTypeChanged() override;
  int32_t targetCursor(bool dragging) const;
  uint8_t idleHint(bool overTarget) const;
  void message(const std::string& text);
  void computePreview(HostArtHandle art, bool useOwnParameters);
  void handleDragKeys(bool& recompute, bool smartGuides, const HostToolMessage& m);
  void invalidateTargetPreview(const BlockShadowHit& h);
  void collectOutline(HostArtHandle art, AnchorLists& out);
  void collectCasting(HostArtHandle art, const BlockShadowParams& p, bool paintedOnly,
                      std::vector<CompoundPath>& out);
  bool castsFromHit(const BlockShadowHit& h) const;
  void rewriteLinkedVanishingPoints(HostArtHandle target);
  bool detachShadow(HostArtHandle target);
  void resolveTarget(BlockShadowHit& h);

  bool guidesSuspended_ = false;
  GeomPoint previous_, current_, snapped_, mouseDown_;
  bool overTarget_ = false;
  BlockShadowHit hit_;
  std::vector<BlockShadowToolTarget> targets_;
  std::vector<VanishingPointHandle> handles_;
  int32_t activeHandle_ = -1;
  BlockShadowParams atDragStart_;
  GeomPoint grabOffset_;
  bool autoSwitched_ = false;
  bool detach_ = false;
  bool gathered_ = false;
  // The handles gathered at the press: their art and stored vanishing point before.
  struct Gathered {
    HostArtHandle art;
    double vpX, vpY;
  };
  std::vector<Gathered> gatheredFrom_;
  HostArtHandle processed_ = nullptr;
  PathHitIndex index_;
};

// Tolerance of linked vanishing points: stored points this close in both coordinates are
// one point.
inline constexpr double kLinkedVanishingPointTolerance = 0.001;

// One gap or scale step of `step` percent from `value` (a fraction), snapping to the
// step's multiples, within [low, high].
double stepFraction(double value, int32_t step, bool up, double low, double high);

ADMErr initBlockShadowToolPreferences(ADMDialogRef dialog);
void onBlockShadowPreferenceOK(ADMItemRef item, ADMNotifierRef notifier);
void onAutoSwitchPreviewClicked(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initBlockShadowPatternWarning(ADMDialogRef dialog);

}  // namespace vestora
