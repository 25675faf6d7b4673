# The SWF writer's benchmark: a full movie written to memory, beside zlib
# compressing the same bytes alone.
find_package(benchmark REQUIRED)
add_executable(swf_bench ${CMAKE_CURRENT_LIST_DIR}/swf_bench.cpp)
target_link_libraries(swf_bench PRIVATE zolt_swf benchmark::benchmark)
