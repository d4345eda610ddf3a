/*
 * Implements a colour record that keeps grey, CMYK or RGB components, or a gradient or pattern
 * reference, in one block of bytes, beside cached equivalents, a custom colour link with a tint,
 * and a label. Conversions between spaces go to the host through convertColorSpace, apart from
 * grey, which is mostly worked out here. A cache whose first slot is -1 has not been computed, so
 * code that changes components must refill the caches or mark them. The text form is written and
 * read key by key through one shared table.
 */
#include "plugin_base/ParamColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace pluginbase {

namespace {

// Components closer than this are the same colour.
constexpr double kComponentTolerance = 5e-5;

// The conversion space of a colour kind; 0 for kinds without one.
int32_t spaceOfKind(int32_t kind) {
  switch (kind) {
    case colorkind::kGray: return hostcolor::kGrey;
    case colorkind::kFour: return hostcolor::kCMYK;
    case colorkind::kThree: return hostcolor::kRGB;
    default: return hostcolor::kNone;
  }
}

// Gives 0 for kinds without process components, so loops bounded by it do nothing for them.
int componentsOfKind(int32_t kind) {
  switch (kind) {
    case colorkind::kGray: return 1;
    case colorkind::kThree: return 3;
    case colorkind::kFour: return 4;
    default: return 0;
  }
}

// Changes only the kind and the components; caches, link and label stay as they were and are the
// caller's to bring into line.
void setCMYK(ParamColor& c, double cy, double m, double y, double k) {
  c.kind = colorkind::kFour;
  c.setComponent(0, cy);
  c.setComponent(1, m);
  c.setComponent(2, y);
  c.setComponent(3, k);
}

void setRGB(ParamColor& c, double r, double g, double b) {
  c.kind = colorkind::kThree;
  c.setComponent(0, r);
  c.setComponent(1, g);
  c.setComponent(2, b);
}

// Resets the link and flags that every reset clears.
void clearLink(ParamColor& c) {
  // A tint of 1 is full strength, which applyTint and formatTintSuffix treat as no tint at all.
  c.flags = 0;
  c.customColor = 0;
  c.tint = 1.0;
}

void setCaches(ParamColor& c, double r, double g, double b, double cy, double m, double y,
               double k) {
  c.cachedRGB[0] = r;
  c.cachedRGB[1] = g;
  c.cachedRGB[2] = b;
  c.cachedCMYK[0] = cy;
  c.cachedCMYK[1] = m;
  c.cachedCMYK[2] = y;
  c.cachedCMYK[3] = k;
}

void asciiToLabel(const char* text, char16_t* label) {
  // Clearing the whole label first leaves no units of a longer old text behind the new one.
  std::fill(label, label + kLabelUnits, u'\0');
  // Going through unsigned char keeps a byte above 127 from being sign-extended into a wrong
  // 16-bit unit.
  for (size_t i = 0; i < kLabelTextUnits && text[i]; ++i)
    label[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
}

// The bound makes a label that fills all its units count as kLabelUnits instead of running past
// the array.
size_t labelLength(const char16_t* label) {
  size_t n = 0;
  while (n < kLabelUnits && label[n]) ++n;
  return n;
}

}  // namespace

// One shared instance, built on first use. The document resets and the percent format read it on
// each call, so a change to it takes effect at once.
ColorEnvironment& colorEnvironment() {
  static ColorEnvironment environment;
  return environment;
}

int32_t colorSpaceComponentCount(int32_t space) { return hostcolor::componentCount(space); }

// Narrows the components to float for the host and widens the result again. On an error neither
// target nor inGamut is written, so callers can keep their old values; on success target must have
// room for every component of the target space.
HostErr convertColorSpace(int32_t sourceSpace, const double* source, int32_t targetSpace,
                          double* target, int32_t purpose, bool* inGamut) {
  float in[5] = {}, out[5] = {};
  int32_t inCount = colorSpaceComponentCount(sourceSpace);
  for (int32_t i = 0; i < inCount; ++i) in[i] = static_cast<float>(source[i]);
  HostColorConvertOptions options{purpose};
  HostBool gamut = 1;
  // The gamut is measured only for a caller that reads it.
  HostErr err = sAIColorConversion->ConvertSampleColor(sourceSpace, in, targetSpace, out, &options,
                                                       inGamut ? &gamut : nullptr);
  if (err != 0) return err;
  int32_t outCount = colorSpaceComponentCount(targetSpace);
  for (int32_t i = 0; i < outCount; ++i) target[i] = out[i];
  if (inGamut) *inGamut = gamut != 0;
  return 0;
}

// ---- Record ----

ParamColor::ParamColor()
    : kind(colorkind::kNone),
      padding0(0),
      components{},
      cachedRGB{-1, -1, -1},
      cachedCMYK{-1, -1, -1, -1},
      flags(0),
      label{},
      padding1(0),
      customColor(0),
      tint(1.0) {}

// Component i is the eight bytes at offset 8 * i. Copying them, instead of casting a pointer,
// makes no demand on the alignment of the array.
double ParamColor::component(int i) const {
  double v = 0;
  std::memcpy(&v, components + 8 * i, sizeof v);
  return v;
}

void ParamColor::setComponent(int i, double value) {
  std::memcpy(components + 8 * i, &value, sizeof value);
}

// The reference shares its bytes with component 0, so setting one overwrites the other; the kind
// tells which reading is meant.
uint64_t ParamColor::reference() const {
  uint64_t r = 0;
  std::memcpy(&r, components, sizeof r);
  return r;
}

void ParamColor::setReference(uint64_t reference) {
  std::memcpy(components, &reference, sizeof reference);
}

// ---- Resets and tests ----

void ParamColor::resetToBlack() {
  setCMYK(*this, 0, 0, 0, 1);
  setCaches(*this, 0, 0, 0, 0, 0, 0, 1);
  clearLink(*this);
  asciiToLabel("C=0 M=0 Y=0 K=100", label);
}

// Model 1 gives RGB black and any other model CMYK black. The label is built last, from the kind
// just chosen.
void ParamColor::resetForDocument() {
  if (colorEnvironment().documentColorModel == 1) setRGB(*this, 0, 0, 0);
  else setCMYK(*this, 0, 0, 0, 1);
  // Both caches are filled whichever kind was set, so a later toCMYK on an RGB black gives pure K
  // (0, 0, 0, 1) without asking the host.
  setCaches(*this, 0, 0, 0, 0, 0, 0, 1);
  clearLink(*this);
  updateLabel();
}

void ParamColor::resetToWhiteForDocument() {
  if (colorEnvironment().documentColorModel == 1) setRGB(*this, 1, 1, 1);
  else setCMYK(*this, 0, 0, 0, 0);
  setCaches(*this, 1, 1, 1, 0, 0, 0, 0);
  clearLink(*this);
  updateLabel();
}

// Kinds other than CMYK, RGB and custom, grey among them, are replaced by CMYK black, and their
// link and tint are lost with them.
void ParamColor::keepProcessOrBlack() {
  if (kind != colorkind::kFour && kind != colorkind::kCustom && kind != colorkind::kThree)
    resetToBlack();
}

namespace {
// Whether the first n components all pass.
template <class Test>
bool allComponents(const ParamColor& c, int n, Test test) {
  for (int i = 0; i < n; ++i)
    if (!test(c.component(i))) return false;
  return true;
}
}  // namespace

// Grey counts ink like CMYK, so it is white near 0, while RGB counts light and is white near 1.
// Kinds without process components are never white.
bool ParamColor::isWhite() const {
  auto none = [](double v) { return v <= kComponentTolerance; };
  auto full = [](double v) { return v >= 1 - kComponentTolerance; };
  switch (kind) {
    case colorkind::kGray: return none(component(0));
    case colorkind::kFour: return allComponents(*this, 4, none);
    case colorkind::kThree: return allComponents(*this, 3, full);
    default: return false;
  }
}

bool ParamColor::isBlack() const {
  auto none = [](double v) { return v <= kComponentTolerance; };
  auto full = [](double v) { return v >= 1 - kComponentTolerance; };
  switch (kind) {
    case colorkind::kGray: return full(component(0));
    // Full K is enough, whatever the other inks hold: C=0.4 with K=1 is black too.
    case colorkind::kFour: return full(component(3));
    case colorkind::kThree: return allComponents(*this, 3, none);
    default: return false;
  }
}

// ---- Conversions ----

void ParamColor::markNotComputed() { setCaches(*this, -1, -1, -1, -1, -1, -1, -1); }

// Spot colours and grey keep their kind, and so does a colour the host cannot convert. A caller
// that needs CMYK has to look at the kind afterwards, as updateCachedEquivalents does.
void ParamColor::toCMYK() {
  if (isSpot() || kind == colorkind::kGray || kind == colorkind::kFour) return;
  // The cache goes first, which also keeps round trips exact: once updateCachedEquivalents has
  // filled both caches, a CMYK colour sent through toRGB and back gets its original numbers.
  if (cachedCMYK[0] != -1) {
    setCMYK(*this, cachedCMYK[0], cachedCMYK[1], cachedCMYK[2], cachedCMYK[3]);
  } else {
    double in[4] = {component(0), component(1), component(2), component(3)};
    double out[4];
    // A failed conversion returns before kind, components, cache or label have changed.
    if (convertColorSpace(spaceOfKind(kind), in, hostcolor::kCMYK, out, hostcolor::kPurposeExport,
                          nullptr) != 0)
      return;
    setCMYK(*this, out[0], out[1], out[2], out[3]);
    std::copy(out, out + 4, cachedCMYK);
  }
  // The label of a custom colour is its name, which component text must not overwrite.
  if (!hasCustomColor()) updateLabel();
}

void ParamColor::toRGB() {
  if (isSpot() || kind == colorkind::kThree) return;
  if (cachedRGB[0] != -1) {
    setRGB(*this, cachedRGB[0], cachedRGB[1], cachedRGB[2]);
  } else {
    double out[3];
    if (kind == colorkind::kGray) {
      // Grey counts ink and RGB counts light, so a grey of 0.25 becomes 0.75 in all three
      // components.
      double g = 1 - component(0);
      out[0] = out[1] = out[2] = g;
    } else {
      double in[4] = {component(0), component(1), component(2), component(3)};
      if (convertColorSpace(spaceOfKind(kind), in, hostcolor::kRGB, out, hostcolor::kPurposeExport,
                            nullptr) != 0)
        return;
    }
    setRGB(*this, out[0], out[1], out[2]);
    std::copy(out, out + 3, cachedRGB);
  }
  if (!hasCustomColor()) updateLabel();
}

// Fills only the caches that are still missing. The colour's own kind is copied straight into its
// cache, and the other is worked out on a copy, so this colour keeps its kind and components.
void ParamColor::updateCachedEquivalents() {
  if (isSpot() || (kind != colorkind::kFour && kind != colorkind::kThree)) return;
  if (cachedRGB[0] < 0) {
    if (kind == colorkind::kThree) {
      for (int i = 0; i < 3; ++i) cachedRGB[i] = component(i);
    } else {
      ParamColor copy = *this;
      copy.toRGB();
      // If the conversion failed, the copy still has its old kind; this test then leaves the cache
      // marked as not computed instead of storing components of the wrong space.
      if (copy.kind == colorkind::kThree)
        for (int i = 0; i < 3; ++i) cachedRGB[i] = copy.component(i);
    }
  }
  if (cachedCMYK[0] < 0) {
    if (kind == colorkind::kFour) {
      for (int i = 0; i < 4; ++i) cachedCMYK[i] = component(i);
    } else {
      ParamColor copy = *this;
      copy.toCMYK();
      if (copy.kind == colorkind::kFour)
        for (int i = 0; i < 4; ++i) cachedCMYK[i] = copy.component(i);
    }
  }
}

// The caller sets target.kind beforehand to choose the destination. Only the kind's components are
// written, so the target's caches, label and link do not follow the new value.
HostErr ParamColor::convertTo(ParamColor& target) const {
  if (kind == colorkind::kGray) {
    double g = component(0);
    // Grey needs no host call: 0.3 becomes K=0.3 with no other ink, or 0.7 in each RGB component.
    if (target.kind == colorkind::kFour) setCMYK(target, 0, 0, 0, g);
    else if (target.kind == colorkind::kThree) setRGB(target, 1 - g, 1 - g, 1 - g);
    return 0;
  }
  double in[4] = {component(0), component(1), component(2), component(3)};
  double out[4] = {};
  HostErr err = convertColorSpace(spaceOfKind(kind), in, spaceOfKind(target.kind), out,
                                  hostcolor::kPurposeExport, nullptr);
  if (err != 0) return err;
  for (int i = 0; i < componentsOfKind(target.kind); ++i) target.setComponent(i, out[i]);
  return 0;
}

// At f of 0 or less nothing changes and the result is false. At 1 or more the whole record is
// taken over, with kind, label and link. In between both colours must have the same kind, and only
// components are mixed: 0.2 toward 0.6 at f = 0.25 gives 0.15 + 0.15 = 0.3.
bool ParamColor::mixToward(const ParamColor& other, double f) {
  if ((kind != colorkind::kFour && kind != colorkind::kThree) || f <= 0) return false;
  if (f >= 1) {
    *this = other;
  } else {
    if (other.kind != kind) return false;
    for (int i = 0; i < componentsOfKind(kind); ++i)
      setComponent(i, f * other.component(i) + (1 - f) * component(i));
  }
  // The caches still describe the colour before the mix; left in place, they would make the next
  // toRGB or toCMYK bring that colour back.
  markNotComputed();
  return true;
}

// Works like mixToward but also refills the caches, at the price of a host conversion for each
// blend.
void ParamColor::blendToward(const ParamColor& other, double f) {
  if (mixToward(other, f)) updateCachedEquivalents();
}

// Weakens a custom colour toward white: at tint 0.5 an ink of 0.8 drops to 0.4, while an RGB
// component of 0.2 rises to 0.2 + 0.8 * 0.5 = 0.6. The tint itself stays, so a second call would
// weaken the components again.
void ParamColor::applyTint() {
  if (!hasCustomColor() || tint == 1) return;
  if (kind == colorkind::kFour) {
    for (int i = 0; i < 4; ++i) setComponent(i, component(i) * tint);
  } else if (kind == colorkind::kThree) {
    for (int i = 0; i < 3; ++i) setComponent(i, component(i) + (1 - component(i)) * (1 - tint));
  }
}

// ---- Labels ----

void formatPercent(double value, char* out, size_t capacity) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value * 100);
  char separator = colorEnvironment().decimalSeparator;
  std::string number = text;
  // The swap comes before the trim because the trim is given the same separator and has to find it
  // in the text. A value of 0.125 is "12.50" at this point when the separator is a full stop.
  std::replace(number.begin(), number.end(), '.', separator);
  trimTrailingZeros(number, separator);
  std::snprintf(out, capacity, "%s", number.c_str());
}

void ParamColor::setLabel(const char16_t* text) {
  std::fill(label, label + kLabelUnits, u'\0');
  for (size_t i = 0; i < kLabelTextUnits && text[i]; ++i) label[i] = text[i];
}

// Builds the text from the kind alone and does not look at the custom colour link, so callers that
// must keep a custom name test hasCustomColor first.
void ParamColor::updateLabel() {
  std::fill(label, label + kLabelUnits, u'\0');
  char text[128] = "";
  switch (kind) {
    case colorkind::kGradient:
    case colorkind::kPattern:
      // Named after the document's gradient or pattern when it has one.
      referenceName(kind, reference(), label);
      return;
    case colorkind::kGray: {
      char k[32];
      formatPercent(component(0), k, sizeof k);
      std::snprintf(text, sizeof text, "K=%s", k);
      break;
    }
    case colorkind::kThree:
      // Rounded to the nearest of 0 to 255, with halves going up: 0.5 * 255 = 127.5 is shown as
      // 128.
      std::snprintf(text, sizeof text, "R=%d G=%d B=%d",
                    static_cast<int>(std::round(component(0) * 255)),
                    static_cast<int>(std::round(component(1) * 255)),
                    static_cast<int>(std::round(component(2) * 255)));
      break;
    // Kinds not named above, kNone among them, are also written as four percentages from the
    // component slots.
    default: {
      char c[4][32];
      for (int i = 0; i < 4; ++i) formatPercent(component(i), c[i], sizeof c[i]);
      std::snprintf(text, sizeof text, "C=%s M=%s Y=%s K=%s", c[0], c[1], c[2], c[3]);
    }
  }
  asciiToLabel(text, label);
}

// The output must have room for 256 units, all of which are cleared first. An untinted or process
// colour gets its bare label.
void formatTintSuffix(const ParamColor& colour, char16_t* out) {
  constexpr size_t kOut = 256;
  std::fill(out, out + kOut, u'\0');
  size_t n = labelLength(colour.label);
  std::copy(colour.label, colour.label + n, out);
  if (!colour.hasCustomColor() || colour.tint == 1) return;
  char percent[64];
  formatPercent(colour.tint, percent, sizeof percent);
  std::string suffix = std::string(" [") + percent + "%]";
  for (char c : suffix) {
    if (n >= kOut - 2) break;  // cut to 254 units
    out[n++] = static_cast<char16_t>(static_cast<unsigned char>(c));
  }
}

// ---- Comparison ----

bool colorsDiffer(const ParamColor& a, const ParamColor& b) {
  // For a custom colour only the link counts, so two tints of the same custom colour are not
  // different here.
  if (a.hasCustomColor()) return a.customColor != b.customColor;
  if (a.kind != b.kind) return true;
  auto differs = [&](int n) {
    for (int i = 0; i < n; ++i)
      if (std::fabs(a.component(i) - b.component(i)) >= kComponentTolerance) return true;
    return false;
  };
  switch (a.kind) {
    case colorkind::kGray: return differs(1);
    case colorkind::kFour: return differs(4);
    case colorkind::kThree: return differs(3);
    case colorkind::kPattern:
    case colorkind::kGradient: return a.reference() != b.reference();
    // Two colours without a kind are equal, while a kind this switch does not know counts as
    // different, so a change is reported rather than missed.
    case colorkind::kNone: return false;
    default: return true;
  }
}

// ---- Text form ----

namespace {

// One process kind in the text form: its type word, then its component keys. A key's index in the
// array is also its component slot, so the order must match setCMYK and setRGB.
struct ProcessKeys {
  const char* word;
  int32_t kind;
  int count;
  const char* keys[4];
};
// Writing and reading both go through this table. The words and keys end up in saved text, so
// renaming one makes records written earlier unreadable.
constexpr ProcessKeys kProcessForms[] = {
    {"gray", colorkind::kGray, 1, {"gray"}},
    {"cmyk", colorkind::kFour, 4, {"cyan", "magenta", "yellow", "black"}},
    {"rgb", colorkind::kThree, 3, {"red", "green", "blue"}},
};

// Gives null for kinds that have no component form in the table, such as gradients and patterns.
const ProcessKeys* formOfKind(int32_t kind) {
  for (const ProcessKeys& f : kProcessForms)
    if (f.kind == kind) return &f;
  return nullptr;
}

const ProcessKeys* formOfWord(const char* word) {
  for (const ProcessKeys& f : kProcessForms)
    if (std::strcmp(f.word, word) == 0) return &f;
  return nullptr;
}

// "\tkey: "; the value and its line break follow.
void writeEntry(QXFile& s, const char* key) {
  s.write("\t", 1);
  s.writeKey(key);
}

bool expectKey(QXFile& s, const char* key) {
  char buffer[QXFile::kLineCapacity];
  return s.readKey(buffer) && std::strcmp(buffer, key) == 0;
}

}  // namespace

// The order of entries is the format, since the reader expects the same sequence. A custom CMYK
// colour gives color_type, ccolor_name, ccolor_tint, screen_color_type, the four inks and
// color_flags; a process colour has its own word right after color_type and goes straight to its
// components.
void writeColorSetting(QXFile& s, const ParamColor& c) {
  const ProcessKeys* form = formOfKind(c.kind);
  const char* word = form ? form->word : "";
  writeEntry(s, "color_type");
  if (c.hasCustomColor()) {
    s.writeLine("custom");
    writeEntry(s, "ccolor_name");
    s.writeHexLine128(c.label);
    writeEntry(s, "ccolor_tint");
    s.writeRealLine(c.tint);
    writeEntry(s, "screen_color_type");
  }
  s.writeLine(word);
  if (form) {
    for (int i = 0; i < form->count; ++i) {
      writeEntry(s, form->keys[i]);
      s.writeRealLine(c.component(i));
    }
  }
  writeEntry(s, "color_flags");
  // The 16 flag bits go out as a signed number, so 0x8000 is written as -32768. The reader masks
  // the low 16 bits and gets 0x8000 back.
  s.writeIntLine(static_cast<int16_t>(c.flags));
}

namespace {

// A tint or component read from a file: kept to 0..1, whatever a damaged or hand-edited
// file holds; a value that is not a number leaves `into` as it was. A whole reading takes
// only finite numbers and refuses the record at anything else.
bool readFraction(QXFile& s, double& into, bool whole) {
  int32_t iv = 0;
  double rv = 0;
  const bool parsed = s.readNumberLine(iv, rv);
  if (parsed && std::isfinite(rv)) {
    into = std::clamp(rv, 0.0, 1.0);
    return true;
  }
  // Only infinities reach this clamp: a positive one becomes 1 and a negative one 0. The strict
  // reading still refuses the record below.
  if (parsed && !std::isnan(rv)) into = std::clamp(rv, 0.0, 1.0);
  return !whole;
}

// The record is reset before anything is read, so a false result leaves c as black or partly
// filled, not as the caller passed it. Use a temporary where the old colour must survive a failed
// read.
bool readColorRecord(QXFile& s, ParamColor& c, size_t nameUnits, bool whole) {
  c.resetToBlack();
  char word[QXFile::kLineCapacity];
  if (!expectKey(s, "color_type")) return false;
  s.readLine(word);
  if (std::strcmp(word, "custom") == 0) {
    if (!expectKey(s, "ccolor_name")) return false;
    // The name replaces the black label whole and always ends within the label.
    std::fill(c.label, c.label + kLabelUnits, u'\0');
    s.readHexLine(reinterpret_cast<uint8_t*>(c.label), 127);
    std::fill(c.label + std::min(nameUnits, kLabelUnits - 1), c.label + kLabelUnits, u'\0');
    // The text carries a name but no host handle. The link stays unresolved until
    // findMatchingSwatch or resolveCustomColor looks the name up in the document.
    c.customColor = kUnresolvedCustomColor;
    if (!expectKey(s, "ccolor_tint")) return false;
    if (!readFraction(s, c.tint, whole)) return false;
    if (!expectKey(s, "screen_color_type")) return false;
    s.readLine(word);
  }
  const ProcessKeys* form = formOfWord(word);
  if (!form) return false;
  c.kind = form->kind;
  // Components may come in any order, as each key selects its own slot. The loop takes exactly as
  // many entries as the kind has, and an unknown key refuses the record.
  for (int n = 0; n < form->count; ++n) {
    char key[QXFile::kLineCapacity];
    if (!s.readKey(key)) return false;
    int slot = -1;
    for (int i = 0; i < form->count; ++i)
      if (std::strcmp(key, form->keys[i]) == 0) slot = i;
    if (slot < 0) return false;
    // An unreadable value in the lenient reading falls back to what the reset left in the slot: 0
    // for red, green, blue and the first three inks, 1 for black.
    double value = c.component(slot);
    if (!readFraction(s, value, whole)) return false;
    c.setComponent(slot, value);
  }
  char key[QXFile::kLineCapacity];
  // A last key other than color_flags, or none, is no error; the record is then accepted with its
  // flags at 0.
  c.flags = 0;
  if (s.readKey(key) && std::strcmp(key, "color_flags") == 0) {
    int32_t iv = 0;
    double rv = 0;
    if (s.readNumberLine(iv, rv)) c.flags = static_cast<uint16_t>(iv & 0xFFFF);
  }
  // A custom colour is named by its name; a process colour by its own components, not by
  // the black the read started from.
  if (!c.hasCustomColor()) c.updateLabel();
  // The reset filled the caches with black; without this, the next toRGB on a CMYK colour would
  // take that black instead of converting what was read.
  c.markNotComputed();
  return true;
}

}  // namespace

bool readColorSetting(QXFile& s, ParamColor& c, size_t nameUnits) {
  return readColorRecord(s, c, nameUnits, false);
}

bool readColorSettingWhole(QXFile& s, ParamColor& c, size_t nameUnits) {
  return readColorRecord(s, c, nameUnits, true);
}

// ---- Small colour helpers ----

bool colorToRGB16(const ParamColor& colour, uint16_t* rgb) {
  // Each kind is first brought to three reals in r, and only the last step scales them to 16 bits.
  double r[3];
  if (colour.kind == colorkind::kThree) {
    for (int i = 0; i < 3; ++i) r[i] = colour.component(i);
  } else if (colour.kind == colorkind::kNone) {
    return false;
  } else if (colour.kind == colorkind::kCustom) {
    // A host custom colour: its handle and the host's tint in the value's slots.
    if (!customColorRGB(reinterpret_cast<HostCustomColorHandle>(colour.reference()),
                        colour.component(1), r))
      return false;
  } else {
    ParamColor target;
    target.kind = colorkind::kThree;
    if (colour.convertTo(target) != 0) return false;
    for (int i = 0; i < 3; ++i) r[i] = target.component(i);
  }
  // A null rgb is allowed and turns the call into a test of whether the colour has an RGB form.
  // Scaling cuts off instead of rounding: 0.5 * 65535 = 32767.5 becomes 32767.
  if (rgb)
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<uint16_t>(std::trunc(r[i] * 65535));
  return true;
}

// Moves each component toward 65535 by the share 1 - factor. At factor 0.5 a component of 0
// becomes 32767, at 0 everything is white, and from 1 upward the input is copied as it is.
void lightenRGB16(uint16_t* out, const uint16_t* in, double factor) {
  for (int i = 0; i < 3; ++i) {
    out[i] = factor >= 1
                 ? in[i]
                 : static_cast<uint16_t>(in[i] + std::trunc((65535 - in[i]) * (1 - factor)));
  }
}

DrawColor::DrawColor(double a, double r, double g, double b)
    : alpha(std::clamp(a, 0.0, 1.0)),
      red(std::clamp(r, 0.0, 1.0)),
      green(std::clamp(g, 0.0, 1.0)),
      blue(std::clamp(b, 0.0, 1.0)) {}

// The factor is clamped, so 0 or less gives a and 1 or more gives b. Alpha is mixed separately,
// just like the colour components, with no weighting of colour by alpha.
DrawColor DrawColor::blend(const DrawColor& a, const DrawColor& b, double factor) {
  double f = std::clamp(factor, 0.0, 1.0);
  auto mix = [f](double x, double y) { return (1 - f) * x + f * y; };
  return {mix(a.alpha, b.alpha), mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

// Keeps the points after the first in rising x and returns the new index, or -1 when the array is
// full or the count is negative. The search starts at 1, so an existing first point stays first
// whatever x is. With x values 0, 10, 20, a new 10 goes in at index 1, ahead of its equal.
int insertContourPoint(int16_t& count, ContourPoint* points, int capacity, int16_t x, int16_t y) {
  if (count < 0 || count >= capacity) return -1;
  int i = 1;
  while (i < count && points[i].x < x) ++i;
  // Matters only for an empty list, where the start value of 1 has to come back to 0.
  if (i > count) i = count;
  // Runs from the end downward so that each point is moved before its place is overwritten.
  for (int k = count; k > i; --k) points[k] = points[k - 1];
  points[i] = {x, y};
  ++count;
  return i;
}

// Sets the entry to the origin but keeps its place; no points move up and no count changes.
void clearContourPoint(ContourPoint* points, int index) { points[index] = {0, 0}; }

bool tablesEqual256(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 256) == 0; }

}  // namespace pluginbase
