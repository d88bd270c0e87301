// Messages with ids: their English is what the core always wrote, parts go in their places
// in one pass, every id of the list has a template and a context, and a refusal keeps its
// message beside the words the command line writes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "course/CourseError.h"
#include "course/Message.h"

namespace korvelin {
namespace {

TEST(Message, TheEnglishIsTheTemplateWithItsPartsInPlace) {
  struct Case {
    Message Said;
    const char* English;
  };
  const Case Cases[] = {
      {Message("plain words, no id"), "plain words, no id"},
      {Figure("11.6"), "11.6"},
      {Figure(2089), "2089"},
      {Message(MessageId::ReasonIsEmpty, {}), "is empty"},
      {Message(MessageId::ReasonNotACourse, {Message(MessageId::ReasonIsNotText, {})}),
       "is not text: not a course to convert"},
      {Message(MessageId::ReasonNotWellFormedXmlAt, {Figure(12), "mismatched tag"}),
       "not well-formed XML at column 12: mismatched tag"},
      // A part holding "%2" stays as it is; %4 twice takes its part twice.
      {Message(MessageId::ReasonCannotRead, {"100%2.crs", "No such file"}), "cannot read \"100%2.crs\": No such file"},
      {Message(MessageId::ReasonGpxAttributeOutOfRange, {"<trkpt>", "lat", Figure("91"), Figure("90")}),
       "<trkpt> lat value 91 lies outside -90..90 degrees"},
      // A part missing leaves its place empty.
      {Message(MessageId::ReasonCannotRead, {"a.crs"}), "cannot read \"a.crs\": "},
  };
  for (const Case& C : Cases) EXPECT_EQ(English_Text(C.Said), C.English);
}

TEST(Message, FillingTakesOnlyPercentAndADigit) {
  EXPECT_EQ(Fill_Template("100% of %1, %x and %", {"it"}), "100% of it, %x and %");
  EXPECT_EQ(Fill_Template("%1%2%1", {"a", "b"}), "aba");
  EXPECT_EQ(Fill_Template("%9", {}), "");
}

TEST(Message, EveryIdOfTheListHasATemplateAndAContext) {
  std::set<std::string> Templates;
  for (const MessageId Id : Message_Ids()) {
    ASSERT_NE(English_Template(Id), nullptr);
    ASSERT_NE(Message_Context(Id), nullptr);
    EXPECT_FALSE(std::string(English_Template(Id)).empty());
    const std::string Context = Message_Context(Id);
    EXPECT_TRUE(Context == "korvelin::Reason" || Context == "korvelin::NoteText") << Context;
    // One id per text: the window finds a text without an id by its template.
    EXPECT_TRUE(Templates.insert(Context + '|' + English_Template(Id)).second) << English_Template(Id);
  }
  EXPECT_GT(Message_Ids().size(), 100u);
  EXPECT_EQ(English_Template(MessageId::Text), nullptr);
  EXPECT_EQ(English_Template(MessageId::Figure), nullptr);
  EXPECT_EQ(English_Template(MessageId::ListEnd), nullptr);
}

TEST(Message, ARefusalKeepsItsMessageBesideTheWords) {
  const CourseError Error(7, Message(MessageId::ReasonValueNotANumber, {"<AltitudeMeters>", "\"x\""}), "a.crs");
  EXPECT_STREQ(Error.what(), "line 7: <AltitudeMeters> value \"x\" is not a number");
  EXPECT_EQ(Error.reason(), "<AltitudeMeters> value \"x\" is not a number");
  EXPECT_EQ(Error.reason_message().Id, MessageId::ReasonValueNotANumber);
  ASSERT_EQ(Error.reason_message().Parts.size(), 2u);
  EXPECT_EQ(Error.reason_message().Parts[1].Text, "\"x\"");
  // Moved to another line or file, the message goes along.
  EXPECT_EQ(Error.At_Line(9).reason_message(), Error.reason_message());
  EXPECT_STREQ(Error.At_Line(9).what(), "line 9: <AltitudeMeters> value \"x\" is not a number");
  EXPECT_EQ(Error.Of_File("b.crs").reason_message(), Error.reason_message());
  EXPECT_EQ(Error.Of_File("b.crs").path(), "b.crs");
  // A reason worded without an id is plain words.
  const CourseError Plain(0, "the disk is on fire");
  EXPECT_STREQ(Plain.what(), "the disk is on fire");
  EXPECT_EQ(Plain.reason_message().Id, MessageId::Text);
  EXPECT_EQ(Plain.reason_message().Text, "the disk is on fire");
}

}  // namespace
}  // namespace korvelin
