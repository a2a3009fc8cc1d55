'use strict';
// Fingers on the screen. One finger is the left button. Two fingers that come
// down together (the second up to TWO_FINGER_MS after the first) and lift
// without moving are a two-finger tap, the right button; two fingers that move
// zoom and pan the screen (view.js) and press nothing. So a first finger's
// press waits until it moves, lifts, or has stayed that long alone. Fingers
// are counted as touches, however many one event brings. Loaded after view.js.
(function (page) {
  const TWO_FINGER_MS = 300;
  // A finger that moves less than this (CSS pixels) has not moved.
  const SLOP_PX = 8;

  const canvas = document.getElementById('screen');
  const fingers = new Map();  // identifier: { start: [x, y], at: [x, y] } in client pixels
  // What the fingers down are doing: null (none), { kind: 'one', id, point, pressed, timer },
  // { kind: 'two', ids, point, moved } or { kind: 'done' } until every finger is up.
  let touch = null;

  const moved = (finger) => Math.hypot(finger.at[0] - finger.start[0], finger.at[1] - finger.start[1]) >= SLOP_PX;

  // Half a finger's width (CSS pixels): a tap this near a hot area of the
  // screen up (page.targets, within page.targetReach) is taken to the nearest,
  // so that each is a target a finger can hit, whatever the screen's scale.
  const REACH_PX = 22;
  function aimed(point) {
    const reach = page.targetReach, [x, y] = point;
    if (!reach || x < reach[0] || x > reach[2] || y < reach[1] || y > reach[3]) return point;
    const box = canvas.getBoundingClientRect();
    const most = REACH_PX * 640 / box.width;
    let best = null, bestDistance = Infinity;
    for (const [x1, y1, x2, y2] of page.targets) {
      const distance = Math.hypot(Math.max(x1 - x, 0, x - x2), Math.max(y1 - y, 0, y - y2));
      if (distance <= most && distance < bestDistance) {
        best = [Math.round((x1 + x2) / 2), Math.round((y1 + y2) / 2)];
        bestDistance = distance;
      }
    }
    // A tap inside an area stays where it is.
    return best && bestDistance > 0 ? best : point;
  }

  // A finger that has not moved presses where it aims; one that moves, where it is.
  function pressFinger(aim) {
    if (!touch || touch.kind !== 'one' || touch.pressed) return;
    clearTimeout(touch.timer);
    touch.pressed = true;
    const to = aim ? aimed(touch.point) : touch.point;
    if (to !== touch.point) {
      touch.point = to;
      touch.aimed = true;
      page.moveTo(...to);
    }
    page.press(1, ...touch.point);
  }
  function twoFingers() {
    if (touch && touch.timer) clearTimeout(touch.timer);
    const ids = [...fingers.keys()].slice(0, 2);
    const point = touch && touch.point ? touch.point : page.screenPoint(...fingers.get(ids[0]).start);
    touch = { kind: 'two', ids, point, moved: false };
    page.pinchStart(fingers.get(ids[0]).at, fingers.get(ids[1]).at);
  }
  page.releaseHooks.push(() => {
    if (touch && touch.timer) clearTimeout(touch.timer);
    if (touch && touch.kind === 'two') page.pinchEnd();
    touch = fingers.size ? { kind: 'done' } : null;
  });

  // The browser's own use of a touch (scrolling, zooming, a click made of it)
  // is cancelled where it can be; a touchcancel never can, nor a touchmove
  // while the browser scrolls, and trying only warns on the console.
  function keepTouch(e) {
    if (e.cancelable) e.preventDefault();
  }

  canvas.addEventListener('touchstart', (e) => {
    keepTouch(e);
    page.setPointing('touch');
    const now = performance.now();
    for (const t of e.changedTouches) fingers.set(t.identifier, { start: [t.clientX, t.clientY], at: [t.clientX, t.clientY] });
    if (!touch) {
      const [id] = fingers.keys();
      const point = page.screenPoint(...fingers.get(id).start);
      touch = { kind: 'one', id, point, pressed: false, since: now, timer: 0 };
      page.moveTo(...point);
      if (fingers.size >= 2) twoFingers();
      else touch.timer = setTimeout(() => pressFinger(true), TWO_FINGER_MS);
    } else if (touch.kind === 'one' && !touch.pressed && fingers.size >= 2 && now - touch.since <= TWO_FINGER_MS) {
      twoFingers();
    }
    // Any other finger (a third, or one after the first began to draw) does nothing.
  }, { passive: false });

  canvas.addEventListener('touchmove', (e) => {
    keepTouch(e);
    for (const t of e.changedTouches) {
      const finger = fingers.get(t.identifier);
      if (finger) finger.at = [t.clientX, t.clientY];
    }
    if (!touch) return;
    if (touch.kind === 'one') {
      const finger = fingers.get(touch.id);
      if (!touch.pressed) {
        if (!moved(finger)) return;
        pressFinger(false);
      } else if (touch.aimed && !moved(finger)) {
        return;
      }
      touch.aimed = false;
      page.moveTo(...page.screenPoint(...finger.at));
    } else if (touch.kind === 'two') {
      const [a, b] = touch.ids.map((id) => fingers.get(id));
      if (!touch.moved && (moved(a) || moved(b))) touch.moved = true;
      if (touch.moved) page.pinchMove(a.at, b.at);
    }
  }, { passive: false });

  function lifted(e) {
    const gone = [...e.changedTouches].map((t) => t.identifier);
    for (const id of gone) fingers.delete(id);
    if (!touch) return;
    if (touch.kind === 'one' && gone.includes(touch.id)) {
      const finger = [...e.changedTouches].find((t) => t.identifier === touch.id);
      // A quick tap is pressed and released at once, where it aims; a finger
      // that moved lets go where it is.
      const quick = !touch.pressed;
      pressFinger(true);
      const at = quick || touch.aimed ? touch.point : page.screenPoint(finger.clientX, finger.clientY);
      page.release(1, ...at);
      touch = fingers.size ? { kind: 'done' } : null;
    } else if (touch.kind === 'two' && touch.ids.some((id) => gone.includes(id))) {
      // Fingers that stayed put: the right button, pressed and let go.
      page.pinchEnd();
      if (!touch.moved) {
        page.press(2, ...touch.point);
        page.release(2, ...touch.point);
      }
      touch = fingers.size ? { kind: 'done' } : null;
    } else if (touch.kind === 'done' && fingers.size === 0) {
      touch = null;
    }
  }
  canvas.addEventListener('touchend', (e) => {
    keepTouch(e);
    lifted(e);
  }, { passive: false });
  // The browser took the touches over: none of them comes back, and what they held goes up.
  canvas.addEventListener('touchcancel', (e) => {
    fingers.clear();
    page.releaseAll();
  }, { passive: false });
})(Module.zorvatika);
