#!/bin/sh
# The game's speed on the fullest lot, at 540x960 with software rendering in a virtual display: the time to
# the first picture after launch, the memory held and the processor used while minimised (from the game
# itself) and while shown, then the frame rate, the 99th-percentile frame and the panels' opening times (ViewingAFullLot)
# and the multiple of real time without drawing (SteppingAFullLot).
# Usage: tests/benchmarks/speed_report.sh [BUILD_FOLDER]   (a release build; default: build)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
game_pid=
xvfb_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The fullest lot: six areas, every space and salesman, the buyer, the fastest arrivals, a car on each space.
{
  echo "run 2"
  for area in 1 2 3 4 5 6; do
    echo "set UnlockMoneyRequiredArea$area 1"
    for skill in ParkingSpacePriceArea StaffCountArea; do echo "skill $skill$area"; done
  done
} | "$build/tarnbury-drive" --data-dir "$work/probe" --skip-tutorials --scene Splash 2>/dev/null |
  sed -n 's/.*"max":\([0-9.]*\).*/\1/p' >"$work/maxima"
{
  echo "run 2"
  n=0
  for area in 1 2 3 4 5 6; do
    echo "set UnlockMoneyRequiredArea$area 1"
    for skill in ParkingSpacePriceArea StaffCountArea; do
      n=$((n + 1))
      echo "set $skill$area $(sed -n "${n}p" "$work/maxima")"
    done
  done
  for business in 1 2 3 4 5; do echo "set BuildStore$business 1"; done
  for skill in CarCome CustomerCome RecycleTime; do echo "set $skill 30"; done
  echo "set Hire 1"
  echo "set DCoins 1e15"
  echo "run 1"
  echo "quit"
} | "$build/tarnbury-drive" --data-dir "$work/save" --skip-tutorials --scene Splash >"$work/save.log" 2>&1
# The spaces, and their stored keys, are made in the first seconds of the next start.
{
  echo "run 5"
  area=0
  for type in Trucks Sedans Suv Coupes SportCar SportCarNormal; do
    area=$((area + 1))
    for space in 0 1 2 3 4 5 6 7 8 9; do echo "set parkingSpaceCarId$type$space $((area * 1000 + 1))"; done
  done
  echo "quit"
} | "$build/tarnbury-drive" --data-dir "$work/save" --skip-tutorials --scene Splash >>"$work/save.log" 2>&1
if grep -q '"ok":false' "$work/save.log"; then
  echo "could not write the full lot's save:" >&2
  grep '"ok":false' "$work/save.log" >&2
  exit 1
fi

Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=:$(cat "$work/display")
LIBGL_ALWAYS_SOFTWARE=1
export DISPLAY LIBGL_ALWAYS_SOFTWARE

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The first picture: the first moment the window shows anything but black.
start=$(now_ms)
"$build/tarnbury" --data-dir "$work/save" --size 540x960 >"$work/game.log" 2>&1 &
game_pid=$!
window=
first_picture=
while [ -z "$first_picture" ]; do
  kill -0 "$game_pid" 2>/dev/null || { echo "the game stopped:" >&2; cat "$work/game.log" >&2; exit 1; }
  [ $(($(now_ms) - start)) -gt 20000 ] && { echo "no picture within 20 s" >&2; exit 1; }
  [ -z "$window" ] && window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1 || true)
  if [ -n "$window" ]; then
    lit=$(import -window "$window" -colorspace gray -format '%[fx:maxima]' info: 2>/dev/null || echo 0)
    if awk -v v="$lit" 'BEGIN { exit !(v > 0.05) }'; then first_picture=$(($(now_ms) - start)); fi
  fi
done
echo "first picture after launch: $first_picture ms (polled; the first look at the window comes after it is mapped)"

# Shown: the processor of all the game's threads over 10 s, once the first 8 have passed.
sleep 8
ticks=$(cpu_ticks "$game_pid")
sleep 10
used=$(($(cpu_ticks "$game_pid") - ticks))
echo "processor while shown: $(awk -v t="$used" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }')% of a core" \
  "(load $(cut -d' ' -f1-3 /proc/loadavg))"

sleep 2
echo "resident memory on the full lot after 20 s: $(awk '/VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status") MB" \
  "(peak $(awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status") MB)"

xdotool windowunmap "$window"
sleep 3
ticks=$(cpu_ticks "$game_pid")
sleep 10
used=$(($(cpu_ticks "$game_pid") - ticks))
echo "processor while minimised: $(awk -v t="$used" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')% of a core"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=

"$build/benchmarks" --benchmark_filter='ViewingAFullLot|SteppingAFullLot' --benchmark_counters_tabular=true 2>/dev/null
