// The Training Center v2 schema, for tests that check courses against it with libxml2. The
// schema lies beside the checkout (its licence keeps it out of the repository); a test that
// needs it skips when SchemaFile is not there.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <string>

namespace korvelin::test {

inline const std::filesystem::path SchemaFile =
    std::filesystem::path(KORVELIN_SHARED_COURSES).parent_path() / "schemas" / "TrainingCenterDatabasev2.xsd";

// The schema, parsed once; checks documents held in memory.
class Schema {
 public:
  explicit Schema(const std::filesystem::path& Path) {
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(Path.string().c_str());
    schema_ = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
  }
  ~Schema() {
    if (schema_) xmlSchemaFree(schema_);
  }
  bool Loaded() const { return schema_ != nullptr; }

  // Empty when Text is valid, otherwise the first complaint.
  std::string Check(const std::string& Text) const {
    xmlDocPtr document = xmlReadMemory(Text.data(), static_cast<int>(Text.size()), "course.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) return "not well-formed";
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema_);
    std::string complaint;
    xmlSchemaSetValidStructuredErrors(
        context,
        [](void* Out, xmlErrorPtr Error) {
          auto& text = *static_cast<std::string*>(Out);
          if (text.empty() && Error != nullptr && Error->message != nullptr)
            text = "line " + std::to_string(Error->line) + ": " + Error->message;
        },
        &complaint);
    const int result = xmlSchemaValidateDoc(context, document);
    xmlSchemaFreeValidCtxt(context);
    xmlFreeDoc(document);
    if (result != 0 && complaint.empty()) complaint = "invalid";
    return result == 0 ? std::string() : complaint;
  }

 private:
  xmlSchemaPtr schema_ = nullptr;
};

}  // namespace korvelin::test
