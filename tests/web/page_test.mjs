// The web page in headless Chromium, against the headless program's frames:
// node page_test.mjs WEB_DIR REF_DIR CHROMIUM LAYOUT_JSON
//
// WEB_DIR holds colony.html and its files; REF_DIR the shots and the saved
// pattern that page_test.sh made with colony-headless doing the same things;
// LAYOUT_JSON the places to click that the build wrote (layout.json).
// The page is served from a static server on 127.0.0.1, started with the
// samples, left at its title by a key, painted with the mouse (Conway's rule
// on the rule panel, a glider), saved through the file selector, run, and
// loaded again to find the saved pattern listed. Then pattern files go in
// through the bar's file input (an RLE glider, files it refuses), the glider
// is opened at 4:3, and the keys for full screen and the screenshot are tried.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, processTree, serveFolder } from './harness.mjs';

const [webDir, refDir, chromium, layoutJson] = process.argv.slice(2);
const places = JSON.parse(fs.readFileSync(layoutJson, 'utf8'));
const failures = [];
function fail(text) {
  console.log('FAIL: ' + text);
  failures.push(text);
}

const { server, base } = await serveFolder(webDir);
const url = `${base}colony.html`;
const { browser, close: closeBrowser } = await launchChromium(chromium);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let other = null;  // a second tab on the same profile
// The user goes from one tab to the other: the one left stores its changes
// (as its blur does, which headless Chromium need not send), the other gains
// the focus.
async function switchTabs(from, to) {
  await from.evaluate(() => Module.storePlayFolder());
  await to.bringToFront();
}

// CPU time of the browser and every process under it, and of the page's own
// renderer (the one process with an audio output thread), in hundredths of a second.
function chromiumTicks() {
  let sum = 0, page = 0;
  for (const p of processTree(browser.process().pid).values()) {
    sum += p.ticks;
    if ([...p.threads.values()].some((t) => t.name.startsWith('AudioOutputDevi'))) page = p.ticks;
  }
  return [sum, page];
}

// What the page shows, read from the canvas: the 320x200 frame the program
// draws at a whole-number scale in the canvas's middle, one sample per pixel.
function pageHelpers() {
  // How often the page asked the browser to keep its storage.
  window.colonyPersistAsked = 0;
  if (navigator.storage) {
    navigator.storage.persist = () => {
      ++colonyPersistAsked;
      return Promise.resolve(false);
    };
  }
  // The loudest sample the page's sound output gave since the last look.
  window.colonySoundPeak = 0;
  const output = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    get() { return output.get.call(this); },
    set(fn) {
      output.set.call(this, typeof fn !== 'function' ? fn : function (e) {
        fn.call(this, e);
        for (const v of e.outputBuffer.getChannelData(0)) colonySoundPeak = Math.max(colonySoundPeak, Math.abs(v));
      });
    },
  });
  window.colonyTest = {
    layout() {
      const c = document.getElementById('canvas');
      const s = Math.min(Math.floor(c.width / 320), Math.floor(c.height / 200));
      return { c, s, ox: Math.floor((c.width - 320 * s) / 2), oy: Math.floor((c.height - 200 * s) / 2) };
    },
    frame() {
      const { c, s, ox, oy } = this.layout();
      if (s < 1) return null;
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const out = new Uint8Array(320 * 200 * 3);
      for (let y = 0; y < 200; ++y)
        for (let x = 0; x < 320; ++x) {
          const i = ((oy + y * s + (s >> 1)) * c.width + ox + x * s + (s >> 1)) * 4;
          out.set([d[i], d[i + 1], d[i + 2]], (y * 320 + x) * 3);
        }
      return out;
    },
    // Page coordinates of the middle of screen pixel (x, y).
    point(x, y) {
      const { c, s, ox, oy } = this.layout();
      const r = c.getBoundingClientRect();
      return [r.left + (ox + x * s + s / 2) * r.width / c.width,
              r.top + (oy + y * s + s / 2) * r.height / c.height];
    },
    async picture(dataUrl) {
      const img = new Image();
      img.src = dataUrl;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = 320;
      c.height = 200;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const d = ctx.getImageData(0, 0, 320, 200).data;
      const out = new Uint8Array(320 * 200 * 3);
      for (let i = 0; i < 320 * 200; ++i) out.set([d[4 * i], d[4 * i + 1], d[4 * i + 2]], 3 * i);
      return out;
    },
    async differing(dataUrl) {
      const want = await this.picture(dataUrl);
      const got = this.frame();
      if (!got) return { n: 320 * 200, where: 'no frame' };
      let n = 0, x0 = 320, y0 = 200, x1 = -1, y1 = -1;
      for (let i = 0; i < 320 * 200; ++i)
        if (got[3 * i] !== want[3 * i] || got[3 * i + 1] !== want[3 * i + 1] || got[3 * i + 2] !== want[3 * i + 2]) {
          ++n;
          const x = i % 320, y = Math.floor(i / 320);
          x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
        }
      return { n, where: `in ${x0},${y0} to ${x1},${y1}` };
    },
    // The field's live cells: 64 x 40 cells of 4 pixels from (6, 11).
    cells() {
      const f = this.frame();
      const live = [];
      for (let r = 0; r < 40; ++r)
        for (let col = 0; col < 64; ++col) {
          const i = ((11 + 4 * r + 1) * 320 + 6 + 4 * col + 1) * 3;
          if (f[i] + f[i + 1] + f[i + 2] > 60) live.push(`${col},${r}`);
        }
      return live;
    },
  };
}

// A tab with the helpers; one that is to fail (expected) reports no page errors.
async function newPage(context = browser, { failing = false } = {}) {
  const p = await context.newPage();
  if (!failing) p.on('pageerror', (e) => fail('page error: ' + e.message));
  p.on('console', (m) => { if (m.type() === 'error' && !failing) console.log('page: ' + m.text()); });
  await p.evaluateOnNewDocument(pageHelpers);
  return p;
}
// The helpers below act on this tab.
let page = await newPage();

const shot = (name) => 'data:image/png;base64,' + fs.readFileSync(path.join(refDir, name)).toString('base64');
async function move(x, y) {
  const [px, py] = await page.evaluate((a, b) => colonyTest.point(a, b), x, y);
  await page.mouse.move(px, py);
}
async function click(x, y, button = 'left') {
  await move(x, y);
  await page.mouse.down({ button });
  await sleep(40);
  await page.mouse.up({ button });
  await sleep(80);
}
async function shifted(key) {
  await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  await page.keyboard.up('Shift');
}
const statusLine = () => page.$eval('#status', (e) => e.textContent);
// Waits until test(...args) holds in the page; false after 10 s.
async function waitFor(what, test, ...args) {
  try {
    await page.waitForFunction(test, { timeout: 10000, polling: 100 }, ...args);
    return true;
  } catch (e) {
    fail(`${what}: not within 10 s (the bar says "${await statusLine()}")`);
    return false;
  }
}
const listedForDownload = (name) => waitFor(`${name} in the download list`, (n) =>
  Array.from(document.querySelectorAll('#download option')).some((o) => o.value === n), name);
// Waits until the canvas shows the reference shot; false after the time limit.
async function showing(name, limit = 20000) {
  const want = shot(name);
  const until = Date.now() + limit;
  let n;
  do {
    n = await page.evaluate((w) => colonyTest.differing(w), want);
    if (n.n === 0) return true;
    await sleep(100);
  } while (Date.now() < until);
  fail(`the page does not show ${name}: ${n.n} of 64000 pixels differ ${n.where}`);
  await page.screenshot({ path: path.join(refDir, 'page-' + name) });
  return false;
}
let readyStatus = '';  // what the bar said when the page was ready to start
// Opens the page and starts it: past the title to the editor, or with a
// pattern given (a link), straight to the editor showing it (expect).
async function startToEditor(what, address = url, expect = 'start.png') {
  await page.goto(address);
  await page.waitForFunction(() => document.title === 'Colony');
  await page.waitForSelector('#start:not([hidden])', { timeout: 60000 });
  readyStatus = await statusLine();
  await page.click('#start');
  if (expect === 'start.png') {
    // The title: the curtain comes up from black.
    try {
      await page.waitForFunction(() => {
        const f = colonyTest.frame();
        return f && f.some((v) => v > 0);
      }, { timeout: 30000, polling: 200 });
    } catch (e) {
      fail(`${what}: no title`);
    }
    await sleep(1000);
    await page.keyboard.press('Space');
  }
  await move(150, 60);
  return showing(expect, 30000);
}

const conwayRule = [...places.NEIGHBOUR_TOGGLE, places.BIRTH_DIGIT[3], places.SURVIVAL_DIGIT[2],
                    places.SURVIVAL_DIGIT[3]];
const glider = [[21, 10], [22, 11], [20, 12], [21, 12], [22, 12]];

try {
  if (await startToEditor('first start')) {
    const listed = await page.evaluate(() => Module.playFiles());
    const samples = fs.readdirSync(path.join(refDir, 'samples')).sort();
    if (JSON.stringify(listed) !== JSON.stringify(samples))
      fail(`the new play folder holds ${listed.join(' ')}, not the samples`);

    // The loading bar counted the WebAssembly and the data.
    const loaded = await page.$eval('#status', (e) => Number(e.dataset.total));
    const sizes = ['colony.wasm', 'colony.data'].reduce((n, f) => n + fs.statSync(path.join(webDir, f)).size, 0);
    if (loaded !== sizes) fail(`loading counted ${loaded} bytes, not the ${sizes} of colony.wasm and colony.data`);

    // A second tab on the same profile, its play folder read.
    other = await newPage();
    other.on('dialog', (d) => d.accept());
    await other.goto(url);
    await other.waitForSelector('#start:not([hidden])', { timeout: 60000 });
    await other.evaluate(() => Module.writePlayFile('TABB.rle', new TextEncoder().encode('x = 3, y = 1, rule = B3/S23\n3o!\n')));
    await switchTabs(other, page);

    for (const [x, y] of conwayRule) await click(x, y);
    for (const [c, r] of glider) await click(places.FIELD_X1 + places.LARGE_CELL_PIXELS * c + 1,
                                                 places.FIELD_Y1 + places.LARGE_CELL_PIXELS * r + 1);
    await move(150, 60);
    await showing('drawn.png');
    // The window's title, the status line, heads the bar (at the next frame
    // it shows, which may come after the one with the glider's last cell).
    await waitFor('the status line heading the bar', () => document.getElementById('title').textContent ===
                  'Colony \u2014 untitled* \u2014 generation 0 \u2014 population 5');

    // Saved through the file selector, as the reference did.
    await click(...places.FILE_BUTTON);
    await sleep(700);
    await click(...places.SAVE_CHANGES_NO);  // on to the list
    await sleep(700);
    await click(...places.SAVE_BUTTON);
    await sleep(700);
    await page.keyboard.type('webglide', { delay: 80 });
    await sleep(500);
    await page.keyboard.press('Enter');
    await sleep(700);
    await move(150, 60);
    await showing('named.png');

    // Run: the glider's five cells move on.
    const drawn = (await page.evaluate(() => colonyTest.cells())).join(' ');
    await click(...places.RUN_BUTTON);
    const seen = new Set();
    for (let i = 0; i < 6; ++i) {
      await sleep(250);
      const live = await page.evaluate(() => colonyTest.cells());
      if (live.length !== 5) fail(`running: ${live.length} live cells, not the glider's 5`);
      seen.add(live.join(' '));
    }
    seen.delete(drawn);
    if (seen.size < 2) fail(`running: the glider stood still (${seen.size} other places seen)`);
    await click(...places.RUN_BUTTON);

    // The stored play folder holds the pattern the headless program saved.
    await page.waitForFunction(() => Array.from(document.querySelectorAll('#download option'))
      .some((o) => o.value === 'WEBGLIDE.lf'), { timeout: 20000 });
    const saved = Buffer.from(await page.evaluate(() => Array.from(Module.readPlayFile('WEBGLIDE.lf'))));
    if (!saved.equals(fs.readFileSync(path.join(refDir, 'WEBGLIDE.lf'))))
      fail('WEBGLIDE.lf differs from the one colony-headless saved');
    // The first save asked the browser to keep the store (the samples did not).
    const asked = await page.evaluate(() => colonyPersistAsked);
    if (asked !== 1) fail(`the first save asked for persistent storage ${asked} times`);

    // Each tab stored its own file alone and lists the other's once it has
    // the focus; a file deleted in one goes from the other, and a deleted
    // sample comes back with the bar's Samples.
    const lists = (p, name) => p.waitForFunction((n) => Module.playFiles().includes(n), { timeout: 10000 }, name)
      .then(() => true, () => false);
    const lacks = (p, name) => p.waitForFunction((n) => !Module.playFiles().includes(n), { timeout: 10000 }, name)
      .then(() => true, () => false);
    if (!(await lists(page, 'TABB.rle'))) fail('the first tab does not list TABB.rle, stored by the second');
    await switchTabs(page, other);
    if (!(await lists(other, 'WEBGLIDE.lf'))) fail('the second tab does not list WEBGLIDE.lf, saved in the first');
    for (const name of ['TABB.rle', 'ACORN.lf']) {
      await other.select('#download', name);
      await other.click('#delete');
    }
    if (!(await lacks(other, 'ACORN.lf'))) fail('Delete left ACORN.lf in the play folder');
    await switchTabs(other, page);
    if (!(await lacks(page, 'TABB.rle'))) fail('the first tab still lists TABB.rle, deleted in the second');
    await switchTabs(page, other);
    const acorn = await other.evaluate(() => Module.readPlayFile !== undefined && Module.playFiles().includes('ACORN.lf'));
    await other.click('#samples');
    if (acorn || !(await lists(other, 'ACORN.lf')) ||
        !(await other.$eval('#status', (e) => e.textContent)).includes('Put back 1 sample: ACORN.lf'))
      fail(`Samples: the bar says "${await other.$eval('#status', (e) => e.textContent)}"`);
    await switchTabs(other, page);
    if (!(await lists(page, 'ACORN.lf'))) fail('the first tab does not list ACORN.lf, put back in the second');
    const back = Buffer.from(await page.evaluate(() => Array.from(Module.readPlayFile('ACORN.lf'))));
    if (!back.equals(fs.readFileSync(path.join(refDir, 'samples', 'ACORN.lf')))) fail('ACORN.lf put back is not the sample');
    await other.close();
  }

  // After a reload the file selector lists it (on its third page).
  if (await startToEditor('after the reload')) {
    // Idle in the editor: what every Chromium process used, for the record.
    await page.evaluate(() => { colonySoundPeak = 0; });
    const [all0, page0] = chromiumTicks(), t0 = Date.now();
    await sleep(10000);
    const [sound, peak] = await page.evaluate(() => [(Module.SDL2 && Module.SDL2.audioContext || {}).state, colonySoundPeak]);
    const [all1, page1] = chromiumTicks(), secs = (Date.now() - t0) / 1000;
    console.log(`idle in the editor (sound ${sound}): the page's renderer ${((page1 - page0) / secs).toFixed(1)} %, ` +
                `all Chromium processes ${((all1 - all0) / secs).toFixed(1)} % of a core`);
    // The editor's music plays on.
    if (sound !== 'running' || !(peak > 0.01)) fail(`idle in the editor: the sound is ${sound}, its peak ${peak}`);
    // F3 turns it off, and the page's sound rests; F3 again, and it plays.
    await page.keyboard.press('F3');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 })
      .catch(() => fail('F3: the music is off, but the page\'s sound does not rest'));
    await page.keyboard.press('F3');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
      .catch(() => {});
    await page.evaluate(() => { colonySoundPeak = 0; });
    await sleep(2000);
    const [again, againPeak] = await page.evaluate(() => [Module.SDL2.audioContext.state, colonySoundPeak]);
    if (again !== 'running' || !(againPeak > 0.01)) fail(`F3 twice: the sound is ${again}, its peak ${againPeak}`);
    await click(...places.FILE_BUTTON);
    await sleep(700);
    await click(...places.DOWN_BUTTON);
    await sleep(700);
    await click(...places.DOWN_BUTTON);
    await sleep(700);
    await move(230, 120);
    await showing('page3.png');
    await click(230, 120, 'right');

    // Uploads: the LifeWiki's glider.rle takes a name the selector lists; the
    // same bytes again are not stored twice, another pattern of that name gets
    // a numbered one, and files the program could not open stay out.
    const up = path.join(refDir, 'uploads');
    fs.mkdirSync(path.join(up, 'again'), { recursive: true });
    const gliderRle = fs.readFileSync(path.join(refDir, 'glider.rle'));
    fs.writeFileSync(path.join(up, 'glider.rle'), gliderRle);
    fs.writeFileSync(path.join(up, 'again', 'glider.rle'), gliderRle);
    fs.writeFileSync(path.join(up, 'Glider.RLE'), 'x = 3, y = 1, rule = B3/S23\n3o!\n');
    fs.writeFileSync(path.join(up, 'notes.txt'), 'bo$2bo$3o!\n');
    fs.writeFileSync(path.join(up, 'empty.cells'), '');
    fs.writeFileSync(path.join(up, 'huge.rle'), Buffer.alloc((4 << 20) + 1, 'o'));
    fs.writeFileSync(path.join(up, 'tiny.mc.gz'), zlib.gzipSync('[M2] (tiny)\n#R B3/S23\n.**$.**$\n'));
    const before = await page.evaluate(() => Module.playFiles());
    const input = await page.$('#file');
    await input.uploadFile(path.join(up, 'glider.rle'));
    await waitFor('the uploaded glider', () => /^Stored glider\.rle as GLIDER\.rle\b/.test(
      document.getElementById('status').textContent));
    await input.uploadFile(...['again/glider.rle', 'Glider.RLE', 'notes.txt', 'empty.cells', 'huge.rle', 'tiny.mc.gz']
      .map((n) => path.join(up, n)));
    await waitFor('the second upload', () => /huge/.test(document.getElementById('status').textContent));
    const said = await statusLine();
    for (const text of ['glider.rle is there already as GLIDER.rle', 'Stored Glider.RLE as GLIDER-2.rle',
                        'notes.txt: not a pattern file', 'empty.cells: empty', 'huge.rle: too large',
                        'Stored tiny.mc.gz as TINY.mc.gz'])
      if (!said.includes(text)) fail(`after the uploads the bar says "${said}", not "${text}"`);
    const files = await page.evaluate(() => Module.playFiles());
    const added = files.filter((n) => !before.includes(n)).join(' ');
    if (added !== 'GLIDER-2.rle GLIDER.rle TINY.mc.gz') fail(`the uploads added "${added}" to the play folder`);
    const bytes = async (name) => Buffer.from(await page.evaluate((n) => Array.from(Module.readPlayFile(n)), name));
    if (!(await bytes('GLIDER.rle')).equals(gliderRle)) fail('GLIDER.rle is not the uploaded glider');
    await listedForDownload('GLIDER.rle');

    // At 4:3 (the bar's button) the selector opens the glider: the frame
    // colony-headless shows for it, pointed at through the stretch.
    const aspect = () => page.$eval('#canvas', (c) => c.getBoundingClientRect().height / c.getBoundingClientRect().width);
    await page.click('#aspect');
    if (Math.abs(await aspect() - 0.75) > 0.01) fail(`the 4:3 button: the picture's height is ${await aspect()} of its width`);
    // The row colony-headless found it on, in the same folder but GLIDER-2.rle
    // (listed after it): a click picks it, a second one opens it.
    const row = Number(fs.readFileSync(path.join(refDir, 'glider-row'), 'utf8'));
    await click(...places.FILE_BUTTON);
    await sleep(700);
    await click(...places.FILE_ROW[row]);
    await sleep(300);
    await click(...places.FILE_ROW[row]);
    await sleep(700);
    await move(150, 60);
    await showing('rle.png');

    // F11 puts the picture on the whole screen and back, the program's frame untouched.
    await page.keyboard.press('F11');
    await waitFor('F11: full screen', () => document.fullscreenElement === document.getElementById('screen'));
    await page.keyboard.press('F11');
    await waitFor('F11 again: out of full screen', () => !document.fullscreenElement);
    await showing('rle.png', 3000);

    // F12 writes the frame into the play folder, and the bar points to it.
    await page.keyboard.press('F12');
    if (await listedForDownload('colony-000.png')) {
      if (!(await statusLine()).includes('New in the play folder: colony-000.png'))
        fail(`after F12 the bar says "${await statusLine()}"`);
      const png = 'data:image/png;base64,' + (await bytes('colony-000.png')).toString('base64');
      const d = await page.evaluate((u) => colonyTest.differing(u), png);
      if (d.n) fail(`colony-000.png: ${d.n} pixels differ from the page's frame ${d.where}`);
    }
    // Shift+F11 goes back to square pixels (its Shift, a key, closes the
    // description). Shift+F12 twice records the screen into the play folder,
    // the bar points to it, and its first frame is the picture as it stood at
    // the start.
    await shifted('F11');
    if (Math.abs(await aspect() - 0.625) > 0.01) fail(`Shift+F11: the picture's height is ${await aspect()} of its width`);
    await sleep(500);
    const atStart = await page.evaluate(() => Array.from(colonyTest.frame()));
    await shifted('F12');
    await sleep(300);
    await move(200, 120);
    await sleep(300);
    await shifted('F12');
    if (await listedForDownload('colony-000.gif')) {
      if (!(await statusLine()).includes('New in the play folder: colony-000.gif'))
        fail(`after Shift+F12 twice the bar says "${await statusLine()}"`);
      const gif = await bytes('colony-000.gif');
      if (gif.subarray(0, 6).toString('latin1') !== 'GIF89a' || gif.readUInt16LE(6) !== 320 || gif.readUInt16LE(8) !== 200)
        fail(`colony-000.gif is no 320x200 GIF: ${gif.subarray(0, 10).toString('hex')}`);
      const n = await page.evaluate(async (a, y) => {
        const x = await colonyTest.picture(a);
        let n = 0;
        for (let i = 0; i < x.length; ++i) if (x[i] !== y[i]) ++n;
        return n;
      }, 'data:image/gif;base64,' + gif.toString('base64'), atStart);
      if (n !== 0) fail(`colony-000.gif: its first frame differs from the page's picture in ${n} colour values`);
    }

    // A pattern dropped on the picture is stored and opens, as on the desktop.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['x = 3, y = 1, rule = B3/S23\n3o!\n'], 'blinker.rle'));
      document.getElementById('screen').dispatchEvent(
        new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    });
    // Whatever field it opens on: three cells in a row, each row of pixels alike.
    await move(300, 190);
    await waitFor('the dropped blinker opens', () => {
      const f = colonyTest.frame();
      const rows = new Map();
      for (let y = 11; y < 173; ++y)
        for (let x = 6; x < 262; ++x) {
          const i = (y * 320 + x) * 3;
          if (f[i] + f[i + 1] + f[i + 2] > 60) rows.set(y, (rows.get(y) || []).concat(x));
        }
      const runs = (xs) => xs.filter((x, k) => k === 0 || xs[k - 1] !== x - 1).length;
      const shapes = new Set(Array.from(rows.values(), (xs) => xs.join(' ')));
      return rows.size > 0 && shapes.size === 1 && runs(rows.values().next().value) === 3;
    });
    await listedForDownload('BLINKER.rle');
  }

  // Failures speak: one sentence in the bar, never "Script error.".
  for (const [what, setup, address, said] of [
    ['no WebAssembly', () => { delete window.WebAssembly; }, url, /^This browser runs no WebAssembly/],
    // A browser whose WebAssembly has no SIMD instructions (253 opens them).
    ['no WebAssembly SIMD', () => {
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => !Array.from(new Uint8Array(bytes)).includes(253) && validate(bytes);
    }, url, /^This browser runs WebAssembly without SIMD/],
    ['opened as a file', null, 'file://' + path.resolve(webDir, 'colony.html'), /^This page was opened as a file/],
    ['a link without a pattern', null, url + '#rle=' + encodeURIComponent('hello there'), /^The link holds no pattern/],
  ]) {
    page = await newPage(browser, { failing: true });
    if (setup) await page.evaluateOnNewDocument(setup);
    let programAsked = false;
    page.on('request', (r) => { if (/colony\.(js|wasm)$/.test(new URL(r.url()).pathname)) programAsked = true; });
    await page.goto(address);
    await waitFor(`${what}: the bar`, (re) => new RegExp(re).test(document.getElementById('status').textContent),
                  said.source);
    // What the page itself finds wanting stops it before the program loads.
    if (what.startsWith('no WebAssembly') && programAsked) fail(`${what}: the page still loads the program`);
    await page.close();
  }

  // A link opens its pattern in the editor as colony-headless opens the RLE
  // (here its gzip form); the Link button gives the field back as a link,
  // Ctrl+C as RLE on the system clipboard, and Ctrl+V pastes from it.
  await browser.defaultBrowserContext().overridePermissions(base, ['clipboard-read', 'clipboard-write',
                                                                   'clipboard-sanitized-write']);
  page = await newPage();
  const gliderText = fs.readFileSync(path.join(refDir, 'glider.rle'));
  const copy = fs.readFileSync(path.join(refDir, 'link-copy.rle'), 'utf8');
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  if (await startToEditor('the link', url + '#z=' + zlib.gzipSync(gliderText).toString('base64url'), 'link.png')) {
    await page.click('#link');
    await waitFor('the Link button', () => /^Link to the field copied: /.test(document.getElementById('status').textContent));
    const link = await clipboard();
    if (link !== url + '#rle=' + encodeURIComponent(copy)) fail(`the Link button gives ${link}`);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await sleep(500);
    if (await clipboard() !== copy) fail(`Ctrl+C: the clipboard holds "${await clipboard()}", not the field's RLE`);
    await page.evaluate((t) => navigator.clipboard.writeText(t), fs.readFileSync(path.join(refDir, 'blinker.rle'), 'utf8'));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await sleep(500);
    await click(places.FIELD_X1 + places.LARGE_CELL_PIXELS * 40 + 1, places.FIELD_Y1 + places.LARGE_CELL_PIXELS * 20 + 1);
    await sleep(300);
    await move(150, 60);
    await showing('pasted.png');

    // The keyboard alone: Shift+Tab leaves the picture for the bar, Enter
    // presses a button, the arrows choose in the file list; a click on the
    // picture gives the game its keys back.
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    if (await focused() !== 'aspect') fail(`Shift+Tab from the picture: the focus is on "${await focused()}"`);
    await page.keyboard.press('Enter');
    if (await page.$eval('#aspect', (b) => b.getAttribute('aria-pressed')) !== 'true') fail('Enter on 4:3 did not press it');
    await page.keyboard.press('Enter');
    for (let i = 0; i < 10 && await focused() !== 'download'; ++i) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    await page.keyboard.press('ArrowDown');
    if (!(await page.$eval('#download', (e) => e.value))) fail('the arrows do not choose in the file list');
    await click(150, 60);
    if (await focused() !== 'canvas') fail(`a click on the picture leaves the focus on "${await focused()}"`);
    // Browser keys the program has no use for keep their meaning (this
    // listener, after the page's, takes it from them here); Ctrl+R is the
    // program's random soup.
    await page.evaluate(() => {
      window.colonyBrowserKeys = [];
      window.addEventListener('keydown', (e) => {
        colonyBrowserKeys.push(`${e.code}${e.defaultPrevented ? ' taken' : ''}${e.cancelBubble ? '' : ' to the program'}`);
        e.preventDefault();
      }, true);
    });
    for (const [mod, key] of [[null, 'F5'], ['Control', 'KeyR'], ['Control', 'KeyL'], ['Control', 'Equal'], ['Control', 'Minus']]) {
      if (mod) await page.keyboard.down(mod);
      await page.keyboard.press(key);
      if (mod) await page.keyboard.up(mod);
    }
    const keys = (await page.evaluate(() => colonyBrowserKeys)).filter((k) => !/^Control/.test(k)).join(', ');
    if (keys !== 'F5, KeyR taken to the program, KeyL, Equal, Minus') fail(`browser keys: ${keys}`);

    // The soup of that Ctrl+R makes a long link: the RLE gzipped, in base64url.
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await sleep(500);
    const soup = await clipboard();
    await page.click('#link');
    await waitFor('the Link button, a long link', () => /#z=/.test(document.getElementById('status').textContent));
    const long = await clipboard();
    const unpacked = long.startsWith(url + '#z=') ? zlib.gunzipSync(Buffer.from(long.slice(url.length + 3), 'base64url')) : '';
    if (soup.length < 1000 || String(unpacked) !== soup) fail(`a soup's link, ${long.length} long, does not hold its RLE`);

    // The pasted blinker changed the pattern: leaving asks first.
    const question = new Promise((resolve) => page.once('dialog', async (d) => {
      resolve(d.type());
      await d.accept();
    }));
    await page.close({ runBeforeUnload: true });
    const asked = await Promise.race([question, sleep(5000).then(() => 'none')]);
    if (asked !== 'beforeunload') fail(`closing with a changed pattern asked ${asked}`);
  }

  // A phone: the bar fits 390 pixels, the picture takes the width, a tap
  // clicks and a long press is the right button (it closes the selector);
  // turned sideways, the picture takes the height.
  page = await newPage();
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await page.goto(url);
  await page.waitForSelector('#start:not([hidden])', { timeout: 60000 });
  const cut = await page.evaluate(() => {
    const bar = document.getElementById('bar');
    const out = bar.scrollWidth > bar.clientWidth ? ['the bar scrolls'] : [];
    for (const e of bar.querySelectorAll('button, select')) {
      const r = e.getBoundingClientRect();
      if (e.offsetParent && (r.left < 0 || r.right > innerWidth || r.bottom > bar.getBoundingClientRect().bottom)) out.push(e.id);
    }
    return out;
  });
  if (cut.length) fail(`at 390x844 the bar cuts ${cut.join(', ')}`);
  const pictureSize = () => page.$eval('#canvas', (c) => [c.getBoundingClientRect().width, c.getBoundingClientRect().height,
                                                         document.getElementById('screen').clientHeight]);
  const [wide] = await pictureSize();
  if (Math.abs(wide - 390) > 1) fail(`at 390x844 the picture is ${wide} pixels wide`);
  const tap = async (x, y) => page.touchscreen.tap(...await page.evaluate((a, b) => colonyTest.point(a, b), x, y));
  const startBox = await page.$eval('#start', (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await page.touchscreen.tap(...startBox);
  await page.waitForFunction(() => colonyTest.frame().some((v) => v > 0), { timeout: 30000, polling: 200 }).catch(() => {});
  await sleep(1000);
  await tap(150, 60);
  if (await showing('start.png', 30000)) {
    await tap(...places.FILE_BUTTON);
    await sleep(700);
    if ((await page.evaluate((w) => colonyTest.differing(w), shot('start.png'))).n === 0) fail('a tap on FILE did not open the selector');
    const [px, py] = await page.evaluate(() => colonyTest.point(150, 60));
    await page.touchscreen.touchStart(px, py);
    await sleep(800);
    await page.touchscreen.touchEnd();
    await showing('start.png', 5000);
  }
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await sleep(300);
  const [, high, room] = await pictureSize();
  if (Math.abs(high - room) > 1) fail(`at 844x390 the picture is ${high} pixels high of ${room}`);
  await page.close();

  // A browser that refuses the page its storage: the bar says so, offers
  // each saved file for download, and an error in the program says what to do.
  const refusing = await browser.createBrowserContext();
  page = await newPage(refusing, { failing: true });
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('storage is blocked', 'SecurityError'); };
  });
  if (await startToEditor('storage refused')) {
    if (!/^Files are not kept in this browser/.test(readyStatus)) fail(`storage refused: the bar says "${readyStatus}"`);
    await page.keyboard.press('F12');
    await waitFor('storage refused: the screenshot offered', () =>
      document.querySelector('#offer button[data-name="colony-000.png"]') &&
      /which this browser does not keep/.test(document.getElementById('status').textContent));
    await page.evaluate(() => setTimeout(() => Module._colonyDropFile(0x7ffffff0), 0));
    await waitFor('an error in the program', () =>
      /^Colony stopped on an error \(.*\): reload the page to play again; this browser keeps no files, so download the ones you want first\.$/
        .test(document.getElementById('status').textContent) && !document.getElementById('start').hidden);
  }
  await refusing.close();
} catch (e) {
  fail(String(e && e.stack || e));
}

await closeBrowser();
server.close();
if (failures.length) {
  console.log(`web page: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log('web page: all checks passed');
