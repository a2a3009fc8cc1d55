'use strict';
// The Measures panel: the figure's measures, which the program hands over as
// JSON whenever they change (web_host.cpp), laid out as text in the program's
// own words, a table of the vectors each pass makes and a small log-log plot
// of the box counts. Open, it takes the page's left edge (the page lays out
// the rest, view.js); its size never follows its text, so the screen stays put.
// Loaded after page.js, which made Module.
(function (page) {
  const button = document.getElementById('measures');
  const panel = document.getElementById('measures-panel');
  const body = panel.querySelector('.body');
  const SVG = 'http://www.w3.org/2000/svg';
  // Passes listed: enough to show where any element of two or more vectors
  // passes the array's limit; beyond them, the last one.
  const PASSES_SHOWN = 15;
  let latest = null;

  function el(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }
  const fixed = (v, digits) => (v === null ? '-' : v.toFixed(digits));

  // The box counts against the box sizes, both on log scales: every size as
  // a ring, those fitted filled, and the fitted line; its slope is -D.
  function plot(m) {
    const W = 160, H = 120, PAD = 10;
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', `0 0 ${W} ${H}`);
    svg.setAttribute('width', W);
    svg.setAttribute('height', H);
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', `log-log: ${m.words.box_counts}`);
    const points = m.counted_sizes.map((s, i) => [Math.log(s), Math.log(Math.max(1, m.counted_boxes[i]))]);
    const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
    const x0 = Math.min(...xs), x1 = Math.max(...xs), y0 = Math.min(...ys), y1 = Math.max(y0 + 1, ...ys);
    const at = ([x, y]) => [PAD + (x - x0) / (x1 - x0) * (W - 2 * PAD), H - PAD - (y - y0) / (y1 - y0) * (H - 2 * PAD)];
    const add = (name, attributes) => {
      const e = document.createElementNS(SVG, name);
      for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
      svg.appendChild(e);
    };
    add('rect', { x: 0.5, y: 0.5, width: W - 1, height: H - 1, fill: 'none', stroke: '#555' });
    if (m.box_dimension !== null && m.box_sizes.length) {
      const fitted = m.box_sizes.map((s, i) => [Math.log(s), Math.log(m.box_counts[i])]);
      const mx = fitted.reduce((a, p) => a + p[0], 0) / fitted.length;
      const my = fitted.reduce((a, p) => a + p[1], 0) / fitted.length;
      const from = at([x0, my - m.box_dimension * (x0 - mx)]), to = at([x1, my - m.box_dimension * (x1 - mx)]);
      add('line', { x1: from[0], y1: from[1], x2: to[0], y2: to[1], stroke: '#ff5', 'stroke-width': 1 });
    }
    points.forEach((p, i) => {
      const [cx, cy] = at(p);
      const used = m.box_sizes.includes(m.counted_sizes[i]);
      add('circle', { cx, cy, r: 3, fill: used ? '#5ff' : 'none', stroke: '#5ff' });
    });
    return svg;
  }

  function render(m) {
    const w = m.words;
    const rows = el('dl');
    const row = (label, value) => { rows.append(el('dt', label), el('dd', String(value))); };
    body.replaceChildren(el('h2', w.title), rows);
    row(w.element_vectors, m.element_vectors);
    row(w.contour_vectors, m.contour_vectors);
    row(w.iteration_count, m.iteration_count);
    row(w.element_width, m.element_width);
    row(w.scale_factors, m.scale_factors.length ? m.scale_factors.map((r) => r.toFixed(4)).join(' ') : '-');
    const d = m.similarity_dimension;
    // Copies all of one size have the textbook's log N / log(1/r).
    const r = m.scale_factors[0];
    const rule = m.scale_factors.every((s) => Math.abs(s - r) <= 1e-12)
      ? `log ${m.element_vectors} / log ${+(1 / r).toPrecision(4)}` : w.moran;
    row(w.similarity_dimension, d === null ? m.no_dimension_reason : `${d.toFixed(3)} (${rule})`);
    if (d !== null) rows.lastChild.title = d.toPrecision(12);
    row(w.length_ratio, fixed(m.length_ratio, 4));

    const table = el('table');
    table.append(el('caption', w.vectors_per_pass));
    const head = el('tr');
    head.append(el('th', w.pass), el('th', w.vectors));
    table.append(head);
    const passes = m.vectors_per_pass;
    const cap = m.passes_within_cap;
    for (let j = 0; j < passes.length; ++j) {
      if (j === PASSES_SHOWN && passes.length > PASSES_SHOWN + 1) {
        const gap = el('tr');
        gap.append(el('td', '...'), el('td', ''));
        table.append(gap);
        j = passes.length - 1;
      }
      const tr = el('tr');
      const over = cap !== null && j > cap;
      const count = passes[j] < 1e15 ? passes[j].toLocaleString('en-US').replace(/,/g, ' ') : passes[j].toExponential(4);
      tr.append(el('td', String(j)), el('td', count));
      if (over) {
        tr.className = 'over';
        tr.lastChild.append(el('span', ` (${w.over_cap})`));
      }
      table.append(tr);
    }
    body.append(table);
    const fits = el('dl');
    fits.append(el('dt', w.passes_within_cap), el('dd', cap === null ? w.every_pass_fits : String(cap)));
    body.append(fits);

    body.append(el('h3', w.last_build));
    if (!m.drawn_vectors) {
      body.append(el('p', w.no_build));
      return;
    }
    const built = el('dl');
    built.append(el('dt', w.drawn_vectors), el('dd', String(m.drawn_vectors)));
    built.append(el('dt', w.drawn_length), el('dd', `${m.drawn_length.toFixed(1)} ${w.pixels}`));
    built.append(el('dt', w.box_dimension),
                 el('dd', m.box_dimension === null ? w.no_box_dimension : m.box_dimension.toFixed(3)));
    built.append(el('dt', w.box_counts),
                 el('dd', m.box_sizes.map((s, i) => `${s}: ${m.box_counts[i]}`).join(', ')));
    body.append(built, plot(m));
  }

  function toggle(open) {
    panel.hidden = !open;
    document.body.classList.toggle('measures', open);
    button.setAttribute('aria-expanded', String(open));
    if (open && latest) render(latest);
  }
  button.addEventListener('mousedown', (e) => e.preventDefault());
  button.addEventListener('click', () => toggle(panel.hidden));
  panel.querySelector('.close').addEventListener('click', () => toggle(false));

  page.zorvatika.measures = (json) => {
    latest = JSON.parse(json);
    button.hidden = false;
    if (!panel.hidden) render(latest);
  };
})(Module);
