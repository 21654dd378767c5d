# Shared build settings and the helpers every folder uses.

# The folder the game's built assets live in (the game finds them there with no flags).
if(WENDO_PREBUILT_ASSETS)
  set(WENDO_ASSET_DIR "${WENDO_PREBUILT_ASSETS}")
else()
  set(WENDO_ASSET_DIR "${PROJECT_BINARY_DIR}/assets")
endif()

# The game's name on disk: its data folder when installed, and the package's name.
set(WENDO_PACKAGE_NAME "wendos-boat-trip")
set(WENDO_INSTALL_ASSET_DIR "${CMAKE_INSTALL_FULL_DATADIR}/${WENDO_PACKAGE_NAME}")

add_library(wendo_options INTERFACE)
target_compile_options(wendo_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
target_include_directories(wendo_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(wendo_options INTERFACE WENDO_ASSET_DIR="${WENDO_ASSET_DIR}"
                                                   WENDO_VERSION="${PROJECT_VERSION}")
if(WENDO_WERROR)
  target_compile_options(wendo_options INTERFACE -Werror)
endif()
if(WENDO_SANITIZE)
  target_compile_options(wendo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wendo_options INTERFACE -fsanitize=address,undefined)
endif()

# wendo_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
function(wendo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC wendo_options ${ARG_DEPS})
endfunction()

# wendo_test(NAME SOURCES a_test.cpp DEPS lib ...): a GoogleTest executable registered with ctest.
function(wendo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE wendo_options ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "WENDO_ASSET_DIR=${WENDO_ASSET_DIR}")
endfunction()

# How much longer a test may take in a cross build, whose tests run in an emulator.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(WENDO_TIMEOUT_SCALE 4)
else()
  set(WENDO_TIMEOUT_SCALE 1)
endif()

# wendo_program(VAR target): how a test script starts a program this build makes, in VAR: the
# program itself, or in a cross build a launcher that runs it through the toolchain's emulator.
function(wendo_program var target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    set(launcher "${CMAKE_CURRENT_BINARY_DIR}/emulated/${target}")
    file(GENERATE OUTPUT "${launcher}" CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${var} "${launcher}" PARENT_SCOPE)
  else()
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
  endif()
endfunction()
