// TintwellNeo's two messages with the companion application: the panel help button's
// documentation request, and the handler that brings the panel to the front when the
// companion asks for it.
#pragma once

namespace tintwell {

// The product id in "source" of every message and the target test of incoming ones.
inline constexpr const char* kTintwellProductId = "com.brivelgraphics.tintwell";
// The panel's element id: the documentation reference and what "activate_ui_element"
// may name.
inline constexpr const char* kTintwellPanelElement = "tnsd5:2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20";

// Sent to the companion's window; the outcome is not awaited.
void sendTintwellDocsRequest();
// The envoy's message handler: for this product, "activate_ui_element" (the last command
// counts) shows the panel when it names it and is answered with success either way.
// Anything unreadable is dropped; answers 0.
int onEnvoyMessage(const char* source, const char* message);

}  // namespace tintwell
