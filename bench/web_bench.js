// Times the page's engine against the native tool: one input file through
// window.lossless.run in headless Chromium, and through the whole native run
// (`lossless IN OUT`, a new process each time), the runs of the two
// interleaved, after two warm-up runs of each; prints the medians, their
// ratio, and the time from opening the page to window.lossless.ready.
// Checks that both give the same output bytes. Then it times the page's
// form, on a 1 MB input and on a 4-line one, with the CPU at full speed and
// slowed 4x (as on a phone), from a trace of the page's main thread: how
// long opening the file blocks the page, and what each of 50 key presses
// costs (the longest task it brings, and the time from the key to its
// frame), with the machine's load average beside the figures.
//
// usage: node bench/web_bench.js PAGE PATH/TO/lossless INPUT [RUNS]
// (RUNS 0: the form alone; LOSSLESS_BENCH_FORM and LOSSLESS_BENCH_TRACES
// below.) (`make web-bench` makes the 13 MB input of the benchmark's random family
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

// ---- The form: opening a file and typing, traced

// The keys typed: words of the textbook notation at a typist's pace
// (KEY_GAP_MS apart), each word followed by a pause (WORD_PAUSE_MS) in
// which the page runs the engine and keeps the input, as it does when one
// stops typing; a key's window then holds what its pause brought.
// (Keys of a US keyboard: the browser driver sends other characters as
// text, with no key events.)
const TYPED = ['\nNev,Szak', '\nSzak->Tanszek', '\nNev,Kurzuskod', '\nKurzuskod->Eloado'];
const KEYS = 50;
const KEY_GAP_MS = 100;
const WORD_PAUSE_MS = 800;

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)];
}

// The trace of what `body` makes the page do: {tasks, marks, keydowns},
// the renderer's main-thread tasks ({ts, end, cpu}, in microseconds of the
// trace's clock, cpu the thread's own time in it), the page's marks
// (console.timeStamp) by name, and the times of the keydown events
// dispatched there.
async function traced(cdp, body) {
  await cdp.send('Tracing.start', {
    transferMode: 'ReturnAsStream',
    traceConfig: {
      includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'],
      recordMode: 'recordAsMuchAsPossible',
    },
  });
  let events;
  try {
    await body();
  } finally {
    const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.end');
    const {stream} = await complete;
    const parts = [];
    for (;;) {
      const read = await cdp.send('IO.read', {handle: stream, size: 1 << 22});
      parts.push(read.base64Encoded ? Buffer.from(read.data, 'base64').toString() : read.data);
      if (read.eof) break;
    }
    await cdp.send('IO.close', {handle: stream});
    const trace = JSON.parse(parts.join(''));
    events = trace.traceEvents || trace;
    // LOSSLESS_BENCH_TRACES=DIR keeps each trace there, for Chromium's
    // performance panel.
    if (process.env.LOSSLESS_BENCH_TRACES) {
      const name = `trace-${Date.now()}.json`;
      fs.writeFileSync(path.join(process.env.LOSSLESS_BENCH_TRACES, name), parts.join(''));
    }
  }
  // The page's main thread: the renderer thread that ran the page's marks.
  const mark = events.find((e) => e.name === 'TimeStamp' && e.args && e.args.data &&
                           e.args.data.message === 'bench-start');
  if (!mark) throw new Error('the trace lacks the page\'s mark');
  const onMain = (e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === 'X';
  const tasks = events.filter((e) => onMain(e) && e.name === 'RunTask')
                    .map((e) => ({ts: e.ts, end: e.ts + e.dur, cpu: e.tdur || 0}))
                    .sort((a, b) => a.ts - b.ts);
  const marks = {};
  for (const e of events) {
    if (e.pid === mark.pid && e.tid === mark.tid && e.name === 'TimeStamp' && e.args.data) {
      marks[e.args.data.message] = e.ts;
    }
  }
  const keydowns = events.filter((e) => onMain(e) && e.name === 'EventDispatch' &&
                                 e.args.data && e.args.data.type === 'keydown')
                       .map((e) => e.ts).sort((a, b) => a - b);
  return {tasks, marks, keydowns};
}

// The longest task that begins in [from, to): {wall, cpu} in ms, wall
// its duration and cpu the main thread's own processor time in it (which
// the machine's other work does not stretch; the slowed CPU does).
function longestTask(tasks, from, to) {
  const longest = {wall: 0, cpu: 0};
  for (const task of tasks) {
    if (task.ts >= from && task.ts < to) {
      longest.wall = Math.max(longest.wall, (task.end - task.ts) / 1000);
      longest.cpu = Math.max(longest.cpu, task.cpu / 1000);
    }
  }
  return longest;
}

function load() {
  return os.loadavg()[0];
}

// Opens `file` in the form and types KEYS keys at its end, with the CPU
// slowed `rate` times: {open: {wall, cpu}, keyTasks: [{wall, cpu}],
// keyFrames: [ms], loads: [load average before, after]} (see
// longestTask). `open` is the longest task
// from the file's choice until a second after the verdict is shown;
// keyTasks[i] the longest task from key i until key i + 1 (or the end),
// which holds the key's own work and what it set off (the run's answer,
// the saving); keyFrames[i] the time from the key's event until the frame
// that shows it has been made (a requestAnimationFrame after its input
// event, and a task after that).
async function timeForm(browser, pagePath, file, rate) {
  const loads = [load()];
  const {page} = await openPage(browser, pagePath);
  // The page settled on its first example before the trace.
  await page.waitForFunction(() => document.getElementById('verdict').textContent !== '');
  await page.waitForTimeout(1000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  try {
    // The file, handed to the page before the trace: the page opens it as
    // one chosen with its file input (the browser driver's own way of
    // choosing a file runs a script of its own in the page, which would be
    // timed).
    await page.evaluate(({name, base64}) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.benchFile = new File([bytes], name, {type: 'text/plain'});
      document.getElementById('verdict').textContent = '';
    }, {name: path.basename(file), base64: fs.readFileSync(file).toString('base64')});
    let keyFrames;
    const trace = await traced(cdp, async () => {
      await page.evaluate(() => console.timeStamp('bench-start'));
      const shown = page.evaluate(() => new Promise((resolve) => {
        new MutationObserver((_, observer) => {
          observer.disconnect();
          resolve();
        }).observe(document.getElementById('verdict'),
                   {childList: true, characterData: true, subtree: true});
      }));
      await page.evaluate(() => console.timeStamp('bench-open'));
      await page.evaluate(() => {
        const chosen = new DataTransfer();
        chosen.items.add(window.benchFile);
        const input = document.getElementById('file');
        input.files = chosen.files;
        input.dispatchEvent(new Event('change', {bubbles: true}));
      });
      await shown;
      await page.evaluate(() => console.timeStamp('bench-shown'));
      await page.waitForTimeout(1000);
      await page.evaluate(() => {
        const box = document.getElementById('input');
        box.focus();
        box.setSelectionRange(box.value.length, box.value.length);
        window.benchFrames = [];
        // From the key's event: the frame after the task that handles it,
        // and a task after that frame.
        box.addEventListener('keydown', (event) => {
          const from = event.timeStamp;
          requestAnimationFrame(() => setTimeout(() => {
            window.benchFrames.push(performance.now() - from);
          }, 0));
        }, true);
        console.timeStamp('bench-typing');
      });
      const keys = [...TYPED.join('')].slice(0, KEYS);
      for (let i = 0; i < keys.length; ++i) {
        await page.keyboard.type(keys[i]);
        const endsWord = i + 1 < keys.length && keys[i + 1] === '\n';
        await page.waitForTimeout(endsWord ? WORD_PAUSE_MS : KEY_GAP_MS);
      }
      await page.waitForTimeout(WORD_PAUSE_MS + 1000);
      await page.evaluate(() => console.timeStamp('bench-end'));
      keyFrames = await page.evaluate(() => window.benchFrames);
    });
    const {tasks, marks, keydowns} = trace;
    const open = longestTask(tasks, marks['bench-open'], marks['bench-shown'] + 1e6);
    const typing = keydowns.filter((ts) => ts >= marks['bench-typing']);
    const keyTasks = typing.map((ts, i) =>
        longestTask(tasks, ts - 1, i + 1 < typing.length ? typing[i + 1] : marks['bench-end']));
    if (keyTasks.length !== KEYS || keyFrames.length !== KEYS) {
      throw new Error(`${keyTasks.length} keys traced (${keydowns.length} in all) and ` +
                      `${keyFrames.length} frames seen of ${KEYS}`);
    }
    loads.push(load());
    return {open, keyTasks, keyFrames, loads};
  } finally {
    await page.close();
  }
}

async function benchForm(browser, pagePath, input) {
  const stamp = `${process.pid}-${Date.now()}`;
  const large = path.join(os.tmpdir(), `lossless-web-bench-${stamp}-1mb.txt`);
  const small = path.join(os.tmpdir(), `lossless-web-bench-${stamp}-4.txt`);
  fs.writeFileSync(large, firstLines(input, 1000000));
  fs.writeFileSync(small, 'R(A, B, C)\nA, B\nB, C\nB -> C\n');
  try {
    console.log(`the form: opening a file, then ${KEYS} keys typed at its end ` +
                `(${KEY_GAP_MS} ms apart, a ${WORD_PAUSE_MS} ms pause after each word), in ms;`);
    console.log('open: the longest main-thread task from the file\'s choice until a ' +
                'second after the verdict shows (goal: 100);');
    console.log('key task: the longest main-thread task from a key until the next key; ' +
                'key to frame: from the key\'s event until its frame is made (goal: 16);');
    console.log('wall: as long as it lasted; cpu: the main thread\'s own processor time in ' +
                'it, which the machine\'s other work does not stretch (the slowed CPU does)');
    console.log(`${'input'.padEnd(8)}${'CPU'.padEnd(4)}${'open wall/cpu'.padStart(14)}` +
                `${'key task wall med/p95/max'.padStart(27)}${'cpu med/p95/max'.padStart(18)}` +
                `${'key to frame med/p95'.padStart(22)}  load before/after`);
    for (const [name, file] of [['1 MB', large], ['4 lines', small]]) {
      for (const rate of [1, 4]) {
        // LOSSLESS_BENCH_FORM=PATTERN: only the rows it matches ('4 lines 1/4').
        if (!new RegExp(process.env.LOSSLESS_BENCH_FORM || '').test(`${name} 1/${rate}`)) continue;
        const {open, keyTasks, keyFrames, loads} =
            await timeForm(browser, pagePath, file, rate);
        const ms = (value) => value.toFixed(1);
        const spread = (values) =>
            [median(values), percentile(values, 0.95), Math.max(...values)].map(ms).join('/');
        const keyFrame = [median(keyFrames), percentile(keyFrames, 0.95)].map(ms).join('/');
        console.log(`${name.padEnd(8)}${`1/${rate}`.padEnd(4)}` +
                    `${`${ms(open.wall)}/${ms(open.cpu)}`.padStart(14)}` +
                    `${spread(keyTasks.map((k) => k.wall)).padStart(27)}` +
                    `${spread(keyTasks.map((k) => k.cpu)).padStart(18)}` +
                    `${keyFrame.padStart(22)}  ${loads.map((l) => l.toFixed(1)).join(' / ')}`);
      }
    }
  } finally {
    fs.rmSync(large, {force: true});
    fs.rmSync(small, {force: true});
  }
}

// Times lossless.run in the page against the native whole run, RUNS of
// each after the warm-up.
async function benchRuns(browser, pagePath, tool, input, runs) {
  const size = fs.statSync(input).size / 1e6;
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

  const browser = await launch();
  try {
    if (runs > 0) await benchRuns(browser, pagePath, tool, input, runs);
    await benchForm(browser, pagePath, input);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`web_bench: error: ${error.stack || error}`);
  process.exit(1);
});
