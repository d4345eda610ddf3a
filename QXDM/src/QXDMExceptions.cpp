// The dialog manager's exceptions.
#include "QXDM/QXDMExceptions.h"

#include <cstdio>

// Prints each not-implemented notice to stdout and flushes at once; null names print as empty.
QXDMNotImpl::QXDMNotImpl(const char* function, const char* file)
    : function_(function), file_(file) {
  std::printf("Not implemented: %s in %s\n", function ? function : "", file ? file : "");
  std::fflush(stdout);
}
