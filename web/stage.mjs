// The resources the page loads: what the game loads from the native build's resource folder,
// and nothing else. No icons (the site serves its own), no licence texts (the site has them
// beside the page), no solutions (they travel apart, compactly: web/solutions.js). What the
// first frame needs goes into the staged folder, preloaded before main(); the sounds, which
// the game reads only when they first play (the music once the audio device opens), go into
// the later folder, which the page fetches after the first frame (web/package.mjs bundles it, web/pre.js unpacks it). Pictures
// are recompressed (web/png.mjs). A file is only rewritten when its content changes, so an
// unchanged folder links nothing anew.
//   node web/stage.mjs <resource folder> <staged folder> <later folder>
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { recompressPng } from './png.mjs';

const [resources, staged, later] = process.argv.slice(2);
if (!resources || !staged || !later) {
  console.error('usage: node web/stage.mjs <resource folder> <staged folder> <later folder>');
  process.exit(2);
}

// Folder, the files of it that are shipped, and how they are prepared.
const SHIPPED = [
  { folder: 'art', take: (name) => name.endsWith('.png') && name !== 'icon.png', prepare: recompressPng },
  { folder: 'sound', take: (name) => /\.(wav|ogg)$/.test(name), prepare: (bytes) => bytes },
  { folder: 'fonts', take: (name) => name.endsWith('.ttf'), prepare: (bytes) => bytes },
];

// Sent after the first frame: every sound, "sound/music1.ogg" and "sound/click.wav" alike,
// and the pictures the first frame does not draw: the how-to-play card's ("art/help_turn.png"),
// the keyboard's cursor, the level grid's marks, the settings card's switches and the traced
// track's pictures ("art/trace_pass_0.png"; a trace starts with a press on an animal).
const LATER_PICTURES = /^art\/(help_[a-z]+|cursor|cursor_carry|cell_ring|check|lock|fullscreen_on|fullscreen_off|palette_on|palette_off|trace_[a-z0-9_]+)\.png$/;
const isLater = (path) => /^sound\/[^/]+\.(ogg|wav)$/.test(path) || LATER_PICTURES.test(path);
// The sizes of the pictures sent later, which the game lays its scene out by before they
// arrive: one line "art/help_turn.png 256 192" each, in the staged folder (platform/sdl reads it).
const LATER_SIZES = 'art/later.sizes';
const laterSizes = [];

const wanted = new Set();
for (const { folder, take, prepare } of SHIPPED) {
  for (const name of readdirSync(join(resources, folder)).filter(take).sort()) {
    const into = isLater(`${folder}/${name}`) ? later : staged;
    mkdirSync(join(into, folder), { recursive: true });
    const target = join(into, folder, name);
    wanted.add(target);
    const bytes = prepare(readFileSync(join(resources, folder, name)));
    if (!existsSync(target) || !readFileSync(target).equals(bytes)) writeFileSync(target, bytes);
    if (into === later && name.endsWith('.png')) {
      // The IHDR chunk, always first: width and height after the signature and its header.
      laterSizes.push(`${folder}/${name} ${bytes.readUInt32BE(16)} ${bytes.readUInt32BE(20)}\n`);
    }
  }
}
{
  const target = join(staged, LATER_SIZES);
  const text = laterSizes.join('');
  mkdirSync(join(staged, 'art'), { recursive: true });
  wanted.add(target);
  if (!existsSync(target) || readFileSync(target, 'utf8') !== text) writeFileSync(target, text);
}
// Whatever an earlier build staged and this one does not ship there goes.
for (const into of [staged, later]) {
  mkdirSync(into, { recursive: true });
  for (const { folder } of SHIPPED) {
    if (!existsSync(join(into, folder))) continue;
    for (const name of readdirSync(join(into, folder))) {
      if (!wanted.has(join(into, folder, name))) rmSync(join(into, folder, name));
    }
  }
  for (const name of readdirSync(into)) {
    if (!SHIPPED.some((s) => s.folder === name)) rmSync(join(into, name), { recursive: true, force: true });
  }
}
console.log(`staged ${wanted.size} resources in ${staged} and ${later}`);
