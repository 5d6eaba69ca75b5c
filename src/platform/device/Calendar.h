#pragma once
// The device's calendar: today's local date as a day number, the days since 1970-01-01. The
// game's day-bound features (the level of the day, its streak) read the date only through
// this, so a test sets the day it plays on.
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class Calendar {
 public:
  virtual ~Calendar() = default;
  // Today in the device's local time zone.
  virtual int Today() const = 0;
};

// The device's clock and time zone.
class DeviceCalendar final : public Calendar {
 public:
  int Today() const override;
};

// Always the same day (tests, --date).
class FixedCalendar final : public Calendar {
 public:
  explicit FixedCalendar(int day) : day_(day) {}
  int Today() const override { return day_; }

 private:
  int day_;
};

// The day number of a date of the proleptic Gregorian calendar (month 1 to 12, day 1 to 31).
int DayNumber(int year, int month, int day);
// "YYYY-MM-DD" (years 1970 to 9999) -> its day number; nothing for text that is not a real
// date ("2027-02-30" is not).
std::optional<int> ParseDate(std::string_view text);
// The day number as "YYYY-MM-DD".
std::string FormatDate(int dayNumber);

}  // namespace vt
