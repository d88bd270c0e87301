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
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific);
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

// The magnitude times 10^8 as a whole number, rounded as Write_Number rounds (the value's
// shortest decimal form, ties to even), for magnitudes below 10^7 (whose 8 decimals fit 15
// digits). Away from a tie neither the product's rounding nor the difference between the
// value and its shortest decimal form can tip the result.
// std::floor for values of magnitude below 2^62, without a call into the maths library.
inline double Floor(double X) noexcept {
  const double truncated = static_cast<double>(static_cast<long long>(X));
  return truncated > X ? truncated - 1 : truncated;
}

bool Scaled_Digits(double Value, long long& Scaled) noexcept {
  const double magnitude = std::fabs(Value);
  if (!(magnitude < 1e7)) return false;
  const double y = magnitude * 1e8;
  const double whole = Floor(y);
  const double fraction = y - whole;
  const double margin = y * 0x1p-49 + 0x1p-30;
  if (std::fabs(fraction - 0.5) > margin) {
    Scaled = static_cast<long long>(fraction > 0.5 ? whole + 1 : whole);
    return true;
  }
  // Near the tie T = (N + 1/2) / 10^8 between N and N + 1. Below 2^22 a unit of the value's
  // last digit is less than 10^-9, so at most one decimal of nine places reads back as the
  // value: its shortest decimal form is T itself exactly when T reads back as the value (a
  // tie, to the even neighbour), and otherwise lies wholly on the value's side of T.
  if (magnitude >= 0x1p22) return false;
  const auto n = static_cast<long long>(whole);
  const double tie = static_cast<double>(2 * n + 1) / 2e8;  // correctly rounded, as reading T is
  if (magnitude == tie)
    Scaled = n % 2 == 0 ? n : n + 1;
  else
    Scaled = magnitude > tie ? n + 1 : n;
  return true;
}

// "00" to "99", for writing two digits at a time.
constexpr char DigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void Put_Pair(char* Out, unsigned Value) noexcept { std::memcpy(Out, DigitPairs + 2 * Value, 2); }

// Writes Scaled / 10^8 (with the sign of Negative) in plain decimal form.
std::size_t Write_Scaled(bool Negative, long long Scaled, char* Out) noexcept {
  if (Scaled == 0) {
    Out[0] = '0';
    return 1;
  }
  char* o = Out;
  if (Negative) *o++ = '-';
  auto integer = static_cast<unsigned long long>(Scaled / 100000000);
  auto fraction = static_cast<unsigned>(Scaled % 100000000);
  // The whole part, from its last digit back.
  char digits[24];
  char* d = digits + sizeof digits;
  while (integer >= 100) {
    d -= 2;
    Put_Pair(d, static_cast<unsigned>(integer % 100));
    integer /= 100;
  }
  if (integer >= 10) {
    d -= 2;
    Put_Pair(d, static_cast<unsigned>(integer));
  } else {
    *--d = static_cast<char>('0' + integer);
  }
  const auto wholeDigits = static_cast<std::size_t>(digits + sizeof digits - d);
  std::memcpy(o, d, wholeDigits);
  o += wholeDigits;
  if (fraction != 0) {
    *o++ = '.';
    // All eight decimals, then the trailing zeros taken off again.
    Put_Pair(o, fraction / 1000000);
    Put_Pair(o + 2, fraction / 10000 % 100);
    Put_Pair(o + 4, fraction / 100 % 100);
    Put_Pair(o + 6, fraction % 100);
    o += 8;
    while (o[-1] == '0') --o;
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

namespace {

// 10^0 .. 10^22, all exact in a double.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common form of a course's numbers, digits with digits after a point (or none), read
// without the general parser: the digits as a whole number of at most 2^53 divided by an
// exact power of ten is exactly the correctly rounded value the parser gives. False for any
// other form, which the parser then reads.
bool Read_PlainDecimal(std::string_view Text, double& Value) noexcept {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const wholeStart = p;
  unsigned long long digits = 0;
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  std::size_t count = static_cast<std::size_t>(p - wholeStart);
  if (count == 0) return false;
  std::size_t decimals = 0;
  if (p < end) {
    if (*p != '.') return false;
    const char* const fractionStart = ++p;
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    decimals = static_cast<std::size_t>(p - fractionStart);
    if (decimals == 0 || p != end) return false;
    count += decimals;
  }
  if (count > 15) return false;  // 15 digits stay below 2^53 (and never overflow)
  const double value = static_cast<double>(digits) / ExactPowersOfTen[decimals];
  Value = negative ? -value : value;
  return true;
}

}  // namespace

std::optional<double> Read_Number(std::string_view Text) noexcept {
  Text = Trim(Text);
  if (!Text.empty() && Text.front() == '+') {
    Text.remove_prefix(1);
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) return std::nullopt;
  }
  if (Text.empty()) return std::nullopt;
  if (double quick = 0; Read_PlainDecimal(Text, quick)) return quick;
  double value = 0;
  const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::size_t Write_Number(double Value, char* Out) noexcept {
  if (!std::isfinite(Value) || Value == 0) {
    Out[0] = '0';
    return 1;
  }
  if (long long scaled = 0; Scaled_Digits(Value, scaled)) return Write_Scaled(Value < 0, scaled, Out);
  return Write_NumberByDigits(Value, Out);
}

std::size_t Write_NumberByDigits(double Value, char* Out) noexcept {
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

double Written_Number(double Value) noexcept {
  if (!std::isfinite(Value) || Value == 0) return 0;
  if (long long scaled = 0; Scaled_Digits(Value, scaled)) {
    if (scaled == 0) return 0;
    const double q = static_cast<double>(scaled) / 1e8;  // correctly rounded, as reading it is
    return Value < 0 ? -q : q;
  }
  char text[NumberTextCapacity];
  return Read_Number(std::string_view(text, Write_Number(Value, text))).value_or(0);
}

std::string Write_Number(double Value) {
  char text[NumberTextCapacity];
  return std::string(text, Write_Number(Value, text));
}

namespace {

bool Digits_At(std::string_view Text, std::size_t At, std::size_t Count, int& Value) noexcept {
  Value = 0;
  for (std::size_t i = At; i < At + Count; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return false;
    Value = Value * 10 + (c - '0');
  }
  return true;
}

// The serial day of a date, the last one asked for kept (a course's times mostly share days).
std::optional<long long> Serial_DayOf(int Year, int Month, int Day) noexcept {
  thread_local int lastYear = 0, lastMonth = 0, lastDay = 0;
  thread_local long long lastSerial = 0;
  if (Year == lastYear && Month == lastMonth && Day == lastDay) return lastSerial;
  const year_month_day date{std::chrono::year{Year}, std::chrono::month{static_cast<unsigned>(Month)},
                            std::chrono::day{static_cast<unsigned>(Day)}};
  if (!date.ok()) return std::nullopt;
  lastYear = Year;
  lastMonth = Month;
  lastDay = Day;
  lastSerial = (sys_days{date} - SerialEpoch).count();
  return lastSerial;
}

// "yyyy-mm-ddThh:mm:ssZ" exactly, read without the general reader; false for any other text.
bool Read_PlainTime(std::string_view Text, double& Serial) noexcept {
  if (Text.size() != 20 || Text[4] != '-' || Text[7] != '-' || Text[10] != 'T' || Text[13] != ':' || Text[16] != ':' ||
      Text[19] != 'Z')
    return false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits_At(Text, 0, 4, year) || !Digits_At(Text, 5, 2, month) || !Digits_At(Text, 8, 2, day) ||
      !Digits_At(Text, 11, 2, hour) || !Digits_At(Text, 14, 2, minute) || !Digits_At(Text, 17, 2, second))
    return false;
  if (year < 100 || hour > 23 || minute > 59 || second > 59 || month < 1 || month > 12) return false;
  const std::optional<long long> serialDay = Serial_DayOf(year, month, day);
  if (!serialDay) return false;
  const long long seconds = hour * 3600LL + minute * 60LL + second;
  Serial = static_cast<double>(*serialDay) + (static_cast<double>(seconds) + 0.0) / static_cast<double>(SecondsPerDay);
  return true;
}

}  // namespace

std::optional<double> Read_SerialTime(std::string_view Text) noexcept {
  Text = Trim(Text);
  if (double quick = 0; Read_PlainTime(Text, quick)) return quick;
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
  if (!Read_Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Read_Digits(s, pos, 2, month) || !Expect(s, pos, '-') ||
      !Read_Digits(s, pos, 2, day))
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
  if (!(std::fabs(Serial) < 0x1p40)) return false;  // far outside the writable years
  const double whole = Floor(Serial);
  if (whole < static_cast<double>(FirstWritableDay) || whole >= static_cast<double>(EndWritableDay)) return false;
  long long serialDay = static_cast<long long>(whole);
  long long second = static_cast<long long>(Floor((Serial - whole) * 86400.0 + 0.5));
  if (second >= SecondsPerDay) {
    second -= SecondsPerDay;
    ++serialDay;
  }
  if (serialDay >= EndWritableDay) return false;
  // The date's text, the last one written kept (a course's times mostly share days).
  thread_local bool cached = false;
  thread_local long long lastDay = 0;
  thread_local char lastDate[11] = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0', 'T'};
  if (!cached || serialDay != lastDay) {
    cached = true;
    const year_month_day date{SerialEpoch + days{serialDay}};
    const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
    Put_Pair(lastDate, year / 100);
    Put_Pair(lastDate + 2, year % 100);
    Put_Pair(lastDate + 5, static_cast<unsigned>(date.month()));
    Put_Pair(lastDate + 8, static_cast<unsigned>(date.day()));
    lastDay = serialDay;
  }
  std::memcpy(Out, lastDate, 11);
  Put_Pair(Out + 11, static_cast<unsigned>(second / 3600));
  Out[13] = ':';
  Put_Pair(Out + 14, static_cast<unsigned>(second / 60 % 60));
  Out[16] = ':';
  Put_Pair(Out + 17, static_cast<unsigned>(second % 60));
  Out[19] = 'Z';
  return true;
}

std::optional<double> Written_SerialTime(double Serial) noexcept {
  if (!std::isfinite(Serial)) return std::nullopt;
  if (!(std::fabs(Serial) < 0x1p40)) return std::nullopt;  // far outside the writable years
  const double whole = Floor(Serial);
  if (whole < static_cast<double>(FirstWritableDay) || whole >= static_cast<double>(EndWritableDay))
    return std::nullopt;
  long long serialDay = static_cast<long long>(whole);
  long long second = static_cast<long long>(Floor((Serial - whole) * 86400.0 + 0.5));
  if (second >= SecondsPerDay) {
    second -= SecondsPerDay;
    ++serialDay;
  }
  if (serialDay >= EndWritableDay) return std::nullopt;
  return static_cast<double>(serialDay) + static_cast<double>(second) / static_cast<double>(SecondsPerDay);
}

std::optional<std::string> Write_SerialTime(double Serial) {
  char text[SerialTimeTextSize];
  if (!Write_SerialTime(Serial, text)) return std::nullopt;
  return std::string(text, SerialTimeTextSize);
}

}  // namespace korvelin
