// Debian's Chromium, headless, driven by playwright-core: the one way the browser tests and
// the browser benchmarks start a browser. Set up by tests/web/run.sh or bench/web/measure.sh
// (NT_CHROMIUM, NODE_PATH to the web build's npm modules).

import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

// playwright-core lives in the web build folder, found through NODE_PATH, which only
// require() consults.
const require = createRequire(import.meta.url);
export const { chromium } = require('playwright-core');

export const CHROMIUM = process.env.NT_CHROMIUM || '/usr/bin/chromium';

// Keeps a headless Chromium from reaching out to the network on its own, draws WebGL in
// software without a warning on every page (and composites in software by default), and holds
// audio back until a gesture as a phone does (a desktop Chromium would otherwise let a page
// play at once).
// With NT_CHROMIUM_GPU=swiftshader (for the benchmarks) Chromium composites on SwiftShader as
// on a GPU instead of in software: a WebGL frame is then handed to the compositor, as on a
// phone, rather than read back into memory for it on the page's thread.
const GPU = process.env.NT_CHROMIUM_GPU === 'swiftshader' ? ['--use-angle=swiftshader'] : ['--disable-gpu'];
export const ARGS = [...GPU, '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=document-user-activation-required'];

// A browser with its profile in `profile` (a folder kept between launches, as a player's
// browser keeps its storage), and playwright's context options in `options`.
export function launch(profile, options = {}) {
    return chromium.launchPersistentContext(profile, {
        executablePath: CHROMIUM,
        headless: true,
        ...options,
        args: [...ARGS, ...(options.args || [])],
    });
}

// The processes of the browser running on `profile`, from /proc: the browser itself (type
// "browser", found by its --user-data-dir) and everything it started, by the --type of their
// command line ("renderer", "gpu-process", "utility", "zygote"; the renderers of the
// browser's own user interface are "ui-renderer"). Chromium rewrites its children's command
// lines into one string, so arguments are found in the text, not by position.
export function browserProcesses(profile) {
    const all = [];
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const command = readFileSync(`/proc/${name}/cmdline`, 'utf8').split('\0').join(' ') + ' ';
            const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            all.push({ pid: Number(name), parent, command });
        } catch {
            // gone while we looked
        }
    }
    const root = all.find((p) => p.command.includes(`--user-data-dir=${profile} `) && !p.command.includes('--type='));
    if (!root) return [];
    const found = [{ pid: root.pid, type: 'browser' }];
    for (let i = 0; i < found.length; i++) {
        for (const child of all.filter((p) => p.parent === found[i].pid)) {
            const type = (/--type=(\S+)/.exec(child.command) || [])[1] || 'other';
            found.push({ pid: child.pid, type: type === 'renderer' && child.command.includes('--top-chrome-webui') ? 'ui-renderer' : type });
        }
    }
    return found;
}

// CPU seconds (user + system) used so far by the processes in `processes`.
export function cpuSeconds(processes) {
    let ticks = 0;
    for (const { pid } of processes) {
        try {
            const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
        } catch {
            // ended: its time is no longer counted, nor running up
        }
    }
    return ticks / 100;
}
