/*
 * Holds one levels record per channel (input floor and ceiling, gamma, output floor and ceiling)
 * and turns the records into byte lookup tables, going through the channel's own record first and
 * the composite's second. The same records travel through host dictionaries, action parameters,
 * effect streams and settings files. Dictionaries and actions share one pair of block routines
 * that take a callback for fetching or storing bytes, while streams and files call the record
 * reader and writer directly. All paths index the shared levels vector by the tonechannel
 * constants and take its extent from channelCount, so that count has to be right before records
 * are read or written.
 */
#include "tintwell/adjusters/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AdjusterText.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "tintwell/adjusters/LevelsBlocks.h"

namespace tintwell {

namespace {

using tonechannel::kAlpha;
using tonechannel::kComposite;
using tonechannel::kStandard;

const AdjusterName& names() { return adjusterName(EffectIndex::Levels); }

// The first run of records in an effect stream has this fixed length from the composite on; spot
// records follow in a section of their own.
constexpr int32_t kStreamChannels = 5;
// The readable keys cover the composite and at most four process channels.
constexpr int32_t kReadableChannels = 5;

// The action palette's texts.
constexpr const char* kChannelShown = "Channel: ";
constexpr const char* kInputShown = "  Input: ";
constexpr const char* kGammaShown = "  Gamma: ";
constexpr const char* kOutputShown = "  Output: ";
// Indexed by the channel's distance from kComposite, so the order here has to follow the order of
// the records.
constexpr std::array<const char*, 5> kCmykChannelNames{
    "composite channel", "cyan channel", "magenta channel", "yellow channel", "black channel"};
// One name fewer than for CMYK, which is why writeActionParams stops at 4 channels in an RGB
// document.
constexpr std::array<const char*, 4> kRgbChannelNames{"composite channel", "red channel",
                                                      "green channel", "blue channel"};

// Builds a four-character key from a digit and three letters: k = 2 with "Inp" gives '2', 'I',
// 'n', 'p'. k has to stay within 0 to 9, and rest needs at least three characters.
uint32_t channelKey(int32_t k, const char* rest) {
  const char key[4] = {static_cast<char>('0' + k), rest[0], rest[1], rest[2]};
  return actionKey(key);
}

// Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. v has to lie within 0 to 1, because
// the cast does not clamp.
uint8_t tableByte(double v) { return static_cast<uint8_t>(std::floor(v * 255.0 + 0.5)); }

}  // namespace

SLevels::SLevels(AdjustContext& context) : SToneAdjustment(context) {}

void SLevels::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SLevels::getEffectName(char* name) { copyName(name, names().effectName); }
void SLevels::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SLevels::dialogLayoutId() { return names().dialogLayout; }

// The entry is appended, so whatever the caller already has in the filter stays in front of it.
void SLevels::getSettingsFileFilter(std::string& filter, bool) {
  filter += "Levels (*.ALV):*.ALV:";
}

// Growing may move the vector's storage, so references and pointers to records do not outlive this
// call.
bool SLevels::resizeChannelStorage(int32_t count) {
  levels.resize(static_cast<size_t>(count));
  return true;
}

void SLevels::resetChannel(int32_t channel) {
  levels[static_cast<size_t>(channel)] = LevelsRecord::identity();
}

void SLevels::swapChannels(int32_t a, int32_t b) {
  std::swap(levels[static_cast<size_t>(a)], levels[static_cast<size_t>(b)]);
}

// Brings the channel list back to the standard set when defaults are reloaded or the list is too
// short. Otherwise the spot channels stay.
void SLevels::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  if (reloadDefaults || channelCount < kStandard) {
    channelCount = 0;
    spotChannels.clear();
    static_cast<void>(resizeChannels(kStandard));
  }
  // This runs in both cases: after the call every channel is the identity, even when no defaults
  // were asked for.
  for (int32_t c = 0; c < channelCount; ++c) resetChannel(c);
}

// A failure in the common options returns before any record is checked.
int32_t SLevels::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  for (int32_t c = 0; c < channelCount; ++c) validateLevelsRecord(levels[static_cast<size_t>(c)]);
  return 0;
}

// Reads the records through the caller's fetch, which says whether a key was found. A block that
// is not found leaves its records as they were, and with none found the result is 0.
int32_t SLevels::readLevelBlocks(
    const std::function<bool(const char*, qxartkit::PMemory&)>& fetch) {
  int32_t result = 0;
  qxartkit::PMemory block;
  if (fetch("Spot", block)) result = readSpotBlock(block);
  if (fetch("LvlA", block)) result = readLevelsALV(block, levels.data() + kAlpha, 1);
  // Alpha has its own block, so this one covers channelCount - 1 records. The count is taken here,
  // after the spot block, so that a change of the channel list by that block is already included.
  if (fetch("Lvls", block))
    result = readLevelsALV(block, levels.data() + kComposite, channelCount - 1);
  return result;
}

// The counterpart of readLevelBlocks: each block is assembled in memory and handed to the caller's
// store. The spot block is written only when there are channels beyond the standard ones.
int32_t SLevels::writeLevelBlocks(
    const std::function<void(const char*, const uint8_t*, size_t)>& store) {
  int32_t result = 0;
  size_t length = 0;
  // Returns false only when no buffer could be had, which skips the blocks after it and makes the
  // whole call return kNoBuffer. A block that was assembled with an error is not stored.
  auto put = [&](const char* key, auto write) {
    const uint8_t* bytes = assembleBlock(context(), length, result, write);
    if (bytes != nullptr && result == 0) store(key, bytes, length);
    return bytes != nullptr;
  };
  bool ok = true;
  if (channelCount > kStandard)
    ok = put("Spot", [&](qxartkit::QXTintwellFile& s) { return writeSpotBlock(s); });
  ok = ok && put("LvlA", [&](qxartkit::QXTintwellFile& s) {
         return writeLevelsALV(s, levels.data() + kAlpha, 1, false);
       });
  ok = ok && put("Lvls", [&](qxartkit::QXTintwellFile& s) {
         return writeLevelsALV(s, levels.data() + kComposite, channelCount - 1, false);
       });
  return ok ? result : kNoBuffer;
}

// The common options come first, and an error there leaves the levels untouched.
int32_t SLevels::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  return readLevelBlocks([&](const char* key, qxartkit::PMemory& block) {
    return readBinaryEntry(context(), dictionary, key, block);
  });
}

int32_t SLevels::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  return writeLevelBlocks([&](const char* key, const uint8_t* bytes, size_t length) {
    sAIDictionary->SetBinaryEntry(dictionary, sAIDictionary->Key(key), bytes, length);
  });
}

int32_t SLevels::readActionParams(HostActionParamValue value) {
  // A levels block that does not read whole is the step's error: its replay is refused.
  const int32_t blocks = readLevelBlocks([&](const char* key, qxartkit::PMemory& block) {
    return readBinaryActionParam(context(), value, actionKey(key), block);
  });
  // The common parameters are read even when the blocks failed, but the blocks' error is the one
  // returned.
  const int32_t common = readCommonActionParams(options, value, context());
  return blocks != 0 ? blocks : common;
}

// Writes two versions of the levels: readable entries for the action palette and the raw blocks.
// readActionParams takes the levels from the raw blocks, so the readable entries serve display
// alone.
int32_t SLevels::writeActionParams(HostActionParamValue value) {
  const bool rgb = context().documentColorModel == DocumentColorModel::Rgb;
  // Keeps k inside the name table in use: four names for RGB, five otherwise.
  const int32_t shown = (std::min)(channelCount, rgb ? 4 : kReadableChannels);
  for (int32_t k = 0; k < shown; ++k) {
    const LevelsRecord& r = levels[static_cast<size_t>(kComposite + k)];
    // A channel left at the identity adds no lines to the palette.
    if (r.isIdentity()) continue;
    sAIActionManager->SetEnumerated(value, channelKey(k, "Chn"),
                                    rgb ? kRgbChannelNames[static_cast<size_t>(k)]
                                        : kCmykChannelNames[static_cast<size_t>(k)],
                                    k);
    // Two int16_t values with the separator take at most 14 characters and the terminator, so 32
    // is enough.
    char text[32];
    // Each part of the record is shown only if it differs from its neutral value. A floor of 20
    // with a ceiling of 230 gives "20, 230", and a gammaTimes100 of 150 gives 1.5.
    if (r.inputFloor != 0 || r.inputCeiling != 255) {
      std::snprintf(text, sizeof text, "%d, %d", r.inputFloor, r.inputCeiling);
      sAIActionManager->SetString(value, channelKey(k, "Inp"), text);
    }
    if (r.gammaTimes100 != 100)
      sAIActionManager->SetUnitReal(value, channelKey(k, "Gma"), kHostUnitNone,
                                    static_cast<float>(r.gammaTimes100 * 0.01f));
    if (r.outputFloor != 0 || r.outputCeiling != 255) {
      std::snprintf(text, sizeof text, "%d, %d", r.outputFloor, r.outputCeiling);
      sAIActionManager->SetString(value, channelKey(k, "Out"), text);
    }
  }
  const int32_t blocks =
      writeLevelBlocks([&](const char* key, const uint8_t* bytes, size_t length) {
        sAIActionManager->SetRawData(value, actionKey(key), static_cast<uint32_t>(length), bytes);
      });
  // Without a buffer the common parameters are not written either.
  if (blocks == kNoBuffer) return kNoBuffer;
  return writeCommonActionParams(options, value, nullptr);
}

// Declares the keys that writeActionParams may set, so the two have to change together. All five
// readable channels are declared whatever the document's color model, although an RGB document
// uses four.
void SLevels::registerActionParams(HostActionParamType type) {
  for (const char* key : {"Lvls", "Spot", "LvlA"})
    sAIActionManager->SetTypeKey(type, actionKey(key), "", kHostActionRawData, 0);
  for (int32_t k = 0; k < kReadableChannels; ++k) {
    sAIActionManager->SetTypeKey(type, channelKey(k, "Chn"), kChannelShown, kHostActionEnumerated,
                                 1);
    sAIActionManager->SetTypeKey(type, channelKey(k, "Inp"), kInputShown, kHostActionString, 1);
    sAIActionManager->SetTypeKey(type, channelKey(k, "Gma"), kGammaShown, kHostActionUnitReal, 1);
    sAIActionManager->SetTypeKey(type, channelKey(k, "Out"), kOutputShown, kHostActionString, 1);
  }
  registerCommonActionParams(type, nullptr);
}

// Sections go out in a fixed order: common options, the composite's run, an optional tagged spot
// section, then the tagged alpha record. readStream expects the same order, and the records use
// the compact form.
int32_t SLevels::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  int32_t result = writeLevelsALV(stream, levels.data() + kComposite, kStreamChannels, false);
  if (channelCount > kStandard) {
    stream.write(kSpotTag, 4);
    result = writeSpotBlock(stream);
    if (result == 0) result = writeLevelsALV(stream, levels.data() + kStandard, spotCount(), false);
  }
  stream.write(kAlphaTag, 4);
  return writeLevelsALV(stream, levels.data() + kAlpha, 1, false);
}

// Reads the sections in writeStream's order. The spot and alpha parts are taken only if their tags
// are found, so a stream without them still gives the result of the first run.
int32_t SLevels::readStream(qxartkit::QXTintwellFile& stream) {
  if (const int32_t err = readCommonOptionsStream(options, stream); err != 0) return err;
  // The smaller count keeps the read inside the vector when there are fewer channels than the run
  // holds.
  int32_t result = readLevelsALV(stream, levels.data() + kComposite,
                                 (std::min)(kStreamChannels, channelCount - 1));
  if (expectStreamTag(stream, kSpotTag)) {
    result = readSpotBlock(stream);
    // Spot records are read only after the spot block itself was read, since spotCount() says how
    // many to expect.
    if (result == 0 && channelCount > kStandard)
      result = readLevelsALV(stream, levels.data() + kStandard, spotCount());
  }
  if (expectStreamTag(stream, kAlphaTag)) return readLevelsALV(stream, levels.data() + kAlpha, 1);
  return result;
}

// Nothing is blended: the output gets the start parameters at every step of the interpolation.
int32_t SLevels::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  return sAIDictionary->Copy(message->outputParameters, message->startParameters);
}

// The channel shown in the dialog when Load or Save was pressed, kept in fileChannel, picks the
// part that is read: alpha alone, or everything from the composite on.
int32_t SLevels::readSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  const bool alpha = fileChannel == kAlpha;
  return readLevelsALV(stream, levels.data() + (alpha ? kAlpha : kComposite),
                       alpha ? 1 : channelCount - 1);
}

// Chooses the records as readSettingsFile does, and asks for the file form, which the dictionary
// and stream paths do not use.
int32_t SLevels::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  const bool alpha = fileChannel == kAlpha;
  return writeLevelsALV(stream, levels.data() + (alpha ? kAlpha : kComposite),
                        alpha ? 1 : channelCount - 1, true);
}

void SLevels::beginGo() {
  SAdjustment::beginGo();
  markActiveChannels();
}

// The index is not checked; the channel has to be below the size of levels.
double SLevels::channelTransfer(int32_t channel, double v) const {
  return levelsTransfer(levels[static_cast<size_t>(channel)], v);
}

bool SLevels::channelIsIdentity(int32_t channel) const {
  return levels[static_cast<size_t>(channel)].isIdentity();
}

// Fills the CMYK and RGB tables whatever the document's model. Both sets use the same records, so
// red and cyan share the first process channel. The table enumerators have to be contiguous, as
// they are reached by adding j.
void SLevels::fillTables(LookupTables& tables, std::array<uint8_t, 256>& alpha) const {
  // An inactive channel counts as the identity (its record is the identity).
  auto t = [&](int32_t c, double v) { return channelTransfer(c, v); };
  for (size_t j = 0; j < 4; ++j) {
    auto& table = tables[static_cast<size_t>(LookupTable::Cyan) + j];
    const auto c = static_cast<int32_t>(tonechannel::kFirstProcess + j);
    // Levels work on light while these tables are indexed by ink, so the value is inverted on the
    // way in and again on the way out: ink 255 enters as light 0, ink 0 as light 1.
    for (int i = 0; i < 256; ++i) table[i] = tableByte(1.0 - t(kComposite, t(c, 1.0 - i / 255.0)));
  }
  for (size_t j = 0; j < 3; ++j) {
    auto& table = tables[static_cast<size_t>(LookupTable::Red) + j];
    const auto c = static_cast<int32_t>(tonechannel::kFirstProcess + j);
    for (int i = 0; i < 256; ++i) table[i] = tableByte(t(kComposite, t(c, i / 255.0)));
  }
  // With alpha inactive the caller's table is left as it was.
  if (alphaActive)
    for (int i = 0; i < 256; ++i) alpha[i] = tableByte(t(kAlpha, i / 255.0));
}

// The equality walk is bounded by a's channel count alone, so b needs at least as many records.
bool sameLevelsParams(const SLevels& a, const SLevels& b) {
  return a.sameSpotChannels(b) &&
         std::equal(a.levels.begin(), a.levels.begin() + a.channelCount, b.levels.begin()) &&
         sameCommonOptions(a.options, b.options);
}

bool readLevelsFromStyle(AdjustContext& context, HostDictionaryRef dictionary, bool& fill,
                         bool& stroke, bool& text) {
  return readSwitchesThrough<SLevels>(context, dictionary, fill, stroke, text);
}

}  // namespace tintwell
