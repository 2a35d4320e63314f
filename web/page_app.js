// The page as an application in the hand: the panel of keys (page_panel.js),
// full screen (by the control here, or the program's double click or tap),
// sharing the galaxy's link, the hint that fits the device, motion stopped
// where the system asks for less, and the site kept for use without a
// network (service_worker.js).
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

  const fullscreenApi = () => fullscreen[Module.features && Module.features.fullscreen];
  const isFullScreen = () => Boolean(fullscreenApi() && fullscreenApi().element());

  // For the program's window (web_window.cpp) and the control alike.
  function setFullScreen(on) {
    const api = fullscreenApi();
    if (!api || on === isFullScreen()) return;
    try {
      Promise.resolve(on ? api.enter() : api.exit()).catch(e => Module.showNote(`Full screen was refused: ${e.message}`));
    } catch (e) {
      Module.showNote(`Full screen was refused: ${e.message}`);
    }
  }

  function offerFullscreen() {
    const control = $('fullscreen'), api = fullscreenApi();
    // Without the API (an iPhone's canvas) the page added to the home screen
    // opens full screen by its manifest.
    if (!api) return;
    control.hidden = false;
    control.addEventListener('click', () => setFullScreen(!isFullScreen()));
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

  // A double click or a double tap on the galaxy goes to the program, which
  // asks for full screen as on the desktop.
  Object.assign(Module, { windowReady, setFullScreen, isFullScreen });
  document.addEventListener('DOMContentLoaded', () => {
    pagePanel.build($('panel'), $('panel-toggle'));
    $('share').addEventListener('click', share);
    offerFullscreen();
    clearNotesOnInput();
    showHint();
  });
  window.addEventListener('load', keepOffline);
})();
