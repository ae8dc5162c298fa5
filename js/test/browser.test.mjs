// The calculator page and the package in headless Chromium, driven by
// puppeteer-core (which uses the installed browser and downloads none):
// the page opened as a file and from a local static server, typed into and
// read back; its keyboard order, labels and contrast; the ES-module package
// imported by a page. Saves a screenshot of the page to CK_JS_SCREENSHOT
// (default: calculator.png in the tests' work directory), from which the
// README's picture is made.
import assert from 'node:assert/strict';
import {accessSync, constants, mkdtempSync, readFileSync, rmSync} from
    'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {optionalDependency, packageDir, pageDir, skipFile, workDir} from
    './support.mjs';

// Chromium: CK_CHROMIUM or PUPPETEER_EXECUTABLE_PATH, else the first of
// the usual names on PATH.
function findChromium() {
  for (const setting of [process.env.CK_CHROMIUM,
                         process.env.PUPPETEER_EXECUTABLE_PATH]) {
    if (setting) return setting;
  }
  const names = ['chromium', 'chromium-browser', 'google-chrome',
                 'google-chrome-stable'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

const puppeteer = await optionalDependency('puppeteer-core');
const chromium = findChromium();

// Serves the page at / and the package at /pkg/, on a port of loopback.
function startServer() {
  const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.mjs': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  };
  const esmPage = `<!doctype html><meta charset="utf-8"><title>esm</title>
    <script type="module">
      import { TimecodeFormat, ParseError } from '/pkg/index.js';
      const df = new TimecodeFormat('119.88df');
      let offset = -1;
      try { df.frame('00:01:00;001'); } catch (e) { if (e instanceof ParseError) offset = e.offset; }
      document.title = [df.label(7200), df.labels([0, 71928]).join(' '), offset].join(' | ');
    </script>`;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname === '/esm.html') {
      response.writeHead(200, {'content-type': types['.html']});
      response.end(esmPage);
      return;
    }
    const [root, rest] = url.pathname.startsWith('/pkg/') ?
        [packageDir, url.pathname.slice(5)] :
        [pageDir, url.pathname.slice(1) || 'index.html'];
    const file = path.join(root, path.normalize(rest));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, {
        'content-type': types[path.extname(file)] ||
            'application/octet-stream',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

if (puppeteer === null || chromium === null) {
  skipFile(puppeteer === null ?
               'puppeteer-core is not installed: run npm ci in js/' :
               'Chromium not found: install it (Debian: chromium) or set ' +
                   'CK_CHROMIUM');
  test('the page in Chromium', {skip: 'no browser driver or browser'});
} else {
  let browser;
  let server;
  let base;
  let profile;

  before(async () => {
    server = await startServer();
    base = `http://127.0.0.1:${server.address().port}`;
    profile = mkdtempSync(path.join(os.tmpdir(), 'ck-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync', `--user-data-dir=${profile}`,
    ];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.default.launch({
      executablePath: chromium, headless: false, args,
      defaultViewport: {width: 1100, height: 900},
    });
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (profile) rmSync(profile, {recursive: true, force: true});
  });

  async function openPage(url) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    await page.goto(url);
    await page.waitForFunction(
        () => document.documentElement.dataset.ready !== undefined);
    assert.equal(await page.evaluate(
                     () => document.documentElement.dataset.ready),
                 'true', problems.join('; '));
    page.problems = problems;
    return page;
  }

  // Replaces the text of an input by typing, as a user would.
  async function type(page, selector, text) {
    await page.focus(selector);
    await page.$eval(selector, (element) => element.select());
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
  }

  async function text(page, selector) {
    return page.$eval(selector,
                      (element) => element.innerText.replace(/\u2009/g, '')
                                       .replace(/\s+/g, ' ').trim());
  }

  async function results(page) {
    return {
      timecode: await text(page, '#out-timecode'),
      frame: await text(page, '#out-frame'),
      seconds: await text(page, '#out-seconds'),
      feet: await text(page, '#out-feet'),
    };
  }

  // The checks both ways of opening the page share.
  async function checkCalculator(page) {
    await type(page, '#value', '01:00:00;00');
    assert.deepEqual(await results(page), {
      timecode: '01:00:00;00', frame: '107892',
      seconds: '3599.996400 s exactly 8999991/2500 s', feet: '6743+04',
    });
    await type(page, '#value', '107892');
    assert.equal(await text(page, '#out-timecode'), '01:00:00;00');
    await type(page, '#value', '3600s');
    assert.equal(await text(page, '#out-frame'), '107892');

    // A label drop-frame skips: the error inline, the field marked.
    await type(page, '#value', '00:01:00;00');
    assert.equal(await page.$eval('#value-error', (e) => e.hidden), false);
    assert.match(await text(page, '#value-error'), /skips this label/);
    assert.equal(await text(page, '#value-error mark'), '00');
    assert.equal(await page.$eval('#value',
                                  (e) => e.getAttribute('aria-invalid')),
                 'true');
    await type(page, '#value', '00:0x:00;00');
    assert.equal(await text(page, '#value-error mark'), 'x');
    await type(page, '#value', '00:01:00;02');
    assert.equal(await page.$eval('#value-error', (e) => e.hidden), true);
    assert.equal(await text(page, '#out-frame'), '1800');
  }

  describe('the calculator page', () => {
    test('opened as a file', async () => {
      const page = await openPage(
          pathToFileURL(path.join(pageDir, 'index.html')).href);
      await checkCalculator(page);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test('from a local static server: rates, conversion, sums, the strip',
         async () => {
           const page = await openPage(`${base}/`);
           await checkCalculator(page);

           // Conversion to 25 fps with each rounding.
           await type(page, '#value', '01:00:00;00');
           await page.select('#to-rate', '25');
           await page.select('#to-rounding', 'floor');
           assert.match(await text(page, '#out-convert'),
                        /^00:59:59:24 · frame 89999 /);
           await page.select('#to-rounding', 'nearest');
           assert.match(await text(page, '#out-convert'),
                        /^01:00:00:00 · frame 90000 /);

           // Add and subtract ten minutes of drop-frame timecode.
           await type(page, '#duration', '00:10:00;00');
           await page.click('#add');
           assert.equal(await page.$eval('#value', (e) => e.value),
                        '01:10:00;00');
           assert.equal(await text(page, '#out-arith'),
                        '01:00:00;00 + 00:10:00;00 = 01:10:00;00');
           await page.click('#subtract');
           assert.equal(await page.$eval('#value', (e) => e.value),
                        '01:00:00;00');

           // 119.88 drop-frame: three-digit frames, eight labels skipped.
           await page.select('#rate', '119.88df');
           await type(page, '#value', '7200');
           assert.equal(await text(page, '#out-timecode'), '00:01:00;008');
           const skipped = await page.$$eval(
               '#strip li.skipped .label', (items) =>
                   items.map((item) => item.textContent));
           assert.deepEqual(skipped, Array.from({length: 8},
                                                (_, k) => `00:01:00;00${k}`));
           assert.equal(await text(page, '#strip li[aria-current] .label'),
                        '00:01:00;008');

           // An exact NTSC rate typed in, and hours past a day.
           await page.select('#rate', 'custom');
           await type(page, '#custom-rate', '60000/1001df');
           await page.click('#run-on');
           await type(page, '#value', '30:00:00;00');
           assert.equal(await text(page, '#out-timecode'), '30:00:00;00');
           assert.equal(await text(page, '#out-frame'),
                        String(30 * 215784));
           assert.deepEqual(page.problems, []);
           await page.close();
         });

    test('works by keyboard, labels every control, keeps contrast',
         async () => {
           const page = await openPage(`${base}/`);
           // Tab order through the controls.
           await page.focus('#value');
           const order = ['value'];
           for (let i = 0; i < 9; ++i) {
             await page.keyboard.press('Tab');
             order.push(await page.evaluate(() => document.activeElement.id));
           }
           assert.deepEqual(order, [
             'value', 'kind', 'rate', 'run-on', 'to-rate', 'to-rounding',
             'duration', 'add', 'subtract', order[9],
           ]);
           // The keyboard changes a control and presses a button.
           await page.focus('#run-on');
           await page.keyboard.press('Space');
           assert.equal(await page.$eval('#run-on', (e) => e.checked), true);
           await type(page, '#value', '23:50:00;00');
           await type(page, '#duration', '00:10:00;00');
           await page.keyboard.press('Enter');
           assert.equal(await page.$eval('#value', (e) => e.value),
                        '24:00:00;00');

           // Every control has a label; every button a name.
           const unlabelled = await page.$$eval(
               'input, select', (controls) => controls
                   .filter((c) => c.labels.length === 0)
                   .map((c) => c.id));
           assert.deepEqual(unlabelled, []);
           assert.deepEqual(await page.$$eval('button', (buttons) =>
               buttons.filter((b) => b.textContent.trim() === '').length), 0);

           // Text against its background: at least 4.5:1 (WCAG AA).
           await type(page, '#value', '00:01:00;0x');
           const ratios = await page.evaluate(() => {
             const rgb = (css) => css.match(/[\d.]+/g).map(Number);
             const luminance = ([r, g, b]) => {
               const [R, G, B] = [r, g, b].map((c) => {
                 const v = c / 255;
                 return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
               });
               return 0.2126 * R + 0.7152 * G + 0.0722 * B;
             };
             const background = (element) => {
               for (let e = element; e; e = e.parentElement) {
                 const parts = rgb(getComputedStyle(e).backgroundColor);
                 if (parts.length === 3 || parts[3] > 0) return parts;
               }
               return [255, 255, 255];
             };
             const selectors = ['h1', '.lede', 'label', '.hint', 'dt', 'dd',
                                '.error p', 'mark', 'button', '.strip li',
                                '.strip li .what', 'dt .unit', 'output small'];
             return selectors.map((selector) => {
               const element = document.querySelector(selector);
               const fg = luminance(rgb(getComputedStyle(element).color));
               const bg = luminance(background(element));
               const [hi, lo] = fg > bg ? [fg, bg] : [bg, fg];
               return [selector, (hi + 0.05) / (lo + 0.05)];
             });
           });
           for (const [selector, ratio] of ratios) {
             assert.ok(ratio >= 4.5, `${selector}: ${ratio.toFixed(2)}:1`);
           }
           await page.close();
         });

    test('a screenshot for the README', async () => {
      const page = await openPage(`${base}/`);
      await page.select('#rate', '29.97df');
      await type(page, '#value', '01:23:00;02');
      await page.select('#to-rate', '25');
      await page.select('#to-rounding', 'nearest');
      await type(page, '#duration', '00:00:10;00');
      await page.click('#add');
      await type(page, '#value', '01:23:00;02');
      const file = process.env.CK_JS_SCREENSHOT ||
          path.join(workDir(), 'calculator.png');
      await page.screenshot({path: file, fullPage: true});
      const png = readFileSync(file);
      assert.equal(png.subarray(1, 4).toString(), 'PNG');
      console.log(`screenshot: ${file}`);
      await page.close();
    });
  });

  describe('the ES-module package', () => {
    test('imports and runs in the browser', async () => {
      const page = await browser.newPage();
      await page.goto(`${base}/esm.html`);
      await page.waitForFunction(() => document.title !== 'esm');
      assert.equal(await page.title(),
                   '00:01:00;008 | 00:00:00;000 00:10:00;000 | 9');
      await page.close();
    });
  });
}
