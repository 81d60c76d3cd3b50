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

// The solutions download with the program and are expanded as they arrive; the files are
// written once the file system is there.
var ntSolutionsName = 'solutions.bin';
var ntSolutions = fetch(Module.locateFile ? Module.locateFile(ntSolutionsName, '') : ntSolutionsName)
  .then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  })
  .then(function (buffer) { return NtSolutions.decode(new Uint8Array(buffer)); });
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
