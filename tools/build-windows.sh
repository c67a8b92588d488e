#!/usr/bin/env bash
# Builds Vantrel for 64-bit Windows on Debian with MinGW-w64 and the Qt built for Windows (see
# tools/windows-env.sh for where it is found), and packs what a Windows machine needs:
#
#   build-windows/vantrel-<version>-windows-x64.zip         unpack anywhere, run vantrel.exe
#   build-windows/vantrel-<version>-windows-x64-setup.exe   per-user installer (NSIS)
#
# The programs, the Qt DLLs and plugins they load, Qt's Japanese texts, the MinGW runtime, and
# the IPA Gothic fonts for machines without a Japanese font. Installs the Debian packages it
# misses. Usage: tools/build-windows.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/windows-env.sh
source tools/windows-env.sh

build=${1:-build-windows}
windows_packages
if ! windows_find_qt; then
    echo "build-windows.sh: $windows_why" >&2
    exit 1
fi
windows_gtest
windows_configure "$build"
cmake --build "$build" -j "$(nproc)" --target vantrel vantrel-simlog

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=vantrel-$version-windows-x64
stage=$build/stage/Vantrel
rm -rf "$build/stage"
mkdir -p "$stage"/{platforms,styles,translations,fonts}

strip=x86_64-w64-mingw32-strip
qt=$VANTREL_QT_WINDOWS
for exe in vantrel vantrel-simlog; do
    "$strip" --strip-unneeded -o "$stage/$exe.exe" "$build/$exe.exe"
done
for dll in Qt6Core Qt6Gui Qt6Widgets libstdc++-6 libgcc_s_seh-1 libwinpthread-1; do
    "$strip" --strip-unneeded -o "$stage/$dll.dll" "$qt/bin/$dll.dll"
done
"$strip" --strip-unneeded -o "$stage/platforms/qwindows.dll" "$qt/plugins/platforms/qwindows.dll"
"$strip" --strip-unneeded -o "$stage/styles/qwindowsvistastyle.dll" \
    "$qt/plugins/styles/qwindowsvistastyle.dll"
# The standard dialogs' Japanese: Debian's qtbase translation of the same Qt version.
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
# Plugins and translations beside the program, not in the folder Qt was built for.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"
# The graph font and the messages' face where Windows has no Japanese font; its licence allows
# shipping it with its licence text.
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
    /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$stage/fonts/IPA_Font_License.txt"

rm -f "$build/$name.zip" "$build/$name-setup.exe"
(cd "$build/stage" && zip -q -r -9 "../$name.zip" Vantrel)
makensis -V2 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" \
    -DOUTFILE="$(realpath "$build")/$name-setup.exe" res/windows/vantrel.nsi
ls -l "$build/$name.zip" "$build/$name-setup.exe"
