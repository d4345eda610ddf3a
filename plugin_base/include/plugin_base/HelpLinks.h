// Help topics and documentation requests sent to the companion application, and web
// pages opened with the shell. Every sender sends only while the envoy suite is held.
#pragma once

#include <cstddef>
#include <string>

namespace pluginbase {

// What a product says of itself in documentation requests.
struct ProductIdentity {
  const char* name;  // reverse-DNS identifier, e.g. "com.brivelgraphics.vestora"
};

// Sends a topic identifier ("prefix:uuid") to the companion application's tray process.
void showHelpTopic(const std::string& topic);
// Asks the companion application's window to show the documentation of a topic.
void sendDocsRequest(const ProductIdentity& product, const std::string& topic);
// The "AICC<major>_<minor>" text of the host's version.
std::string hostVersionText();
// Opens a web page with the shell. Only http and https addresses are opened; anything
// else is refused (false).
bool openUrl(const std::string& address);
// An 8-bit text of the platform code page as UTF-16 into `buffer` of `capacity` units;
// answers the units written, terminator included (0 when nothing fits).
size_t toWideText(const char* text, char16_t* buffer, size_t capacity);

}  // namespace pluginbase
