#!/usr/bin/env bash
# Where the web page's processor time goes while it waits for the user in the
# editor: each Chromium process (browser, renderer, GPU, utility services) and
# its busiest threads, for an empty page and for the editor with the music on
# and with the page's sound suspended, and what the page's own callbacks took
# (tests/web/measure_idle.mjs). A measurement to read, not a test.
#
#   scripts/measure-web-idle.sh [WEB_DIR] [SECONDS]
#
# WEB_DIR is the web build (scripts/web.sh makes build-web/); puppeteer-core
# comes from the page test's lockfile, into WEB_DIR/test-node.
set -euo pipefail
cd "$(dirname "$0")/.."
web=$(cd "${1:-build-web}" && pwd)
seconds=${2:-10}
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -x "$chromium" ] || { echo "measure-web-idle: no chromium (scripts/deps.sh installs it)" >&2; exit 1; }
[ -f "$web/colony.html" ] || { echo "measure-web-idle: no $web/colony.html (scripts/web.sh builds it)" >&2; exit 1; }
node_dir=$web/test-node
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" 2>/dev/null ||
   [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
cp tests/web/measure_idle.mjs tests/web/harness.mjs "$node_dir/"
exec node "$node_dir/measure_idle.mjs" "$web" "$chromium" "$seconds"
