/*
 * Saves gradient models as named swatches in the document, either directly or through a dialog
 * that previews a ramp built from selected art. Both routes collect the names in use, ask for a
 * name, ask again if an equal gradient swatch exists, and then hand over to createGradientSwatch,
 * which makes the gradient, its custom colours and the swatch. Nothing is created in the document
 * before the questions are answered. Duplicates are found by reading the host's gradients back
 * into models and comparing those, with a hashed index for testing against a list of models.
 */
#include "tracewise/gradients/GradientSwatchSave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/gradients/PocketImages.h"

namespace tracewise {

namespace {

// Copies the text into a string of its own; a null handle or a failed call gives an empty one.
std::u16string textOf(HostUnicodeString s) {
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (!s || sAIUnicodeString->GetUTF16(s, &text, &length) != 0 || !text) return {};
  return std::u16string(text, static_cast<size_t>(length));
}

std::u16string gradientName(HostGradientHandle g) {
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("");
  if (sAIGradient->GetGradientName(g, name.get()) != 0) return {};
  return textOf(name.get());
}

// The gradient of each gradient swatch of the document's list, in list order.
std::vector<HostGradientHandle> swatchGradients(const SwatchSuites& suites) {
  std::vector<HostGradientHandle> out;
  HostSwatchListRef list = nullptr;
  int32_t count = 0;
  if (suites.list->GetSwatchList(nullptr, &list) != 0 ||
      suites.list->CountSwatches(list, &count) != 0)
    return out;
  for (int32_t i = 0; i < count; ++i) {
    HostSwatchRef s = nullptr;
    HostColor c{};
    if (suites.list->GetNthSwatch(list, i, &s) == 0 && s && suites.list->GetAIColor(s, &c) == 0 &&
        c.kind == colorkind::kGradient && c.c.gradient.gradient)
      out.push_back(c.c.gradient.gradient);
  }
  return out;
}

bool sameLabel(const ColorRecord& a, const ColorRecord& b) {
  return std::memcmp(a.label, b.label, sizeof a.label) == 0;
}

constexpr uint64_t kNamedOnly = 1;  // a custom colour known by name, not linked yet

}  // namespace

// Stops at the first match in list order and sets name only then; a false result leaves it
// untouched.
bool findDuplicateGradientSwatch(const SwatchSuites& suites, const GradientModel& model,
                                 std::u16string& name) {
  for (HostGradientHandle g : swatchGradients(suites)) {
    GradientModel existing;
    readFromGradient(existing, g);
    if (existing.equals(model)) {
      name = gradientName(g);
      return true;
    }
  }
  return false;
}

size_t firstEqualGradient(const std::vector<GradientModel>& models, const GradientModel& model) {
  for (size_t i = 0; i < models.size(); ++i)
    if (models[i].equals(model)) return i;
  return std::string::npos;
}

namespace {

// Folds v into h together with shifted copies of h, so the order of the values matters, as it does
// in the comparison of stops.
void mix(size_t& h, uint64_t v) {
  h ^= std::hash<uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

}  // namespace

// Equal models must hash alike, so only exact or rounded features go in. Positions, midpoints and
// opacities are left out because equals allows a tolerance: 500 and 500.0000000001 count as equal
// but would hash apart. Models that differ only there share a bucket, and find tells them apart.
size_t GradientDuplicateIndex::hashOf(const GradientModel& model) {
  size_t h = 0;
  mix(h, static_cast<uint64_t>(static_cast<uint16_t>(model.type)));
  mix(h, model.stops.size());
  for (const GradientStop& s : model.stops) {
    const ColorRecord& c = s.color;
    if (c.hasCustomColor()) {
      mix(h, 1);
      mix(h, c.customColor);
      continue;
    }
    // Adding 2 keeps kind 0 and upwards clear of the 1 that marks a custom colour above.
    mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.kind)) + 2);
    if (c.kind == colorkind::kThree)
      for (int i = 0; i < 3; ++i)
        mix(h, static_cast<uint64_t>(std::llround(c.component(i) * 255)) & 0xFF);
    else if (c.kind == colorkind::kPattern || c.kind == colorkind::kGradient) mix(h, c.reference());
  }
  return h;
}

GradientDuplicateIndex::GradientDuplicateIndex(std::vector<GradientModel> models)
    : models_(std::move(models)) {
  buckets_.reserve(models_.size());
  // Indices enter each bucket in rising order, so find returns the earliest equal model in it, or
  // npos when there is none.
  for (size_t i = 0; i < models_.size(); ++i) buckets_[hashOf(models_[i])].push_back(i);
}

size_t GradientDuplicateIndex::find(const GradientModel& model) const {
  const auto it = buckets_.find(hashOf(model));
  if (it == buckets_.end()) return std::string::npos;
  for (size_t i : it->second)
    if (models_[i].equals(model)) return i;
  return std::string::npos;
}

// gradients gets the names of all the gradients the host lists, swatchNames those that swatches
// use. Each starts empty and stays so if its count cannot be had.
void collectGradientNames(const SwatchSuites& suites, std::vector<std::u16string>& gradients,
                          std::vector<std::u16string>& swatchNames) {
  gradients.clear();
  swatchNames.clear();
  int32_t count = 0;
  if (sAIGradient->CountGradients(&count) == 0)
    for (int32_t i = 0; i < count; ++i) {
      HostGradientHandle g = nullptr;
      if (sAIGradient->GetNthGradient(i, &g) == 0 && g) gradients.push_back(gradientName(g));
    }
  for (HostGradientHandle g : swatchGradients(suites)) swatchNames.push_back(gradientName(g));
}

// Goes from first to last so that a colour known by name alone can take over an earlier stop's
// record with the same label, which has already been through resolveCustomColor. Its own tint is
// kept: if stops 0 and 2 name one colour at tints 1 and 0.4, they share the colour and still
// differ in tint.
void resolveStopCustomColors(GradientModel& model) {
  for (size_t i = 0; i < model.stops.size(); ++i) {
    ColorRecord& c = model.stops[i].color;
    if (c.customColor == kNamedOnly) {
      for (size_t j = 0; j < i; ++j) {
        const ColorRecord& earlier = model.stops[j].color;
        if (earlier.hasCustomColor() && sameLabel(earlier, c)) {
          const double tint = c.tint;
          c = earlier;
          c.tint = tint;
          break;
        }
      }
    }
    c.resolveCustomColor();
  }
}

namespace {

// The custom colours of the document and the length of its swatch list.
struct DocumentColours {
  std::vector<HostCustomColorHandle> custom;
  int32_t swatches = 0;
};

// A snapshot taken before colours are made and again when they have to be removed; the difference
// between the two is what the save added.
DocumentColours documentColours(const SwatchSuites& suites) {
  DocumentColours d;
  int32_t n = 0;
  if (sAICustomColor != nullptr && sAICustomColor->CountCustomColors(&n) == 0)
    for (int32_t i = 0; i < n; ++i) {
      HostCustomColorHandle c = nullptr;
      if (sAICustomColor->GetNthCustomColor(i, &c) == 0 && c) d.custom.push_back(c);
    }
  HostSwatchListRef list = nullptr;
  if (suites.list != nullptr && suites.list->GetSwatchList(nullptr, &list) == 0)
    suites.list->CountSwatches(list, &d.swatches);
  return d;
}

// Swatches appended after `before` (the made colours' own), then the custom colours that
// were not there.
void removeColoursMadeSince(const SwatchSuites& suites, const DocumentColours& before) {
  // Removal runs from the end so the remaining indices stay valid: with 12 swatches before and 14
  // now, 13 goes and then 12. Custom colours are told apart by handle, so those in the earlier
  // snapshot stay.
  const DocumentColours now = documentColours(suites);
  HostSwatchListRef list = nullptr;
  if (suites.list != nullptr && suites.list->GetSwatchList(nullptr, &list) == 0)
    for (int32_t i = now.swatches - 1; i >= before.swatches; --i)
      suites.list->RemoveNthSwatch(list, i);
  for (HostCustomColorHandle c : now.custom)
    if (std::find(before.custom.begin(), before.custom.end(), c) == before.custom.end())
      sAICustomColor->DeleteCustomColor(c);
}

}  // namespace

// True means the gradient was made and written; swatch may still be null if the host refused the
// swatch itself. False leaves model as it was passed in.
bool createGradientSwatch(const SwatchSuites& suites, GradientModel& model,
                          const std::u16string& name, HostSwatchRef& swatch) {
  swatch = nullptr;
  if (model.stops.size() < 2) return false;
  HostGradientHandle g = nullptr;
  if (sAIGradient->NewGradient(&g) != 0 || !g) return false;
  // Custom colours are made only once the gradient exists; when the gradient still cannot be
  // written, the colours this save made and their swatches go again, so a failed save leaves
  // nothing behind.
  const DocumentColours before = documentColours(suites);
  // Colours are resolved in a copy, so after a failed write the caller's model does not refer to
  // colours that have been deleted again.
  GradientModel resolved = model;
  resolveStopCustomColors(resolved);
  if (!writeToGradient(resolved, g)) {
    sAIGradient->DeleteGradient(g);
    removeColoursMadeSince(suites, before);
    return false;
  }
  model = resolved;
  model.gradient = g;
  {
    pluginbase::HostString text = pluginbase::HostString::fromUTF16(name.c_str());
    sAIGradient->SetGradientName(g, text.get());
  }
  HostColor colour{};
  colour.kind = colorkind::kGradient;
  // The swatch carries the gradient's name: the Swatches panel and the Foundry's source text
  // show the swatch's own name.
  const auto named = [&](HostSwatchRef made) {
    pluginbase::HostString text = pluginbase::HostString::fromUTF16(name.c_str());
    suites.list->SetSwatchName(made, text.get());
    return made;
  };
  colour.c.gradient = {g, {0, 0}, 0, 0, {1, 0, 0, 1, 0, 0}, 0, 0};

  // The first selected group that takes gradient swatches, else the end of the list.
  constexpr int32_t kGradientSwatch = 5;
  if (suites.groups && suites.libraries) {
    const int32_t n = suites.libraries->CountSelectedSwatchGroups();
    // A count of zero or less gives an empty vector instead of a huge size from the cast.
    std::vector<HostSwatchGroupRef> selected(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0 && suites.libraries->GetSelectedSwatchGroups(selected.data(), n) == 0)
      for (HostSwatchGroupRef group : selected) {
        // A group that cannot hold gradients, or whose insertion fails, is passed over for the
        // next. Inserting at count puts the swatch at the end of its group.
        if (!group || !suites.groups->CanContainKind(group, kGradientSwatch)) continue;
        int32_t count = 0;
        HostSwatchRef made = nullptr;
        if (suites.groups->CountSwatches(group, &count) == 0 &&
            suites.groups->InsertNthSwatch(group, &colour, count, &made) == 0 && made) {
          swatch = named(made);
          return true;
        }
      }
  }
  HostSwatchListRef list = nullptr;
  HostSwatchRef made = nullptr;
  if (suites.list->GetSwatchList(nullptr, &list) != 0 ||
      suites.list->InsertNthSwatch(list, -1, &made) != 0 || !made ||
      suites.list->SetAIColor(made, &colour) != 0)
    return true;  // the gradient exists and is named; only its swatch is missing
  swatch = named(made);
  return true;
}

// Returns 1 once the gradient is made and 0 when the user declines or the making fails. A dialog
// callback that is not set counts as declining.
int saveGradientAsSwatch(const SwatchSuites& suites, GradientModel& model, HostSwatchRef& swatch,
                         const SwatchSaveDialogs& dialogs) {
  swatch = nullptr;
  std::vector<std::u16string> gradients, swatchNames;
  collectGradientNames(suites, gradients, swatchNames);
  std::u16string duplicate;
  const bool hasDuplicate = findDuplicateGradientSwatch(suites, model, duplicate);
  std::u16string proposed;
  {
    pluginbase::HostString next = pluginbase::HostString::fromPlatform("");
    if (sAIGradient->NewGradientName(next.get()) == 0) proposed = textOf(next.get());
  }
  std::u16string typed;
  if (!dialogs.askName || dialogs.askName(proposed, gradients, swatchNames, typed) != 1) return 0;
  // Asked after the name, and only when an equal swatch exists; any answer but 1 ends the save
  // with nothing made.
  if (hasDuplicate && (!dialogs.askDuplicate || dialogs.askDuplicate(duplicate) != 1)) return 0;
  return createGradientSwatch(suites, model, typed, swatch) ? 1 : 0;
}

namespace {

// Grey and white cells of 4 pixels, grey first, opaque.
void fillPreviewCheckerboard(std::vector<uint8_t>& image) {
  constexpr int32_t w = ToGradientPreviews::kWidth, h = ToGradientPreviews::kHeight;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t v = ((x / 4 + y / 4) % 2) == 0 ? 203 : 255;
      uint8_t* px = image.data() + (static_cast<size_t>(y) * w + x) * 4;
      px[0] = px[1] = px[2] = v;
      px[3] = 255;
    }
}

// The model the source gives, forward or reversed; linear.
GradientModel buildFromSource(const ToGradientSource& source, bool reverse) {
  GradientModel m;
  // Source 3 places stops by line position, 4 takes ready samples, and anything else spaces the
  // groups evenly. The append functions take the direction themselves, while samples are turned
  // afterwards.
  if (source.source == 3) {
    appendPositionedStops(source.lines, m, reverse);
  } else if (source.source == 4) {
    m = source.sampled;
    if (reverse) m.reverse();
  } else {
    appendEvenlySpacedStops(source.groups, m, reverse);
  }
  m.type = 0;
  // A copied sample may bring a handle along. Without it, hostColorAt works from the stops of this
  // model instead of from that other gradient.
  m.gradient = nullptr;
  return m;
}

}  // namespace

// Returns false on cancel with result unchanged. Once the questions are answered, result gets the
// built model even if the save then fails.
bool runToGradientSwatchDialog(const SwatchSuites& suites, const ToGradientSource& source,
                               GradientModel& result, HostSwatchRef& swatch, bool& reverseOrder,
                               bool& linear, const ToGradientDialogs& dialogs,
                               const std::function<double()>& random) {
  swatch = nullptr;
  std::vector<std::u16string> gradients, swatchNames;
  collectGradientNames(suites, gradients, swatchNames);
  std::u16string proposed;
  {
    pluginbase::HostString next = pluginbase::HostString::fromPlatform("");
    if (sAIGradient->NewGradientName(next.get()) == 0) proposed = textOf(next.get());
  }
  const GradientModel forward = buildFromSource(source, false),
                      backward = buildFromSource(source, true);
  ToGradientPreviews previews;
  previews.transparent = forward.hasTransparentStop();
  // Previews 0 and 1 are the forward and backward ramps with type 0; 2 and 3 are the same pair
  // with type 1.
  const GradientModel* order[4] = {&forward, &backward, &forward, &backward};
  for (int i = 0; i < 4; ++i) {
    GradientModel shown = *order[i];
    shown.type = i < 2 ? 0 : 1;
    std::vector<uint8_t>& image = previews.images[i];
    image.assign(static_cast<size_t>(ToGradientPreviews::kWidth) * ToGradientPreviews::kHeight * 4,
                 0);
    // The checkerboard has to be painted before the gradient is rendered into the same buffer, so
    // that it lies underneath.
    if (previews.transparent) fillPreviewCheckerboard(image);
    renderGradientPreview({image.data(), static_cast<size_t>(ToGradientPreviews::kWidth) * 4,
                           ToGradientPreviews::kWidth, ToGradientPreviews::kHeight},
                          shown, random, true);
  }
  std::u16string typed;
  if (!dialogs.ask ||
      dialogs.ask(proposed, previews, gradients, swatchNames, typed, reverseOrder, linear) != 1)
    return false;
  const GradientModel chosen = reverseOrder ? backward : forward;
  // Starts from what result already holds, so any stops in it come before the chosen ones.
  GradientModel made = result;
  made.stops.insert(made.stops.end(), chosen.stops.begin(), chosen.stops.end());
  made.type = linear ? 0 : 1;
  std::u16string duplicate;
  // The duplicate search waits until after the dialog because direction and type, which decide
  // equality, are chosen there.
  if (findDuplicateGradientSwatch(suites, made, duplicate) &&
      (!dialogs.askDuplicate || dialogs.askDuplicate(duplicate) != 1))
    return false;
  const bool saved = createGradientSwatch(suites, made, typed, swatch);
  result = made;
  return saved;
}

}  // namespace tracewise
