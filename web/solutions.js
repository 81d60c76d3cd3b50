// The levels' solution lists as the page downloads them. Each level's file is a sorted run of
// 9-byte board records, and neighbouring records share most of their first bytes, which gzip
// barely notices (1.25 MB of records gzip to 370 KB). Sent as one file with each record
// reduced to the number of leading bytes it shares with the one before and the bytes after
// those, they gzip to 75 KB; the page expands them into the same files before the game
// starts. Layout: per level, in order, a 32-bit little-endian record count, then per record
// one byte k (0 to 9) and the record's last 9 - k bytes.
// Used by the page (a --pre-js file, which also hands the factory to a worker that expands the
// file off the page's thread) and, through require(), by the packaging and the tests. The
// factory closes over nothing, so its source alone makes the object anywhere.
function ntSolutionsFactory() {
  'use strict';
  var RECORD = 9;

  // levels: an array of byte arrays, one per level in order (each a whole number of records).
  function encode(levels) {
    var parts = [];
    levels.forEach(function (bytes) {
      if (bytes.length % RECORD !== 0) throw new Error('not a whole number of records');
      var count = bytes.length / RECORD;
      var out = new Uint8Array(4 + count * (RECORD + 1));
      var at = 0;
      out[at++] = count & 255;
      out[at++] = (count >>> 8) & 255;
      out[at++] = (count >>> 16) & 255;
      out[at++] = (count >>> 24) & 255;
      for (var r = 0; r < count; r++) {
        var start = r * RECORD;
        var shared = 0;
        if (r > 0) {
          while (shared < RECORD && bytes[start + shared] === bytes[start - RECORD + shared]) shared++;
        }
        out[at++] = shared;
        for (var i = shared; i < RECORD; i++) out[at++] = bytes[start + i];
      }
      parts.push(out.subarray(0, at));
    });
    var total = parts.reduce(function (sum, part) { return sum + part.length; }, 0);
    var whole = new Uint8Array(total);
    var offset = 0;
    parts.forEach(function (part) { whole.set(part, offset); offset += part.length; });
    return whole;
  }

  // The byte arrays encode() was given; throws on a damaged or cut-off file. A plain loop
  // over the bytes: the page runs it before the game starts, on half a million of them.
  function decode(data) {
    var levels = [];
    var at = 0;
    var length = data.length;
    while (at < length) {
      if (at + 4 > length) throw new Error('solutions: cut off in a level header');
      var count = (data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (data[at + 3] << 24)) >>> 0;
      at += 4;
      var bytes = new Uint8Array(count * RECORD);
      var out = 0;
      for (var r = 0; r < count; r++) {
        var shared = at < length ? data[at++] : -1;
        if (shared < 0 || shared > RECORD || (r === 0 && shared !== 0) || at + RECORD - shared > length) {
          throw new Error('solutions: damaged record ' + r + ' of level ' + (levels.length + 1));
        }
        var i = 0;
        for (; i < shared; i++, out++) bytes[out] = bytes[out - RECORD];
        for (; i < RECORD; i++, out++) bytes[out] = data[at++];
      }
      levels.push(bytes);
    }
    return levels;
  }

  return { encode: encode, decode: decode };
}
var NtSolutions = ntSolutionsFactory();
NtSolutions.factory = ntSolutionsFactory;
if (typeof module === 'object' && module.exports) module.exports = NtSolutions;
