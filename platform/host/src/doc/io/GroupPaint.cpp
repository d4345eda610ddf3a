/*
 * Converts a group's own paint between its fields and the text kept in the extras, and turns a
 * field into a style to draw with; reader and writer must agree on the three flag letters and the
 * blank after them.
 */
#include "doc/io/GroupPaint.h"

#include <sstream>

#include "doc/io/SvgMeta.h"

namespace qxhost::doc::svg {

std::vector<GroupPaintField> readGroupPaint(const std::map<std::string, std::string>& extras) {
  std::vector<GroupPaintField> out;
  auto it = extras.find(kGroupPaintKey);
  if (it == extras.end()) return out;
  std::istringstream lines(it->second);
  for (std::string line; std::getline(lines, line);) {
    GroupPaintField f;
    // One malformed line rejects the whole text, not just itself. "s1o " before the style text
    // means a visible stroke over the members.
    if (line.size() <= 4 || line[3] != ' ' || (line[0] != 'f' && line[0] != 's') ||
        (line[1] != '0' && line[1] != '1') || (line[2] != 'o' && line[2] != 'u') ||
        !readStyleText(line.substr(4), f.paint))
      return {};
    f.stroke = line[0] == 's';
    f.visible = line[1] == '1';
    f.over = line[2] == 'o';
    out.push_back(f);
  }
  return out;
}

std::string groupPaintText(const std::vector<GroupPaintField>& fields) {
  std::string text;
  for (const GroupPaintField& f : fields)
    text += std::string(f.stroke ? "s" : "f") + (f.visible ? "1" : "0") + (f.over ? "o" : "u") +
            " " + styleText(f.paint) + "\n";
  return text;
}

Style groupFieldStyle(const GroupPaintField& f) {
  Style s;
  if (f.stroke) {
    s.fill.kind = Paint::Kind::None;
    takeStrokePaint(s, f.paint);
  } else {
    s.stroke.kind = Paint::Kind::None;
    takeFillPaint(s, f.paint);
  }
  // A hidden field still yields a style, but one that paints nothing.
  if (!f.visible) s.fill.kind = s.stroke.kind = Paint::Kind::None;
  return s;
}

}  // namespace qxhost::doc::svg
