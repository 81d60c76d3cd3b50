// Where the browser build's main thread spends a start, for finding long tasks: a first visit
// in headless Chromium as a phone, the CPU slowed down through the DevTools protocol, V8's
// sampling profiler running from the navigation until the game has come to rest with its
// later resources in. Prints every stretch of work of over 50 ms (a long task, or several
// tasks back to back) with the functions that took most of it, and the page's long tasks
// relative to its first frame. Wasm functions have names only in a build linked with
// --profiling-funcs.
// With --audio SECONDS it then taps the page (which starts the music) and profiles that many
// seconds of the music playing with nothing else to do: the main thread's time spent in audio,
// by the task that spent it, and which output played it (the worklet or SDL's
// ScriptProcessorNode) with the frames the worklet lacked.
//   node bench/web/profile.mjs [CPU slowdown (4)] [site folder (the build's site)] [--audio SECONDS]
// Run after sourcing WEB_BUILD_DIR/env.sh.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';
import { Finger, siteFolder } from '../../tests/web/game.mjs';

const args = process.argv.slice(2);
const audioAt = args.indexOf('--audio');
const audioSeconds = audioAt >= 0 ? Number(args.splice(audioAt, 2)[1]) : 0;
const rate = Number(args[0] || 4);
const site = await serve(args[1] || siteFolder());
const scratch = mkdtempSync(path.join(tmpdir(), 'nt-profile-'));
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
try {
    const context = await launch(path.join(scratch, 'profile'), PHONE);
    const page = context.pages()[0];
    await context.addInitScript(() => {
        window.ntLongTasks = [];
        new PerformanceObserver((list) => {
            for (const t of list.getEntries()) window.ntLongTasks.push({ start: t.startTime, ms: t.duration });
        }).observe({ type: 'longtask', buffered: true });
        const raf = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => raf((time) => {
            callback(time);
            if (window.ntFirstFrame === undefined && document.getElementById('cover')?.style.display === 'none') {
                window.ntFirstFrame = performance.now();
            }
        });
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
    await page.goto(site.url);
    await page.waitForFunction(() => window.Module && window.ntFirstFrame !== undefined && window.Module.ntRunning === false &&
        window.Module.ntLaterResources && window.Module.ntLaterResources !== 'loading', null, { timeout: 90000, polling: 50 });
    await new Promise((r) => setTimeout(r, 1000));
    const { profile } = await cdp.send('Profiler.stop');
    const seen = await page.evaluate(() => ({ first: window.ntFirstFrame, tasks: window.ntLongTasks, later: window.Module.ntLaterResources }));
    const audio = audioSeconds > 0 ? await profileAudio(page, cdp) : null;
    await context.close();
    report(profile, seen);
    if (audio) reportAudio(audio);
} finally {
    site.server.close();
    rmSync(scratch, { recursive: true, force: true });
}

// The music started by a tap, then `audioSeconds` of it profiled.
async function profileAudio(page, cdp) {
    await (await Finger.on(page)).tap({ x: 195, y: 60 });
    await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === 'running',
        null, { timeout: 30000, polling: 50 });
    await new Promise((r) => setTimeout(r, 1500));
    const lackedBefore = await page.evaluate(() => window.Module.ntWorklet?.lacked ?? 0);
    await cdp.send('Profiler.start');
    await new Promise((r) => setTimeout(r, audioSeconds * 1000));
    const { profile } = await cdp.send('Profiler.stop');
    const after = await page.evaluate(() => {
        const context = window.Module.SDL2.audioContext;
        return {
            output: window.Module.ntAudioOutput ?? 'script-processor', lacked: window.Module.ntWorklet?.lacked ?? 0,
            rate: context.sampleRate, base: context.baseLatency, out: context.outputLatency,
        };
    });
    return { ...after, profile, lacked: after.lacked - lackedBefore };
}

// The profile's nodes by id, a node's name, and the outermost JavaScript frame of a sample
// under the root (which task it is).
function nodes(profile) {
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parentOf = new Map();
    for (const n of profile.nodes) for (const c of n.children || []) parentOf.set(c, n.id);
    const name = (n) => `${n.callFrame.functionName || '(anonymous)'}${n.callFrame.url ? ' ' + n.callFrame.url.replace(/.*\//, '') : ''}`;
    const outer = (id) => {
        let n = id;
        while (parentOf.has(n) && parentOf.get(n) !== profile.nodes[0].id) n = parentOf.get(n);
        return name(byId.get(n));
    };
    return { byId, name, outer };
}

function top(map, n) {
    return [...map].sort((a, b) => b[1] - a[1]).slice(0, n).map(([k, v]) => `${v.toFixed(1)} ms ${k}`).join('; ');
}

function reportAudio({ profile, output, lacked, rate, base, out }) {
    const { byId, outer } = nodes(profile);
    const busy = new Map();
    let ms = 0;
    let native = 0;
    for (let i = 0; i + 1 < profile.samples.length; i++) {
        const node = byId.get(profile.samples[i]);
        const fn = node.callFrame.functionName;
        const dt = profile.timeDeltas[i + 1] / 1000;
        if (fn === '(program)') native += dt;
        if (fn === '(idle)' || fn === '(program)' || fn === '(root)') continue;
        ms += dt;
        const o = outer(profile.samples[i]);
        busy.set(o, (busy.get(o) || 0) + dt);
    }
    const seconds = (profile.endTime - profile.startTime) / 1e6;
    console.log(`\nmusic playing, nothing else to do, ${seconds.toFixed(1)} s through ${output}` +
        `${output === 'worklet' ? ` (frames the worklet lacked: ${lacked})` : ''}: ` +
        `main thread in JavaScript and wasm ${(ms / seconds).toFixed(1)} ms per second, ` +
        `in the browser's own code ${(native / seconds).toFixed(1)} ms per second\n  by task: ${top(busy, 5)}\n` +
        `  context at ${rate} Hz, base latency ${(1000 * (base || 0)).toFixed(1)} ms, output latency ${(1000 * (out || 0)).toFixed(1)} ms`);
}

function report(profile, seen) {
    const { byId, name, outer } = nodes(profile);
    let t = profile.startTime;
    const samples = profile.samples.map((id, i) => {
        t += profile.timeDeltas[i];
        return { id, t };
    });
    const idle = (id) => byId.get(id).callFrame.functionName === '(idle)';
    const stretches = [];
    let current = null;
    for (let i = 0; i < samples.length; i++) {
        const s = samples[i];
        const dt = i + 1 < samples.length ? samples[i + 1].t - s.t : 0;
        if (idle(s.id)) {
            if (current) stretches.push(current);
            current = null;
            continue;
        }
        if (!current) current = { start: s.t, ms: 0, self: new Map(), outer: new Map() };
        current.ms += dt / 1000;
        const own = name(byId.get(s.id));
        current.self.set(own, (current.self.get(own) || 0) + dt / 1000);
        const o = outer(s.id);
        current.outer.set(o, (current.outer.get(o) || 0) + dt / 1000);
    }
    if (current) stretches.push(current);
    console.log(`CPU ×${rate}; later resources ${seen.later}; first frame at ${seen.first.toFixed(0)} ms\n`);
    console.log('long tasks (PerformanceObserver), ms after the first frame: ' +
        (seen.tasks.map((k) => `${(k.start - seen.first).toFixed(0)}: ${k.ms.toFixed(0)} ms`).join(', ') || 'none'));
    console.log('\nstretches of work over 50 ms, in order (ms from the profile start):');
    for (const s of stretches.filter((x) => x.ms > 50)) {
        console.log(`\n${((s.start - profile.startTime) / 1000).toFixed(0)}: ${s.ms.toFixed(0)} ms\n  outermost: ${top(s.outer, 4)}\n  own time: ${top(s.self, 8)}`);
    }
}
