# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix threads),
# programs run through Wine (tests, and configure-time checks of the libraries).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DORDWELL_WINDOWS_DEPS=<prefix written by scripts/build_windows_deps.sh> ...
#
# ORDWELL_WINDOWS_DEPS and ORDWELL_WINEPREFIX may also come from the environment.
# Executables are linked statically (libstdc++, libgcc, winpthread), so neither
# Wine nor an unpacked copy on Windows needs the MinGW runtime DLLs.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORDWELL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORDWELL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORDWELL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORDWELL_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ORDWELL_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ORDWELL_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

foreach(setting ORDWELL_WINDOWS_DEPS ORDWELL_WINEPREFIX)
  if(NOT ${setting} AND DEFINED ENV{${setting}})
    set(${setting} "$ENV{${setting}}")
  endif()
endforeach()
# try_compile projects read this file again: hand the settings down.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORDWELL_WINDOWS_DEPS ORDWELL_WINEPREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ORDWELL_MINGW_TRIPLE})
if(ORDWELL_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${ORDWELL_WINDOWS_DEPS}")
  # pkg-config must see the Windows .pc files only, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "${ORDWELL_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  # The prefix holds static libraries only; without this FindHDF5 looks for the
  # shared target, misses it and falls back to the host's h5cc.
  set(HDF5_USE_STATIC_LIBRARIES ON)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ORDWELL_WINE NAMES wine wine64 wine-stable)
if(ORDWELL_WINE)
  set(ORDWELL_WINE_ENV env WINEDEBUG=-all)
  if(ORDWELL_WINEPREFIX)
    list(APPEND ORDWELL_WINE_ENV "WINEPREFIX=${ORDWELL_WINEPREFIX}")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORDWELL_WINE_ENV} ${ORDWELL_WINE})
endif()
