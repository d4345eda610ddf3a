// The binding of layouts: every input is built as a floating dialog and into an existing
// dialog with an item group, the way modules build their dialogs from layout resources,
// and whatever was built is destroyed again.
#include <windows.h>

#include <qxwin_test.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "qxhost/Host.h"

namespace {

struct Fixture {
  Fixture() {
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
    QXDM::startup(&message);
    QXDM::moduleHandle = qxwinThisModule();
  }
  qxhost::Host host;
  HostMessageData message{};
  int tag = 0;
  HostPluginRef plugin = reinterpret_cast<HostPluginRef>(&tag);
};

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (ADMDialogRef d =
          Eve::floatingLayoutText(fixture.plugin, "fuzz", text, 0, nullptr, 0, 0, &error)) {
    admDialogSuite->Destroy(d);
  } else if (error.empty()) {
    std::abort();  // a failed build names its reason
  }

  const ADMRect r{0, 0, 300, 200};
  ADMDialogRef host = admDialogSuite->Create(fixture.plugin, "host", 5, 0, nullptr, 0, 0);
  if (!host) std::abort();
  admDialogSuite->SetLocalRect(host, &r);
  ADMItemRef group = admItemSuite->Create(host, 50, "ADM Item Group Type", &r, nullptr, 0, 0);
  Eve::layoutTextIntoDialog(fixture.plugin, text, host, group, 100, &error);
  admDialogSuite->Destroy(host);
  pump();
  if (!QXDM::allDialogs().empty()) std::abort();  // nothing half-built stays
  return 0;
}
