// Runs inside the game's script, before main(): the store's folder (/libsdl, where SDL keeps
// the per-user directory) is a folder of the browser's IndexedDB, loaded before the game
// starts and saved back whenever the game asks (after a frame that wrote to the store) and
// when the page is hidden or closed.
var vantrelStoreReady = false;
var vantrelSaving = false;
var vantrelSaveAgain = false;

Module['vantrelSaves'] = 0;
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('vantrel-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('vantrel: the saved game could not be read: ' + err);
    vantrelStoreReady = true;
    removeRunDependency('vantrel-store');
  });
});

// One save at a time; a save asked for while one runs follows it.
Module['vantrelSaveStore'] = function () {
  if (!vantrelStoreReady) return;
  if (vantrelSaving) {
    vantrelSaveAgain = true;
    return;
  }
  vantrelSaving = true;
  FS.syncfs(false, function (err) {
    vantrelSaving = false;
    if (err) console.error('vantrel: the game could not be saved: ' + err);
    else Module['vantrelSaves']++;
    if (vantrelSaveAgain) {
      vantrelSaveAgain = false;
      Module['vantrelSaveStore']();
    }
  });
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['vantrelSaveStore']();
});
window.addEventListener('pagehide', function () { Module['vantrelSaveStore'](); });

// True when every save asked for has finished.
Module['vantrelSaveIdle'] = function () {
  return vantrelStoreReady && !vantrelSaving && !vantrelSaveAgain;
};
