/*
 * Builds the Vav Arudivad panel, keeps its controls in step with the plugin's preferences, and
 * hands its three buttons and recorded actions to the art switching code. installVavArudivad hooks
 * one shared Panel into the plugin's panel, notifier and action playback tables. When the host
 * opens the panel, build creates the items and fills them from the preferences. After that, notify
 * and trackPicker write user changes straight back into those same preferences, which switchArt
 * and playSwitchArt receive. Selection and document notifiers refresh the buttons. Button presses
 * and playback share one replaceable seed source.
 */
#include "tracewise/tools/VavArudivad.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/tools/SwitchArt.h"

namespace tracewise {

namespace {

namespace pi = qxshared::panelitems;
namespace kind = qxshared::panelitems::itemkind;

namespace item {
// The three button ids must stay consecutive and in this order: changed() passes id - kCycleDown
// to switchArt, so Cycle Down gives 0, Cycle Up 1 and Randomize 2. Id 1 is taken by the
// "Reference:" label in kItems.
inline constexpr int32_t kReference = 2, kPicker = 3, kNote = 4, kUseBounds = 5, kKeepAspect = 6,
                         kKeepStacking = 7, kCycleDown = 8, kCycleUp = 9, kRandomize = 10;
}
// The first of the orientation picker's nine pictures.
constexpr int32_t kPickerPicture = 2020;
// The panel's size below the banner row, and its icons with and without the banner.
constexpr int32_t kPanelWidth = 240, kPanelHeight = 155;
constexpr int32_t kIconWithBanner = 8676, kIconWithoutBanner = 8176;
// The dialog manager's mouse release.
constexpr int32_t kMouseUp = -2;
// The position in this array is the value stored in SWReferenceType, so reordering the names
// changes the meaning of saved settings. showForReference also relies on index 0 being the bounds.
constexpr const char* kReferenceNames[3] = {"Art Bounds", "Art First Anchor", "Art Last Anchor"};

// The dialog manager's picture item (the orientation picker and the note).
constexpr const char* kPictureKind = "ADM Picture Static Type";

// The items below the banner row.
const pi::ItemRow kItems[] = {
    {1, kind::kStatic, {8, 16, 63, 28}, "Reference:"},
    {item::kReference,
     kind::kPopup,
     {65, 11, 175, 32},
     nullptr,
     "Reference point aligning switched art"},
    {item::kPicker,
     kPictureKind,
     {187, 11, 209, 33},
     nullptr,
     "Orientation of the point of rotation",
     kPickerPicture + 4},
    {item::kNote,
     kPictureKind,
     {182, 17, 191, 26},
     nullptr,
     "Non-paths and groups without a path will use the art bounds",
     2014},
    {item::kUseBounds,
     kind::kCheck,
     {8, 43, 162, 57},
     "Use Existing Bounding Boxes",
     "Each art object will be scaled to fit into the bounding box of the art it is replacing"},
    {item::kKeepAspect,
     kind::kCheck,
     {27, 65, 137, 79},
     "Keep Aspect Ratio",
     "When scaled to fit a new bounding box, the art's aspect ratio will be kept"},
    {item::kKeepStacking,
     kind::kCheck,
     {8, 92, 198, 106},
     "Keep Stacking Order and Grouping",
     "The stacking order and grouping of the art will not be affected (only their x-y coordinates "
     "and possibly size will be changed)"},
    {item::kCycleDown, kind::kPushButton, {8, 125, 82, 144}, "Cycle Down"},
    {item::kCycleUp, kind::kPushButton, {90, 125, 154, 144}, "Cycle Up"},
    {item::kRandomize, kind::kPushButton, {162, 125, 232, 144}, "Randomize"},
};

// Returns a reference to one function-local static, which is how setVavArudivadSeed can replace
// the function for later switches. The default joins two random_device draws, one in the high 32
// bits and one in the low 32.
std::function<uint64_t()>& seedSource() {
  static std::function<uint64_t()> seed = [] {
    std::random_device device;
    return (uint64_t{device()} << 32) | device();
  };
  return seed;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

// Which items the reference shows: the picker and the fit options for the bounds, the note
// for an anchor.
void showForReference(ADMDialogRef d, int32_t reference) {
  // The picker and the note overlap in the layout (187 to 209 and 182 to 191 across), so their
  // visibility must stay opposite.
  const bool bounds = reference == 0;
  for (int32_t id : {item::kPicker, item::kUseBounds, item::kKeepAspect})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, bounds);
  if (ADMItemRef i = itemOf(d, item::kNote)) admItemSuite->Show(i, !bounds);
}

// Without the matching art suite this answers false, which leaves the buttons disabled.
bool someArtSelected() {
  return sAIMatchingArt != nullptr && sAIMatchingArt->IsSomeArtSelected() != 0;
}

// Holds a reference to the plugin and keeps no copy of the settings: a change in the dialog is in
// the preferences at once, with no apply step. The plugin must therefore outlive the panel.
class Panel {
 public:
  explicit Panel(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  ADMErr build(ADMDialogRef d) {
    dialog_ = d;
    // The banner row (with banners on) comes first; the items sit below it.
    const int32_t b = createPanelBannerRow(p_, d, "Vav Arudivad", kPanelWidth);
    // Each row is placed with the offset b, and the first item that cannot be created ends the
    // build with -1, before any control is filled in.
    for (const pi::ItemRow& row : kItems) {
      ADMItemRef i = pi::createItem(d, row, b);
      if (i == nullptr) return -1;
      // The dialog manager calls back through static functions, which find their Panel through
      // this pointer. It owns nothing; the shared_ptr held by the closures made in
      // installVavArudivad keeps the object alive.
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
      admItemSuite->SetNotifyProc(i, &Panel::notify);
    }
    const TracewisePreferences& s = p_.preferences;
    // Entries are inserted in kReferenceNames order because changed() later stores the index of
    // the active entry as the reference type.
    if (ADMItemRef popup = itemOf(d, item::kReference)) {
      ADMListRef list = admItemSuite->GetList(popup);
      for (int32_t k = 0; k < 3; ++k) {
        ADMEntryRef e = admListSuite->InsertEntry(list, k);
        admEntrySuite->SetText(e, kReferenceNames[k]);
      }
      admListSuite->SelectByText(
          list,
          kReferenceNames[s.SWReferenceType < 0 || s.SWReferenceType > 2 ? 0 : s.SWReferenceType]);
    }
    auto check = [d](int32_t id, bool on) {
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, on);
    };
    check(item::kUseBounds, s.SWUseExistingBB);
    check(item::kKeepAspect, s.SWKeepAspectRatio);
    check(item::kKeepStacking, s.SWRetainStackingOrder);
    // Keep Aspect Ratio has meaning just while art is fitted to existing boxes, so it is enabled
    // with that option. Its own checked state is kept while disabled.
    if (ADMItemRef i = itemOf(d, item::kKeepAspect)) admItemSuite->Enable(i, s.SWUseExistingBB);
    if (ADMItemRef i = itemOf(d, item::kPicker)) {
      admItemSuite->SetPictureID(i, kPickerPicture + s.SWReferenceOrient, nullptr);
      admItemSuite->SetTrackProc(i, &Panel::trackPicker);
    }
    showForReference(d, s.SWReferenceType);
    updateButtons();
    pi::setPanelIconPicture(d, b != 0 ? kIconWithBanner : kIconWithoutBanner);
    // The height grows by the banner row's offset, so a b of 20 would give a panel of 240 by 175.
    const ADMRect size{0, 0, kPanelWidth, kPanelHeight + b};
    admDialogSuite->SetLocalRect(d, &size);
    return 0;
  }

  // The buttons work while some art is selected.
  void updateButtons() {
    // A selection notifier can arrive before the panel has been built; there is no dialog to
    // update then.
    if (dialog_ == nullptr) return;
    const bool on = someArtSelected();
    for (int32_t id : {item::kCycleDown, item::kCycleUp, item::kRandomize})
      if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Enable(i, on);
  }

 private:
  // A release over the picker chooses the ninth of it under the cursor.
  static ADMBoolean trackPicker(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self != nullptr && admTrackerSuite->GetAction(tracker) == kMouseUp) {
      ADMPoint at{};
      ADMRect r{};
      admTrackerSuite->GetPoint(tracker, &at);
      admItemSuite->GetLocalRect(i, &r);
      const int32_t w = (r.right - r.left) / 3, h = (r.bottom - r.top) / 3;
      // The size test prevents a division by zero on an item under three units wide or high, and
      // the position test drops releases outside the picker. The clamp covers the remainder of the
      // division: in a picker 22 wide, w is 7, and a release at 21 gives 21 / 7 = 3, which becomes
      // column 2. With row 1 that stores 3 * 1 + 2 = 5 and shows picture 2025.
      if (w > 0 && h > 0 && at.h >= 0 && at.v >= 0 && at.h < r.right - r.left &&
          at.v < r.bottom - r.top) {
        const int32_t column = (std::clamp)(at.h / w, 0, 2), row = (std::clamp)(at.v / h, 0, 2);
        self->p_.preferences.SWReferenceOrient = 3 * row + column;
        admItemSuite->SetPictureID(i, kPickerPicture + 3 * row + column, nullptr);
      }
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  static void notify(ADMItemRef i, ADMNotifierRef n) {
    // The default handling goes first, so the item has dealt with the event before changed() reads
    // its value. Notifications other than a user change stop after it.
    admItemSuite->DefaultNotify(i, n);
    if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self != nullptr) self->changed(i);
  }

  void changed(ADMItemRef i) {
    TracewisePreferences& s = p_.preferences;
    const int32_t id = admItemSuite->GetID(i);
    switch (id) {
      case item::kReference: {
        ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(i));
        // With no active entry the type falls back to 0, the art bounds.
        s.SWReferenceType = e != nullptr ? admEntrySuite->GetIndex(e) : 0;
        showForReference(dialog_, s.SWReferenceType);
        break;
      }
      case item::kUseBounds:
        s.SWUseExistingBB = admItemSuite->GetBooleanValue(i) != 0;
        if (ADMItemRef a = itemOf(dialog_, item::kKeepAspect))
          admItemSuite->Enable(a, s.SWUseExistingBB);
        break;
      case item::kKeepAspect: s.SWKeepAspectRatio = admItemSuite->GetBooleanValue(i) != 0; break;
      case item::kKeepStacking:
        s.SWRetainStackingOrder = admItemSuite->GetBooleanValue(i) != 0;
        break;
      case item::kCycleDown:
      case item::kCycleUp:
      case item::kRandomize: switchArt(id - item::kCycleDown, s, seedSource()); break;
      default: break;
    }
  }

  TracewiseNeoPlugin& p_;
  ADMDialogRef dialog_ = nullptr;
};

}  // namespace

// Takes effect from the next switch, by button or by playback, since both fetch seedSource() at
// the moment of use.
void setVavArudivadSeed(std::function<uint64_t()> seed) { seedSource() = std::move(seed); }

// Run this once the plugin's panel and notifier rows are filled: the loops hook the rows present
// at the time of the call, and rows added later stay unhooked.
void installVavArudivad(TracewiseNeoPlugin& plugin) {
  auto panel = std::make_shared<Panel>(plugin);
  // Action playback: the recorded switch is this panel's; other codes go to their owners.
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              &plugin](int32_t code, HostActionParamValue params) -> HostErr {
    if (code == kSwitchArtActionCode)
      return playSwitchArt(params, plugin.preferences, seedSource());
    // The previous handler was moved into this closure before the assignment replaced it, so
    // installed handlers form a chain. A code that reaches the end of the chain is reported as not
    // handled.
    return before ? before(code, params) : hosterr::kNotHandled;
  };
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, "Vav Arudivad"))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  for (pluginbase::NotifierRow& n : plugin.notifierRows) {
    if (!pluginbase::sameName(n.type, "AI Art Selection Changed Notifier") &&
        !pluginbase::sameName(n.type, "AI Document Changed Notifier"))
      continue;
    // An earlier reaction on the same row is kept and runs before the buttons are refreshed.
    n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
      if (before) before(m);
      panel->updateButtons();
    };
  }
}

}  // namespace tracewise
