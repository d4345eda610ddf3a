// The Scatterlet tool's selection and preview: the outlines the tool keeps of the
// selected art, the preview drawn from them at every change, and the apply that randomises
// the art as the control says.
#include "scatterly/tools/Scatterlet.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <windows.h>

#include "QXDM/Units.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

#include "Scatterlet_p.h"

namespace scatterly::tools {

using namespace detail;

// ---- selection, preview, apply

void ScatterletTool::clearToolPreview() {
  // The matrices go together with the outlines made from them: randomizeToolArt would otherwise
  // apply transforms that are no longer on screen. The outline cache is left alone, because
  // cacheOutlines calls this repeatedly while filling it.
  previewMatrices.clear();
  pathOutlines.clear();
  meshOutlines.clear();
  imageQuads.clear();
  symbolQuads.clear();
  textQuads.clear();
}

// Rebuilds the tool's whole view of the selection: the targeted art is gathered, layers and, if
// wished, groups are opened up, the control is placed, and the preview is built. The lists are
// emptied first, so an early return leaves no handles from the previous selection.
void ScatterletTool::refreshToolAnnotations() {
  selectedArt.clear();
  outlineCache.clear();
  clearToolPreview();
  if (!sAIArt || !sAIArtSet) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  std::vector<HostArtHandle> taken;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    HostBool layerGroup = false;
    // A layer's group is replaced by its children, so that they scatter one by one instead of the
    // layer moving as a single object.
    if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) {
      qxartkit::ArtList children;
      qxartkit::collectChildArt(art, children);
      taken.insert(taken.end(), children.begin(), children.end());
    } else {
      taken.push_back(art);
    }
  }
  // The handles have been copied by now, so the set can be released before they are used.
  if (set) sAIArtSet->DisposeArtSet(&set);
  for (HostArtHandle art : taken) {
    const int16_t type = pluginbase::artType(art);
    if (type == 0) continue;
    // With grouping ignored, a group's contents take its place in the list and each gets its own
    // random transform.
    if (ignoreGrouping && type == hostart::kGroup) {
      collectNonGroupDescendants(art, selectedArt, true);
    } else {
      selectedArt.push_back(art);
    }
  }
  if (selectedArt.empty()) {
    // Forgetting the anchor makes the next selection centre the control on itself again.
    anchor = {kUnsetAnchor, kUnsetAnchor};
    return;
  }
  bool first = true;
  HostRealRect u{};
  // Joins the bounds with vertical values growing upward, so the top takes the larger value and
  // the bottom the smaller. Objects whose bounds can't be read are passed over, and the first one
  // that succeeds starts the union.
  for (HostArtHandle art : selectedArt) {
    HostRealRect b{};
    if (sAIArt->GetArtTransformBounds(art, nullptr, 6, &b) != 0) continue;
    if (first) u = b;
    else {
      u.left = (std::min)(u.left, b.left);
      u.right = (std::max)(u.right, b.right);
      u.top = (std::max)(u.top, b.top);
      u.bottom = (std::min)(u.bottom, b.bottom);
    }
    first = false;
  }
  // Only an unset anchor lets the control move to the middle of the selection: bounds from 100 to
  // 300 put it at 200. A set anchor leaves the control where it is when the art is read again.
  if (anchor.h == kUnsetAnchor) {
    annotation.setCentre({(u.left + u.right) / 2, (u.top + u.bottom) / 2});
    annotation.sync();
  }
  buildToolPreview();
}

// Adds one outline to the list, or nothing if the path is empty or can't be read. Moving the
// handles with the same matrix as the anchors is enough, since an affine map of a Bezier curve is
// the curve of the mapped points.
void ScatterletTool::previewPathOutline(HostArtHandle path, const HostRealMatrix& m,
                                        std::vector<SLOutline>& into) {
  int16_t n = 0;
  if (!sAIPath || sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return;
  std::vector<HostPathSegment> segments(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, segments.data()) != 0) return;
  HostBool closed = false;
  sAIPath->GetPathClosed(path, &closed);
  // Repeating the first segment makes the closing side an ordinary curve: a closed triangle is
  // stored as 4 entries and drawn as 3 curves.
  if (closed) segments.push_back(segments.front());
  SLOutline outline;
  outline.reserve(segments.size());
  for (const HostPathSegment& s : segments)
    outline.push_back(
        {transformPoint(m, s.p), transformPoint(m, s.in), transformPoint(m, s.out), s.corner != 0});
  into.push_back(std::move(outline));
}

// Sorts one object's shape into the outline or quad list for its type; types without a case add
// nothing. The visited set is shared across the selection, so an object reached by two routes is
// outlined once.
void ScatterletTool::collectPreviewOutline(HostArtHandle art, const HostRealMatrix& m,
                                           std::unordered_set<HostArtHandle>& visited) {
  // A hash set: a list searched object by object would grow with the square of a large
  // group's size.
  const auto seen = [&visited](HostArtHandle a) { return visited.count(a) != 0; };
  const auto quad = [&m](const qxartkit::Quad& q) {
    SLQuad out{};
    for (size_t k = 0; k < 4; ++k) out[k] = transformPoint(m, q[k]);
    return out;
  };
  switch (pluginbase::artType(art)) {
    case hostart::kGroup: {
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(art, leaves);
      // Leaves that are themselves groups are skipped, which keeps the recursion from going round
      // on a group that is returned as its own leaf.
      for (HostArtHandle leaf : leaves)
        if (pluginbase::artType(leaf) != hostart::kGroup) collectPreviewOutline(leaf, m, visited);
      return;
    }
    case hostart::kCompoundPath: {
      qxartkit::ArtList members;
      // Each member path gets an outline of its own, so holes in the compound shape show as well.
      qxartkit::collectLeafArtWithAttribute(art, members, hostart::kPartOfCompound);
      for (HostArtHandle p : members)
        if (!seen(p)) {
          previewPathOutline(p, m, pathOutlines);
          visited.insert(p);
        }
      return;
    }
    case hostart::kPath:
      if (seen(art)) return;
      previewPathOutline(art, m, pathOutlines);
      visited.insert(art);
      return;
    case hostart::kPlaced:
    case hostart::kRaster: {
      if (seen(art)) return;
      HostRealPoint corners[4]{};
      // The object counts as visited even when its corners can't be read, so it isn't tried again.
      if (pluginbase::getPlacedOrRasterCorners(art, corners)) {
        SLQuad q{};
        for (size_t k = 0; k < 4; ++k) q[k] = transformPoint(m, corners[k]);
        imageQuads.push_back(q);
      }
      visited.insert(art);
      return;
    }
    case hostart::kSymbol: {
      if (seen(art)) return;
      qxartkit::Quad q{};
      if (qxartkit::symbolQuad(art, q)) symbolQuads.push_back(quad(q));
      visited.insert(art);
      return;
    }
    case qxartkit::arttype::kMesh: {
      if (seen(art)) return;
      std::vector<HostRealBezier> chain;
      qxartkit::meshBoundary(art, chain);
      if (!chain.empty()) {
        SLOutline outline;
        const size_t n = chain.size();
        // Turns a ring of curves into segments: each takes its in handle from the curve before and
        // its out handle from the curve that starts there. The loop runs once past the end to
        // close the ring; with 4 curves, steps 0 and 4 both use curve 0 with curve 3 before it.
        for (size_t k = 0; k <= n; ++k) {
          const HostRealBezier& curve = chain[k % n];
          const HostRealBezier& before = chain[(k + n - 1) % n];
          outline.push_back({transformPoint(m, curve.p0), transformPoint(m, before.p2),
                             transformPoint(m, curve.p1), false});
        }
        meshOutlines.push_back(std::move(outline));
      }
      visited.insert(art);
      return;
    }
    case qxartkit::arttype::kTextFrame: {
      if (seen(art) || !qxartkit::sAITextFrame) return;
      int32_t frameType = -1;
      qxartkit::sAITextFrame->GetType(art, &frameType);
      // Type 0 is shown as a box, while types 1 and 2 are shown by the outline of their path
      // object. The frame is marked as visited only when one of these succeeds.
      if (frameType == 0) {
        qxartkit::Quad q{};
        if (qxartkit::textFrameQuad(art, q)) {
          textQuads.push_back(quad(q));
          visited.insert(art);
        }
      } else if (frameType == 1 || frameType == 2) {
        HostArtHandle path = nullptr;
        if (qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path) {
          previewPathOutline(path, m, pathOutlines);
          visited.insert(art);
        }
      }
      return;
    }
    default: return;
  }
}

// Stores the untransformed outlines of each selected object, using the preview lists as working
// space and moving them into the cache. An object that yields no outline still gets an entry,
// which keeps the cache in step with selectedArt by index.
void ScatterletTool::cacheOutlines() {
  outlineCache.clear();
  std::unordered_set<HostArtHandle> visited;
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  for (HostArtHandle art : selectedArt) {
    // Moved-from vectors have no guaranteed contents, so they are cleared before the next object
    // is collected.
    clearToolPreview();
    collectPreviewOutline(art, identity, visited);
    // This centre is what buildToolPreview later passes to objectMatrix for the object.
    const HostRealRect b = referenceBounds(art);
    outlineCache.push_back({{(b.left + b.right) / 2, (b.top + b.bottom) / 2},
                            std::move(pathOutlines),
                            std::move(meshOutlines),
                            std::move(imageQuads),
                            std::move(symbolQuads),
                            std::move(textQuads)});
  }
  clearToolPreview();
}

// Draws a new random transform for each cached object and maps its outlines through it. Without a
// source of random numbers the preview stays empty.
void ScatterletTool::buildToolPreview() {
  if (!draws) {
    clearToolPreview();
    return;
  }
  // Only the counts are compared, so a new selection of the same size would go unnoticed here;
  // refreshToolAnnotations therefore clears the cache itself.
  if (outlineCache.size() != selectedArt.size()) cacheOutlines();
  // A drag rebuilds the preview at every message: the last outlines are written over in
  // place rather than freed and made again.
  previewMatrices.clear();
  imageQuads.clear();
  symbolQuads.clear();
  textQuads.clear();
  size_t paths = 0, meshes = 0;
  const double r = std::fabs(annotation.rotation);
  const auto outlines = [](const std::vector<SLOutline>& from, const HostRealMatrix& m,
                           std::vector<SLOutline>& to, size_t& used) {
    for (const SLOutline& path : from) {
      // The counter tells how many slots are in use in this pass, and a slot is added only when
      // the old ones run out. The unused tail is cut off at the end.
      if (used == to.size()) to.emplace_back();
      SLOutline& out = to[used++];
      out.resize(path.size());
      for (size_t k = 0; k < path.size(); ++k) {
        const SLOutlineSegment& s = path[k];
        out[k] = {transformPoint(m, s.p), transformPoint(m, s.in), transformPoint(m, s.out),
                  s.corner};
      }
    }
  };
  const auto quads = [](const std::vector<SLQuad>& from, const HostRealMatrix& m,
                        std::vector<SLQuad>& to) {
    for (const SLQuad& q : from)
      to.push_back({transformPoint(m, q[0]), transformPoint(m, q[1]), transformPoint(m, q[2]),
                    transformPoint(m, q[3])});
  };
  for (const SLCachedArt& art : outlineCache) {
    // This number is drawn even when the rotation is zero, while the later ones are drawn only if
    // their setting is active. The order fixes which number serves which purpose, so moving a draw
    // changes the result for a given sequence.
    const double u1 = draws->uniform();
    double f = 1;
    // The factor lies on the line between 1 and the set scale: a draw of 0.5 gives 2 for a scale
    // of 3, and 0.75 for a scale of 0.5.
    if (annotation.scale != 1) f = (annotation.scale - 1) * draws->uniform() + 1;
    double h = 0;
    if (annotation.offset != 0) h = draws->uniform() * annotation.offset;
    double mx = 0, my = 0;
    if (h != 0) {
      // The offset is a random distance in a random direction, turned into horizontal and vertical
      // parts after the document scale has been divided out.
      const double a = kTwoPi * draws->uniform();
      h /= documentScale;
      mx = h * std::cos(a);
      my = h * std::sin(a);
    }
    // The angle spreads evenly to both sides of zero: draws of 0, 0.5 and 1 give -r, 0 and r.
    const HostRealMatrix m = objectMatrix(f, 2 * r * u1 - r, art.centre, mx, my);
    outlines(art.paths, m, pathOutlines, paths);
    outlines(art.meshes, m, meshOutlines, meshes);
    quads(art.images, m, imageQuads);
    quads(art.symbols, m, symbolQuads);
    quads(art.texts, m, textQuads);
    // Kept in the order of selectedArt, so that the apply can reuse exactly the transform shown
    // for each object.
    previewMatrices.push_back(m);
  }
  pathOutlines.resize(paths);
  meshOutlines.resize(meshes);
}

// Applies the matrices of the current preview without drawing new numbers, so the art lands where
// its outlines were shown.
void ScatterletTool::randomizeToolArt() {
  if (!sAITransformArt) return;
  const size_t n = (std::min)(previewMatrices.size(), selectedArt.size());
  for (size_t i = 0; i < n; ++i) {
    const bool lineWeight = boolPreference && boolPreference("scaleLineWeight");
    const bool patterns = boolPreference && boolPreference("transformPatterns");
    const HostRealMatrix& m = previewMatrices[i];
    // The lengths of the matrix rows give the scale whatever the rotation: a = 0 and b = 2, a
    // quarter turn at double size, still gives 2. Line weights follow the mean of both, or keep
    // their width when the preference is off.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const double lineScale = lineWeight ? (sx + sy) / 2 : 1;
    HostArtHandle art = selectedArt[i];
    // The two flag values differ only in the bits 0x0C, which are set when patterns are to be
    // transformed too.
    sAITransformArt->TransformArt(art, &m, lineScale, patterns ? 0x47F : 0x473);
    const int16_t type = pluginbase::artType(art);
    if (type != hostart::kGroup && type != hostart::kPath && type != hostart::kCompoundPath)
      continue;
    // The angle is read back from the matrix and added to the rotation recorded on each path; for
    // a group, that means the paths below it. A path without a record counts from 0.
    const double angle = std::atan2(m.b, m.a);
    std::vector<HostArtHandle> targets;
    if (type == hostart::kGroup) collectPathsBelow(art, targets);
    else targets.push_back(art);
    for (HostArtHandle t : targets) {
      double before = 0;
      qxartkit::readAccumRotation(t, before);
      qxartkit::writeAccumRotation(t, before + angle);
    }
  }
  if (sAIUndo) pluginbase::setUndoRedoNames("Scatterlet Art");
  // The art moved: its outlines are read again (the anchor keeps the control in place).
  refreshToolAnnotations();
}

void ScatterletTool::randomizeToolArtHues() {
  // Set even when no hue callback is present. Outlines carry no colour, so the preview isn't
  // rebuilt afterwards.
  hueApplied = true;
  if (randomizeHue)
    for (HostArtHandle art : selectedArt) randomizeHue(art);
  if (sAIUndo) pluginbase::setUndoRedoNames("Scatterlet Art Hues");
}

}  // namespace scatterly::tools
