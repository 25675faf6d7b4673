# Suites that check the SWF writer's files with tools that share no code with
# it: swf-parser decodes them (label "parser"), the Ruffle player shows them in
# headless Chromium (label "player"). tests/tools/install.sh BUILD_DIR puts the
# tools in ${CMAKE_BINARY_DIR}/tools; without them the tests fail saying so.
find_package(nlohmann_json 3 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Gui)

get_filename_component(ZOLT_TOOLS_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

add_library(zolt_swftools STATIC ${ZOLT_TOOLS_ROOT}/tests/support/swftools.cpp)
target_include_directories(zolt_swftools PUBLIC ${ZOLT_TOOLS_ROOT})
target_link_libraries(zolt_swftools PUBLIC nlohmann_json::nlohmann_json Qt6::Gui GTest::gtest)
target_compile_definitions(zolt_swftools PRIVATE
  ZOLT_TOOLS_DIR="${CMAKE_BINARY_DIR}/tools"
  ZOLT_TOOLS_SCRIPTS="${ZOLT_TOOLS_ROOT}/tests/tools")

# Each test case is its own ctest entry; a player case starts one Chromium and
# takes all its frames from one run.
set(ZOLT_TOOLS_SANITIZER_OPTIONS "")
if(EXISTS ${ZOLT_TOOLS_ROOT}/tests/support/sanitizer_options.cpp)
  set(ZOLT_TOOLS_SANITIZER_OPTIONS ${ZOLT_TOOLS_ROOT}/tests/support/sanitizer_options.cpp)
endif()
foreach(suite parsed player)
  add_executable(swf_${suite}_test ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp ${ZOLT_TOOLS_SANITIZER_OPTIONS})
  target_link_libraries(swf_${suite}_test PRIVATE zolt_swf zolt_swftools GTest::gtest_main)
endforeach()
gtest_discover_tests(swf_parsed_test DISCOVERY_TIMEOUT 120
  PROPERTIES LABELS "parser" TIMEOUT 120)
gtest_discover_tests(swf_player_test DISCOVERY_TIMEOUT 120
  PROPERTIES LABELS "player" TIMEOUT 240)
