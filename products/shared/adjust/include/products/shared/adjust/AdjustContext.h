// What the adjustment framework keeps between the calls of one run and across runs: the
// run's flags, the plug-in-wide default options, the document's colour model and the
// reusable scratch buffers. The plug-in object owns the one context of the module and
// hands it to the framework; an adjuster reaches it through `context()`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"
#include "products/shared/SettingsFolders.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"
#include "products/shared/adjust/RasterTiles.h"

namespace qxadjust {

// The flags of one run (a live-effect execution, a filter execution or a dialog preview);
// runs never overlap.
struct RunFlags {
  bool runningAsFilter = false;
  bool filterPreviewApplied = false;
  bool lookupTablesBuilt = false;
  // Safe CMYK for this run; an adjuster's beginGo may switch it off.
  bool safeCMYK = false;
  bool safeCMYKIgnorePureBlack = false;
  // Non-zero while an adjuster dialog is open (an 8-bit mark, as the dialog base keeps it).
  uint8_t adjusterDialogRunning = 0;
  // The paint colour rules' state while one object is adjusted.
  bool inTextWalk = false;
  bool richBlackActive = false;
  bool overprintBlackActive = false;
  // The last colour's outcome (ColorStatus).
  int32_t colorStatus = 0;
};

// What the last colour adjustment did: adjusted, left alone as white or rich black by the
// converted test (or a pattern), or left alone by the exact grey or pure black test.
namespace colorstatus {
inline constexpr int32_t kAdjusted = 0;
inline constexpr int32_t kLeftConverted = 1;
inline constexpr int32_t kLeftExact = 2;
}  // namespace colorstatus

// The 8-bit tables one run shares among the adjusters that map samples through tables, in
// this order; Brightness/Contrast and Exposure use the first two as their direct table and
// its twin for ink amounts.
enum class LookupTable : size_t { Gray, Cyan, Magenta, Yellow, Black, Red, Green, Blue };
inline constexpr size_t kLookupTableCount = 8;
using LookupTables = std::array<std::array<uint8_t, 256>, kLookupTableCount>;

inline constexpr int kScratchBufferCount = 4;

// A gradient met during a run and what replaced it (none when nothing changed), with the
// status its stops summed up to: every paint sharing it gets the one replacement.
struct GradientCacheEntry {
  HostGradientHandle source = nullptr;
  HostGradientHandle replacement = nullptr;
  int32_t status = 0;
};

// The run's gradients in insertion order with a hash index beside them: a run over a
// drawing of many gradients looks each paint's gradient up once, and a scan of the list
// would make that quadratic. Sources are unique, so both lookups find the same entry.
class GradientCache {
 public:
  const GradientCacheEntry* find(HostGradientHandle source) const;
  // The scan of the list in insertion order, which the index stands in for.
  const GradientCacheEntry* findByScan(HostGradientHandle source) const;
  // A source already present keeps its first entry.
  void add(const GradientCacheEntry& entry);
  void clear();
  size_t size() const { return entries_.size(); }
  const std::vector<GradientCacheEntry>& entries() const { return entries_; }

 private:
  std::vector<GradientCacheEntry> entries_;
  std::unordered_map<HostGradientHandle, size_t> index_;
};

// How vector art is rasterized before an adjustment that asks for it: read from the
// document's raster settings when such a run begins (type 2, 72 ppi, no antialiasing,
// transparent, spot colours kept, no padding and no mask when the document has none).
struct AutoRasterizeSettings {
  HostRasterizeSettings settings{2, 72.0, 0, 0x220, 0};
  double padding = 0.0;
  bool createMask = false;
  bool preserveSpots = true;
};

// The questions an adjuster puts to the user while it runs (how long a run may take):
// asked only within an apply the user started (a filter, an adjuster dialog, the render of
// an effect just edited), and then once for what they ask about. Renders outside an apply
// (a drawing opening, a redraw) ask nothing; what was answered holds for them too.
struct ApplyQuestions {
  bool applying = false;
  // The answers by the key of what was asked (true: go on).
  std::unordered_map<uint32_t, bool> answers;
  // The keys of the runs already told why they made nothing.
  std::unordered_set<uint32_t> warned;
  // A new apply asks and warns anew.
  void begin() {
    applying = true;
    answers.clear();
    warned.clear();
  }
  void end() { applying = false; }
};

class AdjustContext {
 public:
  AdjustContext() = default;
  ~AdjustContext();
  AdjustContext(const AdjustContext&) = delete;
  AdjustContext& operator=(const AdjustContext&) = delete;

  // The module's plug-in reference, for what it registers.
  HostPluginRef self = nullptr;
  RunFlags run;
  ApplyQuestions questions;
  // Built by the first adjuster of a run that needs them (run.lookupTablesBuilt).
  LookupTables tables{};
  // Emptied when a run begins; looked up in insertion order.
  // The dialog item that takes the keyboard focus when an adjuster asks for it (0: none).
  int32_t focusItem = 0;
  // The spot colours the dialog's targets use, each once (emptied for each dialog).
  std::vector<HostCustomColorHandle> usedSpotColors;
  void addUsedSpotColor(HostCustomColorHandle color) {
    if (std::find(usedSpotColors.begin(), usedSpotColors.end(), color) == usedSpotColors.end())
      usedSpotColors.push_back(color);
  }
  GradientCache gradientCache;
  // The patterns rebuilt in this run: {source, replacement}, in insertion order.
  std::vector<std::pair<HostPatternHandle, HostPatternHandle>> patternCache;
  CommonAdjustmentOptions defaultOptions;
  // Keeps `autoRasterize` when defaults are loaded into an adjustment.
  bool stickyAutoRasterize = false;
  // Set at start-up: the default options file is read on the first use of any adjuster.
  bool defaultOptionsStale = true;
  DocumentColorModel documentColorModel = DocumentColorModel::Cmyk;
  AutoRasterizeSettings rasterize;
  // What the adjuster dialogs remember (the owner keeps them as its preferences): the
  // Preview check box, the Advanced view of the options section, and the folded height
  // of that section in the open dialog (0 until measured).
  bool preview = true;
  bool showMoreOptions = false;
  int32_t foldedOptionsHeight = 0;
  // Reads the default options file into `defaultOptions` and rebuilds the options list;
  // set by the owner of the options files (none: the factory values stay).
  std::function<void(AdjustContext&)> reloadDefaultOptions;
  // The saved options files in the order of the last listing (the settings manager's
  // entries from 5 on).
  std::vector<qxshared::SettingsFileEntry> optionsFiles;

  // Copies the defaults into `options`; `autoRasterize` only when it is sticky.
  void loadDefaultOptions(CommonAdjustmentOptions& options) const;
  // Copies `options` into the defaults (`autoRasterize` too); true when a field differed.
  bool storeDefaultOptions(const CommonAdjustmentOptions& options);
  // The first step of an adjuster's parametersChanged: with ask, reloads a stale defaults
  // file, then loads the defaults into `options`.
  void loadDefaultsIfAsked(bool ask, CommonAdjustmentOptions& options);

  // Buffer `number` (0 to 3) with at least `size` bytes, through the host's block
  // service; none when that is missing or cannot give the size (the old buffer then
  // stays). Buffers only grow; a pointer is good until the next call for its number.
  void* scratchBuffer(size_t size, int number);
  size_t scratchCapacity(int number) const { return scratch_[number].capacity; }

 private:
  struct Scratch {
    void* block = nullptr;
    size_t capacity = 0;
  };
  std::array<Scratch, kScratchBufferCount> scratch_{};
};

}  // namespace qxadjust
