// The panel's items and size for the sections shown.
#include "pathmend/panel/PathmendPanel.h"

namespace pathmend {

namespace {

// Computes the panel's height and the rectangle of each item from the same three section flags:
// banners, text buttons and explanation. Both functions work only from their argument and the
// constants below, so a caller gets a matching window and layout by passing both the same flags.
// Vertical positions build up from top to bottom: the banner offset feeds the offset of the
// checkup controls, which feeds the position of the result line. A change to a row size must
// therefore keep the two functions in step.
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kTextButton = "ADM Text Push Button Type";
constexpr const char* kFrame = "ADM Frame Type";
constexpr const char* kPictureStatic = "ADM Picture Static Type";
constexpr const char* kTextStatic = "ADM Text Static Type";
// Used for the explanation alone, whose box is 200 wide and 92 high; the other labels are
// single-line statics 12 high.
constexpr const char* kMultiLineStatic = "ADM Text Static Multi Line Type";
constexpr const char* kScrollingPopup = "ADM Scrolling Popup List Type";
constexpr const char* kListBox = "ADM List Box Type";

// The first two are also used as offsets in panelItems, but the 98 is repeated there as the
// difference between 410 and 312, so change them together.
constexpr int32_t kBannerRow = 16, kTextButtonsRow = 40, kExplanationRows = 98;
// Height with banners and text buttons shown and the explanation hidden, which is why panelHeight
// subtracts for the first two and adds for the third.
constexpr int32_t kBaseHeight = 393;

}  // namespace

// With all three sections shown this gives 393 + 98 = 491; with none, 393 - 16 - 40 = 337.
int32_t panelHeight(const PanelSections& s) {
  return kBaseHeight - (s.banners ? 0 : kBannerRow) - (s.textButtons ? 0 : kTextButtonsRow) +
         (s.explanation ? kExplanationRows : 0);
}

// The list holds the same items in the same order whatever the flags; they only shift rectangles.
// Items of a hidden section stay in the list and can overlap others: without text buttons, Check
// Document starts at a + 57, inside the a + 55 to a + 83 band of the text buttons.
std::vector<PanelItem> panelItems(const PanelSections& s) {
  using namespace panelitem;
  // Top offset of the two button rows and their separators.
  const int32_t a = s.banners ? kBannerRow : 0;
  // Offset of everything from Check Document down to the explanation; it includes the banner
  // offset, so it is 56 with both sections shown.
  const int32_t w = a + (s.textButtons ? kTextButtonsRow : 0);
  // Top of the result line. When shown, the explanation ends at w + 401, so the line starts 9
  // below it; when hidden, the line moves up into that space. Its bottom, r + 12, stays 13 above
  // the panel's height: 380 of 393, or 478 of 491 with the explanation.
  const int32_t r = w + (s.explanation ? 410 : 312);
  // Rectangles are left, top, right, bottom. Only the vertical values depend on the flags.
  return {
      {kSuperSmartRemove,
       kPictureButton,
       {8, a + 9, 46, a + 41},
       2384,
       2386,
       nullptr,
       "Super Smart Remove points on paths (Alt-click for options)"},
      {kRejoin,
       kPictureButton,
       {55, a + 9, 93, a + 41},
       2380,
       2382,
       nullptr,
       "Rejoin paths (Alt-click for options)"},
      {kCombine,
       kPictureButton,
       {102, a + 9, 140, a + 41},
       2388,
       2390,
       nullptr,
       "Combine point text objects (Alt-click for options)"},
      {kFonts,
       kPictureButton,
       {149, a + 9, 187, a + 41},
       2392,
       2394,
       nullptr,
       "Replace all missing fonts in the document (Alt-click for options)"},
      {kUnoutline,
       kPictureButton,
       {196, a + 9, 234, a + 41},
       2396,
       2398,
       nullptr,
       "Convert outlined text paths to editable text (Alt-click for options)"},
      {kOperationsSeparator, kFrame, {8, a + 48, 233, a + 50}},
      {7,
       kPictureButton,
       {8, a + 55, 36, a + 83},
       2424,
       2426,
       nullptr,
       "Change selected point text to left-aligned (without moving the longest line of the "
       "text)"},
      {8,
       kPictureButton,
       {41, a + 55, 69, a + 83},
       2428,
       2430,
       nullptr,
       "Change selected point text to center-aligned (without moving the longest line of the "
       "text)"},
      {9,
       kPictureButton,
       {74, a + 55, 102, a + 83},
       2432,
       2434,
       nullptr,
       "Change selected point text to right-aligned (without moving the longest line of the "
       "text)"},
      {10,
       kPictureButton,
       {107, a + 55, 135, a + 83},
       2436,
       2438,
       nullptr,
       "Break the selected text apart into lines (Shift-click to break only at paragraph "
       "breaks)"},
      {11,
       kPictureButton,
       {140, a + 55, 168, a + 83},
       2440,
       2442,
       nullptr,
       "Break the selected text apart into words"},
      {kBreakGlyphs,
       kPictureButton,
       {173, a + 55, 201, a + 83},
       2444,
       2446,
       nullptr,
       "Break the selected text apart into glyphs"},
      {kTransforms,
       kPictureButton,
       {206, a + 55, 234, a + 83},
       2448,
       2450,
       nullptr,
       "Remove transforms (rotation and shear) from selected text objects (Alt-click to also "
       "remove horizontal scaling; Shift-Alt-click to also normalize horizontal scaling)"},
      {kTextSeparator, kFrame, {8, a + 88, 233, a + 90}},
      {kCheck, kTextButton, {8, w + 57, 114, w + 76}, 0, 0, "Check Document"},
      {kSchedule, kTextButton, {122, w + 57, 200, w + 76}, 0, 0, "Schedule..."},
      {kPause, kPictureStatic, {209, w + 54, 235, w + 78}, 2400, 2402},
      {kManualLabel, kTextStatic, {9, w + 88, 98, w + 100}, 0, 0, "Manual Checkups:"},
      {kManualPopup, kScrollingPopup, {99, w + 83, 232, w + 104}},
      {kAutoLabel, kTextStatic, {9, w + 113, 88, w + 125}, 0, 0, "Auto Checkups:"},
      {kAutoPopup, kScrollingPopup, {89, w + 108, 232, w + 129}},
      {kHeader, kTextStatic, {9, w + 143, 231, w + 155}, 0, 0, ""},
      {kResults, kListBox, {8, w + 158, 232, w + 273}},
      {kShow,
       kTextButton,
       {7, w + 282, 76, w + 301},
       0,
       0,
       "Show",
       "Highlights first/next instance of the selected issue (Shift-click to highlight all "
       "instances; Alt-click to highlight previous instance)"},
      {kFixSelected,
       kTextButton,
       {83, w + 282, 157, w + 301},
       0,
       0,
       "Fix Selected",
       "Fixes the selected issue(s)"},
      {kFixAll,
       kTextButton,
       {164, w + 282, 233, w + 301},
       0,
       0,
       "Fix All",
       "Fixes all of the issues (selected or not)"},
      {kInfoPicture, kPictureStatic, {7, w + 310, 27, w + 330}, 2552, 2554},
      {kExplanation, kMultiLineStatic, {32, w + 309, 232, w + 401}, 0, 0, ""},
      {kResultLine, kTextStatic, {9, r, 232, r + 12}, 0, 0, ""},
  };
}

}  // namespace pathmend
