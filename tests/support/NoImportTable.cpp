// For test programs that link the Vestora shell's library without being the module: the
// plug-in base in it asks for the product's import table, and these programs have none.
#include "plugin_base/SuiteSet.h"

const ImportSuite gImportSuites[] = {QX_IMPORT_END};
