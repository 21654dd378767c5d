# The browser build (through emcmake): the game, its web host, and the headless-driver tests,
# which run under Node. The desktop host, the tools, benchmarks and fuzzers stay native.
find_package(PkgConfig REQUIRED)
# Every browser this game aims at has wasm SIMD; the compiler's vectorizer uses it everywhere.
target_compile_options(wendo_options INTERFACE -msimd128)
enable_testing()

add_subdirectory(engine)
add_subdirectory(app)
add_subdirectory(kit)
add_subdirectory(scenes)
add_subdirectory(host/headless)
add_subdirectory(host/web)

find_package(GTest CONFIG)
if(GTest_FOUND)
  add_subdirectory(tests/host/headless)
endif()
