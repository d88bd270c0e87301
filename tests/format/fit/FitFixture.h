// FIT files of the tests' own, written byte by byte without the program's encoder: a course
// or an activity in either byte order, with developer fields, compressed timestamp headers,
// records without times or positions, course points before the records, and several files
// chained, so that the reader meets what real writers hand out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::test {

// CRC-16/ARC bit by bit (the program's own uses Garmin's nibble table).
inline std::uint16_t Fixture_Crc(std::string_view Bytes, std::uint16_t Crc = 0) {
  for (const char c : Bytes) {
    Crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) Crc = (Crc & 1) ? static_cast<std::uint16_t>((Crc >> 1) ^ 0xA001) : Crc >> 1;
  }
  return Crc;
}

struct FixtureField {
  std::uint8_t Number, Size, Type;
};

// One FIT file, message by message.
class FixtureFile {
 public:
  // Defines Local as Global with Fields in byte order BigEndian; DeveloperSizes are the
  // sizes of developer fields that follow each data message of it.
  void Define(std::uint8_t Local, std::uint16_t Global, const std::vector<FixtureField>& Fields, bool BigEndian,
              const std::vector<std::uint8_t>& DeveloperSizes = {}) {
    records_.push_back(static_cast<char>(0x40 | (DeveloperSizes.empty() ? 0 : 0x20) | Local));
    records_.push_back(0);
    records_.push_back(BigEndian ? 1 : 0);
    Put(Global, 2, BigEndian);
    records_.push_back(static_cast<char>(Fields.size()));
    for (const FixtureField& f : Fields)
      records_ += {static_cast<char>(f.Number), static_cast<char>(f.Size), static_cast<char>(f.Type)};
    if (!DeveloperSizes.empty()) {
      records_.push_back(static_cast<char>(DeveloperSizes.size()));
      for (std::size_t k = 0; k < DeveloperSizes.size(); ++k)
        records_ += {static_cast<char>(k), static_cast<char>(DeveloperSizes[k]), 0};
    }
    big_[Local] = BigEndian;
  }
  // A data message header: normal, or compressed with a time offset (0-31).
  void Data(std::uint8_t Local) { records_.push_back(static_cast<char>(Local)); }
  void Compressed(std::uint8_t Local, std::uint32_t Offset) {
    records_.push_back(static_cast<char>(0x80 | (Local << 5) | (Offset & 0x1F)));
  }
  // A value of Size bytes in the byte order of Local's definition.
  void Value(std::uint8_t Local, std::uint64_t Value, std::size_t Size) { Put(Value, Size, big_[Local]); }
  void Text(std::string_view Text, std::size_t Size) {
    std::string room(Size, '\0');
    room.replace(0, std::min(Text.size(), Size - 1), Text.substr(0, Size - 1));
    records_ += room;
  }
  void Bytes(std::string_view Raw) { records_ += Raw; }
  // The file: a 14-byte header (or a 12-byte one, as old writers make), the records, the CRC.
  std::string Finish(bool ShortHeader = false) const {
    std::string file;
    file.push_back(static_cast<char>(ShortHeader ? 12 : 14));
    file.push_back(0x10);
    Put_To(file, 2093, 2, false);
    Put_To(file, records_.size(), 4, false);
    file += ".FIT";
    if (!ShortHeader) Put_To(file, Fixture_Crc(file), 2, false);
    file += records_;
    Put_To(file, Fixture_Crc(file), 2, false);
    return file;
  }

 private:
  static void Put_To(std::string& To, std::uint64_t Value, std::size_t Size, bool BigEndian) {
    for (std::size_t k = 0; k < Size; ++k) {
      const std::size_t shift = 8 * (BigEndian ? Size - 1 - k : k);
      To.push_back(static_cast<char>((Value >> shift) & 0xFF));
    }
  }
  void Put(std::uint64_t Value, std::size_t Size, bool BigEndian) { Put_To(records_, Value, Size, BigEndian); }

  std::string records_;
  bool big_[16] = {};
};

// How a fixture course or ride is written.
struct FixtureOptions {
  std::uint8_t FileType = 6;  // 6 course, 4 activity
  bool BigEndian = false;
  bool Developer = false;    // a 2-byte and a 4-byte developer field on every record
  bool Compressed = false;   // records after the first with compressed timestamp headers
  bool Timestamps = true;    // records with times
  bool Positions = true;     // records with positions (false: an indoor ride)
  bool PointsFirst = false;  // course points before the records
  bool ShortHeader = false;
  std::string Name = "Fixture Ride";
  int Points = 12;          // records, 100 m apart going north
  int StepSeconds = 20;     // between records (below 32 with compressed headers)
  bool OutAndBack = false;  // the second half of the records comes back south the same way
};

// The fixture's start: 2025-06-01T08:00:00Z in FIT seconds.
inline constexpr std::uint32_t FixtureStart = 1748764800u - 631065600u;
inline constexpr double FixtureLatitude = 47.37, FixtureLongitude = 8.54;
inline constexpr double FixtureStepDegrees = 100.0 / 111195.0;  // 100 m of latitude

inline std::uint32_t Semicircles_Of(double Degrees) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(Degrees * 2147483648.0 / 180.0)));
}

// The course points of a fixture course: at records 2, 5 and 9, types left (6), summit
// (1) and slight right (21), the last name longer than a unit shows and beyond ASCII.
struct FixtureCue {
  int Record;
  std::uint8_t Type;
  const char* Name;
};
inline const std::vector<FixtureCue>& Fixture_Cues() {
  static const std::vector<FixtureCue> cues = {
      {2, 6, "Turn left"}, {5, 1, "Uetliberg"}, {9, 21, "Caf\xC3\xA9 Z\xC3\xBCrich am See"}};
  return cues;
}

// Record K's latitude.
inline double Fixture_Latitude(const FixtureOptions& O, int K) {
  const int along = O.OutAndBack && K >= O.Points / 2 ? O.Points - 1 - K : K;
  return FixtureLatitude + along * FixtureStepDegrees;
}

inline std::string Fixture_Fit(const FixtureOptions& O, const std::vector<FixtureCue>& Cues = Fixture_Cues()) {
  FixtureFile f;
  const bool be = O.BigEndian;
  f.Define(0, 0, {{0, 1, 0x00}, {1, 2, 0x84}, {4, 4, 0x86}}, be);
  f.Data(0);
  f.Value(0, O.FileType, 1);
  f.Value(0, 255, 2);
  f.Value(0, FixtureStart, 4);
  if (O.FileType == 6) {
    f.Define(1, 31, {{5, 24, 0x07}, {4, 1, 0x00}}, be);
    f.Data(1);
    f.Text(O.Name, 24);
    f.Value(1, 2, 1);
  }
  const auto cues = [&] {
    if (O.FileType != 6) return;
    f.Define(3, 32,
             {{254, 2, 0x84}, {1, 4, 0x86}, {2, 4, 0x85}, {3, 4, 0x85}, {4, 4, 0x86}, {5, 1, 0x00}, {6, 32, 0x07}}, be);
    std::uint16_t index = 0;
    for (const FixtureCue& cue : Cues) {
      f.Data(3);
      f.Value(3, index++, 2);
      f.Value(3, O.Timestamps ? FixtureStart + static_cast<std::uint32_t>(cue.Record * O.StepSeconds) : 0xFFFFFFFFu, 4);
      f.Value(3, Semicircles_Of(Fixture_Latitude(O, cue.Record)), 4);
      f.Value(3, Semicircles_Of(FixtureLongitude), 4);
      f.Value(3, static_cast<std::uint32_t>(cue.Record) * 10000u, 4);
      f.Value(3, cue.Type, 1);
      f.Text(cue.Name, 32);
    }
  };
  if (O.PointsFirst) cues();
  std::vector<FixtureField> fields;
  if (O.Timestamps && !O.Compressed) fields.push_back({253, 4, 0x86});
  fields.insert(fields.end(), {{0, 4, 0x85}, {1, 4, 0x85}, {5, 4, 0x86}, {78, 4, 0x86}});
  const std::vector<std::uint8_t> developer =
      O.Developer ? std::vector<std::uint8_t>{2, 4} : std::vector<std::uint8_t>{};
  // With compressed headers the first record carries its time in a definition of its own.
  if (O.Compressed) {
    std::vector<FixtureField> first = fields;
    first.insert(first.begin(), {253, 4, 0x86});
    f.Define(4, 20, first, be, developer);
  }
  f.Define(2, 20, fields, be, developer);
  for (int k = 0; k < O.Points; ++k) {
    const std::uint32_t time = FixtureStart + static_cast<std::uint32_t>(k * O.StepSeconds);
    std::uint8_t local = 2;
    if (O.Compressed && k == 0) {
      local = 4;
      f.Data(4);
      f.Value(4, time, 4);
    } else if (O.Compressed) {
      f.Compressed(2, time & 0x1F);
    } else {
      f.Data(2);
      if (O.Timestamps) f.Value(2, time, 4);
    }
    f.Value(local, O.Positions ? Semicircles_Of(Fixture_Latitude(O, k)) : 0x7FFFFFFFu, 4);
    f.Value(local, O.Positions ? Semicircles_Of(FixtureLongitude) : 0x7FFFFFFFu, 4);
    f.Value(local, static_cast<std::uint32_t>(k) * 10000u, 4);
    f.Value(local, static_cast<std::uint32_t>((400.0 + k + 500) * 5), 4);
    if (O.Developer) {
      f.Value(local, 0xBEEF, 2);
      f.Value(local, 0x0A0B0C0D, 4);
    }
  }
  if (!O.PointsFirst) cues();
  return f.Finish(O.ShortHeader);
}

// A small settings file (type 2) with no record, as units chain before an activity.
inline std::string Fixture_Settings() {
  FixtureFile f;
  f.Define(0, 0, {{0, 1, 0x00}, {1, 2, 0x84}}, false);
  f.Data(0);
  f.Value(0, 2, 1);
  f.Value(0, 1, 2);
  return f.Finish();
}

}  // namespace korvelin::test
