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

  // Beside Save drawing, a narrow button that opens the choice of how it lays
  // the drawing out (a pen a colour or one pen, the paper) over the page, so
  // that the bar takes no more room. Each value is the two numbers the
  // program's side takes (page_saving.cpp).
  const layoutButton = document.createElement('button');
  layoutButton.id = 'drawing-layout-button';
  layoutButton.className = 'extra';
  layoutButton.textContent = '\u25BE';
  layoutButton.setAttribute('aria-haspopup', 'true');
  layoutButton.setAttribute('aria-expanded', 'false');
  const layoutPanel = document.createElement('div');
  layoutPanel.id = 'drawing-layout-panel';
  layoutPanel.hidden = true;
  layoutPanel.style.cssText = 'position: fixed; z-index: 10; padding: 6px; background: #111; border: 1px solid #555;';
  const layoutChoice = document.createElement('select');
  layoutChoice.id = 'drawing-layout';
  layoutChoice.style.cssText = 'font: inherit; background: #222; color: #ccc; border: 1px solid #555;';
  const papers = ['', ' A4', ' A3', ' Letter'];
  for (const paper of papers.keys()) {
    layoutChoice.add(new Option('', `0 ${paper}`));
    layoutChoice.add(new Option('', `1 ${paper}`));
  }
  // The choices in the page's language: the pens, then the paper.
  function nameChoices() {
    for (const option of layoutChoice.options) {
      const [pens, paper] = option.value.split(' ');
      option.text = page.word(pens === '0' ? 'aPenAColour' : 'onePen') + papers[paper];
    }
  }
  page.languageFollowers.push(nameChoices);
  layoutPanel.append(layoutChoice);
  drawingButton.after(layoutButton);
  document.body.append(layoutPanel);
  nameChoices();
  page.showWords();
  function showLayout(shown) {
    layoutPanel.hidden = !shown;
    layoutButton.setAttribute('aria-expanded', String(shown));
    if (!shown) return;
    const at = layoutButton.getBoundingClientRect();
    layoutPanel.style.left = Math.max(0, Math.min(at.left, innerWidth - layoutPanel.offsetWidth)) + 'px';
    const below = at.bottom + layoutPanel.offsetHeight <= innerHeight;
    layoutPanel.style.top = (below ? at.bottom : Math.max(0, at.top - layoutPanel.offsetHeight)) + 'px';
    layoutChoice.focus();
  }
  layoutButton.addEventListener('click', () => showLayout(layoutPanel.hidden));
  // Chosen, or left: closed, and back to the screen so keys go on reaching the program.
  function closeLayout() {
    showLayout(false);
    document.getElementById('screen').focus();
  }
  layoutChoice.addEventListener('change', closeLayout);
  // Before page.js's handler: while the choice is open its keys are its own
  // (the arrows, Enter), none goes to the program, and Esc closes it.
  window.addEventListener('keydown', (e) => {
    if (layoutPanel.hidden) return;
    e.stopImmediatePropagation();
    if (e.key === 'Escape') {
      e.preventDefault();
      closeLayout();
    }
  }, true);
  document.addEventListener('pointerdown', (e) => {
    if (!layoutPanel.hidden && !layoutPanel.contains(e.target) && e.target !== layoutButton) closeLayout();
  });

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
    const [onePen, paper] = layoutChoice.value.split(' ').map(Number);
    page.push('saveDrawing', [onePen, paper, 0, 0]);
  }
  function saveSession() {
    if (finalSession !== null) downloadSession(finalSession);
    else page.push('saveSession', [0, 0, 0, 0]);
  }

  // Keep the focus where it was (the canvas), so keys go on reaching the program.
  for (const button of [pictureButton, drawingButton, layoutButton, sessionButton]) {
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
