// Before the game starts: the settings folder is the browser's database, read in first. A
// browser that refuses the database still plays the game, told that nothing will be kept.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    wendoPage.refuseStorage(e);
    return;
  }
  addRunDependency('wendo-settings');
  FS.syncfs(true, function (err) {
    if (err) wendoPage.refuseStorage(err);
    removeRunDependency('wendo-settings');
  });
});
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () { wendoPage.start(); });
Module['locateFile'] = function (path) { return path; };
// The page fetches the game's code and the second package itself, to show their bytes as they come.
Module['instantiateWasm'] = function (imports, done) { return wendoPage.instantiateWasm(imports, done); };
Module['setStatus'] = function (text) { wendoPage.dataStatus(text); };
Module['getPreloadedPackage'] = function (name) { return wendoPage.preloadedPackage(name); };
