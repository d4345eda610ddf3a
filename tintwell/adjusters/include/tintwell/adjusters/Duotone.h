// Duotone re-renders art in up to four inks, as a printer's duotone, tritone or quadtone:
// for each enabled ink a rectangle over the art's bounds in the ink's colour, shown through
// an inverted opacity mask holding a grey copy of the art mapped through the ink's tone
// curve; spot inks overprint on top, process inks multiply below them in ink order, and an
// optional undercoat lies under everything as an opaque silhouette of the art.
//
// Two colour functors do the colour work: one turns the art grey, the other maps grey
// through a tone curve's table (indexed by light, 255 white).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "products/shared/adjust/SAdjuster.h"
#include "products/shared/adjust/SAdjustment.h"
#include "tintwell/adjusters/DuotoneFiles.h"

namespace tintwell {

using namespace qxadjust;

// Turns every colour of the art grey (gradients, patterns and custom colours too); images
// and meshes become grey rasters, plug-in groups and symbols plain art.
class SDuotoneBaseAdjuster : public SAdjuster {
 public:
  using SAdjuster::SAdjuster;
  // The overprint goes off (a change), then the colour turns grey.
  bool adjustPaint(HostColor* color, bool& overprint, void* extra) override;
  bool adjustColor(HostColor& color, void* first, void* second) override;
  // The spot colour's process equivalent at its tint, grey.
  bool adjustSpotColor(HostColor& color, const HostCustomColor& definition) override;
  bool adjustArt(HostArtHandle& art) override;
  bool adjustPluginArt(HostArtHandle art) override;
  bool adjustMesh(HostArtHandle art) override;
  bool adjustSymbol(HostArtHandle& art) override;
  bool adjustRaster(HostArtHandle& raster, HostRasterRecord& record) override;

  // Art with live effects is first replaced by its appearance, expanded.
  bool expandStyles = false;
  double meshResolution = 150;
};

// Maps grey through the table; text frames are removed when the ink leaves text out.
class SDuotoneMapAdjuster : public SAdjuster {
 public:
  using SAdjuster::SAdjuster;
  bool adjustColor(HostColor& color, void* first, void* second) override;
  bool adjustArt(HostArtHandle& art) override;
  bool adjustTextFrame(HostArtHandle frame) override;
  bool adjustRaster(HostArtHandle& raster, HostRasterRecord& record) override;

  // The table's grey for a grey ink (0 white, 1 full ink).
  double mapGray(double ink) const;

  bool removeText = false;
  bool useTable = false;
  std::array<uint8_t, 256> table{};
};

// The mask's table of a tone curve: the curve's table turned for the inverted mask.
std::array<uint8_t, 256> duotoneMaskTable(const DuotoneCurve& curve);

// The graph buttons' edits of a tone curve: every defined value v to 1000 - v; the entries
// in reverse order; and one point's value typed as a percentage (tenths truncated), which
// outside 0..100 makes an end point 0 or 1000 and removes any other point.
void flipDuotoneCurveVertically(DuotoneCurve& curve);
void flipDuotoneCurveHorizontally(DuotoneCurve& curve);
void setDuotoneCurvePoint(DuotoneCurve& curve, size_t point, double percent);

// The host's next free automatic name from "New Color" that none of the four inks has,
// into the ink's name; false (the name untouched) without the host's generator.
bool autoNameDuotoneInk(DuotoneParams& params, size_t ink);

class SDuotone : public SAdjustment {
 public:
  explicit SDuotone(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::Duotone); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  bool storeDefaultOptions() override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
  int32_t appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  // Nothing is blended: the output takes the start's parameters.
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  bool backsUpSettingsOnLoad() override { return false; }
  bool acceptsTextSelection() override { return false; }

  // The run's forced options and mesh resolution; custom inks refreshed.
  void beginGo() override;
  bool supportsArtType(HostArtHandle art, int16_t type, bool countsAsLayer) override;
  bool adjustArtSet(HostArtSet set) override;
  int32_t adjustArtTree(HostLiveEffectGoMessage* message) override;
  bool adjustColorValues(HostColor& /*color*/) override { return false; }

  // The inks' structure over a group holding the grey art; `result` the group of inks
  // that takes the art's place. False when the rectangle or the result group cannot be
  // made (nothing is left behind then).
  bool buildDuotoneArt(HostArtHandle group, HostArtHandle& result);

  DuotoneParams params;
  double meshResolution = 150;
  // The ink whose curve a curves or transfer-function file replaces, and the graph's
  // selected point of it (-1: none).
  int32_t selectedInk = 0;
  int32_t selectedPoint = -1;
  // The ink list's pressed row and the mouse's height while a row is dragged (-1: none).
  int32_t inkPressRow = -1;
  int inkDragY = -1;

  // The dialog's item procedures (DuotoneDialog.cpp): a pointer event on the graph of that
  // side (true when the curve changed); the Delete key on the selected point; a pointer
  // event on the ink list of that width (the cursor to show); the host's colour picker on
  // an ink; the Color Name dialog on an ink's name.
  void installDialogItems(AdjusterDialog dialog);
  void redrawDialogItems(AdjusterDialog dialog);
  bool trackToneGraph(AdjusterDialog dialog, int action, int x, int y, int side);
  bool deleteSelectedTonePoint(AdjusterDialog dialog);
  int32_t trackInkList(AdjusterDialog dialog, int action, int x, int y, int width,
                       bool doubleClick);
  bool pickInkColor(AdjusterDialog dialog, int32_t ink);
  bool editInkName(AdjusterDialog dialog, int32_t ink);

 private:
  bool skippedForSpots(HostArtHandle art);

 public:
  void showSelectedPoint(AdjusterDialog dialog);
  void refreshInkColors();
};

}  // namespace tintwell
