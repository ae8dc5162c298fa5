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

import {loadPackage, optionalDependency, packageDir, pageDir, skipFile,
        workDir} from './support.mjs';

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

  // Sets an input's text at once, as a paste does, for text no keyboard
  // types (lone surrogates, NULs, hundreds of kilobytes), with the input
  // event typing gives.
  async function paste(page, selector, value) {
    await page.$eval(selector, (element, value) => {
      element.value = value;
      element.dispatchEvent(new Event('input', {bubbles: true}));
    }, value);
  }

  async function check(page, selector, checked) {
    await page.$eval(selector, (element, checked) => {
      if (element.checked !== checked) element.click();
    }, checked);
  }

  // Every results panel: whether it was drawn from the inputs as they are
  // now, the error it shows (null when none), and what it shows besides.
  async function panels(page) {
    return page.evaluate(() => {
      const inputs = ['value', 'kind', 'rate', 'custom-rate', 'run-on',
                      'gauge', 'to-rate', 'to-rounding', 'duration'];
      const now = JSON.stringify(inputs.map((id) => {
        const input = document.getElementById(id);
        return input.type === 'checkbox' ? input.checked : input.value;
      }));
      const flat = (text) => text.replace(/\u2009/g, '').replace(/\s+/g, ' ')
                                 .trim();
      const shown = (id) => {
        const box = document.getElementById(id);
        return box.hidden ? null : flat(box.innerText);
      };
      const outputs = {
        same: ['out-timecode', 'out-frame', 'out-seconds', 'out-feet'],
        convert: ['out-convert'],
        arith: ['out-arith'],
        strip: ['strip-note', 'strip'],
      };
      return Object.entries(outputs).map(([id, elements]) => ({
        id,
        current: document.getElementById(`${id}-panel`).dataset.inputs ===
            now,
        error: shown(`${id}-error`) ??
            (id === 'arith' ? shown('duration-error') : null),
        result: flat(elements.map((e) => document.getElementById(e).innerText)
                         .join(' ')),
      }));
    });
  }

  // Every panel shows, for the inputs as they are, either a result or an
  // inline error and nothing else; the sums panel may show neither when
  // no sum was asked for since the last edit.
  async function assertCurrent(page, what) {
    assert.deepEqual(page.problems, [], what);
    for (const panel of await panels(page)) {
      const where = `${what}: ${panel.id} ${JSON.stringify(panel)}`;
      assert.ok(panel.current, `${where}: drawn from other inputs`);
      if (panel.error !== null) {
        assert.equal(panel.result, '', `${where}: an error and a result`);
      } else if (panel.id !== 'arith') {
        assert.notEqual(panel.result, '', `${where}: neither`);
      }
    }
  }

  async function text(page, selector) {
    return page.$eval(selector,
                      (element) => element.innerText.replace(/\u2009/g, '')
                                       .replace(/\s+/g, ' ').trim());
  }

  // The contrast of each selector's first element's text against its
  // background, as [selector, ratio].
  async function contrast(page, selectors) {
    return page.evaluate((selectors) => {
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
      return selectors.map((selector) => {
        const element = document.querySelector(selector);
        const fg = luminance(rgb(getComputedStyle(element).color));
        const bg = luminance(background(element));
        const [hi, lo] = fg > bg ? [fg, bg] : [bg, fg];
        return [selector, (hi + 0.05) / (lo + 0.05)];
      });
    }, selectors);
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
      seconds: '3599.996400 s', feet: '6743+04',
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
      // The page's classic script gives the API the ES module does.
      const ck = await loadPackage();
      assert.deepEqual(
          await page.evaluate(
              async () => Object.keys(await CKTimecode).sort()),
          Object.keys(ck).sort());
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
           for (let i = 0; i < 10; ++i) {
             await page.keyboard.press('Tab');
             order.push(await page.evaluate(() => document.activeElement.id));
           }
           assert.deepEqual(order, [
             'value', 'kind', 'rate', 'run-on', 'gauge', 'to-rate',
             'to-rounding', 'duration', 'add', 'subtract', order[10],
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

           // Text against its background: at least 4.5:1 (WCAG AA), for
           // the results of a moment and for the errors of one that does
           // not read.
           await type(page, '#value', '00:01:00;02');
           const ratios = await contrast(page, [
             'h1', '.lede', 'label', '.hint', 'dt', 'dd', 'button',
             '.strip li', '.strip li .what', 'dt .unit', 'output small',
           ]);
           await type(page, '#value', '00:01:00;0x');
           ratios.push(...await contrast(page, ['.error p', 'mark']));
           for (const [selector, ratio] of ratios) {
             assert.ok(ratio >= 4.5, `${selector}: ${ratio.toFixed(2)}:1`);
           }
           await page.close();
         });

    // Feet+frames are the package's, at the gauge chosen: the named gauges
    // offered, 35 mm 4-perf first.
    test('feet+frames at the gauge chosen', async () => {
      const page = await openPage(`${base}/`);
      const offered = await page.$$eval(
          '#gauge option', (options) => options.map((o) => o.value));
      assert.deepEqual(offered, ['35mm-4perf', '35mm-3perf', '35mm-2perf',
                                 '16mm', '65mm-5perf', '65mm-8perf']);
      assert.equal(await page.$eval('#gauge', (e) => e.value), '35mm-4perf');
      await page.select('#rate', '24');
      // [gauge, frame typed, feet+frames, the unit shown]
      const perf3 = '35 mm 3-perf, 64 frames in 3 feet';
      const table = [
        ['35mm-4perf', '24', '0001+08', '35 mm 4-perf, 16 frames a foot'],
        ['35mm-3perf', '42', '0002+00', perf3],
        ['35mm-3perf', '63', '0002+21', perf3],
        ['35mm-3perf', '-22', '−0001+01', perf3],
        ['35mm-2perf', '33', '0001+01', '35 mm 2-perf, 32 frames a foot'],
        ['16mm', '86400', '2160+00', '16 mm, 40 frames a foot'],
        ['65mm-5perf', '25', '0002+00', '65 mm 5-perf, 64 frames in 5 feet'],
        ['65mm-8perf', '-1', '−0000+01', '65 mm 8-perf, 8 frames a foot'],
        ['35mm-4perf', '9223372036854775807', '576460752303423487+15',
         '35 mm 4-perf, 16 frames a foot'],
      ];
      for (const [gauge, typed, feet, unit] of table) {
        await page.select('#gauge', gauge);
        await type(page, '#value', typed);
        await assertCurrent(page, `${gauge} ${typed}`);
        assert.equal(await text(page, '#out-feet'), feet, `${gauge} ${typed}`);
        assert.equal(await text(page, '#feet-unit'), unit, gauge);
      }
      await page.close();
    });

    test('a screenshot for the README', async () => {
      const page = await openPage(`${base}/`);
      await page.select('#rate', '29.97df');
      await page.select('#to-rate', '25');
      await page.select('#to-rounding', 'nearest');
      // The moment 01:23:00;02 as the sum that made it.
      await type(page, '#value', '01:22:50;00');
      await type(page, '#duration', '00:00:10;00');
      await page.click('#add');
      assert.equal(await text(page, '#out-arith'),
                   '01:22:50;00 + 00:00:10;00 = 01:23:00;02');
      const file = process.env.CK_JS_SCREENSHOT ||
          path.join(workDir(), 'calculator.png');
      await page.screenshot({path: file, fullPage: true});
      const png = readFileSync(file);
      assert.equal(png.subarray(1, 4).toString(), 'PNG');
      console.log(`screenshot: ${file}`);
      await page.close();
    });
  });

  describe('the calculator page at the edges', () => {
    const max = '9223372036854775807';

    test('a moment whose conversion is beyond 64 bits says so there',
         async () => {
           const page = await openPage(`${base}/`);
           // The frames at the other rate, floored.
           const table = [['23.976', '25'], ['29.97df', '120']];
           for (const [rate, toRate] of table) {
             await type(page, '#value', '00:00:01;00');
             await page.select('#rate', rate);
             await page.select('#to-rate', toRate);
             await type(page, '#value', max);
             await assertCurrent(page, `${rate} to ${toRate}`);
             assert.equal(await text(page, '#out-frame'), max);
             const [, convert] = await panels(page);
             assert.equal(convert.error, `At ${toRate === '25' ? '25/1' :
                                                 '120/1'} fps this moment is ` +
                          'a frame beyond the ±(2^63 − 1) frames a label ' +
                          'can name.');
             // Back within range, the conversion is shown again.
             await type(page, '#value', '1000');
             await assertCurrent(page, `${rate} to ${toRate}, 1000`);
             assert.match(await text(page, '#out-convert'), /^\S+ · frame /);
           }
           // The strip of the moment's own rate is drawn, not the last.
           await page.select('#rate', '23.976');
           await type(page, '#value', max);
           assert.match(await text(page, '#strip-note'),
                        /^No labels are skipped at 24000\/1001/);
           await page.close();
         });

    // The library's answers where the page's own arithmetic once differed:
    // halfway goes away from zero, and seconds are read as written.
    test('conversions and seconds are the library\'s', async () => {
      const page = await openPage(`${base}/`);
      await page.select('#rate', '50');
      await page.select('#to-rate', '25');
      await page.select('#to-rounding', 'nearest');
      await type(page, '#value', '-1');
      await assertCurrent(page, '-1 at 50 to 25');
      assert.match(await text(page, '#out-convert'), /· frame −1 /);
      assert.match(await text(page, '#out-convert'),
                   /this frame starts −20\.000 ms from the moment/);
      // Frame 1 at 23.976 starts at 0.0417083 s: printed to six decimals
      // it names frame 1, where floor gave frame 0.
      await page.select('#rate', '23.976');
      await type(page, '#value', '0.041708s');
      await assertCurrent(page, '0.041708s');
      assert.equal(await text(page, '#out-frame'), '1');
      assert.equal(await text(page, '#out-seconds'),
                   '0.041708 s exactly 1001/24000 s');
      await type(page, '#value', '25');
      assert.equal(await text(page, '#out-seconds'),
                   '1.042708 s exactly 1001/960 s');
      await page.select('#rate', '25');
      await type(page, '#value', '50');
      assert.equal(await text(page, '#out-seconds'), '2 s');
      await type(page, '#value', '3');
      assert.equal(await text(page, '#out-seconds'), '0.120000 s');
      await page.close();
    });

    test('a sum beyond 64 bits leaves the moment and says so', async () => {
      const page = await openPage(`${base}/`);
      await check(page, '#run-on', true);
      for (const [value, sign] of [[max, '#add'], [`-${max}`, '#subtract']]) {
        await type(page, '#value', value);
        await type(page, '#duration', '1');
        await page.click(sign);
        await assertCurrent(page, `${value} ${sign}`);
        assert.equal(await page.$eval('#value', (e) => e.value), value);
        const arith = (await panels(page))[2];
        assert.match(arith.error, /beyond the ±\(2\^63 − 1\) frames/);
        // One frame less is a sum.
        await type(page, '#duration', '00:00:00;00');
        await page.click(sign);
        await assertCurrent(page, `${value} ${sign} 0`);
        assert.match(await text(page, '#out-arith'), /=/);
      }
      await page.close();
    });

    test('a rate that does not read says what a rate is', async () => {
      const page = await openPage(`${base}/`);
      await page.select('#rate', 'custom');
      const table = [
        ['x', /^Not a frame rate at byte 0: write 25, 29\.97, 29\.97df or 30000\/1001\./, 'x'],
        [' 29.97 df', /^Not a frame rate at byte 5:/, ' df'],
        ['30000/99999999999', /^A rate's numerator or denominator is beyond 32 bits \(at byte 6\)\./, '99999999999'],
      ];
      for (const [typed, message, marked] of table) {
        await type(page, '#custom-rate', typed);
        assert.match(await text(page, '#custom-rate-error'), message);
        assert.equal(await page.$eval('#custom-rate-error mark',
                                      (e) => e.textContent), marked);
        await assertCurrent(page, typed);
        for (const panel of await panels(page)) {
          assert.match(panel.error, /the rate above does not read/);
        }
      }
      await page.close();
    });

    // The rates offered with drop-frame are those the library gives it;
    // drop-frame typed at any other rate is the rate's inline error.
    test('drop-frame only where the rate has it', async () => {
      const page = await openPage(`${base}/`);
      const values = (id) => page.$$eval(
          `#${id} option`, (options) => options.map((o) => o.value));
      const offered = [
        '23.976', '24', '25', '29.97df', '29.97ndf', '30', '47.952', '48',
        '50', '59.94df', '59.94ndf', '60', '72', '95.904', '96', '100',
        '119.88df', '119.88ndf', '120',
      ];
      assert.deepEqual(await values('rate'), [...offered, 'custom']);
      assert.deepEqual(await values('to-rate'), offered);

      await page.select('#rate', 'custom');
      await type(page, '#value', '00:01:00:00');
      for (const typed of ['30.01df', '29.98df', '29.976df', '29.5DF',
                           '59.9df', '119.9df', '30df', '60df',
                           '24000/1001df']) {
        await type(page, '#custom-rate', typed);
        await assertCurrent(page, typed);
        assert.match(await text(page, '#custom-rate-error'),
                     /^Drop-frame timecode does not exist at this rate\./,
                     typed);
        assert.equal(await text(page, '#custom-rate-error mark'),
                     typed.slice(-2), typed);
        for (const panel of await panels(page)) {
          assert.match(panel.error, /the rate above does not read/, typed);
        }
      }
      // Without the suffix the same rate is non-drop.
      await type(page, '#custom-rate', '30.01');
      await assertCurrent(page, '30.01');
      assert.equal(await page.$eval('#custom-rate-error', (e) => e.hidden),
                   true);
      assert.equal(await text(page, '#out-timecode'), '00:01:00:00');
      assert.match(await text(page, '#strip-note'),
                   /^No labels are skipped at 3001\/100 non-drop/);
      // 4 x 29.97 has drop-frame, by default: 16 labels a minute skipped.
      for (const typed of ['240000/1001', '240000/1001df']) {
        await type(page, '#custom-rate', typed);
        await type(page, '#value', '14400');
        await assertCurrent(page, typed);
        assert.equal(await text(page, '#out-timecode'), '00:01:00;016');
        assert.equal(
            await page.$$eval('#strip li.skipped', (items) => items.length),
            16, typed);
      }
      await page.close();
    });

    // With hours that wrap, a moment before 0 is on the 24-hour clock: the
    // day before's labels, in every panel.
    test('positions before 0 show on the clock', async () => {
      const page = await openPage(`${base}/`);
      await page.select('#rate', '29.97df');
      await page.select('#to-rate', '25');
      await page.select('#to-rounding', 'floor');
      await check(page, '#run-on', false);

      await type(page, '#value', '-1');
      await assertCurrent(page, '-1');
      assert.deepEqual(await results(page), {
        timecode: '23:59:59;29 wrapped at 24 hours: frame 2589407 of its day',
        frame: '−1', seconds: '−0.033367 s exactly -1001/30000 s',
        feet: '−0000+01',
      });
      assert.match(await text(page, '#out-convert'),
                   /^23:59:59:24 · frame −1 /);

      // A signed label counts back from midnight.
      await type(page, '#value', '-00:00:00;01');
      await assertCurrent(page, '-00:00:00;01');
      assert.equal(await text(page, '#out-timecode'), '23:59:59;29');
      assert.equal(await text(page, '#out-frame'), '2589407');

      // The strip marks the moment's label, 23:59:00;03, the day before.
      await type(page, '#value', '-1797');
      await assertCurrent(page, '-1797');
      assert.equal(await text(page, '#strip li[aria-current] .label'),
                   '23:59:00;03');

      // Subtracting past midnight gives the day before's label.
      await type(page, '#value', '00:00:00;00');
      await type(page, '#duration', '00:00:00;01');
      await page.click('#subtract');
      await assertCurrent(page, 'subtract');
      assert.equal(await page.$eval('#value', (e) => e.value), '23:59:59;29');
      assert.equal(await text(page, '#out-arith'),
                   '00:00:00;00 − 00:00:00;01 = 23:59:59;29');

      // Hours that run on: a signed label, as for durations.
      await check(page, '#run-on', true);
      await type(page, '#value', '-1');
      await assertCurrent(page, 'run-on -1');
      assert.equal(await text(page, '#out-timecode'), '-00:00:00;01');
      await page.close();
    });

    test('hostile text in every field: no uncaught error, nothing stale',
         async () => {
           const page = await openPage(`${base}/`);
           const hostile = [
             '', ' ', '\0', '\ud800', '\udc00x', '\ud83d\ude00', '\u0663',
             '\n', '-', '+', ';', max, `-${max}`, '9223372036854775808',
             '-9223372036854775808', '85487080013854:22:15;29',
             '2562047788015215:30:07:00', '99999999999999999999:00:00;00',
             'NaN', 'Infinity', '-0', '1e400', '0x10', '1.5', '4294967295s',
             '-2147483648s', '1/0s', '1/4294967296s', '1001/30000s', 's',
             '00:01:00;00', '24:00:00;00', '29.123456789', '30000/0', '0',
             '999.999999999', '119.88df', '25df', '1'.repeat(5000),
             'x'.repeat(140000), '0'.repeat(140000) + '1',
           ];
           // Settings to try each in: rate, hours, conversion, reading.
           const settings = [
             ['29.97df', false, '25', 'auto'],
             ['23.976', true, '120', 'frames'],
             ['custom', true, '119.88df', 'auto'],
             ['119.88df', true, '24', 'seconds'],
             ['59.94df', false, '29.97df', 'timecode'],
           ];
           const fields = ['#value', '#duration', '#custom-rate'];
           for (const [rate, runOn, toRate, kind] of settings) {
             await paste(page, '#custom-rate', '1');
             await page.select('#rate', rate);
             await check(page, '#run-on', runOn);
             await page.select('#to-rate', toRate);
             await page.select('#kind', kind);
             for (const field of fields) {
               if (field === '#custom-rate' && rate !== 'custom') continue;
               for (const value of hostile) {
                 const what = `${rate} ${runOn} ${toRate} ${kind} ${field} ${
                     JSON.stringify(value.slice(0, 30))}`;
                 // A good moment first, so that a stale panel shows.
                 await paste(page, '#custom-rate', '1');
                 await paste(page, '#value', '12');
                 await paste(page, '#duration', '1');
                 await page.click('#add');
                 await paste(page, field, value);
                 await assertCurrent(page, what);
                 await page.click('#add');
                 await assertCurrent(page, `${what} add`);
                 await page.click('#subtract');
                 await assertCurrent(page, `${what} subtract`);
               }
             }
           }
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
