// Applying one kind's settings to one art object: rotation, scaling and the two moves as
// transforms about the reference point, stroke weights and opacity through the art's style
// and blend, colours (ColorRandomizer.h) and live-effect parameters (LiveEffectParams.h).
// The run over the selection (reseeding, the walk, the stacking order, the undo text) is
// the caller's.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/SuiteRow.h"
#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"

struct HostTransformArtSuite;
struct HostBlendStyleSuite;
struct HostATETextRangeRec;

namespace scatterly {

// The suites the engine calls beyond the product helpers' set; the module's import table
// fills them (engineSuiteRows, and the art toolkit's artkitSuiteRows), tests acquire them
// from the headless host.
extern const HostTransformArtSuite* sAITransformArt;
extern const HostBlendStyleSuite* sAIBlendStyle;
std::vector<HostSuiteRow> engineSuiteRows();  // the art toolkit's rows included

// What a run hands every call besides the settings: the generators, the seed source of new
// effect seeds, the document's scale and colour model, the text option.
struct RandomizeContext {
  RandomDraws& draws;
  SeedGenerator& seeds;
  double documentScale = 1;  // lengths reach the host divided by it
  int32_t documentColorModel = 2;  // 1 RGB, else CMYK
  bool textAsCharacters = false;
  // Set by the first call that randomised the text being edited: the text selection is the
  // same for every art of the run, so it is randomised once, not once per art.
  bool textSelectionDone = false;
};

// Sets a value for the life of the scope and gives the old one back at its end, errors
// included (the run's text-as-characters option, for one).
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& target, T value) : target_(target), before_(target) { target_ = value; }
  ~ScopedValue() { target_ = before_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T before_;
};

// Transform option bits of the host's TransformArt.
namespace transform {
inline constexpr int32_t kObjects = 1;
inline constexpr int32_t kFillGradients = 2;
inline constexpr int32_t kFillPatterns = 4;
inline constexpr int32_t kStrokePatterns = 8;
inline constexpr int32_t kLinesAndEffects = 16;
inline constexpr int32_t kLinkedMasks = 32;
inline constexpr int32_t kChildren = 64;
inline constexpr int32_t kStrokeGradients = 1024;
inline constexpr int32_t kCornersScaled = 0x800;
inline constexpr int32_t kCornersKept = 0x1000;
}  // namespace transform

// The host preference a scaling sets for its transform and gives back afterwards.
inline constexpr const char* kCornerPolicyPreference = "policyForPreservingCorners";

// Gives the art new random values for the record's kind. False only for an empty chosen
// list (stroke weight, opacity) and, for live effects, art without the chosen effect;
// otherwise true, also when nothing changed.
bool applyRandomization(HostArtHandle art, const KindSettings& settings, RandomizeContext& context);

// The per-kind draws; an out value stays as it was when nothing is drawn.
void randomRotation(RandomDraws& draws, const KindSettings& s, double& angle);
void randomScale(RandomDraws& draws, const KindSettings& s, double& h, double& v);
void randomMoveXY(RandomDraws& draws, const KindSettings& s, double& dx, double& dy);
// `art` serves a relative angle (from the start point to the art's target point).
void randomMoveDistanceAngle(RandomDraws& draws, HostArtHandle art, const KindSettings& s,
                             double& distance, double& angle);
void randomStrokeWeight(RandomDraws& draws, const KindSettings& s, double& weight);
void randomOpacity(RandomDraws& draws, const KindSettings& s, double& opacity);

// The i-th stroke of the art's style gets weights[i] (the last weight for strokes beyond the
// list); a weight not above 0 unpaints the stroke, a positive one paints an unpainted stroke
// black in the document's colour model.
// Each character of the range drawn afresh in text order, by kind: rotation, scales,
// baseline shift (Move (Horiz/Vert) by dy, Move (Dist/Angle) by sin(angle) x distance),
// stroke weight, opacity, fill and stroke colours. `art` serves a relative angle.
void randomizeTextCharacters(HostArtHandle art, HostATETextRangeRec* range,
                             const KindSettings& settings, RandomizeContext& context);

void applyStrokeWeights(HostArtHandle art, const std::vector<double>& weights,
                        int32_t documentColorModel);

// The rectangle a reference point is taken from: a clipping group's clip, the clip of the
// clipping groups around the art, else the art's bounds.
HostRealRect clipAwareBounds(HostArtHandle art);
HostRealRect referenceBounds(HostArtHandle art);
// Every descendant collectLeafArt lists that is not a group, in its order; `skipCompoundMembers`
// leaves out the paths inside compound paths.
void collectNonGroupDescendants(HostArtHandle art, std::vector<HostArtHandle>& list,
                                bool skipCompoundMembers);
// The paths below the art (not the art itself), depth first with an explicit stack: each
// node's children in order, containers walked after their siblings.
void collectPathsBelow(HostArtHandle art, std::vector<HostArtHandle>& list);

// The point of the 3x3 grid of a rectangle (row-major from the top left; else the centre).
HostRealPoint orientationPoint(const HostRealRect& r, int32_t orientation);

}  // namespace scatterly
