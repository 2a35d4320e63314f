// The page around the program: the caption in the title and the status line,
// a failure shown in place of the canvas with its reason, never a blank page,
// whatever throws; and what this browser offers (browser_support.js).
'use strict';

var Module = (function () {
  const lastErrors = [];  // the program's last lines on standard error
  let failed = false;

  function showCaption(text) {
    document.title = text;
    document.getElementById('status').textContent = text;
  }

  // The first failure is the one to read: what follows it is its consequence.
  // The program stops with it, whatever it was doing.
  function showFailure(caption, text) {
    if (failed) return;
    failed = true;
    if (module.stopProgram) module.stopProgram();
    document.getElementById('canvas').hidden = true;
    document.getElementById('failure-caption').textContent = caption;
    document.getElementById('failure-text').textContent = text;
    document.getElementById('failure-reason').textContent = lastErrors.filter(line => line !== text).join('\n');
    document.getElementById('failure').hidden = false;
  }

  // What escaped the program's start or its loop outside C++'s reach: a
  // JavaScript exception inside a browser call, a rejected promise, an abort.
  function showEscaped(reason) {
    const message = reason instanceof Error ? `${reason.name}: ${reason.message}` : String(reason);
    showFailure('Galaxy', 'The viewer stopped: ' + message);
  }

  function printErr(line) {
    lastErrors.push(line.replace(/^galaxy: /, ''));
    if (lastErrors.length > 3) lastErrors.shift();
    console.warn(line);
  }

  const module = {
    canvas: null,
    showCaption,
    showFailure,
    print: line => console.log(line),
    printErr,
    onAbort: showEscaped,
  };

  document.addEventListener('DOMContentLoaded', () => {
    const canvas = document.getElementById('canvas');
    module.canvas = canvas;
    canvas.addEventListener('webglcontextcreationerror', e => {
      module.webglCreationError = e.statusMessage || '';
    });
    // For the controls that depend on them: full screen, sharing a link.
    module.features = browserSupport.pageFeatures(document, navigator);
  });
  window.addEventListener('error', e => {
    if (e.target && e.target.tagName === 'SCRIPT') {  // the program's script could not be fetched
      showFailure('Galaxy', 'The viewer could not be loaded: ' + e.target.src);
    } else if (e instanceof ErrorEvent) {
      showEscaped(e.error || e.message);
    }
  }, true);
  window.addEventListener('unhandledrejection', e => showEscaped(e.reason));
  return module;
})();
