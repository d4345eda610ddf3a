// The maker's web pages, opened with the shell's "open" verb: the maker's site, a path and
// query words naming the host and platform and what opened the page.
#pragma once

#include <string>

namespace qxmaker {

inline constexpr const char* kMakerSite = "https://www.brivelgraphics.com";

// The address of the maker's page `path` ("/support") opened from `medium` ("help") for
// `content` ("support"), for the host of major version `hostMajor`.
std::string makerPageAddress(const char* path, const char* medium, const char* content,
                             int32_t hostMajor);
// Opens that page while the host lets plug-ins go online; the host's major version comes
// from its runtime suite.
void openWebPage(const char* path, const char* medium, const char* content);

}  // namespace qxmaker
