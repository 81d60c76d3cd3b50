// Turns the compiler's output into the folder a static web host serves: the program's files
// under names that carry their content hash (so no cache, HTTP or service worker, ever hands a
// page a file of another build), the page, the service worker listing every file of the build,
// the web app manifest and its icons.
//   node web/package.mjs <compiler output folder> <resource folder> <output folder>
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [built, resources, out] = process.argv.slice(2);
if (!built || !resources || !out) {
  console.error('usage: node web/package.mjs <compiler output> <resources> <output folder>');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });

const renamed = {};
const whole = createHash('sha256');
for (const [stem, ending] of [['ninetiles', 'js'], ['ninetiles', 'wasm'], ['ninetiles', 'data']]) {
  const name = `${stem}.${ending}`;
  const bytes = readFileSync(join(built, name));
  const hashed = `${stem}.${hashOf(bytes)}.${ending}`;
  writeFileSync(join(out, hashed), bytes);
  renamed[name] = hashed;
  whole.update(bytes);
}

const icons = ['icon-32.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
for (const icon of icons) {
  const from = join(resources, 'art', 'icons', icon);
  copyFileSync(from, join(out, 'icons', icon));
  whole.update(readFileSync(from));
}
for (const file of ['shell.html', 'manifest.webmanifest', 'sw.js']) {
  whole.update(readFileSync(join(here, file)));
}
const build = whole.digest('hex').slice(0, 16);

const page = readFileSync(join(here, 'shell.html'), 'utf8')
  .replace('@FILES@', JSON.stringify(renamed));
writeFileSync(join(out, 'index.html'), page);
copyFileSync(join(here, 'manifest.webmanifest'), join(out, 'manifest.webmanifest'));

const cached = ['./', 'index.html', 'manifest.webmanifest', ...Object.values(renamed),
                ...icons.map((icon) => `icons/${icon}`)];
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace('@BUILD@', build)
  .replace('@FILES@', JSON.stringify(cached, null, 2));
writeFileSync(join(out, 'sw.js'), worker);
writeFileSync(join(out, 'build.txt'), build + '\n');
console.log(`web build ${build} in ${out}`);
