/*
 * Turns a terrain file, plain or zipped, into a grid that gives heights by position. The byte
 * count alone decides the grid's side: Read_HgtTile checks it so that the error can name the file,
 * and the constructor checks it again for bytes from elsewhere. Failed reads leave as CourseError,
 * while a position without a height is just an empty result. Once built, a tile only reads its
 * buffer, so queries need no particular order.
 */
#include "format/terrain/HgtTile.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"

namespace korvelin {
namespace {

constexpr std::size_t ThreeSecondSide = 1201;
constexpr std::size_t OneSecondSide = 3601;

// Two bytes per sample and no header: 1201 gives 2884802 bytes, 3601 gives 25934402.
constexpr std::size_t Bytes_OfSide(std::size_t Side) noexcept { return Side * Side * 2; }

// The side of a tile of Size bytes, or 0 when no tile has that size.
std::size_t Side_OfSize(std::size_t Size) noexcept {
  for (const std::size_t side : {ThreeSecondSide, OneSecondSide})
    if (Size == Bytes_OfSide(side)) return side;
  return 0;
}

[[noreturn]] void Fail(const std::string& Path, Message Reason) {
  throw CourseError(0, Message(MessageId::ReasonCannotReadTerrainTile, {Path, std::move(Reason)}), Path);
}

Message Size_Reason(std::size_t Size) {
  return Message(MessageId::ReasonTerrainTileSize,
                 {Figure(static_cast<long long>(Size)), Figure(static_cast<long long>(Bytes_OfSide(ThreeSecondSide))),
                  Figure(static_cast<long long>(Bytes_OfSide(OneSecondSide)))});
}

struct ArchiveCloser {
  void operator()(zip_t* Archive) const noexcept { zip_discard(Archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* Entry) const noexcept { zip_fclose(Entry); }
};

// The text belongs to the error object, so it is copied before zip_error_fini releases it.
std::string Zip_Reason(int Code) {
  zip_error_t error;
  zip_error_init_with_code(&error, Code);
  std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  return reason;
}

// The one .hgt a zipped tile holds, read whole. Its size is checked before anything is
// unpacked, so that an archive claiming more than a tile is never read.
ByteBuffer Read_ZippedTile(const std::string& Path) {
  int code = 0;
  const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(Path.c_str(), ZIP_RDONLY, &code));
  // With no archive to ask, the reason comes from the code zip_open stored.
  if (!archive) Fail(Path, Zip_Reason(code));
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  zip_int64_t found = -1;
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr || !Ends_WithNoCase(name, ".hgt")) continue;
    if (found >= 0) Fail(Path, Message(MessageId::ReasonTileArchiveSeveralTiles, {}));
    found = i;
  }
  if (found < 0) Fail(Path, Message(MessageId::ReasonTileArchiveNoTile, {}));
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(found), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0)
    Fail(Path, zip_strerror(archive.get()));
  const auto size = static_cast<std::size_t>(stat.size);
  if (Side_OfSize(size) == 0) Fail(Path, Size_Reason(size));
  // Declared after the archive and so destroyed before it: the entry closes while its archive is
  // still open, also when Fail throws.
  const std::unique_ptr<zip_file_t, EntryCloser> entry(
      zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(found), 0));
  if (!entry) Fail(Path, zip_strerror(archive.get()));
  ByteBuffer bytes;
  bytes.Data = Allocate_Bytes(size);
  // zip_fread may deliver less than asked for, so reading goes on from bytes.Size until the
  // checked size is reached.
  while (bytes.Size < size) {
    const zip_int64_t got = zip_fread(entry.get(), bytes.Data.get() + bytes.Size, size - bytes.Size);
    if (got < 0) Fail(Path, zip_file_strerror(entry.get()));
    if (got == 0) Fail(Path, Message(MessageId::ReasonTileArchiveEndsEarly, {}));
    bytes.Size += static_cast<std::size_t>(got);
  }
  return bytes;
}

}  // namespace

// side_ is computed from bytes_, not from the moved-from parameter, which relies on bytes_ being
// declared before side_ in the class.
HgtTile::HgtTile(ByteBuffer Bytes, int SouthDegrees, int WestDegrees)
    : bytes_(std::move(Bytes)), side_(Side_OfSize(bytes_.Size)), south_(SouthDegrees), west_(WestDegrees) {
  if (side_ == 0) throw CourseError(0, Message(MessageId::ReasonNotATerrainTile, {Size_Reason(bytes_.Size)}));
}

std::int16_t HgtTile::Sample(std::size_t Row, std::size_t Column) const noexcept {
  // Unsigned bytes keep the low one from being sign-extended into the high one. 0x01 0xF4 gives
  // 500; 0xFF 0xFE gives 65534, which becomes -2 as a signed value.
  const auto* at = reinterpret_cast<const unsigned char*>(bytes_.Data.get()) + (Row * side_ + Column) * 2;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((at[0] << 8) | at[1]));
}

std::optional<double> HgtTile::Height_At(double LatitudeDegrees, double LongitudeDegrees) const noexcept {
  const double cells = static_cast<double>(side_ - 1);
  // Rows count down from the northern edge, columns east from the western one.
  const double down = (south_ + 1 - LatitudeDegrees) * cells;
  const double east = (LongitudeDegrees - west_) * cells;
  // Written as a negated conjunction so that a NaN, which fails every comparison, also ends here
  // before the casts below.
  if (!(down >= 0 && down <= cells && east >= 0 && east <= cells)) return std::nullopt;
  // On the southern edge of a 1201 tile down is 1200, and row + 1 would lie past the grid; row
  // stays at 1199 and v becomes 1. The eastern edge works alike.
  const std::size_t row = std::min(static_cast<std::size_t>(down), side_ - 2);
  const std::size_t column = std::min(static_cast<std::size_t>(east), side_ - 2);
  const double v = down - static_cast<double>(row);
  const double u = east - static_cast<double>(column);
  const std::int16_t nw = Sample(row, column), ne = Sample(row, column + 1);
  const std::int16_t sw = Sample(row + 1, column), se = Sample(row + 1, column + 1);
  // A void is a number like any other to the arithmetic, so one corner would drag the result far
  // down.
  if (nw == HgtVoid || ne == HgtVoid || sw == HgtVoid || se == HgtVoid) return std::nullopt;
  // Blend along both rows, then between them: nw 100, ne 110, sw 120, se 130 with u 0.5 and v 0.25
  // give 105, 125 and finally 110.
  const double north = nw + u * (ne - nw);
  const double south = sw + u * (se - sw);
  return north + v * (south - north);
}

TileCorner Tile_CornerOf(double LatitudeDegrees, double LongitudeDegrees) noexcept {
  // Floor, not a plain cast, which rounds toward zero: latitude -0.5 belongs to corner -1, not 0.
  return {static_cast<int>(std::floor(LatitudeDegrees)), static_cast<int>(std::floor(LongitudeDegrees))};
}

std::string Tile_Name(TileCorner Corner) {
  char name[32];
  // The letter carries the sign, so the digits take the absolute value; 0 counts as N and E.
  std::snprintf(name, sizeof name, "%c%02d%c%03d", Corner.South < 0 ? 'S' : 'N', std::abs(Corner.South),
                Corner.West < 0 ? 'W' : 'E', std::abs(Corner.West));
  return name;
}

HgtTile Read_HgtTile(const std::string& Path, TileCorner Corner) {
  ByteBuffer bytes = Ends_WithNoCase(Path, ".zip") ? Read_ZippedTile(Path) : Read_FileBytes(Path, true);
  if (Side_OfSize(bytes.Size) == 0) Fail(Path, Size_Reason(bytes.Size));
  return HgtTile(std::move(bytes), Corner.South, Corner.West);
}

}  // namespace korvelin
