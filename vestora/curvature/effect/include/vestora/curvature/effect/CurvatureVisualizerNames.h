// The names the Curvature Visualizer is known by: its live effect and the notes on the art
// it makes (the detach commands find the art by them).
#pragma once

namespace vestora {

inline constexpr const char* kCurvatureVisualizerEffect = "BRVGQXCurvatureVisualizer";
inline constexpr const char* kCurvatureGroupNote = "QXVE1CurvatureVisualizerGroup";
inline constexpr const char* kCurvaturePolygonNote = "QXVE1CurvatureVisualizerPath";

}  // namespace vestora
