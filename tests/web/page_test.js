// The page lossless.html in headless Chromium, loaded from file:// with
// every other request refused, held to the native tool built beside it.
//
// usage: node page_test.js PAGE PATH/TO/lossless PROJECT_DIR SCREENSHOT_DIR
// Prints one line per failed check and "web: N passed, N failed"; exits 1
// when a check failed. Screenshots at desktop and phone width go to
// SCREENSHOT_DIR.
'use strict';

const assert = require('assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const {launch, openPage} = require('./browser.js');

const [pagePath, toolPath, projectDir, screenshotDir] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-web-test-'));
const utf8 = new TextDecoder('utf-8');
// LOSSLESS_GENERATED: how many generated inputs (300); LOSSLESS_DEBUG: show
// the page's console and, after a failed check, what the page shows.
const GENERATED = Number(process.env.LOSSLESS_GENERATED || 300);
const DEBUG = Boolean(process.env.LOSSLESS_DEBUG);

// What the page shows, for a failed check.
function pageState() {
  return ['verdict', 'input', 'input-status'].map((id) => {
    const element = document.getElementById(id);
    return ('value' in element ? element.value : element.textContent).slice(0, 200);
  });
}

// ---- The native tool

// `lossless OPTIONS... IN OUT` on `input` (a Buffer), as the command line
// runs it; the same shape as lossless.run's answer.
function runNative(input, options) {
  const inFile = path.join(work, 'native.in.txt');
  const outFile = path.join(work, 'native.out.txt');
  fs.writeFileSync(inFile, input);
  fs.rmSync(outFile, {force: true});
  const args = [];
  for (const [name, value] of Object.entries(options)) {
    if (value === true) args.push(`--${name}`);
    else if (value !== false && value !== undefined) args.push(`--${name}=${value}`);
  }
  const run = childProcess.spawnSync(toolPath, [...args, inFile, outFile],
                                     {stdio: ['ignore', 'pipe', 'pipe']});
  const output = fs.existsSync(outFile) ? fs.readFileSync(outFile) : Buffer.alloc(0);
  return {
    status: run.status,
    output: output.toString('base64'),
    explanation: utf8.decode(run.stdout),
    // The page reads its input as standard input, which messages name '-'.
    messages: utf8.decode(run.stderr).split(inFile).join('-')
                  .split(outFile).join('OUTPUT'),
  };
}

// Runs every {input (Buffer), options} of `cases` through lossless.run in
// `page`; answers in the shape of runNative's.
function runInPage(page, cases) {
  return page.evaluate(async (encoded) => {
    const bytesOf = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const base64Of = (bytes) => {
      let binary = '';
      for (const byte of bytes) binary += String.fromCharCode(byte);
      return btoa(binary);
    };
    const answers = [];
    for (const c of encoded) {
      const result = await window.lossless.run(bytesOf(c.input), c.options);
      answers.push({
        status: result.status,
        output: base64Of(result.output),
        explanation: result.explanation,
        messages: result.messages,
      });
    }
    return answers;
  }, cases.map((c) => ({input: c.input.toString('base64'), options: c.options})));
}

async function compareWithNative(page, cases) {
  const answers = await runInPage(page, cases);
  cases.forEach((c, i) => {
    const expected = runNative(c.input, c.options);
    assert.deepEqual(answers[i], expected,
                     `${c.name} (${JSON.stringify(c.options)}) differs`);
  });
}

// ---- Inputs

function exampleCases() {
  const dir = path.join(projectDir, 'examples');
  const optionSets = [
    {}, {encoding: 'utf-8'}, {explain: true}, {explain: 'json'},
    {explain: 'latex', encoding: 'latin1'}, {explain: 'html'}
  ];
  const cases = [];
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.in.txt'))) {
    for (const options of optionSets) {
      cases.push({name: file, input: fs.readFileSync(path.join(dir, file)), options});
    }
  }
  return cases;
}

// A small seeded generator, so that a failing input can be made again.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % n);
  };
}

const NAMES = [
  'A', 'B', 'C', 'D', 'E', 'F', '', 'x y', ' A', 'a\tb', '<b>', '"q"',
  'n\xe9v', 'k\xf3d'
].map((name) => Buffer.from(name, 'latin1'))
                  .concat([Buffer.from('név', 'utf8'), Buffer.from('ключ', 'utf8')]);

function generatedCases(count) {
  const pick = random(20261214);
  const cases = [];
  for (let k = 0; k < count; ++k) {
    const end = pick(4) === 0 ? '\r\n' : '\n';
    const names = (low, high) => {
      const parts = [];
      const n = low + pick(high - low + 1);
      for (let i = 0; i < n; ++i) parts.push(NAMES[pick(NAMES.length)]);
      return Buffer.concat(parts.flatMap((p, i) => (i ? [Buffer.from(','), p] : [p])));
    };
    const lines = [];
    const components = pick(7);
    for (let i = 0; i < components; ++i) {
      lines.push(Buffer.concat([names(0, 4), Buffer.from(pick(8) === 0 ? ',' : '')]));
    }
    lines.push(Buffer.alloc(0));
    const dependencies = pick(7);
    for (let i = 0; i < dependencies; ++i) {
      const arrow = ['->', '->', '->', '-', '>', ''][pick(6)];
      lines.push(Buffer.concat([names(0, 3), Buffer.from(arrow), names(1, 3)]));
    }
    if (pick(5) === 0) lines.push(Buffer.alloc(0), Buffer.from('not read'));
    let input = Buffer.concat(lines.flatMap((line) => [line, Buffer.from(end)]));
    if (pick(4) === 0) input = input.subarray(0, Math.max(0, input.length - end.length));
    const options = [
      {}, {encoding: 'utf-8'}, {explain: 'text'}, {explain: 'json'},
      {explain: 'html'}, {explain: 'latex'}
    ][pick(6)];
    cases.push({name: `generated input ${k}`, input, options});
  }
  return cases;
}

// ---- The checks

const checks = [];
function check(name, body) {
  checks.push({name, body});
}

check('the page is one file of at most 3 MB that loads offline', async (t) => {
  const size = fs.statSync(pagePath).size;
  assert.ok(size <= 3 * 1024 * 1024, `the page has ${size} bytes`);
  assert.deepEqual(t.errors, [], 'errors on the page');
  const html = fs.readFileSync(pagePath, 'utf8');
  assert.ok(!/<(script|link|img|iframe)[^>]+(src|href)=/i.test(html),
            'the page loads something from elsewhere');
  console.log(`web: ${(size / 1024).toFixed(0)} KB, engine ready in ` +
              `${t.loadSeconds.toFixed(2)} s`);
});

check('lossless.run gives the command line\'s answers on the examples',
      async (t) => compareWithNative(t.page, exampleCases()));

check('lossless.run gives the command line\'s answers on generated inputs',
      async (t) => compareWithNative(t.page, generatedCases(GENERATED)));

check('lossless.run passes options on and refuses what is not one',
      async (t) => {
        await compareWithNative(t.page, [
          {name: 'unknown option', input: Buffer.from('A\n'), options: {colour: true}},
          {name: 'wrong value', input: Buffer.from('A\n'), options: {explain: 'pdf'}},
          {name: 'help', input: Buffer.from('A\n'), options: {help: true}},
          {name: 'false leaves out', input: Buffer.from('A\n'), options: {explain: false}},
        ]);
        const refusals = await t.page.evaluate(async () => {
          const names = [];
          for (const [bytes, options] of [
                 ['A,B', {}], [new Uint8Array(1), {'no such': 1}],
                 [new Uint8Array(1), {explain: {}}], [new Uint8Array(1), 'json']]) {
            try {
              await window.lossless.run(bytes, options);
              names.push('accepted');
            } catch (error) {
              names.push(error.name);
            }
          }
          return names;
        });
        assert.deepEqual(refusals, ['TypeError', 'TypeError', 'TypeError', 'TypeError']);
      });

check('typing into #input updates #verdict', async (t) => {
  const {page} = t;
  await page.fill('#input', 'emp,dept\ndept,manager\n\n');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'nem veszteségmentes');
  await page.focus('#input');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('dept->manager');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'veszteségmentes');
  await page.fill('#input', 'A,B\nB,C\n\nC->');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'nem veszteségmentes');
});

check('names with markup stay text and run nothing', async (t) => {
  const {page} = t;
  const hostile = [
    '<img src=x onerror="document.title=\'pwned\';parent.document.title=\'pwned\'">',
    '<script>document.title=\'pwned\';parent.document.title=\'pwned\'</script>'
  ];
  const input = `${hostile[0]},${hostile[1]},B\nB,C\n\nB->C\n`;
  const title = await page.title();
  for (const format of ['html', 'text']) {
    await page.selectOption('#option-explain', format);
    await page.fill('#input', input);
    await page.waitForFunction(
        () => document.getElementById('verdict').textContent === 'veszteségmentes');
    await page.waitForTimeout(300);
    const shown = format === 'html' ?
        await page.frameLocator('#explanation iframe').locator('body').innerText() :
        await page.textContent('#explanation pre');
    // HTML keeps a name's blanks as no-break spaces.
    const text = shown.replace(/\u00a0/g, ' ');
    for (const name of hostile) assert.ok(text.includes(name), `${format}: ${name} not shown`);
    if (format === 'html') {
      const frame = page.frameLocator('#explanation iframe');
      assert.equal(await frame.locator('img, script').count(), 0, 'markup became elements');
      assert.equal(await page.getAttribute('#explanation iframe', 'sandbox'), '');
    }
    assert.equal(await page.locator('#verdict *, #input-status *').count(), 0);
  }
  assert.equal(await page.title(), title, 'a name ran script');
  await page.selectOption('#option-explain', 'html');
});

check('the page does not scroll sideways at 412 px', async (t) => {
  const {page} = t;
  await page.setViewportSize({width: 412, height: 915});
  const long = 'a'.repeat(300);
  for (const [format, input] of [
         ['html', `${long},B\nB,C\n\nB->C\n`], ['text', `${long},B\n\n${long}->B\n`],
         ['json', `${long}\n`], ['html', 'A,B\n']]) {
    await page.selectOption('#option-explain', format);
    await page.fill('#input', input);
    await page.waitForTimeout(600);
    const widths = await page.evaluate(() => ({
                                         scroll: document.documentElement.scrollWidth,
                                         client: document.documentElement.clientWidth,
                                       }));
    assert.ok(widths.scroll <= widths.client,
              `${format}: ${widths.scroll} px wide in ${widths.client} px`);
  }
  await page.selectOption('#option-explain', 'html');
  await page.setViewportSize({width: 1280, height: 900});
});

check('a file opened through the file input gives the command line\'s verdict ' +
          'and output file',
      async (t) => {
        const {page} = t;
        const bytes = Buffer.from('n\xe9v,k\xf3d\r\nk\xf3d,x\r\n\r\nk\xf3d->x\r\n', 'latin1');
        const file = path.join(work, 'latin1.in.txt');
        fs.writeFileSync(file, bytes);
        await page.setInputFiles('#file', file);
        await page.waitForFunction(
            () => document.getElementById('input-status').textContent.startsWith('latin1.in.txt'));
        await page.waitForFunction(() => !document.getElementById('download-output').disabled);
        const native = runNative(bytes, {encoding: 'latin1', explain: 'html'});
        const nativeOutput = Buffer.from(native.output, 'base64');
        const lastLine = nativeOutput.subarray(nativeOutput.lastIndexOf(10) + 1);
        assert.equal(await page.textContent('#verdict'), lastLine.toString('latin1'));
        const [download] = await Promise.all([
          page.waitForEvent('download'), page.click('#download-output')
        ]);
        assert.equal(download.suggestedFilename(), 'latin1.out.txt');
        assert.deepEqual(fs.readFileSync(await download.path()), nativeOutput);
        const [json] = await Promise.all([
          page.waitForEvent('download'), page.click('.download-explanation[data-format=json]')
        ]);
        const nativeJson = runNative(bytes, {encoding: 'latin1', explain: 'json'});
        assert.equal(fs.readFileSync(await json.path(), 'utf8'), nativeJson.explanation);
      });

check('a file dropped onto the input is opened like one chosen', async (t) => {
  const {page} = t;
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(['P,Q\nQ,R\n\nQ->R\n'], 'dropped.in.txt'));
    document.getElementById('input').dispatchEvent(
        new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
  });
  await page.waitForFunction(
      () => document.getElementById('input-status').textContent.startsWith('dropped.in.txt'));
  assert.equal(await page.inputValue('#input'), 'P,Q\nQ,R\n\nQ->R\n');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'veszteségmentes');
});

check('a shared link holds the input and the options', async (t) => {
  const {page} = t;
  await page.selectOption('#option-encoding', 'utf-8');
  await page.fill('#input', 'név,B\nB,C\n\nB->C\n');
  await page.click('#share');
  const link = await page.inputValue('#share-link');
  assert.ok(link.startsWith('file:') && link.includes('#'), link);
  const other = await t.browser.context.newPage();
  await other.goto(link);
  await other.waitForFunction(
      () => document.getElementById('verdict').textContent === 'veszteségmentes');
  assert.equal(await other.inputValue('#input'), 'név,B\nB,C\n\nB->C\n');
  assert.equal(await other.inputValue('#option-encoding'), 'utf-8');
  await other.close();
  await page.selectOption('#option-encoding', 'latin1');
});

check('a long run shows that it is working and can be cancelled', async (t) => {
  const {page} = t;
  // A long chain walked from its end (3.5 MB): slow enough to be seen
  // working, whatever shortcut the engine takes.
  const size = 120000;
  const lines = [];
  for (let i = 0; i < size; ++i) lines.push(`A${i},A${i + 1}`);
  lines.push('');
  for (let i = size - 1; i >= 0; --i) lines.push(`A${i}->A${i + 1}`);
  const file = path.join(work, 'chain.in.txt');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  await page.selectOption('#option-explain', '');
  await page.setInputFiles('#file', file);
  await page.waitForSelector('#cancel', {state: 'visible'});
  assert.ok(await page.isVisible('#working'));
  await page.click('#cancel');
  await page.waitForFunction(() => document.getElementById('verdict').textContent === 'Cancelled.');
  assert.ok(await page.isHidden('#working'));
  // A large file leaves the box read-only; an example makes it editable.
  await page.selectOption('#example', 'textbook-lossless');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'veszteségmentes');
  assert.ok(await page.isEditable('#input'));
  await page.selectOption('#option-explain', 'html');
});

check('the keyboard alone reaches every control, each with a label', async (t) => {
  const {page} = t;
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.focus('body');
  // Tab goes round the whole cycle, from wherever an earlier check left
  // the starting point of focus navigation (the explanation's frame may add
  // stops of its own).
  const wanted = ['example', 'open-file', 'input', 'option-encoding', 'option-explain',
                  'download-output', 'share'];
  const reached = new Set();
  for (let i = 0; i < 200 && !wanted.every((id) => reached.has(id)); ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  for (const id of wanted) {
    assert.ok(reached.has(id), `#${id} not reached by Tab`);
  }
  const unlabelled = await page.evaluate(
      () => [...document.querySelectorAll('textarea, select, input:not([hidden])')]
                .filter((e) => e.labels.length === 0 && !e.getAttribute('aria-label'))
                .map((e) => e.id));
  assert.deepEqual(unlabelled, []);
});

check('screenshots at desktop and phone width', async (t) => {
  fs.mkdirSync(screenshotDir, {recursive: true});
  const {page} = await openPage(t.browser, pagePath);
  await page.selectOption('#example', 'separate-rooms');
  await page.waitForFunction(
      () => document.getElementById('verdict').textContent === 'nem veszteségmentes');
  await page.frameLocator('#explanation iframe').locator('h1').waitFor();
  await page.waitForTimeout(300);
  await page.screenshot({path: path.join(screenshotDir, 'desktop.png')});
  await page.setViewportSize({width: 412, height: 915});
  await page.waitForTimeout(500);
  await page.screenshot({path: path.join(screenshotDir, 'phone.png')});
  await page.evaluate(() => document.getElementById('verdict-heading').scrollIntoView());
  await page.waitForTimeout(300);
  await page.screenshot({path: path.join(screenshotDir, 'phone-verdict.png')});
  await page.close();
});

check('nothing was asked of the network', async (t) => {
  assert.deepEqual(t.browser.refused, []);
  assert.deepEqual(t.errors, []);
});

async function main() {
  const browser = await launch();
  let passed = 0;
  let failed = 0;
  try {
    const opened = await openPage(browser, pagePath);
    if (DEBUG) opened.page.on('console', (m) => console.log(`console: ${m.text()}`));
    const context = Object.assign({browser}, opened);
    for (const {name, body} of checks) {
      try {
        await body(context);
        ++passed;
      } catch (error) {
        ++failed;
        console.log(`FAIL: web: ${name}: ${error.message}`);
        if (DEBUG) console.log(await context.page.evaluate(pageState));
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAIL: web: ${error.stack || error}`);
  process.exit(1);
});
