// The colour record against the document's custom colours and the host's colour
// conversion.
#include <algorithm>
#include <array>

#include "host/ColorSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/makerhelpers/ColorConversions.h"

namespace qxadjust {

namespace {

// Name units taken from the document (the record holds 65 with room to spare).
constexpr size_t kDocumentNameUnits = 63;

// Any model other than RGB counts as four-component.
int32_t documentKind(DocumentColorModel model) {
  return model == DocumentColorModel::Rgb ? colorkind::kThree : colorkind::kFour;
}

// The components of a process colour in their record order.
std::array<double, 4> componentsOf(const HostColor& c) {
  // Slots a kind does not use are 0, and kinds without process components give four zeros, so
  // callers can handle four values throughout.
  switch (c.kind) {
    case colorkind::kGray: return {c.c.gray, 0, 0, 0};
    case colorkind::kFour:
      return {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
    case colorkind::kThree: return {c.c.three.red, c.c.three.green, c.c.three.blue, 0};
    default: return {0, 0, 0, 0};
  }
}

// The kind already in c decides which member is written, so it must be set before the call.
void setComponents(HostColor& c, const std::array<double, 4>& v) {
  switch (c.kind) {
    case colorkind::kGray: c.c.gray = v[0]; break;
    case colorkind::kFour: c.c.four = {v[0], v[1], v[2], v[3]}; break;
    case colorkind::kThree: c.c.three = {v[0], v[1], v[2]}; break;
    default: break;
  }
}

// A missing suite, a null handle and a host error all give false, leaving callers a single failure
// to handle.
bool readDefinition(HostCustomColorHandle color, HostCustomColor& definition) {
  return sAICustomColor != nullptr && color != nullptr &&
         sAICustomColor->GetCustomColor(color, &definition) == 0;
}

}  // namespace

HostErr convertSampleColor(int32_t sourceSpace, const double* source, int32_t targetSpace,
                           double* target, int32_t purpose) {
  return qxmaker::convertColorComponents(sourceSpace, source, targetSpace, target, purpose);
}

HostErr convertAdjustmentColorRecord(const HostColor& source, HostColor& target) {
  return qxmaker::convertColorToSpace(source, target);
}

// Takes over colour, flags and handle from the document's definition, but not the name;
// customColorRecordWithName adds that.
void customColorToAdjustmentColorRecord(AdjustmentColorRecord& record,
                                        HostCustomColorHandle color) {
  HostCustomColor d{};
  if (!readDefinition(color, d)) {
    // Without a readable definition the handle alone is stored; the record's colour and flags stay
    // as they were.
    record.customColor = color;
    return;
  }
  if (d.kind == hostpaint::kCustomFourColor) {
    record.color.kind = colorkind::kFour;
    record.color.c.four = {d.c[0], d.c[1], d.c[2], d.c[3]};
  } else if (d.kind == hostpaint::kCustomThreeColor) {
    record.color.kind = colorkind::kThree;
    record.color.c.three = {d.c[0], d.c[1], d.c[2]};
  } else if (d.kind == hostpaint::kCustomLab) {
    record.color.kind = colorkind::kThree;
    std::array<double, 4> rgb = componentsOf(record.color);
    // The record takes Lab as a three-component colour, converted for display. The buffer has four
    // slots, of which RGB uses the first three.
    if (convertSampleColor(hostcolor::kLab, d.c, hostcolor::kRGB, rgb.data(),
                           hostcolor::kPurposeDisplay) == 0)
      record.color.c.three = {rgb[0], rgb[1], rgb[2]};
  } else {
    // A definition of any other kind has no process equivalent here, yet the record still gets its
    // flags and handle below.
    record.color.kind = colorkind::kNone;
  }
  // Built from the owner bits alone, so spot or registration marks of a previous colour do not
  // linger.
  uint16_t flags = (record.flags & colorflag::kOwnerBits) | colorflag::kNamedCustom;
  if (d.flags & hostpaint::kSpotColor) flags |= colorflag::kSpot;
  if (d.flags & hostpaint::kRegistrationColor) flags |= colorflag::kRegistration;
  record.flags = flags;
  record.customColor = color;
}

// The buffer behind name must hold at least 64 units: up to 63 of text and the closing zero. On
// every false return it is left untouched.
bool getCustomColorName(HostCustomColorHandle color, char16_t* name) {
  if (sAICustomColor == nullptr || sAIUnicodeString == nullptr || color == nullptr) return false;
  pluginbase::HostString text = pluginbase::HostString::fromUTF16(u"");
  if (sAICustomColor->GetCustomColorName(color, text.get()) != 0) return false;
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(text.get(), &units, &length) != 0) return false;
  // A length of 70 is cut to 63 and a negative one is taken as 0. The limit counts UTF-16 units,
  // not characters.
  const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), kDocumentNameUnits);
  std::copy(units, units + n, name);
  name[n] = 0;
  return true;
}

// The result speaks for the name alone; the rest of the record has been filled in even when it is
// false.
bool customColorRecordWithName(AdjustmentColorRecord& record, HostCustomColorHandle color) {
  customColorToAdjustmentColorRecord(record, color);
  return getCustomColorName(record.customColor, record.name);
}

// Brings a paint into the record as a custom colour, as no colour, or as a process colour in the
// document's own model.
void colorRecordFromPaint(AdjustmentColorRecord& record, const HostColor& paint,
                          DocumentColorModel model) {
  if (paint.kind == colorkind::kCustom) {
    customColorToAdjustmentColorRecord(record, paint.c.custom.color);
    getCustomColorName(record.customColor, record.name);
    return;
  }
  if (paint.kind == colorkind::kNone) {
    record.color = paint;
  } else {
    const int32_t kind = documentKind(model);
    // A paint already in the document's kind is copied as it is, which avoids a needless
    // conversion. A gray paint matches neither kind and is converted.
    if (paint.kind == kind) {
      record.color = paint;
    } else {
      // The conversion call has no separate argument for the target space, so the wanted kind goes
      // into the record first. A failed conversion turns it into kNone, so no half-converted
      // colour remains.
      record.color.kind = kind;
      if (convertAdjustmentColorRecord(paint, record.color) != 0)
        record.color.kind = colorkind::kNone;
    }
  }
  // Cuts the tie to any custom colour the record held before. The name is not cleared here.
  record.customColor = nullptr;
  record.flags &= colorflag::kOwnerBits;
}

bool findCustomColorByName(const char16_t* name, HostColor& color) {
  // Reset first, so the early failures below leave kNone and not the caller's old colour.
  color = HostColor{colorkind::kNone, {}};
  if (sAICustomColor == nullptr || name == nullptr || name[0] == 0) return false;
  pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
  HostCustomColorHandle found = nullptr;
  if (sAICustomColor->GetCustomColorByName(text.get(), &found) == 0 && found != nullptr) {
    color.kind = colorkind::kCustom;
    // The 0.0 is the tint, which tintColorToProcess takes as full strength.
    color.c.custom = {found, 0.0};
    return true;
  }
  // Not the document's: the first open swatch library with a swatch of that name, else a
  // named colour of the libraries.
  if (sAdjustSwatchLibraries == nullptr || sAdjustSwatchList == nullptr) return false;
  int32_t libraries = 0;
  // A failed count is treated as no libraries, so the search goes straight on to the named
  // colours.
  if (sAdjustSwatchLibraries->CountLibraries(&libraries) != 0) libraries = 0;
  for (int32_t n = 0; n < libraries; ++n) {
    HostSwatchListRef list = nullptr;
    HostSwatchRef swatch = nullptr;
    if (sAdjustSwatchLibraries->GetNthLibrary(n, &list) != 0 ||
        sAdjustSwatchList->GetSwatchByName(list, text.get(), &swatch) != 0 || swatch == nullptr)
      continue;
    // The first library with the swatch decides: if its colour cannot be read the search fails,
    // without trying later libraries.
    return sAdjustSwatchList->GetAIColor(swatch, &color) == 0;
  }
  HostCustomColor definition{};
  if (sAdjustSwatchLibraries->FindNamedColor(text.get(), &definition) != 0) return false;
  if (definition.kind == hostpaint::kCustomFourColor) {
    color.kind = colorkind::kFour;
    color.c.four = {definition.c[0], definition.c[1], definition.c[2], definition.c[3]};
  } else if (definition.kind == hostpaint::kCustomThreeColor) {
    color.kind = colorkind::kThree;
    color.c.three = {definition.c[0], definition.c[1], definition.c[2]};
  }
  // A definition of another kind leaves color at kNone while the result is still true, so callers
  // must test the kind as well, as resolveSpotReference does.
  return true;
}

// Serves records that carry a custom colour's name but no handle yet. It should run before
// createCustomColor, which does not look the name up itself.
void AdjustmentColorRecord::resolveSpotReference() {
  if ((flags & colorflag::kNamedCustom) == 0 || customColor != nullptr || name[0] == 0) return;
  HostColor found{colorkind::kNone, {}};
  if (!findCustomColorByName(name, found)) return;
  // A custom colour of the document replaces colour, flags and handle. A process colour from a
  // library replaces the components alone; the handle stays null, so createCustomColor can still
  // make the custom colour from them.
  if (found.kind == colorkind::kCustom && found.c.custom.color != nullptr)
    customColorToAdjustmentColorRecord(*this, found.c.custom.color);
  else if (found.kind == colorkind::kFour || found.kind == colorkind::kThree) color = found;
}

void AdjustmentColorRecord::createCustomColor() {
  if ((flags & colorflag::kNamedCustom) == 0 || customColor != nullptr || name[0] == 0 ||
      color.kind == colorkind::kNone || sAICustomColor == nullptr)
    return;
  HostCustomColor d{};
  const std::array<double, 4> v = componentsOf(color);
  if (color.kind == colorkind::kFour) {
    d.kind = hostpaint::kCustomFourColor;
    std::copy(v.begin(), v.end(), d.c);
  } else {
    d.kind = hostpaint::kCustomThreeColor;
    std::copy(v.begin(), v.begin() + 3, d.c);
  }
  // The reverse of the flag mapping in customColorToAdjustmentColorRecord, so a colour made here
  // reads back with the same marks.
  if (flags & colorflag::kSpot) d.flags |= hostpaint::kSpotColor;
  if (flags & colorflag::kRegistration) d.flags |= hostpaint::kRegistrationColor;
  pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
  HostCustomColorHandle made = nullptr;
  // On failure the handle stays null and the record still qualifies for another attempt.
  if (sAICustomColor->NewCustomColor(&d, text.get(), &made) == 0 && made != nullptr)
    customColor = made;
}

// Applies the tint in the definition's own components first, then converts if the document uses
// the other model.
bool tintColorToProcess(const HostCustomColor& definition, double tint, HostColor& color,
                        DocumentColorModel model) {
  // A tint of 0 keeps the full colour and 1 removes it entirely.
  const double s = 1.0 - tint;
  int32_t convertTo = hostcolor::kNone;
  if (definition.kind == hostpaint::kCustomFourColor) {
    color.kind = colorkind::kFour;
    // Four-component values shrink towards 0: cyan 0.8 at tint 0.25 becomes 0.6.
    color.c.four = {definition.c[0] * s, definition.c[1] * s, definition.c[2] * s,
                    definition.c[3] * s};
    if (model == DocumentColorModel::Rgb) convertTo = hostcolor::kRGB;
  } else if (definition.kind == hostpaint::kCustomThreeColor) {
    color.kind = colorkind::kThree;
    // Three-component values run towards 1, which is white, so the distance from 1 is scaled: 0.2
    // at tint 0.25 becomes 1 - 0.8 * 0.75 = 0.4.
    color.c.three = {1 - (1 - definition.c[0]) * s, 1 - (1 - definition.c[1]) * s,
                     1 - (1 - definition.c[2]) * s};
    if (model == DocumentColorModel::Cmyk) convertTo = hostcolor::kCMYK;
  } else {
    // Lab and other definitions are refused before color is touched.
    return false;
  }
  if (convertTo == hostcolor::kNone) return true;
  const std::array<double, 4> in = componentsOf(color);
  std::array<double, 4> out{};
  // If the conversion fails, color keeps the tinted value in the definition's own kind, so callers
  // must heed the result.
  if (convertSampleColor(qxmaker::conversionSpaceOf(color.kind), in.data(), convertTo, out.data(),
                         hostcolor::kPurposeExport) != 0)
    return false;
  // The kind changes before the components are stored, since setComponents goes by it.
  color.kind = convertTo == hostcolor::kRGB ? colorkind::kThree : colorkind::kFour;
  setComponents(color, out);
  return true;
}

}  // namespace qxadjust
