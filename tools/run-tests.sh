#!/usr/bin/env bash
# Builds Vantrel and runs every test: the normal build, then the whole suite again under
# the address and undefined-behaviour sanitizers, then the data tests (the layer with
# threads) under the thread sanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
jobs=$(nproc)
# A compiler cache, where the machine has one, makes a build of unchanged sources a matter of
# seconds; nothing depends on it.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON "${launcher[@]}"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE no_sanitizer

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_TSAN=ON "${launcher[@]}" \
    -DVANTREL_BUILD_BENCH=OFF
cmake --build build-tsan -j "$jobs" --target vantrel_data_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build-tsan/tests/data/vantrel_data_tests

# The Windows stage: the same sources built for Windows with MinGW-w64 and tested under Wine
# (ctest label "windows"), when a Qt built for Windows is at hand; otherwise it says why not.
# shellcheck source=tools/windows-env.sh
source tools/windows-env.sh
if ! windows_find_qt; then
    echo "SKIPPED the Windows stage: $windows_why"
elif ! windows_packages; then
    echo "SKIPPED the Windows stage: its Debian packages could not be installed"
else
    windows_start=$(date +%s)
    windows_gtest
    windows_configure build-windows -DVANTREL_LINUX_BUILD="$PWD/build"
    cmake --build build-windows -j "$jobs"
    bash tools/build-windows.sh build-windows # the zip and the installer, for their test
    ctest --test-dir build-windows --output-on-failure -j "$jobs" -L windows
    echo "Windows stage: $(($(date +%s) - windows_start)) s"
fi
