// A ZIP as Python's zipfile reads it (tests/delivery/read_zip.py), an
// unpacker that shares no code with the writer. The suite defines
// ZOLT_PYTHON3 and ZOLT_READ_ZIP (see tests/delivery/CMakeLists.txt).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// {"entries": [{"name", "size", "stored", "method", "date", "mode",
// "system", "hex"}, ...], "bad": the first entry whose checksum fails, or
// null}; null when it could not be read.
inline nlohmann::json ReadZipBack(const std::filesystem::path& path) {
  const std::string cmd = std::string("'") + ZOLT_PYTHON3 + "' '" + ZOLT_READ_ZIP + "' '" + path.string() + "'";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return nullptr;
  std::string out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int rc = ::pclose(pipe);
  EXPECT_EQ(rc, 0) << cmd << " failed (python3 comes with scripts/install-deps.sh test)";
  return nlohmann::json::parse(out, nullptr, false);
}

// The bytes of an entry as read_zip.py gives them, in hex.
inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}
