// As a soft keyboard types: text into the focused field with no key events
// (what Chromium's Input.insertText does, which the other engines' drivers
// lack). Runs in the page.
export function softType(text) {
  const field = document.activeElement;
  const e = new InputEvent('beforeinput', { inputType: 'insertText', data: text, bubbles: true, cancelable: true });
  if (field.dispatchEvent(e) && 'value' in field) {
    field.value += text;
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: text, bubbles: true }));
  }
}
