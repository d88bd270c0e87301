/*
 * Parses JSON text by recursive descent and lets a test look up members of the result. One cursor,
 * at_, moves forward through the text. Each parsing method either returns true with the cursor
 * just past what it read, or returns false through Fail, and its callers then give up at once.
 * Value picks the method by the first character, and Array and Object call Value again for what
 * they hold. Document starts the descent and turns a failure into a message with the cursor's
 * offset.
 */
#include "cli/JsonReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>

namespace korvelin::test {
namespace {

// Good for one Document call, since at_ and error_ are not reset. It holds only a view, so the
// text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view Text) : text_(Text) {}

  std::optional<JsonValue> Document(std::string& Error) {
    JsonValue value;
    if (Value(value, 0)) {
      Blanks();
      if (at_ == text_.size()) return value;
      Fail("text after the value");
    }
    // The offset is where the cursor stood when reading stopped: "[1 2]" gives "',' or ']'
    // expected in an array at offset 3". Error is left untouched on success.
    Error = error_ + " at offset " + std::to_string(at_);
    return std::nullopt;
  }

 private:
  // Returns false so that a caller can fail in one return statement; a message already set is
  // kept.
  bool Fail(std::string What) {
    if (error_.empty()) error_ = std::move(What);
    return false;
  }
  void Blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Word(std::string_view Word) {
    // substr cuts off at the end of the text, so "nu" compares unequal to "null" instead of being
    // read past its end. Letters after the word are left to the caller: "nullx" fails in Document.
    if (text_.substr(at_, Word.size()) != Word) return Fail("not a JSON value");
    at_ += Word.size();
    return true;
  }

  bool Value(JsonValue& Out, int Depth) {
    // Bounds the recursion, so that a long run of '[' ends in an error and not in an exhausted
    // stack. The outermost value has depth 0.
    if (Depth > 64) return Fail("nested too deeply");
    Blanks();
    if (at_ >= text_.size()) return Fail("a value is missing");
    switch (text_[at_]) {
      case 'n':
        Out.Type = JsonValue::Kind::Null;
        return Word("null");
      case 't':
        Out.Type = JsonValue::Kind::Bool;
        Out.Bool = true;
        return Word("true");
      case 'f':
        // Out.Bool keeps its default of false, because callers pass a fresh value.
        Out.Type = JsonValue::Kind::Bool;
        return Word("false");
      case '"':
        Out.Type = JsonValue::Kind::String;
        return String(Out.String);
      case '[':
        Out.Type = JsonValue::Kind::Array;
        return Array(Out, Depth);
      case '{':
        Out.Type = JsonValue::Kind::Object;
        return Object(Out, Depth);
      default:
        Out.Type = JsonValue::Kind::Number;
        return Number(Out.Number);
    }
  }

  bool Array(JsonValue& Out, int Depth) {
    ++at_;
    Blanks();
    // An empty array is accepted only here. After a comma the loop wants a value, so "[1,]" fails
    // on the ']'.
    if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
    for (;;) {
      Out.Items.emplace_back();
      // The reference to the last item stays valid during the recursion, which grows only that
      // item's own vectors.
      if (!Value(Out.Items.back(), Depth + 1)) return false;
      Blanks();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
      return Fail("',' or ']' expected in an array");
    }
  }

  bool Object(JsonValue& Out, int Depth) {
    ++at_;
    Blanks();
    if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
    for (;;) {
      Blanks();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("a member name expected");
      std::string name;
      if (!String(name)) return false;
      for (const std::string& earlier : Out.Names)
        if (earlier == name) return Fail("the member \"" + name + "\" twice");
      Blanks();
      if (at_ >= text_.size() || text_[at_] != ':') return Fail("':' expected after a member name");
      ++at_;
      // The name and its value are added together, which keeps both at the same index for
      // operator[].
      Out.Names.push_back(std::move(name));
      Out.Values.emplace_back();
      if (!Value(Out.Values.back(), Depth + 1)) return false;
      Blanks();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
      return Fail("',' or '}' expected in an object");
    }
  }

  // Walks the grammar by hand first, because from_chars alone would also take "inf", "nan" or
  // leading zeros.
  bool Number(double& Out) {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    // Nothing may follow a leading 0 but a fraction or exponent: in "01" the number ends after the
    // 0 and the caller fails on the 1.
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (digits() == 0) {
      // Value sends any character it does not know here, hence the general message.
      return Fail("not a JSON value");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (digits() == 0) return Fail("digits expected after '.'");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return Fail("digits expected in the exponent");
    }
    const auto result = std::from_chars(text_.data() + start, text_.data() + at_, Out);
    // A number such as 1e400 follows the grammar but does not fit a double.
    if (result.ec != std::errc() || result.ptr != text_.data() + at_) return Fail("a number out of range");
    return true;
  }

  bool Hex4(std::uint32_t& Out) {
    if (at_ + 4 > text_.size()) return Fail("\\u needs four hex digits");
    Out = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return Fail("\\u needs four hex digits");
      Out = Out << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  static void Append_Utf8(std::string& Out, std::uint32_t Code) {
    if (Code < 0x80) {
      Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Out += static_cast<char>(0xC0 | Code >> 6);
      Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
      Out += static_cast<char>(0xE0 | Code >> 12);
      Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
      Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Out += static_cast<char>(0xF0 | Code >> 18);
      Out += static_cast<char>(0x80 | (Code >> 12 & 0x3F));
      Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
      Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }

  // One well-formed UTF-8 sequence from at_ (its lead byte 0x80 or more) onto Out.
  bool Utf8_Sequence(std::string& Out) {
    const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(text_[K]); };
    const unsigned char lead = byte(at_);
    // C0 and C1 could only begin overlong forms, F5 and above only codes past 0x10FFFF, and 80 to
    // BF are continuation bytes.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at_ + length > text_.size()) return Fail("not UTF-8");
    std::uint32_t code = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(at_ + k) & 0xC0) != 0x80) return Fail("not UTF-8");
      code = code << 6 | (byte(at_ + k) & 0x3F);
    }
    // The smallest code that needs this length. E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return Fail("not UTF-8");
    Out.append(text_.substr(at_, length));
    at_ += length;
    return true;
  }

  bool String(std::string& Out) {
    ++at_;  // the opening quote
    for (;;) {
      if (at_ >= text_.size()) return Fail("a string without its closing quote");
      const char c = text_[at_];
      if (c == '"') return ++at_, true;
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken
      // for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (static_cast<unsigned char>(c) >= 0x80) {
        if (!Utf8_Sequence(Out)) return false;
        continue;
      }
      ++at_;
      if (c != '\\') {
        Out += c;
        continue;
      }
      if (at_ >= text_.size()) return Fail("a string without its closing quote");
      const char escape = text_[at_++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          Out += escape;
          break;
        case 'b':
          Out += '\b';
          break;
        case 'f':
          Out += '\f';
          break;
        case 'n':
          Out += '\n';
          break;
        case 'r':
          Out += '\r';
          break;
        case 't':
          Out += '\t';
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate");
          if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("a lone high surrogate");
            at_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          Append_Utf8(Out, code);
          break;
        }
        default:
          return Fail(std::string("the escape \\") + escape);
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& Name) const {
  // Static, so that the returned reference stays valid. A chained lookup through a missing member
  // therefore adds another failure to the test and does not crash.
  static const JsonValue none;
  if (Type != Kind::Object) {
    ADD_FAILURE() << "no object, so no member \"" << Name << "\"";
    return none;
  }
  for (std::size_t k = 0; k < Names.size(); ++k)
    if (Names[k] == Name) return Values[k];
  ADD_FAILURE() << "no member \"" << Name << "\"";
  return none;
}

// The result owns copies of its strings, so Text need not outlive the call.
std::optional<JsonValue> Parse_Json(std::string_view Text, std::string& Error) { return Reader(Text).Document(Error); }

}  // namespace korvelin::test
