// The page's worker: runs the engine (createLosslessEngine, above in the
// same script) on the requests of the page, one at a time.
//
// Messages in:  {type: 'init', module}  the compiled WebAssembly module
//               {type: 'run', id, input, args}  input a Uint8Array, args
//                 the long options as strings ('--explain=json')
//               {type: 'show', id, input, charset}  the input as the page's
//                 box shows it, read as --input-charset=CHARSET ('' the
//                 default)
//               {type: 'options', id}  the command line's option table
//               {type: 'store', id, key, input}  keeps the input in
//                 IndexedDB under `key` (here, away from the page)
//               {type: 'load', id, key}  the input kept under `key`
// Messages out: {type: 'ready'} | {type: 'failed', message}
//               {type: 'result', id, status, output, explanation, messages,
//                 input} (Uint8Arrays but status; input the run's input,
//                 handed back)
//               {type: 'shown', id, text, charset, high, input}  text a
//                 string, charset the code page read ('' for a charset the
//                 engine lacks), high the number of the input's bytes over
//                 0x7F, input the input, handed back
//               {type: 'options', id, table}  the table, parsed (see
//                 OptionTableJson)
//               {type: 'stored', id, done}  done false where IndexedDB
//                 refused
//               {type: 'loaded', id, input}  a Uint8Array, or null
//               {type: 'error', id, message}  the engine stopped; the page
//                 starts a new worker
'use strict';

// The engine, once the page has sent the module; runs asked for before
// that wait for it.
let receiveModule;
const engine = new Promise((resolve) => {
  receiveModule = resolve;
}).then((module) => createLosslessEngine({
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(module, imports)
                .then((instance) => receive(instance, module));
            return {};
          },
          print() {},
          printErr() {},
        }));
engine.then(() => postMessage({type: 'ready'}),
            (error) => postMessage({type: 'failed', message: String(error)}));

// Copies `bytes` into the engine's memory; the caller frees the result.
function copyIn(instance, bytes) {
  const pointer = instance._malloc(Math.max(bytes.length, 1));
  if (pointer === 0) throw new Error('out of memory');
  instance.HEAPU8.set(bytes, pointer);
  return pointer;
}

function piece(instance, which) {
  const pointer = instance._lossless_web_piece(which);
  const size = instance._lossless_web_piece_size(which);
  return instance.HEAPU8.slice(pointer, pointer + size);
}

function run(instance, request) {
  const options =
      new TextEncoder().encode(request.args.map((arg) => arg + '\0').join(''));
  const input = copyIn(instance, request.input);
  let status;
  try {
    const optionsPointer = copyIn(instance, options);
    try {
      status = instance._lossless_web_run(input, request.input.length,
                                          optionsPointer, options.length);
    } finally {
      instance._free(optionsPointer);
    }
  } finally {
    instance._free(input);
  }
  const result = {
    type: 'result',
    id: request.id,
    status,
    output: piece(instance, 0),
    explanation: piece(instance, 1),
    messages: piece(instance, 2),
    // The input goes back as it came, so that the page needs no copy of
    // its own.
    input: request.input,
  };
  postMessage(result, [result.output.buffer, result.explanation.buffer,
                       result.messages.buffer, request.input.buffer]);
}

function show(instance, request) {
  const charset = new TextEncoder().encode(request.charset);
  const input = copyIn(instance, request.input);
  let read;
  try {
    const charsetPointer = copyIn(instance, charset);
    try {
      read = instance._lossless_web_show(input, request.input.length,
                                         charsetPointer, charset.length);
    } finally {
      instance._free(charsetPointer);
    }
  } finally {
    instance._free(input);
  }
  const decoder = new TextDecoder();
  // The bytes over 0x7F, counted here rather than by the page.
  let high = 0;
  for (const byte of request.input) {
    if (byte > 0x7f) ++high;
  }
  postMessage({
    type: 'shown',
    id: request.id,
    text: read ? decoder.decode(piece(instance, 3)) : '',
    charset: read ? decoder.decode(piece(instance, 4)) : '',
    high,
    input: request.input,
  }, [request.input.buffer]);
}

function options(instance, request) {
  instance._lossless_web_options();
  const table = JSON.parse(new TextDecoder().decode(piece(instance, 5)));
  postMessage({type: 'options', id: request.id, table});
}

const HANDLERS = {run, show, options};

// The page's large inputs, kept in IndexedDB.
let database = null;

// The database with its store 'inputs', made at `version` (or a later one
// where a database of that name lacks the store).
function openAt(version) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('lossless', version);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains('inputs')) {
        request.result.createObjectStore('inputs');
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  }).then((db) => {
    if (db.objectStoreNames.contains('inputs')) return db;
    db.close();
    return openAt(db.version + 1);
  });
}

function openDatabase() {
  if (!database) database = openAt(1);
  return database;
}

function store(request) {
  openDatabase().then((db) => new Promise((resolve, reject) => {
    const transaction = db.transaction('inputs', 'readwrite');
    transaction.objectStore('inputs').put(new Blob([request.input]), request.key);
    transaction.oncomplete = () => resolve(true);
    transaction.onerror = () => reject(transaction.error);
  })).catch(() => false).then((done) => postMessage({type: 'stored', id: request.id, done}));
}

function load(request) {
  openDatabase().then((db) => new Promise((resolve, reject) => {
    const get = db.transaction('inputs').objectStore('inputs').get(request.key);
    get.onsuccess = () => resolve(get.result instanceof Blob ? get.result : null);
    get.onerror = () => reject(get.error);
  })).then((blob) => blob && blob.arrayBuffer().then((buffer) => new Uint8Array(buffer)))
      .catch(() => null)
      .then((input) => postMessage({type: 'loaded', id: request.id, input},
                                   input ? [input.buffer] : []));
}

const STORAGE = {store, load};

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'init') {
    receiveModule(message.module);
  } else if (message.type in STORAGE) {
    STORAGE[message.type](message);
  } else if (message.type in HANDLERS) {
    engine.then((instance) => HANDLERS[message.type](instance, message))
        .catch((error) => {
          postMessage({type: 'error', id: message.id, message: String(error)});
        });
  }
};
