// Times the page's engine against the native tool: one input file through
// window.lossless.run in headless Chromium, and through the whole native run
// (`lossless IN OUT`, a new process each time), the runs of the two
// interleaved, after two warm-up runs of each; prints the medians, their
// ratio, and the time from opening the page to window.lossless.ready.
// Checks that both give the same output bytes. Then, with the CPU at full
// speed and slowed 4x (as on a phone), times the page's form on a 1 MB
// input: how long opening it blocks the page (the longest task from the
// file's choice until the verdict is shown), and what a key press in it
// costs (from the key to the frame that shows it, and the longest task).
//
// usage: node bench/web_bench.js PAGE PATH/TO/lossless INPUT [RUNS]
// (`make web-bench` makes the 13 MB input of the benchmark's random family
// and runs this on it.)
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const {launch, missing, openPage} =
    require(path.join(__dirname, '..', 'tests', 'web', 'browser.js'));

const WARM_UP = 2;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] :
                             (sorted[middle - 1] + sorted[middle]) / 2;
}

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// Seconds of one whole native run; leaves the output in `out`.
function runNative(tool, input, out) {
  const started = process.hrtime.bigint();
  const run = childProcess.spawnSync(tool, [input, out], {stdio: 'ignore'});
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  if (run.status !== 0) throw new Error(`${tool} ended with ${run.status}`);
  return elapsed;
}

// Puts the bytes of `input` into the page as window.benchInput.
async function loadInput(page, input) {
  await page.evaluate((base64) => {
    window.benchInput = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  }, fs.readFileSync(input).toString('base64'));
}

// Seconds of one lossless.run in the page; keeps the output in the page.
function runPage(page) {
  return page.evaluate(async () => {
    const started = performance.now();
    const result = await window.lossless.run(window.benchInput, {});
    const elapsed = (performance.now() - started) / 1000;
    if (result.status !== 0) throw new Error(result.messages);
    window.benchOutput = result.output;
    return elapsed;
  });
}

async function pageDigest(page) {
  return page.evaluate(async () => {
    const digest = await crypto.subtle.digest('SHA-256', window.benchOutput);
    return [...new Uint8Array(digest)]
        .map((byte) => byte.toString(16).padStart(2, '0'))
        .join('');
  });
}

// The first `size` bytes of `input`, cut after a line.
function firstLines(input, size) {
  const bytes = fs.readFileSync(input).subarray(0, size);
  return bytes.subarray(0, bytes.lastIndexOf(10) + 1);
}

// Times opening `file` in the form and typing into it, with the CPU slowed
// `rate` times; {open, keys: [ms], keyTasks} in milliseconds.
async function timeForm(browser, pagePath, file, rate) {
  const {page} = await openPage(browser, pagePath);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  try {
    await page.evaluate(() => {
      window.benchTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.benchTasks.push(entry.duration);
      }).observe({type: 'longtask'});
    });
    const verdictChanged = () => page.evaluate(() => new Promise((resolve) => {
      const verdict = document.getElementById('verdict');
      new MutationObserver((_, observer) => {
        observer.disconnect();
        resolve();
      }).observe(verdict, {childList: true, characterData: true, subtree: true});
    }));
    await page.evaluate(() => { document.getElementById('verdict').textContent = ''; });
    const shown = verdictChanged();
    await page.evaluate(() => { window.benchTasks = []; });
    await page.setInputFiles('#file', file);
    await shown;
    await page.waitForTimeout(500);
    const open = await page.evaluate(() => Math.max(0, ...window.benchTasks));
    // Key presses at the end of the text, each timed from its keydown to
    // the frame after its input event.
    await page.evaluate(() => {
      const box = document.getElementById('input');
      box.focus();
      box.setSelectionRange(box.value.length, box.value.length);
      window.benchKeys = [];
      box.addEventListener('keydown', () => { window.benchKeyStart = performance.now(); }, true);
      box.addEventListener('input', () => {
        requestAnimationFrame(() => setTimeout(() => {
          window.benchKeys.push(performance.now() - window.benchKeyStart);
        }, 0));
      });
      window.benchTasks = [];
    });
    for (const key of 'Név,Szak') {
      await page.keyboard.type(key);
      await page.waitForTimeout(120);
    }
    await page.waitForTimeout(1000);
    const [keys, keyTasks] = await page.evaluate(
        () => [window.benchKeys, Math.max(0, ...window.benchTasks)]);
    return {open, keys, keyTasks};
  } finally {
    await page.close();
  }
}

async function benchForm(browser, pagePath, input) {
  const file = path.join(os.tmpdir(), `lossless-web-bench-${process.pid}-1mb.txt`);
  fs.writeFileSync(file, firstLines(input, 1000000));
  try {
    console.log(`the form on a ${(fs.statSync(file).size / 1e6).toFixed(2)} MB input ` +
                '(goals: opening blocks at most 100 ms, a key press at most 16 ms at full speed)');
    for (const rate of [1, 4]) {
      const {open, keys, keyTasks} = await timeForm(browser, pagePath, file, rate);
      const sorted = [...keys].sort((a, b) => a - b);
      console.log(`CPU 1/${rate}: opening blocks ${open.toFixed(0)} ms (longest task; ` +
                  `0: none over 50 ms); key to frame median ${median(keys).toFixed(1)} ms, ` +
                  `max ${sorted[sorted.length - 1].toFixed(1)} ms; longest task while ` +
                  `typing ${keyTasks.toFixed(0)} ms`);
    }
  } finally {
    fs.rmSync(file, {force: true});
  }
}

async function main() {
  const [pagePath, tool, input, runsText] = process.argv.slice(2);
  if (!input) {
    console.error('usage: node web_bench.js PAGE PATH/TO/lossless INPUT [RUNS]');
    process.exit(2);
  }
  const problem = missing();
  if (problem) {
    console.error(`web_bench: error: ${problem}`);
    process.exit(1);
  }
  const runs = Number(runsText || 5);
  const size = fs.statSync(input).size / 1e6;

  const browser = await launch();
  try {
    const loads = [];
    let opened = null;
    for (let i = 0; i < 3; ++i) {
      if (opened) await opened.page.close();
      opened = await openPage(browser, pagePath);
      loads.push(opened.loadSeconds);
    }
    // The runs of the two interleaved, so that both meet the same load of
    // the machine.
    await loadInput(opened.page, input);
    const out = path.join(os.tmpdir(), `lossless-web-bench-${process.pid}.out`);
    // The first runs go apart: the browser compiles the engine's hot code
    // again, optimised, while they run.
    const native = {seconds: [], first: []};
    const inPage = {seconds: [], first: []};
    for (let i = 0; i < WARM_UP + runs; ++i) {
      const nativeSeconds = runNative(tool, input, out);
      const pageSeconds = await runPage(opened.page);
      const into = i < WARM_UP ? 'first' : 'seconds';
      native[into].push(nativeSeconds);
      inPage[into].push(pageSeconds);
    }
    native.digest = sha256(fs.readFileSync(out));
    fs.rmSync(out, {force: true});
    inPage.digest = await pageDigest(opened.page);
    const nativeMedian = median(native.seconds);
    const pageMedian = median(inPage.seconds);
    const row = (what, seconds, note) =>
        console.log(`${what.padEnd(34)}${seconds.toFixed(3).padStart(8)}  ${note}`);
    console.log(`input: ${path.basename(input)}, ${size.toFixed(2)} MB; ` +
                `medians of ${runs} interleaved runs after ${WARM_UP} ` +
                `warm-up runs (${inPage.first.map((s) => s.toFixed(3)).join(' ')} s ` +
                `in the page, ${native.first.map((s) => s.toFixed(3)).join(' ')} s ` +
                'native)');
    console.log(`${'what'.padEnd(34)}${'time_s'.padStart(8)}`);
    row('native whole run (lossless IN OUT)', nativeMedian,
        native.seconds.map((s) => s.toFixed(3)).join(' '));
    row('lossless.run in the page', pageMedian,
        inPage.seconds.map((s) => s.toFixed(3)).join(' '));
    console.log(`lossless.run / native: ${(pageMedian / nativeMedian).toFixed(2)}x ` +
                '(goal: at most 4x)');
    console.log(`page opened to lossless.ready: median ${median(loads).toFixed(2)} s ` +
                `of ${loads.map((s) => s.toFixed(2)).join(' ')} (goal: under 2 s)`);
    if (native.digest !== inPage.digest) {
      console.log('FAIL: the page\'s output differs from the native output');
      process.exitCode = 1;
    } else {
      console.log('outputs: byte for byte the same');
    }
    await opened.page.close();
    await benchForm(browser, pagePath, input);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`web_bench: error: ${error.stack || error}`);
  process.exit(1);
});
