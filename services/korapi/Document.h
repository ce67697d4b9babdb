// KORAPI::Document: the JSON object that travels to and from the backend, a thin value wrapper
// around a cJSON tree. Main thread.
#pragma once

#include <memory>
#include <string>

struct cJSON;

namespace KORAPI {

// Copies share one tree: a change through one copy is seen by every other. The tree is freed
// when the last copy goes away.
class Document {
  public:
    // A new empty object.
    Document();

    // Appends a string member. A member of the same name already there is kept, and look-ups
    // find the first one.
    void setString(const std::string& key, const std::string& value);
    // The text of the first member named `key` (ASCII case ignored); "" when it is absent or is
    // not a string (a number, an object).
    std::string getString(const std::string& key) const;
    // The name of the member at position i, "" past the end; a found name is also printed on
    // standard output.
    std::string keyAt(int i) const;
    int size() const;
    // The formatted JSON text (members one a line, tab-indented).
    std::string toString() const;
    // Makes this copy hold the parse of `text`; other copies keep the tree they had. A text that
    // does not parse to an object leaves an empty object, with a log line.
    void parse(const std::string& text);

    std::shared_ptr<cJSON> tree;
};

}  // namespace KORAPI
