// The page: window.lossless (the engine's interface for scripts) and the
// form around it. Every run goes through the engine in a worker; this
// script only passes bytes and options in and shows what comes out.
'use strict';

(function() {
// The command line's options that the form offers, so that an option that
// the command line gains needs one row here and nothing else. An option with
// `values` is a choice, passed on as --NAME=VALUE (an empty VALUE leaves it
// out); one without is a check box, passed on as --NAME when it is ticked.
const OPTIONS = [
  {
    name: 'encoding',
    label: 'Encoding of the verdict',
    values: [['latin1', 'Latin-1 (default)'], ['utf-8', 'UTF-8']],
  },
  {
    name: 'explain',
    label: 'Explanation',
    values: [
      ['html', 'HTML (tables)'], ['text', 'text'], ['json', 'JSON'],
      ['latex', 'LaTeX'], ['', 'none']
    ],
  },
  {
    name: 'lang',
    label: 'Language of the explanation and messages',
    values: [['en', 'English'], ['hu', 'magyar']],
  },
  {
    name: 'notation',
    label: 'Notation of the input',
    values: [['strict', 'strict (default)'], ['textbook', 'textbook']],
  },
  {
    name: 'input-charset',
    label: 'Code page of the names',
    values: [
      ['', 'from the bytes (default)'], ['utf-8', 'UTF-8'],
      ['cp1250', 'Windows-1250'], ['latin2', 'ISO-8859-2'],
      ['cp1252', 'Windows-1252'], ['latin1', 'Latin-1']
    ],
  },
  {name: 'quiet', label: 'No warnings about the input'},
];

// What the explanation formats are saved as.
const EXTENSIONS = {html: 'html', text: 'txt', json: 'json', latex: 'tex'};
// Inputs larger than this are not put into the text area whole.
const EDITABLE_LIMIT = 1 << 20;
const PREVIEW_LENGTH = 64 << 10;
// Links longer than this do not fit into every browser's address bar.
const SHARE_LIMIT = 1 << 20;
const TYPING_DELAY_MS = 200;
const WORKING_DELAY_MS = 150;

const $ = (id) => document.getElementById(id);

// ---- Bytes and text

const utf8 = new TextDecoder('utf-8');
const utf8Strict = new TextDecoder('utf-8', {fatal: true});
const latin1 = new TextDecoder('windows-1252');

// Text of bytes that are UTF-8 if they can be, Latin-1 otherwise.
function decodeText(bytes) {
  try {
    return {text: utf8Strict.decode(bytes), charset: 'utf-8'};
  } catch (error) {
    return {text: latin1.decode(bytes), charset: 'latin1'};
  }
}

// Bytes of `text` in `charset`; Latin-1 only when every character fits.
function encodeText(text, charset) {
  if (charset === 'latin1' && !/[^\u0000-\u00ff]/.test(text)) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return {bytes, charset};
  }
  return {bytes: new TextEncoder().encode(text), charset: 'utf-8'};
}

function base64ToBytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function bytesToBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/,
                                                                       '');
}

function base64UrlToBytes(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  return base64ToBytes(text.replace(/-/g, '+').replace(/_/g, '/'));
}

// ---- The engine in a worker

const workerUrl = URL.createObjectURL(new Blob(
    [$('worker-source').textContent], {type: 'text/javascript'}));
const compiled = WebAssembly.compile(base64ToBytes($('engine-wasm').textContent));

class CancelledError extends Error {
  constructor() {
    super('cancelled');
    this.name = 'CancelledError';
  }
}

// One worker with the engine; runs are answered in the order they were asked.
class Engine {
  constructor() {
    this.nextId = 0;
    this.pending = new Map();
    this.start();
  }

  start() {
    this.worker = null;
    this.ready = new Promise((resolve, reject) => {
      try {
        this.worker = new Worker(workerUrl);
      } catch (error) {
        reject(new Error('this browser does not run the engine\'s worker: ' +
                         error.message));
        return;
      }
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') {
          resolve();
        } else if (message.type === 'failed') {
          reject(new Error(`the engine did not start: ${message.message}`));
        } else {
          this.answer(message);
        }
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        const error = new Error(`the engine stopped: ${event.message}`);
        reject(error);
        this.restart(error);
      };
      const worker = this.worker;
      compiled.then(
          (module) => worker.postMessage({type: 'init', module}),
          (error) => reject(new Error('this browser does not run the ' +
                                      `engine: ${error.message}`)));
    });
    this.ready.catch(() => {});
  }

  answer(message) {
    const request = this.pending.get(message.id);
    if (!request) return;
    this.pending.delete(message.id);
    if (message.type === 'result') {
      request.resolve(message);
    } else {
      const error = new Error(`the engine stopped: ${message.message}`);
      request.reject(error);
      this.restart(error);
    }
  }

  // Stops the worker, fails every run not yet answered with `error`, and
  // starts a fresh worker.
  restart(error) {
    if (this.worker) this.worker.terminate();
    const pending = [...this.pending.values()];
    this.pending.clear();
    for (const request of pending) request.reject(error);
    this.start();
  }

  cancel() {
    this.restart(new CancelledError());
  }

  get busy() {
    return this.pending.size > 0;
  }

  // Runs the tool on `input` (Uint8Array) with `args` (long options);
  // a promise of {status, output, explanation, messages}, all but status
  // as Uint8Array.
  run(input, args) {
    const id = ++this.nextId;
    // A copy of its own, handed over rather than cloned: the caller's
    // array stays as it is, and a view into a larger buffer sends only
    // its own bytes.
    const bytes = input.slice();
    return this.ready.then(() => new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage({type: 'run', id, input: bytes, args},
                              [bytes.buffer]);
    }));
  }
}

// The long options of `options`, an object such as {explain: 'json'}:
// --NAME=VALUE, --NAME for true; false, null and undefined leave it out.
function optionArguments(options) {
  if (options === null || typeof options !== 'object' ||
      Array.isArray(options)) {
    throw new TypeError('options must be an object such as {explain: \'json\'}');
  }
  const args = [];
  for (const [name, value] of Object.entries(options)) {
    if (!/^[a-z0-9][a-z0-9-]*$/i.test(name)) {
      throw new TypeError(`'${name}' is not the name of a long option`);
    }
    if (value === true) {
      args.push(`--${name}`);
    } else if (typeof value === 'string' || typeof value === 'number') {
      if (String(value).includes('\0')) {
        throw new TypeError(`the value of '${name}' holds a zero byte`);
      }
      args.push(`--${name}=${value}`);
    } else if (value !== false && value !== null && value !== undefined) {
      throw new TypeError(`the value of '${name}' is not text, a number or ` +
                          'true');
    }
  }
  return args;
}

const apiEngine = new Engine();

window.lossless = Object.freeze({
  ready: apiEngine.ready,
  // A promise of {status, output, explanation, messages}: the exit status,
  // the output file's bytes and the text on standard output and standard
  // error of `lossless OPTIONS... INPUT OUTPUT` with `bytes` in INPUT.
  run(bytes, options = {}) {
    if (!(bytes instanceof Uint8Array)) {
      return Promise.reject(new TypeError('bytes must be a Uint8Array'));
    }
    let args;
    try {
      args = optionArguments(options);
    } catch (error) {
      return Promise.reject(error);
    }
    return apiEngine.ready.then(() => apiEngine.run(bytes, args))
        .then((result) => ({
                status: result.status,
                output: result.output,
                explanation: utf8.decode(result.explanation),
                messages: utf8.decode(result.messages),
              }));
  },
});

// ---- The form

const examples = JSON.parse($('examples-data').textContent);
const uiEngine = new Engine();

const state = {
  bytes: new Uint8Array(0),  // the input as the engine gets it
  charset: 'utf-8',          // how typing in the text area is encoded
  source: '',                // the name of the file the bytes came from
  editable: true,
  result: null,              // the last answer: {args, status, output, ...}
  timer: 0,
};

function currentOptions() {
  const options = {};
  for (const option of OPTIONS) {
    const control = $(`option-${option.name}`);
    if (!option.values) {
      if (control.checked) options[option.name] = true;
    } else if (control.value !== '') {
      options[option.name] = control.value;
    }
  }
  return options;
}

function buildOptionControls() {
  const fieldset = $('options');
  for (const option of OPTIONS) {
    const row = document.createElement('div');
    row.className = 'option';
    const label = document.createElement('label');
    label.htmlFor = `option-${option.name}`;
    label.textContent = option.label;
    let control;
    if (option.values) {
      control = document.createElement('select');
      for (const [value, text] of option.values) {
        control.add(new Option(text, value));
      }
    } else {
      control = document.createElement('input');
      control.type = 'checkbox';
    }
    control.id = `option-${option.name}`;
    const flag = document.createElement('code');
    flag.className = 'flag';
    flag.textContent = `--${option.name}`;
    row.append(label, control, flag);
    fieldset.append(row);
    control.addEventListener('change', () => runNow());
  }
}

function setStatus(text) {
  $('input-status').textContent = text;
}

function describeSize(length) {
  if (length < 10000) return `${length} bytes`;
  if (length < 10 << 20) return `${(length / 1024).toFixed(1)} KB`;
  return `${(length / (1 << 20)).toFixed(1)} MB`;
}

// Makes `bytes` the input, shown in the text area (whole when it is small).
function useBytes(bytes, source) {
  state.bytes = bytes;
  state.source = source;
  const input = $('input');
  if (bytes.length <= EDITABLE_LIMIT) {
    const decoded = decodeText(bytes);
    state.charset = decoded.charset;
    state.editable = true;
    input.readOnly = false;
    input.value = decoded.text;
    const charset = decoded.charset === 'utf-8' ? 'UTF-8' : 'Latin-1';
    setStatus(source ? `${source}: ${describeSize(bytes.length)}, read as ` +
                           `${charset}; its bytes are used as they are.` :
                       '');
  } else {
    state.editable = false;
    input.readOnly = true;
    input.value = decodeText(bytes.subarray(0, PREVIEW_LENGTH)).text + '\n…';
    setStatus(`${source}: ${describeSize(bytes.length)}. Only the beginning ` +
              'is shown and the box is read-only; the whole file is used. ' +
              'Pick an example or open a smaller file to type again.');
  }
  runNow();
}

function typed() {
  if (!state.editable) return;
  const encoded = encodeText($('input').value, state.charset);
  if (encoded.charset !== state.charset) {
    setStatus('A character that Latin-1 lacks was typed, so the input is ' +
              'now UTF-8.');
  } else if (state.source) {
    setStatus(`Edited (was ${state.source}).`);
  }
  state.charset = encoded.charset;
  state.bytes = encoded.bytes;
  $('example').value = '';
  clearTimeout(state.timer);
  state.timer = setTimeout(runNow, TYPING_DELAY_MS);
}

function showWorking(working) {
  $('working').hidden = !working;
  $('cancel').hidden = !working;
}

// The number of the latest run: only it may show its state, since a run
// that a newer one replaced can end (cancelled) after the newer one began.
let latestRun = 0;

// Runs the engine on the current input and options, cancelling a run that
// is still going: its answer would be out of date.
function runNow() {
  clearTimeout(state.timer);
  if (uiEngine.busy) uiEngine.cancel();
  const options = currentOptions();
  const args = optionArguments(options);
  const bytes = state.bytes;
  const run = ++latestRun;
  const working = setTimeout(() => {
    if (run === latestRun) showWorking(true);
  }, WORKING_DELAY_MS);
  uiEngine.ready.then(() => uiEngine.run(bytes, args))
      .then((result) => {
        clearTimeout(working);
        if (run !== latestRun) return;
        showWorking(false);
        state.result = Object.assign({args, options, bytes}, result);
        showResult(state.result);
      })
      .catch((error) => {
        clearTimeout(working);
        if (run !== latestRun) return;
        showWorking(false);
        if (error instanceof CancelledError) {
          if (error === lastCancel) showMessage('Cancelled.');
          return;
        }
        showMessage(`lossless: error: ${error.message}`);
      });
}

// The cancellation that the Cancel button asked for, told apart from those
// of runs that a newer input replaced.
let lastCancel = null;

function showMessage(text) {
  const verdict = $('verdict');
  verdict.textContent = text;
  verdict.className = 'error';
  $('verdict-gloss').textContent = '';
  state.result = null;
  setDownloadsEnabled(false);
}

function setDownloadsEnabled(enabled) {
  for (const button of document.querySelectorAll(
           '#download-output, .download-explanation')) {
    button.disabled = !enabled;
  }
}

// The verdict is the last line of the output file; an error is the message
// on standard error.
function showResult(result) {
  const verdict = $('verdict');
  if (result.status !== 0) {
    verdict.textContent = utf8.decode(result.messages).trim() ||
        `lossless ended with status ${result.status}`;
    verdict.className = 'error';
    $('verdict-gloss').textContent = '';
    setDownloadsEnabled(false);
  } else {
    const output = result.output;
    const lastLine = output.lastIndexOf(10) + 1;
    const text = decodeText(output.subarray(lastLine)).text;
    verdict.textContent = text;
    verdict.className = text.startsWith('nem') ? 'lossy' : 'lossless';
    $('verdict-gloss').textContent = text.startsWith('nem') ?
        'not lossless: joining the components can give tuples that the ' +
            'relation never had' :
        'lossless: joining the components gives back the relation';
    setDownloadsEnabled(true);
  }
  showHint(result);
  showExplanation(result);
}

// A word where the input's names are UTF-8 but the verdict will not be.
function showHint(result) {
  const nonAscii = result.bytes.some((byte) => byte > 0x7f);
  $('hint').textContent =
      nonAscii && decodeText(result.bytes).charset === 'utf-8' &&
          result.options.encoding === 'latin1' ?
      'The names are UTF-8 but the verdict is written in Latin-1: choose ' +
          'UTF-8 so that the output file has one encoding.' :
      '';
}

function showExplanation(result) {
  const box = $('explanation');
  box.replaceChildren();
  const format = result.options.explain;
  if (result.status !== 0) return;
  if (!format) {
    const note = document.createElement('p');
    note.className = 'help';
    note.textContent = 'No explanation asked for (Options).';
    box.append(note);
  } else if (format === 'html') {
    // Without allow-scripts nothing in it can run, whatever a name holds.
    const frame = document.createElement('iframe');
    frame.setAttribute('sandbox', '');
    frame.title = 'Explanation of the verdict';
    frame.srcdoc = utf8.decode(result.explanation);
    box.append(frame);
  } else {
    const pre = document.createElement('pre');
    pre.tabIndex = 0;
    pre.textContent = utf8.decode(result.explanation);
    box.append(pre);
  }
}

// ---- Downloads and sharing

function baseName() {
  const name = state.source.replace(/^.*[\\/]/, '')
                   .replace(/(\.in)?\.txt$/i, '')
                   .replace(/[^\w.-]+/g, '_');
  return name || 'lossless';
}

function save(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function downloadOutput() {
  if (state.result) {
    save(state.result.output, `${baseName()}.out.txt`,
         'application/octet-stream');
  }
}

// The explanation in `format`: the one shown when it is in that format,
// otherwise a run of its own on the same input.
function downloadExplanation(format) {
  const result = state.result;
  if (!result) return;
  const name = `${baseName()}.${EXTENSIONS[format] || format}`;
  if (result.options.explain === format) {
    save(result.explanation, name, 'application/octet-stream');
    return;
  }
  const options = Object.assign({}, result.options, {explain: format});
  apiEngine.ready.then(() => apiEngine.run(result.bytes,
                                           optionArguments(options)))
      .then((answer) => save(answer.explanation, name,
                             'application/octet-stream'))
      .catch((error) => showMessage(`lossless: error: ${error.message}`));
}

function share() {
  const params = new URLSearchParams(currentOptions());
  params.set('input', bytesToBase64Url(state.bytes));
  const link = location.href.replace(/#.*$/, '') + '#' + params.toString();
  const box = $('share-box');
  const field = $('share-link');
  box.hidden = false;
  if (link.length > SHARE_LIMIT) {
    field.value = 'The input is too large for a link; share the file.';
    return;
  }
  history.replaceState(null, '', link);
  field.value = link;
  field.focus();
  field.select();
  if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
}

// The input and options of a shared link, if the address holds one.
function readSharedLink() {
  if (!location.hash) return false;
  const params = new URLSearchParams(location.hash.slice(1));
  if (!params.has('input')) return false;
  for (const option of OPTIONS) {
    const control = $(`option-${option.name}`);
    const value = params.get(option.name);
    if (!option.values) {
      control.checked = value === 'true';
    } else if (option.values.some(([choice]) => choice === value)) {
      control.value = value;
    } else {
      // Left out of the link: the choice that leaves the option out.
      const none = option.values.some(([choice]) => choice === '');
      control.value = none ? '' : option.values[0][0];
    }
  }
  try {
    useBytes(base64UrlToBytes(params.get('input')), 'the shared link');
  } catch (error) {
    showMessage('lossless: error: the link does not hold a readable input');
  }
  return true;
}

// ---- Files

function openFile(file) {
  if (!file) return;
  file.arrayBuffer().then(
      (buffer) => {
        $('example').value = '';
        useBytes(new Uint8Array(buffer), file.name);
      },
      (error) => showMessage(`lossless: error: cannot read '${file.name}': ` +
                             `${error.message}`));
}

function wireFiles() {
  $('open-file').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', (event) => {
    openFile(event.target.files[0]);
    event.target.value = '';
  });
  const pane = $('input-pane');
  pane.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) {
      event.preventDefault();
      pane.classList.add('dropping');
    }
  });
  pane.addEventListener('dragleave', () => pane.classList.remove('dropping'));
  pane.addEventListener('drop', (event) => {
    pane.classList.remove('dropping');
    if (event.dataTransfer.files.length > 0) {
      event.preventDefault();
      openFile(event.dataTransfer.files[0]);
    }
  });
}

function wireExamples() {
  const select = $('example');
  for (const example of examples) {
    select.add(new Option(example.name, example.name));
  }
  select.addEventListener('change', () => {
    const example = examples.find((e) => e.name === select.value);
    if (example) useBytes(base64ToBytes(example.bytes), `${example.name}.in.txt`);
  });
}

function main() {
  buildOptionControls();
  wireExamples();
  wireFiles();
  $('input').addEventListener('input', typed);
  $('cancel').addEventListener('click', () => {
    lastCancel = new CancelledError();
    uiEngine.restart(lastCancel);
    showWorking(false);
  });
  $('download-output').addEventListener('click', downloadOutput);
  for (const button of document.querySelectorAll('.download-explanation')) {
    button.addEventListener('click',
                            () => downloadExplanation(button.dataset.format));
  }
  $('share').addEventListener('click', share);
  window.addEventListener('hashchange', readSharedLink);
  // A file dropped beside the input would make the browser leave the page.
  for (const type of ['dragover', 'drop']) {
    window.addEventListener(type, (event) => {
      if (event.dataTransfer && event.dataTransfer.types.includes('Files')) {
        event.preventDefault();
      }
    });
  }
  setDownloadsEnabled(false);
  if (!readSharedLink() && examples.length > 0) {
    const first = examples.find((e) => e.name === 'textbook-lossless') ||
        examples[0];
    $('example').value = first.name;
    useBytes(base64ToBytes(first.bytes), `${first.name}.in.txt`);
  }
  uiEngine.ready.catch((error) => showMessage(`lossless: error: ${error.message}`));
}

main();
})();
