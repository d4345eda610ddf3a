#include "layoutengine/CaseJson.h"

#include "layoutengine/Solver.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace eve {

namespace {

using nlohmann::json;

// A whole number of int32's range. nlohmann converts a number out of range (8.9e32, or
// 2^40) to int unchecked, so each is checked here and refused.
int32_t whole(const json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if (j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t{INT32_MAX}
                               : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX)
      return static_cast<int32_t>(j.get<int64_t>());
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d >= INT32_MIN && d <= INT32_MAX && d == std::floor(d)) return static_cast<int32_t>(d);
  } else {
    throw std::invalid_argument("not a number: " + j.dump());
  }
  throw std::invalid_argument("not a whole number of 32 bits: " + j.dump());
}
std::vector<int32_t> wholes(const json& j) {
  if (!j.is_array()) throw std::invalid_argument("not a list of numbers: " + j.dump());
  std::vector<int32_t> out;
  for (const json& v : j) out.push_back(whole(v));
  return out;
}

void readPair(const json& j, int32_t (&pair)[2]) {
  pair[0] = whole(j.at(0));
  pair[1] = whole(j.at(1));
}

void readSlice(const json& j, AxisExtents& e) {
  e.length = whole(j.at("length"));
  readPair(j.at("frame"), e.frame);
  readPair(j.at("outset"), e.outset);
  readPair(j.at("inset"), e.inset);
  e.guides = wholes(j.at("guides"));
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
  a.placement = whole(v.at("placement"));
  a.align[kHorizontal] = whole(v.at("horizontal"));
  a.align[kVertical] = whole(v.at("vertical"));
  a.childAlign[kHorizontal] = whole(v.at("child_horizontal"));
  a.childAlign[kVertical] = whole(v.at("child_vertical"));
  a.spacing = wholes(v.at("spacing"));
  if (a.spacing.empty()) throw std::invalid_argument("empty spacing list");
  a.marginNear[kHorizontal] = whole(v.at("margin_left"));
  a.marginFar[kHorizontal] = whole(v.at("margin_right"));
  a.marginNear[kVertical] = whole(v.at("margin_top"));
  a.marginFar[kVertical] = whole(v.at("margin_bottom"));
  a.indent = whole(v.at("indent"));
  a.create = v.at("create").get<bool>();
  a.suppress[kHorizontal] = v.at("suppress_horizontal").get<bool>();
  a.suppress[kVertical] = v.at("suppress_vertical").get<bool>();

  Extents extents;
  readSlice(v.at("extents").at("horizontal"), extents.axis[kHorizontal]);
  readSlice(v.at("extents").at("vertical"), extents.axis[kVertical]);
  std::vector<WidthStep> steps;
  if (v.contains("vertical_by_width"))
    for (const json& s : v.at("vertical_by_width"))
      steps.push_back({whole(s.at("min_width")), whole(s.at("length")), wholes(s.at("guides"))});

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
