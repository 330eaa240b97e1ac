#!/usr/bin/env bash
# Takes one PNG of the control gallery's window for each state it names.
#   shots.sh CONTROL_GALLERY.exe OUT_DIR
# Runs on $DISPLAY when set, else on a display of its own under xvfb-run, large enough for
# the gallery at 150 % (LZ_DPI=144 shots.sh ... runs it at that scale).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[[ $# -eq 2 && -f $1 ]] || { echo "usage: shots.sh CONTROL_GALLERY.exe OUT_DIR" >&2; exit 2; }
if [[ -z ${DISPLAY:-} ]]; then
  # -noreset: a display that resets whenever its last client leaves refuses the next
  # program that comes in that instant.
  exec xvfb-run -a -s "-noreset -screen 0 1600x1200x24" "$0" "$@"
fi
gallery=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
mkdir -p "$out"
source "$root/tests/blackbox/window_tools.sh"

# The window stands at (10, 10) and is 1000 x 720 at 96 DPI, larger at a larger scale;
# without a window manager X shows it exactly where and as large as it is.
# A shot that fails still ends its gallery.
gallery_pid=
trap '[[ -n $gallery_pid ]] && kill "$gallery_pid" 2>/dev/null || true' EXIT
shoot() {
  local state=$1
  local window x y width height
  xdotool mousemove 1590 1190
  "$root/scripts/wine-run" "$gallery" --state "$state" &
  gallery_pid=$!
  window=$(find_window "控件一览") || fail "the gallery window did not appear for $state"
  sleep 2
  read -r x y < <(window_origin "$window")
  read -r width height < <(window_size "$window")
  import -window root -crop "${width}x$height+$x+$y" +repage "$out/$state.png"
  kill "$gallery_pid"
  wait "$gallery_pid" 2>/dev/null || true
  gallery_pid=
  echo "$out/$state.png"
}

for state in $("$root/scripts/wine-run" "$gallery" --list | tr -d '\r'); do
  shoot "$state"
done
