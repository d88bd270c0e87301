// The bytes the writer of the converted course would put into its file, caught in memory,
// for tests that read a converted course again or check it against the schema.
#pragma once

#include <cstddef>
#include <string>

#include "convert/ConvertedOutput.h"
#include "course/Services.h"

namespace korvelin::test {

class StringSink final : public ByteSink {
 public:
  bool Write(const char* Data, std::size_t Size) override {
    Text.append(Data, Size);
    return true;
  }
  std::string Text;
};

// The bytes Write_ConvertedCourse would write for Converted.
inline std::string Written_Bytes(const ConvertedCourse& Converted) {
  StringSink sink;
  NullServices services;
  Write_ConvertedLines(Converted, sink, services);
  return sink.Text;
}

}  // namespace korvelin::test
