#include "plugin_base/AboutBox.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"

// The drawer suite keeps the name DrawText, which the system headers map onto their wide form.
#undef DrawText

namespace pluginbase {

namespace {

constexpr int32_t kImageItem = 4;
constexpr int32_t kTextFont = 1;
constexpr ADMRGBColor kTextColor{0xCCCC, 0xCCCC, 0xCCCC};
constexpr int32_t kDomainX = 300, kDomainY = 435, kLeftX = 114, kRightX = 486;
constexpr const char16_t* kNotice = u"\u00a9 Brivel Graphics";

// The product being shown while its box runs (modal: one at a time).
const AboutProduct* gShown = nullptr;

std::string indexString(HostPluginRef plugin, int32_t index) {
  char buffer[256] = {};
  if (!admBasicSuite ||
      admBasicSuite->GetIndexString(plugin, kAboutStrings, index, buffer, sizeof buffer) != 0)
    return {};
  buffer[sizeof buffer - 1] = 0;
  return buffer;
}

void drawCentred(ADMDrawerRef drawer, const std::string& text, int32_t x, int32_t y) {
  if (text.empty()) return;
  ADMPoint at{x - admDrawerSuite->GetTextWidth(drawer, text.c_str()) / 2, y};
  admDrawerSuite->DrawText(drawer, text.c_str(), &at);
}

void drawAboutImage(ADMItemRef item, ADMDrawerRef drawer) {
  if (!gShown) return;
  HostPluginRef plugin = admItemSuite->GetPluginRef(item);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  ADMPoint origin{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, plugin, gShown->picture, &origin);
  admDrawerSuite->SetRGBColor(drawer, &kTextColor);
  admDrawerSuite->SetFont(drawer, kTextFont);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  const int32_t line = font.height + 6;
  const AboutTexts texts = aboutTexts(plugin, *gShown);
  drawCentred(drawer, texts.domain, r.left + kDomainX, r.top + kDomainY);
  const int32_t y = r.top + kDomainY + line;
  drawCentred(drawer, texts.nameAndVersion, r.left + kLeftX, y);
  ADMPoint notice{
      r.left + kDomainX - admDrawerSuite->GetTextWidthW(drawer, texts.notice.c_str()) / 2, y};
  admDrawerSuite->DrawTextW(drawer, texts.notice.c_str(), &notice);
  drawCentred(drawer, texts.secondNotice, r.left + kRightX, y);
}

// "My Account" ends the box as OK and Cancel do, with its own id.
void endWithAccount(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    admDialogSuite->EndModal(admItemSuite->GetDialog(item), kAboutAccountItem, 0);
}

ADMErr initAbout(ADMDialogRef dialog) {
  if (ADMItemRef image = admDialogSuite->GetItem(dialog, kImageItem))
    admItemSuite->SetDrawProc(image, drawAboutImage);
  if (ADMItemRef account = admDialogSuite->GetItem(dialog, kAboutAccountItem))
    admItemSuite->SetNotifyProc(account, endWithAccount);
  return 0;
}

}  // namespace

AboutTexts aboutTexts(HostPluginRef plugin, const AboutProduct& product) {
  AboutTexts t;
  t.domain = indexString(plugin, 2);
  t.nameAndVersion = std::string(product.name) + " v" + product.version;
  t.notice = kNotice;
  t.secondNotice = indexString(plugin, 4);
  return t;
}

int32_t showAboutBox(HostPluginRef plugin, const AboutProduct& product) {
  const std::string title = std::string(product.name) + " About";
  gShown = &product;
  const int32_t result = Eve::runModalLayout(plugin, title.c_str(), product.layout, initAbout);
  gShown = nullptr;
  if (result == kAboutLearnItem) {
    showHelpTopic(product.learnTopic);
    openUrl(product.webPage);
  } else if (result == kAboutAccountItem && product.accountPage != nullptr) {
    openUrl(product.accountPage);
  }
  return result;
}

}  // namespace pluginbase
