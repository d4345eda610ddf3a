// The host's plumbing for plug-ins: memory blocks and memory handles, conversions
// between character encodings, the host's folders, and the real-number geometry of
// points, rectangles, matrices and cubic Bezier pieces.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

// ---- "AI Block Suite" 4: host memory blocks. A block stays valid until it is disposed
// of, across "Unload" and "Reload" of the module that made it.
struct HostBlockSuite {
  static constexpr const char* kName = host::suite::kBlock;
  static constexpr int32_t kVersion = 4;
  HostErr (*AllocateBlock)(size_t size, void** block);  // 0
  HostErr (*DisposeBlock)(void* block);  // 1: null is fine
  // The old block stays valid when the new size cannot be had.
  HostErr (*ReallocateBlock)(void* block, size_t newSize, void** newBlock);  // 2
  HostErr (*SizeOfMemoryBlock)(void* block, size_t* size);  // 3
  // Copies between blocks or any memory (the ranges may overlap).
  HostErr (*CopyBlock)(const void* from, void* to, size_t size);  // 4
};
static_assert(sizeof(HostBlockSuite) == 5 * sizeof(HostProc));

// ---- "AI MdMemory Suite" 3: relocatable memory handles (parameter blocks of filters
// and actions). A handle's memory may move when it is resized; lock it to read it.
struct HostMdMemorySuite {
  static constexpr const char* kName = host::suite::kMdMemory;
  static constexpr int32_t kVersion = 3;
  HostErr (*MdMemoryNewHandle)(size_t size, HostMdMemoryHandle* handle);  // 0
  HostErr (*MdMemoryDisposeHandle)(HostMdMemoryHandle handle);  // 1: null is fine
  HostErr (*MdMemoryGetSize)(HostMdMemoryHandle handle, size_t* size);  // 2
  // Keeps the first min(old, new) bytes; new bytes are zero. A locked handle cannot be
  // resized (kBadParameter).
  HostErr (*MdMemoryResize)(HostMdMemoryHandle handle, size_t newSize);  // 3
  // Locks nest: the memory stays put until as many unlocks have come.
  HostErr (*MdMemoryLock)(HostMdMemoryHandle handle, void** memory);  // 4
  HostErr (*MdMemoryUnLock)(HostMdMemoryHandle handle);  // 5
};
static_assert(sizeof(HostMdMemorySuite) == 6 * sizeof(HostProc));

// Character encodings of the Character Encoding suite.
namespace hostencoding {
inline constexpr int32_t kPlatform = 0;  // the platform's 8-bit code page (Windows-1252)
inline constexpr int32_t kUTF8 = 1;
inline constexpr int32_t kUTF16 = 2;  // the host's own text, native byte order
inline constexpr int32_t kUTF32 = 3;
inline constexpr int32_t kLatin1 = 4;  // ISO 8859-1
inline constexpr int32_t kASCII = 5;
}  // namespace hostencoding

// ---- "AI Character Encoding Suite" 5
struct HostCharacterEncodingSuite {
  static constexpr const char* kName = host::suite::kCharacterEncoding;
  static constexpr int32_t kVersion = 5;
  // Converts `srcBytes` bytes of text from one encoding to another into `dst` (room for
  // `dstCapacity` bytes, no terminator written). `dstLength` receives the bytes written.
  // A character the destination cannot hold, or a malformed source sequence, answers
  // kBadCharacter unless `ignoreBad` is set (then it becomes '?' or U+FFFD). A
  // destination too small answers kBufferTooSmall with what fits, never a cut sequence.
  HostErr (*ConvertBuffer)(const void* src, size_t srcBytes, int32_t srcEncoding, void* dst,
                           size_t dstCapacity, int32_t dstEncoding, size_t* dstLength,
                           HostBool ignoreBad);  // 0
  // The largest number of bytes one character takes in the encoding.
  HostErr (*GetMaxBytesPerCharacter)(int32_t encoding, int32_t* bytes);  // 1
  // Whether the bytes are well-formed text of the encoding.
  HostErr (*IsValidText)(const void* src, size_t srcBytes, int32_t encoding, HostBool* valid);  // 2
  // Whether a UTF-16 unit is white space (space, tab, line and paragraph breaks, no-break
  // and the other Unicode spaces).
  HostBool (*IsWhiteSpace)(char16_t unit);  // 3
  // Whether a code point can be written in the encoding.
  HostErr (*CanEncode)(char32_t codePoint, int32_t encoding, HostBool* representable);  // 4
};
static_assert(sizeof(HostCharacterEncodingSuite) == 5 * sizeof(HostProc));
static_assert(offsetof(HostCharacterEncodingSuite, ConvertBuffer) == 0);
static_assert(offsetof(HostCharacterEncodingSuite, IsWhiteSpace) == 3 * sizeof(HostProc));
namespace hosterr {
inline constexpr HostErr kBadCharacter = hostCode("BdCh");
inline constexpr HostErr kBufferTooSmall = hostCode("BfSm");
}  // namespace hosterr

// Folders of the Folders suite. All of them lie below the host's data root (see
// qxhost/Plumbing.h), the user's application-data and documents folders included, so a
// headless host never writes into the user's own folders.
namespace hostfolder {
inline constexpr int32_t kDataRoot = 0;
inline constexpr int32_t kPreferences = 1;
inline constexpr int32_t kPlugins = 2;
inline constexpr int32_t kPresets = 3;
inline constexpr int32_t kUserPresets = 4;
inline constexpr int32_t kApplicationData = 5;  // the user's roaming application data
inline constexpr int32_t kUserDocuments = 6;
inline constexpr int32_t kTemporary = 7;
inline constexpr int32_t kUserSupport = 8;
inline constexpr int32_t kCount = 9;
}  // namespace hostfolder

// ---- "AI Folders Suite" 5
struct HostFoldersSuite {
  static constexpr const char* kName = host::suite::kFolders;
  static constexpr int32_t kVersion = 5;
  // Sets `path` (a File Path suite object) to the folder; with `create` a missing folder
  // is made (kFileError when it cannot be), otherwise a missing one answers kNotFound.
  HostErr (*FindFolder)(int32_t type, HostBool create, HostFilePath path);  // 0
  // The folder's own name (its last component) as UTF-8; see the File Path suite's
  // buffer rules.
  HostErr (*GetFolderName)(int32_t type, char* buffer, size_t capacity, size_t* len);  // 1
  HostErr (*GetFolderPath)(int32_t type, HostBool create, char* buffer, size_t capacity,
                           size_t* len);  // 2
};
static_assert(sizeof(HostFoldersSuite) == 3 * sizeof(HostProc));

// ---- "AI Real Math Suite" 5: exact real arithmetic on points, rectangles and matrices.
struct HostRealMathSuite {
  static constexpr const char* kName = host::suite::kRealMath;
  static constexpr int32_t kVersion = 5;
  double (*PointLength)(const HostRealPoint* p);  // 0
  double (*PointDistance)(const HostRealPoint* a, const HostRealPoint* b);  // 1
  // Angle of b - a in radians, in (-π, π].
  double (*PointAngle)(const HostRealPoint* a, const HostRealPoint* b);  // 2
  HostBool (*PointEqual)(const HostRealPoint* a, const HostRealPoint* b);  // 3
  HostBool (*PointClose)(const HostRealPoint* a, const HostRealPoint* b, double tolerance);  // 4
  void (*AddPoints)(const HostRealPoint* a, const HostRealPoint* b, HostRealPoint* result);  // 5
  void (*SubtractPoints)(const HostRealPoint* a, const HostRealPoint* b,
                         HostRealPoint* result);  // 6
  void (*InterpolatePoints)(const HostRealPoint* a, const HostRealPoint* b, double t,
                            HostRealPoint* result);  // 7
  HostBool (*RectEmpty)(const HostRealRect* r);  // 8
  HostBool (*PointInRect)(const HostRealPoint* p, const HostRealRect* r);  // 9
  // Overlap of two rectangles; answers whether they overlap (edges touching count).
  HostBool (*RectOverlap)(const HostRealRect* a, const HostRealRect* b);  // 10
  HostBool (*RectIntersect)(const HostRealRect* a, const HostRealRect* b,
                            HostRealRect* result);  // 11
  void (*RectUnion)(const HostRealRect* a, const HostRealRect* b, HostRealRect* result);  // 12
  void (*RectOffset)(HostRealRect* r, double h, double v);  // 13
  void (*RectInset)(HostRealRect* r, double h, double v);  // 14
  HostBool (*RectEqual)(const HostRealRect* a, const HostRealRect* b);  // 15
  void (*MatrixSetIdentity)(HostRealMatrix* m);  // 16
  HostBool (*MatrixIsIdentity)(const HostRealMatrix* m);  // 17
  void (*MatrixSetTranslate)(HostRealMatrix* m, double tx, double ty);  // 18
  void (*MatrixSetScale)(HostRealMatrix* m, double h, double v);  // 19
  void (*MatrixSetRotate)(HostRealMatrix* m, double angle);  // 20
  // m := m then the extra step (points are mapped by m first).
  void (*MatrixConcatTranslate)(HostRealMatrix* m, double tx, double ty);  // 21
  void (*MatrixConcatScale)(HostRealMatrix* m, double h, double v);  // 22
  void (*MatrixConcatRotate)(HostRealMatrix* m, double angle);  // 23
  // result := a then b.
  void (*MatrixConcat)(const HostRealMatrix* a, const HostRealMatrix* b,
                       HostRealMatrix* result);  // 24
  // A singular matrix answers kBadParameter and leaves `inverse` alone.
  HostErr (*MatrixInvert)(const HostRealMatrix* m, HostRealMatrix* inverse);  // 25
  void (*TransformPoint)(const HostRealMatrix* m, const HostRealPoint* p,
                         HostRealPoint* result);  // 26
  // Scale factors (lengths of the images of the unit axes) and rotation of the x axis.
  void (*MatrixGetScale)(const HostRealMatrix* m, double* h, double* v);  // 27
  void (*MatrixGetRotate)(const HostRealMatrix* m, double* angle);  // 28
  double (*DegreesToRadians)(double degrees);  // 29
  double (*RadiansToDegrees)(double radians);  // 30
  void (*TransformRect)(const HostRealMatrix* m, const HostRealRect* r,
                        HostRealRect* result);  // 31
};
static_assert(sizeof(HostRealMathSuite) == 32 * sizeof(HostProc));

// ---- "AI Real Bezier Suite" 4: cubic pieces (p0, p1, p2, p3).
struct HostRealBezierSuite {
  static constexpr const char* kName = host::suite::kRealBezier;
  static constexpr int32_t kVersion = 4;
  void (*Set)(HostRealBezier* b, const HostRealPoint* p0, const HostRealPoint* p1,
              const HostRealPoint* p2, const HostRealPoint* p3);  // 0
  void (*Offset)(HostRealBezier* b, double dh, double dv);  // 1
  void (*Transform)(HostRealBezier* b, const HostRealMatrix* m);  // 2
  void (*Evaluate)(const HostRealBezier* b, double t, HostRealPoint* point);  // 3
  void (*Tangent)(const HostRealBezier* b, double t, HostRealPoint* tangent);  // 4
  // Splits at t by de Casteljau: the halves share the split point exactly.
  void (*Divide)(const HostRealBezier* b, double t, HostRealBezier* first,
                 HostRealBezier* second);  // 5
  // The tight bounds of the curve (not of its control points).
  void (*Bounds)(const HostRealBezier* b, HostRealRect* bounds);  // 6
  // Arc length to within `flatness` of the true length.
  double (*Length)(const HostRealBezier* b, double flatness);  // 7
  // The parameter at arc length `length` from p0 (clamped to [0, 1]).
  double (*TAtLength)(const HostRealBezier* b, double length, double total, double flatness);  // 8
  // The parameter of the curve point nearest to `p`, and that point.
  double (*Nearest)(const HostRealBezier* b, const HostRealPoint* p, HostRealPoint* nearest);  // 9
  HostBool (*IsStraight)(const HostRealBezier* b, double tolerance);  // 10
};
static_assert(sizeof(HostRealBezierSuite) == 11 * sizeof(HostProc));
