/*
 * Saves and restores what a plain SVG drawing cannot hold, as records in their own XML namespace
 * beside the drawn elements. The writing half turns layers, art, dictionaries and styles into
 * strings, and the reading half parses the same layouts by position, so a field added to a writer
 * needs the same place in its reader. Art held as a value inside a dictionary or array travels as
 * a snapshot, a complete nested copy. Loading takes two steps: Meta::read indexes the record nodes
 * by their ref, then Meta::apply lays them over art that already exists in the model. Meta keeps
 * pointers into the XML tree between the two, so the tree has to outlive apply.
 */
#include "doc/io/SvgMeta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "doc/io/ColorResourcesSvg.h"
#include "doc/io/ImageArt.h"
#include "doc/io/SvgTree.h"
#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "doc/TextCodec.h"
#include "qxhost/Text.h"

namespace qxhost::doc::svg {

// Gives an empty string for a missing attribute as well as an empty one; callers that must tell
// them apart ask has() first. The library returns a copy that has to be freed here, and the
// characters XML cannot hold are put back before the text goes out.
std::string prop(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetNoNsProp(n, BAD_CAST name);
  if (!v) return {};
  std::string s(reinterpret_cast<char*>(v));
  xmlFree(v);
  return unescapeXmlText(std::move(s));
}
bool has(xmlNode* n, const char* name) { return xmlHasProp(n, BAD_CAST name) != nullptr; }

// Compares the namespace address rather than the prefix, so a file that binds another prefix to it
// still matches. An element without a namespace has a null ns, hence the checks before the
// compare.
bool isQx(xmlNode* n, const char* local) {
  return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(n->ns->href), kMetaNs) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

// Reads numbers parted by white space and stops at the first text that is not a number: "1 2 x 3"
// gives 1 and 2. Nothing is reported, so callers check the count they get back.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> out;
  const char* p = s.c_str();
  char* end;
  for (;;) {
    double v = std::strtod(p, &end);
    // strtod leaves end at the start when it converts nothing, which covers both the end of the
    // text and a stray character.
    if (end == p) break;
    out.push_back(v);
    p = end;
  }
  return out;
}

namespace {

// Text without hex digits, a missing attribute's empty string included, gives 0.
uint64_t hexNum(const std::string& s) { return std::strtoull(s.c_str(), nullptr, 16); }

std::string hex(uint64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%llx", static_cast<unsigned long long>(v));
  return b;
}

// xmlNodeGetContent hands over a new string, which may be null, so it is tested before use and
// freed after the copy.
std::string nodeText(xmlNode* n) {
  xmlChar* t = xmlNodeGetContent(n);
  std::string s = t ? reinterpret_cast<char*>(t) : "";
  if (t) xmlFree(t);
  return unescapeXmlText(std::move(s));
}

// ---- Writing ------------------------------------------------------------------------

std::string paintText(const Paint& p) {
  // Five fields in the order readPaint takes them: kind, red, green, blue, gradient. Overprint and
  // the host's colour are left out here and go through appearanceText instead.
  std::ostringstream s;
  s << static_cast<int>(p.kind) << ' ' << num(p.color.r) << ' ' << num(p.color.g) << ' '
    << num(p.color.b) << ' ' << p.gradient;
  return s.str();
}

// What a path style, the transparency and the opacity mask add to a style.
bool appearanceDiffers(const Style& s) {
  // Measures against a default Style, so art with nothing special gets no appearance attribute. A
  // host colour counts as present when its kind is 0 or more.
  Style d;
  return s.blendMode != d.blendMode || s.knockout != d.knockout || s.resolution != d.resolution ||
         s.maskLinked != d.maskLinked || s.maskClip != d.maskClip ||
         s.maskInverted != d.maskInverted || s.fill.overprint || s.stroke.overprint ||
         s.fill.hostKind >= 0 || s.stroke.hostKind >= 0;
}
// Six style fields, then for the fill and next the stroke its overprint flag, host kind and host
// values in hex. readAppearance extracts them in exactly this order, with no field names to go by.
std::string appearanceText(const Style& s) {
  std::ostringstream o;
  o << s.blendMode << ' ' << s.knockout << ' ' << num(s.resolution) << ' ' << s.maskLinked << ' '
    << s.maskClip << ' ' << s.maskInverted;
  for (const Paint* p : {&s.fill, &s.stroke}) {
    o << ' ' << p->overprint << ' ' << p->hostKind;
    for (uint64_t w : p->hostValues) o << ' ' << hex(w);
  }
  return o.str();
}

std::string matrixText(const Matrix& m) {
  return num(m.a) + " " + num(m.b) + " " + num(m.c) + " " + num(m.d) + " " + num(m.tx) + " " +
         num(m.ty);
}

std::string rectText(const Rect& r) {
  return num(r.left) + " " + num(r.top) + " " + num(r.right) + " " + num(r.bottom);
}

// Declared ahead because dictionaries and arrays nest: entriesXml and valueXml call each other.
// The key is null for array items and for a style entry's colour object.
void valueXml(std::string& out, Model& m, const Value& v, const std::string* key);

// Pointers are addresses in this process: they are not saved.
bool saved(const Value& v) { return !std::holds_alternative<Pointer>(v); }

void entriesXml(std::string& out, Model& m, DictRef d) {
  for (const std::string& k : m.keys(d))
    if (saved(*m.get(d, k))) valueXml(out, m, *m.get(d, k), &k);
}

// The t attribute names the type and is what readValue branches on. Simple values go into v and
// close the element at once; containers, art and style entries stay open for nested elements. Each
// branch has to end the element it was handed half written.
void valueXml(std::string& out, Model& m, const Value& v, const std::string* key) {
  out += "<qx:e";
  if (key) out += " k=\"" + escapeXml(*key) + "\"";
  out += " t=\"";
  out += entryTypeName(typeOf(v));
  out += "\"";
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) out += " v=\"" + std::to_string(x) + "\"/>";
        else if constexpr (std::is_same_v<T, bool>) out += x ? " v=\"1\"/>" : " v=\"0\"/>";
        else if constexpr (std::is_same_v<T, double>) out += " v=\"" + num(x) + "\"/>";
        else if constexpr (std::is_same_v<T, std::string>) out += " v=\"" + escapeXml(x) + "\"/>";
        else if constexpr (std::is_same_v<T, std::u16string>)
          out += " v=\"" + escapeXml(toUtf8(x)) + "\"/>";
        else if constexpr (std::is_same_v<T, Binary>) {
          // Two digits for each byte, the high half first: the byte 0x3f becomes "3f" with n="1".
          // The count lets the reader notice text of the wrong length.
          static const char* digits = "0123456789abcdef";
          out += " n=\"" + std::to_string(x.bytes.size()) + "\" v=\"";
          for (uint8_t b : x.bytes) {
            out += digits[b >> 4];
            out += digits[b & 15];
          }
          out += "\"/>";
        } else if constexpr (std::is_same_v<T, Color>) {
          out += " v=\"" + std::to_string(x.kind) + " " + num(x.c[0]) + " " + num(x.c[1]) + " " +
                 num(x.c[2]) + " " + num(x.c[3]) + "\"/>";
        } else if constexpr (std::is_same_v<T, ColorObject>) {
          // The object by its name; the record's values without the handle in them.
          ColorObject c = x;
          if (c.whole) c.values[0] = 0;
          out += " kind=\"" + std::to_string(c.kind) + "\" name=\"" +
                 escapeXml(color::Resources::current().colorObjectName(c)) + "\" v=\"";
          for (uint64_t w : c.values) out += hex(w) + " ";
          // The last value left a space behind it, which becomes the closing quote.
          out.back() = '"';
          out += "/>";
        } else if constexpr (std::is_same_v<T, DictRef>) {
          out += ">";
          entriesXml(out, m, x);
          out += "</qx:e>";
        } else if constexpr (std::is_same_v<T, ArrayRef>) {
          out += ">";
          int n = 0;
          m.arraySize(x, n);
          // Items carry no index. When a pointer is skipped, the ones after it move up on reading:
          // 5, pointer, 7 comes back as 5, 7.
          for (int i = 0; i < n; ++i)
            if (saved(*m.at(x, i))) valueXml(out, m, *m.at(x, i), nullptr);
          out += "</qx:e>";
        } else if constexpr (std::is_same_v<T, ArtRef>) {
          // Art that is no longer valid gives an empty snapshot, and readValue then finds nothing
          // in the entry and drops it.
          out += ">" + snapshotXml(m, x) + "</qx:e>";
        } else if constexpr (std::is_same_v<T, StyleEntry>) {
          // The symbol and the colour object by name, as colour entries keep theirs.
          out += " v=\"" + styleEntryText(x) + "\"";
          if (x.kind == StyleEntry::Kind::Symbol)
            out += " name=\"" + escapeXml(x.symbolName) + "\"";
          out += ">";
          if (x.object) valueXml(out, m, *x.object, nullptr);
          out += "</qx:e>";
        } else {
          out += "/>";
        }
      },
      v);
}

std::string cornersText(const std::vector<Segment>& segs);

}  // namespace

namespace {

// XML cannot hold the controls below U+0020 other than tab and line ends, nor U+FFFE and
// U+FFFF, not even as character references. Such a character is written as kEscape
// followed by kCarried + its number in kUnwritable, and kEscape itself as two of it; both
// are private-use characters of plane 15 (UTF-8 here), which text rarely holds.
constexpr std::string_view kEscape = "\xF3\xB0\x80\x80";  // U+F0000
constexpr std::string_view kCarried = "\xF3\xB0\x84";  // U+F0100 + n, its last byte 0x80 + n
constexpr std::string_view kNonCharacters[] = {"\xEF\xBF\xBE", "\xEF\xBF\xBF"};  // U+FFFE, U+FFFF
// Numbers 0 to 31 are the controls themselves, 32 and 33 the two non-characters.
constexpr int kControls = 0x20;

// Eight bytes in all. n runs from 0 to 33, so the last byte lies between 0x80 and 0xA1 and stays a
// valid UTF-8 continuation byte.
void carry(std::string& out, int n) {
  out += kEscape;
  out += kCarried;
  out += static_cast<char>(0x80 + n);
}

}  // namespace

// Tabs and line ends become character references because an XML parser turns raw ones in attribute
// values into spaces. The multi-byte sequences are tested before the switch, which looks at a
// single byte.
std::string escapeXml(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const std::string_view rest = s.substr(i);
    // The escape character itself is doubled so that unescapeXmlText can tell it from the start of
    // a carried character. The index moves by one less than the length since the loop adds the
    // last step.
    if (rest.starts_with(kEscape)) {
      out += kEscape;
      out += kEscape;
      i += kEscape.size() - 1;
      continue;
    }
    if (rest.starts_with(kNonCharacters[0]) || rest.starts_with(kNonCharacters[1])) {
      // The two non-characters differ only in their third byte: U+FFFE is carried as 32 and U+FFFF
      // as 33.
      carry(out, kControls + (rest[2] == kNonCharacters[0][2] ? 0 : 1));
      i += kNonCharacters[0].size() - 1;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      case '\t': out += "&#9;"; break;
      default:
        // The cast matters where char is signed: without it the bytes of UTF-8 text from 0x80 up
        // would be negative and taken for controls.
        if (static_cast<unsigned char>(c) < kControls) carry(out, static_cast<unsigned char>(c));
        else out += c;
    }
  }
  return out;
}

// Undoes escapeXml's private escapes only; the XML parser has already resolved entities and
// character references by the time text gets here. Text without the escape character, the common
// case, returns untouched.
std::string unescapeXmlText(std::string s) {
  if (s.find(kEscape) == std::string::npos) return s;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const std::string_view rest = std::string_view(s).substr(i);
    if (!rest.starts_with(kEscape)) {
      out += s[i++];
      continue;
    }
    const std::string_view next = rest.substr(kEscape.size());
    // A doubled escape stands for one, and both are consumed together, so the second is not taken
    // as the start of another sequence.
    if (next.starts_with(kEscape)) {
      out += kEscape;
      i += 2 * kEscape.size();
    } else if (next.size() > kCarried.size() && next.starts_with(kCarried) &&
               static_cast<unsigned char>(next[kCarried.size()]) >= 0x80 &&
               static_cast<unsigned char>(next[kCarried.size()]) < 0x80 + kControls + 2) {
      // The test above bounds n to 0 to 33, which keeps the index into kNonCharacters at 0 or 1.
      const int n = static_cast<unsigned char>(next[kCarried.size()]) - 0x80;
      if (n < kControls) out += static_cast<char>(n);
      else out += kNonCharacters[n - kControls];
      i += kEscape.size() + kCarried.size() + 1;
    } else {
      out += kEscape;  // not one of ours: kept as it is
      i += kEscape.size();
    }
  }
  return out;
}

// to_chars does not depend on the locale, so the decimal separator is a point whatever the host
// has set. The longest shortest form of a double is 24 characters, which fits the buffer.
std::string num(double v) {
  if (v == 0) v = 0;  // no "-0"
  char b[32];
  // The shortest text that reads back as exactly this double.
  auto [end, ec] = std::to_chars(b, b + sizeof b, v);
  return ec == std::errc() ? std::string(b, end) : std::string("0");
}

// Tells whether a colour component survives being written as two hex digits. 1.0 gives 255 and
// divides back to 1.0, so it does; 0.5 gives 127.5 and does not. The final division catches values
// that reach a whole number only through rounding.
bool exactByte(double c) {
  double k = c * 255;
  return k >= 0 && k <= 255 && k == std::floor(k) && static_cast<int>(k) / 255.0 == c;
}

// Clamping keeps each component at two digits, and so the text within its eight bytes with the
// terminator. A component of 0.5 gives 127.5, which rounds up to 128 and prints as 80.
std::string hexColor(const Rgb& c) {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return b;
}

std::string dictXml(Model& m, DictRef d) {
  std::string out = "<qx:dict>";
  entriesXml(out, m, d);
  return out + "</qx:dict>";
}

namespace {

// One digit for each segment, or nothing at all when the flags agree with what smoothAnchor
// derives from the geometry. Three smooth segments of which the middle is nevertheless flagged as
// a corner give "010".
std::string cornersText(const std::vector<Segment>& segs) {
  std::string c;
  bool differs = false;
  for (const Segment& s : segs) {
    c += s.corner ? '1' : '0';
    // A flag disagrees with the geometry when both are true or both are false, since a smooth
    // anchor is expected not to be a corner.
    differs |= s.corner == smoothAnchor(s);
  }
  return differs ? c : std::string();
}

// Attributes that say what the element cannot: shared by art records and snapshots.
std::string ownAttributes(Model& m, ArtRef a, bool full) {
  // With full set the attributes must describe the art alone, as a snapshot has no drawn element
  // to lean on. Without it, values the SVG element already carries exactly are left out, and
  // applyOwn leaves alone what has no attribute.
  const ArtWalk w(m);
  std::string s;
  auto add = [&](const char* k, const std::string& v) {
    s += std::string(" ") + k + "=\"" + escapeXml(v) + "\"";
  };
  add("type", std::to_string(static_cast<int>(w.type(a))));
  // The bit that marks a part of a compound path is masked out, so it is not saved.
  add("attrs", hex(w.attrs(a) & ~attr::kPartOfCompound));
  add("uuid", hex(w.uuid(a)));
  // A snapshot writes no corners here because its segs attribute holds the flag of each segment.
  if (full || !w.segments(a).empty()) {
    std::string c = full ? std::string() : cornersText(w.segments(a));
    if (!c.empty()) add("corners", c);
  }
  if (!full && w.type(a) == ArtType::Path) {
    // The path data's numbers once more, read back with a correctly rounding reader: the
    // SVG reader's own may miss the last bit.
    std::string g;
    for (const Segment& x : w.segments(a))
      g += num(x.p.x) + " " + num(x.p.y) + " " + num(x.in.x) + " " + num(x.in.y) + " " +
           num(x.out.x) + " " + num(x.out.y) + " ";
    add("geom", g);
  }
  // Stroke width, miter limit, the three opacities and the dash offset, in the order applyOwn
  // compares and takes them.
  if (!full && (w.type(a) == ArtType::Path || w.type(a) == ArtType::CompoundPath))
    add("sw", num(w.style(a).strokeWidth) + " " + num(w.style(a).miterLimit) + " " +
                  num(w.style(a).opacity) + " " + num(w.style(a).fillOpacity) + " " +
                  num(w.style(a).strokeOpacity) + " " + num(w.style(a).dashOffset));
  // Paths, compound paths and groups are described by their elements and style; other types also
  // need the model's record of source, extent, matrix and pixel size.
  bool record = w.type(a) != ArtType::Path && w.type(a) != ArtType::CompoundPath &&
                w.type(a) != ArtType::Group;
  if (full || record) {
    add("source", w.record(a).source);
    add("extent", rectText(w.record(a).extent));
    add("matrix", matrixText(w.record(a).matrix));
    add("pixels", std::to_string(w.record(a).width) + " " + std::to_string(w.record(a).height));
    // The number passed along with the story follows the source: 1 for "area", 2 for "path", 0 for
    // anything else.
    if (w.type(a) == ArtType::TextFrame && w.record(a).story)
      add("story", text::storyText(*w.record(a).story, w.record(a).source == "area"   ? 1
                                                       : w.record(a).source == "path" ? 2
                                                                                      : 0));
    // Raster pixels ride in the image element; a snapshot has none, so it keeps them here.
    if (full && w.type(a) == ArtType::Raster && w.record(a).bitmap)
      add("data", rasterDataUri(w.record(a)));
    // What the PNG cannot hold: the pixels exactly as kept.
    if (w.type(a) == ArtType::Raster && w.record(a).bitmap &&
        (w.record(a).bitmap->space != hostcolor::kAlphaRGB || w.record(a).bitmap->flags))
      add("bitmap", bitmapText(*w.record(a).bitmap));
  }
  // One inexact component is enough to write the whole paint. A fill of 1, 0, 0 is exact as
  // #ff0000 and is omitted; 0.5, 0, 0 is not and gets the attribute.
  if (full || !exactByte(w.style(a).fill.color.r) || !exactByte(w.style(a).fill.color.g) ||
      !exactByte(w.style(a).fill.color.b))
    add("fill", paintText(w.style(a).fill));
  if (full || !exactByte(w.style(a).stroke.color.r) || !exactByte(w.style(a).stroke.color.g) ||
      !exactByte(w.style(a).stroke.color.b))
    add("stroke", paintText(w.style(a).stroke));
  if (full || appearanceDiffers(w.style(a))) add("appearance", appearanceText(w.style(a)));
  // A pattern paint's handle is this process's; the pattern's name is the drawing's.
  for (const auto& [key, paint] :
       {std::pair{"fillPattern", &w.style(a).fill}, std::pair{"strokePattern", &w.style(a).stroke}})
    if (paint->hostKind == colorkind::kPattern) {
      // The host colour is kept as raw words in the paint, so it is copied into the structure to
      // reach the pattern handle. The name is written only when the lookup returns zero.
      HostColor c;
      std::memcpy(&c.c, paint->hostValues.data(), sizeof c.c);
      std::string name;
      if (!color::Resources::current().patternName(
              color::refOf<color::PatternRef>(c.c.pattern.pattern), name))
        add(key, name);
    }
  // Gradient matrices are not recorded: the writer folds them into gradientTransform.
  if (full) {
    add("fillGradient", matrixText(w.style(a).fillGradientMatrix));
    add("strokeGradient", matrixText(w.style(a).strokeGradientMatrix));
  }
  return s;
}

// Child elements for the note, the dictionary and the extras. applyOwn fetches each kind by
// element name, so their order among each other does not matter.
std::string innerRecords(Model& m, ArtRef a) {
  const ArtWalk w(m);
  std::string s;
  if (w.note(a)) s += "<qx:note>" + escapeXml(*w.note(a)) + "</qx:note>";
  if (DictRef dict = w.dictionary(a)) s += dictXml(m, dict);
  for (auto& [k, v] : w.extras(a))
    s += "<qx:extra k=\"" + escapeXml(k) + "\" v=\"" + escapeXml(v) + "\"/>";
  return s;
}

}  // namespace

// Describes one piece of art with its style, segments, children and mask by calling itself for the
// nested art. Invalid art gives an empty string, so callers may append the result as it is.
std::string snapshotXml(Model& m, ArtRef a) {
  if (!m.valid(a)) return {};
  const ArtWalk w(m);
  std::string s = "<qx:snap" + ownAttributes(m, a, true);
  s += " name=\"" + escapeXml(w.name(a)) + "\" closed=\"" + (w.closed(a) ? "1" : "0") + "\"";
  s += " clipped=\"" + std::string(w.clipped(a) ? "1" : "0") + "\"";
  const Style& st = w.style(a);
  // Nine numbers in a fixed order; readSnapshot ignores the attribute unless it finds exactly
  // nine.
  s += " style=\"" + num(st.strokeWidth) + " " + num(st.miterLimit) + " " + std::to_string(st.cap) +
       " " + std::to_string(st.join) + " " + num(st.dashOffset) + " " + (st.evenOdd ? "1" : "0") +
       " " + num(st.opacity) + " " + num(st.fillOpacity) + " " + num(st.strokeOpacity) + "\"";
  std::string dash;
  for (double d : st.dash) dash += num(d) + " ";
  s += " dash=\"" + dash + "\"";
  std::string segs;
  // Seven numbers for each segment: three points and the corner flag as 1 or 0.
  for (const Segment& g : w.segments(a))
    segs += num(g.p.x) + " " + num(g.p.y) + " " + num(g.in.x) + " " + num(g.in.y) + " " +
            num(g.out.x) + " " + num(g.out.y) + " " + (g.corner ? "1" : "0") + " ";
  s += " segs=\"" + segs + "\">";
  s += innerRecords(m, a);
  // Children go out in sibling order and are read back one below the other, which keeps that
  // order. The mask gets an element around it so that it is not taken for a child.
  for (ArtRef c = m.firstChild(a); c; c = m.nextSibling(c)) s += snapshotXml(m, c);
  if (ArtRef mk = m.maskOf(a)) s += "<qx:mask>" + snapshotXml(m, mk) + "</qx:mask>";
  return s + "</qx:snap>";
}

// A layer's title and attributes are those of its group art. Options and colour appear only when
// they were changed.
std::string layerRecord(Model& m, LayerRef l, const std::string& id) {
  const ArtWalk w(m);
  const ArtRef a = m.layerGroup(l);
  std::string s = "<qx:layer ref=\"" + escapeXml(id) + "\" title=\"" + escapeXml(w.name(a)) +
                  "\" attrs=\"" + hex(w.attrs(a)) + "\"";
  if (w.layerOptionsChanged(a)) s += " options=\"" + hex(w.layerOptionsChanged(a)) + "\"";
  if (const std::string colour = w.layerColorChanged(a); !colour.empty())
    s += " color=\"" + colour + "\"";
  return s + "/>";
}

// The name is left out when the id already is the name, as applyOwn sets a name only where the
// attribute exists.
std::string artRecord(Model& m, ArtRef a, const std::string& id, bool idIsName) {
  const ArtWalk w(m);
  std::string s = "<qx:art ref=\"" + escapeXml(id) + "\"" + ownAttributes(m, a, false);
  if (!idIsName) s += " name=\"" + escapeXml(w.name(a)) + "\"";
  if ((w.attrs(a) & attr::kClipMask) && w.parent(a) && w.clipped(w.parent(a))) {
    // A clip path's place among its group's children: the drawing lists clip paths apart.
    int at = 0;
    // Counts the siblings before the clip path: with two ahead of it, at is "2". apply() uses the
    // number to put it back.
    for (ArtRef p = w.prev(a); p; p = w.prev(p)) ++at;
    s += " at=\"" + std::to_string(at) + "\"";
  }
  s += ">" + innerRecords(m, a);
  if (w.type(a) == ArtType::CompoundPath) {
    // Members are known by their position among the children, counted from 0, and apply() finds
    // them again the same way.
    int i = 0;
    for (ArtRef c = m.firstChild(a); c; c = m.nextSibling(c), ++i) {
      s += "<qx:member index=\"" + std::to_string(i) + "\" name=\"" + escapeXml(w.name(c)) + "\"" +
           ownAttributes(m, c, false) + ">" + innerRecords(m, c) + "</qx:member>";
    }
  }
  return s + "</qx:art>";
}

// ---- Reading ----------------------------------------------------------------------------

namespace {

// Fewer than five numbers give a default paint. Overprint and the host colour are at their
// defaults in the result either way, so readAppearance has to run afterwards to restore them.
Paint readPaint(const std::string& s) {
  auto v = numbers(s);
  Paint p;
  if (v.size() < 5) return p;
  p.kind = static_cast<Paint::Kind>(static_cast<int>(v[0]));
  p.color = {v[1], v[2], v[3]};
  p.gradient = static_cast<int>(v[4]);
  return p;
}

void readAppearance(const std::string& text, Style& s) {
  std::istringstream in(text);
  // Works on a copy and assigns it at the end, so text that is too short or malformed, or a blend
  // mode outside 0 to 15, leaves the style as it was rather than half changed.
  Style t = s;
  in >> t.blendMode >> t.knockout;
  std::string w;
  in >> w;
  t.resolution = std::strtod(w.c_str(), nullptr);
  in >> t.maskLinked >> t.maskClip >> t.maskInverted;
  for (Paint* p : {&t.fill, &t.stroke}) {
    in >> p->overprint >> p->hostKind;
    // Host values are hex without a prefix, so they are taken as words and converted by hexNum.
    for (uint64_t& v : p->hostValues) {
      in >> w;
      v = hexNum(w);
    }
  }
  if (in && t.blendMode >= 0 && t.blendMode <= 15) s = t;
}

// Any count other than six gives a default matrix; readRect does the same with four.
Matrix readMatrix(const std::string& s) {
  auto v = numbers(s);
  return v.size() == 6 ? Matrix{v[0], v[1], v[2], v[3], v[4], v[5]} : Matrix{};
}

Rect readRect(const std::string& s) {
  auto v = numbers(s);
  return v.size() == 4 ? Rect{v[0], v[1], v[2], v[3]} : Rect{};
}

// The tests run from the highest range down, as lower case letters come after upper case ones and
// those after the digits in ASCII: 'f' gives 15, '7' gives 7.
uint8_t hexDigit(char c) { return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0'; }

ArtRef readSnapshot(Model& m, DocRef d, xmlNode* n, ArtRef into);

// Turns one entry back into a value; monostate means nothing usable was found, and callers drop
// such an entry. A dictionary or array comes back with a reference of its own, which the caller
// releases once the value is stored.
Value readValue(Model& m, DocRef d, xmlNode* e) {
  std::string t = prop(e, "t"), v = prop(e, "v");
  if (t == "integer") return static_cast<int32_t>(std::strtol(v.c_str(), nullptr, 10));
  if (t == "boolean") return v == "1";
  if (t == "real") return std::strtod(v.c_str(), nullptr);
  if (t == "string") return v;
  if (t == "unicode") return toUtf16(v);
  if (t == "binary") {
    Binary b;
    size_t n = std::strtoull(prop(e, "n").c_str(), nullptr, 10);
    // Two digits are needed for each byte, so a text of any other length is refused before it is
    // indexed.
    if (n * 2 != v.size()) return std::monostate{};
    for (size_t i = 0; i < n; ++i)
      b.bytes.push_back(static_cast<uint8_t>(hexDigit(v[2 * i]) << 4 | hexDigit(v[2 * i + 1])));
    return b;
  }
  // This has to come before the plain colour below: both may have the type "color", and the name
  // attribute is what marks a colour object.
  if (has(e, "name") && (t == "color" || t == "gradient" || t == "customcolor")) {
    // Found again by its name when read (the colour resources are read after the art).
    ColorObject c;
    c.kind = std::atoi(prop(e, "kind").c_str());
    c.whole = t == "color";
    c.name = prop(e, "name");
    std::istringstream in(v);
    std::string w;
    for (uint64_t& x : c.values)
      if (in >> w) x = hexNum(w);
    if (c.kind != colorkind::kGradient && c.kind != colorkind::kCustom) return std::monostate{};
    return c;
  }
  if (t == "color") {
    auto x = numbers(v);
    Color c;
    if (x.size() == 5) {
      c.kind = static_cast<int>(x[0]);
      // The first of the five numbers is the kind, so the components start at index 1.
      for (int i = 0; i < 4; ++i) c.c[i] = x[i + 1];
    }
    return c;
  }
  if (t == "dict") {
    DictRef dict = m.newDictionary();
    eachQx(e, "e", [&](xmlNode* c) {
      Value inner = readValue(m, d, c);
      // The entry is stored first and the reader's own reference given up after, here and for
      // arrays below.
      if (!std::holds_alternative<std::monostate>(inner)) m.set(dict, prop(c, "k"), inner);
      if (auto* x = std::get_if<DictRef>(&inner)) m.release(*x);
      if (auto* x = std::get_if<ArrayRef>(&inner)) m.release(*x);
    });
    return dict;
  }
  if (t == "array") {
    ArrayRef arr = m.newArray();
    int i = 0;
    eachQx(e, "e", [&](xmlNode* c) {
      Value inner = readValue(m, d, c);
      if (std::holds_alternative<std::monostate>(inner)) return;
      // The index advances only for items that are kept, so an unreadable one leaves no gap.
      m.insertAt(arr, i++, inner);
      if (auto* x = std::get_if<DictRef>(&inner)) m.release(*x);
      if (auto* x = std::get_if<ArrayRef>(&inner)) m.release(*x);
    });
    return arr;
  }
  // Style entries: their text, the symbol's name and the colour object nested.
  constexpr const char* kStyleTypes[] = {"fillstyle", "strokestyle", "symbol"};
  if (std::find(std::begin(kStyleTypes), std::end(kStyleTypes), t) != std::end(kStyleTypes)) {
    StyleEntry style;
    // The kind found in the text has to agree with the declared type, otherwise the entry is
    // dropped.
    if (!readStyleEntryText(v, style) || t != entryTypeName(typeOf(style))) return std::monostate{};
    style.symbolName = prop(e, "name");
    eachQx(e, "e", [&](xmlNode* c) {
      Value inner = readValue(m, d, c);
      if (auto* o = std::get_if<ColorObject>(&inner)) style.object = *o;
    });
    return style;
  }
  if (t == "art") {
    ArtRef a;
    eachQx(e, "snap", [&](xmlNode* c) {
      // The first snapshot that can be read is the value; later ones are skipped.
      if (!a) a = readSnapshot(m, d, c, {});
    });
    if (a) return a;
  }
  return std::monostate{};
}

// Adds to the dictionary it is given without clearing it first.
void readDict(Model& m, DocRef d, xmlNode* dictNode, DictRef into) {
  eachQx(dictNode, "e", [&](xmlNode* c) {
    Value v = readValue(m, d, c);
    if (std::holds_alternative<std::monostate>(v)) return;
    m.set(into, prop(c, "k"), v);
    if (auto* x = std::get_if<DictRef>(&v)) m.release(*x);
    if (auto* x = std::get_if<ArrayRef>(&v)) m.release(*x);
  });
}

// Attributes and records common to art records, members and snapshots.
void applyOwn(Model& m, DocRef d, ArtRef a, xmlNode* n) {
  // Each attribute is optional and what is missing keeps its present value. The order counts:
  // exact numbers first, then the style, the record, and the story after the record.
  ArtLoad r(m, a);
  // The mask of all ones replaces the whole set of attribute bits instead of merging into it.
  if (has(n, "attrs")) m.setUserAttrs(a, ~0u, static_cast<uint32_t>(hexNum(prop(n, "attrs"))));
  if (has(n, "uuid")) {
    r.setUuid(hexNum(prop(n, "uuid")));
  }
  if (has(n, "name")) m.setArtName(a, prop(n, "name"));
  // Exact numbers replace what the SVG reader made of the same text.
  auto close = nearlyEqual;
  if (has(n, "geom")) {
    auto g = numbers(prop(n, "geom"));
    // The saved numbers are used only if there are six for each segment and all are close to what
    // the SVG reader got. If the path data says something else by now, the drawing wins and geom
    // is ignored. The same holds for sw below.
    bool same = g.size() == r.segments().size() * 6;
    for (size_t i = 0; same && i < r.segments().size(); ++i) {
      const Segment& x = r.segments()[i];
      const double* v = &g[i * 6];
      same = close(v[0], x.p.x) && close(v[1], x.p.y) && close(v[2], x.in.x) &&
             close(v[3], x.in.y) && close(v[4], x.out.x) && close(v[5], x.out.y);
    }
    if (same)
      for (size_t i = 0; i < r.segments().size(); ++i) {
        const double* v = &g[i * 6];
        r.segments()[i].p = {v[0], v[1]};
        r.segments()[i].in = {v[2], v[3]};
        r.segments()[i].out = {v[4], v[5]};
      }
  }
  if (has(n, "sw")) {
    auto v = numbers(prop(n, "sw"));
    Style& st = r.style();
    if (v.size() == 6 && close(v[0], st.strokeWidth) && close(v[1], st.miterLimit) &&
        close(v[2], st.opacity) && close(v[3], st.fillOpacity) && close(v[4], st.strokeOpacity) &&
        close(v[5], st.dashOffset)) {
      st.strokeWidth = v[0];
      st.miterLimit = v[1];
      st.opacity = v[2];
      st.fillOpacity = v[3];
      st.strokeOpacity = v[4];
      st.dashOffset = v[5];
    }
  }
  std::string corners = prop(n, "corners");
  if (!corners.empty() && corners.size() == r.segments().size())
    for (size_t i = 0; i < corners.size(); ++i) r.segments()[i].corner = corners[i] == '1';
  // Copied only after the exact stroke numbers are in place, because setStyle writes the whole
  // copy back and an earlier one would undo them.
  Style st = r.style();
  if (has(n, "fill")) st.fill = readPaint(prop(n, "fill"));
  if (has(n, "stroke")) st.stroke = readPaint(prop(n, "stroke"));
  // Has to follow the fill and the stroke: readPaint returns fresh paints, which would wipe the
  // overprint and host colour read here.
  if (has(n, "appearance")) readAppearance(prop(n, "appearance"), st);
  if (has(n, "fillGradient")) st.fillGradientMatrix = readMatrix(prop(n, "fillGradient"));
  if (has(n, "strokeGradient")) st.strokeGradientMatrix = readMatrix(prop(n, "strokeGradient"));
  m.setStyle(a, st);
  // The extent attribute stands for the whole record, as the writer puts source, extent, matrix
  // and pixels out together.
  if (has(n, "extent")) {
    Model::Record rec;
    rec.source = prop(n, "source");
    rec.extent = readRect(prop(n, "extent"));
    rec.matrix = readMatrix(prop(n, "matrix"));
    auto px = numbers(prop(n, "pixels"));
    if (px.size() == 2) {
      rec.width = static_cast<int>(px[0]);
      rec.height = static_cast<int>(px[1]);
    }
    // The pixels came with the image element (or with the snapshot's data).
    Model::Record read;
    // setRecord replaces the record, so a bitmap the art already has is fetched first and carried
    // over.
    m.record(a, read);
    RgbaImage img;
    if (has(n, "data") && decodeDataUri(prop(n, "data"), img)) read.bitmap = bitmapOf(img);
    // Pixels of another size than the record states are not taken. A readable bitmap attribute
    // then overrides them, since it holds the pixels exactly.
    if (read.bitmap && read.bitmap->width == rec.width && read.bitmap->height == rec.height)
      rec.bitmap = std::move(read.bitmap);
    if (has(n, "bitmap"))
      if (auto exact = bitmapFromText(prop(n, "bitmap"), rec.width, rec.height))
        rec.bitmap = std::move(exact);
    m.setRecord(a, rec);
  }
  // Set after the record, because the new record built above has no story in it.
  if (has(n, "story")) {
    text::Story story;
    int32_t kind = 0;
    if (text::readStory(prop(n, "story"), story, kind)) text::setStory(m, a, std::move(story));
  }
  eachQx(n, "note", [&](xmlNode* c) { m.setNote(a, nodeText(c)); });
  eachQx(n, "dict", [&](xmlNode* c) {
    DictRef dict;
    m.artDictionary(a, dict);
    readDict(m, d, c, dict);
    m.release(dict);
  });
  eachQx(n, "extra", [&](xmlNode* c) { (*m.extras(a))[prop(c, "k")] = prop(c, "v"); });
}

// With a parent given, the art is created inside it below the children already there; without one
// it is detached. Nested snapshots pass the new art as their parent.
ArtRef readSnapshot(Model& m, DocRef d, xmlNode* n, ArtRef into) {
  ArtType t = static_cast<ArtType>(std::strtol(prop(n, "type").c_str(), nullptr, 10));
  ArtRef a;
  // Both calls return nonzero on failure, and the caller then gets an empty reference.
  if (into ? m.newArtIn(d, t, PaintOrder::InsideOnBottom, into, a) : m.newDetachedArt(d, t, a))
    return {};
  ArtLoad r(m, a);
  auto seg = numbers(prop(n, "segs"));
  // Takes whole groups of seven and ignores a remainder: 15 numbers make two segments. Adding to i
  // avoids subtracting from an unsigned size, which would wrap on an empty list.
  for (size_t i = 0; i + 7 <= seg.size(); i += 7)
    r.segments().push_back({{seg[i], seg[i + 1]},
                            {seg[i + 2], seg[i + 3]},
                            {seg[i + 4], seg[i + 5]},
                            seg[i + 6] != 0});
  r.closed() = prop(n, "closed") == "1";
  r.clipped() = prop(n, "clipped") == "1";
  auto sv = numbers(prop(n, "style"));
  if (sv.size() == 9) {
    Style& st = r.style();
    st.strokeWidth = sv[0];
    st.miterLimit = sv[1];
    st.cap = static_cast<int>(sv[2]);
    st.join = static_cast<int>(sv[3]);
    st.dashOffset = sv[4];
    st.evenOdd = sv[5] != 0;
    st.opacity = sv[6];
    st.fillOpacity = sv[7];
    st.strokeOpacity = sv[8];
  }
  r.style().dash = numbers(prop(n, "dash"));
  // Runs once segments and style are filled in, as it copies the style and writes it back with the
  // additions.
  applyOwn(m, d, a, n);
  eachQx(n, "snap", [&](xmlNode* c) { readSnapshot(m, d, c, a); });
  eachQx(n, "mask", [&](xmlNode* mk) {
    eachQx(mk, "snap", [&](xmlNode* c) {
      // A mask is read as detached art and then attached, so it does not become one of the
      // children.
      if (ArtRef g = readSnapshot(m, d, c, {})) m.setMask(a, g);
    });
  });
  return a;
}

}  // namespace

ArtRef readDetachedSnapshot(Model& m, DocRef d, xmlNode* snap) {
  return readSnapshot(m, d, snap, {});
}

// Only collects: the model is not touched until apply(). If several document records are found,
// the last one counts, and without any the rest is left at its defaults.
void Meta::read(xmlNode* root, std::map<std::string, int>&) {
  for (xmlNode* c = root->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE ||
        std::strcmp(reinterpret_cast<const char*>(c->name), "metadata") != 0)
      continue;
    eachQx(c, "document", [&](xmlNode* doc) { document = doc; });
  }
  if (!document) return;
  strokeInBounds = prop(document, "strokeInBounds") == "1";
  currentLayer = prop(document, "currentLayer");
  eachQx(document, "layer", [&](xmlNode* l) {
    LayerMeta& meta = layers[prop(l, "ref")];
    // Missing attributes read as 0, and just the lowest three bits of the options are kept: "f"
    // becomes 7.
    meta = {prop(l, "title"), static_cast<uint32_t>(hexNum(prop(l, "attrs"))),
            static_cast<uint8_t>(hexNum(prop(l, "options")) & 0x7), std::nullopt};
    // Twelve hex digits, four for each of red, green and blue; anything else is ignored.
    const std::string colour = prop(l, "color");
    if (colour.size() == 12 &&
        colour.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
      // "ffff00008000" gives 0xffff, 0 and 0x8000. The checks on length and digits come first, so
      // stoul has valid text to convert.
      std::array<uint16_t, 3> rgb{};
      for (size_t i = 0; i < 3; ++i)
        rgb[i] = static_cast<uint16_t>(std::stoul(colour.substr(4 * i, 4), nullptr, 16));
      meta.color = rgb;
    }
  });
  eachQx(document, "appearance", [&](xmlNode* a) { appearances.push_back(prop(a, "ref")); });
  eachQx(document, "art", [&](xmlNode* a) {
    ArtMeta meta;
    meta.node = a;
    if (has(a, "type"))
      meta.type = static_cast<ArtType>(std::strtol(prop(a, "type").c_str(), nullptr, 10));
    // A ref that occurs twice keeps its last record.
    arts[prop(a, "ref")] = meta;
  });
}

// The steps build on each other: records go onto the art first, then clip paths move, generated
// art is disposed of, resources are read, and pattern paints are linked last.
void Meta::apply(Model& m, DocRef d, const std::map<std::string, ArtRef>& byId,
                 std::map<std::string, int>& warn) const {
  if (!document) return;
  m.setIncludeStrokeInBounds(d, strokeInBounds);
  if (has(document, "name")) m.setDocumentName(d, prop(document, "name"));
  std::vector<Artboard> boards;
  eachQx(document, "artboard", [&](xmlNode* b) {
    Artboard board{prop(b, "name"), readRect(prop(b, "rect"))};
    if (has(b, "origin")) {
      std::istringstream origin(prop(b, "origin"));
      origin >> board.rulerOrigin.x >> board.rulerOrigin.y;
    }
    boards.push_back(std::move(board));
  });
  // A file without artboard records keeps the artboards the document has. The active index is set
  // after this, when the list it points into is in place.
  if (!boards.empty()) *m.artboards(d) = boards;
  if (has(document, "activeArtboard"))
    m.setActiveArtboard(
        d, static_cast<int>(std::strtol(prop(document, "activeArtboard").c_str(), nullptr, 10)));
  if (has(document, "rulerUnits"))
    m.setRulerUnits(
        d, static_cast<int16_t>(std::strtol(prop(document, "rulerUnits").c_str(), nullptr, 10)));
  if (has(document, "colorModel"))
    m.setColorModel(
        d, static_cast<int16_t>(std::strtol(prop(document, "colorModel").c_str(), nullptr, 10)));
  if (has(document, "scale"))
    m.setDocumentScale(d, std::strtod(prop(document, "scale").c_str(), nullptr));
  eachQx(document, "xmp", [&](xmlNode* x) { m.setXmp(d, nodeText(x)); });
  eachQx(document, "dict", [&](xmlNode* c) {
    DictRef dict;
    m.documentDictionary(d, dict);
    readDict(m, d, c, dict);
    m.release(dict);
  });
  // Clip paths back at their places among their groups' children, by group.
  struct ClipPlaces {
    ArtRef group;
    std::vector<std::pair<size_t, ArtRef>> places;
  };
  std::map<uint32_t, ClipPlaces> clipPlaces;
  for (const auto& [id, meta] : arts) {
    auto it = byId.find(id);
    // A record whose element is gone is counted as a warning and skipped; the others still apply.
    if (it == byId.end()) {
      ++warn["metadata for an element that is not there: ignored"];
      continue;
    }
    ArtRef a = it->second;
    applyOwn(m, d, a, meta.node);
    if (has(meta.node, "at") && m.parent(a)) {
      // Only noted for now. Moving clips during this loop would change the children's order while
      // records are still being applied.
      ClipPlaces& clips = clipPlaces[m.parent(a).index];
      clips.group = m.parent(a);
      clips.places.push_back({std::strtoull(prop(meta.node, "at").c_str(), nullptr, 10), a});
    }
    if (meta.type == ArtType::CompoundPath) {
      std::vector<ArtRef> members = m.children(a);
      eachQx(meta.node, "member", [&](xmlNode* mem) {
        size_t i = std::strtoull(prop(mem, "index").c_str(), nullptr, 10);
        // An index past the children is ignored, for instance when the compound path has fewer
        // parts than were saved.
        if (i < members.size()) applyOwn(m, d, members[i], mem);
      });
    }
  }
  for (auto& [slot, clips] : clipPlaces) {
    const ArtRef g = clips.group;
    auto& places = clips.places;
    // Starts from the children that are not being placed, in their present order, and puts the
    // clips in among them. With children C, A, B and C saved at 1, the list is A, B and then A, C,
    // B.
    std::vector<ArtRef> order;
    for (ArtRef c : m.children(g))
      if (std::none_of(places.begin(), places.end(), [&](const auto& p) { return p.second == c; }))
        order.push_back(c);
    // Lowest place first, so that each clip is inserted when those before it already stand and its
    // saved number fits the list.
    std::sort(places.begin(), places.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    // A place beyond the end is brought back to the end, since inserting past it is undefined.
    for (const auto& [at, a] : places) order.insert(order.begin() + std::min(at, order.size()), a);
    // Sending each child to the bottom in turn leaves the first on top and the last at the bottom.
    for (ArtRef c : order) m.reorderArt(c, PaintOrder::InsideOnBottom, g);
  }
  // What effects made is made again from the art that carries them.
  for (const std::string& id : appearances)
    if (auto it = byId.find(id); it != byId.end() && m.valid(it->second)) m.disposeArt(it->second);
  color::readResourcesXml(m, d, document);
  // Pattern paints point at the patterns just read, by name.
  auto relink = [&](ArtRef a, xmlNode* n) {
    // The style's host values still hold the handle saved with the file, which names nothing in
    // this process. The pattern is looked up by its saved name and the handle swapped in the raw
    // words.
    Style st;
    if (m.style(a, st)) return;
    bool changed = false;
    for (const auto& [key, paint] :
         {std::pair{"fillPattern", &st.fill}, std::pair{"strokePattern", &st.stroke}})
      if (has(n, key) && paint->hostKind == colorkind::kPattern) {
        HostColor c;
        std::memcpy(&c.c, paint->hostValues.data(), sizeof c.c);
        c.c.pattern.pattern = color::handleOf<HostPatternHandle>(
            color::Resources::current().patternByName(d, prop(n, key)));
        std::memcpy(paint->hostValues.data(), &c.c, sizeof c.c);
        changed = true;
      }
    // Written back only when a handle was replaced, which spares art without pattern paints a
    // needless change.
    if (changed) m.setStyle(a, st);
  };
  for (const auto& [id, meta] : arts) {
    auto it = byId.find(id);
    // The art is tested again because the disposal above may have removed what a record refers to.
    if (it == byId.end() || !m.valid(it->second)) continue;
    relink(it->second, meta.node);
    if (meta.type == ArtType::CompoundPath) {
      std::vector<ArtRef> members = m.children(it->second);
      eachQx(meta.node, "member", [&](xmlNode* mem) {
        size_t i = std::strtoull(prop(mem, "index").c_str(), nullptr, 10);
        if (i < members.size()) relink(members[i], mem);
      });
    }
  }
  // Stamps given out while reading mean nothing to the opener.
  m.setDocumentModified(d, false);
}

// Seven parts parted by bars: fill, stroke, nine numbers, dash, appearance and the two gradient
// matrices. No part can contain a bar itself, as they consist of numbers and spaces.
std::string styleText(const Style& s) {
  std::string dash;
  for (double d : s.dash) dash += num(d) + " ";
  return paintText(s.fill) + "|" + paintText(s.stroke) + "|" + num(s.strokeWidth) + " " +
         num(s.miterLimit) + " " + std::to_string(s.cap) + " " + std::to_string(s.join) + " " +
         num(s.dashOffset) + " " + (s.evenOdd ? "1" : "0") + " " + num(s.opacity) + " " +
         num(s.fillOpacity) + " " + num(s.strokeOpacity) + "|" + dash + "|" + appearanceText(s) +
         "|" + matrixText(s.fillGradientMatrix) + "|" + matrixText(s.strokeGradientMatrix);
}

// Returns false and leaves s alone unless there are seven parts, nine style numbers and at least
// five numbers for each paint. The result is built in a fresh Style, so nothing of the old value
// of s remains on success.
bool readStyleText(const std::string& text, Style& s) {
  std::vector<std::string> part;
  size_t from = 0;
  for (size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
    part.push_back(text.substr(from, bar - from));
  // The text after the last bar is a part too, which the loop does not reach.
  part.push_back(text.substr(from));
  if (part.size() != 7) return false;
  auto v = numbers(part[2]);
  if (v.size() != 9 || numbers(part[0]).size() < 5 || numbers(part[1]).size() < 5) return false;
  Style t;
  t.fill = readPaint(part[0]);
  t.stroke = readPaint(part[1]);
  t.strokeWidth = v[0];
  t.miterLimit = v[1];
  t.cap = static_cast<int>(v[2]);
  t.join = static_cast<int>(v[3]);
  t.dashOffset = v[4];
  t.evenOdd = v[5] != 0;
  t.opacity = v[6];
  t.fillOpacity = v[7];
  t.strokeOpacity = v[8];
  t.dash = numbers(part[3]);
  // Follows the two paints for the same reason as in applyOwn: it fills in fields that readPaint
  // leaves at their defaults.
  readAppearance(part[4], t);
  t.fillGradientMatrix = readMatrix(part[5]);
  t.strokeGradientMatrix = readMatrix(part[6]);
  s = t;
  return true;
}

}  // namespace qxhost::doc::svg
