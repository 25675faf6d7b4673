# The banner page: its size for the large drawing against the movie's, and
# for a simple banner, and the time the export takes.
add_executable(page_bench ${CMAKE_CURRENT_LIST_DIR}/page_bench.cpp)
target_link_libraries(page_bench PRIVATE zolt_bench_drawing zolt_html5 zolt_export benchmark::benchmark_main)
