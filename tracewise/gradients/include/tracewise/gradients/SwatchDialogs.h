// The gradient swatch dialogs: naming a swatch (layout 16108), choosing the order and type of
// a gradient built from collected colours or the sampled gradient (16109, with its previews),
// and confirming a second copy of an existing swatch (16107). The name checks are plain
// routines so that the dialogs and their callers agree on them.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "tracewise/gradients/GradientSwatchSave.h"

namespace tracewise {

inline constexpr int32_t kDuplicateSwatchLayout = 16107, kNameSwatchLayout = 16108,
                         kToGradientSwatchLayout = 16109;
inline constexpr size_t kSwatchNameUnits = 31;

inline constexpr const char* kEmptySwatchName =
    "Swatch names must include at least one non-space character.";
inline constexpr const char* kTakenSwatchName = "A gradient swatch with that name already exists.";
inline constexpr const char* kTakenGradientName =
    "A non-swatch gradient with that name already exists.";

// The field's text as the dialogs keep it: its first 31 units, trailing white space removed.
std::u16string trimmedSwatchName(const std::u16string& text);

// The warning for a typed (trimmed) name, or null when it can be saved: an empty name, or a
// name of a gradient swatch or of another gradient, unless it is the proposed name.
const char* swatchNameWarning(const std::u16string& name, const std::u16string& proposed,
                              const std::vector<std::u16string>& swatchNames,
                              const std::vector<std::u16string>& gradientNames);

// The names the naming dialogs test a typed name against, held as sets so that each keystroke
// costs one look-up in each: the gradient swatches' names, and the names of the document's
// other gradients (those of the gradient list that no swatch carries). `warning` answers as
// `swatchNameWarning` does with the same lists.
class SwatchNameSet {
 public:
  SwatchNameSet(const std::vector<std::u16string>& gradientNames,
                const std::vector<std::u16string>& swatchNames);
  const char* warning(const std::u16string& name, const std::u16string& proposed) const;

 private:
  std::unordered_set<std::u16string> swatches_, others_;
};

// The title of the To Gradient Swatch dialog by what the gradient is made from.
const char* toGradientTitle(int32_t source);

// Which of the four previews shows: linear, linear reversed, radial, radial reversed.
inline int previewImageIndex(bool reverse, bool linear) {
  return (linear ? 0 : 2) + (reverse ? 1 : 0);
}

// A stored dialog position is used unless x is negative or 99999, or y is negative.
inline bool storedDialogPositionUsable(double x, double y) {
  return x >= 0 && x != 99999 && y >= 0;
}

// One naming dialog's run, the dialog's user data: what its procedures compare and show, and
// what the user chose (the typed name trimmed).
struct SwatchNamingRun {
  std::u16string proposed;
  const std::vector<std::u16string>* gradients = nullptr;
  const std::vector<std::u16string>* swatchNames = nullptr;
  const ToGradientPreviews* previews = nullptr;
  int32_t source = 0;
  bool reverse = false, linear = true;
  std::u16string typed;
  // The name sets, made from the two lists at the first check of the dialog.
  std::shared_ptr<const SwatchNameSet> names;
};

// The initialisation procedures of layouts 16108 and 16109 (user data: a SwatchNamingRun).
ADMErr nameSwatchInit(ADMDialogRef dialog);
ADMErr toGradientSwatchInit(ADMDialogRef dialog);

// The dialogs of a pocket's "Save To Swatch", run from their layouts.
SwatchSaveDialogs swatchSaveLayoutDialogs(HostPluginRef plugin);

// The dialogs of To Gradient Swatch for `source` (its title), run from their layouts; the
// dialog's position is kept under "GFToGradientSwatchDlgPos".
ToGradientDialogs toGradientLayoutDialogs(HostPluginRef plugin, int32_t source);

}  // namespace tracewise
