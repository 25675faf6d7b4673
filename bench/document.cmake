# The drawing file: save and open of a large drawing, its size against the
# exported movie's, and the snapshot the modified state is decided by.
add_executable(document_bench ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp)
target_link_libraries(document_bench PRIVATE zolt_bench_drawing zolt_export benchmark::benchmark_main)
