/*
 * Holds a fixed table of clean-up profiles and turns it into profile objects that can be saved as
 * files. Each table row pairs a name with its steps; builtInProfiles expands the rows into entries
 * in table order, and createBuiltInProfiles passes the results to saveProfile one after another.
 * The table is constant and the profiles are built afresh on each call, so no state is kept
 * between calls.
 */
#include <initializer_list>

#include "pathmend/profiles/ProfileFiles.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace {

// Flags travel as doubles because an entry's parameters are all doubles; reading a file back turns
// any other non-zero flag into 1.0.
constexpr double kOn = 1.0, kOff = 0.0;
// 0.5 times pi / 180, well below the 5 degrees that reading a file allows for operation 18.
constexpr double kHalfDegree = 0.008726646259971648;

// One operation number, which must lie in 0 to 21 to be read back, and two parameters. There is no
// third, since makeValid resets that one to 0.
struct Step {
  int32_t operation;
  double p1, p2;
};

// The steps of a profile: an operation alone, or with its first and second parameter.
constexpr Step s(int32_t operation, double p1 = 0, double p2 = 0) { return {operation, p1, p2}; }

// The list does not own its steps. Their backing arrays last as long as kBuiltIns because the
// table is a namespace-scope object filled from braces; a BuiltIn assigned from a temporary list
// would dangle.
struct BuiltIn {
  const char16_t* name;
  std::initializer_list<Step> steps;
};

// Lengths in points, the axis angle in radians.
const BuiltIn kBuiltIns[] = {
    {u"Adobe Acrobat PDF Files",
     {s(0), s(1, kOn, 0.002), s(2, 0.005), s(3), s(4, kOn), s(5), s(6), s(7, kOn), s(9, kOn),
      s(14, 0.01), s(15, 0.01), s(16), s(17, 0.01), s(18, kHalfDegree, 0.01)}},
    {u"Adobe Capture",
     {s(0), s(1, kOn, 0.003), s(2, 0.01), s(14, 0.01), s(17, 0.01), s(18, kHalfDegree, 0.01),
      s(4, kOn), s(5), s(6), s(7, kOn), s(15, 0.1), s(16)}},
    {u"Adobe Illustrator Draw",
     {s(0), s(1, kOn, 0.003), s(2, 0.01), s(14, 0.01), s(17, 0.01), s(18, kHalfDegree, 0.01),
      s(4, kOn), s(5), s(6), s(7, kOn), s(15, 0.1), s(16)}},
    {u"Adobe InDesign",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(4, kOn), s(5), s(6), s(7, kOn), s(14, 0.01), s(15, 0.1),
      s(16), s(17, 0.01), s(18, kHalfDegree, 0.01), s(3), s(8, kOff)}},
    {u"Affinity Designer",
     {s(0), s(1, kOn, 0.008), s(2, 0.005), s(4, kOn), s(6), s(17, 0.005), s(14, 0.005), s(7, kOn),
      s(18, kHalfDegree, 0.005), s(15, 0.05), s(5), s(3), s(16), s(9, kOn), s(8, kOff)}},
    {u"Basic Clean Up",
     {s(0), s(2, 0.005), s(5), s(3), s(4, kOn), s(6), s(8, kOff), s(13, kOn, kOff), s(7, kOn)}},
    {u"CAD Files",
     {s(0), s(1, kOn, 0.005), s(2, 0.005), s(3), s(5), s(7, kOn), s(4, kOn), s(6), s(15, 0.1)}},
    {u"Corel Draw",
     {s(0), s(1, kOn, 0.005), s(2, 0.005), s(3), s(4, kOn), s(5), s(6), s(7, kOn), s(9, kOn),
      s(14, 0.02), s(15, 0.1), s(16), s(17, 0.02), s(8, kOff), s(18, kHalfDegree, 0.01)}},
    {u"Excel + Word + PowerPoint",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(4, kOn), s(6), s(5), s(15, 0.1), s(16), s(3), s(7, kOn),
      s(14, 0.01), s(17, 0.02), s(18, kHalfDegree, 0.01)}},
    {u"Freehand",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(4, kOn), s(5), s(14, 0.01), s(15, 0.1), s(3), s(6),
      s(7, kOn), s(17, 0.01), s(18, kHalfDegree, 0.01), s(11), s(16), s(8, kOff)}},
    {u"Generic EPS",
     {s(0), s(1, kOn, 0.002), s(2, 0.005), s(3), s(4, kOn), s(5), s(6), s(7, kOn), s(9, kOn),
      s(14, 0.02), s(15, 0.01), s(16), s(17, 0.01), s(18, kHalfDegree, 0.01)}},
    {u"Live Trace (Adobe Illustrator)",
     {s(0), s(1, kOn, 0.003), s(2, 0.01), s(9, kOn), s(3), s(14, 0.01), s(17, 0.01),
      s(18, kHalfDegree, 0.01), s(4, kOn), s(5), s(6), s(7, kOn), s(15, 0.1), s(16), s(8, kOff)}},
    {u"Optimized Clean Up",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(3), s(4, kOn), s(5), s(6), s(7, kOn), s(8, kOff),
      s(9, kOn), s(13, kOn, kOff), s(14, 0.01), s(15, 0.1), s(16), s(17, 0.01),
      s(18, kHalfDegree, 0.01)}},
    {u"Pages + Keynote + Numbers",
     {s(0), s(1, kOn, 0.005), s(2, 0.02), s(4, kOn), s(5), s(6), s(15, 0.1), s(16), s(3), s(7, kOn),
      s(14, 0.02), s(17, 0.01), s(18, kHalfDegree, 0.01)}},
    {u"QuarkXpress",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(4, kOn), s(5), s(6), s(7, kOn), s(14, 0.01), s(15, 0.1),
      s(16), s(17, 0.01), s(18, kHalfDegree, 0.01), s(3), s(8, kOff)}},
    {u"Reduce File Size",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(3), s(4, kOn), s(5), s(6), s(8, kOff), s(7, kOn),
      s(9, kOn), s(13, kOn, kOff), s(14, 0.01), s(15, 0.1), s(16), s(17, 0.01),
      s(18, kHalfDegree, 0.01), s(10), s(11), s(12)}},
    {u"Wacom Bamboo Spark",
     {s(0), s(1, kOn, 0.005), s(2, 0.01), s(5), s(6), s(7, kOn), s(8, kOff), s(14, 0.01),
      s(15, 0.1), s(16), s(17, 0.1), s(18, kHalfDegree, 0.01)}},
};

}  // namespace

std::vector<CheckupProfile> builtInProfiles() {
  std::vector<CheckupProfile> profiles;
  for (const BuiltIn& b : kBuiltIns) {
    CheckupProfile profile;
    // The longest name here has 30 units, well within the 64 the array holds. A new name must also
    // pass checkProfileName, or its save fails and createBuiltInProfiles reports false at each
    // start that tries it.
    pluginbase::copyWide64(b.name, profile.name.data());
    for (const Step& step : b.steps) {
      CheckupEntry entry;
      entry.operation = step.operation;
      // s(18, kHalfDegree, 0.01) becomes about {0.0087, 0.01, 0}, and s(3) becomes three zeros.
      entry.parameters = {step.p1, step.p2, 0};
      profile.entries.push_back(entry);
    }
    profiles.push_back(std::move(profile));
  }
  return profiles;
}

bool createBuiltInProfiles() {
  bool all = true;
  // A profile that cannot be written does not stop the others.
  for (const CheckupProfile& profile : builtInProfiles())
    if (!saveProfile(profile)) all = false;
  return all;
}

}  // namespace pathmend
