// Where the idle editor page's processor time goes: node measure_idle.mjs
// WEB_DIR CHROMIUM SECONDS
//
// Starts the page in headless Chromium as the page test does, leaves it in the
// editor and, for an empty page and for the editor with the music playing and
// with the page's audio context suspended, prints the processor time of each
// Chromium process (by its --type) and of its busiest threads, and what the
// page's own callbacks took on the main thread. A measurement: it fails only
// when the page does not come up.
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, processTree, serveFolder } from './harness.mjs';

const [webDir, chromium, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);
const hz = 100;  // USER_HZ: /proc's clock ticks

// Pages that only make a sound, for what Chromium's audio costs by itself: a
// ScriptProcessor of 4096 frames as SDL uses, an AudioWorklet, an oscillator.
// Their audio context is made as the program makes its own, at its rate.
let contextOptions = '{}';
const tone = 'Math.sin(phase += 2 * Math.PI * 440 / sampleRate) * 0.1';
const referencePages = {
  'script-processor.html': () => `<script>
    function start() {
      const ctx = window.audioContext = new AudioContext(${contextOptions});
      const node = ctx.createScriptProcessor(4096, 0, 1);
      let phase = 0;
      const sampleRate = ctx.sampleRate;
      node.onaudioprocess = (e) => { const d = e.outputBuffer.getChannelData(0); for (let i = 0; i < d.length; ++i) d[i] = ${tone}; };
      node.connect(ctx.destination);
    }</script>`,
  'worklet.html': () => `<script>
    async function start() {
      const ctx = window.audioContext = new AudioContext(${contextOptions});
      const code = \`registerProcessor('tone', class extends AudioWorkletProcessor {
        constructor() { super(); this.phase = 0; }
        process(inputs, outputs) { const d = outputs[0][0]; let phase = this.phase;
          for (let i = 0; i < d.length; ++i) d[i] = ${tone}; this.phase = phase; return true; } });\`;
      await ctx.audioWorklet.addModule(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
      new AudioWorkletNode(ctx, 'tone').connect(ctx.destination);
    }</script>`,
  'oscillator.html': () => `<script>
    function start() {
      const ctx = window.audioContext = new AudioContext(${contextOptions});
      const o = ctx.createOscillator();
      const g = ctx.createGain();
      g.gain.value = 0.1;
      o.connect(g).connect(ctx.destination);
      o.start();
    }</script>`,
};
const pages = Object.fromEntries(Object.entries(referencePages).map(([name, body]) => [name, () =>
  `<!doctype html><title>${name}</title><body style="height: 100vh; margin: 0" onclick="start()">${body()}`]));
const { server, base } = await serveFolder(webDir, pages);

// One browser for each thing measured, so that nothing of one is left in the next.
let browser = null;
let closeBrowser = null;
async function launch() {
  ({ browser, close: closeBrowser } = await launchChromium(chromium));
  return (await browser.pages())[0] || await browser.newPage();
}
async function close() {
  await closeBrowser();
  browser = null;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function kindOf(pid) {
  let cmd = [];
  try {
    cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
  } catch (e) { /* gone meanwhile */ }
  // Chromium rewrites its command line into one string.
  const line = cmd.join(' ');
  const type = (line.match(/--type=(\S+)/) || [])[1];
  const sub = (line.match(/--utility-sub-type=(\S+)/) || [])[1];
  if (!type) return pid === String(browser.process().pid) ? 'browser' : path.basename((cmd[0] || '?').split(' ')[0] || '?');
  return sub ? `${type} (${sub.replace(/\.mojom\./, '.')})` : type;
}
// Every process under the browser, with its threads' ticks and its kind.
function snapshot() {
  const procs = processTree(browser.process().pid);
  for (const [pid, p] of procs) p.kind = kindOf(pid);
  return procs;
}
function report(label, before, after, secs) {
  const pct = (t) => (100 * t / hz / secs).toFixed(1).padStart(5);
  let total = 0;
  const lines = [];
  for (const [pid, a] of after) {
    const b = before.get(pid);
    const used = a.ticks - (b ? b.ticks : 0);
    total += used;
    if (used === 0) continue;
    // Threads of one name together (the thread pool's workers share theirs).
    const byName = new Map();
    for (const [tid, t] of a.threads) {
      const tb = b && b.threads.get(tid);
      const d = t.ticks - (tb ? tb.ticks : 0);
      if (d > 0) byName.set(t.name, (byName.get(t.name) || 0) + d);
    }
    const top = [...byName].sort((x, y) => y[1] - x[1]).slice(0, 5)
      .map(([n, d]) => `${n} ${pct(d).trim()}`).join(', ');
    lines.push(`  ${pct(used)} %  ${a.kind} [${pid}]: ${top}`);
  }
  console.log(`${label}: ${pct(total).trim()} % of a core in all Chromium processes over ${secs.toFixed(1)} s`);
  for (const l of lines) console.log(l);
}

// What the page's own code does on its main thread: the time in its timers
// (the program's wakes), in its audio callbacks and in its canvas draws, and
// how many there were.
function pageCounters() {
  const c = { timeout: [0, 0], audio: [0, 0], raf: [0, 0], put: [0, 0] };
  window.colonyCounters = c;
  const timed = (slot, fn) => function () {
    const t0 = performance.now();
    try {
      return fn.apply(this, arguments);
    } finally {
      c[slot][0] += 1;
      c[slot][1] += performance.now() - t0;
    }
  };
  const setTimeout0 = window.setTimeout;
  window.setTimeout = function (fn, ms, ...rest) {
    return setTimeout0.call(window, typeof fn === 'function' ? timed('timeout', fn) : fn, ms, ...rest);
  };
  const raf0 = window.requestAnimationFrame;
  window.requestAnimationFrame = function (fn) { return raf0.call(window, timed('raf', fn)); };
  const put0 = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = timed('put', put0);
  // The loudest sample the page's sound output gave, over the measurement.
  c.peak = [0, 0];
  const desc = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    get() { return desc.get.call(this); },
    set(fn) {
      if (typeof fn !== 'function') return desc.set.call(this, fn);
      const inner = timed('audio', fn);
      desc.set.call(this, function (e) {
        inner.call(this, e);
        for (const v of e.outputBuffer.getChannelData(0)) c.peak[1] = Math.max(c.peak[1], Math.abs(v));
      });
    },
  });
}

// With PROFILE=N, the N functions that took the most of the main thread,
// sampled by the page's profiler after the measurement (a build linked with
// --profiling-funcs names its WebAssembly functions).
const profileTop = Number(process.env.PROFILE || 0);
async function profileMainThread(page, secs) {
  const cdp = await page.createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  await sleep(secs * 1000);
  const { profile } = await cdp.send('Profiler.stop');
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const counts = new Map();
  for (const id of profile.samples) counts.set(id, (counts.get(id) || 0) + 1);
  const total = profile.samples.length;
  const span = (profile.endTime - profile.startTime) / 1e6;
  for (const [id, n] of counts) {
    const f = byId.get(id).callFrame;
    const name = f.functionName || `(${f.url ? path.basename(f.url) : 'anonymous'})`;
    self.set(name, (self.get(name) || 0) + n);
  }
  const perSample = span / total;  // seconds of wall time each sample stands for
  const top = [...self].filter(([n]) => n !== '(idle)' && n !== '(program)').sort((a, b) => b[1] - a[1]);
  const busy = top.reduce((a, [, n]) => a + n, 0);
  console.log(`  profile: JavaScript and WebAssembly ${(100 * busy * perSample / span).toFixed(2)} % of the main thread, ` +
              `(program) ${(100 * (self.get('(program)') || 0) * perSample / span).toFixed(2)} %; the top ${profileTop}:`);
  for (const [name, n] of top.slice(0, profileTop))
    console.log(`    ${(100 * n * perSample / span).toFixed(3).padStart(6)} %  ${name}`);
  await cdp.detach();
}

async function measure(label, page) {
  const s0 = snapshot(), t0 = Date.now();
  await sleep(seconds * 1000);
  const s1 = snapshot(), secs = (Date.now() - t0) / 1000;
  report(label, s0, s1, secs);
  return secs;
}

let status = 0;
try {
  // Chromium alone, an empty page in its only tab.
  let page = await launch();
  await page.goto('about:blank');
  await sleep(2000);
  await measure('an empty page', page);
  await close();

  page = await launch();
  await page.evaluateOnNewDocument(pageCounters);
  await page.goto(base + 'colony.html');
  await page.waitForSelector('#start:not([hidden])', { timeout: 60000 });
  await page.click('#start');
  await page.waitForFunction(() => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 200).data;
    return d.some((v, i) => i % 4 !== 3 && v > 0);
  }, { timeout: 30000, polling: 200 });
  await sleep(1000);
  await page.keyboard.press('Space');
  const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  await page.mouse.move(box[0] + box[2] * 150 / 320, box[1] + box[3] * 60 / 200);
  // The title's last slide over, the picture stands still.
  await page.waitForFunction(() => {
    const n = colonyCounters.put[0];
    if (window.colonyLastPut !== n) {
      window.colonyLastPut = n;
      window.colonyPutSince = performance.now();
    }
    return performance.now() - window.colonyPutSince > 2000;
  }, { timeout: 60000, polling: 100 });

  // With the music, with the music turned off by its key (F3), and with the
  // page's audio context suspended from outside.
  for (const sound of ['running', 'off', 'suspended']) {
    if (sound === 'off') {
      await page.keyboard.press('F3');
      await sleep(3000);
    } else if (sound === 'suspended') {
      await page.keyboard.press('F3');
      await sleep(1000);
    }
    const state = await page.evaluate(async (want) => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return 'none';
      if (want === 'suspended') await ctx.suspend();
      return `${want === 'off' ? 'off (F3), its context ' : ''}${ctx.state} at ${ctx.sampleRate} Hz, ` +
             `${Math.round(ctx.baseLatency * 1000)} ms`;
    }, sound);
    if (sound === 'running') {
      // As src/platform/sdl/audio.cpp makes it.
      contextOptions = await page.evaluate(() => JSON.stringify(Module.SDL2.contextOptions ||
                                                                { sampleRate: Module.SDL2.audioContext.sampleRate }));
    }
    await sleep(1000);
    await page.evaluate(() => { for (const k in colonyCounters) colonyCounters[k] = [0, 0]; });
    const secs = await measure(`the idle editor, sound ${state}`, page);
    const counters = await page.evaluate(() => colonyCounters);
    const names = { timeout: 'timers', audio: 'audio callbacks', raf: 'animation frames', put: 'canvas draws' };
    const peak = counters.peak[1];
    delete counters.peak;
    console.log('  the page\'s main thread: ' + Object.entries(counters)
      .map(([k, [n, ms]]) => `${names[k]} ${(n / secs).toFixed(1)}/s ${(ms / secs / 10).toFixed(2)} %`).join(', ') +
      `; the sound's peak ${peak > 0 ? (20 * Math.log10(peak)).toFixed(1) + ' dBFS' : 'silence'}`);
    if (profileTop > 0) await profileMainThread(page, secs);
  }
  await close();

  for (const name of Object.keys(referencePages)) {
    page = await launch();
    await page.goto(base + name);
    await page.mouse.click(100, 100);
    await sleep(2000);
    const state = await page.evaluate(() => `${audioContext.state} at ${audioContext.sampleRate} Hz, ${Math.round(audioContext.baseLatency * 1000)} ms`);
    await measure(`a page with only ${name.replace('.html', '').replace('-', ' ')} sound (${state})`, page);
    await close();
  }
} catch (e) {
  console.log('measure_idle: ' + String(e && e.stack || e));
  status = 1;
  if (browser) await close();
}

server.close();
process.exit(status);
