// The SnapActs panel: its items and flyout, the enabling rules, the operations it runs
// in the application context with their playback, the button configuration dialog, and
// the part's link into the module.
#include "tracewise/snapacts/SnapActsPanel.h"

#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// A failed read, the kNoPosition mark or a negative coordinate leaves the dialog where it opened.
void restoreDialogPosition(ADMDialogRef d, const char* key) {
  HostPrefPoint at{kNoPosition, kNoPosition};
  if (sAIPreference == nullptr || sAIPreference->GetPointPreference(kSection, key, &at) != 0)
    at = {kNoPosition, kNoPosition};
  if (at.h >= 0 && at.v >= 0 && at.h != kNoPosition)
    admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
}

// Keeps the top left corner only, which is all that restoreDialogPosition needs.
void storeDialogPosition(ADMDialogRef d, const char* key) {
  ADMRect r{};
  admDialogSuite->GetBoundsRect(d, &r);
  if (sAIPreference != nullptr)
    sAIPreference->PutPointPreference(
        kSection, key, HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
}

const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }

// Gives null for a null dialog, and callers test the result before use, so an item absent from a
// layout is passed over.
ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d ? admDialogSuite->GetItem(d, id) : nullptr;
}

// Counts as recording only when the suite exists, the query succeeds and the answer is on; a
// failure reads as not recording.
bool recording() {
  HostBool on = 0;
  return sAIActionManager != nullptr && sAIActionManager->InRecordMode(&on) == 0 && on != 0;
}

// Searches depth first through groups and compound paths and stops at the first open path. Art
// whose type or closed state cannot be read counts as not open.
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

// Descends into groups only, unlike containsOpenPath, which also enters compound paths.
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

// A pattern counts only while its fill or stroke is switched on, so a pattern colour left in an
// unpainted fill is ignored. Only the object's own style is read; children are not visited.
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

// Creates the items for every letter, hidden ones included, so that layout can later show or move
// them without creating anything. The banner comes first because b_ enters into the place of each
// button. A button that cannot be created ends the build with -1.
ADMErr SnapActs::build(ADMDialogRef d) {
  dialog_ = d;
  rows_ = parseButtonConfig(completeButtonConfig(p_.preferences.UTButtonConfig));
  b_ = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
  const pi::ItemRow marker{1, "ADM User Type", {1, 1, 2, 2}};
  pi::createItem(d, marker, b_);
  for (int k = 0; k < kLetterCount; ++k) {
    const Operation& op = kOperations[k];
    // A negative row is placed as row 0, which gives a hidden button a valid rectangle; wire
    // decides whether it shows.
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
  // The static procedures shown and flyoutChosen get back to this object through the dialog's user
  // data, as notify does through each item's.
  admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
  admDialogSuite->SetPanelVisibilityProc(d, &SnapActs::shown);
  pi::setPanelIconPicture(d, b_ != 0 ? kIconWithBanner : kIconWithoutBanner);
  const ADMRect size{0, 0, kPanelWidth, panelHeight(rows_, b_ != 0)};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

// Gathers the facts once and applies the same answer to the push button, its preferences button
// and its flyout entry, so the three cannot disagree. Before build has set dialog_ it does
// nothing, which lets notifiers call it at any time.
void SnapActs::updateState() {
  if (dialog_ == nullptr) return;
  const SelectionFacts f = gatherSelectionFacts();
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(dialog_);
  for (int k = 0; k < kLetterCount; ++k) {
    // Letters not marked in kBuilt stay disabled whatever is selected.
    const bool on = kBuilt[k] && letterEnabled(k, f);
    if (ADMItemRef i = itemOf(dialog_, kOperations[k].button)) admItemSuite->Enable(i, on);
    if (kOperations[k].preferences != 0)
      if (ADMItemRef i = itemOf(dialog_, kOperations[k].preferences)) admItemSuite->Enable(i, on);
    if (menu != nullptr && submenu_ != nullptr && flyoutMenus() != nullptr)
      flyoutMenus()->SetItemEnabled(submenu_, static_cast<uint32_t>(kOperations[k].flyout),
                                    on ? 1 : 0);
  }
}

// Keeps the panel's top left corner and computes the rest from rows_: first the panel's size, then
// the bounds and visibility of each item. Hidden items are moved as well, using row 0 when their
// row is negative.
void SnapActs::layout() {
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

// rows_ must change first, since both the stored text and layout are made from it.
void SnapActs::setRows(const ButtonRows& rows) {
  rows_ = rows;
  p_.preferences.UTButtonConfig = writeButtonConfig(rows_);
  layout();
}

// Performs a letter's operation and then passes its event to record, with the modifier keys stored
// as parameters where they matter, so that play can repeat it without the keys. The index is
// tested for below zero only; callers take it from the letter lookups.
void SnapActs::run(int letter, bool shift, bool alt, bool ctrl) {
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
      // The operation takes the opposite of the key that is recorded. With Shift held it gets
      // false and kstr is stored as true; playback reads true and again passes false.
      runExpandExpand(!shift);
      record(kExpandEvent, kExpandCode, [shift](HostActionParamValue v) {
        sAIActionManager->SetBoolean(v, hostActionCode("kstr"), shift);
      });
      break;
    case kReflectLetter:
      reflect(shift);
      record(kReflectEvent, kReflectCode, [shift](HostActionParamValue v) {
        // The axis is stored as text for the reader, while playback looks at raxa alone.
        sAIActionManager->SetString(v, hostActionCode("axis"), shift ? "Horizontal" : "Vertical");
        sAIActionManager->SetBoolean(v, hostActionCode("raxa"), shift);
      });
      break;
    default: break;
  }
  updateState();
}

// Serves both the click and playback. The help topic and undo names are set only when the
// reflection reports that it ran.
void SnapActs::reflect(bool horizontal) {
  if (!runTextAwareReflect(horizontal)) return;
  pluginbase::showHelpTopic("twcd3:8d7f2e35-181e-4480-b72f-84482cc63247");
  pluginbase::setUndoRedoNames("Text-Aware Reflect");
}

// setter_ is filled in by installSnapActs; without it both tool choices do nothing.
void SnapActs::selectShiftArtTool() {
  if (setter_) startReferenceSetter(*setter_, 1, false);
}

void SnapActs::selectAlignPatternTool(bool shift) {
  if (setter_) startReferenceSetter(*setter_, 2, shift);
}

// Shared by run and play, so a played event sets the same help topic and undo names as a click.
void SnapActs::runGuides() {
  runGuideThroughPoints();
  pluginbase::showHelpTopic("twcd3:adfd7120-6b2a-45b7-b568-85c9afff769c");
  pluginbase::setUndoRedoNames("Guide Through Two Points");
}

HostErr SnapActs::pixelsToVectorCommand() {
  AppContextScope context(p_.pluginRef);
  // The key is read at the start, before the warning dialog can appear and the user let go of it.
  const bool keep = qxshared::keyDown(VK_SHIFT);
  pixelsToVector(
      keep,
      [](uint64_t total, void* context) {
        // Neither lambda captures anything, so the panel travels as the context pointer here and
        // as the dialog's user data below. The total is parked in pixelTotal_ for the inner one to
        // show, and only answer 1 lets the conversion go on.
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
HostErr SnapActs::play(int32_t code, HostActionParamValue v) {
  // Repeats a recorded event by its code. The operations are called directly and not through run,
  // so playback does not record itself again.
  const auto* a = sAIActionManager;
  switch (code) {
    case kGuideCode: runGuides(); break;
    case kCenterCode: {
      HostBool group = 0;
      // A parameter that cannot be read falls back to 0, the same as a click without Shift; the
      // other flags below are treated alike.
      if (a->GetBoolean(v, hostActionCode("trtg"), &group) != 0) group = 0;
      runCenterCenter(group != 0);
      break;
    }
    case kSetAngleCode: {
      HostBool view = 0;
      double angle = 0;
      uint32_t unit = 0;
      if (a->GetBoolean(v, hostActionCode("idcr"), &view) != 0) view = 0;
      // angle_ is shared state of the panel: without a readable angle the value it already holds
      // is used.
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
      // A failure in trim or justify is returned at once, skipping updateState, so the caller sees
      // the operation's own error.
      if (const HostErr error = playTrim(v); error != hosterr::kNoError) return error;
      break;
    case kJustifyCode:
      if (const HostErr error = playScaleJustify(v); error != hosterr::kNoError) return error;
      break;
    // This answer lets the handler set up in installSnapActs pass the event on to the one that was
    // there before.
    default: return hosterr::kNotHandled;
  }
  updateState();
  return hosterr::kNoError;
}

// The tip of letter 10 follows the preference that decides which end Shift trims; the others come
// straight from the table.
const char* SnapActs::tipOf(int letter) const {
  if (letter == 10)
    return p_.preferences.UTTOPShiftStartOnly ? "Shift-click to trim start only"
                                              : "Shift-click to trim end only";
  return kOperations[letter].tip;
}

// Items start disabled and stay so until updateState has looked at the selection. The user data
// must be in place for notify to find the panel.
void SnapActs::wire(ADMItemRef i, bool shown) {
  admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
  admItemSuite->SetNotifyProc(i, &SnapActs::notify);
  admItemSuite->Enable(i, 0);
  admItemSuite->Show(i, shown);
}

// If the menu or its suite is missing, submenu_ is not set here; updateState and flyoutChosen test
// it before use.
void SnapActs::buildFlyout(ADMDialogRef d) {
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  const HostFlyoutMenuSuite* m = flyoutMenus();
  if (menu == nullptr || m == nullptr) return;
  m->AppendItem(menu, kSubmenuItem, u"SnapActs");
  HostFlyoutMenuRef sub = nullptr;
  if (m->Create(&sub) == 0 && sub != nullptr) {
    for (int k : kFlyoutOrder) {
      const std::string label = kOperations[k].label;
      // Each byte is widened to one UTF-16 unit, which is correct for ASCII only, so labels in
      // kOperations must stay ASCII.
      const std::u16string text(label.begin(), label.end());
      m->AppendItem(sub, static_cast<uint32_t>(kOperations[k].flyout), text.c_str());
      m->SetItemEnabled(sub, static_cast<uint32_t>(kOperations[k].flyout), 0);
    }
    m->SetItemSubmenu(menu, kSubmenuItem, sub);
    // Kept because the enabled state of the operations lives in this submenu, not in the top menu.
    submenu_ = sub;
  }
  m->AppendSeparator(menu, 0);
  m->AppendItem(menu, kConfigureItem, u"Configure Panel...");
  m->AppendItem(menu, kRestoreItem, u"Restore Default Configuration");
  admDialogSuite->SetFlyoutMenuProc(d, &SnapActs::flyoutChosen);
}

// The one procedure for all buttons wired by the panel. It acts only on a change by the user,
// reads the modifier keys before any dialog opens, and enters the application context before
// touching the document.
void SnapActs::notify(ADMItemRef item, ADMNotifierRef notifier) {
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
  // A preferences button not served above stops here, as otherwise its click would run the
  // letter's operation.
  if (kOperations[letter].preferences == id) return;
  self->run(letter, shift, alt, ctrl);
}

void SnapActs::flyoutChosen(ADMDialogRef d, int32_t chosen) {
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return;
  const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU),
             ctrl = qxshared::keyDown(VK_CONTROL);
  AppContextScope context(self->p_.pluginRef);
  // The operations come from the submenu by their ids; the top-level entries by their
  // place in the menu.
  uint32_t id = static_cast<uint32_t>(chosen);
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  // A known operation id is taken as it is. Anything else is a place counted from 1, so a choice
  // of 3 asks for the id at index 2; a place below 1 or a failed lookup ends the call.
  if (letterOfFlyout(chosen) < 0 &&
      (chosen < 1 || menu == nullptr || flyoutMenus() == nullptr ||
       flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0))
    return;
  if (id == kConfigureItem) {
    self->configure();
  } else if (id == kRestoreItem) {
    self->setRows(defaultButtonRows());
  } else if (const int letter = letterOfFlyout(static_cast<int32_t>(id)); letter >= 0) {
    // The entry's own state is asked again, and if it cannot be read or is off, the operation does
    // not run.
    HostBool enabled = 0;
    if (self->submenu_ != nullptr &&
        flyoutMenus()->GetItemEnabled(self->submenu_, id, &enabled) == 0 && enabled != 0)
      self->run(letter, shift, alt, ctrl);
  }
}

// Brings the buttons up to date when the panel appears; hiding it needs no work.
void SnapActs::shown(ADMDialogRef d, ADMBoolean visible) {
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr || !visible) return;
  AppContextScope context(self->p_.pluginRef);
  self->updateState();
}

// ---------------------------------------------------------------- configuration dialog

struct ConfigureDialog {
  // The procedures of this dialog are static and find the panel through the dialog's user data.
  // What the user arranges lives in the panel's config_, which exists only while configure runs,
  // so each entry point tests it first.
  static constexpr int32_t kAvailable = 6, kAdd = 7, kRemove = 8, kUp = 11, kDown = 12, kPanel = 13;
  // The dialog manager's release action, and the mask that asks for releases alone.
  static constexpr int32_t kMouseUp = -2;
  static constexpr uint32_t kReleaseOnly = 0x40000;
  static SnapActs* of(ADMDialogRef d) {
    return reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  }
  // Empties the list and builds it again in the given order. Each entry carries its operation
  // index as its ID, so readMarks can tell the operation whatever its position, and the selection
  // is set again from the marks because rebuilding loses it.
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
  // Draws both lists and the four buttons from the model, which must be up to date before this is
  // called.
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
    // Both lists are read and unselected entries clear their marks, so afterwards the marks match
    // what the user sees.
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
    // A release over a disabled picture changes nothing and goes only to the default tracking.
    if (admTrackerSuite->GetAction(tracker) == kMouseUp && admItemSuite->IsEnabled(item))
      pressed(item);
    return admItemSuite->DefaultTrack(item, tracker);
  }
  // The order matters: the selection is read into the marks, the model moves the marked entries,
  // and refresh then rebuilds the lists. Reading later would lose the user's selection.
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
  // A change of selection affects only what the buttons may do, so the marks are read and the
  // buttons enabled without rebuilding the lists the user is working in.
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
  // Sets up the lists and pictures, then fills them through refresh, which also gives the buttons
  // their first enabled state.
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
        // The disabled picture is expected two ids after the normal one: a button with picture 200
        // uses 202.
        admItemSuite->SetDisabledPictureID(i, picture + 2, nullptr);
        admItemSuite->SetItemStyle(i, 2);
        admItemSuite->SetMask(i, kReleaseOnly);
        admItemSuite->SetTrackProc(i, &ConfigureDialog::button);
      }
    refresh(d, *self->config_);
    return 0;
  }
};

// The dialog works on a copy of rows_, so any answer other than 1 leaves the panel as it was. The
// rows are taken over before config_ is released.
void SnapActs::configure() {
  config_ = std::make_unique<PanelConfiguration>(rows_);
  const int32_t answer =
      Eve::runModalLayout(p_.pluginRef, "UTPanelConfigurationDLOG", 16135, &ConfigureDialog::init,
                          reinterpret_cast<intptr_t>(this));
  if (answer == 1) setRows(config_->rows());
  config_.reset();
}

}  // namespace tracewise::snapactspanel

namespace tracewise {

using namespace snapacts;
using namespace snapactspanel;

// What the panel's enabling rules look at: the walks end as soon as they know.
snapacts::SelectionFacts gatherSelectionFacts() {
  // Two separate sets are walked: the selected art answers whether anything is stroked, and the
  // targeted art answers for open paths, patterns and text. Each set is disposed of in its own
  // block.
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
      // A group not reported as fully selected, or whose attribute cannot be read, is passed over.
      // Art of other types goes straight to the stroke test.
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
    // The count is that of the whole set, even though the loop below may stop early.
    f.targeted = count;
    for (size_t i = 0; i < count && !(f.open && f.pattern && f.text); ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      // A fact once found is not tested again, which spares further walks into nested groups while
      // the remaining facts are still sought.
      if (!f.open) f.open = containsOpenPath(art);
      if (!f.pattern) f.pattern = hasPatternPaint(art);
      if (!f.text) f.text = containsTextFrame(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  return f;
}

// Ties the panel into the plugin's tables. Every closure holds the shared pointer, so the panel
// lives as long as any of them does, and the raw pointers given to dialogs and items depend on
// that.
void installSnapActs(TracewiseNeoPlugin& plugin) {
  auto panel = std::make_shared<SnapActs>(plugin);
  panel->setter_ = installReferenceSetter(plugin);
  // Only a row with the panel's name gets the builder. If none matches, build is not reached from
  // here and updateState finds no dialog.
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  plugin.owners.pixelsToVector = [panel] { return panel->pixelsToVectorCommand(); };
  // The earlier handler is moved into the closure before the new one takes its place, which forms
  // a chain with this panel asked first.
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              panel](int32_t code, HostActionParamValue params) -> HostErr {
    const HostErr handled = panel->play(code, params);
    // Only kNotHandled goes on to the earlier handler. An error from play counts as handled and is
    // returned, so no second handler tries the same event.
    if (handled != hosterr::kNotHandled) return handled;
    return before ? before(code, params) : hosterr::kNotHandled;
  };
  static const char* const kRefreshOn[] = {
      "AI Art Selection Changed Notifier", "AI Art Properties Changed Notifier",
      "AI Document Changed Notifier",      "AI Document Opened Notifier",
      "AI Document Closed Notifier",       "AI Command Notifier: After Undo",
      "AI Command Notifier: After Redo"};
  // Wraps the rows already present for these types; a type without a row gets none added here.
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const char* type : kRefreshOn)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
          // The earlier reaction runs first, so the panel gathers its facts after the others have
          // responded. It may be empty, hence the test.
          if (before) before(m);
          panel->updateState();
        };
}

}  // namespace tracewise
