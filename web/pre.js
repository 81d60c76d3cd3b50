// Runs before the game starts, beside the download of the resources (ninetiles.data, mounted
// at /res): the saved progress lives in IndexedDB and is copied into the game's data folder
// before main() reads it, so a reload starts where the player stopped. After the first frame
// it fetches the rest: the pictures the first frame did not draw, the levels' solutions, sent
// compactly (web/solutions.js) and expanded into /res/Solutions, and the sounds.
Module.preRun = Module.preRun || [];

// Where the browser keeps no storage for the site (IndexedDB missing, or blocked by a private or
// locked-down mode) the game plays from memory for the visit: Module.ntStorageState says which
// (1 missing, 2 blocked) and the game tells the player their progress is not being kept.
Module.preRun.push(function () {
  FS.mkdir('/save');
  addRunDependency('restore-progress');
  var inMemory = function (state, error) {
    if (error) console.warn('the browser storage cannot be used, so progress is kept in memory: ' + error);
    Module.ntStorageState = state;
    FS.mount(MEMFS, {}, '/save');
    removeRunDependency('restore-progress');
  };
  var restore = function (found) {
    if (found === 'missing') return inMemory(1);
    if (found === 'blocked') return inMemory(2);
    try {
      FS.mount(IDBFS, {}, '/save');
    } catch (error) {
      return inMemory(2, error);
    }
    FS.syncfs(true, function (error) {
      if (error) {
        // Storage that cannot even be read keeps nothing either.
        FS.unmount('/save');
        return inMemory(2, error);
      }
      removeRunDependency('restore-progress');
    });
  };
  // The page opens the storage first, as early as it can, and says what it found.
  if (Module.storageOpened) Module.storageOpened.then(restore, function () { restore('blocked'); });
  else restore('ok');
});

// The solutions are expanded on a worker where the browser offers one (expanding them all
// takes 12 ms, four times that on a slow phone, of the page's thread).
var ntExpandSolutions = function (buffer) {
  var source = 'var NtSolutions = (' + NtSolutions.factory.toString() + ')();\n' +
    'onmessage = function (e) {\n' +
    '  try {\n' +
    '    var levels = NtSolutions.decode(new Uint8Array(e.data));\n' +
    '    postMessage({ levels: levels }, levels.map(function (l) { return l.buffer; }));\n' +
    '  } catch (error) { postMessage({ error: String(error) }); }\n' +
    '};\n';
  var url = null;
  var worker = null;
  try {
    url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    worker = new Worker(url);
  } catch (error) {
    if (url) URL.revokeObjectURL(url);
    return Promise.resolve(NtSolutions.decode(new Uint8Array(buffer)));
  }
  return new Promise(function (resolve, reject) {
    var done = function () {
      worker.terminate();
      URL.revokeObjectURL(url);
    };
    worker.onmessage = function (e) {
      done();
      if (e.data.error) reject(new Error(e.data.error));
      else resolve(e.data.levels);
    };
    // A worker that cannot run (blocked by the page's policy, say): expanded here instead.
    worker.onerror = function (e) {
      e.preventDefault();
      done();
      resolve(NtSolutions.decode(new Uint8Array(buffer)));
    };
    // Copied rather than handed over, so that a worker that fails leaves the bytes here.
    worker.postMessage(buffer);
  });
};

// The bytes of the build's file `name` (its hashed name from the page).
var ntFetchBytes = function (name) {
  return fetch(Module.locateFile ? Module.locateFile(name, '') : name).then(function (response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response.arrayBuffer();
  });
};

// A bundle of web/package.mjs into /res: the byte length of a JSON list of [path under /res,
// size], the list, the files' bytes.
var ntUnpackBundle = function (buffer) {
  var bytes = new Uint8Array(buffer);
  var length = new DataView(buffer).getUint32(0, true);
  var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
  var at = 4 + length;
  index.forEach(function (entry) {
    var path = '/res/' + entry[0];
    if (at + entry[1] > bytes.length) throw new Error('the bundle is cut off at ' + entry[0]);
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(at, at + entry[1]), { canOwn: true });
    at += entry[1];
  });
};

// What the first frame does not need arrives after it, one part after the other in the order
// it is wanted (web/package.mjs): the pictures the first frame did not draw (the how-to-play
// card's, shown a frame later), then the levels' solutions (the hint and the par wait for
// them), then the sounds (the game reads each when it first plays, the music once the audio
// device opens). The game's loop asks for them once its first frame is shown; each callback
// runs once its part is in /res or could not be had, `done` after the last.
// Module.ntLaterResources says where they are: "loading", "loaded" or "failed".
Module.ntFetchLater = function (picturesDone, solutionsDone, done) {
  Module.ntLaterResources = 'loading';
  var failed = false;
  var part = function (what, fetched, then) {
    return fetched.catch(function (error) {
      failed = true;
      console.warn(what + ' did not download, so the game goes without them: ' + error);
    }).then(then);
  };
  part('the pictures', ntFetchBytes('pictures.bin').then(ntUnpackBundle), picturesDone)
    .then(function () {
      var solutions = ntFetchBytes('solutions.bin');
      var sounds = solutions.catch(function () {}).then(function () { return ntFetchBytes('later.bin'); });
      var expanded = part('the level solutions', solutions.then(ntExpandSolutions).then(function (levels) {
        FS.mkdirTree('/res/Solutions');
        levels.forEach(function (bytes, index) {
          FS.writeFile('/res/Solutions/level' + (index + 1), bytes, { canOwn: true });
        });
      }), solutionsDone);
      return Promise.all([expanded, part('the sounds', sounds.then(ntUnpackBundle), function () {})]);
    })
    .then(function () {
      Module.ntLaterResources = failed ? 'failed' : 'loaded';
      done();
      if (Module.onLaterResources) Module.onLaterResources();
    });
};
