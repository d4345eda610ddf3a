// The Rampwright panel menu's conversions as the routines its entries call: Flat Color to
// Gradient, Gradient to Flat Color (with its dialog), Gradient Fill to Lines, Add Gradients
// in Selected Art to Swatches and Reset Tip Dialogs; their recorded actions (codes 1 and 2)
// and playback; the last-used Flat Color to Gradient settings kept across runs. The panel's
// menu button calls `prepareMenu` and `onMenu`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "host/ActionSuites.h"
#include "host/PaintRecords.h"
#include "tracewise/conversions/FctgSettings.h"
#include "tracewise/conversions/FlatColorConversion.h"

namespace tracewise {

class TracewiseNeoPlugin;
struct TracewisePreferences;

// Playback codes of the two recorded conversions.
inline constexpr int32_t kGradientToFlatColorCode = 1, kFlatColorToGradientCode = 2;
inline constexpr const char* kGradientToFlatColorEvent = "brivel_tracewise_gtfc";
inline constexpr const char* kFlatColorToGradientEvent = "brivel_tracewise_fctg";

// The menu's entries 1 to 6.
namespace rampwrightentry {
inline constexpr int kFlatColorToGradient = 1, kGradientToFlatColor = 2, kGradientFillToLines = 3,
                     kAddGradientsToSwatches = 4, kResetTipDialogs = 5, kPreferences = 6;
}

// The texts and states the menu button gives entries 1 to 5 (index 0 unused).
struct RampwrightMenuState {
  std::array<std::string, 6> texts;
  std::array<bool, 6> enabled{};
};

namespace rampwrightmessage {
inline constexpr const char* kNoFlatColors =
    "No selected art objects with colors that could be converted were found.";
inline constexpr const char* kNoGradients =
    "No selected art objects with gradients that could be converted were found.";
inline constexpr const char* kNoSelectedGradients =
    "The selected art contains no detectable gradients.";
inline constexpr const char* kAllAlreadySwatches =
    "All gradients in the selected art already existed as swatches.";
}  // namespace rampwrightmessage

// The recipe and angle texts of a recorded Flat Color to Gradient, with the host's decimal
// separator: "Alter Black (+12.5%)", "Custom (H: 1  S: 2  L: 3 in HSLuv)", "Absolute, 45.25°"
// (the degree sign in the system's 8-bit encoding).
std::string fctgRecipeDescription(const FctgSettings& settings, int stop, char separator);
std::string fctgAngleDescription(const FctgSettings& settings, char separator);
// "Fills & Strokes", "Fills Only" or "Strokes Only".
const char* affectDescription(bool fills, bool strokes);

// The settings of a played Flat Color to Gradient: a constructed record (spot conversion on)
// with the block's values where it holds them, clamped.
FctgSettings fctgSettingsFromAction(HostActionParamValue params);
void writeFctgAction(HostActionParamValue params, const FctgSettings& settings);

// The Gradient to Flat Color settings (the "GRGTFC" preferences).
struct GtfcSettings {
  int32_t method = 2, stopIndex = 0;
  bool affectFills = true, affectStrokes = true;
};
GtfcSettings gtfcSettingsFromAction(HostActionParamValue params, const GtfcSettings& defaults);
void writeGtfcAction(HostActionParamValue params, const GtfcSettings& settings);

// The distinct gradients an art object paints with: a symbol instance's definition and a
// plug-in group's result art by their leaves, other art by its style's fills and strokes.
void collectArtGradients(HostArtHandle art, std::vector<HostGradientHandle>& list);
void collectSelectedArtGradients(std::vector<HostGradientHandle>& list);
// Adds the gradients that no swatch of the document holds, to the first selected swatch
// group that takes gradients, else at the end of the swatch list; answers how many.
size_t addGradientsToSwatches(const std::vector<HostGradientHandle>& gradients);

class RampwrightConversions {
 public:
  RampwrightConversions(TracewisePreferences& preferences, const int16_t& documentColorModel,
                        std::function<double()> uniform);

  // The current settings (the conversion's and the last-used file's), the dialog's working
  // copy, and whether the user changed them since the plug-in was loaded.
  FctgSettings current, working;
  bool changed = false;
  ConvertibleArt lists;
  bool menuShiftHeld = false;
  // The module, for the application context of the menu's entries and its dialogs (null in
  // tests: no context is pushed and no dialog opens).
  HostPluginRef pluginRef = nullptr;
  // The Flat Color to Gradient dialog: answers true for OK. Until it is linked the entry
  // without Shift ends as a cancelled dialog would.
  std::function<bool()> runFlatColorDialog;
  // What the entries show; the tests read them.
  std::function<void(const char*)> alert;

  // The menu button's press: `shift` held, whether a document is open.
  RampwrightMenuState prepareMenu(bool shift, bool documentOpen);
  void onMenu(int entry);

  // Each answers whether it changed the document (the undo step is then named).
  bool runFlatColorToGradient(const FctgSettings& settings);
  bool runGradientToFlatColor(const GtfcSettings& settings);
  bool runGradientFillToLines(bool keepObject);
  // Answers the number of gradients added (0 with the alert shown).
  size_t runAddGradientsToSwatches();

  // Playback of codes 1 and 2; hosterr::kNotHandled for other codes.
  HostErr play(int32_t code, HostActionParamValue params);

  GtfcSettings gtfcSettings() const;
  // Runs the Gradient to Flat Color dialog over the preferences: true for OK.
  bool runGradientToFlatColorDialog();

  // "FCTGLastUsed": read when the application has started, written at shut-down only when
  // the settings were changed. A file that does not read whole is announced and, before the
  // next write, kept as it is under "FCTGLastUsed (damaged)" (or "(damaged 2)" and on); when
  // it cannot be kept it is not written over.
  void readLastUsed();
  void writeLastUsed();

  // What the conversions and the dialog's preview read of the plug-in.
  ConversionContext context();
  // The uniform source a block at a time (the same draws as `uniform`), for the preview.
  DrawBlock uniformBlock;
  TracewisePreferences& preferences() { return preferences_; }
  int32_t documentColorModel() const { return documentColorModel_; }
  void show(const char* text) const;

 private:
  TracewisePreferences& preferences_;
  const int16_t& documentColorModel_;
  std::function<double()> uniform_;
  // The last-used file read was damaged: kept aside before it is written.
  bool lastUsedDamaged_ = false;
};

inline constexpr const char* kDamagedLastUsedAlert =
    "The Flat Color to Gradient settings file could not be read whole. It is kept as it is; "
    "the settings that could not be read have their defaults.";

// The Gradient to Flat Color dialog's initialisation (layout 16111), its user data the
// preferences it edits: the method's radio, the stop index, the two affect boxes (one always
// ticked), help, and the position of the last OK ("GRGTFCDlgPos").
ADMErr initGradientToFlatColorDialog(ADMDialogRef dialog);

// The Flat Color to Gradient presets dialog's initialisation (layout 16112), its user data
// the preferences: the four amounts with their HSLuv boxes; Save (item 1) stores all eight.
ADMErr initEditPresetsDialog(ADMDialogRef dialog);
// Runs it; true when Save was pressed.
bool runEditPresetsDialog(HostPluginRef plugin, TracewisePreferences& preferences);

void installConversions(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
