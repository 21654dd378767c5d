# Cross build for 64-bit ARM (a Raspberry Pi, an ARM Chromebook) with Debian's cross compiler
# and the arm64 libraries of Debian multiarch (scripts/install-deps.sh installs both):
#   cmake -S . -B build/arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake
# Tests and tools built here run on this machine through qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WENDO_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${WENDO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${WENDO_CROSS_TRIPLE}-g++)
set(CMAKE_STRIP ${WENDO_CROSS_TRIPLE}-strip CACHE FILEPATH "")
set(CMAKE_LIBRARY_ARCHITECTURE ${WENDO_CROSS_TRIPLE})

# Libraries are looked up in the arm64 folders of multiarch (pkg-config too); programs (python,
# rsvg-convert) are this machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${WENDO_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${WENDO_CROSS_TRIPLE})
