// The import table of a test executable that links the Vestora shell library without its
// module (the module's own source defines the real table). The linker may take the shell's
// plug-in object in for another symbol; the object then needs a table, which is empty here.
#include "plugin_base/SuiteSet.h"

const ImportSuite gImportSuites[] = {QX_IMPORT_END};
