// Runs before the game starts, beside the download of the resources (ninetiles.data, mounted
// at /res): the saved progress lives in IndexedDB and is copied into the game's data folder
// before main() reads it, so a reload starts where the player stopped; and the levels'
// solutions, sent compactly (web/solutions.js), are expanded into /res/Solutions as soon as
// they arrive, while the browser still compiles the program.
Module.preRun = Module.preRun || [];

Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('restore-progress');
  FS.syncfs(true, function (error) {
    if (error) console.warn('saved progress could not be read from the browser storage: ' + error);
    removeRunDependency('restore-progress');
  });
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
