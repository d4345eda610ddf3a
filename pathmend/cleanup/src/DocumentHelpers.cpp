// Fonts by full name.
#include "pathmend/cleanup/DocumentHelpers.h"

#include "plugin_base/ProductSuites.h"

namespace pathmend {

// Finds a font by its full name, walking the host's fonts in order and reading each name through a
// short-lived host string. findFontByName checks this suite pointer before anything else, and
// fullNameOf relies on that check.
const HostFontSuite* sAIFont = nullptr;

// The font's full name; empty when the host cannot give it.
std::u16string fullNameOf(HostFontKey font) {
  std::u16string out;
  HostUnicodeString name = nullptr;
  if (sAIUnicodeString == nullptr || sAIUnicodeString->NewFromUTF8("", 0, &name) != 0) return out;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIFont->GetFullFontName(font, name) == 0 &&
      sAIUnicodeString->GetUTF16(name, &text, &length) == 0 && text != nullptr && length > 0)
    out.assign(text, static_cast<size_t>(length));
  sAIUnicodeString->Dispose(name);
  return out;
}

HostFontKey findFontByName(const std::u16string& name) {
  HostFontKey result = nullptr;
  if (sAIFont == nullptr) return result;
  // Whatever this call yields is the fallback, returned when no usable font has the name.
  static_cast<void>(sAIFont->FindFont("", &result));
  int32_t count = 0;
  if (sAIFont->CountFonts(&count) != 0) return result;
  for (int32_t i = 0; i < count; ++i) {
    HostFontKey font = nullptr;
    if (sAIFont->GetNthFont(i, &font) != 0 || fullNameOf(font) != name) continue;
    HostBool missing = 1;
    if (sAIFont->IsFontMissing(font, &missing) == 0 && missing == 0) result = font;
    // The first font with the name ends the search, even one reported missing; the fallback then
    // stands.
    break;
  }
  return result;
}

}  // namespace pathmend
