// The shell's "open" and friends: ShellExecuteW and its code-page twin ShellExecuteA.
//
// Headless, nothing is launched: every request is kept (verb, file, parameters, show
// command) for the host and tests to read (qxwinTakeShellRequests), and the call answers
// as the shell does when it hands the request on (a value above 32).
#pragma once

#include <windows.h>

QXWIN_FN HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                                 LPCWSTR directory, INT showCommand);
// The texts in the platform code page, taken to UTF-16 and handed to ShellExecuteW: both
// keep one record of the request.
QXWIN_FN HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                 LPCSTR directory, INT showCommand);
