# Start-up: from starting the program to the first paint of its window, for
# a bare Qt window, the empty editor and the editor opening the large drawing.
if(TARGET zolt_app)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE zolt_app zolt_bench_drawing benchmark::benchmark)
endif()
