// The page's worker: runs the engine (createLosslessEngine, above in the
// same script) on the requests of the page, one at a time.
//
// Messages in:  {type: 'init', module}  the compiled WebAssembly module
//               {type: 'run', id, input, args}  input a Uint8Array, args
//                 the long options as strings ('--explain=json')
// Messages out: {type: 'ready'} | {type: 'failed', message}
//               {type: 'result', id, status, output, explanation, messages}
//                 (the last three as Uint8Array)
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
  };
  postMessage(result, [result.output.buffer, result.explanation.buffer,
                       result.messages.buffer]);
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'init') {
    receiveModule(message.module);
  } else if (message.type === 'run') {
    engine.then((instance) => run(instance, message)).catch((error) => {
      postMessage({type: 'error', id: message.id, message: String(error)});
    });
  }
};
