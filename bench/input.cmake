# Pointer input: a select-tool drag step on a busy frame, a pen-stroke
# sample, and fitting arcs to a long stroke.
add_executable(input_bench ${CMAKE_CURRENT_LIST_DIR}/input_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(input_bench PRIVATE zolt_view zolt_platform_qt benchmark::benchmark)
