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

# The tests that drive the game headless (none of them forks), as programs for Node that see
# the real file system. This Node has no option emcmake's default emulator passes.
find_package(GTest CONFIG)
if(GTest_FOUND)
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
  add_subdirectory(tests/support)
  add_subdirectory(tests/host/headless)
  add_subdirectory(tests/host/web)
  foreach(t headless_driver_test host_web_test)
    target_link_options(${t} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  endforeach()
endif()
