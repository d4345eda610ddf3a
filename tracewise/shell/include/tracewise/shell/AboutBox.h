// TracewiseNeo's About box (layout 16000): the splash picture with the maker's address,
// the product's name and version and the rights notice, and its four buttons: Close, My
// Account (the account page, then the box closes), Learn (the topic sent to the companion
// application, then the learning page) and Legal... (the legal notice, layout 16602, over
// the box). My Account opens the maker's account page through the suite's shared
// builder (products/shared/makerhelpers/WebPages.h).
#pragma once

#include <string>

#include "QXDM/ADMSuites.h"

namespace tracewise {

inline constexpr int32_t kAboutLayout = 16000;
inline constexpr int32_t kLegalLayout = 16602;
inline constexpr int32_t kAboutPicture = 5028;
inline constexpr int32_t kAboutLearnItem = 1, kAboutPictureItem = 4, kAboutAccountItem = 5,
                         kAboutLegalItem = 6;

// The 42-character address prefix of the learning page, kept scrambled in the module.
std::string decodeAboutLinkText();
// The learning page that "Learn" opens: the prefix and the product's page id.
std::string learnPageAddress();

// Runs the About box modally.
void showAboutBox();
ADMErr initAboutDialog(ADMDialogRef dialog);
void drawAboutPicture(ADMItemRef item, ADMDrawerRef drawer);
void aboutDialogNotify(ADMDialogRef dialog, ADMNotifierRef notifier);

}  // namespace tracewise
