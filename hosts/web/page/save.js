'use strict';
// Save picture, Save drawing (for one pen or many, on a paper) and Save
// session, the page's downloads. A button
// (or Ctrl+S, or Ctrl+F5 where the browser lets it through) queues a request
// for the program's side (page_saving.cpp), which hands back the screen without
// the pointer as it shows next, the latest build's drawing as SVG, or the
// session recorded since the start as a replay script. Loaded after page.js,
// which made Module.
(function (page) {
  const WIDTH = 640;
  const HEIGHT = 480;

  const pictureButton = document.getElementById('save-picture');
  const drawingButton = document.getElementById('save-drawing');
  const sessionButton = document.getElementById('save-session');
  let finalSession = null;  // the whole session, once the program has ended

  // Beside Save drawing: for one pen or a pen a colour, and the paper; the
  // values are what the program's side takes (page_saving.cpp).
  function choice(id, label, options) {
    const select = document.createElement('select');
    select.id = id;
    select.className = 'extra';
    select.title = label;
    select.setAttribute('aria-label', label);
    select.style.cssText = 'font: inherit; background: #222; color: #ccc; border: 1px solid #555; border-radius: 3px;';
    for (const [value, text] of options) select.add(new Option(text, value));
    return select;
  }
  const pensChoice = choice('drawing-pens', 'Pens for Save drawing', [['0', 'A pen a colour'], ['1', 'One pen']]);
  const paperChoice = choice('drawing-paper', 'Paper for Save drawing',
    [['0', '240 × 180 mm'], ['1', 'A4'], ['2', 'A3'], ['3', 'Letter']]);
  drawingButton.after(pensChoice, paperChoice);
  // Back to the screen once chosen, so keys go on reaching the program.
  for (const select of [pensChoice, paperChoice]) {
    select.addEventListener('change', () => document.getElementById('screen').focus());
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Some browsers read the blob only after the click has returned.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // An exact 640 x 480 canvas of its own: the shown one may be scaled or carry the pointer.
  page.savePicture = (heap, pixels, name) => {
    const canvas = document.createElement('canvas');
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    const copy = new Uint8ClampedArray(heap.buffer, pixels, WIDTH * HEIGHT * 4).slice();
    canvas.getContext('2d', { alpha: false }).putImageData(new ImageData(copy, WIDTH, HEIGHT), 0, 0);
    canvas.toBlob((blob) => { if (blob) download(blob, name); }, 'image/png');
  };

  page.saveDrawing = (text, name) => download(new Blob([text], { type: 'image/svg+xml' }), name);
  // Off until a build has drawn something, and from then on until the next build starts.
  page.drawingReady = (ready) => { drawingButton.disabled = !ready; };

  // The program names the files, as the window does its own.
  function downloadSession(session) {
    download(new Blob([session.text], { type: 'text/plain' }), session.name);
  }
  page.saveSession = (text, ended, name) => {
    if (ended) finalSession = { text, name };
    else downloadSession({ text, name });
  };

  const programEnded = page.ended;
  page.ended = (code) => {
    programEnded(code);
    // The program's screen is gone with it; its session stays to be saved.
    pictureButton.disabled = true;
    drawingButton.disabled = true;
  };

  function savePicture() { page.push('savePicture', [0, 0, 0, 0]); }
  function saveDrawing() {
    page.push('saveDrawing', [Number(pensChoice.value), Number(paperChoice.value), 0, 0]);
  }
  function saveSession() {
    if (finalSession !== null) downloadSession(finalSession);
    else page.push('saveSession', [0, 0, 0, 0]);
  }

  // Keep the focus where it was (the canvas), so keys go on reaching the program.
  for (const button of [pictureButton, drawingButton, sessionButton]) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
  }
  pictureButton.addEventListener('click', savePicture);
  drawingButton.addEventListener('click', saveDrawing);
  sessionButton.addEventListener('click', saveSession);

  // Before page.js's own handler, which would give F5 to the program.
  window.addEventListener('keydown', (e) => {
    const command = (e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey;
    if (!command || !(e.key === 's' || e.key === 'S' || e.key === 'F5')) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) savePicture();
  }, true);
})(Module.zorvatika);
