// The maker's web pages, opened with the shell's "open" verb: the maker's site, a path and
// query words naming the host and platform and what opened the page.
#pragma once

#include <cstdint>
#include <string>

#include "host/CanvasSuites.h"

namespace qxmaker {

inline constexpr const char* kMakerSite = "https://www.brivelgraphics.com";

// The address of the maker's page `path` ("/support") opened from `medium` ("help") for
// `content` ("support"), for the host of major version `hostMajor`.
std::string makerPageAddress(const char* path, const char* medium, const char* content,
                             int32_t hostMajor);
// Opens that page with the shell's "open" verb; the host's major version comes from its
// runtime suite. `url` is the host's URL suite where the product imports it: while it
// answers that plug-ins may not go online nothing opens (null: opened without asking).
void openWebPage(const char* path, const char* medium, const char* content,
                 const HostURLSuite* url = nullptr);
// The page of the maker's Support item, the same whichever product made the item.
inline void openSupportPage(const HostURLSuite* url = nullptr) {
  openWebPage("/support", "help", "support", url);
}

}  // namespace qxmaker
