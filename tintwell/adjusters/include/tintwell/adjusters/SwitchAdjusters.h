// Invert and Desaturate: the two adjusters whose only parameter is one switch.
// Invert complements every colour, channel by channel or (for CMYK colours, with
// `channels` 0) by inverting its appearance through RGB. Desaturate replaces every colour
// by the grey of the same lightness (max + min) / 2, as equal process inks or, with
// `toblack` 1, as a black-only tone for CMYK colours.
#pragma once

#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using namespace qxadjust;

// The shared body of a one-switch adjuster: its names, its flag in every parameter form
// (a 4-byte integer in the stream, a boolean in the dictionary and the action) and its
// checkbox 152, enabled only in CMYK documents.
class SSwitchAdjustment : public SAdjustment {
 public:
  SSwitchAdjustment(AdjustContext& context, EffectIndex index, const char* dictionaryKey,
                    uint32_t actionKey, const char* actionText);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(index_); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  // Nothing is blended: the start's parameters hold.
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;

  // The flag as stored (Invert's `channels`, Desaturate's `toblack`).
  int32_t flag = 0;

 protected:
  // The flag's default, and how the checkbox and the action's boolean show it.
  virtual int32_t defaultFlag() const = 0;
  virtual bool shownOn(int32_t value) const = 0;
  virtual int32_t fromShown(bool on) const = 0;

 private:
  EffectIndex index_;
  const char* dictionaryKey_;
  uint32_t actionKey_;
  const char* actionText_;
};

class SInvert : public SSwitchAdjustment {
 public:
  explicit SInvert(AdjustContext& context);

  // In appearance mode the run goes without Safe CMYK.
  void beginGo() override;
  bool adjustColorValues(HostColor& color) override;
  // A spot colour keeps its ink at the complementary tint.
  bool adjustSpotColorDirect(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  int32_t& channels = flag;

 protected:
  int32_t defaultFlag() const override { return 1; }
  bool shownOn(int32_t value) const override { return value == 0; }
  int32_t fromShown(bool on) const override { return on ? 0 : 1; }
};

class SDesaturate : public SSwitchAdjustment {
 public:
  explicit SDesaturate(AdjustContext& context);

  // A Gray Tone run goes without Safe CMYK.
  void beginGo() override;
  bool adjustColorValues(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  int32_t& toblack = flag;

 protected:
  int32_t defaultFlag() const override { return 0; }
  bool shownOn(int32_t value) const override { return value == 1; }
  int32_t fromShown(bool on) const override { return on ? 1 : 0; }
};

}  // namespace tintwell
