// The row stripes of the lists, made through the dialog manager's image suite.
#include "QXDM/ADMSuites.h"
#include "pathmend/shell/Pathmend.h"

namespace pathmend {

ADMImageRef makeStripeImage(uint8_t grey) {
  if (admImageSuite == nullptr) return nullptr;
  ADMImageRef image = admImageSuite->Create(kStripeWidth, kStripeHeight, 1);
  if (image == nullptr) return nullptr;
  if (auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image))) {
    for (size_t i = 0; i < static_cast<size_t>(kStripeWidth) * kStripeHeight; ++i) {
      uint8_t* p = pixels + i * 4;
      p[0] = p[1] = p[2] = grey;
      p[3] = kStripeAlpha;
    }
    admImageSuite->EndPixelAccess(image);
  }
  return image;
}

}  // namespace pathmend
