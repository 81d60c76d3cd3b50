// The game in Debian's Chromium as a player meets it: the page loads and draws, level 1 is
// solved by touch and stays solved, taps and drags do exactly one thing each and never move
// the page, the canvas follows the screen at its pixel density, the progress outlives reloads,
// browser restarts and a browser killed while saving, a browser without storage plays from
// memory and says so, the game starts with the network cut, sound starts with the first tap,
// a system that asks for reduced motion gets a win without its closing animation, a start
// with music off lays the whole bar out without a touch, and a shared result reaches the
// browser's share sheet where it has one, else the clipboard. Run through tests/web/run.sh after
// scripts/web.sh.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';
import { decodePng } from './png.mjs';
import { browserProcesses, launch } from './browser.mjs';
import {
    Finger, applyMove, awaitCloseButton, closeButtonOnScreen, hashedFile, canvasSize, cellPoint, closeFirstCard, firstSavedBoard, formatTiles, openGame, openGameUntouched, parseTiles,
    readPrefs, readStorage, rests, shortestSolution, solutionsOf, siteFolder, turned, untilInPage,
    untilSettled, waitForFirstFrame, waitForPrefs,
} from './game.mjs';

const SITE = siteFolder();
// A phone's screen in page pixels, upright.
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

const scratch = mkdtempSync(path.join(tmpdir(), 'nt-game-'));
let served;
let profiles = 0;

const newProfile = () => path.join(scratch, `profile-${++profiles}`);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

before(async () => {
    assert.ok(existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run bash scripts/web.sh --no-serve`);
    served = await serve(SITE);
});

after(() => {
    served?.server.close();
    rmSync(scratch, { recursive: true, force: true });
});

// One move on the canvas, then the storage must show exactly `expected`.
async function play(page, finger, move, expected) {
    const { width, height } = await canvasSize(page);
    const before = await rests(page);
    if (move.kind === 'tap') {
        await finger.tap(cellPoint(width, height, move.cell));
    } else {
        await finger.drag(cellPoint(width, height, move.from), cellPoint(width, height, move.to));
    }
    const text = formatTiles(expected);
    const prefs = await waitForPrefs(page, (p) => p.tiles === text, `${JSON.stringify(move)} giving ${text}`);
    await untilSettled(page, before);
    return prefs;
}

// True for a shade of green (the solved board's colour): green leads red and blue clearly.
function isGreen([r, g, b]) {
    return g > 20 && (g - Math.max(r, b)) * 5 >= g;
}

function pixel(image, x, y) {
    const i = (Math.round(y) * image.width + Math.round(x)) * 4;
    return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

test('the page loads, draws its first frame and logs no error', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    // Everything the page logs, the game's own warnings and errors among them.
    const logged = [];
    context.on('console', (msg) => logged.push(msg.text()));
    try {
        const { page, errors } = await openGame(context, served.url);
        await untilSettled(page);
        const shot = decodePng(await page.screenshot());
        assert.equal(shot.width, 390);
        // Not blank: many colours, and the board's tiles are there.
        const colours = new Set();
        for (let at = 0; at < shot.rgba.length; at += 4 * 97) {
            colours.add((shot.rgba[at] << 16) | (shot.rgba[at + 1] << 8) | shot.rgba[at + 2]);
        }
        assert.ok(colours.size > 50, `only ${colours.size} colours on the screen`);
        const centre = cellPoint(390, 844, 4);
        const background = pixel(shot, 2, 2);
        assert.notDeepEqual(pixel(shot, centre.x, centre.y), background, 'no tile in the middle of the board');
        // The data package holds only what the game loads, and of that only what the first
        // frame needs: the pictures it does not draw (the how-to-play card's among them) come
        // after it in one bundle, with their sizes in the package, then the solutions, then the
        // sounds in another bundle.
        const names = readFileSync(path.join(SITE, readdirSync(SITE).find((f) => /^ninetiles\..*\.js$/.test(f))), 'utf8')
            .match(/"filename":\s*"[^"]+"/g).map((m) => m.replace(/.*"([^"]+)"$/, '$1'));
        for (const name of names) {
            assert.match(name, /^\/res\/(art\/[a-z0-9_]+\.png|art\/later\.sizes|fonts\/DejaVuSans\.ttf)$/, name);
            assert.ok(!/icon|contact|\.txt|copyright|trace_|help_/.test(name), `${name} is shipped but never loaded, or not by the first frame`);
        }
        const bundled = (name) => {
            const bundle = readFileSync(hashedFile(SITE, name, 'bin'));
            return JSON.parse(bundle.subarray(4, 4 + bundle.readUInt32LE(0)).toString()).map(([file]) => file);
        };
        assert.deepEqual(bundled('pictures'), ['art/cell_ring.png', 'art/check.png', 'art/cursor.png', 'art/cursor_carry.png',
            'art/fullscreen_off.png', 'art/fullscreen_on.png', 'art/help_hint.png', 'art/help_rules.png',
            'art/help_swap.png', 'art/help_turn.png', 'art/lock.png', 'art/palette_off.png', 'art/palette_on.png',
            'art/trace_apart.png', 'art/trace_bridge_0.png', 'art/trace_bridge_1.png', 'art/trace_crossing.png',
            'art/trace_fork.png', 'art/trace_joined.png', 'art/trace_origin.png', 'art/trace_pass_0.png',
            'art/trace_pass_1.png', 'art/trace_turn.png']);
        assert.deepEqual(bundled('later'), ['sound/click.wav', 'sound/drag.wav', 'sound/drop.wav', 'sound/music1.ogg',
            'sound/music2.ogg', 'sound/music3.ogg', 'sound/rotate.wav', 'sound/win.wav']);
        // It arrives after the first frame (the music it holds plays in the audio test below).
        await page.waitForFunction(() => window.Module.ntLaterResources !== 'loading', null, { timeout: 20000 });
        assert.equal(await page.evaluate(() => window.Module.ntLaterResources), 'loaded');
        // The hint and the par waited for the solutions, which came after the first frame,
        // instead of giving up on them.
        await untilSettled(page);
        assert.deepEqual(logged.filter((line) => /Hints are off|Solutions/.test(line)), []);
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('a browser without WebAssembly or WebGL is told so instead of a blank page', { timeout: 60000 }, async () => {
    const cases = [
        { missing: 'WebAssembly', options: {}, hide: () => { delete window.WebAssembly; }, message: /needs WebAssembly/ },
        { missing: 'WebGL', options: { args: ['--disable-3d-apis'] }, hide: null, message: /needs WebGL/ },
    ];
    for (const { missing, options, hide, message } of cases) {
        const context = await launch(newProfile(), { ...PHONE, ...options });
        try {
            if (hide) await context.addInitScript(hide);
            const page = context.pages()[0];
            const errors = [];
            page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
            await page.goto(served.url);
            await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('message').textContent),
                message.source, { timeout: 10000 });
            const shown = await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display);
            assert.equal(shown, 'flex', `the message about ${missing} is hidden`);
            assert.deepEqual(errors, [], missing);
        } finally {
            await context.close();
        }
    }
});

// Width and height from a PNG's header.
function pngSize(file) {
    const bytes = readFileSync(file);
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the site is installable and its service worker holds every file the page loads', () => {
    const manifest = JSON.parse(readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Nine Tiles');
    assert.ok(manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    // The game lays out upright and sideways: the installed app turns with the device.
    assert.equal(manifest.orientation, 'any');
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(manifest.start_url, './');
    for (const icon of manifest.icons) {
        assert.equal(pngSize(path.join(SITE, icon.src)), icon.sizes, icon.src);
    }
    for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
        assert.ok(manifest.icons.some((i) => i.sizes === sizes && i.purpose === purpose), `no ${purpose} icon of ${sizes}`);
    }
    const page = readFileSync(path.join(SITE, 'index.html'), 'utf8');
    assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);

    const worker = readFileSync(path.join(SITE, 'sw.js'), 'utf8');
    const cached = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(worker)[1]);
    const build = /const BUILD = '([0-9a-f]+)';/.exec(worker)[1];
    assert.equal(readFileSync(path.join(SITE, 'build.txt'), 'utf8').trim(), build);
    // Every file of the site is cached but the worker itself, the build's name and the
    // licences (pages of their own, never loaded by the game's page).
    const files = [];
    const walk = (folder) => {
        for (const entry of readdirSync(path.join(SITE, folder), { withFileTypes: true })) {
            const name = folder ? `${folder}/${entry.name}` : entry.name;
            if (entry.isDirectory()) walk(name);
            else files.push(name);
        }
    };
    walk('');
    const expected = files.filter((f) => !['sw.js', 'build.txt', 'index.html'].includes(f) && !f.startsWith('licences/'));
    assert.deepEqual([...cached].sort(), ['./', ...expected].sort());
    for (const file of cached) assert.ok(existsSync(path.join(SITE, file)), `${file} is cached but not in the site`);
});

test('the page can be zoomed and read by a screen reader; the canvas alone keeps pinch and scroll', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const seen = await page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const said = document.getElementById('said');
            const described = document.getElementById(canvas.getAttribute('aria-describedby') || '');
            return {
                viewport: document.querySelector('meta[name="viewport"]').content,
                role: canvas.getAttribute('role'),
                name: canvas.getAttribute('aria-label'),
                description: described ? described.textContent.trim() : '',
                focusable: canvas.tabIndex >= 0,
                canvasTouch: getComputedStyle(canvas).touchAction,
                pageTouch: getComputedStyle(document.body).touchAction,
                live: said ? said.getAttribute('aria-live') : null,
                hidden: said ? said.getBoundingClientRect().width <= 1 : false,
            };
        });
        assert.doesNotMatch(seen.viewport, /maximum-scale|user-scalable/);
        assert.equal(seen.role, 'application');
        assert.match(seen.name, /Nine Tiles/);
        assert.match(seen.description, /tap|turn/i);
        assert.ok(seen.focusable, 'the keyboard cannot reach the canvas');
        assert.equal(seen.canvasTouch, 'none');
        assert.notEqual(seen.pageTouch, 'none');
        assert.equal(seen.live, 'polite');
        assert.ok(seen.hidden, 'the live region is drawn over the game');
        // The game's words for a screen reader land in the live region, each new text once.
        for (const words of ['level 1', 'the cat must be joined to the penguin']) {
            await page.evaluate((w) => window.Module.ntSay(w), words);
            assert.equal(await page.evaluate(() => document.getElementById('said').textContent), words);
        }
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('level 1 is solved by touch, locks, and stays solved after a reload', { timeout: 120000 }, async (t) => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        let board = await firstSavedBoard(page, finger);
        assert.equal((await readPrefs(page)).currentLevel ?? 0, 0, 'a fresh game starts on level 1');
        const { solution, moves } = shortestSolution(board, solutionsOf(SITE, 1));
        t.diagnostic(`${moves.length} moves to ${formatTiles(solution)}`);
        let prefs = null;
        for (const move of moves) {
            board = applyMove(board, move);
            prefs = await play(page, finger, move, board);
            if (prefs.lastUnlockedLevel === 1) break;  // a board on the way was a solution too
        }
        prefs = await waitForPrefs(page, (p) => p.lastUnlockedLevel === 1, 'level 2 unlocked');
        await untilSettled(page);

        // Locked: a tap turns nothing, and the board shows in the level's green.
        const { width, height } = await canvasSize(page);
        const locked = prefs.tiles;
        const beforeTap = await rests(page);
        await finger.tap(cellPoint(width, height, board.findIndex((tile) => tile.type === 0)));
        await untilSettled(page, beforeTap);
        assert.equal((await readPrefs(page)).tiles, locked, 'a tap turned a tile of the solved board');
        const shot = decodePng(await page.screenshot({ path: path.join(scratch, 'solved.png') }));
        for (let cell = 0; cell < 9; cell++) {
            const { x, y, pitch } = cellPoint(width, height, cell);
            for (const [dx, dy] of [[0, 0], [-0.3, -0.3], [0.3, 0.3], [-0.3, 0.3], [0.3, -0.3]]) {
                const p = pixel(shot, x + dx * pitch, y + dy * pitch);
                assert.ok(isGreen(p), `cell ${cell} at ${dx},${dy} is ${p}`);
            }
        }

        await page.reload();
        await waitForFirstFrame(page);
        const again = await readPrefs(page);
        assert.equal(again.lastUnlockedLevel, 1);
        assert.equal(again.tiles, locked);
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

// The frames the game's loop runs from now until it next rests: counted by the page, frame by
// frame, so the figure does not depend on how fast the machine is.
async function countFramesUntilRest(page) {
    await page.evaluate(() => {
        const after = window.Module.ntRests || 0;
        window.ntFramesToRest = { frames: 0, done: false };
        const count = () => {
            if (window.Module.ntRunning) window.ntFramesToRest.frames++;
            if ((window.Module.ntRests || 0) > after && !window.Module.ntRunning) window.ntFramesToRest.done = true;
            else requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
    });
    return async () => {
        await page.waitForFunction(() => window.ntFramesToRest.done, null, { timeout: 20000, polling: 20 });
        return page.evaluate(() => window.ntFramesToRest.frames);
    };
}

test('with the system asking for reduced motion the winning move closes the board at once', { timeout: 120000 }, async (t) => {
    // The frames from lifting the finger on the winning swap or tap until the game rests: the
    // board's closing takes half a second, and a frame advances it by a tenth at most.
    const framesOfTheWin = async (reducedMotion) => {
        const context = await launch(newProfile(), { ...PHONE, reducedMotion });
        try {
            const { page, errors } = await openGame(context, served.url);
            assert.equal(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), reducedMotion === 'reduce');
            const finger = await Finger.on(page);
            let board = await firstSavedBoard(page, finger);
            const { moves } = shortestSolution(board, solutionsOf(SITE, 1));
            for (const move of moves.slice(0, -1)) {
                board = applyMove(board, move);
                const prefs = await play(page, finger, move, board);
                if (prefs.lastUnlockedLevel === 1) return null;  // a board on the way was a solution
            }
            const last = moves[moves.length - 1];
            const { width, height } = await canvasSize(page);
            // The game runs frame after frame while a finger is down; the few frames between
            // the count's start and the lift are the same either way.
            if (last.kind === 'drag') await finger.hold(cellPoint(width, height, last.from), cellPoint(width, height, last.to));
            const frames = await countFramesUntilRest(page);
            if (last.kind === 'drag') await finger.lift();
            else await finger.tap(cellPoint(width, height, last.cell));
            const counted = await frames();
            await waitForPrefs(page, (p) => p.lastUnlockedLevel === 1, 'level 2 unlocked');
            assert.equal((await readPrefs(page)).reduceMotion, undefined, 'the system\'s choice was stored');
            assert.deepEqual(errors, []);
            return counted;
        } finally {
            await context.close();
        }
    };
    const reduced = await framesOfTheWin('reduce');
    const full = await framesOfTheWin('no-preference');
    t.diagnostic(`frames from the winning move to rest: ${reduced} reduced, ${full} in full motion`);
    if (reduced === null || full === null) return t.skip('a board on the way was a solution');
    assert.ok(full >= 5, `the board closed in ${full} frames in full motion`);
    assert.ok(reduced <= full - 4, `the board took ${reduced} frames to close with reduced motion, ${full} without`);
});

test('a tap turns one tile one quarter, a drag swaps two, Escape does nothing, the page never moves', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        let board = await firstSavedBoard(page, finger);
        await untilSettled(page);
        const before = (await readPrefs(page)).boardChanges;

        // Escape quits the desktop game; a page has nothing to quit to and keeps playing.
        const beforeEscape = await rests(page);
        await page.keyboard.press('Escape');
        await untilSettled(page, beforeEscape);

        const turn = board.findIndex((tile) => tile.type === 0);
        const tapped = applyMove(board, { kind: 'tap', cell: turn });
        assert.deepEqual(tapped[turn], turned(board[turn]));
        let prefs = await play(page, finger, { kind: 'tap', cell: turn }, tapped);
        assert.equal(prefs.boardChanges, before + 1, 'one tap, one change');
        board = tapped;

        const other = board.findIndex((tile) => tile.type !== board[turn].type);
        const swapped = applyMove(board, { kind: 'drag', from: turn, to: other });
        prefs = await play(page, finger, { kind: 'drag', from: turn, to: other }, swapped);
        assert.equal(prefs.boardChanges, before + 2, 'one drag, one change');

        // Drags across the page and the wheel move nothing; a long press opens no menu.
        const beforeDrags = await rests(page);
        await finger.drag({ x: 195, y: 800 }, { x: 195, y: 100 });
        await finger.drag({ x: 20, y: 300 }, { x: 380, y: 300 });
        await page.mouse.wheel(0, 600);
        await untilSettled(page, beforeDrags);
        const view = await page.evaluate(() => ({
            scrollX: window.scrollX, scrollY: window.scrollY,
            top: document.scrollingElement.scrollTop,
            scale: window.visualViewport.scale, offset: window.visualViewport.offsetTop,
            menu: (() => {
                const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
                document.getElementById('canvas').dispatchEvent(e);
                return e.defaultPrevented;
            })(),
        }));
        assert.deepEqual(view, { scrollX: 0, scrollY: 0, top: 0, scale: 1, offset: 0, menu: true });
        assert.equal((await readPrefs(page)).boardChanges, before + 2, 'a drag off the board changed it');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('the canvas fills the screen upright and sideways, at the device pixel ratio, and stays sharp', { timeout: 60000 }, async (t) => {
    const context = await launch(newProfile(), { ...PHONE, deviceScaleFactor: 3 });
    try {
        const { page, errors } = await openGame(context, served.url);
        await closeFirstCard(page, await Finger.on(page));
        await untilSettled(page);
        const sizes = () => page.evaluate(() => {
            const c = document.getElementById('canvas');
            return { css: [c.clientWidth, c.clientHeight], store: [c.width, c.height], view: [innerWidth, innerHeight] };
        });
        assert.deepEqual(await sizes(), { css: [390, 844], store: [1170, 2532], view: [390, 844] });

        // A tile's left edge: where the colour changes fastest along a row across it, the
        // change is over within two device pixels, as drawn at full density (a canvas drawn
        // at one pixel per page pixel and stretched three times ramps over three or more).
        const shot = decodePng(await page.screenshot());
        const { x, y, pitch } = cellPoint(390, 844, 3);
        const row = [];
        for (let px = Math.round((x - 0.65 * pitch) * 3); px <= Math.round((x - 0.3 * pitch) * 3); px++) {
            row.push(pixel(shot, px, (y - 0.25 * pitch) * 3));
        }
        const steps = row.slice(1).map((p, i) => p.reduce((sum, c, k) => sum + Math.abs(c - row[i][k]), 0));
        const steepest = Math.max(...steps);
        const at = steps.indexOf(steepest);
        let first = at;
        let last = at;
        while (first > 0 && steps[first - 1] > steepest / 4) first--;
        while (last < steps.length - 1 && steps[last + 1] > steepest / 4) last++;
        const ramp = last - first + 1;
        t.diagnostic(`tile edge: ${ramp} device pixels of change (steepest step ${steepest})`);
        assert.ok(steepest > 60, `no edge found (steepest step ${steepest})`);
        assert.ok(ramp <= 2, `the tile's edge ramps over ${ramp} device pixels`);

        const beforeTurn = await rests(page);
        await page.setViewportSize({ width: 844, height: 390 });
        await page.waitForFunction(() => document.getElementById('canvas').width === 2532);
        assert.deepEqual(await sizes(), { css: [844, 390], store: [2532, 1170], view: [844, 390] });
        await untilSettled(page, beforeTurn);
        // Sideways the board moves to the left half: its middle tile is drawn there.
        const wide = decodePng(await page.screenshot());
        const middle = cellPoint(844, 390, 4);
        assert.notDeepEqual(pixel(wide, middle.x * 3, middle.y * 3), pixel(wide, 2, 2), 'no board on the left sideways');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

// The notice that progress is not being kept shows its heading in engine/ui/Theme.h's
// Heading near the top of the screen; these are the screenshot's pixels of that colour
// in the top eighth.
function noticePixels(shot) {
    const heading = [255, 214, 102];
    let count = 0;
    for (let y = 0; y < shot.height / 8; y++) {
        for (let x = 0; x < shot.width; x++) {
            const p = pixel(shot, x, y);
            if (p.every((v, i) => Math.abs(v - heading[i]) < 24)) count++;
        }
    }
    return count;
}

// Takes screenshots until `accept(shot)` holds, or throws after `timeoutMs`.
async function untilOnScreen(page, accept, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    while (!accept(decodePng(await page.screenshot()))) {
        if (Date.now() > end) throw new Error(`never ${what}`);
        await pause(100);
    }
}

// The preferences the game keeps in its data folder for this visit, read from the page's own
// file system (where there is no browser storage, that is all there is).
function prefsInMemory(page) {
    return page.evaluate(() => {
        try {
            return JSON.parse(FS.readFile('/save/preferences.json', { encoding: 'utf8' }));
        } catch (e) {
            return null;
        }
    });
}

// Reads those preferences until `accept(prefs)` holds, or throws after `timeoutMs`.
async function untilInMemory(page, accept, what, timeoutMs = 5000) {
    const end = Date.now() + timeoutMs;
    for (let prefs = await prefsInMemory(page); !(prefs && accept(prefs)); prefs = await prefsInMemory(page)) {
        if (Date.now() > end) throw new Error(`never ${what}`);
        await pause(50);
    }
}

test('where the browser keeps no storage the game plays from memory and tells the player', { timeout: 120000 }, async () => {
    const cases = [
        { name: 'IndexedDB missing', hide: () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); } },
        { name: 'IndexedDB blocked', hide: () => {
            IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
        } },
    ];
    for (const { name, hide } of cases) {
        const context = await launch(newProfile(), PHONE);
        try {
            await context.addInitScript(hide);
            const { page, errors } = await openGame(context, served.url);
            await untilOnScreen(page, (shot) => noticePixels(shot) > 50, `the notice (${name})`);
            // It goes by itself; the how-to-play card of a first start is under it.
            await untilOnScreen(page, (shot) => noticePixels(shot) === 0, `the notice gone (${name})`);
            const finger = await Finger.on(page);
            const close = await awaitCloseButton(page);
            assert.ok(close, `no how-to-play card (${name})`);
            await finger.tap(close);
            await untilInMemory(page, (p) => p.helpSeen === 1, `the card's closing kept (${name})`);
            // The game plays on, keeping each move for the visit.
            const { width, height } = await canvasSize(page);
            let tiles;
            // A crossing or a bridge does not turn: then the next cell is tried.
            for (const cell of [4, 0, 1, 2, 3, 5, 6, 7, 8]) {
                const before = await rests(page);
                await finger.tap(cellPoint(width, height, cell));
                await untilSettled(page, before);
                tiles = (await prefsInMemory(page))?.tiles;
                if (tiles) break;
            }
            assert.ok(tiles, `no move kept (${name})`);
            parseTiles(tiles);
            assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display), 'none');
            assert.deepEqual(errors, [], name);
        } finally {
            await context.close();
        }
    }
});

test('storage that fills up during the game is told at once, and the game plays on', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        const board = await firstSavedBoard(page, finger);
        await untilOnScreen(page, (shot) => noticePixels(shot) === 0, 'a screen without the notice');
        // From now on the browser refuses every write as a full storage does.
        await page.evaluate(() => {
            IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
        });
        const turn = board.findIndex((tile) => tile.type === 0);
        const { width, height } = await canvasSize(page);
        await finger.tap(cellPoint(width, height, turn));
        await untilOnScreen(page, (shot) => noticePixels(shot) > 50, 'the notice');
        // The move is kept for the visit all the same.
        const moved = formatTiles(applyMove(board, { kind: 'tap', cell: turn }));
        await untilInMemory(page, (p) => p.tiles === moved, 'the move in memory');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('the progress survives closing and starting the browser again', { timeout: 60000 }, async () => {
    const profile = newProfile();
    let board;
    let context = await launch(profile, PHONE);
    try {
        const { page } = await openGame(context, served.url);
        board = await firstSavedBoard(page, await Finger.on(page));
    } finally {
        await context.close();
    }
    context = await launch(profile, PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        assert.equal((await readPrefs(page)).tiles, formatTiles(board));
        // The game plays on from that board, not from a new one.
        const turn = board.findIndex((tile) => tile.type === 0);
        await play(page, await Finger.on(page), { kind: 'tap', cell: turn }, applyMove(board, { kind: 'tap', cell: turn }));
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('a second page of the game in the same browser waits for the first to close', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page: first } = await openGame(context, served.url);
        const second = await context.newPage();
        const errors = [];
        second.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
        await second.goto(served.url);
        await second.waitForFunction(() => /already open/.test(document.getElementById('message').textContent),
            null, { timeout: 10000 });
        assert.equal(await second.evaluate(() => typeof window.Module.calledRun), 'undefined', 'the second page ran the game');
        await first.close();
        // The browser lets the closed page's lock go a moment after the page is gone.
        await untilInPage(second, async () => {
            const { held } = await navigator.locks.query();
            return !held.some((lock) => lock.name === 'ninetiles');
        }, 'the first page\'s lock let go');
        await second.reload();
        await waitForFirstFrame(second);
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('a browser killed while the progress is being saved keeps the last state or the one before, whole', { timeout: 120000 }, async (t) => {
    const profile = newProfile();
    const outcomes = { before: 0, after: 0 };
    let board = null;
    // A tap is saved when its turn has finished, about a quarter of a second after it: the
    // kills come before, around and after that moment.
    for (const delayMs of [0, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300, 500]) {
        const context = await launch(profile, PHONE);
        const { page } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        if (board === null) {
            board = await firstSavedBoard(page, finger);
            await untilSettled(page);
        }
        const saved = await waitForPrefs(page, (p) => p.tiles === formatTiles(board), 'the board of the last round');
        const turn = board.findIndex((tile) => tile.type === 0);
        const next = applyMove(board, { kind: 'tap', cell: turn });
        const { width, height } = await canvasSize(page);
        await finger.tap(cellPoint(width, height, turn));
        await pause(delayMs);
        const [browser] = browserProcesses(profile);
        assert.ok(browser, 'no browser process');
        process.kill(browser.pid, 'SIGKILL');
        await context.close().catch(() => {});

        const reopened = await launch(profile, PHONE);
        try {
            const { page: again } = await openGame(reopened, served.url);
            const { prefs } = await readStorage(again);
            const parsed = JSON.parse(prefs);  // a damaged file would not parse
            const tiles = parseTiles(parsed.tiles);
            if (formatTiles(tiles) === formatTiles(board)) {
                outcomes.before++;
                assert.equal(parsed.boardChanges, saved.boardChanges, 'old board with a new count');
            } else {
                assert.equal(formatTiles(tiles), formatTiles(next), `killed ${delayMs} ms after a tap`);
                assert.equal(parsed.boardChanges, saved.boardChanges + 1, 'new board with an old count');
                outcomes.after++;
                board = next;
            }
        } finally {
            await reopened.close();
        }
    }
    t.diagnostic(`kept the state before the tap ${outcomes.before} times, after it ${outcomes.after} times`);
});

test('after one visit the game starts with the network cut', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        // The service worker has the whole build once it controls the page.
        await untilInPage(page, async () => {
            const registration = await navigator.serviceWorker.ready;
            return registration.active !== null && navigator.serviceWorker.controller !== null;
        }, 'a service worker in charge');
        await context.setOffline(true);
        const responses = [];
        // Every response from the network (a worker's blob: script never touches it).
        page.on('response', (res) => { if (/^https?:/.test(res.url())) responses.push(res); });
        await page.reload();
        await waitForFirstFrame(page);
        // The music, fetched after the first frame, comes from the worker too.
        await page.waitForFunction(() => window.Module.ntLaterResources !== 'loading', null, { timeout: 20000 });
        assert.equal(await page.evaluate(() => window.Module.ntLaterResources), 'loaded');
        assert.ok(responses.some((res) => /\/later\.[0-9a-f]{12}\.bin$/.test(res.url())), 'the music was not asked for');
        assert.ok(responses.length >= 6, `only ${responses.length} files loaded`);
        for (const res of responses) {
            assert.ok(res.fromServiceWorker(), `${res.url()} did not come from the service worker`);
        }
        await untilSettled(page);
        // The sound's worklet needs nothing from the network either: the music sounds through it.
        await (await Finger.on(page)).tap({ x: 195, y: 60 });
        await page.waitForFunction(() => window.Module.ntAudioOutput === 'worklet' && window.Module.ntWorklet?.loud > 0,
            null, { timeout: 10000, polling: 50 });
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('a new build replaces the cached one, and a page open meanwhile keeps its own build', { timeout: 90000 }, async () => {
    // The site as a host would have it, then the next build put in its place: another build
    // name in the service worker and a page that says which build it is.
    const folder = path.join(scratch, 'host');
    cpSync(SITE, folder, { recursive: true });
    const host = await serve(folder);
    const marker = () => document.querySelector('meta[name="nt-test-build"]')?.content ?? 'first';
    const cacheNames = () => caches.keys().then((names) => names.filter((n) => n.startsWith('ninetiles-')).sort());
    const controlled = async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active !== null && navigator.serviceWorker.controller !== null;
    };
    const context = await launch(newProfile(), PHONE);
    try {
        const first = await openGame(context, host.url);
        await untilInPage(first.page, controlled, 'a service worker in charge');
        const [firstCache] = await first.page.evaluate(cacheNames);
        assert.match(firstCache, /^ninetiles-/);
        await first.page.close();

        const sw = readFileSync(path.join(folder, 'sw.js'), 'utf8');
        writeFileSync(path.join(folder, 'sw.js'), sw.replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-next'"));
        const index = readFileSync(path.join(folder, 'index.html'), 'utf8');
        writeFileSync(path.join(folder, 'index.html'), index.replace('<head>', '<head><meta name="nt-test-build" content="next">'));

        // Opened while the first build's worker is in charge: the whole page is the first
        // build's, and the next build waits, cached beside it.
        const during = await openGame(context, host.url, { page: await context.newPage() });
        assert.equal(await during.page.evaluate(marker), 'first');
        await untilInPage(during.page, async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return Boolean(registration && registration.waiting);
        }, 'the next build installed');
        assert.deepEqual(await during.page.evaluate(cacheNames), [firstCache, `${firstCache}-next`].sort());
        assert.deepEqual(during.errors, []);
        await during.page.close();

        // Once no page of the first build is left, the next one takes over (the browser
        // activates it a moment after the last page has gone) and its cache alone stays.
        let after = null;
        for (let attempt = 0; attempt < 20; attempt++) {
            after = await openGame(context, host.url, { page: await context.newPage() });
            assert.deepEqual(after.errors, []);
            if ((await after.page.evaluate(marker)) === 'next') break;
            await after.page.close();
            after = null;
            await pause(500);
        }
        assert.ok(after !== null, 'the next build never took over');
        await untilInPage(after.page, async (name) => {
            const names = (await caches.keys()).filter((n) => n.startsWith('ninetiles-'));
            return names.length === 1 && names[0] === name;
        }, 'the first build\'s cache deleted', `${firstCache}-next`);
        await untilSettled(after.page);
        assert.deepEqual(after.errors, []);
    } finally {
        await context.close();
        host.server.close();
    }
});

// Where the page offers an AudioWorklet the sound plays through the game's own worklet, which
// counts the frames it played and those that were not silent; where it does not, or where the
// worklet's script cannot load, through SDL's output on the page's thread. Either way the audio
// starts with the first tap and the music holds while the page is hidden.
for (const { browser, output } of [
    { browser: 'with AudioWorklet', output: 'worklet' },
    { browser: 'without AudioWorklet', output: 'script-processor' },
    { browser: 'whose worklet script does not load', output: 'script-processor' },
]) {
    test(`the audio starts with the first tap, and the music holds while the page is hidden (${browser})`, { timeout: 60000 }, async () => {
        const context = await launch(newProfile(), PHONE);
        // The test keeps a hand on the page's AudioContext and listens to what it plays; and it
        // can make the page believe it was hidden, as a switch to another tab does.
        await context.addInitScript((browser) => {
            if (browser === 'without AudioWorklet') {
                delete window.AudioWorkletNode;
                delete BaseAudioContext.prototype.audioWorklet;
            } else if (browser === 'whose worklet script does not load') {
                AudioWorklet.prototype.addModule = () => Promise.reject(new Error('blocked by the test'));
            }
            const Original = window.AudioContext;
            const connect = AudioNode.prototype.connect;
            window.ntAudio = { contexts: [], analyser: null };
            window.AudioContext = class extends Original {
                constructor(...args) {
                    super(...args);
                    window.ntAudio.contexts.push(this);
                }
            };
            AudioNode.prototype.connect = function (target, ...rest) {
                if (target instanceof AudioDestinationNode && !window.ntAudio.analyser) {
                    window.ntAudio.analyser = target.context.createAnalyser();
                    connect.call(this, window.ntAudio.analyser);
                }
                return connect.call(this, target, ...rest);
            };
            window.ntAudio.loudness = () => {
                // Nothing plays to the speakers yet (the worklet connects once its script loaded).
                if (!window.ntAudio.analyser) return -1;
                const samples = new Float32Array(window.ntAudio.analyser.fftSize);
                window.ntAudio.analyser.getFloatTimeDomainData(samples);
                return Math.max(...samples.map(Math.abs));
            };
            window.ntAudio.setHidden = (hidden) => {
                Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
                Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
                document.dispatchEvent(new Event('visibilitychange'));
            };
        }, browser);
        try {
            const { page, errors, observer } = await openGameUntouched(context, served.url);
            const { look, until } = { look: (e) => observer.look(e), until: (...a) => observer.until(...a) };
            // No audio context before a gesture, which a page needs to sound at all; the music,
            // sent after the first frame, is in by then.
            await until("window.Module.ntLaterResources === 'loaded'", 'the music downloaded');
            await untilSettled(page);
            assert.equal(await look('window.ntAudio.contexts.length'), 0, 'an audio context before any gesture');

            await (await Finger.on(page)).tap({ x: 195, y: 60 });
            await until('window.ntAudio.contexts.length > 0', 'an audio context after a tap', 5000);
            await until("window.ntAudio.contexts[0].state === 'running'", 'running after a tap', 5000);
            const loud = 'window.ntAudio.loudness() > 0.001';
            const quiet = 'window.ntAudio.loudness() === 0';
            await until(loud, 'playing the music');
            assert.equal(await look('window.Module.ntAudioOutput'), output);
            if (output === 'worklet') {
                // The worklet itself played what was heard.
                const heard = await look('window.Module.ntWorklet.loud');
                await until(`window.Module.ntWorklet.loud > ${heard} + 4410`, 'the worklet playing the music', 3000);
            } else if (browser === 'without AudioWorklet') {
                assert.equal(await look('window.Module.ntWorklet'), undefined, 'a worklet made without AudioWorklet');
            }
            await look('window.ntAudio.setHidden(true)');
            await until(quiet, 'quiet while hidden', 3000);
            await pause(500);
            assert.ok(await look(quiet), 'the music came back while the page was hidden');
            await look('window.ntAudio.setHidden(false)');
            await until(loud, 'playing the music again when shown', 3000);
            assert.deepEqual(errors, []);
        } finally {
            await context.close();
        }
    });
}

// The centres of the buttons along the bottom bar of a screenshot, in page pixels: runs of
// columns where, in a band above the lowest lit row, a pixel stands clearly above the plain
// background (a dimmed button too).
function barButtons(shot, scale) {
    const lit = (x, y) => {
        const i = (y * shot.width + x) * 4;
        return shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 230;
    };
    let bottom = shot.height - 1;
    while (bottom > 0 && ![...Array(shot.width).keys()].some((x) => lit(x, bottom))) bottom--;
    const top = Math.max(0, bottom - Math.round(0.04 * shot.height));
    const gap = 8 * scale;
    const centres = [];
    let first = -1, last = -1;
    for (let x = 0; x <= shot.width; x++) {
        let on = false;
        for (let y = top; x < shot.width && y <= bottom && !on; y++) on = lit(x, y);
        if (on && first >= 0 && x - last > gap) { centres.push((first + last) / 2 / scale); first = -1; }
        if (on) { if (first < 0) first = x; last = x; }
    }
    if (first >= 0) centres.push((first + last) / 2 / scale);
    return centres;
}

test('with music off, the start lays out the whole bar: the bulb takes its own slot once offered, untouched', { timeout: 90000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        await firstSavedBoard(page, finger);
        await page.keyboard.press('m');
        await waitForPrefs(page, (p) => Number(p.musicOn) === 0, 'the music off');
        await page.reload();
        await waitForFirstFrame(page);
        const scale = (await page.evaluate(() => window.devicePixelRatio)) || 1;
        // Undo (dimmed), redo (dimmed), restart | bulb, ?, music, sound, gear: the bulb shows once
        // its advertisement has loaded, in a frame after which the quiet page runs no other.
        let buttons = [];
        const end = Date.now() + 20000;
        while ((buttons = barButtons(decodePng(await page.screenshot()), scale)).length !== 8) {
            if (Date.now() > end) assert.fail(`the bar shows ${buttons.length} buttons untouched: ${buttons}`);
            await pause(100);
        }
        await untilSettled(page);
        const untouched = barButtons(decodePng(await page.screenshot()), scale);
        // A touch on the bare background lays nothing out anew.
        const before = await rests(page);
        await finger.tap({ x: 3, y: 3 });
        await untilSettled(page, before);
        const touched = barButtons(decodePng(await page.screenshot()), scale);
        assert.equal(untouched.length, touched.length);
        untouched.forEach((x, i) => assert.ok(Math.abs(x - touched[i]) <= 2, `button ${i} at ${x}, after a touch at ${touched[i]}`));
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('the back gesture closes an open card of the game first, and with none it leaves the page', { timeout: 60000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        const { page, errors } = await openGame(context, served.url);
        const finger = await Finger.on(page);
        await firstSavedBoard(page, finger);
        await untilSettled(page);
        const url = page.url();
        for (const key of ['o', 'F1', 'g']) {
            await page.keyboard.press(key);
            assert.notEqual(await awaitCloseButton(page), null, `${key} opened no card`);
            await page.goBack();
            await untilInPage(page, () => document.getElementById('cover').style.display === 'none', 'the game on the page');
            const end = Date.now() + 5000;
            while ((await closeButtonOnScreen(page)) !== null) {
                if (Date.now() > end) assert.fail(`back left the card of ${key} open`);
                await pause(50);
            }
            assert.equal(page.url(), url, 'back left the page while a card was open');
        }
        // A card closed in the game (Escape) takes its history entry back with it.
        await page.keyboard.press('o');
        assert.notEqual(await awaitCloseButton(page), null);
        await page.keyboard.press('Escape');
        await untilInPage(page, () => history.state === null || !history.state.ntCard, 'the card\'s entry taken back');
        await page.goBack();
        await page.waitForURL((u) => u.href !== url, { timeout: 5000 });
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('sharing a result offers the browser\'s share sheet where it has one, else copies it', { timeout: 90000 }, async () => {
    const context = await launch(newProfile(), PHONE);
    try {
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(served.url).origin });
        const cases = [
            {
                name: 'a share sheet',
                // The sheet a phone's browser has, which keeps what it was handed.
                stub: () => {
                    window.ntSheet = [];
                    const share = (data) => { window.ntSheet.push(data.text); return Promise.resolve(); };
                    Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: share });
                    Object.defineProperty(Navigator.prototype, 'canShare', { configurable: true, value: () => true });
                },
                read: () => (window.ntSheet || []).join('|'),
            },
            {
                name: 'no share sheet',
                stub: () => {
                    Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: undefined });
                },
                read: () => navigator.clipboard.readText().catch(() => ''),
            },
        ];
        for (const c of cases) {
            const page = await context.newPage();
            await page.addInitScript(c.stub);
            const { errors } = await openGame(context, served.url, { page });
            const finger = await Finger.on(page);
            await firstSavedBoard(page, finger);
            await untilSettled(page);
            await page.bringToFront();
            await page.keyboard.press('Control+c');
            let text = '';
            const end = Date.now() + 10000;
            while ((text = await page.evaluate(c.read)) === '') {
                if (Date.now() > end) assert.fail(`${c.name}: nothing was shared`);
                await pause(50);
            }
            assert.equal(text, 'Nine Tiles \u00b7 Level 1', c.name);
            if (c.name === 'a share sheet') {
                assert.equal(await page.evaluate(() => navigator.clipboard.readText().catch(() => '')), '',
                    'the sheet was offered, so nothing was copied');
            }
            assert.deepEqual(errors, [], c.name);
            await page.close();
        }
    } finally {
        await context.close();
    }
});
