// What the page's module sets up before the program starts.
//
// The play folder in the browser's storage. IndexedDB holds /persist; its
// play/ folder is the program's working folder, so the patterns and the slot
// file it writes there survive a reload. A new play folder gets the sample
// patterns. Every write, rename or removal in it is stored back a moment
// later, and the page's file list is told.
var COLONY_STORE = '/persist';
var COLONY_PLAY = COLONY_STORE + '/play';
var COLONY_SAMPLES = '/usr/share/colony/patterns';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // SDL's software renderer draws into a 2D canvas, which the page can read back.
  ENV['SDL_RENDER_DRIVER'] = 'software';
  FS.mkdir(COLONY_STORE);
  FS.mount(IDBFS, {}, COLONY_STORE);
  addRunDependency('colony-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('colony: the browser storage could not be read: ' + err);
    removeRunDependency('colony-store');
  });
});

function colonyExists(path) {
  try {
    FS.stat(path);
    return true;
  } catch (e) {
    return false;
  }
}

var colonySaveTimer = null;
var colonySaving = false;
var colonySaveAgain = false;

// Stores the play folder, one store at a time; a change during a store
// stores again after it.
function colonySave() {
  if (colonySaving) {
    colonySaveAgain = true;
    return;
  }
  colonySaving = true;
  FS.syncfs(false, function (err) {
    colonySaving = false;
    if (err) console.warn('colony: the play folder could not be stored: ' + err);
    if (colonySaveAgain) {
      colonySaveAgain = false;
      colonySave();
      return;
    }
    if (Module['onFilesStored']) Module['onFilesStored']();
  });
}

function colonyChanged() {
  if (colonySaveTimer !== null) clearTimeout(colonySaveTimer);
  colonySaveTimer = setTimeout(function () {
    colonySaveTimer = null;
    colonySave();
  }, 200);
}

function colonyInPlay(path) {
  return typeof path === 'string' && path.indexOf(COLONY_STORE + '/') === 0;
}

Module['onRuntimeInitialized'] = function () {
  // The samples come only with a new folder, so that the ones a player
  // deleted or changed stay that way.
  if (!colonyExists(COLONY_PLAY)) {
    FS.mkdir(COLONY_PLAY);
    if (colonyExists(COLONY_SAMPLES)) {
      FS.readdir(COLONY_SAMPLES).forEach(function (name) {
        if (/\.lf$/i.test(name)) FS.writeFile(COLONY_PLAY + '/' + name, FS.readFile(COLONY_SAMPLES + '/' + name));
      });
    }
    colonyChanged();
  }
  FS.chdir(COLONY_PLAY);

  var close = FS.close;
  FS.close = function (stream) {
    var wrote = (stream.flags & 3) !== 0 && colonyInPlay(stream.path);
    var result = close.apply(FS, arguments);
    if (wrote) colonyChanged();
    return result;
  };
  ['unlink', 'rename', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var full = String(path).charAt(0) === '/' ? String(path) : FS.cwd() + '/' + path;
      var result = original.apply(FS, arguments);
      if (colonyInPlay(full)) colonyChanged();
      return result;
    };
  });
  if (Module['onFilesReady']) Module['onFilesReady']();
};

// A program waiting for the user sleeps until input comes: every input event
// wakes it (src/platform/sdl/wait.cpp).
['mousemove', 'mousedown', 'mouseup', 'wheel', 'keydown', 'keyup', 'keypress',
 'touchstart', 'touchmove', 'touchend', 'resize', 'focus', 'blur'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (Module['colonyWake']) Module['colonyWake']();
  }, true);
});

// For the page: the files of the play folder, one put there, one read back.
Module['playFiles'] = function () {
  return FS.readdir(COLONY_PLAY).filter(function (name) {
    return name !== '.' && name !== '..' && FS.isFile(FS.stat(COLONY_PLAY + '/' + name).mode);
  }).sort();
};
Module['readPlayFile'] = function (name) {
  return FS.readFile(COLONY_PLAY + '/' + name);
};
// A file of the play folder opened as if dropped on the window.
Module['openPlayFile'] = function (name) {
  Module.ccall('colonyDropFile', null, ['string'], [COLONY_PLAY + '/' + name]);
  if (Module['colonyWake']) Module['colonyWake']();
};
Module['writePlayFile'] = function (name, bytes) {
  FS.writeFile(COLONY_PLAY + '/' + name, bytes);
  colonyChanged();
};

// The program's status line, the text its window's title has on the desktop
// (name, generation, population), as the heading of the page's bar.
Module['colonyTitle'] = function (text) {
  var heading = document.getElementById('title');
  if (heading) heading.textContent = text;
};
