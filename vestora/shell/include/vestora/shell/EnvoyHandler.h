// Vestora's handler of the companion application's messages, registered with the envoy
// suite of the core plug-in once all plug-ins have started.
#pragma once

namespace vestora {

inline constexpr const char* kProductIdentifier = "com.brivelgraphics.vestora";
inline constexpr const char* kCompanionIdentifier = "com.brivelgraphics.brivelmanager";

// Brings a panel to the front on "activate_ui_element" (and answers
// "activate_ui_element_result" to "ui") and re-reads the settings lists, favourites and
// contour presets when "targets" names the product: once after the host's current
// message, for all the messages that named it meanwhile. Answers 0; a message that cannot
// be read ends the handling where it fails, without reaching the caller.
int handleEnvoyMessage(const char* source, const char* message);

}  // namespace vestora
