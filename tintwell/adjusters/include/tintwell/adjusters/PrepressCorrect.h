// Prepress Correct: no colour arithmetic of its own. It applies six of the shared options
// (Safe CMYK with its pure-black exception, removing white overprint, overprinting pure
// black with its threshold and text-only switch) and leaves the rest at fixed defaults,
// so that the framework's art walk does the work. Its dialog has no shared Options section.
#pragma once

#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using namespace qxadjust;

class SPrepressCorrect : public SAdjustment {
 public:
  explicit SPrepressCorrect(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::PrepressCorrect); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  // The shared part, then every option it does not show at its fixed value.
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  // Only the six keys: no shared key is declared, recorded or replayed.
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  // The checkboxes' enabling follows the options; the shared section's handling is not
  // called, its item numbers mean other things here.
  void optionsItemChanged(AdjusterDialog dialog, int32_t item) override;
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
};

}  // namespace tintwell
