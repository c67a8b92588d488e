#!/usr/bin/env bash
# Installs what the whole-command benchmarks compare against, when missing: gnuplot
# (export_vs_gnuplot.sh) and pandas (import_vs_pandas.sh). Uses sudo when not root.
set -euo pipefail
missing=()
for p in gnuplot-nox python3-pandas; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
