// The text form of the effects' named settings, driven by one table of fields per effect
// so that the writer and the reader cannot disagree about a key, its order or its range:
// "key: value" lines, colours (and the Offset's gradients) as tab-indented blocks, line
// feeds only.
//
// The reader takes any text: a key it does not know is skipped with the rest of its line
// (its value never becomes the start of the next key), every number is clamped to its
// field's range (a value that is not a finite number changes nothing), and a damaged or
// truncated file keeps what was read before the damage.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "plugin_base/ParamColor.h"
#include "plugin_base/QXFile.h"

namespace vestora::settingsfields {

using pluginbase::ParamColor;

enum class FieldKind { kReal, kInt, kBool, kColor, kGradient };

// One line (or block) of a settings file and the field it carries.
template <class P>
struct Field {
  const char* key;
  FieldKind kind;
  double P::*real = nullptr;
  int32_t P::*integer = nullptr;  // also the from-gradient flag of a gradient block
  ParamColor P::*color = nullptr;
  double low = 0, high = 0;  // clamp of numbers read
  bool scaled = false;  // a length: written times the document scale, limits divided by it
  const char* subKey = nullptr;  // gradient blocks: "<subKey>_handle", "<subKey>_name"
};

template <class P>
constexpr Field<P> real(const char* key, double P::*m, double low, double high,
                        bool scaled = false) {
  return {key, FieldKind::kReal, m, nullptr, nullptr, low, high, scaled};
}
template <class P>
constexpr Field<P> integer(const char* key, int32_t P::*m, double low, double high) {
  return {key, FieldKind::kInt, nullptr, m, nullptr, low, high};
}
template <class P>
constexpr Field<P> flag(const char* key, int32_t P::*m) {
  return {key, FieldKind::kBool, nullptr, m};
}
template <class P>
constexpr Field<P> colour(const char* key, ParamColor P::*m) {
  return {key, FieldKind::kColor, nullptr, nullptr, m};
}
template <class P>
constexpr Field<P> gradient(const char* key, int32_t P::*fromGradient, ParamColor P::*slot,
                            const char* subKey) {
  return {key, FieldKind::kGradient, nullptr, fromGradient, slot, 0, 0, false, subKey};
}

// Gradient block sizes: the host's handle and the name of 64 UTF-16 units.
constexpr size_t kHandleBytes = 8;
constexpr size_t kNameBytes = 128;

template <class P>
bool writeFields(QXFile& s, const P& p, double scale, std::span<const Field<P>> fields) {
  for (const Field<P>& f : fields) {
    switch (f.kind) {
      case FieldKind::kReal:
        s.writeKey(f.key);
        s.writeRealLine(f.scaled ? p.*f.real * scale : p.*f.real);
        break;
      case FieldKind::kInt:
        s.writeKey(f.key);
        s.writeIntLine(p.*f.integer);
        break;
      case FieldKind::kBool:
        s.writeKey(f.key);
        s.writeBoolLine(p.*f.integer != 0);
        break;
      case FieldKind::kColor:
        s.writeSection(f.key);
        writeColorSetting(s, p.*f.color);
        break;
      case FieldKind::kGradient: {
        if (p.*f.integer == 0) break;
        const ParamColor& slot = p.*f.color;
        const uint64_t handle = slot.reference();
        s.writeSection(f.key);
        std::string sub = std::string("\t") + f.subKey;
        s.writeKey((sub + "_handle").c_str());
        s.writeHexLine(&handle, kHandleBytes);
        if (handle != 0) {
          s.writeKey((sub + "_name").c_str());
          s.writeHexLine(slot.label, kNameBytes);
        }
        break;
      }
    }
  }
  return s.isGood();
}

// A colour block read into a copy, taken only when the block was whole: a damaged
// block keeps the colour the record had.
inline void readColour(QXFile& s, ParamColor& slot) {
  ParamColor read = slot;
  if (!readColorSetting(s, read)) return;
  if (read.hasCustomColor()) read.findMatchingSwatch();
  else read.updateLabel();
  slot = read;
}

template <class P>
const Field<P>* findField(std::span<const Field<P>> fields, const char* key) {
  for (const Field<P>& f : fields)
    if (std::strcmp(f.key, key) == 0) return &f;
  return nullptr;
}

// A number line into its field; a line that holds no finite number changes nothing.
template <class P>
void readNumber(QXFile& s, P& p, double scale, const Field<P>& f) {
  int32_t iv = 0;
  double rv = 0;
  if (!s.readNumberLine(iv, rv) || !std::isfinite(rv)) return;
  const double k = f.scaled ? scale : 1;
  switch (f.kind) {
    case FieldKind::kReal: p.*f.real = std::clamp(rv / k, f.low / k, f.high / k); break;
    case FieldKind::kInt:
      p.*f.integer = static_cast<int32_t>(std::clamp<double>(iv, f.low, f.high));
      break;
    case FieldKind::kBool: p.*f.integer = iv; break;  // truncated, not clamped
    default: break;
  }
}

// Reads "key: value" lines until the stream ends or a key runs too long. `gradientBlock`
// reads the lines of a gradient block and may hand back a key that follows it.
template <class P, class GradientBlock>
void readFields(QXFile& s, P& p, double scale, std::span<const Field<P>> fields,
                GradientBlock gradientBlock) {
  char key[QXFile::kLineCapacity];
  char rest[QXFile::kLineCapacity];
  bool pending = false;  // `key` holds a key read ahead by a gradient block
  for (;;) {
    if (!pending && !s.readKey(key)) return;
    pending = false;
    const Field<P>* f = findField(fields, key);
    if (!f) {
      // Another version's key, or a hand edit: its value goes with it.
      s.readLine(rest);
      continue;
    }
    switch (f->kind) {
      case FieldKind::kColor: readColour(s, p.*f->color); break;
      case FieldKind::kGradient: pending = gradientBlock(*f, key); break;
      default: readNumber(s, p, scale, *f); break;
    }
  }
}


}  // namespace vestora::settingsfields
