'use strict';
// The page's half of the web host: it collects the browser's events for the
// program, paints the canvas the program composes, fits it to the window and
// tells the user what goes on. The program takes the events each time it gives
// the browser its turn (web_host.cpp).
var Module = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // A program that stopped reading must not make the page grow without bound.
  const MAX_EVENTS = 4096;
  const READY_TEXT =
    'Zorvatika, a fractal generator: draw an element with the mouse. M menu, Esc quit, Ctrl+Break stop.';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const keyboard = document.getElementById('keyboard');
  const fullscreen = document.getElementById('fullscreen');
  const typing = document.getElementById('typing');
  // A desynchronized canvas goes to the screen without a full compositor frame
  // each time: the idle page's main thread does a third of the work.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });

  const EVENT_MOVE = 1, EVENT_BUTTON = 2, EVENT_KEY = 3, EVENT_TEXT = 4;
  const events = [];
  let running = true;

  function push(type, values, text) {
    if (running && events.length < MAX_EVENTS) events.push({ type, values, text });
  }

  // ---- the canvas at the largest whole scale that fits, in device pixels

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / WIDTH,
                                                  stage.clientHeight * ratio / HEIGHT)));
    canvas.style.width = (WIDTH * scale / ratio) + 'px';
    canvas.style.height = (HEIGHT * scale / ratio) + 'px';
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

  document.addEventListener('mousemove', (e) => {
    const [x, y] = screenPoint(e.clientX, e.clientY);
    push(EVENT_MOVE, [x, y, 0, 0]);
  });
  canvas.addEventListener('mousedown', (e) => {
    const bit = BUTTON_BITS[e.button];
    if (!bit) return;
    e.preventDefault();
    canvas.focus();
    buttonsDown |= bit;
    const [x, y] = screenPoint(e.clientX, e.clientY);
    push(EVENT_BUTTON, [bit, 1, x, y]);
  });
  document.addEventListener('mouseup', (e) => {
    const bit = BUTTON_BITS[e.button];
    if (!bit || !(buttonsDown & bit)) return;
    buttonsDown &= ~bit;
    const [x, y] = screenPoint(e.clientX, e.clientY);
    push(EVENT_BUTTON, [bit, 0, x, y]);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // One finger is the left button.
  let finger = null;
  function touchOf(list) {
    for (const t of list) if (t.identifier === finger) return t;
    return null;
  }
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    keyboard.hidden = false;
    if (finger !== null) return;
    const t = e.changedTouches[0];
    finger = t.identifier;
    const [x, y] = screenPoint(t.clientX, t.clientY);
    push(EVENT_MOVE, [x, y, 0, 0]);
    push(EVENT_BUTTON, [1, 1, x, y]);
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    const t = touchOf(e.changedTouches);
    if (!t) return;
    const [x, y] = screenPoint(t.clientX, t.clientY);
    push(EVENT_MOVE, [x, y, 0, 0]);
  }, { passive: false });
  function touchEnd(e) {
    const t = touchOf(e.changedTouches);
    if (!t) return;
    e.preventDefault();
    finger = null;
    const [x, y] = screenPoint(t.clientX, t.clientY);
    push(EVENT_BUTTON, [1, 0, x, y]);
  }
  canvas.addEventListener('touchend', touchEnd, { passive: false });
  canvas.addEventListener('touchcancel', touchEnd, { passive: false });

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
      push(EVENT_KEY, [flags, 0, 0, 0], e.key);
    } else if ((e.key === 'c' || e.key === 'C') && e.ctrlKey && !e.altKey) {
      push(EVENT_KEY, [flags, 0, 0, 0], e.key);
    } else if (e.key.length === 1 && !e.metaKey && e.ctrlKey === e.altKey) {
      // Ctrl and Alt together are AltGr on many layouts: still a character.
      push(EVENT_TEXT, [0, 0, 0, 0], e.key);
    } else {
      return;  // the browser's own shortcuts stay the browser's
    }
    e.preventDefault();
  });

  // A device with no keyboard types through a hidden text field and its soft keyboard.
  if (window.matchMedia && matchMedia('(any-pointer: coarse)').matches) keyboard.hidden = false;
  typing.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'insertText' && e.data) {
      push(EVENT_TEXT, [0, 0, 0, 0], e.data);
    } else if (e.inputType === 'deleteContentBackward') {
      push(EVENT_KEY, [0, 0, 0, 0], 'Backspace');
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      push(EVENT_KEY, [0, 0, 0, 0], 'Enter');
    }
    e.preventDefault();
  });
  typing.addEventListener('input', () => { typing.value = ''; });

  // Buttons under the canvas do not take the focus, so keys keep going to the program.
  for (const button of [again, keyboard, fullscreen]) button.addEventListener('mousedown', (e) => e.preventDefault());
  fullscreen.addEventListener('click', toggleFullscreen);
  keyboard.addEventListener('click', () => typing.focus());
  again.addEventListener('click', () => location.reload());

  // ---- painting: at most once per animation frame, the rectangle that changed

  let pending = null;
  let image = null;
  function show(heap, pixels, x, y, width, height) {
    if (pending) {
      const right = Math.max(pending.x + pending.width, x + width);
      const bottom = Math.max(pending.y + pending.height, y + height);
      pending.x = Math.min(pending.x, x);
      pending.y = Math.min(pending.y, y);
      pending.width = right - pending.x;
      pending.height = bottom - pending.y;
      return;
    }
    pending = { heap, pixels, x, y, width, height };
    requestAnimationFrame(paint);
  }
  function paint() {
    const p = pending;
    pending = null;
    // The view is made again only when the program's memory has grown.
    if (!image || image.data.buffer !== p.heap.buffer || image.data.byteOffset !== p.pixels) {
      image = new ImageData(new Uint8ClampedArray(p.heap.buffer, p.pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
    }
    context.putImageData(image, 0, 0, p.x, p.y, p.width, p.height);
    if (window.zorvatikaFirstFrame === undefined) window.zorvatikaFirstFrame = performance.now();
  }

  // ---- what the page says

  function progress(pass, passCount) {
    status.textContent = pass > 0 ? 'Building the fractal: pass ' + pass + ' of ' + passCount + '.' : READY_TEXT;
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
    return args;
  }

  canvas.focus();
  return {
    arguments: startArguments(),
    // push: for the page's other scripts (save.js), which queue events of their own.
    zorvatika: { nextEvent: () => events.shift(), show, progress, ended, push },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => stop('Zorvatika stopped on an error.'),
  };
})();
