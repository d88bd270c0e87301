#include "course/Values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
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
// value = 0.d0 d1 d2 ... x 10^(Exponent + 1), i.e. d0 stands at 10^Exponent.
struct Decimal {
  bool Negative = false;
  std::string Digits;  // no leading zeros; empty means zero
  int Exponent = 0;
};

Decimal To_Decimal(double Value) {
  // Shortest round-trip form in scientific notation: [-]d[.ddd]e(+|-)xx
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value,
                                    std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.Negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.Digits.push_back(c);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  d.Exponent = exponent;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Rounds D so that it keeps only the digits whose place value is at least 10^Place,
// ties to even.
void Round_AtPlace(Decimal& D, int Place) {
  if (D.Digits.empty()) return;
  const long keep = static_cast<long>(D.Exponent) - Place + 1;  // digits kept
  if (keep >= static_cast<long>(D.Digits.size())) return;
  if (keep < 0) {  // the value is below half a unit of that place
    D.Digits.clear();
    return;
  }
  const char dropped = D.Digits[static_cast<std::size_t>(keep)];
  bool restNonZero = false;
  for (std::size_t i = static_cast<std::size_t>(keep) + 1; i < D.Digits.size(); ++i)
    if (D.Digits[i] != '0') restNonZero = true;
  const bool lastOdd = keep > 0 && ((D.Digits[static_cast<std::size_t>(keep) - 1] - '0') % 2) == 1;
  const bool up = dropped > '5' || (dropped == '5' && (restNonZero || lastOdd));
  D.Digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = D.Digits.size();
    while (i > 0 && D.Digits[i - 1] == '9') {
      D.Digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      D.Digits.insert(D.Digits.begin(), '1');
      ++D.Exponent;
    } else {
      ++D.Digits[i - 1];
    }
  } else if (keep == 0) {
    D.Digits.clear();
  }
  while (!D.Digits.empty() && D.Digits.back() == '0') D.Digits.pop_back();
}

std::string To_PlainText(const Decimal& D) {
  if (D.Digits.empty()) return "0";
  std::string out;
  if (D.Negative) out.push_back('-');
  const int n = static_cast<int>(D.Digits.size());
  if (D.Exponent >= 0) {
    const int intDigits = D.Exponent + 1;
    for (int i = 0; i < intDigits; ++i) out.push_back(i < n ? D.Digits[static_cast<std::size_t>(i)] : '0');
    if (n > intDigits) {
      out.push_back('.');
      out.append(D.Digits, static_cast<std::size_t>(intDigits), std::string::npos);
    }
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-D.Exponent - 1), '0');
    out.append(D.Digits);
  }
  return out;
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

std::string Write_Number(double Value) {
  if (!std::isfinite(Value) || Value == 0) return "0";
  // Rounded to 15 digits, the largest doubles would come out above the double range and
  // could not be read back: they are written as the largest 15-digit number below it.
  constexpr double largestWritable = 1.79769313486231e308;
  if (std::fabs(Value) > largestWritable) Value = std::copysign(largestWritable, Value);
  Decimal d = To_Decimal(Value);
  Round_AtPlace(d, -8);
  if (d.Digits.size() > 15) Round_AtPlace(d, d.Exponent - 14);
  return To_PlainText(d);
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

std::optional<std::string> Write_SerialTime(double Serial) {
  if (!std::isfinite(Serial)) return std::nullopt;
  const double whole = std::floor(Serial);
  if (whole < static_cast<double>(FirstWritableDay) || whole >= static_cast<double>(EndWritableDay))
    return std::nullopt;
  long long serialDay = static_cast<long long>(whole);
  long long second = static_cast<long long>(std::floor((Serial - whole) * 86400.0 + 0.5));
  if (second >= SecondsPerDay) {
    second -= SecondsPerDay;
    ++serialDay;
  }
  if (serialDay >= EndWritableDay) return std::nullopt;
  const year_month_day date{SerialEpoch + days{serialDay}};
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  const unsigned hour = static_cast<unsigned>(second / 3600);
  const unsigned minute = static_cast<unsigned>(second / 60 % 60);
  const unsigned sec = static_cast<unsigned>(second % 60);

  std::string out = "0000-00-00T00:00:00Z";
  const auto put = [&out](std::size_t At, unsigned Value, int Width) {
    for (int i = Width - 1; i >= 0; --i) {
      out[At + static_cast<std::size_t>(i)] = static_cast<char>('0' + Value % 10);
      Value /= 10;
    }
  };
  put(0, static_cast<unsigned>(year), 4);
  put(5, month, 2);
  put(8, day, 2);
  put(11, hour, 2);
  put(14, minute, 2);
  put(17, sec, 2);
  return out;
}

}  // namespace korvelin
