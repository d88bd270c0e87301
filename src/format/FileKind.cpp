#include "format/FileKind.h"

#include "format/gpx/GpxFile.h"

namespace korvelin {

FileKind Identify_FileKind(std::string_view Bytes) {
  // A FIT header: its size (12 in old files, 14 with a CRC), then ".FIT" at byte 8.
  if (Bytes.size() >= 12 && (Bytes[0] == 12 || Bytes[0] == 14) && Bytes.substr(8, 4) == ".FIT") return FileKind::Fit;
  if (Is_GpxDocument(Bytes)) return FileKind::Gpx;
  return FileKind::TrainingCenter;
}

}  // namespace korvelin
