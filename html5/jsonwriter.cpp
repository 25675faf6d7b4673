#include "html5/jsonwriter.h"

#include <charconv>
#include <cmath>

namespace html5 {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + std::size_t(k) >= s.size() || (byte(i + std::size_t(k)) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

namespace {
void AppendEscape(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}
}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char32_t cp : DecodeUtf8(utf8)) {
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

}  // namespace html5
