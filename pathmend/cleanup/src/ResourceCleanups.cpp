// Unused graphic styles and symbols.
#include "pathmend/cleanup/ResourceCleanups.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

// Null until it is set from elsewhere; while it is null, removeUnusedSwatches leaves the swatch
// groups alone.
const HostSwatchGroupSuite* sAISwatchGroup = nullptr;

namespace {

constexpr const char* kStippleEffect = "BRVGSymbolStipple";
constexpr std::u16string_view kVariant = u"_var_";

// Copies the characters into a string of its own, so the result outlives the host string that the
// caller then disposes of. A null string, a failed read or no text gives an empty result.
std::u16string textOf(HostUnicodeString s) {
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (s == nullptr || sAIUnicodeString->GetUTF16(s, &text, &length) != 0 || text == nullptr ||
      length <= 0)
    return {};
  return {text, static_cast<size_t>(length)};
}

std::u16string symbolName(HostPatternHandle symbol) {
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", 0, &s) != 0) return {};
  std::u16string out;
  if (qxartkit::sAISymbol->GetSymbolName(symbol, s) == 0) out = textOf(s);
  sAIUnicodeString->Dispose(s);
  return out;
}

void appendOnce(std::vector<std::u16string>& names, const std::u16string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// A variant's name: longer than five units, "_var_" exactly once, not at its start, right
// after the base name.
bool isVariantOf(const std::u16string& name, const std::u16string& base) {
  if (name.size() <= 5) return false;
  const size_t at = name.find(kVariant);
  // The second search starts one unit after the first hit, so overlapping hits count:
  // "Leaf_var_var_" has one at 4 and one at 8 and is refused, while "Leaf_var_2" passes for the
  // base "Leaf", whose length is 4.
  if (at == std::u16string::npos || at == 0 || name.find(kVariant, at + 1) != std::u16string::npos)
    return false;
  return at == base.size() && name.compare(0, base.size(), base) == 0;
}

// A snapshot of the handles, so that deleting a symbol later cannot shift the entries still to be
// visited. A symbol the host fails to give is left out, and a missing suite gives an empty list.
std::vector<HostPatternHandle> listedSymbols() {
  std::vector<HostPatternHandle> out;
  int32_t n = 0;
  if (qxartkit::sAISymbol == nullptr || qxartkit::sAISymbol->CountSymbols(&n) != 0) return out;
  for (int32_t i = 0; i < n; ++i) {
    HostPatternHandle s = nullptr;
    if (qxartkit::sAISymbol->GetNthSymbol(i, &s) == 0 && s != nullptr) out.push_back(s);
  }
  return out;
}

void stippleNamesOf(HostParserLiveEffect entry, std::vector<std::u16string>& names) {
  if (!qxshared::effectNamed(entry, kStippleEffect)) return;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || params == nullptr) return;
  const HostDictKey nameKey = sAIDictionary->Key("symbolname");
  if (sAIDictionary->IsKnown(params, nameKey) != 0) {
    HostUnicodeString s = nullptr;
    if (sAIUnicodeString->NewFromUTF8("", 0, &s) == 0) {
      if (sAIDictionary->GetUnicodeStringEntry(params, nameKey, s) == 0) {
        const std::u16string base = textOf(s);
        // Tested before the push, since afterwards the base would always be found. A base already
        // listed skips the walk over the document's symbols.
        const bool fresh = std::find(names.begin(), names.end(), base) == names.end();
        if (fresh) names.push_back(base);
        HostBool variants = 0;
        if (fresh &&
            sAIDictionary->GetBooleanEntry(params, sAIDictionary->Key("includevariants"),
                                           &variants) == 0 &&
            variants != 0)
          for (HostPatternHandle symbol : listedSymbols()) {
            const std::u16string name = symbolName(symbol);
            if (isVariantOf(name, base)) appendOnce(names, name);
          }
      }
      sAIUnicodeString->Dispose(s);
    }
  }
  // Nothing returns between taking the parameters and this release, so a return added above would
  // have to release them too.
  sAICountedObject->Release(params);
}

// Every colour the art paints with (a group's, its members'), read without changing it.
void collectPaintedColors(HostArtHandle art, std::vector<HostColor>& colors) {
  const auto visit = [](HostColor* color, void* data, HostErr*, HostBool* altered) {
    if (color != nullptr && color->kind != colorkind::kNone)
      static_cast<std::vector<HostColor>*>(data)->push_back(*color);
    *altered = 0;
  };
  HostBool modified = 0;
  // The visitor must capture nothing, as only such a lambda converts to a plain function pointer;
  // the colour list reaches it through the data argument. Colours are appended, so a caller that
  // wants one object's colours alone clears the list first.
  const HostAdjustColorProc proc = visit;
  sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(proc), &colors,
                                     hostvisit::kColors | hostvisit::kReadOnly, &modified);
}

bool anyEqual(const std::vector<HostColor>& colors, const HostColor& c) {
  return std::any_of(colors.begin(), colors.end(),
                     [&c](const HostColor& u) { return colorsEqual(u, c); });
}

// The colours the art paints with, looked up by a key that is equal exactly when
// `colorsEqual` holds (a custom colour by its handle in any tint, other kinds by their
// values; -0 as 0), so that asking for each swatch takes no walk over every painted colour.
// A colour holding a NaN equals nothing and is not kept.
class PaintedColors {
 public:
  void add(const HostColor& c) {
    std::string k;
    if (key(c, k)) keys_.insert(std::move(k));
  }
  bool has(const HostColor& c) const {
    std::string k;
    return key(c, k) && keys_.count(k) != 0;
  }

 private:
  // Writes the kind, then just the bytes that matter for it, so leftover bytes in the colour
  // cannot make equal colours differ. The kind in front keeps a pattern handle from matching a
  // gradient handle with the same bits. On false the colour has no key, and the partly written
  // string is not to be used.
  static bool key(const HostColor& c, std::string& out) {
    const auto put = [&out](const void* bytes, size_t n) {
      out.append(static_cast<const char*>(bytes), n);
    };
    const auto real = [&put](double v) {
      if (std::isnan(v)) return false;
      // Minus zero compares equal to zero but has different bytes, so it is rewritten before the
      // bytes are taken.
      if (v == 0) v = 0;
      put(&v, sizeof v);
      return true;
    };
    out.clear();
    put(&c.kind, sizeof c.kind);
    switch (c.kind) {
      case colorkind::kGray: return real(c.c.gray);
      case colorkind::kFour:
        return real(c.c.four.cyan) && real(c.c.four.magenta) && real(c.c.four.yellow) &&
               real(c.c.four.black);
      case colorkind::kThree:
        return real(c.c.three.red) && real(c.c.three.green) && real(c.c.three.blue);
      case colorkind::kPattern: put(&c.c.pattern.pattern, sizeof c.c.pattern.pattern); return true;
      case colorkind::kGradient:
        put(&c.c.gradient.gradient, sizeof c.c.gradient.gradient);
        return true;
      case colorkind::kCustom: put(&c.c.custom.color, sizeof c.c.custom.color); return true;
      case colorkind::kNone: return true;
      default: return false;  // equals nothing
    }
  }
  std::unordered_set<std::string> keys_;
};

// The colour is painted, or is a stop of a gradient that fills or strokes.
bool colorUsed(const PaintedColors& painted, const std::vector<HostArtHandle>& gradientArt,
               const HostColor& c) {
  // The hashed lookup answers first; only a colour that misses it costs a walk over the art
  // painted with gradients.
  if (painted.has(c)) return true;
  return std::any_of(gradientArt.begin(), gradientArt.end(), [&c](HostArtHandle a) {
    return artGradientUsesColor(a, c) || collectUsedColors(a, c);
  });
}

// The document's registration colour, known by its flag: asking the host for it would make
// one in a document that has none, and a count changes nothing.
bool isRegistrationColor(const HostColor& c) {
  if (c.kind != colorkind::kCustom || sAICustomColor == nullptr) return false;
  HostCustomColor value{};
  return sAICustomColor->GetCustomColor(c.c.custom.color, &value) == 0 &&
         (value.flags & hostpaint::kRegistrationColor) != 0;
}

}  // namespace

// removeUnusedSymbols clears this list and then fills it with the symbols it deletes. The style
// and swatch removals hand it to collectUsageArt, so they have to run after the symbols for those
// deletions to be known to them. A count leaves the list empty.
std::vector<HostPatternHandle>& removedSymbolsOfRun() {
  static std::vector<HostPatternHandle> removed;
  return removed;
}

int32_t removeUnusedGraphicStyles(bool countOnly) {
  std::vector<HostArtHandle> usage;
  collectUsageArt(usage, removedSymbolsOfRun());
  int32_t named = 0;
  if (sAIArtStyle->CountNamedArtStyles(&named) != 0 || named <= 0) return 0;
  HostArtStyleHandle standard = nullptr;
  sAIArtStyle->GetDefaultArtStyle(&standard);
  // The styles in use, read once: the host hands out one handle per style value.
  std::vector<HostArtStyleHandle> used;
  for (HostArtHandle art : usage) {
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(art, &style) == 0 && style != nullptr) used.push_back(style);
  }
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  int32_t count = 0;
  // Goes from the last index down, since removing a style moves only those after it: with five
  // styles, removing index 3 leaves 2, 1 and 0 where they were.
  for (int32_t i = named - 1; i >= 0; --i) {
    HostArtStyleHandle style = nullptr;
    // The default style stays even when nothing uses it. If it could not be read, the null in its
    // place matches no style here, as null handles are passed over first.
    if (sAIArtStyle->GetNthNamedArtStyle(i, &style) != 0 || style == nullptr || style == standard)
      continue;
    if (std::binary_search(used.begin(), used.end(), style)) continue;
    // A style the host keeps was not removed.
    if (countOnly || sAIArtStyle->RemoveNamedArtStyle(style) == 0) ++count;
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unused Graphic Styles");
  return count;
}

int32_t removeUnusedSwatches(bool countOnly) {
  if (sAISwatchList == nullptr || sAIPathStyle == nullptr) return 0;
  std::vector<HostArtHandle> usage;
  collectUsageArt(usage, removedSymbolsOfRun());
  // One pass over the art: what it paints with, and which art paints with a gradient.
  PaintedColors painted;
  std::vector<HostArtHandle> gradientArt;
  std::vector<HostColor> colors;
  for (HostArtHandle art : usage) {
    const int16_t type = pluginbase::artType(art);
    if (type != hostart::kPath && type != hostart::kCompoundPath) continue;
    colors.clear();
    collectPaintedColors(art, colors);
    for (const HostColor& c : colors) painted.add(c);
    if (std::any_of(colors.begin(), colors.end(),
                    [](const HostColor& c) { return c.kind == colorkind::kGradient; }))
      gradientArt.push_back(art);
  }
  HostSwatchListRef list = nullptr;
  int32_t n = 0;
  if (sAISwatchList->GetSwatchList(nullptr, &list) != 0 || list == nullptr ||
      sAISwatchList->CountSwatches(list, &n) != 0)
    return 0;
  std::vector<int32_t> used, unused;  // descending indices
  // A negative count would become a huge size in the cast, so it is held at zero first; the loop
  // below then does nothing.
  std::vector<HostColor> colorOf(static_cast<size_t>((std::max)(n, 0)));
  for (int32_t i = n - 1; i >= 0; --i) {
    HostSwatchRef swatch = nullptr;
    HostColor& c = colorOf[static_cast<size_t>(i)];
    // A swatch that cannot be read, one without a colour and the registration colour go into
    // neither list, so they are not removed. The colours that are read stay in colorOf for the
    // pattern step.
    if (sAISwatchList->GetNthSwatch(list, i, &swatch) != 0 || swatch == nullptr ||
        sAISwatchList->GetAIColor(swatch, &c) != 0 || c.kind == colorkind::kNone ||
        isRegistrationColor(c))
      continue;
    (colorUsed(painted, gradientArt, c) ? used : unused).push_back(i);
  }
  // The colours inside the patterns that used swatches paint with.
  std::vector<HostColor> inPatterns;
  // Art painted with a pattern does not report the colours inside it, so a swatch can look unused
  // while a used pattern depends on its colour. With either list empty there is no pattern to read
  // or no swatch to spare, and the step is skipped.
  if (!used.empty() && !unused.empty() && sAIPattern != nullptr)
    for (int32_t i : used) {
      const HostColor& c = colorOf[static_cast<size_t>(i)];
      HostArtHandle art = nullptr;
      if (c.kind == colorkind::kPattern &&
          sAIPattern->GetPatternArt(c.c.pattern.pattern, &art) == 0 && art != nullptr)
        collectPaintedColors(art, inPatterns);
    }
  int32_t count = 0;
  // The descending order matters here: with 3 and 1 to go, removing 3 first leaves 1 valid,
  // whereas removing 1 first would turn 3 into 2.
  for (int32_t i : unused) {
    if (anyEqual(inPatterns, colorOf[static_cast<size_t>(i)])) continue;
    if (countOnly || sAISwatchList->RemoveNthSwatch(list, i) == 0) ++count;
  }
  // Groups that hold no swatch any more go, from the last; their swatches stay.
  int32_t groups = 0;
  // A count skips this step. The groups are walked from the end because removing one shifts those
  // after it, and a group whose swatches cannot be counted is kept.
  if (!countOnly && sAISwatchGroup != nullptr &&
      sAISwatchGroup->CountSwatchGroups(list, &groups) == 0)
    for (int32_t g = groups - 1; g >= 0; --g) {
      HostSwatchGroupRef group = nullptr;
      int32_t held = 0;
      if (sAISwatchGroup->GetNthSwatchGroup(list, g, &group) == 0 && group != nullptr &&
          sAISwatchGroup->CountSwatches(group, &held) == 0 && held == 0)
        sAISwatchGroup->RemoveSwatchGroup(list, group, 0);
    }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unused Swatches");
  return count;
}

void stippleSymbolsOf(const qxshared::ParsedStyle& style, std::vector<std::u16string>& names) {
  if (!style.parseable() || !style.hasEffects()) return;
  const HostStyleParser parser = style.parser();
  // Effects sit in three places: before the paint fields, within a single paint field, and after
  // them. All are gathered, since a stipple in any of them keeps its symbol.
  std::vector<HostParserLiveEffect> effects;
  for (int32_t i = 0; i < sAIArtStyleParser->CountPreEffects(parser); ++i) {
    HostParserLiveEffect e = nullptr;
    if (sAIArtStyleParser->GetNthPreEffect(parser, i, &e) == 0 && e != nullptr)
      effects.push_back(e);
  }
  for (int32_t f = 0; f < sAIArtStyleParser->CountPaintFields(parser); ++f) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, f, &field) != 0 || field == nullptr) continue;
    for (int32_t i = 0; i < sAIArtStyleParser->CountEffectsOfPaintField(field); ++i) {
      HostParserLiveEffect e = nullptr;
      if (sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &e) == 0 && e != nullptr)
        effects.push_back(e);
    }
  }
  for (int32_t i = 0; i < sAIArtStyleParser->CountPostEffects(parser); ++i) {
    HostParserLiveEffect e = nullptr;
    if (sAIArtStyleParser->GetNthPostEffect(parser, i, &e) == 0 && e != nullptr)
      effects.push_back(e);
  }
  for (HostParserLiveEffect e : effects) stippleNamesOf(e, names);
}

void collectSymbolStippleSymbols(HostArtHandle art, std::vector<std::u16string>& names) {
  HostArtStyleHandle handle = nullptr;
  if (art == nullptr || sAIArtStyle == nullptr || sAIArtStyleParser == nullptr ||
      pluginbase::artStyleQuery(art, handle) != 0 || handle == nullptr) {
    // Without a style handle there is nothing to file the result under, so the art is parsed
    // directly each time.
    stippleSymbolsOf(qxshared::ParsedStyle(art, qxshared::ParsedStyle::Of::ArtOnly), names);
    return;
  }
  // Asked once per style while a checkup's reuse lives.
  const std::vector<std::u16string> found =
      keptPerStyle<std::vector<std::u16string>>("stipple symbols of style", handle, [&] {
        // Starts empty rather than with the caller's names: stippleNamesOf skips names it already
        // finds, so a result built on that list would hold only what was new at this art and be
        // incomplete for the next art with the same style.
        std::vector<std::u16string> of;
        stippleSymbolsOf(qxshared::ParsedStyle(art, handle), of);
        return of;
      });
  names.insert(names.end(), found.begin(), found.end());
}

int32_t removeUnusedSymbols(bool countOnly) {
  if (qxartkit::sAISymbol == nullptr) return 0;
  std::vector<HostPatternHandle>& removed = removedSymbolsOfRun();
  removed.clear();
  // Instances in the document's art and in every symbol's definition.
  std::vector<HostArtHandle> usage;
  collectUsageArt(usage, removed);
  std::vector<HostPatternHandle> used;
  std::vector<std::u16string> stippled;
  // Instances point to their symbol by handle, while stipple effects know it by name, so the two
  // kinds of use are gathered apart.
  for (HostArtHandle art : usage) {
    HostPatternHandle symbol = nullptr;
    if (pluginbase::artType(art) == hostart::kSymbol &&
        qxartkit::sAISymbol->GetSymbolOfInstance(art, &symbol) == 0 && symbol != nullptr)
      used.push_back(symbol);
  }
  HostArtSet all = nullptr;
  size_t n = 0;
  pluginbase::collectMatchingArt(all, n, {{hostart::kAny, 0, 0}});
  pluginbase::AncestorAttributeLookup hiddenOrLocked(hostart::kHidden | hostart::kLocked);
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(all, i, &art) != 0 || art == nullptr) continue;
    // Art that the lookup reports as hidden or locked adds no stipple names; the instances
    // gathered above are not affected.
    if (hiddenOrLocked(art)) continue;
    collectSymbolStippleSymbols(art, stippled);
  }
  if (all != nullptr) sAIArtSet->DisposeArtSet(&all);
  const std::vector<HostPatternHandle> symbols = listedSymbols();
  // Looked up by a hash: a scan for every symbol would grow with symbols times instances.
  const std::unordered_set<HostPatternHandle> usedSet(used.begin(), used.end());
  const std::unordered_set<std::u16string> stippledSet(stippled.begin(), stippled.end());
  int32_t count = 0;
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
    // Either kind of use keeps the symbol; its name is fetched only when the handle is not among
    // the instances.
    if (usedSet.contains(*it) || stippledSet.contains(symbolName(*it))) continue;
    if (countOnly) {
      ++count;
    } else if (qxartkit::sAISymbol->DeleteSymbol(*it) == 0) {
      ++count;
      // Recorded only once the host has deleted the symbol, so a symbol it refuses to delete still
      // counts as present for the later removals.
      removed.push_back(*it);
    }
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unused Symbols");
  return count;
}

}  // namespace pathmend
