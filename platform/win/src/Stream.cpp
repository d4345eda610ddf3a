// IStream over global memory blocks and over private copies.
#include <atomic>
#include <cstring>

#include "WinInternal.h"
#include "objidl.h"
#include "shlwapi.h"

namespace {

// Implements a COM stream whose bytes live in a global memory block. Each stream has its own
// position, while clones and the holder of the handle share the block itself. Reads and writes
// lock the block just for the copy, and growth goes through one helper that reallocates it. The
// creation functions below decide whether the stream frees the block on its last release.
class MemoryStream final : public IStream {
 public:
  // Over a global block (owned when deleteOnRelease) or over a private buffer.
  MemoryStream(HGLOBAL global, bool deleteOnRelease)
      : global_(global), deleteOnRelease_(deleteOnRelease) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG r = --refs_;
    if (r == 0) {
      // Only an owning stream frees the block. A clone never owns it, so a clone must not be used
      // after the owner has released the block.
      if (deleteOnRelease_ && global_) GlobalFree(global_);
      delete this;
    }
    return r;
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer) return STG_E_INVALIDPOINTER;
    SIZE_T size = GlobalSize(global_);
    // The position may lie past the end, so it is compared before the subtraction, which would
    // otherwise wrap. With size 10, position 8 and count 5, n is 2 and the result is S_FALSE.
    ULONG n = pos_ >= size ? 0 : ULONG(std::min<ULONGLONG>(count, size - pos_));
    if (n) {
      auto* data = static_cast<unsigned char*>(GlobalLock(global_));
      std::memcpy(buffer, data + pos_, n);
      GlobalUnlock(global_);
    }
    pos_ += n;
    if (read) *read = n;
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (!buffer) return STG_E_INVALIDPOINTER;
    // Growth comes before the copy, so a failed one leaves both contents and position as they
    // were. With size 10, position 8 and count 5 the block is grown to 13 bytes.
    if (pos_ + count > GlobalSize(global_) && !grow(pos_ + count)) return STG_E_MEDIUMFULL;
    // The pointer is fetched after growing, since reallocation can move the memory behind the
    // handle.
    auto* data = static_cast<unsigned char*>(GlobalLock(global_));
    std::memcpy(data + pos_, buffer, count);
    GlobalUnlock(global_);
    pos_ += count;
    if (written) *written = count;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    LONGLONG base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = LONGLONG(pos_); break;
      case STREAM_SEEK_END: base = LONGLONG(GlobalSize(global_)); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    LONGLONG p = base + move.QuadPart;
    // A position before the start is refused and the old one kept. One past the end is accepted:
    // Read then returns nothing, and Write extends the block.
    if (p < 0) return STG_E_INVALIDFUNCTION;
    pos_ = ULONGLONG(p);
    if (newPosition) newPosition->QuadPart = pos_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER newSize) override {
    // Exact mode lets the block shrink as well as grow. The position is not adjusted, so it can
    // end up past the new end.
    return grow(newSize.QuadPart, true) ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                 ULARGE_INTEGER* written) override {
    if (!target) return STG_E_INVALIDPOINTER;
    SIZE_T size = GlobalSize(global_);
    // The count is clipped to what remains, so asking for more than that copies the rest and is
    // not an error by itself.
    ULONG n = pos_ >= size ? 0 : ULONG(std::min<ULONGLONG>(count.QuadPart, size - pos_));
    std::vector<unsigned char> tmp(n);
    ULONG got = 0, put = 0;
    Read(tmp.data(), n, &got);
    // The result is the target's own. This stream has already advanced by the bytes read, even if
    // the target then takes fewer.
    HRESULT hr = target->Write(tmp.data(), got, &put);
    if (read) read->QuadPart = got;
    if (written) written->QuadPart = put;
    return hr;
  }

  // Writes go straight into the block, so there is nothing left to commit.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = GlobalSize(global_);
    return S_OK;
  }

  HRESULT Clone(IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    // the clone shares the block; the block stays with this stream's owner
    auto* c = new MemoryStream(global_, false);
    // The clone starts at the same position, and from then on the two move independently.
    c->pos_ = pos_;
    *stream = c;
    return S_OK;
  }

  HGLOBAL global() const { return global_; }

 private:
  // Resizes the block under the same handle, so the caller's handle and clones stay valid.
  bool grow(ULONGLONG size, bool exact = false) {
    // For a write, a block that is already large enough is left alone, so writing in the middle
    // never cuts off the tail.
    if (!exact && size <= GlobalSize(global_)) return true;
    if (size > SIZE_T(-1)) return false;
    // Added bytes are zeroed, so a gap left by seeking past the end reads as zeros.
    HGLOBAL g = GlobalReAlloc(global_, SIZE_T(size), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!g) return false;
    global_ = g;
    return true;
  }

  std::atomic<ULONG> refs_{1};
  HGLOBAL global_;
  bool deleteOnRelease_;
  ULONGLONG pos_ = 0;
};

}  // namespace

QXWIN_FN HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (!global) {
    global = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!global) return E_OUTOFMEMORY;
    // The caller passed no handle to free, so the stream must own this block whatever was asked.
    deleteOnRelease = TRUE;
  } else if (!GlobalSize(global) && !GlobalLock(global)) {
    // A size of zero can mean an empty block or a bad handle; failing to lock it as well marks the
    // handle as bad.
    return E_INVALIDARG;
  } else if (!GlobalSize(global)) {
    // Undoes the lock that the test above took on an empty block.
    GlobalUnlock(global);
  }
  *stream = new MemoryStream(global, deleteOnRelease != FALSE);
  return S_OK;
}

QXWIN_FN HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* global) {
  if (!stream || !global) return E_INVALIDARG;
  // Only streams of this class have a block to hand out; other implementations are refused.
  // Ownership stays as it was, so an owning stream still frees the block.
  auto* m = dynamic_cast<MemoryStream*>(stream);
  if (!m) return E_INVALIDARG;
  *global = m->global();
  return S_OK;
}

QXWIN_FN IStream* SHCreateMemStream(const BYTE* data, UINT size) {
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!g) return nullptr;
  if (data && size) {
    void* p = GlobalLock(g);
    std::memcpy(p, data, size);
    GlobalUnlock(g);
  }
  // The stream owns this copy, so the caller's data is no longer needed after the call.
  return new MemoryStream(g, true);
}
