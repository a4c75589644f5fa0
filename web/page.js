// The page: window.lossless (the engine's interface for scripts) and the
// form around it. Every run goes through the engine in a worker; this
// script only passes bytes and options in and shows what comes out. Every
// text it shows comes from the command line's message catalogues (the
// entries page_..., put in by make_page.js), in the page's language.
'use strict';

(function() {
const $ = (id) => document.getElementById(id);

// ---- Language

const MESSAGES = JSON.parse($('messages-data').textContent);
const VERSION = JSON.parse($('version-data').textContent);
// Each language by its own name, for the switch.
const LANGUAGE_NAMES = {hu: 'magyar', en: 'English'};
const STORE_LANGUAGE = 'lossless.language';
const STORE_INPUT = 'lossless.input';

// Local storage, or this tab's session storage where `session`.
function storageGet(key, session) {
  try {
    return (session ? sessionStorage : localStorage).getItem(key);
  } catch (error) {
    return null;  // storage switched off: nothing is kept
  }
}

function storageSet(key, value, session) {
  try {
    (session ? sessionStorage : localStorage).setItem(key, value);
    return true;
  } catch (error) {
    return false;  // full or switched off
  }
}

// The language chosen before, else Hungarian where the browser's first
// Hungarian or English language is Hungarian, else English.
function chooseLanguage() {
  const saved = storageGet(STORE_LANGUAGE);
  if (saved && saved in MESSAGES) return saved;
  const tags = navigator.languages && navigator.languages.length ?
      navigator.languages :
      [navigator.language || ''];
  for (const tag of tags) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (primary === 'hu' || primary === 'en') return primary;
  }
  return 'en';
}

let language = chooseLanguage();

// The text of `key` in the page's language, its places {name} filled from
// `fills`.
function t(key, fills = {}) {
  const text = MESSAGES[language][key];
  return text.replace(/\{([A-Za-z.]+)\}/g,
                      (place, name) => name in fills ? String(fills[name]) :
                                                       place);
}

// ---- Options

// The command line's options that the form offers, in its order. Their
// values come from the engine's option table (OptionTableJson), so that the
// form offers what the command line takes; this list says only how the
// form shows them. An option that takes a value is a choice, passed on as
// --NAME=VALUE, `first` the form's own default; `none` is the text of the
// choice '' that leaves the option out, `own` values the page's own, and
// `texts` the texts of values whose name is not the one of VALUE_TEXTS.
// An option that takes none is a check box, passed on as --NAME when it is
// ticked. --lang follows the page's language.
const FORM_OPTIONS = [
  {name: 'notation', label: 'page_option_notation', first: 'textbook'},
  {name: 'explain', label: 'page_option_explain', first: 'html', none: 'page_value_none'},
  {
    name: 'encoding',
    label: 'page_option_encoding',
    first: 'auto',
    // 'auto' is the page's own: UTF-8 where the names are, so that a typed
    // name and the verdict share one encoding; Latin-1 otherwise.
    own: [['auto', 'page_value_encoding_auto']],
    texts: {latin1: 'page_value_latin1_default'},
  },
  {name: 'input-charset', label: 'page_option_charset', first: '', none: 'page_value_from_bytes'},
  {name: 'analyze', label: 'page_option_analyze'},
  {name: 'compact', label: 'page_option_compact'},
  {name: 'quiet', label: 'page_option_quiet'},
];

// A value's text: a catalogue key, or the words themselves where they need
// no translation (UTF-8, JSON); a value without one is shown by its name.
const VALUE_TEXTS = {
  textbook: 'page_value_textbook', strict: 'page_value_strict',
  html: 'page_value_html', text: 'page_value_text', json: 'JSON',
  latex: 'LaTeX', 'latex-body': 'page_value_latex_body', 'utf-8': 'UTF-8',
  cp1250: 'Windows-1250', latin2: 'ISO-8859-2', cp1252: 'Windows-1252',
  latin1: 'Latin-1'
};

// The form's options, made from the engine's table by formOptions: {name,
// label, values: [[value, text]] (none for a check box), aliases: {alias:
// value}, absent}. `absent` is what a link without the option meant: the
// command line's default.
let OPTIONS = [];

function formOptions(table) {
  const options = [];
  for (const shown of FORM_OPTIONS) {
    const row = table.find((r) => r.name === shown.name);
    if (!row) continue;  // an option this engine lacks is not offered
    const option = {name: row.name, label: shown.label};
    if (row.takes !== 'nothing') {
      const texts = Object.assign({}, VALUE_TEXTS, shown.texts || {});
      const engine = row.values.map((v) => [v.name, texts[v.name] || v.name]);
      const none = shown.none ? [['', shown.none]] : [];
      const first = shown.first === '' ? none :
                                         engine.filter(([value]) => value === shown.first);
      option.values = [
        ...(shown.own || []), ...first,
        ...engine.filter(([value]) => value !== shown.first),
        ...(shown.first === '' ? [] : none)
      ];
      option.aliases = {};
      for (const value of row.values) {
        for (const alias of value.aliases) option.aliases[alias] = value.name;
      }
      const byDefault = row.values.find((v) => v.default);
      option.absent = row.takes === 'value' && byDefault ? byDefault.name : '';
    }
    options.push(option);
  }
  return options;
}

// What the explanation formats are saved as.
const EXTENSIONS = {html: 'html', text: 'txt', json: 'json', latex: 'tex', 'latex-body': 'tex'};
// Inputs larger than this are not put into the box whole.
const EDITABLE_LIMIT = 1 << 20;
const PREVIEW_LENGTH = 64 << 10;
// Links longer than this do not fit into every browser's address bar; the
// address then keeps the options only (the input stays in local storage).
const LINK_LIMIT = 1 << 20;
// Inputs larger than this are kept in the browser's IndexedDB rather than
// in local storage, and the address holds only the options: writing them
// there would take the page away for long on each pause in the typing.
const STORE_LIMIT = 64 << 10;
// Links longer than this are often cut by chat apps and mail.
const MESSENGER_LIMIT = 8 << 10;
// Explanations larger than this are shown as the engine wrote them, without
// the page's folding and column legend.
const RESHAPE_LIMIT = 512 << 10;
const TYPING_DELAY_MS = 200;
const SAVE_DELAY_MS = 300;
const WORKING_DELAY_MS = 150;
// The longest that work left for an idle moment (saving, the explanation)
// waits while the page is busy.
const IDLE_WAIT_MS = 500;

// Runs `work` in a task of its own once the page is idle (a key press and
// its frame go first); a handle for cancelIdle.
function whenIdle(work) {
  if (window.requestIdleCallback) {
    return {idle: requestIdleCallback(() => work(), {timeout: IDLE_WAIT_MS})};
  }
  return {timer: setTimeout(work, 1)};
}

function cancelIdle(handle) {
  if (!handle) return;
  if ('idle' in handle) cancelIdleCallback(handle.idle);
  else clearTimeout(handle.timer);
}

// ---- Bytes and text

const utf8 = new TextDecoder('utf-8');
const utf8Strict = new TextDecoder('utf-8', {fatal: true});
// The code pages in which the box's text has one UTF-16 unit for each byte,
// so that a place in the text is a place in the bytes.
const SINGLE_BYTE = ['cp1250', 'latin2', 'cp1252', 'latin1'];
const CHARSET_NAMES = {
  'utf-8': 'UTF-8', cp1250: 'Windows-1250', latin2: 'ISO-8859-2',
  cp1252: 'Windows-1252', latin1: 'Latin-1', 'utf-16le': 'UTF-16',
  'utf-16be': 'UTF-16', 'utf-32le': 'UTF-32', 'utf-32be': 'UTF-32'
};
const NUL_SIGN = '\u2400';

// The bytes of a short text that the engine wrote (the verdict): UTF-8, or
// else Latin-1.
function decodeShort(bytes) {
  try {
    return utf8Strict.decode(bytes);
  } catch (error) {
    return String.fromCharCode.apply(null, bytes);
  }
}

// The byte of each character of a single-byte code page: a Map, made from
// the engine's reading of the 256 bytes (see textEncoder).
const encoders = {};

// Bytes of `text` in `charset`, with `newline` for each '\n' and the NUL
// sign as a NUL byte where `nul`; null when a character is not in it.
function encodeText(text, charset, newline, nul) {
  if (nul) text = text.split(NUL_SIGN).join('\0');
  if (newline !== '\n') text = text.replace(/\n/g, newline);
  if (charset === 'utf-8') return new TextEncoder().encode(text);
  const encoder = encoders[charset];
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const byte = encoder.get(text[i]);
    if (byte === undefined) return null;
    bytes[i] = byte;
  }
  return bytes;
}

// The byte offset of the `index`-th UTF-16 unit of the box's text in
// `bytes`, walking on from `from` ({unit, byte}); a CR LF or a lone CR is
// one '\n' in the box. The result can be walked on from.
function walkTo(bytes, multiByte, index, from) {
  let unit = from.unit;
  let at = from.byte;
  const end = bytes.length;
  while (unit < index && at < end) {
    const byte = bytes[at];
    if (byte === 13) {
      at += bytes[at + 1] === 10 ? 2 : 1;
    } else if (!multiByte || byte < 0x80) {
      at += 1;
    } else if (byte >= 0xf0) {
      at += 4;
      unit += 1;  // a surrogate pair
    } else {
      at += byte >= 0xe0 ? 3 : 2;
    }
    unit += 1;
  }
  return {unit, byte: at};
}

function base64ToBytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function bytesToBase64Url(bytes) {
  const parts = [];
  for (let i = 0; i < bytes.length; i += 0x8000) {
    parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
  }
  return btoa(parts.join('')).replace(/\+/g, '-').replace(/\//g, '_')
      .replace(/=+$/, '');
}

function base64UrlToBytes(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  return base64ToBytes(text.replace(/-/g, '+').replace(/_/g, '/'));
}

// ---- The engine in a worker

const workerUrl = URL.createObjectURL(new Blob(
    [$('worker-source').textContent], {type: 'text/javascript'}));
// The engine's WebAssembly is in the page gzipped (make_page.js), which
// makes the page half as large; the browser's own DecompressionStream
// unpacks it.
function compileEngine() {
  if (typeof DecompressionStream === 'undefined') {
    return Promise.reject(new Error('this browser lacks DecompressionStream'));
  }
  const packed = new Blob([base64ToBytes($('engine-wasm').textContent)]);
  return new Response(packed.stream().pipeThrough(new DecompressionStream('gzip')))
      .arrayBuffer()
      .then((buffer) => WebAssembly.compile(buffer));
}

const compiled = compileEngine();
compiled.catch(() => {});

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
        reject(new Error(error.message));
        return;
      }
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') {
          resolve();
        } else if (message.type === 'failed') {
          reject(new Error(message.message));
        } else {
          this.answer(message);
        }
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        const error = new Error(event.message);
        reject(error);
        this.restart(error);
      };
      const worker = this.worker;
      compiled.then((module) => worker.postMessage({type: 'init', module}),
                    (error) => reject(new Error(error.message)));
    });
    this.ready.catch(() => {});
  }

  answer(message) {
    const request = this.pending.get(message.id);
    if (!request) return;
    this.pending.delete(message.id);
    if (message.type !== 'error') {
      request.resolve(message);
    } else {
      const error = new Error(message.message);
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

  // Sends `message` to the worker with an id of its own; a promise of the
  // answer.
  ask(message, transfer = []) {
    const id = ++this.nextId;
    return this.ready.then(() => new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage(Object.assign({id}, message), transfer);
    }));
  }

  // Runs the tool on `input` (Uint8Array) with `args` (long options);
  // a promise of {status, output, explanation, messages, input}, all but
  // status as Uint8Array, input the bytes run on. Where `handOver`, `input`
  // (the whole of its buffer) goes to the worker as it is and is no longer
  // usable here; otherwise a copy goes.
  run(input, args, handOver = false) {
    // A copy of its own, handed over rather than cloned: the caller's
    // array stays as it is, and a view into a larger buffer sends only
    // its own bytes.
    const bytes = handOver ? input : input.slice();
    return this.ask({type: 'run', input: bytes, args}, [bytes.buffer]);
  }

  // `input` as the box shows it, read as --input-charset=`charset` reads
  // names ('' the default): a promise of {text, charset, high, input},
  // charset the code page it was read in ('' when the engine knows no
  // `charset`), high the number of bytes over 0x7F, input a copy of
  // `input`.
  show(input, charset) {
    const bytes = input.slice();
    return this.ask({type: 'show', input: bytes, charset}, [bytes.buffer])
        .then((answer) => ({
                text: answer.text,
                charset: answer.charset,
                high: answer.high,
                input: answer.input,
              }));
  }

  // Keeps `input` (Uint8Array) in IndexedDB under `key`: a promise of
  // false when IndexedDB refused. The worker writes it, away from the page.
  store(key, input) {
    const bytes = input.slice();
    return this.ask({type: 'store', key, input: bytes}, [bytes.buffer])
        .then((answer) => answer.done);
  }

  // A promise of the input kept under `key`, or of null.
  load(key) {
    return this.ask({type: 'load', key}).then((answer) => answer.input);
  }

  // A promise of the command line's option table (OptionTableJson).
  optionTable() {
    return this.ask({type: 'options'}).then((answer) => answer.table);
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
  buffer: new Uint8Array(0),  // holds the bytes, with room for typing
  walked: {unit: 0, byte: 0},  // a place in the box's text and in bytes
  stored: null,              // the bytes last put into IndexedDB
  direct: false,             // each unit of the box's text is one byte
  high: null,                // how many bytes are over 0x7F (null: not counted)
  charset: 'utf-8',          // how the box's text stands for the bytes
  newline: '\n',             // what a typed line break becomes
  nul: false,                // NUL bytes are shown as NUL_SIGN
  source: '',                // the file the bytes came from, until edited
  editable: true,
  result: null,              // the last answer: {args, status, output, ...}
  status: null,              // what #input-status says: [key, fills]
  timer: 0,
  saveTimer: 0,
  saveIdle: null,            // keep(), waiting for an idle moment
  explanationIdle: null,     // showExplanation, waiting for one
  shownExplanation: null,    // what #explanation shows: {format, language, bytes}
  kept: {text: null, link: null},  // what keep() last wrote
  spare: null,               // a copy of the bytes for the next run: {of, copy}
};

// The input box, the editor of editor.js: it draws only the lines in view.
const box = LosslessEditor.create($('input-box'), {
  attributes: {
    'id': 'input',
    'aria-labelledby': 'input-label',
    'aria-describedby': 'input-help input-status',
    'spellcheck': 'false',
    'autocapitalize': 'off',
    'autocorrect': 'off',
  },
  onChange: typed,
});

// The box's element answers as a text area would, for scripts and tests:
// value (setting it is a paste of the whole text, where the box takes
// edits), selectionStart, selectionEnd, setSelectionRange and readOnly.
Object.defineProperties(box.element, {
  value: {
    get: () => box.text,
    set: (text) => {
      if (state.editable) box.replaceAll(String(text));
    },
  },
  selectionStart: {get: () => box.selection.from},
  selectionEnd: {get: () => box.selection.to},
  setSelectionRange: {value: (from, to) => box.select(from, to)},
  readOnly: {get: () => !state.editable},
});

// The form's options as the command line takes them ('auto' resolved, the
// page's language added); as the form holds them where `asForm`.
function currentOptions(asForm) {
  const options = {};
  for (const option of OPTIONS) {
    const control = $(`option-${option.name}`);
    if (!option.values) {
      if (control.checked) options[option.name] = true;
    } else if (control.value !== '') {
      options[option.name] = control.value;
    }
  }
  if (!asForm) {
    if (options.encoding === 'auto') {
      options.encoding = state.charset.startsWith('utf') &&
              highBytes() > 0 ?
          'utf-8' :
          'latin1';
    }
    options.lang = language;
  }
  return options;
}

function setOptions(options, absentToo) {
  for (const option of OPTIONS) {
    const control = $(`option-${option.name}`);
    const value = options[option.name];
    if (!option.values) {
      control.checked = value === true || value === 'true';
    } else if (option.values.some(([choice]) => choice === value)) {
      control.value = value;
    } else if (option.aliases[value]) {
      control.value = option.aliases[value];
    } else if (absentToo) {
      control.value = option.absent;
    }
  }
}

function valueText(text) {
  return text.startsWith('page_') ? t(text) : text;
}

function buildOptionControls(table) {
  OPTIONS = formOptions(table);
  const fieldset = $('options');
  for (const option of OPTIONS) {
    const row = document.createElement('div');
    row.className = 'option';
    const label = document.createElement('label');
    label.htmlFor = `option-${option.name}`;
    label.dataset.msg = option.label;
    let control;
    if (option.values) {
      control = document.createElement('select');
      for (const [value, text] of option.values) {
        const choice = new Option('', value);
        choice.dataset.text = text;
        control.add(choice);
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
    control.addEventListener('change', () => {
      if (option.name === 'notation') showInputHelp();
      changed();
      if (option.name === 'input-charset' && state.bytes.length <= EDITABLE_LIMIT) {
        redecode().then((charset) => {
          if (charset !== null) runNow();
        });
      } else {
        runNow();
      }
    });
  }
}

// Puts every text of the page in the page's language.
function applyLanguage() {
  document.documentElement.lang = language;
  document.title = t('page_title');
  for (const element of document.querySelectorAll('[data-msg]')) {
    element.textContent = t(element.dataset.msg);
  }
  for (const choice of document.querySelectorAll('#options option')) {
    choice.textContent = valueText(choice.dataset.text);
  }
  for (const choice of $('example').options) {
    choice.textContent = choice.value ? exampleLabel(choice.value) :
                                        t('page_own_input');
  }
  const other = language === 'hu' ? 'en' : 'hu';
  const button = $('language-switch');
  button.textContent = LANGUAGE_NAMES[other];
  button.lang = other;
  button.setAttribute('aria-label', `${t('page_language')}: ` +
                                        LANGUAGE_NAMES[other]);
  $('downloads').setAttribute('aria-label', t('page_downloads'));
  $('footer').textContent = t('page_footer', {version: VERSION});
  showInputHelp();
  showStatus();
  if (state.result) showResult(state.result);
}

function showInputHelp() {
  const notation = $('option-notation');
  const textbook = !notation || notation.value === 'textbook';
  $('input-label').textContent =
      t(textbook ? 'page_input_label_textbook' : 'page_input_label_strict');
  $('input-help').textContent =
      t(textbook ? 'page_input_help_textbook' : 'page_input_help_strict');
}

function switchLanguage() {
  language = language === 'hu' ? 'en' : 'hu';
  storageSet(STORE_LANGUAGE, language);
  applyLanguage();
  // An example not edited since it was chosen comes in the new language.
  const example = examples.find((e) => e.name === $('example').value);
  if (example && example.hu) {
    useExample(example);
    return;
  }
  changed();
  runNow();
}

// #input-status: a catalogue key and its places, said again when the
// language changes.
function setStatus(key, fills = {}) {
  state.status = key ? [key, fills] : null;
  showStatus();
}

function showStatus() {
  const [key, fills] = state.status || [null, {}];
  const said = {};
  for (const [name, value] of Object.entries(fills)) {
    said[name] = typeof value === 'function' ? value() : value;
  }
  $('input-status').textContent = key ? t(key, said) : '';
}

function describeSize(length) {
  if (length < 10000) return t('page_size_bytes', {count: length});
  if (length < 10 << 20) return `${(length / 1024).toFixed(1)} KB`;
  return `${(length / (1 << 20)).toFixed(1)} MB`;
}

// The number of the first line holding a NUL byte, or 0.
function nulLine(text) {
  const at = text.indexOf(NUL_SIGN);
  if (at < 0) return 0;
  let line = 1;
  for (let i = text.indexOf('\n'); i >= 0 && i < at; i = text.indexOf('\n', i + 1)) {
    ++line;
  }
  return line;
}

// The byte of each character of the single-byte code page `charset`, as the
// engine reads the 256 bytes: a promise of a Map, kept in encoders.
function textEncoder(charset) {
  if (!SINGLE_BYTE.includes(charset)) return Promise.resolve(null);
  if (encoders[charset]) return Promise.resolve(encoders[charset]);
  const all = new Uint8Array(256).map((_, i) => i);
  return apiEngine.show(all, charset).then(({text}) => {
    const map = new Map();
    for (let i = 255; i >= 0; --i) {
      if (text[i] !== '\ufffd') map.set(text[i], i);
    }
    encoders[charset] = map;
    return map;
  });
}

// The number of the latest reading of the bytes for the box: only it may
// fill the box.
let latestShow = 0;

// Shows state.bytes in the box, read by the engine as it reads the names
// (the code page of --input-charset, else UTF-16 by its mark, else UTF-8
// where the bytes are UTF-8, else Windows-1250). The box takes no edits
// until it is filled. A promise of the code page read, or null when a newer
// reading took its place.
function redecode() {
  const bytes = state.bytes;
  const asked = ++latestShow;
  state.editable = false;
  return apiEngine.show(bytes, $('option-input-charset').value)
      .then((shown) => Promise.all([shown, textEncoder(shown.charset)]))
      .then(([shown]) => {
        if (asked !== latestShow) return null;
        let text = shown.text;
        const current = () => asked === latestShow;
        state.nul = false;
        if (shown.charset === 'utf-8' || SINGLE_BYTE.includes(shown.charset)) {
          if (text.includes('\0') && !text.includes(NUL_SIGN)) {
            text = text.split('\0').join(NUL_SIGN);
            state.nul = true;
          }
        }
        state.charset = shown.charset;
        if (state.bytes === bytes) {
          state.high = shown.high;
          // The worker's copy serves the run that follows.
          state.spare = {of: bytes, copy: shown.input};
        }
        state.walked = {unit: 0, byte: 0};
        const lineEnd = bytes.indexOf(10);
        state.newline = lineEnd > 0 && bytes[lineEnd - 1] === 13 ? '\r\n' : '\n';
        state.direct = !bytes.includes(13) &&
            (SINGLE_BYTE.includes(shown.charset) ||
             (shown.charset === 'utf-8' && highBytes() === 0));
        // The box keeps '\n' for every line end; a large text is put into
        // it over several tasks.
        return box.setTextInPieces(text, false, current).then((filled) => {
          if (!filled) return null;
          $('input-box').classList.remove('readonly');
          state.editable = true;
          return shown.charset;
        });
      });
}

// Makes `bytes` the input, shown in the box (whole when it is small), and
// runs the engine on it. `source` names the file, or is '' for a link or
// the stored input. A promise that is settled once the box shows it.
function useBytes(bytes, source) {
  state.bytes = bytes;
  state.buffer = bytes;
  state.high = null;
  state.source = source;
  if (bytes.length > EDITABLE_LIMIT) {
    ++latestShow;
    state.editable = false;
    $('input-box').classList.add('readonly');
    box.setText(utf8.decode(bytes.subarray(0, PREVIEW_LENGTH)) + '\n…', true);
    setStatus('page_file_large', {name: source, size: describeSize(bytes.length)});
    changed();
    runNow();
    return Promise.resolve();
  }
  return redecode().then((charset) => {
    if (charset === null) return;
    const size = describeSize(bytes.length);
    const name = CHARSET_NAMES[charset] || charset;
    if (charset.startsWith('utf-16') || charset.startsWith('utf-32')) {
      setStatus('page_file_wide', {name: source || '-', size, charset: name});
    } else if (state.nul) {
      setStatus('page_nul', {line: nulLine(box.text)});
    } else if (source) {
      setStatus('page_file_read', {name: source, size, charset: name});
    } else {
      setStatus(null);
    }
    changed();
    // A task of its own, after the one that filled the box.
    clearTimeout(state.timer);
    state.timer = setTimeout(runNow, 0);
  }, (error) => showError(t('page_error', {message: t('page_engine_failed', {reason: error.message})})));
}

// The number of bytes over 0x7F in `bytes`.
function countHigh(bytes) {
  let count = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] > 0x7f) ++count;
  }
  return count;
}

// The number of bytes over 0x7F in state.bytes: counted once for each new
// input, then kept up by spliceBytes.
function highBytes() {
  if (state.high === null) state.high = countHigh(state.bytes);
  return state.high;
}

// Replaces the bytes from `from` to `to` of state.bytes with `inserted`, in
// state.buffer where they fit (moving only the bytes after them), else in
// a larger buffer; the new state.bytes, a view of state.buffer.
function spliceBytes(from, to, inserted) {
  const length = state.bytes.length;
  const size = length - (to - from) + inserted.length;
  if (state.high !== null) {
    state.high += countHigh(inserted) - countHigh(state.bytes.subarray(from, to));
  }
  if (state.buffer.length < size) {
    const buffer = new Uint8Array(size + (size >> 2) + 4096);
    buffer.set(state.bytes.subarray(0, from), 0);
    buffer.set(state.bytes.subarray(to), from + inserted.length);
    state.buffer = buffer;
  } else {
    state.buffer.copyWithin(from + inserted.length, to, length);
  }
  state.buffer.set(inserted, from);
  state.bytes = state.buffer.subarray(0, size);
  return state.bytes;
}

// The box's text changed by `changes` ([{from, to, text}], places in the
// text before, the last change first): the bytes of what was edited are
// replaced, the rest keep theirs (a name not edited keeps its code page's
// bytes). The bytes are found from the place of the last edit
// (state.walked), which the edit leaves where it was: typing on costs no
// walk through the whole input.
function typed(changes) {
  if (!state.editable) return;
  const wasSource = state.source;
  const charset = state.charset;
  const multiByte = charset === 'utf-8';
  let bytes = state.bytes;
  let whole = !(multiByte || SINGLE_BYTE.includes(charset));
  for (const change of changes) {
    if (whole) break;
    const inserted = encodeText(change.text, charset, state.newline, state.nul);
    if (inserted === null) {
      whole = true;
      break;
    }
    const walked = state.walked.unit <= change.from ? state.walked :
                                                      {unit: 0, byte: 0};
    // Where each unit is one byte, the place is the same in both.
    const from = state.direct ? {unit: change.from, byte: change.from} :
                                walkTo(bytes, multiByte, change.from, walked);
    const to = state.direct ? {unit: change.to, byte: change.to} :
                              walkTo(bytes, multiByte, change.to, from);
    if (multiByte && inserted.some((byte) => byte > 0x7f)) state.direct = false;
    bytes = spliceBytes(from.byte, to.byte, inserted);
    state.walked = from;
  }
  if (whole) {
    // Wide text, lossy UTF-8 or a character the code page lacks: the whole
    // text becomes UTF-8.
    if (SINGLE_BYTE.includes(charset)) {
      setStatus('page_now_utf8', {charset: CHARSET_NAMES[charset]});
    }
    state.charset = 'utf-8';
    state.walked = {unit: 0, byte: 0};
    state.direct = false;
    bytes = encodeText(box.text, 'utf-8', state.newline, state.nul);
    state.buffer = bytes;
    state.high = null;
  } else if (wasSource) {
    setStatus('page_edited', {name: wasSource});
  }
  state.bytes = bytes;
  state.source = '';
  if ($('example').value !== '') $('example').value = '';
  changed();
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
  // An empty box asks nothing yet: a hint, not an error.
  if (isBlank(state.bytes)) {
    ++latestRun;
    showEmpty();
    return;
  }
  const options = currentOptions();
  const args = optionArguments(options);
  // A copy, handed to the worker and back: typing changes state.bytes in
  // place.
  const spare = state.spare;
  state.spare = null;
  const bytes = spare && spare.of === state.bytes ? spare.copy : state.bytes.slice();
  const run = ++latestRun;
  const working = setTimeout(() => {
    if (run === latestRun) showWorking(true);
  }, WORKING_DELAY_MS);
  uiEngine.ready.then(() => uiEngine.run(bytes, args, true))
      .then((result) => {
        clearTimeout(working);
        if (run !== latestRun) return;
        showWorking(false);
        state.result = Object.assign({args, options, bytes: result.input}, result);
        showResult(state.result);
      })
      .catch((error) => {
        clearTimeout(working);
        if (run !== latestRun) return;
        showWorking(false);
        if (error instanceof CancelledError) {
          if (error === lastCancel) showCancelled();
          return;
        }
        showError(t('page_error',
                    {message: t('page_engine_failed', {reason: error.message})}));
      });
}

// The cancellation that the Cancel button asked for, told apart from those
// of runs that a newer input replaced.
let lastCancel = null;

function clearResult() {
  state.result = null;
  $('verdict-gloss').textContent = '';
  cancelIdle(state.explanationIdle);
  state.shownExplanation = null;
  $('explanation').replaceChildren();
  $('explanation').removeAttribute('aria-busy');
  $('messages').replaceChildren();
  $('messages-note').textContent = '';
  $('use-textbook').hidden = true;
  setDownloadsEnabled(false);
}

function showCancelled() {
  clearResult();
  const verdict = $('verdict');
  verdict.textContent = t('page_cancelled');
  verdict.className = 'error';
  verdict.lang = language;
}

function showError(text) {
  clearResult();
  const verdict = $('verdict');
  verdict.textContent = text;
  verdict.className = 'error';
  verdict.lang = language;
}

function setDownloadsEnabled(enabled) {
  for (const button of document.querySelectorAll(
           '#download-output, .download-explanation')) {
    button.disabled = !enabled;
  }
}

// ---- What the engine says

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// The tool's lines on standard error, taken apart: for each language and
// form, a pattern with the groups line and message.
const LINE_FORMS = [];
for (const lang of Object.keys(MESSAGES)) {
  const forms = MESSAGES[lang];
  const warning = forms.warning_line;
  // The words between the line number and the message ("warning: ").
  const warningWords = warning.slice(warning.indexOf('{line}') + 8,
                                     warning.indexOf('{message}'));
  const places = {
    input: '.*?', line: '(?<line>\\d+)', message: '(?<message>.*)',
    count: '\\d+'
  };
  for (const [key, kind] of [
         ['input_error_line', 'error'], ['warning_line', 'warning'],
         ['error_line', 'error'], ['more_warnings_one', 'warning'],
         ['more_warnings_many', 'warning']]) {
    let pattern = escapeRegExp(forms[key]).replace(
        /\\\{([a-z]+)\\\}/g, (_, name) => places[name] || '.*?');
    if (key.startsWith('more_warnings')) {
      // The message is what follows the warning's words.
      pattern = escapeRegExp(forms[key].slice(0, forms[key].indexOf(warningWords) +
                                                   warningWords.length))
                    .replace(/\\\{([a-z]+)\\\}/g, '.*?') + '(?<message>.*)';
    }
    LINE_FORMS.push({lang, kind, pattern: new RegExp(`^${pattern}$`)});
  }
}

// The items of the engine's standard error: [{kind, line, text}].
function parseMessages(text) {
  const items = [];
  for (const line of text.split('\n')) {
    if (line.trim() === '') continue;
    // The page's language first: the engine speaks it.
    const form = LINE_FORMS.find((f) => f.lang === language && f.pattern.test(line)) ||
        LINE_FORMS.find((f) => f.pattern.test(line));
    if (form) {
      const groups = line.match(form.pattern).groups;
      items.push({
        kind: form.kind,
        line: groups.line ? Number(groups.line) : 0,
        text: groups.message,
      });
    } else {
      items.push({kind: 'error', line: 0, text: line.replace(/^lossless: /, '')});
    }
  }
  return items;
}

function showMessages(result) {
  const list = $('messages');
  list.replaceChildren();
  const items = parseMessages(utf8.decode(result.messages));
  for (const item of items) {
    const entry = document.createElement('li');
    entry.className = item.kind;
    const kind = document.createElement('span');
    kind.className = 'kind';
    kind.textContent = t(item.kind === 'error' ? 'page_kind_error' :
                                                 'page_kind_warning');
    const text = item.line ?
        t('page_message_line', {line: item.line, message: item.text}) :
        item.text;
    if (item.line) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'message';
      button.dataset.line = item.line;
      const words = document.createElement('span');
      words.textContent = text;
      button.append(kind, words);
      button.addEventListener('click', () => selectLine(item.line));
      entry.append(button);
    } else {
      const words = document.createElement('span');
      words.textContent = text;
      entry.append(kind, words);
    }
    list.append(entry);
  }
  const quiet = result.options.quiet === true;
  $('messages-note').textContent =
      items.length > 0 ? '' : t(quiet ? 'page_quiet_on' : 'page_no_messages');
  $('use-textbook').hidden = !(result.options.notation === 'strict' &&
                               items.some((i) => i.text.includes('--notation=textbook')));
}

// Selects line `number` of the box and scrolls it into view.
function selectLine(number) {
  const line = box.line(number);
  box.focus();
  box.select(line.from, line.to);
}

// True when `bytes` hold nothing but blanks and line ends.
function isBlank(bytes) {
  for (let i = 0; i < bytes.length; ++i) {
    const b = bytes[i];
    if (b !== 32 && b !== 9 && b !== 10 && b !== 13) return false;
  }
  return true;
}

// The state of an empty box: what to do, no verdict and no messages.
function showEmpty() {
  showWorking(false);
  clearResult();
  const verdict = $('verdict');
  verdict.textContent = t('page_verdict_empty');
  verdict.className = 'empty';
  verdict.lang = language;
}

// The verdict is the last line of the output file; an error is said in
// #messages.
function showResult(result) {
  const verdict = $('verdict');
  showMessages(result);
  if (result.status !== 0) {
    verdict.textContent = t('page_verdict_error');
    verdict.className = 'error';
    verdict.lang = language;
    $('verdict-gloss').textContent = result.messages.length ? '' :
        t('page_exit_status', {status: result.status});
    setDownloadsEnabled(false);
  } else {
    const output = result.output;
    const lastLine = output.lastIndexOf(10) + 1;
    const text = decodeShort(output.subarray(lastLine));
    verdict.textContent = text;
    verdict.lang = 'hu';
    const lossy = text.startsWith('nem');
    verdict.className = lossy ? 'lossy' : 'lossless';
    $('verdict-gloss').textContent =
        t(lossy ? 'page_gloss_lossy' : 'page_gloss_lossless');
    setDownloadsEnabled(true);
  }
  // The explanation (a frame of its own for HTML) in a task of its own,
  // when the page is idle: the verdict shows at once, and typing on goes
  // before it.
  // #explanation is busy until it shows this result's explanation.
  cancelIdle(state.explanationIdle);
  $('explanation').setAttribute('aria-busy', 'true');
  state.explanationIdle = whenIdle(() => {
    state.explanationIdle = null;
    if (state.result === result) showExplanation(result);
  });
}

// The explanation's HTML made for a narrow frame: each step's tableau
// folded, the columns' names in a legend where the frame is narrow, and
// the colours of a dark page where the browser asks for one.
const FRAME_STYLE = `
.legend{display:none;font-size:.9em}
details{margin:.5em 0}
summary{cursor:pointer;color:#1f5fbf}
:focus-visible{outline:3px solid #1f5fbf;outline-offset:2px}
@media (max-width:34em){
 body{padding:.4em}
 .legend{display:block}
 thead th .colname{display:none}
 table{font-size:.8em}
 th,td{padding:.1em .15em}
 sub{font-size:.7em}
 td.name{min-width:0;max-width:5em}
 thead th+th+th{min-width:0}
 .scroll{overflow-x:visible}
}
@media (prefers-color-scheme:dark){
 body{background:#14171c;color:#e4e7ec}
 th{background:#2a2f38}
 th,td{border-color:#4a505c}
 td.changed{background:#6b5800;color:#fff}
 tr.deciding td{background:#1f4d2c;color:#fff}
 .esc{color:#ff9c8f}
 summary,a{color:#8fb8ff}
 :focus-visible{outline-color:#8fb8ff}
}`;

function reshapeExplanation(html) {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  const style = doc.createElement('style');
  style.textContent = FRAME_STYLE;
  doc.head.append(style);
  // A box wider than the frame scrolls, a tableau's or a relation's; the
  // keyboard can scroll it too.
  for (const box of doc.querySelectorAll('.scroll')) box.tabIndex = 0;
  let legendDone = false;
  for (const table of doc.querySelectorAll('table.tableau')) {
    const heads = [...table.querySelectorAll('thead th')].slice(2);
    const names = [];
    for (const head of heads) {
      const match = /^(\d+) ([\s\S]*)$/.exec(head.textContent);
      if (!match) continue;
      names.push(`${match[1]} ${match[2]}`);
      head.textContent = match[1];
      const name = doc.createElement('span');
      name.className = 'colname';
      name.textContent = ` ${match[2]}`;
      head.append(name);
      head.title = match[2];
    }
    const box = table.closest('.scroll') || table;
    if (!legendDone && names.length > 0) {
      const legend = doc.createElement('p');
      legend.className = 'legend';
      legend.textContent = `${t('page_columns')} ${names.join(', ')}`;
      box.before(legend);
      legendDone = true;
    }
    if (/^step/.test(table.id)) {
      const details = doc.createElement('details');
      const summary = doc.createElement('summary');
      summary.textContent = t('page_step_tableau');
      box.before(details);
      details.append(summary, box);
    }
  }
  return '<!DOCTYPE html>\n' + doc.documentElement.outerHTML;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) return false;
  }
  return true;
}

// Shows the explanation of `result`, unless it is no longer the last
// result. The HTML one in two idle moments: its page is made first, then
// the frame that shows it.
function showExplanation(result) {
  const format = result.options.explain;
  const shown = {format, language, bytes: result.status === 0 ? result.explanation : null};
  // The same explanation again (an edit that changed no step): nothing to
  // draw anew.
  const before = state.shownExplanation;
  if (before && before.format === shown.format && before.language === shown.language &&
      before.bytes && shown.bytes && sameBytes(before.bytes, shown.bytes)) {
    $('explanation').removeAttribute('aria-busy');
    return;
  }
  const show = (element) => {
    state.shownExplanation = shown;
    const box = $('explanation');
    box.replaceChildren(...(element ? [element] : []));
    box.removeAttribute('aria-busy');
  };
  if (result.status !== 0) {
    show(null);
  } else if (!format) {
    const note = document.createElement('p');
    note.className = 'help';
    note.textContent = t('page_no_explanation');
    show(note);
  } else if (format === 'html') {
    const html = utf8.decode(result.explanation);
    const page = result.explanation.length <= RESHAPE_LIMIT ? reshapeExplanation(html) : html;
    state.explanationIdle = whenIdle(() => {
      state.explanationIdle = null;
      if (state.result !== result) return;
      // Without allow-scripts nothing in it can run, whatever a name holds.
      const frame = document.createElement('iframe');
      frame.setAttribute('sandbox', '');
      frame.title = t('page_explanation_frame');
      frame.srcdoc = page;
      show(frame);
    });
  } else {
    const pre = document.createElement('pre');
    pre.tabIndex = 0;
    pre.setAttribute('aria-label', t('page_explanation_frame'));
    pre.textContent = utf8.decode(result.explanation);
    show(pre);
  }
}

// ---- Keeping the input: local storage and the address

// The link that holds the input and the options, or null when the input is
// too large for one.
function currentLink(withInput) {
  const params = new URLSearchParams();
  const options = currentOptions(true);
  for (const option of OPTIONS) {
    if (option.name in options) params.set(option.name, options[option.name]);
  }
  if (withInput) params.set('input', bytesToBase64Url(state.bytes));
  return location.href.replace(/#.*$/, '') + '#' + params.toString();
}

// Whether a link with the input can be at most `limit` long, judged by the
// input's size alone (base64 takes 4 characters for 3 bytes).
function linkFits(limit) {
  return state.bytes.length <= EDITABLE_LIMIT &&
      Math.ceil(state.bytes.length / 3) * 4 + location.href.length + 200 <= limit;
}

// ---- Large inputs in IndexedDB (written by the engine's worker), under
// this tab's own key, which this tab's session storage and local storage
// (the last input kept, for a new tab) name.

const STORE_TAB = 'lossless.tab';
// This tab's key: kept in its session storage, so that a reload finds it.
function tabKey() {
  let key = storageGet(STORE_TAB, true);
  if (!key) {
    key = `tab-${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    storageSet(STORE_TAB, key, true);
  }
  return key;
}

// Stores `bytes` under `key`, in the worker: a promise of false when
// IndexedDB refused.
function storeLarge(key, bytes) {
  return apiEngine.store(key, bytes).catch(() => false);
}

// A promise of the bytes stored under `key`, or of null.
function loadLarge(key) {
  return apiEngine.load(key).catch(() => null);
}

// Something changed: the input and options are kept when the typing
// pauses, and at once when the page is left.
function changed() {
  clearTimeout(state.saveTimer);
  cancelIdle(state.saveIdle);
  state.saveTimer = setTimeout(() => {
    state.saveIdle = whenIdle(keep);
  }, SAVE_DELAY_MS);
}

// Keeps the input and the options: a small input in local storage (and
// this tab's session storage) and in the address, a larger one in
// IndexedDB, with the options in local storage and in the address.
function keep() {
  clearTimeout(state.saveTimer);
  cancelIdle(state.saveIdle);
  state.saveIdle = null;
  const options = currentOptions(true);
  const editable = state.bytes.length <= EDITABLE_LIMIT;
  const small = state.bytes.length <= STORE_LIMIT;
  const record = {
    options,
    source: state.source,
    example: $('example').value,
  };
  if (small) record.input = bytesToBase64Url(state.bytes);
  if (editable && !small) {
    record.stored = tabKey();
    // Stored once for each new input or edit.
    if (state.stored !== state.bytes) storeLarge(record.stored, state.bytes);
    state.stored = state.bytes;
  }
  // Written only where it changed: the storage and the address are
  // written through, and a new address restyles the page.
  const text = JSON.stringify(record);
  if (text !== state.kept.text) {
    state.kept.text = text;
    for (const session of [true, false]) {
      if (!storageSet(STORE_INPUT, text, session)) {
        delete record.input;
        storageSet(STORE_INPUT, JSON.stringify(record), session);
      }
    }
  }
  const link = currentLink(small && linkFits(LINK_LIMIT));
  if (link !== state.kept.link || link !== location.href) {
    state.kept.link = link;
    try {
      history.replaceState(null, '', link);
    } catch (error) {
      // An address the browser refuses: local storage still has it.
    }
  }
  if (!$('share-box').hidden) showShareLink();
}

function showShareLink() {
  const field = $('share-link');
  const fits = linkFits(LINK_LIMIT);
  const link = fits ? currentLink(true) : '';
  if (!fits || link.length > LINK_LIMIT) {
    field.value = '';
    $('share-note').textContent = t('page_share_too_large');
    return false;
  }
  field.value = link;
  $('share-note').textContent = link.length > MESSENGER_LIMIT ?
      t('page_share_long', {size: describeSize(link.length)}) :
      '';
  return true;
}

function share() {
  keep();
  $('share-box').hidden = false;
  if (!showShareLink()) return;
  const field = $('share-link');
  field.focus();
  field.select();
  if (navigator.clipboard) {
    navigator.clipboard.writeText(field.value).catch(() => {});
  }
}

// The input and options of the address, if it holds an input.
function readAddress() {
  if (!location.hash) return false;
  const params = new URLSearchParams(location.hash.slice(1));
  if (!params.has('input')) return false;
  const options = {};
  for (const [name, value] of params) options[name] = value;
  setOptions(options, true);
  showInputHelp();
  try {
    useBytes(base64UrlToBytes(params.get('input')), '');
  } catch (error) {
    showError(t('page_error', {message: t('page_link_unreadable')}));
  }
  return true;
}

// The input kept in local storage (or this tab's session storage), if there
// is one.
function readStored(session) {
  let record;
  try {
    record = JSON.parse(storageGet(STORE_INPUT, session));
  } catch (error) {
    return false;
  }
  if (!record || (typeof record.input !== 'string' && typeof record.stored !== 'string')) {
    return false;
  }
  setOptions(record.options || {}, true);
  showInputHelp();
  const source = String(record.source || '');
  if (typeof record.stored === 'string') {
    // A large input: the box stays empty until IndexedDB gives it.
    loadLarge(record.stored).then((bytes) => {
      if (bytes) {
        useBytes(bytes, source);
      } else if (examples.length > 0) {
        useExample(firstExample());
      }
    });
  } else {
    try {
      useBytes(base64UrlToBytes(record.input), source);
    } catch (error) {
      return false;
    }
  }
  if (examples.some((e) => e.name === record.example)) {
    $('example').value = record.example;
  }
  return true;
}

// ---- Downloads

// The downloads' name: the file's while it is not edited, else the input's
// first line, else "lossless".
function baseName() {
  let name = state.source.replace(/^.*[\\/]/, '')
                 .replace(/(\.in|\.textbook)?\.txt$/i, '');
  if (!name) {
    const firstLine = box.slice(0, 200).split('\n')[0];
    name = firstLine.replace(/[^\p{L}\p{N}_]+/gu, '-')
               .replace(/^-+|-+$/g, '').slice(0, 40).replace(/-+$/, '');
  }
  return name.replace(/[^\p{L}\p{N}_.-]+/gu, '_') || 'lossless';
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
      .catch((error) => showError(t('page_error', {message: error.message})));
}

// ---- Files and examples

function openFile(file) {
  return file.arrayBuffer().then(
      (buffer) => {
        $('example').value = '';
        return useBytes(new Uint8Array(buffer), file.name);
      },
      (error) => showError(t('page_error', {
        message: t('page_cannot_read_file',
                   {name: file.name, reason: error.message})
      })));
}

function openFiles(files) {
  if (files.length === 0) return;
  openFile(files[0]).then(() => {
    if (files.length > 1) {
      setStatus('page_two_files', {count: files.length, name: files[0].name});
    }
  });
}

function wireFiles() {
  $('open-file').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', (event) => {
    openFiles([...event.target.files]);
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
      openFiles([...event.dataTransfer.files]);
    }
  });
}

function exampleLabel(name) {
  const key = `page_example_${name.replace(/-/g, '_')}`;
  return key in MESSAGES[language] ? MESSAGES[language][key] : name;
}

// The example that the page opens on.
function firstExample() {
  return examples.find((e) => e.name === 'homework-lossless') || examples[0];
}

// An example in the page's language: its Hungarian version (data and file
// name in Hungarian) where it has one and the page is in Hungarian.
function useExample(example) {
  setOptions({notation: example.notation}, false);
  showInputHelp();
  $('example').value = example.name;
  const shown = language === 'hu' && example.hu ? example.hu : example;
  useBytes(base64ToBytes(shown.bytes), shown.file);
}

function wireExamples() {
  const select = $('example');
  select.add(new Option('', ''));
  for (const example of examples) {
    select.add(new Option('', example.name));
  }
  select.addEventListener('change', () => {
    const example = examples.find((e) => e.name === select.value);
    if (example) useExample(example);
  });
}

function main() {
  wireExamples();
  wireFiles();
  applyLanguage();
  $('language-switch').addEventListener('click', switchLanguage);
  $('input-label').addEventListener('click', () => box.focus());
  $('cancel').addEventListener('click', () => {
    lastCancel = new CancelledError();
    uiEngine.restart(lastCancel);
    showWorking(false);
  });
  $('use-textbook').addEventListener('click', () => {
    $('option-notation').value = 'textbook';
    showInputHelp();
    changed();
    runNow();
  });
  $('download-output').addEventListener('click', downloadOutput);
  for (const button of document.querySelectorAll('.download-explanation')) {
    button.addEventListener('click',
                            () => downloadExplanation(button.dataset.format));
  }
  $('share').addEventListener('click', share);
  // Kept at once when the tab is left: it may be discarded.
  window.addEventListener('pagehide', keep);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });
  // A file dropped beside the input would make the browser leave the page.
  for (const type of ['dragover', 'drop']) {
    window.addEventListener(type, (event) => {
      if (event.dataTransfer && event.dataTransfer.types.includes('Files')) {
        event.preventDefault();
      }
    });
  }
  setDownloadsEnabled(false);
  // The options' controls are made from the engine's option table.
  apiEngine.optionTable().then((table) => {
    buildOptionControls(table);
    applyLanguage();
    start();
  }, (error) => showError(
      t('page_error', {message: t('page_engine_failed', {reason: error.message})})));
}

// A reload or a step back or forward finds this tab's input as it was left;
// a new visit the input of its address, else the last input kept.
function start() {
  window.addEventListener('hashchange', readAddress);
  const entry = performance.getEntriesByType('navigation')[0];
  const returning = entry && (entry.type === 'reload' || entry.type === 'back_forward');
  if (!(returning && readStored(true)) && !readAddress() && !readStored(false) &&
      examples.length > 0) {
    useExample(firstExample());
  }
  uiEngine.ready.catch((error) => showError(
      t('page_error', {message: t('page_engine_failed', {reason: error.message})})));
}

main();
})();
