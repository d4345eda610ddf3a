// Window classes: registration per module or process-wide, lookup and class data.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

// Keeps the list of window classes in the shared state and answers questions about them.
// Registration, wide or ANSI, ends in registerClass, which appends one WndClass; creation,
// unregistration and class queries then get it back through findClass. Windows point at their
// class, whose windows count keeps it from being unregistered while in use. findClass takes no
// lock, so its callers hold the state lock for as long as they use the pointer it returns.
WndClass* findClass(LPCWSTR name, HINSTANCE inst) {
  registerSystemClasses();
  auto& cl = S().classes;
  if (IS_INTRESOURCE(name)) {
    WORD atom = WORD(reinterpret_cast<uintptr_t>(name));
    for (auto& c : cl)
      if (c->atom == atom && (c->instance == inst || (c->style & CS_GLOBALCLASS))) return c.get();
    // An atom that matches no class of this module and no global one still finds a class of
    // another module; names get no such third chance.
    for (auto& c : cl)
      if (c->atom == atom) return c.get();
    return nullptr;
  }
  std::u16string_view n(name);
  for (auto& c : cl)
    if (c->instance == inst && equalNoCase(c->name, n)) return c.get();
  // The module's own class wins over a process-wide one of the same name, which is why this is a
  // second pass.
  for (auto& c : cl)
    if ((c->style & CS_GLOBALCLASS) && equalNoCase(c->name, n)) return c.get();
  return nullptr;
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== classes
namespace {
ATOM registerClass(const WNDCLASSEXW& wc, std::u16string name, bool unicode) {
  if (!wc.lpfnWndProc || name.empty() || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 ||
      wc.cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Lock lk(S().m);
  for (auto& c : S().classes)
    if (c->instance == wc.hInstance && equalNoCase(c->name, name)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  auto c = std::make_unique<WndClass>();
  c->name = std::move(name);
  c->atom = S().nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->unicode = unicode;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->classBytes.assign(size_t(wc.cbClsExtra), 0);
  // Read before the move below, which leaves c empty.
  ATOM a = c->atom;
  S().classes.push_back(std::move(c));
  return a;
}
}  // namespace

QXWIN_FN ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name = IS_INTRESOURCE(wc->lpszClassName) ? u"" : std::u16string(wc->lpszClassName);
  return registerClass(*wc, name, true);
}

QXWIN_FN ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName ||
      IS_INTRESOURCE(wc->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The name travels as a separate argument, converted from the ANSI code page, so the record's
  // own name field stays null.
  WNDCLASSEXW w{};
  w.cbSize = sizeof w;
  w.style = wc->style;
  w.lpfnWndProc = wc->lpfnWndProc;
  w.cbClsExtra = wc->cbClsExtra;
  w.cbWndExtra = wc->cbWndExtra;
  w.hInstance = wc->hInstance;
  w.hCursor = wc->hCursor;
  w.hbrBackground = wc->hbrBackground;
  return registerClass(w, toWide(wc->lpszClassName, -1, CP_ACP), false);
}

QXWIN_FN ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW w{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&w);
}

QXWIN_FN BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  Lock lk(S().m);
  WndClass* c = className ? findClass(className, instance) : nullptr;
  // findClass may have fallen back to a process-wide class of another module. Given by name, that
  // one is refused; given by atom, it may be removed from anywhere.
  if (!c || (c->instance != instance && !IS_INTRESOURCE(className))) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& cl = S().classes;
  cl.erase(std::remove_if(cl.begin(), cl.end(), [&](auto& p) { return p.get() == c; }), cl.end());
  return TRUE;
}

QXWIN_FN BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  if (!className) return UnregisterClassW(nullptr, instance);
  if (IS_INTRESOURCE(className))
    return UnregisterClassW(reinterpret_cast<LPCWSTR>(className), instance);
  std::u16string n = toWide(className, -1, CP_ACP);
  return UnregisterClassW(n.c_str(), instance);
}

QXWIN_FN BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
  Lock lk(S().m);
  WndClass* c = className ? findClass(className, instance) : nullptr;
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = nullptr;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = nullptr;
  // The caller's own pointer comes back, so it is valid as long as the caller keeps it, and an
  // atom comes back as an atom.
  wc->lpszClassName = className;
  wc->hIconSm = nullptr;
  return c->atom;
}

QXWIN_FN int GetClassNameW(HWND hwnd, LPWSTR out, int max) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w || !out || max <= 0) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // One place is kept for the terminator: with max 5, "Button" is cut to "Butt" and 4 is returned.
  size_t n = std::min(w->cls->name.size(), size_t(max - 1));
  std::memcpy(out, w->cls->name.data(), n * sizeof(WCHAR));
  out[n] = 0;
  return int(n);
}

QXWIN_FN ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  Lock lk(S().m);
  Window* w = checkedWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GCL_STYLE: return w->cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(w->cls->instance);
    case GCW_ATOM: return w->cls->atom;
    default:
      // Class bytes are read by offset and the whole value must fit: with 12 bytes and an 8-byte
      // ULONG_PTR, offset 4 works and offset 5 fails.
      if (index >= 0 && size_t(index) + sizeof(ULONG_PTR) <= w->cls->classBytes.size()) {
        ULONG_PTR v;
        std::memcpy(&v, w->cls->classBytes.data() + index, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}
