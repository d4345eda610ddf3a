// Our metadata element in a saved drawing: what SVG cannot hold (user attributes, notes,
// unique ids, dictionaries, art kinds and records, exact colours and corner flags, layer
// titles) keyed by element id, so that a saved document opens again with nothing lost.
//
//   <metadata><qx:document xmlns:qx="urn:qx:host-document:1" ...>
//     <qx:layer ref="ID" title="..." attrs="HEX" options="HEX"/>   layers and sublayers
//     <qx:art ref="ID" type=".." name=".." attrs=".." uuid=".." corners="0101" ...>
//       <qx:note>..</qx:note> <qx:dict>..</qx:dict> <qx:member index="N" ...>..</qx:member>
//     </qx:art>
//     <qx:dict>..</qx:dict>                                   the document's dictionary
//   </qx:document></metadata>
//
// A dictionary entry is <qx:e k="key" t="type" v="value"/>; reals are written with 17
// significant digits (exact), binaries as hex with their exact length, dictionaries and
// arrays nest, art is a full snapshot <qx:snap>.
#pragma once

#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::doc::svg {

struct ArtMeta {
  ArtType type = ArtType::Unknown;  // Unknown: as the element says
  xmlNode* node = nullptr;
};
struct LayerMeta {
  std::string title;
  uint32_t attrs = 0;
  uint8_t options = 0;  // the layer options that differ from a new layer's
  std::optional<std::array<uint16_t, 3>> color;  // when the drawing gave one
};

struct Meta {
  std::map<std::string, ArtMeta> arts;
  std::map<std::string, LayerMeta> layers;
  std::string currentLayer;
  std::vector<std::string> appearances;  // elements showing effects' output: dropped
  bool strokeInBounds = false;
  xmlNode* document = nullptr;

  const ArtMeta* art(const std::string& id) const {
    auto it = arts.find(id);
    return it == arts.end() ? nullptr : &it->second;
  }
  void read(xmlNode* svgRoot, std::map<std::string, int>& warn);
  void apply(Model& m, DocRef d, const std::map<std::string, ArtRef>& byId,
             std::map<std::string, int>& warn) const;
};

// Reading helpers: an attribute's text (empty when missing), whether a node is our
// element `local`, each such child of `parent`, the numbers of a blank-separated list,
// and art of a <qx:snap> made outside every tree.
std::string prop(xmlNode* n, const char* name);
bool isQx(xmlNode* n, const char* local);
template <class F>
void eachQx(xmlNode* parent, const char* local, F f) {
  for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
    if (isQx(c, local)) f(c);
}
std::vector<double> numbers(const std::string& s);
ArtRef readDetachedSnapshot(Model& m, DocRef d, xmlNode* snap);

// Text helpers shared with the writer.
// Text as XML content or an attribute value; characters XML cannot hold are carried by an
// escape of private-use characters that unescapeXmlText undoes (the reader's attributes
// and texts go through it).
std::string escapeXml(std::string_view s);
std::string unescapeXmlText(std::string s);
std::string num(double v);  // shortest exact text of a double
std::string hexColor(const Rgb& c);
bool exactByte(double c);  // c * 255 is a whole number from 0 to 255
// Equal up to what the SVG reader's numbers may be off by (and arcs turned into curves).
inline bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// The writer's part: the record of one layer, the record of one art (empty when SVG says
// it all) and the document's own record.
std::string layerRecord(Model& m, LayerRef l, const std::string& id);
std::string artRecord(Model& m, ArtRef a, const std::string& id, bool idIsName);
std::string dictXml(Model& m, DictRef d);
std::string snapshotXml(Model& m, ArtRef a);
// Art keeping a style of several fills or strokes (its paint the topmost of each) carries
// among its extras its paint fields, one a line ("f" or "s", visible "1" or "0", freeform
// "1" or "0", a blank, the field's styleText), and the styleText of the paint it was left
// with: the writer draws the fields while the art still paints that way.
inline constexpr const char* kLayeredFieldsKey = "layeredFields";
inline constexpr const char* kLayeredPaintKey = "layeredPaint";
// A style as one line of text (no line ends), exact, and read back; false for other text.
std::string styleText(const Style& s);
bool readStyleText(const std::string& text, Style& s);

}  // namespace qxhost::doc::svg
