// Smaller PNG files with the same pixels, for what a browser downloads. The art tool writes
// its pictures with zlib's fastest level (and no prediction filters), so that they decode
// quickly; decoding costs the same at zlib's best level, which a one-off pass here affords.
// Only the compressed picture data changes: rows, filters and every other chunk stay as they
// are.

import { deflateSync, inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// CRC-32 as PNG chunks carry it.
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
}

// `png` with its picture data deflated at the best level, or `png` itself when that is no
// smaller. Throws on anything that is not a PNG.
export function recompressPng(png) {
    if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG');
    const before = [];
    const after = [];
    const data = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const whole = png.subarray(at, at + 12 + length);
        if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
        else (data.length === 0 ? before : after).push(whole);
        at += 12 + length;
    }
    const rows = inflateSync(Buffer.concat(data));
    const packed = Buffer.concat([SIGNATURE, ...before,
        chunk('IDAT', deflateSync(rows, { level: 9, memLevel: 9 })), ...after]);
    return packed.length < png.length ? packed : png;
}
