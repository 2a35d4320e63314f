// The page as an application in the hand: the panel of keys (page_panel.js),
// full screen by a control or a double tap, sharing the galaxy's link, the
// hint that fits the device, motion stopped where the system asks for less,
// and the site kept for use without a network (service_worker.js).
'use strict';

(() => {
  const $ = id => document.getElementById(id);
  const media = query => typeof matchMedia === 'function' && matchMedia(query).matches;

  // The Fullscreen API as this browser has it (browserSupport.pageFeatures).
  const fullscreen = {
    standard: {
      element: () => document.fullscreenElement,
      enter: () => document.documentElement.requestFullscreen({ navigationUI: 'hide' }),
      exit: () => document.exitFullscreen(),
      change: 'fullscreenchange',
    },
    webkit: {
      element: () => document.webkitFullscreenElement,
      enter: () => document.documentElement.webkitRequestFullscreen(),
      exit: () => document.webkitExitFullscreen(),
      change: 'webkitfullscreenchange',
    },
  };

  function toggleFullscreen() {
    const api = fullscreen[Module.features.fullscreen];
    if (!api) return;
    try {
      Promise.resolve(api.element() ? api.exit() : api.enter())
        .catch(e => Module.showNote(`Full screen was refused: ${e.message}`));
    } catch (e) {
      Module.showNote(`Full screen was refused: ${e.message}`);
    }
  }

  // A second tap soon after a first, near it, neither of them a drag: the
  // mouse has its own double click. The drag itself is the program's.
  function listenForDoubleTap(canvas) {
    let down = null, lastTap = null, lastType = '';
    canvas.addEventListener('pointerdown', e => {
      lastType = e.pointerType;
      if (e.isPrimary) down = { t: e.timeStamp, x: e.clientX, y: e.clientY };
    });
    canvas.addEventListener('pointerup', e => {
      if (e.pointerType === 'mouse' || !e.isPrimary || !down) return;
      const tap = e.timeStamp - down.t < 300 && Math.hypot(e.clientX - down.x, e.clientY - down.y) < 10;
      const second = tap && lastTap && e.timeStamp - lastTap.t < 400 && Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < 40;
      lastTap = tap && !second ? { t: e.timeStamp, x: e.clientX, y: e.clientY } : null;
      if (second) toggleFullscreen();
    });
    canvas.addEventListener('dblclick', () => { if (lastType === 'mouse') toggleFullscreen(); });
    // A long press on the galaxy is a hold, not a request for the page's menu.
    canvas.addEventListener('contextmenu', e => { if (lastType !== 'mouse') e.preventDefault(); });
  }

  function offerFullscreen() {
    const control = $('fullscreen'), api = fullscreen[Module.features.fullscreen];
    // Without the API (an iPhone's canvas) the page added to the home screen
    // opens full screen by its manifest.
    if (!api) return;
    control.hidden = false;
    control.addEventListener('click', toggleFullscreen);
    document.addEventListener(api.change, () => control.setAttribute('aria-pressed', String(Boolean(api.element()))));
  }

  // The system's share sheet where there is one, else the clipboard, else
  // the link shown to be copied by hand.
  async function share() {
    const url = Module.currentLink();
    if (Module.features.link === 'share') {
      try {
        return await navigator.share({ title: 'Galaxy', url });
      } catch (e) {
        if (e.name === 'AbortError') return;  // the user closed the sheet
      }
    }
    if (Module.features.link !== 'show') {
      try {
        await navigator.clipboard.writeText(url);
        return Module.showNote('The link to this galaxy is copied.');
      } catch {
        // not allowed here: shown instead
      }
    }
    Module.showNote(`The link to this galaxy: ${url}`);
  }

  // What the user last read there is answered by what they do next.
  function clearNotesOnInput() {
    const clear = e => { if (e.isTrusted) $('notes').replaceChildren(); };
    document.addEventListener('keydown', clear, true);
    document.addEventListener('pointerdown', clear, true);
  }

  function showHint() {
    const touch = media('(any-pointer: coarse)');
    $('hint-text').textContent = touch
      ? 'Drag to turn the galaxy, flick to set it turning, pinch and twist with two fingers, double-tap for full screen; Controls has every key. See the '
      : 'Keys, a drag with the mouse and the wheel steer the galaxy; Controls has every key. See the ';
  }

  // Motion that starts by itself can be stopped (Stop, or Space); where the
  // system asks for less motion it starts stopped, as after Space.
  function windowReady() {
    $('page-controls').hidden = false;
    if (!media('(prefers-reduced-motion: reduce)')) return;
    pagePanel.pressKey('Space', ' ');
    Module.showNote('Stopped, as your system asks for less motion: flick the galaxy, or use the arrow keys or Controls, to set it turning.');
  }

  function keepOffline() {
    if (!navigator.serviceWorker) return;  // not a secure context, or no support
    navigator.serviceWorker.register('service_worker.js').catch(e => console.warn(`the page cannot be kept offline: ${e}`));
  }

  Module.windowReady = windowReady;
  document.addEventListener('DOMContentLoaded', () => {
    pagePanel.build($('panel'), $('panel-toggle'));
    $('share').addEventListener('click', share);
    offerFullscreen();
    listenForDoubleTap($('canvas'));
    clearNotesOnInput();
    showHint();
  });
  window.addEventListener('load', keepOffline);
})();
