// What the web page's test and its measurement share: a static file server for
// the built page on 127.0.0.1, and headless Chromium with a profile of its own.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves the files of webDir by name; pages[name], where given, answers with
// that function's text as HTML instead. Resolves to { server, base }.
export async function serveFolder(webDir, pages = {}) {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname);
    if (pages[name]) {
      res.writeHead(200, { 'Content-Type': 'text/html' }).end(pages[name]());
      return;
    }
    const file = path.join(webDir, name);
    if (!name || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

// Chromium without its background connections (the network is closed here),
// with a fresh profile that close() removes again.
export async function launchChromium(chromium) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'colony-chromium-'));
  const args = ['--headless=new', '--disable-background-networking', '--disable-component-update',
                '--no-first-run', '--disable-sync', '--disable-gpu', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox; users never run it so.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           defaultViewport: { width: 1000, height: 700 } });
  async function close() {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { browser, close };
}
