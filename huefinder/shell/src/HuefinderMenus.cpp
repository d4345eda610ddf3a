// What Huefinder adds to the host's menus, the About box and the messages exchanged with
// the companion application.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/CompanionMessages.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/makerhelpers/WebPages.h"

// The drawer suite keeps the name DrawText, which the system headers map onto their wide form.
#undef DrawText

namespace huefinder {

namespace {

// Each of these three strings serves twice in addSharedGroup: as the key of the item added to the
// host's group and as the name of the submenu group hung under that item. Changing one would break
// the match with a group that another module has already registered.
constexpr const char* kAboutGroup = "com.brivelgraphics.about";
constexpr const char* kLearnGroup = "com.brivelgraphics.learn";
constexpr const char* kWindowGroup = "com.brivelgraphics.window";
// Keys for addSharedItem, which looks them up first. When either is already registered, this
// module adds nothing and keeps a null handle for it.
constexpr const char* kSupportItem = "com.brivelgraphics.helpnew";
constexpr const char* kAccountItem = "com.brivelgraphics.myaccount";
// The host wants a key for every item; the module's own help items take these.
constexpr const char* kAboutItemKey = "Huefinder About Menu Item";
constexpr const char* kLearnItemKey = "Huefinder Learn Menu Item";

constexpr int32_t kAboutLayout = 16015;
constexpr int32_t kSplashPicture = 1043;
// Item numbers in the About layout. initAbout looks each one up and skips those the layout does
// not have.
constexpr int32_t kSplashItem = 4;
constexpr int32_t kAccountButton = 5;
constexpr int32_t kLearnButton = 11;
constexpr int32_t kSecondItem = 2;
constexpr int32_t kAboutStrings = 15000;
constexpr ADMRGBColor kSplashText{0xCCCC, 0xCCCC, 0xCCCC};
// Offsets from the splash item's left and top edges. The X values are the centres of the texts,
// not their left edges.
constexpr int32_t kCentreX = 300, kLeftX = 94, kRightX = 486, kFirstLineY = 442;
constexpr const char* kCompany = "Brivel Graphics";
constexpr const char* kYear = "2026";

// The caller must have checked sAIMenu. Null means the host refused the item, and callers store it
// as "no item".
HostMenuItemHandle addItem(const char* key, const char* group, const char* text, int32_t options) {
  HostMenuItemHandle item = nullptr;
  if (sAIMenu->AddMenuItem(context().self, key, group,
                           pluginbase::HostString::fromPlatform(text).get(), options, &item) != 0)
    return nullptr;
  return item;
}

// A submenu group made under a new item of a host group, unless a module made it already.
void addSharedGroup(const char* group, const char* hostGroup, const char* text,
                    int32_t itemOptions) {
  // A failed query is treated like an existing group: nothing is added, which avoids a duplicate
  // submenu.
  bool exists = false;
  if (pluginbase::isMenuGroupRegistered(group, exists) != 0 || exists) return;
  HostMenuItemHandle item = addItem(group, hostGroup, text, itemOptions);
  HostMenuGroup made = nullptr;
  if (item != nullptr) sAIMenu->AddMenuGroupAsSubMenu(group, 1, item, &made);
}

// Null covers three cases: the item exists already, the query failed, or adding failed.
// handleMenuGo rejects a null item before comparing, so a null handle stored here matches nothing.
HostMenuItemHandle addSharedItem(const char* key, const char* text) {
  bool exists = false;
  if (pluginbase::isMenuItemRegistered(key, exists) != 0 || exists) return nullptr;
  return addItem(key, "Help Menu", text, 1);
}


// `pattern` with each "%s" replaced by the next of `values` (the rest left out).
std::string fill(const std::string& pattern, std::initializer_list<const char*> values) {
  // "%s %s" with {"Huefinder", "1.0.0"} gives "Huefinder 1.0.0"; "a%sb%sc" with the single value
  // "X" gives "aXbc". Inserted values are not scanned again, so a "%s" inside one stays as text.
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The length test keeps a "%" at the very end of the pattern from reading past it; such a "%"
    // is copied as it is.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (next != values.end()) out += *next++;
      // Steps over the "s"; the loop's own increment steps over the "%".
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

void drawCentred(ADMDrawerRef drawer, const std::string& text, int32_t x, int32_t y) {
  if (text.empty()) return;
  // Half the measured width is taken off x: a text 101 wide centred on 300 starts at 300 - 50 =
  // 250.
  ADMPoint at{x - admDrawerSuite->GetTextWidth(drawer, text.c_str()) / 2, y};
  admDrawerSuite->DrawText(drawer, text.c_str(), &at);
}

// The About box's user record: its first byte asks for the texts, then the UI scale.
struct AboutRecord {
  // showHuefinderAbout sets this to 1; with 0, drawSplash paints the picture alone.
  uint8_t drawTexts;
  double uiScale;
};

// Draw procedure of the splash item, installed by initAbout. The picture goes first because the
// texts are painted over it.
void drawSplash(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  ADMPoint origin{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), kSplashPicture, &origin);
  const auto* record = reinterpret_cast<const AboutRecord*>(
      admDialogSuite->GetUserData(admItemSuite->GetDialog(item)));
  if (record == nullptr || record->drawTexts == 0) return;
  admDrawerSuite->SetRGBColor(drawer, &kSplashText);
  admDrawerSuite->SetFont(drawer, 1);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  // The line step follows the font: a height of 12 gives 18, so the second line sits at 442 + 18 =
  // 460 below the item's top. The three texts after the first share that line at the centre, left
  // and right.
  const int32_t line = font.height + 6;
  drawCentred(drawer, resourceString(kAboutStrings, 2, 256), r.left + kCentreX,
              r.top + kFirstLineY);
  const int32_t y = r.top + kFirstLineY + line;
  drawCentred(drawer, fill(resourceString(kAboutStrings, 3, 256), {kCompany, kYear}),
              r.left + kCentreX, y);
  drawCentred(drawer, fill(resourceString(kAboutStrings, 1, 256), {kProductName, kProductVersion}),
              r.left + kLeftX, y);
  drawCentred(drawer, resourceString(kAboutStrings, 4, 256), r.left + kRightX, y);
}

bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

// A user change is handled entirely here, without the default handling that notifyLearn and
// notifySecond still run afterwards; other notifiers get only the default.
void notifyAccount(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  // The modal dialog is told to end before the browser page is requested.
  admDialogSuite->EndModal(admItemSuite->GetDialog(item), 0, 0);
  static_cast<void>(pluginbase::openUrl(makerPage("/myaccount")));
}

void notifyLearn(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) {
    admDialogSuite->EndModal(admItemSuite->GetDialog(item), 0, 0);
    showLearnPage();
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void notifySecond(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) admDialogSuite->EndModal(admItemSuite->GetDialog(item), 0, 0);
  admItemSuite->DefaultNotify(item, notifier);
}

// Runs on the dialog before use and connects its items to the handlers above. The user data is the
// AboutRecord passed by showHuefinderAbout.
ADMErr initAbout(ADMDialogRef dialog) {
  if (ADMItemRef splash = admDialogSuite->GetItem(dialog, kSplashItem)) {
    admItemSuite->SetDrawProc(splash, drawSplash);
    // Asks for a repaint so that the newly set procedure draws the item.
    admItemSuite->Invalidate(splash);
  }
  if (ADMItemRef account = admDialogSuite->GetItem(dialog, kAccountButton))
    admItemSuite->SetNotifyProc(account, notifyAccount);
  if (ADMItemRef learn = admDialogSuite->GetItem(dialog, kLearnButton))
    admItemSuite->SetNotifyProc(learn, notifyLearn);
  if (ADMItemRef second = admDialogSuite->GetItem(dialog, kSecondItem))
    admItemSuite->SetNotifyProc(second, notifySecond);
  if (auto* record = reinterpret_cast<AboutRecord*>(admDialogSuite->GetUserData(dialog)))
    record->uiScale = QXDM::uiScaleFactor();
  return 0;
}

// Called back by readCompanionMessage. A message without an activation reference for this product
// gets no answer.
void answerActivation(const nlohmann::json& message) {
  const std::optional<std::string> reference = qxshared::activationReference(message, kProductId);
  if (!reference) return;
  // The Separations panel is shown for its reference; the answer is the same for every
  // reference.
  if (*reference == kSeparationsTopic && moduleTables().showPanel != nullptr)
    moduleTables().showPanel(true);
  // The key is tested first because indexing a const JSON object with a missing key is undefined.
  // Without an id, the answer carries a JSON null.
  const nlohmann::json messageId = message.contains("message_id") ? message["message_id"] : nullptr;
  static_cast<void>(envoy::send(
      "ui", qxshared::activationResult(messageId, kProductId, qxshared::CommandForm::Object)));
}

}  // namespace

// Failure of any kind gives an empty string, which drawCentred skips and registerMenus takes as
// "no About item".
std::string resourceString(int32_t list, int32_t index, int32_t capacity) {
  char buffer[256] = {};
  // A larger request is cut to the buffer: 1000 becomes 256, which leaves room for 255 bytes and
  // the terminator.
  capacity = (std::min)(capacity, static_cast<int32_t>(sizeof buffer));
  if (admBasicSuite == nullptr || capacity <= 0 ||
      admBasicSuite->GetIndexString(context().self, list, index, buffer, capacity) != 0)
    return {};
  // Guarantees a terminator even if the text fills the whole buffer.
  buffer[sizeof buffer - 1] = 0;
  return buffer;
}

void errorAlert(const char* text) {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert(text);
}

std::string makerPage(const char* path) {
  // Plain joining, so `path` has to bring its own leading slash.
  return std::string("https://www.brivelgraphics.com") + path;
}

void showLearnPage() {
  pluginbase::showHelpTopic(kLearnTopic);
  static_cast<void>(pluginbase::openUrl(makerPage("/learn/") + kLearnPageId));
}

// Registers the filter and live effect first, then the menus, and copies the handles to the second
// instance last, since takeHandles needs them to exist. Handles go into the globals block so that
// they outlast an unload of the code.
void registerMenus() {
  HuefinderContext& c = context();
  PluginGlobals* g = c.globals;
  // Without the block there is nowhere to keep the handles, so nothing is registered.
  if (g == nullptr) return;
  const ModuleTables& tables = moduleTables();
  // 1. Filter and live effect.
  if (qxadjust::SAdjustmentCore* first = tables.filterAdjuster; first != nullptr) {
    if (sAIFilter != nullptr) {
      static_cast<void>(first->registerFilter());
      g->filter = first->filterHandle();
    }
    if (sAILiveEffect != nullptr) {
      static_cast<void>(first->registerLiveEffect());
      g->liveEffect = first->liveEffectHandle();
    }
  }
  c.placed = sAIPlaced;
  // 2. Menus.
  if (sAIMenu != nullptr) {
    // The null test stops a repeated call from adding a second notifier.
    if (sAINotifier != nullptr && g->showAllNotifier == nullptr)
      sAINotifier->AddNotifier(c.self, kShowAllName, kShowAllNotifier, &g->showAllNotifier);
    // Each group is set up before the items that name it as their group.
    addSharedGroup(kAboutGroup, "About", "About Brivel Graphics Plugins", 0);
    if (const std::string about = resourceString(kAboutStrings, 6, 64); !about.empty())
      g->aboutItem = addItem(kAboutItemKey, kAboutGroup, about.c_str(), 0);
    g->supportItem = addSharedItem(kSupportItem, "Brivel Graphics Support...");
    addSharedGroup(kLearnGroup, "Help Menu", "Brivel Graphics Learn", 1);
    g->learnItem = addItem(kLearnItemKey, kLearnGroup, "Learn Huefinder...", 1);
    g->accountItem = addSharedItem(kAccountItem, "Brivel Graphics My Account...");
    addSharedGroup(kWindowGroup, "Tool Palettes", "Brivel Graphics", 0);
    // One running index across all commands: with commands of 2 and 1 items, the handles land in
    // slots 0, 1 and 2. Code reading the array has to walk the table in the same order.
    uint32_t slot = 0;
    for (SMenuAction* command : tables.commands) {
      // A null entry takes up no slot.
      if (command == nullptr) continue;
      static_cast<void>(command->addMenuItems());
      // The index keeps counting past commandItemCount, but handles beyond the block's room are
      // not written.
      for (int i = 0; i < command->menuItemCount(); ++i, ++slot)
        if (slot < g->commandItemCount) g->commandItems[slot] = command->menuItem(i);
    }
  }
  // 3. The second instance carries the same handles.
  if (tables.filterAdjuster != nullptr && tables.runAdjuster != nullptr)
    tables.runAdjuster->takeHandles(*tables.filterAdjuster);
}

// The item is compared with the help handles first, then looked up among the commands; a help item
// normally ends at the null command with 0.
HostErr handleMenuGo(HostMenuItemMessage* message) {
  const HostMenuItemHandle item = message->menuItem;
  if (const PluginGlobals* g = context().globals; g != nullptr && item != nullptr) {
    if (item == g->aboutItem) static_cast<void>(showHuefinderAbout());
    else if (item == g->supportItem) qxmaker::openSupportPage();
    else if (item == g->learnItem) showLearnPage();
    else if (item == g->accountItem)
      static_cast<void>(pluginbase::openUrl(makerPage("/myaccount")));
  }
  SMenuAction* command = findMenuCommand(item);
  if (command == nullptr) return 0;
  if (sHuefinderLayer == nullptr || sAIArt == nullptr || sAIArtSet == nullptr ||
      sAIDocument == nullptr)
    return hosterr::kSuiteNotFound;
  // Reset first because readDocumentColorModel leaves the value alone when it can read none;
  // otherwise the model of an earlier document would remain.
  context().colorModel = -1;
  readDocumentColorModel();
  // The command's result is dropped: the host gets 0, and recording does not depend on it.
  static_cast<void>(command->go());
  // An event is recorded only if the command allows it and the host confirms record mode. It
  // carries the command's name and no parameters.
  HostBool recording = 0;
  if (command->isRecordable() && sAIActionManager != nullptr &&
      sAIActionManager->InRecordMode(&recording) == 0 && recording != 0)
    sAIActionManager->RecordActionEvent(command->commandName(), 0, nullptr);
  return 0;
}

int32_t showHuefinderAbout() {
  // A local is enough because the modal call uses it only while this function is still running.
  // The scale of 1.0 holds until initAbout replaces it.
  AboutRecord record{1, 1.0};
  return Eve::runModalLayout(context().self, "Huefinder About", kAboutLayout, initAbout,
                             reinterpret_cast<intptr_t>(&record));
}

void sendDocsRequest() {
  qxshared::sendDocsRequest(kProductId, kSeparationsTopic, qxshared::CommandForm::Object);
}

int handleCompanionMessage(const char* /*source*/, const char* text) {
  // The source is ignored; only the text decides whether answerActivation is called.
  return qxshared::readCompanionMessage(text, answerActivation);
}

}  // namespace huefinder
