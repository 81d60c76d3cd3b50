// What a screen reader hears from the page's live region: the level as the game opens, the
// tile under the cursor after each key, and the win of level 1 solved from the shipped
// solutions.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';
import { launch } from './browser.mjs';
import {
    Finger, TYPES, applyMove, canvasSize, cellPoint, firstSavedBoard, formatTiles, openGame,
    parseTiles, readPrefs, rests, shortestSolution, solutionsOf, siteFolder, untilInPage,
    untilSettled, waitForPrefs,
} from './game.mjs';

const SITE = siteFolder();
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const scratch = mkdtempSync(path.join(tmpdir(), 'nt-reader-'));
let served;

before(async () => {
    assert.ok(existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run bash scripts/web.sh --no-serve`);
    served = await serve(SITE);
});

after(() => {
    served?.server.close();
    rmSync(scratch, { recursive: true, force: true });
});

const said = (page) => page.evaluate(() => document.getElementById('said').textContent);

// Keeps every text the live region was given, in order, as a screen reader queues them: the
// start's words may be followed at once by a card's.
function keepEverythingSaid(context) {
    return context.addInitScript(() => {
        window.ntHeard = [];
        document.addEventListener('DOMContentLoaded', () => {
            const region = document.getElementById('said');
            new MutationObserver(() => window.ntHeard.push(region.textContent))
                .observe(region, { childList: true, characterData: true, subtree: true });
        });
    });
}

// Waits until one of the texts said so far matches `pattern`.
async function heardOnce(page, pattern, what) {
    await untilInPage(page, (source) => window.ntHeard.some((text) => new RegExp(source).test(text)),
        `${what} (heard ${JSON.stringify(await page.evaluate(() => window.ntHeard))})`, pattern.source);
}

// Waits until the live region's words match `pattern`, and gives them.
async function hear(page, pattern, what) {
    await untilInPage(page, (source) => new RegExp(source).test(document.getElementById('said').textContent),
        `${what} (heard "${await said(page)}")`, pattern.source);
    return said(page);
}

test('a screen reader hears the level, what each key did to the tile under the cursor, and the win', { timeout: 120000 }, async (t) => {
    const context = await launch(path.join(scratch, 'profile'), PHONE);
    await keepEverythingSaid(context);
    try {
        const { page, errors } = await openGame(context, served.url);
        await heardOnce(page, /^Level 1\. 1 rule: the \w+ must be (joined to|kept apart from) the \w+/, 'the level at the start');
        await heardOnce(page, /^How to play card\.$/, 'the help card of a first start');
        const finger = await Finger.on(page);
        let board = await firstSavedBoard(page, finger);
        await untilSettled(page);

        // The first key shows the cursor in the middle cell (number 4, row 2 from the top).
        await page.focus('#canvas');
        await page.keyboard.press('ArrowRight');
        const middle = board[4];
        const kind = TYPES[middle.type].toLowerCase();
        const heard = await hear(page, new RegExp(`^Row 2, column 2: a ${kind}, joining .*; (fits on every side|does not fit on the .* sides?)\\.`), 'the middle tile');
        t.diagnostic(heard);

        // Up one cell: the top middle tile.
        await page.keyboard.press('ArrowUp');
        await hear(page, new RegExp(`^Row 1, column 2: a ${TYPES[board[7].type].toLowerCase()}, joining `), 'the tile above');
        await page.keyboard.press('ArrowDown');
        await hear(page, /^Row 2, column 2: /, 'the middle tile again');

        // A turn, where the middle tile turns: said as what it joins now.
        if (middle.type <= 2) {
            const before = await rests(page);
            await page.keyboard.press('Space');
            await hear(page, new RegExp(`^Row 2, column 2: a ${kind}, now joining `), 'the turned tile');
            await untilSettled(page, before);
            board = parseTiles((await waitForPrefs(page, (p) => p.tiles !== formatTiles(board), 'the turn saved')).tiles);
        }

        // Level 1 solved by touch from the shipped solutions: the win is heard.
        const { moves } = shortestSolution(board, solutionsOf(SITE, 1));
        const { width, height } = await canvasSize(page);
        for (const move of moves) {
            const next = applyMove(board, move);
            const beforeMove = await rests(page);
            if (move.kind === 'tap') await finger.tap(cellPoint(width, height, move.cell));
            else await finger.drag(cellPoint(width, height, move.from), cellPoint(width, height, move.to));
            const prefs = await waitForPrefs(page, (p) => p.tiles === formatTiles(next), JSON.stringify(move));
            await untilSettled(page, beforeMove);
            board = next;
            if (prefs.lastUnlockedLevel === 1) break;
        }
        assert.equal((await readPrefs(page)).lastUnlockedLevel, 1);
        await hear(page, /Level 1 is solved: every track meets and every rule holds\./, 'the win');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});
