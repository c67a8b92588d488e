#!/usr/bin/env bash
# tools/build-qt-windows.sh PREFIX [TARBALL]
#
# Builds the Qt that the Windows build of Vantrel uses (tools/build-windows.sh finds it through
# VANTREL_QT_WINDOWS=PREFIX): qtbase 6.4.2 only (Core, Gui, Widgets, Test; the windows and
# offscreen platform plugins) for 64-bit Windows, from Debian's own qt6-base source package with
# Debian's patches, with Debian's MinGW-w64 in its POSIX-threads variant, release, shared DLLs,
# installed into PREFIX. With TARBALL it also packs PREFIX into it (.tar.xz), as the copy kept in
# the shared toolchains folder was made. About fifty minutes on two cores; ~2.5 GB of work space.
#
# Each step checks whether its result is already there: a finished install leaves
# PREFIX/.build-qt-mingw.stamp, and a run with the same source version and options does
# nothing; an interrupted one picks up where it stopped (the ninja build is incremental).
#
# Environment (optional):
#   QT_MINGW_WORK  source and build trees          (default /tmp/qt-mingw-work)
#   QT_MINGW_SRC   folder already holding the Debian source package (.dsc, .orig.tar.xz,
#                  .debian.tar.xz); otherwise `apt-get source` fetches it, which needs deb-src
#                  lines in apt's sources                                   (default /tmp/qtsrc)
#   QT_MINGW_JOBS  parallel jobs                     (default 2)
#
# Heavy steps run under `nice -n 19`.
set -euo pipefail

PREFIX=${1:?usage: $0 PREFIX [TARBALL]}
TARBALL=${2:-}
PREFIX=$(realpath -m "$PREFIX")
WORK=$(realpath -m "${QT_MINGW_WORK:-/tmp/qt-mingw-work}")
SRCPKG=${QT_MINGW_SRC:-/tmp/qtsrc}
JOBS=${QT_MINGW_JOBS:-2}
TRIPLE=x86_64-w64-mingw32
NICE="nice -n 19"
say() { printf '\n== %s [%s]\n' "$*" "$(date +%T)"; }
t0=$(date +%s)

# ---- 1. Debian packages -------------------------------------------------------------------
# The posix-threads MinGW variant is required: std::thread/std::mutex need winpthreads, and Qt's
# win32-g++ build expects them. Host Qt (same version as the source) supplies moc/rcc/uic.
say "1. packages"
need=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
      qt6-base-dev qt6-base-dev-tools cmake ninja-build perl dpkg-dev xz-utils
      wine wine64 xvfb xauth imagemagick fonts-ipafont-gothic)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update
  DEBIAN_FRONTEND=noninteractive $NICE apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The source must be the very version of the host Qt (cross builds use the host's tools).
QTVER=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)      # e.g. 6.4.2+dfsg-10
UPVER=${QTVER%%+*}; UPVER=${UPVER%%-*}                         # e.g. 6.4.2
echo "host Qt source version $QTVER"

# ---- 2. source: Debian's qtbase with Debian's patches (security fixes) applied ------------
SRC=$WORK/qtbase-src
if [[ ! -f $SRC/.unpacked-$QTVER ]]; then
  say "2. unpacking qt6-base $QTVER"
  DSC=$SRCPKG/qt6-base_${QTVER#*:}.dsc
  if [[ ! -f $DSC ]]; then
    mkdir -p "$WORK/dl"; DSC=$WORK/dl/qt6-base_${QTVER#*:}.dsc
    [[ -f $DSC ]] || (cd "$WORK/dl" && apt-get source --download-only "qt6-base=$QTVER")
  fi
  rm -rf "$SRC"; mkdir -p "$WORK"
  $NICE dpkg-source --no-check -x "$DSC" "$SRC"       # applies debian/patches/series
  touch "$SRC/.unpacked-$QTVER"
fi
# The dfsg tarball drops src/3rdparty/{sqlite,wintab,iaccessible2} (non-free or not source):
#   sqlite -> Qt Sql is switched off below;  wintab (Wacom tablet header) -> the windows
#   platform plugin only needs it for QTabletEvent, switched off below (-no-feature-tabletevent);
#   iaccessible2 -> unused by Qt 6 (accessibility goes through UI Automation).

# ---- 3. CMake toolchain file, kept inside the prefix -------------------------------------
# Qt's generated qt.toolchain.cmake chain-loads this file, so it must outlive the work tree.
mkdir -p "$PREFIX/lib/cmake"
TC=$PREFIX/lib/cmake/mingw-w64-x86_64.cmake
cat > "$TC.new" <<TOOLCHAIN
# Debian MinGW-w64, posix threads, 64-bit Windows target (written by build-qt-mingw.sh)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   /usr/bin/$TRIPLE-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/$TRIPLE-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/$TRIPLE-windres)
set(CMAKE_AR           /usr/bin/$TRIPLE-ar)
set(CMAKE_RANLIB       /usr/bin/$TRIPLE-ranlib)
# Windows headers and libraries come from the MinGW sysroot only (qt.toolchain.cmake, which
# chain-loads this file, adds the Qt prefix for apps).
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
if cmp -s "$TC.new" "$TC"; then rm "$TC.new"; else mv "$TC.new" "$TC"; fi

# ---- 4. configure (only when not configured with these very options) --------------------
CONFIG_ARGS=(
  -prefix "$PREFIX" -xplatform win32-g++ -device-option CROSS_COMPILE=$TRIPLE-
  -qt-host-path /usr -release -shared -nomake tests -nomake examples
  -no-opengl -no-dbus -no-icu -no-fontconfig
  -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
  -no-feature-printsupport -no-feature-vulkan -no-feature-zstd -no-feature-tabletevent
  # Keep feature direct2d: in 6.4 the DirectWrite font engine and font database are compiled
  # into QtGui only with it (and without it qwindows.dll fails to link:
  # "undefined reference to QWindowsDirectWriteFontDatabase"). direct2d1_1 only adds the
  # optional qdirect2d platform plugin, which no app needs.
  -no-feature-direct2d1_1
  --
  -DCMAKE_TOOLCHAIN_FILE="$TC"
  # Debian keeps the host Qt's CMake packages in the multiarch folder, not PREFIX/lib/cmake:
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
SIG="$QTVER ${CONFIG_ARGS[*]}"
STAMP=$PREFIX/.build-qt-mingw.stamp
if [[ -f $STAMP && $(cat "$STAMP") == "$SIG" && -f $PREFIX/bin/Qt6Widgets.dll ]]; then
  say "Qt $UPVER for Windows already installed in $PREFIX: nothing to build"
else
  BUILD=$WORK/build
  mkdir -p "$BUILD"
  if [[ ! -f $BUILD/CMakeCache.txt || "$(cat "$BUILD/.config-sig" 2>/dev/null)" != "$SIG" ]]; then
    say "4. configure"
    # Options changed (or first run): drop the CMake cache, since configure only adds to it,
    # but keep the object files, so that ninja rebuilds only what the new options change.
    rm -f "$BUILD/CMakeCache.txt"
    t=$(date +%s)
    (cd "$BUILD" && $NICE "$SRC/configure" "${CONFIG_ARGS[@]}")
    echo "$SIG" > "$BUILD/.config-sig"
    echo "configure took $(( $(date +%s) - t )) s"
  fi

  # ---- 5. build and install ---------------------------------------------------------------
  say "5. build"
  t=$(date +%s)
  $NICE cmake --build "$BUILD" --parallel "$JOBS"
  echo "build took $(( $(date +%s) - t )) s"
  say "5. install"
  $NICE cmake --install "$BUILD"

  # Make the installed tree relocatable: qt.toolchain.cmake records the toolchain file's
  # absolute path; point it at the copy next to it instead.
  sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../mingw-w64-x86_64.cmake")|' \
    "$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
  echo "$SIG" > "$STAMP"
fi

# The MinGW runtime DLLs every app (and Qt's own DLLs) need beside it; kept in PREFIX/bin so a
# deploy step or wine finds them in one place.
GCCDIR=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
for dll in "$GCCDIR/libstdc++-6.dll" "$GCCDIR/libgcc_s_seh-1.dll" /usr/$TRIPLE/lib/libwinpthread-1.dll; do
  cmp -s "$dll" "$PREFIX/bin/$(basename "$dll")" || cp "$dll" "$PREFIX/bin/"
done

# ---- 6. optional tarball -------------------------------------------------------------------
if [[ -n $TARBALL ]]; then
  say "6. packing $TARBALL"
  XZ_OPT="-6 -T$JOBS" $NICE tar -C "$(dirname "$PREFIX")" -cJf "$TARBALL.tmp" "$(basename "$PREFIX")"
  mv "$TARBALL.tmp" "$TARBALL"
  ls -l "$TARBALL"
fi
say "done in $(( $(date +%s) - t0 )) s; installed size $(du -sh "$PREFIX" | cut -f1)"
