// The steps of Swap Channels' image rebuild: inventory of the source's channels, the
// output's accounting, and the channel program gathered source by source.
#include "SwapRebuildSteps.h"

#include <algorithm>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace huefinder::swaprebuild {

using namespace swapraster;

namespace {

// The code of a source channel that holds a spot colour no row names.
constexpr int16_t kSpotCode = 8;

// Row codes lie in separate ranges: 0 to 3 are process channels, -1 down to -kColorLimit are
// colours, and the values beyond on both sides are copies. kSpotCode fits none of them and has to
// be tested by itself.
bool isChannel(int16_t t) { return t >= 0 && t <= 3; }
bool isColourCode(int16_t t) { return t < 0 && t >= -swaptarget::kColorLimit; }
bool isCopy(int16_t t) {
  return t >= swaptarget::kCopyProcess || t <= -(swaptarget::kColorLimit + 1);
}

// Black and Gray share code 3, so a grey channel follows the Black row. Codes 0 to 2 are shared by
// the CMYK and RGB names, so a code has to be read together with its family.
constexpr ProcessName kProcessNames[] = {
    {u"Cyan", 0, hostraster::kCMYK},   {u"Magenta", 1, hostraster::kCMYK},
    {u"Yellow", 2, hostraster::kCMYK}, {u"Black", 3, hostraster::kCMYK},
    {u"Red", 0, hostraster::kRGB},     {u"Green", 1, hostraster::kRGB},
    {u"Blue", 2, hostraster::kRGB},    {u"Gray", 3, hostraster::kGrey}};

// The channel a copy code copies: 1034 the alpha, 1024 + c process channel c, -(1025 + k)
// the row of colour k.
int16_t copiedCode(int16_t t) {
  // For example -1027 gives colour 2, the same code as that colour's row. The alpha's 1034 comes
  // out as 10, which no source carries, so callers test for kCopyAlpha first.
  return t >= swaptarget::kCopyProcess ? static_cast<int16_t>(t - swaptarget::kCopyProcess)
                                       : swaptarget::colour(-t - (swaptarget::kColorLimit + 1));
}

}  // namespace

// The match is exact. The pointer refers to the static table and stays valid; null means the name
// has to be a custom colour.
const ProcessName* processName(const std::u16string& name) {
  for (const ProcessName& p : kProcessNames)
    if (name == p.name) return &p;
  return nullptr;
}

// Grey counts as ink: 0.25 becomes 0.75 in each RGB channel or 0.25 black in CMYK. A colour of the
// other model is not converted and gives false.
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

// The colours, rows and process targets are views of the owner's data, not copies, so the owner
// must outlive the rebuild and must not resize them meanwhile.
Rebuild::Rebuild(SSwapChannelsAdjuster& adjuster, bool alphaActs, const HostRasterRecord& info)
    : owner_(adjuster.owner()),
      colours_(owner_.colours()),
      rows_(owner_.spotRows()),
      processTarget_(owner_.processTarget),
      rgb_(adjuster.rgb()),
      n_(adjuster.channelCount()),
      a_(hasAlpha(info) ? 1 : 0),
      alphaTarget_(owner_.alphaTarget),
      invertAlpha_(adjuster.invertAlpha != 0),
      alphaActs_(alphaActs),
      sourceChannels_(channelsOf(info)) {}

// ---- Shared lookups

HostCustomColorHandle Rebuild::recordHandle(int k) const {
  return k >= 0 && static_cast<size_t>(k) < colours_.size()
             ? colours_[static_cast<size_t>(k)].customColor
             : nullptr;
}

// Entries added for copies have channel -1 and are passed over, so a copy finds just channels that
// have pixels in the source.
const Source* Rebuild::withCode(int16_t code) const {
  for (const Source& s : sources_)
    if (s.code == code && s.channel >= 0) return &s;
  return nullptr;
}

bool Rebuild::present(int16_t t) const {
  return t == swaptarget::kCopyAlpha ? a_ != 0 : withCode(copiedCode(t)) != nullptr;
}

// A missing handle or a failed lookup counts as not a spot, and the colour is then treated by its
// process factors.
bool Rebuild::spotColour(int k) const {
  HostCustomColor d{};
  const HostCustomColorHandle h = recordHandle(k);
  return h != nullptr && sAICustomColor->GetCustomColor(h, &d) == 0 &&
         (d.flags & kSpotOrRegistration) != 0;
}

// Several sources can lead to one spot colour; keeping each handle once gives them a single shared
// output.
void Rebuild::addSpot(HostCustomColorHandle h) {
  if (h != nullptr && std::find(spots_.begin(), spots_.end(), h) == spots_.end())
    spots_.push_back(h);
}

// ---- Steps 1-2: the sources

bool Rebuild::takeInventory(HostArtHandle raster) {
  std::vector<std::u16string> names;
  if (!colorantNames(raster, names)) return false;
  for (size_t s = 0; s < names.size(); ++s) {
    // Code and target start equal, so a spot colour without a row counts as unchanged. The channel
    // number leaves out the alpha, which is added when the transfer reads pixels.
    Source src{kSpotCode, kSpotCode, nullptr, static_cast<int32_t>(s), false};
    if (const ProcessName* p = processName(names[s])) {
      src.code = p->code;
      src.target = processTarget_[p->code];
      // An RGB channel in a document of another model is not marked as light and is transferred as
      // ink.
      src.light = p->family == hostraster::kGrey || (p->family == hostraster::kRGB && rgb_);
    } else {
      src.handle = customColorNamed(names[s]);
      if (src.handle == nullptr) return false;  // a colorant this document does not know
      for (const SpotRow& row : rows_)
        if (recordHandle(row.colour) == src.handle) {
          src.code = swaptarget::colour(row.colour);
          src.target = row.target;
          break;
        }
    }
    sources_.push_back(src);
  }
  return true;
}

// Gives a row a source entry when its colour is not in the image but the channel it copies is.
// Without the entry the row would get no output. A row for colour 2 that copies process channel 0
// adds code -3 with target 1024 and channel -1.
void Rebuild::addCopiedSources() {
  for (const SpotRow& row : rows_) {
    const int16_t code = swaptarget::colour(row.colour);
    if (!isCopy(row.target) || recordHandle(row.colour) == nullptr || withCode(code) ||
        !present(row.target))
      continue;
    sources_.push_back({code, row.target, recordHandle(row.colour), -1, false});
  }
  for (int p = 0; p < n_; ++p) {
    const int16_t t = processTarget_[p];
    if (isCopy(t) && withCode(static_cast<int16_t>(p)) == nullptr && present(t))
      sources_.push_back({static_cast<int16_t>(p), t, nullptr, -1, false});
  }
}

// ---- Steps 3-5: the output's accounting

bool Rebuild::changes() const {
  // Inverting matters when there is an alpha that stays. Removing the alpha is not by itself a
  // change here.
  bool any = alphaActs_ || (invertAlpha_ && a_ != 0 && alphaTarget_ != swaptarget::kRemove);
  for (const Source& s : sources_) any = any || s.target != s.code;
  return any;
}

void Rebuild::countOutputs() {
  for (const Source& s : sources_) {
    if (s.code == kSpotCode) {
      addSpot(s.handle);
      continue;
    }
    // A copy replaces the content of its own channel, so it needs the output of its own code
    // rather than that of the channel it copies.
    const int16_t t = isCopy(s.target) ? s.code : s.target;
    if (t == swaptarget::kProcessEquivalent) {
      // The equivalent's parts follow the process rows, so the channels those rows point to are
      // counted, not the rows themselves.
      for (int p = 0; p < n_; ++p)
        if (isChannel(processTarget_[p])) ++count_[static_cast<size_t>(processTarget_[p])];
    } else if (isChannel(t)) {
      ++count_[static_cast<size_t>(t)];
    } else if (isColourCode(t)) {
      // Code -3 stands for colour 2. A spot colour needs one channel of its own, while a process
      // colour may put ink in any process channel, so the four counts all rise.
      const int k = -1 - t;
      if (spotColour(k)) addSpot(recordHandle(k));
      else if (static_cast<size_t>(k) < colours_.size())
        for (int& c : count_) ++c;
    }
  }
  // One used RGB channel brings in the other two.
  if (rgb_ && (count_[0] != 0 || count_[1] != 0 || count_[2] != 0))
    for (int& c : count_) ++c;

  processOutputs_ = 0;
  // In a CMYK image whose cyan goes to magenta, the counts are 0, 2, 1, 1: three process outputs
  // remain and the result needs an N-channel space.
  for (int p = 0; p < n_; ++p) processOutputs_ += count_[static_cast<size_t>(p)] != 0 ? 1 : 0;
  m_ = static_cast<int>(spots_.size()) + processOutputs_;
  outAlpha_ = a_ != 0 || alphaActs_;
  oa_ = outAlpha_ ? 1 : 0;
  // With the full set of process channels and no spots, the plain document model serves and no ink
  // list has to be set.
  model_ = m_ == n_ && spots_.empty();
}

HostRasterRecord Rebuild::outputRecord(const HostRasterRecord& info) const {
  HostRasterRecord out = info;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(
      (model_ ? (rgb_ ? hostraster::kRGB : hostraster::kCMYK) : hostraster::kNChannel) |
      (outAlpha_ ? hostraster::kAlpha : 0));
  out.bitsPerPixel = static_cast<int16_t>(8 * (m_ + oa_));
  out.byteWidth = widthOf(info) * (m_ + oa_);
  out.originalColorSpace = -1;
  return out;
}

// ---- Steps 6-8: the outputs and their inks

void Rebuild::assignProcessOutputs() {
  const int16_t family = rgb_ ? hostraster::kRGB : hostraster::kCMYK;
  const bool all = count_[0] && count_[1] && count_[2] && count_[3];
  for (int p = 0; p < n_; ++p)
    if (all || count_[static_cast<size_t>(p)] != 0) {
      // The index is the number of inks listed so far: counts 0, 2, 1, 1 give outputs -1, 0, 1, 2.
      // An unused channel keeps -1, which the transfer ignores.
      processOut_[static_cast<size_t>(p)] = static_cast<int32_t>(colorants_.size());
      colorants_.push_back({family, static_cast<int16_t>(p), nullptr});
    }
}

// The search starts after the process outputs, so they must be assigned first. A new ink takes the
// next free index, which makes the order that of first use; a null handle gives -1 and adds
// nothing.
int32_t Rebuild::spotOutput(HostCustomColorHandle h) {
  if (h == nullptr) return -1;
  for (size_t i = static_cast<size_t>(processOutputs_); i < colorants_.size(); ++i)
    if (colorants_[i].custom == h) return static_cast<int32_t>(i);
  colorants_.push_back({0, -1, h});
  return static_cast<int32_t>(colorants_.size()) - 1;
}

bool Rebuild::setInks(HostArtHandle made) const {
  if (model_) return true;
  HostColorSpaceRef space = nullptr;
  // A list of another length than the counted outputs would not match the new image's record.
  return static_cast<int>(colorants_.size()) == m_ &&
         sHuefinderColorSpace->NewNChannelSpace(colorants_.data(), m_, oa_, &space) == 0 &&
         sAIRaster->SetRasterColorSpace(made, space) == 0;
}

// ---- Steps 7 and 9: the channel program

void Rebuild::into(int32_t from, int32_t output, bool light, double factor, bool invert) {
  // Entries without pixels and channels without an output arrive here as -1 and are dropped, so
  // callers need not test for them.
  if (from < 0 || from >= sourceChannels_ || output < 0 || output >= m_) return;
  bool& w = written_[static_cast<size_t>(output)];
  // The step is told whether an earlier one wrote this output, so the flag has to be read before
  // it is set below.
  steps_.push_back(transferStep(from, oa_ + output, w, light, factor, invert));
  w = true;
}

void Rebuild::fillOutput(int32_t output, uint8_t value) {
  if (output < 0 || output >= m_) return;
  steps_.push_back(fillStep(oa_ + output, value));
  written_[static_cast<size_t>(output)] = true;
}

// Each factor goes where its process row points. With cyan and magenta both sent to magenta and
// factors 0.2 and 0.6, the magenta output gets two steps, one for each; rows that do not lead to a
// channel drop their part.
void Rebuild::viaProcessRows(int32_t from, const std::array<double, 4>& f, bool invert) {
  for (int p = 0; p < n_; ++p) {
    const int16_t q = processTarget_[p];
    if (isChannel(q))
      into(from, processOut_[static_cast<size_t>(q)], rgb_, f[static_cast<size_t>(p)], invert);
  }
}

// With a handle, the colour comes from the document's definition, converted to its process model;
// otherwise the code selects the row's record. False means there is no colour to spread.
bool Rebuild::colourOf(const Source& s, HostColor& c) const {
  HostCustomColor d{};
  const HostCustomColorHandle h = s.handle;
  if (h != nullptr)
    return sAICustomColor->GetCustomColor(h, &d) == 0 &&
           qxadjust::tintColorToProcess(d, 0.0, c, owner_.context().documentColorModel);
  const int k = -1 - s.code;
  if (!isColourCode(s.code) || static_cast<size_t>(k) >= colours_.size()) return false;
  c = colours_[static_cast<size_t>(k)].color;
  return true;
}

void Rebuild::gatherTransfers() {
  for (const Source& s : sources_) transferSource(s);
  // Adds the inks that no transfer asked for, so the list reaches the counted length that setInks
  // demands.
  for (HostCustomColorHandle h : spots_) spotOutput(h);
}

// Turns one source into its steps. The tests run from the special codes to the general ranges, and
// outputs that were not counted fall away in the transfer.
void Rebuild::transferSource(const Source& s) {
  const int32_t from = s.channel >= 0 ? s.channel + a_ : -1;
  // Ink destinations read light channels inverted; light destinations (the RGB
  // document's process channels) read them as they are.
  const bool inkFromLight = s.light;
  const bool processFromLight = s.light && !rgb_;
  const int16_t t = s.target;
  if (s.code == kSpotCode) {
    into(from, spotOutput(s.handle), false, -1.0, inkFromLight);
  } else if (t == swaptarget::kRemove) {
    return;
  } else if (isChannel(t)) {
    if (isChannel(s.code)) {
      // A grey channel in an RGB document that stays on its row fills the three outputs with the
      // same light, so it still looks grey.
      if (rgb_ && s.light && s.code == 3 && t == 3)
        for (int p = 0; p < 3; ++p)
          into(from, processOut_[static_cast<size_t>(p)], true, -1.0, false);
      else into(from, processOut_[static_cast<size_t>(t)], rgb_, -1.0, processFromLight);
    } else {
      // A spot sent to a process channel takes part in the existing process outputs, with factor 1
      // on the target and 0 on the others.
      for (int p = 0; p < n_; ++p)
        into(from, processOut_[static_cast<size_t>(p)], rgb_, p == t ? 1.0 : 0.0, false);
    }
  } else if (t == swaptarget::kProcessEquivalent) {
    HostColor c{};
    std::array<double, 4> f{};
    if (colourOf(s, c) && processFactors(c, rgb_, f)) viaProcessRows(from, f, processFromLight);
  } else if (isCopy(t)) {
    transferCopy(s);
  } else if (isColourCode(t)) {
    const int k = -1 - t;
    if (spotColour(k)) {
      into(from, spotOutput(recordHandle(k)), false, -1.0, inkFromLight);
    } else if (static_cast<size_t>(k) < colours_.size()) {
      std::array<double, 4> f{};
      if (processFactors(colours_[static_cast<size_t>(k)].color, rgb_, f))
        viaProcessRows(from, f, processFromLight);
    }
  }
}

// A source whose row copies another channel (or the alpha) into its own output.
void Rebuild::transferCopy(const Source& s) {
  const int16_t t = s.target;
  const int32_t output =
      isChannel(s.code) ? processOut_[static_cast<size_t>(s.code)] : spotOutput(s.handle);
  // Light is inverted when it is copied into an ink output: grey 255 becomes ink 0. RGB process
  // outputs hold light themselves and take it unchanged.
  const bool inkOutput = !isChannel(s.code) || !rgb_;
  if (t == swaptarget::kCopyAlpha) {
    // The alpha is channel 0 of the source. An image without one counts as opaque, hence 255
    // below.
    if (a_ != 0) into(0, output, false, -1.0, false);
    else fillOutput(output, 255);
  } else if (const Source* copied = withCode(copiedCode(t))) {
    // The copied channel is read from the source image, so what its own row does to it makes no
    // difference here.
    into(copied->channel + a_, output, false, -1.0, copied->light && inkOutput);
  } else if (output >= 0 && output < m_ && !written_[static_cast<size_t>(output)]) {
    // Nothing is left to copy, so the output is emptied, unless another source has already written
    // to it.
    fillOutput(output, 0);
  }
}

// Fills channel 0 of the output. A removed alpha is copied without inversion because rebuildRaster
// flattens it afterwards.
void Rebuild::gatherAlpha() {
  if (!outAlpha_) return;
  const int16_t at = alphaTarget_;
  const bool inv = invertAlpha_;
  if (at == swaptarget::kRemove) {
    steps_.push_back(a_ != 0 ? copyStep(0, 0, false) : fillStep(0, 255));
  } else if (!alphaActs_ || at == swaptarget::kCopyAlpha) {
    // An unchanged alpha and one that copies itself come to the same thing. Without a source alpha
    // the image counts as opaque: 255, or 0 when inverted.
    steps_.push_back(a_ != 0 ? copyStep(0, 0, inv) : fillStep(0, inv ? 0 : 255));
  } else if (const Source* copied = withCode(copiedCode(at))) {
    steps_.push_back(copyStep(copied->channel + a_, 0, inv));
  } else {
    // A channel the source lacks reads as 0, which inversion turns into 255.
    steps_.push_back(fillStep(0, inv ? 255 : 0));
  }
}

}  // namespace huefinder::swaprebuild
