/*
 * Computes where a texture's on-page handles lie, finds which one a point hits, and turns a drag
 * into changes of the texture's effect record. The record is the source of truth: centre and
 * corners are derived from it, and edits write to it and then derive them again. An edit begins at
 * phase 0, which stores a snapshot in the session; later phases work from that snapshot, and phase
 * 2 settles the result and reports whether the record changed. The pop-up lists follow their own
 * path and keep their open state in the session between presses. Hit testing, editing and drawing
 * share controls built by one function, so they agree on placement.
 */
#include "mottlex/tool/TextureHandles.h"

#include <algorithm>
#include <numbers>
#include <cmath>
#include <cstdio>

#include "mottlex/helpers/Geometry.h"

namespace mottlex {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The reaches are divided by s.z before they are compared with distances, while the ring distance
// goes through s.units. The drawing code repeats 136 as a literal, so both must change together or
// the drawn ring leaves its hit area.
constexpr double kRingDistance = 136, kRingReach = 8, kCornerReach = 9, kEdgeReach = 8,
                 kZoneReach = 18, kCentreReach = 8;
// The lower bound also keeps later divisions by a handle-edited scale away from zero.
constexpr double kMinScale = 0.01, kMaxScale = 100;

HostRealPoint plus(HostRealPoint a, HostRealPoint b) { return {a.h + b.h, a.v + b.v}; }
HostRealPoint minus(HostRealPoint a, HostRealPoint b) { return {a.h - b.h, a.v - b.v}; }
HostRealPoint times(HostRealPoint a, double k) { return {a.h * k, a.v * k}; }
HostRealPoint mid(HostRealPoint a, HostRealPoint b) { return {(a.h + b.h) / 2, (a.v + b.v) / 2}; }
double length(HostRealPoint a) { return std::hypot(a.h, a.v); }
double distanceOf(HostRealPoint a, HostRealPoint b) { return length(minus(a, b)); }
// A positive angle turns +h toward +v: (1, 0) about the origin by 90 degrees becomes (0, 1).
HostRealPoint rotated(HostRealPoint p, HostRealPoint about, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const HostRealPoint q = minus(p, about);
  return {about.h + q.h * c - q.v * s, about.v + q.h * s + q.v * c};
}
// A null conversion means the point is used unchanged, so callers may leave soften and harden
// unset.
HostRealPoint converted(PointConversion f, HostRealPoint p) { return f != nullptr ? f(p) : p; }
// An angle difference folded into [0, pi].
double folded(double a) {
  // The sign is dropped and whole turns removed, then the shorter way round is taken: 350 degrees
  // becomes 10, and -190 becomes 170.
  a = std::fmod(std::fabs(a), kTwoPi);
  return a > std::numbers::pi ? kTwoPi - a : a;
}
// Each of these kinds is a run of four consecutive values, so subtracting the base gives the
// corner or edge index.
bool isCornerKind(int k) { return k >= handle::kCorner && k < handle::kCorner + 4; }
bool isEdgeKind(int k) { return k >= handle::kEdge && k < handle::kEdge + 4; }
bool isZoneKind(int k) { return k >= handle::kRotate && k < handle::kRotate + 4; }

void sameTextureFields(TextureEditor& e, const EditSnapshot& s) {
  for (int i = 0; i < 4; ++i) e.corners[i] = s.corners[i];
  e.textureCentre = s.textureCentre;
}

bool recordChanged(const TextureEffectParams& a, const TextureEffectParams& b) {
  // Autocover is compared by name so that a toggle of it alone counts as a change, whatever the
  // record's own comparison covers.
  return a != b || a.autocover != b.autocover;
}

int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }
// The second argument is half the side. Each edge is rounded on its own.
HostViewRect viewSquare(HostViewPoint p, double r) {
  return {px(p.h - r), px(p.v - r), px(p.h + r), px(p.v + r)};
}

}  // namespace

int32_t rotationCursor(double direction) {
  // Adding an eighth of pi centres the eight 45-degree sectors on their directions: 100 degrees
  // becomes 122.5, which falls in step 2 and gives cursor 16033. The clamp keeps the result within
  // 16031 to 16038.
  const int step = static_cast<int>(
      std::floor(normalizeAngle(direction + std::numbers::pi / 8) / (std::numbers::pi / 4)));
  return 16031 + std::clamp(step, 0, 7);
}

void refreshTextureHandleGeometry(TextureEditor& e, PointConversion soften) {
  // With no texture size the previous centre and corners stay as they were.
  if (e.textureWidth == 0 || e.textureHeight == 0) return;
  const TextureEffectParams& r = e.record;
  // An absolute centre is a stored point that goes through soften; a relative one is an offset
  // from the art's centre. storeTextureCentre does the reverse, and the two must stay in step.
  e.textureCentre = r.abspos ? converted(soften, {r.centerX, r.centerY})
                             : plus(e.artCentre, {r.centerX, r.centerY});
  const double hw = e.textureWidth * 0.5 * r.scale, hh = e.textureHeight * 0.5 * r.scale;
  // This order is relied on elsewhere: corner (i + 2) % 4 is opposite corner i, and edge i runs
  // from corner i to the next. A 200 by 100 texture at scale 0.5 gives half sizes 50 and 25 before
  // rotation.
  const HostRealPoint offsets[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
  for (int i = 0; i < 4; ++i)
    e.corners[i] = rotated(plus(e.textureCentre, offsets[i]), e.textureCentre, r.rotation);
}

// Only the centre in the record is written, according to its current abspos. Callers set the other
// record fields first and refresh the geometry afterwards.
void storeTextureCentre(TextureEditor& e, const HostRealPoint& centre, PointConversion harden) {
  const HostRealPoint stored =
      e.record.abspos ? converted(harden, centre) : minus(centre, e.artCentre);
  e.record.centerX = stored.h;
  e.record.centerY = stored.v;
}

const std::vector<std::u16string>& blendModeNames() {
  // A name's index is the record's mode value, and a chosen row is stored directly as the mode, so
  // reordering this list changes the meaning of existing records.
  static const std::vector<std::u16string> names = {
      u"Normal",      u"Multiply",   u"Screen", u"Overlay",    u"Soft Light", u"Hard Light",
      u"Color Dodge", u"Color Burn", u"Darken", u"Lighten",    u"Difference", u"Exclusion",
      u"Hue",         u"Saturation", u"Color",  u"Luminosity", u"Knockout"};
  return names;
}
const std::vector<std::u16string>& positionModeNames() {
  // Row 0 must remain the absolute mode; the list edit tests for row 0 and editorControls selects
  // by it.
  static const std::vector<std::u16string> names = {u"Absolute", u"Relative"};
  return names;
}

namespace {
// Until a list is drawn (and measured), its width is estimated from its longest entry.
int32_t widthOr(int32_t measured, const std::vector<std::u16string>& entries) {
  if (measured >= 0) return measured;
  size_t longest = 0;
  for (const std::u16string& e : entries) longest = std::max(longest, e.size());
  // The longest blend name has 11 characters, giving 11 * 6 + 19 = 85; the position names have 8,
  // giving 67.
  return static_cast<int32_t>(longest) * 6 + 12 + 7;
}
}  // namespace

// The controls are rebuilt from the record at each call and hold no state of their own. Their
// angles are offsets from the texture's rotation, so they turn around the art's centre with it.
EditorControls editorControls(const TextureEditor& e, double documentScale, const ListView& lists) {
  EditorControls c;
  const double a = e.record.rotation;
  c.opacity.centre = c.scale.centre = e.artCentre;
  c.opacity.angle = a + 120 * kDegree;
  c.opacity.value = e.record.opacity;
  c.scale.angle = a + 240 * kDegree;
  // The slider shows the scale multiplied by the document scale; scaleBySlider divides it out
  // again before storing.
  c.scale.value = e.record.scale * documentScale;
  c.blend.centre = c.position.centre = e.artCentre;
  c.blend.angle = a + 180 * kDegree;
  c.blend.entries = blendModeNames();
  c.blend.selected = e.record.mode;
  c.blend.open = lists.openKind == handle::kBlendList;
  // One hover row serves both lists, so it is passed only to the open one.
  c.blend.hover = c.blend.open ? lists.hover : -1;
  c.blend.width = widthOr(lists.blendWidth, c.blend.entries);
  c.position.angle = a + 60 * kDegree;
  c.position.entries = positionModeNames();
  c.position.selected = e.record.abspos ? 0 : 1;
  c.position.open = lists.openKind == handle::kPositionList;
  c.position.hover = c.position.open ? lists.hover : -1;
  c.position.width = widthOr(lists.positionWidth, c.position.entries);
  c.autocover.kind = TextureAnnoButton::Kind::Autocover;
  c.invert.kind = TextureAnnoButton::Kind::Invert;
  c.autocover.centre = c.invert.centre = e.artCentre;
  c.autocover.angle = a - 80 * kDegree;
  c.invert.angle = a - 40 * kDegree;
  c.autocover.on = e.record.autocover;
  c.invert.on = e.record.invert;
  return c;
}

// Tests run in order of priority: an open list, then ring and sliders, buttons, closed lists, and
// last the texture itself. A texture that is not in the library has no hits.
HitResult hitTestTextureEditor(const TextureEditor& e, const EditorControls& c,
                               const HostRealPoint& p, const ControlScale& s, bool allowBody,
                               bool listOpen) {
  HitResult r;
  if (!e.inLibrary) return r;
  const HostViewPoint v = s.toView(p);
  // An open list takes over completely: a point outside both lists returns overList without a hit,
  // so nothing underneath can be picked.
  if (listOpen) {
    r.overList = true;
    for (const auto* list : {&c.blend, &c.position})
      if (list->rowAt(v, s) != -1 || list->contains(v, s)) {
        r.hit = true;
        r.kind = list == &c.blend ? handle::kBlendList : handle::kPositionList;
        r.cursor = kControlCursor;
        return r;
      }
    return r;
  }
  const double z = s.z;
  const HostRealPoint ring = {e.artCentre.h + s.units(kRingDistance) * std::cos(e.record.rotation),
                              e.artCentre.v + s.units(kRingDistance) * std::sin(e.record.rotation)};
  HostRealPoint at{};
  if (distanceOf(p, ring) <= kRingReach / z) {
    r.kind = handle::kRing;
    r.handlePoint = ring;
    r.cursor = rotationCursor(angleBetweenPoints(e.textureCentre, p));
  } else if (const int o = c.opacity.hitTest(p, s, &at); o != 0) {
    // The slider's test returns 1 for its knob and another nonzero value for its track.
    r.kind = o == 1 ? handle::kOpacityKnob : handle::kOpacityTrack;
    r.handlePoint = at;
    r.cursor = kHandleCursor;
  } else if (const int k = c.scale.hitTest(p, s, &at); k != 0) {
    r.kind = k == 1 ? handle::kScaleKnob : handle::kScaleTrack;
    r.handlePoint = at;
    r.cursor = kHandleCursor;
  }
  // Set before the buttons and lists are tested, so a hit on one of those alone does not count as
  // being over a handle.
  if (r.kind != handle::kNone) r.overHandle = true;
  // The buttons are tested even if a ring or slider was found, and take the kind over from it.
  if (c.autocover.contains(p, s)) {
    r.kind = handle::kAutocover;
    r.cursor = kControlCursor;
  } else if (c.invert.contains(p, s)) {
    r.kind = handle::kInvert;
    r.cursor = kControlCursor;
  }
  if (r.kind == handle::kNone) {
    if (c.blend.contains(v, s)) r.kind = handle::kBlendList;
    else if (c.position.contains(v, s)) r.kind = handle::kPositionList;
    if (r.kind != handle::kNone) {
      r.cursor = kControlCursor;
      r.overList = true;
    }
  }
  // Corners come before edges, edges before the body, and rotation zones last, so a small texture
  // can still be scaled when its reaches overlap.
  if (r.kind == handle::kNone && allowBody) {
    for (int i = 0; i < 4 && r.kind == handle::kNone; ++i)
      if (distanceOf(p, e.corners[i]) <= kCornerReach / z) {
        r.kind = handle::kCorner + i;
        r.handlePoint = e.corners[i];
      }
    for (int i = 0; i < 4 && r.kind == handle::kNone; ++i) {
      const HostRealPoint a = e.corners[i], b = e.corners[(i + 1) % 4], ab = minus(b, a);
      const double len2 = ab.h * ab.h + ab.v * ab.v;
      if (len2 <= 0) continue;
      // The point is projected onto the edge, with t as the fraction along it. For an edge from
      // (0, 0) to (100, 0) and a point (30, 5), t is 0.3, the nearest point is (30, 0) and the
      // distance is 5. Requiring t strictly between 0 and 1 leaves the ends to the corners, and
      // the length check above avoids a division by zero.
      const double t = ((p.h - a.h) * ab.h + (p.v - a.v) * ab.v) / len2;
      const HostRealPoint q = plus(a, times(ab, t));
      if (t > 0 && t < 1 && distanceOf(p, q) <= kEdgeReach / z) {
        r.kind = handle::kEdge + i;
        r.handlePoint = q;
      }
    }
    if (r.kind != handle::kNone) {
      r.cursor = kHandleCursor;
      r.overHandle = true;
    } else {
      // In the texture's own frame, turned back about corner 0.
      const HostRealPoint o = e.corners[0];
      // Undoing the rotation makes the texture's sides parallel to the axes, so the inside test is
      // a plain comparison with two opposite corners.
      const HostRealPoint q = rotated(p, o, -e.record.rotation);
      HostRealPoint k[4];
      for (int i = 0; i < 4; ++i) k[i] = rotated(e.corners[i], o, -e.record.rotation);
      const double left = std::min(k[0].h, k[2].h), right = std::max(k[0].h, k[2].h);
      const double bottom = std::min(k[0].v, k[2].v), top = std::max(k[0].v, k[2].v);
      if (q.h > left && q.h < right && q.v > bottom && q.v < top) {
        r.kind = handle::kBody;
        r.cursor = kBodyCursor;
        r.overBody = true;
      } else {
        // Each corner accepts the half turn that faces away from the texture, with angles counted
        // from 0 to 360 degrees. Corner 0 points outward at 135 degrees and takes 45 to 225;
        // corners 1 and 2 have ranges that cross zero, hence the "or".
        auto faces = [](int corner, double a) {
          const double deg = a / kDegree;
          switch (corner) {
            case 0: return deg > 45 && deg < 225;
            case 1: return deg > 315 || deg < 135;
            case 2: return deg > 225 || deg < 45;
            default: return deg > 135 && deg < 315;
          }
        };
        for (int i = 0; i < 4; ++i)
          if (distanceOf(q, k[i]) <= kZoneReach / z && faces(i, angleBetweenPoints(k[i], q))) {
            r.kind = handle::kRotate + i;
            // The cursor uses the original point, not the turned-back one, so it matches the
            // direction seen on the page.
            r.cursor = rotationCursor(angleBetweenPoints(e.textureCentre, p));
            r.overHandle = true;
            break;
          }
      }
    }
  }
  r.hit = r.kind != handle::kNone;
  return r;
}

// The new state matters only for the two buttons. A null result means the kind has no undo name,
// as when a button is released outside.
const char* undoTextOf(int kind, bool newState) {
  if (kind == handle::kBody) return "Change Texture Position";
  if (isCornerKind(kind) || isEdgeKind(kind)) return "Change Texture Scaling";
  if (isZoneKind(kind) || kind == handle::kRing) return "Change Texture Rotation";
  switch (kind) {
    case handle::kOpacityKnob:
    case handle::kOpacityTrack: return "Change Texture Opacity";
    case handle::kScaleKnob:
    case handle::kScaleTrack: return "Change Texture Scale";
    case handle::kBlendList: return "Change Texture Blend Mode";
    case handle::kPositionList: return "Change Texture Position Mode";
    case handle::kAutocover:
      return newState ? "Enable Texture Autocover" : "Disable Texture Autocover";
    case handle::kInvert: return newState ? "Enable Texture Invert" : "Disable Texture Invert";
    default: return nullptr;
  }
}

uint8_t dragHintOf(int kind) {
  if (kind == handle::kBody) return 1;
  if (isCornerKind(kind) || isEdgeKind(kind)) return 3;
  if (isZoneKind(kind) || kind == handle::kRing) return 2;
  // These range tests depend on the order of the handle constants; a new kind placed between the
  // ends would get hint 4 too.
  if (kind >= handle::kOpacityKnob && kind <= handle::kScaleTrack) return 4;
  if (kind >= handle::kAutocover && kind <= handle::kInvertOutside) return 4;
  return 0;
}

namespace {

void takeSnapshot(const TextureEditor& e, EditSession& session, HostRealPoint press) {
  EditSnapshot& s = session.snapshot;
  s.record = e.record;
  for (int i = 0; i < 4; ++i) s.corners[i] = e.corners[i];
  s.textureCentre = e.textureCentre;
  // The ring turns the texture around the art's centre, while the corner zones turn it around its
  // own.
  s.pivot = session.kind == handle::kRing ? e.artCentre : e.textureCentre;
  s.press = press;
  if (isCornerKind(session.kind)) {
    const int c = session.kind - handle::kCorner;
    s.handle = e.corners[c];
    s.anchor = e.corners[(c + 2) % 4];
  } else if (isEdgeKind(session.kind)) {
    const int c = session.kind - handle::kEdge, o = (c + 2) % 4;
    // For an edge, the handle and its anchor are the midpoints of that edge and the opposite one:
    // edge 1 is anchored on edge 3.
    s.handle = mid(e.corners[c], e.corners[(c + 1) % 4]);
    s.anchor = mid(e.corners[o], e.corners[(o + 1) % 4]);
  }
}

void move(TextureEditor& e, const EditSession& session, const EditEvent& ev) {
  const EditSnapshot& s = session.snapshot;
  HostRealPoint p = ev.point;
  // Shift projects the drag onto the nearest 45-degree direction counted from the constrain angle.
  // With that angle at 0, a drag of (100, 60) lies at about 31 degrees, rounds to 45, and becomes
  // (80, 80).
  if (ev.shift) {
    const double a = angleBetweenPoints(s.press, p), A = ev.constrainAngle;
    const double k = std::floor(normalizeAngle(a - A) / (45 * kDegree) + 0.5);
    const double dir = A + k * 45 * kDegree;
    const double along = distanceOf(p, s.press) * std::cos(a - dir);
    p = {s.press.h + along * std::cos(dir), s.press.v + along * std::sin(dir)};
  }
  const HostRealPoint d = minus(p, s.press);
  // The offset is measured from the press, so each event starts again from the snapshot; adding to
  // the current record would compound the movement.
  e.record = s.record;
  sameTextureFields(e, s);
  storeTextureCentre(e, plus(s.textureCentre, d), ev.harden);
  refreshTextureHandleGeometry(e, ev.soften);
}

void rotate(TextureEditor& e, EditSession& session, const EditEvent& ev, EditResult& out) {
  const EditSnapshot& s = session.snapshot;
  // The new rotation is the one at the press plus the angle swept around the pivot since then, so
  // grabbing a handle off its centre causes no jump.
  double rotation = normalizeAngle(angleBetweenPoints(s.pivot, ev.point) -
                                   angleBetweenPoints(s.pivot, s.press) + s.record.rotation);
  // Shift rounds the resulting rotation, not the swept angle, and then adds the constrain angle:
  // 50 degrees with a constrain angle of 10 becomes 45 + 10 = 55.
  if (ev.shift)
    rotation = normalizeAngle(std::floor(rotation / (45 * kDegree) + 0.5) * 45 * kDegree +
                              ev.constrainAngle);
  e.record = s.record;
  e.record.rotation = rotation;
  // Only the corners turn during the drag. For the ring, the texture's centre also has to move
  // around the art's centre, which applyTextureHandleEdit does at phase 2.
  for (int i = 0; i < 4; ++i)
    e.corners[i] = rotated(s.corners[i], s.pivot, rotation - s.record.rotation);
  e.textureCentre = s.textureCentre;
  out.cursor = rotationCursor(angleBetweenPoints(s.pivot, ev.point));
}

void scaleByHandle(TextureEditor& e, const EditSession& session, const EditEvent& ev) {
  const EditSnapshot& s = session.snapshot;
  const double s0 = s.record.scale;
  const HostRealPoint p = ev.point, c = s.textureCentre;
  double scale = s0;
  if (!ev.alt) {
    const double w =
        folded(angleBetweenPoints(s.anchor, s.handle) - angleBetweenPoints(s.anchor, p));
    // The pointer's projection on the line from anchor to handle is compared with that line's
    // original length. With the anchor at (0, 0), the handle at (100, 0) and the pointer at (150,
    // 40), the scale grows by 1.5.
    scale = distanceOf(p, s.anchor) * std::cos(w) / distanceOf(s.handle, s.anchor) * s0;
  } else if (isEdgeKind(session.kind)) {
    const double w = angleBetweenPoints(c, s.handle) - angleBetweenPoints(c, p);
    scale = distanceOf(p, c) * std::cos(w) / distanceOf(s.handle, c) * s0;
  } else {
    const double w =
        folded(angleBetweenPoints(s.anchor, s.handle) - angleBetweenPoints(s.anchor, p));
    scale = distanceOf(p, c) * std::cos(w) / distanceOf(s.handle, c) * s0;
  }
  // A handle that coincides with its reference point divides by zero; the starting scale is kept
  // then. A pointer dragged past the reference gives a negative value, which the clamp turns into
  // the minimum instead of a mirrored texture.
  if (!std::isfinite(scale)) scale = s0;
  scale = std::clamp(scale, kMinScale, kMaxScale);
  e.record = s.record;
  e.record.scale = scale;
  // Shifting the centre keeps the anchor in place. With the anchor at 0, the centre at 50 and the
  // handle at 100, a factor of 1.5 puts the centre at 75 with a half size of 75, so the anchor is
  // still at 0. With Alt the centre itself stays fixed.
  const HostRealPoint centre = ev.alt ? c : plus(c, times(minus(s.handle, c), scale / s0 - 1));
  storeTextureCentre(e, centre, ev.harden);
  refreshTextureHandleGeometry(e, ev.soften);
}

void scaleBySlider(TextureEditor& e, const EditSession& session, const EditEvent& ev) {
  const EditSnapshot& s = session.snapshot;
  const EditorControls c = editorControls(e, ev.documentScale, session.lists);
  const double S = ev.documentScale > 0 ? ev.documentScale : 1;
  double scale = c.scale.valueAt(ev.point, ev.scale) / S;
  // Shift rounds the stored scale to whole percents, so 0.376 becomes 0.38, and the minimum
  // prevents rounding to zero.
  if (ev.shift) scale = std::max(std::floor(scale * 100 + 0.5) / 100, kMinScale);
  e.record.scale = scale;
  // The slider scales around the art's centre, so the texture's offset grows in proportion: 40 at
  // scale 1 becomes 60 at 1.5. The snapshot supplies the starting offset and scale, which keeps
  // repeated events from compounding.
  const HostRealPoint centre =
      plus(e.artCentre, times(minus(s.textureCentre, e.artCentre), scale / s.record.scale));
  storeTextureCentre(e, centre, ev.harden);
  refreshTextureHandleGeometry(e, ev.soften);
}

void opacityBySlider(TextureEditor& e, const EditSession& session, const EditEvent& ev) {
  const EditorControls c = editorControls(e, ev.documentScale, session.lists);
  double opacity = c.opacity.valueAt(ev.point, ev.scale);
  // Shift snaps to tenths: 0.47 becomes 0.5. The handles need no refresh, as their geometry does
  // not depend on opacity.
  if (ev.shift) opacity = std::floor(opacity * 10 + 0.5) / 10;
  e.record.opacity = opacity;
}

const TextureAnnoList& listOf(const EditorControls& c, int kind) {
  return kind == handle::kBlendList ? c.blend : c.position;
}

// A list can be used by press, drag and release, or by a click that leaves it open and a second
// press that picks a row. listWasOpen, set at phase 0, tells the later phases which of the two is
// under way.
EditResult list(TextureEditor& e, EditSession& session, const EditEvent& ev) {
  EditResult out;
  const HostViewPoint v = ev.scale.toView(ev.point);
  if (ev.phase == 0) {
    session.listWasOpen = session.listOpen;
    if (session.listOpen) {
      // The list is marked open just long enough for the row under the press to be found, then
      // closed. The row stays in hover until phase 2 applies it.
      session.lists.openKind = session.kind;
      const EditorControls c = editorControls(e, ev.documentScale, session.lists);
      session.lists.hover = listOf(c, session.kind).rowAt(v, ev.scale);
      session.lists.openKind = 0;
    } else {
      session.lists.openKind = session.kind;
      session.lists.hover = -1;
    }
    return out;
  }
  if (ev.phase == 3 || (ev.phase == 1 && !session.listWasOpen)) {
    const EditorControls c = editorControls(e, ev.documentScale, session.lists);
    session.lists.hover = listOf(c, session.kind).rowAt(v, ev.scale);
    return out;
  }
  if (ev.phase != 2) return out;
  if (!session.listWasOpen) {
    const EditorControls c = editorControls(e, ev.documentScale, session.lists);
    // After the press that opened the list, a release outside it following a drag goes on to apply
    // the hovered row; otherwise the list stays open.
    if (!ev.moved || listOf(c, session.kind).contains(v, ev.scale)) {
      // A click: the list stays open for the next press.
      session.listOpen = true;
      session.lists.openKind = session.kind;
      session.lists.hover = -1;
      return out;
    }
  }
  const int32_t row = session.lists.hover;
  // The row is read before this reset. The measured widths are carried over because they are not
  // measured again.
  session.lists = {0, -1, session.lists.blendWidth, session.lists.positionWidth};
  session.listOpen = false;
  // A release with no row closes the list without a change.
  if (row < 0) return out;
  if (session.kind == handle::kBlendList) {
    if (row != e.record.mode) {
      e.record.mode = row;
      out.changed = true;
    }
  } else {
    // The stored centre is converted so that the texture keeps its place. With the art's centre at
    // (100, 100) and no conversion, the offset (20, -10) becomes the point (120, 90), and back
    // again. The branch needs the old abspos, so the flag is changed only after it.
    const bool absolute = row == 0;
    if (absolute != e.record.abspos) {
      const HostRealPoint place = e.textureCentre;
      if (e.record.abspos) {
        const HostRealPoint soft = converted(ev.soften, {e.record.centerX, e.record.centerY});
        e.record.centerX = soft.h - e.artCentre.h;
        e.record.centerY = soft.v - e.artCentre.v;
      } else {
        const HostRealPoint hard = converted(
            ev.harden, {e.artCentre.h + e.record.centerX, e.artCentre.v + e.record.centerY});
        e.record.centerX = hard.h;
        e.record.centerY = hard.v;
        out.writeReference = true;
      }
      e.record.abspos = absolute;
      (void)place;
      refreshTextureHandleGeometry(e, ev.soften);
      out.changed = true;
    }
  }
  if (out.changed) out.undoText = undoTextOf(session.kind, false);
  return out;
}

}  // namespace

EditResult applyTextureHandleEdit(TextureEditor& e, EditSession& session, const EditEvent& ev) {
  EditResult out;
  const int kind = session.kind;
  if (kind < handle::kBody || kind > handle::kInvertOutside) return out;
  if (kind == handle::kBlendList || kind == handle::kPositionList) return list(e, session, ev);
  if (ev.phase == 0) {
    // The snapshot comes before the jump of a slider pressed on its track, so that jump is counted
    // as a change at phase 2.
    takeSnapshot(e, session, ev.point);
    if (kind == handle::kScaleTrack) scaleBySlider(e, session, ev);
    if (kind == handle::kOpacityTrack) opacityBySlider(e, session, ev);
    return out;
  }
  if (ev.phase == 3) return out;
  const bool dragged = ev.moved;
  // A moved release passes through here too, so the final point is applied before the edit is
  // settled.
  if (dragged ||
      (ev.phase == 2 && (kind == handle::kScaleTrack || kind == handle::kOpacityTrack))) {
    if (kind == handle::kBody) move(e, session, ev);
    else if (isZoneKind(kind) || kind == handle::kRing) rotate(e, session, ev, out);
    else if (isCornerKind(kind) || isEdgeKind(kind)) scaleByHandle(e, session, ev);
    else if (kind == handle::kScaleKnob || kind == handle::kScaleTrack) {
      if (dragged) scaleBySlider(e, session, ev);
    } else if (kind == handle::kOpacityKnob || kind == handle::kOpacityTrack) {
      if (dragged) opacityBySlider(e, session, ev);
    } else if (ev.phase == 1) {
      // The buttons follow the cursor in and out.
      const EditorControls c = editorControls(e, ev.documentScale, session.lists);
      const bool autocover = kind == handle::kAutocover || kind == handle::kAutocoverOutside;
      const bool inside = (autocover ? c.autocover : c.invert).contains(ev.point, ev.scale);
      // The session's kind records whether the pointer is still on the button; a release with an
      // outside kind toggles nothing.
      session.kind = autocover ? (inside ? handle::kAutocover : handle::kAutocoverOutside)
                               : (inside ? handle::kInvert : handle::kInvertOutside);
      (inside ? out.showStatus : out.expireLabel) = true;
    }
  }
  if (ev.phase != 2) return out;
  // Read again because the step above may have switched a button's kind.
  const int last = session.kind;
  if (last == handle::kRing) {
    const EditSnapshot& s = session.snapshot;
    // The texture's centre now follows the turn around the art's centre: with that centre at the
    // origin, (100, 0) turned by 90 degrees becomes (0, 100).
    const HostRealPoint centre =
        rotated(s.textureCentre, e.artCentre, e.record.rotation - s.record.rotation);
    storeTextureCentre(e, centre, ev.harden);
    refreshTextureHandleGeometry(e, ev.soften);
  } else if (isZoneKind(last)) {
    refreshTextureHandleGeometry(e, ev.soften);
  }
  bool newState = false;
  if (last == handle::kAutocover) {
    e.record.autocover = newState = !e.record.autocover;
    out.expireLabel = true;
  } else if (last == handle::kInvert) {
    e.record.invert = newState = !e.record.invert;
    out.expireLabel = true;
  }
  // Comparing with the snapshot means that a drag ending where it began yields no change and no
  // undo name.
  out.changed = recordChanged(e.record, session.snapshot.record);
  if (out.changed) out.undoText = undoTextOf(last, newState);
  return out;
}

// A texture at 100 percent has 72 pixels per inch, so 50 percent gives 144; scalePercentOfPpi
// turns 144 back into 50.
double ppiOfScalePercent(double percent) { return 72 / (percent / 100); }
double scalePercentOfPpi(double ppi) { return 72 / ppi * 100; }

int valueDialogOf(int kind) {
  if (kind == handle::kBody) return 1;
  if (isCornerKind(kind) || isEdgeKind(kind) || kind == handle::kScaleKnob) return 2;
  if (isZoneKind(kind) || kind == handle::kRing) return 3;
  // Only the knobs open a value dialog; the slider tracks give 0.
  if (kind == handle::kOpacityKnob) return 4;
  return 0;
}

void drawTextureEditorAnnotation(ControlCanvas& canvas, const TextureEditor& e, bool isActive,
                                 const HostRGBColor& colour, const ControlScale& s, ListView& lists,
                                 double documentScale) {
  const double d = s.d;
  const HostViewPoint c = s.toView(e.artCentre);
  // Without a texture size only the centre circle is drawn.
  const bool shown = e.textureWidth > 0 && e.textureHeight > 0;
  EditorControls controls = editorControls(e, documentScale, lists);
  if (shown) {
    if (isActive) {
      canvas.setColor(kInactiveGrey);
      canvas.setLineWidth(1.5 * d);
      canvas.setDash(e.repeating ? 8 * d : 0, e.repeating ? 3 * d : 0);
      std::vector<HostViewPoint> outline;
      for (const HostRealPoint& k : e.corners) outline.push_back(s.toView(k));
      canvas.polygon(outline, false);
      // The dash is cleared so that the strokes that follow are solid.
      canvas.setDash(0, 0);
      for (const HostViewPoint& k : outline) canvas.rect(viewSquare(k, 4 * d), true);
    }
    canvas.setColor(colour);
    canvas.setLineWidth(2.5 * d);
    const HostRealPoint ring = {e.artCentre.h + s.units(136) * std::cos(e.record.rotation),
                                e.artCentre.v + s.units(136) * std::sin(e.record.rotation)};
    const HostViewPoint r = s.toView(ring);
    canvas.line(c, r);
    canvas.ellipse(viewSquare(r, 4 * d), true);
    controls.opacity.draw(canvas, s, colour);
    controls.scale.draw(canvas, s, colour);
    controls.autocover.draw(canvas, s, colour);
    controls.invert.draw(canvas, s, colour);
  }
  canvas.setColor(kControlWhite);
  canvas.ellipse(viewSquare(c, 8 * d), true);
  canvas.setColor(colour);
  canvas.setLineWidth(3 * d);
  canvas.ellipse(viewSquare(c, 8 * d), false);
  if (shown) {
    // The lists' widths are measured once, at their first drawing.
    if (lists.positionWidth < 0) {
      controls.position.width = -1;
      controls.position.measure(canvas, s);
    }
    if (lists.blendWidth < 0) {
      controls.blend.width = -1;
      controls.blend.measure(canvas, s);
    }
    // Storing the widths lets later calls of editorControls, including those for hit tests, use
    // the measured size instead of the estimate.
    lists.positionWidth = controls.position.width;
    lists.blendWidth = controls.blend.width;
    controls.position.draw(canvas, s, colour);
    controls.blend.draw(canvas, s, colour);
  }
}


std::string textureStatusText(int kind, const TextureEffectParams& r, const StatusContext& c) {
  const double S = c.documentScale;
  // Starting with an empty buffer makes a kind without status text return an empty string.
  char text[512] = {0};
  auto distance = [&c](double v) {
    if (c.distance) return c.distance(v);
    char b[64];
    std::snprintf(b, sizeof b, "%.3f pt", v);
    return std::string(b);
  };
  if (kind == handle::kBody) {
    if (r.abspos) {
      const HostRealPoint ruler =
          c.toRuler ? c.toRuler({r.centerX, r.centerY}) : HostRealPoint{r.centerX, r.centerY};
      std::snprintf(text, sizeof text, "Center: %s, %s", distance(ruler.h * S).c_str(),
                    distance(ruler.v * S).c_str());
    } else {
      double y = S * r.centerY;
      // Zero is left alone because negating it would print as -0.000.
      if (c.rulersDown && y != 0) y = -y;
      std::snprintf(text, sizeof text, "Center Offset: %s, %s", distance(S * r.centerX).c_str(),
                    distance(y).c_str());
    }
  } else if (isZoneKind(kind) || kind == handle::kRing) {
    std::snprintf(text, sizeof text, "Rotation: %.2f\u00B0", r.rotation / kDegree);
  } else if (kind == handle::kOpacityKnob || kind == handle::kOpacityTrack) {
    std::snprintf(text, sizeof text, "Opacity: %.1f%%", r.opacity * 100);
  } else if (kind == handle::kAutocover) {
    std::snprintf(text, sizeof text, "Autocover %s", r.autocover ? "Enabled" : "Disabled");
  } else if (kind == handle::kInvert) {
    std::snprintf(text, sizeof text, "Invert %s", r.invert ? "Enabled" : "Disabled");
  } else if (isCornerKind(kind) || isEdgeKind(kind) || kind == handle::kScaleKnob ||
             kind == handle::kScaleTrack) {
    // At document scale 1 and scale 0.5 this reads 50.00% (144.00 ppi).
    if (c.showPpi)
      std::snprintf(text, sizeof text, "Scale: %.2f%% (%.2f ppi)", S * r.scale * 100,
                    72 / (S * r.scale));
    else std::snprintf(text, sizeof text, "Scale: %.2f%%", S * r.scale * 100);
  }
  return text;
}

}  // namespace mottlex
