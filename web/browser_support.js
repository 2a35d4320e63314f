// What this browser offers the page, decided from what it is handed and never
// by throwing: a page that stops on a missing feature shows nothing at all.
'use strict';

const browserSupport = (() => {
  // The first language Intl accepts gives the separator. A tag it refuses
  // (WebKitGTK reports the system language "C"), an empty list, no Intl at
  // all, or a replaced Intl that throws, give the full stop, as the desktop
  // has without a locale.
  function decimalSeparator(languages, intl) {
    for (const tag of Array.isArray(languages) ? languages : []) {
      try {
        const [locale] = intl.NumberFormat.supportedLocalesOf([tag]);
        if (!locale) continue;  // well formed, but no data for it: the next
        const part = new intl.NumberFormat(locale).formatToParts(1.5).find(p => p.type === 'decimal');
        return part && [...part.value].length === 1 ? part.value : '.';
      } catch {
        // refused, or Intl itself is missing or broken: try the next
      }
    }
    return '.';
  }

  // Full screen for any element: the standard API where the document allows
  // it (an iframe may not), or WebKit's prefixed one (iPads); iPhones offer
  // neither for a canvas, only for a video. A link is shared where the
  // system has a share sheet, else copied where the clipboard can be
  // written, else only shown.
  function pageFeatures(doc, nav) {
    const root = doc.documentElement || {};
    let fullscreen = '';
    if (doc.fullscreenEnabled === true && typeof root.requestFullscreen === 'function') fullscreen = 'standard';
    else if (doc.webkitFullscreenEnabled === true && typeof root.webkitRequestFullscreen === 'function') fullscreen = 'webkit';
    let link = 'show';
    if (typeof nav.share === 'function') link = 'share';
    else if (nav.clipboard && typeof nav.clipboard.writeText === 'function') link = 'copy';
    return { fullscreen, link };
  }

  // Whether the renderer WebGL names draws in software (Chromium's
  // SwiftShader, Mesa's llvmpipe and softpipe, Windows' Basic Render
  // Driver): there the program splats the points itself.
  function drawsInSoftware(renderer) {
    return /SwiftShader|llvmpipe|softpipe|Software|Basic Render Driver/.test(String(renderer));
  }

  return { decimalSeparator, pageFeatures, drawsInSoftware };
})();
