// Swap Channels on raster art of any space, depth, size and pixels with any targets, in
// either document model: the functor's raster step through the headless host's tiles. No
// input may crash or read outside a tile, and whatever stays is a readable raster.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteRow.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

struct Fixture {
  Fixture() {
    gBasicSuite = host.basicSuite();
    const HostSuiteRow rows[] = {
        {HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)},
        {HostArtSuite::kName, HostArtSuite::kVersion, hostSuiteSlot(&sAIArt)},
        {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
    };
    if (acquireSuiteRows(gBasicSuite, rows) != 0) std::abort();
    globals.assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals = reinterpret_cast<huefinder::PluginGlobals*>(globals.data());
  }
  qxhost::Host host;
  std::vector<unsigned char> globals;
};

// Bytes of the input in order; zeros once it runs out.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  int16_t word() { return static_cast<int16_t>((byte() << 8) | byte()); }
};

// Targets near the codes that mean something, and now and then any code at all.
int16_t target(Reader& in) {
  static constexpr int16_t kCodes[] = {0,    1,    2,    3,    5,  6,  10,    1024,
                                       1025, 1026, 1027, 1034, -1, -2, -1025, -1026};
  const uint8_t b = in.byte();
  return b < 240 ? kCodes[b % (sizeof kCodes / sizeof kCodes[0])] : in.word();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  Reader in{data, size};
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  const bool rgb = in.byte() & 1;
  huefinder::context().adjust.documentColorModel =
      rgb ? qxadjust::DocumentColorModel::Rgb : qxadjust::DocumentColorModel::Cmyk;
  static constexpr int16_t kSpaces[] = {0, 1, 2, 0x10, 0x11, 0x12, 4, 5, 0x15};
  static constexpr int16_t kChannels[] = {1, 3, 4, 2, 4, 5, 1, 2, 3};
  const size_t s = in.byte() % (sizeof kSpaces / sizeof kSpaces[0]);
  const bool oneBit = s == 0 && (in.byte() & 1);
  HostRasterRecord info{};
  const int32_t w = 1 + in.byte() % 90, h = 1 + in.byte() % 70;
  info.bounds = {0, 0, w, h};
  info.colorSpace = kSpaces[s];
  info.bitsPerPixel = static_cast<int16_t>(oneBit ? 1 : 8 * kChannels[s]);
  info.byteWidth = oneBit ? (w + 7) / 8 : w * kChannels[s];
  info.flags = static_cast<uint16_t>(in.byte() & 0x6);
  HostArtHandle raster = nullptr;
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster) != 0)
    std::abort();
  // Spaces the host does not make are refused; the art stays without pixels.
  const bool made = sAIRaster->SetRasterInfo(raster, &info) == 0;
  if (made && !oneBit) {
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * kChannels[s]);
    for (uint8_t& b : bytes) b = in.byte();
    const HostSlice all{0, 0, h, w, 0, kChannels[s]};
    HostTile tile{bytes.data(), all, w * kChannels[s], kChannels[s], {0, 1, 2, 3, 4, 5, 6, 7}};
    sAIRaster->SetRasterTile(raster, &all, &tile, &all);
  }
  huefinder::SSwapChannels swap(huefinder::context().adjust);
  swap.initLists();
  swap.parametersChanged(true);
  for (int16_t& t : swap.processTarget) t = target(in);
  swap.alphaTarget = target(in);
  swap.invertAlpha = in.byte() & 1;
  swap.validateParameters();
  huefinder::SSwapChannelsAdjuster functor(swap);
  functor.invertAlpha = swap.invertAlpha;
  HostRasterRecord now{};
  if (sAIRaster->GetRasterInfo(raster, &now) == 0) {
    static_cast<void>(functor.adjustRaster(raster, now));
    HostRasterRecord after{};
    if (raster != nullptr && sAIArt->ValidArt(raster, 0) &&
        sAIRaster->GetRasterInfo(raster, &after) != 0)
      std::abort();
  }
  swap.freeLists();
  return 0;
}
