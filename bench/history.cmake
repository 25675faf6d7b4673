# The undo history on the large drawing: the time of an undo and a redo, the
# cost of recording a step, and the memory of a thousand single-object moves.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_link_libraries(history_bench PRIVATE zolt_bench_drawing benchmark::benchmark_main)
