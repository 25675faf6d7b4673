# Memory around playback: the resident size of the real editor with the
# large drawing opened, played once, stopped, and after File > New, against
# a fresh editor's.
if(TARGET zolt_app)
  add_executable(memory_bench ${CMAKE_CURRENT_LIST_DIR}/memory_bench.cpp)
  target_link_libraries(memory_bench PRIVATE zolt_app zolt_bench_drawing benchmark::benchmark)
endif()
