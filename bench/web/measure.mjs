// The browser build measured in Debian's headless Chromium, for docs/performance.md:
//   page load to first frame, the game against the bare SDL2 page, interleaved;
//   what a first visit transfers, by file, as the server sent it (gzipped);
//   CPU of the page's renderer processes while the game sits idle;
//   frame times while a tile turns on a 1082 × 2402 screen.
// Page load and frames are measured at each CPU slowdown of NT_CPU_SLOWDOWNS (default "1,4":
// as fast as the machine, and four times slower through the DevTools protocol's CPU
// throttling, as Lighthouse's mobile audit does), the slowdowns interleaved in every round.
// Run through bench/web/measure.sh, which builds both pages first.
//   node bench/web/measure.mjs [rounds (10)] [idle seconds (10)] [turns (10)] [parts]
// parts: a comma-separated choice of load, visit, idle, frames (default: all).

import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { browserProcesses, cpuSeconds, launch } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';
import {
    Finger, canvasSize, cellPoint, firstSavedBoard, openGame, openGameUntouched, siteFolder, untilInPage,
    waitForFirstFrame,
} from '../../tests/web/game.mjs';

const rounds = Number(process.argv[2] || 10);
const idleSeconds = Number(process.argv[3] || 10);
const turns = Number(process.argv[4] || 10);
const parts = new Set((process.argv[5] || 'load,visit,idle,frames').split(','));
const slowdowns = (process.env.NT_CPU_SLOWDOWNS || '1,4').split(',').map(Number);
const SITE = siteFolder();
const BARE = path.join(process.env.WEB_BUILD_DIR, 'bare');
const scratch = mkdtempSync(path.join(tmpdir(), 'nt-bench-web-'));
let profiles = 0;
const newProfile = () => path.join(scratch, `profile-${++profiles}`);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const percentile = (values, p) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
// A mid-range phone: 412 × 915 page pixels at 2.625 device pixels each (1082 × 2402).
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

// The page's main thread made `rate` times slower (1: as fast as the machine).
async function throttle(page, rate) {
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    return session;
}

// Both pages are timed alike, from outside: the end of the first animation frame whose
// callback drew with WebGL, in ms since the navigation started. Each frame's callback is also
// timed (start, end, whether it drew) for the frame-time figure; with window.ntFinish set, a
// frame that drew also waits for WebGL to have drawn it (reading one pixel back waits for all
// the drawing before it; gl.finish does not), so that its time includes what the (software)
// GPU spent on it. Long tasks (over 50 ms) of the page's main thread are kept too.
function probe() {
    window.ntFrames = [];
    window.ntLongTasks = [];
    new PerformanceObserver((list) => {
        for (const t of list.getEntries()) window.ntLongTasks.push({ start: t.startTime, ms: t.duration });
    }).observe({ type: 'longtask', buffered: true });
    let drew = null;
    for (const proto of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
        if (!proto) continue;
        for (const name of ['clear', 'drawArrays', 'drawElements']) {
            const original = proto.prototype[name];
            proto.prototype[name] = function (...args) {
                drew = this;
                return original.apply(this, args);
            };
        }
    }
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => raf((time) => {
        const start = performance.now();
        drew = null;
        callback(time);
        const end = performance.now();
        if (drew && window.ntFinish) drew.readPixels(0, 0, 1, 1, drew.RGBA, drew.UNSIGNED_BYTE, new Uint8Array(4));
        window.ntFrames.push({ start, end, finished: performance.now(), drew: drew !== null });
        if (drew && window.ntFirstFrame === undefined) window.ntFirstFrame = end;
    });
}

// The first frame's time, and for the game the long tasks after it until its start-up is over:
// the loop at rest and the resources sent after the first frame arrived and mounted.
async function firstFrameMs(url, rate, game) {
    const context = await launch(newProfile(), PHONE);
    try {
        await context.addInitScript(probe);
        const page = context.pages()[0];
        await throttle(page, rate);
        await page.goto(url);
        await page.waitForFunction(() => window.ntFirstFrame !== undefined, null, { timeout: 60000 });
        const first = await page.evaluate(() => window.ntFirstFrame);
        if (!game) return { first, after: [] };
        await page.waitForFunction(() => window.Module && window.Module.ntRunning === false &&
            window.Module.ntLaterResources !== 'loading', null, { timeout: 60000, polling: 50 });
        await pause(500);
        const after = await page.evaluate((t) => window.ntLongTasks.filter((task) => task.start >= t), first);
        return { first, after };
    } finally {
        await context.close();
    }
}

async function pageLoad(game, bare) {
    const times = Object.fromEntries(slowdowns.map((rate) =>
        [rate, { game: [], bare: [], ratios: [], longAfter: [] }]));
    for (let round = 0; round < rounds; round++) {
        // Alternate which page goes first, so neither always meets a cooler machine.
        const order = round % 2 ? ['game', 'bare'] : ['bare', 'game'];
        for (const rate of slowdowns) {
            const got = {};
            for (const which of order) got[which] = await firstFrameMs(which === 'game' ? game : bare, rate, which === 'game');
            const t = times[rate];
            t.game.push(got.game.first);
            t.bare.push(got.bare.first);
            t.ratios.push(got.game.first / got.bare.first);
            t.longAfter.push(...got.game.after.map((task) => task.ms));
        }
    }
    return times;
}

// A server of the site that notes every response: path, status and the bytes of its body.
async function countingServer(folder) {
    const served = await serve(folder);
    const log = [];
    served.server.on('request', (req, res) => {
        let bytes = 0;
        const write = res.write.bind(res);
        const end = res.end.bind(res);
        res.write = (chunk, ...rest) => {
            bytes += chunk ? chunk.length : 0;
            return write(chunk, ...rest);
        };
        res.end = (chunk, ...rest) => {
            if (chunk && typeof chunk !== 'function') bytes += chunk.length;
            log.push({ path: req.url, status: res.statusCode, bytes });
            return end(chunk, ...rest);
        };
    });
    return { ...served, log };
}

async function firstVisit() {
    const counted = await countingServer(SITE);
    const context = await launch(newProfile(), PHONE);
    try {
        const { page } = await openGame(context, counted.url);
        await untilInPage(page, async () => {
            const registration = await navigator.serviceWorker.ready;
            return registration.active !== null && navigator.serviceWorker.controller !== null;
        }, 'a service worker in charge', null, 30000);
        await pause(1000);
        // A second visit, with the service worker in charge: what does it still ask for?
        const before = counted.log.length;
        const t0 = Date.now();
        await page.reload();
        await waitForFirstFrame(page);
        const again = { requests: counted.log.slice(before), ms: Date.now() - t0 };
        return { first: counted.log.slice(0, before), again };
    } finally {
        await context.close();
        counted.server.close();
    }
}

// Writes preferences.json into the page's IndexedDB the way emscripten's IDBFS keeps it.
function storePrefs(page, prefs) {
    return page.evaluate((text) => new Promise((resolve, reject) => {
        const open = indexedDB.open('/save');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const db = open.result;
            const tx = db.transaction(['FILE_DATA'], 'readwrite');
            tx.objectStore('FILE_DATA').put(
                { timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) },
                '/save/preferences.json');
            tx.oncomplete = () => { db.close(); resolve(); };
            tx.onerror = () => reject(tx.error);
        };
    }), JSON.stringify(prefs));
}

async function idleCpu(url) {
    const results = [];
    const measure = async (profile, what) => {
        await pause(2000);
        const processes = browserProcesses(profile);
        const of = (type) => processes.filter((p) => p.type === type);
        const before = { renderer: cpuSeconds(of('renderer')), gpu: cpuSeconds(of('gpu-process')), all: cpuSeconds(processes) };
        const t0 = Date.now();
        await pause(idleSeconds * 1000);
        const seconds = (Date.now() - t0) / 1000;
        const share = (now, then) => (100 * (now - then)) / seconds;
        results.push({
            what,
            renderers: of('renderer').length,
            renderer: share(cpuSeconds(of('renderer')), before.renderer),
            gpu: share(cpuSeconds(of('gpu-process')), before.gpu),
            all: share(cpuSeconds(processes), before.all),
        });
    };
    for (const music of [true, false]) {
        const profile = newProfile();
        const context = await launch(profile, PHONE);
        try {
            let page;
            if (music) {
                ({ page } = await openGameUntouched(context, url));
            } else {
                ({ page } = await openGame(context, url));
                await storePrefs(page, { musicOn: 0, helpSeen: 1 });
                await page.reload();
                await waitForFirstFrame(page);
            }
            if (music) await measure(profile, 'before the first tap (no audio device before a gesture)');
            await (await Finger.on(page)).tap({ x: 195, y: 60 });
            await measure(profile, music ? 'after a tap, music on' : 'after a tap, music off');
        } finally {
            await context.close();
        }
    }
    return results;
}

async function turnFrames(url, rate) {
    const profile = newProfile();
    const context = await launch(profile, PHONE);
    context._profileForBench = profile;
    try {
        await context.addInitScript(probe);
        const { page } = await openGame(context, url);
        const finger = await Finger.on(page);
        const board = await firstSavedBoard(page, finger);
        const { width, height } = await canvasSize(page);
        const turnCell = board.findIndex((tile) => tile.type === 0);
        const store = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        await page.evaluate(() => { window.ntFinish = true; });
        await throttle(page, rate);
        const frames = [];
        const processes = browserProcesses(context._profileForBench);
        const gpuBefore = cpuSeconds(processes.filter((p) => p.type === 'gpu-process'));
        const lacked = () => page.evaluate(() => window.Module.ntWorklet?.lacked ?? 0);
        const lackedBefore = await lacked();
        const t0 = Date.now();
        for (let i = 0; i < turns; i++) {
            await pause(800);
            const from = await page.evaluate(() => performance.now());
            await finger.tap(cellPoint(width, height, turnCell));
            await pause(800);
            const seen = await page.evaluate((t) => window.ntFrames.filter((f) => f.start > t), from);
            const drawn = seen.filter((f) => f.drew);
            for (let k = 0; k < drawn.length; k++) {
                const previous = seen[seen.indexOf(drawn[k]) - 1];
                frames.push({
                    work: drawn[k].end - drawn[k].start,
                    drawn: drawn[k].finished - drawn[k].start,
                    interval: previous ? drawn[k].start - previous.start : null,
                });
            }
        }
        const gpu = (100 * (cpuSeconds(processes.filter((p) => p.type === 'gpu-process')) - gpuBefore)) / ((Date.now() - t0) / 1000);
        const audio = {
            output: await page.evaluate(() => window.Module.ntAudioOutput ?? 'script-processor'),
            lacked: (await lacked()) - lackedBefore,
        };
        return { store, frames, gpu, audio };
    } finally {
        await context.close();
    }
}

const kb = (bytes) => (bytes / 1024).toFixed(1);
const game = await serve(SITE);
const bare = await serve(BARE);
try {
    const cores = readFileSync('/proc/cpuinfo', 'utf8').match(/^processor/gm).length;
    console.log(`# Browser build measured: ${rounds} rounds, ${idleSeconds} s idle, ${turns} turns, ${cores} cores\n`);

    if (parts.has('load')) await reportLoad();
    if (parts.has('visit')) await reportVisit();
    if (parts.has('idle')) await reportIdle();
    if (parts.has('frames')) await reportFrames();
} finally {
    game.server.close();
    bare.server.close();
    rmSync(scratch, { recursive: true, force: true });
}

async function reportLoad() {
    const loads = await pageLoad(game.url, bare.url);
    console.log(`## Page load to first frame (ms since navigation start), fresh profile each load, ` +
        `${PHONE.viewport.width} × ${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}\n`);
    console.log('| CPU | page | median | min | max |\n|---|---|---|---|---|');
    for (const rate of slowdowns) {
        for (const which of ['game', 'bare']) {
            const v = loads[rate][which];
            console.log(`| ×${rate} | ${which} | ${median(v).toFixed(0)} | ${Math.min(...v).toFixed(0)} | ${Math.max(...v).toFixed(0)} |`);
        }
    }
    console.log('');
    for (const rate of slowdowns) {
        const load = loads[rate];
        console.log(`CPU ×${rate}: ratio of medians ${(median(load.game) / median(load.bare)).toFixed(2)}, ` +
            `median of per-round ratios ${median(load.ratios).toFixed(2)} ` +
            `(rounds: ${load.ratios.map((r) => r.toFixed(2)).join(' ')}); ` +
            `main-thread tasks over 50 ms after the game's first frame: ${load.longAfter.length}` +
            `${load.longAfter.length ? ` (${load.longAfter.map((ms) => ms.toFixed(0)).join(', ')} ms)` : ''}`);
    }
    console.log('');
}

async function reportVisit() {
    const visit = await firstVisit();
    console.log('## First visit: bodies sent (gzipped where the server gzips), by file\n');
    console.log('| file | status | KB |\n|---|---|---|');
    const byPath = new Map();
    for (const { path: p, status, bytes } of visit.first) {
        const key = `${p} ${status}`;
        byPath.set(key, (byPath.get(key) || 0) + bytes);
    }
    for (const [key, bytes] of [...byPath].sort((a, b) => b[1] - a[1])) {
        const [p, status] = key.split(' ');
        console.log(`| ${p} | ${status} | ${kb(bytes)} |`);
    }
    const total = visit.first.reduce((sum, r) => sum + r.bytes, 0);
    console.log(`\n${visit.first.length} responses, ${kb(total)} KB (${(total / 1e6).toFixed(3)} MB) in all`);
    const againBytes = visit.again.requests.reduce((sum, r) => sum + r.bytes, 0);
    console.log(`second visit: ${visit.again.requests.length} requests to the server ` +
        `(${visit.again.requests.map((r) => `${r.path} ${r.status}`).join(', ') || 'none'}), ` +
        `${againBytes} bytes, first frame after ${visit.again.ms} ms\n`);
}

async function reportIdle() {
    const idle = await idleCpu(game.url);
    console.log(`## CPU while the game sits idle for ${idleSeconds} s (% of one core)\n`);
    console.log('| state | renderer processes | GPU process | whole browser |\n|---|---|---|---|');
    for (const r of idle) {
        console.log(`| ${r.what} | ${r.renderer.toFixed(2)} (${r.renderers}) | ${r.gpu.toFixed(2)} | ${r.all.toFixed(2)} |`);
    }
}

async function reportFrames() {
    for (const rate of slowdowns) {
        const { store, frames, gpu, audio } = await turnFrames(game.url, rate);
        const work = frames.map((f) => f.work);
        const drawn = frames.map((f) => f.drawn);
        const intervals = frames.map((f) => f.interval).filter((v) => v !== null);
        console.log(`\n## Frames while a tile turns, CPU ×${rate}, canvas ${store[0]} × ${store[1]}, ` +
            `${turns} turns, ${frames.length} drawn frames\n`);
        console.log('| per drawn frame | median | p95 | max |\n|---|---|---|---|');
        const row = (what, v) => console.log(`| ${what} | ${median(v).toFixed(2)} | ` +
            `${percentile(v, 95).toFixed(2)} | ${Math.max(...v).toFixed(2)} |`);
        row('work in the frame callback (ms)', work);
        row('the same until WebGL has drawn it (ms)', drawn);
        row('time since the previous frame (ms)', intervals);
        console.log(`\nframes over 16.7 ms until drawn: ${drawn.filter((w) => w > 16.7).length}; ` +
            `gaps over 20 ms (a missed display frame): ${intervals.filter((v) => v > 20).length}, ` +
            `over 34 ms: ${intervals.filter((v) => v > 34).length}; ` +
            `GPU process (software WebGL and compositing) ${gpu.toFixed(0)} % of a core over the turns; ` +
            `sound through ${audio.output}${audio.output === 'worklet' ? `, frames the worklet lacked ${audio.lacked}` : ''}`);
    }
}
