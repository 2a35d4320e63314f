// The page's choices of what the browser offers, with the inputs real
// browsers hand over: tags Intl refuses, a missing or replaced Intl, iPhones
// without the Fullscreen API, desktops without a share sheet.
// Usage: node --test browser_support_test.mjs (BROWSER_SUPPORT: the script)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';
import vm from 'node:vm';

const source = readFileSync(process.env.BROWSER_SUPPORT, 'utf8');
const { decimalSeparator, pageFeatures, drawsInSoftware } = vm.runInNewContext(`${source}\nbrowserSupport`);

test('the first language Intl accepts gives the separator', () => {
  assert.equal(decimalSeparator(['de-DE', 'en-US'], Intl), ',');
  assert.equal(decimalSeparator(['en-US', 'de-DE'], Intl), '.');
  // WebKitGTK under LANG=C.UTF-8 reports "C", which Intl refuses.
  assert.equal(decimalSeparator(['C', 'de-DE'], Intl), ',');
  // Well formed, but no data: the next language.
  assert.equal(decimalSeparator(['tlh', 'fr'], Intl), ',');
  // One character, if not a full stop or a comma.
  assert.equal(decimalSeparator(['ar-EG'], Intl), '\u066b');
});

test('without a usable language or Intl the separator is the full stop', () => {
  assert.equal(decimalSeparator(['C'], Intl), '.');
  assert.equal(decimalSeparator([], Intl), '.');
  assert.equal(decimalSeparator(undefined, Intl), '.');
  assert.equal(decimalSeparator(['de-DE'], undefined), '.');
  const refusing = { NumberFormat: () => { throw new TypeError('Intl is blocked'); } };
  assert.equal(decimalSeparator(['de-DE'], refusing), '.');
  // A replaced Intl that answers with something that is no one separator.
  const odd = separator => {
    function NumberFormat() { this.formatToParts = () => [{ type: 'integer', value: '1' }, ...separator]; }
    NumberFormat.supportedLocalesOf = tags => tags;
    return { NumberFormat };
  };
  assert.equal(decimalSeparator(['de-DE'], odd([{ type: 'decimal', value: ',,' }])), '.');
  assert.equal(decimalSeparator(['de-DE'], odd([{ type: 'decimal', value: '' }])), '.');
  assert.equal(decimalSeparator(['de-DE'], odd([])), '.');
});

test('full screen is offered only where an element can have it', () => {
  const element = { requestFullscreen() {} }, webkitElement = { webkitRequestFullscreen() {} };
  const fullscreen = doc => pageFeatures(doc, {}).fullscreen;
  assert.equal(fullscreen({ fullscreenEnabled: true, documentElement: element }), 'standard');
  // An iPad: only WebKit's prefixed API.
  assert.equal(fullscreen({ webkitFullscreenEnabled: true, documentElement: webkitElement }), 'webkit');
  // A frame not allowed full screen; an iPhone, which has it for videos only.
  assert.equal(fullscreen({ fullscreenEnabled: false, documentElement: element }), '');
  assert.equal(fullscreen({ documentElement: {} }), '');
});

test('a link is shared, else copied, else shown', () => {
  const link = nav => pageFeatures({ documentElement: {} }, nav).link;
  assert.equal(link({ share() {}, clipboard: { writeText() {} } }), 'share');
  assert.equal(link({ clipboard: { writeText() {} } }), 'copy');
  // Outside a secure context there is no clipboard to write.
  assert.equal(link({}), 'show');
});

test('the renderers that draw in software are known by the names WebGL gives', () => {
  assert.ok(drawsInSoftware('ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)'));
  assert.ok(drawsInSoftware('llvmpipe (LLVM 15.0.6, 256 bits)'));
  assert.ok(!drawsInSoftware('ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)'));
  assert.ok(!drawsInSoftware(''));
});
