// One of the page's own files, or an error that names it: a picture or sound that does not
// arrive stops the start with a reason instead of leaving a grey or silent window.
import {tr} from './texts.js';

export async function fetchGameFile(path) {
  let response;
  try {
    response = await fetch(path);
  } catch {
    response = null;
  }
  if (!response || !response.ok) {
    throw new Error(`${tr('Eine Datei des Spiels kam nicht an:')} ${path}` +
                    (response ? ` (HTTP ${response.status})` : ''));
  }
  return response;
}
