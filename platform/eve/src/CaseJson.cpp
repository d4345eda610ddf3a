#include "layoutengine/CaseJson.h"

#include "layoutengine/Solver.h"

#include <stdexcept>
#include <string>

namespace eve {

namespace {

using nlohmann::json;

void readPair(const json& j, int32_t (&pair)[2]) {
  pair[0] = j.at(0).get<int32_t>();
  pair[1] = j.at(1).get<int32_t>();
}

void readSlice(const json& j, AxisExtents& e) {
  e.length = j.at("length").get<int32_t>();
  readPair(j.at("frame"), e.frame);
  readPair(j.at("outset"), e.outset);
  readPair(j.at("inset"), e.inset);
  e.guides = j.at("guides").get<std::vector<int32_t>>();
}

struct WidthStep {
  int32_t minWidth;
  int32_t length;
  std::vector<int32_t> guides;
};

// Views nest as deep as this at most: far past any dialog's nesting, and shallow enough
// that reading a hostile chain of "children" cannot exhaust the stack.
constexpr int kMaxDepth = 256;

void addView(const json& v, Solver::Position parent, Solver& solver, std::vector<std::string>& ids,
             int depth = 0) {
  if (depth > kMaxDepth)
    throw std::invalid_argument("views nested deeper than " + std::to_string(kMaxDepth));
  LayoutAttributes a;
  const bool container = v.at("container").get<bool>();
  a.placement = v.at("placement").get<int>();
  a.align[kHorizontal] = v.at("horizontal").get<int>();
  a.align[kVertical] = v.at("vertical").get<int>();
  a.childAlign[kHorizontal] = v.at("child_horizontal").get<int>();
  a.childAlign[kVertical] = v.at("child_vertical").get<int>();
  a.spacing = v.at("spacing").get<std::vector<int32_t>>();
  if (a.spacing.empty()) throw std::invalid_argument("empty spacing list");
  a.marginNear[kHorizontal] = v.at("margin_left").get<int32_t>();
  a.marginFar[kHorizontal] = v.at("margin_right").get<int32_t>();
  a.marginNear[kVertical] = v.at("margin_top").get<int32_t>();
  a.marginFar[kVertical] = v.at("margin_bottom").get<int32_t>();
  a.indent = v.at("indent").get<int32_t>();
  a.create = v.at("create").get<bool>();
  a.suppress[kHorizontal] = v.at("suppress_horizontal").get<bool>();
  a.suppress[kVertical] = v.at("suppress_vertical").get<bool>();

  Extents extents;
  readSlice(v.at("extents").at("horizontal"), extents.axis[kHorizontal]);
  readSlice(v.at("extents").at("vertical"), extents.axis[kVertical]);
  std::vector<WidthStep> steps;
  if (v.contains("vertical_by_width"))
    for (const json& s : v.at("vertical_by_width"))
      steps.push_back({s.at("min_width").get<int32_t>(), s.at("length").get<int32_t>(),
                       s.at("guides").get<std::vector<int32_t>>()});

  Placeable p;
  p.measure = [extents](Extents& e) { e = extents; };
  if (!steps.empty())
    p.measureVertical = [steps](int32_t width, AxisExtents& e) {
      const WidthStep* best = nullptr;
      for (const WidthStep& s : steps)
        if (s.minWidth <= width && (!best || s.minWidth > best->minWidth)) best = &s;
      if (best) {
        e.length = best->length;
        e.guides = best->guides;
      }
    };
  Solver::Position pos = solver.add(parent, container, a, std::move(p));
  ids.push_back(v.at("id").get<std::string>());
  if (v.contains("children"))
    for (const json& c : v.at("children")) addView(c, pos, solver, ids, depth + 1);
}

}  // namespace

json solveCase(const json& in) {
  Solver solver;
  std::vector<std::string> ids;
  addView(in.at("root"), Solver::kNoPosition, solver, ids);
  json out;
  out["name"] = in.value("name", std::string());
  try {
    Solver::Size size = solver.evaluate();
    out["size"] = {{"width", size.width}, {"height", size.height}};
    json places = json::array();
    const auto& ps = solver.placements();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      json p = json::object();
      p["id"] = ids[i];
      p["x"] = ps[i].position[kHorizontal];
      p["y"] = ps[i].position[kVertical];
      p["width"] = ps[i].length[kHorizontal];
      p["height"] = ps[i].length[kVertical];
      places.push_back(std::move(p));
    }
    out["placements"] = std::move(places);
  } catch (const SolverError& e) {
    out["error"] = e.what();
  }
  return out;
}

std::string formatCaseResult(const json& out) {
  if (out.contains("error"))
    return "{\"name\": " + out.at("name").dump() + ", \"error\": " + out.at("error").dump() + "}\n";
  auto field = [](const char* name, const json& v) {
    return "\"" + std::string(name) + "\": " + v.dump();
  };
  std::string s = "{\n  " + field("name", out.at("name")) + ",\n";
  const json& size = out.at("size");
  s += "  \"size\": {" + field("width", size.at("width")) + ", " +
       field("height", size.at("height")) + "},\n";
  s += "  \"placements\": [\n";
  const json& ps = out.at("placements");
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const json& p = ps[i];
    s += "    {" + field("id", p.at("id")) + ", " + field("x", p.at("x")) + ", " +
         field("y", p.at("y")) + ", " + field("width", p.at("width")) + ", " +
         field("height", p.at("height")) + "}";
    s += i + 1 < ps.size() ? ",\n" : "\n";
  }
  s += "  ]\n}\n";
  return s;
}

}  // namespace eve
