// How a course writes numbers and times, in both directions: decimal numbers with "." and
// times as "yyyy-mm-ddThh:mm:ssZ", held in memory as serial times (days since
// 1899-12-30 00:00, the fraction being the time of day; 0 stands for a missing time).
// Nothing here depends on the user's locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvelin {

// Reads a decimal number with "." as separator; blanks and tabs around it are allowed.
// nullopt for empty text, trailing garbage, NaN, infinity, or a value out of double range.
[[nodiscard]] std::optional<double> Read_Number(std::string_view Text) noexcept;

// Writes Value rounded to 8 decimal places (ties to even, judged on the value's shortest
// round-trip decimal form), with at most 15 significant digits (ties to even), in plain
// decimal form: no exponent, no trailing zeros, no grouping, "-0" written as "0".
// Non-finite values are written as "0"; magnitudes above 1.79769313486231e308 (the largest
// 15-digit number within the double range) are written as that number, so they read back.
[[nodiscard]] std::string Write_Number(double Value);

// Room enough for any text of Write_Number: a sign and 309 integer digits at most.
inline constexpr std::size_t NumberTextCapacity = 320;

// Writes the same text as Write_Number(Value) into Out, which must have room for
// NumberTextCapacity characters, and returns its length. Nothing is allocated.
[[nodiscard]] std::size_t Write_Number(double Value, char* Out) noexcept;

// The same text as Write_Number, always by way of the value's shortest decimal form (which
// Write_Number skips for most values): the reference its quick way is checked against.
[[nodiscard]] std::size_t Write_NumberByDigits(double Value, char* Out) noexcept;

// The number Read_Number gives for the text of Write_Number(Value): the value as a course
// holds it once written. Computed without writing the text for all but rare values.
[[nodiscard]] double Written_Number(double Value) noexcept;

// Reads a course time: trimmed of blanks and tabs, every capital "T" becomes a blank and
// every capital "Z" is removed, then "yyyy-mm-dd hh:mm:ss" is read with optional fractional
// seconds and an optional offset "+hh:mm" / "-hh:mm", which is applied so that the result is
// UTC. The calendar is checked (years 100-9999, real days, hour 0-23, minute and second
// 0-59). nullopt for anything else.
[[nodiscard]] std::optional<double> Read_SerialTime(std::string_view Text) noexcept;

// Writes a serial time as "yyyy-mm-ddThh:mm:ssZ", rounded to the nearest second (a half
// second rounds up). nullopt when the time falls outside the years 100-9999 or is not finite.
[[nodiscard]] std::optional<std::string> Write_SerialTime(double Serial);

// The serial time Read_SerialTime gives for the text of Write_SerialTime(Serial) (the time
// rounded to its second); nullopt where Write_SerialTime gives nullopt.
[[nodiscard]] std::optional<double> Written_SerialTime(double Serial) noexcept;

// Length of every text of Write_SerialTime.
inline constexpr std::size_t SerialTimeTextSize = 20;

// Writes the same text as Write_SerialTime(Serial) into Out (SerialTimeTextSize characters,
// no terminating NUL) and returns true; returns false, leaving Out untouched, where
// Write_SerialTime gives nullopt. Nothing is allocated.
[[nodiscard]] bool Write_SerialTime(double Serial, char* Out) noexcept;

}  // namespace korvelin
