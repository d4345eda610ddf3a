/*
 * Draws random values for the parameters of an art's live effects and writes them into each
 * matching effect. A constant table ties a type number to an effect, a parameter key and a
 * conversion; randomizeLiveEffectParams finds the row, counts the effect's instances on the art
 * and draws afresh for each one. Plain types and seeds end in a single parameter write, position
 * types go through one of two distance and angle rules, and hue/saturation types read, change and
 * rewrite a binary block through a parsed style. Lengths are divided by the document scale before
 * they are stored.
 */
#include "scatterly/engine/LiveEffectParams.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "host/AIError.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/artkit/ArtWalks.h"

namespace scatterly {
namespace {

// Radians in one degree: degrees are multiplied by it, and radians are divided by it to get
// degrees back.
constexpr double kDegree = std::numbers::pi / 180;
constexpr const char* kHueSaturationEffect = "Tintwell CS Hue Saturation";
constexpr const char* kHueSaturationKey = "HStr";

// How a drawn value v becomes the stored one.
enum class Store { kAsDrawn, kByScale, kOver255, kOver100, kHueSat, kSeed, kPosition };
// Which field of the hue/saturation block a type writes.
enum HueSatField : int32_t { kNoField, kMasterHue, kColorizeHue, kMasterSat, kColorizeSat, kLight };

// One row of the table below. The field member matters only with Store::kHueSat, where several
// types share one effect and one key and differ just in the part of the block they change; other
// rows carry kNoField.
struct EffectType {
  int32_t type;
  const char* effect;
  const char* key;  // the first key (Roughen's size types also write "size")
  Store store;
  HueSatField field;
  const char* undoSuffix;
};

// Rows are found by their type number and not by their index, so gaps in the numbering need no
// filler rows. The store must suit what the effect holds: an opacity drawn as 40 has to be
// kOver100 to arrive as 0.4.
constexpr EffectType kTypes[] = {
    {0, "Tintwell CS Brightness Contrast", "brightness", Store::kOver255, kNoField,
     "Tintwell Brightness"},
    {1, "Tintwell CS Brightness Contrast", "contrast", Store::kOver100, kNoField,
     "Tintwell Contrast"},
    {2, kHueSaturationEffect, kHueSaturationKey, Store::kHueSat, kMasterHue, "Tintwell Hue"},
    {3, kHueSaturationEffect, kHueSaturationKey, Store::kHueSat, kColorizeHue,
     "Tintwell Hue (Colorizing)"},
    {4, kHueSaturationEffect, kHueSaturationKey, Store::kHueSat, kMasterSat, "Tintwell Saturation"},
    {5, kHueSaturationEffect, kHueSaturationKey, Store::kHueSat, kColorizeSat,
     "Tintwell Saturation (Colorizing)"},
    {6, kHueSaturationEffect, kHueSaturationKey, Store::kHueSat, kLight, "Tintwell Lightness"},
    {7, "BRVGQXOffset", "distance", Store::kByScale, kNoField, "QX Offset Distance"},
    {8, "Adobe Punk and Bloat", "d_factor", Store::kAsDrawn, kNoField, "Pucker & Bloat"},
    {9, "Adobe Roughen", "asiz", Store::kAsDrawn, kNoField, "Roughen Size (Absolute)"},
    {10, "Adobe Roughen", "asiz", Store::kAsDrawn, kNoField, "Roughen Size (Relative)"},
    {11, "Adobe Roughen", "dtal", Store::kAsDrawn, kNoField, "Roughen Detail"},
    {12, "BRVGQXLongShadow", "length", Store::kPosition, kNoField, "QX Block Shadow Position"},
    {13, "Nibwave", "Size", Store::kByScale, kNoField, "Nibwave Size"},
    {14, "Adobe Fuzzy Mask", "Radius", Store::kByScale, kNoField, "Feather Radius"},
    {15, "Adobe Inner Glow", "blur", Store::kByScale, kNoField, "Inner Glow Blur"},
    {16, "Adobe Inner Glow", "opac", Store::kOver100, kNoField, "Inner Glow Opacity"},
    {17, "Adobe Outer Glow", "blur", Store::kByScale, kNoField, "Outer Glow Blur"},
    {18, "Adobe Outer Glow", "opac", Store::kOver100, kNoField, "Outer Glow Opacity"},
    {19, "Adobe Drop Shadow", "blur", Store::kByScale, kNoField, "Drop Shadow Blur"},
    {20, "Adobe Drop Shadow", "opac", Store::kOver100, kNoField, "Drop Shadow Opacity"},
    {21, "Adobe Drop Shadow", "horz", Store::kPosition, kNoField, "Drop Shadow Position"},
    // Types 22..29 and 36..45 name effects outside the suite: none is offered.
    {30, "BRVGColorRandomizer", "hueseed", Store::kSeed, kNoField, "Color Randomizer Hue Seed"},
    {31, "BRVGColorRandomizer", "saturationseed", Store::kSeed, kNoField,
     "Color Randomizer Saturation Seed"},
    {32, "BRVGColorRandomizer", "lightnessseed", Store::kSeed, kNoField,
     "Color Randomizer Lightness Seed"},
    {33, "BRVGColorRandomizer", "filterindexpatternseed", Store::kSeed, kNoField,
     "Color Randomizer Filter Seed"},
    {34, "BRVGOpacityRandomizer", "seed", Store::kSeed, kNoField, "Opacity Randomizer Hue Seed"},
    {35, "BRVGOpacityRandomizer", "filterindexpatternseed", Store::kSeed, kNoField,
     "Opacity Randomizer Filter Seed"},
};

// Gives null for a number without a row, such as 22, and the callers here test for that before
// they use the row. The pointer refers to the constant table, so it stays valid and is not owned
// by the caller.
const EffectType* typeRow(int32_t type) {
  for (const EffectType& t : kTypes)
    if (t.type == type) return &t;
  return nullptr;
}

// One position setting (distance D and angle A) of the record, by reference.
struct Position {
  int32_t method, dDistribution, aDistribution;
  // References into the KindSettings the position was made from, so a Position must not outlive
  // those settings.
  const std::vector<double>&dList, &aList;
  int32_t dOn;
  double dLow, dCentre, dHigh;
  int32_t dStep;
  double dStepValue;
  int32_t aOn;
  double aLow, aCentre, aHigh;
  int32_t aStep;
  double aStepValue;
};

// The values are matched to the members of Position by order alone. Many neighbours have the same
// type, so two swapped entries would still compile and mix up distance and angle or low and high.
Position blockShadowPosition(const KindSettings& s) {
  return {
      s.leparam_qxblockshadowposition_method,        s.leparam_qxblockshadowpositionD_distribution,
      s.leparam_qxblockshadowpositionA_distribution, s.leparam_qxblockshadowpositionD_set_values,
      s.leparam_qxblockshadowpositionA_set_values,   s.leparam_qxblockshadowpositionD_rangeEnable,
      s.leparam_qxblockshadowpositionD_val_low,      s.leparam_qxblockshadowpositionD_val_centre,
      s.leparam_qxblockshadowpositionD_val_high,     s.leparam_qxblockshadowpositionD_step,
      s.leparam_qxblockshadowpositionD_step_val,     s.leparam_qxblockshadowpositionA_rangeEnable,
      s.leparam_qxblockshadowpositionA_val_low,      s.leparam_qxblockshadowpositionA_val_centre,
      s.leparam_qxblockshadowpositionA_val_high,     s.leparam_qxblockshadowpositionA_step,
      s.leparam_qxblockshadowpositionA_step_val};
}

// Fills the same layout from the drop shadow's settings, so the order here is bound to the members
// of Position in the same way.
Position dropShadowPosition(const KindSettings& s) {
  return {s.leparam_dropshadowposition_method,        s.leparam_dropshadowpositionD_distribution,
          s.leparam_dropshadowpositionA_distribution, s.leparam_dropshadowpositionD_set_values,
          s.leparam_dropshadowpositionA_set_values,   s.leparam_dropshadowpositionD_rangeEnable,
          s.leparam_dropshadowpositionD_val_low,      s.leparam_dropshadowpositionD_val_centre,
          s.leparam_dropshadowpositionD_val_high,     s.leparam_dropshadowpositionD_step,
          s.leparam_dropshadowpositionD_step_val,     s.leparam_dropshadowpositionA_rangeEnable,
          s.leparam_dropshadowpositionA_val_low,      s.leparam_dropshadowpositionA_val_centre,
          s.leparam_dropshadowpositionA_val_high,     s.leparam_dropshadowpositionA_step,
          s.leparam_dropshadowpositionA_step_val};
}

// Draws first and snaps afterwards, so the result is a multiple of the step counted from zero, not
// from low: with step 4 a draw of 9 becomes 8.
double rangeValue(RandomDraws& d, int32_t distribution, double low, double centre, double high,
                  int32_t step, double stepValue) {
  double v = d.randomValue(distribution, low, centre, high);
  if (step && stepValue != 0) snapToStep(v, stepValue);
  return v;
}

// Treats distance and angle as two independent parameters. A part that gets no value is not
// written and keeps what the effect already holds, which is why each part has its own write flag
// instead of relying on the initial 0.
void blockShadowRule(HostArtHandle art, const EffectType& t, int32_t i, const Position& p,
                     RandomizeContext& c) {
  double dist = 0, angle = 0;
  bool writeD = false, writeA = false;
  // With lists, a part is written when its list has an entry to pick; the range switches dOn and
  // aOn are not looked at.
  if (p.method == 1) {
    if (const auto v = c.draws.pickFromList(p.dList)) dist = *v, writeD = true;
    if (const auto v = c.draws.pickFromList(p.aList)) angle = *v, writeA = true;
  } else {
    writeD = p.dOn != 0;
    writeA = p.aOn != 0;
    if (writeD)
      dist =
          rangeValue(c.draws, p.dDistribution, p.dLow, p.dCentre, p.dHigh, p.dStep, p.dStepValue);
    if (writeA)
      angle =
          rangeValue(c.draws, p.aDistribution, p.aLow, p.aCentre, p.aHigh, p.aStep, p.aStepValue);
  }
  // Only the distance is a length, so only it is divided: at a document scale of 10 a drawn 50 is
  // stored as 5, while an angle of 50 stays 50.
  if (writeD) qxartkit::setNamedEffectRealParam(art, t.effect, i, "length", dist / c.documentScale);
  if (writeA) qxartkit::setNamedEffectRealParam(art, t.effect, i, "angle", angle);
}

// The effect holds a horizontal and a vertical offset instead of a distance and an angle. Changing
// either drawn part therefore means rewriting both offsets, with a part that was not drawn
// recovered from the stored ones.
void dropShadowRule(HostArtHandle art, const EffectType& t, int32_t i, const Position& p,
                    RandomizeContext& c) {
  const bool list = p.method == 1;
  // Unlike in the block shadow's rule, the range switches count with lists too: a part is drawn
  // only if it is switched on and its list has entries.
  const bool drawD = p.dOn && (!list || !p.dList.empty());
  const bool drawA = p.aOn && (!list || !p.aList.empty());
  double dist = 0, angle = 0;
  if (list) {
    if (const auto v = c.draws.pickFromList(p.dList)) dist = *v;
    if (const auto v = c.draws.pickFromList(p.aList)) angle = *v;
  } else {
    if (drawD)
      dist =
          rangeValue(c.draws, p.dDistribution, p.dLow, p.dCentre, p.dHigh, p.dStep, p.dStepValue);
    if (drawA)
      angle =
          rangeValue(c.draws, p.aDistribution, p.aLow, p.aCentre, p.aHigh, p.aStep, p.aStepValue);
  }
  // The shadow's distance is a length like its blur: it reaches the host divided by the
  // document scale.
  dist /= c.documentScale;
  // The stored offsets are already in host units, so they are read after the division by the
  // document scale and are not divided again. With only the angle drawn, stored offsets of 3 and 4
  // give a distance of 5.
  if (!drawD || !drawA) {
    const double horz = qxartkit::namedEffectRealParam(art, t.effect, i, "horz");
    const double vert = qxartkit::namedEffectRealParam(art, t.effect, i, "vert");
    // The vertical offset is negated because the angle counts against its direction; the negation
    // in r below undoes this. Stored offsets 0 and -5 give 90 degrees here, and 90 degrees with
    // distance 5 gives 0 and -5 again.
    if (drawD && !drawA) angle = std::atan2(-vert, horz) / kDegree;
    else dist = std::sqrt(horz * horz + vert * vert);
  }
  const double r = -angle * kDegree;
  qxartkit::setNamedEffectRealParam(art, t.effect, i, "horz", std::cos(r) * dist);
  qxartkit::setNamedEffectRealParam(art, t.effect, i, "vert", std::sin(r) * dist);
}

// Rounds halves away from zero, so 12.5 becomes 13 and -12.5 becomes -13. The value has to fit in
// 16 bits, since the cast does not clamp.
int16_t roundedField(double v) { return static_cast<int16_t>(std::round(v)); }

}  // namespace

// Null marks a type that has no row in the table, so callers must test the result before using it
// as a string.
const char* liveEffectNameOf(int32_t type) {
  const EffectType* t = typeRow(type);
  return t ? t->effect : nullptr;
}

// A type without a row gives an empty string here, not null, so the result can be used as text
// without a test.
const char* liveEffectUndoSuffix(int32_t type) {
  const EffectType* t = typeRow(type);
  return t ? t->undoSuffix : "";
}

// Reads the parts in the exact order in which writeHueSaturationBlock puts them: version, two
// bytes, six fields, ranges. Returns 0 on success. A failure midway leaves the block partly
// filled, so callers must use it only after a 0.
int32_t readHueSaturationBlock(HueSaturationBlock& b, qxartkit::QXTintwellFile& stream) {
  if (!stream.status() || !stream.good()) return kBlockInvalid;
  uint16_t version = 0;
  if (!stream.readInt16(version)) return kBlockInvalid;
  // The version is checked before anything is stored in the block, and a mismatch has its own
  // code, so it can be told from a stream that ended early.
  if (version != kHueSaturationVersion) return kBlockVersionError;
  uint8_t bytes[2] = {};
  if (!stream.readExact(bytes, 2)) return kBlockInvalid;
  // The flag is in the first byte alone; the second is read just to bring the stream to the fields
  // that follow.
  b.colorize = bytes[0] != 0;
  // The three colorize fields come before the three master ones in the stream, so this order is
  // part of the format.
  int16_t* fields[] = {&b.colorizeHue, &b.colorizeSaturation, &b.colorizeLightness,
                       &b.masterHue,   &b.masterSaturation,   &b.masterLightness};
  for (int16_t* f : fields)
    if (!stream.readInt16(*f)) return kBlockInvalid;
  for (int16_t& r : b.ranges)
    if (!stream.readInt16(r)) return kBlockInvalid;
  return 0;
}

// Each write is joined to the earlier ones by ok, so after a first failure nothing more is written
// and the result is kBlockInvalid.
int32_t writeHueSaturationBlock(const HueSaturationBlock& b, qxartkit::QXTintwellFile& stream) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(b.colorize ? 1 : 0), 0};
  bool ok = stream.writeInt16(kHueSaturationVersion) && stream.write(bytes, 2);
  for (int16_t f : {b.colorizeHue, b.colorizeSaturation, b.colorizeLightness, b.masterHue,
                    b.masterSaturation, b.masterLightness})
    ok = ok && stream.writeInt16(static_cast<uint16_t>(f));
  for (int16_t r : b.ranges) ok = ok && stream.writeInt16(static_cast<uint16_t>(r));
  // A memory stream is asked once more at the end for its own state; for other kinds of stream the
  // results of the writes decide alone.
  if (auto* memory = dynamic_cast<qxartkit::PMemory*>(&stream)) ok = ok && memory->isOk();
  return ok ? 0 : kBlockInvalid;
}

// Changes chosen fields of one effect instance and keeps the rest, by reading the stored block,
// replacing fields and writing it back. An argument of kKeepField leaves its field as it was.
// Returns true only if the block could be read and the style was applied.
bool setTintwellHueSaturation(HostArtHandle art, int32_t instance, int16_t masterHue,
                              int16_t colorizeHue, int16_t masterSaturation,
                              int16_t colorizeSaturation, int16_t lightness) {
  if (!art) return false;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable() || !style.reparseCopy()) return false;
  HostParserLiveEffect entry =
      qxartkit::findNthNamedEffect(style.parser(), kHueSaturationEffect, instance);
  HostDictionaryRef params = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params)
    return false;
  const HostDictKey key = sAIDictionary->Key(kHueSaturationKey);
  bool read = false;
  if (sAIDictionary->IsKnown(params, key)) {
    uint8_t stored[kHueSaturationBlockBytes] = {};
    // Starts as the capacity of the buffer and is then taken as the stored length; the std::min
    // below keeps the stream inside the buffer if a larger length is reported.
    size_t size = sizeof stored;
    HueSaturationBlock block;
    qxartkit::PMemory in;
    if (sAIDictionary->GetBinaryEntry(params, key, stored, &size) == 0) {
      in.attach(stored, std::min(size, sizeof stored));
      read = readHueSaturationBlock(block, in) == 0;
    }
    if (read) {
      // kKeepField is compared as an ordinary number, so that one value can never be written to a
      // field through this function.
      auto keep = [](int16_t value, int16_t& field) {
        if (value != kKeepField) field = value;
      };
      keep(masterHue, block.masterHue);
      keep(colorizeHue, block.colorizeHue);
      keep(masterSaturation, block.masterSaturation);
      keep(colorizeSaturation, block.colorizeSaturation);
      // There is one lightness argument for two fields, so the drawn value goes to both the master
      // and the colorize side.
      keep(lightness, block.masterLightness);
      keep(lightness, block.colorizeLightness);
      uint8_t written[kHueSaturationBlockBytes] = {};
      qxartkit::PMemory out;
      out.attach(written, sizeof written);
      if (writeHueSaturationBlock(block, out) == 0)
        sAIDictionary->SetBinaryEntry(params, key, written, out.position());
      sAIArtStyleParser->SetLiveEffectParams(entry, params);
    }
  }
  // Both outcomes of the read come through here, so the dictionary obtained above is released
  // exactly once.
  sAICountedObject->Release(params);
  // If the block was not read, the style is not applied and the art keeps its look.
  return read && style.apply();
}

// Returns false when the type has no row or countNamedEffects reports failure, and true otherwise,
// also when there was nothing to draw from. Each instance gets its own draws, so two equal effects
// on one art can end up with different values.
bool randomizeLiveEffectParams(HostArtHandle art, const KindSettings& s, RandomizeContext& c) {
  const EffectType* t = typeRow(s.leparam_type);
  int32_t n = 0;
  if (!t || !qxartkit::countNamedEffects(art, t->effect, n)) return false;
  const int32_t slot = liveEffectParamSlot(s.leparam_type);
  // An empty list gives no pick, and v in the loop would keep its initial 0. Leaving here prevents
  // that 0 from being written to each instance.
  if (slot >= 0 && s.leparam_entries[slot].method == 1 &&
      s.leparam_entries[slot].set_values.empty())
    return true;
  if (t->type == kDropShadowPositionType) {
    // The drop shadow rule writes both offsets whatever was drawn, so two empty lists have to be
    // caught before the loop. The block shadow rule writes nothing in that case and needs no such
    // test.
    const Position p = dropShadowPosition(s);
    if (p.method == 1 && p.dList.empty() && p.aList.empty()) return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    switch (t->store) {
      case Store::kSeed:
        // Seeds come from their own generator, so they do not advance the sequence that the other
        // values are drawn from.
        qxartkit::setNamedEffectIntegerParam(art, t->effect, i, t->key, c.seeds.nextRandomSeed());
        break;
      case Store::kPosition:
        if (t->type == kBlockShadowPositionType)
          blockShadowRule(art, *t, i, blockShadowPosition(s), c);
        else dropShadowRule(art, *t, i, dropShadowPosition(s), c);
        break;
      case Store::kHueSat: {
        double v = 0;
        randomLEParamValue(c.draws, s, v);
        const int16_t r = roundedField(v);
        // Gives the drawn value to the field named by the row and kKeepField to the rest. For type
        // 4 and a draw of 12.6, only the master saturation is set, to 13.
        auto at = [&](HueSatField f) { return t->field == f ? r : kKeepField; };
        setTintwellHueSaturation(art, i, at(kMasterHue), at(kColorizeHue), at(kMasterSat),
                                 at(kColorizeSat), at(kLight));
        break;
      }
      default: {
        double v = 0;
        randomLEParamValue(c.draws, s, v);
        // A draw of 51 is stored as 0.2 with kOver255, and a draw of 40 as 0.4 with kOver100. With
        // kByScale, 50 at a document scale of 10 is stored as 5.
        const double stored = t->store == Store::kByScale   ? v / c.documentScale
                              : t->store == Store::kOver255 ? v / 255
                              : t->store == Store::kOver100 ? v / 100
                                                            : v;
        qxartkit::setNamedEffectRealParam(art, t->effect, i, t->key, stored);
        if (t->type == 9 || t->type == 10)
          qxartkit::setNamedEffectRealParam(art, t->effect, i, "size", stored);
        break;
      }
    }
  }
  return true;
}

}  // namespace scatterly
