// Runs inside the game's script, before main(): the store's folder (/libsdl, where SDL keeps
// the per-user directory) is a folder of the browser's IndexedDB, loaded before the game
// starts and saved back whenever the game asks (after a frame that wrote to the store) and
// when the page is hidden or closed.
//
// A save writes in the very call that asks for it: the files changed since the last save are
// put into the folder's database at once, in one transaction, with nothing to wait for first.
// A page reloaded or closed right after the ask still has its write under way, which the
// browser finishes; the database orders the transactions, so a later save never lands under an
// earlier one. (The file system's own FS.syncfs first lists the database's entries, which takes
// turns of the event loop: a page that went away in those 15 to 100 ms lost the save.)
var vantrelStoreReady = false;
var vantrelSavesPending = 0;
// The modification time of every entry as last put into the database, and the time of the
// latest snapshot: an entry changed in the same millisecond as a snapshot is put again.
var vantrelSavedTimes = {};
var vantrelSnapshotMs = 0;

Module['vantrelSaves'] = 0;
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('vantrel-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('vantrel: the saved game could not be read: ' + err);
    vantrelStoreFolder().entries.forEach(function (entry) {
      vantrelSavedTimes[entry.path] = entry.time;
    });
    vantrelStoreReady = true;
    removeRunDependency('vantrel-store');
  });
});

// The folder's mount and its entries (folders and files) with their modification times.
function vantrelStoreFolder() {
  var mount = FS.lookupPath('/libsdl').node.mount;
  var entries = [];
  IDBFS.getLocalSet(mount, function (err, local) {
    if (err) throw err;
    Object.keys(local.entries).forEach(function (path) {
      entries.push({ path: path, time: local.entries[path]['timestamp'].getTime() });
    });
  });
  return { mount: mount, entries: entries };
}

Module['vantrelSaveStore'] = function () {
  if (!vantrelStoreReady) return;
  var folder, db;
  try {
    folder = vantrelStoreFolder();
    // The first load opened the database: this answers at once, from its cache.
    IDBFS.getDB(folder.mount.mountpoint, function (err, opened) {
      if (err) throw err;
      db = opened;
    });
  } catch (e) {
    console.error('vantrel: the game could not be saved: ' + e);
    return;
  }
  var snapshotMs = vantrelSnapshotMs;
  var changed = folder.entries.filter(function (entry) {
    return vantrelSavedTimes[entry.path] !== entry.time || entry.time >= snapshotMs;
  });
  var present = {};
  folder.entries.forEach(function (entry) { present[entry.path] = true; });
  var removed = Object.keys(vantrelSavedTimes).filter(function (path) { return !present[path]; });
  vantrelSnapshotMs = Date.now();
  if (!changed.length && !removed.length) {
    Module['vantrelSaves']++;
    return;
  }
  var transaction;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var failed = function (err) { if (err) throw err; };
    changed.forEach(function (entry) {
      IDBFS.loadLocalEntry(entry.path, function (err, value) {
        failed(err);
        IDBFS.storeRemoteEntry(store, entry.path, value, failed);
      });
    });
    removed.forEach(function (path) { IDBFS.removeRemoteEntry(store, path, failed); });
    if (transaction.commit) transaction.commit();
  } catch (e) {
    if (transaction) transaction.abort();
    console.error('vantrel: the game could not be saved: ' + e);
    return;
  }
  vantrelSavesPending++;
  transaction.oncomplete = function () {
    vantrelSavesPending--;
    changed.forEach(function (entry) { vantrelSavedTimes[entry.path] = entry.time; });
    removed.forEach(function (path) { delete vantrelSavedTimes[path]; });
    Module['vantrelSaves']++;
  };
  transaction.onabort = function () {
    vantrelSavesPending--;
    console.error('vantrel: the game could not be saved: ' + transaction.error);
  };
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['vantrelSaveStore']();
});
window.addEventListener('pagehide', function () { Module['vantrelSaveStore'](); });

// True when every save asked for has finished.
Module['vantrelSaveIdle'] = function () {
  return vantrelStoreReady && vantrelSavesPending === 0;
};
