# The banner page: its size for the large drawing against the movie's, and
# for a simple banner, and the time the export takes.
# The simple banner's text takes its outlines from Qt's fonts.
add_executable(page_bench ${CMAKE_CURRENT_LIST_DIR}/page_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(page_bench PRIVATE zolt_bench_drawing zolt_html5 zolt_export zolt_platform_qt benchmark::benchmark)
