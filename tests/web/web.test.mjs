// Browser tests of the web toolchain: the static server sends what browsers need, the bare
// SDL2 page (bench/web/bare.cpp) starts in Debian's Chromium and draws its frame, and every
// library of the SDL prefix does its job there (libs.cpp). Run through tests/web/run.sh,
// which builds both pages and sets NT_CHROMIUM, NODE_PATH and WEB_BUILD_DIR.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { serve } from './serve.mjs';
import { decodePng } from './png.mjs';
import { launch } from './browser.mjs';

const WEB_BUILD_DIR = process.env.WEB_BUILD_DIR;
assert.ok(WEB_BUILD_DIR, 'WEB_BUILD_DIR is not set: run tests/web/run.sh');
const BARE = path.join(WEB_BUILD_DIR, 'bare');

// The colour bare.cpp clears to.
const CLEAR = [28, 32, 48];

const scratch = mkdtempSync(path.join(tmpdir(), 'nt-web-'));
let site;
let bare;
let context;

// A served folder of our own: a large compressible wasm-named file, a PNG, a file next to
// the root that must stay out of reach, and a page that paints two known colours.
const payload = Buffer.from('\0asm\x01\0\0\0' + 'tile '.repeat(20000), 'latin1');
function makeSite() {
    const root = path.join(scratch, 'site');
    mkdirSync(path.join(root, 'sub'), { recursive: true });
    writeFileSync(path.join(root, 'sub', 'game.wasm'), payload);
    writeFileSync(path.join(root, 'pic.png'), Buffer.from('89504e470d0a1a0a', 'hex'));
    writeFileSync(path.join(root, 'app.0123456789ab.js'), 'console.log("built");\n');
    writeFileSync(path.join(scratch, 'secret.txt'), 'outside the served folder\n');
    writeFileSync(path.join(root, 'index.html'), `<!doctype html><body style="margin:0">
<canvas id="c" width="64" height="32" style="display:block"></canvas><script>
const g = document.getElementById('c').getContext('2d');
g.fillStyle = 'rgb(200,40,10)'; g.fillRect(0, 0, 32, 32);
g.fillStyle = 'rgb(10,60,220)'; g.fillRect(32, 0, 32, 32);
document.title = 'painted';
</script></body>`);
    return root;
}

// A raw request, so paths reach the server exactly as written.
function get(url, rawPath, headers = {}) {
    const { hostname, port } = new URL(url);
    return new Promise((resolve, reject) => {
        const req = request({ hostname, port, path: rawPath, headers }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        });
        req.on('error', reject);
        req.end();
    });
}

// Share of the pixels within a few steps of the colour, per channel.
function shareOf(image, [r, g, b], x0 = 0, x1 = image.width) {
    let hits = 0, total = 0;
    for (let y = 0; y < image.height; y++) {
        for (let x = x0; x < x1; x++) {
            const i = (y * image.width + x) * 4;
            const px = image.rgba;
            total++;
            if (Math.abs(px[i] - r) <= 3 && Math.abs(px[i + 1] - g) <= 3 && Math.abs(px[i + 2] - b) <= 3) hits++;
        }
    }
    return hits / total;
}

before(async () => {
    assert.ok(existsSync(path.join(BARE, 'index.html')), `no bare page in ${BARE}: run bench/web/build-bare.sh`);
    site = await serve(makeSite());
    bare = await serve(BARE);
    context = await launch(path.join(scratch, 'profile'), { viewport: { width: 360, height: 640 } });
});

after(async () => {
    await context?.close();
    site?.server.close();
    bare?.server.close();
    rmSync(scratch, { recursive: true, force: true });
});

test('server sends wasm as application/wasm, gzipped only when asked, and nothing outside its folder', async () => {
    const plain = await get(site.url, '/sub/game.wasm');
    assert.equal(plain.status, 200);
    assert.equal(plain.headers['content-type'], 'application/wasm');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.ok(plain.body.equals(payload));

    const zipped = await get(site.url, '/sub/game.wasm', { 'Accept-Encoding': 'br, gzip;q=0.8' });
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.equal(Number(zipped.headers['content-length']), zipped.body.length);
    assert.ok(zipped.body.length < payload.length / 10);
    assert.ok(gunzipSync(zipped.body).equals(payload));

    const refused = await get(site.url, '/sub/game.wasm', { 'Accept-Encoding': 'gzip;q=0, identity' });
    assert.equal(refused.headers['content-encoding'], undefined);

    // PNG is compressed already: sent as it is even to a client that takes gzip.
    const png = await get(site.url, '/pic.png', { 'Accept-Encoding': 'gzip' });
    assert.equal(png.headers['content-type'], 'image/png');
    assert.equal(png.headers['content-encoding'], undefined);

    const index = await get(site.url, '/');
    assert.equal(index.status, 200);
    assert.match(index.headers['content-type'], /^text\/html/);

    for (const escape of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt', '/%2e%2e%5csecret.txt']) {
        const res = await get(site.url, escape);
        assert.ok(res.status === 403 || res.status === 404, `${escape} answered ${res.status}`);
        assert.ok(!res.body.toString().includes('outside the served folder'), `${escape} leaked the file`);
    }
    assert.equal((await get(site.url, '/missing.js')).status, 404);
});

test('server lets browsers keep files named by their content hash and revalidates the rest cheaply', async () => {
    const cases = [
        { file: '/app.0123456789ab.js', cacheControl: /immutable/ },
        { file: '/index.html', cacheControl: /^no-cache$/ },
        { file: '/pic.png', cacheControl: /^no-cache$/ },
    ];
    for (const { file, cacheControl } of cases) {
        for (const encoding of ['gzip', 'identity']) {
            const first = await get(site.url, file, { 'Accept-Encoding': encoding });
            assert.equal(first.status, 200, file);
            assert.match(first.headers['cache-control'], cacheControl, file);
            assert.ok(first.headers.etag, `${file} has no ETag`);
            const again = await get(site.url, file, { 'Accept-Encoding': encoding, 'If-None-Match': first.headers.etag });
            assert.equal(again.status, 304, `${file} (${encoding}) asked again`);
            assert.equal(again.body.length, 0);
        }
    }
    // A gzipped body and a plain one are different representations: neither validates the other.
    const wasmZipped = await get(site.url, '/sub/game.wasm', { 'Accept-Encoding': 'gzip' });
    const plainAgain = await get(site.url, '/sub/game.wasm', { 'If-None-Match': wasmZipped.headers.etag });
    assert.equal(plainAgain.status, 200);
    assert.ok(plainAgain.body.equals(payload));
});

test('screenshots decode to the colours a page painted', async () => {
    // Checks the harness itself, so that the bare page's check below cannot pass or fail
    // because of the screenshot or its decoding.
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => document.title === 'painted');
    const shot = decodePng(await page.locator('#c').screenshot());
    assert.equal(shot.width, 64);
    assert.equal(shot.height, 32);
    assert.ok(shareOf(shot, [200, 40, 10], 0, 32) > 0.99);
    assert.ok(shareOf(shot, [10, 60, 220], 32, 64) > 0.99);
    await page.close();
});

test('bare SDL2 page starts, opens audio, and fills its canvas with its clear colour', async (t) => {
    const page = await context.newPage();
    const errors = [];
    const lines = [];
    page.on('console', (msg) => {
        lines.push(msg.text());
        if (msg.type() === 'error') errors.push(`${msg.text()} (${msg.location().url})`);
    });
    // A program that dies on start never prints its first frame: stop waiting at its error.
    const crashed = new Promise((_, reject) => page.on('pageerror', (err) => reject(err)));
    page.on('pageerror', (err) => errors.push(String(err)));
    const wasmResponse = page.waitForResponse((res) => res.url().endsWith('.wasm'));
    await page.goto(bare.url);
    await Promise.race([
        page.waitForEvent('console', { predicate: (msg) => msg.text().startsWith('first-frame-ms') }),
        crashed,
    ]);

    const wasm = await wasmResponse;
    assert.equal(wasm.headers()['content-type'], 'application/wasm');
    assert.equal(wasm.headers()['content-encoding'], 'gzip');

    assert.ok(lines.some((l) => l.startsWith('renderer opengles2')), lines.join('\n'));
    assert.ok(lines.some((l) => /^audio \d+ Hz 2 channels, driver emscripten/.test(l)), lines.join('\n'));
    // The canvas follows the page: a resizable window fills the viewport.
    const frame = lines.find((l) => l.startsWith('first-frame-ms'));
    assert.match(frame, /output 360x640$/);
    t.diagnostic(frame);

    // Kept in the build folder for a person to look at.
    const png = await page.screenshot({ path: path.join(WEB_BUILD_DIR, 'bare-screenshot.png') });
    const shot = decodePng(png);
    assert.equal(shot.width, 360);
    assert.ok(shareOf(shot, CLEAR) > 0.99, `canvas is not the clear colour (share ${shareOf(shot, CLEAR)})`);
    assert.deepEqual(errors, []);
    await page.close();
});

test('every library of the SDL prefix works in the browser: PNG, WAV and Ogg, TrueType text', async (t) => {
    const libs = await serve(path.join(WEB_BUILD_DIR, 'libs'));
    const page = await context.newPage();
    const errors = [];
    page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
    const crashed = new Promise((_, reject) => page.on('pageerror', (err) => reject(err)));
    try {
        await page.goto(libs.url);
        const done = await Promise.race([
            page.waitForEvent('console', { predicate: (msg) => msg.text().startsWith('libs ok') || msg.type() === 'error' }),
            crashed,
        ]);
        assert.deepEqual(errors, []);
        const line = done.text();
        t.diagnostic(line);
        const m = /^libs ok png (\d+)x(\d+) wav-bytes (\d+) text (\d+)x(\d+) inked (\d+)$/.exec(line);
        assert.ok(m, line);
        const [, pngW, pngH, wavBytes, textW, textH, inked] = m.map(Number);
        assert.deepEqual([pngW, pngH], [7, 5]);
        // 0.1 s of mono sound converted to the mixer's 16-bit stereo: 4410 frames of 4 bytes;
        // an empty or unconverted chunk (8820 bytes) is not.
        assert.equal(wavBytes, 17640, `chunk of ${wavBytes} bytes`);
        // Nine glyphs at 32 px: wide and tall enough, and really drawn.
        assert.ok(textW > 100 && textH >= 30, `text ${textW}x${textH}`);
        assert.ok(inked > 200, `${inked} inked pixels`);
    } finally {
        await page.close();
        libs.server.close();
    }
});
