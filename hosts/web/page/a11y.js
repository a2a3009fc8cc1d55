'use strict';
// The page for a person without a mouse or with a screen reader: the
// keyboard pointer's button and what the line says while it is on (the
// pointer itself is the program's host's: F2, the arrows and Space reach it as
// keys), and the screen in words as the program tells it. Loaded after open.js.
(function (page) {
  const canvas = document.getElementById('screen');
  const pointerButton = document.getElementById('key-pointer');

  const POINTER_HELP = 'Keyboard pointer: the arrows move it a grid step, Shift+arrow a pixel; Space presses ' +
    'the left button and Space again lets it go; Shift+Space clicks the right; F2 ends it.';
  page.helpBeforeTexts = [POINTER_HELP];
  page.keyboardPointer = (on) => {
    pointerButton.setAttribute('aria-pressed', String(on));
    page.helpBefore = on ? POINTER_HELP : '';
    page.showHelp();
  };
  pointerButton.addEventListener('mousedown', (e) => e.preventDefault());
  pointerButton.addEventListener('click', () => {
    page.push('key', [0, 0, 0, 0], 'F2');
    // The arrows are the screen's keys.
    canvas.focus({ preventScroll: true });
  });

  // ---- the screen in words: its text as the program printed it, its keys and
  // figures; the canvas's description is the help and the keys of the screen up.
  const words = document.getElementById('screen-words');
  const keysText = document.getElementById('screen-keys');
  const notesText = document.getElementById('screen-notes');
  const description = document.getElementById('screen-description');
  const news = document.getElementById('screen-news');
  // The clock ticks on the work screen: a change not worth saying.
  const CLOCK = /^\d\d:\d\d:\d\d$/;
  let saidLines = [];
  page.screenText = (lines, notes) => {
    words.textContent = lines.join('\n');
    notesText.textContent = notes;
    const fresh = lines.filter((line) => !saidLines.includes(line) && !CLOCK.test(line));
    saidLines = lines;
    if (fresh.length) news.textContent = fresh.join('\n');
  };
  // A file opened in the other language starts the program in it.
  page.language = (code) => { document.documentElement.lang = words.lang = news.lang = code; };
  words.lang = news.lang = document.documentElement.lang;
  const help = page.help;
  page.help = (mouse, touch, keys) => {
    help(mouse, touch);
    keysText.textContent = keys || '';
    description.textContent = [mouse, keys].filter((t) => t).join(' ');
  };

  // ---- calm colours: asked for by the system (reduced motion) or by the
  // page's button, which the browser remembers over the system's wish.
  const CALM_KEY = 'zorvatika-calm';
  const calmButton = document.getElementById('calm');
  const reduced = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : null;
  let chosen = null;  // 'on' or 'off' once the button was pressed, here or before
  try { chosen = localStorage.getItem(CALM_KEY); } catch (e) { /* storage refused */ }
  function applyCalm() {
    const on = chosen ? chosen === 'on' : !!(reduced && reduced.matches);
    calmButton.setAttribute('aria-pressed', String(on));
    page.push('calm', [on ? 1 : 0, 0, 0, 0]);
  }
  calmButton.addEventListener('mousedown', (e) => e.preventDefault());
  calmButton.addEventListener('click', () => {
    chosen = calmButton.getAttribute('aria-pressed') === 'true' ? 'off' : 'on';
    try { localStorage.setItem(CALM_KEY, chosen); } catch (e) { /* then for this page alone */ }
    applyCalm();
  });
  if (reduced && reduced.addEventListener) reduced.addEventListener('change', applyCalm);
  applyCalm();
  if (page.layout) page.layout();
})(Module.zorvatika);
