# Writes OUTPUT: a C++ source returning the text of INPUT (the banner
# runtime, minified) from html5::BannerRuntime(). Run at build time by
# html5/CMakeLists.txt.
file(READ "${INPUT}" text)
string(TOLOWER "${text}" lower)
# The runtime goes into a <script> element as it is.
foreach(bad "</script" "<!--" ")zoltjs\"")
  string(FIND "${lower}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds \"${bad}\", which cannot stand inside a <script> element")
  endif()
endforeach()
# The page's content security policy lets only this script run, by the
# base64 of its SHA-256 digest.
string(SHA256 digest "${text}")
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(hash "")
string(LENGTH "${digest}" hex_length)
set(at 0)
while(at LESS hex_length)
  math(EXPR left "(${hex_length} - ${at}) / 2")
  if(left GREATER 3)
    set(left 3)
  endif()
  set(group 0)
  foreach(k RANGE 2)
    set(byte 0)
    if(k LESS left)
      math(EXPR from "${at} + 2 * ${k}")
      string(SUBSTRING "${digest}" ${from} 2 pair)
      math(EXPR byte "0x${pair}")
    endif()
    math(EXPR group "(${group} << 8) | ${byte}")
  endforeach()
  foreach(shift 18 12 6 0)
    math(EXPR index "(${group} >> ${shift}) & 63")
    string(SUBSTRING "${alphabet}" ${index} 1 letter)
    string(APPEND hash "${letter}")
  endforeach()
  # A last group of one or two bytes ends in "==" or "=".
  if(left LESS 3)
    string(LENGTH "${hash}" length)
    math(EXPR keep "${length} - 3 + ${left}")
    string(SUBSTRING "${hash}" 0 ${keep} hash)
    if(left EQUAL 1)
      string(APPEND hash "==")
    else()
      string(APPEND hash "=")
    endif()
  endif()
  math(EXPR at "${at} + 6")
endwhile()

file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} at build time; edit that file instead.\n"
  "#include \"html5/runtime.h\"\n\n"
  "namespace html5 {\n"
  "std::string_view BannerRuntime() {\n"
  "  static constexpr char kText[] = R\"zoltjs(${text})zoltjs\";\n"
  "  return {kText, sizeof kText - 1};\n"
  "}\n"
  "std::string_view BannerRuntimeHash() { return \"sha256-${hash}\"; }\n"
  "}  // namespace html5\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
