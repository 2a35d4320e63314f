// One thin adapter per engine, so that the page's checks are written once:
// Chromium (headless) and Firefox ESR (under Xvfb) through puppeteer-core,
// WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver.
// Keys are named by KeyboardEvent.code ('KeyZ', 'Space', 'NumpadAdd', 'F3').
// What a driver cannot do is said by a capability, not left to fail:
// layoutKeys (a key that prints a letter of another script at a Latin place),
// scale (a device pixel ratio of the test's choosing), touch (fingers on a
// phone-sized screen, through Chromium's own input) and reducedMotion (the
// system's wish for less motion). The mouse drags, clicks and double-clicks
// in every engine.
import { writeFile } from 'node:fs/promises';
import puppeteer from 'puppeteer-core';
import { Builder, Key, Origin } from 'selenium-webdriver';

// The browser's language: LANG alone decides it, as on a plain system.
function languageEnv(language) {
  const env = { ...process.env, LANG: language === 'C' ? 'C.UTF-8' : 'en_US.UTF-8' };
  for (const name of ['LC_ALL', 'LC_MESSAGES', 'LANGUAGE']) delete env[name];
  return env;
}

const chromiumArgs = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

class PuppeteerEngine {
  constructor(name, browser, page, cdp) {
    Object.assign(this, { name, browser, page, cdp, consoleErrors: [] });
    this.capabilities = { layoutKeys: Boolean(cdp), scale: true, touch: Boolean(cdp), reducedMotion: Boolean(cdp) };
    page.on('console', m => { if (m.type() === 'error') this.consoleErrors.push(m.text()); });
  }

  // lessMotion: Firefox as a system that asks for less motion has it (its
  // driver cannot ask at run time).
  static async launch(name, { language, extraArgs = [], lessMotion = false }) {
    const browser = name === 'firefox'
      ? await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
        protocolTimeout: 120000, env: languageEnv(language),
        extraPrefsFirefox: lessMotion ? { 'ui.prefersReducedMotion': 1 } : {} })
      : await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, protocolTimeout: 120000,
        env: languageEnv(language),
        args: [...chromiumArgs, ...(language === 'C' ? [] : ['--lang=en-US']), ...extraArgs] });
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const cdp = name === 'chromium' ? await page.createCDPSession() : null;
    return new PuppeteerEngine(name, browser, page, cdp);
  }

  version() { return this.browser.version(); }
  open(url) { return this.page.goto(url, { waitUntil: 'load', timeout: 60000 }); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }

  async press(code, modifiers = []) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(code === 'Space' ? ' ' : code);
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(m);
  }

  // Chromium's own input takes any key and code together, as a Cyrillic
  // layout sends them.
  async pressPrinted(code, printed) {
    const key = { key: printed, code, windowsVirtualKeyCode: code.charCodeAt(3) };
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: printed, ...key });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }

  async wheel(x, y, deltaY) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.wheel({ deltaY });
  }

  async screenshot(selector, path) {
    await (await this.page.$(selector)).screenshot({ path });
    return path;
  }

  async resize(width, height, scale, phone = false) {
    await this.page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: phone, hasTouch: phone });
    return true;
  }

  click(x, y) { return this.page.mouse.click(x, y); }
  async mouseDown(x, y) { await this.page.mouse.move(x, y); await this.page.mouse.down(); }
  mouseMove(x, y) { return this.page.mouse.move(x, y); }
  mouseUp() { return this.page.mouse.up(); }
  doubleClick(x, y) { return this.page.mouse.click(x, y, { count: 2 }); }

  // The mouse pressed at the first place, moved through the others, held
  // there for holdMs, released.
  async drag(places, holdMs = 0) {
    await this.page.mouse.move(...places[0]);
    await this.page.mouse.down();
    for (const place of places.slice(1)) await this.page.mouse.move(...place);
    if (holdMs) await new Promise(resolve => setTimeout(resolve, holdMs));
    await this.page.mouse.up();
  }

  // Fingers, each [x, y] in CSS pixels (none for touchEnd), at a time in
  // seconds of the test's choosing: the browser times the events by it.
  touch(type, fingers, seconds) {
    const touchPoints = fingers.map(([x, y], id) => ({ x, y, id }));
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints, timestamp: seconds });
  }

  reduceMotion(on) {
    return this.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: on ? 'reduce' : 'no-preference' }]);
  }

  // Another tab in front hides this one.
  async hide() {
    this.other = await this.browser.newPage();
    await this.other.bringToFront();
  }

  async show() {
    await this.page.bringToFront();
    await this.other.close();
  }

  close() { return this.browser.close(); }
}

const webDriverKeys = {
  Space: Key.SPACE, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, NumpadAdd: Key.ADD, NumpadSubtract: Key.SUBTRACT, NumpadDivide: Key.DIVIDE,
  NumpadMultiply: Key.MULTIPLY, F1: Key.F1, F3: Key.F3, Tab: Key.TAB, Shift: Key.SHIFT, Control: Key.CONTROL,
  Enter: Key.ENTER,
};
const webDriverKey = code => webDriverKeys[code] || code.replace(/^(Key|Digit)/, '').toLowerCase();

class WebDriverEngine {
  constructor(driver) {
    Object.assign(this, { name: 'webkit', driver, consoleErrors: [], wheelTarget: 0 });
    // Its keys carry no code of their own: a letter of another script
    // arrives as "Unidentified". Its window has the screen's scale.
    this.capabilities = { layoutKeys: false, scale: false, touch: false, reducedMotion: false };
  }

  // WEBDRIVER_EN and WEBDRIVER_C: WebKitWebDriver servers started with
  // either language, which MiniBrowser inherits. lacksFullscreen turns the
  // Fullscreen API off, as an iPhone has it for a canvas.
  static async launch(name, { language, lacksFullscreen = false }) {
    const server = process.env[language === 'C' ? 'WEBDRIVER_C' : 'WEBDRIVER_EN'];
    const args = ['--automation', ...(lacksFullscreen ? ['--enable-fullscreen=false'] : [])];
    const driver = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args },
    }).build();
    await driver.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
    await driver.manage().window().setRect({ x: 0, y: 0, width: 800, height: 700 });
    return new WebDriverEngine(driver);
  }

  async version() { return `WebKitGTK/${(await this.driver.getCapabilities()).get('browserVersion')}`; }
  open(url) { return this.driver.get(url); }
  evaluate(fn, ...args) { return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args); }

  async press(code, modifiers = []) {
    let actions = this.driver.actions();
    for (const m of modifiers) actions = actions.keyDown(webDriverKey(m));
    actions = actions.sendKeys(webDriverKey(code));
    for (const m of [...modifiers].reverse()) actions = actions.keyUp(webDriverKey(m));
    await actions.perform();
  }

  // WebKit's driver takes a scroll's delta as a place to scroll to from
  // where the last one went: each notch is one more step from there.
  async wheel(x, y, deltaY) {
    this.wheelTarget += deltaY;
    await this.driver.actions().scroll(Math.round(x), Math.round(y), 0, this.wheelTarget, Origin.VIEWPORT).perform();
  }

  async screenshot(selector, path) {
    const picture = await this.driver.findElement({ css: selector }).takeScreenshot();
    await writeFile(path, Buffer.from(picture, 'base64'));
    return path;
  }

  async resize(width, height) {
    await this.driver.manage().window().setRect({ width, height });
    return false;
  }

  at(x, y) { return { x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }; }
  click(x, y) { return this.driver.actions().move(this.at(x, y)).click().perform(); }
  mouseDown(x, y) { return this.driver.actions().move(this.at(x, y)).press().perform(); }
  mouseMove(x, y) { return this.driver.actions().move(this.at(x, y)).perform(); }
  mouseUp() { return this.driver.actions().release().perform(); }
  doubleClick(x, y) { return this.driver.actions().move(this.at(x, y)).doubleClick().perform(); }

  // One action list: the browser paces the moves, 16 ms each.
  drag(places, holdMs = 0) {
    let actions = this.driver.actions().move(this.at(...places[0])).press();
    for (const place of places.slice(1)) actions = actions.move({ ...this.at(...place), duration: 16 });
    // The mouse alone waits: WebKit's driver sends a waiting wheel's last scroll again.
    if (holdMs) actions = actions.pause(holdMs, actions.mouse());
    return actions.release().perform();
  }

  // Minimised, the page is hidden; a tab in front is not enough for WebKitGTK.
  async hide() {
    this.rect = await this.driver.manage().window().getRect();
    await this.driver.manage().window().minimize();
  }

  show() { return this.driver.manage().window().setRect(this.rect); }
  close() { return this.driver.quit(); }
}

export function launchEngine(name, options) {
  return (name === 'webkit' ? WebDriverEngine : PuppeteerEngine).launch(name, options);
}

// Polls a function in the page every 100 ms for up to `seconds`.
export async function waitFor(engine, fn, seconds, ...args) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      if (await engine.evaluate(fn, ...args)) return true;
    } catch { /* the page is between documents */ }
    if (Date.now() > deadline) return false;
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}
