// An adjuster for the framework's tests: the names of one row of the adjusters' table
// (or empty ones), a counting adjustArt, and trivial parameters.
#pragma once

#include <cstring>
#include <string>

#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/SAdjustment.h"

namespace adjusttest {

class TestAdjuster : public qxadjust::SAdjustment {
 public:
  explicit TestAdjuster(qxadjust::AdjustContext& c,
                        qxadjust::EffectIndex index = qxadjust::EffectIndex::BrightnessContrast)
      : SAdjustment(c), row(qxadjust::adjusterName(index)) {}

  void getMenuNames(char* category, char* title) override {
    copy(category, menuCategory);
    copy(title, menuTitle.empty() ? std::string(row.menuTitle) : menuTitle);
  }
  int32_t effectIndex() override { return static_cast<int32_t>(row.index); }
  void getEffectName(char* name) override {
    copy(name, emptyName ? std::string() : std::string(row.effectName));
  }
  void getEffectTitle(char* title) override {
    copy(title, emptyTitle ? std::string() : std::string(row.effectTitle));
  }
  void parametersChanged(bool reload) override { context().loadDefaultsIfAsked(reload, options); }
  int32_t validateParameters() override { return qxadjust::validateCommonOptions(options); }
  int32_t readDialog(qxadjust::AdjusterDialog) override { return 0; }
  int32_t readActionParams(HostActionParamValue) override { return 0; }
  int32_t readStream(qxartkit::QXTintwellFile& s) override {
    return qxadjust::readCommonOptionsStream(options, s);
  }
  int32_t readDictionary(HostDictionaryRef d) override {
    return qxadjust::readCommonOptions(options, d, false);
  }
  int32_t writeActionParams(HostActionParamValue) override { return 0; }
  int32_t writeStream(qxartkit::QXTintwellFile& s) override {
    return qxadjust::writeCommonOptionsStream(options, s);
  }
  int32_t writeDictionary(HostDictionaryRef d) override {
    return qxadjust::writeCommonOptions(options, d);
  }
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage*) override { return 0; }
  void registerActionParams(HostActionParamType) override { ++actionParamBlocks; }
  int32_t fillDialog(qxadjust::AdjusterDialog, bool) override {
    ++fills;
    return 0;
  }
  bool adjustArt(HostArtHandle art) override {
    ++arts;
    if (walkArt) return SAdjustment::adjustArt(art);
    return art == changing;
  }
  // Halves every ink: grey and CMYK v to v / 2, RGB light l to 1 - (1 - l) / 2; or squares
  // RGB light (l to l x l), which no straight run between two stops follows.
  bool adjustColorValues(HostColor& c) override {
    if (squareLight && c.kind == colorkind::kThree) {
      c.c.three = {c.c.three.red * c.c.three.red, c.c.three.green * c.c.three.green,
                   c.c.three.blue * c.c.three.blue};
      return true;
    }
    if (!halveInk) return false;
    switch (c.kind) {
      case colorkind::kGray: c.c.gray *= 0.5; return true;
      case colorkind::kFour:
        c.c.four = {c.c.four.cyan * 0.5, c.c.four.magenta * 0.5, c.c.four.yellow * 0.5,
                    c.c.four.black * 0.5};
        return true;
      case colorkind::kThree:
        c.c.three = {1 - (1 - c.c.three.red) * 0.5, 1 - (1 - c.c.three.green) * 0.5,
                     1 - (1 - c.c.three.blue) * 0.5};
        return true;
      default: return false;
    }
  }
  int32_t dialogLayoutId() override { return layout; }
  void optionsDialog(qxadjust::AdjusterDialog, int32_t, void*, bool) override {}
  int32_t appendOptionWarnings(qxadjust::AdjusterDialog, char*, size_t) override { return 0; }
  bool acceptsTextSelection() override { return acceptsText; }

  const qxadjust::AdjusterName& row;
  std::string menuCategory{qxadjust::kMenuCategory};
  std::string menuTitle;
  bool emptyName = false, emptyTitle = false, acceptsText = true;
  bool walkArt = false, halveInk = false, squareLight = false;
  int32_t layout = 16101;
  int actionParamBlocks = 0, fills = 0, arts = 0;
  HostArtHandle changing = nullptr;

 private:
  static void copy(char* out, const std::string& s) {
    std::strncpy(out, s.c_str(), qxadjust::kNameBufferBytes - 1);
  }
};

}  // namespace adjusttest
