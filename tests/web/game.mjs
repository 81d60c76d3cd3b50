// Playing the browser build as a player would, for the browser tests and the benchmarks: the
// page opened until its first frame, taps and drags sent as real touches, the board read back
// from the page's IndexedDB storage the way a player's browser holds it (there is no test
// hook in the page), and the shipped solutions of a level turned into a list of moves.

import { createRequire } from 'node:module';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { decodePng } from './png.mjs';

const require = createRequire(import.meta.url);
const NtSolutions = require('../../web/solutions.js');

// The site scripts/web.sh builds.
export function siteFolder() {
    const base = process.env.WEB_BUILD_DIR;
    if (!base) throw new Error('WEB_BUILD_DIR is not set: run tests/web/run.sh');
    return process.env.WEB_SITE_DIR || path.join(base, 'site');
}

// The file of the site whose name, before its content hash, is `stem` and `ending`.
export function hashedFile(site, stem, ending) {
    const found = readdirSync(site).filter((f) => new RegExp(`^${stem}\\.[0-9a-f]{12}\\.${ending}$`).test(f));
    if (found.length !== 1) throw new Error(`${site} holds ${found.length} files ${stem}.*.${ending}`);
    return path.join(site, found[0]);
}

// Tiles as the saved "tiles" text and the solution records describe them: type 0 Turn,
// 1 Pass, 2 Fork, 3 Crossing, 4 Bridge; rotation in quarter turns counter-clockwise. Cells
// are numbered 3 × row + column, row 0 at the bottom of the board.
export const TYPES = ['Turn', 'Pass', 'Fork', 'Crossing', 'Bridge'];
const ROTATIONS = ['Angle0', 'Angle90', 'Angle180', 'Angle270'];
const ROTATION_COUNTS = [4, 2, 4, 1, 1];

export function parseTiles(text) {
    const cells = String(text).split('|').map((entry) => {
        const [type, rotation] = entry.split(',');
        return { type: TYPES.indexOf(type), rotation: ROTATIONS.indexOf(rotation) };
    });
    if (cells.length !== 9 || cells.some((c) => c.type < 0 || c.rotation < 0)) {
        throw new Error(`not a board: ${text}`);
    }
    return cells;
}

export function formatTiles(cells) {
    return cells.map((c) => `${TYPES[c.type]},${ROTATIONS[c.rotation]}`).join('|');
}

// Every record of level `number` (from 1) in the site's compact solutions file.
export function solutionsOf(site, number) {
    const levels = NtSolutions.decode(new Uint8Array(readFileSync(hashedFile(site, 'solutions', 'bin'))));
    const bytes = levels[number - 1];
    const records = [];
    for (let at = 0; at < bytes.length; at += 9) {
        records.push(Array.from(bytes.subarray(at, at + 9), (b) => ({ type: b >> 2, rotation: b & 3 })));
    }
    return records;
}

// The tile after one tap: a quarter turn clockwise, as far as its type can turn.
export function turned(tile) {
    const count = ROTATION_COUNTS[tile.type];
    return { type: tile.type, rotation: ((tile.rotation + 3) % 4) % count };
}

function tapsBetween(tile, rotation) {
    let taps = 0;
    for (let t = tile; t.rotation !== rotation; t = turned(t)) {
        if (++taps > 3) throw new Error(`a ${TYPES[tile.type]} never reaches rotation ${rotation}`);
    }
    return taps;
}

// The moves (swaps first, then taps) that make `board` into `solution`, each swap putting at
// least one tile where it belongs.
export function movesTo(board, solution) {
    const b = board.map((tile) => ({ ...tile }));
    const moves = [];
    for (let i = 0; i < 9; i++) {
        if (b[i].type === solution[i].type) continue;
        const fits = (k) => b[k].type === solution[i].type && b[k].type !== solution[k].type;
        let j = -1;
        for (let k = i + 1; k < 9 && j < 0; k++) if (fits(k) && solution[k].type === b[i].type) j = k;
        for (let k = i + 1; k < 9 && j < 0; k++) if (fits(k)) j = k;
        moves.push({ kind: 'drag', from: i, to: j });
        [b[i], b[j]] = [b[j], b[i]];
    }
    for (let i = 0; i < 9; i++) {
        for (let n = tapsBetween(b[i], solution[i].rotation); n > 0; n--) {
            moves.push({ kind: 'tap', cell: i });
            b[i] = turned(b[i]);
        }
    }
    return moves;
}

// The board after `move`.
export function applyMove(board, move) {
    const b = board.map((tile) => ({ ...tile }));
    if (move.kind === 'tap') {
        b[move.cell] = turned(b[move.cell]);
    } else {
        [b[move.from], b[move.to]] = [b[move.to], b[move.from]];
    }
    return b;
}

// The solution among `solutions` that takes the fewest moves from `board`, and those moves.
export function shortestSolution(board, solutions) {
    let best = null;
    for (const solution of solutions) {
        const moves = movesTo(board, solution);
        if (!best || moves.length < best.moves.length) best = { solution, moves };
    }
    return best;
}

// Centre of cell `cell` in page pixels for a canvas of `width` × `height` page pixels. This is
// app/ScreenLayout.cpp (where the board area goes) and app/BoardRim.cpp (the board inside its
// rim of animals) again; world coordinates have their origin at the bottom left.
export function cellPoint(width, height, cell) {
    const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
    const margin = 0.025 * Math.min(width, height);
    let area;
    if (height >= width * 1.15) {
        const bar = clamp(0.085 * height, 48, 0.12 * width + 48);
        const buttons = clamp(0.095 * height, 56, 0.14 * width + 56);
        const middle = height - bar - buttons - 2 * margin;
        let board = Math.min(width - 2 * margin, middle * 0.72);
        const pictures = middle - board - margin;
        board = Math.min(board, middle - pictures - margin);
        area = { x: (width - board) / 2, y: buttons + margin + (middle - pictures - margin - board) / 2, side: board };
    } else {
        const board = Math.min(height - 2 * margin, width * 0.58);
        area = { x: margin, y: (height - board) / 2, side: board };
    }
    const animal = 0.095 * area.side;
    const inset = animal + 2 * 0.18 * animal;
    const pitch = (area.side - 2 * inset) / 3;
    const row = Math.floor(cell / 3);
    const column = cell % 3;
    return {
        x: area.x + inset + (column + 0.5) * pitch,
        y: height - (area.y + inset + (row + 0.5) * pitch),
        pitch,
    };
}

// Real touches through the DevTools protocol: the page sees touchstart, touchmove and
// touchend, and the browser counts the lifted finger as a user gesture.
export class Finger {
    static async on(page) {
        return new Finger(await page.context().newCDPSession(page));
    }
    constructor(session) {
        this._session = session;
    }
    async _send(type, points) {
        await this._session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    }
    async tap({ x, y }) {
        await this._send('touchStart', [{ x, y }]);
        await this._send('touchEnd', []);
    }
    async drag(from, to, steps = 10, stepMs = 25) {
        await this.hold(from, to, steps, stepMs);
        await this.lift();
    }
    // A drag that stops short of lifting the finger, for a test that watches what the lift does.
    async hold(from, to, steps = 10, stepMs = 25) {
        await this._send('touchStart', [{ x: from.x, y: from.y }]);
        for (let i = 1; i <= steps; i++) {
            await new Promise((r) => setTimeout(r, stepMs));
            const f = i / steps;
            await this._send('touchMove', [{ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f }]);
        }
    }
    async lift() {
        await this._send('touchEnd', []);
    }
}

// The game's saved files as the page's IndexedDB holds them (emscripten's IDBFS: database
// "/save", one record per path), as text; null for a file not stored.
export function readStorage(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/save');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) {
                db.close();
                resolve({ prefs: null, analytics: null });
                return;
            }
            const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
            const text = (entry) => (entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
            const prefs = store.get('/save/preferences.json');
            const analytics = store.get('/save/analytics.jsonl');
            store.transaction.oncomplete = () => {
                db.close();
                resolve({ prefs: text(prefs.result), analytics: text(analytics.result) });
            };
        };
    }));
}

// The stored preferences, parsed; null when none are stored.
export async function readPrefs(page) {
    const { prefs } = await readStorage(page);
    return prefs === null ? null : JSON.parse(prefs);
}

// Polls the stored preferences until `accept(prefs)` holds; returns them, or throws with the
// last ones seen after `timeoutMs`.
export async function waitForPrefs(page, accept, what, timeoutMs = 5000) {
    const end = Date.now() + timeoutMs;
    let prefs = null;
    for (;;) {
        prefs = await readPrefs(page);
        if (prefs !== null && accept(prefs)) return prefs;
        if (Date.now() > end) throw new Error(`storage never showed ${what}; last seen: ${JSON.stringify(prefs)}`);
        await new Promise((r) => setTimeout(r, 40));
    }
}

// Opens the game in a page of `context` and waits for its first frame; the errors the page
// logs or throws collect in `errors`.
export async function openGame(context, url, { page = null, timeoutMs = 20000 } = {}) {
    page = page || context.pages()[0] || await context.newPage();
    const errors = [];
    page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
    page.on('pageerror', (err) => errors.push(String(err)));
    await page.goto(url);
    await waitForFirstFrame(page, timeoutMs);
    return { page, errors };
}

// The page hides its loading cover when the game has presented its first frame.
export async function waitForFirstFrame(page, timeoutMs = 20000) {
    await page.waitForFunction(() => {
        const cover = document.getElementById('cover');
        return cover && cover.style.display === 'none';
    }, null, { timeout: timeoutMs });
}

// Evaluates `predicate(arg)` in the page until it holds, or throws after `timeoutMs`. Unlike
// page.waitForFunction it awaits a predicate that returns a promise (Playwright takes the
// promise itself for a truthy value).
export async function untilInPage(page, predicate, what, arg = null, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    while (!(await page.evaluate(predicate, arg))) {
        if (Date.now() > end) throw new Error(`never ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

// Looks at a page through the DevTools protocol. Playwright's own evaluations count as user
// gestures (they would let the page start its audio); these do not.
export class Observer {
    static async on(page) {
        return new Observer(await page.context().newCDPSession(page));
    }
    constructor(session) {
        this._session = session;
    }
    async look(expression) {
        const { result, exceptionDetails } = await this._session.send('Runtime.evaluate', { expression, returnByValue: true });
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
        return result.value;
    }
    async until(expression, what, timeoutMs = 20000) {
        const end = Date.now() + timeoutMs;
        while (!(await this.look(expression))) {
            if (Date.now() > end) throw new Error(`never ${what}`);
            await new Promise((r) => setTimeout(r, 50));
        }
    }
}

// Opens the game as openGame does, but with no user gesture on the page at all.
export async function openGameUntouched(context, url) {
    const page = context.pages()[0] || await context.newPage();
    const errors = [];
    page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
    page.on('pageerror', (err) => errors.push(String(err)));
    const observer = await Observer.on(page);
    await page.goto(url);
    await observer.until("document.getElementById('cover').style.display === 'none'", 'a first frame');
    return { page, errors, observer };
}

// How often the game's loop has come to rest so far (it rests whenever nothing moves or is
// due within a frame).
export function rests(page) {
    return page.evaluate(() => window.Module.ntRests || 0);
}

// Waits until the game's loop rests, after at least one rest more than `after` (a count taken
// before an input, so the input's own frames are waited for): nothing moves on the screen.
export async function untilSettled(page, after = -1, timeoutMs = 20000) {
    await page.waitForFunction((n) => window.Module.ntRunning === false && (window.Module.ntRests || 0) > n,
        after, { timeout: timeoutMs, polling: 20 });
}

// The canvas's size in page pixels.
export function canvasSize(page) {
    return page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { width: r.width, height: r.height };
    });
}

// Where the close button of the card over the game is drawn, read off a screenshot of the page:
// the card's panel is the largest run of its colour (engine/ui/Theme.h's Panel) and its
// close button the white cross in the panel's top right corner. Null when no card shows.
export async function closeButtonOnScreen(page) {
    const shot = decodePng(await page.screenshot());
    const panel = [33, 41, 56];
    const near = (i, [r, g, b], d) => Math.abs(shot.rgba[i] - r) <= d && Math.abs(shot.rgba[i + 1] - g) <= d && Math.abs(shot.rgba[i + 2] - b) <= d;
    let left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (let y = 0; y < shot.height; y++) {
        for (let x = 0; x < shot.width; x++) {
            if (!near((y * shot.width + x) * 4, panel, 2)) continue;
            left = Math.min(left, x); right = Math.max(right, x);
            top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
    }
    if (right - left < shot.width / 3 || bottom - top < shot.height / 4) return null;
    const corner = Math.round(0.2 * Math.min(right - left, bottom - top));
    let sx = 0, sy = 0, n = 0;
    for (let y = top; y < top + corner; y++) {
        for (let x = right - corner; x <= right; x++) {
            if (!near((y * shot.width + x) * 4, [255, 255, 255], 40)) continue;
            sx += x; sy += y; n++;
        }
    }
    if (n === 0) return null;
    const scale = shot.width / (await canvasSize(page)).width;
    return { x: sx / n / scale, y: sy / n / scale };
}

// The close button once a card shows, looking again until `timeoutMs` has passed; null when
// none came.
export async function awaitCloseButton(page, timeoutMs = 3000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const close = await closeButtonOnScreen(page);
        if (close !== null || Date.now() > end) return close;
        await new Promise((r) => setTimeout(r, 50));
    }
}

// The game opens its how-to-play card by itself on its very first start, right after the
// board's first frame; a player closes it with its close button, and the game stores that it
// was seen.
export async function closeFirstCard(page, finger) {
    const close = await awaitCloseButton(page);
    if (close === null) throw new Error('no card over the game');
    await finger.tap(close);
    await waitForPrefs(page, (p) => Number(p.helpSeen) === 1, 'the card closed');
}

// A board the game has saved, the first card closed if it shows: no board is stored before
// the first move, so cells are tapped one by one (a crossing or a bridge does not turn) until
// the board shows up in storage.
export async function firstSavedBoard(page, finger) {
    const stored = await readPrefs(page);
    const firstStart = stored === null || (stored.tiles === undefined && Number(stored.helpSeen) !== 1);
    if (firstStart || (await closeButtonOnScreen(page))) await closeFirstCard(page, finger);
    const { width, height } = await canvasSize(page);
    for (const cell of [4, 0, 1, 2, 3, 5, 6, 7, 8]) {
        await finger.tap(cellPoint(width, height, cell));
        try {
            const prefs = await waitForPrefs(page, (p) => typeof p.tiles === 'string', 'a board', 1500);
            return parseTiles(prefs.tiles);
        } catch {
            // that tile did not turn: try the next
        }
    }
    throw new Error('no tap on any cell made the game save its board');
}
