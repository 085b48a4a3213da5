// Play without the network: the service worker keeps the page's files after the first visit.
// A start with files of another version than the last start says so, once.
const versionKey = 'volpara-version';

export function keepForOffline() {
  // Served from a file or an insecure address, the page runs on without it.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js').catch(() => {});
}

// True when this start runs a version other than the one the player last started.
export async function isNewVersion() {
  let version;
  try {
    version = (await (await fetch('version.json', {cache: 'no-store'})).json()).version;
  } catch {
    return false;
  }
  let last = null;
  try {
    last = localStorage.getItem(versionKey);
    localStorage.setItem(versionKey, version);
  } catch { /* no storage, no comparison */ }
  return last !== null && last !== version;
}
