// The maker's items of the host's Help menu that every product offers: "Brivel Graphics
// Support..." and "Brivel Graphics My Account...". The first product that starts makes
// them; a product that finds them made keeps no row for them, so only their maker answers
// them.
#pragma once

#include <functional>
#include <vector>

#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductShell.h"

namespace qxshared {

inline constexpr const char* kSupportItem = "com.brivelgraphics.helpnew";
inline constexpr const char* kAccountItem = "com.brivelgraphics.myaccount";
inline constexpr const char* kHelpMenu = "Help Menu";

// Opens the maker's page of a path ("/support") with the tracking words of the item
// ("help", "support").
using OpenMakerPage =
    std::function<void(const char* path, const char* medium, const char* content)>;

// Appends the rows of the items that no product made yet.
inline void addMakerHelpItems(std::vector<pluginbase::MenuRow>& rows, const OpenMakerPage& open) {
  struct Item {
    const char* key;
    const char* text;
    const char* path;
    const char* content;
  };
  static constexpr Item kItems[] = {
      {kSupportItem, "Brivel Graphics Support...", "/support", "support"},
      {kAccountItem, "Brivel Graphics My Account...", "/myaccount", "account"},
  };
  for (const Item& item : kItems) {
    bool exists = false;
    if (pluginbase::isMenuItemRegistered(item.key, exists) != 0 || exists) continue;
    rows.push_back(
        {.group = kHelpMenu, .key = item.key, .text = item.text, .go = [open, item]() -> HostErr {
           if (open) open(item.path, "help", item.content);
           return 0;
         }});
  }
}

}  // namespace qxshared
