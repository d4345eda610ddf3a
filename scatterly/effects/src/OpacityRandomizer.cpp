/*
 * Gives each unit of an artwork a random opacity factor and multiplies it onto the opacity already
 * there. opacityRandomizerGo seeds the generators, splits the art into units at the grouping
 * level, and passes each one with its index-filter verdict to applyOpacityToUnit, which draws a
 * factor and scales the art that passes the type filter. The same parameter record also travels as
 * defaults text and as host dictionary entries; both forms reach its fields through the pointer
 * list of integerFields, and both readers clamp the record after filling it.
 */
#include "scatterly/effects/OpacityRandomizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/effects/EffectRecords.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/Randomize.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly::effects {

// Paired by position with integerFields, so a key added or moved here needs the same change there.
// The last key differs from the dictionary's: the text says "filterindexseed" where the dictionary
// says "filterindexpatternseed", and both stand for the field filterindexpatternseed.
const std::array<const char*, 21> kOpacityDefaultsKeys = {
    "variation",
    "distribution",
    "seed",
    "groupinglevel",
    "step",
    "stepval",
    "filterbytype",
    "filtertypepath",
    "filtertypetext",
    "filtertypeimage",
    "filtertypemesh",
    "filtertypesymbol",
    "filterbyindex",
    "filterindexmode",
    "filterindexfirstcount",
    "filterindexlastcount",
    "filterindexpatterninitskip",
    "filterindexpatternmatch",
    "filterindexpatternskip",
    "filterindexrandomval",
    "filterindexseed",
};

namespace {


// The integer fields in file order (the real chance is the 20th key, index 19).
std::array<int32_t*, 21> integerFields(OpacityRandomizerParams& p) {
  // The pointers lead into p and are valid only as long as it lives. The slot of the chance is
  // null because that value is a double and travels separately.
  return {&p.variation,
          &p.distribution,
          &p.seed,
          &p.groupinglevel,
          &p.step,
          &p.stepval,
          &p.filterbytype,
          &p.filtertypepath,
          &p.filtertypetext,
          &p.filtertypeimage,
          &p.filtertypemesh,
          &p.filtertypesymbol,
          &p.filterbyindex,
          &p.filterindexmode,
          &p.filterindexfirstcount,
          &p.filterindexlastcount,
          &p.filterindexpatterninitskip,
          &p.filterindexpatternmatch,
          &p.filterindexpatternskip,
          nullptr,
          &p.filterindexpatternseed};
}
// "filterindexrandomval" is the one real; "stepval" takes its real truncated toward zero,
// as every integer field does.
constexpr size_t kChanceKey = 19;

}  // namespace

// Brings out-of-range values to the nearest bound, so a variation of 130 becomes 100. A stepval of
// 0 is let through, which is why drawOpacityFactor tests for it. No bound is put on seed here: a
// negative one is usable because seeding casts it to unsigned.
void clampOpacityRandomizerParams(OpacityRandomizerParams& p) {
  p.variation = std::clamp(p.variation, 0, 100);
  p.distribution = std::clamp(p.distribution, 0, 1);
  p.groupinglevel = std::clamp(p.groupinglevel, 0, 29);
  p.stepval = std::clamp(p.stepval, 0, 100);
  clampIndexFilterOf(p);
}

// Works on a copy because integerFields hands out mutable pointers, which a const record cannot
// supply.
std::string writeOpacityRandomizerDefaults(const OpacityRandomizerParams& source) {
  OpacityRandomizerParams p = source;
  return writeDefaultsText(kOpacityDefaultsKeys, integerFields(p), kChanceKey,
                           p.filterindexrandomval);
}

// Clamping comes last because the text may hold any number, and the drawing code relies on the
// ranges.
void readOpacityRandomizerDefaults(std::string_view text, OpacityRandomizerParams& p) {
  readDefaultsInto(text, kOpacityDefaultsKeys, integerFields(p), kChanceKey,
                   p.filterindexrandomval);
  clampOpacityRandomizerParams(p);
}

// Returns a factor from 0 to 1. The draw lies between 100 - variation and 100 and is rounded to a
// whole percentage before any snapping, so a variation of 30 gives whole values from 70 to 100.
// Each call draws from the generator, so the number and order of calls decide which unit gets
// which value.
double drawOpacityFactor(const OpacityRandomizerParams& p, boost::random::mt19937& generator) {
  double v = randomInRange(100.0 - p.variation, 100, p.distribution == 1, generator);
  v = std::round(v);
  // A step of 0 would divide by zero: the value is not snapped.
  if (p.step && p.stepval != 0) {
    const double s = p.stepval;
    // std::round takes halves away from zero: with a step of 10, 75 becomes 7.5, then 8, then 80.
    // Rounding up can pass 100 when the step does not divide it: with a step of 40, 100 becomes
    // 2.5, then 3, then 120, and taking one step off gives 80.
    v = std::round(v / s) * s;
    if (v > 100) v -= s;
  }
  return v / 100;
}

namespace {

// The dictionary's keys in the order the entries are written, with their kinds and
// file-order fields (integerFields).
struct DictionaryField {
  const char* key;
  EntryKind kind;
  // Index into the array of integerFields, not the position in this table; the two orders differ
  // at "step", "stepval" and "groupinglevel".
  size_t field;
};
constexpr DictionaryField kDictionaryFields[] = {
    {"variation", EntryKind::kInteger, 0},
    {"distribution", EntryKind::kInteger, 1},
    {"seed", EntryKind::kInteger, 2},
    {"step", EntryKind::kSwitch, 4},
    {"stepval", EntryKind::kInteger, 5},
    {"groupinglevel", EntryKind::kInteger, 3},
    {"filterbytype", EntryKind::kSwitch, 6},
    {"filtertypepath", EntryKind::kSwitch, 7},
    {"filtertypetext", EntryKind::kSwitch, 8},
    {"filtertypeimage", EntryKind::kSwitch, 9},
    {"filtertypemesh", EntryKind::kSwitch, 10},
    {"filtertypesymbol", EntryKind::kSwitch, 11},
    {"filterbyindex", EntryKind::kSwitch, 12},
    {"filterindexmode", EntryKind::kInteger, 13},
    {"filterindexfirstcount", EntryKind::kInteger, 14},
    {"filterindexlastcount", EntryKind::kInteger, 15},
    {"filterindexpatterninitskip", EntryKind::kInteger, 16},
    {"filterindexpatternmatch", EntryKind::kInteger, 17},
    {"filterindexpatternskip", EntryKind::kInteger, 18},
    {"filterindexrandomval", EntryKind::kReal, kChanceKey},
    {"filterindexpatternseed", EntryKind::kInteger, 20},
};

// Each entry carries both an integer pointer and the address of the chance, with the kind telling
// them apart; the integer pointer of the kReal entry is null. The entries point into p, so p must
// outlive them.
std::vector<RecordEntry> entriesOf(OpacityRandomizerParams& p) {
  const std::array<int32_t*, 21> fields = integerFields(p);
  std::vector<RecordEntry> entries;
  for (const DictionaryField& f : kDictionaryFields)
    entries.push_back({f.key, f.kind, fields[f.field], &p.filterindexrandomval});
  return entries;
}

}  // namespace

void readOpacityRandomizerParams(HostDictionaryRef dictionary, OpacityRandomizerParams& p) {
  readRecordEntries(dictionary, entriesOf(p));
  clampOpacityRandomizerParams(p);
}

void writeOpacityRandomizerParams(const OpacityRandomizerParams& source,
                                  HostDictionaryRef dictionary) {
  OpacityRandomizerParams p = source;
  writeRecordEntries(dictionary, entriesOf(p));
}


void applyOpacityToUnit(HostArtHandle art, bool skip, const OpacityRandomizerParams& p,
                        boost::random::mt19937& opacityRandom) {
  // Drawn before the skip test on purpose: a skipped unit still uses up its draw, so switching the
  // index filter on or off leaves the values of the other units unchanged.
  const double factor = drawOpacityFactor(p, opacityRandom);
  if (skip || !sAIBlendStyle) return;
  const auto scale = [&](HostArtHandle a) {
    // Multiplies rather than replaces: a factor of 0.8 on an existing opacity of 0.5 gives 0.4. A
    // second run over the same art would therefore compound.
    sAIBlendStyle->SetOpacity(a, factor * sAIBlendStyle->GetOpacity(a));
  };
  const TypeFilter types{p.filtertypepath != 0, p.filtertypetext != 0, p.filtertypeimage != 0,
                         p.filtertypemesh != 0, p.filtertypesymbol != 0};
  visitTypeFiltered(art, p.filterbytype != 0, types, scale,
                    [](HostArtHandle group) { sAIBlendStyle->SetKnockout(group, 1); });
}

void opacityRandomizerGo(HostArtHandle art, const OpacityRandomizerParams& p,
                         boost::random::mt19937& opacityRandom,
                         boost::random::mt19937& filterRandom) {
  // Reseeding on each run makes the result repeatable: the same seed, parameters and art give the
  // same opacities when the host runs the effect again.
  opacityRandom.seed(static_cast<uint32_t>(p.seed));
  const bool randomly = p.filterbyindex && p.filterindexmode == 6;
  // The offset keeps the two generators from starting in the same state when both seeds are equal.
  // The sum is unsigned, so it wraps instead of overflowing. Only the random mode seeds this
  // generator.
  if (randomly) filterRandom.seed(static_cast<uint32_t>(p.filterindexpatternseed) + 1000000u);
  const qxartkit::ArtList units = buildArtUnits(art, p.groupinglevel);
  const IndexFilter filter = indexFilterOf(p);
  const auto n = static_cast<int32_t>(units.size());
  for (int32_t i = 0; i < n; ++i) {
    // The filter sees the unit's zero-based index and the total, since modes such as "last" depend
    // on the count. With filtering off it is not called at all.
    const bool skip = p.filterbyindex && !indexFilterMatches(i, n, filter, filterRandom);
    applyOpacityToUnit(units[size_t(i)], skip, p, opacityRandom);
  }
}

// Returns false and leaves p untouched when the text cannot be read, so the caller's values stand.
bool loadOpacityRandomizerCustomDefaults(OpacityRandomizerParams& p) {
  std::string text;
  if (!readAppDataText(kOpacityCustomDefaultsFile, text)) return false;
  readOpacityRandomizerDefaults(text, p);
  return true;
}

bool saveOpacityRandomizerCustomDefaults(const OpacityRandomizerParams& p) {
  return writeAppDataText(kOpacityCustomDefaultsFile, writeOpacityRandomizerDefaults(p));
}

}  // namespace scatterly::effects
