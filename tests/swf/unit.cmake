# Byte-exact tests of the SWF writer: each record and tag against bytes
# worked out by hand. Test pictures are made with Qt's JPEG writer.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(swf_unit_tests
  ${CMAKE_CURRENT_LIST_DIR}/swf_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitwriter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/morph_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/displayitem_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lossless_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubic_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statictext_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_test.cpp)
target_link_libraries(swf_unit_tests PRIVATE zolt_swf Qt6::Gui GTest::gtest_main)
target_include_directories(swf_unit_tests PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(swf_unit_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
