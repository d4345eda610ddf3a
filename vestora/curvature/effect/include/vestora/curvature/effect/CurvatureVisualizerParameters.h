// The Curvature Visualizer's parameters in the host: the effect's state in the module (the
// panel state that seeds new instances and fills keys a dictionary lacks, the registered
// effect and the instance the panel shows), the parameter dictionary with its ten keys,
// the instances of one art object, and the edit-parameters message.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/EffectSuites.h"
#include "vestora/helpers/EffectParams.h"

namespace vestora {

struct CurvatureVisualizerState {
  // The panel state.
  CurvatureVisualizerParams panel;
  HostLiveEffectHandle effect = nullptr;
  // Which of several instances of one art object the panel shows and edits (0: the first).
  int32_t instanceIndex = 0;
  // The most instances found on one targeted art object at the last collection.
  int32_t largestInstanceCount = 0;
  // The panel's part: shows the panel, and loads it from the selection (empty without it).
  std::function<void()> showPanel;
  std::function<void()> updatePanelFromSelection;
};

// Reads a parameter dictionary into `out`: each key present is read with its type and
// clamped to its range (the colour scheme normalised, its custom colours found again by
// name); each key missing takes the panel state's value.
void readCurvatureVisualizerParameters(const CurvatureVisualizerState& state,
                                       CurvatureVisualizerParams& out, HostDictionaryRef dict);
// A colour scheme read from storage (a dictionary or the preferences): normalised, and its
// custom colours found again by name.
void prepareStoredScheme(GradientRamp& ramp);
// Writes every key of `params` as it is, without clamping.
void writeCurvatureVisualizerParameters(const CurvatureVisualizerParams& params,
                                        HostDictionaryRef dict);
// The ten fields of two records are equal (reals exactly, the colour scheme by
// GradientRamp::differs).
bool curvatureVisualizerParamsEqual(const CurvatureVisualizerParams& a,
                                    const CurvatureVisualizerParams& b);

// The records of the art's Curvature Visualizer instances in style order (pre-effects,
// the paint fields' effects, post-effects): all of them for index -1, else only the one
// at `index` (nothing when there are not that many). An art whose style cannot be parsed
// gives none.
void readCurvatureVisualizerInstances(const CurvatureVisualizerState& state, HostArtHandle art,
                                      std::vector<CurvatureVisualizerParams>& records,
                                      int32_t index);

// The targeted art (or the selected art) that carries the effect, in the art set's order;
// sets the largest instance count. Answers whether any art is targeted at all.
bool collectCurvatureVisualizerTargets(CurvatureVisualizerState& state,
                                       std::vector<HostArtHandle>& targets);

// The edit-parameters message: the panel is the editor (no modal dialog). Answers 0.
HostErr editCurvatureVisualizerParameters(CurvatureVisualizerState& state,
                                          HostLiveEffectEditParamMessage& message);

}  // namespace vestora
