# Writes OUTPUT: a C++ source returning the text of INPUT (the banner
# runtime) from html5::BannerRuntime(). Run at build time by html5/CMakeLists.txt.
file(READ "${INPUT}" text)
string(TOLOWER "${text}" lower)
# The runtime goes into a <script> element as it is.
foreach(bad "</script" "<!--" ")zoltjs\"")
  string(FIND "${lower}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds \"${bad}\", which cannot stand inside a <script> element")
  endif()
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} at build time; edit that file instead.\n"
  "#include \"html5/runtime.h\"\n\n"
  "namespace html5 {\n"
  "std::string_view BannerRuntime() {\n"
  "  static constexpr char kText[] = R\"zoltjs(${text})zoltjs\";\n"
  "  return {kText, sizeof kText - 1};\n"
  "}\n"
  "}  // namespace html5\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
