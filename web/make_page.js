// Makes lossless.html, one self-contained page: page.html with the style,
// the script, the worker, the engine (its JavaScript and its WebAssembly,
// base64) and the examples put in its place holders.
//
// usage: node make_page.js --engine ENGINE.js --wasm ENGINE.wasm
//          --examples DIR --version VERSION --out PAGE.html
'use strict';

const fs = require('fs');
const path = require('path');

function parseArguments(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
      throw new Error(`unexpected argument '${argv[i]}'`);
    }
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const name of ['engine', 'wasm', 'examples', 'version', 'out']) {
    if (!(name in args)) throw new Error(`--${name} missing`);
  }
  return args;
}

// Text that goes inside a <script> or <style> element must not close it.
function checkEmbeddable(text, what) {
  if (/<\/(script|style)/i.test(text) || /<!--/.test(text)) {
    throw new Error(`${what} holds a closing tag or a comment opener`);
  }
  return text;
}

// The examples: each NAME.in.txt as {name, bytes (base64)}, in name order.
function readExamples(dir) {
  return fs.readdirSync(dir)
      .filter((file) => file.endsWith('.in.txt'))
      .sort()
      .map((file) => ({
             name: file.slice(0, -'.in.txt'.length),
             bytes: fs.readFileSync(path.join(dir, file)).toString('base64'),
           }));
}

function main() {
  const args = parseArguments(process.argv.slice(2));
  const here = __dirname;
  const read = (file) => fs.readFileSync(path.join(here, file), 'utf8');
  const pieces = {
    style: checkEmbeddable(read('page.css'), 'page.css'),
    script: checkEmbeddable(read('page.js'), 'page.js'),
    worker: checkEmbeddable(
        fs.readFileSync(args.engine, 'utf8') + '\n' + read('worker.js'),
        'the worker'),
    wasm: fs.readFileSync(args.wasm).toString('base64'),
    examples: checkEmbeddable(JSON.stringify(readExamples(args.examples)),
                              'the examples'),
    version: args.version.replace(/[^0-9A-Za-z.+-]/g, ''),
  };
  let page = read('page.html');
  const holders = page.match(/\{\{[a-z]+\}\}/g) || [];
  for (const holder of holders) {
    const name = holder.slice(2, -2);
    if (!(name in pieces)) throw new Error(`unknown place holder ${holder}`);
  }
  // A function as the replacement, so that "$" in a piece stays as it is.
  page = page.replace(/\{\{([a-z]+)\}\}/g, (_, name) => pieces[name]);
  fs.writeFileSync(args.out, page);
}

try {
  main();
} catch (error) {
  process.stderr.write(`make_page: error: ${error.message}\n`);
  process.exit(1);
}
