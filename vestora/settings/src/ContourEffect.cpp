/*
 * Stores a contour on art as a curves live effect, reads it back, and keeps contours in the
 * preferences. The contour itself sits in CrvA or MapA while the channel blocks Crvs or Maps stay
 * the identity, which is how a contour is told from another use of the same effect. The editing
 * functions parse the art's style, change the first contour entry among its post-effects and
 * finish with apply, without which the art keeps its old style. Another function strips effects by
 * name from every part of the style.
 */
#include "vestora/settings/ContourEffect.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "products/shared/ParsedStyle.h"
#include "plugin_base/PMemory.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {

namespace {

constexpr const char* kCurveKey = "CrvA";
constexpr const char* kCurvesKey = "Crvs";
constexpr const char* kMapKey = "MapA";
constexpr const char* kMapsKey = "Maps";
constexpr const char* kAutoRasterizeKey = "autoRasterize";
constexpr int kChannelCount = 5;
// Exactly five maps of 256 bytes, which the Maps block fills completely; it must grow along with
// kChannelCount.
constexpr size_t kBlockCapacity = 1280;

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }

// A binary entry's bytes; false when the entry is missing or cannot be read.
bool binaryEntry(HostDictionaryRef params, const char* name, std::vector<uint8_t>& bytes) {
  size_t size = 0;
  // This call passes no buffer and just asks for the size. An entry of zero bytes succeeds with
  // bytes empty.
  if (sAIDictionary->GetBinaryEntry(params, key(name), nullptr, &size) != 0) return false;
  bytes.resize(size);
  return size == 0 || sAIDictionary->GetBinaryEntry(params, key(name), bytes.data(), &size) == 0;
}

// The parameters of a parser entry, released with the scope.
class EntryParams {
 public:
  explicit EntryParams(HostParserLiveEffect entry) {
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &params_) != 0) params_ = nullptr;
  }
  // Gives back the reference obtained in the constructor; a copied object would release it twice,
  // hence the deleted copying.
  ~EntryParams() {
    if (params_) sAICountedObject->Release(params_);
  }
  EntryParams(const EntryParams&) = delete;
  EntryParams& operator=(const EntryParams&) = delete;
  HostDictionaryRef get() const { return params_; }

 private:
  HostDictionaryRef params_ = nullptr;
};

bool isContourEntry(HostParserLiveEffect entry) {
  if (!qxshared::effectNamed(entry, kCurvesEffectName)) return false;
  EntryParams params(entry);
  return params.get() && isContourCurvesParams(params.get());
}

// The first contour effect among the post-effects, or -1.
int32_t firstContourEntry(const qxshared::ParsedStyle& parsed, HostParserLiveEffect& entry) {
  if (!parsed.hasEffects()) return -1;
  const int32_t count = sAIArtStyleParser->CountPostEffects(parsed.parser());
  for (int32_t i = 0; i < count; ++i)
    if (sAIArtStyleParser->GetNthPostEffect(parsed.parser(), i, &entry) == 0 &&
        isContourEntry(entry))
      return i;
  // entry may now hold the last effect examined, so callers must test the index before using it.
  return -1;
}

// Every curve the block announces is complete and the identity.
bool identityCurvesBlock(const std::vector<uint8_t>& bytes) {
  PMemory m;
  std::vector<uint8_t> copy = bytes;
  m.setBuffer(copy.data(), copy.size());
  int16_t version = 0, count = 0;
  if (!m.readInt16BE(version) || !m.readInt16BE(count)) return false;
  // Values are big-endian and a point's output comes before its input. A curve passes only as
  // exactly two points, (0, 0) and (255, 255); a straight diagonal with a third point is refused.
  for (int c = 0; c < count; ++c) {
    int16_t points = 0, out0 = 0, in0 = 0, out1 = 0, in1 = 0;
    if (!m.readInt16BE(points) || points != 2 || !m.readInt16BE(out0) || !m.readInt16BE(in0) ||
        !m.readInt16BE(out1) || !m.readInt16BE(in1))
      return false;
    if (out0 != 0 || in0 != 0 || out1 != 255 || in1 != 255) return false;
  }
  return true;
}

bool setBlock(HostDictionaryRef params, const char* name, const void* bytes, size_t size) {
  return sAIDictionary->SetBinaryEntry(params, key(name), bytes, size) == 0;
}

// The prefix "offset" with the suffix "uc" gives "offset/contour/uc"; a null prefix gives
// "/contour/uc".
void setPreferenceKey(char* buffer, size_t capacity, const char* prefix, const char* suffix) {
  std::snprintf(buffer, capacity, "%s/contour/%s", prefix ? prefix : "", suffix);
}

}  // namespace

// Decides by the channel blocks alone and does not look at CrvA or MapA. When Crvs is present its
// verdict stands and Maps is not consulted.
bool isContourCurvesParams(HostDictionaryRef params) {
  std::vector<uint8_t> bytes;
  if (sAIDictionary->IsKnown(params, key(kCurvesKey)))
    return binaryEntry(params, kCurvesKey, bytes) && identityCurvesBlock(bytes);
  if (!sAIDictionary->IsKnown(params, key(kMapsKey))) return false;
  if (!binaryEntry(params, kMapsKey, bytes)) return false;
  for (size_t m = 0; m + 256 <= bytes.size(); m += 256)
    for (size_t i = 0; i < 256; ++i)
      if (bytes[m + i] != i) return false;
  return true;
}

// Stores the contour's own block, then the neutral channel block that isContourCurvesParams looks
// for; without the second the entry would not be found again. A false result can leave the first
// block already stored.
bool writeContourBlocks(HostDictionaryRef params, const Contour& contour) {
  uint8_t buffer[kBlockCapacity];
  if (contour.usesPoints) {
    PMemory m;
    m.setBuffer(buffer, sizeof buffer);
    if (!writeCurvesBlock(&contour.curve, m, 1) ||
        !setBlock(params, kCurveKey, buffer, m.position()))
      return false;
    // The same buffer is filled again from its start, so CrvA has to be in the dictionary before
    // this point.
    ContourCurve identity[kChannelCount];
    for (ContourCurve& c : identity) setDefaultCurve(c);
    PMemory channels;
    channels.setBuffer(buffer, sizeof buffer);
    return writeCurvesBlock(identity, channels, kChannelCount) &&
           setBlock(params, kCurvesKey, buffer, channels.position());
  }
  if (!setBlock(params, kMapKey, contour.map, 256)) return false;
  for (int c = 0; c < kChannelCount; ++c)
    for (int i = 0; i < 256; ++i) buffer[c * 256 + i] = static_cast<uint8_t>(i);
  return setBlock(params, kMapsKey, buffer, kChannelCount * 256);
}

void writeContourEffectOptions(HostDictionaryRef params, bool autoRasterize) {
  struct Flag {
    const char* name;
    bool value;
  };
  static constexpr Flag kFirst[] = {{"adjustFill", true},        {"adjustStroke", true},
                                    {"ignoreSpots", false},      {"removeOverprint", false},
                                    {"safeCMYK", true},          {"embedLinked", false},
                                    {"adjustText", true},        {"safeCMYKignorePureBlack", false},
                                    {"convertColGrayImg", true}, {"adjustBitmap", true}};
  for (const Flag& f : kFirst) sAIDictionary->SetBooleanEntry(params, key(f.name), f.value);
  sAIDictionary->SetBooleanEntry(params, key(kAutoRasterizeKey), autoRasterize);
  sAIDictionary->SetIntegerEntry(params, key("Overprint"), 2);
  struct Entry {
    const char* name;
    bool flag;
    double real;  // negative: a flag entry
  };
  static constexpr Entry kRest[] = {
      {"overprintSpots", false, -1},         {"overprintColGrayImg", false, -1},
      {"useCMYKAppearance", false, -1},      {"ignoreWhite", false, -1},
      {"ignoreWhiteValue", false, 0.0},      {"ignoreBlack", false, -1},
      {"ignoreBlackValue", false, 1.0},      {"ignorePureBlack", false, -1},
      {"ignorePureBlackValue", false, 1.0},  {"convertRichBlack", false, -1},
      {"convertRichBlackValue", false, 1.0}, {"convertRichBlackText", false, -1},
      {"overprintPureBlack", false, -1},     {"overprintPureBlackValue", false, 1.0},
      {"overprintPureBlackText", false, -1}, {"accurateGradient", false, -1}};
  for (const Entry& e : kRest) {
    // The sign of real picks the entry's type: ignoreWhiteValue has 0.0, which is not negative,
    // and becomes a real, while -1 makes ignoreWhite a boolean.
    if (e.real < 0) sAIDictionary->SetBooleanEntry(params, key(e.name), e.flag);
    else sAIDictionary->SetRealEntry(params, key(e.name), e.real);
  }
  sAIDictionary->SetIntegerEntry(params, key("accurateGradientStops"), 50);
}

int32_t findContourEffectIndex(HostArtHandle art) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry = nullptr;
  return firstContourEntry(parsed, entry);
}

// Adds a contour effect when the art has none, otherwise rewrites the first one. A null
// curvesEffect ends both cases, even though the second does not use it.
void applyContourEffect(HostLiveEffectHandle curvesEffect, HostArtHandle art, bool autoRasterize,
                        const Contour& contour) {
  if (!curvesEffect) return;
  if (findContourEffectIndex(art) < 0) {
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parsed()) return;
    HostDictionaryRef params = nullptr;
    if (sAIDictionary->CreateDictionary(&params) != 0 || !params) return;
    writeContourEffectOptions(params, autoRasterize);
    HostParserLiveEffect entry = nullptr;
    const bool made = writeContourBlocks(params, contour) &&
                      sAIArtStyleParser->NewParserLiveEffect(curvesEffect, params, &entry) == 0 &&
                      entry;
    // Released whether or not the entry was made, and only after NewParserLiveEffect has used it.
    // The style is applied only when each step before it worked.
    sAICountedObject->Release(params);
    if (made && sAIArtStyleParser->InsertNthPostEffect(parsed.parser(), -1, entry) == 0)
      parsed.apply();
    return;
  }
  // The entry's parameters are changed in the parser; the style made from it afterwards
  // replaces the art's.
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry = nullptr;
  if (firstContourEntry(parsed, entry) < 0) return;
  EntryParams params(entry);
  if (!params.get()) return;
  // All four go, not just the two about to be written: readContourFromArt tries CrvA before MapA,
  // so after a switch from points to a map a leftover CrvA would bring the old curve back.
  for (const char* name : {kCurvesKey, kCurveKey, kMapsKey, kMapKey})
    sAIDictionary->DeleteEntry(params.get(), key(name));
  if (!writeContourBlocks(params.get(), contour)) return;
  HostBool on = 0;
  if (sAIDictionary->GetBooleanEntry(params.get(), key(kAutoRasterizeKey), &on) != 0) on = 0;
  // The flag is only ever switched on here: an entry that has it keeps it when autoRasterize is
  // false. A missing flag counts as off.
  if (!on && autoRasterize) sAIDictionary->SetBooleanEntry(params.get(), key(kAutoRasterizeKey), 1);
  parsed.apply();
}

void setContourAutoRasterize(HostArtHandle art) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry = nullptr;
  if (firstContourEntry(parsed, entry) < 0) return;
  EntryParams params(entry);
  if (!params.get() || sAIDictionary->SetBooleanEntry(params.get(), key(kAutoRasterizeKey), 1) != 0)
    return;
  parsed.apply();
}

void removeContourEffect(HostArtHandle art) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry = nullptr;
  if (firstContourEntry(parsed, entry) < 0) return;
  if (sAIArtStyleParser->RemovePostEffect(parsed.parser(), entry, 1) != 0) return;
  parsed.apply();
}

// An identity contour is expressed by having no effect. Once the art's only contour effect is
// removed, reading gives a default Contour and false, so whether it used points or a map is not
// kept.
void writeContourToArt(HostLiveEffectHandle curvesEffect, HostArtHandle art, bool autoRasterize,
                       const Contour& contour) {
  if (contour.isIdentity()) removeContourEffect(art);
  else applyContourEffect(curvesEffect, art, autoRasterize, contour);
}

// True means that a contour effect exists, not that its data could be read; false comes with
// contour reset to its default.
bool readContourFromArt(HostArtHandle art, Contour& contour) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry = nullptr;
  if (firstContourEntry(parsed, entry) < 0) {
    contour = Contour();
    return false;
  }
  EntryParams params(entry);
  std::vector<uint8_t> bytes;
  if (params.get() && sAIDictionary->IsKnown(params.get(), key(kCurveKey))) {
    contour.usesPoints = 1;
    // Read into a copy, so that a read failing midway cannot leave a half-filled curve in contour.
    ContourCurve curve = contour.curve;
    PMemory m;
    // The buffer is set only after binaryEntry has resized bytes; set earlier, it could point at
    // storage the vector no longer uses.
    const bool read =
        binaryEntry(params.get(), kCurveKey, bytes) &&
        (m.setBuffer(bytes.data(), bytes.size()), readContourCurveFromMemory(m, curve));
    if (read) {
      contour.curve = curve;
      clampContourCurve(contour.curve);
    } else {
      setDefaultCurve(contour.curve);
    }
    buildContourMap(contour.curve, contour.map);
    return true;
  }
  contour.usesPoints = 0;
  // A full MapA is copied, one that is unreadable or under 256 bytes becomes the identity, and a
  // missing one leaves the map the caller passed in.
  if (params.get() && sAIDictionary->IsKnown(params.get(), key(kMapKey))) {
    if (binaryEntry(params.get(), kMapKey, bytes) && bytes.size() >= 256)
      std::memcpy(contour.map, bytes.data(), 256);
    else
      for (int i = 0; i < 256; ++i) contour.map[i] = static_cast<uint8_t>(i);
  }
  return true;
}

// Searches pre-effects, then paint fields, then post-effects. With oneCopy, a removal among the
// pre-effects ends the search and one in a paint field spares the post-effects. The remaining
// paint fields are still walked, so two fields with a copy apiece lose both.
void removeEditorKindEffects(HostArtHandle art, const char* effectName, bool oneCopy) {
  if (!effectName) return;
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.hasEffects()) return;
  HostStyleParser p = parsed.parser();
  bool removed = false;
  auto walkDown = [&](int32_t count, auto nth, auto remove) {
    // Runs backwards because a removal shifts the later indices: with matches at 1 and 3, removing
    // 3 leaves 1 in place. With oneCopy the last match that can be removed is therefore the one to
    // go.
    for (int32_t i = count - 1; i >= 0; --i) {
      HostParserLiveEffect e = nullptr;
      if (nth(i, e) != 0 || !qxshared::effectNamed(e, effectName)) continue;
      if (remove(e) != 0) continue;
      removed = true;
      if (oneCopy) return true;
    }
    return false;
  };
  bool done = walkDown(
      sAIArtStyleParser->CountPreEffects(p),
      [&](int32_t i, HostParserLiveEffect& e) {
        return sAIArtStyleParser->GetNthPreEffect(p, i, &e);
      },
      [&](HostParserLiveEffect e) { return sAIArtStyleParser->RemovePreEffect(p, e, 1); });
  if (!done) {
    bool removedInFields = false;
    for (int32_t f = 0; f < sAIArtStyleParser->CountPaintFields(p); ++f) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(p, f, &field) != 0) continue;
      removedInFields |= walkDown(
          sAIArtStyleParser->CountEffectsOfPaintField(field),
          [&](int32_t i, HostParserLiveEffect& e) {
            return sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &e);
          },
          [&](HostParserLiveEffect e) {
            return sAIArtStyleParser->RemoveEffectOfPaintField(field, e, 1);
          });
    }
    if (!(oneCopy && removedInFields))
      walkDown(
          sAIArtStyleParser->CountPostEffects(p),
          [&](int32_t i, HostParserLiveEffect& e) {
            return sAIArtStyleParser->GetNthPostEffect(p, i, &e);
          },
          [&](HostParserLiveEffect e) { return sAIArtStyleParser->RemovePostEffect(p, e, 1); });
  }
  if (removed) parsed.apply();
}

void readContourPreferences(Contour& contour, const char* prefix) {
  if (!sAIPreference) return;
  char name[256];
  setPreferenceKey(name, sizeof name, prefix, "uc");
  HostBool usesPoints = contour.usesPoints;
  if (sAIPreference->GetBooleanPreference(kPreferenceSection, name, &usesPoints) == 0)
    contour.usesPoints = usesPoints ? 1 : 0;
  setPreferenceKey(name, sizeof name, prefix, "c");
  sAIPreference->GetBlockPreference(kPreferenceSection, name, &contour.curve, sizeof contour.curve);
  // The block arrives as raw bytes, so the curve is clamped before buildContourMap uses it. In
  // points mode the stored map is not read but rebuilt from the curve.
  clampContourCurve(contour.curve);
  if (contour.usesPoints) {
    buildContourMap(contour.curve, contour.map);
  } else {
    setPreferenceKey(name, sizeof name, prefix, "m");
    sAIPreference->GetBlockPreference(kPreferenceSection, name, contour.map, sizeof contour.map);
  }
}

// Writes both curve and map whatever the mode, so the one not in use is kept too. The curve goes
// out as the raw bytes of ContourCurve, so changing that struct's layout changes how stored
// preferences are read.
void writeContourPreferences(const Contour& contour, const char* prefix) {
  if (!sAIPreference) return;
  char name[256];
  setPreferenceKey(name, sizeof name, prefix, "uc");
  sAIPreference->PutBooleanPreference(kPreferenceSection, name, contour.usesPoints ? 1 : 0);
  setPreferenceKey(name, sizeof name, prefix, "c");
  sAIPreference->PutBlockPreference(kPreferenceSection, name, &contour.curve, sizeof contour.curve);
  setPreferenceKey(name, sizeof name, prefix, "m");
  sAIPreference->PutBlockPreference(kPreferenceSection, name, contour.map, sizeof contour.map);
}

}  // namespace vestora
