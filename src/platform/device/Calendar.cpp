/*
 * Converts between dates and day numbers in integer arithmetic, on years that start in March so
 * that the leap day falls at the end. ParseDate() relies on the two conversions being inverses of
 * each other.
 */
#include "platform/device/Calendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace vt {
namespace {

struct Civil {
  int year, month, day;
};

// Days from and to the civil calendar, counting in eras of 400 years (each 146097 days).
Civil CivilFromDays(int z) {
  // Moves the origin from 1970-01-01 to 0000-03-01, the start of an era: day 0 becomes 719468,
  // which is day 135080 of era 4.
  z += 719468;
  // Division truncates towards zero, so negative days are shifted first to round down: -1 belongs
  // to era -1.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 0 has doy 306, so mp is 10 and d is 1: January 1, and the
  // year goes up by one.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int y = static_cast<int>(yoe) + era * 400 + (m <= 2);
  return {y, static_cast<int>(m), static_cast<int>(d)};
}

bool Digits(std::string_view text, int& out) {
  // from_chars would take a leading minus sign, so anything but digits is refused first.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

int DayNumber(int year, int month, int day) {
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(year - era * 400);
  // The days before each month, counted from March: 0 for March, 31 for April, 61 for May.
  const unsigned doy = (153 * static_cast<unsigned>(month > 2 ? month - 3 : month + 9) + 2) / 5 +
                       static_cast<unsigned>(day) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int>(doe) - 719468;
}

int DeviceCalendar::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time the day is the UTC one.
  if (!localtime_r(&now, &local)) return static_cast<int>(now / 86400);
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<int> ParseDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), y) ||
      !Digits(text.substr(5, 2), m) || !Digits(text.substr(8, 2), d))
    return std::nullopt;
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const int day = DayNumber(y, m, d);
  // The range check lets 2027-02-30 through; it comes back as 2027-03-02, and the mismatch rejects
  // it.
  const Civil back = CivilFromDays(day);
  if (back.year != y || back.month != m || back.day != d) return std::nullopt;
  return day;
}

std::string FormatDate(int dayNumber) {
  const Civil c = CivilFromDays(dayNumber);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buf;
}

}  // namespace vt
