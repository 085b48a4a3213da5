// The window's size in the browser.

// The largest whole number of device pixels per pixel of the game that fits the browser.
export function fit() {
  const windowElement = document.getElementById('window');
  const ratio = window.devicePixelRatio || 1;
  const width = windowElement.offsetWidth, height = windowElement.offsetHeight;
  const scale = Math.max(1, Math.floor(Math.min(innerWidth * ratio / width, innerHeight * ratio / height)));
  document.documentElement.style.setProperty('--zoom', String(scale / ratio));
}

export function keepFitted() {
  window.addEventListener('resize', fit);
  fit();
}
