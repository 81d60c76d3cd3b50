// Turns the compiler's output into the folder a static web host serves: the program's files,
// the compact solutions and the two bundles of resources sent after the first frame under names
// that carry their content hash (so no cache, HTTP or service worker, ever hands a page a file
// of another build), the page, the service worker listing every file of the build, the web app
// manifest, its icons and the licences of what the game ships.
//   node web/package.mjs <compiler output folder> <resource folder> <later folder> <output folder>
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { recompressPng } from './png.mjs';

const [built, resources, later, out] = process.argv.slice(2);
if (!built || !resources || !later || !out) {
  console.error('usage: node web/package.mjs <compiler output> <resources> <later folder> <output folder>');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const NtSolutions = createRequire(import.meta.url)('./solutions.js');
const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// Every level's records, in level order, and the compact file made of them; the file must
// give back exactly what went in.
function compactSolutions() {
  const levels = [];
  for (let number = 1; existsSync(join(resources, 'Solutions', `level${number}`)); number++) {
    levels.push(new Uint8Array(readFileSync(join(resources, 'Solutions', `level${number}`))));
  }
  if (levels.length === 0) throw new Error(`no Solutions/level1 under ${resources}`);
  const compact = NtSolutions.encode(levels);
  const back = NtSolutions.decode(compact);
  if (back.length !== levels.length ||
      back.some((bytes, i) => Buffer.compare(Buffer.from(bytes), Buffer.from(levels[i])) !== 0)) {
    throw new Error('the compact solutions do not decode to the records they came from');
  }
  return compact;
}

// The files of `folder` (web/stage.mjs's later folder) that `take` accepts, in one bundle for
// web/pre.js: the byte length of a JSON list of [path under /res, size], the list, then each
// file's bytes in turn.
function laterBundle(folder, take) {
  const files = [];
  const walk = (sub) => {
    for (const entry of readdirSync(join(folder, sub), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const name = sub ? `${sub}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else if (take(name)) files.push(name);
    }
  };
  walk('');
  const bodies = files.map((name) => readFileSync(join(folder, name)));
  const index = Buffer.from(JSON.stringify(files.map((name, i) => [name, bodies[i].length])));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  return Buffer.concat([length, index, ...bodies]);
}

rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });
mkdirSync(join(out, 'licences'), { recursive: true });

const renamed = {};
const whole = createHash('sha256');
const hashed = (name, bytes) => {
  const dot = name.lastIndexOf('.');
  const target = `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
  writeFileSync(join(out, target), bytes);
  renamed[name] = target;
  whole.update(bytes);
};
for (const name of ['ninetiles.js', 'ninetiles.wasm', 'ninetiles.data']) {
  hashed(name, readFileSync(join(built, name)));
}
hashed('solutions.bin', compactSolutions());
// After the first frame, in this order: the pictures it did not draw (the how-to-play card's
// among them, shown a frame later), then the solutions, then the sounds.
const isPicture = (name) => name.startsWith('art/');
hashed('pictures.bin', laterBundle(later, isPicture));
hashed('later.bin', laterBundle(later, (name) => !isPicture(name)));

const icons = ['icon-32.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
for (const icon of icons) {
  const bytes = recompressPng(readFileSync(join(resources, 'art', 'icons', icon)));
  writeFileSync(join(out, 'icons', icon), bytes);
  whole.update(bytes);
}
const licences = [['art/LICENSE-NotoColorEmoji.txt', 'NotoColorEmoji.txt'],
                  ['fonts/DejaVuSans.copyright', 'DejaVuSans.txt']];
for (const [from, to] of licences) copyFileSync(join(resources, from), join(out, 'licences', to));
for (const file of ['shell.html', 'manifest.webmanifest', 'sw.js']) {
  whole.update(readFileSync(join(here, file)));
}
const build = whole.digest('hex').slice(0, 16);

// The page's and the manifest's colour is the game's own background (engine/ui/Theme.h), so
// the cover, the splash screen and the first frame are one colour.
function themeBackground() {
  const theme = readFileSync(join(here, '..', 'engine', 'ui', 'Theme.h'), 'utf8');
  const found = /Color Background = Color::FromBytes\((\d+), (\d+), (\d+)\)/.exec(theme);
  if (!found) throw new Error('no background colour in engine/ui/Theme.h');
  return `#${found.slice(1).map((byte) => Number(byte).toString(16).padStart(2, '0')).join('')}`;
}
const background = themeBackground();

// The loading bar counts the bytes of the program and the data package as they arrive.
const sizes = { wasm: statSync(join(built, 'ninetiles.wasm')).size, data: statSync(join(built, 'ninetiles.data')).size };
// The cover's picture is part of the page, so that it shows with the page's first paint
// instead of sharing the connection with the downloads behind it.
const cover = `data:image/png;base64,${recompressPng(readFileSync(join(resources, 'art', 'icons', 'icon-192.png'))).toString('base64')}`;

// The page adds these once it has painted (web/shell.html), and fetches the wasm itself then.
// The program fetches the data package with XMLHttpRequest, whose request a preload only
// serves when it is made the same way ("fetch", anonymous).
const preloads = [{ href: renamed['ninetiles.js'], as: 'script' },
  { href: renamed['ninetiles.data'], as: 'fetch', crossOrigin: 'anonymous' }];
const page = readFileSync(join(here, 'shell.html'), 'utf8')
  .replace('@PRELOADS@', JSON.stringify(preloads))
  .replace('@FILES@', JSON.stringify(renamed))
  .replace('@SIZES@', JSON.stringify(sizes))
  .replace('@COVER@', cover)
  .replaceAll('@BACKGROUND@', background);
writeFileSync(join(out, 'index.html'), page);
writeFileSync(join(out, 'manifest.webmanifest'),
  readFileSync(join(here, 'manifest.webmanifest'), 'utf8').replaceAll('@BACKGROUND@', background));

// The page is cached as "./"; the worker answers for "index.html" with it too.
const cached = ['./', 'manifest.webmanifest', ...Object.values(renamed),
                ...icons.map((icon) => `icons/${icon}`)];
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace('@BUILD@', build)
  .replace('@FILES@', JSON.stringify(cached, null, 2));
writeFileSync(join(out, 'sw.js'), worker);
writeFileSync(join(out, 'build.txt'), build + '\n');
console.log(`web build ${build} in ${out}`);
