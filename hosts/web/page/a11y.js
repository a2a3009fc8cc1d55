'use strict';
// The page for a person without a mouse or with a screen reader: the
// keyboard pointer's button and what the line says while it is on. The
// pointer itself is the program's host's (F2, the arrows and Space reach it as
// keys). Loaded after open.js.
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
  if (page.layout) page.layout();
})(Module.zorvatika);
