// Fingers that touch the screen, and lift, in one touch event, as some devices
// send them. Each returns { end() }, which lifts all the fingers in one
// touchend. Points are client pixels.
import { engineName } from './engines.mjs';

// The event made in the page, as such a device's browser hands it over: a
// TouchEvent where the engine lets a page make one (Chromium), else an Event
// carrying the same lists (Firefox does not show TouchEvent to pages without a
// touch screen, WebKit has no Touch constructor).
export async function touchTogetherInPage(page, points) {
  const send = (type, points) => page.evaluate((type, points) => {
    const target = document.elementFromPoint(...points[0]);
    const held = type === 'touchstart';
    let touches;
    let event;
    try {
      touches = points.map(([clientX, clientY], i) => new Touch({ identifier: 1000 + i, clientX, clientY, target }));
      event = new TouchEvent(type, { bubbles: true, cancelable: true, changedTouches: touches,
        touches: held ? touches : [], targetTouches: held ? touches : [] });
    } catch {
      touches = points.map(([clientX, clientY], i) => ({ identifier: 1000 + i, clientX, clientY, target }));
      event = new Event(type, { bubbles: true, cancelable: true });
      for (const [name, list] of [['changedTouches', touches], ['touches', held ? touches : []],
        ['targetTouches', held ? touches : []]]) Object.defineProperty(event, name, { value: list });
    }
    target.dispatchEvent(event);
  }, type, points);
  await send('touchstart', points);
  return { end: () => send('touchend', points) };
}

// The driver's own: Firefox's makes the touch actions of one tick one event;
// Chromium's sends a touch point an event (the reason, or false).
export const driverGroupsTouches = {
  chromium: 'Chromium\'s driver (DevTools) sends the touch points of one event as an event each',
  firefox: false,
  webkit: 'WebKitWebDriver of WebKitGTK sends no touch events',
}[engineName];

export async function touchTogetherByDriver(page, points) {
  const finger = (i, actions) => ({ type: 'pointer', id: `together_${i}`, parameters: { pointerType: 'touch' }, actions });
  const context = page.mainFrame().browsingContext;
  await context.performActions(points.map(([x, y], i) => finger(i,
    [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 }])));
  return { end: () => context.performActions(points.map((_, i) => finger(i, [{ type: 'pointerUp', button: 0 }]))) };
}
