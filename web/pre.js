// Runs before the game starts: the saved progress lives in IndexedDB and is copied into the
// game's data folder before main() reads it, so a reload starts where the player stopped.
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
