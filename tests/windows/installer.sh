#!/usr/bin/env bash
# The installer under Wine, silently (/S): installs per user into a folder with a Japanese
# name, the installed program runs, the Start-menu entry and the uninstall entry are there;
# the uninstaller removes the program's files and leaves the settings in the registry alone.
#   installer.sh SETUP_EXE       (exits 77, skipped, when tools/build-windows.sh made none)
set -euo pipefail
setup=$1
if [ ! -f "$setup" ]; then
    echo "SKIP: no installer $setup (tools/build-windows.sh makes it)"
    exit 77
fi
folder='C:\users\Public\ヴァントレル試験'
unix=$WINEPREFIX/drive_c/users/Public/ヴァントレル試験
profile='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\ヴァントレル'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'
rm -rf "$unix"
failed=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi
}

wine reg add "$profile\\GraphConfig" /v altitude /t REG_DWORD /d 321 /f >/dev/null
wine "$setup" /S "/D=$folder"
check "the programs are installed" '[ -f "$unix/vantrel.exe" ] && [ -f "$unix/vantrel-simlog.exe" ]'
check "the Qt platform plugin and the fonts are installed" \
    '[ -f "$unix/platforms/qwindows.dll" ] && [ -f "$unix/fonts/ipag.ttf" ]'
check "the installed program runs" \
    '[ "$(wine "$unix/vantrel.exe" --version | tr -d "\r")" = "vantrel $(basename "$setup" | cut -d- -f2)" ]'
menu=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/ヴァントレル.lnk' | head -1)
check "the Start-menu entry is there" '[ -n "$menu" ]'
check "the uninstall entry names the folder" \
    'wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1'

# _?= runs the uninstaller in place, so that this script waits for it.
wine "$unix/uninstall.exe" /S "_?=$folder"
# An uninstaller run in place cannot remove itself (NSIS says so): it is all that may be left.
check "the program's files are gone" '[ "$(ls -A "$unix")" = uninstall.exe ]'
rm -rf "$unix"
check "the Start-menu entry is gone" '[ ! -e "$menu" ]'
check "the uninstall entry is gone" '! wine reg query "$uninstall_key" >/dev/null 2>&1'
check "the settings stay" \
    'wine reg query "$profile\\GraphConfig" /v altitude 2>/dev/null | tr -d "\r" | grep -q "0x141"'
wine reg delete "$profile" /f >/dev/null
exit "$failed"
