// Windows file times (100-nanosecond intervals since 1601-01-01 UTC) turned into local file
// times and into calendar dates.
#include <time.h>

#include <cstdint>

#include "WinInternal.h"

namespace {

constexpr int64_t kIntervalsPerSecond = 10000000;
constexpr int64_t kIntervalsPerDay = kIntervalsPerSecond * 86400;

uint64_t valueOf(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// The proleptic Gregorian date of a day counted from 1601-01-01 (a Monday), which begins
// a 400-year cycle.
void dateOfDay(int64_t day, SYSTEMTIME& out) {
  out.wDayOfWeek = WORD((day + 1) % 7);
  const int64_t cycles = day / 146097;
  int64_t rest = day % 146097;
  int64_t centuries = rest / 36524;
  if (centuries == 4) centuries = 3;  // the cycle's last day, 31 December of its year 400
  rest -= centuries * 36524;
  const int64_t quads = rest / 1461;
  rest %= 1461;
  int64_t years = rest / 365;
  if (years == 4) years = 3;  // 31 December of a leap year
  rest -= years * 365;
  const int64_t year = 1601 + cycles * 400 + centuries * 100 + quads * 4 + years;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (true) {
    const int length = kMonthDays[month] + (month == 1 && leap ? 1 : 0);
    if (rest < length) break;
    rest -= length;
    ++month;
  }
  out.wYear = WORD(year);
  out.wMonth = WORD(month + 1);
  out.wDay = WORD(rest + 1);
}

}  // namespace

// Local time is the file time moved by the time zone's present offset from UTC (as
// Windows does, whatever daylight saving time held at the instant itself).
QXWIN_FN BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  const int64_t shift = int64_t(local.tm_gmtoff) * kIntervalsPerSecond;
  const uint64_t v = valueOf(*fileTime);
  if ((shift < 0 && v < uint64_t(-shift)) || (shift > 0 && v > UINT64_MAX - uint64_t(shift))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const uint64_t moved = v + uint64_t(shift);
  *localFileTime = FILETIME{DWORD(moved & 0xFFFFFFFFu), DWORD(moved >> 32)};
  return TRUE;
}

// The calendar date and time of a file time; values with the top bit set are not times
// (ERROR_INVALID_PARAMETER).
QXWIN_FN BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime || (fileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t v = int64_t(valueOf(*fileTime));
  const int64_t day = v / kIntervalsPerDay;
  const int64_t ofDay = v % kIntervalsPerDay;
  SYSTEMTIME out{};
  dateOfDay(day, out);
  const int64_t seconds = ofDay / kIntervalsPerSecond;
  out.wHour = WORD(seconds / 3600);
  out.wMinute = WORD(seconds / 60 % 60);
  out.wSecond = WORD(seconds % 60);
  out.wMilliseconds = WORD(ofDay % kIntervalsPerSecond / 10000);
  *systemTime = out;
  return TRUE;
}
