# A build that runs for more than half a second shows its progress in the window
# title, "Zorvatika - pass N of M", and takes it down when its passes end; the
# 640 x 480 screen never shows it. The build: 32767 iterations of a two-vector
# element that never settles, over a contour of three vectors: a few seconds
# each on this kind of machine, and some of that is needed before anything shows.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen work
set_iterations 32767
draw_long_build work
[ "$(xdotool getwindowname "$WINDOW")" = Zorvatika ] || fail "the title before the build: $(xdotool getwindowname "$WINDOW")"

keys m v
# The titles, read every 20 ms while the build runs.
( while :; do xdotool getwindowname "$WINDOW"; sleep 0.02; done ) >"$E2E_WORK/titles" 2>/dev/null &
sampler=$!
# Until the figure over the last contour vector is drawn. The figures are drawn
# low on the cleared screen; above them nothing may show, progress included.
last_drawn() {
  shot built
  [ "$(pixel built 10 10)" = "$BLACK" ] || return 1
  [ "$(lit built 0 0 639 270)" -eq 0 ] || fail "something on the screen above the figures"
  [ "$(lit built 330 340 420 400)" -gt 50 ]
}
wait_for 30 "the end of the build" last_drawn
sleep 0.2
kill "$sampler"
wait "$sampler" 2>/dev/null
grep -v '^Zorvatika$' "$E2E_WORK/titles" | grep -Ev '^Zorvatika - pass [0-9]+ of 32767$' &&
  fail "titles unlike 'Zorvatika - pass N of 32767'"
progress=$(grep -c ' - pass ' "$E2E_WORK/titles")
[ "$progress" -ge 3 ] || fail "the progress was in the title only $progress times: $(cat "$E2E_WORK/titles")"
# The numbers count up within a vector's build; never 0, never past the count.
awk '/ - pass / { n = $4; if (n < 1 || n > 32767 || (running && n < last)) exit 1; last = n; running = 1; next }
     { running = 0 }' "$E2E_WORK/titles" || fail "pass numbers out of range or going back: $(uniq "$E2E_WORK/titles")"
# Taken down between the vectors' builds, too.
awk '/ - pass / { shown = 1 } shown && $0 == "Zorvatika" { down = 1 } down && / - pass / { again = 1 } END { exit !again }' \
  "$E2E_WORK/titles" || fail "the title was not taken down between two builds: $(uniq "$E2E_WORK/titles")"
[ "$(tail -n 1 "$E2E_WORK/titles")" = Zorvatika ] || fail "the title after the build: $(tail -n 1 "$E2E_WORK/titles")"
