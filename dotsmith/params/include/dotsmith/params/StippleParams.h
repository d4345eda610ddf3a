// The Stipple effect's settings: the record its dialog edits and its generator reads,
// the reader of the live-effect parameter dictionary (defaults, clamps, the older form
// of the curve) and the writer that runs when the dialog closes with OK.
//
// The dictionary is the contract with saved documents: every key keeps its name and its
// entry type, and "seed" lives in the instance's own information dictionary instead.
#pragma once

#include <cstdint>

#include "dotsmith/params/DotSizeCurve.h"
#include "dotsmith/shell/ShellState.h"
#include "host/DictionarySuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"

namespace dotsmith {

// The colour of the dots: a host fill style (with the overprint flag) and, for a custom
// colour, its definition and name.
struct StippleColor {
  static constexpr int kNameUnits = 64;  // 63 UTF-16 characters and the terminating zero

  HostFillStyle fill{};
  HostCustomColor customColor{};
  char16_t customName[kNameUnits] = {};

  // Copies the definition and name of a custom colour the host still knows.
  void refreshCustomColor();
  // The colour as 16-bit red, green and blue (`rgb` may be null); false when it has no RGB
  // form (no colour, or a conversion the host cannot make).
  bool toRGB16(uint16_t* rgb) const;
};

// What the reader needs of the plug-in: the units the rulers show, the document's scale
// factor and the colour of a new instance.
struct ParamContext {
  int32_t rulerUnitCode = 0;  // the host's ruler-unit codes: 2 inches, 3 mm, 4 cm
  double documentScale = 1;
  HostFillStyle defaultFill{};
};

struct StippleParams {
  uint32_t seed = 0;
  double density = 25.0;
  double quality = 3.0;
  int32_t cliptoobject = 0;
  int32_t tonecontrolsdensity = 1;
  int32_t colorsampled = 0;
  StippleColor color;
  double dotsize = 6.0;
  int32_t scalebytone = 0;
  DotSizeCurve dotsizecurve;
  int32_t dotround = 100;
  int32_t dotdetail = 0;
  int32_t ignorewarn = 0;
  DotSizeTable dotSizeTable{};
};

// The dot size of an instance without "dotsize", in document units: 0.08 inch in an inch
// document, 2 mm in a metric one, 6 points otherwise.
double defaultDotSize(int32_t rulerUnitCode, double documentScale);

// A fill-style entry ("color"): false when the key is missing or holds another type.
bool readFillEntry(HostDictionaryRef dictionary, const char* key, HostFillStyle& fill);
void writeFillEntry(HostDictionaryRef dictionary, const char* key, const HostFillStyle& fill);

void readStippleParameters(StippleParams& record, HostDictionaryRef dictionary,
                           const ParamContext& context);
// Every key but "seed" (and the only-read "dotsizeadjust"), in the order saved documents
// have them.
void writeStippleParameters(const StippleParams& record, HostDictionaryRef dictionary);

}  // namespace dotsmith
