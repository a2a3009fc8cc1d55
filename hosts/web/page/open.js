'use strict';
// Open, a file dropped on the page, Copy link, Resume and Examples: the ways
// back into the program. A file's bytes wait here until the program takes its
// open event (web_host.cpp), which checks it and either starts afresh with it
// or says why not. Loaded after save.js, which wraps Module.zorvatika's
// drawingReady and ended.
(function (page) {
  // The program reads one byte past the largest file it opens, to know it is larger.
  const MOST_BYTES = 1048576 + 1;
  const KEPT = 'zorvatika-kept-session';
  // A file opened after the program ended: kept over the reload that starts it again.
  const STASHED = 'zorvatika-opened-file';

  const byId = (id) => document.getElementById(id);
  const openButton = byId('open'), fileInput = byId('open-file'), linkButton = byId('copy-link');
  const resumeButton = byId('resume'), examplesButton = byId('examples'), panel = byId('examples-panel');
  const linkBox = byId('link-box'), linkText = byId('link-text'), linkDone = byId('link-done');
  const sheet = panel.querySelector('.sheet');

  let programEnded = false;
  const waiting = [];  // { name, bytes } for each open event not yet taken

  function bytesToText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }
  function textToBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function openBytes(name, bytes) {
    bytes = bytes.subarray(0, MOST_BYTES);
    if (programEnded) {
      // As base64: any byte takes 4/3 of a character, where JSON would spell
      // a control byte in six.
      try {
        sessionStorage.setItem(STASHED, JSON.stringify({ name, base64: btoa(bytesToText(bytes)) }));
        location.reload();
      } catch (e) {
        page.note('Cannot open ' + name + ' now: the browser\'s storage has no room to hold it over the reload ' +
          'that starts the program again; press Start again, then open it.');
      }
      return;
    }
    waiting.push({ name, bytes });
    page.push('open', [bytes.length, 0, 0, 0]);
  }
  page.takeOpened = () => waiting.shift() || { name: '', bytes: new Uint8Array(0) };

  function openFile(file) {
    file.slice(0, MOST_BYTES).arrayBuffer()
      .then((buffer) => openBytes(file.name, new Uint8Array(buffer)))
      .catch(() => page.note('Cannot read ' + file.name + '.'));
  }

  const ended = page.ended;
  page.ended = (code) => {
    ended(code);
    programEnded = true;
    linkButton.disabled = true;
  };

  // ---- Open and a drop

  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length > 0) openFile(fileInput.files[0]);
    fileInput.value = '';
  });
  const carriesFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files');
  document.addEventListener('dragover', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    if (e.dataTransfer.files.length > 0) openFile(e.dataTransfer.files[0]);
  });

  // ---- Copy link: the program hands over the latest build's figure with the drawing

  let link = '';
  const drawingReady = page.drawingReady;
  page.drawingReady = (ready, figure) => {
    drawingReady(ready);
    link = ready ? figure : '';
    linkButton.disabled = !link || programEnded;
  };
  let linkCameFrom = null;
  function showLink(url) {
    linkText.value = url;
    if (linkBox.hidden) linkCameFrom = document.activeElement;
    linkBox.hidden = false;
    linkText.focus();
    linkText.select();
    page.note('The browser does not let the page copy: copy the link by hand.');
  }
  function closeLink() {
    linkBox.hidden = true;
    focusBack(linkCameFrom);
  }
  linkButton.addEventListener('click', () => {
    if (!link) return;
    const url = location.href.split('#')[0] + '#' + link;
    window.zorvatikaLink = url;
    const copied = () => page.note('Link copied (' + url.length + ' characters): it opens this figure, built.');
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(url).then(copied, () => showLink(url));
    } else {
      showLink(url);
    }
  });
  linkDone.addEventListener('click', closeLink);
  // Another link pasted into the address bar: the page starts with it.
  window.addEventListener('hashchange', () => location.reload());

  // ---- Keeping the work: the last session with something done in it

  // One session is kept, the one last worked on in any of the page's tabs: each
  // tab writes it when its input changes, never while it only waits.
  let told = false;
  function cannotKeep(why) {
    if (!told) page.note(why);
    told = true;
  }
  // The kept session, read when it is wanted (another tab may have kept a
  // newer one); one the page cannot read is dropped, and said so once.
  function keptSession() {
    let kept = null;
    try {
      kept = localStorage.getItem(KEPT);
    } catch (e) {
      return null;
    }
    try {
      kept = JSON.parse(kept || 'null');
      if (kept === null || (typeof kept === 'object' && typeof kept.text === 'string')) return kept;
    } catch (e) { /* below */ }
    try { localStorage.removeItem(KEPT); } catch (e) { /* it stays unread */ }
    cannotKeep('The session kept in this browser could not be read (it is not as the page writes it): it is dropped.');
    return null;
  }
  try {
    localStorage.setItem(KEPT + '-probe', '1');
    localStorage.removeItem(KEPT + '-probe');
  } catch (e) {
    cannotKeep('This browser keeps nothing for the page (a private window, or its storage is full): ' +
      'Save session keeps the work as a file.');
  }
  // The program hands over what is new of its session since `from` bytes, and
  // the lines that end it now, up to the most the page keeps (512 KB,
  // page_saving.h), then says it has grown past it.
  let recorded = '', worked = false;
  page.keepSession = (from, added, ending, sessionEnded) => {
    if (from === 0) {
      recorded = '';
      worked = false;
    }
    recorded += added;
    // A session where nothing has been done yet leaves the kept one alone.
    worked = worked || /^(press|type|key) /m.test(added);
    if (!worked) return;
    try {
      localStorage.setItem(KEPT, JSON.stringify({ text: recorded + ending, ended: sessionEnded, at: Date.now() }));
    } catch (e) {
      cannotKeep('The browser\'s storage is full: the page cannot keep the work; Save session keeps it as a file.');
    }
  };
  page.keepingStopped = () => {
    recorded = '';
    cannotKeep('The session has grown past what the page keeps (512 KB): Resume gives it up to here.');
  };
  const keptAt = (kept) => (kept.at ? ' (last worked on at ' + new Date(kept.at).toLocaleTimeString() + ')' : '');
  function offerResume() {
    const kept = keptSession();
    // Resume is in the row all along, off while nothing is kept, so that no
    // button moves when it comes or goes.
    resumeButton.disabled = !kept;
    if (kept) {
      resumeButton.title = page.word(kept.ended ? 'resumeEnded' : 'resumeLast') +
        (kept.at ? ` (${page.word('keptAt')} ${new Date(kept.at).toLocaleTimeString()})` : '');
    }
  }
  offerResume();
  page.languageFollowers.push(offerResume);
  resumeButton.addEventListener('click', () => {
    const kept = keptSession();
    resumeButton.disabled = true;
    if (!kept) return;
    page.note(kept.ended ? 'The kept session ended by quitting: it plays to its end.' :
      'Resuming the session last worked on in this browser' + keptAt(kept) + '.');
    openBytes('the kept session', new TextEncoder().encode(kept.text));
  });

  // ---- Examples: the drawings themselves, served with the site

  // The focus goes back where it was before a dialog took it, or to the screen.
  function focusBack(element) {
    const usable = element && element !== document.body && document.contains(element) && !element.disabled &&
      element.offsetParent !== null;
    (usable ? element : byId('screen')).focus({ preventScroll: true });
  }
  let panelCameFrom = null;
  function openPanel() {
    panelCameFrom = document.activeElement;
    panel.hidden = false;
    (sheet.querySelector('button[data-example]') || byId('examples-close')).focus({ preventScroll: true });
  }
  function closePanel() {
    panel.hidden = true;
    focusBack(panelCameFrom);
  }
  function openExample(name) {
    closePanel();
    fetch('examples/' + name + '.svg')
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
      .then((buffer) => openBytes(name + '.svg', new Uint8Array(buffer)))
      .catch(() => page.note('Cannot load the example ' + name + '.'));
  }
  function fillPanel(list) {
    for (const row of list.split('\n')) {
      const [name, title, line] = row.split('\t');
      if (!name || !title) continue;
      const button = document.createElement('button');
      button.title = line || title;
      button.dataset.example = name;
      const image = document.createElement('img');
      image.src = 'examples/' + name + '.svg';
      image.alt = '';
      const label = document.createElement('span');
      label.textContent = title;
      button.append(image, label);
      button.addEventListener('click', () => openExample(name));
      sheet.appendChild(button);
    }
    examplesButton.hidden = !sheet.querySelector('button[data-example]');
  }
  // A page opened from disk cannot fetch: it has no examples.
  if (location.protocol !== 'file:') {
    fetch('examples/examples.tsv').then((r) => (r.ok ? r.text() : '')).then(fillPanel).catch(() => {});
  }
  examplesButton.addEventListener('click', openPanel);
  panel.addEventListener('click', (e) => { if (e.target === panel) closePanel(); });
  byId('examples-close').addEventListener('click', closePanel);
  // Before page.js's handler: Esc closes the panel, or the link box while it
  // has the focus, and goes no further; Tab stays within the open panel.
  window.addEventListener('keydown', (e) => {
    if (!panel.hidden && e.key === 'Tab') {
      const inside = [...panel.querySelectorAll('button')];
      const at = inside.indexOf(document.activeElement);
      const next = e.shiftKey ? (at <= 0 ? inside.length - 1 : at - 1) : (at + 1) % inside.length;
      inside[next].focus({ preventScroll: true });
    } else if (e.key === 'Escape' && !panel.hidden) {
      closePanel();
    } else if (e.key === 'Escape' && !linkBox.hidden && linkBox.contains(document.activeElement)) {
      closeLink();
    } else {
      return;
    }
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);

  for (const button of [openButton, linkButton, resumeButton, examplesButton, linkDone]) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
  }

  // A file opened after the program had ended, now that it starts again.
  let stashed = null;
  try {
    stashed = JSON.parse(sessionStorage.getItem(STASHED) || 'null');
    sessionStorage.removeItem(STASHED);
  } catch (e) { /* nothing was stashed that can be read */ }
  if (stashed && typeof stashed.base64 === 'string') openBytes(stashed.name, textToBytes(atob(stashed.base64)));
})(Module.zorvatika);
