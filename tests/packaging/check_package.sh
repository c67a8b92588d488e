#!/usr/bin/env bash
# check_package.sh desktop FILE | metainfo FILE | deb BUILD_DIR VERSION
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# desktop-file-validate exits 0 on warnings; only its hints (such as two main categories,
# which Science;Utility; is on purpose) are let through.
check_desktop() {
    local out
    out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $out"
    if grep -v ': hint: ' <<<"$out" | grep -q .; then
        fail "desktop-file-validate: $out"
    fi
}

check_metainfo() {
    appstreamcli validate --no-net --explain "$1" || fail "appstreamcli rejects $1"
}

check_deb() {
    local build=$1 version=$2
    work=$(mktemp -d) # global: the EXIT trap outlives this function
    trap 'rm -rf "$work"' EXIT
    # A package directory of its own: a package built by hand in the build folder stays as it is.
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack"; }
    local deb
    deb=$(ls "$work"/vantrel_"$version"_*.deb) || fail "no vantrel_${version}_*.deb in $work"

    local listing
    listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    local want=(./usr/bin/vantrel ./usr/bin/vantrel-simlog
        ./usr/share/applications/vantrel.desktop
        ./usr/share/metainfo/io.github.vantrel.Vantrel.metainfo.xml
        ./usr/share/icons/hicolor/scalable/apps/vantrel.svg)
    for size in 16 32 48 128 256; do
        want+=("./usr/share/icons/hicolor/${size}x${size}/apps/vantrel.png")
    done
    for path in "${want[@]}"; do
        grep -qxF "$path" <<<"$listing" || fail "$path missing from the package"
    done

    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
    [ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "section is not science"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for dep in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic \
        qt6-translations-l10n; do
        grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done

    # The unpacked files must fit together: the entry starts a packaged program and names a
    # packaged icon, the metainfo launches the packaged entry, the program runs after stripping.
    dpkg-deb -x "$deb" "$work/root"
    local root=$work/root/usr
    local entry=$root/share/applications/vantrel.desktop
    check_desktop "$entry"
    check_metainfo "$root/share/metainfo/io.github.vantrel.Vantrel.metainfo.xml"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$root/bin/$exec" ] || fail "Exec=$exec is not a packaged program"
    [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon not packaged"
    grep -qF '<launchable type="desktop-id">vantrel.desktop</launchable>' \
        "$root/share/metainfo/io.github.vantrel.Vantrel.metainfo.xml" ||
        fail "the metainfo does not launch vantrel.desktop"
    [ "$("$root/bin/vantrel" --version)" = "vantrel $version" ] ||
        fail "the packaged vantrel does not say version $version"
}

case "$1" in
desktop) check_desktop "$2" ;;
metainfo) check_metainfo "$2" ;;
deb) check_deb "$2" "$3" ;;
*) fail "unknown check $1" ;;
esac
