# The browser build (through emcmake): the game, its web host, and the headless-driver tests,
# which run under Node. The desktop host, the benchmarks but the raster one and the fuzzers stay
# native.
find_package(PkgConfig REQUIRED)
# Every browser this game aims at has wasm SIMD; the compiler's vectorizer uses it everywhere.
# Bulk memory too: the game's copies and fills become single instructions instead of calls into
# the C library, whose large copies go out to JavaScript (a tenth of a frame once).
target_compile_options(wendo_options INTERFACE -msimd128 -mbulk-memory)
target_link_options(wendo_options INTERFACE -mbulk-memory)
enable_testing()

add_subdirectory(engine)
add_subdirectory(app)
add_subdirectory(kit)
add_subdirectory(scenes)
add_subdirectory(host/headless)
add_subdirectory(host/web)
# The script runner and the autoplay bot, which some scene tests use.
add_subdirectory(tools)
# The raster benchmark, to time the wasm kernels under Node.
add_subdirectory(bench)

# The tests that drive the game headless (those that fork stay native), as programs for Node that see
# the real file system. This Node has no option emcmake's default emulator passes.
find_package(GTest CONFIG)
if(GTest_FOUND)
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
  add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  add_subdirectory(tests/support)
  add_subdirectory(tests/engine/render)
  add_subdirectory(tests/host/headless)
  add_subdirectory(tests/host/web)
  add_subdirectory(tests/app)
  add_subdirectory(tests/kit)
  add_subdirectory(tests/scenes/menu)
  add_subdirectory(tests/scenes/trip)
  add_subdirectory(tests/scenes/missions)
  add_subdirectory(tests/frames)
endif()
