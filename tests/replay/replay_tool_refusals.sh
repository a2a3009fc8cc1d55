# What the replay tool refuses, and how: a folder as the script, NUL bytes, a
# script's control bytes (never echoed raw), the first line's header (named as
# line 1), lines beyond the maxima; and what it takes in their stead: a
# byte-order mark, a clock to the hundredth, drags far off the screen.
source "$(dirname "$0")/lib.sh" "$@"

# refused TEXT_FILE WHAT PATTERN: exit 2, with PATTERN in the message.
refused() {
  "$replay" "$1" >out.txt 2>err.txt
  local code=$?
  [ "$code" -eq 2 ] || fail "$2: exit $code, expected 2 ($(head -c 300 err.txt))"
  grep -q -- "$3" err.txt || fail "$2: no \"$3\" in: $(head -c 300 err.txt)"
}

mkdir folder
refused folder "a folder as the script" "folder"

printf 'move 1 2\nmove 5 6\0junk\ndump nul.json\n' >nul.txt
refused nul.txt "a NUL byte" "line 2: a NUL byte"
[ ! -e nul.json ] || fail "a script with a NUL byte still ran"

printf 'move 1 2\n\033[2Jbogus\n' >control.txt
refused control.txt "control bytes" 'line 2: unknown command: \\x1b\[2Jbogus'
! grep -q $'\033' err.txt || fail "a control byte of the script reached the terminal"

# A script's own name with control bytes: escaped in every line that names it.
evil=$'x\e]0;PWNED\a\e[2Jk'
printf 'move 1 2\nbogus\n' >"$evil.txt"
refused "$evil.txt" "a bad line of a script so named" 'x\\x1b\]0;PWNED\\x07\\x1b\[2Jk.txt: line 2'
mkdir "$evil"
refused "$evil" "a folder so named" 'x\\x1b\]0;PWNED'
printf 'shot %s.png\n' "$evil/sub/deep" >deep.txt
"$replay" deep.txt >out.txt 2>err.txt
for f in err.txt; do
  ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f]' "$f" || fail "a control byte of a file's name reached the terminal: $(cat -v "$f")"
done

printf '# zorvatika-replay --seed abc\nwait 0.1\n' >header.txt
refused header.txt "a bad seed in the header" "line 1: --seed needs a whole number"
printf '# zorvatika-replay --seed 1 --clock 12:00:00.5x\nwait 0.1\n' >header_clock.txt
refused header_clock.txt "a bad clock in the header" "line 1: --clock needs"

# The maxima, refused before anything runs.
printf 'wait 10000000\n' >long_wait.txt
refused long_wait.txt "a wait beyond the maximum" "line 1: a wait of at most 3600 seconds"
python3 -c "import sys; sys.stdout.write('wait 0.1\ntype ' + 'x' * 1001 + '\n')" >long_type.txt
refused long_type.txt "a type line beyond the maximum" "line 2: type at most 1000 characters"

# A byte-order mark at the start is no part of the first command.
printf '\357\273\277dump bom.json\n' >bom.txt
"$replay" bom.txt >out.txt 2>err.txt || fail "a script with a byte-order mark: $(cat err.txt)"
[ -s bom.json ] || fail "no dump from the script with a byte-order mark"

# The clock to the hundredth: started at 11:59:58.90, it shows 12:00:00 after
# 1.2 s, as a start at 11:59:59 does, and not 11:59:59 as a start at 11:59:58 does.
clock_shot() {
  printf '%s\nwait 1.2\nshot %s.png\n' "$1" "$2" >"$2.txt"
  "$replay" --seed 3 "$2.txt" 2>err.txt || fail "$2: $(cat err.txt)"
}
clock_shot '# zorvatika-replay --clock 11:59:58.90' tenths
clock_shot '# zorvatika-replay --clock 11:59:59' later
clock_shot '# zorvatika-replay --clock 11:59:58' earlier
cmp -s tenths.png later.png || fail "the header's hundredths were not taken"
cmp -s tenths.png earlier.png && fail "the shots do not tell the seconds apart"
printf 'wait 1.2\nshot option.png\n' >option.txt
"$replay" --seed 3 --clock 11:59:58.90 option.txt 2>err.txt || fail "--clock with hundredths: $(cat err.txt)"
cmp -s option.png tenths.png || fail "--clock HH:MM:SS.ss differs from the same clock in the header"

# Drags far off the screen are clamped before any step is made: 1000 of them
# (35 KB) stay small, under 400 MB of memory.
python3 -c "import sys; sys.stdout.write('drag -100000 -100000 100000 100000\n' * 1000 + 'dump drags.json\n')" >drags.txt
peak=$(python3 - "$replay" <<'PY'
import resource, subprocess, sys
done = subprocess.run([sys.argv[1], "drags.txt"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(done.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
)
read -r code kilobytes <<<"$peak"
[ "$code" -eq 0 ] || fail "1000 drags off the screen: exit $code"
[ "$kilobytes" -lt 400000 ] || fail "1000 drags off the screen took $kilobytes KB"
[ -s drags.json ] || fail "no dump after the drags"

finish "replay tool refusals: ok"
