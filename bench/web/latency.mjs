// From a tap to its sound in the browser build: headless Chromium as a phone, the music
// switched off (M), a tile tapped every 700 ms (the device stays open between taps; with a gap
// over 1.6 s each tap wakes a held device), the page's output tapped by an AnalyserNode that a
// 1 ms timer reads. Prints, per CPU slowdown, the time from the tap's touchend to the first
// samples of its sound leaving the page's audio graph (the game's frame for the tap and the
// output's queue; the device's own latency comes on top, the same for both outputs), and which
// output played it.
//   node bench/web/latency.mjs [taps (10)] [gap between taps, ms (700)]
// Run after sourcing WEB_BUILD_DIR/env.sh; WEB_SITE_DIR picks another site.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';
import { Finger, canvasSize, cellPoint, firstSavedBoard, openGame, siteFolder } from '../../tests/web/game.mjs';

const taps = Number(process.argv[2] || 10);
const gap = Number(process.argv[3] || 700);
const slowdowns = (process.env.NT_CPU_SLOWDOWNS || '1,4').split(',').map(Number);
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const scratch = mkdtempSync(path.join(tmpdir(), 'nt-latency-'));
const site = await serve(siteFolder());
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

// Listens to what the page plays: the first node connected to the speakers also feeds an
// analyser; `ntSound.onset(after)` resolves with the first moment after `after` the analyser
// held anything but silence.
function listen() {
    const connect = AudioNode.prototype.connect;
    window.ntSound = { analyser: null };
    AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode && !window.ntSound.analyser) {
            window.ntSound.analyser = target.context.createAnalyser();
            window.ntSound.analyser.fftSize = 256;
            connect.call(this, window.ntSound.analyser);
        }
        return connect.call(this, target, ...rest);
    };
    window.ntSound.onset = (after) => new Promise((resolve) => {
        const samples = new Float32Array(256);
        const timer = setInterval(() => {
            const analyser = window.ntSound.analyser;
            if (!analyser || performance.now() < after) return;
            analyser.getFloatTimeDomainData(samples);
            if (samples.some((s) => Math.abs(s) > 0.001)) {
                clearInterval(timer);
                resolve(performance.now());
            }
        }, 1);
        setTimeout(() => { clearInterval(timer); resolve(null); }, 1000);
    });
    document.addEventListener('touchend', () => { window.ntSound.lastTap = performance.now(); }, true);
}

try {
    for (const rate of slowdowns) {
        const context = await launch(path.join(scratch, `profile-${rate}`), PHONE);
        try {
            await context.addInitScript(listen);
            const { page } = await openGame(context, site.url);
            const finger = await Finger.on(page);
            const board = await firstSavedBoard(page, finger);
            const { width, height } = await canvasSize(page);
            // The music off, by its key.
            await page.keyboard.press('m');
            await pause(1000);
            const turning = board.findIndex((tile) => tile.type === 0);
            const cell = cellPoint(width, height, turning >= 0 ? turning : 4);
            const session = await context.newCDPSession(page);
            await session.send('Emulation.setCPUThrottlingRate', { rate });
            const delays = [];
            for (let i = 0; i < taps + 1; i++) {
                await pause(gap);
                const onset = page.evaluate(() => window.ntSound.onset(performance.now()));
                await finger.tap(cell);
                const heard = await onset;
                const tapped = await page.evaluate(() => window.ntSound.lastTap);
                // The first tap opens the device; it is not counted.
                if (i > 0 && heard !== null) delays.push(heard - tapped);
            }
            const output = await page.evaluate(() => window.Module.ntAudioOutput ?? 'script-processor');
            console.log(`CPU ×${rate}, ${output}: tap to sound median ${median(delays).toFixed(1)} ms, ` +
                `min ${Math.min(...delays).toFixed(1)}, max ${Math.max(...delays).toFixed(1)} (${delays.length} of ${taps} heard)`);
        } finally {
            await context.close();
        }
    }
} finally {
    site.server.close();
    rmSync(scratch, { recursive: true, force: true });
}
