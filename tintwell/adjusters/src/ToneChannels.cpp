/*
 * Keeps the channel state of the tone adjusters and sends colours, samples, alpha bytes and spot
 * tints through each channel's transfer. Single colours and tints call channelTransfer directly,
 * while samples and alpha go through 256-step tables. rasterColorSpace has to run before
 * adjustPixels and adjustExtraChannel, because it sets the switches they test and fills the tables
 * they read. The spot block functions carry spot names through a stream and bind them to swatches
 * again on reading. The free functions at the end fetch binary settings and compare tags, keys and
 * extensions.
 */
#include "tintwell/adjusters/ToneChannels.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace tintwell {

namespace {

using tonechannel::kAlpha;
using tonechannel::kComposite;
using tonechannel::kFirstProcess;
using tonechannel::kStandard;

// Codes compared with the space argument of adjustPixels, not byte counts: RGB is 2 here yet takes
// three bytes a pixel. They also differ from the codes of rasterColorSpace, where an RGB document
// gives 1 and any other 2.
constexpr int32_t kCmykSamples = 4, kRgbSamples = 2;
// Has to equal the length of SpotChannelEntry::name, since writeSpotBlock writes that whole array
// and readSpotBlock skips names by this size.
constexpr size_t kNameUnits = 64;

size_t tableOf(LookupTable t) { return static_cast<size_t>(t); }

}  // namespace

// The count includes the standard channels, so three spots need kStandard + 3. channelCount
// changes last, so a false return, also after a failed allocation, leaves it as it was.
bool SToneAdjustment::resizeChannels(int32_t count) {
  if (count < kStandard || count > kStandard + tonechannel::kMaxSpot) return false;
  try {
    spotChannels.resize(static_cast<size_t>(count - kStandard));
    if (!resizeChannelStorage(count)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  channelCount = count;
  return true;
}

void SToneAdjustment::markActiveChannels() {
  // adjustSpotTint caches the index of active spots only, so the cache is dropped whenever the
  // flags are worked out again.
  cachedSpotIndex = -1;
  channelActive.fill(0);
  for (int32_t c = 0; c < channelCount; ++c) {
    const bool on = !channelIsIdentity(c);
    if (c < kStandard) channelActive[static_cast<size_t>(c)] = on ? 1 : 0;
    else spotChannels[static_cast<size_t>(c - kStandard)].flags = on ? kSpotActive : 0;
  }
}

// Returns whether a transfer was applied. Process channels come first and the composite runs on
// their result; swapping the two would give other values, since transfers need not commute.
bool SToneAdjustment::adjustColorValues(HostColor& color) {
  const bool composite = active(kComposite);
  // Transfers work on light, so an ink is inverted on the way in and out: ink 0.25 goes in as
  // 0.75, and if 0.6 comes back the ink becomes 0.4.
  auto ink = [&](double& v, int32_t channel) { v = 1.0 - channelTransfer(channel, 1.0 - v); };
  switch (color.kind) {
    case colorkind::kFour: {
      double* inks[4] = {&color.c.four.cyan, &color.c.four.magenta, &color.c.four.yellow,
                         &color.c.four.black};
      bool any = composite;
      for (int32_t j = 0; j < 4; ++j)
        if (active(kFirstProcess + j)) {
          ink(*inks[j], kFirstProcess + j);
          any = true;
        }
      if (composite)
        for (double* v : inks) ink(*v, kComposite);
      return any;
    }
    case colorkind::kThree: {
      double* lights[3] = {&color.c.three.red, &color.c.three.green, &color.c.three.blue};
      bool any = composite;
      for (int32_t j = 0; j < 3; ++j)
        if (active(kFirstProcess + j)) {
          *lights[j] = channelTransfer(kFirstProcess + j, *lights[j]);
          any = true;
        }
      if (composite)
        for (double* v : lights) *v = channelTransfer(kComposite, *v);
      return any;
    }
    case colorkind::kGray: {
      bool process = false;
      for (int32_t c = kFirstProcess; c < kStandard; ++c) process = process || active(c);
      // A single grey value cannot take separate process channels, so it is converted to the
      // document's model and sent through this method again. The caller's colour is replaced only
      // when both steps succeed, and it then has the new kind; otherwise it stays the grey it was.
      if (process) {
        HostColor converted{};
        converted.kind = context().documentColorModel == DocumentColorModel::Rgb ? colorkind::kThree
                                                                                 : colorkind::kFour;
        if (convertAdjustmentColorRecord(color, converted) != 0) return false;
        if (!adjustColorValues(converted)) return false;
        color = converted;
        return true;
      }
      if (!composite) return false;
      ink(color.c.gray, kComposite);
      return true;
    }
    default: return false;
  }
}

// The code goes in as the raster's space and comes out as the space to adjust it in; the result
// says whether samples or alpha need work.
bool SToneAdjustment::rasterColorSpace(int16_t& code) {
  auto anyActive = [&](int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c)
      if (active(c)) return true;
    return false;
  };
  bool apply = true;
  switch (code) {
    case 0:
    case -2:
    case -3:
      // An active process channel needs separate samples, so code -2 in an RGB document becomes 1.
      // With only the composite active it becomes 0, and with neither it stays -2 and the samples
      // are left alone.
      if (anyActive(kFirstProcess, kStandard - 1)) {
        code = context().documentColorModel == DocumentColorModel::Rgb ? 1 : 2;
      } else if (active(kComposite)) {
        code = 0;
      } else {
        apply = false;
      }
      break;
    // These ranges run from the composite through the process channels, so they rely on those
    // channels being numbered in sequence.
    case 1: apply = anyActive(kComposite, kFirstProcess + 2); break;
    case 2: apply = anyActive(kComposite, kFirstProcess + 3); break;
    default: break;
  }
  // Slot 6 holds the verdict for adjustPixels. It and alphaActive are set before the early return
  // below, so they are renewed for each raster even when the tables already exist.
  channelActive[6] = apply ? 1 : 0;
  alphaActive = active(kAlpha);
  const bool result = apply || alphaActive;
  if (!result || context().run.lookupTablesBuilt) return result;
  fillTables(context().tables, alphaTable_);
  context().run.lookupTablesBuilt = true;
  return result;
}

bool SToneAdjustment::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                                   int32_t) {
  // False means the samples need no change. With the switch on, a call without pixels answers true
  // and touches nothing.
  if (channelActive[6] == 0) return false;
  if (pixels == nullptr || count == 0) return true;
  const LookupTables& t = context().tables;
  if (space == kCmykSamples) {
    const auto &c = t[tableOf(LookupTable::Cyan)], &m = t[tableOf(LookupTable::Magenta)],
               &y = t[tableOf(LookupTable::Yellow)], &k = t[tableOf(LookupTable::Black)];
    // Limits the loop to whole pixels that fit the buffer: count 10 with 38 bytes gives 9 pixels,
    // and the last 2 bytes stay as they are.
    const size_t n = (std::min)(count, bytes / 4);
    for (uint8_t* p = pixels; p != pixels + 4 * n; p += 4) {
      p[0] = c[p[0]];
      p[1] = m[p[1]];
      p[2] = y[p[2]];
      p[3] = k[p[3]];
    }
  } else if (space == kRgbSamples) {
    const auto &r = t[tableOf(LookupTable::Red)], &g = t[tableOf(LookupTable::Green)],
               &b = t[tableOf(LookupTable::Blue)];
    const size_t n = (std::min)(count, bytes / 3);
    for (uint8_t* p = pixels; p != pixels + 3 * n; p += 3) {
      p[0] = r[p[0]];
      p[1] = g[p[1]];
      p[2] = b[p[2]];
    }
  } else {
    // Any other space is taken as one byte per pixel and goes through the Red table.
    const auto& red = t[tableOf(LookupTable::Red)];
    const size_t n = (std::min)(count, bytes);
    for (size_t i = 0; i < n; ++i) pixels[i] = red[pixels[i]];
  }
  return true;
}

// Relies on alphaActive and alphaTable_ as rasterColorSpace left them. A null buffer only asks
// whether alpha would change.
bool SToneAdjustment::adjustExtraChannel(uint8_t* bytes, size_t count, size_t size, int32_t) {
  if (!alphaActive) return false;
  if (bytes == nullptr) return true;
  const size_t n = (std::min)(count, size);
  for (size_t i = 0; i < n; ++i) bytes[i] = alphaTable_[bytes[i]];
  return true;
}

bool SToneAdjustment::adjustSpotTint(HostCustomColorHandle color, double& tint) {
  const int32_t spots = spotCount();
  // The range test must come first, as resizeChannels can shrink the list without clearing the
  // cached index. Repeated calls with one colour then skip the search; an inactive or unknown
  // colour leaves -1 and is searched for again next time.
  if (cachedSpotIndex < 0 || cachedSpotIndex >= spots ||
      spotChannels[static_cast<size_t>(cachedSpotIndex)].customColor != color) {
    cachedSpotIndex = -1;
    for (int32_t s = 0; s < spots; ++s)
      if (spotChannels[static_cast<size_t>(s)].customColor == color) {
        if (spotChannels[static_cast<size_t>(s)].flags & kSpotActive) cachedSpotIndex = s;
        break;
      }
  }
  if (cachedSpotIndex < 0) return false;
  tint = channelTransfer(kStandard + cachedSpotIndex, tint);
  return true;
}

// Writes a 16-bit count, then each name at full array length whatever its text. Without spots
// nothing is written, not even a zero count. Only names are stored here, no channel settings.
int32_t SToneAdjustment::writeSpotBlock(qxartkit::QXTintwellFile& stream) const {
  const int32_t spots = spotCount();
  if (spots < 1) return 0;
  bool ok = stream.status() && stream.writeInt16(static_cast<uint16_t>(spots));
  for (int32_t s = 0; ok && s < spots; ++s)
    for (char16_t u : spotChannels[static_cast<size_t>(s)].name)
      if (!(ok = stream.writeInt16(static_cast<uint16_t>(u)))) break;
  return ok && stream.status() ? 0 : code::kInvalid;
}

int32_t SToneAdjustment::readSpotBlock(qxartkit::QXTintwellFile& stream) {
  int16_t count = 0;
  if (!stream.status() || !stream.readInt16(count)) return code::kInvalid;
  if (count <= 0) return 0;
  constexpr size_t kNameBytes = kNameUnits * 2;
  // Skipping keeps the stream in step for whatever follows: a count of 3 passes over 3 * 128 = 384
  // bytes, and the read still counts as a success.
  if (!resizeChannels(kStandard + count)) {
    // Too many to hold, or no room: the names are passed over.
    return stream.skip(static_cast<size_t>(count) * kNameBytes) ? 0 : code::kInvalid;
  }
  // Restarts at the standard channels and grows by one per finished entry, so a stream that ends
  // inside the third name leaves two spots.
  channelCount = kStandard;
  for (int16_t s = 0; s < count; ++s) {
    SpotChannelEntry entry;
    for (char16_t& u : entry.name) {
      uint16_t v = 0;
      if (!stream.readInt16(v)) {
        // The channels read so far stay; the entries past them go.
        spotChannels.resize(static_cast<size_t>(spotCount()));
        return code::kInvalid;
      }
      u = static_cast<char16_t>(v);
    }
    // Ends the name even if the stream filled all its units, before the lookup reads it as a
    // string.
    entry.name.back() = 0;
    HostColor swatch{};
    // A name without a matching custom swatch still keeps its slot, so the later spots hold their
    // stored positions.
    if (findCustomColorByName(entry.name.data(), swatch) && swatch.kind == colorkind::kCustom)
      entry.customColor = swatch.c.custom.color;
    spotChannels[static_cast<size_t>(s)] = entry;
    resetChannel(kStandard + s);
    ++channelCount;
  }
  return 0;
}

// Asks for the size with a null buffer, then reads into the context's scratch buffer. The stream
// is attached only after exactly that many bytes arrived; a missing, empty or changed entry gives
// false.
bool readBinaryEntry(AdjustContext& context, HostDictionaryRef dictionary, const char* key,
                     qxartkit::PMemory& stream) {
  const HostDictKey k = sAIDictionary->Key(key);
  if (!sAIDictionary->IsKnown(dictionary, k)) return false;
  size_t size = 0;
  if (sAIDictionary->GetBinaryEntry(dictionary, k, nullptr, &size) != 0 || size == 0) return false;
  void* buffer = context.scratchBuffer(size, 1);
  if (buffer == nullptr) return false;
  size_t got = size;
  if (sAIDictionary->GetBinaryEntry(dictionary, k, buffer, &got) != 0 || got != size) return false;
  stream.attach(buffer, size);
  return true;
}

// The counterpart of readBinaryEntry for action parameters. Type 0 is taken as no value under the
// key, and as GetRawData reports no length, only its error code is tested.
bool readBinaryActionParam(AdjustContext& context, HostActionParamValue value, uint32_t key,
                           qxartkit::PMemory& stream) {
  uint32_t type = 0, size = 0;
  if (sAIActionManager->GetValueType(value, key, &type) != 0 || type == 0) return false;
  if (sAIActionManager->GetRawDataSize(value, key, &size) != 0 || size == 0) return false;
  void* buffer = context.scratchBuffer(size, 1);
  if (buffer == nullptr) return false;
  if (sAIActionManager->GetRawData(value, key, size, buffer) != 0) return false;
  stream.attach(buffer, size);
  return true;
}

bool expectStreamTag(qxartkit::QXTintwellFile& stream, const char (&tag)[4]) {
  char got[4] = {};
  if (stream.readExact(got, 4) && std::memcmp(got, tag, 4) == 0) return true;
  // After a mismatch a memory stream goes back over the four bytes, so the caller can try another
  // tag or read them as data. Other streams stay where the read left them.
  if (auto* memory = dynamic_cast<qxartkit::PMemory*>(&stream); memory != nullptr && memory->isOk())
    memory->stepBack(4);
  return false;
}

// Packs the first four characters with the first in the highest byte: "abcd" gives 0x61626364. The
// key must have at least four; the unsigned cast keeps characters above 127 from spreading sign
// bits.
uint32_t actionKey(const char* key) {
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<uint8_t>(key[i]);
  return code;
}

bool sameExtension(const char* extension, const char* wanted) {
  if (extension == nullptr || wanted == nullptr) return false;
  for (; *extension != 0 && *wanted != 0; ++extension, ++wanted)
    if (std::toupper(static_cast<unsigned char>(*extension)) !=
        std::toupper(static_cast<unsigned char>(*wanted)))
      return false;
  // Both must end together, so "ab" does not match "abc". Two empty strings match, but a null
  // never does.
  return *extension == 0 && *wanted == 0;
}

}  // namespace tintwell
