# Frame regeneration: a 499-frame tween of 100 paths against plain copies,
# and the memory of a fully materialised four-layer movie.
add_executable(timeline_bench ${CMAKE_CURRENT_LIST_DIR}/timeline_bench.cpp)
target_link_libraries(timeline_bench PRIVATE zolt_view benchmark::benchmark_main)
