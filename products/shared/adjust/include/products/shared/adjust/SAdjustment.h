// The adjusters' base classes. `SAdjustmentCore` makes an adjuster visible to the host (a
// live effect with its Effect-menu item, a filter command with its menu item, and a
// recordable action with typed parameters) and declares, in this order, every operation
// the shell, the dialog base, the engine and the panel ask of an adjuster. `SAdjustment`
// adds the common options and the operations built on them. Neither is instantiated.
//
// The slot order is part of the design: adjusters of later products override by slot,
// and the three adjusters with extra operations declare them after the last one here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ActionSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"

namespace QXDM {
class CoADMDialog;
}

namespace qxadjust {

using AdjusterDialog = QXDM::CoADMDialog*;

// The naming operations fill caller buffers of this size with C strings; a live-effect
// name leaves room for the seven characters of the filter's " Filter".
inline constexpr size_t kNameBufferBytes = 80;

// The host's preferred input of every adjustment: every art kind but plug-in group and
// symbol art.
inline constexpr int32_t kAdjustmentInputArt = 0xEDFF;
// A post-effect (0x0002) that reads the document's raster settings (0x40000).
inline constexpr int32_t kAdjustmentStyleFlags = 0x40002;
// The filter's menu item: enabled (action 1) with any selected art; while editing text it
// is turned off (if-not-true 2) for adjusters that cannot adjust a text selection.
inline constexpr int32_t kMenuEnable = 1;
inline constexpr int32_t kAnySelectedArt = -1;
inline constexpr int32_t kNotWhileEditingText = 2;

class SAdjustmentCore {
 public:
  explicit SAdjustmentCore(AdjustContext& context) : context_(&context) {}
  virtual ~SAdjustmentCore() = default;
  SAdjustmentCore(const SAdjustmentCore&) = delete;
  SAdjustmentCore& operator=(const SAdjustmentCore&) = delete;

  virtual int32_t registerFilter();
  virtual int32_t registerLiveEffect();
  virtual void getMenuNames(char* category, char* title) = 0;
  virtual int32_t effectIndex() = 0;
  virtual void getEffectName(char* name) = 0;
  virtual void getEffectTitle(char* title) = 0;
  virtual void getSettingsFileFilter(std::string& /*filter*/, bool /*forLoading*/) {}
  virtual void resetParameters() {}
  virtual void loadDefaultOptions() {}
  virtual bool storeDefaultOptions() { return false; }
  virtual void parametersChanged(bool reloadDefaults) = 0;
  virtual int32_t validateParameters() = 0;
  virtual bool autoRasterize() { return true; }
  virtual void enableAutoRasterize() {}
  virtual int32_t readDialog(AdjusterDialog dialog) = 0;
  virtual int32_t readActionParams(HostActionParamValue value) = 0;
  virtual int32_t readStream(qxartkit::QXTintwellFile& stream) = 0;
  virtual int32_t readDictionary(HostDictionaryRef dictionary) = 0;
  virtual int32_t writeActionParams(HostActionParamValue value) = 0;
  virtual int32_t writeStream(qxartkit::QXTintwellFile& stream) = 0;
  virtual int32_t writeDictionary(HostDictionaryRef dictionary) = 0;
  virtual int32_t convertColorSpace(HostDictionaryRef /*dictionary*/, int32_t /*kind*/) {
    return 0;
  }
  virtual int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) = 0;
  virtual void registerActionParams(HostActionParamType type) = 0;
  virtual int32_t readSettingsFile(qxartkit::QXTintwellFile& /*stream*/,
                                   const char* /*extension*/) {
    return 0;
  }
  virtual int32_t writeSettingsFile(qxartkit::QXTintwellFile& /*stream*/, const char* /*name*/) {
    return 0;
  }
  virtual bool backsUpSettingsOnLoad() { return true; }
  virtual int32_t fillDialog(AdjusterDialog dialog, bool firstTime) = 0;
  // The Reset button: the adjuster's initial parameters, validated, in the dialog.
  virtual bool resetDialog(AdjusterDialog dialog);
  virtual void optionsItemChanged(AdjusterDialog /*dialog*/, int32_t /*item*/) {}
  virtual bool adjustColorEntry(HostFillStyle& paint) { return adjustColor(paint.color); }
  virtual bool adjustColor(HostColor& /*color*/) { return false; }
  virtual void initResources() {}
  virtual void releaseResources() {}
  // Engine operations: supplied by the adjusters' engine, which prepares and walks a run.
  virtual void beginGo() = 0;
  virtual bool supportsArtType(HostArtHandle art, int16_t type, bool countsAsLayer) = 0;
  virtual bool adjustArtSet(HostArtSet set) = 0;
  virtual int32_t adjustArtTree(HostLiveEffectGoMessage* message) = 0;
  virtual bool adjustArt(HostArtHandle /*art*/) { return false; }
  virtual bool adjustText(HostArtHandle art) = 0;
  virtual bool adjustColorValues(HostColor& /*color*/) { return false; }
  virtual int32_t dialogLayoutId() = 0;
  virtual void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                             bool intermediate) = 0;
  virtual int32_t appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) = 0;
  virtual void onPreviewReverted() {}
  virtual bool acceptsTextSelection() { return true; }
  // What an adjuster's filter dialog shows of the filter's targets, made before the dialog
  // opens (Levels' histogram); nothing by default.
  virtual void prepareFilterDialog(HostArtSet /*targets*/) {}
  // What an adjuster's effect dialog takes from the art of a render made for it before it
  // opens (`first` for the first such render of the dialog); nothing by default.
  virtual void noteInformationRun(HostArtHandle /*art*/, bool /*first*/) {}
  virtual int32_t getChannelMaps(const uint8_t** /*maps*/, const uint8_t** /*second*/,
                                 int32_t* /*count*/) {
    return 0;
  }

  // A filter run's targets: a new art set (the caller disposes of it) of the selected art
  // of every top-level layer that holds some, walked from each layer's group. A group
  // counts whole when it is fully selected and the adjuster takes it (a layer's own group
  // asked as a layer); otherwise its children are walked. This host marks a group picked
  // as a whole selected without marking its members, so a selected group none of whose
  // members is selected counts as fully selected. Any other art counts when it is selected
  // and the adjuster takes its type. With both flag words, the used spot colours are
  // emptied and every target's contents classified into them. Answers 0 (no set on a
  // failure to make one).
  int32_t collectAdjustmentTargets(HostArtSet& out, uint16_t* types, uint16_t* colors);

  // Refreshes the options warnings (adjusters with the common section) and, the first
  // time, moves the dialog where it was last closed (a negative coordinate becomes 0).
  int32_t restoreDialogPosition(AdjusterDialog dialog, bool first);

  HostFilter filterHandle() const { return filter_; }
  HostLiveEffectHandle liveEffectHandle() const { return liveEffect_; }
  // The render instance of an adjuster takes the handles of its registered dialog twin.
  void takeHandles(const SAdjustmentCore& registered) {
    filter_ = registered.filter_;
    liveEffect_ = registered.liveEffect_;
  }
  // A module whose code was unloaded and loaded again gives an instance back the handles
  // the host kept registered for it (both null: the instance serves nothing).
  void restoreHandles(HostFilter filter, HostLiveEffectHandle effect) {
    filter_ = filter;
    liveEffect_ = effect;
  }
  AdjustContext& context() const { return *context_; }

 protected:
  HostFilter filter_ = nullptr;
  HostLiveEffectHandle liveEffect_ = nullptr;

 private:
  AdjustContext* context_;
};

// The colours of a paint field's colour set, as read from the host: the colour list (each
// entry a fill style and its flag word) and the colour groups.
struct PaintFieldColorSet {
  struct Entry {
    HostFillStyle fill;
    int32_t flags;
    bool changed;
  };
  std::vector<Entry> entries;
  std::vector<std::vector<Entry>> groups;  // group entries carry no flag word (0)
};
// Hands every entry of the colour list whose flag word is non-zero, then every entry of
// every colour group, to `adjust` (true when it changed the colour), marking the changed
// ones. True when any changed.
bool adjustColorSetColors(PaintFieldColorSet& set,
                          const std::function<bool(HostFillStyle&)>& adjust);

class SAdjustment : public SAdjustmentCore {
 public:
  using SAdjustmentCore::SAdjustmentCore;

  void resetParameters() override { resetCommonOptions(options); }
  void loadDefaultOptions() override { context().loadDefaultOptions(options); }
  bool storeDefaultOptions() override { return context().storeDefaultOptions(options); }
  bool autoRasterize() override { return options.autoRasterize != 0; }
  void enableAutoRasterize() override { options.autoRasterize = 1; }
  // False for placed (7), foreign (14) and legacy text (15) art; the art is not read.
  bool supportsArtType(HostArtHandle art, int16_t type, bool countsAsLayer) override;
  // adjustArt on every art of the set that can be fetched; the OR of the results.
  bool adjustArtSet(HostArtSet set) override;
  // One paint with its overprint flag, under the overprint and ignore options.
  bool adjustColorEntry(HostFillStyle& paint) override;
  // Grey, CMYK and RGB through the adjuster's arithmetic with Safe CMYK and rich black;
  // custom colours by their process equivalent (a spot colour keeps its swatch and gets a
  // new tint); gradients rebuilt. Patterns are rebuilt by a later step and are left for now.
  bool adjustColor(HostColor& color) override;
  // One object: its art style's fills and strokes, then by type: a group's children, a
  // path's style (when its art style was not rebuilt), a mesh's vertices, text frames,
  // plug-in groups and raster art. Placed art is never changed.
  bool adjustArt(HostArtHandle art) override;
  // A gradient paint: its stops adjusted into a new gradient, once per run for every paint
  // that shares it; stops never become the rich-black target.
  bool adjustGradientColor(HostColor& color);
  // The accurate gradient adjustment: stops inserted into the rebuilt gradient where its
  // colours stray furthest from the adjusted source, until none strays by more than
  // 0.0009 or accurateGradientStops were added.
  void refineGradient(HostGradientHandle source, HostGradientHandle rebuilt);
  // A pattern paint: the pattern rebuilt once per run with its art adjusted (always a
  // change).
  bool adjustPatternColor(HostColor& color);
  // The fills and strokes of an object's art style; true when a rebuilt style was set.
  bool adjustArtStyle(HostArtHandle art);
  // A paint field that holds several colours: its set's flagged entries and every entry
  // of its colour groups through adjustColorEntry, the set written back into the field
  // when any changed. `holdsSet` tells whether the field has a set at all; the result is
  // true when a changed set was written.
  bool adjustColorSet(HostParserPaintField field, bool& holdsSet);
  // An ignore option holds for a process colour (sets the run's colour status).
  bool isIgnoredColor(const HostColor& color);

  // One run begins: the shared tables are stale and the run takes the Safe CMYK option.
  // Adjusters that keep per-run values of their own call this first.
  void beginGo() override;
  // The art of one live-effect execution (1 when anything changed, else 0). Groups are
  // adjusted object by object; rasterizing them first is the raster step's.
  int32_t adjustArtTree(HostLiveEffectGoMessage* message) override;
  // The character colours of a text frame's runs (with adjustText on), rich black and
  // overprinted black allowed as inside text.
  bool adjustText(HostArtHandle frame) override;
  // The fills and strokes of every run that shows them, through adjustColorEntry; each
  // changed run gets its new colours (and overprint) as local features.
  bool adjustTextRuns(HostATETextRunsIteratorRef runs, bool fills, bool strokes);

  // The adjuster's pixel work (raster codes: -3 a one-bit mask, -2 another one-bit
  // image, -1 alpha, 0 grey, 1 RGB, 2 CMYK; pixel spaces: 0 one-bit, 1 grey, 2 RGB,
  // 4 CMYK). Grey pixels hold light (255 white). An adjuster that changes no pixels
  // answers false to rasterColorSpace.
  virtual bool rasterColorSpace(int16_t& /*code*/) { return false; }
  virtual bool adjustPixels(int32_t /*space*/, uint8_t* /*pixels*/, size_t /*count*/,
                            size_t /*bytes*/, int32_t /*flags*/) {
    return false;
  }
  virtual bool adjustExtraChannel(uint8_t* /*bytes*/, size_t /*count*/, size_t /*bytes*/,
                                  int32_t /*flags*/) {
    return false;
  }
  virtual bool adjustSpotColorDirect(HostColor& /*color*/) { return false; }
  virtual bool adjustSpotTint(HostCustomColorHandle /*color*/, double& /*tint*/) { return false; }
  // One ink channel of a raster remapped by what adjustColor does to the custom colour's
  // tints; with a tint (the colourising fill's, may be null) the strongest new strength
  // becomes the fill's and the pixels carry the tonal change. True when pixels or the
  // tint changed.
  virtual bool adjustSpotChannel(HostArtHandle raster, const HostRasterRecord& record,
                                 int32_t channel, HostCustomColorHandle color, double* tint,
                                 bool invert);
  // The listed channels (count of them, -1 for none; raised by one in place on a raster
  // with alpha) read tile by tile into one interleaved tile, through adjustPixels in the
  // pixel space, and written back. True when a tile was written.
  virtual bool adjustRasterTiles(HostArtHandle raster, const HostRasterRecord& record,
                                 int32_t* channels, int32_t count, int32_t space);
  // The alpha channel of a raster with alpha through adjustExtraChannel.
  bool adjustRasterAlpha(HostArtHandle raster, const HostRasterRecord& record);
  // A separation or N-channel raster ink by ink: inks named after the process channels
  // (the first of each name) through the tables of the document's model (grey always),
  // every other ink as the document's custom colour of its name; alpha last. True when
  // anything was written.
  bool adjustChannelRaster(HostArtHandle raster, const HostRasterRecord& record);
  // Raster art: colourised grey images by their fill, images converted to the document's
  // model or the adjuster's working space, the tables over their pixels. The handle is
  // replaced when a converted raster took the image's place.
  bool adjustRasterArt(HostArtHandle& raster);
  // All five apply options on: vector art is rasterized before it is adjusted.
  bool autoRasterizeCondition() const;
  // The object replaced by a raster of it (the document's raster settings, above it);
  // false, the object untouched, when that cannot be done.
  bool rasterizeInPlace(HostArtHandle& art);
  // The group's children replaced by one raster inside it, on top.
  bool rasterizeGroupContents(HostArtHandle group);

  // The dialogs' common options section (items 29 to 67, 79 to 82, 285 to 287, 300 and
  // 301; items a layout lacks are skipped): filled from the options with its enabled
  // states (the first time also arranged and folded to Basic), read back, and its
  // reactions to a change.
  int32_t fillCommonOptionsDialog(AdjusterDialog dialog, bool first);
  int32_t readCommonOptionsFromDialog(AdjusterDialog dialog);
  void optionsItemChanged(AdjusterDialog dialog, int32_t item) override;
  // The Basic/Advanced switch, and the staleness of the preview after any other change.
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
  // The section's warnings for the dialog's targets; their number.
  int32_t appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) override;
  void showAdvancedOptions(AdjusterDialog dialog, bool show);
  void refreshOptionWarnings(AdjusterDialog dialog);

  CommonAdjustmentOptions options;
};

// The colour callback the host calls for a plug-in group's own colours (user data: the
// SAdjustment): patterns and gradients are skipped, every other colour adjusted without
// overprint handling.
void adjustPluginGroupColor(HostColor* color, void* adjustment, HostErr* error, HostBool* altered);
// A new pattern of a copy of `art` named after `source` with the first free number from 2;
// null when none could be made.
HostPatternHandle numberedPatternCopy(HostPatternHandle source, HostArtHandle art);

}  // namespace qxadjust
