// The panel's items made in code and what its controls run.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/Notifiers.h"
#include "pathmend/checkup/Dispatch.h"
#include "pathmend/checkup/IssueDrawing.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/dialogs/ParameterDialogs.h"
#include "pathmend/dialogs/PreferencesDialog.h"
#include "pathmend/dialogs/ProfileEditor.h"
#include "pathmend/ops/Replay.h"
#include "pathmend/panel/PathmendPanel.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/PanelChrome.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"

namespace pathmend {

namespace {

// Builds the panel and answers the host's callbacks for its buttons, results list, popups, menu,
// timer and annotator. The callbacks find the plug-in through plugin() and share gContext, which
// installPathmendPanel sets before it hooks anything up. A command that edits the document marks
// the coming change as the panel's own, runs its operation, and then has the result line, list or
// buttons brought up to date. Notifications arrive in onNotified, which uses that mark to keep the
// checkup's results through such a change and passes other changes to the schedule.
constexpr int32_t kFlyoutItem = -5;
constexpr int32_t kDisabledNoticeItem = 98;
constexpr int32_t kPanelMenu = 701, kManualMenu = 704, kAutoMenu = 705;
constexpr int32_t kResultsRowHeight = 18;
// The disabled picture lies two above each of these: updateAutoCheckupToggle pairs 2400 with 2402
// and 2404 with 2406.
constexpr int32_t kPausePicture = 2400, kStartPicture = 2404;
constexpr int32_t kFirstProfileEntry = 2;  // after "Configure..." and the separator
constexpr const char* kOperationsTopic = "pmdd3:aa88b569-2a31-4b34-97af-b425027379d3";
constexpr const char* kSuperSmartTopic = "pmdd3:8132080e-da21-40a7-8d69-9caa4eb3db9d";
constexpr const char* kRejoinTopic = "pmdd3:6d862ce3-1d1d-4654-a3b2-8220813cd652";
constexpr const char* kCombineTopic = "pmdd3:92b843cf-73e5-485b-98f6-9171ea411f6f";
constexpr const char* kFontsTopic = "pmdd3:a0cb9c1f-274b-4a96-bc01-bccc98a29689";
constexpr const char* kUnoutlineTopic = "pmdd3:a389b2c0-88f1-4762-bcb1-6d6009e17ddb";
constexpr const char* kFixTopic = "pmdd3:84def06c-a149-44c3-8d3d-20f8abcd2465";
constexpr const char* kPreferencesTopic = "pmdd3:5f0c3a27-9b1e-4d6a-8e45-2c7d91b6f308";
constexpr const char* kDisabledNotice =
    "Pathmend needs the QX Hub plugin. Re-install QX Hub using the Brivel Manager.";

// Null until installPathmendPanel has run, which is why the callbacks test it before use.
std::shared_ptr<PanelContext> gContext;

PathmendPlugin* plugin() { return pathmendPlugin(); }

// Looks the dialog up on each call instead of keeping a reference, so a panel that does not exist
// gives null and not a stale dialog.
ADMDialogRef panelDialog() {
  PathmendPlugin* p = plugin();
  pluginbase::PanelRow* row = p != nullptr ? p->panelNamed("Pathmend") : nullptr;
  return row != nullptr ? row->dialog : nullptr;
}

// A null panel passes through as a null item, which lets enableItem, showItem and setItemText be
// called without first checking that the panel exists.
ADMItemRef itemOf(ADMDialogRef panel, int32_t id) {
  return panel != nullptr ? admDialogSuite->GetItem(panel, id) : nullptr;
}
void enableItem(ADMDialogRef panel, int32_t id, bool on) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Enable(item, on);
}
void showItem(ADMDialogRef panel, int32_t id, bool on) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Show(item, on);
}
void setItemText(ADMDialogRef panel, int32_t id, const std::string& text) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->SetText(item, text.c_str());
}

bool altDown() { return pluginbase::isKeyDown(VK_MENU); }
bool shiftDown() { return pluginbase::isKeyDown(VK_SHIFT); }

// Button clicks, popup choices and menu choices are acted on only for this notifier type; other
// notices go to the default handling, so they start no command.
bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

// The values are matched by position. All three are bool, so a swap against the order of
// PanelSections would still compile.
PanelSections sectionsOf(const PathmendPlugin& p) {
  return {p.prefs.suite.panelBanners, p.prefs.showTextButtons, p.prefs.showExplanationText};
}

// Reads up to the first zero character, so a stored name has to be terminated within its storage.
std::u16string nameOf(const StoredName& name) { return std::u16string(name.data()); }

// Asking has a side effect: the stored name may be rewritten in the preferences, and this happens
// even when the panel menu is merely opened. Callers must allow for null.
const CheckupProfile* manualProfile(PathmendPlugin& p) {
  const CheckupProfile* profile =
      profileNamed(p.profiles, nameOf(p.prefs.manualCheckupProfileName));
  // A manual profile name that matches no profile takes the first profile's name.
  if (profile != nullptr && nameOf(p.prefs.manualCheckupProfileName) != profile->name.data())
    storeName(p.prefs.manualCheckupProfileName, profile->name.data());
  return profile;
}

// The result line shows the last operation's text.
void showResult(const std::string& text) {
  setItemText(panelDialog(), panelitem::kResultLine, text);
}

// The results list, its header and the buttons that follow it.
// The results list and its buttons as the checkup state says: the first entry selected with
// its explanation, Show, Fix Selected and Fix All working only for listed issues; with no
// valid checkup an empty list, every button greyed.
void refreshResultsIn(ADMDialogRef panel) {
  // With no panel or context there is nothing to draw, and the checkup's state is left as it is.
  if (panel == nullptr || gContext == nullptr) return;
  CheckupState& state = gContext->checkup;
  setItemText(panel, panelitem::kHeader, checkupHeader(state));
  const std::vector<CheckupListEntry> entries = checkupListEntries(state);
  if (ADMItemRef box = itemOf(panel, panelitem::kResults)) {
    ADMListRef list = admItemSuite->GetList(box);
    while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
    int32_t index = 0;
    for (const CheckupListEntry& e : entries) {
      ADMEntryRef entry = admListSuite->InsertEntry(list, index);
      admEntrySuite->SetText(entry, e.text.c_str());
      // The ID carries the issue kind. selectedKinds reads it back later, so it is what ties a row
      // to the checkup's state.
      admEntrySuite->SetID(entry, e.id);
      // The increment is part of the test: the entry just inserted is selected only at index 0,
      // and the next one goes in one row lower.
      admEntrySuite->Select(entry, index++ == 0);
    }
  }
  // Keeps its default values when nothing is listed, and those then reach the explanation and the
  // three buttons.
  ListSelectionView view;
  if (state.valid && !entries.empty()) {
    // Passes the kind of the row selected above, so the state and the list agree from the start.
    view = onResultsListChanged(state, {entries.front().id});
  } else {
    // Here -1 stands for no kind and no instance. With the highlight cleared as well, the state
    // keeps nothing of an earlier list.
    state.selectedKind = -1;
    state.shownInstance = -1;
    state.highlight.clear();
  }
  enableItem(panel, panelitem::kInfoPicture, state.valid && !entries.empty());
  setItemText(panel, panelitem::kExplanation, view.explanation);
  enableItem(panel, panelitem::kShow, view.showEnabled);
  enableItem(panel, panelitem::kFixSelected, view.fixEnabled);
  enableItem(panel, panelitem::kFixAll, view.fixEnabled);
}
// For callers that act on the existing panel; the builder hands its own dialog to refreshResultsIn
// instead.
void refreshResults() { refreshResultsIn(panelDialog()); }

// The results list's entries, in list order.
std::vector<ADMEntryRef> resultEntries(ADMDialogRef panel) {
  std::vector<ADMEntryRef> entries;
  ADMItemRef box = itemOf(panel, panelitem::kResults);
  // A missing panel, box or list ends in a count of 0 and an empty result, not in an error.
  ADMListRef list = box != nullptr ? admItemSuite->GetList(box) : nullptr;
  const int32_t n = list != nullptr ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i)
    if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) entries.push_back(e);
  return entries;
}

// After a fix the entry at the first fixed position is selected (the last one when fewer
// are left), and explained.
void selectResultAt(ADMDialogRef panel, int32_t position) {
  const std::vector<ADMEntryRef> entries = resultEntries(panel);
  if (panel == nullptr || gContext == nullptr || !gContext->checkup.valid || entries.empty())
    return;
  // With position 4 and three entries left this gives 2, the last row. The empty list was ruled
  // out above; with it the upper bound would be -1, below the lower one.
  const auto at = static_cast<size_t>(
      std::clamp<int32_t>(position, 0, static_cast<int32_t>(entries.size()) - 1));
  // Sets each row and not just the wanted one, because refreshResults has already selected the
  // first entry and the list allows several at once.
  for (size_t i = 0; i < entries.size(); ++i) admEntrySuite->Select(entries[i], i == at);
  const ListSelectionView view =
      onResultsListChanged(gContext->checkup, {admEntrySuite->GetID(entries[at])});
  setItemText(panel, panelitem::kExplanation, view.explanation);
  enableItem(panel, panelitem::kShow, view.showEnabled);
  enableItem(panel, panelitem::kFixSelected, view.fixEnabled);
  enableItem(panel, panelitem::kFixAll, view.fixEnabled);
}

// The kinds of the results list's selected entries, in list order.
std::vector<int32_t> selectedKinds(ADMDialogRef panel) {
  std::vector<int32_t> kinds;
  ADMItemRef box = itemOf(panel, panelitem::kResults);
  ADMListRef list = box != nullptr ? admItemSuite->GetList(box) : nullptr;
  if (list == nullptr) return kinds;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    if (e != nullptr && admEntrySuite->IsSelected(e)) kinds.push_back(admEntrySuite->GetID(e));
  }
  return kinds;
}

// The pause/start picture of the automatic checkup shows what a click does next.
void updateAutoCheckupToggle(ADMDialogRef panel, const PathmendPlugin& p) {
  ADMItemRef item = itemOf(panel, panelitem::kPause);
  if (item == nullptr) return;
  const bool paused = p.prefs.autoCheckupPaused;
  admItemSuite->SetPictureID(item, paused ? kStartPicture : kPausePicture, nullptr);
  admItemSuite->SetDisabledPictureID(item, paused ? kStartPicture + 2 : kPausePicture + 2, nullptr);
  admItemSuite->SetTipString(item, paused ? "Start autochecking of document"
                                          : "Pause autochecking of document");
  // A checkup on opening a document is not enough to enable the toggle; the delay or the change
  // count has to be on as well.
  enableItem(panel, panelitem::kPause,
             qxshared::documentOpen() &&
                 (p.prefs.autoCheckupOnDelay || p.prefs.autoCheckupOnChange));
}

// A click on the pause/start picture pauses or resumes the automatic checkup.
ADMBoolean onPauseTrack(ADMItemRef item, ADMTrackerRef tracker) {
  // Acting on this one tracker action flips the setting once per click and not at each step of the
  // tracking.
  constexpr int32_t kButtonUp = -2;
  PathmendPlugin* p = plugin();
  if (p != nullptr && !p->disabled && admTrackerSuite->GetAction(tracker) == kButtonUp &&
      admItemSuite->IsEnabled(item)) {
    // Only the flag changes here. The schedule sees it through autoOptions at the next tick or the
    // next opened document.
    p->prefs.autoCheckupPaused = !p->prefs.autoCheckupPaused;
    updateAutoCheckupToggle(admItemSuite->GetDialog(item), *p);
  }
  // Reached whether or not the click counted, so the item keeps its usual tracking.
  return admItemSuite->DefaultTrack(item, tracker);
}

// The check button checks the selection when there is one, else the document.
void updateCheckButtonLabel(ADMDialogRef panel, bool selection) {
  setItemText(panel, panelitem::kCheck, selection ? "Check Selection" : "Check Document");
}

// Alignment wants point text, the other text buttons any text frame.
void updateTextOperationButtons(ADMDialogRef panel, bool document) {
  // Both stay false without a document or a textKinds hook, and then all seven buttons are greyed.
  bool textFrame = false, pointText = false;
  if (document && gContext != nullptr && gContext->textKinds)
    gContext->textKinds(textFrame, pointText);
  // Ids 7, 8 and 9 lie below kAlignLeft + 3 and follow pointText, while 10 to 13 follow textFrame.
  // This relies on the ids staying consecutive and in this order.
  for (int32_t id = panelitem::kAlignLeft; id <= panelitem::kTransforms; ++id)
    enableItem(panel, id, id < panelitem::kAlignLeft + 3 ? pointText : textFrame);
}

// The operation buttons, the check button and the text buttons by the document.
void updateButtons() {
  PathmendPlugin* p = plugin();
  ADMDialogRef panel = panelDialog();
  // While the plug-in is disabled its items are hidden; applyDisabledState calls this again once
  // it is enabled.
  if (p == nullptr || panel == nullptr || p->disabled) return;
  const bool document = qxshared::documentOpen();
  // The document test comes first, so the art is not asked about when no document is open.
  const bool selection = document && documentHasSelectedArt();
  enableItem(panel, panelitem::kSuperSmartRemove, document);
  enableItem(panel, panelitem::kRejoin, document);
  enableItem(panel, panelitem::kCombine, document);
  enableItem(panel, panelitem::kFonts, document);
  // The last operand tests whether a handler is installed: without one the button stays grey even
  // with a document open.
  enableItem(panel, panelitem::kUnoutline, document && gContext != nullptr && gContext->unoutline);
  updateTextOperationButtons(panel, document);
  enableItem(panel, panelitem::kCheck, document);
  updateCheckButtonLabel(panel, selection);
  enableItem(panel, panelitem::kSchedule, true);
  // The pause toggle means something only while a timed or counted checkup is on.
  updateAutoCheckupToggle(panel, *p);
}

// "Pathmend AutoCheckup Schedule" on the plug-in's settings.
void editSchedule(PathmendPlugin& p) {
  // The dialog edits this copy, filled by position in the order of ScheduleSettings. A dialog that
  // returns false leaves the preferences untouched.
  ScheduleSettings s{p.prefs.autoCheckupOnDocOpen,   p.prefs.autoCheckupOnDelay,
                     p.prefs.autoCheckupDelay,       p.prefs.autoCheckupOnChange,
                     p.prefs.autoCheckupChangeCount, gContext->waitForSelectionResults};
  if (runScheduleDialog(p.pluginRef, s)) {
    p.prefs.autoCheckupOnDocOpen = s.onOpen;
    p.prefs.autoCheckupOnDelay = s.onDelay;
    p.prefs.autoCheckupDelay = s.delay;
    p.prefs.autoCheckupOnChange = s.onChange;
    p.prefs.autoCheckupChangeCount = s.changeCount;
    // Goes back to the context and not to the preferences, so the choice lasts only for this run
    // of the program.
    gContext->waitForSelectionResults = s.waitForSelectionResults;
  }
  // Needed after an accepted dialog because the pause toggle depends on the delay and change
  // settings just stored.
  updateButtons();
}

// Items placed and shown for the sections; the panel takes their height.
void applySections(ADMDialogRef panel, const PathmendPlugin& p) {
  const PanelSections sections = sectionsOf(p);
  // The rectangles are worked out afresh for the sections now shown; an id the panel does not have
  // is passed over.
  for (const PanelItem& spec : panelItems(sections))
    if (ADMItemRef item = itemOf(panel, spec.id)) admItemSuite->SetBoundsRect(item, &spec.rect);
  // Placing an item does not hide it, so ids 7 to 14, the separator included, are switched here as
  // one block.
  for (int32_t id = panelitem::kAlignLeft; id <= panelitem::kTextSeparator; ++id)
    showItem(panel, id, sections.textButtons && !p.disabled);
  showItem(panel, panelitem::kInfoPicture, sections.explanation && !p.disabled);
  showItem(panel, panelitem::kExplanation, sections.explanation && !p.disabled);
  // Uses the same sections value as the rectangles above, so the panel's height and its items
  // cannot disagree.
  const ADMRect local{0, 0, kPanelWidth, panelHeight(sections)};
  admDialogSuite->SetLocalRect(panel, &local);
}

// Rebuilds a profile popup and selects the stored name. The first three entries stay:
// "Configure...", the separator and the one for the first profile.
void fillProfilePopup(ADMDialogRef panel, int32_t id, const StoredName& current) {
  PathmendPlugin* p = plugin();
  ADMItemRef popup = itemOf(panel, id);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (p == nullptr || list == nullptr) return;
  // Each removal moves the later entries up, so position 3 is removed again and again until three
  // entries remain.
  while (admListSuite->NumberOfEntries(list) > kFirstProfileEntry + 1)
    admListSuite->RemoveEntry(list, kFirstProfileEntry + 1);
  // Starts at 1 because entry 2 already stands for profile 0. With three profiles, the second goes
  // in at position 3 and the third at 4.
  for (size_t i = 1; i < p->profiles.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i) + kFirstProfileEntry);
    admEntrySuite->SetTextW(e, p->profiles[i].name.data());
  }
  const CheckupProfile* chosen = profileNamed(p->profiles, nameOf(current));
  // profileNamed can answer an unknown name with another profile, so the name found is compared
  // with the stored one; when they differ, no entry is selected here.
  for (size_t i = 0; i < p->profiles.size(); ++i)
    if (&p->profiles[i] == chosen && keptName(chosen->name.data()) == nameOf(current))
      if (ADMEntryRef e =
              admListSuite->IndexEntry(list, static_cast<int32_t>(i) + kFirstProfileEntry))
        admEntrySuite->Select(e, true);
}

// Uses gContext without a test, so callers have to make sure it is set, as onPanelMenu does at its
// start.
DispatchState dispatchState(PathmendPlugin& p) {
  return {gContext->checkup, p.resultText, gContext->ignoreNextSelectionChange};
}

// ---- the automatic checkup

OpenDocuments openDocuments() {
  OpenDocuments docs;
  int32_t n = 0;
  // A missing suite or a failed count leaves the list empty, the same as having no open documents.
  if (sAIDocumentList != nullptr && sAIDocumentList->Count(&n) == 0)
    for (int32_t i = 0; i < n; ++i) {
      HostDocumentHandle d = nullptr;
      if (sAIDocumentList->GetNthDocument(&d, i) == 0 && d != nullptr) docs.open.push_back(d);
    }
  // With nothing open, current keeps its initial value.
  if (!docs.open.empty() && sAIDocument != nullptr) sAIDocument->GetDocument(&docs.current);
  return docs;
}

AutoCheckupOptions autoOptions(const PathmendPlugin& p) {
  // Matched by position to AutoCheckupOptions. Without a context the wait setting is true, the
  // value PanelContext starts with.
  return {p.prefs.autoCheckupPaused,
          p.prefs.autoCheckupOnDocOpen,
          p.prefs.autoCheckupOnDelay,
          p.prefs.autoCheckupDelay,
          p.prefs.autoCheckupOnChange,
          p.prefs.autoCheckupChangeCount,
          gContext != nullptr ? gContext->waitForSelectionResults : true};
}

// An automatic checkup of the current document with the automatic profile.
void runAutoCheckup(PathmendPlugin& p, const OpenDocuments& docs, uint64_t now) {
  const CheckupProfile* profile = profileNamed(p.profiles, nameOf(p.prefs.autoCheckupProfileName));
  if (profile == nullptr) return;
  CheckupState& state = gContext->checkup;
  state.manual = false;
  // True for the length of runCheckup, and cleared again before the schedule is told and the list
  // is redrawn.
  state.running = true;
  const uint64_t outlines = temporaryOutlineCounts();
  // The false stands where runCheck passes its selection test: an automatic checkup takes the
  // document, whatever is selected.
  runCheckup(*profile, state, true, false, gContext->operationWorker);
  // The outlines a count made for the while are the check's own change.
  if (temporaryOutlineCounts() != outlines) gContext->ownChange = true;
  state.running = false;
  // Gets the documents and the time on which the run was decided, not new readings taken after a
  // check that may have been long.
  gContext->schedule.checkupRan(docs, now, state);
  refreshResults();
}

void autoCheckupTick(PathmendPlugin& p) {
  // While the plug-in is disabled or no document is open, the schedule does not see the tick.
  if (gContext == nullptr || p.disabled || !qxshared::documentOpen()) return;
  const OpenDocuments docs = openDocuments();
  // Milliseconds since the system started. In 64 bits the difference of two readings is free of
  // the wrap that a 32-bit count has after about 49.7 days.
  const uint64_t now = GetTickCount64();
  if (gContext->schedule.tick(docs, now, autoOptions(p), gContext->checkup))
    runAutoCheckup(p, docs, now);
}

// The notifiers that count as changes of the document or make the results stale.
void onNotified(const char* type) {
  PathmendPlugin* p = plugin();
  if (p == nullptr || gContext == nullptr || type == nullptr) return;
  AutoCheckupSchedule& schedule = gContext->schedule;
  CheckupState& state = gContext->checkup;
  // Passed on before the type is looked at, so when this very notice is the selection change the
  // schedule already knows to ignore it. Clearing the flag hands the request over only once.
  if (gContext->ignoreNextSelectionChange) {
    schedule.ignoreNextSelectionChange();
    gContext->ignoreNextSelectionChange = false;
  }
  const std::string_view t(type);
  // Kept for the comparison at the end. Redrawing the list on each notice would move the user's
  // selection back to the first entry, so it is done only when the results become valid or stale.
  const bool valid = state.valid;
  if (t == host::notifier::kArtSelectionChanged) {
    schedule.selectionChanged(openDocuments(), state);
  } else if (t == host::notifier::kDocumentOpened) {
    const OpenDocuments docs = openDocuments();
    const uint64_t now = GetTickCount64();
    if (schedule.documentOpened(docs, now, autoOptions(*p), state)) runAutoCheckup(*p, docs, now);
  } else if (t == host::notifier::kDocumentChanged && gContext->ownChange) {
    // One mark covers one change notice; the next change counts as the user's. This branch must
    // stay ahead of the general one below, which would report the change to the schedule.
    gContext->ownChange = false;
  } else if (t == host::notifier::kDocumentChanged || t == host::notifier::kDocumentClosed) {
    // Closing a document comes here even when ownChange is set, because the branch above takes
    // change notices only.
    schedule.documentChanged(openDocuments(), t == host::notifier::kDocumentClosed, state);
  } else if (t == host::notifier::kCommandAfterUndo || t == host::notifier::kCommandAfterRedo) {
    schedule.undoOrRedo(state);
  }
  if (valid != state.valid) refreshResults();
  // Runs whatever the notice was, since the buttons depend on the open document and on what is
  // selected in it.
  updateButtons();
}

// ---- the controls

void runCheck(PathmendPlugin& p) {
  const CheckupProfile* profile = manualProfile(p);
  if (profile == nullptr) return;
  gContext->checkup.manual = true;
  // Read before the check and compared after it; a difference means the check itself made
  // outlines.
  const uint64_t outlines = temporaryOutlineCounts();
  // The false marks a check that is not automatic. The next argument limits it to the selection
  // when any art is selected.
  runCheckup(*profile, gContext->checkup, false, documentHasSelectedArt(),
             gContext->operationWorker);
  // The outlines a count made for the while are the check's own change: the document
  // changed notice they bring leaves the results as they are.
  if (temporaryOutlineCounts() != outlines) gContext->ownChange = true;
  refreshResults();
}

// Runs the fixes for the selected kinds, or for the whole manual profile, and then rebuilds the
// list. When a few kinds were fixed, the selection returns to about the same place.
void runFixes(PathmendPlugin& p, bool all) {
  ADMDialogRef panel = panelDialog();
  pluginbase::showHelpTopic(kFixTopic);
  CheckupState& state = gContext->checkup;
  int32_t firstFixed = 0;
  if (!all) {
    // Has to be read before the fix, because refreshResults rebuilds the rows and loses the
    // selection.
    const std::vector<ADMEntryRef> entries = resultEntries(panel);
    // If rows 0 and 1 are not selected and row 2 is, this stops at 2. With nothing selected it
    // stops at the number of entries, which selectResultAt brings back to the last row.
    while (static_cast<size_t>(firstFixed) < entries.size() &&
           !admEntrySuite->IsSelected(entries[static_cast<size_t>(firstFixed)]))
      ++firstFixed;
  }
  // Each fix makes the locked layers editable for its own run when locked art is affected.
  FixOutcome out;
  if (all) {
    const CheckupProfile* profile = manualProfile(p);
    if (profile == nullptr) return;
    out = fixAllIssues(*profile, state,
                       {p.prefs.rerunChecksAfterFixAll, p.prefs.rerunningChecksAutofixes,
                        p.prefs.rerunChecksRepeatLimit},
                       documentHasSelectedArt(), gContext->operationWorker);
  } else {
    out = fixSelectedIssues(state, selectedKinds(panel), gContext->operationWorker);
  }
  if (!out.undoName.empty()) pluginbase::setUndoRedoNames(out.undoName.c_str());
  // An empty text is not news: the line then shows the earlier result again.
  if (!out.resultText.empty()) p.resultText = out.resultText;
  showResult(p.resultText);
  refreshResults();
  // Position 0 needs no call, since refreshResults has just selected and explained the first
  // entry. Fix All leaves firstFixed at 0 and ends the same way.
  if (firstFixed > 0) selectResultAt(panel, firstFixed);
}

// Runs the command of a clicked button, told apart by item id. With Alt the operations that take
// settings ask for them first, and with the text buttons and Show the keys change what the click
// does.
void onButton(ADMItemRef item, ADMNotifierRef notifier) {
  PathmendPlugin* p = plugin();
  if (p == nullptr || gContext == nullptr || p->disabled || !userChanged(notifier)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  ::AppContextScope context(p->pluginRef);
  const int32_t id = admItemSuite->GetID(item);
  // What the fixes and Super Smart Remove change is their own (Check and Show change
  // nothing).
  gContext->ownChange = id == panelitem::kSuperSmartRemove || id == panelitem::kRejoin ||
                        id == panelitem::kCombine || id == panelitem::kFonts ||
                        id == panelitem::kFixSelected || id == panelitem::kFixAll;
  switch (id) {
    case panelitem::kSuperSmartRemove: {
      pluginbase::showHelpTopic(kSuperSmartTopic);
      // With Alt the stored settings are only where the dialog starts; its values serve
      // this run alone.
      ParameterBlock b{p->prefs.superSmartRemoveTol, p->prefs.superSmartProtectCorners ? 1.0 : 0.0,
                       0, 0};
      // Alt is tested first, so a plain click opens no dialog. A dialog that returns false ends
      // the click before anything is run or recorded.
      if (altDown() && !runParameterDialog(p->pluginRef, kSuperSmartRemoveDialog, b)) return;
      // The block holds numbers only, so the corner setting travels as 1.0 or 0.0 and becomes a
      // bool again through != 0.
      recordSuperSmartRemove(documentHasSelectedArt(), b[0], b[1] != 0, *gContext->workers,
                             p->resultText);
      // When the operation did not run, resultText still holds the earlier text, and the line
      // shows that.
      showResult(p->resultText);
      break;
    }
    case panelitem::kRejoin: {
      pluginbase::showHelpTopic(kRejoinTopic);
      auto flag = [](bool on) { return on ? 1.0 : 0.0; };
      // The slots are tolerance, styles, directions and variable width, in that order; the call
      // below reads them back by the same positions.
      ParameterBlock b{p->prefs.rejoinPathsTol, flag(p->prefs.rejoinDifferentStyles),
                       flag(p->prefs.rejoinDifferentDirections), flag(p->prefs.rejoinVSWPaths)};
      if (altDown() && !runParameterDialog(p->pluginRef, kRejoinPathsDialog, b)) return;
      recordRejoinPaths(documentHasSelectedArt(), b[0], b[1] != 0, b[2] != 0, b[3] != 0,
                        *gContext->workers, p->resultText);
      showResult(p->resultText);
      break;
    }
    case panelitem::kCombine: {
      pluginbase::showHelpTopic(kCombineTopic);
      // Retain Spacing as the preferences hold it; with Alt the dialog's choice, this run only.
      ParameterBlock b{p->prefs.combineRetainsSpacing ? 1.0 : 0.0, 0, 0, 0};
      if (altDown() && !runParameterDialog(p->pluginRef, kCombinePointTextDialog, b)) return;
      recordCombinePointText(documentHasSelectedArt(), b[0] != 0, *gContext->workers,
                             p->resultText);
      showResult(p->resultText);
      break;
    }
    case panelitem::kFonts: {
      pluginbase::showHelpTopic(kFontsTopic);
      // The stored replacement font; with Alt the one chosen in the dialog, this run only.
      std::u16string font = p->prefs.replacementFontName;
      // The dialog works on font, a copy of the stored name, so a choice made here does not reach
      // the preferences.
      if (altDown() && !runReplacementFontDialog(p->pluginRef, font)) return;
      recordReplaceMissingFonts(documentHasSelectedArt(), font, *gContext->workers, p->resultText);
      showResult(p->resultText);
      break;
    }
    // Together with the two named cases these are the ids 7 to 13, the same range that
    // updateTextOperationButtons switches.
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case panelitem::kBreakGlyphs:
    case panelitem::kTransforms:
      // The assignment ahead of the switch does not list these ids and has just set the mark to
      // false, so it is set here.
      gContext->ownChange = true;
      if (gContext->textButton) gContext->textButton(id, shiftDown(), altDown());
      showResult(p->resultText);
      updateButtons();
      break;
    case panelitem::kUnoutline:
      pluginbase::showHelpTopic(kUnoutlineTopic);
      gContext->ownChange = true;
      if (gContext->unoutline) gContext->unoutline(shiftDown(), altDown());
      showResult(p->resultText);
      updateButtons();
      break;
    case panelitem::kSchedule: editSchedule(*p); break;
    case panelitem::kCheck: runCheck(*p); break;
    case panelitem::kFixSelected: runFixes(*p, false); break;
    case panelitem::kFixAll: runFixes(*p, true); break;
    case panelitem::kShow: {
      const std::vector<int32_t> kinds = selectedKinds(panelDialog());
      // Stepping goes through the issues of one kind, so with no row or several rows selected the
      // click does nothing.
      if (kinds.size() != 1) break;
      gContext->checkup.selectedKind = kinds.front();
      // Shift is tested before Alt: with both held all issues are shown, with Alt alone the
      // previous step, and with neither the next.
      showIssues(gContext->checkup, shiftDown() ? ShowStep::All
                                    : altDown() ? ShowStep::Back
                                                : ShowStep::Next);
      // The marks of issues that are gone have no place on the canvas.
      p->issueMarkers.clear();
      for (const HostRealRect& r : gContext->checkup.highlight.rectangles)
        if (!isVanishedMark(r)) p->issueMarkers.push_back(r);
      // Showing changes nothing the user would undo.
      if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
      // With no marks left the view stays where it is, as there would be no rectangle to centre
      // on.
      if (p->prefs.autoCheckupCenterViewOnShow && !p->issueMarkers.empty() &&
          sAIDocumentView != nullptr) {
        const HostRealRect u = uniteIssueRects(p->issueMarkers);
        // The middle of the united rectangle: left 100, right 300, top 500 and bottom 100 give
        // (200, 300).
        const HostRealPoint centre{(u.left + u.right) / 2, (u.top + u.bottom) / 2};
        sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
      }
      static_cast<void>(p->invalidateIssueAnnotation());
      break;
    }
    default: break;
  }
}

void onResultsChanged(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling goes first, so that the selection read below is the one after the click.
  admItemSuite->DefaultNotify(item, notifier);
  if (gContext == nullptr) return;
  ADMDialogRef panel = admItemSuite->GetDialog(item);
  // Goes through the same call as refreshResultsIn and selectResultAt, so a click and a rebuilt
  // list lead to the same explanation and buttons.
  const ListSelectionView view = onResultsListChanged(gContext->checkup, selectedKinds(panel));
  enableItem(panel, panelitem::kInfoPicture, true);
  setItemText(panel, panelitem::kExplanation, view.explanation);
  enableItem(panel, panelitem::kShow, view.showEnabled);
  enableItem(panel, panelitem::kFixSelected, view.fixEnabled);
  enableItem(panel, panelitem::kFixAll, view.fixEnabled);
}

void onProfilePopup(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PathmendPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p == nullptr || chosen == nullptr || !userChanged(notifier)) return;
  const bool manual = admItemSuite->GetID(item) == panelitem::kManualPopup;
  // A reference into the preferences: storeName below changes the setting itself.
  StoredName& name = manual ? p->prefs.manualCheckupProfileName : p->prefs.autoCheckupProfileName;
  // Entry 2 becomes profile 0 and entry 4 becomes profile 2. The separator gives -1, which the
  // range test below turns away.
  const int32_t index = admEntrySuite->GetIndex(chosen) - kFirstProfileEntry;
  // "Configure..." opens the profile editor; the popup then shows its profile again.
  if (admEntrySuite->GetIndex(chosen) == 0) {
    ::AppContextScope context(p->pluginRef);
    runProfileEditor(*p, [p] {
      if (p->panelHooks.profilesChanged) p->panelHooks.profilesChanged();
    });
    // Called again after the editor has closed, so the popup leaves the "Configure..." entry even
    // if the editor never used its callback.
    if (p->panelHooks.profilesChanged) p->panelHooks.profilesChanged();
    return;
  }
  if (index >= 0 && static_cast<size_t>(index) < p->profiles.size())
    storeName(name, p->profiles[static_cast<size_t>(index)].name.data());
  // Runs for a refused index too, which puts the popup back on the stored profile.
  fillProfilePopup(admItemSuite->GetDialog(item), admItemSuite->GetID(item), name);
}

// ---- the panel menu

MenuOpenState menuState(PathmendPlugin& p, bool morph) {
  MenuOpenState s;
  s.documentOpen = qxshared::documentOpen();
  s.alt = altDown();
  s.shift = shiftDown();
  s.hasSelectedArt = s.documentOpen && documentHasSelectedArt();
  s.showTextButtons = p.prefs.showTextButtons;
  s.showExplanation = p.prefs.showExplanationText;
  s.morphFigures = morph;
  // Stays false when no hook is installed, so the cache counts as empty.
  s.cacheHasFonts = gContext != nullptr && gContext->fontCacheHeld && gContext->fontCacheHeld();
  // The hook reports any text frame first and point text second. MenuOpenState declares the two
  // fields the other way round, so the arguments must not be put in field order.
  if (s.documentOpen && gContext != nullptr && gContext->textKinds)
    gContext->textKinds(s.textSelected, s.pointTextSelected);
  if (s.documentOpen && gContext != nullptr && gContext->textSelectionState)
    gContext->textSelectionState(s.textSelection, s.emptyTextRange);
  // Without any profile the name stays empty. The call may also correct the stored profile name.
  if (const CheckupProfile* profile = manualProfile(p)) s.manualProfile = profile->name.data();
  return s;
}

bool hasMorphEntry(ADMListRef list) {
  // Without the Morph Figures entry the positions run from 0 to 38, which makes 39 entries; a
  // fortieth means that it is present.
  return admListSuite->NumberOfEntries(list) > menuentry::kPreferences + 1;
}

ADMBoolean preparePanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  PathmendPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  constexpr int32_t kButtonDown = 2;
  // The texts and states are renewed at the press, before the default tracking below, so they
  // match the keys held and the selection at that moment.
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    // Built for the list as it is, with or without the Morph Figures entry, so that index i means
    // the same entry in both.
    const std::vector<MenuEntry> menu = panelMenuOnOpen(menuState(*p, hasMorphEntry(list)));
    for (size_t i = 0; i < menu.size(); ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, static_cast<int32_t>(i));
      if (e == nullptr || admEntrySuite->IsSeparator(e)) continue;
      admEntrySuite->SetTextW(e, menu[i].text.c_str());
      admEntrySuite->Enable(e, menu[i].enabled);
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// Runs the chosen menu entry. Operations are handled first through the dispatcher, and the
// remaining entries in the switch.
void onPanelMenu(ADMItemRef item, ADMNotifierRef notifier) {
  PathmendPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p == nullptr || gContext == nullptr || p->disabled || !userChanged(notifier) ||
      chosen == nullptr) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  ::AppContextScope context(p->pluginRef);
  gContext->ownChange = true;
  // Takes the Morph Figures entry out of the count: with it in the menu, position 39 becomes 38,
  // and position 31, the entry itself, becomes -1.
  const int32_t id = panelMenuEntryId(admEntrySuite->GetIndex(chosen), hasMorphEntry(list));
  ADMDialogRef panel = admItemSuite->GetDialog(item);
  // In this range the entry's id is also the operation's number. The lower bound keeps the -1 of
  // the Morph Figures entry out.
  if (id >= 0 && id < kCheckableCount) {
    pluginbase::showHelpTopic(kOperationsTopic);
    CheckupEntry entry;
    // The stored options are copied into a local entry, so what the dialog changes below does not
    // reach the preferences.
    profileEntryFromOptions(p->prefs, id, entry);
    // With Alt an operation that takes parameters asks for them first, for this run only.
    if (const int32_t dialog = operationDialog(id); dialog != 0 && altDown()) {
      // These operations have two parameters at most, so the other two slots are zero and are not
      // read back.
      ParameterBlock b{entry.parameters[0], entry.parameters[1], 0, 0};
      if (!runParameterDialog(p->pluginRef, dialog, b)) return;
      entry.parameters[0] = b[0];
      entry.parameters[1] = b[1];
    }
    // showResult and refreshResults go along as callbacks, leaving it to the dispatcher when the
    // line and the list are renewed; that is why nothing is refreshed after the call.
    runOperationFromAction(documentHasSelectedArt(), entry, true, dispatchState(*p),
                           gContext->operationWorker, {showResult, refreshResults});
    return;
  }
  switch (id) {
    case menuentry::kFixUsingProfile:
      pluginbase::showHelpTopic(kOperationsTopic);
      if (const CheckupProfile* profile = manualProfile(*p)) {
        fixUsingProfile(*profile, documentHasSelectedArt(), dispatchState(*p),
                        gContext->operationWorker, {showResult, refreshResults});
        showResult(p->resultText);
      }
      break;
    case menuentry::kTextButtons:
      p->prefs.showTextButtons = !p->prefs.showTextButtons;
      // Places and hides the items and sets the panel's height at once, so the switch needs no
      // rebuilt panel.
      applySections(panel, *p);
      break;
    case menuentry::kExplanation:
      p->prefs.showExplanationText = !p->prefs.showExplanationText;
      applySections(panel, *p);
      break;
    case menuentry::kFlushCache:
      if (gContext->flushFontCache) gContext->flushFontCache();
      break;
    case menuentry::kPreferences: {
      PreferenceDialogContext c;
      c.prefs = &p->prefs;
      // front() is undefined on an empty vector, so null is passed when there are no profiles.
      c.checkAllIssues = p->profiles.empty() ? nullptr : &p->profiles.front();
      if (gContext->unoutlineSetNames) c.unoutlineSets = gContext->unoutlineSetNames();
      // Reads the names again after the sets' editor, so the open dialog gets the new ones. The
      // lambda holds c by reference and must not be called once this case has ended.
      if (gContext->configureUnoutlineSets)
        c.configureSets = [&c] {
          gContext->configureUnoutlineSets();
          if (gContext->unoutlineSetNames) c.unoutlineSets = gContext->unoutlineSetNames();
        };
      c.help = [] {
        pluginbase::showHelpTopic(kPreferencesTopic);
        sendPathmendDocsRequest(kPreferencesTopic);
      };
      runPreferencesDialog(p->pluginRef, c);
      break;
    }
    case menuentry::kAlignment:
    case menuentry::kBreakApart:
    case menuentry::kBreakAtSelection:
    case menuentry::kTextTransforms:
      if (gContext->textEntry) gContext->textEntry(id, shiftDown(), altDown());
      showResult(p->resultText);
      updateButtons();
      break;
    case -1:  // Convert to Morph Figures, where the other product's reply put it
    case menuentry::kUngroup:
    case menuentry::kOpacityMasks:
    case menuentry::kActiveContent:
      // The -1 is passed on as kMorphFigures, 31, and the other ids go through unchanged.
      if (gContext->structureEntry)
        gContext->structureEntry(id < 0 ? menuentry::kMorphFigures : id, shiftDown(),
                                 [] { pluginbase::showHelpTopic(kOperationsTopic); });
      showResult(p->resultText);
      refreshResults();
      updateButtons();
      break;
    default: break;
  }
}

// ---- the panel

void insertMorphFiguresEntry() {
  ADMItemRef flyout = itemOf(panelDialog(), kFlyoutItem);
  ADMListRef list = flyout != nullptr ? admItemSuite->GetList(flyout) : nullptr;
  // This can be reached both from the builder and from the version reply; whichever comes second
  // finds the entry there and leaves.
  if (list == nullptr || hasMorphEntry(list)) return;
  // Later entries move one position down, which panelMenuEntryId undoes when one is chosen.
  if (ADMEntryRef e = admListSuite->InsertEntry(list, menuentry::kMorphFigures))
    admEntrySuite->SetText(e, "Convert to Morph Figures");
}

// While the core plug-in is missing, item 98's notice stands in for every other item.
void applyDisabledState() {
  PathmendPlugin* p = plugin();
  ADMDialogRef panel = panelDialog();
  if (p == nullptr || panel == nullptr) return;
  for (const PanelItem& spec : panelItems(sectionsOf(*p))) showItem(panel, spec.id, !p->disabled);
  showItem(panel, kDisabledNoticeItem, p->disabled);
  if (p->disabled) return;
  // Must follow the loop above, which shows each item regardless of its section; this hides the
  // sections that are turned off again.
  applySections(panel, *p);
  updateButtons();
}

// The panel's own notices: after a resize its banner row is laid again.
void panelBoundsChanged(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  PathmendPlugin* p = plugin();
  // Without the banner row there is nothing to lay again.
  if (p == nullptr || !sectionsOf(*p).banners) return;
  if (admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    qxshared::onPanelBoundsChanged(dialog, p->prefs.suite.helpButtons);
}

// Shown again: the check button's label and the text buttons follow the document as it is
// now (they did not follow it while the panel was hidden).
void panelVisibilityChanged(ADMDialogRef dialog, ADMBoolean shown) {
  PathmendPlugin* p = plugin();
  // Being hidden needs no work, and a disabled plug-in shows only its notice.
  if (!shown || p == nullptr || p->disabled) return;
  ::AppContextScope context(p->pluginRef);
  const bool document = qxshared::documentOpen();
  updateCheckButtonLabel(dialog, document && documentHasSelectedArt());
  if (sectionsOf(*p).textButtons) updateTextOperationButtons(dialog, document);
}

// Creates the items, attaches their handlers and fills in the first contents. If one of the listed
// items cannot be made it returns 1 at once, and the installer then skips its own closing steps.
ADMErr buildPathmendPanel(ADMDialogRef dialog) {
  PathmendPlugin* p = plugin();
  if (p == nullptr) return 0;
  const PanelSections sections = sectionsOf(*p);
  if (sections.banners) {
    qxshared::createPanelBanner(dialog, kPanelWidth, p->prefs.suite.helpButtons, nullptr);
    qxshared::setPanelHelpTopic(dialog, kProductIdentity, kPanelTopic);
  }
  HostPluginRef self = admDialogSuite->GetPluginRef(dialog);
  for (const PanelItem& spec : panelItems(sections)) {
    // The results list takes several selected entries.
    const int32_t options = spec.id == panelitem::kResults ? 1 : 0;
    ADMItemRef item =
        admDialogSuite->CreateItem(dialog, spec.id, spec.type, &spec.rect, nullptr, 0, options);
    if (item == nullptr) return 1;
    if (spec.picture != 0) {
      admItemSuite->SetPictureID(item, spec.picture, nullptr);
      admItemSuite->SetDisabledPictureID(item, spec.disabledPicture, nullptr);
    }
    if (spec.text != nullptr) admItemSuite->SetText(item, spec.text);
    if (spec.tip != nullptr) admItemSuite->SetTipString(item, spec.tip);
    // The types are C strings, so their text is compared and not their addresses. Both kinds of
    // push button share onButton; the list, popups, pause picture and menu get handlers of their
    // own below.
    if (std::strcmp(spec.type, "ADM Picture Push Button Type") == 0 ||
        std::strcmp(spec.type, "ADM Text Push Button Type") == 0)
      admItemSuite->SetNotifyProc(item, onButton);
  }
  // The notice starts below the banner row when there is one; without it the notice lies between 9
  // and 60 from the top.
  const int32_t top = sections.banners ? qxshared::kBannerHeight : 0;
  const ADMRect noticeRect{9, top + 9, 232, top + 60};
  if (ADMItemRef notice =
          admDialogSuite->CreateItem(dialog, kDisabledNoticeItem, "ADM Text Static Multi Line Type",
                                     &noticeRect, nullptr, 0, 0)) {
    admItemSuite->SetText(notice, kDisabledNotice);
    // Stays hidden until applyDisabledState finds the plug-in disabled.
    admItemSuite->Show(notice, 0);
  }
  if (ADMItemRef box = itemOf(dialog, panelitem::kResults)) {
    admListSuite->SetEntryHeight(admItemSuite->GetList(box), kResultsRowHeight);
    admItemSuite->SetNotifyProc(box, onResultsChanged);
  }
  for (const auto& [id, menu] : {std::pair{panelitem::kManualPopup, kManualMenu},
                                 std::pair{panelitem::kAutoPopup, kAutoMenu}})
    if (ADMItemRef popup = itemOf(dialog, id)) {
      admListSuite->SetMenuID(admItemSuite->GetList(popup), self, menu, nullptr);
      admItemSuite->SetNotifyProc(popup, onProfilePopup);
    }
  // The popups can be filled only after the loop above has given them their menus, because
  // fillProfilePopup keeps the first three entries and adds to them.
  fillProfilePopup(dialog, panelitem::kManualPopup, p->prefs.manualCheckupProfileName);
  fillProfilePopup(dialog, panelitem::kAutoPopup, p->prefs.autoCheckupProfileName);
  if (ADMItemRef pause = itemOf(dialog, panelitem::kPause)) {
    // Pausing is handled while the click is tracked and not by a notice, so this item needs a
    // track procedure.
    admItemSuite->SetTrackProc(pause, onPauseTrack);
    updateAutoCheckupToggle(dialog, *p);
  }
  if (ADMItemRef flyout = itemOf(dialog, kFlyoutItem)) {
    admItemSuite->SetNotifyProc(flyout, onPanelMenu);
    admItemSuite->SetTrackProc(flyout, preparePanelMenu);
    if (ADMListRef list = admItemSuite->GetList(flyout))
      admListSuite->SetMenuID(list, self, kPanelMenu, nullptr);
  }
  // Hides the sections that are turned off and sets the height, now that the items exist.
  applySections(dialog, *p);
  // Before any checkup the list is empty and Show and the Fix buttons have nothing to act on.
  refreshResultsIn(dialog);
  admDialogSuite->SetNotifyProc(dialog, panelBoundsChanged);
  admDialogSuite->SetPanelVisibilityProc(dialog, panelVisibilityChanged);
  return 0;
}

}  // namespace

// Connects the panel to the plug-in: the builder, the drawing of the issue marks, the timer and
// the hooks through which the rest of the plug-in reaches the panel.
void installPathmendPanel(PathmendPlugin& p, std::shared_ptr<PanelContext> context) {
  // Comes first, since the functions hooked up below read gContext.
  gContext = std::move(context);
  qxshared::setBannerPictures({5100, 5104, 5106});
  if (pluginbase::PanelRow* row = p.panelNamed("Pathmend"))
    row->build = [](ADMDialogRef dialog) {
      const ADMErr err = buildPathmendPanel(dialog);
      if (err == 0) {
        PathmendPlugin* q = plugin();
        // Covers a version reply that came before the panel was built; a later one adds the entry
        // through the versionReplied hook.
        if (q != nullptr && q->ncVersionAtLeast3) insertMorphFiguresEntry();
        applyDisabledState();
      }
      return err;
    };
  // The lambda keeps p by reference, and p also holds these rows, so the plug-in object has to
  // stay in place as long as they are used.
  for (pluginbase::AnnotatorRow& row : p.annotators)
    row.draw = [&p](HostAnnotatorMessage& m) -> HostErr {
      const auto* drawer = static_cast<const HostAnnotatorDrawerSuiteBase*>(
          p.applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer));
      // Having no drawer suite or context counts as nothing to draw and not as an error.
      if (drawer == nullptr || gContext == nullptr) return 0;
      DrawerCanvas canvas(drawer, m.drawer, m.view, p.newerViewSuite);
      if (p.newerViewSuite)
        canvas.setTurningSuite(static_cast<const HostAnnotatorDrawerSuiteBase*>(
            p.applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer8)));
      drawIssueAnnotation(gContext->checkup, p.prefs.autoCheckupShowMessage, p.annotationScale,
                          canvas);
      return 0;
    };
  p.panelHooks.versionReplied = insertMorphFiguresEntry;
  p.panelHooks.disabledChanged = applyDisabledState;
  p.panelHooks.notified = onNotified;
  for (pluginbase::TimerRow& row : p.timers)
    if (std::strcmp(row.name, kAutoCheckupTimerName) == 0)
      row.go = [&p]() -> HostErr {
        autoCheckupTick(p);
        // The timer is started again only after the tick's work is done, so a long checkup puts
        // the next tick off instead of meeting it.
        for (pluginbase::TimerRow& again : p.timers)
          if (std::strcmp(again.name, kAutoCheckupTimerName) == 0) p.startTimer(again);
        return 0;
      };
  p.panelHooks.showResult = showResult;
  // Refills both popups, as each lists the same profiles. With no panel open nothing is lost,
  // because the builder fills them when it runs.
  p.panelHooks.profilesChanged = [] {
    PathmendPlugin* q = plugin();
    ADMDialogRef dialog = panelDialog();
    if (q == nullptr || dialog == nullptr) return;
    fillProfilePopup(dialog, panelitem::kManualPopup, q->prefs.manualCheckupProfileName);
    fillProfilePopup(dialog, panelitem::kAutoPopup, q->prefs.autoCheckupProfileName);
  };
}

}  // namespace pathmend
