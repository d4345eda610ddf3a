// The SnapActs panel, the operations it runs in the application context, their recorded
// events and playback, and the part's link into the module.
#include "tracewise/snapacts/SnapActsPanel.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "host/AIError.h"
#include "host/ActionSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/ServiceSuites.h"
#include "host/ToolSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/BoundingBoxAngle.h"
#include "tracewise/snapacts/ButtonConfig.h"
#include "tracewise/snapacts/DistributeToGrid.h"
#include "tracewise/snapacts/GuideThroughPoints.h"
#include "tracewise/snapacts/PixelsToVector.h"
#include "tracewise/snapacts/RectangleAtBounds.h"
#include "tracewise/snapacts/ReferenceSetter.h"
#include "tracewise/snapacts/ScaleJustify.h"
#include "tracewise/snapacts/ScaleStrokes.h"
#include "tracewise/snapacts/TextAwareReflect.h"
#include "tracewise/snapacts/TrimOpenPaths.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/ArtUtilities.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise {
namespace {

namespace pi = qxshared::panelitems;
using namespace snapacts;

constexpr const char* kPanelName = "SnapActs";
constexpr int32_t kPanelWidth = 240;
constexpr int32_t kIconWithBanner = 8694, kIconWithoutBanner = 8194;
constexpr int32_t kPrefsPicture = 2210, kPrefsPictureDim = 2212;
constexpr uint32_t kConfigureItem = 2, kRestoreItem = 3, kSubmenuItem = 1;
constexpr int32_t kTransformArtSlot = 26, kCommandSlot = 0;
// Transform flags of Center-Center: objects, fills, patterns, gradients, strokes and the
// rest the host moves along with an object.
constexpr int32_t kCenterCenterFlags = 1151;

// Playback codes of the recorded events.
constexpr int32_t kGuideCode = 12, kCenterCode = 15, kSetAngleCode = 22, kRevertAngleCode = 23,
                  kScaleStrokesCode = 24, kTrimCode = 20, kRectangleCode = 13, kGridCode = 17,
                  kTextRectangleCode = 14, kReflectCode = 18, kExpandCode = 16, kJustifyCode = 19;
constexpr const char* kGuideEvent = "brivel_tracewise_utguidethroughpoints";
constexpr const char* kCenterEvent = "brivel_tracewise_utcentercenter";
constexpr const char* kSetAngleEvent = "brivel_tracewise_utsetboundingboxangle";
constexpr const char* kRevertAngleEvent = "brivel_tracewise_utrevertboundingboxangle";
constexpr const char* kScaleStrokesEvent = "brivel_tracewise_utscalestrokes";
constexpr const char* kTrimEvent = "brivel_tracewise_uttrimopenpaths";
constexpr int32_t kTrimPreferencesButton = 15;
constexpr const char* kRectangleEvent = "brivel_tracewise_utrectangleatbounds";
constexpr int32_t kRectanglePreferencesButton = 4;
constexpr const char* kTextRectangleEvent = "brivel_tracewise_utrectangleatboundstext";
constexpr int32_t kTextRectanglePreferencesButton = 6;
constexpr const char* kGridEvent = "brivel_tracewise_utdistributetogrid";
constexpr const char* kReflectEvent = "brivel_tracewise_uttextawarereflect";
constexpr const char* kExpandEvent = "brivel_tracewise_utexpandexpand";
constexpr const char* kJustifyEvent = "brivel_tracewise_utscalejustify";
constexpr const char* kJustifyPositionKey = "UTScaleJustifyDlgPos";
constexpr const char* kGridPositionKey = "UTDistributeToGridDlgPos";
constexpr const char* kSection = "Tracewise";
// A stored dialog position of none.
constexpr double kNoPosition = 99999;
constexpr int32_t kOrientationPicture = 2020;

// A dialog goes back to where it was last confirmed; none stored (or one off the screen's
// top-left) leaves it where the host puts it.
void restoreDialogPosition(ADMDialogRef d, const char* key) {
  HostPrefPoint at{kNoPosition, kNoPosition};
  if (sAIPreference == nullptr || sAIPreference->GetPointPreference(kSection, key, &at) != 0)
    at = {kNoPosition, kNoPosition};
  if (at.h >= 0 && at.v >= 0 && at.h != kNoPosition)
    admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
}

// The dialog's top-left screen point, kept for the next time it opens.
void storeDialogPosition(ADMDialogRef d, const char* key) {
  ADMRect r{};
  admDialogSuite->GetBoundsRect(d, &r);
  if (sAIPreference != nullptr)
    sAIPreference->PutPointPreference(
        kSection, key, HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
}
constexpr uint32_t kUnitPixels = hostActionCode("#Pxl"), kUnitPercent = hostActionCode("#Prc"),
                   kUnitAngle = hostActionCode("#Ang");

// The letters whose operations this part runs; the others keep their buttons, flyout
// entries and preferences buttons disabled.
constexpr bool kBuilt[kLetterCount] = {true, true, true, true, true, true, true,
                                       true, true, true, true, true, true};
constexpr int kGuideLetter = 0, kRectangleLetter = 1, kTextRectangleLetter = 2, kShiftArtLetter = 3,
              kCenterLetter = 4, kExpandLetter = 5, kGridLetter = 6, kAlignPatternLetter = 7,
              kReflectLetter = 8, kJustifyLetter = 9, kTrimLetter = 10, kAngleLetter = 11,
              kStrokesLetter = 12;

// The submenu's entries in their order (by flyout id 100 to 112).
constexpr int kFlyoutOrder[kLetterCount] = {7, 4, 6, 5, 0, 1, 2, 9, 3, 8, 10, 11, 12};

const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }
ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d ? admDialogSuite->GetItem(d, id) : nullptr;
}

bool recording() {
  HostBool on = 0;
  return sAIActionManager != nullptr && sAIActionManager->InRecordMode(&on) == 0 && on != 0;
}

// Records one event whose block `fill` writes.
template <typename Fill>
void record(const char* event, int32_t code, Fill fill) {
  if (!recording()) return;
  HostActionParamValue v = nullptr;
  if (sAIActionManager->NewActionParamValue(&v) != 0 || v == nullptr) return;
  sAIActionManager->SetInteger(v, hostActionCode("code"), code);
  fill(v);
  sAIActionManager->RecordActionEvent(event, 0, v);
  sAIActionManager->DeleteActionParamValue(v);
}

// An open path, or a group or compound path holding one.
bool containsOpenPath(HostArtHandle art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return false;
  if (type == hostart::kPath) {
    HostBool closed = 1;
    return sAIPath->GetPathClosed(art, &closed) == 0 && !closed;
  }
  if (type != hostart::kGroup && type != hostart::kCompoundPath) return false;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;
       sAIArt->GetArtSibling(child, &child))
    if (containsOpenPath(child)) return true;
  return false;
}

// A text frame, or a group holding one.
bool containsTextFrame(HostArtHandle art) {
  constexpr int16_t kTextFrameArt = 12;
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return false;
  if (type == kTextFrameArt) return true;
  if (type != hostart::kGroup) return false;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;
       sAIArt->GetArtSibling(child, &child))
    if (containsTextFrame(child)) return true;
  return false;
}

// The art's fill or stroke paints a pattern.
bool hasPatternPaint(HostArtHandle art) {
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) return false;
  return (style.fillPaint && style.fill.color.kind == colorkind::kPattern) ||
         (style.strokePaint && style.stroke.color.kind == colorkind::kPattern);
}

void redraw() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

// ---------------------------------------------------------------- Center-Center

std::vector<HostArtHandle> targetedArt() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
    out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

void moveBy(HostArtHandle art, double dx, double dy) {
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  if (transform == nullptr) return;
  const HostRealMatrix m{1, 0, 0, 1, dx, dy};
  transform->TransformArt(art, &m, 1, kCenterCenterFlags);
}

void runCenterCenter(bool asGroup) {
  const std::vector<HostArtHandle> targets = targetedArt();
  HostRealPoint origin{};
  HostRealRect board{};
  if (!targets.empty() && qxshared::activeArtboard(origin, board)) {
    const double cx = (board.left + board.right) / 2, cy = (board.top + board.bottom) / 2;
    if (!asGroup) {
      for (HostArtHandle art : targets) {
        const HostRealRect b = getArtVisibleBounds(art);
        moveBy(art, cx - (b.left + b.right) / 2, cy - (b.top + b.bottom) / 2);
      }
    } else {
      HostRealRect u = getArtVisibleBounds(targets.front());
      for (HostArtHandle art : targets) {
        const HostRealRect b = getArtVisibleBounds(art);
        u = {std::min(u.left, b.left), std::max(u.top, b.top), std::max(u.right, b.right),
             std::min(u.bottom, b.bottom)};
      }
      const double dx = cx - (u.left + u.right) / 2, dy = cy - (u.top + u.bottom) / 2;
      for (HostArtHandle art : targets) moveBy(art, dx, dy);
    }
  }
  pluginbase::showHelpTopic("twcd3:ae7e3d0b-d0a9-4310-83e8-c24a1ebb4fa6");
  pluginbase::setUndoRedoNames("Center-Center Objects");
}

// ---------------------------------------------------------------- Expand-Expand

// Plug-in art, text, patterns, symbol instances and the host's own flag; strokes added
// when they are to be expanded too.
constexpr int32_t kExpandFlags = 0x14B, kExpandStrokes = 0x4, kGradientSteps = 128;
constexpr int32_t kExpandSlot = 25;

void runExpandExpand(bool expandStrokes) {
  const std::vector<HostArtHandle> targets = targetedArt();
  const auto* expand = static_cast<const HostExpandSuite*>(gHeldSuites[kExpandSlot]);
  const int32_t flags = kExpandFlags | (expandStrokes ? kExpandStrokes : 0);
  for (HostArtHandle art : targets) {
    HostArtHandle plain = nullptr;
    if (sAIArtStyle == nullptr || sAIArtStyle->ExpandAppearance(art, &plain) != 0 ||
        plain == nullptr || expand == nullptr)
      continue;
    int16_t type = 0;
    if (sAIArt->GetArtType(plain, &type) != 0) continue;
    if (type != hostart::kGroup) {
      expand->Expand(plain, flags, kGradientSteps);
      continue;
    }
    // A group's childless descendants, each expanded in the order collected; a host error
    // of one leaves the others to go on.
    qxartkit::ArtList below;
    qxartkit::collectLeafArt(plain, below);
    for (HostArtHandle leaf : below) {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(leaf, &child) == 0 && child == nullptr)
        expand->Expand(leaf, flags, kGradientSteps);
    }
  }
  pluginbase::showHelpTopic("twcd3:31106dbe-79a4-4150-8aad-771ae8b4c8e3");
  pluginbase::setUndoRedoNames("Expand-Expand Objects");
}

// ---------------------------------------------------------------- the panel

class SnapActs {
 public:
  explicit SnapActs(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  ADMErr build(ADMDialogRef d) {
    dialog_ = d;
    rows_ = parseButtonConfig(completeButtonConfig(p_.preferences.UTButtonConfig));
    b_ = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
    const pi::ItemRow marker{1, "ADM User Type", {1, 1, 2, 2}};
    pi::createItem(d, marker, b_);
    for (int k = 0; k < kLetterCount; ++k) {
      const Operation& op = kOperations[k];
      const int32_t row = std::max(rows_[k], 0);
      const ItemRect r = pushButtonRect(row, b_);
      const pi::ItemRow push{op.button,
                             "ADM Text Push Button Type",
                             {r.left, r.top, r.right, r.bottom},
                             op.label,
                             tipOf(k)};
      ADMItemRef i = pi::createItem(d, push, 0);
      if (i == nullptr) return -1;
      wire(i, rows_[k] != kHidden);
      if (op.preferences != 0) {
        const ItemRect q = preferencesButtonRect(row, b_);
        const pi::ItemRow prefs{op.preferences,
                                "ADM Picture Push Button Type",
                                {q.left, q.top, q.right, q.bottom},
                                nullptr,
                                nullptr,
                                kPrefsPicture};
        ADMItemRef j = pi::createItem(d, prefs, 0);
        if (j == nullptr) return -1;
        admItemSuite->SetDisabledPictureID(j, kPrefsPictureDim, nullptr);
        wire(j, rows_[k] != kHidden);
      }
    }
    buildFlyout(d);
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
    admDialogSuite->SetPanelVisibilityProc(d, &SnapActs::shown);
    pi::setPanelIconPicture(d, b_ != 0 ? kIconWithBanner : kIconWithoutBanner);
    const ADMRect size{0, 0, kPanelWidth, panelHeight(rows_, b_ != 0)};
    admDialogSuite->SetLocalRect(d, &size);
    return 0;
  }

  // Enables what can apply to the selection.
  void updateState() {
    if (dialog_ == nullptr) return;
    const SelectionFacts f = gatherSelectionFacts();
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(dialog_);
    for (int k = 0; k < kLetterCount; ++k) {
      const bool on = kBuilt[k] && letterEnabled(k, f);
      if (ADMItemRef i = itemOf(dialog_, kOperations[k].button)) admItemSuite->Enable(i, on);
      if (kOperations[k].preferences != 0)
        if (ADMItemRef i = itemOf(dialog_, kOperations[k].preferences)) admItemSuite->Enable(i, on);
      if (menu != nullptr && submenu_ != nullptr && flyoutMenus() != nullptr)
        flyoutMenus()->SetItemEnabled(submenu_, static_cast<uint32_t>(kOperations[k].flyout),
                                      on ? 1 : 0);
    }
  }

  void layout() {
    if (dialog_ == nullptr) return;
    ADMRect bounds{};
    admDialogSuite->GetBoundsRect(dialog_, &bounds);
    bounds.right = bounds.left + kPanelWidth;
    bounds.bottom = bounds.top + panelHeight(rows_, b_ != 0);
    admDialogSuite->SetBoundsRect(dialog_, &bounds);
    for (int k = 0; k < kLetterCount; ++k) {
      const bool shown = rows_[k] != kHidden;
      const int32_t row = std::max(rows_[k], 0);
      const ItemRect r = pushButtonRect(row, b_), q = preferencesButtonRect(row, b_);
      if (ADMItemRef i = itemOf(dialog_, kOperations[k].button)) {
        const ADMRect a{r.left, r.top, r.right, r.bottom};
        admItemSuite->SetBoundsRect(i, &a);
        admItemSuite->Show(i, shown);
        admItemSuite->Invalidate(i);
      }
      if (kOperations[k].preferences != 0)
        if (ADMItemRef i = itemOf(dialog_, kOperations[k].preferences)) {
          const ADMRect a{q.left, q.top, q.right, q.bottom};
          admItemSuite->SetBoundsRect(i, &a);
          admItemSuite->Show(i, shown);
          admItemSuite->Invalidate(i);
        }
    }
    admDialogSuite->Invalidate(dialog_);
    admDialogSuite->Update(dialog_);
  }

  void setRows(const ButtonRows& rows) {
    rows_ = rows;
    p_.preferences.UTButtonConfig = writeButtonConfig(rows_);
    layout();
  }
  const ButtonRows& rows() const { return rows_; }

  // ---- the operations

  void run(int letter, bool shift, bool alt, bool ctrl) {
    if (letter < 0 || !kBuilt[letter]) return;
    switch (letter) {
      case kGuideLetter:
        runGuides();
        record(kGuideEvent, kGuideCode, [](HostActionParamValue) {});
        break;
      case kCenterLetter:
        runCenterCenter(shift);
        record(kCenterEvent, kCenterCode, [shift](HostActionParamValue v) {
          sAIActionManager->SetBoolean(v, hostActionCode("trtg"), shift);
        });
        break;
      case kAngleLetter: runAndRecordBoundingBoxAngle(shift, ctrl); break;
      case kStrokesLetter: runAndRecordScaleStrokes(); break;
      case kTrimLetter: runAndRecordTrimOpenPaths(shift); break;
      case kRectangleLetter: runAndRecordRectangleAtBounds(shift, alt, ctrl); break;
      case kTextRectangleLetter: runAndRecordRectangleAtBoundsText(shift); break;
      case kGridLetter: runAndRecordDistributeToGrid(); break;
      case kJustifyLetter: runAndRecordScaleJustify(); break;
      case kShiftArtLetter: selectShiftArtTool(); break;
      case kAlignPatternLetter: selectAlignPatternTool(shift); break;
      case kExpandLetter:
        runExpandExpand(!shift);
        record(kExpandEvent, kExpandCode, [shift](HostActionParamValue v) {
          sAIActionManager->SetBoolean(v, hostActionCode("kstr"), shift);
        });
        break;
      case kReflectLetter:
        reflect(shift);
        record(kReflectEvent, kReflectCode, [shift](HostActionParamValue v) {
          sAIActionManager->SetString(v, hostActionCode("axis"), shift ? "Horizontal" : "Vertical");
          sAIActionManager->SetBoolean(v, hostActionCode("raxa"), shift);
        });
        break;
      default: break;
    }
    updateState();
  }

  // -- Text-Aware Reflect: an empty selection changes nothing and names no step.
  static void reflect(bool horizontal) {
    if (!runTextAwareReflect(horizontal)) return;
    pluginbase::showHelpTopic("twcd3:8d7f2e35-181e-4480-b72f-84482cc63247");
    pluginbase::setUndoRedoNames("Text-Aware Reflect");
  }

  // -- Distribute to Grid
  void runAndRecordDistributeToGrid() {
    runDistributeToGrid(true);
    // Recorded whenever the host records, also after Cancel or with too few objects.
    record(kGridEvent, kGridCode, [this](HostActionParamValue v) { recordGrid(v, grid_); });
  }

  static void recordGrid(HostActionParamValue v, const DistributeToGridSettings& s) {
    static constexpr const char* kStacking[] = {"Upwards by Row", "Upwards by Column",
                                                "Downwards by Row", "Downwards by Column"};
    const auto* a = sAIActionManager;
    a->SetBoolean(v, hostActionCode("fxsp"), s.fixedSpacing != 0);
    a->SetBoolean(v, hostActionCode("pbds"), s.usePreviewBounds != 0);
    a->SetInteger(v, hostActionCode("cols"), s.columnCount);
    a->SetInteger(v, hostActionCode("rows"), s.rowCount);
    a->SetUnitReal(v, hostActionCode("spac"), kUnitPixels,
                   s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance);
    a->SetString(v, hostActionCode("ornt"), orientationName(s.orientation));
    a->SetInteger(v, hostActionCode("ortv"), s.orientation);
    a->SetString(v, hostActionCode("stck"), kStacking[std::clamp(s.stackingOrder, 0, 3)]);
    a->SetInteger(v, hostActionCode("stkv"), s.stackingOrder);
    a->SetBoolean(v, hostActionCode("gdln"), s.gridLines == 2);
    char16_t name[256] = {};
    pluginbase::formatTintSuffix(s.gridLinesColor, name);
    char text[512] = {};
    pluginbase::toPlatformText(name, text, sizeof text);
    a->SetString(v, hostActionCode("colr"), text);
    a->SetRawData(v, hostActionCode("scol"), sizeof s.gridLinesColor, &s.gridLinesColor);
    a->SetUnitReal(v, hostActionCode("wght"), kUnitPixels, s.gridLinesWeight);
    a->SetBoolean(v, hostActionCode("occo"), s.occupiedCellsOnly != 0);
    a->SetBoolean(v, hostActionCode("grup"), s.groupGridLines != 0);
    for (uint32_t key : {hostActionCode("colr"), hostActionCode("wght"), hostActionCode("occo"),
                         hostActionCode("grup")})
      a->SetValueVisible(v, key, s.gridLines == 2);
  }

  // Played with the recorded values; the stored settings are put back afterwards.
  void playGrid(HostActionParamValue v) {
    const auto* a = sAIActionManager;
    const DistributeToGridSettings kept = grid_;
    DistributeToGridSettings& s = grid_;
    HostBool b = 0;
    int32_t i = 0;
    double x = 0;
    uint32_t unit = 0, size = 0;
    if (a->GetBoolean(v, hostActionCode("fxsp"), &b) == 0) s.fixedSpacing = b != 0;
    if (a->GetBoolean(v, hostActionCode("pbds"), &b) == 0) s.usePreviewBounds = b != 0;
    if (a->GetInteger(v, hostActionCode("cols"), &i) == 0) s.columnCount = i;
    if (a->GetInteger(v, hostActionCode("rows"), &i) == 0) s.rowCount = i;
    if (a->GetUnitReal(v, hostActionCode("spac"), &unit, &x) == 0)
      (s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance) = x;
    if (a->GetInteger(v, hostActionCode("ortv"), &i) == 0) s.orientation = i;
    if (a->GetInteger(v, hostActionCode("stkv"), &i) == 0) s.stackingOrder = i;
    if (a->GetBoolean(v, hostActionCode("gdln"), &b) == 0) s.gridLines = b != 0 ? 2 : 0;
    if (a->GetRawDataSize(v, hostActionCode("scol"), &size) == 0 &&
        size == sizeof s.gridLinesColor) {
      ParamColor colour;
      if (a->GetRawData(v, hostActionCode("scol"), size, &colour) == 0) s.gridLinesColor = colour;
    }
    if (a->GetUnitReal(v, hostActionCode("wght"), &unit, &x) == 0) s.gridLinesWeight = x;
    if (a->GetBoolean(v, hostActionCode("occo"), &b) == 0) s.occupiedCellsOnly = b != 0;
    if (a->GetBoolean(v, hostActionCode("grup"), &b) == 0) s.groupGridLines = b != 0;
    s.clamp();
    runDistributeToGrid(false);
    grid_ = kept;
  }

  void runDistributeToGrid(bool interactive) {
    // The stored settings follow the preferences; the two switches without one are ours.
    const int32_t occupied = grid_.occupiedCellsOnly, group = grid_.groupGridLines;
    if (interactive) {
      grid_ = gridSettingsFromPreferences(p_.preferences);
      grid_.occupiedCellsOnly = occupied;
      grid_.groupGridLines = group;
    }
    gridObjects_ = collectGridObjects();
    if (gridObjects_.size() < 2) return;
    if (interactive) {
      gridWorking_ = grid_;
      if (!gridWorking_.gridLinesColor.hasCustomColor()) {
        if (pluginbase::colorEnvironment().documentColorModel == 1)
          gridWorking_.gridLinesColor.toRGB();
        else gridWorking_.gridLinesColor.toCMYK();
      }
      gridPreviewShown_ = false;
      const int32_t answer =
          Eve::runModalLayout(p_.pluginRef, "UTDistributeToGridDLOG", 16128, &SnapActs::initGrid,
                              reinterpret_cast<intptr_t>(this));
      // The preview is undone however the dialog closed.
      undoGridPreview();
      if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
      if (answer != 1) return;
      grid_ = gridWorking_;
      storeGridSettings(grid_, p_.preferences);
    }
    if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
    DistributeToGridSettings final = grid_;
    // Lines only while previewing never reach the result.
    if (final.gridLines == 1) final.gridLines = 0;
    applyDistributeToGrid(final, gridObjects_, gridBounds_);
    pluginbase::showHelpTopic("twcd3:e0c629d1-67eb-401d-bc0a-6ee0d1f5b0d0");
    pluginbase::setUndoRedoNames("Distribute to Grid");
  }

  void undoGridPreview() {
    if (!gridPreviewShown_) return;
    if (sAIUndo != nullptr) sAIUndo->UndoChanges();
    gridPreviewShown_ = false;
    redraw();
  }

  void showGridPreview() {
    undoGridPreview();
    if (!p_.preferences.UTDTGPreview) return;
    applyDistributeToGrid(gridWorking_, gridObjects_, gridBounds_);
    gridPreviewShown_ = true;
    if (sAIDocument != nullptr) sAIDocument->SyncDocument();
    redraw();
  }

  static void showGridItems(ADMDialogRef d, const DistributeToGridSettings& s, size_t objects) {
    const bool small =
        static_cast<int64_t>(s.columnCount) * s.rowCount < static_cast<int64_t>(objects);
    if (ADMItemRef i = itemOf(d, 99)) admItemSuite->Show(i, small);
    if (ADMItemRef i = itemOf(d, 11)) admItemSuite->Enable(i, small);
    for (int32_t id : {20, 21, 22, 23, 24})
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, s.gridLines != 0);
    if (ADMItemRef i = itemOf(d, 25)) admItemSuite->Show(i, s.gridLines == 2);
  }

  void showGridDistance(ADMDialogRef d) {
    ADMItemRef i = itemOf(d, 13);
    if (i == nullptr) return;
    const bool fixed = gridWorking_.fixedSpacing != 0;
    admItemSuite->SetRealValue(i, (fixed ? gridWorking_.fixedDistance : gridWorking_.gapDistance) *
                                      p_.documentScale);
    admItemSuite->SetTipString(
        i, fixed ? "The distance which separates each grid cell center (i.e., cell size)"
                 : "The extra distance between rows and columns after they have been set to "
                   "their minimum size");
  }

  static ADMErr initGrid(ADMDialogRef d) {
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return 0;
    const DistributeToGridSettings& s = self->gridWorking_;
    const double scale = self->p_.documentScale;
    const auto tip = [d](int32_t id, const char* text) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetTipString(i, text);
    };
    const auto boolean = [d](int32_t id, bool on) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, on);
    };
    const auto popup = [d](int32_t id, int32_t index) {
      if (ADMItemRef i = itemOf(d, id))
        if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(i), index))
          admEntrySuite->Select(e, 1);
    };
    boolean(4, s.fixedSpacing != 0);
    boolean(5, s.fixedSpacing == 0);
    tip(4, "Grid cells will be square and remain a fixed distance apart");
    tip(5,
        "Grid cells will be the minimum size necessary to fit all artwork plus an additional "
        "distance apart");
    boolean(6, s.usePreviewBounds != 0);
    tip(6, "Overrides the general Illustrator preference of the same name");
    for (const auto& [id, value] : {std::pair{8, s.columnCount}, std::pair{10, s.rowCount}})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMinIntValue(i, 1);
        admItemSuite->SetMaxIntValue(i, 1000);
        admItemSuite->SetIntValue(i, value);
      }
    tip(8, "The number of columns in the grid");
    tip(10, "The number of rows in the grid");
    tip(11, "Auto-size the grid to accommodate all selected objects");
    if (ADMItemRef i = itemOf(d, 13)) {
      configureUnitItem(i, 1);
      admItemSuite->SetPrecision(i, 4);
      admItemSuite->SetMinFloatValue(i, 0);
      admItemSuite->SetMaxFloatValue(i, static_cast<float>(4000 * scale));
    }
    self->showGridDistance(d);
    if (ADMItemRef i = itemOf(d, 15)) {
      admItemSuite->SetPictureID(i, kOrientationPicture + std::clamp(s.orientation, 0, 8), nullptr);
      admItemSuite->SetTrackProc(i, &SnapActs::trackOrientation);
    }
    tip(15, "The positioning of each art object within its grid cell");
    popup(17, s.stackingOrder);
    tip(17, "How the grid is filled with the art objects");
    popup(19, s.gridLines);
    tip(19, "Whether to show lines between each grid cell or not");
    if (ADMItemRef i = itemOf(d, 21)) {
      installColorSwatchItem(i, &self->gridWorking_.gridLinesColor);
      char16_t name[256] = {};
      pluginbase::formatTintSuffix(s.gridLinesColor, name);
      char text[512] = {};
      pluginbase::toPlatformText(name, text, sizeof text);
      admItemSuite->SetTipString(i, text);
    }
    if (ADMItemRef i = itemOf(d, 23)) {
      configureStrokeUnitItem(i, weightIncrementScale(s.gridLinesWeight));
      admItemSuite->SetMinFloatValue(i, 0.000999f);
      admItemSuite->SetMaxFloatValue(i, 1000);
      admItemSuite->SetRealValue(i, s.gridLinesWeight * scale);
    }
    tip(23, "The stroke weight of the grid lines");
    boolean(24, s.occupiedCellsOnly != 0);
    tip(24, "When enabled, only cells which have art in them will include grtid lines");
    boolean(25, s.groupGridLines != 0);
    tip(25, "When enabled, all grid lines will be grouped together");
    boolean(98, self->p_.preferences.UTDTGPreview);
    for (int32_t id : {1, 4, 5, 6, 8, 10, 11, 13, 15, 17, 19, 21, 23, 24, 25, 98})
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, &SnapActs::notifyGrid);
    showGridItems(d, s, self->gridObjects_.size());
    restoreDialogPosition(d, kGridPositionKey);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
    self->showGridPreview();
    return 0;
  }

  static ADMBoolean trackOrientation(ADMItemRef item, ADMTrackerRef tracker) {
    constexpr int32_t kMouseDown = 1;
    if (admItemSuite->IsEnabled(item) && admTrackerSuite->GetAction(tracker) == kMouseDown) {
      ADMPoint at{};
      admTrackerSuite->GetPoint(tracker, &at);
      ADMRect r{};
      admItemSuite->GetLocalRect(item, &r);
      const int32_t w = std::max(1, (r.right - r.left) / 3),
                    h = std::max(1, (r.bottom - r.top) / 3);
      const int32_t column = std::clamp(at.h / w, 0, 2), row = std::clamp(at.v / h, 0, 2);
      admItemSuite->SetPictureID(item, kOrientationPicture + row * 3 + column, nullptr);
      if (auto* self = reinterpret_cast<SnapActs*>(
              admDialogSuite->GetUserData(admItemSuite->GetDialog(item)))) {
        self->gridWorking_.orientation = row * 3 + column;
        self->showGridPreview();
      }
    }
    return admItemSuite->DefaultTrack(item, tracker);
  }

  static void notifyGrid(ADMItemRef item, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(item, n);
    ADMDialogRef d = admItemSuite->GetDialog(item);
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return;
    DistributeToGridSettings& s = self->gridWorking_;
    const double scale = self->p_.documentScale;
    const size_t objects = self->gridObjects_.size();
    if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
      const auto count = [d](int32_t id) {
        ADMItemRef i = itemOf(d, id);
        return i != nullptr ? admItemSuite->GetIntValue(i) : 1;
      };
      switch (admItemSuite->GetID(item)) {
        case 1: storeDialogPosition(d, kGridPositionKey); return;
        case 4:
        case 5:
          if (ADMItemRef i = itemOf(d, 4))
            s.fixedSpacing = admItemSuite->GetBooleanValue(i) ? 1 : 0;
          self->showGridDistance(d);
          break;
        case 6: s.usePreviewBounds = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
        case 8:
        case 10:
          s.columnCount = std::clamp(count(8), 1, 1000);
          s.rowCount = std::clamp(count(10), 1, 1000);
          showGridItems(d, s, objects);
          break;
        case 11:
          fitGrid(static_cast<int32_t>(objects), qxshared::keyDown(VK_SHIFT),
                  qxshared::keyDown(VK_MENU), s.columnCount, s.rowCount);
          if (ADMItemRef i = itemOf(d, 8)) admItemSuite->SetIntValue(i, s.columnCount);
          if (ADMItemRef i = itemOf(d, 10)) admItemSuite->SetIntValue(i, s.rowCount);
          showGridItems(d, s, objects);
          break;
        case 13:
          (s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance) =
              admItemSuite->GetRealValue(item) / scale;
          break;
        case 17: s.stackingOrder = std::clamp(getSelectedPopupIndex(item), 0, 3); break;
        case 19:
          s.gridLines = std::clamp(getSelectedPopupIndex(item), 0, 2);
          showGridItems(d, s, objects);
          break;
        case 23:
          s.gridLinesWeight = admItemSuite->GetRealValue(item) / scale;
          admItemSuite->SetSmallIncrement(item, weightIncrementScale(s.gridLinesWeight));
          break;
        case 24: s.occupiedCellsOnly = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
        case 25: s.groupGridLines = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
        case 98:
          self->p_.preferences.UTDTGPreview = admItemSuite->GetBooleanValue(item) != 0;
          if (!self->p_.preferences.UTDTGPreview) {
            self->undoGridPreview();
            return;
          }
          break;
        default: break;
      }
    }
    if (admItemSuite->GetID(item) != 1) self->showGridPreview();
  }

  // -- Rectangle At Bounds
  void runRectangles(bool shift, bool alt, bool ctrl, const BoundsRectangleSettings& s) {
    runRectangleAtBounds(shift, alt, ctrl, s);
    pluginbase::showHelpTopic("twcd3:d2b99bbf-666b-47f5-be9a-74c2d02a2a62");
    pluginbase::setUndoRedoNames("Rectangle At Bounds");
  }

  void runTextRectangles(bool glyphs, const BoundsRectangleSettings& s) {
    runRectangleAtBoundsText(glyphs, s);
    pluginbase::showHelpTopic("twcd3:3d561360-1b16-478c-934b-407cd4993f92");
    pluginbase::setUndoRedoNames("Rectangle At Bounds (Text)");
  }

  void runAndRecordRectangleAtBoundsText(bool shift) {
    const BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences, true);
    runTextRectangles(shift, s);
    record(kTextRectangleEvent, kTextRectangleCode, [&](HostActionParamValue v) {
      sAIActionManager->SetBoolean(v, hostActionCode("glyf"), shift);
      recordRectangleSettings(v, s);
    });
  }

  void playTextRectangles(HostActionParamValue v) {
    BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences, true);
    HostBool glyphs = 0;
    if (sAIActionManager->GetBoolean(v, hostActionCode("glyf"), &glyphs) != 0) glyphs = 0;
    playRectangleSettings(v, s);
    runTextRectangles(glyphs != 0, s);
  }

  void runAndRecordRectangleAtBounds(bool shift, bool alt, bool ctrl) {
    const BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences);
    runRectangles(shift, alt, ctrl, s);
    record(kRectangleEvent, kRectangleCode, [&](HostActionParamValue v) {
      const auto* a = sAIActionManager;
      a->SetBoolean(v, hostActionCode("vgrp"), ctrl);
      a->SetBoolean(v, hostActionCode("igng"), shift);
      a->SetBoolean(v, hostActionCode("hbbx"), alt);
      if (ctrl) {
        a->SetValueVisible(v, hostActionCode("igng"), 0);
        a->SetValueVisible(v, hostActionCode("hbbx"), 0);
      } else {
        a->SetValueVisible(v, hostActionCode("vgrp"), 0);
      }
      recordRectangleSettings(v, s);
    });
  }

  static void recordRectangleSettings(HostActionParamValue v, const BoundsRectangleSettings& s) {
    const auto* a = sAIActionManager;
    char16_t name[256] = {};
    pluginbase::formatTintSuffix(s.strokeColor, name);
    char text[512] = {};
    pluginbase::toPlatformText(name, text, sizeof text);
    a->SetString(v, hostActionCode("colr"), text);
    a->SetRawData(v, hostActionCode("scol"), sizeof s.strokeColor, &s.strokeColor);
    a->SetUnitReal(v, hostActionCode("wght"), kUnitPixels, s.strokeWeight);
    a->SetString(v, hostActionCode("poss"), positioningName(s.positioning));
    a->SetInteger(v, hostActionCode("posv"), s.positioning);
    a->SetBoolean(v, hostActionCode("kpsl"), s.keepSelection);
    a->SetBoolean(v, hostActionCode("grup"), s.groupRectangles);
  }

  // The recorded settings for this run only; the user's stay as they are.
  static void playRectangleSettings(HostActionParamValue v, BoundsRectangleSettings& s) {
    const auto* a = sAIActionManager;
    uint32_t size = 0, unit = 0;
    if (a->GetRawDataSize(v, hostActionCode("scol"), &size) == 0 && size == sizeof s.strokeColor) {
      ParamColor colour;
      if (a->GetRawData(v, hostActionCode("scol"), size, &colour) == 0) s.strokeColor = colour;
    }
    double x = 0;
    int32_t i = 0;
    HostBool b = 0;
    if (a->GetUnitReal(v, hostActionCode("wght"), &unit, &x) == 0) s.strokeWeight = x;
    if (a->GetInteger(v, hostActionCode("posv"), &i) == 0) s.positioning = i;
    if (a->GetBoolean(v, hostActionCode("kpsl"), &b) == 0) s.keepSelection = b != 0;
    if (a->GetBoolean(v, hostActionCode("grup"), &b) == 0) s.groupRectangles = b != 0;
    // As the preference reader does: a stored colour of another kind, a weight outside
    // [0, 1000] and a positioning outside [0, 2] are not taken as they are.
    clampRectangleSettings(s);
  }

  void playRectangles(HostActionParamValue v) {
    const auto* a = sAIActionManager;
    BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences);
    HostBool shift = 0, alt = 0, ctrl = 0;
    if (a->GetBoolean(v, hostActionCode("igng"), &shift) != 0) shift = 0;
    if (a->GetBoolean(v, hostActionCode("hbbx"), &alt) != 0) alt = 0;
    if (a->GetBoolean(v, hostActionCode("vgrp"), &ctrl) != 0) ctrl = 0;
    playRectangleSettings(v, s);
    runRectangles(shift != 0, alt != 0, ctrl != 0, s);
  }

  void rectanglePreferences(bool text) {
    rectText_ = text;
    rectWorking_ = rectangleSettingsFromPreferences(p_.preferences, text);
    if (rectWorking_.strokeColor.hasCustomColor()) rectWorking_.strokeColor.findMatchingSwatch();
    const int32_t answer = Eve::runModalLayout(
        p_.pluginRef, text ? "UTRectAtBoundsTextPrefsDLOG" : "UTRectAtBoundsPrefsDLOG",
        text ? 16131 : 16130,
        [](ADMDialogRef d) -> ADMErr {
          auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
          if (self == nullptr) return 0;
          const BoundsRectangleSettings& s = self->rectWorking_;
          if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, &SnapActs::okRectangle);
          if (ADMItemRef swatch = itemOf(d, 4)) {
            installColorSwatchItem(swatch, &self->rectWorking_.strokeColor);
            char16_t name[256] = {};
            pluginbase::formatTintSuffix(s.strokeColor, name);
            char text[512] = {};
            pluginbase::toPlatformText(name, text, sizeof text);
            admItemSuite->SetTipString(swatch, text);
          }
          if (ADMItemRef weight = itemOf(d, 6)) {
            configureStrokeUnitItem(weight, weightIncrementScale(s.strokeWeight));
            admItemSuite->SetMinFloatValue(weight, 0.000999f);
            admItemSuite->SetMaxFloatValue(weight, 1000);
            admItemSuite->SetRealValue(weight, s.strokeWeight);
            admItemSuite->SetNotifyProc(weight, &SnapActs::rectangleItemChanged);
            admItemSuite->SelectAll(weight);
          }
          if (ADMItemRef place = itemOf(d, 8)) {
            if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(place),
                                                         std::clamp(s.positioning, 0, 2)))
              admEntrySuite->Select(e, 1);
            admItemSuite->SetNotifyProc(place, &SnapActs::rectangleItemChanged);
          }
          if (ADMItemRef keep = itemOf(d, 9)) {
            admItemSuite->SetBooleanValue(keep, s.keepSelection);
            admItemSuite->SetTipString(
                keep, self->rectText_ ? "When enabled, the selection remains on the original text "
                                        "art, not the bounds rectangles."
                                      : "When enabled, the selection remains on the original "
                                        "art, not the bounds rectangles.");
            admItemSuite->Enable(keep, s.positioning != 1);
          }
          if (ADMItemRef group = itemOf(d, 10)) {
            admItemSuite->SetBooleanValue(group, s.groupRectangles);
            admItemSuite->SetTipString(
                group, self->rectText_ ? "When using Shift to create multiple rectangles from "
                                         "each glyph, these rectangles are grouped."
                                       : "When using Shift to create multiple rectangles from "
                                         "members of a group, these rectangles are also grouped.");
          }
          return 0;
        },
        reinterpret_cast<intptr_t>(this));
    if (answer == 1) storeRectangleSettings(rectWorking_, p_.preferences, text);
  }

  static void rectangleItemChanged(ADMItemRef item, ADMNotifierRef n) {
    if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
      ADMDialogRef d = admItemSuite->GetDialog(item);
      if (admItemSuite->GetID(item) == 6) {
        admItemSuite->SetSmallIncrement(item,
                                        weightIncrementScale(admItemSuite->GetRealValue(item)));
      } else if (ADMItemRef keep = itemOf(d, 9)) {
        admItemSuite->Enable(keep, getSelectedPopupIndex(item) != 1);
      }
    }
    admItemSuite->DefaultNotify(item, n);
  }

  static void okRectangle(ADMItemRef item, ADMNotifierRef n) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    if (auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d))) {
      BoundsRectangleSettings& s = self->rectWorking_;
      if (ADMItemRef i = itemOf(d, 6)) s.strokeWeight = admItemSuite->GetRealValue(i);
      if (ADMItemRef i = itemOf(d, 8)) s.positioning = std::clamp(getSelectedPopupIndex(i), 0, 2);
      if (ADMItemRef i = itemOf(d, 9)) s.keepSelection = admItemSuite->GetBooleanValue(i) != 0;
      if (ADMItemRef i = itemOf(d, 10)) s.groupRectangles = admItemSuite->GetBooleanValue(i) != 0;
    }
    admItemSuite->DefaultNotify(item, n);
  }

  // -- The colour swatch of the preferences dialogs: a user item whose user data is the
  // colour record the dialog edits (kept when the dialog ends with OK).
  static void installColorSwatchItem(ADMItemRef item, ParamColor* record) {
    constexpr uint32_t kButtonUpAction = 0x40000;
    admItemSuite->SetUserData(item, reinterpret_cast<intptr_t>(record));
    admItemSuite->SetMask(item, admItemSuite->GetMask(item) | kButtonUpAction);
    admItemSuite->SetDrawProc(item, &SnapActs::drawColorSwatchItem);
    admItemSuite->SetTrackProc(item, &SnapActs::trackColorSwatchItem);
    admItemSuite->Invalidate(item);
  }

  // A dark frame, a light one inside it, then the colour (dark when it has no RGB form).
  static void drawColorSwatchItem(ADMItemRef item, ADMDrawerRef drawer) {
    ADMRect r{};
    admDrawerSuite->GetBoundsRect(drawer, &r);
    const ADMRGBColor dark{27 * 257, 27 * 257, 27 * 257}, light{226 * 257, 226 * 257, 226 * 257};
    const auto fill = [&](const ADMRGBColor& c) {
      admDrawerSuite->SetRGBColor(drawer, &c);
      admDrawerSuite->FillRect(drawer, &r);
      r.left += 1;
      r.top += 1;
      r.right -= 1;
      r.bottom -= 1;
    };
    fill(dark);
    fill(light);
    const auto* record = reinterpret_cast<const ParamColor*>(admItemSuite->GetUserData(item));
    uint16_t rgb[3] = {};
    if (record != nullptr && pluginbase::colorToRGB16(*record, rgb))
      fill(ADMRGBColor{rgb[0], rgb[1], rgb[2]});
    else fill(dark);
  }

  // On the button's release: Alt resets to black (RGB black in an RGB document); otherwise
  // the host's picker is offered the colour in the document's model.
  static ADMBoolean trackColorSwatchItem(ADMItemRef item, ADMTrackerRef tracker) {
    constexpr int32_t kMouseUp = -2;
    admItemSuite->DefaultTrack(item, tracker);
    auto* record = reinterpret_cast<ParamColor*>(admItemSuite->GetUserData(item));
    if (record == nullptr || admTrackerSuite->GetAction(tracker) != kMouseUp) return false;
    AppContextScope context(admItemSuite->GetPluginRef(item));
    bool changed = false;
    if (qxshared::keyDown(VK_MENU)) {
      record->resetToBlack();
      if (pluginbase::colorEnvironment().documentColorModel == 1) record->toRGB();
      changed = true;
    } else if (const auto* picker =
                   static_cast<const HostPaintStyleSuite*>(gHeldSuites[kPaintStyleSlot])) {
      HostColor offered{};
      record->toAIColor(offered, false);
      if (picker->DisplayColorPicker(&offered) == 1) {
        record->assignFromAIColor(offered);
        char16_t name[256] = {};
        pluginbase::formatTintSuffix(*record, name);
        char text[512] = {};
        pluginbase::toPlatformText(name, text, sizeof text);
        admItemSuite->SetTipString(item, text);
        changed = true;
      }
    }
    if (changed) {
      admItemSuite->Invalidate(item);
      admItemSuite->SendNotify(item, pi::kUserChanged);
    }
    return false;
  }

  // -- Shift Art and Align Pattern: the reference setter in its two modes
  void selectShiftArtTool() {
    if (setter_) startReferenceSetter(*setter_, 1, false);
  }
  // Shift aligns the stroke patterns instead of the fill patterns.
  void selectAlignPatternTool(bool shift) {
    if (setter_) startReferenceSetter(*setter_, 2, shift);
  }

  // -- Trim Open Paths
  TrimSettings trimSettings() const {
    return {p_.preferences.UTTOPShiftStartOnly, p_.preferences.UTTOPSplitVSW};
  }

  // Answers the host's error of a failed profile write, which ends the run.
  HostErr runTrim(bool shift, const TrimSettings& settings) {
    HostErr error = hosterr::kNoError;
    if (!runTrimOpenPaths(shift, settings, error)) return hosterr::kNoError;
    // Paths cut before a failure stay cut: the step is named before the error goes on.
    pluginbase::setUndoRedoNames("Trim Open Paths");
    if (error != hosterr::kNoError) return error;
    pluginbase::showHelpTopic("twcd3:438566bc-fb6f-43f0-b7ea-5ca87a054c19");
    return hosterr::kNoError;
  }

  void runAndRecordTrimOpenPaths(bool shift) {
    const TrimSettings s = trimSettings();
    if (const HostErr error = runTrim(shift, s); error != hosterr::kNoError) {
      p_.reportError(error, "Trim Open Paths", "", nullptr);
      return;
    }
    record(kTrimEvent, kTrimCode, [shift, s](HostActionParamValue v) {
      const auto* a = sAIActionManager;
      a->SetBoolean(v, hostActionCode("send"), shift);
      a->SetString(v, hostActionCode("tend"), s.startOnShift ? "Start" : "End");
      a->SetBoolean(v, hostActionCode("sest"), s.startOnShift);
      a->SetBoolean(v, hostActionCode("svsw"), s.splitProfiles);
      a->SetValueVisible(v, hostActionCode("tend"), shift);
    });
  }

  // Playback runs with the recorded settings; the user's stay as they are.
  HostErr playTrim(HostActionParamValue v) {
    const auto* a = sAIActionManager;
    TrimSettings s = trimSettings();
    HostBool b = 0, send = 0;
    if (a->GetBoolean(v, hostActionCode("send"), &send) != 0) send = 0;
    if (a->GetBoolean(v, hostActionCode("sest"), &b) == 0) s.startOnShift = b != 0;
    if (a->GetBoolean(v, hostActionCode("svsw"), &b) == 0) s.splitProfiles = b != 0;
    return runTrim(send != 0, s);
  }

  void trimPreferences() {
    const int32_t answer = Eve::runModalLayout(
        p_.pluginRef, "UTTrimOpenPathsPrefsDLOG", 16132,
        [](ADMDialogRef d) -> ADMErr {
          auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
          if (self == nullptr) return 0;
          const TrimSettings s = self->trimSettings();
          static constexpr const char* kTips[] = {
              "When the button is Shift-Clicked only the start of the path will be trimmed.",
              "When the button is Shift-Clicked only the end of the path will be trimmed.",
              "When a path with a variable width stroke profile is trimmed, the profile will be "
              "split to maintain the widths across the untrimmed section."};
          const bool values[] = {s.startOnShift, !s.startOnShift, s.splitProfiles};
          for (int32_t k = 0; k < 3; ++k)
            if (ADMItemRef i = itemOf(d, 4 + k)) {
              admItemSuite->SetBooleanValue(i, values[k]);
              admItemSuite->SetTipString(i, kTips[k]);
            }
          if (ADMItemRef ok = itemOf(d, 1))
            admItemSuite->SetNotifyProc(ok, &SnapActs::okTrimOpenPathsDialog);
          return 0;
        },
        reinterpret_cast<intptr_t>(this));
    if (answer != 1) return;
    if (ADMItemRef i = itemOf(dialog_, kOperations[kTrimLetter].button))
      admItemSuite->SetTipString(i, tipOf(kTrimLetter));
  }

  static void okTrimOpenPathsDialog(ADMItemRef item, ADMNotifierRef n) {
    ADMDialogRef dialog = admItemSuite->GetDialog(item);
    if (auto* s = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(dialog))) {
      if (ADMItemRef i = itemOf(dialog, 4))
        s->p_.preferences.UTTOPShiftStartOnly = admItemSuite->GetBooleanValue(i) != 0;
      if (ADMItemRef i = itemOf(dialog, 6))
        s->p_.preferences.UTTOPSplitVSW = admItemSuite->GetBooleanValue(i) != 0;
    }
    admItemSuite->DefaultNotify(item, n);
  }

  void runGuides() {
    runGuideThroughPoints();
    pluginbase::showHelpTopic("twcd3:adfd7120-6b2a-45b7-b568-85c9afff769c");
    pluginbase::setUndoRedoNames("Guide Through Two Points");
  }

  // -- Set and Revert Bounding Box Angle
  void runAndRecordBoundingBoxAngle(bool shift, bool ctrl) {
    runSetBoundingBoxAngle(shift, ctrl, true);
    if (shift) record(kRevertAngleEvent, kRevertAngleCode, [](HostActionParamValue) {});
    else
      record(kSetAngleEvent, kSetAngleCode, [this, ctrl](HostActionParamValue v) {
        sAIActionManager->SetBoolean(v, hostActionCode("idcr"), ctrl);
        sAIActionManager->SetUnitReal(v, hostActionCode("angl"), kUnitAngle, angle_);
        sAIActionManager->SetValueVisible(v, hostActionCode("idcr"), ctrl);
        sAIActionManager->SetValueVisible(v, hostActionCode("angl"), !ctrl);
      });
  }

  double viewRotation() const {
    int32_t major = 0, minor = 0;
    if (sAIRuntime != nullptr) {
      sAIRuntime->GetAppMajorVersion(&major);
      sAIRuntime->GetAppMinorVersion(&minor);
    }
    double angle = 0;
    // Hosts before 25.3 have no view rotation to read.
    if (qxshared::hostUsesNewerViewSuites(major, minor) && sAIDocumentView15 != nullptr &&
        sAIDocumentView15->GetDocumentViewRotation(nullptr, &angle) == 0 &&
        std::fabs(angle) >= 1e-9)
      return angle;
    return 0;
  }

  void runSetBoundingBoxAngle(bool revert, bool useView, bool interactive) {
    std::vector<HostArtHandle> art;
    {
      HostArtSet set = nullptr;
      size_t count = 0;
      pluginbase::getSelectedArtSet(set, count);
      for (size_t i = 0; i < count; ++i) {
        HostArtHandle a = nullptr;
        if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr) art.push_back(a);
      }
      if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    }
    if (art.empty()) return;
    liveShape_ = false;
    for (HostArtHandle a : art)
      if ((liveShape_ = isLiveShape(a))) break;
    if (!revert || useView) {
      if (useView) {
        angle_ = viewRotation();
      } else if (interactive && !runAngleDialog()) {
        return;
      }
    }
    for (HostArtHandle a : art) {
      if (revert) revertBoundingBoxAngle(a);
      else setBoundingBoxAngle(a, angle_);
    }
    HostBool shown = 1;
    if (sAIPreference != nullptr &&
        sAIPreference->GetBooleanPreference(nullptr, "showBoundingBox", &shown) == 0 && !shown)
      runHostCommand("AI Bounding Box Toggle");
    if (sAITool != nullptr)
      for (const char* name : {"Adobe Direct Select Tool", "Adobe Select Tool"})
        sAITool->SetSelectedToolByName(name);
    redraw();
    pluginbase::showHelpTopic("");
    pluginbase::setUndoRedoNames("Set Bounding Box Angle");
  }

  static void runHostCommand(const char* name) {
    const auto* commands = static_cast<const HostCommandManagerSuite*>(gHeldSuites[kCommandSlot]);
    int32_t id = 0;
    if (sAIMenu != nullptr && commands != nullptr && commands->GetCommandIDFromName(name, &id) == 0)
      sAIMenu->InvokeMenuAction(id);
  }

  bool runAngleDialog() {
    const int32_t answer = Eve::runModalLayout(
        p_.pluginRef, "UTSetBoundingBoxAngleDLOG", 16133,
        [](ADMDialogRef d) -> ADMErr {
          auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
          if (ADMItemRef angle = itemOf(d, 4)) {
            admItemSuite->SetRealValue(angle, self != nullptr ? self->viewRotation() : 0);
            admItemSuite->SelectAll(angle);
          }
          if (ADMItemRef warning = itemOf(d, 100))
            admItemSuite->Show(warning, self != nullptr && self->liveShape_);
          if (ADMItemRef ok = itemOf(d, 1))
            admItemSuite->SetNotifyProc(ok, [](ADMItemRef item, ADMNotifierRef n) {
              ADMDialogRef dialog = admItemSuite->GetDialog(item);
              auto* s = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(dialog));
              if (ADMItemRef angle = itemOf(dialog, 4); angle != nullptr && s != nullptr)
                s->angle_ = admItemSuite->GetRealValue(angle);
              admItemSuite->DefaultNotify(item, n);
            });
          return 0;
        },
        reinterpret_cast<intptr_t>(this));
    return answer == 1;
  }

  // -- Scale Strokes
  void runAndRecordScaleStrokes() {
    runScaleStrokes(true);
    record(kScaleStrokesEvent, kScaleStrokesCode, [this](HostActionParamValue v) {
      recordScaleStrokes(v, settingsFromPreferences(p_.preferences));
    });
  }

  static void recordScaleStrokes(HostActionParamValue v, const ScaleStrokesSettings& s) {
    const auto* a = sAIActionManager;
    a->SetInteger(v, hostActionCode("mthc"), s.method);
    a->SetString(v, hostActionCode("mthd"), s.method == 1 ? "Relative" : "Absolute");
    a->SetUnitReal(v, hostActionCode("aamt"), kUnitPixels, s.absoluteAmount);
    a->SetUnitReal(v, hostActionCode("ramt"), kUnitPercent, s.relativeAmount);
    a->SetBoolean(v, hostActionCode("minm"), s.useMinimum);
    a->SetUnitReal(v, hostActionCode("minv"), kUnitPixels, s.minimum);
    a->SetBoolean(v, hostActionCode("rndw"), s.roundWeight);
    a->SetInteger(v, hostActionCode("rndc"), s.precision);
    a->SetString(v, hostActionCode("rnds"), kRoundingStepTexts[std::clamp(s.precision, 0, 5)]);
    a->SetBoolean(v, hostActionCode("sdsh"), s.scaleDashes);
    a->SetBoolean(v, hostActionCode("ibrs"), s.includeBrushed);
    a->SetBoolean(v, hostActionCode("ivsw"), s.includeVariableWidth);
    if (!s.useMinimum) a->SetValueVisible(v, hostActionCode("minv"), 0);
    if (!s.roundWeight) a->SetValueVisible(v, hostActionCode("rnds"), 0);
    a->SetValueVisible(v, hostActionCode("aamt"), s.method == 0);
    a->SetValueVisible(v, hostActionCode("ramt"), s.method == 1);
  }

  void playScaleStrokes(HostActionParamValue v) {
    const auto* a = sAIActionManager;
    ScaleStrokesSettings s = settingsFromPreferences(p_.preferences);
    int32_t i = 0;
    HostBool b = 0;
    double x = 0;
    uint32_t unit = 0;
    if (a->GetInteger(v, hostActionCode("mthc"), &i) == 0) s.method = i;
    if (a->GetUnitReal(v, hostActionCode("aamt"), &unit, &x) == 0) s.absoluteAmount = x;
    if (a->GetUnitReal(v, hostActionCode("ramt"), &unit, &x) == 0) s.relativeAmount = x;
    if (a->GetBoolean(v, hostActionCode("minm"), &b) == 0) s.useMinimum = b != 0;
    if (a->GetUnitReal(v, hostActionCode("minv"), &unit, &x) == 0) s.minimum = x;
    if (a->GetBoolean(v, hostActionCode("rndw"), &b) == 0) s.roundWeight = b != 0;
    if (a->GetInteger(v, hostActionCode("rndc"), &i) == 0) s.precision = i;
    if (a->GetBoolean(v, hostActionCode("sdsh"), &b) == 0) s.scaleDashes = b != 0;
    if (a->GetBoolean(v, hostActionCode("ibrs"), &b) == 0) s.includeBrushed = b != 0;
    if (a->GetBoolean(v, hostActionCode("ivsw"), &b) == 0) s.includeVariableWidth = b != 0;
    s.clamp();
    applyFinal(s);
  }

  void applyFinal(const ScaleStrokesSettings& s) {
    const std::vector<HostArtHandle> targets = collectScaleStrokesTargets();
    if (targets.empty()) return;
    applyScaleStrokes(targets, s, strokeUnitCode());
    pluginbase::showHelpTopic("");
    pluginbase::setUndoRedoNames("Scale Strokes");
  }

  void runScaleStrokes(bool interactive) {
    targets_ = collectScaleStrokesTargets();
    if (targets_.empty()) return;
    if (interactive) {
      working_ = settingsFromPreferences(p_.preferences);
      thinnest_ = minTargetStrokeWeight(targets_, working_);
      previewShown_ = false;
      const int32_t answer =
          Eve::runModalLayout(p_.pluginRef, "UTScaleStrokesDLOG", 16134,
                              &SnapActs::initScaleStrokes, reinterpret_cast<intptr_t>(this));
      undoPreview();
      if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
      if (answer != 1) return;
      storeSettings(working_, p_.preferences);
    }
    applyFinal(settingsFromPreferences(p_.preferences));
  }

  void undoPreview() {
    if (!previewShown_) return;
    if (sAIUndo != nullptr) sAIUndo->UndoChanges();
    previewShown_ = false;
    redraw();
  }

  void showPreview() {
    if (!p_.preferences.UTSSPreview) return;
    if (applyScaleStrokes(targets_, working_, strokeUnitCode())) {
      previewShown_ = true;
      if (sAIDocument != nullptr) sAIDocument->SyncDocument();
    }
    redraw();
  }

  void configureAmount(ADMDialogRef d) {
    ADMItemRef amount = itemOf(d, 7);
    if (amount == nullptr) return;
    if (working_.method == 0) {
      configureStrokeUnitItem(amount, 0.1);
      admItemSuite->SetPrecision(amount, 4);
      admItemSuite->SetMinFloatValue(amount, -1000);
      admItemSuite->SetMaxFloatValue(amount, 1000);
      admItemSuite->SetRealValue(amount, working_.absoluteAmount);
    } else {
      pi::setNumeric(amount, 0.01, 10000, 6, true, 3);
      admItemSuite->SetSmallIncrement(amount, 1);
      admItemSuite->SetLargeIncrement(amount, 10);
      admItemSuite->SetRealValue(amount, working_.relativeAmount);
    }
  }

  void showWarning(ADMDialogRef d) const {
    const bool on = working_.method == 0 && working_.absoluteAmount < 0 && !working_.useMinimum &&
                    thinnest_ <= std::fabs(working_.absoluteAmount);
    if (ADMItemRef w = itemOf(d, 100)) admItemSuite->Show(w, on);
  }

  static ADMErr initScaleStrokes(ADMDialogRef d) {
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return 0;
    const ScaleStrokesSettings& s = self->working_;
    const auto boolean = [d](int32_t id, bool on) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, on);
    };
    boolean(4, s.method == 0);
    boolean(5, s.method == 1);
    self->configureAmount(d);
    boolean(8, s.useMinimum);
    if (ADMItemRef minimum = itemOf(d, 9)) {
      configureStrokeUnitItem(minimum, 0.05);
      admItemSuite->SetPrecision(minimum, 4);
      admItemSuite->SetMinFloatValue(minimum, 0.001f);
      admItemSuite->SetMaxFloatValue(minimum, 500);
      admItemSuite->SetRealValue(minimum, s.minimum);
      admItemSuite->Enable(minimum, s.useMinimum);
    }
    boolean(10, s.roundWeight);
    if (ADMItemRef steps = itemOf(d, 11)) {
      if (ADMEntryRef e =
              admListSuite->IndexEntry(admItemSuite->GetList(steps), std::clamp(s.precision, 0, 5)))
        admEntrySuite->Select(e, 1);
      admItemSuite->Enable(steps, s.roundWeight);
    }
    boolean(12, s.scaleDashes);
    boolean(13, s.includeBrushed);
    boolean(14, s.includeVariableWidth);
    boolean(98, self->p_.preferences.UTSSPreview);
    boolean(99, self->p_.preferences.UTSSShowEdges);
    self->showWarning(d);
    for (int32_t id : {1, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 98, 99})
      if (ADMItemRef i = itemOf(d, id))
        admItemSuite->SetNotifyProc(i, &SnapActs::notifyScaleStrokes);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
    self->showPreview();
    return 0;
  }

  static void notifyScaleStrokes(ADMItemRef item, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(item, n);
    if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
    ADMDialogRef d = admItemSuite->GetDialog(item);
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return;
    ScaleStrokesSettings& s = self->working_;
    const auto on = [item] { return admItemSuite->GetBooleanValue(item) != 0; };
    switch (admItemSuite->GetID(item)) {
      case 1: return;
      case 4:
      case 5:
        s.method = admItemSuite->GetBooleanValue(itemOf(d, 4)) != 0 ? 0 : 1;
        self->configureAmount(d);
        break;
      case 7:
        (s.method == 0 ? s.absoluteAmount : s.relativeAmount) = admItemSuite->GetRealValue(item);
        break;
      case 8:
        s.useMinimum = on();
        if (ADMItemRef m = itemOf(d, 9)) admItemSuite->Enable(m, s.useMinimum);
        break;
      case 9: s.minimum = admItemSuite->GetRealValue(item); break;
      case 10:
        s.roundWeight = on();
        if (ADMItemRef m = itemOf(d, 11)) admItemSuite->Enable(m, s.roundWeight);
        break;
      case 11: s.precision = std::clamp(getSelectedPopupIndex(item), 0, 5); break;
      case 12: s.scaleDashes = on(); break;
      case 13: s.includeBrushed = on(); break;
      case 14: s.includeVariableWidth = on(); break;
      case 98:
        self->p_.preferences.UTSSPreview = on();
        if (!on()) {
          self->undoPreview();
          return;
        }
        break;
      case 99: self->p_.preferences.UTSSShowEdges = on(); break;
      default: break;
    }
    self->showWarning(d);
    if (self->p_.preferences.UTSSPreview) {
      self->undoPreview();
      self->showPreview();
    }
  }

  // -- Scale Justify
  void runAndRecordScaleJustify() {
    if (const HostErr error = runScaleJustify(true); error != hosterr::kNoError) {
      p_.reportError(error, "Scale Justify", "", nullptr);
      return;
    }
    // Recorded whenever the host records, also after Cancel or without text.
    record(kJustifyEvent, kJustifyCode, [this](HostActionParamValue v) {
      sAIActionManager->SetUnitReal(v, hostActionCode("wdth"), kUnitPixels,
                                    justifyStored_.blockWidth);
      sAIActionManager->SetUnitReal(v, hostActionCode("spac"), kUnitPixels,
                                    justifyStored_.lineSpacing);
    });
  }

  // Played with the recorded values, clamped; the stored ones are put back afterwards.
  HostErr playScaleJustify(HostActionParamValue v) {
    const ScaleJustifyValues kept = justifyStored_;
    double x = 0;
    uint32_t unit = 0;
    if (sAIActionManager->GetUnitReal(v, hostActionCode("wdth"), &unit, &x) == 0)
      justifyStored_.blockWidth = x;
    if (sAIActionManager->GetUnitReal(v, hostActionCode("spac"), &unit, &x) == 0)
      justifyStored_.lineSpacing = x;
    justifyStored_.blockWidth = clampFinite(justifyStored_.blockWidth, 1, 4000, kept.blockWidth);
    justifyStored_.lineSpacing =
        clampFinite(justifyStored_.lineSpacing, -1000, 1000, kept.lineSpacing);
    struct Restore {
      SnapActs* self;
      ScaleJustifyValues kept;
      ~Restore() { self->justifyStored_ = kept; }
    } restore{this, kept};
    return runScaleJustify(false);
  }

  static double clampFinite(double x, double lo, double hi, double otherwise) {
    return std::isfinite(x) ? std::clamp(x, lo, hi) : otherwise;
  }

  static const HostDocumentViewSuiteBase* views() {
    if (sAIDocumentView != nullptr) return sAIDocumentView;
    return sAIDocumentView15;
  }

  // A failing host call ends the run with every change of it undone (no source is left
  // hidden, no line half made) and answers the host's code.
  HostErr runScaleJustify(bool interactive) {
    try {
      justifyTexts_ = collectScaleJustifyText();
      justifyMade_ = {};
      justifyPreviewShown_ = false;
      if (justifyTexts_.empty()) return hosterr::kNoError;
      scaleJustify(interactive);
    } catch (const ai::Error& e) {
      if (sAIUndo != nullptr) {
        sAIUndo->UndoChanges();
        sAIUndo->SetSilent(0);
      }
      justifyMade_ = {};
      justifyPreviewShown_ = false;
      redraw();
      return e.code();
    }
    return hosterr::kNoError;
  }

  void scaleJustify(bool interactive) {
    if (interactive) {
      HostBool edges = 1;
      HostDocumentView front = nullptr;
      const HostDocumentViewSuiteBase* v = views();
      if (v == nullptr || v->GetNthDocumentView(0, &front) != 0 ||
          v->GetShowEdges(front, &edges) != 0)
        edges = 1;
      justifyWorking_ = justifyStored_;
      justifyWorking_.blockWidth = largestStraightenedWidth(justifyTexts_);
      if (v != nullptr && front != nullptr) v->SetShowEdges(front, 0);
      const int32_t answer =
          Eve::runModalLayout(p_.pluginRef, "UTScaleJustifyDLOG", 16129,
                              &SnapActs::initScaleJustify, reinterpret_cast<intptr_t>(this));
      if (v != nullptr && front != nullptr) v->SetShowEdges(front, edges);
      // The preview ran in a silent context: it is undone however the dialog closed and
      // the result is made once, in the standard context, so that it is one undo step.
      undoJustifyPreview();
      if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
      if (previewError_ != hosterr::kNoError) {
        const HostErr error = previewError_;
        previewError_ = hosterr::kNoError;
        throw ai::Error(error);
      }
      if (answer != 1) return;
      justifyStored_ = justifyWorking_;
    }
    if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
    applyScaleJustify(justifyTexts_, justifyStored_, justifyMade_);
    redraw();
    finishScaleJustify(justifyMade_);
    pluginbase::showHelpTopic("twcd3:8f83dc8c-4c4c-4422-a310-39ddd2168800");
    pluginbase::setUndoRedoNames("Scale Justify");
  }

  void undoJustifyPreview() {
    if (!justifyPreviewShown_) return;
    if (sAIUndo != nullptr) sAIUndo->UndoChanges();
    justifyPreviewShown_ = false;
    justifyMade_ = {};
    redraw();
  }

  void showJustifyPreview() {
    undoJustifyPreview();
    // After a failed preview no other is tried.
    if (!p_.preferences.UTSJPreview || previewError_ != hosterr::kNoError) return;
    justifyPreviewShown_ = true;
    try {
      applyScaleJustify(justifyTexts_, justifyWorking_, justifyMade_);
    } catch (const ai::Error& e) {
      // Undone with the preview; the run ends with the code once the dialog has closed.
      previewError_ = e.code();
    }
    if (sAIDocument != nullptr) sAIDocument->SyncDocument();
    redraw();
  }

  static ADMErr initScaleJustify(ADMDialogRef d) {
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return 0;
    const double scale = self->p_.documentScale;
    const auto length = [d, scale](int32_t id, double value, double lo, double hi) {
      ADMItemRef i = itemOf(d, id);
      if (i == nullptr) return i;
      configureUnitItem(i, 1);
      admItemSuite->SetPrecision(i, 4);
      admItemSuite->SetMinFloatValue(i, static_cast<float>(lo * scale));
      admItemSuite->SetMaxFloatValue(i, static_cast<float>(hi * scale));
      admItemSuite->SetRealValue(i, value * scale);
      return i;
    };
    if (ADMItemRef i = length(4, self->justifyWorking_.blockWidth, 1, 4000)) {
      admItemSuite->Activate(i, 1);
      admItemSuite->SelectAll(i);
    }
    length(6, self->justifyWorking_.lineSpacing, -1000, 1000);
    if (ADMItemRef i = itemOf(d, 98))
      admItemSuite->SetBooleanValue(i, self->p_.preferences.UTSJPreview);
    for (int32_t id : {1, 4, 6, 98})
      if (ADMItemRef i = itemOf(d, id))
        admItemSuite->SetNotifyProc(i, &SnapActs::notifyScaleJustify);
    restoreDialogPosition(d, kJustifyPositionKey);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
    self->showJustifyPreview();
    return 0;
  }

  static void notifyScaleJustify(ADMItemRef item, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(item, n);
    ADMDialogRef d = admItemSuite->GetDialog(item);
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return;
    const double scale = self->p_.documentScale;
    const int32_t id = admItemSuite->GetID(item);
    if (id == 1) {
      // OK ends the dialog: its position is kept and the result is made once after it.
      if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged))
        storeDialogPosition(d, kJustifyPositionKey);
      return;
    }
    if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
      switch (id) {
        case 4:
          self->justifyWorking_.blockWidth =
              std::clamp(admItemSuite->GetRealValue(item) / scale, 1.0, 4000.0);
          break;
        case 6:
          self->justifyWorking_.lineSpacing =
              std::clamp(admItemSuite->GetRealValue(item) / scale, -1000.0, 1000.0);
          break;
        case 98:
          self->p_.preferences.UTSJPreview = admItemSuite->GetBooleanValue(item) != 0;
          if (!self->p_.preferences.UTSJPreview) {
            self->undoJustifyPreview();
            return;
          }
          break;
        default: break;
      }
    }
    if (self->p_.preferences.UTSJPreview) self->showJustifyPreview();
  }

  // -- Pixels To Vector
  HostErr pixelsToVectorCommand() {
    AppContextScope context(p_.pluginRef);
    const bool keep = qxshared::keyDown(VK_SHIFT);
    pixelsToVector(
        keep,
        [](uint64_t total, void* context) {
          auto* self = static_cast<SnapActs*>(context);
          self->pixelTotal_ = total;
          return Eve::runModalLayout(
                     self->p_.pluginRef, "PixelsToVectorSizeWarningDLOG", 16126,
                     [](ADMDialogRef d) -> ADMErr {
                       auto* s = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
                       char text[160];
                       std::snprintf(
                           text, sizeof text,
                           "The selected raster objects contain a total of %llu pixels.",
                           static_cast<unsigned long long>(s != nullptr ? s->pixelTotal_ : 0));
                       if (ADMItemRef i = itemOf(d, 4)) admItemSuite->SetText(i, text);
                       return 0;
                     },
                     reinterpret_cast<intptr_t>(self)) == 1;
        },
        this);
    updateState();
    return hosterr::kNoError;
  }

  // ---- playback
  HostErr play(int32_t code, HostActionParamValue v) {
    const auto* a = sAIActionManager;
    switch (code) {
      case kGuideCode: runGuides(); break;
      case kCenterCode: {
        HostBool group = 0;
        if (a->GetBoolean(v, hostActionCode("trtg"), &group) != 0) group = 0;
        runCenterCenter(group != 0);
        break;
      }
      case kSetAngleCode: {
        HostBool view = 0;
        double angle = 0;
        uint32_t unit = 0;
        if (a->GetBoolean(v, hostActionCode("idcr"), &view) != 0) view = 0;
        if (a->GetUnitReal(v, hostActionCode("angl"), &unit, &angle) == 0) angle_ = angle;
        runSetBoundingBoxAngle(false, view != 0, false);
        break;
      }
      case kRevertAngleCode: runSetBoundingBoxAngle(true, false, false); break;
      case kScaleStrokesCode: playScaleStrokes(v); break;
      case kRectangleCode: playRectangles(v); break;
      case kTextRectangleCode: playTextRectangles(v); break;
      case kGridCode: playGrid(v); break;
      case kExpandCode: {
        HostBool keep = 0;
        if (a->GetBoolean(v, hostActionCode("kstr"), &keep) != 0) keep = 0;
        runExpandExpand(keep == 0);
        break;
      }
      case kReflectCode: {
        HostBool horizontal = 0;
        if (a->GetBoolean(v, hostActionCode("raxa"), &horizontal) != 0) horizontal = 0;
        reflect(horizontal != 0);
        break;
      }
      case kTrimCode:
        if (const HostErr error = playTrim(v); error != hosterr::kNoError) return error;
        break;
      case kJustifyCode:
        if (const HostErr error = playScaleJustify(v); error != hosterr::kNoError) return error;
        break;
      default: return hosterr::kNotHandled;
    }
    updateState();
    return hosterr::kNoError;
  }

  void configure();

 private:
  const char* tipOf(int letter) const {
    if (letter == 10)
      return p_.preferences.UTTOPShiftStartOnly ? "Shift-click to trim start only"
                                                : "Shift-click to trim end only";
    return kOperations[letter].tip;
  }

  void wire(ADMItemRef i, bool shown) {
    admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
    admItemSuite->SetNotifyProc(i, &SnapActs::notify);
    admItemSuite->Enable(i, 0);
    admItemSuite->Show(i, shown);
  }

  void buildFlyout(ADMDialogRef d) {
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    const HostFlyoutMenuSuite* m = flyoutMenus();
    if (menu == nullptr || m == nullptr) return;
    m->AppendItem(menu, kSubmenuItem, u"SnapActs");
    HostFlyoutMenuRef sub = nullptr;
    if (m->Create(&sub) == 0 && sub != nullptr) {
      for (int k : kFlyoutOrder) {
        const std::string label = kOperations[k].label;
        const std::u16string text(label.begin(), label.end());
        m->AppendItem(sub, static_cast<uint32_t>(kOperations[k].flyout), text.c_str());
        m->SetItemEnabled(sub, static_cast<uint32_t>(kOperations[k].flyout), 0);
      }
      m->SetItemSubmenu(menu, kSubmenuItem, sub);
      submenu_ = sub;
    }
    m->AppendSeparator(menu, 0);
    m->AppendItem(menu, kConfigureItem, u"Configure Panel...");
    m->AppendItem(menu, kRestoreItem, u"Restore Default Configuration");
    admDialogSuite->SetFlyoutMenuProc(d, &SnapActs::flyoutChosen);
  }

  static void notify(ADMItemRef item, ADMNotifierRef notifier) {
    admItemSuite->DefaultNotify(item, notifier);
    if (!admNotifierSuite->IsNotifierType(notifier, pi::kUserChanged)) return;
    auto* self = reinterpret_cast<SnapActs*>(admItemSuite->GetUserData(item));
    if (self == nullptr) return;
    const int32_t id = admItemSuite->GetID(item);
    const int letter = letterOfItem(id);
    if (letter < 0) return;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU),
               ctrl = qxshared::keyDown(VK_CONTROL);
    AppContextScope context(self->p_.pluginRef);
    if (id == kTrimPreferencesButton) {
      self->trimPreferences();
      return;
    }
    if (id == kRectanglePreferencesButton || id == kTextRectanglePreferencesButton) {
      self->rectanglePreferences(id == kTextRectanglePreferencesButton);
      return;
    }
    if (kOperations[letter].preferences == id) return;
    self->run(letter, shift, alt, ctrl);
  }

  static void flyoutChosen(ADMDialogRef d, int32_t chosen) {
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU),
               ctrl = qxshared::keyDown(VK_CONTROL);
    AppContextScope context(self->p_.pluginRef);
    // The operations come from the submenu by their ids; the top-level entries by their
    // place in the menu.
    uint32_t id = static_cast<uint32_t>(chosen);
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    if (letterOfFlyout(chosen) < 0 &&
        (chosen < 1 || menu == nullptr || flyoutMenus() == nullptr ||
         flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0))
      return;
    if (id == kConfigureItem) {
      self->configure();
    } else if (id == kRestoreItem) {
      self->setRows(defaultButtonRows());
    } else if (const int letter = letterOfFlyout(static_cast<int32_t>(id)); letter >= 0) {
      HostBool enabled = 0;
      if (self->submenu_ != nullptr &&
          flyoutMenus()->GetItemEnabled(self->submenu_, id, &enabled) == 0 && enabled != 0)
        self->run(letter, shift, alt, ctrl);
    }
  }

  static void shown(ADMDialogRef d, ADMBoolean visible) {
    auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
    if (self == nullptr || !visible) return;
    AppContextScope context(self->p_.pluginRef);
    self->updateState();
  }

  TracewiseNeoPlugin& p_;
  ADMDialogRef dialog_ = nullptr;
  HostFlyoutMenuRef submenu_ = nullptr;
  int32_t b_ = 0;
  ButtonRows rows_ = defaultButtonRows();
  double angle_ = 0;
  bool liveShape_ = false;
  ScaleStrokesSettings working_;
  BoundsRectangleSettings rectWorking_;
  bool rectText_ = false;
  DistributeToGridSettings grid_, gridWorking_;
  std::vector<HostArtHandle> gridObjects_;
  std::vector<HostRealRect> gridBounds_;
  bool gridPreviewShown_ = false;
  std::vector<HostArtHandle> targets_;
  double thinnest_ = 0;
  bool previewShown_ = false;
  uint64_t pixelTotal_ = 0;
  std::unique_ptr<PanelConfiguration> config_;
  ScaleJustifyValues justifyWorking_, justifyStored_;
  std::vector<HostArtHandle> justifyTexts_;
  ScaleJustifyLines justifyMade_;
  bool justifyPreviewShown_ = false;
  HostErr previewError_ = hosterr::kNoError;

 public:
  std::shared_ptr<ReferenceSetter> setter_;

  friend struct ConfigureDialog;
};

// ---------------------------------------------------------------- configuration dialog

struct ConfigureDialog {
  static constexpr int32_t kAvailable = 6, kAdd = 7, kRemove = 8, kUp = 11, kDown = 12, kPanel = 13;
  // The dialog manager's release action, and the mask that asks for releases alone.
  static constexpr int32_t kMouseUp = -2;
  static constexpr uint32_t kReleaseOnly = 0x40000;
  static SnapActs* of(ADMDialogRef d) {
    return reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  }
  static void fill(ADMDialogRef d, int32_t id, const std::vector<int>& order,
                   const PanelConfiguration& c) {
    ADMItemRef item = itemOf(d, id);
    if (item == nullptr) return;
    ADMListRef list = admItemSuite->GetList(item);
    while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
    for (size_t i = 0; i < order.size(); ++i) {
      ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
      if (e == nullptr) continue;
      admEntrySuite->SetID(e, order[i]);
      admEntrySuite->SetText(e, kOperations[static_cast<size_t>(order[i])].label);
      admEntrySuite->Select(e, c.marked(order[i]));
    }
    admItemSuite->Invalidate(item);
  }
  static void refresh(ADMDialogRef d, const PanelConfiguration& c) {
    fill(d, kAvailable, c.available(), c);
    fill(d, kPanel, c.panel(), c);
    const auto enable = [d](int32_t id, bool on) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->Enable(i, on);
    };
    enable(kAdd, c.canAdd());
    enable(kRemove, c.canRemove());
    enable(kUp, c.canMoveUp());
    enable(kDown, c.canMoveDown());
  }
  // The lists' selections become the marks.
  static void readMarks(ADMDialogRef d, PanelConfiguration& c) {
    for (int32_t id : {kAvailable, kPanel}) {
      ADMItemRef item = itemOf(d, id);
      if (item == nullptr) continue;
      ADMListRef list = admItemSuite->GetList(item);
      for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
        ADMEntryRef e = admListSuite->IndexEntry(list, i);
        c.setMark(admEntrySuite->GetID(e), admEntrySuite->IsSelected(e) != 0);
      }
    }
  }
  // The four pictures act on the mouse-button release over them, then track as usual.
  static ADMBoolean button(ADMItemRef item, ADMTrackerRef tracker) {
    if (admTrackerSuite->GetAction(tracker) == kMouseUp && admItemSuite->IsEnabled(item))
      pressed(item);
    return admItemSuite->DefaultTrack(item, tracker);
  }
  static void pressed(ADMItemRef item) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    SnapActs* self = of(d);
    if (self == nullptr || !self->config_) return;
    PanelConfiguration& c = *self->config_;
    readMarks(d, c);
    switch (admItemSuite->GetID(item)) {
      case kAdd: c.add(); break;
      case kRemove: c.remove(); break;
      case kUp: c.up(); break;
      case kDown: c.down(); break;
      default: break;
    }
    refresh(d, c);
  }
  static void list(ADMItemRef item, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(item, n);
    if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
    ADMDialogRef d = admItemSuite->GetDialog(item);
    SnapActs* self = of(d);
    if (self == nullptr || !self->config_) return;
    readMarks(d, *self->config_);
    const PanelConfiguration& c = *self->config_;
    const auto enable = [d](int32_t id, bool on) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->Enable(i, on);
    };
    enable(kAdd, c.canAdd());
    enable(kRemove, c.canRemove());
    enable(kUp, c.canMoveUp());
    enable(kDown, c.canMoveDown());
  }
  static ADMErr init(ADMDialogRef d) {
    SnapActs* self = of(d);
    if (self == nullptr || !self->config_) return 0;
    for (int32_t id : {kAvailable, kPanel})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetItemStyle(i, 1);
        admItemSuite->SetNotifyProc(i, &ConfigureDialog::list);
      }
    for (int32_t id : {kAdd, kRemove, kUp, kDown})
      if (ADMItemRef i = itemOf(d, id)) {
        int32_t picture = 0;
        admItemSuite->GetPictureID(i, &picture, nullptr);
        admItemSuite->SetDisabledPictureID(i, picture + 2, nullptr);
        admItemSuite->SetItemStyle(i, 2);
        admItemSuite->SetMask(i, kReleaseOnly);
        admItemSuite->SetTrackProc(i, &ConfigureDialog::button);
      }
    refresh(d, *self->config_);
    return 0;
  }
};

void SnapActs::configure() {
  config_ = std::make_unique<PanelConfiguration>(rows_);
  const int32_t answer =
      Eve::runModalLayout(p_.pluginRef, "UTPanelConfigurationDLOG", 16135, &ConfigureDialog::init,
                          reinterpret_cast<intptr_t>(this));
  if (answer == 1) setRows(config_->rows());
  config_.reset();
}

}  // namespace

// What the panel's enabling rules look at: the walks end as soon as they know.
snapacts::SelectionFacts gatherSelectionFacts() {
  snapacts::SelectionFacts f;
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedArtSet(set, count);
    f.selectedAny = count > 0;
    for (size_t i = 0; i < count && !f.stroked; ++i) {
      HostArtHandle art = nullptr;
      int16_t type = 0;
      int32_t attrs = 0;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      if (sAIArt->GetArtType(art, &type) == 0 && type == hostart::kGroup &&
          (sAIArt->GetArtUserAttr(art, hostart::kFullySelected, &attrs) != 0 ||
           (attrs & hostart::kFullySelected) == 0))
        continue;
      f.stroked = artStyleHasStroke(art) || isStrokedTextFrame(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getTargetedArtSet(set, count);
    f.targeted = count;
    for (size_t i = 0; i < count && !(f.open && f.pattern && f.text); ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      if (!f.open) f.open = containsOpenPath(art);
      if (!f.pattern) f.pattern = hasPatternPaint(art);
      if (!f.text) f.text = containsTextFrame(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  return f;
}


void installSnapActs(TracewiseNeoPlugin& plugin) {
  auto panel = std::make_shared<SnapActs>(plugin);
  panel->setter_ = installReferenceSetter(plugin);
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  plugin.owners.pixelsToVector = [panel] { return panel->pixelsToVectorCommand(); };
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              panel](int32_t code, HostActionParamValue params) -> HostErr {
    const HostErr handled = panel->play(code, params);
    if (handled != hosterr::kNotHandled) return handled;
    return before ? before(code, params) : hosterr::kNotHandled;
  };
  static const char* const kRefreshOn[] = {
      "AI Art Selection Changed Notifier", "AI Art Properties Changed Notifier",
      "AI Document Changed Notifier",      "AI Document Opened Notifier",
      "AI Document Closed Notifier",       "AI Command Notifier: After Undo",
      "AI Command Notifier: After Redo"};
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const char* type : kRefreshOn)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
          if (before) before(m);
          panel->updateState();
        };
}

}  // namespace tracewise
