#pragma once
// A group's own paint: the fills and strokes its style gives the group itself, drawn with
// every path among its members, each field under or over the members as the style orders
// it. The group keeps them among its extras (so a saved drawing keeps them), one field a
// line: "f" or "s", visible "1" or "0", "o" over or "u" under the members, a blank, the
// field's styleText; topmost first.
#include <map>
#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::doc::svg {

inline constexpr const char* kGroupPaintKey = "groupPaint";

struct GroupPaintField {
  bool stroke = false;
  bool visible = true;
  bool over = true;  // drawn over the members (else under them)
  Style paint;  // the fill or the stroke with its geometry
};

// The fields kept in `extras`, topmost first; empty when there are none or the text is not
// one written by groupPaintText.
std::vector<GroupPaintField> readGroupPaint(const std::map<std::string, std::string>& extras);
std::string groupPaintText(const std::vector<GroupPaintField>& fields);
// The style one field paints a member's outline with: only its fill or only its stroke.
Style groupFieldStyle(const GroupPaintField& f);

}  // namespace qxhost::doc::svg
