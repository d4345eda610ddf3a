// The layout binding: reads a layout, builds its widgets and items, solves the layout and
// places the items; the three entries that products call.
#include <cstdio>
#include <exception>

#include "EveInternal.h"
#include "QXDM/Dialog.h"
#include "QXDM/DialogPictures.h"
#include "QXDM/Startup.h"

namespace Eve {

namespace {

// The init result of a build that failed, or of a dialog that carries no engine.
constexpr ADMErr kLayoutFailed = 0x5041524D;  // 'PARM'

// Writes only when there is a message, so a caller's string is left alone after a build that
// worked.
void passError(const EveEngineImpl& engine, std::string* out) {
  if (out && !engine.errorText.empty()) *out = engine.errorText;
}

}  // namespace

EveEngineImpl::EveEngineImpl(HostPluginRef p)
    : dialogSuite(admDialogSuite),
      itemSuite(admItemSuite),
      listSuite(admListSuite),
      entrySuite(admEntrySuite),
      iconSuite(admIconSuite),
      plugin(p) {}

// Goes through releaseWidgets to keep its order of release.
EveEngineImpl::~EveEngineImpl() { releaseWidgets(); }

namespace {

// The names a layout may use for numbers and enumerated values; built once, shared by every
// engine (each dialog has one) and only read.
eve::Dictionary makeConstants() {
  eve::Dictionary constants;
  struct Number {
    const char* name;
    double value;
  };
  // These are plain numbers, so names for the two axes can share a value: align_left and align_top
  // are both 0.
  static const Number kNumbers[] = {
      {"align_left", 0},       {"align_right", 1},    {"align_top", 0},
      {"align_bottom", 1},     {"align_center", 2},   {"align_proportional", 3},
      {"align_default", 6},    {"align_fill", 4},     {"align_left_fill", 4},
      {"align_right_fill", 5}, {"align_top_fill", 4}, {"align_bottom_fill", 5},
      {"place_leaf", 0},       {"place_column", 1},   {"place_row", 2},
      {"place_overlay", 3},    {"gLargeSpace", 10},   {"gSmallSpace", 4},
  };
  for (const Number& n : kNumbers) constants[n.name] = eve::Value(n.value);
  struct Enum {
    const char* name;
    int kind;
    int32_t value;
  };
  // The kind travels with the value, which keeps equal numbers apart: gADMPaletteFont and
  // gADMInchUnits are both 2 but of different kinds.
  static const Enum kEnums[] = {
      {"gADMPaletteFont", kFontKind, 2},
      {"gADMBoldPaletteFont", kFontKind, 6},
      {"gADMDialogFont", kFontKind, 1},
      {"gADMBoldDialogFont", kFontKind, 5},
      {"gADMNoUnits", kUnitsKind, 0},
      {"gADMPointUnits", kUnitsKind, 1},
      {"gADMInchUnits", kUnitsKind, 2},
      {"gADMMillimeterUnits", kUnitsKind, 3},
      {"gADMCentimeterUnits", kUnitsKind, 4},
      {"gADMPicaUnits", kUnitsKind, 5},
      {"gADMPercentUnits", kUnitsKind, 6},
      {"gADMDegreeUnits", kUnitsKind, 7},
      {"gADMQUnits", kUnitsKind, 8},
      {"gADMLeftJustify", kJustifyKind, 0},
      {"gADMRightJustify", kJustifyKind, 2},
      {"gADMCenterJustify", kJustifyKind, 1},
      {"gNumericStyle", kTextEditStyleKind, 2},
  };
  for (const Enum& e : kEnums) constants[e.name] = eve::Value(eve::Enumerated{e.kind, e.value});
  constants["yes"] = eve::Value(true);
  constants["no"] = eve::Value(false);
  return constants;
}

}  // namespace

// An unknown name gives a default Value, not an exception.
eve::Value EveEngineImpl::lookupConstant(std::string_view name) const {
  static const eve::Dictionary kConstants = makeConstants();
  auto it = kConstants.find(name);
  return it == kConstants.end() ? eve::Value() : it->second;
}

void EveEngineImpl::releaseWidgets() {
  // The solver goes first because its callbacks hold bare pointers to the widgets, and so does
  // byPosition_; widgets_ owns them and is cleared last.
  solver_.reset();
  byPosition_.clear();
  widgets_.clear();
}

// The parser calls this for each view. The position returned is what the view's children later
// name as their parent, so returning an empty one drops the whole subtree: each child then lands
// in the branch that ignores it.
eve::ViewPosition EveEngineImpl::addView(const eve::ViewEvent& view) {
  Widget* parent = nullptr;
  if (view.parent.valid) {
    // A position outside the table throws here, and build turns that into a failed layout.
    parent = byPosition_.at(std::size_t(view.parent.index));
  } else if (view.depth > 0) {
    // Under an entry or a keyword that made nothing there is no place in the layout.
    std::fprintf(stdout, "Layout: view '%s' on line %d ignored: its parent makes no view\n",
                 view.keyword.c_str(), view.line);
    return {};
  }
  std::unique_ptr<Widget> widget = makeWidget(parent, this, view.keyword, view.arguments);
  // A widget that takes no place in the layout is destroyed on this return and never reaches the
  // solver.
  if (!widget || !widget->isPlaceable()) return {};

  // Taken before the move. The pointer stays good while widgets_ grows, as only the owning
  // pointers are moved then.
  Widget* w = widget.get();
  widgets_.push_back(std::move(widget));

  eve::LayoutAttributes a;
  // The default spacing, which a container replaces with its own below.
  a.spacing = {0, 10};
  a.placement = w->placement();
  a.align[eve::kHorizontal] = w->horizontal();
  a.align[eve::kVertical] = w->vertical();
  const bool container = w->isContainer();
  // Child alignment, margins and guide suppression concern only views that can hold others.
  if (container) {
    a.childAlign[eve::kHorizontal] = w->childHorizontal();
    a.childAlign[eve::kVertical] = w->childVertical();
    a.spacing = {0, w->spacing()};
    a.marginNear[eve::kHorizontal] = w->marginLeft();
    a.marginFar[eve::kHorizontal] = w->marginRight();
    a.marginNear[eve::kVertical] = w->marginTop();
    a.marginFar[eve::kVertical] = w->marginBottom();
    a.suppress[eve::kHorizontal] = a.suppress[eve::kVertical] = w->suppressGuidePropagation();
  }
  // The solver knows the widgets through these callbacks alone. They capture the bare pointer, so
  // the widget has to live as long as the solver may call them.
  eve::Placeable p;
  p.measure = [w](eve::Extents& e) { w->calculate(e); };
  p.measureVertical = [w](int32_t width, eve::AxisExtents& v) { w->calculateVertical(width, v); };
  p.place = [w](const eve::Place& place) { w->place(place); };
  const eve::Solver::Position parentPos =
      view.parent.valid ? view.parent.index : eve::Solver::kNoPosition;
  const eve::Solver::Position pos = solver_->add(parentPos, container, a, std::move(p));
  // The table is indexed by the solver's position and grows to fit, with null in any gap: position
  // 3 in a table of 2 makes it 4 long and leaves slot 2 null.
  if (byPosition_.size() <= std::size_t(pos)) byPosition_.resize(std::size_t(pos) + 1, nullptr);
  byPosition_[std::size_t(pos)] = w;
  return {pos, true};
}

// Runs inside Create for a new dialog, by way of layoutInitProc, and straight from runInto for an
// existing one. Parsing adds the views through addView, evaluate then solves the layout, and the
// product's set-up comes last, when the items are in place. Failures of parsing and solving end as
// `failed`, `errorText` and a result other than 0, not as an exception.
ADMErr EveEngineImpl::build(ADMDialogRef d) {
  // Set before parsing, because the widgets are made with this engine.
  dialog = d;
  failed = false;
  solver_ = std::make_unique<eve::Solver>();
  try {
    eve::parseLayout(
        layoutText, "initial", [this](std::string_view name) { return lookupConstant(name); },
        [this](const eve::ViewEvent& v) { return addView(v); });
    // The size is kept for runInto, which returns it to its caller.
    eve::Solver::Size s = solver_->evaluate();
    size[0] = s.width;
    size[1] = s.height;
  } catch (const eve::StreamError& e) {
    releaseWidgets();
    errorText = eve::describe(e);
    failed = true;
  } catch (const std::exception& e) {
    std::fprintf(stdout, "Exception\n%s\n", e.what());
    releaseWidgets();
    errorText = std::string(e.what()) + "\n";
    failed = true;
  }
  // The widgets serve the build only. A floating dialog outlives its engine, so they cannot be
  // kept for later use. After a failure they are already gone and this does nothing.
  releaseWidgets();
  // Until now a new dialog's user data was the engine's address. It is replaced before the
  // product's set-up reads it, and after a failure too, so that no pointer to the engine stays
  // behind. An existing dialog never held the engine and keeps its own data.
  if (dialog && !intoExisting) dialogSuite->SetUserData(dialog, userData);
  // A layout that failed has no product state to set up.
  if (failed) return kLayoutFailed;
  // An empty productInit counts as success.
  return productInit ? productInit(dialog) : 0;
}

// Gets back the engine whose address createLayoutDialog handed to Create as user data. That works
// only until build has put the caller's value there, so this is to run once per dialog.
ADMErr layoutInitProc(ADMDialogRef dialog) {
  auto* engine = reinterpret_cast<EveEngineImpl*>(admDialogSuite->GetUserData(dialog));
  return engine ? engine->build(dialog) : kLayoutFailed;
}

// ---------------------------------------------------------------- resources

bool loadLayoutResource(HostPluginRef plugin, int32_t layoutID, std::string& text) {
  // Every failure returns before `text` is assigned, so the caller's string is then unchanged.
  if (!plugin) return false;
  const HostAccessSuite* access = QXDM::hostSuites().access;
  if (!access) return false;
  HostAccessRef record = nullptr;
  void* module = nullptr;
  // The module handle takes two steps, from the plug-in to its access record and from there to the
  // module; the second is tried only if the first worked.
  if (access->GetPluginAccess(plugin, &record) != 0 ||
      access->GetPlatformAccess(record, &module) != 0)
    return false;
  HMODULE handle = static_cast<HMODULE>(module);
  // Integer resource names are 16 bits wide, hence the mask: 0x10005 finds resource 5.
  HRSRC resource = FindResourceA(handle, MAKEINTRESOURCEA(layoutID & 0xFFFF), kLayoutResourceType);
  if (!resource) return false;
  // Memory from LoadResource belongs to the module and needs no release.
  HGLOBAL loaded = LoadResource(handle, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD count = SizeofResource(handle, resource);
  if (!bytes || count == 0) return false;
  // Copied by length, as resource data need not end in a zero byte; the copy does not depend on
  // the module staying loaded.
  text.assign(static_cast<const char*>(bytes), count);
  return true;
}

// ---------------------------------------------------------------- entries

namespace {

// Makes the dialog through the Dialog suite's Create with the layout's init procedure,
// which builds the layout and then runs the product's init procedure; the build's error
// text goes to `errorText`.
ADMDialogRef createLayoutDialog(EveEngineImpl& engine, const char* name, int32_t style,
                                const LayoutInit& init, intptr_t userData, int32_t options,
                                std::string* errorText) {
  // The engine has to be filled in before Create, because the build runs during that call and
  // reads these fields.
  engine.errorText.clear();
  engine.productInit = init;
  engine.userData = userData;
  engine.dialog = nullptr;
  ADMDialogRef dialog =
      engine.dialogSuite->Create(engine.plugin, name, kLayoutDialogID, style, layoutInitProc,
                                 reinterpret_cast<intptr_t>(&engine), options);
  // Passed on even when Create returned null, since the build may have left a reason.
  passError(engine, errorText);
  return dialog;
}

// Builds through Create and, when the build worked, runs the modal loop as the Dialog
// suite's Modal does. Going through Create lets a failed build end before any loop runs.
int32_t runModal(EveEngineImpl& engine, const char* name, int32_t style, const LayoutInit& init,
                 intptr_t userData, int32_t options, std::string* errorText) {
  ADMDialogRef dialog = createLayoutDialog(engine, name, style, init, userData, options, errorText);
  if (!dialog) return -1;
  // Create can hand back a dialog although its build failed, so the flag is checked as well; that
  // dialog is destroyed before any loop starts.
  if (engine.failed || !dialog->hwnd) {
    engine.dialogSuite->Destroy(dialog);
    return -1;
  }
  // Kept apart because the dialog object may be gone after the loop, when its hwnd could no longer
  // be read.
  HWND window = dialog->hwnd;
  QXDM::saveDialogPictureSoon(dialog, name ? name : "");
  int32_t result = -1;
  try {
    result = dialog->runModalLoop();
  } catch (const std::exception&) {
    result = -1;
  }
  // The dialog may have been destroyed during the loop, and Windows can reuse a window handle.
  // Only a live window that still belongs to this dialog is destroyed, which avoids destroying it
  // twice.
  if (IsWindow(window) && QXDM::objectFromWindow(window) == dialog)
    engine.dialogSuite->Destroy(dialog);
  return result;
}

// The engine is a local of the caller and ends before the dialog does, so the dialog must not
// refer to it once this returns.
ADMDialogRef runFloating(EveEngineImpl& engine, const char* name, int32_t style,
                         const LayoutInit& init, intptr_t userData, int32_t options,
                         std::string* errorText) {
  ADMDialogRef created =
      createLayoutDialog(engine, name, style, init, userData, options, errorText);
  if (!created) return nullptr;
  if (engine.failed) {
    engine.dialogSuite->Destroy(created);
    return nullptr;
  }
  // Shown only after a build that worked, so a failed one is destroyed without this call.
  engine.dialogSuite->Show(created, 1);
  QXDM::saveDialogPicture(created, name ? name : "");
  return created;
}

// Calls build directly, as there is no dialog to create. A null dialog gives (0, 0) with no error
// text.
std::pair<int32_t, int32_t> runInto(EveEngineImpl& engine, ADMDialogRef dialog, ADMItemRef group,
                                    int32_t offset, std::string* errorText) {
  engine.errorText.clear();
  // Tells build to leave the dialog's user data alone.
  engine.intoExisting = true;
  engine.itemGroup = group;
  engine.itemIdOffset = offset;
  // The existing dialog has had its own set-up, so a result other than 0 can only mean that the
  // layout failed.
  engine.productInit = nullptr;
  if (!dialog) return {0, 0};
  // The engine takes over the dialog's user data, so both hold the same value during the build.
  engine.userData = engine.dialogSuite->GetUserData(dialog);
  const ADMErr result = engine.build(dialog);
  passError(engine, errorText);
  if (result != 0) return {0, 0};
  return {engine.size[0], engine.size[1]};
}

// On success the text is in the engine, ready for build; `errorText` is written only on failure.
bool readResource(EveEngineImpl& engine, int32_t layoutID, std::string* errorText) {
  if (loadLayoutResource(engine.plugin, layoutID, engine.layoutText)) return true;
  if (errorText) *errorText = kResourceReadFailed;
  return false;
}

}  // namespace

int32_t runModalLayout(HostPluginRef plugin, const char* name, int32_t layoutID,
                       const LayoutInit& init, intptr_t userData, std::string* errorText) {
  // A local engine is enough, since runModal returns only after the loop has ended.
  EveEngineImpl engine(plugin);
  if (!readResource(engine, layoutID, errorText)) return -1;
  return runModal(engine, name, 0, init, userData, 0, errorText);
}

int32_t runModalLayoutText(HostPluginRef plugin, const char* name, std::string_view text,
                           const LayoutInit& init, intptr_t userData, std::string* errorText) {
  EveEngineImpl engine(plugin);
  // The engine takes its own copy, so the caller's text need not outlive the call.
  engine.layoutText = text;
  return runModal(engine, name, 0, init, userData, 0, errorText);
}

ADMDialogRef floatingLayoutDialog(HostPluginRef plugin, const char* name, int32_t layoutID,
                                  int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                  int32_t options, std::string* errorText) {
  EveEngineImpl engine(plugin);
  if (!readResource(engine, layoutID, errorText)) return nullptr;
  // initProc turns into a LayoutInit here; a null procedure becomes an empty one, which build
  // skips.
  return runFloating(engine, name, style, initProc, userData, options, errorText);
}

ADMDialogRef floatingLayoutDialog(HostPluginRef plugin, const char* name, int32_t layoutID,
                                  int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                  int32_t options) {
  return floatingLayoutDialog(plugin, name, layoutID, style, initProc, userData, options, nullptr);
}

std::pair<int32_t, int32_t> layoutIntoDialog(HostPluginRef plugin, int32_t layoutID,
                                             ADMDialogRef dialog, ADMItemRef group,
                                             int32_t idOffset, std::string* errorText) {
  EveEngineImpl engine(plugin);
  if (!readResource(engine, layoutID, errorText)) return {0, 0};
  // Unlike the entries that create a dialog, this takes no init procedure: further set-up is up to
  // the caller once the size is returned.
  return runInto(engine, dialog, group, idOffset, errorText);
}

ADMDialogRef floatingLayoutText(HostPluginRef plugin, const char* name, std::string_view text,
                                int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                int32_t options, std::string* errorText) {
  EveEngineImpl engine(plugin);
  engine.layoutText = text;
  return runFloating(engine, name, style, initProc, userData, options, errorText);
}

std::pair<int32_t, int32_t> layoutTextIntoDialog(HostPluginRef plugin, std::string_view text,
                                                 ADMDialogRef dialog, ADMItemRef group,
                                                 int32_t idOffset, std::string* errorText) {
  EveEngineImpl engine(plugin);
  engine.layoutText = text;
  return runInto(engine, dialog, group, idOffset, errorText);
}

}  // namespace Eve
