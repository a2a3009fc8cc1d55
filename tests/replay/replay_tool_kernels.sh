# ZORVATIKA_KERNELS: every set of kernels the machine runs gives the shot and
# the dump of the machine's own choice; a name it does not run is refused at
# start with one line that lists those it does, and nothing runs.
source "$(dirname "$0")/lib.sh" "$@"

# A Koch element on the default diagonal at 8 passes, over the cap.
cat >koch.txt <<'SCRIPT'
wait 0.5
drag 30 250 90 250
drag 90 250 130 190
drag 130 190 170 250
drag 170 250 230 250
type my
wait 0.1
type t8\r
wait 0.2
type mv
wait 0.5
shot koch.png
dump koch.json
SCRIPT

mkdir default
env -u ZORVATIKA_KERNELS "$replay" --seed 2 --out default koch.txt 2>err.txt || fail "the default run: $(cat err.txt)"
grep -q '"usageMark":1,' default/koch.json || fail "the build did not reach the cap"

mkdir refused
ZORVATIKA_KERNELS=no-such-kernels "$replay" --seed 2 --out refused koch.txt >out.txt 2>err.txt
code=$?
[ "$code" -eq 2 ] || fail "an unknown name: exit $code, expected 2"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "an unknown name: not one line: $(cat err.txt)"
grep -q "ZORVATIKA_KERNELS=no-such-kernels" err.txt || fail "the refusal does not name the variable: $(cat err.txt)"
[ ! -e refused/koch.png ] || fail "the script ran after the refusal"
names=$(sed -n 's/.*it runs //p' err.txt)
case "$names" in
  "plain, scalar"*) ;;
  *) fail "the refusal lists no kernels: $(cat err.txt)" ;;
esac

runs=0
for name in $(echo "$names" | tr ',' ' '); do
  runs=$((runs + 1))
  mkdir "$name"
  ZORVATIKA_KERNELS=$name "$replay" --seed 2 --out "$name" koch.txt 2>err.txt || fail "$name: $(cat err.txt)"
  cmp -s default/koch.png "$name/koch.png" || fail "$name: another shot than the default's"
  cmp -s default/koch.json "$name/koch.json" || fail "$name: another dump than the default's"
done
[ "$runs" -ge 2 ] || fail "only $runs sets of kernels to try"

finish "kernels: ok ($names)"
