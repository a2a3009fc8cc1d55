'use strict';
// The page's half of the web host: it collects the browser's events for the
// program, paints the canvas the program composes, sizes it by the program's
// own fitting rule and shows the help the program hands over for each screen.
// The program takes the events each time it gives the browser its turn
// (web_host.cpp), and names their kinds at start. Where the screen goes on the
// page, and its zoom, is view.js's; fingers are touch.js's.
var Module = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // A program that stopped reading must not make the page grow without bound.
  const MAX_EVENTS = 4096;

  const canvas = document.getElementById('screen');
  const view = document.getElementById('view');
  const frame = document.getElementById('frame');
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

  const PAGE_KINDS = new Set(['move', 'calm', 'pointerShown']);
  // `kind`: one the program names at its start (move, button, key, text, ...).
  function push(kind, values, text) {
    if (running && events.length < MAX_EVENTS) events.push({ kind, values, text });
    // What the person does, not what the page tells the program, means the
    // start's line has been read by now.
    if (!PAGE_KINDS.has(kind)) notice('start', '');
  }
  function nextEvent() {
    const e = events.shift();
    if (e) e.type = codes[e.kind] || 0;
    return e;
  }

  // ---- the screen's size by the program's fitting rule
  // A whole-number fit shows the 640 x 480 canvas in blocks. Any other size is
  // sharp bilinear: `view` holds the screen scaled up by a whole factor, and the
  // browser scales that smoothly down; the screen canvas lies over it unseen,
  // for the pointer's positions.

  const wholeOnly = new URLSearchParams(location.search).has('whole-scale');
  // Desynchronized as the screen canvas is: half the idle main thread of a synchronized view.
  const viewContext = view.getContext('2d', { alpha: false, desynchronized: true });
  let prescale = 0;  // of the view; 0 while the blocks show
  let runtimeReady = false;

  // The frame sized for an area of CSS pixels; its size in CSS pixels, exactly
  // 4:3, or null before the program is up. Sharp bilinear sizes are whole CSS
  // pixels in steps of four across, which the browser lays out exactly at any
  // device pixel ratio; whole factors are whole device pixels.
  function fitInto(areaWidth, areaHeight) {
    // Before the runtime is up the exports exist only as wrappers that fail when called.
    if (!runtimeReady) return null;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.floor(areaWidth * ratio), h = Math.floor(areaHeight * ratio);
    let width = Module._zorvatika_fit_width(w, h, wholeOnly ? 1 : 0);
    const factor = Module._zorvatika_fit_prescale(w, h, wholeOnly ? 1 : 0);
    let size = { width: width / ratio, height: width * 3 / 4 / ratio };
    if (width !== WIDTH * factor) {
      const steps = Math.max(1, Math.floor(Math.min(areaWidth / 4, areaHeight / 3)));
      size = { width: 4 * steps, height: 3 * steps };
      width = Math.round(size.width * ratio);
    }
    frame.style.width = size.width + 'px';
    frame.style.height = size.height + 'px';
    const smooth = width !== WIDTH * factor;
    frame.classList.toggle('smooth', smooth);
    prescale = smooth ? factor : 0;
    if (smooth && view.width !== WIDTH * factor) {
      view.width = WIDTH * factor;
      view.height = HEIGHT * factor;
    }
    if (smooth) scaleIntoView(0, 0, WIDTH, HEIGHT);
    return size;
  }
  function scaleIntoView(x, y, width, height) {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, x, y, width, height, x * prescale, y * prescale, width * prescale, height * prescale);
  }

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

  // ---- the mouse, and the buttons that fingers press (touch.js)

  // Screen pixels under a point of the page, through the frame's place, size,
  // zoom and pan; outside the canvas they run past its edges, and the
  // program's side clamps them.
  function screenPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((clientX - r.left) * WIDTH / r.width), Math.floor((clientY - r.top) * HEIGHT / r.height)];
  }
  const BUTTON_BITS = { 0: 1, 1: 4, 2: 2 };
  let buttonsDown = 0;  // pressed on the canvas, so released wherever the mouse is then
  let lastPoint = [0, 0];
  const coarse = window.matchMedia && matchMedia('(any-pointer: coarse)').matches;
  let pointing = coarse ? 'touch' : 'mouse';
  const releaseHooks = [];  // what else lets go when everything does (a finger's pending tap)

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
    for (const hook of releaseHooks) hook();
    release(buttonsDown, lastPoint[0], lastPoint[1]);
  }

  // The program's arrow shows once a mouse moves over the page (before that it
  // would stand in the screen's corner, where no pointer is); a finger takes it
  // away, and a mouse that moves brings it back.
  let arrow = false;
  function showArrow(shown) {
    if (shown === arrow) return;
    arrow = shown;
    push('pointerShown', [shown ? 1 : 0, 0, 0, 0]);
  }
  document.addEventListener('pointermove', (e) => {
    if (e.pointerType === 'mouse') showArrow(true);
  });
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
    showArrow(true);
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

  // ---- keys

  // Keys the program takes by name; the rest of what it takes comes as text.
  // Tab is the page's: it moves between the screen and the buttons.
  const NAMED_KEYS = new Set(['Enter', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
    'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'Pause', 'Cancel',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

  // After Enter the device's keyboard goes away: the entry it was for is done.
  function enterTyped() {
    push('key', [0, 0, 0, 0], 'Enter');
    if (document.activeElement === typing) {
      typing.blur();
      canvas.focus({ preventScroll: true });
    }
  }

  // The program has the keys only while its screen (or the field that types
  // for it) has the focus; a button, a dialog or a text field of the page keeps its own.
  const programHasKeys = () => document.activeElement === canvas || document.activeElement === typing;

  document.addEventListener('keydown', (e) => {
    if (!running || !programHasKeys()) return;
    const flags = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.repeat ? 4 : 0) | (e.shiftKey ? 8 : 0);
    if (e.key === 'Enter' && e.altKey) {
      if (!e.repeat) toggleFullscreen();
    } else if (e.key === 'Enter' && !e.ctrlKey && document.activeElement === typing) {
      enterTyped();
    } else if (NAMED_KEYS.has(e.key)) {
      push('key', [flags, 0, 0, 0], e.key);
    } else if (e.key === ' ' && !e.ctrlKey && !e.altKey && !e.metaKey) {
      // The keyboard pointer's button when it is on, else the space the program reads.
      push('key', [flags, 0, 0, 0], 'Space');
      push('text', [0, 0, 0, 0], ' ');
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
      enterTyped();
    }
    e.preventDefault();
  });
  typing.addEventListener('input', () => { typing.value = ''; });

  for (const button of keys.querySelectorAll('button[data-key]')) {
    button.addEventListener('click', () => {
      const key = button.dataset.key;
      if (key === 'Enter') enterTyped();
      else if (key.length === 1) push('text', [0, 0, 0, 0], key);
      else push('key', [0, 0, 0, 0], key);
    });
  }

  // Buttons beside the canvas do not take the focus, so keys keep going to the program.
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
  }
  fullscreen.addEventListener('click', toggleFullscreen);
  keyboard.addEventListener('click', () => typing.focus({ preventScroll: true }));
  again.addEventListener('click', () => location.reload());

  // ---- painting: at most once per animation frame, the rectangles that changed

  // More rectangles than this in one frame are painted as the one around them.
  const MAX_RECTANGLES = 32;
  let pending = [];
  let picture = null;  // { heap, pixels } of the program's composed screen
  let image = null;
  // The program's memory may grow between a show and its paint, which leaves
  // the view of it detached: that paint waits for the next show's view.
  const detached = (heap) => heap.buffer.byteLength === 0;
  function show(heap, pixels, x, y, width, height) {
    const waited = picture !== null && detached(picture.heap);
    picture = { heap, pixels };
    if (pending.length === 0 || waited) requestAnimationFrame(paint);
    pending.push({ x, y, width, height });
  }
  function around(rectangles) {
    const left = Math.min(...rectangles.map((r) => r.x)), top = Math.min(...rectangles.map((r) => r.y));
    const right = Math.max(...rectangles.map((r) => r.x + r.width));
    const bottom = Math.max(...rectangles.map((r) => r.y + r.height));
    return [{ x: left, y: top, width: right - left, height: bottom - top }];
  }
  function paint() {
    if (detached(picture.heap)) return;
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

  // The line: what the program has up, after what the page has to say first
  // (a start option it refused, until the first press; a new version ready).
  let lineText = status.textContent;
  const notices = { start: '', update: '', note: '' };
  function setLine(text) {
    lineText = text;
    showLine();
  }
  // One part of the line a span, each changed only when its own text does: the
  // line is a live region, and a note is said once, not again with each help.
  const parts = ['start', 'update', 'note', 'help'].map(() => status.appendChild(document.createElement('span')));
  status.firstChild.remove();
  // The page's own notes are English in both languages; the help is the program's.
  for (const part of parts.slice(0, 3)) part.lang = 'en';
  function showLine() {
    // Whatever wrote the line's text over them (a measure of its height) gives them back.
    if (parts.some((part) => part.parentNode !== status)) status.replaceChildren(...parts);
    const texts = [notices.start, notices.update, notices.note, notices.note ? '' : lineText];
    let before = false;
    texts.forEach((text, i) => {
      const shown = text ? (before ? ' ' : '') + text : '';
      before = before || !!text;
      if (parts[i].textContent !== shown) parts[i].textContent = shown;
    });
  }
  function notice(kind, text) {
    if (notices[kind] === text) return;
    notices[kind] = text;
    showLine();
  }

  // The program's help for its screen, for a mouse and for touch.
  let help = { mouse: '', touch: '' };
  const api = {};  // Module.zorvatika, for the page's other scripts too
  // The program's help says a build's passes itself.
  function showHelp() {
    if (running) setLine([api.helpBefore || '', help[pointing]].filter((t) => t).join(' '));
  }
  // A note (what was opened, why not, a copied link) holds the line a while.
  const NOTE_MS = 6000;
  let noteTimer = 0;
  function note(text) {
    notice('note', text);
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => notice('note', ''), NOTE_MS);
    (window.zorvatikaNotes = window.zorvatikaNotes || []).push(text);
  }
  // The key row, finger-sized buttons and the help's words follow the device
  // that last pressed.
  function setPointing(kind) {
    if (kind === 'touch') showArrow(false);
    if (kind === pointing) return;
    pointing = kind;
    document.body.classList.toggle('touch', pointing === 'touch');
    keys.hidden = pointing !== 'touch';
    showHelp();
    if (api.layout) api.layout();  // the key row came or went
  }
  function setHelp(mouse, touch) {
    help = { mouse, touch };
    showHelp();
  }
  function stop(text) {
    running = false;
    events.length = 0;
    setLine(text);
    again.hidden = false;
    window.zorvatikaEnded = text;
  }
  function ended() { stop('Zorvatika has ended.'); }
  // Every text the line may show, for view.js to make room for the longest.
  let helpTexts = [];
  function lineTexts() {
    const before = api.helpBeforeTexts || [];
    return [...helpTexts, ...before.flatMap((b) => helpTexts.map((t) => b + ' ' + t)), status.textContent,
      'Zorvatika has ended.', 'Zorvatika stopped on an error.'];
  }
  function setHelpTexts(texts) {
    helpTexts = texts;
    if (api.layout) api.layout();
  }

  const query = new URLSearchParams(location.search);

  // ---- the program's language: ?lang=en or lt, else the one the browser keeps,
  // else Lithuanian. The button starts the program afresh in the other one.

  const LANGUAGE_KEY = 'zorvatika-lang';
  // A Map: a name such as __proto__ or constructor is no language.
  const LANGUAGES = new Map([['lt', { other: 'en', button: 'English', yesKey: 't', name: 'Lithuanian', menu: 'Meniu' }],
                             ['en', { other: 'lt', button: 'Lietuviskai', yesKey: 'y', name: 'English', menu: 'Menu' }]]);
  // The kept choice; one that is no language is dropped.
  function kept() {
    try {
      const value = localStorage.getItem(LANGUAGE_KEY);
      if (value === null || LANGUAGES.has(value)) return value;
      localStorage.removeItem(LANGUAGE_KEY);
    } catch (e) { /* storage refused */ }
    return null;
  }
  function keep(language) {
    try { localStorage.setItem(LANGUAGE_KEY, language); } catch (e) { /* the query still carries it */ }
  }
  const asked = query.get('lang');
  let language = LANGUAGES.has(asked) ? asked : kept() || 'lt';
  const languageButton = document.getElementById('language');
  languageButton.addEventListener('click', () => {
    const other = LANGUAGES.get(language).other;
    keep(other);
    const url = new URL(location.href);
    url.searchParams.set('lang', other);
    location.assign(url.href);
  });
  // The button offers the other language; the key row's Yes and menu button
  // are the language's.
  const yesButton = keys.querySelector('button[data-key="t"]');
  function showLanguage() {
    const shown = LANGUAGES.get(language);
    languageButton.textContent = shown.button;
    languageButton.lang = shown.other;
    yesButton.dataset.key = yesButton.textContent = shown.yesKey;
    yesButton.setAttribute('aria-label', word('yesKey') + shown.yesKey);
    keys.querySelector('button[data-key="m"]').textContent = shown.menu;
    showWords();
    // The page and its controls are in the program's language.
    document.documentElement.lang = language;
    if (api.language) api.language(language);
  }
  // The page's controls named in the language shown (again for those made since).
  function showWords() {
    for (const [where, named] of Object.entries(PAGE_WORDS.controls)) {
      const control = document.querySelector(where);
      if (!control) continue;
      const [text, title, label] = named[language];
      if (text) control.textContent = text;
      if (title) control.title = title;
      if (label) control.setAttribute('aria-label', label);
    }
    for (const follow of api.languageFollowers) follow();
  }
  // A text of the page's in the language shown.
  function word(name) { return PAGE_WORDS.words[name][language]; }
  api.word = word;
  api.showWords = showWords;
  api.languageFollowers = [];
  showLanguage();
  // The program's language, when it changes (an opened session that names
  // its own): the buttons and the page follow.
  function languageShown(code) {
    if (!LANGUAGES.has(code)) return;
    language = code;
    showLanguage();
  }

  // ?seed=N&clock=HH:MM:SS[.ss] gives a reproducible start, as a saved session
  // names it; nothing else is passed on but the language. The program judges them, as the
  // replay tool does, and names what it refused.
  const START_OPTIONS = {
    seed: 'a seed is a whole number of up to 19 digits; the page chose one',
    clock: 'a clock is HH:MM:SS or HH:MM:SS.ss; the page started at the time of day',
  };
  function startArguments() {
    const args = ['--lang', language];
    for (const name of Object.keys(START_OPTIONS)) {
      const value = query.get(name);
      if (value !== null) args.push('--' + name, value);
    }
    // A shared figure; the program says what it makes of it. Past a few
    // thousand characters it is too long anyway.
    if (location.hash.length > 1) args.push('--link', location.hash.slice(1, 4097));
    return args;
  }
  const refusals = [];
  function refused(name, why = START_OPTIONS[name]) {
    const value = query.get(name) ?? '';
    const shown = value.length > 24 ? value.slice(0, 24) + '…' : value;
    refusals.push(`Refused ?${name}=${shown} (${why}).`);
    notice('start', refusals.join(' '));
  }
  if (asked !== null && !LANGUAGES.has(asked)) {
    refused('lang', `a language is en (English) or lt (Lithuanian); the page chose ${LANGUAGES.get(language).name}`);
  }

  document.body.classList.toggle('touch', pointing === 'touch');
  keys.hidden = pointing !== 'touch';
  showHelp();
  canvas.focus();
  Object.assign(api, {
    // The program's side.
    start: (named) => {
      codes = named;
      if (!arrow) push('pointerShown', [0, 0, 0, 0]);
    },
    nextEvent, show, ended, help: setHelp, helpTexts: setHelpTexts, refused, note, languageShown,
    // Where a finger's tap is taken to the nearest hot area on this screen
    // (touch.js): the reach, then the areas, four numbers each; empty for none.
    fingerTargets: (values) => {
      api.targets = [];
      for (let i = 4; i + 4 <= values.length; i += 4) api.targets.push(values.slice(i, i + 4));
      api.targetReach = values.length ? values.slice(0, 4) : null;
    },
    targets: [], targetReach: null,
    // From the site's worker (index.html): a new build has taken over the site.
    newVersionReady: () => notice('update', 'A new version of Zorvatika is ready: reload for the new version.'),
    // The page's other scripts: events of their own (save.js), the buttons and
    // the arrow (touch.js), the frame's size and the line's texts (view.js).
    push, press, release, releaseAll, moveTo, screenPoint, setPointing, releaseHooks, fitInto, lineTexts,
    layout: null, showHelp,
    // What the page puts before the program's help (a11y.js), and every text that may be.
    helpBefore: '', helpBeforeTexts: [],
    keyboardPointer: () => {},
    // The whole screen painted again at once, as a present of it does (for the benchmark).
    paintAll: () => { pending = [{ x: 0, y: 0, width: WIDTH, height: HEIGHT }]; paint(); },
  });
  return {
    arguments: startArguments(),
    onRuntimeInitialized: () => { runtimeReady = true; if (api.layout) api.layout(); },
    zorvatika: api,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => stop('Zorvatika stopped on an error.'),
  };
})();
