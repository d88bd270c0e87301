#include "course/Values.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace korvelin {
namespace {

// ---- Reading numbers ---------------------------------------------------------------------

struct NumberReadCase {
  std::string Text;
  std::optional<double> Expected;
};

class ReadNumber : public ::testing::TestWithParam<NumberReadCase> {};

TEST_P(ReadNumber, ReadsDotDecimalsAndRejectsAnythingElse) {
  const NumberReadCase& c = GetParam();
  const std::optional<double> got = Read_Number(c.Text);
  ASSERT_EQ(got.has_value(), c.Expected.has_value()) << '"' << c.Text << '"';
  if (got) {
    EXPECT_EQ(*got, *c.Expected) << '"' << c.Text << '"';
  }
}

const double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    ::testing::Values(
        NumberReadCase{"512", 512.0}, NumberReadCase{"0.5", 0.5},
        NumberReadCase{"-3.25", -3.25}, NumberReadCase{"+7", 7.0},
        NumberReadCase{".5", 0.5}, NumberReadCase{"47.123456789012", 47.123456789012},
        NumberReadCase{"-0", -0.0}, NumberReadCase{"1.5e2", 150.0},
        NumberReadCase{" \t 812.5 \t", 812.5},
        // failures
        NumberReadCase{"", std::nullopt}, NumberReadCase{"  \t ", std::nullopt},
        NumberReadCase{"12,5", std::nullopt}, NumberReadCase{"12.5m", std::nullopt},
        NumberReadCase{"12.5 m", std::nullopt}, NumberReadCase{"1 2", std::nullopt},
        NumberReadCase{"nan", std::nullopt}, NumberReadCase{"NaN", std::nullopt},
        NumberReadCase{"inf", std::nullopt}, NumberReadCase{"-inf", std::nullopt},
        NumberReadCase{"Infinity", std::nullopt}, NumberReadCase{"1e999", std::nullopt},
        NumberReadCase{"+-1", std::nullopt}, NumberReadCase{"++1", std::nullopt},
        NumberReadCase{"--1", std::nullopt}, NumberReadCase{"+", std::nullopt},
        NumberReadCase{".", std::nullopt}, NumberReadCase{"0x10", std::nullopt},
        NumberReadCase{"1\n", std::nullopt}, NumberReadCase{"\xC2\xA0" "1", std::nullopt}));

// ---- Writing numbers ---------------------------------------------------------------------

struct NumberWriteCase {
  const char* What;
  double Value;
  std::string Expected;
};

// Values given as text are read first, so that the case is about the double nearest that
// text, exactly as it arrives from a course file.
double From(const char* Text) {
  const std::optional<double> value = Read_Number(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

class WriteNumber : public ::testing::TestWithParam<NumberWriteCase> {};

TEST_P(WriteNumber, RoundsToEightDecimalsAndWritesPlainDecimal) {
  const NumberWriteCase& c = GetParam();
  EXPECT_EQ(Write_Number(c.Value), c.Expected) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNumber,
    ::testing::Values(
        NumberWriteCase{"whole number", 512, "512"}, NumberWriteCase{"half", 0.5, "0.5"},
        NumberWriteCase{"negative", -3.25, "-3.25"}, NumberWriteCase{"zero", 0, "0"},
        NumberWriteCase{"negative zero", -0.0, "0"},
        NumberWriteCase{"negative that rounds to zero", -0.000000001, "0"},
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
        NumberWriteCase{"below 10^7 keeps 8 decimals", From("1234567.12345678"),
                        "1234567.12345678"},
        NumberWriteCase{"from 10^7 on, 15 significant digits", From("12345678.123456789"),
                        "12345678.1234568"},
        NumberWriteCase{"15 significant digits, tie to even below", From("12345678.12345665"),
                        "12345678.1234566"},
        NumberWriteCase{"15 significant digits, tie to even above", From("12345678.12345675"),
                        "12345678.1234568"},
        NumberWriteCase{"large whole number padded with zeros", From("123456789012345678"),
                        "123456789012346000"},
        NumberWriteCase{"huge value, no exponent", 1e21, "1000000000000000000000"},
        NumberWriteCase{"negative large value", From("-98765432.123456789"),
                        "-98765432.1234568"}));

TEST(WriteNumber, WrittenTextReadsBackAsTheRoundedValue) {
  // Plain numbers of the size courses hold: writing and reading back is stable.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> any(-20000, 20000);
  for (int i = 0; i < 20000; ++i) {
    const double value = any(random);
    const std::string text = Write_Number(value);
    ASSERT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    const std::optional<double> back = Read_Number(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_LE(std::fabs(*back - value), 0.5e-8 + 1e-11) << text;
    EXPECT_EQ(Write_Number(*back), text) << "writing is not stable for " << text;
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
    EXPECT_NEAR(*got, *c.Expected, 1e-9) << '"' << c.Text << '"';
  }
}

constexpr double Second = 1.0 / 86400;

INSTANTIATE_TEST_SUITE_P(
    Valid, ReadSerialTime,
    ::testing::Values(
        TimeReadCase{"1899-12-30T00:00:00Z", 0.0}, TimeReadCase{"1899-12-31T00:00:00Z", 1.0},
        TimeReadCase{"1899-12-29T06:00:00Z", -0.75},
        TimeReadCase{"1899-12-30T12:00:00Z", 0.5}, TimeReadCase{"1899-12-30T06:00:00Z", 0.25},
        TimeReadCase{"1900-01-01T00:00:00Z", 2.0}, TimeReadCase{"1900-02-28T00:00:00Z", 60.0},
        TimeReadCase{"1900-03-01T00:00:00Z", 61.0}, TimeReadCase{"2000-01-01T00:00:00Z", 36526.0},
        TimeReadCase{"2000-02-29T00:00:00Z", 36585.0}, TimeReadCase{"2000-03-01T00:00:00Z", 36586.0},
        TimeReadCase{"2004-02-29T00:00:00Z", 38046.0},
        TimeReadCase{"2021-06-15T08:30:15Z", 44362.0 + (8 * 3600 + 30 * 60 + 15) * Second},
        TimeReadCase{"0100-01-01T00:00:00Z", -657434.0},
        TimeReadCase{"9999-12-31T23:59:59Z", 2958465.0 + 86399 * Second},
        TimeReadCase{" \t2000-01-01T00:00:00Z \t", 36526.0},
        TimeReadCase{"2000-01-01 00:00:00", 36526.0},
        TimeReadCase{"2000-01-01T00:00:00.5Z", 36526.0 + 0.5 * Second},
        TimeReadCase{"2000-01-01T00:00:00.000Z", 36526.0},
        TimeReadCase{"2018-12-01T19:44:26+00:00", 43435.0 + (19 * 3600 + 44 * 60 + 26) * Second},
        // 20:14:28 four hours behind UTC is 00:14:28 UTC on the next day.
        TimeReadCase{"2022-12-04T20:14:28.000-04:00", 44900.0 + (14 * 60 + 28) * Second},
        TimeReadCase{"2000-01-01T01:00:00+02:00", 36525.0 + 23 * 3600 * Second},
        TimeReadCase{"2000-01-01T05:30:00+05:30", 36526.0}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, ReadSerialTime,
    ::testing::Values(
        TimeReadCase{"1900-02-29T00:00:00Z", std::nullopt},  // 1900 is no leap year
        TimeReadCase{"2001-02-29T00:00:00Z", std::nullopt},
        TimeReadCase{"2100-02-29T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-02-30T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-04-31T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-13-01T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-00-10T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-00T00:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T24:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T23:60:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T23:59:60Z", std::nullopt},
        TimeReadCase{"2000-01-01t00:00:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00z", std::nullopt},
        TimeReadCase{"0099-12-31T23:59:59Z", std::nullopt},
        TimeReadCase{"10000-01-01T00:00:00Z", std::nullopt},
        TimeReadCase{"0100-01-01T00:30:00+01:00", std::nullopt},  // UTC falls in the year 99
        TimeReadCase{"9999-12-31T23:30:00-01:00", std::nullopt},  // UTC falls in the year 10000
        TimeReadCase{"", std::nullopt}, TimeReadCase{" \t ", std::nullopt},
        TimeReadCase{"May 20 2008, 16:58:11", std::nullopt},
        TimeReadCase{"2000-01-01", std::nullopt},
        TimeReadCase{"2000-01-01T00:00Z", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00.Z", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00+25:00", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00+01:60", std::nullopt},
        TimeReadCase{"2000-01-01T00:00:00Zjunk", std::nullopt},
        TimeReadCase{"2000/01/01T00:00:00Z", std::nullopt}));

// ---- Writing times -----------------------------------------------------------------------

struct TimeWriteCase {
  const char* What;
  double Serial;
  std::optional<std::string> Expected;
};

class WriteSerialTime : public ::testing::TestWithParam<TimeWriteCase> {};

TEST_P(WriteSerialTime, WritesTheNearestSecond) {
  const TimeWriteCase& c = GetParam();
  EXPECT_EQ(Write_SerialTime(c.Serial), c.Expected) << c.What;
}

double Serial(const char* Text) {
  const std::optional<double> value = Read_SerialTime(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSerialTime,
    ::testing::Values(
        TimeWriteCase{"serial 0", 0.0, "1899-12-30T00:00:00Z"},
        TimeWriteCase{"one day", 1.0, "1899-12-31T00:00:00Z"},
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
        TimeWriteCase{"half second before midnight rounds into the next day",
                      36526.0 + 0x1.fffffp-1, "2000-01-02T00:00:00Z"},
        // The second of the day is rounded from (serial - floor(serial)) x 86400, which is
        // exact: this serial lies just below 00:00:03.5 although serial x 86400 rounds to
        // exactly ...03.5.
        TimeWriteCase{"rounded from the time of day, not from serial x 86400",
                      Serial("2021-06-15T00:00:00Z") + 3.5 / 86400.0, "2021-06-15T00:00:03Z"},
        TimeWriteCase{"offset written back as UTC", Serial("2022-12-04T20:14:28.000-04:00"),
                      "2022-12-05T00:14:28Z"},
        TimeWriteCase{"before the year 100", -657434.0 - Second, std::nullopt},
        TimeWriteCase{"rounds into the year 10000", 2958465.0 + 0x1.fffffp-1, std::nullopt},
        TimeWriteCase{"the year 10000", 2958466.0, std::nullopt},
        TimeWriteCase{"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        TimeWriteCase{"infinity", Infinity, std::nullopt},
        TimeWriteCase{"minus infinity", -Infinity, std::nullopt}));

TEST(WriteSerialTime, NaiveRoundingWouldBeASecondOffForThatCase) {
  // Guards the case above: if this stops holding, that case no longer tells the two rules apart.
  const double serial = Serial("2021-06-15T00:00:00Z") + 3.5 / 86400.0;
  const double whole = std::floor(serial);
  EXPECT_EQ(std::floor(serial * 86400 + 0.5) - whole * 86400, 4.0);
  EXPECT_LT((serial - whole) * 86400, 3.5);
}

TEST(SerialTime, EveryWholeSecondReadsAndWritesBackUnchanged) {
  // Times across the whole writable range, plus every second of one day.
  using namespace std::chrono;
  std::mt19937_64 random(2024);
  std::uniform_int_distribution<long long> anyDay(
      (sys_days{year{100} / 1 / 1}).time_since_epoch().count(),
      (sys_days{year{9999} / 12 / 31}).time_since_epoch().count());
  std::uniform_int_distribution<int> anySecond(0, 86399);
  const auto check = [](long long Day, int SecondOfDay) {
    const year_month_day date{sys_days{days{Day}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  SecondOfDay / 3600, SecondOfDay / 60 % 60, SecondOfDay % 60);
    const std::optional<double> serial = Read_SerialTime(text);
    ASSERT_TRUE(serial.has_value()) << text;
    EXPECT_EQ(Write_SerialTime(*serial), std::string(text));
  };
  for (int i = 0; i < 20000; ++i) check(anyDay(random), anySecond(random));
  const long long day = (sys_days{year{2021} / 6 / 15}).time_since_epoch().count();
  for (int s = 0; s < 86400; ++s) check(day, s);
}

}  // namespace
}  // namespace korvelin
