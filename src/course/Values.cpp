#include "course/Values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace korvelin {
namespace {

std::string_view Trim(std::string_view Text) noexcept {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return Text;
}

// A decimal number as a digit string with the place value of its first digit:
// value = 0.d0 d1 d2 ... x 10^(Exponent + 1), i.e. d0 stands at 10^Exponent. The digits live
// in a fixed buffer: a double's shortest form has at most 17 of them, and rounding adds one.
struct Decimal {
  bool Negative = false;
  char Digits[24];  // no leading zeros; Size 0 means zero
  int Size = 0;
  int Exponent = 0;

  void Trim_Zeros() noexcept {
    while (Size > 0 && Digits[Size - 1] == '0') --Size;
  }
};

Decimal To_Decimal(double Value) noexcept {
  // Shortest round-trip form in scientific notation: [-]d[.ddd]e(+|-)xx
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value,
                                    std::chars_format::scientific);
  const char* p = buffer;
  const char* const end = result.ptr;
  Decimal d;
  if (p < end && *p == '-') {
    d.Negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') d.Digits[d.Size++] = *p;
  if (p < end) ++p;  // the 'e'
  if (p < end && *p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);
  d.Exponent = exponent;
  d.Trim_Zeros();
  return d;
}

// Rounds D so that it keeps only the digits whose place value is at least 10^Place,
// ties to even.
void Round_AtPlace(Decimal& D, int Place) noexcept {
  if (D.Size == 0) return;
  const long keep = static_cast<long>(D.Exponent) - Place + 1;  // digits kept
  if (keep >= D.Size) return;
  if (keep < 0) {  // the value is below half a unit of that place
    D.Size = 0;
    return;
  }
  const int k = static_cast<int>(keep);
  const char dropped = D.Digits[k];
  bool restNonZero = false;
  for (int i = k + 1; i < D.Size; ++i)
    if (D.Digits[i] != '0') restNonZero = true;
  const bool lastOdd = k > 0 && ((D.Digits[k - 1] - '0') % 2) == 1;
  const bool up = dropped > '5' || (dropped == '5' && (restNonZero || lastOdd));
  D.Size = k;
  if (up) {
    int i = D.Size;
    while (i > 0 && D.Digits[i - 1] == '9') {
      D.Digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {  // all nines: 1 followed by zeros, which are trimmed below
      D.Digits[0] = '1';
      D.Size = 1;
      ++D.Exponent;
    } else {
      ++D.Digits[i - 1];
    }
  } else if (k == 0) {
    D.Size = 0;
  }
  D.Trim_Zeros();
}

// Writes D in plain decimal form into Out and returns the number of characters written.
std::size_t To_PlainText(const Decimal& D, char* Out) noexcept {
  char* o = Out;
  if (D.Size == 0) {
    *o++ = '0';
    return 1;
  }
  if (D.Negative) *o++ = '-';
  const int n = D.Size;
  if (D.Exponent >= 0) {
    const int intDigits = D.Exponent + 1;
    for (int i = 0; i < intDigits; ++i) *o++ = i < n ? D.Digits[i] : '0';
    if (n > intDigits) {
      *o++ = '.';
      for (int i = intDigits; i < n; ++i) *o++ = D.Digits[i];
    }
  } else {
    *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -D.Exponent - 1; ++i) *o++ = '0';
    for (int i = 0; i < n; ++i) *o++ = D.Digits[i];
  }
  return static_cast<std::size_t>(o - Out);
}

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days SerialEpoch = sys_days{std::chrono::year{1899} / 12 / 30};
constexpr long long SecondsPerDay = 86400;

constexpr long long Serial_Day(int Year, unsigned Month, unsigned Day) {
  return (sys_days{std::chrono::year{Year} / Month / Day} - SerialEpoch).count();
}

// Serial days of 0100-01-01 and of 10000-01-01: the range that can be written.
constexpr long long FirstWritableDay = Serial_Day(100, 1, 1);
constexpr long long EndWritableDay = Serial_Day(10000, 1, 1);

// Reads 1 to MaxDigits decimal digits at Text[Pos].
bool Read_Digits(std::string_view Text, std::size_t& Pos, int MaxDigits, int& Value) {
  int count = 0;
  Value = 0;
  while (Pos < Text.size() && count < MaxDigits && Text[Pos] >= '0' && Text[Pos] <= '9') {
    Value = Value * 10 + (Text[Pos] - '0');
    ++Pos;
    ++count;
  }
  return count > 0;
}

bool Expect(std::string_view Text, std::size_t& Pos, char C) {
  if (Pos < Text.size() && Text[Pos] == C) {
    ++Pos;
    return true;
  }
  return false;
}

}  // namespace

std::optional<double> Read_Number(std::string_view Text) noexcept {
  Text = Trim(Text);
  if (!Text.empty() && Text.front() == '+') {
    Text.remove_prefix(1);
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) return std::nullopt;
  }
  if (Text.empty()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value,
                                      std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::size_t Write_Number(double Value, char* Out) noexcept {
  if (!std::isfinite(Value) || Value == 0) {
    Out[0] = '0';
    return 1;
  }
  // Rounded to 15 digits, the largest doubles would come out above the double range and
  // could not be read back: they are written as the largest 15-digit number below it.
  constexpr double largestWritable = 1.79769313486231e308;
  if (std::fabs(Value) > largestWritable) Value = std::copysign(largestWritable, Value);
  Decimal d = To_Decimal(Value);
  Round_AtPlace(d, -8);
  if (d.Size > 15) Round_AtPlace(d, d.Exponent - 14);
  return To_PlainText(d, Out);
}

std::string Write_Number(double Value) {
  char text[NumberTextCapacity];
  return std::string(text, Write_Number(Value, text));
}

std::optional<double> Read_SerialTime(std::string_view Text) noexcept {
  Text = Trim(Text);
  if (Text.empty() || Text.size() > 64) return std::nullopt;
  char buffer[64];
  std::size_t n = 0;
  for (char c : Text) {
    if (c == 'Z') continue;
    buffer[n++] = (c == 'T') ? ' ' : c;
  }
  const std::string_view s(buffer, n);

  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Read_Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Read_Digits(s, pos, 2, month) ||
      !Expect(s, pos, '-') || !Read_Digits(s, pos, 2, day))
    return std::nullopt;
  if (!Expect(s, pos, ' ')) return std::nullopt;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (!Read_Digits(s, pos, 2, hour) || !Expect(s, pos, ':') || !Read_Digits(s, pos, 2, minute) ||
      !Expect(s, pos, ':') || !Read_Digits(s, pos, 2, second))
    return std::nullopt;
  double fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    double scale = 0.1;
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      fraction += (s[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }
  long long offsetSeconds = 0;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    const bool negative = s[pos] == '-';
    ++pos;
    int oh = 0, om = 0;
    if (!Read_Digits(s, pos, 2, oh)) return std::nullopt;
    if (Expect(s, pos, ':')) {
      if (!Read_Digits(s, pos, 2, om)) return std::nullopt;
    } else if (pos < s.size()) {
      if (!Read_Digits(s, pos, 2, om)) return std::nullopt;
    }
    if (oh > 23 || om > 59) return std::nullopt;
    offsetSeconds = (negative ? -1 : 1) * (oh * 3600LL + om * 60LL);
  }
  if (pos != s.size()) return std::nullopt;

  if (year < 100 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;

  long long serialDay = (sys_days{date} - SerialEpoch).count();
  long long seconds = hour * 3600LL + minute * 60LL + second - offsetSeconds;
  // Bring the UTC second of the day back into 0..86399.
  while (seconds < 0) {
    seconds += SecondsPerDay;
    --serialDay;
  }
  while (seconds >= SecondsPerDay) {
    seconds -= SecondsPerDay;
    ++serialDay;
  }
  if (serialDay < FirstWritableDay || serialDay >= EndWritableDay) return std::nullopt;
  return static_cast<double>(serialDay) +
         (static_cast<double>(seconds) + fraction) / static_cast<double>(SecondsPerDay);
}

bool Write_SerialTime(double Serial, char* Out) noexcept {
  if (!std::isfinite(Serial)) return false;
  const double whole = std::floor(Serial);
  if (whole < static_cast<double>(FirstWritableDay) || whole >= static_cast<double>(EndWritableDay))
    return false;
  long long serialDay = static_cast<long long>(whole);
  long long second = static_cast<long long>(std::floor((Serial - whole) * 86400.0 + 0.5));
  if (second >= SecondsPerDay) {
    second -= SecondsPerDay;
    ++serialDay;
  }
  if (serialDay >= EndWritableDay) return false;
  const year_month_day date{SerialEpoch + days{serialDay}};
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  const unsigned hour = static_cast<unsigned>(second / 3600);
  const unsigned minute = static_cast<unsigned>(second / 60 % 60);
  const unsigned sec = static_cast<unsigned>(second % 60);

  std::memcpy(Out, "0000-00-00T00:00:00Z", SerialTimeTextSize);
  const auto put = [Out](std::size_t At, unsigned Value, int Width) {
    for (int i = Width - 1; i >= 0; --i) {
      Out[At + static_cast<std::size_t>(i)] = static_cast<char>('0' + Value % 10);
      Value /= 10;
    }
  };
  put(0, static_cast<unsigned>(year), 4);
  put(5, month, 2);
  put(8, day, 2);
  put(11, hour, 2);
  put(14, minute, 2);
  put(17, sec, 2);
  return true;
}

std::optional<std::string> Write_SerialTime(double Serial) {
  char text[SerialTimeTextSize];
  if (!Write_SerialTime(Serial, text)) return std::nullopt;
  return std::string(text, SerialTimeTextSize);
}

}  // namespace korvelin
