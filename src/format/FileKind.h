// Which format a file's bytes are in, told by their content and never by the file's name:
// a FIT file by its header, a GPX document by its root element, anything else is read as a
// Training Center course (which refuses what is not one, with the reason).
#pragma once

#include <string_view>

namespace korvelin {

enum class FileKind {
  TrainingCenter,  // a Training Center course or activity, or anything that is no other format
  Gpx,             // a GPX document (format/gpx/GpxFile.h)
  Fit,             // a FIT file: a 12- or 14-byte header with ".FIT" at byte 8
};

// The format of Bytes, a whole file as read. Never throws.
[[nodiscard]] FileKind Identify_FileKind(std::string_view Bytes);

}  // namespace korvelin
