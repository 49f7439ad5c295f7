// What the page's module sets up before the program starts.
//
// The play folder in the browser's storage. The program works in
// /persist/play; each file of it is one record of an IndexedDB store (the
// database and records IDBFS kept before, so a folder stored by an earlier
// page is read as it is). Each change, a file written, renamed or removed,
// is stored a moment later as that file alone, so that two tabs never undo
// each other's files; a tab that gains focus reads the store again. A new
// play folder gets the sample patterns. A browser that refuses its storage
// leaves the folder in memory, and the page offers each saved file for
// download instead.
var COLONY_STORE = '/persist';
var COLONY_PLAY = COLONY_STORE + '/play';
var COLONY_SAMPLES = '/usr/share/colony/patterns';
var COLONY_DB_VERSION = 21;
var COLONY_RECORDS = 'FILE_DATA';

var colonyStore = {
  db: null,
  refused: null,    // why the browser keeps no files, or null
  fresh: false,     // the store held no play folder yet
  loaded: [],       // the records read at start
  synced: new Map(),  // name -> the stamp of the record this tab last read or wrote
  dirty: new Set(),   // names this tab changed since the last store
  timer: null,
  applying: false,  // the tab is copying the store's files in, not the program
  askedToPersist: false,
};

function colonyKey(name) { return COLONY_PLAY + '/' + name; }

// The name in the play folder of a path the program used, or null.
function colonyPlayName(path) {
  path = String(path);
  var full = path.charAt(0) === '/' ? path : FS.cwd() + '/' + path;
  var prefix = COLONY_PLAY + '/';
  if (full.indexOf(prefix) !== 0) return null;
  var name = full.slice(prefix.length);
  return name && name.indexOf('/') < 0 ? name : null;
}

function colonyExists(path) {
  try {
    FS.stat(path);
    return true;
  } catch (e) {
    return false;
  }
}

function colonyOpenStore(done) {
  var request;
  try {
    request = indexedDB.open(COLONY_STORE, COLONY_DB_VERSION);
  } catch (e) {
    done(e);
    return;
  }
  request.onupgradeneeded = function () {
    var db = request.result;
    if (!db.objectStoreNames.contains(COLONY_RECORDS)) {
      db.createObjectStore(COLONY_RECORDS).createIndex('timestamp', 'timestamp', { unique: false });
    }
  };
  request.onsuccess = function () { done(null, request.result); };
  request.onerror = function (e) {
    e.preventDefault();
    done(request.error || new Error('refused'));
  };
  request.onblocked = function () { done(new Error('another page holds an older store open')); };
}

// Every record of the play folder: [{ name, stamp, mode, contents }], with
// the folder's own record as name ''.
function colonyReadStore(done) {
  var records = [];
  var tx;
  try {
    tx = colonyStore.db.transaction([COLONY_RECORDS], 'readonly');
  } catch (e) {
    done(e);
    return;
  }
  var cursor = tx.objectStore(COLONY_RECORDS).openCursor();
  cursor.onsuccess = function () {
    var c = cursor.result;
    if (!c) return;
    var key = String(c.key), v = c.value || {};
    var stamp = v.timestamp instanceof Date ? v.timestamp.getTime() : Number(v.timestamp) || 0;
    if (key === COLONY_PLAY) records.push({ name: '', stamp: stamp, mode: v.mode });
    else if (key.indexOf(COLONY_PLAY + '/') === 0 && v.contents) {
      var name = key.slice(COLONY_PLAY.length + 1);
      if (name.indexOf('/') < 0) records.push({ name: name, stamp: stamp, mode: v.mode, contents: v.contents });
    }
    c.continue();
  };
  tx.oncomplete = function () { done(null, records); };
  tx.onerror = function () { done(tx.error); };
}

function colonyStamp() {
  // Distinct from the last one even within a millisecond, for the other tabs.
  var t = Date.now();
  colonyStamp.last = t > (colonyStamp.last || 0) ? t : colonyStamp.last + 1;
  return colonyStamp.last;
}

// Stores what this tab changed: each changed file as it is now, each one it
// removed taken out. The page hears which names were stored.
function colonyFlush() {
  if (colonyStore.timer !== null) clearTimeout(colonyStore.timer);
  colonyStore.timer = null;
  if (!colonyStore.dirty.size) return;
  var names = Array.from(colonyStore.dirty);
  colonyStore.dirty.clear();
  var written = [], removed = [];
  names.forEach(function (name) {
    (colonyExists(colonyKey(name)) ? written : removed).push(name);
  });
  var report = function () {
    if (Module['onFilesStored']) Module['onFilesStored'](written, removed, colonyStore.refused);
  };
  if (!colonyStore.db) {
    report();
    return;
  }
  // The first file this tab keeps asks the browser to keep the store (it may
  // otherwise clear it when space runs short).
  if (!colonyStore.askedToPersist && written.length && navigator.storage && navigator.storage.persist) {
    colonyStore.askedToPersist = true;
    navigator.storage.persist().catch(function () {});
  }
  try {
    var tx = colonyStore.db.transaction([COLONY_RECORDS], 'readwrite');
    var records = tx.objectStore(COLONY_RECORDS);
    written.forEach(function (name) {
      var stamp = colonyStamp();
      records.put({ timestamp: new Date(stamp), mode: FS.stat(colonyKey(name)).mode,
                    contents: FS.readFile(colonyKey(name)) }, colonyKey(name));
      colonyStore.synced.set(name, stamp);
    });
    removed.forEach(function (name) {
      records.delete(colonyKey(name));
      colonyStore.synced.delete(name);
    });
    tx.oncomplete = report;
    tx.onerror = function () {
      console.warn('colony: the play folder could not be stored: ' + tx.error);
      report();
    };
  } catch (e) {
    console.warn('colony: the play folder could not be stored: ' + e);
    report();
  }
}

function colonyChanged(name) {
  if (colonyStore.applying) return;
  colonyStore.dirty.add(name);
  if (colonyStore.timer !== null) clearTimeout(colonyStore.timer);
  colonyStore.timer = setTimeout(colonyFlush, 200);
}

// The store as another tab left it: its new and changed files come in, and
// a file this tab had read or written that the store no longer holds was
// removed there. What this tab changed meanwhile is stored first.
function colonyRefresh() {
  if (!colonyStore.db || !Module['calledRun']) return;
  colonyFlush();
  colonyReadStore(function (err, records) {
    if (err) return;
    var there = new Set(), came = [], went = [];
    colonyStore.applying = true;
    try {
      records.forEach(function (r) {
        if (!r.name) return;
        there.add(r.name);
        if (colonyStore.dirty.has(r.name) || colonyStore.synced.get(r.name) === r.stamp) return;
        FS.writeFile(colonyKey(r.name), r.contents);
        colonyStore.synced.set(r.name, r.stamp);
        came.push(r.name);
      });
      Array.from(colonyStore.synced.keys()).forEach(function (name) {
        if (there.has(name) || colonyStore.dirty.has(name)) return;
        colonyStore.synced.delete(name);
        if (colonyExists(colonyKey(name))) FS.unlink(colonyKey(name));
        went.push(name);
      });
    } finally {
      colonyStore.applying = false;
    }
    if ((came.length || went.length) && Module['onFilesRefreshed']) Module['onFilesRefreshed'](came, went);
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // SDL's software renderer draws into a 2D canvas, which the page can read back.
  ENV['SDL_RENDER_DRIVER'] = 'software';
  FS.mkdir(COLONY_STORE);
  addRunDependency('colony-store');
  var ready = function () { removeRunDependency('colony-store'); };
  var refuse = function (why) {
    colonyStore.db = null;
    colonyStore.refused = String(why && why.message || why || 'refused');
    console.warn('colony: the browser keeps no files for this page: ' + colonyStore.refused);
    ready();
  };
  colonyOpenStore(function (err, db) {
    if (err) return refuse(err);
    colonyStore.db = db;
    colonyReadStore(function (err, records) {
      if (err) return refuse(err);
      colonyStore.loaded = records;
      ready();
    });
  });
});

Module['onRuntimeInitialized'] = function () {
  FS.mkdir(COLONY_PLAY);
  var hasFolder = false;
  colonyStore.loaded.forEach(function (r) {
    if (!r.name) {
      hasFolder = true;
      return;
    }
    FS.writeFile(colonyKey(r.name), r.contents);
    colonyStore.synced.set(r.name, r.stamp);
  });
  colonyStore.loaded = [];
  // The samples come only with a new folder, so that the ones a player
  // deleted or changed stay that way.
  colonyStore.fresh = !hasFolder;
  if (colonyStore.fresh) {
    Module['restoreSamples']();
    if (colonyStore.db) {
      try {
        colonyStore.db.transaction([COLONY_RECORDS], 'readwrite').objectStore(COLONY_RECORDS)
          .put({ timestamp: new Date(), mode: FS.stat(COLONY_PLAY).mode }, COLONY_PLAY);
      } catch (e) { /* the samples are stored with the next change */ }
    }
    // The samples are no save of the player's: no question of keeping the store yet.
    var asked = colonyStore.askedToPersist;
    colonyStore.askedToPersist = true;
    colonyFlush();
    colonyStore.askedToPersist = asked;
  }
  FS.chdir(COLONY_PLAY);

  var close = FS.close;
  FS.close = function (stream) {
    var name = (stream.flags & 3) !== 0 ? colonyPlayName(stream.path) : null;
    var result = close.apply(FS, arguments);
    if (name) colonyChanged(name);
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var name = colonyPlayName(path);
    var result = unlink.apply(FS, arguments);
    if (name) colonyChanged(name);
    return result;
  };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var a = colonyPlayName(from), b = colonyPlayName(to);
    var result = rename.apply(FS, arguments);
    if (a) colonyChanged(a);
    if (b) colonyChanged(b);
    return result;
  };
  // A tab that loses the focus stores what it changed, for the one that gains it.
  window.addEventListener('focus', colonyRefresh);
  window.addEventListener('blur', colonyFlush);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') colonyRefresh();
    else colonyFlush();
  });
  // A save made just before the tab closes is stored still.
  window.addEventListener('pagehide', colonyFlush);
  if (Module['onFilesReady']) Module['onFilesReady']({ refused: colonyStore.refused, fresh: colonyStore.fresh });
};

// A program waiting for the user sleeps until input comes: every input event
// wakes it (src/platform/sdl/wait.cpp).
['mousemove', 'mousedown', 'mouseup', 'wheel', 'keydown', 'keyup', 'keypress',
 'touchstart', 'touchmove', 'touchend', 'resize', 'focus', 'blur'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (Module['colonyWake']) Module['colonyWake']();
  }, true);
});

// For the page: the files of the play folder, one put there, one read back,
// one removed, the missing samples put back.
Module['playFiles'] = function () {
  return FS.readdir(COLONY_PLAY).filter(function (name) {
    return name !== '.' && name !== '..' && FS.isFile(FS.stat(colonyKey(name)).mode);
  }).sort();
};
Module['readPlayFile'] = function (name) {
  return FS.readFile(colonyKey(name));
};
// A pattern file opened as if dropped on the window: one of the play folder
// by its name, any other by its path.
Module['openPlayFile'] = function (name) {
  Module.ccall('colonyDropFile', null, ['string'], [name.charAt(0) === '/' ? name : colonyKey(name)]);
  if (Module['colonyWake']) Module['colonyWake']();
};
Module['writePlayFile'] = function (name, bytes) {
  FS.writeFile(colonyKey(name), bytes);
  colonyChanged(name);
};
Module['removePlayFile'] = function (name) {
  FS.unlink(colonyKey(name));
};
// The samples that are not in the play folder (a changed one stays the
// player's); their names.
Module['restoreSamples'] = function () {
  if (!colonyExists(COLONY_SAMPLES)) return [];
  var have = new Set(Module['playFiles']().map(function (n) { return n.toLowerCase(); }));
  return FS.readdir(COLONY_SAMPLES).filter(function (name) {
    if (!/\.lf$/i.test(name) || have.has(name.toLowerCase())) return false;
    Module['writePlayFile'](name, FS.readFile(COLONY_SAMPLES + '/' + name));
    return true;
  });
};
// Stores what is waiting to be stored now (the page is going).
Module['storePlayFolder'] = colonyFlush;

// The program's status line, the text its window's title has on the desktop
// (name, generation, population), as the heading of the page's bar.
Module['colonyTitle'] = function (text) {
  var heading = document.getElementById('title');
  if (heading) heading.textContent = text;
};
