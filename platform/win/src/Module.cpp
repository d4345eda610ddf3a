// Module handles, embedded resources, string tables and global memory (events: events.cpp).
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

namespace {

// Maps Win32 module handles, resources, string tables and global memory onto the ELF loader and
// the C heap. A module handle is the load address of an object's first loadable segment; lookups
// by name or file walk the loader's list, and a null module mostly stands for the executable.
// Modules register their resource records under that address, FindResourceW turns a matching
// record's address into the handle, and LoadResource and SizeofResource look that handle up again
// before using it. LoadStringW is built on those three calls. Global memory is separate, with its
// own table of live blocks. Each of the two tables has its own mutex, which the entry points take.
struct ModuleResources {
  std::vector<QXWIN_RESOURCE> items;
};

std::mutex gResMutex;
// Created on first use and never destroyed, so static constructors and destructors of other
// modules can still register and unregister. The caller must hold gResMutex while it uses the map.
std::map<uintptr_t, ModuleResources>& registry() {
  static auto* r = new std::map<uintptr_t, ModuleResources>();
  return *r;
}

// A resource type or name as given by the caller: a number (MAKEINTRESOURCE or "#123") or a string.
struct ResKey {
  bool numeric = false;
  unsigned id = 0;
  std::u16string name;
};

// Builds the key a caller asks for. Anything that is not a number up to 0xFFFF is kept as a
// string, which sameKey compares without regard to case.
ResKey keyFromWide(LPCWSTR s) {
  ResKey k;
  // A small integer passed as a pointer must be recognised before the string is read, since it is
  // no readable address.
  if (IS_INTRESOURCE(s)) {
    k.numeric = true;
    k.id = unsigned(reinterpret_cast<uintptr_t>(s));
    return k;
  }
  std::u16string v(s);
  // A lone "#" has no digits and stays a name.
  if (v.size() > 1 && v[0] == u'#') {
    // "#<n>" names the numeric resource n; ids are 16-bit, so a larger number names no
    // resource (it is kept as a name) instead of wrapping to a small one.
    unsigned n = 0;
    bool ok = true;
    for (size_t i = 1; i < v.size() && ok; ++i) {
      if (v[i] < u'0' || v[i] > u'9') ok = false;
      else n = n * 10 + unsigned(v[i] - u'0');
      // Checked after each digit, so n cannot overflow: it is at most 65535 before the next
      // multiplication. "#65535" gives id 65535, while "#65536" fails at its last digit and
      // becomes a name. No stored key matches that name, because keyFromStored makes everything
      // with a leading '#' numeric.
      if (n > 0xFFFF) ok = false;
    }
    if (ok) {
      k.numeric = true;
      k.id = n;
      return k;
    }
  }
  k.name = v;
  return k;
}

// Stored keys are UTF-8 strings, with numeric ids written as "#<n>"; this brings them into the
// same form as keyFromWide so that sameKey can compare the two.
ResKey keyFromStored(const char* s) {
  ResKey k;
  if (s[0] == '#') {
    k.numeric = true;
    k.id = unsigned(std::strtoul(s + 1, nullptr, 10));
  } else {
    k.name = fromUtf8(s);
  }
  return k;
}

// A numeric key and a string key never match, even if the string spells the same number: "6" is a
// name, "#6" is id 6.
bool sameKey(const ResKey& a, const ResKey& b) {
  if (a.numeric != b.numeric) return false;
  return a.numeric ? a.id == b.id : equalNoCase(a.name, b.name);
}

// Callback of dl_iterate_phdr. Both returns are nonzero, which ends the walk after the first
// object whether or not a loadable segment was found; *out then keeps the caller's 0.
int phdrMain(struct dl_phdr_info* info, size_t, void* data) {
  // the first object reported is the executable
  auto* out = static_cast<uintptr_t*>(data);
  // Loadable segments are listed by ascending address, so the first one gives the object's base.
  // This has to agree with dli_fbase from dladdr, because handles from both sources are compared
  // and used as registry keys.
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      *out = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
      return 1;
    }
  return 1;
}

struct NameSearch {
  std::string wanted;
  uintptr_t base = 0;
};

// Compares file names without directory and case. A wanted name without a dot matches the part
// before the first dot, with or without "lib": "foo" finds foo.so and libfoo.so.1. A wanted name
// with a dot matches the whole file name or the same stem, so "foo.dll" finds foo.so. The first
// match in loader order wins.
int phdrByName(struct dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<NameSearch*>(data);
  // Returning 0 continues the walk. The main program usually has an empty name in this list, so it
  // is not found by name here.
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  std::string path = info->dlpi_name;
  std::string file = path.substr(path.find_last_of('/') + 1);
  auto lower = [](std::string v) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
    // undefined behaviour.
    for (auto& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    return v;
  };
  std::string f = lower(file), w = lower(s->wanted);
  std::string stem = f.substr(0, f.find('.'));
  std::string wstem = w.substr(0, w.find('.'));
  bool match = f == w || (w.find('.') == std::string::npos && (stem == w || stem == "lib" + w));
  if (!match && w.find('.') != std::string::npos && stem == wstem) match = true;
  if (!match) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      s->base = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
      return 1;
    }
  return 0;
}

}  // namespace

// The walk runs once, on the first call; initialisation of a local static is thread-safe and the
// executable's base does not change afterwards.
HMODULE mainModule() {
  static uintptr_t base = [] {
    uintptr_t b = 0;
    dl_iterate_phdr(phdrMain, &b);
    return b;
  }();
  return reinterpret_cast<HMODULE>(base);
}

}  // namespace qxwin

using namespace qxwin;

// Any address inside a loaded object will do, such as that of a function or a static variable;
// dladdr finds the object around it. Null means that no object contains the address.
QXWIN_FN HMODULE qxwinModuleFromAddress(const void* address) {
  Dl_info info;
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return nullptr;
  return reinterpret_cast<HMODULE>(info.dli_fbase);
}

// Appends to what the module registered before, so several tables can be added by separate calls.
// The records are copied, but the data they point to is not and must outlive the registration.
QXWIN_FN void qxwinRegisterResources(const void* addressInModule, const QXWIN_RESOURCE* resources,
                                     int count) {
  HMODULE m = qxwinModuleFromAddress(addressInModule);
  if (!m || !resources || count < 0) return;
  std::lock_guard<std::mutex> lk(gResMutex);
  auto& items = registry()[reinterpret_cast<uintptr_t>(m)].items;
  items.insert(items.end(), resources, resources + count);
}

// Drops everything registered for the module, not just one table. An address without a module
// gives key 0, under which nothing is ever registered, so the erase does nothing.
QXWIN_FN void qxwinUnregisterResources(const void* addressInModule) {
  HMODULE m = qxwinModuleFromAddress(addressInModule);
  std::lock_guard<std::mutex> lk(gResMutex);
  registry().erase(reinterpret_cast<uintptr_t>(m));
}

// A null name means the executable. Nothing is loaded here: a library that is not in the process
// yet gives ERROR_MOD_NOT_FOUND.
QXWIN_FN HMODULE GetModuleHandleW(LPCWSTR name) {
  if (!name) return mainModule();
  NameSearch s;
  s.wanted = toUtf8(name);
  dl_iterate_phdr(phdrByName, &s);
  if (!s.base) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(s.base);
}

QXWIN_FN HMODULE GetModuleHandleA(LPCSTR name) {
  if (!name) return mainModule();
  std::u16string w = toWide(name, -1, CP_ACP);
  return GetModuleHandleW(w.c_str());
}

QXWIN_FN BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? qxwinModuleFromAddress(name)
                                                             : GetModuleHandleW(name);
  if (!*module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

QXWIN_FN BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module) {
  // The address has to pass through unconverted; treating it as a narrow string would read the
  // module's bytes as characters.
  if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
    return GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(name), module);
  // Null stays null so that the wide version still returns the executable.
  if (!name) return GetModuleHandleExW(flags, nullptr, module);
  std::u16string w = toWide(name, -1, CP_ACP);
  return GetModuleHandleExW(flags, w.c_str(), module);
}

namespace {
struct FileSearch {
  uintptr_t base;
  std::string path;
};
// Finds the object whose base equals the handle, the reverse of phdrByName.
int phdrFile(struct dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<FileSearch*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      if (info->dlpi_addr + info->dlpi_phdr[i].p_vaddr == s->base) {
        s->path = info->dlpi_name ? info->dlpi_name : "";
        return 1;
      }
      // The base is that of the first loadable segment, so later segments of this object need no
      // look; the walk goes on with the next object.
      break;
    }
  return 0;
}
}  // namespace

QXWIN_FN DWORD GetModuleFileNameW(HMODULE module, LPWSTR out, DWORD size) {
  if (!out || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A null module is replaced by the executable's handle before the search.
  FileSearch s{reinterpret_cast<uintptr_t>(module ? module : mainModule()), {}};
  dl_iterate_phdr(phdrFile, &s);
  // The loader reports the executable with an empty path, so its path comes from /proc instead.
  // For any other module an empty path means that the handle is unknown.
  if (s.path.empty() && (!module || module == mainModule())) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink does not write a terminating zero, so the length it returns marks the end.
    if (n > 0) s.path.assign(buf, size_t(n));
  }
  if (s.path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::u16string w = fromUtf8(s.path);
  // One unit is kept for the terminating zero; size is at least 1 here, so the subtraction cannot
  // wrap.
  DWORD n = DWORD(std::min<size_t>(w.size(), size - 1));
  std::memcpy(out, w.data(), n * sizeof(WCHAR));
  out[n] = 0;
  // A path of exactly size units does not fit, because of the zero. With 10 units and size 10,
  // nine are copied and 10 is returned with ERROR_INSUFFICIENT_BUFFER; with size 11 all ten are
  // copied and 10 is returned as success.
  if (w.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return n;
}

QXWIN_FN DWORD GetModuleFileNameA(HMODULE module, LPSTR out, DWORD size) {
  std::vector<WCHAR> w(4096);
  DWORD n = GetModuleFileNameW(module, w.data(), DWORD(w.size()));
  if (!n || !out || size == 0) return 0;
  std::string a = toNarrow(std::u16string_view(w.data(), n), CP_ACP);
  DWORD m = DWORD(std::min<size_t>(a.size(), size - 1));
  std::memcpy(out, a.data(), m);
  out[m] = 0;
  return m;
}

// ====================================================================== resources
QXWIN_FN HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!module) module = mainModule();
  // Keys are built before the lock is taken, which keeps the string conversion of the caller's
  // arguments outside it.
  ResKey n = keyFromWide(name), t = keyFromWide(type);
  std::lock_guard<std::mutex> lk(gResMutex);
  auto it = registry().find(reinterpret_cast<uintptr_t>(module));
  if (it == registry().end()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Remembers whether the type exists at all, so that a failure can tell an unknown type from an
  // unknown name within a known type.
  bool typeSeen = false;
  for (const QXWIN_RESOURCE& r : it->second.items) {
    if (!sameKey(keyFromStored(r.type), t)) continue;
    typeSeen = true;
    if (sameKey(keyFromStored(r.name), n))
      return reinterpret_cast<HRSRC>(const_cast<QXWIN_RESOURCE*>(&r));
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// Takes type before name, the reverse of FindResourceW, hence the swap. The language is ignored.
QXWIN_FN HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD) {
  return FindResourceW(module, name, type);
}

QXWIN_FN HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  // These strings own the converted text and must live until FindResourceW returns, since wn and
  // wt point into them. Integer ids and nulls are passed on as they are.
  std::u16string n, t;
  LPCWSTR wn = reinterpret_cast<LPCWSTR>(name), wt = reinterpret_cast<LPCWSTR>(type);
  if (name && !IS_INTRESOURCE(name)) {
    n = toWide(name, -1, CP_ACP);
    wn = n.c_str();
  }
  if (type && !IS_INTRESOURCE(type)) {
    t = toWide(type, -1, CP_ACP);
    wt = t.c_str();
  }
  return FindResourceW(module, wn, wt);
}

namespace {
// Looks for the record that a handle stands for. The handle is only compared with the addresses of
// the module's records and not followed, so one from another module is refused rather than read.
bool resourceOf(HMODULE module, HRSRC res, const QXWIN_RESOURCE** out) {
  if (!res) return false;
  if (!module) module = mainModule();
  std::lock_guard<std::mutex> lk(gResMutex);
  auto it = registry().find(reinterpret_cast<uintptr_t>(module));
  if (it == registry().end()) return false;
  for (const QXWIN_RESOURCE& r : it->second.items)
    if (&r == reinterpret_cast<const QXWIN_RESOURCE*>(res)) {
      *out = &r;
      return true;
    }
  return false;
}
}  // namespace

QXWIN_FN HGLOBAL LoadResource(HMODULE module, HRSRC res) {
  const QXWIN_RESOURCE* r;
  if (!resourceOf(module, res, &r)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // the data of an empty resource is still a valid address
  return const_cast<unsigned char*>(r->data ? r->data : reinterpret_cast<const unsigned char*>(r));
}

// LoadResource already returns the address of the bytes, so there is nothing to lock or to free.
QXWIN_FN LPVOID LockResource(HGLOBAL data) { return data; }
QXWIN_FN BOOL FreeResource(HGLOBAL) { return FALSE; }

QXWIN_FN DWORD SizeofResource(HMODULE module, HRSRC res) {
  const QXWIN_RESOURCE* r;
  if (!resourceOf(module, res, &r)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return DWORD(r->size);
}

// Copies a string of the module's string table and returns its length without the terminating
// zero. A missing string and an empty one both return 0 with ERROR_RESOURCE_NAME_NOT_FOUND.
QXWIN_FN int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max) {
  if (!buffer || max < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // string tables are blocks of 16 strings, each a 16-bit length and that many units
  HRSRC res = FindResourceW(instance, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6));
  const WCHAR* p = nullptr;
  size_t len = 0;
  if (res) {
    auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(instance, res)));
    size_t size = SizeofResource(instance, res);
    size_t off = 0;
    // Entries vary in length, so the ones before the wanted string must be stepped over one by
    // one. For index 3 the loop skips entries 0 to 2 and reads the fourth.
    for (UINT i = 0; i <= (id & 15); ++i) {
      // A block that ends early counts as one without the string.
      if (off + 2 > size) {
        p = nullptr;
        break;
      }
      // The length is put together from two bytes, low byte first, so the result does not depend
      // on alignment or on the processor's byte order.
      uint16_t n = uint16_t(data[off] | (data[off + 1] << 8));
      off += 2;
      if (i == (id & 15)) {
        // The text must lie wholly inside the block, or p stays null and the string counts as
        // missing.
        if (off + size_t(n) * 2 <= size && n > 0) {
          p = reinterpret_cast<const WCHAR*>(data + off);
          len = n;
        }
      }
      off += size_t(n) * 2;
    }
  }
  if (!p) {
    if (max > 0) buffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // Here buffer is really the address of a pointer. The string it receives has no terminating
  // zero, so the caller has to use the returned length.
  if (max == 0) {  // read-only pointer to the string itself
    *reinterpret_cast<const WCHAR**>(buffer) = p;
    return int(len);
  }
  size_t n = std::min(len, size_t(max - 1));
  std::memcpy(buffer, p, n * sizeof(WCHAR));
  buffer[n] = 0;
  return int(n);
}

QXWIN_FN int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max) {
  if (!buffer || max <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A 16-bit length allows at most 65535 units, so with the terminating zero every string fits and
  // the wide call does not cut it. Cutting to max happens after conversion, in bytes.
  std::vector<WCHAR> w(65536);
  int n = LoadStringW(instance, id, w.data(), int(w.size()));
  if (n <= 0) {
    buffer[0] = 0;
    return 0;
  }
  std::string a = toNarrow(std::u16string_view(w.data(), size_t(n)), CP_ACP);
  size_t m = std::min(a.size(), size_t(max - 1));
  std::memcpy(buffer, a.data(), m);
  buffer[m] = 0;
  return int(m);
}

// ====================================================================== global memory
// A moveable block is known by a handle of its own and its memory is reached through
// GlobalLock; a fixed block's handle is the memory's own address.
namespace {
// One allocation. Size is what the caller asked for, which may be 0 although a byte is allocated;
// locks counts only for moveable blocks.
struct GlobalBlock {
  UINT flags;
  SIZE_T size;
  int locks = 0;
  unsigned char* data;
};
std::mutex gGlobalMutex;
// live blocks by handle
std::unordered_map<HGLOBAL, GlobalBlock*>& gBlocks =
    *new std::unordered_map<HGLOBAL, GlobalBlock*>();  // lives to the end

// Must be called with gGlobalMutex held. Unknown handles, including freed ones, give null instead
// of being followed.
GlobalBlock* blockOf(HGLOBAL h) {
  auto it = gBlocks.find(h);
  return it == gBlocks.end() ? nullptr : it->second;
}
bool fixedBlock(const GlobalBlock* b) { return !(b->flags & GMEM_MOVEABLE); }
// Needs flags, and for a fixed block also data, to be set, since the handle is derived from them.
HGLOBAL handleOf(GlobalBlock* b) { return fixedBlock(b) ? HGLOBAL(b->data) : HGLOBAL(b); }

// Memory of a block of `bytes` (at least one byte, so that every block has an address).
unsigned char* allocate(SIZE_T bytes, UINT flags) {
  SIZE_T n = bytes ? bytes : 1;
  return static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(n, 1) : std::malloc(n));
}
}  // namespace

QXWIN_FN HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // The parentheses zero the whole block, so data is null if it is not assigned.
  auto* b = new (std::nothrow) GlobalBlock();
  if (b) b->data = allocate(bytes, flags);
  if (!b || !b->data) {
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The flags go in before handleOf, which reads them to choose the kind of handle.
  b->flags = flags;
  b->size = bytes;
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  HGLOBAL h = handleOf(b);
  gBlocks[h] = b;
  return h;
}

// Resizes a block in place of its handle. Locked memory is never moved, and fixed memory
// moves (to a new handle) only when GMEM_MOVEABLE allows it.
QXWIN_FN HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags) {
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  GlobalBlock* b = blockOf(h);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Shrinking leaves the memory where it is and needs no permission to move, so it also works on
  // locked blocks. Only the recorded size changes.
  if (bytes <= b->size) {
    b->size = bytes;
    return h;
  }
  // Growing always takes new memory. A fixed block may do so only with GMEM_MOVEABLE, a moveable
  // one only while it is unlocked, because pointers from GlobalLock would otherwise dangle.
  bool mayMove = fixedBlock(b) ? (flags & GMEM_MOVEABLE) != 0 : b->locks == 0;
  unsigned char* data = mayMove ? allocate(bytes, flags) : nullptr;
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only the old size is copied; with GMEM_ZEROINIT the added part is zero from the new
  // allocation. If that allocation fails, the old block has not been touched.
  std::memcpy(data, b->data, b->size);
  std::free(b->data);
  b->data = data;
  b->size = bytes;
  // A fixed block's handle is its address, which has just changed, so the table entry must move to
  // the new key. A moveable block gets the same handle again.
  gBlocks.erase(h);
  h = handleOf(b);
  gBlocks[h] = b;
  return h;
}

QXWIN_FN LPVOID GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  GlobalBlock* b = blockOf(h);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Each lock of a moveable block needs its own GlobalUnlock before the block can grow.
  if (!fixedBlock(b)) ++b->locks;
  return b->data;
}

// FALSE has two meanings, told apart by the last error. After two locks the first call returns
// TRUE, the second FALSE with NO_ERROR, as the block is now unlocked, and a third FALSE with 158.
QXWIN_FN BOOL GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  GlobalBlock* b = blockOf(h);
  if (b && fixedBlock(b)) {
    SetLastError(NO_ERROR);  // fixed memory is never locked
    return FALSE;
  }
  if (!b || b->locks == 0) {
    SetLastError(b ? 158 : ERROR_INVALID_HANDLE);  // 158: ERROR_NOT_LOCKED
    return FALSE;
  }
  --b->locks;
  if (b->locks == 0) SetLastError(NO_ERROR);
  return b->locks > 0 ? TRUE : FALSE;
}

// Reports the size asked for, so a block of zero bytes gives 0, just as an unknown handle does.
QXWIN_FN SIZE_T GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  GlobalBlock* b = blockOf(h);
  return b ? b->size : 0;
}

// Null is the result of success and the handle itself that of failure. The lock count is not
// looked at: a locked block is freed too.
QXWIN_FN HGLOBAL GlobalFree(HGLOBAL h) {
  if (!h) return nullptr;
  std::lock_guard<std::mutex> lk(gGlobalMutex);
  GlobalBlock* b = blockOf(h);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return h;
  }
  gBlocks.erase(h);
  std::free(b->data);
  delete b;
  return nullptr;
}
