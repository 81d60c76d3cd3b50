#!/usr/bin/env bash
# Lighthouse 12 (pinned in bench/web/lighthouse/package-lock.json) against the browser build
# served gzipped as a static host would (tests/web/serve.mjs), mobile (its simulated slow 4G
# and four times slower CPU), three runs by default: the median scores, TBT, LCP, FCP and each
# run's long tasks (bench/web/lighthouse.mjs). Installs Lighthouse into the web build folder
# with `npm ci` the first time, and builds the site unless it is there already.
#   bash bench/web/lighthouse.sh [runs (3)]
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
[ -f "$WEB_BUILD_DIR/site/index.html" ] || bash "$REPO/scripts/web.sh" --no-serve
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
LH="$WEB_BUILD_DIR/lighthouse"
mkdir -p "$LH"
if ! cmp -s "$HERE/lighthouse/package-lock.json" "$LH/package-lock.json" \
   || [ ! -d "$LH/node_modules/lighthouse" ]; then
    cp "$HERE/lighthouse/package.json" "$HERE/lighthouse/package-lock.json" "$LH/"
    (cd "$LH" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$LH/node_modules${NODE_PATH:+:$NODE_PATH}" node "$HERE/lighthouse.mjs" "$@" \
    | tee "$WEB_BUILD_DIR/lighthouse.md"
