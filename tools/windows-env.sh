# Sourced by tools/build-windows.sh and tools/run-tests.sh: the Debian packages the Windows build
# needs, and the Qt and googletest built for Windows.
#
# windows_packages            installs what the Windows build and its tests miss (as deps.sh)
# windows_find_qt             sets VANTREL_QT_WINDOWS, or sets windows_why and returns 1
# windows_gtest               sets VANTREL_GTEST_WINDOWS (builds it once from /usr/src/googletest)
#
# The Qt: $VANTREL_QT_WINDOWS when set; otherwise the shared tarball in ../shared/toolchains/
# beside the checkout, unpacked once into the cache folder (${XDG_CACHE_HOME:-~/.cache}/vantrel/),
# outside the checkout.

windows_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantrel
windows_qt_tarball_name=qt6.4.2-mingw-w64-x86_64.tar.xz

windows_packages() {
    local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
        wine wine64 nsis zip googletest qt6-base-dev-tools qt6-translations-l10n
        fonts-ipafont-gothic cmake ninja-build xvfb xauth xdotool xclip imagemagick)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
}

windows_find_qt() {
    windows_why=
    if [ -n "${VANTREL_QT_WINDOWS:-}" ]; then
        if [ -f "$VANTREL_QT_WINDOWS/bin/Qt6Widgets.dll" ]; then
            return 0
        fi
        windows_why="VANTREL_QT_WINDOWS=$VANTREL_QT_WINDOWS holds no bin/Qt6Widgets.dll"
        return 1
    fi
    local unpacked=$windows_cache/qt6-mingw
    local tarball=$windows_top/../shared/toolchains/$windows_qt_tarball_name
    if [ ! -f "$tarball" ]; then
        windows_why="no Qt built for Windows: VANTREL_QT_WINDOWS is not set and there is no
$windows_qt_tarball_name in ../shared/toolchains/ beside the checkout
(tools/build-qt-windows.sh FOLDER builds one)"
        return 1
    fi
    # Unpacked once; a tarball of another size or date is unpacked again.
    local stamp
    stamp=$(stat -c '%s %Y' "$tarball")
    if [ "$(cat "$unpacked/.vantrel-tarball" 2>/dev/null)" != "$stamp" ]; then
        echo "Unpacking $tarball into $windows_cache"
        rm -rf "$unpacked"
        # Called as a condition, where a failing command does not stop the script: each step
        # is checked.
        if ! mkdir -p "$windows_cache" || ! tar -xJf "$tarball" -C "$windows_cache" ||
            [ ! -f "$unpacked/bin/Qt6Widgets.dll" ]; then
            windows_why="$tarball could not be unpacked into $windows_cache"
            return 1
        fi
        echo "$stamp" >"$unpacked/.vantrel-tarball"
    fi
    export VANTREL_QT_WINDOWS=$unpacked
}

windows_gtest() {
    export VANTREL_GTEST_WINDOWS=$windows_cache/gtest-mingw
    [ -f "$VANTREL_GTEST_WINDOWS/lib/libgtest.a" ] && return 0
    local build=$windows_cache/gtest-mingw-build
    cmake -G Ninja -S /usr/src/googletest -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$windows_top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$VANTREL_GTEST_WINDOWS" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    cmake --install "$build" >/dev/null
    rm -rf "$build"
}

# The Windows build folder, configured for the Qt and googletest found above.
windows_configure() {
    local build=$1
    shift
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$windows_top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$windows_top/cmake/mingw-w64-x86_64.cmake" \
        -DVANTREL_QT_WINDOWS="$VANTREL_QT_WINDOWS" -DVANTREL_GTEST_WINDOWS="${VANTREL_GTEST_WINDOWS:-}" \
        -DVANTREL_BUILD_BENCH=OFF "${launcher[@]}" "$@" >/dev/null
}
