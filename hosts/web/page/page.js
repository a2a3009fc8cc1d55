'use strict';
// The page's half of the web host: it collects the browser's events for the
// program, paints the canvas the program composes, fits it to the window by the
// program's own rule and shows the help the program hands over for each screen.
// The program takes the events each time it gives the browser its turn
// (web_host.cpp), and names their kinds at start.
var Module = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // A program that stopped reading must not make the page grow without bound.
  const MAX_EVENTS = 4096;
  // A panel narrower than this goes under the screen rather than beside it.
  const SIDE_PANEL_MIN = 180, SIDE_PANEL_MAX = 360;

  const canvas = document.getElementById('screen');
  const view = document.getElementById('view');
  const frame = document.getElementById('frame');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const keys = document.getElementById('keys');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const keyboard = document.getElementById('keyboard');
  const fullscreen = document.getElementById('fullscreen');
  const typing = document.getElementById('typing');
  // A desynchronized canvas goes to the screen without a full compositor frame
  // each time: the idle page's main thread does a third of the work.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });

  const events = [];
  let codes = {};  // the program's numbers for the kinds of events, named at its start
  let running = true;

  // `kind`: one the program names at its start (move, button, key, text, ...).
  function push(kind, values, text) {
    if (running && events.length < MAX_EVENTS) events.push({ kind, values, text });
  }
  function nextEvent() {
    const e = events.shift();
    if (e) e.type = codes[e.kind] || 0;
    return e;
  }

  // ---- the screen as large as the program's fitting rule makes it
  // A whole-number fit shows the 640 x 480 canvas in blocks. Any other size is
  // sharp bilinear: `view` holds the screen scaled up by a whole factor, and the
  // browser scales that smoothly down; the screen canvas lies over it unseen,
  // for the pointer's positions.

  const wholeOnly = new URLSearchParams(location.search).has('whole-scale');
  // Desynchronized as the screen canvas is: half the idle main thread of a synchronized view.
  const viewContext = view.getContext('2d', { alpha: false, desynchronized: true });
  let prescale = 0;  // of the view; 0 while the blocks show
  let runtimeReady = false;

  function fit() {
    const side = innerWidth - innerHeight * 4 / 3 >= SIDE_PANEL_MIN;
    document.body.classList.toggle('side', side);
    bar.style.width = side ? Math.min(SIDE_PANEL_MAX, Math.floor(innerWidth - innerHeight * 4 / 3)) + 'px' : '';
    // Before the runtime is up the exports exist only as wrappers that fail when called.
    if (!runtimeReady) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.floor(stage.clientWidth * ratio), h = Math.floor(stage.clientHeight * ratio);
    const width = Module._zorvatika_fit_width(w, h, wholeOnly ? 1 : 0);
    const factor = Module._zorvatika_fit_prescale(w, h, wholeOnly ? 1 : 0);
    frame.style.width = (width / ratio) + 'px';
    frame.style.height = (width * 3 / 4 / ratio) + 'px';
    const smooth = width !== WIDTH * factor;
    frame.classList.toggle('smooth', smooth);
    prescale = smooth ? factor : 0;
    if (smooth && view.width !== WIDTH * factor) {
      view.width = WIDTH * factor;
      view.height = HEIGHT * factor;
    }
    if (smooth) scaleIntoView(0, 0, WIDTH, HEIGHT);
  }
  function scaleIntoView(x, y, width, height) {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, x, y, width, height, x * prescale, y * prescale, width * prescale, height * prescale);
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  document.addEventListener('webkitfullscreenchange', fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      // The whole page, so that the line under the screen and its buttons stay.
      const page = document.documentElement;
      const request = page.requestFullscreen || page.webkitRequestFullscreen;
      if (request) {
        const done = request.call(page);
        if (done && done.catch) done.catch(() => {});
      }
    }
    canvas.focus();
  }

  // ---- mouse, touch

  // Screen pixels under a point of the page; outside the canvas they run past
  // its edges, and the program's side clamps them.
  function screenPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((clientX - r.left) * WIDTH / r.width), Math.floor((clientY - r.top) * HEIGHT / r.height)];
  }
  const BUTTON_BITS = { 0: 1, 1: 4, 2: 2 };
  let buttonsDown = 0;  // pressed on the canvas, so released wherever the mouse is then
  let lastPoint = [0, 0];
  let pointing = window.matchMedia && matchMedia('(any-pointer: coarse)').matches ? 'touch' : 'mouse';

  function moveTo(x, y) {
    lastPoint = [x, y];
    push('move', [x, y, 0, 0]);
  }
  function press(bit, x, y) {
    buttonsDown |= bit;
    lastPoint = [x, y];
    push('button', [bit, 1, x, y]);
  }
  function release(bits, x, y) {
    for (const bit of [1, 2, 4]) {
      if (!(bits & buttonsDown & bit)) continue;
      buttonsDown &= ~bit;
      push('button', [bit, 0, x, y]);
    }
  }
  // Whatever the page holds goes up: no button may stay down for the page alone
  // when its release will never come (the page hidden, the focus gone, a
  // cancelled touch).
  function releaseAll() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
    release(buttonsDown, lastPoint[0], lastPoint[1]);
  }

  document.addEventListener('mousemove', (e) => {
    const [x, y] = screenPoint(e.clientX, e.clientY);
    moveTo(x, y);
  });
  canvas.addEventListener('mousedown', (e) => {
    const bit = BUTTON_BITS[e.button];
    if (!bit) return;
    e.preventDefault();
    canvas.focus();
    setPointing('mouse');
    press(bit, ...screenPoint(e.clientX, e.clientY));
  });
  document.addEventListener('mouseup', (e) => {
    // A release ends its press, and what e.buttons says is up goes up too. A
    // release that names a button the page does not hold (WebKit's driver ends
    // a right click with a left one, and says the right is still down) ends
    // every press: no button may stay held for ever.
    const bit = BUTTON_BITS[e.button] || 0;
    const gone = buttonsDown & bit ? (bit | (buttonsDown & ~(e.buttons & 7))) & buttonsDown : buttonsDown;
    if (!gone) return;
    release(gone, ...screenPoint(e.clientX, e.clientY));
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('pointercancel', releaseAll);
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseAll(); });

  // One finger is the left button; a second finger down within a moment of the
  // first makes it a two-finger tap, the right button. So the first finger's
  // press waits that moment, unless it moves away or lifts first.
  const TWO_FINGER_MS = 120;
  const SLOP_PX = 8;
  let touch = null;  // { id, x, y (screen), clientX, clientY, bit: 0 until pressed, timer }
  function touchOf(list) {
    for (const t of list) if (touch && t.identifier === touch.id) return t;
    return null;
  }
  function pressFinger() {
    if (!touch || touch.bit) return;
    clearTimeout(touch.timer);
    touch.bit = 1;
    press(1, touch.x, touch.y);
  }
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    setPointing('touch');
    if (!touch) {
      const t = e.changedTouches[0];
      const [x, y] = screenPoint(t.clientX, t.clientY);
      touch = { id: t.identifier, x, y, clientX: t.clientX, clientY: t.clientY, bit: 0, timer: 0 };
      moveTo(x, y);
      touch.timer = setTimeout(pressFinger, TWO_FINGER_MS);
    } else if (!touch.bit && e.touches.length >= 2) {
      clearTimeout(touch.timer);
      touch.bit = 2;
      press(2, touch.x, touch.y);
    }
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    const t = touchOf(e.changedTouches);
    if (!t) return;
    if (!touch.bit) {
      if (Math.hypot(t.clientX - touch.clientX, t.clientY - touch.clientY) < SLOP_PX) return;
      pressFinger();
    }
    if (touch.bit === 1) moveTo(...screenPoint(t.clientX, t.clientY));
  }, { passive: false });
  canvas.addEventListener('touchend', (e) => {
    if (!touch) return;
    e.preventDefault();
    const t = touchOf(e.changedTouches);
    if (touch.bit === 2) {
      if (e.touches.length > 0) return;  // the right button lifts with the last finger
    } else {
      if (!t) return;  // another finger lifted; the first one still holds
      if (touch.bit === 1) lastPoint = screenPoint(t.clientX, t.clientY);
      pressFinger();  // a quick tap: pressed and released at once
    }
    const bit = touch.bit;
    clearTimeout(touch.timer);
    touch = null;
    release(bit, lastPoint[0], lastPoint[1]);
  }, { passive: false });
  canvas.addEventListener('touchcancel', (e) => {
    e.preventDefault();
    releaseAll();
  }, { passive: false });

  // ---- keys

  // Keys the program takes by name; the rest of what it takes comes as text.
  const NAMED_KEYS = new Set(['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
    'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'Pause', 'Cancel',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

  document.addEventListener('keydown', (e) => {
    if (!running) return;
    const flags = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.repeat ? 4 : 0);
    if (e.key === 'Enter' && e.altKey) {
      if (!e.repeat) toggleFullscreen();
    } else if (NAMED_KEYS.has(e.key)) {
      push('key', [flags, 0, 0, 0], e.key);
    } else if ((e.key === 'c' || e.key === 'C') && e.ctrlKey && !e.altKey) {
      push('key', [flags, 0, 0, 0], e.key);
    } else if (e.key.length === 1 && !e.metaKey && e.ctrlKey === e.altKey) {
      // Ctrl and Alt together are AltGr on many layouts: still a character.
      push('text', [0, 0, 0, 0], e.key);
    } else {
      return;  // the browser's own shortcuts stay the browser's
    }
    e.preventDefault();
  });

  // A device with no keyboard types through a hidden text field and its soft
  // keyboard, and has a row of the keys the program asks for most.
  typing.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'insertText' && e.data) {
      push('text', [0, 0, 0, 0], e.data);
    } else if (e.inputType === 'deleteContentBackward') {
      push('key', [0, 0, 0, 0], 'Backspace');
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      push('key', [0, 0, 0, 0], 'Enter');
    }
    e.preventDefault();
  });
  typing.addEventListener('input', () => { typing.value = ''; });

  for (const button of keys.querySelectorAll('button[data-key]')) {
    button.addEventListener('click', () => {
      const key = button.dataset.key;
      if (key.length === 1) push('text', [0, 0, 0, 0], key);
      else push('key', [0, 0, 0, 0], key);
    });
  }

  // Buttons beside the canvas do not take the focus, so keys keep going to the program.
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
  }
  fullscreen.addEventListener('click', toggleFullscreen);
  keyboard.addEventListener('click', () => typing.focus());
  again.addEventListener('click', () => location.reload());

  // ---- painting: at most once per animation frame, the rectangles that changed

  // More rectangles than this in one frame are painted as the one around them.
  const MAX_RECTANGLES = 32;
  let pending = [];
  let picture = null;  // { heap, pixels } of the program's composed screen
  let image = null;
  function show(heap, pixels, x, y, width, height) {
    picture = { heap, pixels };
    if (pending.length === 0) requestAnimationFrame(paint);
    pending.push({ x, y, width, height });
  }
  function around(rectangles) {
    const left = Math.min(...rectangles.map((r) => r.x)), top = Math.min(...rectangles.map((r) => r.y));
    const right = Math.max(...rectangles.map((r) => r.x + r.width));
    const bottom = Math.max(...rectangles.map((r) => r.y + r.height));
    return [{ x: left, y: top, width: right - left, height: bottom - top }];
  }
  function paint() {
    const rectangles = pending.length > MAX_RECTANGLES ? around(pending) : pending;
    pending = [];
    // The view is made again only when the program's memory has grown.
    if (!image || image.data.buffer !== picture.heap.buffer || image.data.byteOffset !== picture.pixels) {
      image = new ImageData(new Uint8ClampedArray(picture.heap.buffer, picture.pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
    }
    for (const r of rectangles) context.putImageData(image, 0, 0, r.x, r.y, r.width, r.height);
    // After all the puts: a draw from a canvas just written copies all of it first.
    if (prescale) for (const r of rectangles) scaleIntoView(r.x, r.y, r.width, r.height);
    if (window.zorvatikaFirstFrame === undefined) window.zorvatikaFirstFrame = performance.now();
  }

  // ---- what the page says

  // The program's help for its screen, for a mouse and for touch.
  let help = { mouse: '', touch: '' };
  let building = false;
  // A note (what was opened, why not, a copied link) holds the line a while.
  const NOTE_MS = 6000;
  let noteUntil = 0, noteTimer = 0;
  function showHelp() {
    if (running && !building && performance.now() >= noteUntil) status.textContent = help[pointing];
    keys.hidden = pointing !== 'touch';
  }
  function note(text) {
    status.textContent = text;
    noteUntil = performance.now() + NOTE_MS;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(showHelp, NOTE_MS + 10);
    (window.zorvatikaNotes = window.zorvatikaNotes || []).push(text);
  }
  function setPointing(kind) {
    if (kind === pointing) return;
    pointing = kind;
    showHelp();
    fit();  // the key row comes or goes
  }
  function setHelp(mouse, touch) {
    help = { mouse, touch };
    showHelp();
  }
  function progress(pass, passCount) {
    building = pass > 0;
    if (building) status.textContent = 'Building the fractal: pass ' + pass + ' of ' + passCount + '.';
    else showHelp();
  }
  function stop(text) {
    running = false;
    events.length = 0;
    status.textContent = text;
    again.hidden = false;
    window.zorvatikaEnded = text;
  }
  function ended() { stop('Zorvatika has ended.'); }

  // ?seed=N&clock=HH:MM:SS gives a reproducible start; nothing else is passed on.
  function startArguments() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const seed = query.get('seed');
    const clock = query.get('clock');
    if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
    if (clock !== null && /^[0-9]{2}:[0-9]{2}:[0-9]{2}$/.test(clock)) args.push('--clock', clock);
    // A shared figure; the program says what it makes of it. Past a few
    // thousand characters it is too long anyway.
    if (location.hash.length > 1) args.push('--link', location.hash.slice(1, 4097));
    return args;
  }

  showHelp();
  fit();
  canvas.focus();
  return {
    arguments: startArguments(),
    onRuntimeInitialized: () => { runtimeReady = true; fit(); },
    // push: for the page's other scripts (save.js), which queue events of their own.
    zorvatika: { start: (named) => { codes = named; }, nextEvent, show, progress, ended, push, help: setHelp, note,
      // The whole screen painted again at once, as a present of it does (for the benchmark).
      paintAll: () => { pending = [{ x: 0, y: 0, width: WIDTH, height: HEIGHT }]; paint(); } },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => stop('Zorvatika stopped on an error.'),
  };
})();
