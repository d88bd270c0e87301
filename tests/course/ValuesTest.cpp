/*
 * Checks reading and writing of numbers and serial times, first against tables of expected results
 * and then against each other. In the tables an empty optional stands for input that must be
 * refused. Where no expected text is at hand, long generated lists are used: two number writers
 * must give the same text, and Written_Number and Written_SerialTime must give the very double
 * that reading the written text returns. The generated number list is built once and shared by two
 * tests. Serial times are days in UTC counted from 1899-12-30, with the time of day as the
 * fraction.
 */
#include "course/Values.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {
namespace {

// ---- Reading numbers ---------------------------------------------------------------------

struct NumberReadCase {
  std::string Text;
  // An empty optional means that the text must be refused as a whole.
  std::optional<double> Expected;
};

// The fixture holds no state; it ties the parameter type to the suite name that TEST_P and
// INSTANTIATE_TEST_SUITE_P share.
class ReadNumber : public ::testing::TestWithParam<NumberReadCase> {};

TEST_P(ReadNumber, ReadsDotDecimalsAndRejectsAnythingElse) {
  const NumberReadCase& c = GetParam();
  const std::optional<double> got = Read_Number(c.Text);
  // This has to stop the test on a mismatch: below, both optionals are dereferenced after looking
  // at got alone.
  ASSERT_EQ(got.has_value(), c.Expected.has_value()) << '"' << c.Text << '"';
  if (got) {
    // No tolerance: "47.123456789012" must give the same double as the literal. Since == takes
    // -0.0 and 0.0 as equal, the "-0" case checks that the text is accepted, not its sign.
    EXPECT_EQ(*got, *c.Expected) << '"' << c.Text << '"';
  }
}

const double Infinity = std::numeric_limits<double>::infinity();

// Blanks and tabs around a number are dropped, but a line feed or a no-break space (C2 A0) makes
// the text invalid. A value too large for a double, as 1e999, is refused instead of becoming
// infinity. The last literal is cut before the 1 because a hex escape takes every hex digit that
// follows it.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber,
                         ::testing::Values(NumberReadCase{"512", 512.0}, NumberReadCase{"0.5", 0.5},
                                           NumberReadCase{"-3.25", -3.25}, NumberReadCase{"+7", 7.0},
                                           NumberReadCase{".5", 0.5},
                                           NumberReadCase{"47.123456789012", 47.123456789012},
                                           NumberReadCase{"-0", -0.0}, NumberReadCase{"1.5e2", 150.0},
                                           NumberReadCase{" \t 812.5 \t", 812.5},
                                           // failures
                                           NumberReadCase{"", std::nullopt}, NumberReadCase{"  \t ", std::nullopt},
                                           NumberReadCase{"12,5", std::nullopt}, NumberReadCase{"12.5m", std::nullopt},
                                           NumberReadCase{"12.5 m", std::nullopt}, NumberReadCase{"1 2", std::nullopt},
                                           NumberReadCase{"nan", std::nullopt}, NumberReadCase{"NaN", std::nullopt},
                                           NumberReadCase{"inf", std::nullopt}, NumberReadCase{"-inf", std::nullopt},
                                           NumberReadCase{"Infinity", std::nullopt},
                                           NumberReadCase{"1e999", std::nullopt}, NumberReadCase{"+-1", std::nullopt},
                                           NumberReadCase{"++1", std::nullopt}, NumberReadCase{"--1", std::nullopt},
                                           NumberReadCase{"+", std::nullopt}, NumberReadCase{".", std::nullopt},
                                           NumberReadCase{"0x10", std::nullopt}, NumberReadCase{"1\n", std::nullopt},
                                           NumberReadCase{"\xC2\xA0"
                                                          "1",
                                                          std::nullopt}));

// ---- Writing numbers ---------------------------------------------------------------------

struct NumberWriteCase {
  const char* What;
  double Value;
  std::string Expected;
};

// Values given as text are read first, so that the case is about the double nearest that
// text, exactly as it arrives from a course file.
double From(const char* Text) {
  // An ASSERT_ macro needs a function returning void, so a text that cannot be read is reported
  // with EXPECT_ and 0 stands in for the value.
  const std::optional<double> value = Read_Number(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

class WriteNumber : public ::testing::TestWithParam<NumberWriteCase> {};

TEST_P(WriteNumber, RoundsToEightDecimalsAndWritesPlainDecimal) {
  const NumberWriteCase& c = GetParam();
  EXPECT_EQ(Write_Number(c.Value), c.Expected) << c.What;
}

// Ties go to the even neighbour: 0.000000125 is 12.5 units of the 8th decimal and gives 12,
// 0.000000135 is 13.5 units and gives 14. No double is exactly 0.000000125, yet it must be treated
// as the tie its decimal text shows. From 10^7 on, 15 significant digits count instead:
// 12345678.123456789 keeps 8 digits before the point and 7 after it, and 123456789012345678 keeps
// 123456789012346 followed by three zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNumber,
    ::testing::Values(
        NumberWriteCase{"whole number", 512, "512"}, NumberWriteCase{"half", 0.5, "0.5"},
        NumberWriteCase{"negative", -3.25, "-3.25"}, NumberWriteCase{"zero", 0, "0"},
        NumberWriteCase{"negative zero", -0.0, "0"}, NumberWriteCase{"negative that rounds to zero", -0.000000001, "0"},
        NumberWriteCase{"one tenth, not its binary expansion", 0.1, "0.1"},
        NumberWriteCase{"9 decimals rounded", From("0.123456789"), "0.12345679"},
        NumberWriteCase{"halfway, even neighbour below", From("0.000000125"), "0.00000012"},
        NumberWriteCase{"halfway, even neighbour above", From("0.000000135"), "0.00000014"},
        NumberWriteCase{"halfway at a coordinate", From("47.123456785"), "47.12345678"},
        NumberWriteCase{"halfway at a coordinate, odd", From("47.123456775"), "47.12345678"},
        NumberWriteCase{"halfway negative", From("-8.123456785"), "-8.12345678"},
        NumberWriteCase{"just above halfway", From("0.0000001250001"), "0.00000013"},
        NumberWriteCase{"halfway to zero", From("0.000000005"), "0"},
        NumberWriteCase{"halfway up from zero", From("0.000000015"), "0.00000002"},
        NumberWriteCase{"above half of the last place", From("0.000000006"), "0.00000001"},
        NumberWriteCase{"far below the last place", 1e-300, "0"},
        NumberWriteCase{"carry into a new digit", From("9.999999995"), "10"},
        NumberWriteCase{"carry through the point", From("0.999999999"), "1"},
        NumberWriteCase{"smallest written value, no exponent", 1e-8, "0.00000001"},
        NumberWriteCase{"tiny value, no exponent", 1e-7, "0.0000001"},
        NumberWriteCase{"below 10^7 keeps 8 decimals", From("1234567.12345678"), "1234567.12345678"},
        NumberWriteCase{"from 10^7 on, 15 significant digits", From("12345678.123456789"), "12345678.1234568"},
        NumberWriteCase{"15 significant digits, tie to even below", From("12345678.12345665"), "12345678.1234566"},
        NumberWriteCase{"15 significant digits, tie to even above", From("12345678.12345675"), "12345678.1234568"},
        NumberWriteCase{"large whole number padded with zeros", From("123456789012345678"), "123456789012346000"},
        NumberWriteCase{"huge value, no exponent", 1e21, "1000000000000000000000"},
        NumberWriteCase{"negative large value", From("-98765432.123456789"), "-98765432.1234568"}));

TEST(WriteNumber, WrittenTextReadsBackAsTheRoundedValue) {
  // Plain numbers of the size courses hold: writing and reading back is stable.
  std::mt19937_64 random(12345);
  // All values stay far below 10^7, so each is written with up to 8 decimals and the error bound
  // below holds.
  std::uniform_real_distribution<double> any(-20000, 20000);
  for (int i = 0; i < 20000; ++i) {
    const double value = any(random);
    const std::string text = Write_Number(value);
    // Neither an exponent nor a decimal comma may appear.
    ASSERT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    const std::optional<double> back = Read_Number(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Rounding to 8 decimals moves a value by at most 0.5e-8. The extra 1e-11 covers the rounding
    // of the double read back, as doubles near 20000 lie about 3.6e-12 apart.
    EXPECT_LE(std::fabs(*back - value), 0.5e-8 + 1e-11) << text;
    EXPECT_EQ(Write_Number(*back), text) << "writing is not stable for " << text;
  }
}

// Value and its Steps nearest doubles on either side.
void Add_Neighbours(std::vector<double>& Values, double Value, int Steps) {
  Values.push_back(Value);
  // Each step goes on from the neighbour found last, so the list grows by 1 + 2 x Steps values:
  // five for Steps = 2.
  double up = Value, down = Value;
  for (int i = 0; i < Steps; ++i) {
    up = std::nextafter(up, Infinity);
    down = std::nextafter(down, -Infinity);
    Values.push_back(up);
    Values.push_back(down);
  }
}

// Values that put the quick way of Write_Number and Written_Number to the test: random
// values of every size from 1e-12 to 1e9 (both signs), values exactly at and next to a tie
// of the 8th decimal (made both by arithmetic and by reading a decimal tie from text),
// whole numbers, values around 10^7 (where the quick way stops) and around the smallest
// written unit, and the values that are written as "0".
std::vector<double> Hard_Numbers() {
  // The fixed seed makes a failure repeatable within one build. Another standard library may draw
  // other values, since the algorithms of the distributions are left to it.
  std::vector<double> values;
  std::mt19937_64 random(20240501);
  const auto add_Neighbours = [&values](double Value, int Steps) { Add_Neighbours(values, Value, Steps); };
  const auto both_Signs = [&values](std::size_t From) {
    // The end is fixed before the loop, because the loop lengthens the list it walks over. Indices
    // are used since growing the vector may move its elements.
    const std::size_t end = values.size();
    for (std::size_t i = From; i < end; ++i) values.push_back(-values[i]);
  };

  // Random values, evenly spread over the magnitudes and, within each, over the mantissa.
  std::uniform_int_distribution<int> anyExponent(-12, 8);
  std::uniform_real_distribution<double> anyMantissa(1, 10);
  std::uniform_real_distribution<double> anyLog(-12, 9);
  // Marks where a block starts, so that both_Signs mirrors that block alone. It has to be set
  // again before each block, or earlier values would be mirrored twice.
  std::size_t from = values.size();
  for (int i = 0; i < 150000; ++i) {
    // Two ways of spreading: a mantissa from 1 to 10 times a power of ten from 1e-12 to 1e8, and a
    // power of ten with an evenly drawn exponent, which favours small leading digits.
    values.push_back(anyMantissa(random) * std::pow(10.0, anyExponent(random)));
    values.push_back(std::pow(10.0, anyLog(random)));
  }
  both_Signs(from);

  // Ties of the 8th decimal: k/1e8 + 0.5e-8, as computed and as read from "k.5e-8" text,
  // with their neighbours a few steps either way; k of every size up to values of 10^9.
  from = values.size();
  // k has up to digits digits, so the last round, with k up to 10^17, reaches values of 10^9. For
  // digits = 0, k runs through 0 to 9 in turn.
  for (int digits = 0; digits <= 17; ++digits) {
    const double top = std::pow(10.0, digits);
    std::uniform_real_distribution<double> anyK(top / 10, top);
    for (int i = 0; i < 3000; ++i) {
      const double k = std::floor(digits == 0 ? i % 10 : anyK(random));
      // k + 0.5 is exact for k below 2^52, about 4.5e15. That covers all values below 10^7, where
      // k stays below 10^15, so only the division rounds. The next line rounds in other places and
      // can land on a different double.
      add_Neighbours((k + 0.5) / 1e8, 2);
      add_Neighbours(k / 1e8 + 0.5e-8, 1);
      char text[64];
      // "%.0f" writes k without point or exponent, so k = 12 gives "12.5e-8", which is
      // 0.000000125, halfway between units 12 and 13.
      std::snprintf(text, sizeof text, "%.0f.5e-8", k);
      add_Neighbours(*Read_Number(text), 2);
    }
  }
  // Ties at coordinates and altitudes written with 9 decimals.
  std::uniform_int_distribution<long long> anyNine(0, 999'999'999);
  for (int i = 0; i < 20000; ++i) {
    char text[64];
    // The fixed 5 after eight padded digits makes the tie: whole part 47 and digits 12345678 give
    // "47.123456785". The remainder by 100'000'000 keeps the drawn number to eight digits.
    std::snprintf(text, sizeof text, "%d.%08lld5", static_cast<int>(random() % 180), anyNine(random) % 100'000'000);
    add_Neighbours(*Read_Number(text), 1);
  }
  both_Signs(from);

  // Whole numbers, small and large, and powers of two and ten.
  from = values.size();
  for (int i = 0; i <= 2000; ++i) values.push_back(i);
  std::uniform_int_distribution<long long> anyWhole(0, 1'000'000'000);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(anyWhole(random)));
  // Powers of two are exact doubles, and some are true ties: 2^-9 is 0.001953125, exactly halfway
  // between two values of 8 decimals.
  for (int e = -40; e <= 30; ++e) add_Neighbours(std::ldexp(1.0, e), 2);
  for (int e = -12; e <= 9; ++e) add_Neighbours(std::pow(10.0, e), 3);
  both_Signs(from);

  // Around 10^7, where the quick way hands over to the digits, and around half and one and
  // a half of the smallest written unit.
  from = values.size();
  // Doubles just above 10^7 lie about 1.9e-9 apart, so 2000 steps reach about 3.7e-6 to each side.
  // The loop below goes further down, to 2e-5 under 10^7, on the multiples of 1e-8 and on the ties
  // between them.
  add_Neighbours(1e7, 2000);
  for (int k = 0; k <= 2000; ++k) {
    add_Neighbours(1e7 - k * 1e-8, 1);
    add_Neighbours(1e7 - (k + 0.5) * 1e-8, 1);
  }
  for (const char* text :
       {"9999999.999999995", "9999999.999999985", "9999999.99999999", "9999999.000000005", "10000000.00000001",
        "10000000.000000005", "0.000000005", "0.000000015", "0.000000025", "0.00000001"})
    add_Neighbours(*Read_Number(text), 50);
  both_Signs(from);

  // Written as "0".
  for (const double v :
       {0.0, -0.0, 1e-300, -1e-300, 4.9e-324, std::numeric_limits<double>::quiet_NaN(), Infinity, -Infinity})
    values.push_back(v);
  // The last block names both signs itself where they matter, so it is not mirrored.
  return values;
}

const std::vector<double>& Hard_NumbersOnce() {
  // Built on the first call and kept until the program ends, so the two tests that walk through
  // the list do not pay for it twice.
  static const std::vector<double> values = Hard_Numbers();
  return values;
}

TEST(WriteNumber, QuickWayWritesWhatTheDigitsWrite) {
  const std::vector<double>& values = Hard_NumbersOnce();
  // Guards against a list that has shrunk unnoticed: the first random block alone gives 600000
  // values, 2 x 150000 with both signs.
  ASSERT_GT(values.size(), 500000u);
  int failures = 0;
  for (const double value : values) {
    char quick[NumberTextCapacity], digits[NumberTextCapacity];
    // The view takes its extent from what the writer returns, so the buffer needs no terminating
    // null.
    const std::string_view got(quick, Write_Number(value, quick));
    const std::string_view want(digits, Write_NumberByDigits(value, digits));
    if (got != want) {
      ADD_FAILURE() << "Write_Number(" << std::hexfloat << value << std::defaultfloat << " = " << std::setprecision(17)
                    << value << ") gives " << got << ", the digits give " << want;
      // Both checks in this loop share the counter, so a broad breakage ends after ten messages
      // instead of hundreds of thousands.
      if (++failures == 10) break;
    }
    if (Write_Number(value) != want) {
      ADD_FAILURE() << "the string form differs for " << std::hexfloat << value;
      if (++failures == 10) break;
    }
  }
}

TEST(WrittenNumber, IsWhatTheWrittenTextReadsBackAs) {
  int failures = 0;
  for (const double value : Hard_NumbersOnce()) {
    const std::string text = Write_Number(value);
    const std::optional<double> back = Read_Number(text);
    const double written = Written_Number(value);
    // The bits are compared because == would hide the sign of zero: -0.0 is written as "0", which
    // reads back as +0.0, so Written_Number must give +0.0 as well. A missing value is tested
    // first, before it is dereferenced.
    if (!back || std::bit_cast<std::uint64_t>(*back) != std::bit_cast<std::uint64_t>(written)) {
      ADD_FAILURE() << "Written_Number(" << std::hexfloat << value << ") = " << written << ", but \"" << text
                    << "\" reads back as " << back.value_or(-1);
      if (++failures == 10) break;
    }
  }
}

// ---- Reading times -----------------------------------------------------------------------

struct TimeReadCase {
  std::string Text;
  std::optional<double> Expected;  // serial days
};

class ReadSerialTime : public ::testing::TestWithParam<TimeReadCase> {};

TEST_P(ReadSerialTime, ReadsCalendarTimesAsUtcSerialDays) {
  const TimeReadCase& c = GetParam();
  const std::optional<double> got = Read_SerialTime(c.Text);
  ASSERT_EQ(got.has_value(), c.Expected.has_value()) << '"' << c.Text << '"';
  if (got) {
    // 1e-9 day is about 0.09 ms: wide enough for the rounding of doubles near the year 9999, which
    // lie about 4.7e-10 day apart, and narrow enough to notice a lost half second (5.8e-6 day).
    EXPECT_NEAR(*got, *c.Expected, 1e-9) << '"' << c.Text << '"';
  }
}

constexpr double Second = 1.0 / 86400;

// The offset is subtracted to get UTC: 01:00 at +02:00 is 23:00 on the day before, hence day
// 36525. A time without any offset counts as UTC. Before the epoch the fraction still counts
// forward from midnight: 06:00 on 1899-12-29 is -1 + 0.25 = -0.75.
INSTANTIATE_TEST_SUITE_P(
    Valid, ReadSerialTime,
    ::testing::Values(TimeReadCase{"1899-12-30T00:00:00Z", 0.0}, TimeReadCase{"1899-12-31T00:00:00Z", 1.0},
                      TimeReadCase{"1899-12-29T06:00:00Z", -0.75}, TimeReadCase{"1899-12-30T12:00:00Z", 0.5},
                      TimeReadCase{"1899-12-30T06:00:00Z", 0.25}, TimeReadCase{"1900-01-01T00:00:00Z", 2.0},
                      TimeReadCase{"1900-02-28T00:00:00Z", 60.0}, TimeReadCase{"1900-03-01T00:00:00Z", 61.0},
                      TimeReadCase{"2000-01-01T00:00:00Z", 36526.0}, TimeReadCase{"2000-02-29T00:00:00Z", 36585.0},
                      TimeReadCase{"2000-03-01T00:00:00Z", 36586.0}, TimeReadCase{"2004-02-29T00:00:00Z", 38046.0},
                      TimeReadCase{"2021-06-15T08:30:15Z", 44362.0 + (8 * 3600 + 30 * 60 + 15) * Second},
                      TimeReadCase{"0100-01-01T00:00:00Z", -657434.0},
                      TimeReadCase{"9999-12-31T23:59:59Z", 2958465.0 + 86399 * Second},
                      TimeReadCase{" \t2000-01-01T00:00:00Z \t", 36526.0}, TimeReadCase{"2000-01-01 00:00:00", 36526.0},
                      TimeReadCase{"2000-01-01T00:00:00.5Z", 36526.0 + 0.5 * Second},
                      TimeReadCase{"2000-01-01T00:00:00.000Z", 36526.0},
                      TimeReadCase{"2018-12-01T19:44:26+00:00", 43435.0 + (19 * 3600 + 44 * 60 + 26) * Second},
                      // 20:14:28 four hours behind UTC is 00:14:28 UTC on the next day.
                      TimeReadCase{"2022-12-04T20:14:28.000-04:00", 44900.0 + (14 * 60 + 28) * Second},
                      TimeReadCase{"2000-01-01T01:00:00+02:00", 36525.0 + 23 * 3600 * Second},
                      TimeReadCase{"2000-01-01T05:30:00+05:30", 36526.0}));

// The limits of the year are applied after the change to UTC, so a local time within the years 100
// to 9999 can still be refused. The fields must be complete, a decimal point needs digits after
// it, and T and Z must be capitals.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ReadSerialTime,
    ::testing::Values(
        TimeReadCase{"1900-02-29T00:00:00Z", std::nullopt},  // 1900 is no leap year
        TimeReadCase{"2001-02-29T00:00:00Z", std::nullopt}, TimeReadCase{"2100-02-29T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-02-30T00:00:00Z", std::nullopt}, TimeReadCase{"2000-04-31T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-13-01T00:00:00Z", std::nullopt}, TimeReadCase{"2000-00-10T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-00T00:00:00Z", std::nullopt}, TimeReadCase{"2000-01-01T24:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T23:60:00Z", std::nullopt}, TimeReadCase{"2000-01-01T23:59:60Z", std::nullopt},
        TimeReadCase{"2000-01-01t00:00:00Z", std::nullopt}, TimeReadCase{"2000-01-01T00:00:00z", std::nullopt},
        TimeReadCase{"0099-12-31T23:59:59Z", std::nullopt}, TimeReadCase{"10000-01-01T00:00:00Z", std::nullopt},
        TimeReadCase{"0100-01-01T00:30:00+01:00", std::nullopt},  // UTC falls in the year 99
        TimeReadCase{"9999-12-31T23:30:00-01:00", std::nullopt},  // UTC falls in the year 10000
        TimeReadCase{"", std::nullopt}, TimeReadCase{" \t ", std::nullopt},
        TimeReadCase{"May 20 2008, 16:58:11", std::nullopt}, TimeReadCase{"2000-01-01", std::nullopt},
        TimeReadCase{"2000-01-01T00:00Z", std::nullopt}, TimeReadCase{"2000-01-01T00:00:00.Z", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00+25:00", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00+01:60", std::nullopt}, TimeReadCase{"2000-01-01T00:00:00Zjunk", std::nullopt},
        TimeReadCase{"2000/01/01T00:00:00Z", std::nullopt}));

// ---- Writing times -----------------------------------------------------------------------

struct TimeWriteCase {
  const char* What;
  double Serial;
  // Empty where the time cannot be written, either because it is not finite or because its rounded
  // second lies outside the years 100 to 9999.
  std::optional<std::string> Expected;
};

class WriteSerialTime : public ::testing::TestWithParam<TimeWriteCase> {};

TEST_P(WriteSerialTime, WritesTheNearestSecond) {
  const TimeWriteCase& c = GetParam();
  // Comparing the optionals themselves covers refusal too, as an empty one equals only another
  // empty one.
  EXPECT_EQ(Write_SerialTime(c.Serial), c.Expected) << c.What;
}

// Cases that use this depend on Read_SerialTime as well as on the writer.
double Serial(const char* Text) {
  const std::optional<double> value = Read_SerialTime(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

// Half seconds go up, unlike the ties of numbers: 337.5 s becomes 338 s, or 00:05:38. 0x1.fffffp-1
// is 1 - 2^-21, about 0.04 s before midnight, so the second rounds to 86400 and has to carry into
// the next day. On the last day of 9999 the same carry leaves the writable range, so nothing is
// written.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSerialTime,
    ::testing::Values(
        TimeWriteCase{"serial 0", 0.0, "1899-12-30T00:00:00Z"}, TimeWriteCase{"one day", 1.0, "1899-12-31T00:00:00Z"},
        TimeWriteCase{"before the epoch", -0.75, "1899-12-29T06:00:00Z"},
        TimeWriteCase{"1900-02-28 is followed by 1900-03-01", 60.0, "1900-02-28T00:00:00Z"},
        TimeWriteCase{"1900-03-01", 61.0, "1900-03-01T00:00:00Z"},
        TimeWriteCase{"leap day 2000", 36585.0, "2000-02-29T00:00:00Z"},
        TimeWriteCase{"first writable second", -657434.0, "0100-01-01T00:00:00Z"},
        TimeWriteCase{"last writable second", 2958465.0 + 86399 * Second, "9999-12-31T23:59:59Z"},
        // 2^-8 day is exactly 337.5 s, 2^-9 day exactly 168.75 s.
        TimeWriteCase{"exact half second rounds up", 1.0 + 0x1p-8, "1899-12-31T00:05:38Z"},
        TimeWriteCase{"three quarters round up", 1.0 + 0x1p-9, "1899-12-31T00:02:49Z"},
        TimeWriteCase{"a quarter rounds down", 1.0 + 0x1p-9 + 0x1p-10, "1899-12-31T00:04:13Z"},
        TimeWriteCase{"half second before midnight rounds into the next day", 36526.0 + 0x1.fffffp-1,
                      "2000-01-02T00:00:00Z"},
        // The second of the day is rounded from (serial - floor(serial)) x 86400, which is
        // exact: this serial lies just below 00:00:03.5 although serial x 86400 rounds to
        // exactly ...03.5.
        TimeWriteCase{"rounded from the time of day, not from serial x 86400",
                      Serial("2021-06-15T00:00:00Z") + 3.5 / 86400.0, "2021-06-15T00:00:03Z"},
        TimeWriteCase{"offset written back as UTC", Serial("2022-12-04T20:14:28.000-04:00"), "2022-12-05T00:14:28Z"},
        TimeWriteCase{"before the year 100", -657434.0 - Second, std::nullopt},
        TimeWriteCase{"rounds into the year 10000", 2958465.0 + 0x1.fffffp-1, std::nullopt},
        TimeWriteCase{"the year 10000", 2958466.0, std::nullopt},
        TimeWriteCase{"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        TimeWriteCase{"infinity", Infinity, std::nullopt}, TimeWriteCase{"minus infinity", -Infinity, std::nullopt}));

TEST(WriteSerialTime, NaiveRoundingWouldBeASecondOffForThatCase) {
  // Guards the case above: if this stops holding, that case no longer tells the two rules apart.
  const double serial = Serial("2021-06-15T00:00:00Z") + 3.5 / 86400.0;
  const double whole = std::floor(serial);
  // serial x 86400 is about 3.8e9, where doubles lie 2^-21 apart, so the product can round up onto
  // ...03.5; adding 0.5 then gives second 4. Taking off the whole days first keeps the small
  // difference, and the result stays at second 3.
  EXPECT_EQ(std::floor(serial * 86400 + 0.5) - whole * 86400, 4.0);
  EXPECT_LT((serial - whole) * 86400, 3.5);
}

TEST(SerialTime, EveryWholeSecondReadsAndWritesBackUnchanged) {
  // Times across the whole writable range, plus every second of one day.
  using namespace std::chrono;
  std::mt19937_64 random(2024);
  std::uniform_int_distribution<long long> anyDay((sys_days{year{100} / 1 / 1}).time_since_epoch().count(),
                                                  (sys_days{year{9999} / 12 / 31}).time_since_epoch().count());
  std::uniform_int_distribution<int> anySecond(0, 86399);
  // Day counts from 1970-01-01 as sys_days does, not from the serial epoch. A failing ASSERT_
  // leaves only this lambda, so the loops below go on with the next time.
  const auto check = [](long long Day, int SecondOfDay) {
    const year_month_day date{sys_days{days{Day}}};
    char text[32];
    // Years are padded to four digits, so the year 100 gives "0100". Second 30615 splits into
    // 30615 / 3600 = 8, 510 % 60 = 30 and 30615 % 60 = 15, that is 08:30:15.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), SecondOfDay / 3600,
                  SecondOfDay / 60 % 60, SecondOfDay % 60);
    const std::optional<double> serial = Read_SerialTime(text);
    ASSERT_TRUE(serial.has_value()) << text;
    EXPECT_EQ(Write_SerialTime(*serial), std::string(text));
  };
  for (int i = 0; i < 20000; ++i) check(anyDay(random), anySecond(random));
  const long long day = (sys_days{year{2021} / 6 / 15}).time_since_epoch().count();
  for (int s = 0; s < 86400; ++s) check(day, s);
}

// Serial times that put Written_SerialTime to the test: random times across the writable
// years and a little beyond, exact halves of a second and their neighbours, times just
// before and after midnight, the edges of the years 100 and 9999, and times that cannot be
// written at all.
std::vector<double> Hard_SerialTimes() {
  using namespace std::chrono;
  constexpr sys_days epoch = sys_days{year{1899} / 12 / 30};
  const double firstDay = static_cast<double>((sys_days{year{100} / 1 / 1} - epoch).count());
  // The first day that can no longer be written, serial 2958466. Times from half a second before
  // it already round into the year 10000.
  const double endDay = static_cast<double>((sys_days{year{10000} / 1 / 1} - epoch).count());
  std::vector<double> values;
  const auto add_Neighbours = [&values](double Value, int Steps) { Add_Neighbours(values, Value, Steps); };
  std::mt19937_64 random(1899);
  // Three days beyond each edge, so that unwritable times are drawn too.
  std::uniform_real_distribution<double> anyTime(firstDay - 3, endDay + 3);
  for (int i = 0; i < 200000; ++i) values.push_back(anyTime(random));
  // The distribution includes both its ends, hence the - 1 to stay on writable days.
  std::uniform_int_distribution<long long> anyDay(static_cast<long long>(firstDay), static_cast<long long>(endDay) - 1);
  std::uniform_int_distribution<int> anySecond(0, 86399);
  for (int i = 0; i < 50000; ++i) {
    const double day = static_cast<double>(anyDay(random));
    const int second = anySecond(random);
    add_Neighbours(day + (second + 0.5) / 86400, 2);
    add_Neighbours(day + second / 86400.0, 1);
    // Near midnight, on both sides.
    add_Neighbours(day + 86399.5 / 86400, 2);
    // Midnight itself and two doubles on either side: the ones below belong to the old day but
    // must round into the new one.
    add_Neighbours(day + 1, 2);
  }
  // Every half second of one day, on a day of the present and one before the epoch.
  for (const double day : {44362.0, -1000.0, 0.0}) {
    // Even values of half are whole seconds, odd ones fall halfway between two. The negative day
    // shows whether the day is found by rounding down and not toward zero.
    for (int half = 0; half < 2 * 86400; ++half) add_Neighbours(day + half / (2.0 * 86400), 1);
  }
  // The edges of the writable years.
  for (const double edge : {firstDay, firstDay - 0.5 / 86400, firstDay + 0.5 / 86400, endDay, endDay - 0.5 / 86400,
                            endDay - 1.0 / 86400, endDay - 1.5 / 86400})
    add_Neighbours(edge, 20);
  // 1e300 is finite but fits no integer type, so converting it to a day number before checking the
  // range would be undefined.
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), Infinity, -Infinity, 1e300, -1e300})
    values.push_back(v);
  return values;
}

TEST(WrittenSerialTime, IsWhatTheWrittenTextReadsBackAs) {
  const std::vector<double> values = Hard_SerialTimes();
  int failures = 0;
  std::size_t writable = 0;
  for (const double serial : values) {
    const std::optional<double> written = Written_SerialTime(serial);
    const std::optional<std::string> text = Write_SerialTime(serial);
    char out[SerialTimeTextSize];
    const bool wrote = Write_SerialTime(serial, out);
    std::string why;
    // All three functions must agree on whether a time can be written before their results are
    // compared.
    if (written.has_value() != text.has_value() || wrote != text.has_value()) {
      why = "one can be written, the other not";
    } else if (text) {
      ++writable;
      const std::optional<double> back = Read_SerialTime(*text);
      // The whole buffer is taken as the text, without looking for a terminating null.
      if (std::string_view(out, SerialTimeTextSize) != *text)
        why = "the two ways of writing differ";
      else if (!back)
        why = "the text does not read back";
      else if (std::bit_cast<std::uint64_t>(*back) != std::bit_cast<std::uint64_t>(*written))
        why = "it reads back as " + std::to_string(*back) + ", Written_SerialTime gives " + std::to_string(*written);
    }
    if (!why.empty()) {
      ADD_FAILURE() << std::setprecision(17) << "serial " << serial << " (" << text.value_or("not written")
                    << "): " << why;
      if (++failures == 10) break;
    }
  }
  // Both kinds of value were tried.
  EXPECT_GT(writable, values.size() / 2);
  // Without these two bounds the test would also pass if every time were refused, or if the list
  // held no unwritable time at all.
  EXPECT_LT(writable, values.size());
}

}  // namespace
}  // namespace korvelin
