// A tiny static file server on 127.0.0.1 for the page's folder, as a real one serves it: each
// file with an ETag that a browser revalidates against (304 Not Modified), text and code
// compressed with gzip for a browser that accepts it. It counts the bytes it sends.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.wav': 'audio/wav', '.ttf': 'font/ttf',
  '.opus': 'audio/ogg', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8', '.md': 'text/plain; charset=utf-8'};
// Pictures and sounds are compressed already.
const compressed = new Set(['.png', '.opus']);

// On `port`, or a free one for 0.
function serve(root, port = 0) {
  const folder = path.resolve(root);
  const sockets = new Set();
  let counted = 0;
  const zipped = new Map();  // file and tag -> its gzip copy
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = '';
    try { file = path.normalize(path.join(folder, decodeURIComponent(url.pathname))); } catch { /* malformed */ }
    if (!file.startsWith(folder)) file = '';
    try {
      if (file && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    } catch { /* not there: read below fails */ }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      // From the bytes read: the file may be gone by now (a test removes its folder).
      const tag = `"${crypto.createHash('sha1').update(data).digest('hex').slice(0, 16)}"`;
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'ETag': tag, 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (!compressed.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!zipped.has(file + tag)) zipped.set(file + tag, zlib.gzipSync(data));
        data = zipped.get(file + tag);
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      counted += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  // Bytes sent since the server started, headers and all.
  server.bytesSent = () => counted + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {serve};
