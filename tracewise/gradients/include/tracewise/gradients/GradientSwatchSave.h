// A gradient saved as a new gradient swatch of the current document: the swatch that holds
// an equal gradient already, the stops' custom colours known only by name linked or made,
// and the swatch made (into the first selected swatch group that takes gradients, else at
// the end of the swatch list). The two naming dialogs are the caller's, passed in.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/PaintSuites.h"
#include "tracewise/gradients/GradientModel.h"
#include "tracewise/gradients/GradientSwatches.h"

namespace tracewise {

// The host's swatch suites these routines use (the group and library suites are held by
// the shell and handed in).
struct SwatchSuites {
  const HostSwatchListSuite* list = nullptr;
  const HostSwatchGroupSuite* groups = nullptr;
  const HostSwatchLibrariesSuite* libraries = nullptr;
};

// The gradient name of the first gradient swatch whose gradient equals the model; false
// when none does.
bool findDuplicateGradientSwatch(const SwatchSuites& suites, const GradientModel& model,
                                 std::u16string& name);

// The first of `models` equal to the model (`existing.equals(model)`, as the swatch search
// asks), walking them in order; npos when none is.
size_t firstEqualGradient(const std::vector<GradientModel>& models, const GradientModel& model);

// Gradients held for duplicate searches: bucketed by what their equality compares exactly
// (type, stop count, each stop's custom colour, else its kind and, for three-colour stops,
// the 8-bit values), so that a search runs the full equality only on gradients of its bucket.
// `find` answers as `firstEqualGradient` over the same models, except that a process stop
// never matches a custom-colour stop (the walk's answer there depends on which side asks).
class GradientDuplicateIndex {
 public:
  explicit GradientDuplicateIndex(std::vector<GradientModel> models);
  size_t find(const GradientModel& model) const;
  static size_t hashOf(const GradientModel& model);

 private:
  std::vector<GradientModel> models_;
  std::unordered_map<size_t, std::vector<size_t>> buckets_;
};

// The names of the document's gradients and of its gradient swatches' gradients, for the
// naming dialogs' checks.
void collectGradientNames(const SwatchSuites& suites, std::vector<std::u16string>& gradients,
                          std::vector<std::u16string>& swatchGradients);

// Stops whose colour is a custom colour known only by name take the colour of the first
// earlier stop that names the same custom colour (keeping their own tint); what is left
// unlinked is linked to the document's colour of that name or made, with its swatch.
void resolveStopCustomColors(GradientModel& model);

// Makes the swatch: a new host gradient named `name` holding the model (its host gradient
// reference), then the custom colours resolved and the stops written. False, with nothing
// made and no custom colour left, when the host makes no gradient or the model cannot be
// written into it (the new gradient and the colours made for it are then deleted).
bool createGradientSwatch(const SwatchSuites& suites, GradientModel& model,
                          const std::u16string& name, HostSwatchRef& swatch);

// The dialogs of a save: the name dialog with the proposed name (1 Save, anything else
// cancels; the typed name, trimmed, into `typed`) and the duplicate question with the
// existing gradient's name (1 OK).
struct SwatchSaveDialogs {
  std::function<int(const std::u16string& proposed, const std::vector<std::u16string>& gradients,
                    const std::vector<std::u16string>& swatchGradients, std::u16string& typed)>
      askName;
  std::function<int(const std::u16string& existing)> askDuplicate;
};

// Saves a pocket's gradient as a swatch after asking for its name: 1 when the swatch was
// made, 0 when a dialog was cancelled or the host made no gradient.
int saveGradientAsSwatch(const SwatchSuites& suites, GradientModel& model, HostSwatchRef& swatch,
                         const SwatchSaveDialogs& dialogs);

// Where the To Gradient Swatch gradient comes from: 1 swatches, 2 artwork fills (both from
// `groups`), 3 the collected lines, 4 the sampled gradient; any other value as 1.
struct ToGradientSource {
  int32_t source = 1;
  std::vector<GradientSourceGroup> groups;
  std::vector<GradientLine> lines;
  GradientModel sampled;
};

// The four 304 x 48 previews (forward linear, reverse linear, forward radial, reverse radial,
// four bytes a pixel) and whether the gradient shows transparency; a transparent gradient is
// drawn over a checkerboard of 4-pixel cells.
struct ToGradientPreviews {
  static constexpr int32_t kWidth = 304, kHeight = 48;
  std::vector<uint8_t> images[4];
  bool transparent = false;
};

// The To Gradient Swatch dialog: the proposed name, the previews and the name lists; answers 1
// for Save with the typed name and the Reverse Order and Linear choices (they start as the
// caller's last ones). The duplicate question as for a pocket.
struct ToGradientDialogs {
  std::function<int(const std::u16string& proposed, const ToGradientPreviews& previews,
                    const std::vector<std::u16string>& gradients,
                    const std::vector<std::u16string>& swatchGradients, std::u16string& typed,
                    bool& reverseOrder, bool& linear)>
      ask;
  std::function<int(const std::u16string& existing)> askDuplicate;
};

// Builds the gradient from the source, shows it in the dialog and saves the chosen variant:
// true when the swatch was made. `result` receives the stops (appended), the chosen type and
// the new host gradient; `swatch` is null unless a swatch was made. `random` gives the
// previews' dither (reals in 0..1).
bool runToGradientSwatchDialog(const SwatchSuites& suites, const ToGradientSource& source,
                               GradientModel& result, HostSwatchRef& swatch, bool& reverseOrder,
                               bool& linear, const ToGradientDialogs& dialogs,
                               const std::function<double()>& random);

}  // namespace tracewise
