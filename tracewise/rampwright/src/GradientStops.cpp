/*
 * Gives a colour a rearranged copy of its gradient and leaves the old gradient as it was.
 * transformGradientStops reads the stops from the host, rearrangeStops changes them in memory, and
 * a new host gradient is written from the result. The GradientMap handed in carries pairs of old
 * and new gradients from call to call, so a gradient met again gets the copy already made; random
 * colours are instead compared with earlier results once they are finished. The colour is changed
 * only when the call returns true.
 */
#include "tracewise/rampwright/GradientStops.h"

#include <cmath>
#include <cstring>

#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/gradients/GradientModel.h"
#include "tracewise/rampwright/GradientGeometry.h"

namespace tracewise {

namespace {

// Leaves rampPoint and midPoint alone, so rotating and randomizing move colours across fixed
// positions.
void giveColor(HostGradientStop& to, const HostGradientStop& from) {
  to.color = from.color;
  to.opacity = from.opacity;
}

// Bends g, a fraction from 0 to 1, so that for easing above 50 the input easing/100 comes out as
// 0.5; below 50 the curve is mirrored. With g 0.5, easing 75 gives about 0.19 and easing 25 about
// 0.81. Easing must lie strictly between 0 and 100, or the divisor becomes log(1), which is 0.
double easedPosition(double g, double easing) {
  if (easing == 50) return g;
  if (easing > 50) return std::pow(g, std::log(0.5) / std::log(easing / 100));
  return 1 - std::pow(1 - g, std::log(0.5) / std::log(1 - easing / 100));
}

// The earlier hash takes part in each step, so the order of the values matters as well as the
// values.
uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t bitsOf(double v) {
  v += 0.0;  // -0 and 0 alike
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Colours only: positions and opacities are compared with tolerances, so they stay out of
// the hash and equal gradients always share a bucket.
uint64_t stopsHash(int16_t type, const std::vector<HostGradientStop>& stops) {
  uint64_t h = mix(static_cast<uint64_t>(type), stops.size());
  for (const HostGradientStop& s : stops) {
    h = mix(h, static_cast<uint64_t>(s.color.kind));
    switch (s.color.kind) {
      case colorkind::kGray: h = mix(h, bitsOf(s.color.c.gray)); break;
      case colorkind::kFour:
        for (double v : {s.color.c.four.cyan, s.color.c.four.magenta, s.color.c.four.yellow,
                         s.color.c.four.black})
          h = mix(h, bitsOf(v));
        break;
      case colorkind::kThree:
        for (double v : {s.color.c.three.red, s.color.c.three.green, s.color.c.three.blue})
          h = mix(h, bitsOf(v));
        break;
      default: break;  // kinds the models compare by more than their values share one bucket
    }
  }
  return h;
}

HostGradientHandle toGradient(void* handle) { return static_cast<HostGradientHandle>(handle); }

}  // namespace

// Works from an untouched copy, so a stop already written never feeds into a later one. An empty
// list or another command leaves the stops as they are.
void rearrangeStops(std::vector<HostGradientStop>& stops, int32_t command, double easing,
                    std::mt19937& random) {
  namespace gc = gradientcommand;
  const size_t n = stops.size();
  if (n == 0) return;
  const std::vector<HostGradientStop> in = stops;
  switch (command) {
    case gc::kRotateColorsLeft:
      // Colours A B C become B C A; the remainder wraps the last stop round to the first.
      for (size_t k = 0; k < n; ++k) giveColor(stops[k], in[(k + 1) % n]);
      break;
    case gc::kRotateColorsRight:
      // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at k = 0:
      // with three stops it gives 2, so A B C becomes C A B.
      for (size_t k = 0; k < n; ++k) giveColor(stops[k], in[(k + n - 1) % n]);
      break;
    case gc::kRandomizeColors: {
      // Draws without putting back, so each colour is used exactly once. The 32-bit random number
      // is scaled to at least 0 and below 1: 0.6 with four colours left picks index 2. The last
      // stop takes what remains.
      std::vector<HostGradientStop> pool = in;
      for (size_t k = 0; k + 1 < n; ++k) {
        const double u = static_cast<double>(random()) * 0x1p-32;
        size_t pick = static_cast<size_t>(u * static_cast<double>(pool.size()));
        if (pick >= pool.size()) pick = pool.size() - 1;
        giveColor(stops[k], pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
      }
      giveColor(stops[n - 1], pool.front());
      break;
    }
    case gc::kReverseStops: {
      std::vector<double> mids(n);
      // A midpoint belongs to the interval after its stop, so reversing shifts it by one stop and
      // mirrors it: midpoints 30 and 60 of three stops become 40 and 70. The last stop begins no
      // interval and its place keeps its value.
      for (size_t i = 0; i + 1 < n; ++i) mids[n - 2 - i] = 100 - in[i].midPoint;
      mids[n - 1] = in[n - 1].midPoint;
      for (size_t k = 0; k < n; ++k) {
        stops[k] = in[n - 1 - k];
        stops[k].rampPoint = 100 - stops[k].rampPoint;
        stops[k].midPoint = mids[k];
      }
      break;
    }
    case gc::kDistributeStops:
    case gc::kDistributeStopsKeepMidpoints: {
      const double first = in.front().rampPoint, span = in.back().rampPoint - first;
      // The end stops stay put. Five stops from 10 to 90 with easing 50 get inner positions 30, 50
      // and 70.
      for (size_t i = 1; n >= 3 && i + 1 < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n - 1);
        stops[i].rampPoint = first + span * easedPosition(g, easing);
        if (command == gc::kDistributeStops) stops[i].midPoint = 50;
      }
      // The loop starts at the second stop, so the first interval's midpoint is reset here, also
      // when there are only two stops.
      if (command == gc::kDistributeStops) stops[0].midPoint = 50;
      break;
    }
    default: break;
  }
}

// byStops_ holds indexes into pairs_, so the containers must be emptied together. The host
// gradients themselves are not deleted.
void GradientMap::clear() {
  pairs_.clear();
  byOld_.clear();
  byStops_.clear();
}

HostGradientHandle GradientMap::newFor(HostGradientHandle old) const {
  const auto it = byOld_.find(old);
  return it == byOld_.end() ? nullptr : it->second;
}

HostGradientHandle GradientMap::equalTo(HostGradientHandle made, int16_t type,
                                        const std::vector<HostGradientStop>& stops) const {
  // The hash only narrows the search; gradientsEqual decides. Testing the index first skips the
  // costly comparison for pairs later than the best one found.
  const auto [from, to] = byStops_.equal_range(stopsHash(type, stops));
  // The first equal pair in the order they were made.
  size_t first = pairs_.size();
  for (auto it = from; it != to; ++it)
    if (it->second < first && gradientsEqual(made, toGradient(pairs_[it->second][1])))
      first = it->second;
  return first < pairs_.size() ? toGradient(pairs_[first][1]) : nullptr;
}

void GradientMap::add(HostGradientHandle old, HostGradientHandle made, int16_t type,
                      const std::vector<HostGradientStop>& stops) {
  pairs_.push_back({old, made});
  byOld_.emplace(old, made);  // the first pair of an old gradient is the one step 1 finds
  // Stores the index of the pair just pushed, so it must follow the push.
  byStops_.emplace(stopsHash(type, stops), pairs_.size() - 1);
}

bool gradientsEqual(HostGradientHandle a, HostGradientHandle b) {
  if (a == b) return true;
  GradientModel ma, mb;
  readFromGradient(ma, a);
  readFromGradient(mb, b);
  return ma.equals(mb);
}

bool transformGradientStops(HostColor& colour, int32_t command, double easing, std::mt19937& random,
                            GradientMap& map) {
  if (colour.kind != colorkind::kGradient || sAIGradient == nullptr) return false;
  const HostGradientHandle old = colour.c.gradient.gradient;
  // A random command skips this lookup so that another use of the same gradient gets a shuffle of
  // its own.
  if (command != gradientcommand::kRandomizeColors) {
    if (HostGradientHandle made = map.newFor(old)) {
      colour.c.gradient.gradient = made;
      return true;
    }
  }
  int16_t type = 0, count = 0;
  if (sAIGradient->GetGradientType(old, &type) != 0 ||
      sAIGradient->GetGradientStopCount(old, &count) != 0 || count < 2)
    return false;
  std::vector<HostGradientStop> stops;
  for (int16_t i = 0; i < count; ++i) {
    HostGradientStop s{};
    if (sAIGradient->GetNthGradientStop(old, i, &s) == 0) stops.push_back(s);
  }
  // One unreadable stop gives up the whole change, before a host gradient has been made.
  if (stops.size() < static_cast<size_t>(count)) return false;
  rearrangeStops(stops, command, easing, random);

  HostGradientHandle made = nullptr;
  if (sAIGradient->NewGradient(&made) != 0 || made == nullptr) return false;
  const int16_t last = static_cast<int16_t>(count - 1);
  // Relies on a new gradient coming with two stops. For four stops, index 0 is set, 1 and 2 are
  // inserted, and only then is index 3 there to be set.
  bool written = sAIGradient->SetGradientType(made, type) == 0 &&
                 sAIGradient->SetNthGradientStop(made, 0, &stops[0]) == 0;
  for (int16_t i = 1; written && i < last; ++i)
    written = sAIGradient->InsertGradientStop(made, i, &stops[static_cast<size_t>(i)]) == 0;
  written = written && sAIGradient->SetNthGradientStop(made, last, &stops.back()) == 0;
  if (!written) {
    // A partly written gradient is removed here; the colour still refers to the old one.
    sAIGradient->DeleteGradient(made);
    return false;
  }
  if (command == gradientcommand::kRandomizeColors) {
    // A shuffle that came out like an earlier one shares that gradient, and the new duplicate is
    // deleted.
    if (HostGradientHandle same = map.equalTo(made, type, stops)) {
      sAIGradient->DeleteGradient(made);
      colour.c.gradient.gradient = same;
      return true;
    }
  }
  map.add(old, made, type, stops);
  colour.c.gradient.gradient = made;
  return true;
}

}  // namespace tracewise
