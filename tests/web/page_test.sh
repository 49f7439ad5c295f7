#!/usr/bin/env bash
# The web page end to end: colony-headless makes the reference frames and the
# saved pattern, then headless Chromium, driven by puppeteer-core, does the
# same on the page (tests/web/page_test.mjs). Usage: page_test.sh [BUILD] [WEB]
# with the native build folder (colony-headless, lib.lib, patterns/) and the
# web build folder (colony.html); puppeteer-core is installed from the
# lockfile into WEB/test-node. Runs on the system's Chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
web=$(cd "${2:-$here/../../build-web}" && pwd)
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -x "$chromium" ] || { echo "page_test: no chromium (scripts/deps.sh installs it)" >&2; exit 1; }
[ -f "$web/colony.html" ] || { echo "page_test: no $web/colony.html (scripts/web.sh builds it)" >&2; exit 1; }

node_dir=$web/test-node
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" 2>/dev/null ||
   [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  # The system's Chromium drives the test: no browser download.
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ref=$work/ref
mkdir -p "$ref/samples" "$ref/first" "$ref/second"
cp "$build"/patterns/*.lf "$ref/samples/"

# The places to click (RUN_BUTTON, ...), as the end-to-end scripts have them.
# shellcheck source=/dev/null
source "$build/layout.bash"
conway_rule=$(printf 'click %s\n' "${NEIGHBOUR_TOGGLE[@]}" "${BIRTH_DIGIT[3]}" "${SURVIVAL_DIGIT[2]}" \
  "${SURVIVAL_DIGIT[3]}")
# The cells (21, 10), (22, 11), (20, 12), (21, 12), (22, 12): 4-pixel cells from the field's corner.
glider=$(for cr in "21 10" "22 11" "20 12" "21 12" "22 12"; do
  set -- $cr
  echo "click $((FIELD_X1 + LARGE_CELL_PIXELS * $1 + 1)) $((FIELD_Y1 + LARGE_CELL_PIXELS * $2 + 1))"
done)

# The first visit: the editor, Conway's rule and a glider, saved as WEBGLIDE.
cp "$ref"/samples/*.lf "$ref/first/"
cat >"$ref/first.txt" <<SCRIPT
wait 2500
move 150 60
wait 100
shot ../start.png
$conway_rule
$glider
move 150 60
wait 100
shot ../drawn.png
click $FILE_BUTTON
wait 500
click $SAVE_CHANGES_NO
wait 500
click $SAVE_BUTTON
wait 500
type webglide
wait 500
key ENTER
wait 500
move 150 60
wait 100
shot ../named.png
key F10
SCRIPT
(cd "$ref/first" && "$build/colony-headless" --script ../first.txt --max-seconds 60 -- x >/dev/null) || [ $? -eq 1 ]
cp "$ref/first/WEBGLIDE.lf" "$ref/"

# The second visit: the file selector's third page lists it.
cp "$ref"/first/*.lf "$ref/second/"
cat >"$ref/second.txt" <<SCRIPT
wait 2500
click $FILE_BUTTON
wait 500
click $DOWN_BUTTON
wait 500
click $DOWN_BUTTON
wait 500
move 230 120
wait 100
shot ../page3.png
key F10
SCRIPT
(cd "$ref/second" && "$build/colony-headless" --script ../second.txt --max-seconds 60 -- x >/dev/null) || [ $? -eq 1 ]

# An RLE glider, as the LifeWiki has it, in the play folder of the second
# visit: picked on the file selector's first page and opened with a second click.
mkdir -p "$ref/third"
cp "$here/glider.rle" "$ref/"
cp "$ref"/second/*.lf "$ref/third/"
cp "$here/glider.rle" "$ref/third/GLIDER.rle"
# Its row: the names in byte order, a .lf before the .rle of its name.
row=$(cd "$ref/third" && printf '%s\n' *.lf *.rle | tr . ' ' | LC_ALL=C sort -k1,1 -k2,2 |
      grep -n '^GLIDER rle$' | cut -d: -f1)
row=$((row - 1))
if [ "$row" -lt 1 ] || [ "$row" -ge ${#FILE_ROW[@]} ]; then
  echo "page_test: GLIDER.rle is on row $row, not on the first page below its first row" >&2
  exit 1
fi
echo "$row" >"$ref/glider-row"
cat >"$ref/third.txt" <<SCRIPT
wait 2500
click $FILE_BUTTON
wait 500
click ${FILE_ROW[row]}
wait 300
click ${FILE_ROW[row]}
wait 500
move 150 60
wait 100
shot ../rle.png
key F10
SCRIPT
(cd "$ref/third" && "$build/colony-headless" --script ../third.txt --max-seconds 60 -- x >/dev/null) || [ $? -eq 1 ]

# A link's pattern: the glider opened as `colony GLIDER.rle` opens it (the page
# names the file by its #N line), copied with Ctrl+C, then a blinker pasted
# with Ctrl+V and placed with a click.
mkdir -p "$ref/link"
cp "$ref"/samples/*.lf "$ref/link/"
cp "$here/glider.rle" "$ref/link/GLIDER.rle"
printf 'x = 3, y = 1, rule = B3/S23\n3o!\n' >"$ref/blinker.rle"
cat >"$ref/link.txt" <<SCRIPT
wait 2500
move 150 60
wait 100
shot ../link.png
key CTRL+C
wait 100
clipdump ../link-copy.rle
clip ../blinker.rle
key CTRL+V
wait 300
click $((FIELD_X1 + LARGE_CELL_PIXELS * 40 + 1)) $((FIELD_Y1 + LARGE_CELL_PIXELS * 20 + 1))
wait 300
move 150 60
wait 100
shot ../pasted.png
key F10
wait 500
click $SAVE_CHANGES_NO
SCRIPT
(cd "$ref/link" && "$build/colony-headless" --script ../link.txt --max-seconds 60 -- "$ref/link/GLIDER.rle" >/dev/null) ||
  [ $? -eq 1 ]

# The page's own server sends the gzipped copies the build made to a browser
# that takes them, and the plain files to one that does not.
serve_log=$work/serve.log
python3 "$here/../../web/serve.py" --port 0 "$web" >"$serve_log" &
serve_pid=$!
for _ in $(seq 50); do [ -s "$serve_log" ] && break; sleep 0.1; done
address=$(head -1 "$serve_log")
address=${address%colony.html}
if ! python3 - "$address" "$web" <<'CHECK'; then
import gzip, sys, urllib.request
address, web = sys.argv[1:]
for name in ['colony.html', 'colony.js', 'colony.wasm', 'colony.data']:
    want = open(f'{web}/{name}', 'rb').read()
    for accept in ['gzip, deflate, br', '']:
        with urllib.request.urlopen(urllib.request.Request(address + name, headers={'Accept-Encoding': accept})) as r:
            body, encoding = r.read(), r.headers.get('Content-Encoding')
        if accept and encoding == 'gzip':
            body = gzip.decompress(body)
        if body != want or encoding != ('gzip' if accept else None):
            sys.exit(f'page_test: web/serve.py sends {name} wrongly to "{accept}" (Content-Encoding {encoding})')
CHECK
  kill "$serve_pid"
  exit 1
fi
kill "$serve_pid"

status=0
# Beside its node_modules, where node looks for the package.
cp "$here/page_test.mjs" "$here/harness.mjs" "$node_dir/"
timeout 300 node "$node_dir/page_test.mjs" "$web" "$ref" "$chromium" "$build/layout.json" || status=$?
if [ "$status" -ne 0 ] && [ -n "${COLONY_WEB_TEST_KEEP:-}" ]; then
  mkdir -p "$COLONY_WEB_TEST_KEEP" && cp -r "$ref"/. "$COLONY_WEB_TEST_KEEP/"
fi
exit "$status"
