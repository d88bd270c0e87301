// A text for the rider as a message id and its parts, beside the English words: the command
// line writes the English, the window says the same in the rider's language. The ids and
// their English templates are listed in course/MessageList.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The list is included by a name in a macro so that Qt's lupdate, which follows the includes
// it can name, reads it as a file of its own (scripts/translations).
#define KORVELIN_MESSAGE_LIST "course/MessageList.h"

namespace korvelin {

enum class MessageId : std::uint16_t {
  Text,    // no template: Message::Text is said as it stands (a name, a path, a library's words)
  Figure,  // Message::Text is a number written with a decimal point ("11.6"), shown in the reader's form
// The list's ids; Qt's moc, reading the window's headers, needs none of them and cannot name the list.
#ifndef Q_MOC_RUN
#define KORVELIN_MESSAGE(Id, English) Id,
#include KORVELIN_MESSAGE_LIST
#undef KORVELIN_MESSAGE
#endif
  ListEnd,  // after the last of the list; no message
};

struct Message {
  MessageId Id = MessageId::Text;
  std::string Text;            // for Text and Figure: the words or the digits
  std::vector<Message> Parts;  // a template's %1, %2, ... in order

  Message() = default;
  // Plain words (implicit, so that a text without an id goes where a message is wanted).
  Message(std::string Words) : Text(std::move(Words)) {}  // NOLINT(google-explicit-constructor)
  Message(const char* Words) : Text(Words) {}             // NOLINT(google-explicit-constructor)
  // The template of Id with Parts for its %1, %2, ...; Id is one of the list's.
  Message(MessageId Id, std::vector<Message> Parts) : Id(Id), Parts(std::move(Parts)) {}

  friend bool operator==(const Message&, const Message&) = default;
};

// A note for the rider: its English words, as the command line and the summary write them
// (it is that string, so it is read, compared and printed as one), with the message it was
// said with beside them for the window. A note made from plain words has an empty message of
// no id; the window matches its words against the list's templates instead. Changing the
// words afterwards leaves the message as it was.
class Note : public std::string {
 public:
  Note() = default;
  Note(std::string English) : std::string(std::move(English)) {}  // NOLINT(google-explicit-constructor)
  Note(const char* English) : std::string(English) {}             // NOLINT(google-explicit-constructor)
  Note(const Message& Said);                                      // NOLINT(google-explicit-constructor)

  // The message the note was made from; of no id (MessageId::Text, empty) for plain words.
  const Message& Said() const noexcept { return said_; }

 private:
  Message said_;
};

// A number as the part of a message: Digits as the core writes it ("11.6", "139.00", "-3"),
// which the window shows with the reader's decimal sign.
Message Figure(std::string Digits);
// A whole number as the part of a message.
Message Figure(long long Number);

// Count things: One's template (which says "1 ..." and has no parts) when Count is 1, else
// Many's with Count as its %1 and Rest after it.
Message Counted(long long Count, MessageId One, MessageId Many, std::vector<Message> Rest = {});

// The English template of Id, with %1 ... %9 where its parts go; null for Text and Figure.
const char* English_Template(MessageId Id) noexcept;

// The group of texts Id belongs to ("korvelin::Reason", "korvelin::NoteText"): the context
// its template is translated in. Null for Text and Figure.
const char* Message_Context(MessageId Id) noexcept;

// Every id that has a template, in the list's order.
std::span<const MessageId> Message_Ids() noexcept;

// The message in English: its template with each part's English put in place (a part that
// holds "%2" stays as it is), or its text. A missing part leaves its %N empty.
std::string English_Text(const Message& Said);

// Template (UTF-8) with %1 ... %9 replaced by Parts[0] ... Parts[8], in one pass, so that a
// part holding "%2" stays as it is; a %N without a part becomes empty, a '%' followed by
// anything else stays. The one filling of templates, for the English and the window's.
std::string Fill_Template(std::string_view Template, const std::vector<std::string>& Parts);

}  // namespace korvelin
