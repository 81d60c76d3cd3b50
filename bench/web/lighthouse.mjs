// Lighthouse's mobile audit of the browser build, for docs/performance.md: its default mobile
// settings (a Moto G Power's screen, simulated slow 4G, the CPU four times slower), served
// gzipped from localhost by tests/web/serve.mjs, a fresh profile each run. Prints the median
// performance, accessibility and best-practices scores, total blocking time, largest and
// first contentful paint, each run's figures and long tasks, and the audits short of full
// marks. Each run's report is kept as WEB_BUILD_DIR/lighthouse-N.json.
//   node bench/web/lighthouse.mjs [runs (3)]   (through bench/web/lighthouse.sh)

import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { ARGS, CHROMIUM } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';
import { siteFolder } from '../../tests/web/game.mjs';

// Lighthouse and chrome-launcher are ES modules installed in the web build folder, found
// through NODE_PATH, which only require() consults: resolve them, then import them.
const require = createRequire(import.meta.url);
const load = async (name) => import(pathToFileURL(require.resolve(name)).href);
const { default: lighthouse } = await load('lighthouse');
const chromeLauncher = await load('chrome-launcher');

const runs = Number(process.argv[2] || 3);
const CATEGORIES = ['performance', 'accessibility', 'best-practices'];
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const scratch = mkdtempSync(path.join(tmpdir(), 'nt-lighthouse-'));
const site = await serve(siteFolder());
const results = [];
try {
    for (let run = 1; run <= runs; run++) {
        const profile = path.join(scratch, `profile-${run}`);
        mkdirSync(profile);
        // As playwright starts it for the tests: without the sandbox, which a root user lacks.
        const chrome = await chromeLauncher.launch({
            chromePath: CHROMIUM, userDataDir: profile, chromeFlags: ['--headless=new', '--no-sandbox', ...ARGS],
        });
        try {
            const { lhr } = await lighthouse(site.url, {
                port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES,
            });
            writeFileSync(path.join(process.env.WEB_BUILD_DIR, `lighthouse-${run}.json`), JSON.stringify(lhr));
            const audit = (id) => lhr.audits[id];
            results.push({
                scores: Object.fromEntries(CATEGORIES.map((c) => [c, lhr.categories[c].score])),
                tbt: audit('total-blocking-time').numericValue,
                lcp: audit('largest-contentful-paint').numericValue,
                fcp: audit('first-contentful-paint').numericValue,
                si: audit('speed-index').numericValue,
                tti: audit('interactive').numericValue,
                longTasks: ((audit('long-tasks').details || {}).items || [])
                    .map((t) => ({ url: String(t.url).replace(site.url, ''), start: t.startTime, ms: t.duration })),
                short: CATEGORIES.flatMap((c) => lhr.categories[c].auditRefs
                    .filter((ref) => ref.weight > 0 && audit(ref.id).score !== null && audit(ref.id).score < 1)
                    .map((ref) => `${c}: ${ref.id} (${audit(ref.id).score})`)),
            });
        } finally {
            await chrome.kill();
        }
    }
} finally {
    site.server.close();
    rmSync(scratch, { recursive: true, force: true });
}

const s = (ms) => (ms / 1000).toFixed(2);
console.log(`# Lighthouse ${lighthouse.version || '12'} mobile, ${runs} runs, served gzipped\n`);
console.log('| run | performance | accessibility | best practices | TBT ms | LCP s | FCP s | SI s | TTI s |');
console.log('|---|---|---|---|---|---|---|---|---|');
results.forEach((r, i) => {
    console.log(`| ${i + 1} | ${r.scores.performance} | ${r.scores.accessibility} | ${r.scores['best-practices']} | ` +
        `${r.tbt.toFixed(0)} | ${s(r.lcp)} | ${s(r.fcp)} | ${s(r.si)} | ${s(r.tti)} |`);
});
const m = (pick) => median(results.map(pick));
console.log(`| **median** | **${m((r) => r.scores.performance)}** | **${m((r) => r.scores.accessibility)}** | ` +
    `**${m((r) => r.scores['best-practices'])}** | **${m((r) => r.tbt).toFixed(0)}** | **${s(m((r) => r.lcp))}** | ` +
    `**${s(m((r) => r.fcp))}** | ${s(m((r) => r.si))} | ${s(m((r) => r.tti))} |\n`);
results.forEach((r, i) => {
    const tasks = r.longTasks.map((t) => `${t.ms.toFixed(0)} ms at ${s(t.start)} s (${t.url || 'page'})`);
    console.log(`run ${i + 1} long tasks: ${tasks.join(', ') || 'none'}`);
});
const short = [...new Set(results.flatMap((r) => r.short))];
console.log(`\naudits short of full marks in some run: ${short.join('; ') || 'none'}`);
