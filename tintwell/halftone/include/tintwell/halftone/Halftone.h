// Halftone: art replaced by a group of dots whose sizes follow its tones. One run
// rasterizes the art (grey for a monochrome screen, the document's process inks for
// separations), lays a screen over each channel and makes one dot per cell, ring position
// or pixel; the art itself goes away once dots stand in for it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/RasterSuites.h"
#include "products/shared/adjust/SAdjustment.h"
#include "products/shared/SettingsFolders.h"
#include "tintwell/halftone/HalftoneLayout.h"
#include "tintwell/halftone/HalftoneSettings.h"

namespace qxadjust {
class SAdjustmentDlg;
}  // namespace qxadjust

namespace tintwell {

using qxadjust::AdjusterDialog;
using qxadjust::SAdjustmentCore;

// The dialog's items.
namespace htitem {
inline constexpr int32_t kType = 161, kColorLabel = 162, kSampleTint = 164, kPattern = 165,
                         kMethod = 166, kDpi = 32, kGridAngle = 48, kLegacy = 54, kRelative = 169,
                         kDotType = 168, kRoundnessLabel = 58, kRoundness = 59, kDetailLabel = 60,
                         kDetail = 61, kScaleWidth = 36, kScaleHeight = 38, kTintAdjusts = 44,
                         kScaleWidthLabel = 35, kScaleHeightLabel = 37, kTintAdjustsLabel = 9903,
                         kExceptEdges = 55, kDotAngle = 42, kDotAngleRelative = 43, kBlend = 49,
                         kResetWarnings = 400, kUndercoat = 50, kColorize = 52, kClip = 53,
                         kIncludeVariants = 56, kVariantMode = 57, kScaleLinked = 181,
                         kDotColor = 163, kUndercoatColor = 51, kOriginGrid = 45, kOriginX = 46,
                         kOriginY = 47, kSeparations = 8, kCharacterOptions = 182,
                         kVariantTips = 401, kCurveGraph = 152, kCurveSmooth = 170,
                         kCurveLinear = 171, kCurveInput = 155, kCurveOutput = 159,
                         kCurveInputRamp = 21, kCurveInputReadout = 156, kCurveOutputReadout = 160;
}  // namespace htitem

// The small dialogs of the Halftone dialog: the separation list (its list, move buttons and
// the pictures of its rows), the edit of one separation, the character options and the
// symbol-variants tips.
namespace htdialog {
inline constexpr int32_t kSeparationsLayout = 16114, kEditSeparationLayout = 16115,
                         kCharacterOptionsLayout = 16116, kVariantTipsLayout = 16121;
inline constexpr const char* kSeparationsName = "TNHalftoneSeparationsDLOG";
inline constexpr const char* kEditSeparationName = "TNHalftoneEditSeparation";
inline constexpr const char* kCharacterOptionsName = "TNHalftoneCharacterOptions";
inline constexpr const char* kVariantTipsName = "TNSymbolVariantTipDLOG";
inline constexpr int32_t kSeparationList = 1159, kMoveUp = 1200, kMoveDown = 1201;
inline constexpr int32_t kRowHeight = 20, kActiveBoxLeft = 4, kActiveBoxRight = 20,
                         kValueColumns = 284;
inline constexpr int32_t kActiveOn = 2967, kActiveOff = 2965, kRegistrationMark = 16236,
                         kSpotMark = 16235;
// The cursors over the separation list: the dialog manager's standard ones (the pointing
// hand over an entry's active box, the arrow elsewhere) and the plug-in's own pictures the
// host shows (16005 over the active box, 16006 over the value columns, 16000 the arrow).
inline constexpr int32_t kPointingCursor = -6, kArrowCursor = -4;
inline constexpr int32_t kToggleCursor = 16005, kEditCursor = 16006, kPlainCursor = 16000;
struct ListCursor {
  int32_t standard;
  int32_t own;
};
// The cursor at (x, y) of a list `width` wide holding `rows` entries, in the list's pixels.
ListCursor listCursor(int32_t x, int32_t y, int32_t width, int32_t rows);
// The origin grid's user data: the anchor it shows and sets, across and down.
struct OriginAnchor {
  int32_t* across;
  int32_t* down;
};
// The origin grid's picture of an anchor (-1, 0 or 1 across and down; 2979 the centre).
constexpr int32_t originPicture(int32_t across, int32_t down) { return 2979 + across + 3 * down; }
// The anchor of a point in the grid's item of the given size: -1, 0 or 1 across and down.
int32_t originCell(int32_t at, int32_t extent);
}  // namespace htdialog

// The question before a complex run: its layout, its name, its "Don't show again" box and
// the preference that box sets (in the live effect's section).
inline constexpr int32_t kComplexityLayout = 16117;
inline constexpr const char* kComplexityDialogName = "HalftoneComplexityWarningDLOG";
inline constexpr int32_t kComplexityDontShow = 3;
inline constexpr const char* kComplexityHiddenKey = "HalftoneHideCWarning";
bool showComplexityWarning();
void setComplexityWarningShown(bool shown);

// Estimated cells above which a run asks before it goes on (with and without the
// current dot placement).
inline constexpr double kComplexCells = 100000, kComplexCellsLegacy = 350000;
// The most dots one run makes: the host keeps no appearance of more than 250,000 art, and
// what the result holds beside its dots (its groups, a clipping path) fits in the rest.
inline constexpr double kMostDots = 249000;
// What the complexity question says, and what a run that would make more dots than the
// host keeps says instead of making them.
inline constexpr const char* kComplexityWarningText =
    "At the current DPI, this Halftone Effect may take a long time to process and may slow "
    "Illustrator.";

class SHalftone : public SAdjustmentCore {
 public:
  explicit SHalftone(qxadjust::AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(qxadjust::EffectIndex::Halftone); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  bool backsUpSettingsOnLoad() override { return false; }
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  void beginGo() override;
  bool supportsArtType(HostArtHandle art, int16_t type, bool countsAsLayer) override;
  bool adjustArtSet(HostArtSet set) override;
  int32_t adjustArtTree(HostLiveEffectGoMessage* message) override;
  bool adjustText(HostArtHandle) override { return false; }
  int32_t dialogLayoutId() override;
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
  int32_t appendOptionWarnings(AdjusterDialog, char*, size_t) override { return 0; }
  bool acceptsTextSelection() override { return false; }

  // The generator on one art tree: the handle becomes the result group. False (nothing
  // changed) when the art cannot be wrapped or the output group cannot be made.
  bool generate(HostArtHandle& art);
  // Turns what the art holds into plain native art in place: appearances expanded, placed
  // art embedded, foreign art converted, symbol instances broken and plug-in groups
  // expanded, each inside a group of its own where the result may be several arts.
  void expandToNativeArt(HostArtHandle art);

  HalftoneParameters params;
  // The saved settings the dialog's Settings Manager lists (HalftoneSettingsManager.h),
  // read again from the folder when the dialog opens and after a save or a manage.
  std::vector<qxshared::SettingsFileEntry> settingsFiles;
  // The document's symbols listed after the dot types in the dialog (variants left out).
  std::vector<HostPatternHandle> dialogSymbols;
  // Document units per point of the current document (the owner keeps it current).
  double documentScale = 1.0;
  // A filter run from the open dialog hides the source art instead of deleting it.
  bool hideSourceArt = false;
  // Asked with the estimated cells of a complex run; false abandons the run. Without it
  // the run asks through the complexity dialog.
  std::function<bool(double)> confirmComplexity;
  bool askComplexity(double estimate);
  // Whether a run over `bounds` (its key `runKey`) makes its dots: the dots estimated before
  // any is made; more than the host keeps are not made (the user is told once), a run that
  // takes long is asked about once within an apply and goes unasked outside one.
  bool mayMakeDots(const HostRealRect& bounds, uint32_t runKey);
  // Tells the user, once for the run's key, that its dots were not made.
  void warnTooManyDots(uint32_t runKey);
  void refreshDialogItems(AdjusterDialog dialog);
  // The dot gain graph of the open dialog: the drawn map and the selected point (-1 none).
  std::array<uint8_t, 256> curveDisplay{};
  int32_t curvePoint = -1;
  void showCurvePoint(AdjusterDialog dialog);
  // The origin grid's user data while the dialog is open: this object's alignment.
  htdialog::OriginAnchor originAnchor{nullptr, nullptr};
  // The small dialogs; each answers the item that ended it (1 OK).
  int32_t runSeparationsDialog(qxadjust::SAdjustmentDlg* from);
  int32_t runCharacterOptionsDialog();
  // The spot colours of the dialog's art that no separation prints yet, each added once
  // at the end as an active separation of its own (a filter's from the selection).
  void addSpotSeparations();
  // The seed of the run's random numbers; 0 derives one from the parameters and the art's
  // bounds, so that an unchanged effect renders the same dots again.
  uint32_t seed = 0;

  // Per run.
  double cellSize = 6.0;
  // The progress of the layout: cells done and the estimate over the run; a cancel
  // through the host's progress ends every layout still to come.
  int32_t progressDone = 0, progressMax = 0;
  bool progressShown = false, cancelled = false;
  // The dots made in the run; past `kMostDots` the run stops and makes none.
  double dotsMade = 0;
  bool tooManyDots = false;
  bool dotGainActive = false;
  std::array<uint8_t, 256> dotGainTable{};
  HalftoneRandom random;
  // Character dots: one outline per character (null for white space or a character past
  // the outlines), scaled so that the capital M fills a cell, centred on its middle.
  int32_t nextCharacterIndex = 0;
  std::vector<HostArtHandle> characterGlyphs;
  double characterScale = 1, characterCentreOffset = 0;
  // Symbol dots: the prepared symbol and its variants, and by tone the variants whose
  // name gives a tone range holding it.
  int32_t nextDotArtIndex = 0;
  std::vector<HostArtHandle> dotArtPrototypes;
  std::array<std::vector<HostArtHandle>, 256> variantBuckets;
  bool hasVariantRanges = false;

 private:
  struct Channel;
  // The art of one run: the art its tones and its colours are read from, their bounds,
  // the output group and the pattern's origin.
  struct RunArt {
    HostArtSet toneSet, colorSet;
    HostRealRect bounds;
    HostArtHandle output;
    HalftonePoint origin;
  };
  // The generator's steps, in the order it takes them.
  bool holdInGroup(HostArtHandle& art);
  HostArtHandle edgeSilhouette(HostArtHandle art);
  void startRun();
  void dropUnpaintedPaths(HostArtHandle art);
  HostArtHandle clipToObject(HostArtHandle art, HostArtHandle output);
  uint32_t runKeyOf(const HostRealRect& bounds);
  HalftonePoint patternOrigin(const HostRealRect& bounds);
  // The dots of a Monochrome or Sampled run; none when its tone raster cannot be made
  // (the run is abandoned), else whether any dot was made.
  std::optional<bool> screenTones(const RunArt& run, const HostRasterizeSettings& settings,
                                  bool edgeRun, std::vector<HostArtHandle>& rasters);
  // The dots of each active separation, each in a group of its own; whether any was made.
  bool screenSeparations(const RunArt& run, const HostRasterizeSettings& settings,
                         std::vector<HostArtHandle>& rasters);
  HostArtHandle rasterizeSeparations(const RunArt& run, HostRasterizeSettings settings);
  // The group of a separation, listed ones stacked in list order (`groups` by list index),
  // an unlisted spot ink's at the bottom.
  HostArtHandle separationGroup(const RunArt& run, std::vector<HostArtHandle>& groups,
                                std::optional<size_t> listed);
  void dropPreparedDotArt();
  // The undercoat, the clip and the result put in the art's place (or the art kept).
  void placeResult(HostArtHandle& art, HostArtHandle output, HostArtHandle clipPath, bool made);
  void layOut(const Channel& channel);
  // One more cell laid out; false once the user has cancelled (asked at `askCancel`).
  bool stepProgress(bool askCancel);
  void startProgress(const HalftoneBounds& rasterBounds);
  bool referencePage(HostRealRect& rect) const;
  // Makes the result a group composited as a whole (screened dots then lighten only one
  // another); false when it could not.
  bool isolateResult(HostArtHandle output);
  // The run's character outlines and symbol copies inside the output group; false
  // abandons the run.
  bool prepareCharacters(HostArtHandle output);
  bool prepareSymbols(HostArtHandle output);
  // A copy of the next character's outline or of the next (or a random) prepared symbol,
  // on top inside the dots group, or null for no dot.
  HostArtHandle copyDotArt(HostArtHandle group, uint8_t tone);
  void advanceDotArt();
  HostArtHandle glyphGroup_ = nullptr;
  bool placeDot(const Channel& channel, const CellTone& sample, HalftonePoint at, double rotation,
                bool edgeRun);
  bool placeCopy(const Channel& channel, const CellTone& sample, HostArtHandle copy,
                 HalftonePoint at, double rotation, DotScale scale);
  // The layout call's path style, read from its first dot, and the dot's paint in it.
  void cacheStyle(const Channel& channel, HostArtHandle dot);
  void paintForSample(const Channel& channel, const CellTone& sample);
  DocumentColorModel model() const { return context().documentColorModel; }
  bool styleCached_ = false;
  HostPathStyle style_{};
};

}  // namespace tintwell
