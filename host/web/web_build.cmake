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
# The script runner and the autoplay bot, which some scene tests use.
add_subdirectory(tools)

# The tests that drive the game headless (none of them forks), as programs for Node that see
# the real file system. This Node has no option emcmake's default emulator passes.
find_package(GTest CONFIG)
if(GTest_FOUND)
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
  add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  add_subdirectory(tests/support)
  add_subdirectory(tests/host/headless)
  add_subdirectory(tests/host/web)
  add_subdirectory(tests/app)
  add_subdirectory(tests/kit)
  add_subdirectory(tests/scenes/menu)
  add_subdirectory(tests/scenes/trip)
  add_subdirectory(tests/scenes/missions)
  add_subdirectory(tests/frames)
endif()
