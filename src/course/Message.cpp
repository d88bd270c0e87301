/*
 * Turns message ids into English text. The shared list is expanded into a constant table, which
 * the lookups index by the id's enum value. English_Text words a message by wording its parts
 * first and then filling them into its template.
 */
#include "course/Message.h"

#include <array>
#include <cstddef>

namespace korvelin {
namespace {

// The comma makes one macro argument fill two members of Entry, Context and English.
#define KORVELIN_ENGLISH(Context, English) Context, English

struct Entry {
  MessageId Id;
  const char* Context;
  const char* English;
};

constexpr Entry Entries[] = {
#define KORVELIN_MESSAGE(Id, English) {MessageId::Id, English},  // English: its context and words
#include KORVELIN_MESSAGE_LIST
#undef KORVELIN_MESSAGE
};

constexpr std::array<MessageId, std::size(Entries)> Ids = [] {
  std::array<MessageId, std::size(Entries)> ids{};
  for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = Entries[k].Id;
  return ids;
}();

// The list starts after Text and Figure and stands in the enum's order.
constexpr std::size_t FirstListed = 2;
// Checking the first id is enough: enum and table expand the same list, so the rest keep step.
static_assert(static_cast<std::size_t>(Entries[0].Id) == FirstListed);

const Entry* Entry_Of(MessageId Id) noexcept {
  const auto index = static_cast<std::size_t>(Id);
  // ListEnd gives null too: its value less FirstListed equals the table's size.
  if (index < FirstListed || index - FirstListed >= std::size(Entries)) return nullptr;
  return &Entries[index - FirstListed];
}

}  // namespace

Message Figure(std::string Digits) {
  Message figure(std::move(Digits));
  figure.Id = MessageId::Figure;
  return figure;
}

Message Figure(long long Number) { return Figure(std::to_string(Number)); }

Message Counted(long long Count, MessageId One, MessageId Many, std::vector<Message> Rest) {
  // Rest is not shifted here: its first part is %1 in One's template but %2 in Many's.
  if (Count == 1) return Message(One, std::move(Rest));
  Rest.insert(Rest.begin(), Figure(Count));
  return Message(Many, std::move(Rest));
}

const char* English_Template(MessageId Id) noexcept {
  const Entry* entry = Entry_Of(Id);
  return entry != nullptr ? entry->English : nullptr;
}

const char* Message_Context(MessageId Id) noexcept {
  const Entry* entry = Entry_Of(Id);
  return entry != nullptr ? entry->Context : nullptr;
}

// The span stays valid for the whole run, as Ids has static storage.
std::span<const MessageId> Message_Ids() noexcept { return Ids; }

Note::Note(const Message& Said) : std::string(English_Text(Said)), said_(Said) {}

std::string Fill_Template(std::string_view Template, const std::vector<std::string>& Parts) {
  std::string out;
  out.reserve(Template.size());
  for (std::size_t i = 0; i < Template.size(); ++i) {
    const char next = i + 1 < Template.size() ? Template[i + 1] : '\0';
    // Only one digit is read, so "%12" is part 1 followed by "2".
    if (Template[i] == '%' && next >= '1' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '1');
      if (index < Parts.size()) out += Parts[index];
      ++i;
    } else {
      out += Template[i];
    }
  }
  return out;
}

std::string English_Text(const Message& Said) {
  const char* english = English_Template(Said.Id);
  if (english == nullptr) return Said.Text;
  std::vector<std::string> parts;
  parts.reserve(Said.Parts.size());
  for (const Message& part : Said.Parts) parts.push_back(English_Text(part));
  return Fill_Template(english, parts);
}

}  // namespace korvelin
