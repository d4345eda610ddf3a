// Seekswap's shared declarations: the art kinds, the 58 attributes with their tables, the
// colour record of the criteria, the geometry sample and the search record that the
// panel, the saved-search files, the matcher and the select action share.
//
// Sections: art kinds; attributes; effect codes; the colour record; the geometry sample;
// the search record; the searches kept between runs; the plug-in object.
//
// Field names of SearchCriteria are the keys of the saved-search files, so a file and the
// record read alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/PaintRecords.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/AnnotationScale.h"
#include "products/shared/PreferenceTable.h"
#include "products/shared/SettingsFolders.h"
#include "seekswap/SeekswapRandom.h"

namespace seekswap {

// ---- Art kinds ----------------------------------------------------------------------------

// The item numbers of the art-kind popup.
enum ArtKind : int32_t {
  kAnyKind = 0,
  kGroupKind = 1,
  kPathKind = 2,
  kGuideKind = 3,
  kRasterKind = 4,
  kLinkedKind = 5,
  kSymbolKind = 6,
  kTextKind = 7,
  kMeshKind = 8,
  kBlendKind = 9,
  kLivePaintKind = 10,
  kEnvelopeKind = 11,
  kSymbolSetKind = 12,
  kCompoundShapeKind = 13,
  kTileMosaicKind = 14,
  kGirthPrintKind = 15,
};
inline constexpr int32_t kArtKindCount = 16;

// The popup texts and the saved searches' words, by kind.
extern const std::array<std::string_view, kArtKindCount> artKindNames;
extern const std::array<std::string_view, kArtKindCount> artKindWords;
// The plug-in group that owns the art of kinds 9..15 (empty for the others).
extern const std::array<std::string_view, kArtKindCount> artKindGroupNames;

// The group-member kind is the art kind minus 2 (path 0 .. girth print 13); -1 for none.
inline constexpr int32_t kNoMemberKind = -1;
inline constexpr int32_t kMemberKindCount = 14;
inline constexpr int32_t memberKindOf(int32_t kind) { return kind - kPathKind; }

// Guide types (attribute 41).
inline constexpr int32_t kHorizontalRulerGuide = 0;
inline constexpr int32_t kVerticalRulerGuide = 1;
inline constexpr int32_t kNonRulerGuide = 2;

// ---- Attributes ---------------------------------------------------------------------------

inline constexpr int32_t kAttributeCount = 58;
inline constexpr int32_t kNoAttribute = -1;
inline constexpr int32_t kStrokeAttribute = 20;  // parent of 21..34
inline constexpr int32_t kFillAttribute = 35;  // parent of 36..40
inline constexpr int32_t kGeometryAttribute = 19;
// At most three top-level rows and three sub-rows under each stroke or fill row.
inline constexpr int32_t kMaxTopRows = 3;
inline constexpr int32_t kMaxSubRows = 3;
// Row slots of the panel: top-level rows 0..2, the first painted block's sub-rows 3..5,
// the second's 6..8.
inline constexpr int32_t kFirstSubSlot = 3;
inline constexpr int32_t kSecondSubSlot = 6;

extern const std::array<std::u16string_view, kAttributeCount> attributeNames;
extern const std::array<int32_t, kAttributeCount> attributeParents;  // -1 top level
extern const std::array<int32_t, kAttributeCount> attributeRowHeights;
// Ids 0..7 ended by -1: allowed for every kind.
extern const std::array<int32_t, 9> anyAttributes;
// Each kind's own top-level ids ended by -1.
extern const std::array<std::array<int32_t, 11>, kArtKindCount> kindAttributes;
// Row 20 holds 21..34, row 35 holds 36..40, ended by -1; every other row is empty.
extern const std::array<std::array<int32_t, 15>, kAttributeCount> subAttributes;
extern const std::array<int32_t, kAttributeCount> subAttributeCounts;

// Paint modes of the stroke and fill rows.
enum PaintMode : int32_t {
  kPaintAny = 0,
  kPaintNone = 1,
  kPaintColor = 2,
  kPaintGradient = 3,
  kPaintPattern = 4,
  kPaintMultiple = 5,
};

// ---- Effect codes (any_effects_type) ------------------------------------------------------

inline constexpr int32_t kEffectsAny = 0;
inline constexpr int32_t kEffectsNone = 1;
inline constexpr int32_t kEffectsMissing = 2;
inline constexpr int32_t kEffectsMultiple = 3;
inline constexpr int32_t kEffectsUnused = 4;
inline constexpr int32_t kFirstEffectCode = 5;
inline constexpr int32_t kLastEffectCode = 70;
inline constexpr int32_t kNamedEffectCount = kLastEffectCode - kFirstEffectCode + 1;  // 66

// By code - 5: the host name of the live effect and the popup's text.
extern const std::array<std::string_view, kNamedEffectCount> effectNames;
extern const std::array<std::string_view, kNamedEffectCount> effectDisplayNames;
// The popup lists the named effects in alphabetical order of their texts; its item ids
// are 5..70 in that order. Both tables are indexed by (id or code) - 5.
extern const std::array<int32_t, kNamedEffectCount> effectMenuToCode;
extern const std::array<int32_t, kNamedEffectCount> effectCodeToMenu;

// ---- The colour record ---------------------------------------------------------------------

inline constexpr size_t kColorNameUnits = 65;  // 64 units and the terminator
inline constexpr size_t kHostNameUnits = 62;  // names taken from the host keep at most this

namespace colorflag {
inline constexpr int16_t kSpot = 0x1;
inline constexpr int16_t kRegistration = 0x2;
inline constexpr int16_t kFromCustom = 0x10;
// Bits that every update carries through.
inline constexpr int16_t kCarried = static_cast<int16_t>(0xF000);
}  // namespace colorflag

// The value 1 marks a custom colour, gradient or pattern read from a file: it counts as
// set but is never used as a handle until it is bound by name in the current document.
template <class Handle>
inline Handle placeholderHandle() {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(1));
}
template <class Handle>
inline bool isPlaceholder(Handle h) {
  return reinterpret_cast<uintptr_t>(h) == 1;
}

// The criteria's colours, gradients and patterns, and the colours the matcher takes from
// art. `color` holds the screen appearance of a custom colour (never kind 3 outside the
// conversion to RGB); `tint` runs the other way from the host's (1 = full colour).
struct SearchColor {
  HostColor color{};
  int16_t flags = 0;
  std::array<char16_t, kColorNameUnits> name{};
  HostCustomColorHandle customColor = nullptr;
  double tint = 1.0;

  SearchColor();  // four-colour black, "C=0 M=0 Y=0 K=100"
};

// ---- The geometry sample ------------------------------------------------------------------

// One anchor of the sample, in the host's path-segment order of fields; the corner flag is
// held in 32 bits as the saved form and the equality read it.
struct GeometrySegment {
  HostRealPoint p{};
  HostRealPoint in{};
  HostRealPoint out{};
  int32_t corner = 0;
};
using GeometrySubpath = std::vector<GeometrySegment>;
inline constexpr size_t kMaxGeometrySegments = 32000;

// ---- The search record --------------------------------------------------------------------

inline constexpr size_t kNameStringUnits = 256;
inline constexpr size_t kSymbolNameUnits = 64;

// A gradient or pattern reference with no handle and an empty name.
SearchColor emptyReference(int32_t kind);

struct SearchCriteria {
  int32_t art_kind = kAnyKind;
  std::vector<int32_t> attribute_ids;
  std::vector<int32_t> row_slots;

  double any_opacity_min = 0.0, any_opacity_max = 99.9;
  bool any_blendmode_is = true;
  int32_t any_blendmode_mode = 0;
  bool any_opacitymask = true;
  double any_linearextent_min = 0.0, any_linearextent_max = 72.0;
  bool any_grouped = true;
  bool any_clipped = true;
  int32_t any_effects_type = kEffectsAny;
  int32_t any_name_mode = 0;
  std::array<char16_t, kNameStringUnits> any_name_string{};

  bool group_clipping = false;
  int32_t group_depth_min = 1, group_depth_max = 28;
  int32_t group_size_min = 1, group_size_max = 999999;
  int32_t group_members_mode = 0;
  int32_t group_members_kind = 0;

  bool path_type_open = true;
  int32_t path_compound_role = 0;
  bool path_clipping = true;
  int32_t path_pointcount_min = 1, path_pointcount_max = 12;
  bool path_bezierhandles = true;
  double path_length_min = 0.0, path_length_max = 72.0;
  int32_t path_shape_type = 0;
  bool path_shape_roundedcorners = false;
  int32_t path_shape_tolerance = 10;
  int32_t path_shape_starpoints_min = 3, path_shape_starpoints_max = 100;
  int32_t path_shape_polygonsides_min = 3, path_shape_polygonsides_max = 100;
  std::vector<GeometrySubpath> path_geometry_subpath;
  std::vector<bool> path_geometry_subpath_closed;
  bool path_geometry_allowscaling = false;
  bool path_geometry_allowrotation = false;
  bool path_geometry_allowreversal = true;
  double path_geometry_tolerance = 0.1;

  int32_t path_stroke_mode = kPaintAny;
  int32_t path_stroke_color_mode = 0;
  SearchColor path_stroke_color_def;
  bool path_stroke_color_useTint = false;
  double path_stroke_color_tintVal = 100.0;
  int32_t path_stroke_gradient_type = 2;
  SearchColor path_stroke_gradient_def = emptyReference(colorkind::kGradient);
  bool path_stroke_gradientmode_is = true;
  int32_t path_stroke_gradientmode_mode = 0;
  bool path_stroke_pattern_is = true;
  SearchColor path_stroke_pattern_def = emptyReference(colorkind::kPattern);
  double path_stroke_weight_min = 0.0, path_stroke_weight_max = 1.0;
  bool path_stroke_cap_is = true;
  int32_t path_stroke_cap_mode = 0;
  bool path_stroke_join_is = true;
  int32_t path_stroke_join_mode = 0;
  bool path_stroke_alignment_is = true;
  int32_t path_stroke_alignment_mode = 0;
  bool path_stroke_dashed_yes = true;
  int32_t path_stroke_arrowheads_type = 0;
  bool path_stroke_vw_yes = true;
  int32_t path_stroke_brush_type = 0;
  double path_stroke_opacity_min = 0.0, path_stroke_opacity_max = 99.9;
  bool path_stroke_blendmode_is = true;
  int32_t path_stroke_blendmode_mode = 0;

  int32_t path_fill_mode = kPaintAny;
  int32_t path_fill_color_mode = 0;
  SearchColor path_fill_color_def;
  bool path_fill_color_useTint = false;
  double path_fill_color_tintVal = 100.0;
  int32_t path_fill_gradient_type = 2;
  SearchColor path_fill_gradient_def = emptyReference(colorkind::kGradient);
  bool path_fill_pattern_is = true;
  SearchColor path_fill_pattern_def = emptyReference(colorkind::kPattern);
  double path_fill_opacity_min = 0.0, path_fill_opacity_max = 99.9;
  bool path_fill_blendmode_is = true;
  int32_t path_fill_blendmode_mode = 0;

  int32_t guide_type_type = kHorizontalRulerGuide;

  double raster_resolution_min = 0.0, raster_resolution_max = 71.999;
  int32_t raster_pixelwidth_min = 1, raster_pixelwidth_max = 500;
  int32_t raster_pixelheight_min = 1, raster_pixelheight_max = 500;
  bool raster_format_is = true;
  int32_t raster_format_type = 3;

  bool linked_type_is = true;
  int32_t linked_type_type = 4;

  bool symbol_instance_is = true;
  std::array<char16_t, kSymbolNameUnits> symbol_instance_name{};
  double symbol_scaling_min = 0.0, symbol_scaling_max = 99.9;
  bool symbol_scaling_anamorphic = false;
  bool symbol_scaling_anamorphic_yes = true;
  double symbol_rotation_base = 0.0, symbol_rotation_tolerance = 0.0;

  int32_t mesh_rowsize_min = 1, mesh_rowsize_max = 5;
  int32_t mesh_columnsize_min = 1, mesh_columnsize_max = 5;

  bool text_type_is = true;
  int32_t text_type_type = 0;

  int32_t blend_spacing_type = 0;
  int32_t blend_spacing_stepmode = 0;
  int32_t blend_spacing_stepcount = 20;
  bool blend_spline_yes = true;

  int32_t livepaint_size_min = 1, livepaint_size_max = 999999;

  bool envelope_type_is = true;
  int32_t envelope_type_type = 0;

  int32_t symbolset_size_min = 1, symbolset_size_max = 999999;
};

// The same search: kind, rows in order and each row's values (reals exactly, colour
// components within 5e-5, custom colours, gradients and patterns by their handle).
bool operator==(const SearchCriteria& a, const SearchCriteria& b);
bool colorsEqual(const SearchColor& a, const SearchColor& b);

// ---- The searches kept between runs ---------------------------------------------------

// A 40 x 40 row picture of 4 bytes a pixel, and the 20 x 20 one older files hold.
inline constexpr size_t kPreviewBytes = 40 * 40 * 4;
inline constexpr size_t kLegacyPreviewBytes = 20 * 20 * 4;
using PreviewImage = std::array<uint8_t, kPreviewBytes>;

// The four row pictures of the gradient and pattern rows: the plug-in's state, not part
// of the record; the saved-search writer copies them out and the reader into them.
struct RowPictures {
  PreviewImage strokeGradient{};
  PreviewImage strokePattern{};
  PreviewImage fillGradient{};
  PreviewImage fillPattern{};
};

// One saved search of "UserSettings": its file, its name, the name the Manage Searches
// dialog gives it, and the pending rename and deletion.
using SavedSearchEntry = qxshared::SettingsFileEntry;

// The searches the plug-in keeps between runs.
struct SearchStore {
  SearchCriteria panelCriteria;
  // Element i always has art kind i and only rows kind i allows.
  std::array<SearchCriteria, kArtKindCount> lastUsed;
  std::vector<SearchCriteria> history;
  int32_t historyIndex = 0;  // the entry the panel shows
  RowPictures pictures;
  std::vector<SavedSearchEntry> savedSearches;
  // The "LastUsed" files that were there at start but did not read whole: kept as they
  // are, never written over.
  std::vector<std::string> keptFiles;

  SearchStore();
};

// ---- The plug-in object --------------------------------------------------------------

// The product's preferences: the suite's own keys (read only) and the "Seekswap" section.
struct SeekswapPreferences {
  qxshared::SuitePreferences suite;  // the suite's own keys
  bool eyedroppersAreButtons = false;  // read only
  bool panelShowReplace = true;
  int32_t panelSearchWithin = 0;  // 0 document, 1 artboard, 2 layer, 3 selection
  double masterScale = 1.0;
  double addRemoveRandomValue = 0.5;  // read only
  double masterRotation = 0;
  bool retainAllButGeometry = false;
  bool retainTransparency = false;
  bool retainSize = false;
  bool retainRotation = false;
  bool pickFromGroup = false;
  int32_t pickFromGroupOrder = 2;
  int32_t replacePositioning = 0;
  bool swatchGradientsOnly = true;
  bool swatchPatternsOnly = true;
  int32_t artSearchHistorySize = 30;
  bool maintainHistory = true;
  bool selectionChangesUndoable = true;
  bool ignoreGuidesForArtKindAny = true;
  bool ignoreGroupsReplacingArtKindAny = true;
  bool useClippingPathForArtBounds = false;
  int32_t closeColorTolerance = 10;
  bool centerViewOnLocate = true;
  bool selectionWarningDisabled = false;
  int32_t highlightColor = 0;
  int32_t replaceArtChipBackground = 0;
  bool geometryChipWhite = true;

  // Every key clamped; "ArtSearchHistoryPtr" into `historyIndex` only while the history is
  // kept (the value in memory decides, before its own key is read).
  void read(int32_t& historyIndex);
  // The written keys in table order, the history pointer as `historyIndex`.
  void write(int32_t historyIndex) const;
};

// The images the panel draws: a 20 x 20 checkerboard of 2 x 2 squares (grey 203 and
// white, grey at the top left: the background of transparent chips), two 48 x 48 images
// (the first white), four 20 x 20 ones and the replacement chip of 64 x 64 (transparent
// black). The chip's preview, once drawn, holds two pixels a unit in the same 64 x 64
// units (ReplacementPreview.h). Pixels are 0xAARRGGBB.
struct PanelImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
std::array<PanelImage, 8> makePanelImages();

// What the parts give the plug-in object; an empty entry does nothing.
struct SeekswapHooks : pluginbase::HookSet {
  pluginbase::Hook<void()> restoreSearches{this, "restoreSearches"};  // application start
  // At shut-down; false when a search file could not be saved.
  pluginbase::Hook<bool()> storeSearches{this, "storeSearches"};
  pluginbase::Hook<void()> refreshSavedSearches{this, "refreshSavedSearches"};
  pluginbase::Hook<void()> refreshUnits{this,
                                        "refreshUnits"};  // the document or its ruler units changed
  pluginbase::Hook<void()> selectionChanged{this, "selectionChanged"};  // the art selection changed
  pluginbase::Hook<void()> selectionChangeKept{
      this, "selectionChangeKept"};  // ... by Replace, the located matches kept
  // The located matches no longer hold (guides shown, hidden, locked or unlocked).
  pluginbase::Hook<void()> locatedMatchesStale{this, "locatedMatchesStale"};
  pluginbase::Hook<void()> colorModelChanged{this,
                                             "colorModelChanged"};  // the document's colour model
  pluginbase::Hook<void()> customColorsChanged{
      this, "customColorsChanged"};  // a custom colour or the document
  pluginbase::Hook<void()> symbolsChanged{this, "symbolsChanged"};  // the document's symbols
  pluginbase::Hook<void()> documentChanged{
      this, "documentChanged"};  // a document changed, opened or became active
  pluginbase::Hook<void()> panelBuilt{this, "panelBuilt"};  // the panel's items exist
  pluginbase::Hook<int(const char* message)> companionMessage{this, "companionMessage"};
  pluginbase::Hook<HostErr(HostAnnotatorMessage& message)> drawLocatedArt{this, "drawLocatedArt"};
};

inline constexpr const char* kSeekswapNotifierOwner = "SeekswapPlugin";
inline constexpr const char* kSelectAction = "brivel_seekswap_select";
inline constexpr const char* kAnnotatorName = "BrivelSeekswapAnnotator";
inline constexpr const char* kMessageTimerName = "QXSQMessageTimer";
inline constexpr const char* kVersionQueryNotifier = "Brivel NCVersionQuery v2 Notifier";
inline constexpr const char* kVersionReplyNotifier = "Brivel NCVersionReply v2 Notifier";
// The panel's status line is cleared this many message-timer ticks after a message.
inline constexpr int32_t kStatusTicks = 12;

// The version another product of the maker answers: "M.m.p", one digit each, as
// 100 M + 10 m + p; -1 for any other text (too short, no digits, no pointer).
int32_t parseVersionReply(const char* text);

// The located art's marks: the union of its rectangles, the annotation scale of a UI
// scale (a third from 3, half from 2, so the marks keep their size on dense screens) and a
// view rectangle grown by trunc(16 x annotation scale) pixels on every side.
HostRealRect unionOfRects(const std::vector<HostRealRect>& rects);
using qxshared::annotationScaleOf;
HostViewRect growByAnnotationMargin(const HostViewRect& v, double annotationScale);

class SeekswapPlugin : public pluginbase::ProductShell {
 public:
  explicit SeekswapPlugin(HostPluginRef plugin);

  SeekswapPreferences prefs;
  SearchStore searches;
  SeekswapRandom random{SeekswapRandom::runtimeSeed()};
  SeekswapHooks hooks;
  std::array<PanelImage, 8> images;

  double unitScale = 1.0;  // the document's scale factor
  double uiScale = 1.0;
  double annotationScale = 1.0;
  bool fractionalViews = false;
  int32_t ncVersion = 0;
  bool ncIsV3 = false;
  int32_t panelKindAtStart = kAnyKind;
  // Selection notices to come that keep the located matches (set by Replace); the
  // document notice that closes the change spends what is left.
  int32_t selectionChangeSkips = 0;
  // The document colour model last read (1 RGB, else CMYK); -1 until the first read.
  int16_t documentColorModel = -1;
  std::vector<HostRealRect> locatedArtBounds;
  HostDocumentView documentView = nullptr;
  HostRealRect viewBounds{};
  HostViewRect viewPixelRect{};
  std::array<char16_t, 65> searchNameBuffer{};
  // The panel: the rows' height of the last criteria display; what the selection offers
  // for pick-up (art of the criteria's kind, the selected groups) and as replacement; the
  // located matches.
  int32_t criteriaRowsHeight = 0;
  // The eyedroppers' widening with Alt (per cent, kept until the host quits) and the
  // preferences dialog's hint.
  double eyedropperClearance = 0;
  std::u16string preferencesHint;
  std::vector<HostArtHandle> selectionCandidates;
  std::vector<HostArtHandle> selectedGroups;
  HostArtHandle replacementCandidate = nullptr;
  std::vector<HostArtHandle> locatedArt;
  int32_t locatedPosition = -1;
  bool locatedValid = false;
  bool locateStepping = false;  // Locate has placed the position since the last search
  bool findNextArmed = false;

  // The panel's status line: cleared after kStatusTicks ticks, or kept until the next.
  void showStatusMessage(const std::string& text);
  void showStatusMessageUntilChanged(const std::string& text);
  const std::string& statusText() const { return statusText_; }
  int32_t messageCountdown() const { return messageCountdown_; }

  // The located art's rectangles in view pixels grown by trunc(16 x annotationScale).
  HostErr invalidateLocatedArt(HostDocumentView view);

 protected:
  void setGlobal(Plugin* plugin) override;
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override { check.hooks("hooks", hooks); }
  void afterRegistration() override;
  HostErr stopping() override;
  void applicationStarted() override;

 private:
  void addNotifierRows();
  void refreshViewState();
  void readUnitScale();
  void allPluginsStarted();
  void tick();

  std::string statusText_;
  int32_t messageCountdown_ = -1;
  // A selection notice kept the located matches: the document notice closing the same
  // change keeps them too.
  bool keepLocatedThroughChange_ = false;
};

// The plug-in object while the module is started; null otherwise.
SeekswapPlugin* seekswapPlugin();

}  // namespace seekswap
