// A product's preferences kept in the host's preference store ("AI Preference Suite"), read
// and written through a table of keys. Each key names where its value lives in the
// product's record T by a typed accessor, so that a row can only say what its field is.
//
// Reading clamps every number of a clamped key to its range; a key the store does not hold
// keeps the value the record had. Lengths live in document units and are stored at
// document scale 1: a scaled key is written as value x scale and read as stored / scale.
//
// The suite's own keys (outside any section, read and never written) are one table of the
// shared tier, which every product reads into its SuitePreferences.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "plugin_base/ParamColor.h"

namespace qxshared {

using pluginbase::ParamColor;

// How a key's value is kept in the store, and the type of its field.
enum class PreferenceKind : uint8_t {
  Flag,  // bool, as a boolean preference
  Flag32,  // int32_t 0 or 1, as a boolean preference
  Int,  // int32_t
  Real,  // double
  Color,  // ParamColor block: read back as CMYK, RGB or custom (else CMYK black), custom
          // colours linked again by name
  Gradient,  // ParamColor block: a stale gradient looked up by name, or cleared
  Block,  // the bytes of a record, as they are
  Text,  // UTF-16 text in a field of fixed room, as a Unicode-string preference: a stored
         // text longer than the room is cut, the rest of the field is zeros
};

namespace preferenceflag {
inline constexpr uint8_t kHost = 1;  // outside any section
inline constexpr uint8_t kScaled = 2;  // stored at document scale 1
inline constexpr uint8_t kScaledBounds = 4;  // the bounds are divided by the scale too
inline constexpr uint8_t kReadOnly = 8;  // read, never written
inline constexpr uint8_t kClamped = 16;
}  // namespace preferenceflag

// Where a key's value lives in the record: a reference of the kind's type (the record's
// bytes for a block).
template <class T>
using PreferenceField =
    std::variant<bool& (*)(T&), int32_t& (*)(T&), double& (*)(T&), ParamColor& (*)(T&),
                 std::span<std::byte> (*)(T&), std::span<char16_t> (*)(T&)>;

template <class T>
struct PreferenceKey {
  const char* name;
  PreferenceKind kind;
  uint8_t flags;
  double low, high;
  PreferenceField<T> field;

  // The field's type is the one of the key's kind.
  constexpr bool fitsItsKind() const {
    constexpr size_t kAlternative[] = {0, 1, 1, 2, 3, 3, 4, 5};  // by PreferenceKind
    return field.index() == kAlternative[static_cast<size_t>(kind)];
  }
  constexpr bool written() const {
    return (flags & (preferenceflag::kHost | preferenceflag::kReadOnly)) == 0;
  }
};

// What reading and writing one key need besides its field (PreferenceTable.cpp).
struct PreferenceKeyInfo {
  const char* section;  // null: outside any section
  const char* name;
  PreferenceKind kind;
  uint8_t flags;
  double low, high;
};

namespace prefstore {
void read(const PreferenceKeyInfo& key, double scale, bool& value);
void read(const PreferenceKeyInfo& key, double scale, int32_t& value);
void read(const PreferenceKeyInfo& key, double scale, double& value);
void read(const PreferenceKeyInfo& key, double scale, ParamColor& value);
void read(const PreferenceKeyInfo& key, double scale, std::span<std::byte> value);
void read(const PreferenceKeyInfo& key, double scale, std::span<char16_t> value);
void write(const PreferenceKeyInfo& key, double scale, bool& value);
void write(const PreferenceKeyInfo& key, double scale, int32_t& value);
void write(const PreferenceKeyInfo& key, double scale, double& value);
void write(const PreferenceKeyInfo& key, double scale, ParamColor& value);
void write(const PreferenceKeyInfo& key, double scale, std::span<std::byte> value);
void write(const PreferenceKeyInfo& key, double scale, std::span<char16_t> value);
// A scale that is no finite positive number leaves values as stored.
double usableScale(double scale);
// The store is there (the product acquired the preference suite).
bool available();
}  // namespace prefstore

template <class T>
class PreferenceTable {
 public:
  // `section`: the product's section of the store; keys flagged kHost are outside it.
  constexpr PreferenceTable(const char* section, std::span<const PreferenceKey<T>> keys)
      : section_(section), keys_(keys) {}

  // Every key in table order; nothing when the store is not there.
  void read(T& values, double documentScale = 1.0) const {
    if (!prefstore::available()) return;
    const double scale = prefstore::usableScale(documentScale);
    for (const PreferenceKey<T>& k : keys_)
      std::visit([&](auto field) { prefstore::read(info(k), scale, field(values)); }, k.field);
  }
  // Every key except the host and read-only ones, in table order.
  void write(const T& values, double documentScale = 1.0) const {
    if (!prefstore::available()) return;
    const double scale = prefstore::usableScale(documentScale);
    // The accessors give writable references; writing only reads through them.
    T& record = const_cast<T&>(values);
    for (const PreferenceKey<T>& k : keys_)
      if (k.written())
        std::visit([&](auto field) { prefstore::write(info(k), scale, field(record)); }, k.field);
  }

  size_t keyCount() const { return keys_.size(); }
  size_t writtenKeyCount() const {
    return static_cast<size_t>(
        std::count_if(keys_.begin(), keys_.end(), [](const auto& k) { return k.written(); }));
  }
  constexpr bool consistent() const {
    return std::all_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.fitsItsKind(); });
  }

 private:
  PreferenceKeyInfo info(const PreferenceKey<T>& k) const {
    return {(k.flags & preferenceflag::kHost) ? nullptr : section_,
            k.name,
            k.kind,
            k.flags,
            k.low,
            k.high};
  }

  const char* section_;
  std::span<const PreferenceKey<T>> keys_;
};

// The host keys every product of the suite reads (outside any section; never written).
struct SuitePreferences {
  bool toolWarningShown = false;  // "BrivelToolWarningShown"
  bool panelBanners = true;  // "BrivelPanelBanners"
  bool helpButtons = true;  // "BrivelHelpButtons"
  bool autoshowPanels = true;  // "BrivelAutoshowPanels"
  bool rulerIn4thQuad = true;  // "isRulerIn4thQuad"
  double constrainAngle = 0;  // "constrain/angle"
};
const PreferenceTable<SuitePreferences>& suitePreferenceTable();

// A gradient parameter with no gradient: kind gradient, null reference, no custom colour;
// its other bytes are left as they are.
void clearGradient(ParamColor& colour);
// Checks a gradient colour's reference against the document's gradients; a stale one is
// looked up by the name in the label, and cleared when the document has none of that name.
void relinkStoredGradient(ParamColor& gradient);

}  // namespace qxshared
