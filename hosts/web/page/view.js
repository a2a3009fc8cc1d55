'use strict';
// Where the screen goes on the page: the panel under the screen or beside it,
// whichever leaves the larger screen; the help line as tall as its longest
// text, so the screen never moves when the help changes; the screen fitted at
// 4:3 into the rest and centred; zoom and pan within that (two fingers through
// touch.js, Ctrl + wheel, Ctrl +/-, a plain wheel pans); and the page kept to
// the visible viewport, so that a device keyboard never covers the screen.
// Loaded after page.js, which made Module.
(function (page) {
  // Zoom from the fit to this many times it.
  const MAX_ZOOM = 4;
  // A panel narrower than this never goes beside the screen.
  const SIDE_PANEL_MIN = 120, SIDE_PANEL_MAX = 360;
  const KEY_ZOOM_STEP = 1.25;

  const stage = document.getElementById('stage');
  const frame = document.getElementById('frame');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const measure = document.getElementById('measure');
  const fitButton = document.getElementById('zoom-fit');
  const moreButton = document.getElementById('more');
  // Below this share of the largest 4:3 the page holds, the screen takes the
  // room of the buttons for files and the language, which wait behind More.
  const COMPACT_BELOW = 0.8;

  let size = null;  // the fitted frame in CSS pixels
  let base = { left: 0, top: 0 };  // its place in the stage, unzoomed
  let zoom = 1, panX = 0, panY = 0;  // the frame's place = base + pan, its size = size * zoom
  const visible = window.visualViewport;

  // The height the line needs for the longest of its texts at its width now.
  function reserveLine() {
    const style = getComputedStyle(status);
    measure.style.font = style.font;
    measure.style.width = status.clientWidth + 'px';
    let tallest = 0;
    for (const text of page.lineTexts()) {
      measure.textContent = text;
      tallest = Math.max(tallest, measure.getBoundingClientRect().height);
    }
    status.style.height = Math.ceil(tallest) + 'px';
  }

  // One arrangement of the panel, and the screen it leaves room for; null
  // for a panel beside the screen that is taller than the page.
  function arrange(side) {
    document.body.classList.toggle('side', side);
    const width = document.body.clientWidth, height = document.body.clientHeight;
    bar.style.width = side ? Math.min(SIDE_PANEL_MAX, Math.floor(width - height * 4 / 3)) + 'px' : '';
    status.style.height = '';
    reserveLine();
    if (side && bar.scrollHeight > height) return null;
    // The stage's exact size: a panel of lines in fractional pixels leaves it one.
    const room = stage.getBoundingClientRect();
    return page.fitInto(room.width, room.height);
  }

  // The panel beside the screen or under it, whichever leaves the larger screen.
  function arrangeBest(width, height) {
    if (width - height * 4 / 3 < SIDE_PANEL_MIN) return arrange(false);
    // Beside, unless under leaves more (a panel of many lines at that width).
    const beside = arrange(true);
    const under = arrange(false);
    return beside && (!under || beside.width > under.width) ? arrange(true) : under;
  }

  function layout() {
    const width = document.body.clientWidth, height = document.body.clientHeight;
    document.body.classList.remove('compact');
    moreButton.hidden = true;
    let fitted = arrangeBest(width, height);
    if (!fitted || fitted.width < COMPACT_BELOW * Math.min(width, height * 4 / 3)) {
      document.body.classList.add('compact');
      moreButton.hidden = false;
      fitted = arrangeBest(width, height);
    }
    if (!fitted) return;
    size = fitted;
    base = { left: (stage.clientWidth - size.width) / 2, top: (stage.clientHeight - size.height) / 2 };
    frame.style.left = base.left + 'px';
    frame.style.top = base.top + 'px';
    place();
  }
  page.layout = layout;

  function showMore() {
    moreButton.textContent = page.word(document.body.classList.contains('more') ? 'less' : 'more');
  }
  page.languageFollowers.push(showMore);
  showMore();
  moreButton.addEventListener('mousedown', (e) => e.preventDefault());
  moreButton.addEventListener('click', () => {
    const open = document.body.classList.toggle('more');
    moreButton.setAttribute('aria-expanded', String(open));
    showMore();
    layout();
  });

  // Within the stage: no edge of a zoomed screen comes inside it while there is
  // more of the screen beyond that edge; a screen smaller than the stage is centred.
  function clampAxis(pan, baseAt, shown, room) {
    if (shown <= room) return (room - shown) / 2 - baseAt;
    return Math.min(Math.max(baseAt + pan, room - shown), 0) - baseAt;
  }
  function place() {
    if (!size) return;
    zoom = Math.min(Math.max(zoom, 1), MAX_ZOOM);
    if (zoom === 1) panX = panY = 0;
    panX = clampAxis(panX, base.left, size.width * zoom, stage.clientWidth);
    panY = clampAxis(panY, base.top, size.height * zoom, stage.clientHeight);
    frame.style.transform = zoom === 1 ? '' : `translate(${panX}px, ${panY}px) scale(${zoom})`;
    frame.classList.toggle('zoomed', zoom > 1);
    fitButton.disabled = zoom === 1;
  }

  // The screen point under (clientX, clientY) stays under it as the zoom
  // changes, from the zoom and pan `from`; then moved by (dx, dy).
  function zoomAt(newZoom, clientX, clientY, from = { zoom, panX, panY }, dx = 0, dy = 0) {
    const stageBox = stage.getBoundingClientRect();
    const x = clientX - stageBox.left - base.left, y = clientY - stageBox.top - base.top;
    zoom = Math.min(Math.max(newZoom, 1), MAX_ZOOM);
    panX = x - (x - from.panX) * zoom / from.zoom + dx;
    panY = y - (y - from.panY) * zoom / from.zoom + dy;
    place();
  }
  function panBy(dx, dy) {
    panX += dx;
    panY += dy;
    place();
  }
  function reset() {
    zoom = 1;
    place();
  }

  // Two fingers (touch.js): the zoom and pan when they came down, then the
  // spread and the middle between them as they move.
  let pinch = null;
  page.pinchStart = (a, b) => {
    pinch = { zoom, panX, panY, distance: Math.max(1, Math.hypot(a[0] - b[0], a[1] - b[1])),
      middle: [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2] };
  };
  page.pinchMove = (a, b) => {
    if (!pinch) return;
    const distance = Math.max(1, Math.hypot(a[0] - b[0], a[1] - b[1]));
    const middle = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
    // Zoomed about the first middle, and moved with the fingers.
    zoomAt(pinch.zoom * distance / pinch.distance, pinch.middle[0], pinch.middle[1], pinch,
      middle[0] - pinch.middle[0], middle[1] - pinch.middle[1]);
  };
  page.pinchEnd = () => { pinch = null; };
  page.zoom = () => ({ zoom, panX, panY });

  // Ctrl + wheel (and a touchpad's pinch, which browsers send as one) zooms at
  // the pointer, anywhere on the page; a plain wheel over the stage pans a
  // zoomed screen. Neither scrolls nor zooms the page.
  document.addEventListener('wheel', (e) => {
    const lines = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? stage.clientHeight : 1;
    if (e.ctrlKey) {
      zoomAt(zoom * Math.exp(-e.deltaY * lines / 300), e.clientX, e.clientY);
    } else if (zoom > 1 && stage.contains(e.target)) {
      panBy(-e.deltaX * lines, -e.deltaY * lines);
    } else {
      return;
    }
    e.preventDefault();
  }, { passive: false });

  // Ctrl +, Ctrl - and Ctrl 0 (Cmd on a Mac) zoom the screen, not the page;
  // before page.js's own handler.
  window.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const box = stage.getBoundingClientRect();
    const middle = [box.left + box.width / 2, box.top + box.height / 2];
    if (e.key === '+' || e.key === '=') zoomAt(zoom * KEY_ZOOM_STEP, ...middle);
    else if (e.key === '-' || e.key === '_') zoomAt(zoom / KEY_ZOOM_STEP, ...middle);
    else if (e.key === '0') reset();
    else return;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);

  fitButton.addEventListener('mousedown', (e) => e.preventDefault());
  fitButton.addEventListener('click', reset);

  // The page is the part of the viewport that shows: with a device keyboard up
  // the screen fits above it. Not while the browser itself is zoomed in.
  function followViewport() {
    if (visible && Math.abs(visible.scale - 1) < 0.01) {
      document.body.style.height = visible.height + 'px';
      document.body.style.top = visible.offsetTop + 'px';
    } else {
      document.body.style.height = '100%';
      document.body.style.top = '0';
    }
  }
  if (visible) {
    visible.addEventListener('resize', followViewport);
    visible.addEventListener('scroll', followViewport);
  }
  // However the size changes (the window, the viewport, the panel's key row,
  // fullscreen), the layout follows before the next frame is drawn.
  new ResizeObserver(() => layout()).observe(document.body);
  window.addEventListener('resize', () => { followViewport(); layout(); });
  document.addEventListener('fullscreenchange', layout);
  document.addEventListener('webkitfullscreenchange', layout);
  followViewport();
  layout();
})(Module.zorvatika);
