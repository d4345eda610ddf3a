#include "products/shared/adjust/FilterRuns.h"

#include "host/ActionSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BinaryStream.h"

namespace qxadjust {

namespace {
constexpr int32_t kDialogOnReplay = 3;
}  // namespace

void readFilterParameterBlock(SAdjustmentCore& adjuster, const HostMdMemorySuite* memory,
                              HostMdMemoryHandle block) {
  size_t size = 0;
  if (block == nullptr || memory == nullptr || memory->MdMemoryGetSize(block, &size) != 0 ||
      size == 0)
    return;
  void* data = nullptr;
  if (memory->MdMemoryLock(block, &data) != 0 || data == nullptr) return;
  qxartkit::PMemory stream;
  stream.attach(data, size);
  adjuster.readStream(stream);
  memory->MdMemoryUnLock(block);
  adjuster.validateParameters();
}

void recordFilterRun(SAdjustmentCore& adjuster) {
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 ||
      recording == 0)
    return;
  const bool hasDialog = adjuster.dialogLayoutId() > 0;
  HostActionParamValue value = nullptr;
  if (hasDialog) {
    if (sAIActionManager->NewActionParamValue(&value) != 0 || value == nullptr) return;
    adjuster.writeActionParams(value);
  }
  char name[kNameBufferBytes] = {};
  adjuster.getEffectName(name);
  sAIActionManager->RecordActionEvent(name, hasDialog ? kDialogOnReplay : 0, value);
  if (value != nullptr) sAIActionManager->DeleteActionParamValue(value);
}

}  // namespace qxadjust
