// Runs before the game starts, beside the download of the resources (ninetiles.data, mounted
// at /res): the saved progress lives in IndexedDB and is copied into the game's data folder
// before main() reads it, so a reload starts where the player stopped; and the levels'
// solutions, sent compactly (web/solutions.js), are expanded into /res/Solutions as soon as
// they arrive, while the browser still compiles the program.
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

// The solutions download with the program and are expanded as they arrive, on a worker where
// the browser offers one (expanding them all takes 12 ms, four times that on a slow phone, of
// the page's thread before the game can start); the files are written once the file system is
// there.
var ntSolutionsName = 'solutions.bin';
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
var ntSolutions = fetch(Module.locateFile ? Module.locateFile(ntSolutionsName, '') : ntSolutionsName)
  .then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  })
  .then(ntExpandSolutions);
Module.preRun.push(function () {
  FS.mkdirTree('/res/Solutions');
  addRunDependency('solutions');
  ntSolutions
    .then(function (levels) {
      levels.forEach(function (bytes, index) {
        FS.writeFile('/res/Solutions/level' + (index + 1), bytes, { canOwn: true });
      });
      removeRunDependency('solutions');
    })
    .catch(function (error) {
      if (Module.onGameFailed) Module.onGameFailed('the level solutions did not download (' + error + ')');
    });
});

// The resources the first frame does not need (the sounds, which the game reads when they
// first play, the music once the audio device opens) arrive after it, in one bundle (web/package.mjs): the game's loop asks for them
// once its first frame is shown, and `done` runs once they are in /res or could not be had.
// Module.ntLaterResources says where they are: "loading", "loaded" or "failed".
Module.ntFetchLater = function (done) {
  Module.ntLaterResources = 'loading';
  var name = 'later.bin';
  var finish = function (state) {
    Module.ntLaterResources = state;
    done();
    if (Module.onLaterResources) Module.onLaterResources();
  };
  fetch(Module.locateFile ? Module.locateFile(name, '') : name)
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then(function (buffer) {
      // The byte length of a JSON list of [path under /res, size], the list, the files' bytes.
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
      finish('loaded');
    })
    .catch(function (error) {
      console.warn('the sounds did not download, so the game plays without them: ' + error);
      finish('failed');
    });
};
