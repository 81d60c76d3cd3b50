// The resources the page preloads: what the game loads from the native build's resource
// folder, and nothing else. No icons (the site serves its own), no licence texts (the site
// has them beside the page), no solutions (they travel apart, compactly: web/solutions.js).
// Pictures are recompressed (web/png.mjs). A file is only rewritten when its content changes,
// so an unchanged folder links nothing anew.
//   node web/stage.mjs <resource folder> <staged folder>
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { recompressPng } from './png.mjs';

const [resources, staged] = process.argv.slice(2);
if (!resources || !staged) {
  console.error('usage: node web/stage.mjs <resource folder> <staged folder>');
  process.exit(2);
}

// Folder, the files of it that are shipped, and how they are prepared.
const SHIPPED = [
  { folder: 'art', take: (name) => name.endsWith('.png') && name !== 'icon.png', prepare: recompressPng },
  { folder: 'sound', take: (name) => /\.(wav|ogg)$/.test(name), prepare: (bytes) => bytes },
  { folder: 'fonts', take: (name) => name.endsWith('.ttf'), prepare: (bytes) => bytes },
];

const wanted = new Set();
for (const { folder, take, prepare } of SHIPPED) {
  mkdirSync(join(staged, folder), { recursive: true });
  for (const name of readdirSync(join(resources, folder)).filter(take).sort()) {
    const target = join(staged, folder, name);
    wanted.add(target);
    const bytes = prepare(readFileSync(join(resources, folder, name)));
    if (!existsSync(target) || !readFileSync(target).equals(bytes)) writeFileSync(target, bytes);
  }
}
// Whatever an earlier build staged and this one does not ship goes.
for (const { folder } of SHIPPED) {
  for (const name of readdirSync(join(staged, folder))) {
    if (!wanted.has(join(staged, folder, name))) rmSync(join(staged, folder, name));
  }
}
for (const name of readdirSync(staged)) {
  if (!SHIPPED.some((s) => s.folder === name)) rmSync(join(staged, name), { recursive: true, force: true });
}
console.log(`staged ${wanted.size} resources in ${staged}`);
