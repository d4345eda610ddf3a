#include "vestora/editors/GaussianBlurEditor.h"

#include <algorithm>
#include <cstdio>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/settings/ContourEffect.h"
#include "vestora/settings/DocumentRaster.h"

namespace vestora {

namespace {

constexpr const char* kPrefix = "GB";
// The padding a blur needs grows with its radius by e: the Gaussian's tail that still
// shows at 8-bit depth.
constexpr double kPaddingPerInch = 72 * 2.71828;
constexpr double kMaxStoredSize = 1000;

double currentResolution(double scale) {
  if (const auto& r = ELEGaussianBlur::resolution(); r) return r();
  return getDocumentRasterResolution(scale);
}

}  // namespace

std::function<double()>& ELEGaussianBlur::resolution() {
  static std::function<double()> r;
  return r;
}

ELEGaussianBlur::ELEGaussianBlur() : HostEffectEditor(true, effectpos::kPost) {}

std::shared_ptr<ELEGaussianBlur> ELEGaussianBlur::makeDefault() {
  return std::shared_ptr<ELEGaussianBlur>(new ELEGaussianBlur());
}

ELEGaussianBlur::ELEGaussianBlur(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                                 std::shared_ptr<EffectEditState> state)
    : ELEGaussianBlur() {
  takeInstance(a, entry, index, std::move(state));
  slider.place(handleCentre, 0, shownPixelRadius, true);
}

void ELEGaussianBlur::derivePixels() {
  pixelRadius = size / scale() * currentResolution(scale());
  shownPixelRadius = std::clamp(pixelRadius, kMinPixels, kMaxPixels);
}

void ELEGaussianBlur::setPixels(double pixels) {
  pixelRadius = shownPixelRadius = pixels;
  size = pixels / currentResolution(scale()) * scale();
}

double ELEGaussianBlur::rasterPadding() const {
  return roundHalfAway(size * kPaddingPerInch) / scale();
}

void ELEGaussianBlur::resetToDefaults() {
  size = kDefaultSize;
  pixelRadius = shownPixelRadius = 6;
  position_ = effectpos::kPost;
  contour_ = Contour();
}

void ELEGaussianBlur::readParameters(HostDictionaryRef d, bool) {
  const double r = currentResolution(scale());
  double stored = readInteger(d, "PrevDres", static_cast<int32_t>(r));
  // A resolution of 0 or less would divide by zero: the blur was made for this one.
  if (stored <= 0) stored = r;
  const double blur = readReal(d, "blur", 6);
  size = blur / stored * scale();
  derivePixels();
}

void ELEGaussianBlur::writeParameters(HostDictionaryRef d, bool) const {
  const double r = currentResolution(scale());
  writeInteger(d, "PrevDres", static_cast<int32_t>(r));
  writeReal(d, "blur", size / scale() * r);
}

bool ELEGaussianBlur::hitTest(const HostRealPoint& point, int32_t& cursor) {
  if (!edit) return false;
  edit->activePart = 0;
  const int32_t hit = slider.hitTest(point, *edit);
  if (hit == sliderhit::kNone) return false;
  edit->activePart = hit == sliderhit::kKnob ? 1 : 2;
  edit->partHighlight[0] = 1;
  cursor = editorcursor::kMove;
  return true;
}

bool ELEGaussianBlur::drag(const HostRealPoint& point) {
  if (!edit) return false;
  const int32_t part = edit->activePart;
  if (part != 1 && part != 2) return false;
  auto fromPointer = [&] {
    if (edit->firstDragStep) sendEditorKeyHints(2);
    double p = slider.valueFromPoint(point, *edit);
    if (shiftHeld()) {
      p = roundHalfAway(p);
      if (p == 0) p = kMinPixels;
    }
    setPixels(p);
    slider.setValue(shownPixelRadius);
    nameStep("Change Gaussian Blur Radius");
    return true;
  };
  if (edit->dragged) return fromPointer();
  if (part == 2 && edit->mousePhase == mousephase::kPressed) return fromPointer();
  if (edit->mousePhase != mousephase::kReleasing) return false;
  if (part == 2) {
    nameStep("Change Gaussian Blur Radius");
    return true;
  }
  if (!edit->clickArmed) return false;
  edit->dialogValue = shownPixelRadius;
  const ValueDialogRequest request{
      editordialog::kGaussianBlurRadius, "Gaussian Blur", "Radius", kMinPixels, kMaxPixels,
      ValueDialogRequest::Kind::pixels};
  if (runEditorDialog(request, *edit) != 1 || edit->dialogValue == shownPixelRadius) return false;
  setPixels(std::clamp(edit->dialogValue, kMinPixels, kMaxPixels));
  slider.setValue(shownPixelRadius);
  nameStep("Change Gaussian Blur Radius");
  return true;
}

void ELEGaussianBlur::updateReadout() {
  if (!edit || (edit->activePart != 1 && edit->activePart != 2)) return;
  char text[64];
  std::snprintf(text, sizeof text, "Radius: %.1f pixels", shownPixelRadius);
  edit->showReadout(text);
}

void ELEGaussianBlur::drawAnnotations(HostAnnotatorDrawer drawer, bool, bool handleOnly) {
  if (!edit) return;
  if (!handleOnly) slider.drawWithTrack(drawer, *edit);
  drawCentreBox(drawer, handleCentre, *edit);
}

void ELEGaussianBlur::saveDefaults() const {
  saveRealPreference(kPrefix, "size", size);
  saveIntegerPreference(kPrefix, "Epos", position_);
  writeContourPreferences(contour_, kPrefix);
}

void ELEGaussianBlur::loadDefaults() {
  if (loadRealPreference(kPrefix, "size", size)) size = std::clamp(size, 0.0, kMaxStoredSize);
  int32_t at = position_;
  if (loadIntegerPreference(kPrefix, "Epos", at)) position_ = clampPosition(at);
  readContourPreferences(contour_, kPrefix);
  derivePixels();
}

void ELEGaussianBlur::writeFavorite(QXFile& f) const {
  writeRecordReal(f, size);
  f.writeInt32(position_);
}

bool ELEGaussianBlur::readFavorite(QXFile& f) {
  if (!f.isGood()) return false;
  if (!readRecordReal(f, size)) return false;
  size = std::clamp(size, 0.0, kMaxStoredSize);
  int32_t at = 0;
  if (!f.readInt32(at)) return false;
  position_ = clampPosition(at);
  return true;
}

}  // namespace vestora
