// Swap Channels on images whose channels change: the image rebuilt from the rows' output
// channels (process channels first, then the spot colours that receive ink), colourised
// grey images, and one-bit images widened to grey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/RasterChannels.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "SwapRasterTiles.h"

namespace huefinder {

using namespace swapraster;

namespace {

constexpr uint32_t kSpotOrRegistration = hostpaint::kSpotColor | hostpaint::kRegistrationColor;

bool isChannel(int16_t t) { return t >= 0 && t <= 3; }
bool isColourCode(int16_t t) { return t < 0 && t >= -swaptarget::kColorLimit; }
bool isCopy(int16_t t) {
  return t >= swaptarget::kCopyProcess || t <= -(swaptarget::kColorLimit + 1);
}

struct ProcessName {
  const char16_t* name;
  int16_t code;
  int16_t family;
};
constexpr ProcessName kProcessNames[] = {
    {u"Cyan", 0, hostraster::kCMYK},   {u"Magenta", 1, hostraster::kCMYK},
    {u"Yellow", 2, hostraster::kCMYK}, {u"Black", 3, hostraster::kCMYK},
    {u"Red", 0, hostraster::kRGB},     {u"Green", 1, hostraster::kRGB},
    {u"Blue", 2, hostraster::kRGB},    {u"Gray", 3, hostraster::kGrey}};

const ProcessName* processName(const std::u16string& name) {
  for (const ProcessName& p : kProcessNames)
    if (name == p.name) return &p;
  return nullptr;
}

bool colorantNames(HostArtHandle raster, std::vector<std::u16string>& names) {
  HostColorSpaceRef space = nullptr;
  int32_t count = 0;
  if (sHuefinderColorSpace == nullptr || sAIUnicodeString == nullptr ||
      sAIRaster->GetRasterColorSpace(raster, &space) != 0 ||
      sHuefinderColorSpace->CountColorants(space, &count) != 0 || count < 1 || count > 8)
    return false;
  for (int32_t i = 0; i < count; ++i) {
    HostUnicodeString text = nullptr;
    const char16_t* units = nullptr;
    int32_t length = 0;
    const bool ok = sAIUnicodeString->NewFromUTF8("", -1, &text) == 0 &&
                    sHuefinderColorSpace->GetNthColorantName(space, i, text) == 0 &&
                    sAIUnicodeString->GetUTF16(text, &units, &length) == 0;
    if (ok) names.emplace_back(units, static_cast<size_t>(length));
    sAIUnicodeString->Dispose(text);
    if (!ok) return false;
  }
  return true;
}

HostCustomColorHandle customColorNamed(const std::u16string& name) {
  HostUnicodeString text = nullptr;
  HostCustomColorHandle found = nullptr;
  if (sAIUnicodeString->NewFromUTF16(name.c_str(), static_cast<int32_t>(name.size()), &text) != 0 ||
      sAICustomColor->GetCustomColorByName(text, &found) != 0)
    found = nullptr;
  sAIUnicodeString->Dispose(text);
  return found;
}

// A channel of the source (or one a copy adds): its row code and that row's target.
struct Source {
  int16_t code;
  int16_t target;
  HostCustomColorHandle handle;
  int32_t channel;  // colour channel of the source, -1 for an added entry
  bool light;  // holds light (grey, or RGB in an RGB document)
};

// The factors of a process colour per process channel of the document.
bool processFactors(HostColor c, bool rgb, std::array<double, 4>& f) {
  if (c.kind == colorkind::kGray) {
    const double g = c.c.gray;
    if (rgb) c.kind = colorkind::kThree, c.c.three = {1 - g, 1 - g, 1 - g};
    else c.kind = colorkind::kFour, c.c.four = {0, 0, 0, g};
  }
  if (!rgb && c.kind == colorkind::kFour) {
    f = {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
    return true;
  }
  if (rgb && c.kind == colorkind::kThree) {
    f = {c.c.three.red, c.c.three.green, c.c.three.blue, 0};
    return true;
  }
  return false;
}

}  // namespace

bool rasterColorants(HostArtHandle raster, std::vector<HostColorant>& colorants) {
  std::vector<std::u16string> names;
  if (!colorantNames(raster, names) || sAICustomColor == nullptr) return false;
  for (const std::u16string& name : names) {
    const ProcessName* p = processName(name);
    if (p != nullptr && p->family != hostraster::kGrey) {
      colorants.push_back({p->family, p->code, nullptr});
      continue;
    }
    HostCustomColorHandle h = customColorNamed(name);
    if (h == nullptr) return false;
    colorants.push_back({0, -1, h});
  }
  return true;
}

bool copyInkNames(HostArtHandle from, HostArtHandle to) {
  std::vector<HostColorant> colorants;
  HostRasterRecord info{};
  HostColorSpaceRef space = nullptr;
  return rasterInfo(to, info) && rasterColorants(from, colorants) &&
         sHuefinderColorSpace->NewNChannelSpace(colorants.data(),
                                                static_cast<int32_t>(colorants.size()),
                                                hasAlpha(info) ? 1 : 0, &space) == 0 &&
         sAIRaster->SetRasterColorSpace(to, space) == 0;
}

bool SSwapChannelsAdjuster::canRebuild() const {
  return sHuefinderColorSpace != nullptr && sHuefinderColorSpace->NewNChannelSpace != nullptr &&
         sAIUnicodeString != nullptr && sAICustomColor != nullptr && sAIRaster != nullptr &&
         sAIRaster->SetRasterColorSpace != nullptr;
}

bool SSwapChannelsAdjuster::alphaActs() const {
  return owner_->alphaTarget != swaptarget::kAlphaUnchanged &&
         owner_->alphaTarget != swaptarget::kRemove;
}

HostColor SSwapChannelsAdjuster::processBlack() const {
  HostColor black{};
  if (rgb_) {
    black.kind = colorkind::kThree;
    black.c.three = {0, 0, 0};
  } else {
    black.kind = colorkind::kFour;
    black.c.four = {0, 0, 0, 1};
  }
  return black;
}

bool SSwapChannelsAdjuster::processAgain(HostArtHandle& raster, HostArtHandle made) {
  if (made == nullptr) return false;
  HostRasterRecord next{};
  if (!rasterInfo(made, next)) {
    sAIArt->DisposeArt(made);
    return false;
  }
  sAIArt->DisposeArt(raster);
  raster = made;
  adjustRaster(raster, next);
  return true;
}

bool SSwapChannelsAdjuster::rebuildRaster(HostArtHandle& raster, const HostRasterRecord& info) {
  if (!canRebuild() || info.bitsPerPixel % 8 != 0) return false;
  const int32_t a = hasAlpha(info) ? 1 : 0;
  const int n = channelCount();
  const std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
  const std::span<SpotRow> rows = owner_->spotRows();
  const int16_t* processTarget = owner_->processTarget;
  auto recordHandle = [&](int k) -> HostCustomColorHandle {
    return k >= 0 && static_cast<size_t>(k) < colours.size()
               ? colours[static_cast<size_t>(k)].customColor
               : nullptr;
  };

  // 1. The source's channels by their names.
  std::vector<std::u16string> names;
  if (!colorantNames(raster, names)) return false;
  std::vector<Source> sources;
  for (size_t s = 0; s < names.size(); ++s) {
    Source src{8, 8, nullptr, static_cast<int32_t>(s), false};
    if (const ProcessName* p = processName(names[s])) {
      src.code = p->code;
      src.target = processTarget[p->code];
      src.light = p->family == hostraster::kGrey || (p->family == hostraster::kRGB && rgb_);
    } else {
      src.handle = customColorNamed(names[s]);
      if (src.handle == nullptr) return false;  // a colorant this document does not know
      for (const SpotRow& row : rows)
        if (recordHandle(row.colour) == src.handle) {
          src.code = swaptarget::colour(row.colour);
          src.target = row.target;
          break;
        }
    }
    sources.push_back(src);
  }
  auto withCode = [&](int16_t code) -> const Source* {
    for (const Source& s : sources)
      if (s.code == code && s.channel >= 0) return &s;
    return nullptr;
  };
  // The channel a copy code copies: 1034 the alpha, 1024 + c process channel c, -(1025 + k)
  // the row of colour k.
  auto copiedCode = [](int16_t t) -> int16_t {
    return t >= swaptarget::kCopyProcess ? static_cast<int16_t>(t - swaptarget::kCopyProcess)
                                         : swaptarget::colour(-t - (swaptarget::kColorLimit + 1));
  };
  auto present = [&](int16_t t) {
    return t == swaptarget::kCopyAlpha ? a != 0 : withCode(copiedCode(t)) != nullptr;
  };
  // 2. Rows that copy a channel the source has, though their own channel is missing.
  for (const SpotRow& row : rows) {
    const int16_t code = swaptarget::colour(row.colour);
    if (!isCopy(row.target) || recordHandle(row.colour) == nullptr || withCode(code) ||
        !present(row.target))
      continue;
    sources.push_back({code, row.target, recordHandle(row.colour), -1, false});
  }
  for (int p = 0; p < n; ++p) {
    const int16_t t = processTarget[p];
    if (isCopy(t) && withCode(static_cast<int16_t>(p)) == nullptr && present(t))
      sources.push_back({static_cast<int16_t>(p), t, nullptr, -1, false});
  }

  // 3. What the output needs.
  const int16_t at = owner_->alphaTarget;
  bool changes = alphaActs() || (invertAlpha != 0 && a != 0 && at != swaptarget::kRemove);
  for (const Source& s : sources) changes = changes || s.target != s.code;
  if (!changes) return false;
  auto spotColour = [&](int k) {
    HostCustomColor d{};
    const HostCustomColorHandle h = recordHandle(k);
    return h != nullptr && sAICustomColor->GetCustomColor(h, &d) == 0 &&
           (d.flags & kSpotOrRegistration) != 0;
  };
  std::array<int, 4> count{0, 0, 0, 0};
  std::vector<HostCustomColorHandle> spots;
  auto addSpot = [&](HostCustomColorHandle h) {
    if (h != nullptr && std::find(spots.begin(), spots.end(), h) == spots.end()) spots.push_back(h);
  };
  for (const Source& s : sources) {
    if (s.code == 8) {
      addSpot(s.handle);
      continue;
    }
    const int16_t t = isCopy(s.target) ? s.code : s.target;
    if (t == swaptarget::kProcessEquivalent) {
      for (int p = 0; p < n; ++p)
        if (isChannel(processTarget[p])) ++count[static_cast<size_t>(processTarget[p])];
    } else if (isChannel(t)) {
      ++count[static_cast<size_t>(t)];
    } else if (isColourCode(t)) {
      const int k = -1 - t;
      if (spotColour(k)) addSpot(recordHandle(k));
      else if (static_cast<size_t>(k) < colours.size())
        for (int& c : count) ++c;
    }
  }
  if (rgb_ && (count[0] != 0 || count[1] != 0 || count[2] != 0))
    for (int& c : count) ++c;

  // 4.
  int processOutputs = 0;
  for (int p = 0; p < n; ++p) processOutputs += count[static_cast<size_t>(p)] != 0 ? 1 : 0;
  const int m = static_cast<int>(spots.size()) + processOutputs;
  if (m == 0) {
    sAIArt->DisposeArt(raster);
    raster = nullptr;
    return true;
  }

  // 5. The new image.
  const bool outAlpha = a != 0 || alphaActs();
  const int32_t oa = outAlpha ? 1 : 0;
  const bool model = m == n && spots.empty();
  HostRasterRecord out = info;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(
      (model ? (rgb_ ? hostraster::kRGB : hostraster::kCMYK) : hostraster::kNChannel) |
      (outAlpha ? hostraster::kAlpha : 0));
  out.bitsPerPixel = static_cast<int16_t>(8 * (m + oa));
  out.byteWidth = widthOf(info) * (m + oa);
  out.originalColorSpace = -1;
  if (m + oa > 8) return false;
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return false;

  // 6. Process outputs in channel order, spot outputs as the transfer meets them.
  const int16_t family = rgb_ ? hostraster::kRGB : hostraster::kCMYK;
  std::array<int32_t, 4> processOut{-1, -1, -1, -1};
  std::vector<HostColorant> colorants;
  const bool all = count[0] && count[1] && count[2] && count[3];
  for (int p = 0; p < n; ++p)
    if (all || count[static_cast<size_t>(p)] != 0) {
      processOut[static_cast<size_t>(p)] = static_cast<int32_t>(colorants.size());
      colorants.push_back({family, static_cast<int16_t>(p), nullptr});
    }
  auto spotOutput = [&](HostCustomColorHandle h) -> int32_t {
    if (h == nullptr) return -1;
    for (size_t i = static_cast<size_t>(processOutputs); i < colorants.size(); ++i)
      if (colorants[i].custom == h) return static_cast<int32_t>(i);
    colorants.push_back({0, -1, h});
    return static_cast<int32_t>(colorants.size()) - 1;
  };

  // 7. Transfer, source by source.
  // The transfers are gathered as steps and run over the tiles in one pass at the end.
  std::array<bool, 8> written{};
  std::vector<ChannelStep> steps;
  const int32_t sourceChannels = channelsOf(info);
  auto into = [&](int32_t from, int32_t output, bool light, double factor, bool invert) {
    if (from < 0 || from >= sourceChannels || output < 0 || output >= m) return;
    bool& w = written[static_cast<size_t>(output)];
    steps.push_back(transferStep(from, oa + output, w, light, factor, invert));
    w = true;
  };
  auto fillOutput = [&](int32_t output, uint8_t value) {
    if (output < 0 || output >= m) return;
    steps.push_back(fillStep(oa + output, value));
    written[static_cast<size_t>(output)] = true;
  };
  auto viaProcessRows = [&](int32_t from, const std::array<double, 4>& f, bool invert) {
    for (int p = 0; p < n; ++p) {
      const int16_t q = processTarget[p];
      if (isChannel(q))
        into(from, processOut[static_cast<size_t>(q)], rgb_, f[static_cast<size_t>(p)], invert);
    }
  };
  auto colourOf = [&](const Source& s, HostColor& c) {
    HostCustomColor d{};
    const HostCustomColorHandle h = s.handle;
    if (h != nullptr)
      return sAICustomColor->GetCustomColor(h, &d) == 0 &&
             qxadjust::tintColorToProcess(d, 0.0, c, owner_->context().documentColorModel);
    const int k = -1 - s.code;
    if (!isColourCode(s.code) || static_cast<size_t>(k) >= colours.size()) return false;
    c = colours[static_cast<size_t>(k)].color;
    return true;
  };
  for (const Source& s : sources) {
    const int32_t from = s.channel >= 0 ? s.channel + a : -1;
    // Ink destinations read light channels inverted; light destinations (the RGB
    // document's process channels) read them as they are.
    const bool inkFromLight = s.light;
    const bool processFromLight = s.light && !rgb_;
    const int16_t t = s.target;
    if (s.code == 8) {
      into(from, spotOutput(s.handle), false, -1.0, inkFromLight);
    } else if (t == swaptarget::kRemove) {
      continue;
    } else if (isChannel(t)) {
      if (isChannel(s.code)) {
        if (rgb_ && s.light && s.code == 3 && t == 3)
          for (int p = 0; p < 3; ++p)
            into(from, processOut[static_cast<size_t>(p)], true, -1.0, false);
        else into(from, processOut[static_cast<size_t>(t)], rgb_, -1.0, processFromLight);
      } else {
        for (int p = 0; p < n; ++p)
          into(from, processOut[static_cast<size_t>(p)], rgb_, p == t ? 1.0 : 0.0, false);
      }
    } else if (t == swaptarget::kProcessEquivalent) {
      HostColor c{};
      std::array<double, 4> f{};
      if (colourOf(s, c) && processFactors(c, rgb_, f)) viaProcessRows(from, f, processFromLight);
    } else if (isCopy(t)) {
      const int32_t output =
          isChannel(s.code) ? processOut[static_cast<size_t>(s.code)] : spotOutput(s.handle);
      const bool inkOutput = !isChannel(s.code) || !rgb_;
      if (t == swaptarget::kCopyAlpha) {
        if (a != 0) into(0, output, false, -1.0, false);
        else fillOutput(output, 255);
      } else if (const Source* copied = withCode(copiedCode(t))) {
        into(copied->channel + a, output, false, -1.0, copied->light && inkOutput);
      } else if (output >= 0 && output < m && !written[static_cast<size_t>(output)]) {
        fillOutput(output, 0);
      }
    } else if (isColourCode(t)) {
      const int k = -1 - t;
      if (spotColour(k)) {
        into(from, spotOutput(recordHandle(k)), false, -1.0, inkFromLight);
      } else if (static_cast<size_t>(k) < colours.size()) {
        std::array<double, 4> f{};
        if (processFactors(colours[static_cast<size_t>(k)].color, rgb_, f))
          viaProcessRows(from, f, processFromLight);
      }
    }
  }
  // Spot colours counted but never met still get their channel.
  for (HostCustomColorHandle h : spots) spotOutput(h);

  // 8. The N-channel image's inks.
  if (!model) {
    HostColorSpaceRef space = nullptr;
    if (static_cast<int>(colorants.size()) != m ||
        sHuefinderColorSpace->NewNChannelSpace(colorants.data(), m, outAlpha ? 1 : 0, &space) !=
            0 ||
        sAIRaster->SetRasterColorSpace(made, space) != 0) {
      sAIArt->DisposeArt(made);
      return false;
    }
  }

  // 9. The alpha.
  if (outAlpha) {
    const bool inv = invertAlpha != 0;
    if (at == swaptarget::kRemove) {
      steps.push_back(a != 0 ? copyStep(0, 0, false) : fillStep(0, 255));
    } else if (!alphaActs() || at == swaptarget::kCopyAlpha) {
      steps.push_back(a != 0 ? copyStep(0, 0, inv) : fillStep(0, inv ? 0 : 255));
    } else if (const Source* copied = withCode(copiedCode(at))) {
      steps.push_back(copyStep(copied->channel + a, 0, inv));
    } else {
      steps.push_back(fillStep(0, inv ? 255 : 0));
    }
  }
  if (!steps.empty() && !runChannelSteps(raster, made, steps)) {
    sAIArt->DisposeArt(made);
    return false;
  }

  // 10, 11.
  replaceRaster(raster, made);
  if (outAlpha && at == swaptarget::kRemove) {
    if (HostArtHandle flat = flattenRasterAlpha(raster, out)) {
      sAIArt->DisposeArt(raster);
      raster = flat;
    }
  }
  return true;
}

HostArtHandle SSwapChannelsAdjuster::addRasterOverlays(HostArtHandle raster,
                                                       const HostRasterRecord& info) {
  const int32_t a = hasAlpha(info) ? 1 : 0;
  HostArtHandle group = nullptr;
  for (const SpotRow& row : owner_->spotRows()) {
    HostArtHandle overlay = nullptr;
    HostRasterRecord grey{};
    bool written = false;
    auto contribute = [&](int32_t channel) {
      if (overlay == nullptr) {
        HostColor colour{};
        if (!overlayColour(row.colour, colour)) return;
        if (group == nullptr &&
            (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, raster, &group) != 0 ||
             group == nullptr)) {
          group = nullptr;
          return;
        }
        grey = info;
        grey.flags = 0;
        grey.colorSpace =
            static_cast<int16_t>(hostraster::kGrey | (a != 0 ? hostraster::kAlpha : 0));
        grey.bitsPerPixel = static_cast<int16_t>(8 * (1 + a));
        grey.byteWidth = widthOf(info) * (1 + a);
        grey.originalColorSpace = -1;
        HostArtHandle made = nullptr;
        if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &made) != 0 ||
            made == nullptr)
          return;
        if (sAIRaster->SetRasterInfo(made, &grey) != 0) {
          sAIArt->DisposeArt(made);
          return;
        }
        HostRealMatrix matrix{};
        if (sAIRaster->GetRasterMatrix(raster, &matrix) == 0)
          sAIRaster->SetRasterMatrix(made, &matrix);
        HostPathStyle style{};
        sAIPathStyle->GetPathStyle(made, &style, nullptr);
        style.fillPaint = 1;
        style.strokePaint = 0;
        style.fill.color = colour;
        style.fill.overprint = overprintOverlays != 0 ? 1 : 0;
        sAIPathStyle->SetPathStyle(made, &style);
        if (overprintOverlays == 0 && sHuefinderBlendStyle != nullptr)
          sHuefinderBlendStyle->SetBlendingMode(made, rgb_ ? 1 : 8);
        if (a != 0) copyRasterChannelInto(raster, made, 0, 0, false);
        overlay = made;
      }
      accumulateSpotOverlay(raster, overlay, channel + a, a, written);
    };
    // Process rows whose ink follows this colour, then the colour's own copy of a channel.
    for (int k = 0; k < channelCount(); ++k)
      if (owner_->processTarget[k] == swaptarget::colour(row.colour)) contribute(k);
    if (row.target >= swaptarget::kCopyProcess && row.target < swaptarget::kCopyProcess + 4)
      contribute(row.target - swaptarget::kCopyProcess);
  }
  return group;
}

// ---------------------------------------------------------------- colourised grey images

std::array<uint8_t, 256> colouriseTable(bool light, double value) {
  const double v = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[static_cast<size_t>(i)] =
        static_cast<uint8_t>(light ? 255 - static_cast<int>(std::floor((255 - i) * (1 - v)))
                                   : static_cast<int>(std::floor((255 - i) * v)));
  return table;
}

bool fillOneBitRaster(HostArtHandle raster, const HostRasterRecord& info, uint8_t value) {
  const int32_t width = widthOf(info), height = heightOf(info);
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(qxadjust::kRasterTilePixels, 0));
  if (buffer == nullptr || info.bitsPerPixel != 1 || sAIRaster == nullptr) return false;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top, rowBytes = (w + 7) / 8;
    const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile tile{buffer, into, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    std::memset(buffer, value, static_cast<size_t>(rowBytes) * static_cast<size_t>(h));
    if (sAIRaster->SetRasterTile(raster, &art, &tile, &into) == 0) any = true;
  }
  return any;
}

HostArtHandle expandOneBitRaster(HostArtHandle raster, const HostRasterRecord& info) {
  if (info.bitsPerPixel != 1 || sAIRaster == nullptr) return nullptr;
  const bool mask = (info.flags & hostraster::kClearBitsTransparent) != 0;
  const bool inverted = (info.flags & kInvertedBits) != 0;
  const int32_t width = widthOf(info), height = heightOf(info);
  HostRasterRecord out = info;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(hostraster::kGrey | (mask ? hostraster::kAlpha : 0));
  out.bitsPerPixel = mask ? 16 : 8;
  out.byteWidth = width * (mask ? 2 : 1);
  out.originalColorSpace = -1;
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(2 * qxadjust::kRasterTilePixels, 0));
  if (buffer == nullptr) return nullptr;
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return nullptr;
  uint8_t* bits = buffer;
  uint8_t* bytes = buffer + qxadjust::kRasterTilePixels;
  const int32_t a = mask ? 1 : 0;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top, rowBytes = (w + 7) / 8;
    const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile packed{bits, into, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    if (sAIRaster->GetRasterTile(raster, &art, &packed, &into) != 0) continue;
    auto black = [&](int32_t x, int32_t y) {
      const bool set = (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
      return set != inverted;
    };
    HostTile plane{bytes, into, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    for (int32_t channel = 0; channel <= a; ++channel) {
      const bool alpha = mask && channel == 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) bytes[y * w + x] = black(x, y) == alpha ? 255 : 0;
      const HostSlice to{t.top, t.left, t.bottom, t.right, channel, channel + 1};
      sAIRaster->SetRasterTile(made, &to, &plane, &into);
    }
  }
  takePlace(raster, made);
  return made;
}

HostArtHandle colourisedCopy(HostArtHandle raster, const HostRasterRecord& info,
                             const HostColor& colour) {
  int16_t space = 0;
  std::array<double, 4> value{1, 1, 1, 1};
  int32_t count = 1;
  bool light = false;
  if (colour.kind == colorkind::kThree) {
    space = hostraster::kRGB, count = 3, light = true;
    value = {colour.c.three.red, colour.c.three.green, colour.c.three.blue, 0};
  } else if (colour.kind == colorkind::kFour) {
    space = hostraster::kCMYK, count = 4;
    value = {colour.c.four.cyan, colour.c.four.magenta, colour.c.four.yellow, colour.c.four.black};
  } else if (colour.kind == colorkind::kCustom && colour.c.custom.color != nullptr) {
    space = hostraster::kNChannel;
  } else {
    return nullptr;
  }
  HostArtHandle source = raster, widened = nullptr;
  HostRasterRecord src = info;
  if (info.bitsPerPixel == 1) {
    widened = expandOneBitRaster(raster, info);
    if (widened == nullptr || !rasterInfo(widened, src)) {
      if (widened != nullptr) sAIArt->DisposeArt(widened);
      return nullptr;
    }
    source = widened;
  }
  const int32_t a = hasAlpha(src) ? 1 : 0;
  HostRasterRecord out = src;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(space | (a != 0 ? hostraster::kAlpha : 0));
  out.bitsPerPixel = static_cast<int16_t>(8 * (count + a));
  out.byteWidth = widthOf(src) * (count + a);
  out.originalColorSpace = -1;
  HostArtHandle made = newRasterAbove(raster, out);
  bool ok = made != nullptr;
  if (ok && space == hostraster::kNChannel) {
    const HostColorant ink{0, -1, colour.c.custom.color};
    HostColorSpaceRef inks = nullptr;
    ok = sHuefinderColorSpace != nullptr &&
         sHuefinderColorSpace->NewNChannelSpace(&ink, 1, a, &inks) == 0 &&
         sAIRaster->SetRasterColorSpace(made, inks) == 0;
  }
  for (int32_t c = 0; ok && c < count; ++c) {
    // A custom colour's channel holds its ink: the grey's light turned over.
    const std::array<uint8_t, 256> table = colouriseTable(light, value[static_cast<size_t>(c)]);
    ok = eachTilePair(source, made, a, c + a, false, false,
                      [&table](uint8_t* s, uint8_t* d, size_t n) {
                        for (size_t i = 0; i < n; ++i) d[i] = table[s[i]];
                      });
  }
  if (ok && a != 0) ok = copyRasterChannelInto(source, made, 0, 0, false);
  if (widened != nullptr) sAIArt->DisposeArt(widened);
  if (!ok) {
    if (made != nullptr) sAIArt->DisposeArt(made);
    return nullptr;
  }
  takePlace(raster, made);
  return made;
}

bool colouriseGreyRaster(HostArtHandle& raster, const HostRasterRecord& info,
                         const HostColor& colour) {
  HostArtHandle made = colourisedCopy(raster, info, colour);
  if (made == nullptr) return false;
  sAIArt->DisposeArt(raster);
  raster = made;
  return true;
}

bool SSwapChannelsAdjuster::adjustColorizedGrey(HostArtHandle& raster, const HostRasterRecord& info,
                                                HostPathStyle& style) {
  const HostColor fill = style.fill.color;
  const bool greyAlpha = info.colorSpace == (hostraster::kGrey | hostraster::kAlpha);
  auto setFill = [&](const HostColor& c) {
    style.fill.color = c;
    return sAIPathStyle->SetPathStyle(raster, &style) == 0;
  };
  HostCustomColor definition{};
  if (fill.kind == colorkind::kCustom && sAICustomColor != nullptr &&
      sAICustomColor->GetCustomColor(fill.c.custom.color, &definition) == 0 &&
      (definition.flags & kSpotOrRegistration) != 0) {
    // 1. A spot colour: rows that copy its channel need it as a channel of its own.
    const std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
    bool copied = false;
    for (size_t k = 0; k < colours.size(); ++k) {
      if (colours[k].customColor != fill.c.custom.color) continue;
      const int16_t code = swaptarget::copyOfColour(static_cast<int>(k));
      for (const SpotRow& row : owner_->spotRows()) copied = copied || row.target == code;
      for (int p = 0; planNeeded && p < channelCount(); ++p)
        copied = copied || owner_->processTarget[p] == code;
    }
    if (canRebuild() && (alphaActs() || copied))
      return processAgain(raster, colourisedCopy(raster, info, fill));
    HostColor c = fill;
    if (!adjustColor(c)) return adjustAlpha(raster, info);
    if (c.kind == colorkind::kNone) {
      sAIArt->DisposeArt(raster);
      raster = nullptr;
      return true;
    }
    if (c.kind == colorkind::kCustom || !greyAlpha) {
      const bool set = setFill(c);
      return adjustAlpha(raster, info) || set;
    }
    return colouriseGreyRaster(raster, info, c);
  }
  // 2. A process colour.
  if (canRebuild() && (spotWork || alphaActs())) {
    HostColor c = fill;
    std::array<double, 4> f{};
    if (processFactors(c, rgb_, f)) {
      if (rgb_) c.kind = colorkind::kThree, c.c.three = {f[0], f[1], f[2]};
      else c.kind = colorkind::kFour, c.c.four = {f[0], f[1], f[2], f[3]};
      return processAgain(raster, colourisedCopy(raster, info, c));
    }
  }
  HostColor c = fill;
  const bool set = adjustColor(c) && setFill(c);
  return adjustAlpha(raster, info) || set;
}

}  // namespace huefinder
