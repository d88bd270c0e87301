// Fuzz target for the line operations: tag search, reading and rewriting a value between two
// tags, what a line means inside a track point block, and numbers and times in both
// directions (the quick ways of writing them included). The input is split at 0x1F bytes into a
// line, an opening tag, a closing tag and a value (missing parts fall back to the time
// tags); its first 16 bytes also serve as two doubles. Each operation is checked against
// a plain model of its contract.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace korvelin;

std::string Lower(std::string_view Text) {
  std::string out(Text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The straightforward search that Find_NoCase must agree with.
std::size_t Find_Model(std::string_view Haystack, std::string_view Needle, std::size_t From) {
  if (From > Haystack.size()) return std::string_view::npos;
  return Lower(Haystack).find(Lower(Needle), From);
}

void Check_Search(std::string_view Line, std::string_view Needle, std::size_t From) {
  const std::size_t got = Find_NoCase(Line, Needle, From);
  const std::size_t want = Find_Model(Line, Needle, From);
  KORVELIN_FUZZ_CHECK(got == want);
  KORVELIN_FUZZ_CHECK(Contains_NoCase(Line, Needle) == (Find_Model(Line, Needle, 0) != std::string_view::npos));
}

void Check_Tags(std::string_view Line, std::string_view Open, std::string_view Close, std::string_view Value) {
  const std::size_t close = Find_Model(Line, Close, 0);
  const std::size_t open = Find_Model(Line, Open, 0);
  const bool found = close != std::string_view::npos && open != std::string_view::npos && open + Open.size() <= close;
  const std::string_view got = Get_TagValue(Line, Open, Close);
  const std::string set = Set_TagValue(Line, Value, Open, Close);
  if (!found) {
    KORVELIN_FUZZ_CHECK(got.empty());
    KORVELIN_FUZZ_CHECK(set.empty());
    return;
  }
  const std::size_t begin = open + Open.size();
  // The value is a view into the line, between the tags.
  KORVELIN_FUZZ_CHECK(got == Line.substr(begin, close - begin));
  KORVELIN_FUZZ_CHECK(got.empty() ||
                      (got.data() >= Line.data() && got.data() + got.size() <= Line.data() + Line.size()));
  // Everything around the value is kept byte for byte.
  std::string want(Line.substr(0, begin));
  want.append(Value).append(Line.substr(close));
  KORVELIN_FUZZ_CHECK(set == want);
  // Reading back gives the value unless the value itself moved the first closing tag.
  if (Find_Model(set, Close, 0) == begin + Value.size()) KORVELIN_FUZZ_CHECK(Get_TagValue(set, Open, Close) == Value);
}

// Scan_BlockLine against its plain reading: the first field, in the order Time, Latitude,
// Longitude, Altitude, Distance, whose two tags both stand on the line, with its text as
// Get_TagValue gives it, and the block tags by plain search.
void Check_ScanBlockLine(std::string_view Line) {
  const BlockLine got = Scan_BlockLine(Line);
  BlockField field = BlockField::None;
  std::string_view text;
  for (const BlockField f :
       {BlockField::Time, BlockField::Latitude, BlockField::Longitude, BlockField::Altitude, BlockField::Distance}) {
    if (Find_Model(Line, Open_Tag(f), 0) != std::string_view::npos &&
        Find_Model(Line, Close_Tag(f), 0) != std::string_view::npos) {
      field = f;
      text = Get_TagValue(Line, Open_Tag(f), Close_Tag(f));
      break;
    }
  }
  KORVELIN_FUZZ_CHECK(got.Field == field);
  KORVELIN_FUZZ_CHECK(got.Text == text);
  KORVELIN_FUZZ_CHECK(got.Text.empty() || (got.Text.data() >= Line.data() &&
                                           got.Text.data() + got.Text.size() <= Line.data() + Line.size()));
  KORVELIN_FUZZ_CHECK(got.OpensTrackPoint == (Find_Model(Line, "<Trackpoint>", 0) != std::string_view::npos));
  KORVELIN_FUZZ_CHECK(got.ClosesTrackPoint == (Find_Model(Line, "</Trackpoint>", 0) != std::string_view::npos));
  KORVELIN_FUZZ_CHECK(got.ClosesPosition == (Find_Model(Line, "</Position>", 0) != std::string_view::npos));
}

std::uint64_t Bits(double Value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &Value, sizeof bits);
  return bits;
}

std::string_view Trim(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

void Check_ReadNumber(std::string_view Text) {
  const std::optional<double> value = Read_Number(Text);
  if (!value) return;
  KORVELIN_FUZZ_CHECK(std::isfinite(*value));
  // strtod reads the same decimal text to the same double.
  const std::string trimmed(Trim(Text));
  KORVELIN_FUZZ_CHECK(trimmed.find_first_of("xXnNiI") == std::string::npos);
  char* end = nullptr;
  const double model = std::strtod(trimmed.c_str(), &end);
  KORVELIN_FUZZ_CHECK(end == trimmed.c_str() + trimmed.size());
  KORVELIN_FUZZ_CHECK(model == *value);
}

void Check_WriteNumber(double Value) {
  const std::string text = Write_Number(Value);
  KORVELIN_FUZZ_CHECK(!text.empty());
  // The quick way writes what the way by the shortest decimal form writes, and Written_Number
  // is what the text reads back as.
  char byDigits[NumberTextCapacity];
  KORVELIN_FUZZ_CHECK(text == std::string_view(byDigits, Write_NumberByDigits(Value, byDigits)));
  KORVELIN_FUZZ_CHECK(Bits(Written_Number(Value)) == Bits(Read_Number(text).value_or(-1)));
  if (!std::isfinite(Value)) {
    KORVELIN_FUZZ_CHECK(text == "0");
    return;
  }
  // Plain decimal form: optional minus, digits, optional point and digits, no trailing zero
  // after a point, no "-0", at most 8 decimals and at most 15 significant digits.
  std::string_view body = text;
  if (body.front() == '-') {
    body.remove_prefix(1);
    KORVELIN_FUZZ_CHECK(body != "0");
  }
  KORVELIN_FUZZ_CHECK(!body.empty() && body.front() != '.');
  const std::size_t point = body.find('.');
  for (std::size_t i = 0; i < body.size(); ++i) KORVELIN_FUZZ_CHECK(i == point || (body[i] >= '0' && body[i] <= '9'));
  if (point != std::string_view::npos) {
    KORVELIN_FUZZ_CHECK(point + 1 < body.size() && body.size() - point - 1 <= 8);
    KORVELIN_FUZZ_CHECK(body.back() != '0');
  }
  const std::string_view whole = body.substr(0, point);
  KORVELIN_FUZZ_CHECK(whole.size() == 1 || whole.front() != '0');
  std::string digits;
  for (char c : body)
    if (c != '.') digits.push_back(c);
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant != std::string::npos) {
    const std::size_t lastSignificant =
        point == std::string_view::npos ? digits.find_last_not_of('0') : digits.size() - 1;
    KORVELIN_FUZZ_CHECK(lastSignificant - firstSignificant + 1 <= 15);
  }
  // It reads back close to the value: within half a unit of the 8th decimal plus the cut
  // to 15 significant digits.
  const std::optional<double> back = Read_Number(text);
  KORVELIN_FUZZ_CHECK(back.has_value());
  const double tolerance = 0.5e-8 * (1 + 1e-6) + std::fabs(Value) * 1e-14;
  KORVELIN_FUZZ_CHECK(std::fabs(*back - Value) <= tolerance);
  // And writing what was read gives the same text again.
  KORVELIN_FUZZ_CHECK(Write_Number(*back) == text);
}

using std::chrono::sys_days;
constexpr sys_days Epoch = sys_days{std::chrono::year{1899} / 12 / 30};
const double FirstDay = static_cast<double>((sys_days{std::chrono::year{100} / 1 / 1} - Epoch).count());
const double EndDay = static_cast<double>((sys_days{std::chrono::year{10000} / 1 / 1} - Epoch).count());

bool Is_CanonicalTime(std::string_view Text) {
  constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:ddZ";
  if (Text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (pattern[i] == 'd' ? !(Text[i] >= '0' && Text[i] <= '9') : Text[i] != pattern[i]) return false;
  }
  return true;
}

void Check_WriteTime(double Serial) {
  const std::optional<std::string> text = Write_SerialTime(Serial);
  // Written_SerialTime is what the text reads back as, and nothing where there is no text.
  const std::optional<double> written = Written_SerialTime(Serial);
  KORVELIN_FUZZ_CHECK(written.has_value() == text.has_value());
  if (text) KORVELIN_FUZZ_CHECK(Bits(*written) == Bits(Read_SerialTime(*text).value_or(-1)));
  // Whole seconds within 0100-01-01 .. 9999-12-31 23:59:59 can always be written.
  if (std::isfinite(Serial) && Serial >= FirstDay && Serial < EndDay - 1.0 / 86400)
    KORVELIN_FUZZ_CHECK(text.has_value());
  if (!std::isfinite(Serial) || Serial < FirstDay || Serial >= EndDay) KORVELIN_FUZZ_CHECK(!text.has_value());
  if (!text) return;
  KORVELIN_FUZZ_CHECK(Is_CanonicalTime(*text));
  const std::optional<double> back = Read_SerialTime(*text);
  KORVELIN_FUZZ_CHECK(back.has_value());
  // Rounded to the nearest second; the double's own precision near day 2958465 adds a little.
  KORVELIN_FUZZ_CHECK(std::fabs(*back - Serial) <= 0.5 / 86400 + 1e-9);
  KORVELIN_FUZZ_CHECK(Write_SerialTime(*back) == text);
}

void Check_ReadTime(std::string_view Text) {
  const std::optional<double> serial = Read_SerialTime(Text);
  if (!serial) return;
  KORVELIN_FUZZ_CHECK(std::isfinite(*serial) && *serial >= FirstDay && *serial < EndDay);
  const std::optional<std::string> written = Write_SerialTime(*serial);
  // A time that has been read can be written, unless its fraction of a second carries it
  // past the last second of the year 9999.
  if (*serial < EndDay - 1.0 / 86400) KORVELIN_FUZZ_CHECK(written.has_value());
  if (Is_CanonicalTime(Text)) KORVELIN_FUZZ_CHECK(written == std::string(Text));
}

std::vector<std::string_view> Split(std::string_view Bytes) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t cut = Bytes.find('\x1f');
    parts.push_back(Bytes.substr(0, cut));
    if (cut == std::string_view::npos || parts.size() == 4) break;
    Bytes.remove_prefix(cut + 1);
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  const std::vector<std::string_view> parts = Split(bytes);
  const std::string_view line = parts[0];
  const std::string_view open = parts.size() > 1 ? parts[1] : "<Time>";
  const std::string_view close = parts.size() > 2 ? parts[2] : "</Time>";
  const std::string_view value = parts.size() > 3 ? parts[3] : "2024-05-01T10:00:00Z";

  Check_Search(line, open, Size % 7);
  Check_Search(line, close, 0);
  Check_Tags(line, open, close, value);
  Check_Tags(line, "<DistanceMeters>", "</DistanceMeters>", value);
  Check_ScanBlockLine(line);
  Check_ScanBlockLine(value);

  Check_ReadNumber(line);
  Check_ReadNumber(value);
  Check_ReadTime(line);
  Check_ReadTime(value);
  Check_ReadTime(Get_TagValue(line, "<Time>", "</Time>"));
  if (const std::optional<double> n = Read_Number(value)) {
    Check_WriteNumber(*n);
    Check_WriteTime(*n);
  }

  // Raw doubles from the input's bytes, and the same bits folded into the writable years.
  for (std::size_t at = 0; at + sizeof(double) <= std::min<std::size_t>(Size, 16); at += sizeof(double)) {
    double raw = 0;
    std::memcpy(&raw, Data + at, sizeof raw);
    Check_WriteNumber(raw);
    Check_WriteTime(raw);
    if (std::isfinite(raw)) Check_WriteTime(FirstDay + std::fmod(std::fabs(raw), EndDay - FirstDay));
  }
  return 0;
}
