// The FIT container, both ways: the file header, the CRC-16 that guards it, definition and
// data messages with their base types in either byte order, developer fields (skipped by
// their sizes), compressed timestamp headers and chained files. Knows nothing of what any
// message means: FitCourseWriter and FitReader do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::fit {

// Seconds from the Unix epoch to the FIT epoch, 1989-12-31T00:00:00Z.
inline constexpr std::int64_t UnixToFitSeconds = 631065600;
// Degrees per semicircle: a position's sint32 times this is degrees.
inline constexpr double DegreesPerSemicircle = 180.0 / 2147483648.0;

// The global numbers of the messages a course or an activity is made of.
enum GlobalMessage : std::uint16_t {
  FileIdMessage = 0,
  LapMessage = 19,
  RecordMessage = 20,
  EventMessage = 21,
  CourseMessage = 31,
  CoursePointMessage = 32,
};

// A serial time (days since 1899-12-30, course/Values.h) as FIT seconds, rounded to the
// second; none before the FIT epoch or past what a uint32 holds.
[[nodiscard]] std::optional<std::uint32_t> Fit_Seconds(double Serial) noexcept;
// FIT seconds (since the FIT epoch) as a serial time.
[[nodiscard]] double Serial_Time(std::uint64_t FitSeconds) noexcept;

// The base types a field can have (the byte of a field definition).
enum class BaseType : std::uint8_t {
  Enum = 0x00,
  Sint8 = 0x01,
  Uint8 = 0x02,
  Sint16 = 0x83,
  Uint16 = 0x84,
  Sint32 = 0x85,
  Uint32 = 0x86,
  String = 0x07,
  Float32 = 0x88,
  Float64 = 0x89,
  Uint8z = 0x0A,
  Uint16z = 0x8B,
  Uint32z = 0x8C,
  Byte = 0x0D,
};

// CRC-16/ARC (poly 0x8005 reflected, initial 0) of Bytes, continued from Crc, computed as the
// FIT protocol does it, four bits at a time. "123456789" gives 0xBB3D.
[[nodiscard]] std::uint16_t Crc16(std::span<const std::byte> Bytes, std::uint16_t Crc = 0) noexcept;
[[nodiscard]] std::uint16_t Crc16(std::string_view Bytes, std::uint16_t Crc = 0) noexcept;
// Crc16 of bytes A followed by bytes B, from CrcA = Crc16(A), CrcB = Crc16(B) and B's length
// alone: the sum is linear, so A's is carried over LengthB zero bytes (a 16x16 matrix over
// GF(2) raised to that power, in some 2 log2(LengthB) products) and B's added. For a file
// whose first bytes are known only once the rest is written.
[[nodiscard]] std::uint16_t Crc16_Combine(std::uint16_t CrcA, std::uint16_t CrcB, std::uint64_t LengthB) noexcept;

// A serial number for a file of Bytes: their FNV-1a hash of 64 bits (offset basis
// 0xcbf29ce484222325, prime 0x100000001b3), folded to 32 by the high half xor the low one;
// 1 where that is 0, the invalid value of a uint32z. Different contents give different
// serials but for one pair in about 4 billion; the same bytes always the same serial.
[[nodiscard]] std::uint32_t Serial_Of(std::string_view Bytes) noexcept;

// Serial_Of over bytes given in pieces: Add them in order, then Serial.
class SerialHash {
 public:
  void Add(std::string_view Bytes) noexcept;
  [[nodiscard]] std::uint32_t Serial() const noexcept;

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The 14-byte file header (protocol 2.0, profile 21.32) of a file with DataSize bytes of
// messages, with its own CRC.
[[nodiscard]] std::string File_Header(std::uint32_t DataSize);
// The bytes of a file header.
inline constexpr std::size_t FileHeaderSize = 14;

// ---- Writing -----------------------------------------------------------------------------

struct FieldDefinition {
  std::uint8_t Number = 0;
  std::uint8_t Size = 0;  // bytes: the base type's size, or a string's room
  BaseType Type = BaseType::Byte;
};

// Builds one FIT file in memory, little-endian: a 14-byte header (protocol 2.0), the
// messages, the CRC. Define a local message type, then write its data messages field by
// field in the defined order and size; Finish gives the file.
class FitEncoder {
 public:
  FitEncoder();
  // Messages only, without the header's room: a piece of a file written in pieces
  // (Finish does not apply; Bytes_From(0) is the piece).
  struct MessagesOnly {};
  explicit FitEncoder(MessagesOnly) noexcept {}
  // Defines local message type Local (0-15) as global message Global with Fields (at most
  // 255). Throws CourseError (line 0) for a local type out of range or more than 255 fields.
  void Define(std::uint8_t Local, std::uint16_t Global, std::span<const FieldDefinition> Fields);
  // Opens a data message of local type Local; its fields follow through the Put_ calls.
  void Begin(std::uint8_t Local) { bytes_.push_back(static_cast<char>(Local & 0x0F)); }
  void Put_Uint8(std::uint8_t Value) { bytes_.push_back(static_cast<char>(Value)); }
  void Put_Uint16(std::uint16_t Value);
  void Put_Uint32(std::uint32_t Value);
  void Put_Sint32(std::int32_t Value) { Put_Uint32(static_cast<std::uint32_t>(Value)); }
  // Text in a field of Size bytes: cut to Size - 1 bytes by the caller (it is cut here at
  // a byte if longer), zero-terminated and padded with zeros.
  void Put_String(std::string_view Text, std::uint8_t Size);
  void Reserve(std::size_t Bytes) { bytes_.reserve(Bytes); }
  // Empties a MessagesOnly encoder for the next piece, keeping its room.
  void Clear() noexcept { bytes_.clear(); }
  // The bytes written so far (the header's room first), and those from byte At on.
  [[nodiscard]] std::size_t Size() const noexcept { return bytes_.size(); }
  [[nodiscard]] std::string_view Bytes_From(std::size_t At) const noexcept {
    return std::string_view(bytes_).substr(std::min(At, bytes_.size()));
  }
  // Writes Value over the 4 bytes at At, a field put earlier (a value known only later).
  // Throws CourseError (line 0) where they lie outside what was written.
  void Store_Uint32(std::size_t At, std::uint32_t Value);
  // The whole file: header with the records' size and its CRC, the records, the file CRC.
  // The encoder is empty (a header only) afterwards.
  [[nodiscard]] std::string Finish();

 private:
  std::string bytes_;
};

// ---- Reading -----------------------------------------------------------------------------

// One field of a data message as it stands in the file.
struct FieldValue {
  std::uint8_t Number = 0;
  BaseType Type = BaseType::Byte;  // as the definition gives it (unknown types read as bytes)
  std::span<const std::byte> Bytes;
  bool BigEndian = false;

  // The first value of an integer field, or nothing when it holds the type's invalid value,
  // is no integer type or its size is not a whole number of the type's size.
  [[nodiscard]] std::optional<std::uint64_t> Unsigned() const noexcept;
  [[nodiscard]] std::optional<std::int64_t> Signed() const noexcept;
  // A string field's text up to its first zero byte.
  [[nodiscard]] std::string_view Text() const noexcept;
};

struct DataMessage {
  std::uint16_t Global = 0;
  std::span<const FieldValue> Fields;
  // The time a compressed timestamp header gives (FIT seconds); unset for a normal header.
  std::optional<std::uint32_t> CompressedTime;
  std::size_t Offset = 0;  // of its header byte, from the start of all the bytes
  [[nodiscard]] const FieldValue* Field(std::uint8_t Number) const noexcept;
};

// What a walk over the bytes found, file by file (chained files follow one another).
struct FitFileFacts {
  std::size_t Start = 0;                 // byte of its header
  std::size_t Messages = 0;              // data messages read
  bool Complete = false;                 // its records and CRC were all there, and the CRC matched
  std::optional<std::size_t> DamagedAt;  // first byte that could not be read as it should
  std::string Damage;                    // what was wrong there, in words
  bool Truncated = false;                // the bytes end before the records the header announces
  std::uint64_t Size = 0;                // the bytes its header gives it (header, records, CRC); 0 before it is read
};

struct FitWalk {
  bool IsFit = false;  // the bytes start with a FIT header
  std::vector<FitFileFacts> Files;
};

// Walks every file in Bytes, calling OnMessage(FileIndex, Message) for each data message in
// order; the message's spans are valid only during the call. A file's walk stops at the first
// byte that cannot be read (a data message of a local type not defined, a field running past
// the records, a bad header); the walk goes on to a chained file only after a complete one.
// A file whose CRC does not match is reported damaged at its CRC's byte after its messages
// are given. Never throws on any input; exceptions of OnMessage pass through.
[[nodiscard]] FitWalk Walk_FitFile(
    std::span<const std::byte> Bytes,
    const std::function<void(std::size_t FileIndex, const DataMessage& Message)>& OnMessage);

}  // namespace korvelin::fit
