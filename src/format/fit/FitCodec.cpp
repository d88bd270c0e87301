/*
 * Reads and writes FIT files at the byte level, with the check sums, hashes and time conversions
 * that go with them. When writing, FitEncoder gathers definitions and values in one buffer behind
 * room for a header, and Finish fills in the header and appends the closing check sum, since both
 * depend on the content. When reading, Walk_FitFile steps through files laid end to end, keeps the
 * latest definition of each local message type and hands out data messages, whose raw bytes
 * FieldValue decodes on request. Damage found while reading is recorded in the returned facts.
 */
#include "format/fit/FitCodec.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "course/CourseError.h"

namespace korvelin::fit {
namespace {

constexpr std::size_t HeaderSize = FileHeaderSize;

// A linear map of the 16 bits of a CRC-16 state over GF(2): column k is the image of bit k.
using CrcMatrix = std::array<std::uint16_t, 16>;

// The columns of the set bits are xored together: Vector 5 (bits 0 and 2) gives M[0] ^ M[2].
std::uint16_t Times(const CrcMatrix& M, std::uint16_t Vector) noexcept {
  std::uint16_t sum = 0;
  for (std::size_t k = 0; Vector != 0; ++k, Vector >>= 1)
    if ((Vector & 1) != 0) sum ^= M[k];
  return sum;
}

// Applying the product equals applying B first and then A.
CrcMatrix Times(const CrcMatrix& A, const CrcMatrix& B) noexcept {
  CrcMatrix product{};
  for (std::size_t k = 0; k < 16; ++k) product[k] = Times(A, B[k]);
  return product;
}

// CRC-16/ARC eight bytes at a time (slicing by eight): Tables[0] is the byte-at-a-time
// table of the reflected polynomial 0xA001 (Garmin's description works a nibble at a time
// with 16 of these), Tables[k] a byte's sum followed by k zero bytes; made at compile time.
// The same sum as a byte at a time, for a long file at about a quarter of the time.
constexpr std::array<std::array<std::uint16_t, 256>, 8> CrcTables = [] {
  std::array<std::array<std::uint16_t, 256>, 8> tables{};
  for (std::uint16_t byte = 0; byte < 256; ++byte) {
    std::uint16_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    tables[0][byte] = crc;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t byte = 0; byte < 256; ++byte) {
      // Appending a zero byte is an ordinary byte step with input 0.
      const std::uint16_t before = tables[k - 1][byte];
      tables[k][byte] = static_cast<std::uint16_t>((before >> 8) ^ tables[0][before & 0xFF]);
    }
  return tables;
}();

// Value's bytes in little-endian order appended to Out.
template <typename T>
void Append_Little(std::string& Out, T Value) {
  auto raw = std::bit_cast<std::array<char, sizeof(T)>>(Value);
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  Out.append(raw.data(), raw.size());
}

// Value's bytes in little-endian order written over Out[At ...].
template <typename T>
void Store_Little(std::string& Out, std::size_t At, T Value) {
  auto raw = std::bit_cast<std::array<char, sizeof(T)>>(Value);
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  std::memcpy(Out.data() + At, raw.data(), raw.size());
}

// An unsigned value of sizeof(T) bytes in the given byte order.
template <typename T>
T Load_As(std::span<const std::byte> Bytes, bool BigEndian) noexcept {
  std::array<std::byte, sizeof(T)> raw{};
  std::memcpy(raw.data(), Bytes.data(), sizeof(T));
  // Reversed only when the two orders differ: big-endian bytes 12 34 become 34 12 on a
  // little-endian machine, which is the value 0x1234.
  if (BigEndian != (std::endian::native == std::endian::big)) std::reverse(raw.begin(), raw.end());
  return std::bit_cast<T>(raw);
}

// Bytes (1, 2, 4 or 8 of them) as an unsigned value; 0 for other sizes.
std::uint64_t Load(std::span<const std::byte> Bytes, bool BigEndian) noexcept {
  switch (Bytes.size()) {
    case 1:
      return std::to_integer<std::uint8_t>(Bytes[0]);
    case 2:
      return Load_As<std::uint16_t>(Bytes, BigEndian);
    case 4:
      return Load_As<std::uint32_t>(Bytes, BigEndian);
    case 8:
      return Load_As<std::uint64_t>(Bytes, BigEndian);
    default:
      return 0;
  }
}

// The size of one value of an integer base type; 0 for other types.
std::size_t Integer_Size(BaseType Type) noexcept {
  switch (Type) {
    case BaseType::Enum:
    case BaseType::Sint8:
    case BaseType::Uint8:
    case BaseType::Uint8z:
      return 1;
    case BaseType::Sint16:
    case BaseType::Uint16:
    case BaseType::Uint16z:
      return 2;
    case BaseType::Sint32:
    case BaseType::Uint32:
    case BaseType::Uint32z:
      return 4;
    default:
      return 0;
  }
}

bool Is_Signed(BaseType Type) noexcept {
  return Type == BaseType::Sint8 || Type == BaseType::Sint16 || Type == BaseType::Sint32;
}
bool Is_Z(BaseType Type) noexcept {
  return Type == BaseType::Uint8z || Type == BaseType::Uint16z || Type == BaseType::Uint32z;
}

// The first value of Field as raw bits, or nothing when it cannot be one or is invalid.
std::optional<std::uint64_t> Raw_Value(const FieldValue& Field) noexcept {
  const std::size_t size = Integer_Size(Field.Type);
  // An array field yields its first value, and its length must be a whole number of values: six
  // bytes of Uint16 are accepted, five are not.
  if (size == 0 || Field.Bytes.empty() || Field.Bytes.size() % size != 0) return std::nullopt;
  const std::uint64_t raw = Load(Field.Bytes.first(size), Field.BigEndian);
  const std::uint64_t ones = size == 8 ? ~0ull : (1ull << (8 * size)) - 1;
  // Each kind marks a missing value by its own pattern. For two bytes that is 0x0000 for the z
  // type, 0x7FFF for the signed one and 0xFFFF for the plain unsigned one.
  if (Is_Z(Field.Type)) {
    if (raw == 0) return std::nullopt;
  } else if (Is_Signed(Field.Type)) {
    if (raw == (ones >> 1)) return std::nullopt;  // 0x7F, 0x7FFF, 0x7FFFFFFF
  } else if (raw == ones) {
    return std::nullopt;
  }
  return raw;
}

struct FieldLayout {
  std::uint8_t Number = 0;
  std::uint8_t Size = 0;
  BaseType Type = BaseType::Byte;
};

// The layout of one local message type. Size includes the developer bytes, so the reader can step
// over them undecoded; Defined stays false until a whole definition has been read.
struct LocalDefinition {
  bool Defined = false;
  bool BigEndian = false;
  std::uint16_t Global = 0;
  std::vector<FieldLayout> Fields;
  std::size_t DeveloperBytes = 0;  // the developer fields' bytes, skipped
  std::size_t Size = 0;            // all of a data message's bytes after its header
};

// A type byte outside the list is treated as Byte, which has no integer size: the field keeps its
// place in the message, but Raw_Value gives no number for it.
BaseType Known_Type(std::uint8_t Byte) noexcept {
  switch (Byte) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x86:
    case 0x07:
    case 0x88:
    case 0x89:
    case 0x0A:
    case 0x8B:
    case 0x8C:
    case 0x0D:
      return static_cast<BaseType>(Byte);
    default:
      return BaseType::Byte;
  }
}

std::uint8_t At(std::span<const std::byte> Bytes, std::size_t Index) noexcept {
  return std::to_integer<std::uint8_t>(Bytes[Index]);
}

}  // namespace

// Crc is the sum so far, so data can be summed in pieces by passing each result to the next call.
std::uint16_t Crc16(std::span<const std::byte> Bytes, std::uint16_t Crc) noexcept {
  const auto& t = CrcTables;
  const auto at = [&Bytes](std::size_t K) { return std::to_integer<std::uint8_t>(Bytes[K]); };
  std::size_t k = 0;
  // The two state bytes are mixed into the first two data bytes, and each byte uses the table for
  // the number of bytes after it in the block, 7 for the first down to 0 for the last.
  for (; k + 8 <= Bytes.size(); k += 8)
    Crc = static_cast<std::uint16_t>(t[7][(Crc ^ at(k)) & 0xFF] ^ t[6][((Crc >> 8) ^ at(k + 1)) & 0xFF] ^
                                     t[5][at(k + 2)] ^ t[4][at(k + 3)] ^ t[3][at(k + 4)] ^ t[2][at(k + 5)] ^
                                     t[1][at(k + 6)] ^ t[0][at(k + 7)]);
  for (; k < Bytes.size(); ++k) Crc = static_cast<std::uint16_t>((Crc >> 8) ^ t[0][(Crc ^ at(k)) & 0xFF]);
  return Crc;
}

std::uint16_t Crc16(std::string_view Bytes, std::uint16_t Crc) noexcept {
  return Crc16(std::as_bytes(std::span(Bytes.data(), Bytes.size())), Crc);
}

// Gives the sum of A followed by B without needing their bytes, provided CrcB was started from 0.
// The sum is linear, so A's state carried over LengthB zero bytes and xored with B's own sum is
// the result.
std::uint16_t Crc16_Combine(std::uint16_t CrcA, std::uint16_t CrcB, std::uint64_t LengthB) noexcept {
  // One zero bit: the reflected register shifted right, the polynomial added where a one
  // fell out. Squared three times, one zero byte; then A's state is carried over LengthB
  // bytes by the powers of that matrix for the bits of LengthB.
  CrcMatrix power{};
  power[0] = 0xA001;
  for (std::size_t k = 1; k < 16; ++k) power[k] = static_cast<std::uint16_t>(1u << (k - 1));
  for (int square = 0; square < 3; ++square) power = Times(power, power);
  // For LengthB 5 (binary 101) the state passes through the matrix for one byte and the one for
  // four.
  for (std::uint64_t length = LengthB; length != 0; length >>= 1) {
    if ((length & 1) != 0) CrcA = Times(power, CrcA);
    if (length > 1) power = Times(power, power);
  }
  return static_cast<std::uint16_t>(CrcA ^ CrcB);
}

// Xor comes before multiplication, as in FNV-1a, and the product wraps modulo 2^64. The state is
// kept between calls, so adding text in pieces gives the same hash as adding it whole.
void SerialHash::Add(std::string_view Bytes) noexcept {
  std::uint64_t hash = hash_;
  for (const char c : Bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  hash_ = hash;
}

std::uint32_t SerialHash::Serial() const noexcept {
  const auto folded = static_cast<std::uint32_t>((hash_ >> 32) ^ (hash_ & 0xFFFFFFFFull));
  // 0 is replaced because a Uint32z field would read it as missing.
  return folded != 0 ? folded : 1;
}

std::uint32_t Serial_Of(std::string_view Bytes) noexcept {
  SerialHash hash;
  hash.Add(Bytes);
  return hash.Serial();
}

std::string File_Header(std::uint32_t DataSize) {
  std::string header(HeaderSize, '\0');
  header[0] = static_cast<char>(HeaderSize);
  header[1] = 0x20;                              // protocol 2.0
  Store_Little<std::uint16_t>(header, 2, 2132);  // profile 21.32
  Store_Little(header, 4, DataSize);
  std::memcpy(&header[8], ".FIT", 4);
  // Stored last because it covers the twelve bytes before it.
  Store_Little(header, 12, Crc16(std::string_view(header).substr(0, 12)));
  return header;
}

// ---- Writing -----------------------------------------------------------------------------

FitEncoder::FitEncoder() : bytes_(HeaderSize, '\0') {}

// Both limits are checked before anything is written, so a refused call leaves the buffer as it
// was. Matching the values put afterwards to the field sizes given here is up to the caller.
void FitEncoder::Define(std::uint8_t Local, std::uint16_t Global, std::span<const FieldDefinition> Fields) {
  if (Local > 15) throw CourseError(0, "a FIT local message type lies in 0-15");
  if (Fields.size() > 255) throw CourseError(0, "a FIT message has at most 255 fields");
  bytes_.push_back(static_cast<char>(0x40 | Local));
  bytes_.push_back('\0');  // reserved
  bytes_.push_back('\0');  // little-endian
  Put_Uint16(Global);
  bytes_.push_back(static_cast<char>(Fields.size()));
  for (const FieldDefinition& field : Fields) {
    bytes_.push_back(static_cast<char>(field.Number));
    bytes_.push_back(static_cast<char>(field.Size));
    bytes_.push_back(static_cast<char>(field.Type));
  }
}

void FitEncoder::Put_Uint16(std::uint16_t Value) { Append_Little(bytes_, Value); }

void FitEncoder::Put_Uint32(std::uint32_t Value) { Append_Little(bytes_, Value); }

void FitEncoder::Store_Uint32(std::size_t At, std::uint32_t Value) {
  // The header is off limits because Finish replaces it. At is compared with the size before the
  // subtraction, which could otherwise wrap.
  if (At < HeaderSize || At > bytes_.size() || bytes_.size() - At < 4)
    throw CourseError(0, Message(MessageId::ReasonFitFieldOutsideMessages, {}));
  Store_Little(bytes_, At, Value);
}

// Fills exactly Size bytes, the last of them a NUL: with Size 8, "Left" is followed by four NULs
// and a ten-byte text is cut to seven. Size 0 returns early because Size - 1u would wrap.
void FitEncoder::Put_String(std::string_view Text, std::uint8_t Size) {
  if (Size == 0) return;
  const std::size_t kept = std::min<std::size_t>(Text.size(), Size - 1u);
  bytes_.append(Text.substr(0, kept));
  bytes_.append(Size - kept, '\0');
}

std::string FitEncoder::Finish() {
  std::string file = std::move(bytes_);
  // Room for the next header, so the encoder can start another file.
  bytes_.assign(HeaderSize, '\0');
  const std::string header = File_Header(static_cast<std::uint32_t>(file.size() - HeaderSize));
  file.replace(0, HeaderSize, header);
  // Covers the header too, so the header must be in place first.
  Append_Little(file, Crc16(file));
  return file;
}

// ---- Reading -----------------------------------------------------------------------------

std::optional<std::uint64_t> FieldValue::Unsigned() const noexcept {
  if (Is_Signed(Type)) return std::nullopt;
  return Raw_Value(*this);
}

std::optional<std::int64_t> FieldValue::Signed() const noexcept {
  const std::optional<std::uint64_t> raw = Raw_Value(*this);
  if (!raw) return std::nullopt;
  if (!Is_Signed(Type)) return static_cast<std::int64_t>(*raw);
  const std::size_t bits = 8 * Integer_Size(Type);
  const std::uint64_t sign = 1ull << (bits - 1);
  // Sign extension: the Sint8 byte 0xFE xored with 0x80 is 126, and less 128 gives -2.
  return static_cast<std::int64_t>(*raw ^ sign) - static_cast<std::int64_t>(sign);
}

std::string_view FieldValue::Text() const noexcept {
  const std::string_view all(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  // Without a NUL, find gives npos and the whole field is the text. The view points into the
  // field's own bytes.
  return all.substr(0, all.find('\0'));
}

const FieldValue* DataMessage::Field(std::uint8_t Number) const noexcept {
  for (const FieldValue& field : Fields)
    if (field.Number == Number) return &field;
  return nullptr;
}

// Messages are handed out before the file's check sum is compared, so a caller must consult the
// returned facts to learn whether they came from a complete file. The index passed with a message
// is the position its file's facts take in Files.
FitWalk Walk_FitFile(std::span<const std::byte> Bytes,
                     const std::function<void(std::size_t FileIndex, const DataMessage& Message)>& OnMessage) {
  FitWalk walk;
  std::size_t start = 0;
  std::vector<FieldValue> values;
  while (start < Bytes.size()) {
    const std::span<const std::byte> rest = Bytes.subspan(start);
    const std::uint8_t headerSize = At(rest, 0);
    const bool header =
        rest.size() >= 12 && (headerSize == 12 || headerSize == 14) && std::memcmp(rest.data() + 8, ".FIT", 4) == 0;
    if (!header) {
      // Only the first file must be one; after a complete file, bytes that are no header
      // are noted as the damage of a file that does not start.
      if (walk.Files.empty()) return walk;
      FitFileFacts tail;
      tail.Start = start;
      tail.DamagedAt = start;
      tail.Damage = "bytes after the end of the FIT file that start no other";
      walk.Files.push_back(std::move(tail));
      break;
    }
    walk.IsFit = true;
    FitFileFacts facts;
    facts.Start = start;
    const std::size_t fileIndex = walk.Files.size();
    if (rest.size() < headerSize) {
      facts.Truncated = true;
      facts.DamagedAt = Bytes.size();
      facts.Damage = "the file ends inside its header";
      walk.Files.push_back(std::move(facts));
      break;
    }
    if (headerSize == 14) {
      const std::uint16_t stored = static_cast<std::uint16_t>(At(rest, 12) | (At(rest, 13) << 8));
      // A stored 0 is accepted as a header without a check sum.
      if (stored != 0 && stored != Crc16(rest.first(12))) {
        facts.DamagedAt = start + 12;
        facts.Damage = "the header's check sum does not match";
        walk.Files.push_back(std::move(facts));
        break;
      }
    }
    const std::uint64_t dataSize = Load(rest.subspan(4, 4), false);
    // Summed in 64 bits so that the largest data size cannot wrap. A 14-byte header with 100 bytes
    // of records wants 116 bytes, the check sum being at offsets 114 and 115.
    const std::uint64_t wanted = headerSize + dataSize + 2;
    facts.Size = wanted;
    std::size_t recordsEnd = 0;
    if (wanted > rest.size()) {
      facts.Truncated = true;
      recordsEnd = rest.size();
    } else {
      recordsEnd = headerSize + static_cast<std::size_t>(dataSize);
    }

    // Definitions and the last time start afresh for each file and do not carry over.
    std::array<LocalDefinition, 16> locals;
    std::uint32_t lastTime = 0;
    bool haveTime = false;
    std::size_t at = headerSize;
    const auto damaged = [&](std::size_t Where, std::string Why) {
      facts.DamagedAt = start + Where;
      facts.Damage = std::move(Why);
    };
    while (at < recordsEnd) {
      const std::uint8_t head = At(rest, at);
      // Bit 7 decides first: when it is set, bit 6 is part of a compressed header's local type and
      // does not mark a definition.
      if ((head & 0x80) == 0 && (head & 0x40) != 0) {
        // A definition.
        LocalDefinition& def = locals[head & 0x0F];
        const bool developer = (head & 0x20) != 0;
        if (recordsEnd - at < 6) {
          if (!facts.Truncated) damaged(at, "a message definition runs past the records");
          break;
        }
        const std::uint8_t architecture = At(rest, at + 2);
        if (architecture > 1) {
          damaged(at + 2, "a message definition names an unknown byte order");
          break;
        }
        LocalDefinition next;
        next.BigEndian = architecture == 1;
        next.Global = static_cast<std::uint16_t>(Load(rest.subspan(at + 3, 2), next.BigEndian));
        const std::size_t count = At(rest, at + 5);
        std::size_t end = at + 6 + 3 * count;
        if (end > recordsEnd) {
          if (!facts.Truncated) damaged(at, "a message definition runs past the records");
          break;
        }
        for (std::size_t k = 0; k < count; ++k) {
          const std::size_t f = at + 6 + 3 * k;
          FieldLayout layout{At(rest, f), At(rest, f + 1), Known_Type(At(rest, f + 2))};
          next.Size += layout.Size;
          next.Fields.push_back(layout);
        }
        if (developer) {
          if (end + 1 > recordsEnd) {
            if (!facts.Truncated) damaged(at, "a message definition runs past the records");
            break;
          }
          const std::size_t devCount = At(rest, end);
          if (end + 1 + 3 * devCount > recordsEnd) {
            if (!facts.Truncated) damaged(at, "a message definition runs past the records");
            break;
          }
          for (std::size_t k = 0; k < devCount; ++k) next.DeveloperBytes += At(rest, end + 1 + 3 * k + 1);
          next.Size += next.DeveloperBytes;
          end += 1 + 3 * devCount;
        }
        next.Defined = true;
        def = std::move(next);
        at = end;
        continue;
      }
      // A data message, with a normal or a compressed timestamp header.
      const bool compressed = (head & 0x80) != 0;
      const std::uint8_t local = compressed ? static_cast<std::uint8_t>((head >> 5) & 0x03) : (head & 0x0F);
      const LocalDefinition& def = locals[local];
      if (!def.Defined) {
        damaged(at, "a data message of local type " + std::to_string(local) + " has no definition");
        break;
      }
      // This check keeps the field subspans below within the records. In a truncated file a
      // message cut off here ends the walk without being noted as damage.
      if (recordsEnd - at - 1 < def.Size) {
        if (!facts.Truncated) damaged(at, "a data message runs past the records");
        break;
      }
      DataMessage message;
      message.Global = def.Global;
      message.Offset = start + at;
      values.clear();
      std::size_t field = at + 1;
      for (const FieldLayout& layout : def.Fields) {
        FieldValue value;
        value.Number = layout.Number;
        value.Type = layout.Type;
        value.BigEndian = def.BigEndian;
        value.Bytes = rest.subspan(field, layout.Size);
        values.push_back(value);
        field += layout.Size;
        // Only a valid four-byte time becomes the base for later compressed headers.
        if (layout.Number == 253 && !compressed) {
          if (const std::optional<std::uint64_t> time = values.back().Unsigned(); time && layout.Size == 4) {
            lastTime = static_cast<std::uint32_t>(*time);
            haveTime = true;
          }
        }
      }
      if (compressed) {
        const std::uint32_t offset = head & 0x1F;
        if (haveTime) {
          // The five-bit offset replaces the low bits of the last time, and a smaller offset means
          // they have rolled over. After 1000 (low bits 8), offset 10 gives 1002, while offset 3
          // gives 995 + 32 = 1027.
          std::uint32_t time = (lastTime & ~0x1Fu) | offset;
          if (offset < (lastTime & 0x1F)) time += 0x20;
          lastTime = time;
          message.CompressedTime = time;
        }
      }
      message.Fields = values;
      at += 1 + def.Size;
      ++facts.Messages;
      OnMessage(fileIndex, message);
    }
    // A file that was cut short or already found damaged skips this comparison and stays
    // incomplete.
    if (!facts.DamagedAt && !facts.Truncated) {
      const std::uint16_t stored = static_cast<std::uint16_t>(At(rest, recordsEnd) | (At(rest, recordsEnd + 1) << 8));
      if (stored != Crc16(rest.first(recordsEnd)))
        damaged(recordsEnd, "the file's check sum does not match its bytes");
      else
        facts.Complete = true;
    }
    // Only after a complete file is the start of a following one known.
    const bool goOn = facts.Complete;
    walk.Files.push_back(std::move(facts));
    if (!goOn) break;
    start += recordsEnd + 2;
  }
  return walk;
}

namespace {
constexpr double UnixEpochSerial = 25569;  // 1970-01-01 in days since 1899-12-30
constexpr double SecondsPerDay = 86400;
}  // namespace

std::optional<std::uint32_t> Fit_Seconds(double Serial) noexcept {
  const double seconds = std::round((Serial - UnixEpochSerial) * SecondsPerDay) - UnixToFitSeconds;
  // Written as a negated range so that NaN is refused too. The upper bound leaves out 0xFFFFFFFF,
  // which a Uint32 field would read as missing; times before the FIT epoch come out negative and
  // give nothing.
  if (!(seconds >= 0 && seconds < 4294967295.0)) return std::nullopt;
  return static_cast<std::uint32_t>(seconds);
}

double Serial_Time(std::uint64_t FitSeconds) noexcept {
  // Undoes the steps of Fit_Seconds in reverse order, with no range check.
  return (static_cast<double>(FitSeconds) + static_cast<double>(UnixToFitSeconds)) / SecondsPerDay + UnixEpochSerial;
}

}  // namespace korvelin::fit
