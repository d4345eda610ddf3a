// Trees of placeables written as JSON (the form of the solver's reference cases): read a
// tree, solve it, and write the placements in the same form.
//
// In:  {"name", "root": view}; a view has "id", "container", "placement", "horizontal",
//      "vertical", "child_horizontal", "child_vertical", "spacing", "margin_left|right|top|
//      bottom", "indent", "create", "suppress_horizontal|vertical", "extents" {"horizontal",
//      "vertical": {"length", "frame", "outset", "inset", "guides"}}, optional
//      "vertical_by_width" [{"min_width", "length", "guides"}] and "children".
// Out: {"name", "size": {"width", "height"}, "placements": [{"id", "x", "y", "width",
//      "height"}...]} in pre-order, or {"name", "error"} when the solver refuses the tree.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace eve {

// Solves the tree; throws std::exception (nlohmann's or std::invalid_argument) on a
// malformed input. A refused layout is answered as an error object, not thrown.
nlohmann::json solveCase(const nlohmann::json& in);

// The text of an output object: one placement per line, as the reference files are written.
std::string formatCaseResult(const nlohmann::json& out);

}  // namespace eve
