#!/usr/bin/env bash
# The station's page in a real browser. A site built from simulated readings is copied to a
# folder of its own, served from there by python3 -m http.server on 127.0.0.1 and loaded in
# headless Chromium at a phone's width and at a desktop's. Every picture must arrive whole
# (asked for, answered 200, the PNG's own bytes), nothing the page asks for may leave the
# machine, the HTML must pass tidy, and the pictures must shrink to the phone's width and keep
# their size on the desktop. The two screenshots stay in ARTEFACTS (site-phone.png,
# site-desktop.png) to be looked at.
#   site_in_browser.sh VANTREL VANTREL_SIMLOG ARTEFACTS
# Exits 77 (skipped) when chromium, python3, tidy or ImageMagick's convert is missing.
set -euo pipefail
vantrel=$1
simlog=$2
artefacts=$3

for tool in chromium python3 tidy convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: chromium, python3, tidy, imagemagick)"
        exit 77
    fi
done

work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ten weeks up to 2018-08-10 with two days missing, the last day written until 14:30, and the
# same weeks of the two years before: three years side by side, two behind the day.
"$simlog" --folder "$work/data" --from 2018-06-01 --to 2018-08-10 --until 14:30 --seed 3 \
    --gaps 2 --missing-days 2 >/dev/null
for year in 2016 2017; do
    "$simlog" --folder "$work/data" --from $year-06-01 --to $year-08-20 --seed $year >/dev/null
done
"$vantrel" --folder "$work/data" --site "$work/data/site" --date 2018-08-10 ||
    fail "vantrel --site exited with $?"
cp -r "$work/data/site" "$work/copy"
tidy -q -e "$work/copy/index.html" || fail "tidy finds fault with index.html"

# Port 0: the server takes a free port and says which.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/copy" \
    >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\) .*/\1/p' "$work/server.out")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the server did not start: $(cat "$work/server.log")"

# Every host name resolves to nothing but 127.0.0.1; the net log keeps every byte.
flags=(--headless --disable-gpu --hide-scrollbars --no-first-run --disable-background-networking --disable-component-update --disable-sync
    --disable-default-apps --disable-extensions
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" --net-log-capture-mode=Everything)
# Chromium's sandbox does not run as root.
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
for shot in phone:390x3600 desktop:1600x6800; do
    name=${shot%%:*}
    size=${shot#*:}
    # A profile of its own each time, so that no picture comes from the last run's cache.
    timeout 120 chromium "${flags[@]}" --user-data-dir="$work/profile-$name" \
        --log-net-log="$work/net-$name.json" \
        --screenshot="$artefacts/site-$name.png" --window-size="${size%x*},${size#*x}" \
        "http://127.0.0.1:$port/index.html" >"$work/chromium-$name.log" 2>&1 ||
        fail "chromium at $size: $(tail -n 5 "$work/chromium-$name.log")"
    convert "$artefacts/site-$name.png" "$work/site-$name.ppm"
done
convert "$work/copy/today.png" "$work/today.ppm"

python3 - "$work" "$port" <<'PY' || fail "see above"
import base64, json, os, re, sys

work, port = sys.argv[1], sys.argv[2]
origin = f"http://127.0.0.1:{port}"
failures = []

html = open(f"{work}/copy/index.html", encoding="utf-8").read()
sources = re.findall(r'<img src="([^"]+)"', html)
if len(sources) != 8:
    failures.append(f"the page has {len(sources)} pictures, not 8")
served = open(f"{work}/server.log").read()
for src in sources:
    if f'"GET /{src} HTTP/1.1" 200' not in served:
        failures.append(f"the server did not answer 200 for {src}")


def is_local(address):
    return address.startswith("127.") or address.startswith("[::1]")


def check_net_log(name):
    log = json.load(open(f"{work}/net-{name}.json"))
    types = {v: k for k, v in log["constants"]["logEventTypes"].items()}
    requests = {}  # source id -> what the log says of that request
    for e in log["events"]:
        kind = types[e["type"]]
        p = e.get("params", {})
        r = requests.setdefault(e["source"]["id"], {"bytes": b"", "status": None})
        if kind == "URL_REQUEST_START_JOB" and "url" in p:
            r["url"] = p["url"]
            r["key"] = p.get("network_isolation_key", "")
        elif kind == "HTTP_TRANSACTION_READ_RESPONSE_HEADERS":
            r["status"] = p["headers"][0]
        elif kind == "URL_REQUEST_JOB_FILTERED_BYTES_READ":
            r["bytes"] += base64.b64decode(p.get("bytes", ""))
        elif kind in ("TCP_CONNECT_ATTEMPT", "UDP_BYTES_SENT") and "address" in p:
            if not is_local(p["address"]):
                failures.append(f"{name}: {kind} to {p['address']}")
    asked = [r for r in requests.values() if "url" in r]
    for src in sources:
        path = f"{work}/copy/{src.split('?')[0]}"
        if not os.path.isfile(path):
            failures.append(f"{name}: {src} is no picture of the site")
            continue
        want = open(path, "rb").read()
        got = [r for r in asked if r["url"] == f"{origin}/{src}"]
        if not any(r["status"] and " 200 " in r["status"] and r["bytes"] == want for r in got):
            failures.append(f"{name}: {src} did not arrive whole")
    for r in asked:
        local = r["url"].startswith(origin + "/")
        if r["key"].startswith("http://127.0.0.1 ") and not local:
            failures.append(f"{name}: the page asked for {r['url']}")
        elif not local:
            # The browser's own background requests (updates, accounts) find no address.
            if r["status"]:
                failures.append(f"{name}: {r['url']} was answered")
            else:
                print(f"{name}: chromium's own request to {r['url'].split('?')[0]} went nowhere")


def ppm(path):
    data = open(path, "rb").read()
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255"
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4]


def band_height(path, x):
    """Rows from the top of the temperature band to the top of the humidity band, down
    column x: the band's height with its border, whatever the scaling blends at the edges."""
    width, height, pixels = ppm(path)

    def first_row(colour, start):
        for y in range(start, height):
            at = pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
            if max(abs(a - b) for a, b in zip(at, colour)) <= 8:
                return y
        return None

    top = first_row((255, 193, 128), 0)
    below = first_row((132, 193, 255), top) if top is not None else None
    return below - top if below is not None else 0


for name in ("phone", "desktop"):
    check_net_log(name)
# The first picture, today's, at column 4 of the picture: its own size on the desktop, a
# phone's width of 390 of its 1600 pixels on the phone.
natural = band_height(f"{work}/today.ppm", 4)
desktop = band_height(f"{work}/site-desktop.ppm", 4)
phone = band_height(f"{work}/site-phone.ppm", 1)
print(f"temperature band: {natural} rows in the picture, {desktop} on the desktop, {phone} on the phone")
if natural < 50 or desktop != natural:
    failures.append(f"the desktop shows today's picture at {desktop} rows for {natural}")
if abs(phone - natural * 390 / 1600) > 2:
    failures.append(f"the phone shows today's picture at {phone} rows, not {natural * 390 / 1600:.0f}")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
# 現在の値 of three loggers fits a phone's width without scrolling sideways, at its widest:
# station 1's last reading of wide values, a ten-minute logger at the minute before it (its
# differences beneath its values), a cabin at 1200 m two days behind (its date and age), each
# pressure at sea level beside the measured one. The page has no script: a copy of it
# measures its table, and Chromium writes into the DOM it dumps what was wider than its box.
"$simlog" --folder "$work/inside" --from 2018-08-08 --to 2018-08-10 --until 14:30 --seed 8 \
    --interval 10 >/dev/null
"$simlog" --folder "$work/cabin" --from 2018-08-01 --to 2018-08-07 --seed 9 --interval 5 >/dev/null
printf '14:31:00,-12.5,100.0,1013.2\r\n' >>"$work/data/vantrel20180810.csv"
"$vantrel" --folder "$work/data" --site "$work/stations" --date 2018-08-10 --with "$work/inside" \
    --with "$work/cabin" --names 外,内,小屋 --altitudes 173,,1200 ||
    fail "vantrel --site with stations exited with $?"
grep -q '<th scope="col">海面気圧' "$work/stations/index.html" ||
    fail "現在の値 of stations at other altitudes has no pressure at sea level"
measure='const t=document.querySelector("#current div.table");'
measure+='document.body.dataset.wider=[t.scrollWidth>t.clientWidth?"table":"",'
measure+='document.documentElement.scrollWidth>innerWidth?"page":""].join(" ").trim();'
sed "s|</body>|<script>$measure</script></body>|" "$work/stations/index.html" \
    >"$work/stations/measure.html"
for width in 390 1600; do
    timeout 120 chromium "${flags[@]}" --user-data-dir="$work/profile-measure-$width" \
        --window-size="$width,900" --dump-dom "file://$work/stations/measure.html" \
        >"$work/measure-$width.html" 2>"$work/chromium-measure-$width.log" ||
        fail "chromium at $width: $(tail -n 5 "$work/chromium-measure-$width.log")"
    wider=$(sed -n 's/.*<body data-wider="\([^"]*\)".*/\1/p' "$work/measure-$width.html")
    grep -q '<body data-wider=' "$work/measure-$width.html" ||
        fail "the page at $width px did not measure itself"
    [ -z "$wider" ] || fail "at $width px wider than the screen: $wider"
    timeout 120 chromium "${flags[@]}" --user-data-dir="$work/profile-stations-$width" \
        --screenshot="$artefacts/site-stations-$width.png" --window-size="$width,900" \
        "file://$work/stations/index.html" >"$work/chromium-stations-$width.log" 2>&1 ||
        fail "chromium at $width: $(tail -n 5 "$work/chromium-stations-$width.log")"
done

echo "PASS: the page and its eight pictures in Chromium, 現在の値 of three stations within 390 px; screenshots in $artefacts/site-phone.png, site-desktop.png and site-stations-{390,1600}.png"
