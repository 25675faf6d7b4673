// The banner page's data read as its runtime reads it (docs/page-format.md),
// for the tests that look into it: the data element's base64 inflated, and
// each item made an object named as its kind's list names its fields, the
// shared values in place of their numbers.
#pragma once
#include <zlib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pagedata {

using json = nlohmann::json;

// The text of the page's data element, as written.
inline std::string ElementText(const std::string& page) {
  const std::string open = "<script type=\"application/zlib\" id=\"zolt-banner-data\">";
  const auto at = page.find(open);
  if (at == std::string::npos) return {};
  const auto from = at + open.size();
  return page.substr(from, page.find("</script>", from) - from);
}

inline std::string FromBase64(std::string_view text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else throw std::runtime_error("not base64: " + std::string(1, c));
    bits = bits << 6 | unsigned(v), count += 6;
    if (count >= 8) out += char((bits >> (count -= 8)) & 0xFF);
  }
  return out;
}

inline std::string Inflate(const std::string& bytes) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  std::string out;
  char buf[65536];
  int r;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
  } while (r == Z_OK);
  inflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("the data does not inflate");
  return out;
}

// The data's JSON (BannerJson's text) with its items made objects.
inline json Expanded(json d) {
  const json& kinds = d.at("kinds");
  const json& shared = d.at("shared");
  auto put = [&](json& o, std::string name, const json& v) {
    if (v.is_null()) return;
    if (name[0] != '@') {
      o[name] = v;
      return;
    }
    json value;
    if (v.is_array()) {
      value = json::array();
      for (const json& i : v) value.push_back(shared.at(i.get<std::size_t>()));
    } else {
      value = shared.at(v.get<std::size_t>());
    }
    o[name.substr(1)] = value;
  };
  for (json& keys : d.at("layers"))
    for (json& k : keys)
      for (json& item : k.at("items")) {
        const json& kind = kinds.at(item.at(0).get<std::size_t>());
        json o = json::object();
        o["k"] = kind.at(0);
        for (std::size_t i = 1; i < item.size(); ++i)
          if (i < kind.size())
            put(o, kind.at(i).get<std::string>(), item.at(i));
          else
            for (const auto& [name, v] : item.at(i).items()) put(o, name, v);
        item = o;
      }
  return d;
}

// The page's data as the runtime reads it.
inline json Of(const std::string& page) {
  return Expanded(json::parse(Inflate(FromBase64(ElementText(page)))));
}

}  // namespace pagedata
