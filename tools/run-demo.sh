#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on a demo working folder outside the
# source tree: the script library, copies of the six sample saved-flights folders and a tevaris.ini
# that points at one of them.
#
#   bash tools/run-demo.sh                   the B737 sample: splash, main window, Load Flight Plan
#   bash tools/run-demo.sh --aircraft A320   another sample (B737 CRJ A320 A300 B747 RJ85)
#   bash tools/run-demo.sh --setup           tevaris.ini holds "none": the setup window shows first
#
# The demo folder is ${TEVARIS_DEMO_DIR:-$HOME/tevaris-demo}; its sample folders are copied afresh on
# every run, so the originals under samples/ stay clean.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$(pwd)"

usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }

aircraft=B737
setup=0
while [ $# -gt 0 ]; do
  case "$1" in
    --aircraft) aircraft="${2:-}"; shift 2 || { usage; exit 2; } ;;
    --aircraft=*) aircraft="${1#*=}"; shift ;;
    --setup) setup=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
aircraft="$(printf '%s' "$aircraft" | tr '[:lower:]' '[:upper:]')"
case "$aircraft" in
  B737|CRJ|A320|A300|B747|RJ85) ;;
  *) echo "Unknown aircraft '$aircraft': one of B737 CRJ A320 A300 B747 RJ85" >&2; exit 2 ;;
esac

demo="${TEVARIS_DEMO_DIR:-$HOME/tevaris-demo}"
demo="$(realpath -m "$demo")"
case "$demo/" in
  "$source_dir"/*) echo "The demo folder must lie outside the source tree: $demo" >&2; exit 2 ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No desktop session found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run this from a terminal on an X11 or Wayland desktop." >&2
  exit 1
fi

source tools/deps.sh
packages=(g++ cmake ninja-build libgtest-dev googletest qt6-base-dev fonts-wine fonts-liberation)
# Native Wayland windows need Qt's Wayland plugin; under X11 (or XWayland) the built-in one serves.
[ -z "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] && packages+=(qt6-wayland)
install_missing "${packages[@]}"

build_dir="${TEVARIS_DEMO_BUILD_DIR:-build/release}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --target tevaris
program="$(realpath "$build_dir/app/tevaris")"

mkdir -p "$demo/lib" "$demo/samples"
cp -f lib/Tevaris.abl lib/Tevaris2.abl "$demo/lib/"
for plane in B737 CRJ A320 A300 B747 RJ85; do
  rm -rf "$demo/samples/$plane"
  cp -R "samples/$plane" "$demo/samples/$plane"
done

folder="$demo/samples/$aircraft/Flight Simulator Files"
if [ "$setup" -eq 1 ]; then
  printf 'none\r\n' > "$demo/tevaris.ini"
  echo "Setup window: open (double-click) the folder"
  echo "  $folder"
  echo "and press Set Path."
else
  # The folder followed by "\", as Set Path stores it.
  printf '%s\\\r\n' "$folder" > "$demo/tevaris.ini"
fi

# Under X11 (XWayland included) windows can be centred as designed; plain Wayland places them itself.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; else export QT_QPA_PLATFORM=wayland; fi
fi

echo "Working folder: $demo"
echo "Outputs: the compiled flight and the plan copy in $demo, the script in $demo/lib,"
echo "         the updated plan back in $folder"
cd "$demo"
exec "$program"
