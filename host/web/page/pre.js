// Before the game starts: the settings folder is the browser's database, read in first.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('wendo-settings');
  FS.syncfs(true, function (err) {
    if (err) console.error('wendo: cannot read the stored settings', err);
    removeRunDependency('wendo-settings');
  });
});
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () { wendoPage.start(); });
Module['locateFile'] = function (path) { return path; };
