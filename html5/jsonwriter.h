// JSON text that may stand inside an HTML <script> element: every character
// outside printable ASCII, and <, >, & and the quote characters, is written as
// a \u escape, so no "</script>", "<!--" or line separator can end the
// element or the string early. Invalid UTF-8 becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace html5 {

// The text as a quoted JSON string.
std::string JsonString(std::string_view utf8);

// The shortest decimal that reads back as the same float (0 for NaN and
// infinities, which JSON cannot hold).
std::string JsonNumber(float v);
std::string JsonNumber(double v);

// Writes objects and arrays, putting the commas where they belong.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Int(long long v);
  JsonWriter& Number(float v);
  JsonWriter& Number(double v);
  JsonWriter& Null();
  // A value already written as JSON (by another writer), as it is.
  JsonWriter& Raw(std::string_view json);

  const std::string& Text() const { return m_out; }

 private:
  void Separate();
  void Open(char bracket);
  void Close(char bracket);
  std::string m_out;
  std::vector<bool> m_empty;  // per open container: nothing written in it yet
  bool m_afterKey = false;
};

}  // namespace html5
