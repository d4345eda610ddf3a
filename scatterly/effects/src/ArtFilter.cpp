/*
 * Splits an effect's art into units and decides by position which of them an index filter lets
 * through. buildArtUnits opens groups level by level and answers the units in order; a caller then
 * passes each unit's index and the unit count to indexFilterMatches. The random mode takes one
 * number per call from the caller's generator, so the calls must keep their order for a seed to
 * repeat its result.
 */
#include "scatterly/effects/ArtFilter.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace scatterly::effects {

namespace {

constexpr int32_t kDeepestLevel = 29;

}  // namespace

int16_t artTypeOf(HostArtHandle art) {
  int16_t type = 0;
  if (!sAIArt || sAIArt->GetArtType(art, &type) != 0) return 0;
  return type;
}

double uniformDraw(boost::random::mt19937& generator) {
  return double(generator()) * (1.0 / 4294967296.0);
}

void clampIndexFilter(int32_t& mode, int32_t& firstCount, int32_t& lastCount, int32_t& initialSkip,
                      int32_t& match, int32_t& skip, double& chance) {
  constexpr int32_t kCountLimit = 99999;
  mode = std::clamp(mode, 0, 6);
  firstCount = std::clamp(firstCount, 1, kCountLimit);
  lastCount = std::clamp(lastCount, 1, kCountLimit);
  initialSkip = std::clamp(initialSkip, 0, kCountLimit);
  match = std::clamp(match, 1, kCountLimit);
  skip = std::clamp(skip, 1, kCountLimit);
  // A stored chance that is no finite number is the filter's own default.
  chance = std::isfinite(chance) ? std::clamp(chance, 0.0, 100.0) : IndexFilter{}.chance;
}

bool indexFilterMatches(int32_t i, int32_t n, const IndexFilter& f,
                        boost::random::mt19937& filterRandom) {
  switch (f.mode) {
    case 0: return i < f.firstCount;
    case 1: return f.lastCount >= n || i >= n - f.lastCount;
    case 2: return i == 0 || i == n - 1;
    case 3: return i % 2 == 1;
    case 4: return i % 2 == 0;
    case 5: {
      // With an initial skip of 1, 2 matched and 1 skipped the period is 3: units 1 and 2 pass, 3
      // fails, 4 and 5 pass.
      const int32_t period = f.patternMatch + f.patternSkip;
      return i >= f.patternInitialSkip && period > 0 &&
             (i - f.patternInitialSkip) % period < f.patternMatch;
    }
    // The draw stays below 1, so a chance of 100 passes every unit and 0 passes none.
    case 6: return uniformDraw(filterRandom) < f.chance / 100;
    default: return true;
  }
}

qxartkit::ArtList buildArtUnits(HostArtHandle art, int32_t groupingLevel) {
  if (artTypeOf(art) != hostart::kGroup || groupingLevel <= 0) return {art};
  qxartkit::ArtList level{art};
  for (int32_t k = 0; k < (std::min)(groupingLevel, kDeepestLevel); ++k) {
    bool anyGroup = false;
    qxartkit::ArtList next, children;
    for (HostArtHandle a : level) {
      if (artTypeOf(a) != hostart::kGroup) {
        next.push_back(a);
        continue;
      }
      anyGroup = true;
      qxartkit::collectChildArt(a, children);
      next.insert(next.end(), children.begin(), children.end());
    }
    // When the opened groups hold nothing, the level before is kept rather than an empty one.
    if (!anyGroup || next.empty()) break;
    level = std::move(next);
  }
  // Walked from the back, so that erasing a unit does not shift the ones still to be judged.
  for (size_t i = level.size(); i-- > 0;) {
    const int16_t t = artTypeOf(level[i]);
    const bool unpainted =
        (t == hostart::kPath || t == hostart::kCompoundPath) && !pluginbase::hasPaint(level[i]);
    if (unpainted || qxartkit::groupHasArtStyle(level[i]))
      level.erase(level.begin() + std::ptrdiff_t(i));
  }
  return level;
}

}  // namespace scatterly::effects
