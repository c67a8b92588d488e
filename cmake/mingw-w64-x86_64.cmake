# Cross-builds Vantrel for 64-bit Windows with Debian's MinGW-w64, in its POSIX-threads variant
# (std::thread and std::mutex need winpthreads). The Qt built for Windows is found through
# VANTREL_QT_WINDOWS (a cache variable or the environment): the folder that holds its bin/,
# lib/cmake/Qt6 and plugins/. Its moc, rcc and uic come from Debian's own Qt of the same version
# (qt6-base-dev-tools). googletest built for Windows, when the tests are built, is found through
# VANTREL_GTEST_WINDOWS. Programs built here run under Wine (ctest, add_custom_command).
#
#   cmake -G Ninja -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DVANTREL_QT_WINDOWS=/path/to/qt6-mingw
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${VANTREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${VANTREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${VANTREL_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${VANTREL_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${VANTREL_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT VANTREL_QT_WINDOWS AND DEFINED ENV{VANTREL_QT_WINDOWS})
    set(VANTREL_QT_WINDOWS "$ENV{VANTREL_QT_WINDOWS}")
endif()
if(NOT VANTREL_GTEST_WINDOWS AND DEFINED ENV{VANTREL_GTEST_WINDOWS})
    set(VANTREL_GTEST_WINDOWS "$ENV{VANTREL_GTEST_WINDOWS}")
endif()
# The compiler checks run in projects of their own, which see only the variables named here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_QT_WINDOWS VANTREL_GTEST_WINDOWS)

# Windows headers and libraries from the MinGW sysroot, Qt and googletest from their folders;
# programs (moc, rcc, wine) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTREL_MINGW_TRIPLE})
foreach(prefix IN ITEMS ${VANTREL_QT_WINDOWS} ${VANTREL_GTEST_WINDOWS})
    list(PREPEND CMAKE_FIND_ROOT_PATH "${prefix}")
    list(PREPEND CMAKE_PREFIX_PATH "${prefix}/lib/cmake")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools: Debian's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
