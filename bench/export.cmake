add_executable(export_bench ${CMAKE_CURRENT_LIST_DIR}/export_bench.cpp)
target_link_libraries(export_bench PRIVATE zolt_export ZLIB::ZLIB benchmark::benchmark)
