// Center-Center Objects and Expand-Expand Appearance, run from the SnapActs panel.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// ---------------------------------------------------------------- Center-Center

std::vector<HostArtHandle> targetedArt() {
  // The list keeps the order of the host's set. It is empty when nothing is targeted, and the
  // loops of both commands then do nothing.
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // A layer's own group is left out, so a command does not move or expand a whole layer as one
    // object. If the query fails, the object stays in the list.
    if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
    out.push_back(art);
  }
  // The set is released before returning; the art handles copied into the list are what the
  // callers go on to use.
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

// The matrix is the identity with a translation, so size and rotation stay as they are. Without
// the transform suite nothing moves and nothing is reported.
void moveBy(HostArtHandle art, double dx, double dy) {
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  if (transform == nullptr) return;
  const HostRealMatrix m{1, 0, 0, 1, dx, dy};
  transform->TransformArt(art, &m, 1, kCenterCenterFlags);
}

// Centres the targets on the active artboard, each on its own or, with asGroup, as one block that
// keeps the spacing between its members.
void runCenterCenter(bool asGroup) {
  const std::vector<HostArtHandle> targets = targetedArt();
  HostRealPoint origin{};
  HostRealRect board{};
  if (!targets.empty() && qxshared::activeArtboard(origin, board)) {
    const double cx = (board.left + board.right) / 2, cy = (board.top + board.bottom) / 2;
    if (!asGroup) {
      for (HostArtHandle art : targets) {
        const HostRealRect b = getArtVisibleBounds(art);
        // The shift is target centre minus object centre: with cx = 300 and an object from 100 to
        // 200, dx is 300 - 150 = 150.
        moveBy(art, cx - (b.left + b.right) / 2, cy - (b.top + b.bottom) / 2);
      }
    } else {
      // The union starts from a real object instead of zeros, which would pull the origin into the
      // box. Top takes the maximum and bottom the minimum because vertical values grow upwards
      // here.
      HostRealRect u = getArtVisibleBounds(targets.front());
      for (HostArtHandle art : targets) {
        const HostRealRect b = getArtVisibleBounds(art);
        u = {std::min(u.left, b.left), std::max(u.top, b.top), std::max(u.right, b.right),
             std::min(u.bottom, b.bottom)};
      }
      // One shift is worked out before anything moves and then applied to every target, which
      // keeps their relative positions.
      const double dx = cx - (u.left + u.right) / 2, dy = cy - (u.top + u.bottom) / 2;
      for (HostArtHandle art : targets) moveBy(art, dx, dy);
    }
  }
  pluginbase::showHelpTopic("twcd3:ae7e3d0b-d0a9-4310-83e8-c24a1ebb4fa6");
  pluginbase::setUndoRedoNames("Center-Center Objects");
}

// ---------------------------------------------------------------- Expand-Expand

// Plug-in art, text, patterns, symbol instances and the host's own flag; strokes added
// when they are to be expanded too.
constexpr int32_t kExpandFlags = 0x14B, kExpandStrokes = 0x4, kGradientSteps = 128;
// Index into gHeldSuites; the entry there is cast to HostExpandSuite without a check, so the index
// and the type must stay matched.
constexpr int32_t kExpandSlot = 25;

void runExpandExpand(bool expandStrokes) {
  const std::vector<HostArtHandle> targets = targetedArt();
  const auto* expand = static_cast<const HostExpandSuite*>(gHeldSuites[kExpandSlot]);
  // The stroke bit 0x4 is not part of 0x14B, so the flags are 0x14B without strokes and 0x14F with
  // them.
  const int32_t flags = kExpandFlags | (expandStrokes ? kExpandStrokes : 0);
  for (HostArtHandle art : targets) {
    HostArtHandle plain = nullptr;
    // The appearance is expanded first, and from here on the work is done on the resulting art in
    // plain, not on the targeted handle.
    if (sAIArtStyle == nullptr || sAIArtStyle->ExpandAppearance(art, &plain) != 0 ||
        plain == nullptr || expand == nullptr)
      continue;
    int16_t type = 0;
    if (sAIArt->GetArtType(plain, &type) != 0) continue;
    if (type != hostart::kGroup) {
      expand->Expand(plain, flags, kGradientSteps);
      continue;
    }
    // A group's childless descendants, each expanded in the order collected; a host error
    // of one leaves the others to go on.
    qxartkit::ArtList below;
    // The leaves are collected before any of them is expanded, so the walk does not run over art
    // that Expand is changing. The child test below then skips an entry that has children or
    // cannot be queried.
    qxartkit::collectLeafArt(plain, below);
    for (HostArtHandle leaf : below) {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(leaf, &child) == 0 && child == nullptr)
        expand->Expand(leaf, flags, kGradientSteps);
    }
  }
  pluginbase::showHelpTopic("twcd3:31106dbe-79a4-4150-8aad-771ae8b4c8e3");
  pluginbase::setUndoRedoNames("Expand-Expand Objects");
}

}  // namespace tracewise::snapactspanel
