// Export marker of the qxwin library (the process-wide Windows stand-in).
#pragma once

#if defined(QXWIN_BUILDING)
#define QXWIN_API __attribute__((visibility("default")))
#else
#define QXWIN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QXWIN_EXTERN_C extern "C"
#else
#define QXWIN_EXTERN_C
#endif

#define QXWIN_FN QXWIN_EXTERN_C QXWIN_API
