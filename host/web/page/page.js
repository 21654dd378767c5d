'use strict';
// The page around the game: canvas, finger, keys, lifecycle, sound, storage and the exit dialog.
// wendo.js (the compiled game) calls `wendoPage`; the page calls the game's wendo_* functions.
// With ?test in the address the game steps only when told to (wendoPage.step), so a test can
// match it frame for frame with the headless driver.
var wendoPage = (function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.has('test');
  const canvas = document.getElementById('game');
  const stats = { firstFrameMs: null, frameMs: [], frames: 0 };
  let running = false;
  // The pictures beyond the first scenes come in a second package once the game shows; until
  // they are in, the game takes no taps (the main menu waits for nothing else).
  let restReady = false;
  function loadRest() {
    const script = document.createElement('script');
    script.src = 'rest.js';
    document.body.appendChild(script);
  }
  function checkRest() {
    if (!restReady) restReady = FS.analyzePath('/assets/.rest-ready').exists;
    return restReady;
  }

  // ---- picture: the frame's bytes go to a texture as they are; the shader swaps red and blue.
  // Only the rows the last drawing changed go up, each run of them in one piece (WebGL 1 cannot
  // upload part of a row). The texture holds the whole picture, so every drawing of the canvas
  // is whole too: the browser may clear the canvas after showing it, and a frame that changed
  // nothing draws nothing, which leaves the picture shown as it is.
  const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false, stencil: false,
                                          preserveDrawingBuffer: testMode, powerPreference: 'low-power' });
  // Without WebGL (switched off, or a graphics chip the browser refuses) the rows go to a plain
  // 2D canvas instead, red and blue swapped on the way: slower, but the game still shows.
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
  }
  // Rows y0 .. y0 + n of the frame onto the 2D canvas.
  function putRows(pixels, w, y0, n) {
    const image = plain.createImageData(w, n);
    const from = new Uint32Array(Module.HEAPU8.buffer, pixels + y0 * w * 4, w * n);
    const to = new Uint32Array(image.data.buffer);
    for (let i = 0; i < from.length; i++) {
      const v = from[i];
      to[i] = (v & 0xff00ff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
    }
    plain.putImageData(image, 0, y0);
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

  // Hands the last drawing's changes to the canvas; returns the rows it uploaded.
  function present() {
    if (lost) return 0;
    const bands = Module._wendo_changed_row_bands();
    if (bands === 0) return 0;
    const rows = new Int32Array(Module.HEAP32.buffer, Module._wendo_changed_rows(), bands * 2);
    const w = Module._wendo_width(), pixels = Module._wendo_pixels(), rowBytes = w * 4;
    let uploaded = 0;
    for (let i = 0; i < rows.length; i += 2) {
      const y0 = rows[i], n = rows[i + 1] - y0;
      if (gl) {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y0, w, n, gl.RGBA, gl.UNSIGNED_BYTE,
                         new Uint8Array(Module.HEAPU8.buffer, pixels + y0 * rowBytes, n * rowBytes));
      } else {
        putRows(pixels, w, y0, n);
      }
      uploaded += n;
    }
    if (gl) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();  // since the page was asked for
      document.getElementById('loading').remove();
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
    if (!running || !checkRest()) return;
    canvas.setPointerCapture(e.pointerId);
    pointer(0, e);
    e.preventDefault();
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
  });
  window.addEventListener('keyup', (e) => {
    if ((e.key === 'Escape' || e.key === 'Backspace') && running && !dialogShown()) Module._wendo_back();
  });
  history.replaceState({ wendo: 'base' }, '');
  history.pushState({ wendo: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (!running) return;
    history.pushState({ wendo: 'game' }, '');
    if (!dialogShown()) Module._wendo_back();
  });

  // ---- lifecycle: a hidden page is the game in the background.
  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    if (document.visibilityState === 'hidden') Module._wendo_background();
    else Module._wendo_foreground();
  });

  // ---- the exit dialog.
  const exitPanel = document.getElementById('exit');
  function dialogShown() { return exitPanel.classList.contains('shown'); }
  function answer(quit) {
    exitPanel.classList.remove('shown');
    Module._wendo_exit_answer(quit ? 1 : 0);
    if (quit) {
      running = false;
      audio.suspend();
      canvas.style.visibility = 'hidden';
      document.getElementById('goodbye').classList.add('shown');
    }
  }
  document.getElementById('keep').addEventListener('click', () => answer(false));
  document.getElementById('quit').addEventListener('click', () => answer(true));

  // ---- settings: /data lives in the browser's database; every write is copied there.
  let syncing = false, syncAgain = false;
  function settingsWritten() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.error('wendo: cannot store the settings', err);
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
        buffers.set(file, fetch(url(file)).then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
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
    if (!testMode && document.visibilityState !== 'hidden') {
      const elapsed = last === null ? 1 / 60 : (now - last) / 1000;
      const t0 = performance.now();
      if (Module._wendo_frame(elapsed)) {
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
    if (!Module._wendo_start(seed)) return;
    running = true;
    setUpPicture();
    if (testMode) step(0);
    requestAnimationFrame(animate);
    loadRest();
    keepForOffline();
  }

  // ---- what tests may ask.
  // Returns the rows that went to the texture.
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
  // finish it), in milliseconds each, with the rows each frame uploaded. (Back to back, without
  // the browser's turn between frames, uploads take times no page would see.)
  async function timeFrames(frames) {
    const out = { game: [], handOver: [], finished: [], rows: [] };
    for (let i = 0; i < frames; i++) {
      await new Promise(requestAnimationFrame);
      const t0 = performance.now();
      Module._wendo_step(1);
      const t1 = performance.now();
      out.rows.push(present());
      const t2 = performance.now();
      if (gl) gl.finish();
      const t3 = performance.now();
      out.game.push(t1 - t0);
      out.handOver.push(t2 - t1);
      out.finished.push(t3 - t1);
    }
    return out;
  }

  // Registered once the game shows, so that keeping the files for later does not slow the
  // first start.
  function keepForOffline() {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch((e) => console.warn(e));
  }

  return { start, settingsWritten, askExit: () => exitPanel.classList.add('shown'), audio, stats,
           step, setting, canvasPixels, timeFrames, answer, get running() { return running; },
           drawsWith: gl ? 'webgl' : '2d',
           get restReady() { return checkRest(); } };
})();
