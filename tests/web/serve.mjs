// A small static file server for the browser build: the browser tests load pages through it,
// and scripts/web.sh serves the game with it. It answers GET and HEAD for files under one
// folder, with the MIME types browsers insist on (WebAssembly streaming compilation refuses
// anything but application/wasm), and gzips text-like files for clients that accept it, so
// what the tests measure is what a real host would send.
//
//   node tests/web/serve.mjs FOLDER [--port N] [--host H]
//
// Port 0 (the default) takes a free port; the first line printed is the address.

import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

export const MIME_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.txt': 'text/plain; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.wav': 'audio/wav',
    '.ogg': 'audio/ogg',
    '.ttf': 'font/ttf',
};

// Already compressed formats gain nothing from gzip; everything else (wasm, the preloaded
// data package, fonts, text) shrinks a lot.
const NOT_COMPRESSED = new Set(['.png', '.ogg', '.ico']);

// "name.0123456789ab.ext": what web/package.mjs names the files of a build.
const HASHED_NAME = /\.[0-9a-f]{12}\.[a-z]+$/;

// Compressing at level 9 costs time, so each file's gzip is kept while the file is unchanged.
const gzipCache = new Map();

function gzipped(file, stat, body) {
    const cached = gzipCache.get(file);
    if (cached && cached.size === stat.size && cached.mtimeMs === stat.mtimeMs) return cached.zipped;
    const zipped = gzipSync(body, { level: 9 });
    gzipCache.set(file, { size: stat.size, mtimeMs: stat.mtimeMs, zipped });
    return zipped;
}

function acceptsGzip(header) {
    if (!header) return false;
    return header.split(',').some((entry) => {
        const [coding, ...params] = entry.trim().split(';').map((s) => s.trim());
        if (coding !== 'gzip' && coding !== '*') return false;
        const q = params.find((p) => p.startsWith('q='));
        return q === undefined || Number(q.slice(2)) > 0;
    });
}

// Maps a request path to a file inside root, or null when it would leave root. Decoding comes
// first so that an encoded "../" is caught like a plain one.
function resolveInside(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) return null;
    const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    if (file !== root && !file.startsWith(root + path.sep)) return null;
    return file;
}

function send(res, status, text) {
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
    res.end(text);
}

export function createStaticServer(rootFolder) {
    const root = path.resolve(rootFolder);
    return createServer(async (req, res) => {
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.setHeader('Allow', 'GET, HEAD');
            send(res, 405, 'method not allowed\n');
            return;
        }
        const urlPath = (req.url || '/').split('?')[0].split('#')[0];
        let file = resolveInside(root, urlPath);
        if (file === null) {
            send(res, 403, 'forbidden\n');
            return;
        }
        let stat;
        try {
            stat = await fs.stat(file);
            if (stat.isDirectory()) {
                file = path.join(file, 'index.html');
                stat = await fs.stat(file);
            }
        } catch {
            send(res, 404, 'not found\n');
            return;
        }
        if (!stat.isFile()) {
            send(res, 404, 'not found\n');
            return;
        }
        const ext = path.extname(file).toLowerCase();
        const compressible = !NOT_COMPRESSED.has(ext);
        const zip = compressible && acceptsGzip(req.headers['accept-encoding']);
        // A validator, as any real host sends one, so that asking again for an unchanged file
        // costs a 304 and no body (the service worker asks for every file the page just had).
        const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${zip ? '-gz' : ''}"`;
        const headers = {
            'Content-Type': MIME_TYPES[ext] || 'application/octet-stream',
            // Every load asks again, so a rebuilt page is never mixed with a stale one; a file
            // named by its content hash never changes, so it is kept without asking.
            'Cache-Control': HASHED_NAME.test(path.basename(file))
                ? 'public, max-age=31536000, immutable' : 'no-cache',
            'X-Content-Type-Options': 'nosniff',
            ETag: etag,
        };
        if (compressible) headers['Vary'] = 'Accept-Encoding';
        if (req.headers['if-none-match'] === etag) {
            res.writeHead(304, headers);
            res.end();
            return;
        }
        let body = await fs.readFile(file);
        if (zip) {
            body = gzipped(file, stat, body);
            headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
    });
}

// Starts serving rootFolder; resolves to the server and its base address once it listens.
export function serve(rootFolder, { port = 0, host = '127.0.0.1' } = {}) {
    const server = createStaticServer(rootFolder);
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            const { port: bound } = server.address();
            const shownHost = host.includes(':') ? `[${host}]` : host;
            resolve({ server, url: `http://${shownHost}:${bound}/` });
        });
    });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const args = process.argv.slice(2);
    let folder = null;
    let port = 0;
    let host = '127.0.0.1';
    for (let i = 0; i < args.length; i++) {
        if (args[i] === '--port') port = Number(args[++i]);
        else if (args[i] === '--host') host = args[++i];
        else folder = args[i];
    }
    if (folder === null || !Number.isInteger(port)) {
        console.error('usage: node serve.mjs FOLDER [--port N] [--host H]');
        process.exit(2);
    }
    const { url } = await serve(folder, { port, host });
    console.log(`serving ${path.resolve(folder)} at ${url}`);
}
