// Captions with "&" before their access key, as the game writes them.

// Writes `caption` into `element` with its access key underlined; returns the key, lower case.
export function setAccessCaption(element, caption) {
  element.textContent = '';
  let key = '';
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) {
      ++i;
      if (caption[i] === '&') { element.append('&'); continue; }
      if (!key) {
        key = caption[i].toLowerCase();
        const u = document.createElement('u');
        u.textContent = caption[i];
        element.append(u);
        continue;
      }
    }
    element.append(caption[i]);
  }
  return key;
}

export function plainCaption(caption) {
  return caption.replace(/&(.)/g, '$1');
}
