// The About box and its learning page.
#include "tracewise/shell/AboutBox.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <cstdint>

#include "Rows_p.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/Plugin.h"
#include "products/shared/makerhelpers/WebPages.h"

// The drawer suite keeps the name DrawText, which the system headers map onto their wide form.
#undef DrawText

namespace tracewise {

namespace {

constexpr const char* kLearnPageId = "b2a77106-0dfc-428b-90a7-d90aea9e0ada";

// The learning page's prefix, each byte XOR-ed with 0x5A + 7 i (mod 256), so that the
// address is not found as text in the module.
constexpr std::array<uint8_t, 42> kScrambledPrefix = {
    0x32, 0x15, 0x1C, 0x1F, 0x05, 0x47, 0xAB, 0xA4, 0xE5, 0xEE, 0xD7, 0x89, 0xCC, 0xC7,
    0xD5, 0xB5, 0xAF, 0xBD, 0xBF, 0xAD, 0x87, 0x9D, 0x9C, 0x92, 0x61, 0x7A, 0x3E, 0x74,
    0x71, 0x48, 0x03, 0x5F, 0x5F, 0x20, 0x3A, 0x21, 0x79, 0x29, 0x0B, 0x1E, 0x00, 0x56};
constexpr uint8_t kScrambleStart = 0x5A, kScrambleStep = 7;

// The picture's texts: light grey in the dialog font, on the picture's dark band.
constexpr ADMRGBColor kTextColor{0xCCCC, 0xCCCC, 0xCCCC};
constexpr int32_t kDialogFont = 1;
// The first line's top and the centres of the three texts of the line below it (the
// name and version, the copyright, the rights notice), in the picture.
constexpr int32_t kFirstLineTop = 435, kCentreX = 300, kLeftX = 114, kRightX = 486;
// The gap between the two lines beyond the font's height.
constexpr int32_t kLineGap = 6;
constexpr int32_t kAboutStrings = 18000, kAddressEntry = 2, kNoticeEntry = 4;
constexpr const char16_t* kCopyright = u"\u00a9 2026 Brivel Graphics";

HostPluginRef modulePlugin() { return gPlugin != nullptr ? gPlugin->pluginRef : nullptr; }

std::string indexString(HostPluginRef plugin, int32_t index) {
  char buffer[256] = {};  // 255 characters and the terminator
  if (admBasicSuite == nullptr ||
      admBasicSuite->GetIndexString(plugin, kAboutStrings, index, buffer, sizeof buffer) != 0)
    return {};
  buffer[sizeof buffer - 1] = 0;
  return buffer;
}

void drawCentred(ADMDrawerRef drawer, const std::string& text, int32_t x, int32_t top) {
  ADMPoint at{x - admDrawerSuite->GetTextWidth(drawer, text.c_str()) / 2, top};
  admDrawerSuite->DrawText(drawer, text.c_str(), &at);
}

}  // namespace

std::string decodeAboutLinkText() {
  std::string text(kScrambledPrefix.size(), '\0');
  uint8_t key = kScrambleStart;
  for (size_t i = 0; i < kScrambledPrefix.size();
       ++i, key = static_cast<uint8_t>(key + kScrambleStep))
    text[i] = static_cast<char>(kScrambledPrefix[i] ^ key);
  return text;
}

std::string learnPageAddress() { return decodeAboutLinkText() + kLearnPageId; }

void showAboutBox() {
  const int32_t result =
      Eve::runModalLayout(modulePlugin(), "Tracewise About", kAboutLayout, initAboutDialog);
  if (result != kAboutLearnItem) return;
  pluginbase::showHelpTopic(kLearnTopic);
  ShellExecuteA(nullptr, "open", learnPageAddress().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ADMErr initAboutDialog(ADMDialogRef dialog) {
  if (ADMItemRef picture = admDialogSuite->GetItem(dialog, kAboutPictureItem))
    admItemSuite->SetDrawProc(picture, drawAboutPicture);
  admDialogSuite->SetNotifyProc(dialog, aboutDialogNotify);
  return 0;
}

void drawAboutPicture(ADMItemRef item, ADMDrawerRef drawer) {
  const HostPluginRef plugin = admItemSuite->GetPluginRef(item);
  const ADMPoint origin{0, 0};
  admDrawerSuite->DrawResPicture(drawer, plugin, kAboutPicture, &origin);
  admDrawerSuite->SetRGBColor(drawer, &kTextColor);
  admDrawerSuite->SetFont(drawer, kDialogFont);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  drawCentred(drawer, indexString(plugin, kAddressEntry), kCentreX, kFirstLineTop);
  const int32_t second = kFirstLineTop + font.height + kLineGap;
  drawCentred(drawer, std::string(kProductName) + " v" + kProductVersion, kLeftX, second);
  const ADMPoint copyright{kCentreX - admDrawerSuite->GetTextWidthW(drawer, kCopyright) / 2,
                           second};
  admDrawerSuite->DrawTextW(drawer, kCopyright, &copyright);
  drawCentred(drawer, indexString(plugin, kNoticeEntry), kRightX, second);
}

void aboutDialogNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  ADMItemRef item = admNotifierSuite->GetItem(notifier);
  if (item != nullptr && admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier")) {
    const int32_t id = admItemSuite->GetID(item);
    if (id == kAboutAccountItem) {
      qxmaker::openWebPage("/myaccount", "about", "account");
      admDialogSuite->EndModal(dialog, 0, 1);
      return;
    }
    if (id == kAboutLegalItem)
      Eve::runModalLayout(admDialogSuite->GetPluginRef(dialog), "TracewiseNeoLegal", kLegalLayout,
                          {});
  }
  admDialogSuite->DefaultNotify(dialog, notifier);
}

}  // namespace tracewise
