#include "layoutengine/Solver.h"

#include <algorithm>
#include <cmath>

namespace eve {

namespace {

bool forwardSide(int a) { return a == kAlignForward || a == kAlignFill || a == kAlignReverseFill; }
bool reverseSide(int a) { return a == kAlignReverse || a == kAlignFill || a == kAlignReverseFill; }
bool centred(int a) { return a == kAlignCenter || a == kAlignProportional; }

// Floor division: shares of the spare length are rounded down also when it is negative.
int32_t floorDiv(int32_t a, int32_t b) {
  int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

struct Solver::Impl {
  struct Node {
    Position parent = kNoPosition;
    bool container = false;
    LayoutAttributes attr;
    Placeable placeable;
    std::vector<Position> children;
    Extents extents;

    // Working state of one axis pass.
    int align = kAlignDefault;
    bool guided = false;
    int32_t natural = 0;
    int32_t content = 0;
    std::vector<int32_t> guides;
    std::vector<int32_t> forward;  // F: from the near edge
    std::vector<int32_t> reverse;  // R: from the far edge
    int32_t position = 0;  // relative to the parent while laying out
    int32_t length = 0;
  };

  std::vector<Node> nodes;
  std::vector<Place> placements;
  std::vector<Position> postOrder;  // children before parents
  std::vector<Position> preOrder;  // parents before children

  bool isContainer(const Node& n) const { return n.container; }

  // Whether `axis` is the stacking axis of container `n`.
  static bool stacking(const Node& n, int axis) {
    return (n.attr.placement == kPlaceRow && axis == kHorizontal) ||
           (n.attr.placement == kPlaceColumn && axis == kVertical);
  }
  static int32_t lead(const Node& n, int axis) {
    return n.extents.axis[axis].frame[0] + n.attr.marginNear[axis];
  }
  static int32_t trail(const Node& n, int axis) {
    return n.extents.axis[axis].frame[1] + n.attr.marginFar[axis];
  }
  static int32_t space(const Node& c, std::size_t k) {
    const auto& s = c.attr.spacing;
    if (s.empty()) return 0;
    return k < s.size() ? s[k] : s.back();
  }

  void orders(Position root) {
    preOrder.clear();
    postOrder.clear();
    // Iterative walks: a deep tree must not exhaust the stack.
    std::vector<std::pair<Position, std::size_t>> stack{{root, 0}};
    preOrder.push_back(root);
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next < nodes[v].children.size()) {
        Position c = nodes[v].children[next++];
        preOrder.push_back(c);
        stack.push_back({c, 0});
      } else {
        postOrder.push_back(v);
        stack.pop_back();
      }
    }
  }

  void measure(int axis) {
    for (Position v : preOrder) {
      Node& n = nodes[v];
      const AxisExtents& e = n.extents.axis[axis];
      n.natural = e.length;
      n.content = 0;
      n.guides = n.container ? std::vector<int32_t>{} : e.guides;
      n.forward.clear();
      n.reverse.clear();
    }
  }

  void resolve(int axis, Position root) {
    nodes[root].align = nodes[root].attr.align[axis];
    nodes[root].guided = false;
    for (Position v : postOrder) {
      Node& c = nodes[v];
      if (!c.container) continue;
      const bool stack = stacking(c, axis);
      std::size_t nf = 0, nr = 0;
      for (Position kp : c.children) {
        Node& k = nodes[kp];
        k.align =
            k.attr.align[axis] == kAlignDefault ? c.attr.childAlign[axis] : k.attr.align[axis];
        if (!k.container) {
          k.forward.clear();
          k.reverse.clear();
          if (k.align == kAlignForward || k.align == kAlignFill) {
            k.forward = k.guides;
          } else if (k.align == kAlignReverse || k.align == kAlignReverseFill) {
            for (auto it = k.guides.rbegin(); it != k.guides.rend(); ++it)
              k.reverse.push_back(k.natural - *it);
          }
        }
        k.guided = !k.attr.suppress[axis] && !centred(k.align);
        if (!k.guided) continue;
        if (forwardSide(k.align))
          nf = stack ? nf + k.forward.size() : std::max(nf, k.forward.size());
        if (reverseSide(k.align))
          nr = stack ? nr + k.reverse.size() : std::max(nr, k.reverse.size());
      }
      c.forward.assign(nf, 0);
      c.reverse.assign(nr, 0);
    }
  }

  // Cross-axis offsets of child k inside c: a from the near side, b from the far side.
  int32_t crossA(const Node& c, const Node& k, int axis) const {
    return lead(c, axis) +
           ((k.align == kAlignForward || k.align == kAlignFill) ? k.attr.indent : 0);
  }
  int32_t crossB(const Node& c, const Node& k, int axis) const {
    return trail(c, axis) +
           ((k.align == kAlignReverse || k.align == kAlignReverseFill) ? k.attr.indent : 0);
  }

  void solveUp(Node& c, int axis) {
    if (stacking(c, axis)) {
      int32_t r = trail(c, axis);
      int32_t extra = 0;
      std::size_t i = 0;
      for (std::size_t idx = c.children.size(); idx-- > 0;) {
        Node& k = nodes[c.children[idx]];
        if (k.guided && reverseSide(k.align)) {
          for (std::size_t j = 0; j < k.reverse.size(); ++j)
            c.reverse[i + j] = std::max(c.reverse[i + j], k.reverse[j] + r);
          if (!k.container && !k.reverse.empty()) {
            int32_t moved = c.reverse[i] - k.reverse[0];
            extra += moved - r;
            r = moved;
          }
          i += k.reverse.size();
        }
        r += k.natural + space(c, idx);
      }
      int32_t p = lead(c, axis);
      i = 0;
      for (std::size_t idx = 0; idx < c.children.size(); ++idx) {
        Node& k = nodes[c.children[idx]];
        p += space(c, idx);
        if (k.guided && forwardSide(k.align)) {
          for (std::size_t j = 0; j < k.forward.size(); ++j)
            c.forward[i + j] = std::max(c.forward[i + j], k.forward[j] + p);
          if (!k.container && !k.forward.empty()) p = c.forward[i] - k.forward[0];
          i += k.forward.size();
        }
        p += k.natural;
      }
      c.content = p + trail(c, axis) + extra;
    } else {
      for (Position kp : c.children) {
        Node& k = nodes[kp];
        if (!k.guided) continue;
        int32_t a = crossA(c, k, axis), b = crossB(c, k, axis);
        if (forwardSide(k.align))
          for (std::size_t j = 0; j < k.forward.size(); ++j)
            c.forward[j] = std::max(c.forward[j], k.forward[j] + a);
        if (reverseSide(k.align))
          for (std::size_t j = 0; j < k.reverse.size(); ++j)
            c.reverse[j] = std::max(c.reverse[j], k.reverse[j] + b);
      }
      int32_t content = lead(c, axis) + trail(c, axis);
      for (Position kp : c.children) {
        Node& k = nodes[kp];
        int32_t a = crossA(c, k, axis), b = crossB(c, k, axis);
        if (k.guided && !k.container) {
          if (forwardSide(k.align) && !k.forward.empty()) a = c.forward[0] - k.forward[0];
          if (reverseSide(k.align) && !k.reverse.empty()) b = c.reverse[0] - k.reverse[0];
        }
        content = std::max(content, k.natural + a + b);
      }
      c.content = content;
    }
    c.natural = std::max(c.natural, c.content);
  }

  void solveUpAll(int axis) {
    for (Position v : postOrder)
      if (nodes[v].container) solveUp(nodes[v], axis);
  }

  // Imposes c's shared guides on its children's lists; answers whether any changed.
  bool solveDown(Node& c, int axis) {
    bool changed = false;
    auto set = [&changed](int32_t& slot, int32_t value) {
      if (slot != value) {
        slot = value;
        changed = true;
      }
    };
    if (stacking(c, axis)) {
      int32_t r = trail(c, axis);
      std::size_t i = 0;
      for (std::size_t idx = c.children.size(); idx-- > 0;) {
        Node& k = nodes[c.children[idx]];
        bool before = changed;
        if (k.guided && reverseSide(k.align)) {
          std::size_t j = 0;
          if (!k.container && !k.reverse.empty()) {
            r = c.reverse[i] - k.reverse[0];
            ++i;
            j = 1;
          }
          for (; j < k.reverse.size(); ++j, ++i) set(k.reverse[j], c.reverse[i] - r);
        }
        r += k.natural + space(c, idx);
        if (changed && !before) return true;
      }
      int32_t p = lead(c, axis);
      i = 0;
      for (std::size_t idx = 0; idx < c.children.size(); ++idx) {
        Node& k = nodes[c.children[idx]];
        p += space(c, idx);
        bool before = changed;
        if (k.guided && forwardSide(k.align)) {
          std::size_t j = 0;
          if (!k.container && !k.forward.empty()) {
            p = c.forward[i] - k.forward[0];
            ++i;
            j = 1;
          }
          for (; j < k.forward.size(); ++j, ++i) set(k.forward[j], c.forward[i] - p);
        }
        p += k.natural;
        if (changed && !before) return true;
      }
      return changed;
    }
    for (Position kp : c.children) {
      Node& k = nodes[kp];
      if (!k.guided) continue;
      if (forwardSide(k.align)) {
        int32_t a = crossA(c, k, axis);
        std::size_t j = 0;
        if (!k.container && !k.forward.empty()) {
          a = c.forward[0] - k.forward[0];
          j = 1;
        }
        for (; j < k.forward.size(); ++j) set(k.forward[j], c.forward[j] - a);
      }
      if (reverseSide(k.align)) {
        int32_t b = crossB(c, k, axis);
        std::size_t j = 0;
        if (!k.container && !k.reverse.empty()) {
          b = c.reverse[0] - k.reverse[0];
          j = 1;
        }
        for (; j < k.reverse.size(); ++j) set(k.reverse[j], c.reverse[j] - b);
      }
    }
    return changed;
  }

  void layoutStacking(Node& c, int axis) {
    const int32_t P = c.length;
    const std::size_t n = c.children.size();
    int32_t extraLeft = P - c.content;
    int32_t padsLeft = 0;
    for (Position kp : c.children) {
      int a = nodes[kp].align;
      if (a == kAlignCenter || a == kAlignProportional || a == kAlignFill || a == kAlignReverseFill)
        ++padsLeft;
    }
    auto share = [&]() {
      if (padsLeft <= 0) return int32_t{0};
      int32_t s = floorDiv(extraLeft, padsLeft);
      --padsLeft;
      extraLeft -= s;
      return s;
    };
    const int32_t avail = P - lead(c, axis) - trail(c, axis);

    std::size_t trailStart = n;
    while (trailStart > 0) {
      int a = nodes[c.children[trailStart - 1]].align;
      if (a != kAlignReverse && a != kAlignReverseFill) break;
      --trailStart;
    }
    int32_t r = P - trail(c, axis);
    std::size_t i = 0;
    for (std::size_t idx = n; idx-- > trailStart;) {
      Node& k = nodes[c.children[idx]];
      int32_t length = k.natural;
      if (k.guided && !k.reverse.empty()) {
        if (!k.container) r -= c.reverse[i] - k.reverse[0];
        i += k.reverse.size();
      }
      if (k.align == kAlignReverseFill) length += share();
      k.length = length;
      k.position = r - length;
      r -= length + space(c, idx);
    }

    int32_t p = lead(c, axis);
    i = 0;
    for (std::size_t idx = 0; idx < trailStart; ++idx) {
      Node& k = nodes[c.children[idx]];
      p += space(c, idx);
      int32_t length = k.natural;
      int32_t s = 0;
      if (k.align == kAlignCenter || k.align == kAlignProportional || k.align == kAlignFill)
        s = share();
      switch (k.align) {
        case kAlignForward:
        case kAlignFill:
          if (k.guided && !k.forward.empty()) {
            if (!k.container) p = c.forward[i] - k.forward[0];
            i += k.forward.size();
          }
          if (k.align == kAlignFill) length += s;
          k.position = p;
          break;
        case kAlignCenter:
          k.position = p + floorDiv(s, 2);
          p += s;
          break;
        case kAlignProportional: {
          double denominator = double(avail) - double(k.natural) - double(s);
          double proportion =
              denominator == 0.0 ? 0.0 : double(s) * double(p - lead(c, axis)) / denominator;
          k.position = p + int32_t(std::floor(proportion + 0.5));
          p += s;
          break;
        }
        case kAlignReverse:
        case kAlignReverseFill: throw SolverError(kReverseBeforeForward);
        default:
          k.position = 0;  // no alignment at all: left at the parent's origin
          break;
      }
      k.length = length;
      p += length;
    }
  }

  void layoutCross(Node& c, int axis) {
    const int32_t P = c.length;
    for (Position kp : c.children) {
      Node& k = nodes[kp];
      int32_t a = lead(c, axis);
      int32_t b = P - trail(c, axis);
      int32_t length = k.natural;
      switch (k.align) {
        case kAlignForward:
        case kAlignFill:
          a += k.attr.indent;
          if (k.guided && !k.container && !k.forward.empty()) a = c.forward[0] - k.forward[0];
          if (k.align == kAlignFill) length = b - a;
          k.position = a;
          break;
        case kAlignReverse:
        case kAlignReverseFill:
          b -= k.attr.indent;
          if (k.guided && !k.container && !k.reverse.empty()) b = P - (c.reverse[0] - k.reverse[0]);
          if (k.align == kAlignReverseFill) length = b - a;
          k.position = b - k.natural;
          break;
        case kAlignCenter:
        case kAlignProportional:
          k.position = (a + b - k.natural) / 2;  // truncates toward zero
          break;
        default: k.position = 0; break;
      }
      k.length = length;
    }
  }

  void pass(int axis, Position root) {
    measure(axis);
    resolve(axis, root);
    solveUpAll(axis);
    // Guide positions pushed into nested containers can move their leaves, which moves
    // the guides again; each round settles at least one more level, so views + 1 rounds
    // always suffice for a well-formed tree and bound the work for any other.
    const std::size_t maxRounds = preOrder.size() + 1;
    for (std::size_t round = 0; round < maxRounds; ++round) {
      bool changed = false;
      for (Position v : preOrder)
        if (nodes[v].container && solveDown(nodes[v], axis)) changed = true;
      solveUpAll(axis);
      if (!changed) break;
    }
    Node& r = nodes[root];
    r.position = 0;
    r.length = r.natural;
    for (Position v : preOrder) {
      Node& c = nodes[v];
      if (!c.container) continue;
      if (stacking(c, axis)) layoutStacking(c, axis);
      else layoutCross(c, axis);
    }
  }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

Solver::Position Solver::add(Position parent, bool container, const LayoutAttributes& attributes,
                             Placeable placeable) {
  Impl::Node n;
  n.parent = parent >= 0 && std::size_t(parent) < impl_->nodes.size() ? parent : kNoPosition;
  n.container = container;
  n.attr = attributes;
  if (!container) n.attr.placement = kPlaceLeaf;
  n.placeable = std::move(placeable);
  Position pos = Position(impl_->nodes.size());
  impl_->nodes.push_back(std::move(n));
  Position p = impl_->nodes.back().parent;
  if (p != kNoPosition) {
    // A leaf cannot hold children: they are kept out of the layout.
    if (impl_->nodes[p].container) impl_->nodes[p].children.push_back(pos);
    else impl_->nodes.back().parent = kNoPosition;
  }
  return pos;
}

std::size_t Solver::size() const { return impl_->nodes.size(); }

const std::vector<Place>& Solver::placements() const { return impl_->placements; }

Solver::Size Solver::evaluate() {
  auto& nodes = impl_->nodes;
  impl_->placements.assign(nodes.size(), Place{});
  if (nodes.empty()) return {};
  const Position root = 0;
  impl_->orders(root);

  for (Position v : impl_->preOrder) {
    auto& n = nodes[v];
    n.extents = Extents{};
    if (n.placeable.measure) n.placeable.measure(n.extents);
  }
  std::vector<Place> places(nodes.size());
  impl_->pass(kHorizontal, root);
  for (Position v : impl_->preOrder) {
    auto& n = nodes[v];
    int32_t base = n.parent == kNoPosition || v == root ? 0 : places[n.parent].position[0];
    places[v].position[0] = base + n.position;
    places[v].length[0] = n.length;
  }
  for (Position v : impl_->preOrder) {
    auto& n = nodes[v];
    if (n.placeable.measureVertical)
      n.placeable.measureVertical(places[v].length[0], n.extents.axis[kVertical]);
  }
  impl_->pass(kVertical, root);
  for (Position v : impl_->preOrder) {
    auto& n = nodes[v];
    int32_t base = n.parent == kNoPosition || v == root ? 0 : places[n.parent].position[1];
    places[v].position[1] = base + n.position;
    places[v].length[1] = n.length;
  }
  impl_->placements = places;
  for (Position v : impl_->preOrder) {
    auto& n = nodes[v];
    if (n.placeable.place) n.placeable.place(places[v]);
  }
  return {places[root].length[0], places[root].length[1]};
}

}  // namespace eve
