#include "plugin_base/HelpLinks.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cctype>
#include <cstdio>

#include "plugin_base/Envoy.h"
#include "plugin_base/ProductSuites.h"

namespace pluginbase {

void showHelpTopic(const std::string& topic) {
  if (!envoy::envoySuite()) return;
  (void)envoy::send("tray", nlohmann::json(topic));
}

std::string hostVersionText() {
  int32_t major = 0, minor = 0;
  if (sAIRuntime) {
    sAIRuntime->GetAppMajorVersion(&major);
    sAIRuntime->GetAppMinorVersion(&minor);
  }
  char text[64];
  std::snprintf(text, sizeof text, "AICC%d_%d", major, minor);
  return text;
}

void sendDocsRequest(const ProductIdentity& product, const std::string& topic) {
  if (!envoy::envoySuite()) return;
  nlohmann::json body = {
      {"source", {{"name", product.name}, {"ai_version", hostVersionText()}}},
      {"target", {{"name", "com.brivelgraphics.brivelmanager"}}},
      {"command", {{"name", "docs_request"}, {"reference", topic}}},
  };
  (void)envoy::sendToUi(body);
}

bool openUrl(const std::string& address) {
  // Only web pages: the shell's "open" verb would run a program or open any file it is
  // handed, so an address that came from a file or a peer must not reach it otherwise.
  auto startsWith = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (address.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"')
      return false;  // addresses come percent-encoded
  std::u16string wide(address.begin(), address.end());
  // WCHAR is wchar_t on Windows and char16_t in the stand-in: both UTF-16 units.
  ShellExecuteW(nullptr, reinterpret_cast<LPCWSTR>(u"open"),
                reinterpret_cast<LPCWSTR>(wide.c_str()), nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}

size_t toWideText(const char* text, char16_t* buffer, size_t capacity) {
  if (capacity == 0) return 0;
  int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, reinterpret_cast<LPWSTR>(buffer),
                              static_cast<int>(capacity));
  if (n <= 0) {
    buffer[0] = 0;
    return 0;
  }
  return static_cast<size_t>(n);
}

}  // namespace pluginbase
