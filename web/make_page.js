// Makes lossless.html, one self-contained page: page.html with the style,
// the script, the worker, the engine (its JavaScript and its WebAssembly,
// gzipped, base64), the examples and the page's texts put in its place holders.
// The texts come from the command line's message catalogues
// (src/text/messages_LANG.def): the entries whose keys begin with page_, and the
// forms of the tool's error and warning lines, which the page takes apart.
//
// usage: node make_page.js --engine ENGINE.js --wasm ENGINE.wasm
//          --examples DIR --catalogues DIR --version VERSION --out PAGE.html
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function parseArguments(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
      throw new Error(`unexpected argument '${argv[i]}'`);
    }
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const name of ['engine', 'wasm', 'examples', 'catalogues', 'version',
                      'out']) {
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

// The names of the Hungarian versions in DIR/hu/names.txt: per example's
// name, the name of its version there.
function readHungarianNames(dir) {
  const names = new Map();
  const file = path.join(dir, 'hu', 'names.txt');
  if (!fs.existsSync(file)) return names;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words.length === 2 && !line.startsWith('#')) names.set(words[0], words[1]);
  }
  return names;
}

// The examples: each NAME.textbook.txt (the textbook notation, first) and
// NAME.in.txt (the strict notation) as {name, notation, file, bytes
// (base64)}, in name order; where DIR/hu holds its Hungarian version, that
// version as hu: {file, bytes}.
function readExamples(dir) {
  const kinds = [['.textbook.txt', 'textbook'], ['.in.txt', 'strict']];
  const hungarian = readHungarianNames(dir);
  const examples = [];
  for (const [suffix, notation] of kinds) {
    for (const file of fs.readdirSync(dir).filter((f) => f.endsWith(suffix))
             .sort()) {
      const name = file.slice(0, -suffix.length);
      const example = {
        name,
        notation,
        file,
        bytes: fs.readFileSync(path.join(dir, file)).toString('base64'),
      };
      if (hungarian.has(name)) {
        const huFile = hungarian.get(name) + suffix;
        example.hu = {
          file: huFile,
          bytes: fs.readFileSync(path.join(dir, 'hu', huFile)).toString('base64'),
        };
      }
      examples.push(example);
    }
  }
  return examples;
}

// The text of the C string literal `literal` (with its quotes): the
// escapes \n, \t, \", \\, \' and \xHH (bytes of UTF-8) as C reads them.
function cString(literal) {
  const bytes = [];
  const body = Buffer.from(literal.slice(1, -1), 'utf8');
  const simple = {n: 10, t: 9, r: 13, '"': 34, '\\': 92, '\'': 39, '?': 63};
  for (let i = 0; i < body.length; ++i) {
    if (body[i] !== 92) {
      bytes.push(body[i]);
      continue;
    }
    const next = String.fromCharCode(body[++i]);
    if (next in simple) {
      bytes.push(simple[next]);
    } else if (next === 'x') {
      const hex = /^[0-9A-Fa-f]{1,2}/.exec(body.subarray(i + 1, i + 3).toString('latin1'))[0];
      bytes.push(parseInt(hex, 16));
      i += hex.length;
    } else {
      throw new Error(`escape '\\${next}' in ${literal}`);
    }
  }
  return Buffer.from(bytes).toString('utf8');
}

// The message catalogue `file`: {key: text} of its MESSAGE(key, "text"...)
// entries, the text's C string literals joined.
function readCatalogue(file) {
  const source = fs.readFileSync(file, 'utf8');
  const entries = {};
  const entry = /^MESSAGE\(([a-z0-9_]+),((?:\s*"(?:[^"\\\n]|\\.)*")+)\s*\)/gm;
  for (const [, key, literals] of source.matchAll(entry)) {
    const parts = literals.match(/"(?:[^"\\\n]|\\.)*"/g);
    entries[key] = parts.map(cString).join('');
  }
  return entries;
}

// The forms of the tool's own lines on standard error, which the page
// takes apart into line number and message.
const LINE_FORMS = ['error_line', 'input_error_line', 'warning_line',
                    'more_warnings_one', 'more_warnings_many'];

// The page's texts in each language: {hu: {key: text}, en: {...}}. Both
// languages must have the same keys with the same places, and every key
// that page.html and page.js name must be there.
function readMessages(dir, html, script) {
  const messages = {};
  for (const language of ['hu', 'en']) {
    const all = readCatalogue(path.join(dir, `messages_${language}.def`));
    messages[language] = {};
    for (const [key, text] of Object.entries(all)) {
      if (key.startsWith('page_') || LINE_FORMS.includes(key)) {
        messages[language][key] = text;
      }
    }
  }
  const places = (text) => (text.match(/\{[a-z.A-Z]+\}/g) || []).sort().join();
  for (const key of Object.keys(messages.en)) {
    if (!(key in messages.hu)) throw new Error(`${key}: no Hungarian text`);
    if (places(messages.en[key]) !== places(messages.hu[key])) {
      throw new Error(`${key}: the places differ between the languages`);
    }
  }
  const used = [...html.matchAll(/data-msg="([a-z0-9_]+)"/g),
                ...script.matchAll(/\bt\('([a-z0-9_]+)'/g)];
  for (const [, key] of used) {
    if (!(key in messages.en) || !(key in messages.hu)) {
      throw new Error(`the page uses '${key}', which the catalogues lack`);
    }
  }
  return messages;
}

// The editor (editor.js with CodeMirror from web/node_modules, which
// `npm ci --prefix web` installs as package-lock.json pins it), bundled by
// esbuild into one script.
function bundleEditor(here) {
  let esbuild;
  try {
    esbuild = require(path.join(here, 'node_modules', 'esbuild'));
  } catch (error) {
    throw new Error('the editor\'s packages are missing: run ' +
                    `npm ci --prefix ${here} (make web-deps does)`);
  }
  const result = esbuild.buildSync({
    entryPoints: [path.join(here, 'editor.js')],
    bundle: true,
    format: 'iife',
    minify: true,
    legalComments: 'none',
    target: 'es2020',
    write: false,
    logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}

// `source`, a script of the page, minified by the same esbuild (its
// top-level names stay: the page's scripts are not modules).
function minify(here, source) {
  const esbuild = require(path.join(here, 'node_modules', 'esbuild'));
  return esbuild.transformSync(source, {
    minify: true,
    legalComments: 'none',
    target: 'es2020',
    logLevel: 'silent',
  }).code;
}

function main() {
  const args = parseArguments(process.argv.slice(2));
  const here = __dirname;
  const read = (file) => fs.readFileSync(path.join(here, file), 'utf8');
  const html = read('page.html');
  const script = read('page.js');
  const pieces = {
    style: checkEmbeddable(read('page.css'), 'page.css'),
    editor: checkEmbeddable(bundleEditor(here), 'the editor'),
    script: checkEmbeddable(minify(here, script), 'page.js'),
    worker: checkEmbeddable(
        minify(here, fs.readFileSync(args.engine, 'utf8') + '\n' + read('worker.js')),
        'the worker'),
    // Gzipped (page.js unpacks it): 0.3 MB instead of 0.8 MB, and a third
    // of that again less for base64.
    wasm: zlib.gzipSync(fs.readFileSync(args.wasm), {level: 9}).toString('base64'),
    examples: checkEmbeddable(JSON.stringify(readExamples(args.examples)),
                              'the examples'),
    messages: checkEmbeddable(
        JSON.stringify(readMessages(args.catalogues, html, script)),
        'the messages'),
    version: args.version.replace(/[^0-9A-Za-z.+-]/g, ''),
  };
  let page = html;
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
