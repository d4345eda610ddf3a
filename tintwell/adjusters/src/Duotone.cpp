// The Duotone adjuster: its parameters in their places, the run's forced options, and the
// inks' structure that replaces the art.
#include "tintwell/adjusters/Duotone.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AdjusterText.h"
#include "QXDM/ADMSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace tintwell {

namespace {

// Replaces art with a stack of ink-coloured rectangles that show through the art's own grey copy,
// used as their mask. The dialog, stream, dictionary, action and settings methods move values in
// and out of options and params, and validateParameters brings them into range. beginGo forces the
// shared options and finds the mesh resolution, which adjustArtTree and adjustArtSet hand to the
// grey pass. Both put the art in a group, turn it grey in place and leave the inks to
// buildDuotoneArt. The gradient and pattern caches belong to the context and are cleared before a
// pass that maps colours differently.
const AdjusterName& names() { return adjusterName(EffectIndex::Duotone); }
constexpr const char* kBlockKey = "Duot";
constexpr int32_t kMultiply = 1;  // the host's blending mode

// White is full light in RGB (1, 1, 1) but no ink with four components (0, 0, 0, 0), so the kind
// has to change together with the values. A model other than Rgb gets the four-component form.
// Name, flags and custom colour link are left alone.
void whiteInModel(AdjustmentColorRecord& record, DocumentColorModel model) {
  if (model == DocumentColorModel::Rgb) {
    record.color = HostColor{colorkind::kThree, {}};
    record.color.c.three = {1, 1, 1};
  } else {
    record.color = HostColor{colorkind::kFour, {}};
    record.color.c.four = {0, 0, 0, 0};
  }
}

// A record linked to a custom colour takes its values and name again; one naming a spot
// colour not linked is linked by name.
void refreshColor(AdjustmentColorRecord& record) {
  // The link wins over the flag: a record that has both is refreshed from its custom colour and no
  // search by name is made. A record with neither stays as it is.
  if (record.customColor != nullptr) customColorRecordWithName(record, record.customColor);
  else if (record.flags & colorflag::kNamedCustom) record.resolveSpotReference();
}

// The flag alone is not enough. An ink flagged as spot but with no linked custom colour counts as
// a process ink in buildDuotoneArt, so it multiplies and does not overprint.
bool isSpotInk(const AdjustmentColorRecord& record) {
  return record.customColor != nullptr && (record.flags & colorflag::kSpot);
}

// The stream's three shared options are in the machine's order, little-endian.
void writeLittle32(qxartkit::QXTintwellFile& stream, int32_t value) {
  // Going through unsigned lets the shifts work on the bit pattern, negative values included: 100
  // becomes the bytes 64 00 00 00 in hex, and -1 becomes FF FF FF FF.
  const auto u = static_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                        static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  stream.write(b, sizeof b);
}
bool readLittle32(qxartkit::QXTintwellFile& stream, int32_t& value) {
  uint8_t b[4] = {};
  // A short read returns before value is touched, so the caller's option keeps what it held.
  if (!stream.readExact(b, sizeof b)) return false;
  // The bytes are widened to unsigned 32 bits before shifting. As plain ints, a top byte of 80 hex
  // or more would be shifted into the sign bit.
  value = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                               uint32_t{b[3]} << 24);
  return true;
}

int32_t clampFlag(int32_t v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The block's bytes: a pass that only counts, then the writing pass.
std::vector<uint8_t> blockBytes(const DuotoneParams& p) {
  // The buffer starts at kDuotoneBlockBytes and is cut to the position where writing stopped, so
  // callers store just the bytes written. An empty result means that the block could not be
  // written; writeDictionary and writeActionParams turn it into kInvalid.
  std::vector<uint8_t> bytes(kDuotoneBlockBytes);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  if (writeDuotoneBlock(p, out) != 0) return {};
  bytes.resize(static_cast<size_t>(out.position()));
  return bytes;
}

// The host's generator structure first, so that the check finds the inks beside it.
struct AutoToneColorNameGenerator {
  // This must stay the first member: inkHasName is given a pointer to it and casts that pointer
  // back to the whole structure.
  HostAutoNameGenerator host;
  // Borrowed from the caller of autoNameDuotoneInk and needed only while NextAutoName runs.
  const DuotoneParams* params;
};

// The host's question whether a candidate name is in use, answered by comparing it with the name
// of each ink in params, disabled ones too. The match is exact, case included. A failure to read
// the candidate is returned as the error, and taken is then not set.
HostErr inkHasName(HostAutoNameGenerator* generator, HostUnicodeStringRec* candidate,
                   HostBool* taken) {
  const auto* self = reinterpret_cast<const AutoToneColorNameGenerator*>(generator);
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (HostErr e = sAIUnicodeString->GetUTF16(candidate, &units, &length)) return e;
  const std::u16string name(units, static_cast<size_t>(length));
  *taken = 0;
  for (const DuotoneInk& ink : self->params->inks)
    if (name == std::u16string(ink.color.name)) {
      *taken = 1;
      break;
    }
  return 0;
}

}  // namespace

// Gives an ink a fresh name built on "New Color" that no ink holds yet, with inkHasName as the
// test. It returns false and leaves the ink's name untouched when a needed suite is missing, the
// index is out of range or the host call fails.
bool autoNameDuotoneInk(DuotoneParams& params, size_t ink) {
  if (sAIUser == nullptr || sAIUser->NextAutoName == nullptr || sAIUnicodeString == nullptr ||
      ink >= params.inks.size())
    return false;
  pluginbase::HostString base = pluginbase::HostString::fromPlatform("New Color");
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  AutoToneColorNameGenerator generator{
      {static_cast<int32_t>(kColorNameUnits - 1), 1, base.get(), 1, inkHasName}, &params};
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUser->NextAutoName(&generator.host, name.get()) != 0 ||
      sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0)
    return false;
  char16_t* out = params.inks[ink].color.name;
  // The length is cut to kColorNameUnits - 1 so that a terminating zero fits. The rest of the
  // buffer is then zeroed, so nothing of a longer old name stays behind the new one.
  const size_t n = (std::min)(static_cast<size_t>(length), kColorNameUnits - 1);
  std::copy(units, units + n, out);
  std::fill(out + n, out + kColorNameUnits, u'\0');
  return true;
}

SDuotone::SDuotone(AdjustContext& context) : SAdjustment(context) {
  params.reset(context.documentColorModel);
}

void SDuotone::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SDuotone::getEffectName(char* name) { copyName(name, names().effectName); }
void SDuotone::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SDuotone::dialogLayoutId() { return names().dialogLayout; }

// The filter is a run of "label:pattern:" pairs, so each addition must end with a colon. Saving
// offers the duotone format alone; loading also takes curve and transfer function files, which
// readSettingsFile tells apart by extension.
void SDuotone::getSettingsFileFilter(std::string& filter, bool forLoading) {
  filter += "Duotone Options (*.ADO):*.ADO:";
  if (forLoading) filter += "Curves (*.ACV):*.ACV:Transfer Functions (*.ATF):*.ATF:";
}

bool SDuotone::storeDefaultOptions() {
  CommonAdjustmentOptions& d = context().defaultOptions;
  // The comparison has to come before the three assignments, since afterwards the stored defaults
  // and the options are equal. The result tells the caller whether the defaults really changed.
  const bool changed = d.ignoreSpots != options.ignoreSpots ||
                       d.accurateGradient != options.accurateGradient ||
                       d.accurateGradientStops != options.accurateGradientStops;
  d.ignoreSpots = options.ignoreSpots;
  d.accurateGradient = options.accurateGradient;
  d.accurateGradientStops = options.accurateGradientStops;
  return changed;
}

// Goes back to starting values: the shared options are reloaded only if asked, while the inks and
// undercoat are always reset for the document's colour model.
void SDuotone::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  params.reset(context().documentColorModel);
}

int32_t SDuotone::validateParameters() {
  options.ignoreSpots = clampFlag(options.ignoreSpots);
  options.accurateGradient = clampFlag(options.accurateGradient);
  // A stop count of 0 becomes 1 and 250 becomes 100, the same range that fillDialog gives the
  // slider. Values from a stream, dictionary or action are stored as read, so this is where they
  // are limited.
  options.accurateGradientStops = std::clamp(options.accurateGradientStops, 1, 100);
  const DocumentColorModel model = context().documentColorModel;
  for (DuotoneInk& ink : params.inks) {
    // Refreshing comes first because it can link a named spot colour. An ink is whitened only if
    // it then has no link, no name reference and no colour of its own; an ink whose named colour
    // was not found keeps its reference.
    refreshColor(ink.color);
    if (ink.color.customColor == nullptr && !(ink.color.flags & colorflag::kNamedCustom) &&
        ink.color.color.kind == colorkind::kNone)
      whiteInModel(ink.color, model);
  }
  // The undercoat is refreshed but not whitened: buildDuotoneArt tests whether it is paintable and
  // leaves it out if not.
  refreshColor(params.undercoatColor);
  return 0;
}

// ---- The dialog

void flipDuotoneCurveVertically(DuotoneCurve& curve) {
  // Curve values are in thousandths, so 300 turns into 700 and 1000 into 0. A negative value marks
  // an undefined point and must stay so: 1000 - (-1) would make it 1001.
  for (int16_t& v : curve)
    if (v >= 0) v = static_cast<int16_t>(1000 - v);
}

// Undefined points are mirrored along with the defined ones, so a curve defined only at its ends
// just swaps its two end values.
void flipDuotoneCurveHorizontally(DuotoneCurve& curve) { std::reverse(curve.begin(), curve.end()); }

void setDuotoneCurvePoint(DuotoneCurve& curve, size_t point, double percent) {
  if (point >= curve.size()) return;
  // Percent becomes thousandths with the rest cut off, not rounded: 37.56 gives 375.
  auto v = static_cast<int32_t>(percent * 10);
  if (v < 0 || v > 1000) {
    // Out-of-range input means different things by place. A middle point becomes undefined, so 120
    // stored there gives -1, while an end point is held at the limit, so 120 gives 1000 and -5
    // gives 0.
    const bool end = point == 0 || point + 1 == curve.size();
    v = end ? (v < 0 ? 0 : 1000) : -1;
  }
  curve[point] = static_cast<int16_t>(v);
}

namespace {
namespace duoitem {
constexpr int32_t kOriginalTint = 155, kNewTint = 157, kIgnoreSpots = 34;
constexpr int32_t kAccurate = 63, kMaxStopsLabel = 64, kMaxStops = 65;
constexpr int32_t kUndercoat = 151, kUndercoatSwatch = 152;
constexpr int32_t kFlipVertical = 170, kFlipHorizontal = 171;
constexpr int32_t kLinear = 175, kInverse = 176, kFull = 177;
}  // namespace duoitem
}  // namespace

// Shows the selected point's position and value in the two tint fields. With no point selected
// both fields are emptied; with an undefined point selected only the value is empty. selectedInk
// is used as an index as it stands, so it must be valid before this is called.
void SDuotone::showSelectedPoint(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return;
  const DuotoneCurve& curve = params.inks[static_cast<size_t>(selectedInk)].curve;
  std::string position, value;
  if (selectedPoint >= 0 && selectedPoint < static_cast<int32_t>(curve.size())) {
    position = std::to_string(kDuotoneCurvePositions[static_cast<size_t>(selectedPoint)]) + "%";
    const int16_t v = curve[static_cast<size_t>(selectedPoint)];
    if (v >= 0) {
      char text[16];
      // %g drops a needless decimal part: 375 shows as "37.5" and 1000 as "100".
      std::snprintf(text, sizeof text, "%g", v / 10.0);
      value = text;
    }
  }
  if (ADMItemRef i = dlg->item(duoitem::kOriginalTint)) admItemSuite->SetText(i, position.c_str());
  if (ADMItemRef i = dlg->item(duoitem::kNewTint)) admItemSuite->SetText(i, value.c_str());
}

int32_t SDuotone::fillDialog(AdjusterDialog dialog, bool firstTime) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return 0;
  dlg->setItemBoolean(duoitem::kIgnoreSpots, options.ignoreSpots != 0);
  dlg->setItemBoolean(duoitem::kAccurate, options.accurateGradient != 0);
  dlg->bindSliderToEdit(duoitem::kMaxStops, 0, options.accurateGradientStops, 1, 100);
  dlg->setItemEnabled(duoitem::kMaxStopsLabel, options.accurateGradient != 0);
  dlg->setItemEnabled(duoitem::kMaxStops, options.accurateGradient != 0);
  dlg->setItemBoolean(duoitem::kUndercoat, params.undercoat != 0);
  dlg->installCustomItem(duoitem::kUndercoatSwatch, params.undercoatColor);
  // Selection and drag state start afresh only when the dialog opens, and the item procedures are
  // installed then. Later fills, made after the parameters changed, keep the selection and only
  // redraw. The state must be set before showSelectedPoint, which reads it.
  if (firstTime) {
    selectedInk = 0;
    selectedPoint = -1;
    inkPressRow = -1;
    inkDragY = -1;
    installDialogItems(dialog);
  } else {
    redrawDialogItems(dialog);
  }
  showSelectedPoint(dialog);
  return 0;
}

int32_t SDuotone::readDialog(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return 0;
  // An item the layout does not have leaves its field unchanged instead of switching it off.
  auto flag = [&](int32_t item, int32_t& field) {
    if (dlg->item(item) == nullptr) return;
    bool on = false;
    dlg->getItemBoolean(item, on);
    field = on ? 1 : 0;
  };
  flag(duoitem::kIgnoreSpots, options.ignoreSpots);
  flag(duoitem::kAccurate, options.accurateGradient);
  if (dlg->item(duoitem::kMaxStops) != nullptr)
    options.accurateGradientStops = dlg->getItemShort(duoitem::kMaxStops);
  flag(duoitem::kUndercoat, params.undercoat);
  return 0;
}

// Reacts to a change in one item. The new tint is taken while it is still being typed, but the
// curve buttons act only on a final event and only for an enabled ink. Ink colours and switches
// are not handled here; the ink list changes those itself.
void SDuotone::optionsDialog(AdjusterDialog dialog, int32_t item, void*, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return;
  DuotoneInk& ink = params.inks[static_cast<size_t>(selectedInk)];
  bool changed = false;
  if (item == duoitem::kNewTint && selectedPoint >= 0) {
    const int16_t before = ink.curve[static_cast<size_t>(selectedPoint)];
    setDuotoneCurvePoint(ink.curve, static_cast<size_t>(selectedPoint),
                         dlg->getItemReal(duoitem::kNewTint));
    // Typing that leads to the same stored value, such as "50" and then "50.0", causes no redraw.
    changed = ink.curve[static_cast<size_t>(selectedPoint)] != before;
  } else if (!intermediate && ink.enabled) {
    // Assumed changed for the five curve buttons; the default case takes it back for other items.
    changed = true;
    switch (item) {
      case duoitem::kFlipVertical: flipDuotoneCurveVertically(ink.curve); break;
      case duoitem::kFlipHorizontal: flipDuotoneCurveHorizontally(ink.curve); break;
      case duoitem::kLinear: ink.curve = neutralDuotoneCurve(); break;
      case duoitem::kInverse:
        // Only the ends are defined, 1000 down to 0. The -1 entries leave the middle to
        // duotoneCurveTable, which draws a straight line between two points.
        ink.curve = {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
        break;
      case duoitem::kFull:
        ink.curve = {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000};
        break;
      default: changed = false; break;
    }
  }
  if (item == duoitem::kAccurate) {
    bool on = false;
    dlg->getItemBoolean(duoitem::kAccurate, on);
    dlg->setItemEnabled(duoitem::kMaxStopsLabel, on);
    dlg->setItemEnabled(duoitem::kMaxStops, on);
  }
  if (changed) {
    showSelectedPoint(dialog);
    redrawDialogItems(dialog);
  }
  // A final event from an item numbered 20 to 179 marks the preview as out of date. That range
  // takes in the curve buttons, the tint fields, the graph and the ink list.
  if (!intermediate && item >= 20 && item <= 179) dlg->previewCurrent = false;
}

int32_t SDuotone::appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) {
  // Warning 9 of list 18100: "Groups containing spot colors will be ignored."
  constexpr int32_t kSpotGroupsIgnored = 9;
  const SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // The warning needs both the option and spot colour in the art the dialog was opened for;
  // otherwise the text is left alone and 0 is returned.
  if (!options.ignoreSpots || dlg == nullptr || (dlg->colorContentFlags & content::kSpotColor) == 0)
    return 0;
  appendParagraphBreak(context().self, text, capacity, kSpotGroupsIgnored);
  return 1;
}

// ---- Parameters

int32_t SDuotone::writeStream(qxartkit::QXTintwellFile& stream) {
  // The three options come before the block, in the order readStream expects. Changing the order
  // in one method without the other would make stored parameters unreadable.
  for (int32_t v : {options.ignoreSpots, options.accurateGradient, options.accurateGradientStops})
    writeLittle32(stream, v);
  return writeDuotoneBlock(params, stream);
}

// Stops with kInvalid at the first option that cannot be read. Options read before that point have
// already been replaced.
int32_t SDuotone::readStream(qxartkit::QXTintwellFile& stream) {
  for (int32_t* v :
       {&options.ignoreSpots, &options.accurateGradient, &options.accurateGradientStops})
    if (!readLittle32(stream, *v)) return code::kInvalid;
  return readDuotoneBlock(params, stream);
}

int32_t SDuotone::writeDictionary(HostDictionaryRef dictionary) {
  auto key = [](const char* k) { return sAIDictionary->Key(k); };
  sAIDictionary->SetBooleanEntry(dictionary, key("ignoreSpots"), options.ignoreSpots != 0);
  sAIDictionary->SetBooleanEntry(dictionary, key("accurateGradient"),
                                 options.accurateGradient != 0);
  sAIDictionary->SetIntegerEntry(dictionary, key("accurateGradientStops"),
                                 options.accurateGradientStops);
  const std::vector<uint8_t> bytes = blockBytes(params);
  // The options are already in the dictionary when this is found out, so kInvalid here means that
  // the block is absent, not that nothing was written.
  if (bytes.empty()) return code::kInvalid;
  return sAIDictionary->SetBinaryEntry(dictionary, key(kBlockKey), bytes.data(), bytes.size());
}

int32_t SDuotone::readDictionary(HostDictionaryRef dictionary) {
  auto key = [](const char* k) { return sAIDictionary->Key(k); };
  HostBool b = 0;
  // An entry that is absent leaves its option at the present value, so a dictionary holding only
  // some of the keys can still be read.
  if (sAIDictionary->GetBooleanEntry(dictionary, key("ignoreSpots"), &b) == 0)
    options.ignoreSpots = b ? 1 : 0;
  if (sAIDictionary->GetBooleanEntry(dictionary, key("accurateGradient"), &b) == 0)
    options.accurateGradient = b ? 1 : 0;
  int32_t stops = 0;
  if (sAIDictionary->GetIntegerEntry(dictionary, key("accurateGradientStops"), &stops) == 0)
    options.accurateGradientStops = stops;
  qxartkit::PMemory block;
  // Having no block is not an error: the inks stay as they are and 0 is returned.
  if (!readBinaryEntry(context(), dictionary, kBlockKey, block)) return 0;
  return readDuotoneBlock(params, block);
}

void SDuotone::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, actionKey("igSp"), commonStringEntry(3).c_str(),
                               kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, actionKey("GrdA"), commonStringEntry(24).c_str(),
                               kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, actionKey("GrdS"), commonStringEntry(25).c_str(),
                               kHostActionInteger, 1);
  sAIActionManager->SetTypeKey(type, actionKey(kBlockKey), "", kHostActionRawData, 0);
}

// Uses the same keys and value kinds that registerActionParams declares and readActionParams asks
// for; the three have to change together.
int32_t SDuotone::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetBoolean(value, actionKey("igSp"), options.ignoreSpots != 0);
  sAIActionManager->SetBoolean(value, actionKey("GrdA"), options.accurateGradient != 0);
  sAIActionManager->SetInteger(value, actionKey("GrdS"), options.accurateGradientStops);
  const std::vector<uint8_t> bytes = blockBytes(params);
  if (bytes.empty()) return code::kInvalid;
  return sAIActionManager->SetRawData(value, actionKey(kBlockKey),
                                      static_cast<uint32_t>(bytes.size()), bytes.data());
}

int32_t SDuotone::readActionParams(HostActionParamValue value) {
  HostBool b = 0;
  if (sAIActionManager->GetBoolean(value, actionKey("igSp"), &b) == 0)
    options.ignoreSpots = b ? 1 : 0;
  if (sAIActionManager->GetBoolean(value, actionKey("GrdA"), &b) == 0)
    options.accurateGradient = b ? 1 : 0;
  sAIActionManager->GetInteger(value, actionKey("GrdS"), &options.accurateGradientStops);
  qxartkit::PMemory block;
  if (!readBinaryActionParam(context(), value, actionKey(kBlockKey), block)) return 0;
  return readDuotoneBlock(params, block);
}

int32_t SDuotone::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  if (message == nullptr) return 0;
  // Nothing is blended between the start and end of the range: the output is a plain copy of the
  // start parameters.
  return sAIDictionary->Copy(message->outputParameters, message->startParameters);
}

int32_t SDuotone::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  return writeDuotoneFile(params, stream);
}

int32_t SDuotone::readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) {
  // The selected ink goes along with the extension because a curve file, unlike a duotone file,
  // has to be put onto a particular ink.
  return readDuotoneSettings(params, stream, extension, selectedInk, context().documentColorModel);
}

// ---- The run

void SDuotone::refreshInkColors() {
  // Disabled inks are passed over since they are not painted. Unlike refreshColor, this does not
  // look for unlinked colours by name; it only renews values and names through existing links.
  for (DuotoneInk& ink : params.inks)
    if (ink.enabled && ink.color.customColor != nullptr)
      customColorRecordWithName(ink.color, ink.color.customColor);
  if (params.undercoatColor.customColor != nullptr)
    customColorRecordWithName(params.undercoatColor, params.undercoatColor.customColor);
}

void SDuotone::beginGo() {
  // 150 stays in force unless the document's dictionary holds a value. The lookup writes to a
  // separate variable, so a failed call cannot disturb it.
  meshResolution = 150;
  HostDictionaryRef document = nullptr;
  double resolution = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDictionary(&document) == 0 && document != nullptr &&
      sAIDictionary->GetRealEntry(document, sAIDictionary->Key("AI9 Mesh Rasterization Resolution"),
                                  &resolution) == 0)
    meshResolution = resolution;
  CommonAdjustmentOptions& o = options;
  // These shared options have no control in this adjuster's dialog, so values left from elsewhere
  // must not influence the run. ignoreSpots and the two gradient options are the user's and are
  // not touched.
  o.adjustFill = o.adjustStroke = 1;
  o.safeCMYK = o.safeCMYKignorePureBlack = 0;
  o.convertColGrayImg = o.adjustBitmap = 1;
  o.autoRasterize = 0;
  o.Overprint = overprint::kKeep;
  o.overprintSpots = o.overprintColGrayImg = 1;
  o.ignoreWhite = o.ignoreBlack = o.ignorePureBlack = 0;
  o.convertRichBlack = o.overprintPureBlack = 0;
  o.ignorePureBlackValue = 0;
  if (context().run.adjusterDialogRunning == 0) refreshInkColors();
  // The base class comes last so that it starts from the forced options.
  SAdjustment::beginGo();
}

bool SDuotone::supportsArtType(HostArtHandle, int16_t type, bool countsAsLayer) {
  // Art that counts as a layer is refused whatever its type; otherwise placed art and the types 14
  // and 15 are.
  return !countsAsLayer && type != hostart::kPlaced && type != 14 && type != 15;
}

// One spot colour anywhere in the art is enough to leave the whole of it alone. The contents are
// examined only if the option is on.
bool SDuotone::skippedForSpots(HostArtHandle art) {
  if (!options.ignoreSpots) return false;
  uint16_t types = 0, colors = 0;
  classifyArtContents(context(), art, types, colors);
  return (colors & content::kSpotColor) != 0;
}

// Live effect run: returns 1 and puts the new group into message->art, or returns 0 and leaves
// message->art as it was. The art is wrapped in a group of its own first, since buildDuotoneArt
// moves that group into a mask as one piece.
int32_t SDuotone::adjustArtTree(HostLiveEffectGoMessage* message) {
  if (message == nullptr || message->art == nullptr || skippedForSpots(message->art)) return 0;
  HostArtHandle art = message->art;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &group) != 0 || group == nullptr)
    return 0;
  if (sAIArt->ReorderArt(art, hostart::kPlaceInsideOnTop, group) != 0) {
    sAIArt->DisposeArt(group);
    return 0;
  }
  context().gradientCache.clear();
  context().patternCache.clear();
  SDuotoneBaseAdjuster grey(context());
  grey.meshResolution = meshResolution;
  grey.adjustArt(art);
  HostArtHandle result = nullptr;
  if (!buildDuotoneArt(group, result)) {
    // The user's art goes back out before the group is disposed of.
    HostArtHandle child = nullptr;
    // Moving the first child out makes the next one first, so the loop ends when the group is
    // empty. A move that fails breaks off, because the same child would be found again without
    // end.
    while (sAIArt->GetArtFirstChild(group, &child) == 0 && child != nullptr)
      if (sAIArt->ReorderArt(child, hostart::kPlaceAbove, group) != 0) break;
    sAIArt->DisposeArt(group);
    return 0;
  }
  message->art = result;
  return 1;
}

// The same work on a set of art objects, which become one duotone together. False means that
// nothing was moved: the set was empty or unreadable, or no group could be made.
bool SDuotone::adjustArtSet(HostArtSet set) {
  size_t count = 0;
  if (sAIArtSet->CountArtSet(set, &count) != 0 || count == 0) return false;
  // The handles are gathered before any art is moved, so the set is not read while the tree
  // changes.
  std::vector<HostArtHandle> arts;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr) arts.push_back(a);
  }
  if (arts.empty()) return false;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, arts.front(), &group) != 0 ||
      group == nullptr)
    return false;
  context().gradientCache.clear();
  context().patternCache.clear();
  SDuotoneBaseAdjuster grey(context());
  grey.meshResolution = meshResolution;
  grey.expandStyles = true;
  for (HostArtHandle a : arts) {
    // Placing each object at the bottom keeps the order of the list, the first on top. Art left
    // out for its spot colours is not moved and stays outside the duotone.
    if (skippedForSpots(a) || sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group) != 0)
      continue;
    grey.adjustArt(a);
  }
  HostArtHandle result = nullptr;
  if (buildDuotoneArt(group, result))
    sAIArt->SetArtUserAttr(result, hostart::kSelected, hostart::kSelected);
  return true;
}

// Builds the ink stack from a group of grey art and returns it in result. On success the group has
// been used up as mask art. On false, result is null and the group is outside the mask, so the
// caller still has to deal with it.
bool SDuotone::buildDuotoneArt(HostArtHandle group, HostArtHandle& result) {
  result = nullptr;
  if (sAdjustMask == nullptr || sAdjustBlendStyle == nullptr) return false;
  HostRealRect b{};
  if (sAIArt->GetArtBounds(group, &b) != 0) return false;
  HostArtHandle rect = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, group, &rect) != 0 || rect == nullptr)
    return false;
  HostPathSegment corners[4] = {{{b.left, b.top}, {b.left, b.top}, {b.left, b.top}, 1},
                                {{b.right, b.top}, {b.right, b.top}, {b.right, b.top}, 1},
                                {{b.right, b.bottom}, {b.right, b.bottom}, {b.right, b.bottom}, 1},
                                {{b.left, b.bottom}, {b.left, b.bottom}, {b.left, b.bottom}, 1}};
  // The mask clips, whatever new masks do by default: outside the grey copy nothing shows,
  // so an ink shows with the art's darkness only, never over the gaps between its shapes.
  HostMaskRef mask = nullptr;
  HostArtHandle maskArt = nullptr;
  // The steps depend on one another and stop at the first failure. Moving the group into the mask
  // comes last, so an earlier failure leaves the art where it was. With the mask inverted, dark
  // grey lets more ink through than light grey.
  const bool made =
      sAIPath->SetPathSegmentCount(rect, 4) == 0 &&
      sAIPath->SetPathSegments(rect, 0, 4, corners) == 0 && sAIPath->SetPathClosed(rect, 1) == 0 &&
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, rect, &result) == 0 &&
      result != nullptr && sAdjustMask->CreateMask(rect) == 0 &&
      sAdjustMask->GetMask(rect, &mask) == 0 && mask != nullptr &&
      sAdjustMask->SetInverted(mask, 1) == 0 && sAdjustMask->SetClipping(mask, 1) == 0 &&
      (maskArt = sAdjustMask->GetArt(mask)) != nullptr &&
      sAIArt->ReorderArt(group, hostart::kPlaceInsideOnTop, maskArt) == 0;
  // The reference is given back whether or not the chain succeeded, since a later step can fail
  // after GetMask.
  if (mask != nullptr) sAdjustMask->Release(mask);
  if (!made) {
    if (result != nullptr) sAIArt->DisposeArt(result);
    result = nullptr;
    // The group is taken back out of the mask before the rectangle goes.
    HostArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(group, &parent) == 0 && parent != nullptr && parent == maskArt)
      sAIArt->ReorderArt(group, hostart::kPlaceAbove, rect);
    sAIArt->DisposeArt(rect);
    return false;
  }

  const DocumentColorModel model = context().documentColorModel;
  bool rectTaken = false;
  // A rectangle for the next ink: the rectangle itself first, then copies above it, each
  // with its own copy of the mask.
  auto takeRect = [&]() -> HostArtHandle {
    if (!rectTaken) {
      rectTaken = true;
      return rect;
    }
    HostArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(rect, hostart::kPlaceAbove, rect, &copy) != 0 || copy == nullptr)
      return nullptr;
    HostMaskRef m = nullptr;
    // The mask is copied over only if the duplicate came without one.
    if (sAdjustMask->GetMask(copy, &m) != 0 || m == nullptr) sAdjustMask->Copy(rect, copy);
    if (m != nullptr) sAdjustMask->Release(m);
    return copy;
  };
  // A copy carries the style of the rectangle it was made from, which may already be filled for
  // the first ink, so paint, colour and overprint are set anew for each use.
  auto fill = [&](HostArtHandle art, const AdjustmentColorRecord& color, bool overprint) {
    HostPathStyle style{};
    sAIPathStyle->GetPathStyle(art, &style, nullptr);
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color = colorInDocumentModel(color, model);
    style.fill.overprint = overprint ? 1 : 0;
    return sAIPathStyle->SetPathStyle(art, &style) == 0;
  };
  auto maskArtOf = [&](HostArtHandle art) -> HostArtHandle {
    HostMaskRef m = nullptr;
    if (sAdjustMask->GetMask(art, &m) != 0 || m == nullptr) return nullptr;
    HostArtHandle a = sAdjustMask->GetArt(m);
    sAdjustMask->Release(m);
    return a;
  };

  struct Placed {
    size_t ink;
    HostArtHandle art;
  };
  // placed holds the painted inks in their order for the mask pass; process holds only those still
  // waiting to go beneath the spot inks.
  std::vector<Placed> placed, process;
  for (size_t k = 0; k < params.inks.size(); ++k) {
    const DuotoneInk& ink = params.inks[k];
    if (!ink.enabled) continue;
    HostArtHandle art = takeRect();
    if (art == nullptr) continue;
    const bool spot = isSpotInk(ink.color);
    fill(art, ink.color, spot);
    if (spot) {
      // The mode is set even when it is normal, because the copied rectangle may already be set to
      // multiply for an earlier ink.
      sAdjustBlendStyle->SetBlendingMode(art, hostblend::kNormal);
      sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, result);
    } else {
      sAdjustBlendStyle->SetBlendingMode(art, kMultiply);
      process.push_back({k, art});
    }
    placed.push_back({k, art});
  }
  // Placing at the bottom builds the stack downwards, and the spot inks are already in. If inks 0
  // and 2 are process and 1 and 3 are spot, the order from the top is 1, 3, 0, 2, with the
  // undercoat later beneath them.
  for (const Placed& p : process) sAIArt->ReorderArt(p.art, hostart::kPlaceInsideOnBottom, result);
  // The undercoat's copy is taken before any ink's mask changes, so that its silhouette
  // holds all of the art, text included.
  const bool undercoat = params.undercoat != 0 && params.undercoatColor.isPaintable();
  HostArtHandle under = undercoat ? takeRect() : nullptr;

  // Masks are changed only now that the copies exist. The first ink uses the rectangle the others
  // are copied from, so mapping its mask earlier would hand its curve on to them.
  for (const Placed& p : placed) {
    const DuotoneInk& ink = params.inks[p.ink];
    const bool neutral = ink.curve == neutralDuotoneCurve();
    // A neutral curve with text kept would change nothing, so the grey art serves as it is.
    if (neutral && ink.applyToText) continue;
    HostArtHandle inside = maskArtOf(p.art);
    if (inside == nullptr) continue;
    context().gradientCache.clear();
    context().patternCache.clear();
    SDuotoneMapAdjuster map(context());
    // The stop count matters only with accurate gradients on; 0 passes asks for no refinement.
    map.refinementPasses = options.accurateGradient ? options.accurateGradientStops : 0;
    map.removeText = ink.applyToText == 0;
    map.useTable = !neutral;
    if (!neutral) map.table = duotoneMaskTable(ink.curve);
    map.adjustArt(inside);
  }
  if (under != nullptr) {
    fill(under, params.undercoatColor, false);
    sAdjustBlendStyle->SetBlendingMode(under, hostblend::kNormal);
    if (HostArtHandle inside = maskArtOf(under)) {
      context().gradientCache.clear();
      context().patternCache.clear();
      SDuotoneMapAdjuster map(context());
      map.refinementPasses = options.accurateGradient ? options.accurateGradientStops : 0;
      // No table is given here, so the map runs with the one the adjuster is built with, not with
      // an ink's curve.
      map.useTable = true;
      map.adjustArt(inside);
    }
    sAIArt->ReorderArt(under, hostart::kPlaceInsideOnBottom, result);
  }
  // With no ink enabled and no undercoat the rectangle was never used and would be left lying in
  // the artwork. The result is then an empty group.
  if (!rectTaken) sAIArt->DisposeArt(rect);
  return true;
}

}  // namespace tintwell
