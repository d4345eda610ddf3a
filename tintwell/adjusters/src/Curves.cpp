/*
 * Holds a tone curve for each channel, either as control points (mode 1) or as a 256-entry map
 * (mode 0), turns it into lookup tables, and carries it to and from dictionaries, actions, streams
 * and settings files. In mode 1 the points are the source and validateParameters rebuilds maps
 * from them; in mode 0 the maps stand as they are. sampleChannel, channelIsIdentity and fillTables
 * read only workMaps, so beginGo has to fill it first. Alpha has its own slot, while composite,
 * process and spot channels form one run, so readers and writers handle alpha apart.
 */
#include "tintwell/adjusters/Curves.h"

#include <algorithm>
#include <cstring>

#include "AdjusterText.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "tintwell/adjusters/CurveBlocks.h"

namespace tintwell {

namespace {

using tonechannel::kAlpha;
using tonechannel::kComposite;
using tonechannel::kStandard;

const AdjusterName& names() { return adjusterName(EffectIndex::Curves); }

constexpr uint32_t kModeKey = hostActionCode("mode");
// The stream's process section always holds channels 1 to 5.
constexpr int32_t kStreamChannels = 5;
// The action palette's names of the two modes; the mode key's own shown name is empty.
constexpr const char* kPointModeName = "Curves";
constexpr const char* kPencilModeName = "Arbitrary Map";

}  // namespace

// Forces the inputs to rise by at least 4 from point to point and to stay within 0 to 255. Outputs
// are left alone. Inputs 10, 12, 300 become 10, 14, 255: the second is raised to 10 + 4, the third
// is cut to its upper bound.
void normalizeCurvePoints(CurveRecord& curve) {
  if (curve.count < 2) {
    curve = CurveRecord::identity();
    return;
  }
  if (curve.count > CurveRecord::kMaxPoints) curve.count = CurveRecord::kMaxPoints;
  const int count = curve.count;
  auto& in = curve.points;
  // The upper bound leaves room for the points still to come, 4 levels each: with 3 points the
  // first may reach 247, the second 251 and the last 255. As each point obeys its bound, low
  // cannot exceed high for the next one.
  in[0][0] = std::clamp<int16_t>(in[0][0], 0, static_cast<int16_t>(259 - 4 * count));
  for (int i = 1; i < count; ++i) {
    const int low = in[i - 1][0] + 4, high = 259 - 4 * (count - i);
    if (in[i][0] < low) in[i][0] = static_cast<int16_t>(low);
    else if (in[i][0] > high) in[i][0] = static_cast<int16_t>(high);
  }
}

SCurves::SCurves(AdjustContext& context) : SToneAdjustment(context) {}

void SCurves::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SCurves::getEffectName(char* name) { copyName(name, names().effectName); }
void SCurves::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SCurves::dialogLayoutId() { return names().dialogLayout; }

void SCurves::getSettingsFileFilter(std::string& filter, bool forLoading) {
  // Loading offers both formats, since readSettingsFile can switch mode by extension; saving
  // offers only the format of the current mode, which is what writeSettingsFile writes.
  if (forLoading || mode == 1) filter += "Curves (*.ACV):*.ACV:";
  if (forLoading || mode == 0) filter += "Map Settings (*.AMP):*.AMP:";
}

// The three arrays are resized together so that one channel index is valid in all of them.
// Channels that already exist keep their contents.
bool SCurves::resizeChannelStorage(int32_t count) {
  const auto n = static_cast<size_t>(count);
  curves.resize(n);
  maps.resize(n);
  workMaps.resize(n, identityMap());
  return true;
}

void SCurves::resetChannel(int32_t channel) {
  curves[static_cast<size_t>(channel)] = CurveRecord::identity();
  maps[static_cast<size_t>(channel)] = identityMap();
}

// Every call puts all channels back to identity, but mode and the spot channels are dropped only
// when defaults are reloaded or there are fewer than the standard channels.
void SCurves::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  if (reloadDefaults || channelCount < kStandard) {
    mode = 1;
    channelCount = 0;
    spotChannels.clear();
    static_cast<void>(resizeChannels(kStandard));
  }
  for (int32_t c = 0; c < channelCount; ++c) resetChannel(c);
}

// An options error returns before mode or any curve is touched. Mode 0 needs no pass over the
// channels, because any byte is a legal map entry.
int32_t SCurves::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  mode = std::clamp(mode, 0, 1);
  if (mode == 1)
    for (int32_t c = 0; c < channelCount; ++c) {
      normalizeCurvePoints(curves[static_cast<size_t>(c)]);
      buildCurveMap(curves[static_cast<size_t>(c)], maps[static_cast<size_t>(c)], false);
    }
  return 0;
}

int32_t SCurves::readDialog(AdjusterDialog dialog) { return readCommonOptionsFromDialog(dialog); }

// Fetches blocks by key, so dictionaries and action parameters share one reader. The block that is
// present decides the mode: "Crvs" wins over "Maps", and with neither the mode stays as it was and
// the result is that of the spot block, or 0.
int32_t SCurves::readCurveBlocks(
    const std::function<bool(const char*, qxartkit::PMemory&)>& fetch) {
  int32_t result = 0;
  qxartkit::PMemory block;
  // The spot block is read first because channelCount, used below as the number of records to
  // expect, is evaluated only afterwards.
  if (fetch("Spot", block)) result = readSpotBlock(block);
  if (fetch("Crvs", block)) {
    mode = 1;
    // The count is channelCount - 1 because alpha is not in this run; it comes from its own block
    // below.
    result = readCurvesACV(block, curves.data() + kComposite, channelCount - 1);
    if (fetch("CrvA", block)) result = readCurvesACV(block, curves.data() + kAlpha, 1);
  } else if (fetch("Maps", block)) {
    mode = 0;
    result = readCurveMapsAMP(block, maps.data() + kComposite, channelCount - 1);
    if (fetch("MapA", block)) result = readCurveMapsAMP(block, maps.data() + kAlpha, 1);
  }
  return result;
}

// Writes the blocks of the current mode only. The store and remove callbacks decide where they go;
// remove may be empty for a target that holds no earlier blocks.
int32_t SCurves::writeCurveBlocks(
    const std::function<void(const char*, const uint8_t*, size_t)>& store,
    const std::function<void(const char*)>& remove) {
  int32_t result = 0;
  size_t length = 0;
  // Gives false only when assembleBlock returns no bytes, which the caller turns into kNoBuffer. A
  // block whose result is not 0 is left unstored.
  auto put = [&](const char* key, auto write) {
    const uint8_t* bytes = assembleBlock(context(), length, result, write);
    if (bytes == nullptr) return false;
    if (result == 0) store(key, bytes, length);
    return true;
  };
  if (channelCount > kStandard &&
      !put("Spot", [&](qxartkit::QXTintwellFile& s) { return writeSpotBlock(s); }))
    return kNoBuffer;
  const int32_t rest = channelCount - 1;
  bool ok = true;
  if (mode == 1) {
    ok = put("Crvs", [&](qxartkit::QXTintwellFile& s) {
      return writeCurvesACV(s, curves.data() + kComposite, rest);
    });
    // The other mode's keys must go: readCurveBlocks prefers "Crvs", so one left over from mode 1
    // would hide maps written later in mode 0.
    if (remove) remove("Maps");
    ok = ok && put("CrvA", [&](qxartkit::QXTintwellFile& s) {
           return writeCurvesACV(s, curves.data() + kAlpha, 1);
         });
    if (remove) remove("MapA");
  } else {
    ok = put("Maps", [&](qxartkit::QXTintwellFile& s) {
      return writeCurveMapsAMP(s, maps.data() + kComposite, rest);
    });
    if (remove) remove("Crvs");
    ok = ok && put("MapA", [&](qxartkit::QXTintwellFile& s) {
           return writeCurveMapsAMP(s, maps.data() + kAlpha, 1);
         });
    if (remove) remove("CrvA");
  }
  return ok ? result : kNoBuffer;
}

int32_t SCurves::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  return readCurveBlocks([&](const char* key, qxartkit::PMemory& block) {
    return readBinaryEntry(context(), dictionary, key, block);
  });
}

int32_t SCurves::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  return writeCurveBlocks(
      [&](const char* key, const uint8_t* bytes, size_t length) {
        sAIDictionary->SetBinaryEntry(dictionary, sAIDictionary->Key(key), bytes, length);
      },
      [&](const char* key) { sAIDictionary->DeleteEntry(dictionary, sAIDictionary->Key(key)); });
}

// The mode key is not read here, since readCurveBlocks takes the mode from the block it finds. The
// common parameters are read even when a block fails, but the block's error is the one returned.
int32_t SCurves::readActionParams(HostActionParamValue value) {
  // A curve block that does not read whole is the step's error: its replay is refused.
  const int32_t blocks = readCurveBlocks([&](const char* key, qxartkit::PMemory& block) {
    return readBinaryActionParam(context(), value, actionKey(key), block);
  });
  const int32_t common = readCommonActionParams(options, value, context());
  return blocks != 0 ? blocks : common;
}

int32_t SCurves::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetEnumerated(value, kModeKey, mode == 1 ? kPointModeName : kPencilModeName,
                                  mode);
  // No remove callback is given, so the keys of the other mode are simply not written.
  const int32_t blocks = writeCurveBlocks(
      [&](const char* key, const uint8_t* bytes, size_t length) {
        sAIActionManager->SetRawData(value, actionKey(key), static_cast<uint32_t>(length), bytes);
      },
      nullptr);
  if (blocks == kNoBuffer) return kNoBuffer;
  return writeCommonActionParams(options, value, nullptr);
}

// Declares the keys that writeActionParams sets, each with the matching kind: raw data for blocks,
// enumerated for the mode. A new block key needs an entry here as well.
void SCurves::registerActionParams(HostActionParamType type) {
  for (const char* key : {"Crvs", "Maps", "Spot"})
    sAIActionManager->SetTypeKey(type, actionKey(key), "", kHostActionRawData, 0);
  sAIActionManager->SetTypeKey(type, kModeKey, "", kHostActionEnumerated, 1);
  for (const char* key : {"CrvA", "MapA"})
    sAIActionManager->SetTypeKey(type, actionKey(key), "", kHostActionRawData, 0);
  registerCommonActionParams(type, nullptr);
}

// The order is fixed, as readStream walks it the same way: common options, a two-byte mode flag,
// the five process records, an optional tagged spot part, then tagged alpha.
int32_t SCurves::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  const auto flag = static_cast<uint16_t>(mode == 1 ? 1 : 0);
  stream.write(&flag, sizeof flag);
  auto section = [&](int32_t first, int32_t n) {
    return mode == 1 ? writeCurvesACV(stream, curves.data() + first, n)
                     : writeCurveMapsAMP(stream, maps.data() + first, n);
  };
  int32_t result = section(kComposite, kStreamChannels);
  // The spot part appears only when there are spot channels. Its block comes before its curves,
  // which start at index kStandard.
  if (channelCount > kStandard) {
    stream.write(kSpotTag, 4);
    result = writeSpotBlock(stream);
    if (result == 0) result = section(kStandard, spotCount());
  }
  stream.write(kAlphaTag, 4);
  result = section(kAlpha, 1);
  return result;
}

int32_t SCurves::readStream(qxartkit::QXTintwellFile& stream) {
  if (const int32_t err = readCommonOptionsStream(options, stream); err != 0) return err;
  uint16_t flag = 0;
  // Only a flag of exactly 1 gives point mode; any other value, a short read or a failed stream
  // gives mode 0.
  mode = stream.status() && stream.readExact(&flag, sizeof flag) && flag == 1 ? 1 : 0;
  auto section = [&](int32_t first, int32_t n) {
    return mode == 1 ? readCurvesACV(stream, curves.data() + first, n)
                     : readCurveMapsAMP(stream, maps.data() + first, n);
  };
  // The smaller of the two counts keeps the reader within the channels that have storage.
  int32_t result = section(kComposite, (std::min)(kStreamChannels, channelCount - 1));
  if (expectStreamTag(stream, kSpotTag)) {
    result = readSpotBlock(stream);
    // The channel count is tested again after the spot block, because the records from kStandard
    // on exist only if there are spot channels.
    if (result == 0 && channelCount > kStandard) result = section(kStandard, spotCount());
  }
  if (expectStreamTag(stream, kAlphaTag)) return section(kAlpha, 1);
  return result;
}

// There is no blending: each step of an interpolation gets a copy of the start parameters.
int32_t SCurves::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  return sAIDictionary->Copy(message->outputParameters, message->startParameters);
}

// The extension picks the format: "AMP" in mode 0, any other in mode 1, and a null or empty one
// keeps the current mode. With fileChannel at alpha just that one record is read, otherwise all
// the others. On failure the earlier mode is put back.
int32_t SCurves::readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) {
  const int32_t before = mode;
  if (extension != nullptr && *extension != 0) mode = sameExtension(extension, "AMP") ? 0 : 1;
  const bool alpha = fileChannel == kAlpha;
  const int32_t first = alpha ? kAlpha : kComposite, n = alpha ? 1 : channelCount - 1;
  const int32_t result = mode == 1 ? readCurvesACV(stream, curves.data() + first, n)
                                   : readCurveMapsAMP(stream, maps.data() + first, n);
  if (result != 0) mode = before;
  return result;
}

// The extension is ignored; the format follows mode.
int32_t SCurves::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  const bool alpha = fileChannel == kAlpha;
  const int32_t first = alpha ? kAlpha : kComposite, n = alpha ? 1 : channelCount - 1;
  return mode == 1 ? writeCurvesACV(stream, curves.data() + first, n)
                   : writeCurveMapsAMP(stream, maps.data() + first, n);
}

// Gives each channel one finished map whatever the mode, so the sampling methods need not look at
// mode. Later edits to curves or maps have no effect on them until this runs again.
void SCurves::beginGo() {
  SAdjustment::beginGo();
  for (int32_t c = 0; c < channelCount; ++c) {
    const auto i = static_cast<size_t>(c);
    if (mode == 1) buildCurveMap(curves[i], workMaps[i], false);
    else workMaps[i] = maps[i];
  }
  // Comes after the loop so that channelIsIdentity answers from the new maps.
  markActiveChannels();
}

double SCurves::sampleChannel(double value, int32_t channel) const {
  return sampleMap(workMaps[static_cast<size_t>(channel)], value);
}

double SCurves::channelTransfer(int32_t channel, double v) const {
  return sampleChannel(v, channel);
}

bool SCurves::channelIsIdentity(int32_t channel) const {
  return isIdentityMap(workMaps[static_cast<size_t>(channel)]);
}

// Combines each process channel with the composite: the channel's own map is applied first, then
// the composite's. The same slots serve cyan, magenta and yellow or red, green and blue.
void SCurves::fillTables(LookupTables& tables, std::array<uint8_t, 256>& alpha) const {
  const CurveMap& composite = workMaps[kComposite];
  for (size_t j = 0; j < 4; ++j) {
    const CurveMap& w = workMaps[tonechannel::kFirstProcess + j];
    auto& t = tables[static_cast<size_t>(LookupTable::Cyan) + j];
    // Curves work on light levels while these tables work on ink, so the value is inverted on the
    // way in and out. Ink 100 is level 155; if the channel map lifts 155 to 200 and the composite
    // is identity, the entry is 55, less ink.
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(255 - composite[w[255 - i]]);
  }
  for (size_t j = 0; j < 3; ++j) {
    const CurveMap& w = workMaps[tonechannel::kFirstProcess + j];
    auto& t = tables[static_cast<size_t>(LookupTable::Red) + j];
    for (int i = 0; i < 256; ++i) t[i] = composite[w[i]];
  }
  // When alpha is inactive the caller's table is left untouched.
  if (alphaActive) alpha = workMaps[kAlpha];
}

// Compares only the data the shared mode uses: two sets in mode 1 are equal even if their stored
// maps differ. The spot channels are compared first, before channels of b are indexed with the
// count of a.
bool sameCurvesParams(const SCurves& a, const SCurves& b) {
  if (a.mode != b.mode || !a.sameSpotChannels(b)) return false;
  for (int32_t c = 0; c < a.channelCount; ++c) {
    const auto i = static_cast<size_t>(c);
    // Points beyond count are ignored, and the clamp keeps an out-of-range count from running past
    // 16 points.
    if (a.mode == 1 ? !(a.curves[i].count == b.curves[i].count &&
                        std::equal(a.curves[i].points.begin(),
                                   a.curves[i].points.begin() +
                                       std::clamp<int16_t>(a.curves[i].count, 0, 16),
                                   b.curves[i].points.begin()))
                    : a.maps[i] != b.maps[i])
      return false;
  }
  return sameCommonOptions(a.options, b.options);
}

bool readCurvesFromStyle(AdjustContext& context, HostDictionaryRef dictionary, bool& fill,
                         bool& stroke, bool& text) {
  return readSwitchesThrough<SCurves>(context, dictionary, fill, stroke, text);
}

}  // namespace tintwell
