#!/usr/bin/env bash
# Draws docs/web_page.png, the web page of a sample game, for the sysop's
# guide: a small seeded game from the benchmarks' generator, one daily run
# with WebDir set, and headless Chromium's screenshot of the page.
# Usage: tools/web_screenshot.sh [BUILD_DIR]   (after `make`)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$top/${1:-build}" && pwd)
browser=${SKULKTON_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [ -z "$browser" ]; then
  echo "web_screenshot.sh: no chromium on PATH (apt-get install chromium, or set SKULKTON_CHROMIUM)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/make_door_dir" "$work/game" --players 40 --contracts 12 --log-lines 300 --seed 7 >/dev/null
mkdir "$work/game/web"
printf 'BoardName = The Night Owl BBS\nWebDir = web\nRandomSeed = 7\n' >"$work/game/SKULKTON.CFG"
(cd "$work/game" && "$build/skuleven" -q SKULBLT)

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-sync --disable-background-networking
       --disable-component-update "--user-data-dir=$work/profile")
# Chromium's own sandbox will not start as root.
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" --window-size=800,1100 "--screenshot=$top/docs/web_page.png" \
  "file://$work/game/web/index.html" 2>/dev/null
echo "wrote $top/docs/web_page.png"
