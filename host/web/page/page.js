'use strict';
// The page around the game: loading screen, canvas, finger, keys, lifecycle, sound, storage,
// the exit dialog and the goodbye screen. wendo.js (the compiled game, loaded by `boot`) calls
// `wendoPage`; the page calls the game's wendo_* functions.
// With ?test in the address the game steps only when told to (wendoPage.step), so a test can
// match it frame for frame with the headless driver. With ?lock the child lock is on: the first
// tap also asks for the full screen (the wake lock is asked for in any case), and leaving the game
// takes a grown-up's three-second hold of the back key or the lower right corner.
var wendoPage = (function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.has('test');
  const locked = params.has('lock');
  const canvas = document.getElementById('game');
  // The bytes of the game's files, written by the build.
  const SIZES = @SIZES@;
  const stats = { loadingShownMs: null, firstFrameMs: null, playReadyMs: null, restReadyMs: null, tapAnsweredMs: null,
                  frameMs: [], frames: 0 };
  let running = false;

  // ---- the downloads. The game (wendo.wasm, fetched here to count its bytes) and its first
  // package (wendo.data, fetched by wendo.js, which reports its bytes) bring up the splash and
  // the main menu; then come boat selection's pictures (play.data) and every other picture
  // (rest.data), fetched here. A tap that could lead to a scene whose pictures are not in yet
  // (Play before the first, anything in boat selection before the second) shows the bar of
  // what is left and is played when they are in. Sounds wait for boat selection's pictures and
  // the service worker's copy of every file for all of them, so that nothing competes with
  // them on a slow line.
  const loadingBox = document.getElementById('loading');
  const loadingBar = document.getElementById('loading-bar');
  const loadingText = document.getElementById('loading-text');
  const got = { wasm: 0, data: 0, play: 0, rest: 0 };
  function megabytes(n) { return (n / 1e6).toFixed(1); }
  function showProgress() {
    // Once the game is in, what is left is the pictures the tap waits for.
    const pictures = playReady ? 'rest' : 'play';
    const done = running ? got[pictures] : got.wasm + got.data;
    const total = running ? SIZES[pictures + '.data'] : SIZES['wendo.wasm'] + SIZES['wendo.data'];
    loadingBar.style.width = Math.min(100, (100 * done) / total).toFixed(1) + '%';
    loadingText.textContent = megabytes(Math.min(done, total)) + ' of ' + megabytes(total) + ' MB';
  }
  function showLoading() {
    if (stats.loadingShownMs === null) stats.loadingShownMs = performance.now();
  }
  const loadingPicture = loadingBox.querySelector('img');
  if (loadingPicture.complete) showLoading(); else loadingPicture.addEventListener('load', showLoading);
  // Counts the bytes of one file as they come.
  async function download(file, key) {
    const response = await fetch(file, { credentials: 'same-origin', priority: 'high' });
    if (!response.ok) throw new Error(file + ': ' + response.status);
    const reader = response.body.getReader(), parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      got[key] = length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes.buffer;
  }
  // wendo.js's hooks (pre.js): the game's code, the first package's progress, the second package.
  function instantiateWasm(imports, done) {
    download('wendo.wasm', 'wasm').then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((r) => done(r.instance, r.module))
      .catch((e) => { loadingText.textContent = 'The game could not be loaded: ' + e; });
    return {};
  }
  function dataStatus(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && !running) { got.data = Number(m[1]); showProgress(); }
  }
  const fetched = {};  // a package's bytes, until its loader asks for them
  function preloadedPackage(name) {
    const bytes = fetched[name] || null;
    delete fetched[name];
    return bytes;
  }
  function loadPackage(name) {
    return download(name + '.data', name).then((bytes) => {
      fetched[name + '.data'] = bytes;
      const script = document.createElement('script');
      script.src = name + '.js';
      document.body.appendChild(script);
    });
  }
  function loadPictures() {
    loadPackage('play').then(() => loadPackage('rest'))
      .catch((e) => console.error('wendo: the pictures could not be loaded', e));
  }
  let playReady = false, restReady = false, playArrived, restArrived;
  const playIn = new Promise((ok) => { playArrived = ok; });
  const restIn = new Promise((ok) => { restArrived = ok; });
  function arrived(name) { return FS.analyzePath('/assets/.' + name + '-ready').exists; }
  // Called every animation frame until every picture is in.
  function checkPictures() {
    if (!running || restReady) return;
    if (!playReady && arrived('play')) {
      playReady = true;
      stats.playReadyMs = performance.now();
      Module._wendo_pictures_arrived();
      playArrived();
    }
    if (playReady && arrived('rest')) {
      restReady = true;
      stats.restReadyMs = performance.now();
      restArrived();
    }
    if (waitingTap && takesTaps()) {
      loadingBox.classList.remove('shown');
      playWaitingTap();
    }
  }
  function takesTaps() {
    return restReady || (playReady && UTF8ToString(Module._wendo_scene()) === 'MainScreen');
  }
  // A tap that came before the pictures: the bar shows what is left, and the tap is played when
  // they are in (down now, up at the next frame), where it was.
  let waitingTap = null;
  function holdTap(e) {
    const r = canvas.getBoundingClientRect();
    waitingTap = { x: (e.clientX - r.left) / r.width, y: (e.clientY - r.top) / r.height };
    if (stats.tapAnsweredMs === null) stats.tapAnsweredMs = performance.now();
    showProgress();
    loadingBox.classList.add('shown');
  }
  function playWaitingTap() {
    const t = waitingTap;
    waitingTap = null;
    Module._wendo_pointer(0, -1, t.x, t.y);
    if (testMode) Module._wendo_pointer(2, -1, t.x, t.y);
    else requestAnimationFrame(() => Module._wendo_pointer(2, -1, t.x, t.y));
  }

  // ---- picture: the frame's bytes go to a texture as they are; the shader swaps red and blue.
  // Only the rectangles the last drawing changed go up (WebGL 2 reads them out of the whole
  // frame's rows), unless they cover over a quarter of their rows: then, and always with WebGL 1
  // (which cannot upload part of a row), the changed rows go up, each run of them in one piece,
  // since a browser pays for each upload (Firefox most). The texture holds the whole picture,
  // so every drawing of the canvas is whole too: the browser may clear the canvas after showing
  // it, and a frame that changed nothing draws nothing, which leaves the picture shown as it is.
  const glOptions = { alpha: false, antialias: false, depth: false, stencil: false,
                      preserveDrawingBuffer: testMode, powerPreference: 'low-power' };
  const gl2 = canvas.getContext('webgl2', glOptions);
  const gl = gl2 || canvas.getContext('webgl', glOptions);
  // Without WebGL (switched off, or a graphics chip the browser refuses) the rectangles go to a
  // plain 2D canvas instead, red and blue swapped on the way: slower, but the game still shows.
  const plain = gl ? null : canvas.getContext('2d', { alpha: false });
  // A lost context takes the texture with it; the game draws its next frame whole for the next.
  let lost = false;
  function shader(type, text) {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  }
  function setUpPicture() {
    const w = Module._wendo_width(), h = Module._wendo_height();
    canvas.width = w;
    canvas.height = h;
    // The canvas starts empty: the game draws its next frame whole, and all of it goes up.
    Module._wendo_forget_frame();
    if (gl) setUpGl(w, h);
  }
  function setUpGl(w, h) {
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; varying vec2 uv;' +
      'void main() { uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec2 uv; uniform sampler2D frame;' +
      'void main() { gl_FragColor = vec4(texture2D(frame, uv).bgr, 1.0); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    const where = gl.getAttribLocation(program, 'p');
    gl.enableVertexAttribArray(where);
    gl.vertexAttribPointer(where, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.viewport(0, 0, w, h);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    if (gl2) gl.pixelStorei(gl.UNPACK_ROW_LENGTH, w);
  }
  // One rectangle of the frame onto the 2D canvas.
  function putRect(pixels, w, x0, y0, rw, rh) {
    const image = plain.createImageData(rw, rh);
    const to = new Uint32Array(image.data.buffer);
    const frame = new Uint32Array(Module.HEAPU8.buffer, pixels, w * (y0 + rh));
    for (let y = 0, i = 0; y < rh; y++) {
      for (let x = 0, from = (y0 + y) * w + x0; x < rw; x++, i++, from++) {
        const v = frame[from];
        to[i] = (v & 0xff00ff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
      }
    }
    plain.putImageData(image, x0, y0);
  }
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();  // asks the browser for the context back
    lost = true;
  });
  canvas.addEventListener('webglcontextrestored', () => {
    lost = false;
    if (!running) return;
    setUpPicture();
    // At once, without waiting for a game step (none comes while the exit dialog shows).
    step(0);
  });

  // Pixels in the rectangles, and rows in the bands.
  function inPart(rects) {
    let area = 0;
    for (let i = 0; i < rects.length; i += 4) area += (rects[i + 2] - rects[i]) * (rects[i + 3] - rects[i + 1]);
    return area;
  }
  function inRows(rows) {
    let n = 0;
    for (let i = 0; i < rows.length; i += 2) n += rows[i + 1] - rows[i];
    return n;
  }
  // Hands the last drawing's changes to the canvas; returns the pixels it uploaded.
  function present() {
    if (lost) return 0;
    const w = Module._wendo_width(), pixels = Module._wendo_pixels();
    let uploaded = 0;
    const count = Module._wendo_changed_rect_count();
    if (count === 0) return 0;
    const rects = new Int32Array(Module.HEAP32.buffer, Module._wendo_changed_rects(), count * 4);
    const bands = Module._wendo_changed_row_bands();
    const rows = new Int32Array(Module.HEAP32.buffer, Module._wendo_changed_rows(), bands * 2);
    if (gl && (!gl2 || inPart(rects) * 4 > inRows(rows) * w)) {
      for (let i = 0; i < rows.length; i += 2) {
        const y0 = rows[i], n = rows[i + 1] - y0;
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y0, w, n, gl.RGBA, gl.UNSIGNED_BYTE,
                         new Uint8Array(Module.HEAPU8.buffer, pixels + y0 * w * 4, n * w * 4));
        uploaded += n * w;
      }
    } else {
      for (let i = 0; i < rects.length; i += 4) {
        const x0 = rects[i], y0 = rects[i + 1], rw = rects[i + 2] - x0, rh = rects[i + 3] - y0;
        if (gl) {
          gl.texSubImage2D(gl.TEXTURE_2D, 0, x0, y0, rw, rh, gl.RGBA, gl.UNSIGNED_BYTE,
                           Module.HEAPU8, pixels + (y0 * w + x0) * 4);
        } else {
          putRect(pixels, w, x0, y0, rw, rh);
        }
        uploaded += rw * rh;
      }
    }
    if (gl) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();  // since the page was asked for
      loadingBox.classList.add('over');
      loadingBox.classList.remove('shown');
    }
    return uploaded;
  }

  // ---- the picture keeps 4:3 and fills as much of the screen as it can, either way up.
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / 4, h / 3);
    canvas.style.width = Math.floor(scale * 4) + 'px';
    canvas.style.height = Math.floor(scale * 3) + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  // ---- the finger: the first pointer down, in fractions of the canvas.
  function pointer(phase, e) {
    const r = canvas.getBoundingClientRect();
    Module._wendo_pointer(phase, e.pointerId, (e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height);
  }
  canvas.addEventListener('pointerdown', (e) => {
    audio.unlock();
    firstTap();
    if (!running) return;
    e.preventDefault();
    checkPictures();
    if (!takesTaps()) { holdTap(e); return; }
    if (stats.tapAnsweredMs === null) stats.tapAnsweredMs = performance.now();
    canvas.setPointerCapture(e.pointerId);
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => { if (running) pointer(1, e); });
  canvas.addEventListener('pointerup', (e) => {
    audio.unlock();
    if (running) pointer(2, e);
  });
  canvas.addEventListener('pointercancel', (e) => { if (running) pointer(2, e); });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- the back key: Escape or Backspace, and the browser's back gesture, which is caught by
  // keeping one page of our own on the history.
  window.addEventListener('keydown', (e) => {
    audio.unlock();
    if (e.key === 'Escape' || e.key === 'Backspace') e.preventDefault();
    if (dialogShown() && e.key === 'Tab') keepFocusInDialog(e);
    // The child lock's hold runs from the key going down (a held key repeats its keydown).
    if ((e.key === 'Escape' || e.key === 'Backspace') && !e.repeat && running && !dialogShown()) Module._wendo_back_down();
    keyDownAfterGoodbye = finished;
  });
  let keyDownAfterGoodbye = false;  // not the key that pressed "Quit"
  window.addEventListener('keyup', (e) => {
    if (finished) { if (keyDownAfterGoodbye) playAgain(); return; }
    if (e.key !== 'Escape' && e.key !== 'Backspace') return;
    if (dialogShown()) { if (e.key === 'Escape') answer(false); return; }
    if (running) Module._wendo_back();
  });
  history.replaceState({ wendo: 'base' }, '');
  history.pushState({ wendo: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (!running) return;
    history.pushState({ wendo: 'game' }, '');
    if (!dialogShown()) Module._wendo_back();
  });

  // ---- lifecycle: a hidden page is the game in the background, and so is a tablet held upright
  // (the picture would fill half the screen; the page asks to turn it instead).
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  const turnPanel = document.getElementById('turn');
  let away = false;
  function lifecycle() {
    turnPanel.classList.toggle('shown', upright.matches && !finished);
    if (document.visibilityState === 'visible') keepAwake();
    if (finished && document.visibilityState === 'visible' && wasHidden) { playAgain(); return; }
    if (document.visibilityState === 'hidden') wasHidden = true;
    const now = document.visibilityState === 'hidden' || upright.matches;
    if (!running || now === away) return;
    away = now;
    if (away) Module._wendo_background();
    else Module._wendo_foreground();
  }
  let wasHidden = false;
  document.addEventListener('visibilitychange', lifecycle);
  upright.addEventListener('change', lifecycle);

  // ---- the screen stays on while the game plays (asked for again each time the page shows:
  // the browser lets go of it when hidden); with ?lock the first tap also takes the full screen.
  let wakeLock = null, tapped = false;
  function keepAwake() {
    if (!tapped || !running || wakeLock || !('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
    wakeLock = navigator.wakeLock.request('screen').then((lock) => {
      lock.addEventListener('release', () => { wakeLock = null; });
      return lock;
    }).catch(() => { wakeLock = null; });
  }
  function firstTap() {
    if (tapped) return;
    tapped = true;
    keepAwake();
    askToKeepSaves();
    if (locked && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => { /* the browser said no: the game plays in the page */ });
    }
  }

  // ---- the exit dialog holds the focus while it shows; Escape is "Keep playing".
  const exitPanel = document.getElementById('exit');
  const goodbyePanel = document.getElementById('goodbye');
  const keepButton = document.getElementById('keep'), quitButton = document.getElementById('quit');
  let finished = false;
  function dialogShown() { return exitPanel.classList.contains('shown'); }
  function askExit() {
    exitPanel.classList.add('shown');
    keepButton.focus();
  }
  function keepFocusInDialog(e) {
    const next = document.activeElement === keepButton ? quitButton : keepButton;
    next.focus();
    e.preventDefault();
  }
  function answer(quit) {
    if (!dialogShown()) return;
    exitPanel.classList.remove('shown');
    Module._wendo_exit_answer(quit ? 1 : 0);
    if (!quit) { canvas.focus(); return; }
    sayGoodbye();
  }
  // The game has ended: quit in the dialog, or a grown-up's hold under the child lock.
  function sayGoodbye() {
    running = false;
    finished = true;
    audio.suspend();
    if (wakeLock) wakeLock.then((lock) => lock && lock.release());
    canvas.style.visibility = 'hidden';
    turnPanel.classList.remove('shown');
    goodbyePanel.classList.add('shown');
    document.getElementById('again').focus();
  }
  keepButton.addEventListener('click', () => answer(false));
  quitButton.addEventListener('click', () => answer(true));
  // The goodbye screen starts the game again at a tap, a key or the page shown again: an app
  // on a tablet's home screen has no other way back.
  function playAgain() { location.reload(); }
  goodbyePanel.addEventListener('pointerup', playAgain);

  // ---- settings: /data lives in the browser's database; every write is copied there. When the
  // browser will not keep them (site data blocked, no database, too little room, a copy that
  // failed) the game is told, and shows the grown-ups that stickers are not being kept.
  const ROOM_NEEDED = 256 * 1024;  // bytes of quota left below which a copy may well fail
  let storageRefused = false;
  function refuseStorage(why) {
    console.warn('wendo: the browser does not keep the settings', why);
    storageRefused = true;
    if (running) Module._wendo_storage_refused();
  }
  function checkRoom() {
    if (!navigator.storage || !navigator.storage.estimate) return;
    navigator.storage.estimate().then((e) => {
      if (typeof e.quota === 'number' && e.quota - (e.usage || 0) < ROOM_NEEDED) refuseStorage('quota ' + e.quota);
    }).catch((e) => refuseStorage(e));
  }
  // Asked at the first tap: a browser may let go of a site's data when short of room, unless
  // the site's storage is marked as kept.
  function askToKeepSaves() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
      .then((kept) => { stats.persisted = kept; }).catch(() => { stats.persisted = false; });
  }
  let syncing = false, syncAgain = false;
  function settingsWritten() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.error('wendo: cannot store the settings', err);
      if (running || finished) Module._wendo_storage_copied(err ? 0 : 1);
      syncing = false;
      stats.syncs = (stats.syncs || 0) + 1;
      if (syncAgain) { syncAgain = false; settingsWritten(); }
    });
  }

  // ---- sound: WebAudio. The context starts suspended until the first tap or key.
  const audio = (function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    const ctx = Context ? new Context() : null;
    let unlocked = false, hidden = false;
    const buffers = new Map();
    const effectsGain = ctx && ctx.createGain();
    const musicGain = ctx && ctx.createGain();
    if (ctx) { effectsGain.connect(ctx.destination); musicGain.connect(ctx.destination); }
    const effects = new Map();  // id -> {source, gain node, gain} (source null while the file is on its way)
    let effectsEpoch = 0;
    const music = { file: null, loop: false, paused: false, playing: false, source: null, offset: 0, startedAt: 0, token: 0 };

    // WAV clips travel compressed; the file keeps its name with .mp3 after it.
    function url(file) { return 'sounds/' + encodeURIComponent(file) + (/\.wav$/i.test(file) ? '.mp3' : ''); }
    function load(file) {
      if (!buffers.has(file)) {
        buffers.set(file, playIn.then(() => fetch(url(file))).then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
          .then((data) => new Promise((ok, fail) => ctx.decodeAudioData(data, ok, fail)))
          .catch((e) => { console.warn('wendo: cannot play ' + file, e); return null; }));
      }
      return buffers.get(file);
    }
    function stopSource(s) { try { s.onended = null; s.stop(); } catch (e) { /* never started */ } }

    function startMusic() {
      const token = music.token;
      load(music.file).then((buffer) => {
        if (!buffer || token !== music.token || music.paused || music.source) return;
        const s = ctx.createBufferSource();
        s.buffer = buffer;
        s.loop = music.loop;
        s.connect(musicGain);
        s.onended = () => { if (music.source === s) { music.source = null; music.playing = false; } };
        const offset = music.offset % buffer.duration;
        s.start(0, offset);
        music.startedAt = ctx.currentTime - offset;
        music.source = s;
      });
    }
    return {
      // At every tap and key until the sound runs: some browsers take only a finger lifted
      // (tablets' Safari), and a refused first try would otherwise leave the game silent.
      unlock() {
        if (!ctx) return;
        unlocked = true;
        if (!hidden && ctx.state !== 'running') ctx.resume();
      },
      suspend() { hidden = true; if (ctx) ctx.suspend(); },
      resume() { hidden = false; if (ctx && unlocked) ctx.resume(); },
      playMusic(file, loop, volume) {
        if (music.source) stopSource(music.source);
        Object.assign(music, { file, loop, paused: false, playing: true, source: null, offset: 0, token: music.token + 1 });
        if (!ctx) return;
        musicGain.gain.value = volume;
        startMusic();
      },
      pauseMusic() {
        music.paused = true;
        if (music.source) {
          music.offset = ctx.currentTime - music.startedAt;
          stopSource(music.source);
          music.source = null;
        }
      },
      resumeMusic() {
        if (!music.paused) return;
        music.paused = false;
        if (ctx && music.file && music.playing) startMusic();
      },
      setMusicVolume(volume) { if (ctx) musicGain.gain.value = volume; },
      musicPlaying() { return music.playing; },
      playEffect(id, file, loop, gain, volume) {
        effects.set(id, { source: null, node: null, gain });
        if (!ctx) { if (!loop) effects.delete(id); return; }
        effectsGain.gain.value = volume;
        const epoch = effectsEpoch;
        load(file).then((buffer) => {
          const e = effects.get(id);
          if (!e || epoch !== effectsEpoch) return;
          if (!buffer) { effects.delete(id); return; }
          const s = ctx.createBufferSource();
          s.buffer = buffer;
          s.loop = loop;
          const g = ctx.createGain();
          g.gain.value = e.gain;
          s.connect(g);
          g.connect(effectsGain);
          s.onended = () => effects.delete(id);
          s.start();
          e.source = s;
          e.node = g;
        });
      },
      effectPlaying(id) { return effects.has(id); },
      // Glides over 40 ms rather than jumping, so a loop lowered under a voice does not click.
      setEffectGain(id, gain) {
        const e = effects.get(id);
        if (!e) return;
        e.gain = gain;
        if (e.node) e.node.gain.setTargetAtTime(gain, ctx.currentTime, 0.04 / 3);
      },
      stopAllEffects() {
        effectsEpoch++;
        for (const e of effects.values()) if (e.source) stopSource(e.source);
        effects.clear();
      },
      setEffectsVolume(volume) { if (ctx) effectsGain.gain.value = volume; },
      state() { return ctx ? ctx.state : 'none'; },
    };
  })();

  // ---- the loop: real time into game steps, one drawing per changed frame.
  let last = null;
  function animate(now) {
    if (!running) return;
    checkPictures();
    if (!testMode && document.visibilityState !== 'hidden') {
      const elapsed = last === null ? 1 / 60 : (now - last) / 1000;
      const t0 = performance.now();
      const changed = Module._wendo_frame(elapsed);
      if (Module._wendo_finished()) { sayGoodbye(); return; }
      if (changed) {
        present();
        stats.frames++;
        stats.frameMs.push(performance.now() - t0);
        if (stats.frameMs.length > 600) stats.frameMs.shift();
      }
    }
    last = now;
    requestAnimationFrame(animate);
  }

  function start() {
    const seed = testMode ? 1 : (crypto.getRandomValues(new Uint32Array(1))[0] >>> 0);
    if (!Module._wendo_start(seed, locked ? 1 : 0)) return;
    running = true;
    if (storageRefused) Module._wendo_storage_refused();
    checkRoom();
    setUpPicture();
    if (testMode) step(0);
    requestAnimationFrame(animate);
    loadPictures();
    restIn.then(keepForOffline);
    lifecycle();
  }

  // ---- what tests may ask.
  // Returns the pixels that went to the canvas.
  function step(frames) {
    Module._wendo_step(frames);
    return present();
  }
  function setting(key) {
    const n = lengthBytesUTF8(key) + 1, p = Module._malloc(n);
    stringToUTF8(key, p, n);
    const v = Module._wendo_setting(p);
    Module._free(p);
    return v;
  }
  // The drawn canvas, rows top to bottom, RGBA.
  function canvasPixels() {
    const w = canvas.width, h = canvas.height;
    if (!gl) return new Uint8Array(plain.getImageData(0, 0, w, h).data.buffer);
    const out = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, out);
    const flipped = new Uint8Array(out.length), row = w * 4;
    for (let y = 0; y < h; y++) flipped.set(out.subarray((h - 1 - y) * row, (h - y) * row), y * row);
    return flipped;
  }
  // Times `frames` whole page frames, one an animation frame as the game plays: the game's step
  // and drawing, and the hand-over to the canvas (with and without waiting for the browser to
  // finish it), in milliseconds each, with the pixels each frame uploaded. (Back to back, without
  // the browser's turn between frames, uploads take times no page would see.)
  async function timeFrames(frames) {
    const out = { game: [], handOver: [], finished: [], pixels: [] };
    for (let i = 0; i < frames; i++) {
      await new Promise(requestAnimationFrame);
      const t0 = performance.now();
      Module._wendo_step(1);
      const t1 = performance.now();
      out.pixels.push(present());
      const t2 = performance.now();
      if (gl) gl.finish();
      const t3 = performance.now();
      out.game.push(t1 - t0);
      out.handOver.push(t2 - t1);
      out.finished.push(t3 - t1);
    }
    return out;
  }

  // Registered once the game's own files are in, so that keeping every file for later does not
  // slow the first start. A new version found then is kept waiting until the next launch
  // (boot), so that a game under way never mixes files of two versions.
  function keepForOffline() {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch((e) => console.warn(e));
  }
  function loadGame() {
    const script = document.createElement('script');
    script.src = 'wendo.js';
    document.body.appendChild(script);
  }
  function boot() {
    if (!('serviceWorker' in navigator)) { loadGame(); return; }
    navigator.serviceWorker.getRegistration().then((registration) => {
      const waiting = registration && registration.waiting;
      if (!waiting || !navigator.serviceWorker.controller) { loadGame(); return; }
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      waiting.postMessage('take-over');
    }).catch(loadGame);
  }
  boot();

  return { start, settingsWritten, askExit, audio, stats, instantiateWasm, dataStatus, preloadedPackage,
           refuseStorage, step, setting, canvasPixels, timeFrames, answer,
           get running() { return running; },
           drawsWith: gl2 ? 'webgl2' : gl ? 'webgl' : '2d',
           savesKept: () => Module._wendo_saves_kept() === 1,
           scene: () => UTF8ToString(Module._wendo_scene()),
           get restReady() { checkPictures(); return restReady; } };
})();
