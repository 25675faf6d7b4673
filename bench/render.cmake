# Rendering: flattening an outline, and the full redraw on a Qt surface.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(render_bench PRIVATE zolt_view zolt_platform_qt benchmark::benchmark)
