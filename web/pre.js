// The page's side of the game's storage and of the browser tests' hooks (app/browser_page.h).
// Runs inside the generated kurlos.js, before the game's main().

// The game's command line comes from the page's address: ?autoplay=2&seed=7 is
// "--autoplay 2 --seed 7", a bare ?stats is "--stats". Without --size the game fills the window.
Module.arguments = (function () {
  var args = [];
  var params = new URLSearchParams(window.location.search);
  params.forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  if (!params.has('size')) {
    args.push('--size', Math.max(64, Math.round(window.innerWidth)) + 'x' + Math.max(64, Math.round(window.innerHeight)));
  }
  return args;
})();

// The data folder (engine/platform/browser_storage.h) is kept in IndexedDB: filled from it before
// main() runs, copied back after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/kurlos-data');
  FS.mount(IDBFS, {}, '/kurlos-data');
  addRunDependency('kurlos-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('kurlos: could not read the saved game from IndexedDB', error);
    removeRunDependency('kurlos-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('kurlos: could not save the game into IndexedDB', error);
      if (again) {
        again = false;
        copy();
      } else {
        copying = false;
      }
    });
  }
  // A copy asked for while one runs becomes one more copy after it, so the last write always lands.
  Module.kurlosPersist = function () {
    if (copying) again = true;
    else copy();
  };
  // True when every write so far is in IndexedDB.
  Module.kurlosSaved = function () {
    return !copying && !again;
  };
  window.addEventListener('pagehide', function () {
    if (typeof FS !== 'undefined' && Module.calledRun) Module.kurlosPersist();
  });
})();

// For the browser tests: a read-only look at the game, and the bot's finger presses (with
// --bot-hand page), in the game's drawable pixels.
Module.kurlosQuery = function () {
  return JSON.parse(UTF8ToString(_kurlos_query()));
};
Module.kurlosTakeFingerActions = function () {
  return JSON.parse(UTF8ToString(_kurlos_take_finger_actions()));
};
// The data folder's files and the settings, as this page's file system has them.
Module.kurlosSavedFiles = function () {
  return FS.readdir('/kurlos-data').filter(function (name) { return name !== '.' && name !== '..'; });
};
Module.kurlosSavedSettings = function () {
  try {
    return JSON.parse(FS.readFile('/kurlos-data/prefs.json', { encoding: 'utf8' }));
  } catch (e) {
    return null;
  }
};
Module.kurlosExitCode = null;
Module.kurlosRunEnded = function (code) {
  Module.kurlosExitCode = code;
};
