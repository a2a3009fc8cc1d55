// A plain iterative pass loop in JavaScript (f64, no float roundings), what a
// user would write: the Koch element, 7 passes onto (20, 400)-(620, 400), the
// 14500-slot cap, each vector replaced by the element laid onto it. A yardstick for the engine's
// passes, not a test:  taskset -c 2 node bench/plain_passes.js
const EV = new Float64Array([0, 0, 20, 0, 20, 0, 30, -20, 30, -20, 40, 0, 40, 0, 60, 0]);  // x1 y1 x2 y2
const EN = 4, w = 60, CAP = 14500;
const fv = new Float64Array((CAP + 1) * 4);

function build(k) {
  fv[4] = 20; fv[5] = 400; fv[6] = 620; fv[7] = 400;  // slot 1: x1 y1 x2 y2
  let n = 1;
  for (let pass = 0; pass < k; ++pass) {
    const m = n;
    for (let c = 1; c <= m; ++c) {
      const o = c * 4, ax1 = fv[o], ay1 = fv[o + 1], ax2 = fv[o + 2], ay2 = fv[o + 3];
      const dx = ax2 - ax1, dy = ay2 - ay1, L = Math.sqrt(dx * dx + dy * dy);
      const cs = (w * dx) / Math.sqrt(w * w * (dx * dx + dy * dy) + 0.00001);
      let sn = Math.sqrt(Math.max(0, 1 - cs * cs));
      if (L !== 0 && dy > 0) sn = -sn;
      const f = L / w, a = cs * f, b = sn * f;
      for (let j = 0; j < EN; ++j) {
        const e = j * 4;
        let t = j === EN - 1 ? c : ++n;
        if (t > CAP) t = n = CAP;
        const q = t * 4;
        const x1 = EV[e], y1 = EV[e + 1], x2 = EV[e + 2], y2 = EV[e + 3];
        fv[q] = x1 * a + y1 * b + ax1;
        fv[q + 1] = y1 * a - x1 * b + ay1;
        fv[q + 2] = x2 * a + y2 * b + ax1;
        fv[q + 3] = y2 * a - x2 * b + ay1;
      }
    }
  }
  return n;
}

for (let i = 0; i < 2000; ++i) build(7);  // warm-up
const times = [];
for (let r = 0; r < 15; ++r) {
  const reps = 500, t0 = process.hrtime.bigint();
  for (let i = 0; i < reps; ++i) build(7);
  times.push(Number(process.hrtime.bigint() - t0) / reps / 1000);
}
times.sort((a, b) => a - b);
console.log(`plain JS f64 Koch-7 passes: median ${times[7].toFixed(1)} us (min ${times[0].toFixed(1)}), n = ${build(7)}`);
