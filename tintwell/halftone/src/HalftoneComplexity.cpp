// How much a Halftone run may make: the dots estimated from the art's bounds before any
// raster or dot is made, the question for a run that takes long, and the warning for one
// that would make more dots than the host keeps.
#include "tintwell/halftone/Halftone.h"

#include "QXDM/ADMSuites.h"
#include "products/shared/adjust/AdjustSuites.h"

namespace tintwell {

bool SHalftone::mayMakeDots(const HostRealRect& bounds, uint32_t runKey) {
  if (bounds.right < bounds.left) return true;
  const double k = params.dpi * documentScale / 72;
  double estimate = (bounds.top - bounds.bottom) * (bounds.right - bounds.left) * k * k;
  if (params.type != halftone::kMonochrome)
    estimate *= model() == qxadjust::DocumentColorModel::Cmyk ? 4 : 3;
  if (estimate > kMostDots) {
    warnTooManyDots(runKey);
    return false;
  }
  const double limit = params.newAlgorithm != 0 ? kComplexCells : kComplexCellsLegacy;
  if (estimate <= limit) return true;
  // One question for the settings over this art within an apply; its answer holds for the
  // renders after it. A stored effect (a drawing opening, a redraw) renders unasked.
  qxadjust::ApplyQuestions& questions = context().questions;
  if (const auto it = questions.answers.find(runKey); it != questions.answers.end())
    return it->second;
  if (!questions.applying) return true;
  const bool go = confirmComplexity ? confirmComplexity(estimate) : askComplexity(estimate);
  questions.answers[runKey] = go;
  return go;
}

void SHalftone::warnTooManyDots(uint32_t runKey) {
  if (!context().questions.warned.insert(runKey).second) return;
  if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(kComplexityWarningText);
}

}  // namespace tintwell
