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

const url = require('url');

const {launch, openPage} = require('./browser.js');

const [pagePath, toolPath, projectDir, screenshotDir] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-web-test-'));
const utf8 = new TextDecoder('utf-8');
// LOSSLESS_GENERATED: how many generated inputs (300); LOSSLESS_DEBUG: show
// the page's console and, after a failed check, what the page shows.
const GENERATED = Number(process.env.LOSSLESS_GENERATED || 300);
const DEBUG = Boolean(process.env.LOSSLESS_DEBUG);
// LOSSLESS_CHECKS: only the checks whose names match this pattern.
const ONLY = new RegExp(process.env.LOSSLESS_CHECKS || '');

// What the page shows, for a failed check.
function pageState() {
  return ['verdict', 'input', 'input-status'].map((id) => {
    const element = document.getElementById(id);
    return ('value' in element ? element.value : element.textContent).slice(0, 200);
  });
}

// The page's texts in each language, as the page holds them.
function catalogues(page) {
  return page.evaluate(() => JSON.parse(document.getElementById('messages-data').textContent));
}

async function setNotation(page, notation) {
  await page.selectOption('#option-notation', notation);
}

// The text in #input, the page's editor, whose element answers as a text
// area would (value, selectionStart, selectionEnd).
function inputText(page) {
  return page.$eval('#input', (box) => box.value);
}

// Puts `text` into #input as one paste would (one input event; fill types
// a line at a time).
function paste(page, text) {
  return page.evaluate((value) => {
    const box = document.getElementById('input');
    box.value = value;
    box.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}));
  }, text);
}

// Waits until #verdict says `text`.
function verdictIs(page, text) {
  return page.waitForFunction(
      (wanted) => document.getElementById('verdict').textContent === wanted, text);
}

// Waits until #explanation shows the explanation of the verdict shown (the
// page draws it in an idle moment after the verdict, #explanation busy
// until then).
function explanationShown(page) {
  return page.waitForFunction(
      () => !document.getElementById('explanation').hasAttribute('aria-busy'));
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
  for (const [suffix, notation] of [['.in.txt', {}], ['.textbook.txt', {notation: 'textbook'}]]) {
    for (const sub of ['', 'hu']) {
      const files = fs.readdirSync(path.join(dir, sub)).filter((f) => f.endsWith(suffix));
      for (const file of files) {
        for (const options of optionSets) {
          cases.push({
            name: path.join(sub, file),
            input: fs.readFileSync(path.join(dir, sub, file)),
            options: Object.assign({}, options, notation),
          });
        }
      }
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
      async (t) => {
        await compareWithNative(t.page, exampleCases());
        // The page's homework examples give their recorded outputs.
        const dir = path.join(projectDir, 'examples');
        for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.textbook.txt'))) {
          const native = runNative(fs.readFileSync(path.join(dir, file)),
                                   {notation: 'textbook', encoding: 'utf-8'});
          const recorded = fs.readFileSync(path.join(dir, file.replace(/\.txt$/, '.out.txt')));
          assert.equal(native.output, recorded.toString('base64'), `${file}: output differs`);
        }
      });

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
  await setNotation(page, 'strict');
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
  await setNotation(page, 'textbook');
});

check('the homework\'s other questions and the answer key, in the page\'s language',
      async (t) => {
  const {page} = t;
  await setNotation(page, 'textbook');
  await page.selectOption('#option-explain', 'text');
  await page.check('#option-analyze');
  await paste(page, 'R(A,B,C,D,E)\nAD, AB, BE, CDE, AE\n\nA -> C\nB -> C\nC -> D\n' +
                    'DE -> C\nCE -> A\n');
  await verdictIs(page, 'veszteségmentes');
  await page.waitForFunction(() => {
    const pre = document.querySelector('#explanation pre');
    return pre !== null && pre.textContent.includes('Kulcsok');
  });
  const text = await page.textContent('#explanation pre');
  for (const heading of ['Függőségőrzés', 'Kulcsok']) {
    assert.ok(text.includes(heading), `${heading} not shown`);
  }
  // The answer key: the steps one line each, without the rule's section.
  await page.uncheck('#option-analyze');
  await page.waitForFunction(() => {
    const pre = document.querySelector('#explanation pre');
    return pre !== null && !pre.textContent.includes('Kulcsok') &&
        pre.textContent.includes('A szabály');
  });
  await page.check('#option-compact');
  await page.waitForFunction(() => {
    const pre = document.querySelector('#explanation pre');
    return pre !== null && !pre.textContent.includes('A szabály') &&
        pre.textContent.includes('1. lépés');
  });
  await page.uncheck('#option-compact');
  await page.selectOption('#option-explain', 'html');
});

check('names with markup stay text and run nothing', async (t) => {
  const {page} = t;
  const hostile = [
    '<img src=x onerror="document.title=\'pwned\';parent.document.title=\'pwned\'">',
    '<script>document.title=\'pwned\';parent.document.title=\'pwned\'</script>'
  ];
  const input = `${hostile[0]},${hostile[1]},B\nB,C\n\nB->C\n`;
  const title = await page.title();
  await setNotation(page, 'strict');
  for (const format of ['html', 'text']) {
    await page.selectOption('#option-explain', format);
    await page.fill('#input', input);
    await page.waitForFunction(
        () => document.getElementById('verdict').textContent === 'veszteségmentes');
    await page.waitForTimeout(300);
    await explanationShown(page);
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
  await setNotation(page, 'textbook');
});

check('the page does not scroll sideways at 412 px', async (t) => {
  const {page} = t;
  await page.setViewportSize({width: 412, height: 915});
  await setNotation(page, 'strict');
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
  await setNotation(page, 'textbook');
});

check('a file opened through the file input gives the command line\'s verdict ' +
          'and output file',
      async (t) => {
        const {page} = t;
        const bytes = Buffer.from('n\xe9v,k\xf3d\r\nk\xf3d,x\r\n\r\nk\xf3d->x\r\n', 'latin1');
        const file = path.join(work, 'latin1.in.txt');
        fs.writeFileSync(file, bytes);
        await setNotation(page, 'strict');
        await page.selectOption('#option-encoding', 'latin1');
        await page.setInputFiles('#file', file);
        await page.waitForFunction(
            () => document.getElementById('input-status').textContent.startsWith('latin1.in.txt'));
        await page.waitForFunction(() => !document.getElementById('download-output').disabled);
        const lang = await page.getAttribute('html', 'lang');
        const native = runNative(bytes, {encoding: 'latin1', explain: 'html', notation: 'strict', lang});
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
        const nativeJson = runNative(bytes, {encoding: 'latin1', explain: 'json', notation: 'strict', lang});
        assert.equal(fs.readFileSync(await json.path(), 'utf8'), nativeJson.explanation);
        // Once edited, the downloads are named after the input's first line.
        await page.focus('#input');
        await page.keyboard.press('Control+End');
        await page.keyboard.type('x');
        const [edited] = await Promise.all([
          page.waitForEvent('download'), page.click('#download-output')
        ]);
        assert.equal(edited.suggestedFilename(), 'név-kód.out.txt');
        await setNotation(page, 'textbook');
        await page.selectOption('#option-encoding', 'auto');
      });

check('a file of several hundred KB with CR LF line ends is shown whole, and takes edits',
      async (t) => {
        const {page} = t;
        // The box takes a large text a piece of about 64 KB at a time, each
        // cut at a line break; every one here is a CR LF.
        const lines = [];
        for (let i = 0; i < 12000; ++i) lines.push(`Név${i},B${i}`);
        lines.push('');
        for (let i = 0; i < 12000; i += 7) lines.push(`B${i}->Név${i}`);
        const bytes = Buffer.from(lines.join('\r\n') + '\r\n', 'utf8');
        const file = path.join(work, 'crlf.in.txt');
        fs.writeFileSync(file, bytes);
        await setNotation(page, 'strict');
        await page.selectOption('#option-encoding', 'utf-8');
        await page.setInputFiles('#file', file);
        const shown = lines.join('\n') + '\n';
        await page.waitForFunction((length) => document.getElementById('input').value.length === length &&
                                       document.getElementById('input-status').textContent.startsWith('crlf.in.txt'),
                                   shown.length);
        assert.equal(await inputText(page), shown);
        const lang = await page.getAttribute('html', 'lang');
        const native = runNative(bytes, {encoding: 'utf-8', explain: 'html', notation: 'strict', lang});
        const nativeOutput = Buffer.from(native.output, 'base64');
        await verdictIs(page, nativeOutput.subarray(nativeOutput.lastIndexOf(10) + 1).toString('utf8'));
        assert.ok(await page.isEditable('#input'));
        await page.focus('#input');
        await page.keyboard.press('Control+End');
        await page.keyboard.type('x');
        assert.equal(await inputText(page), shown + 'x');
        await page.fill('#input', 'A,B\nB,C\n\nB -> C\n');
        await setNotation(page, 'textbook');
        await page.selectOption('#option-encoding', 'auto');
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
  assert.equal(await inputText(page), 'P,Q\nQ,R\n\nQ->R\n');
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
  assert.equal(await inputText(other), 'név,B\nB,C\n\nB->C\n');
  assert.equal(await other.inputValue('#option-encoding'), 'utf-8');
  await other.close();
  await page.selectOption('#option-encoding', 'auto');
});


// ---- Language, messages and the homework kept

// The visible texts of the page in `page` hold no text of `other` (a
// catalogue's page_ entries, cut at their places, the pieces of 12
// characters or more that the page's own language does not also have).
async function assertNoTextOf(page, messages, own, other) {
  const shown = await page.evaluate(() => {
    const texts = [document.body.innerText, document.title];
    for (const element of document.querySelectorAll('[aria-label], [title]')) {
      texts.push(element.getAttribute('aria-label') || '', element.getAttribute('title') || '');
    }
    // The verdict is the output file's own word, marked lang="hu".
    return texts.join('\n').replace(document.getElementById('verdict').textContent, '');
  });
  const ownTexts = Object.values(messages[own]).join('\n');
  for (const [key, text] of Object.entries(messages[other])) {
    if (!key.startsWith('page_')) continue;
    for (const piece of text.split(/\{[^}]*\}/)) {
      if (piece.trim().length >= 12 && !ownTexts.includes(piece.trim())) {
        assert.ok(!shown.includes(piece.trim()), `${key} of '${other}' shown: ${piece}`);
      }
    }
  }
}

check('the language follows the browser, with nothing of the other shown', async () => {
  const rows = [
    {locale: 'hu-HU', lang: 'hu', other: 'en', verdict: 'veszteségmentes'},
    {locale: 'en-US', lang: 'en', other: 'hu', verdict: 'veszteségmentes'},
  ];
  for (const row of rows) {
    const browser = await launch({locale: row.locale});
    try {
      const {page} = await openPage(browser, pagePath);
      await verdictIs(page, row.verdict);
      await page.frameLocator('#explanation iframe').locator('h1').waitFor();
      const messages = await catalogues(page);
      assert.equal(await page.getAttribute('html', 'lang'), row.lang, row.locale);
      assert.equal(await page.title(), messages[row.lang].page_title, row.locale);
      assert.equal(await page.textContent('#verdict-gloss'),
                   messages[row.lang].page_gloss_lossless, row.locale);
      assert.equal(await page.frameLocator('#explanation iframe').locator('html').getAttribute('lang'),
                   row.lang, `${row.locale}: the explanation's language`);
      // The page starts on the homework in the textbook notation.
      assert.equal(await page.inputValue('#option-notation'), 'textbook', row.locale);
      assert.equal(await page.inputValue('#example'), 'homework-lossless', row.locale);
      assert.match(await inputText(page), /^R\(Név, Szak, Tanszék, Kurzuskód, Előadó\)/);
      await assertNoTextOf(page, messages, row.lang, row.other);
      await page.close();
    } finally {
      await browser.close();
    }
  }
});

check('the language switch changes every text and is remembered', async () => {
  const browser = await launch({locale: 'en-US'});
  try {
    let {page} = await openPage(browser, pagePath);
    const messages = await catalogues(page);
    await verdictIs(page, 'veszteségmentes');
    assert.equal(await page.textContent('#language-switch'), 'magyar');
    await page.click('#language-switch');
    await page.waitForFunction(() => document.documentElement.lang === 'hu');
    await page.frameLocator('#explanation iframe').locator('html[lang=hu]').waitFor();
    await assertNoTextOf(page, messages, 'hu', 'en');
    // In Hungarian an example comes with Hungarian data under a Hungarian
    // file name, and switching back gives the English one again.
    await page.selectOption('#example', 'textbook-lossless');
    await page.waitForFunction(() => document.getElementById('input-status')
                                          .textContent.includes('dolgozo-osztaly-vezeto.in.txt'));
    assert.match(await inputText(page), /^dolgozó,osztály\n/);
    await page.click('#language-switch');
    await page.waitForFunction(() => document.getElementById('input-status')
                                          .textContent.includes('textbook-lossless.in.txt'));
    assert.match(await inputText(page), /^emp,dept\n/);
    assert.equal(await page.inputValue('#example'), 'textbook-lossless');
    await page.click('#language-switch');
    await page.waitForFunction(() => document.documentElement.lang === 'hu');
    await page.close();
    ({page} = await openPage(browser, pagePath));
    assert.equal(await page.getAttribute('html', 'lang'), 'hu', 'the choice was not kept');
    assert.equal(await page.title(), messages.hu.page_title);
    await page.close();
  } finally {
    await browser.close();
  }
});

check('the engine\'s warnings and errors are listed with their lines', async (t) => {
  const {page} = t;
  const {hu} = await catalogues(page);
  // The README's homework in the strict notation: warnings, and a switch
  // to the textbook notation, which reads it as meant.
  const homework = '# 3. házi feladat\nR(A,B,C,D,E)\nAD\nAB\nBE\nCDE\nAE\n\n' +
      'A → C\nB → C\nC → D\nDE → C\nCE → A\n';
  await setNotation(page, 'strict');
  await page.fill('#input', homework);
  await verdictIs(page, 'nem veszteségmentes');
  await page.waitForSelector('#messages li');
  const items = await page.$$eval('#messages li', (list) => list.map((li) => li.textContent));
  assert.ok(items.length >= 2, JSON.stringify(items));
  for (const item of items) {
    assert.doesNotMatch(item, /lossless:|-:\d/, 'a raw prefix is shown');
  }
  assert.ok(items.some((item) => item.includes('2. sor: ')), JSON.stringify(items));
  // Selecting an item selects its line in the box.
  await page.click('#messages button[data-line="2"]');
  const selected = await page.evaluate(() => {
    const box = document.getElementById('input');
    return [document.activeElement.id, box.value.slice(box.selectionStart, box.selectionEnd)];
  });
  assert.deepEqual(selected, ['input', 'R(A,B,C,D,E)']);
  assert.ok(await page.isVisible('#use-textbook'), 'no switch to the textbook notation');
  await page.click('#use-textbook');
  await verdictIs(page, 'veszteségmentes');
  assert.equal(await page.inputValue('#option-notation'), 'textbook');
  assert.ok(await page.isHidden('#use-textbook'));
  // An error of the textbook notation: its line, and no verdict.
  await page.fill('#input', 'A,B\nB,C\n\nB -> C -> A\n');
  await verdictIs(page, hu.page_verdict_error);
  const error = await page.textContent('#messages li.error');
  assert.match(error, /4\. sor: /, error);
  // No warnings is said too; typed names are UTF-8, and so is the verdict.
  await page.fill('#input', 'Név,Szak\nSzak,Kar\n\nSzak -> Kar\n');
  await verdictIs(page, 'veszteségmentes');
  assert.equal(await page.textContent('#messages-note'), hu.page_no_messages);
  // An empty box asks nothing yet: a hint, no error and no messages.
  await page.fill('#input', '\n  \n');
  await verdictIs(page, hu.page_verdict_empty);
  assert.equal(await page.getAttribute('#verdict', 'class'), 'empty');
  assert.equal(await page.$$eval('#messages li', (list) => list.length), 0);
});

check('reload, back and forward and a new tab keep the input and the options', async (t) => {
  const {page} = t;
  const text = 'R(Név, Kód)\nNév\nKód\n\nNév -> Kód\n';
  await page.selectOption('#option-explain', 'text');
  await page.fill('#input', text);
  await verdictIs(page, 'nem veszteségmentes');
  await page.waitForFunction((wanted) => location.hash.includes(`input=${wanted}`),
                             Buffer.from(text).toString('base64url'));
  const kept = async (where) => {
    await verdictIs(page, 'nem veszteségmentes');
    assert.equal(await inputText(page), text, where);
    assert.equal(await page.inputValue('#option-explain'), 'text', where);
  };
  await page.reload();
  await kept('after a reload');
  await page.goto('about:blank');
  await page.goBack();
  await kept('after back');
  await page.goForward();
  await page.goBack();
  await kept('after forward and back');
  // A tab opened on the page's plain address (as a discarded tab is opened
  // again, or the file once more) finds the input in local storage.
  const other = await t.browser.context.newPage();
  await other.goto(url.pathToFileURL(pagePath).href);
  await other.waitForFunction(
      () => document.getElementById('verdict').textContent === 'nem veszteségmentes');
  assert.equal(await inputText(other), text, 'in a new tab');
  await other.close();
  await page.selectOption('#option-explain', 'html');
});

check('a large input is kept in IndexedDB through a reload, the address holding the options', async (t) => {
  const {page} = t;
  const text = 'A,B\nB,C\n\n' + 'B -> C\n'.repeat(12000);
  await paste(page, text);
  // The record in local storage names the key of the bytes in IndexedDB.
  const key = await (await page.waitForFunction(() => {
    const record = JSON.parse(localStorage.getItem('lossless.input') || 'null');
    return record && typeof record.stored === 'string' && !('input' in record) && record.stored;
  })).jsonValue();
  // The size of the Blob kept under the key, or -1; never makes the
  // database (the page's worker does).
  const storedLength = () => page.evaluate((name) => new Promise((resolve) => {
    const request = indexedDB.open('lossless');
    request.onupgradeneeded = () => request.transaction.abort();
    request.onsuccess = () => {
      const db = request.result;
      try {
        const get = db.transaction('inputs').objectStore('inputs').get(name);
        get.onsuccess = () => resolve(get.result ? get.result.size : -1);
        get.onerror = () => resolve(-1);
      } catch (error) {
        resolve(-1);
      } finally {
        db.close();
      }
    };
    request.onerror = () => resolve(-1);
  }), key);
  for (let i = 0; i < 100 && await storedLength() !== text.length; ++i) {
    await page.waitForTimeout(50);
  }
  assert.equal(await storedLength(), text.length);
  assert.ok(!new URLSearchParams(new URL(page.url()).hash.slice(1)).has('input'));
  await page.reload();
  await page.waitForFunction((length) => document.getElementById('input').value.length === length,
                             text.length);
  assert.equal(await inputText(page), text);
  await verdictIs(page, 'veszteségmentes');
  await page.fill('#input', 'A,B\nB,C\n\nB -> C\n');
});

check('the share link is always the current input, and says when it is long', async (t) => {
  const {page} = t;
  const {hu} = await catalogues(page);
  const inputOf = (link) => Buffer.from(
      new URLSearchParams(link.split('#')[1]).get('input'), 'base64url').toString('utf8');
  await page.fill('#input', 'A,B\nB,C\n\nB -> C\n');
  await page.click('#share');
  assert.equal(inputOf(await page.inputValue('#share-link')), 'A,B\nB,C\n\nB -> C\n');
  assert.equal(await page.textContent('#share-note'), '');
  await page.focus('#input');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('A -> C\n');
  await page.waitForFunction(
      (wanted) => {
        const link = document.getElementById('share-link').value;
        return link.includes(wanted);
      }, Buffer.from('A,B\nB,C\n\nB -> C\nA -> C\n').toString('base64url'));
  const long = 'A,B\nB,C\n\n' + 'B -> C\n'.repeat(1500);
  await paste(page, long);
  const note = hu.page_share_long.split('{size}')[0];
  await page.waitForFunction((wanted) => document.getElementById('share-note').textContent.startsWith(wanted), note);
  assert.equal(inputOf(await page.inputValue('#share-link')), long);
  await page.fill('#input', 'A,B\nB,C\n\nB -> C\n');
});

check('a Windows-1250 file is shown as the engine reads it and keeps its bytes when edited',
      async (t) => {
        const {page} = t;
        // 0xF5 is ő in Windows-1250 (õ in Windows-1252), 0xFB is ű.
        const original = Buffer.from('F\xf5n\xf6k,Beoszt\xe1s\r\nBeoszt\xe1s,Fizet\xe9s\r\n\r\n' +
                                     'Beoszt\xe1s -> Fizet\xe9s\r\n', 'latin1');
        const file = path.join(work, 'cp1250.txt');
        fs.writeFileSync(file, original);
        await page.setInputFiles('#file', file);
        await page.waitForFunction(
            () => document.getElementById('input-status').textContent.startsWith('cp1250.txt'));
        assert.equal(await inputText(page),
                     'Főnök,Beosztás\nBeosztás,Fizetés\n\nBeosztás -> Fizetés\n');
        assert.match(await page.textContent('#input-status'), /Windows-1250/);
        await verdictIs(page, 'veszteségmentes');
        // A line typed at the end: the names already there keep their bytes,
        // the typed ű is Windows-1250's byte, the line ends as the file's.
        await page.focus('#input');
        await page.keyboard.press('Control+End');
        await page.keyboard.type('Főnök -> Fűtés');
        await page.keyboard.press('Home');
        await page.keyboard.type('# ');
        await page.click('#share');
        const link = await page.inputValue('#share-link');
        const bytes = Buffer.from(new URLSearchParams(link.split('#')[1]).get('input'), 'base64url');
        assert.deepEqual(bytes, Buffer.concat([
          original, Buffer.from('# F\xf5n\xf6k -> F\xfbt\xe9s', 'latin1')
        ]));
        assert.match(await page.textContent('#input-status'), /cp1250\.txt/);
      });

check('the box shows a file in the code page the engine reads it in, as --input-charset chooses',
      async (t) => {
        const {page} = t;
        // 0xF5 and 0xFB: ő and ű in Windows-1250 and ISO-8859-2, õ and û in
        // Windows-1252 and Latin-1, no UTF-8.
        const file = path.join(work, 'fulop.txt');
        fs.writeFileSync(file, Buffer.from('F\xfcl\xf5p,K\xfbt\nK\xfbt,V\xedz\n\nK\xfbt -> V\xedz\n', 'latin1'));
        await page.setInputFiles('#file', file);
        await page.waitForFunction(
            () => document.getElementById('input-status').textContent.startsWith('fulop.txt'));
        assert.equal(await inputText(page), 'Fülőp,Kűt\nKűt,Víz\n\nKűt -> Víz\n');
        for (const [charset, text] of [
               ['cp1252', 'Fülõp,Kût\nKût,Víz\n\nKût -> Víz\n'],
               ['latin2', 'Fülőp,Kűt\nKűt,Víz\n\nKűt -> Víz\n'],
               ['latin1', 'Fülõp,Kût\nKût,Víz\n\nKût -> Víz\n'],
               ['utf-8', 'F\ufffdl\ufffdp,K\ufffdt\nK\ufffdt,V\ufffdz\n\nK\ufffdt -> V\ufffdz\n'],
               ['cp1250', 'Fülőp,Kűt\nKűt,Víz\n\nKűt -> Víz\n'],
             ]) {
          await page.selectOption('#option-input-charset', charset);
          await page.waitForFunction(
              (wanted) => document.getElementById('input').value === wanted, text);
        }
        await page.selectOption('#option-input-charset', '');
        await verdictIs(page, 'veszteségmentes');
      });

check('a UTF-16 file is read as its text', async (t) => {
  const {page} = t;
  const text = 'A,B\nB,C\n\nB -> C\n';
  const file = path.join(work, 'wide.txt');
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]));
  await page.setInputFiles('#file', file);
  await page.waitForFunction(
      () => document.getElementById('input-status').textContent.startsWith('wide.txt'));
  assert.equal(await inputText(page), text);
  assert.match(await page.textContent('#input-status'), /UTF-16/);
  await verdictIs(page, 'veszteségmentes');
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
  const {hu} = await catalogues(page);
  await verdictIs(page, hu.page_cancelled);
  assert.ok(await page.isHidden('#working'));
  assert.equal(await page.locator('#explanation > *').count(), 0,
               'the previous input\'s explanation is still shown');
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
  const unringed = new Set();
  for (let i = 0; i < 200 && !wanted.every((id) => reached.has(id)); ++i) {
    await page.keyboard.press('Tab');
    const [id, ring] = await page.evaluate(() => {
      const element = document.activeElement;
      // The editor's ring is drawn on its frame, which scrolls nothing.
      const style = getComputedStyle(element.closest('#input-box') || element);
      return [element.id || element.tagName,
              style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2];
    });
    reached.add(id);
    if (!ring && id !== 'BODY') unringed.add(id);  // BODY: focus left the page
  }
  assert.deepEqual([...unringed], [], 'focused without a visible ring');
  for (const id of wanted) {
    assert.ok(reached.has(id), `#${id} not reached by Tab`);
  }
  const unlabelled = await page.evaluate(
      () => [...document.querySelectorAll('textarea, select, input:not([hidden])')]
                .filter((e) => e.labels.length === 0 && !e.getAttribute('aria-label'))
                .map((e) => e.id));
  assert.deepEqual(unlabelled, []);
  // The editor, a text box of its own, is named by the label above it.
  const box = await page.evaluate(() => {
    const input = document.getElementById('input');
    const label = document.getElementById(input.getAttribute('aria-labelledby'));
    return [input.getAttribute('role'), input.getAttribute('aria-multiline'),
            label ? label.textContent.length > 0 : false];
  });
  assert.deepEqual(box, ['textbox', 'true', true]);
});


// An input whose tableau has 8 attributes with long names, in the textbook
// notation.
const EIGHT = 'R(Hallgató, Neptunkód, Szak, Tanszék, Kurzuskód, Előadó, Terem, Időpont)\n' +
    'Hallgató, Neptunkód, Szak\nSzak, Tanszék\nNeptunkód, Kurzuskód\n' +
    'Kurzuskód, Előadó, Terem, Időpont\n\n' +
    'Neptunkód -> Hallgató, Szak\nSzak -> Tanszék\nKurzuskód -> Előadó, Terem, Időpont\n';

// The widths of the page and of the explanation's frame.
async function widths(page) {
  const outside = await page.evaluate(() => [document.documentElement.scrollWidth,
                                             document.documentElement.clientWidth]);
  const frame = await (await page.$('#explanation iframe')).contentFrame();
  const inside = await frame.evaluate(() => {
    const wide = [...document.querySelectorAll('.scroll, table, pre')]
                     .filter((e) => e.scrollWidth > e.clientWidth + 1).length;
    const over = [...document.querySelectorAll('body *')]
                     .filter((e) => e.getBoundingClientRect().right > document.documentElement.clientWidth)
                     .slice(0, 3).map((e) => `${e.tagName}.${e.className}: ${e.textContent.slice(0, 40)}`);
    return [document.documentElement.scrollWidth, document.documentElement.clientWidth, wide, over];
  });
  return {outside, inside};
}

check('an 8-attribute tableau fits a 412 px phone, steps folded, verdict in view', async (t) => {
  const browser = t.browser;
  const {page} = await openPage(browser, pagePath, {width: 412, height: 915});
  try {
    await page.selectOption('#option-explain', 'html');
    await setNotation(page, 'textbook');
    await page.fill('#input', EIGHT);
    await page.frameLocator('#explanation iframe').locator('.legend', {hasText: 'Időpont'}).waitFor();
    await page.waitForTimeout(300);
    const {outside, inside} = await widths(page);
    assert.ok(outside[0] <= outside[1], `the page is ${outside[0]} px wide in ${outside[1]} px`);
    assert.ok(inside[0] <= inside[1],
              `the explanation is ${inside[0]} px wide in ${inside[1]} px: ${inside[3].join('; ')}`);
    assert.equal(inside[2], 0, 'a table of the explanation scrolls sideways');
    const frame = page.frameLocator('#explanation iframe');
    assert.ok(await frame.locator('.legend').first().isVisible(), 'no legend of the columns');
    assert.ok(await frame.locator('details table.tableau').count() > 0, 'the steps are not folded');
    // The verdict stays in view while typing near the end of a long input.
    await paste(page, EIGHT + '\n'.repeat(60));
    await page.focus('#input');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('x');
    for (const zoom of [1, 2]) {
      await page.evaluate((z) => { document.body.style.zoom = String(z); }, zoom);
      await page.evaluate(() => document.getElementById('input').scrollIntoView({block: 'end'}));
      const box = await page.locator('#verdict').boundingBox();
      assert.ok(box && box.y >= 0 && box.y + box.height <= 915, `zoom ${zoom}: the verdict is out of view`);
    }
    await page.evaluate(() => { document.body.style.zoom = '1'; });
    await page.fill('#input', EIGHT);
    await page.frameLocator('#explanation iframe').locator('.legend', {hasText: 'Időpont'}).waitFor();
    fs.mkdirSync(screenshotDir, {recursive: true});
    await page.screenshot({path: path.join(screenshotDir, 'phone-8.png')});
    await page.evaluate(() => document.getElementById('explanation').scrollIntoView());
    await page.screenshot({path: path.join(screenshotDir, 'phone-8-explanation.png')});
  } finally {
    await page.close();
  }
});

// The relative luminance of a CSS colour 'rgb(r, g, b)'.
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

check('dark mode: the page and the explanation are dark with light text', async () => {
  const browser = await launch({locale: 'hu-HU', colorScheme: 'dark'});
  try {
    const {page} = await openPage(browser, pagePath);
    await verdictIs(page, 'veszteségmentes');
    await page.frameLocator('#explanation iframe').locator('h1').waitFor();
    const colours = async (frame) => frame.evaluate(() => {
      const style = getComputedStyle(document.body);
      return [style.backgroundColor, style.color];
    });
    const frame = await (await page.$('#explanation iframe')).contentFrame();
    for (const [where, [background, text]] of [['page', await colours(page)],
                                               ['explanation', await colours(frame)]]) {
      assert.ok(luminance(background) < 0.05, `${where}: background ${background}`);
      assert.ok(luminance(text) > 0.5, `${where}: text ${text}`);
    }
    fs.mkdirSync(screenshotDir, {recursive: true});
    await page.screenshot({path: path.join(screenshotDir, 'dark.png')});
    await page.close();
  } finally {
    await browser.close();
  }
});

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations in `page`, one line each.
async function axeViolations(page) {
  await page.addScriptTag({content: AXE});
  return page.evaluate(async () => {
    const results = await window.axe.run(document, {iframes: false});
    return results.violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

check('axe-core finds nothing on the page or in the explanation, light and dark',
      async (t) => {
        for (const colorScheme of ['light', 'dark']) {
          const {page} = await openPage(t.browser, pagePath);
          try {
            await page.emulateMedia({colorScheme});
            await page.selectOption('#example', 'homework-lossy');
            await verdictIs(page, 'nem veszteségmentes');
            await setNotation(page, 'strict');
            await page.waitForSelector('#messages li');
            assert.deepEqual(await axeViolations(page), [], `the page (${colorScheme})`);
            await setNotation(page, 'textbook');
            await verdictIs(page, 'nem veszteségmentes');
            await explanationShown(page);
            const html = await page.evaluate(() => document.querySelector('#explanation iframe').srcdoc);
            const explanation = await t.browser.context.newPage();
            await explanation.emulateMedia({colorScheme});
            await explanation.setContent(html);
            assert.equal(await explanation.locator('main').count(), 1, 'no main landmark');
            assert.deepEqual(await axeViolations(explanation), [],
                             `the explanation (${colorScheme})`);
            await explanation.close();
          } finally {
            await page.close();
          }
        }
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
  const browser = await launch({locale: 'hu-HU'});
  let passed = 0;
  let failed = 0;
  try {
    const opened = await openPage(browser, pagePath);
    if (DEBUG) opened.page.on('console', (m) => console.log(`console: ${m.text()}`));
    const context = Object.assign({browser}, opened);
    for (const {name, body} of checks.filter((c) => ONLY.test(c.name))) {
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
