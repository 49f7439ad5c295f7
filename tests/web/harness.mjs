// What the web page's test and its measurement share: a static file server for
// the built page on 127.0.0.1, headless Chromium with a profile of its own, and
// the processor time of its processes.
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

function read(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (e) {
    return null;  // gone meanwhile
  }
}
// user + system ticks (hundredths of a second), the parent and the command
// name of a /proc/.../stat.
function statOf(file) {
  const s = read(file);
  if (s === null) return null;
  const f = s.slice(s.lastIndexOf(')') + 2).split(' ');
  return { name: s.slice(s.indexOf('(') + 1, s.lastIndexOf(')')), ppid: f[1],
           ticks: Number(f[11]) + Number(f[12]) };
}

// The process rootPid and every process under it: pid -> { ticks, threads },
// threads being tid -> { name, ticks }.
export function processTree(rootPid) {
  const children = new Map();
  for (const p of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    const st = statOf(`/proc/${p}/stat`);
    if (!st) continue;
    if (!children.has(st.ppid)) children.set(st.ppid, []);
    children.get(st.ppid).push(p);
  }
  const procs = new Map();
  const walk = (p) => {
    const st = statOf(`/proc/${p}/stat`);
    if (st) {
      const threads = new Map();
      let tids = [];
      try {
        tids = fs.readdirSync(`/proc/${p}/task`);
      } catch (e) { /* gone meanwhile */ }
      for (const t of tids) {
        const ts = statOf(`/proc/${p}/task/${t}/stat`);
        if (ts) threads.set(t, ts);
      }
      procs.set(p, { ticks: st.ticks, threads });
    }
    for (const c of children.get(p) || []) walk(c);
  };
  walk(String(rootPid));
  return procs;
}
