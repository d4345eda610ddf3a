/*
 * Finds the targeted art, reduces it to the objects whose style matters and reads their focus
 * gradients into the state. collectSelectedGradientArt gets the art from the host, collectTargets
 * breaks it down into state.targets, and focusGradient then decides which targets go into
 * state.gradientArt. The first fill and first stroke gradient become the two models, and a
 * different handle met later only sets the mixed flag. Listed guards against double entries and
 * relies on its callers to append to the list whatever it accepts.
 */
#include "tracewise/gradient_foundry/SelectionScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "host/PaintRecords.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "plugin_base/ArtQueries.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise {

namespace {

using HandleSet = std::unordered_set<HostArtHandle>;

// What has been listed already: a hash set, or (the plain form, kept for the benchmark)
// a scan of the list itself.
class Listed {
 public:
  // Art already in the list is taken into the set, so a list that is not empty on entry still gets
  // no second entry through add. Only a reference is kept, so the list must outlive this object.
  Listed(const std::vector<HostArtHandle>& list, bool scan) : list_(list), scan_(scan) {
    if (!scan_) set_.insert(list.begin(), list.end());
  }
  // True when `art` was not listed (the caller lists it then).
  bool add(HostArtHandle art) {
    // The scan sees only what the caller has really appended, so a handle accepted here must be
    // pushed before the next query.
    if (scan_) return std::find(list_.begin(), list_.end(), art) == list_.end();
    return set_.insert(art).second;
  }
  // The caller listed `art` without asking.
  void note(HostArtHandle art) {
    if (!scan_) set_.insert(art);
  }

 private:
  const std::vector<HostArtHandle>& list_;
  bool scan_;
  HandleSet set_;
};

const HostPluginGroupSuite* pluginGroupSuite() {
  return static_cast<const HostPluginGroupSuite*>(gHeldSuites[kPluginGroupSlot]);
}

// Descendants without children, in tree order.
void collectChildlessArt(HostArtHandle art, std::vector<HostArtHandle>& out) {
  for (HostArtHandle child : pluginbase::artChildren(art)) {
    if (pluginbase::artFirstChild(child) == nullptr) out.push_back(child);
    else collectChildlessArt(child, out);
  }
}

void appendOnce(HostArtHandle art, std::vector<HostArtHandle>& list, Listed& listed) {
  if (listed.add(art)) list.push_back(art);
}

// Compound shapes, painted groups and plain art are listed as they are; other groups are replaced
// by what they contain, and a path inside a compound path by the compound path.
void collectTargets(HostArtHandle art, std::vector<HostArtHandle>& list, Listed& listed) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPluginGroup) {
    const HostPluginGroupSuite* groups = pluginGroupSuite();
    const char* name = nullptr;
    const bool compoundShape = groups != nullptr && groups->GetPluginArtName(art, &name) == 0 &&
                               name != nullptr && std::strcmp(name, "Pathfinder Suite") == 0;
    if (!compoundShape) {
      // Other plugin groups are not listed themselves: the search goes on in their edit art.
      // Without the suite or edit art they add nothing.
      HostArtHandle edit = nullptr;
      if (groups != nullptr && groups->GetPluginArtEditArt(art, &edit) == 0 && edit != nullptr)
        collectTargets(edit, list, listed);
      return;
    }
  } else if (type == hostart::kGroup) {
    std::vector<HostArtHandle> leaves;
    collectChildlessArt(art, leaves);
    bool painted = artStyleHasPaint(art);
    // A group counts as painted if it or a childless group inside it has paint. It is then listed
    // as one target and its contents are not visited.
    for (size_t i = 0; !painted && i < leaves.size(); ++i)
      painted = pluginbase::isGroup(leaves[i]) && artStyleHasPaint(leaves[i]);
    if (painted) {
      list.push_back(art);
      listed.note(art);
      return;
    }
    for (HostArtHandle leaf : leaves) collectTargets(leaf, list, listed);
    return;
  } else if (pluginbase::isPathInCompound(art)) {
    HostArtHandle compound = pluginbase::artParent(art);
    while (compound != nullptr && !pluginbase::isCompoundPath(compound))
      compound = pluginbase::artParent(compound);
    // Several paths of one compound path lead to the same parent, so this is where duplicates
    // arise and the check is needed.
    if (compound != nullptr) appendOnce(compound, list, listed);
    return;
  }
  list.push_back(art);
  // Pushed without a check, but noted so that a later add finds it.
  listed.note(art);
}

// The focus fill's or stroke's gradient, or null.
HostGradientHandle focusGradient(const qxshared::ParsedStyle& parsed, bool stroke) {
  HostParserPaintField field = nullptr;
  const HostErr err = stroke ? sAIArtStyleParser->GetFocusStroke(parsed.parser(), &field)
                             : sAIArtStyleParser->GetFocusFill(parsed.parser(), &field);
  if (err != 0 || field == nullptr) return nullptr;
  HostArtStylePaintData data{};
  const double largest = std::numeric_limits<double>::max();
  for (double& v : data.fill) v = largest;
  for (double& v : data.stroke) v = largest;
  HostColor colour{};
  if (stroke) {
    HostStrokeStyle s{};
    if (!sAIArtStyleParser->IsStroke(field) || sAIArtStyleParser->GetStroke(field, &s, &data) != 0)
      return nullptr;
    colour = s.color;
  } else {
    HostFillStyle f{};
    if (!sAIArtStyleParser->IsFill(field) || sAIArtStyleParser->GetFill(field, &f, &data) != 0)
      return nullptr;
    colour = f.color;
  }
  // A solid colour or any other kind of paint gives null, just like a missing field.
  return colour.kind == colorkind::kGradient ? colour.c.gradient.gradient : nullptr;
}

}  // namespace

// A missing, infinite or NaN value gives 45; others are held to -360 to 360, so 400 becomes 360.
double readAngleChange(bool stored, double value) {
  if (!stored || !std::isfinite(value)) return 45;
  return std::fmin(360.0, std::fmax(-360.0, value));
}

void collectGradientTargets(HostArtHandle art, std::vector<HostArtHandle>& list) {
  Listed listed(list, false);
  collectTargets(art, list, listed);
}

void clearGradientSwatchImage(GradientSwatchImage& image) {
  image.pixels.fill(0);
  constexpr int w = GradientSwatchImage::kWidth, h = GradientSwatchImage::kHeight;
  auto frame = [&](int x, int y) {
    uint8_t* p = &image.pixels[static_cast<size_t>(y) * GradientSwatchImage::kRowBytes + x * 4];
    // The border differs from the zeroed inside only in its fourth byte.
    p[0] = p[1] = p[2] = 0;
    p[3] = 0x4C;
  };
  for (int x = 0; x < w; ++x) {
    frame(x, 0);
    frame(x, h - 1);
  }
  // The corners belong to the rows already drawn, so the sides skip the first and last row.
  for (int y = 1; y < h - 1; ++y) {
    frame(0, y);
    frame(w - 1, y);
  }
}

void collectSelectedGradientArt(RampwrightState& state) {
  collectSelectedGradientArt(state, false);
}

void collectSelectedGradientArt(RampwrightState& state, bool listScans) {
  HostArtSet set = nullptr;
  size_t count = 0;
  if (sAIArtSet != nullptr && sAIArtSet->NewArtSet(&set) == 0) {
    const HostMatchingArtSpec spec{hostart::kAny, hostart::kTargeted, hostart::kTargeted};
    // On failure the count goes back to 0, so the state is still emptied below and the set is
    // still disposed of.
    if (sAIArtSet->MatchingArtSet(&spec, 1, set) != 0 || sAIArtSet->CountArtSet(set, &count) != 0)
      count = 0;
  }
  state.fillGradientsMixed = false;
  state.strokeGradientsMixed = false;
  state.fillGradient.stops.clear();
  state.strokeGradient.stops.clear();
  clearGradientSwatchImage(state.fillSwatchImage);
  clearGradientSwatchImage(state.strokeSwatchImage);
  state.targets.clear();
  state.gradientArt.clear();

  Listed listed(state.targets, listScans);
  // A count above 0 implies that the suite was there, so the loop needs no test of its own.
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr)
      collectTargets(art, state.targets, listed);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);

  HostGradientHandle firstFill = nullptr, firstStroke = nullptr;
  if (!state.targets.empty() && sAIArtStyleParser != nullptr) {
    Listed withGradient(state.gradientArt, listScans);
    for (HostArtHandle target : state.targets) {
      qxshared::ParsedStyle parsed(target, qxshared::ParsedStyle::Of::ArtOnly);
      // Art whose style cannot be parsed stays in targets but takes no part in the gradients.
      if (!parsed.parseable()) continue;
      const HostGradientHandle fill = focusGradient(parsed, false);
      const HostGradientHandle stroke = focusGradient(parsed, true);
      // The same object can stand in targets twice, since plain art is added there unchecked; here
      // it is listed once.
      if ((fill != nullptr || stroke != nullptr) && withGradient.add(target))
        state.gradientArt.push_back(target);
      if (fill != nullptr) {
        // Handles are compared, not contents: two gradients with equal stops but different handles
        // count as mixed.
        if (firstFill == nullptr) firstFill = fill;
        else if (fill != firstFill) state.fillGradientsMixed = true;
      }
      if (stroke != nullptr) {
        if (firstStroke == nullptr) firstStroke = stroke;
        else if (stroke != firstStroke) state.strokeGradientsMixed = true;
      }
    }
  }
  // Both models are reset first, so a selection without a gradient leaves no old values behind.
  state.fillGradient = GradientModel();
  state.strokeGradient = GradientModel();
  if (firstFill != nullptr) readFromGradient(state.fillGradient, firstFill);
  if (firstStroke != nullptr) readFromGradient(state.strokeGradient, firstStroke);
}

}  // namespace tracewise
