// What the Dotsmith plug-in object keeps for its effects and dialogs, apart from the
// product shell: its preferences, the document scale, the default dot colour and the dot
// path style, the random sources (the Mersenne Twister of the dots, the JKISS of fresh
// seeds), the scratch block of raster copies, and the ruler-unit code of numeric fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dotsmith/shell/StippleRandom.h"
#include "host/PaintRecords.h"
#include "products/shared/ViewState.h"

namespace dotsmith {

inline constexpr const char* kPluginName = "Dotsmith";

// The five booleans of section "Dotsmith" of the host's preference store.
struct DotsmithPreferences {
  int32_t stippleShowWarnings = 1;
  int32_t stippleStickyPreview = 0;
  int32_t symbolStippleShowWarnings = 1;
  int32_t symbolStippleStickyPreview = 0;
  int32_t deleteArtAfterCreate = 1;
};
void readPreferences(DotsmithPreferences& prefs);
void writePreferences(const DotsmithPreferences& prefs);

// A new instance's colour: black ink, overprinting.
HostFillStyle defaultStippleFill();

// The dialog-manager unit code of the rulers: the document's units with a document open,
// else the application's "rulerType" preference; units the fields cannot show are points.
int32_t getRulerUnitCode();

class ShellState {
 public:
  ShellState();

  static constexpr int32_t kDotCountTooLarge = -2;
  static constexpr int32_t kDotCountNoSymbol = -3;  // Symbol Stipple found no symbol

  DotsmithPreferences prefs;
  double documentScale = 1.0;
  HostFillStyle defaultFill{};
  HostPathStyle dotPathStyle{};
  StippleRandom random;
  std::vector<uint32_t> seedHistory;
  size_t seedIndex = 0;
  // Dots of the last run; -1 declined, kDotCountTooLarge beyond what one run draws,
  // kDotCountNoSymbol no symbol to place.
  int32_t dotCount = -1;
  bool inGoLive = false;
  int32_t stipplePreview = 0, symbolStipplePreview = 0;
  // The curve graphs' editing state, one for both dialogs and kept between openings: the
  // selected point (-1 none), the table as it was when the button went down, and the
  // cursor the graph last asked for.
  int32_t selectedCurvePoint = -1;
  std::array<uint8_t, 256> curveTableAtPress{};
  int32_t curveCursor = 0;
  // The base symbol Create Symbol Variants names its symbols after (empty at start).
  std::u16string variantBaseName;

  // A grow-only block of at least `size` bytes (rounded up to 64), or null when the host
  // refuses; the old block is kept then.
  void* acquireScratchBuffer(uint32_t size);
  size_t scratchSize() const { return helperState_.scratchSize; }
  // The next value of the generator of fresh seeds.
  uint32_t nextJkissRandom();
  // The active document's scale factor (1 without a document).
  void readDocumentScale();
  // "SP Access"/"Reload": the dots' generator starts over and the seed history is emptied;
  // everything else stays.
  void reloaded();

 private:
  // The scratch block and the JKISS state, kept by the shared helpers.
  qxshared::ViewState helperState_;
};

}  // namespace dotsmith
