#include "html5/jsonwriter.h"

#include <charconv>
#include <cmath>

#include "base/utf8.h"

namespace html5 {

namespace {
void AppendEscape(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}
}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char32_t cp : DecodeUtf8Lenient(utf8)) {
    if (cp >= 0x20 && cp < 0x7F && cp != '"' && cp != '\\' && cp != '<' && cp != '>' && cp != '&' &&
        cp != '\'') {
      out += char(cp);
    } else if (cp == '"' || cp == '\\') {
      out += '\\';
      out += char(cp);
    } else if (cp > 0xFFFF) {
      const char32_t v = cp - 0x10000;
      AppendEscape(out, unsigned(0xD800 + (v >> 10)));
      AppendEscape(out, unsigned(0xDC00 + (v & 0x3FF)));
    } else {
      AppendEscape(out, unsigned(cp));
    }
  }
  out += '"';
  return out;
}

namespace {
template <class T>
std::string Shortest(T v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) return "0";  // also for -0
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}
}  // namespace

std::string JsonNumber(float v) { return Shortest(v); }
std::string JsonNumber(double v) { return Shortest(v); }

void JsonWriter::Separate() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_empty.empty()) {
    if (!m_empty.back()) m_out += ',';
    m_empty.back() = false;
  }
}

void JsonWriter::Open(char bracket) {
  Separate();
  m_out += bracket;
  m_empty.push_back(true);
}

void JsonWriter::Close(char bracket) {
  m_out += bracket;
  m_empty.pop_back();
}

JsonWriter& JsonWriter::BeginObject() {
  Open('{');
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  Close('}');
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  Open('[');
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  Close(']');
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Separate();
  m_out += JsonString(name);
  m_out += ':';
  m_afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  Separate();
  m_out += JsonString(utf8);
  return *this;
}

JsonWriter& JsonWriter::Int(long long v) {
  Separate();
  m_out += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Number(float v) {
  Separate();
  m_out += JsonNumber(v);
  return *this;
}

JsonWriter& JsonWriter::Number(double v) {
  Separate();
  m_out += JsonNumber(v);
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  m_out += "null";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  m_out += json;
  return *this;
}

}  // namespace html5
