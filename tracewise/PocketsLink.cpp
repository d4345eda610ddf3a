// The Gradient Foundry pockets as the plug-in object's owner of the pockets file, and of the
// panel images it draws: the sliders' frames and the pockets' thumbnails.
#include <memory>

// clang-format off
#include <windows.h>
#include <gdiplus.h>
// clang-format on

#include "PartLinks.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "host/HostUISuites.h"
#include "tracewise/gradient_foundry/FoundryPanel.h"
#include "tracewise/gradients/PocketImages.h"
#include "tracewise/gradients/Pockets.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

namespace {

// The images of the panel's slider backgrounds in the Gradient Foundry's list: the neutral
// one and the four component rows.
constexpr size_t kFirstSlider = 7, kSliderCount = 5;

// Draws into an image with alpha through its pixels; nothing for any other image.
template <class Draw>
void drawInto(ADMImageRef image, Draw draw) {
  if (image == nullptr) return;
  auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (rows == nullptr) return;
  const QXDM::PixelAccessBlock& access = image->access;
  if (access.pixelFormat == PixelFormat32bppARGB || access.pixelFormat == PixelFormat32bppPARGB)
    draw(ImagePixels{rows, static_cast<size_t>(access.stride), static_cast<int32_t>(access.width),
                     static_cast<int32_t>(access.height)});
  admImageSuite->EndPixelAccess(image);
}

std::weak_ptr<GradientPockets> linkedPockets;

uint8_t interfaceGrey() {
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  return theme != nullptr && theme->IsDarkUI() ? 255 : 0;
}

}  // namespace

GradientPockets* heldPockets() { return linkedPockets.lock().get(); }

void installPockets(TracewiseNeoPlugin& plugin) {
  auto pockets = std::make_shared<GradientPockets>();
  linkedPockets = pockets;
  linkFoundryPockets(&heldPockets);
  TracewiseNeoPlugin* p = &plugin;
  // After the panels' images are made: the sliders' frames and empty pockets.
  auto make = plugin.makePanelImages;
  plugin.makePanelImages = [make](TracewisePanelImages& images) {
    if (make) make(images);
    const uint8_t ui = interfaceGrey();
    for (size_t i = kFirstSlider; i < kFirstSlider + kSliderCount && i < images.foundry.size(); ++i)
      drawInto(images.foundry[i], [ui](const ImagePixels& px) { drawSliderFrame(px, ui); });
    for (auto& pocket : images.pockets)
      drawInto(pocket[0], [](const ImagePixels& px) { clearPocketThumbnail(px); });
  };
  // After every read: each pocket's thumbnail and stop marks.
  GradientPockets* held = pockets.get();  // the owner links below keep it
  pockets->redraw = [p, held] {
    const uint8_t ui = interfaceGrey();
    // Nothing else draws from the Twister while the thumbnails are drawn: they take their
    // draws from a block copy of it, handed back at the end.
    TwisterBlocks words(p->twister);
    const DrawBlock random = drawsFrom(words, p->twisterReals);
    for (size_t k = 0; k < p->images.pockets.size() && k < kPocketCount; ++k) {
      auto& images = p->images.pockets[k];
      if (images[0] == nullptr || images[1] == nullptr) continue;
      auto* marks = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(images[1]));
      if (marks == nullptr) continue;
      const QXDM::PixelAccessBlock& access = images[1]->access;
      if (access.pixelFormat != PixelFormat32bppARGB &&
          access.pixelFormat != PixelFormat32bppPARGB) {
        admImageSuite->EndPixelAccess(images[1]);
        continue;
      }
      const ImagePixels markPixels{marks, static_cast<size_t>(access.stride),
                                   static_cast<int32_t>(access.width),
                                   static_cast<int32_t>(access.height)};
      drawInto(images[0], [&](const ImagePixels& px) {
        renderPocketThumbnail(px, markPixels, held->pockets[k].model, random, ui);
      });
      admImageSuite->EndPixelAccess(images[1]);
    }
    words.store(p->twister);
  };
  pockets->alert = [](const char* text) {
    if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(text);
  };
  plugin.owners.readPockets = [pockets] { pockets->read(); };
  plugin.owners.reloadPockets = [pockets] { pockets->reload(); };
  plugin.owners.writePockets = [pockets] { pockets->writeAtShutdown(); };
}

}  // namespace tracewise
