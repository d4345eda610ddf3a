// Interpolation of single live-effect parameters between the start and end dictionaries
// of the host's interpolation message. The product's handler copies the start
// dictionary into the output first; a key that either end lacks is left as copied.
//
// A fraction of 1 gives the start value and 0 the end value.
#pragma once

#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/PaintRecords.h"

namespace pluginbase {

class LiveEffectInterpolation {
 public:
  explicit LiveEffectInterpolation(const HostLiveEffectInterpParamMessage& message)
      : message_(message) {}

  // Truncated toward zero.
  void interpolateInteger(HostDictKey key) const;
  void interpolateReal(HostDictKey key) const;
  // Grey, RGB and CMYK components; a colour of another kind is written unchanged.
  void interpolateColor(HostDictKey key) const;

 private:
  bool bothKnow(HostDictKey key) const;
  bool readColor(HostDictionaryRef dictionary, HostDictKey key, HostColor& colour) const;
  double mix(double start, double end) const {
    return start + (1 - message_.percent) * (end - start);
  }

  const HostLiveEffectInterpParamMessage& message_;
};

}  // namespace pluginbase
