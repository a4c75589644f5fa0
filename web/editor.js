// The page's input box: a CodeMirror editor, which draws only the lines in
// view, so that a large input opens and takes key presses as fast as a
// small one. make_page.js bundles this file with CodeMirror (web/
// node_modules, pinned by package-lock.json) into the page, where it is
// the global LosslessEditor.
//
// LosslessEditor.create(parent, {attributes, onChange}) puts an editor into
// `parent`; `attributes` go on its editable element (id, aria-*), and
// onChange(changes) is called for each edit made in the box, with the
// changes as [{from, to, text}] in the text before the edit, last first.
// It returns the box's interface (see Box below).
//
// The caret and the selection are the browser's own (no drawSelection):
// CodeMirror's drawn ones cost a measurement of the caret's place in every
// frame and a blinking layer, a fifth of the page's work for each key.

import {EditorSelection, EditorState, Text} from '@codemirror/state';
import {EditorView, keymap, lineNumbers} from '@codemirror/view';
import {defaultKeymap, history, historyKeymap} from '@codemirror/commands';

// A text longer than this is made into the editor's document a piece at a
// time, each piece in a task of its own that takes at most PIECE_MS, so
// that opening a large file does not hold up the page.
const PIECE_LENGTH = 64 << 10;
const PIECE_MS = 4;

// A promise settled in a task of its own, after the tasks already waiting
// (input and drawing among them).
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// The end of the piece of `text` that begins at `from`: before a line
// break (a CR LF kept whole) about PIECE_LENGTH on, or the text's end.
function pieceEnd(text, from) {
  if (text.length - from <= PIECE_LENGTH) return text.length;
  const lineFeed = text.indexOf('\n', from + PIECE_LENGTH);
  if (lineFeed < 0) return text.length;
  return text[lineFeed - 1] === '\r' ? lineFeed - 1 : lineFeed;
}

class Box {
  constructor(parent, {attributes, onChange}) {
    this.onChange = onChange;
    this.attributes = attributes;
    this.view = new EditorView({parent, state: this.newState('', false)});
  }

  // `text`: a string or the editor's Text.
  newState(text, readOnly) {
    return EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(),
        history(),
        EditorView.lineWrapping,
        keymap.of([...defaultKeymap, ...historyKeymap]),
        EditorView.contentAttributes.of(this.attributes),
        EditorState.readOnly.of(readOnly),
        EditorView.updateListener.of((update) => this.updated(update)),
      ],
    });
  }

  updated(update) {
    if (!update.docChanged) return;
    const changes = [];
    update.changes.iterChanges((from, to, _fromB, _toB, inserted) => {
      changes.push({from, to, text: inserted.toString()});
    });
    changes.reverse();
    this.onChange(changes);
  }

  // The whole text, '\n' at each line end.
  get text() {
    return this.view.state.doc.toString();
  }

  get length() {
    return this.view.state.doc.length;
  }

  // The text from `from` to `to`.
  slice(from, to) {
    return this.view.state.doc.sliceString(from, to);
  }

  // Shows `text` afresh, read-only where `readOnly`: not an edit (no
  // onChange), and no undo back to the text before.
  setText(text, readOnly) {
    this.view.setState(this.newState(text, readOnly));
  }

  // Shows `text` afresh as setText does, a large text made into the
  // document over several tasks; `current()` says whether it is still
  // wanted. A promise of true once shown, of false when `current()` said no
  // on the way (the box then shows what it showed before).
  async setTextInPieces(text, readOnly, current) {
    if (text.length <= PIECE_LENGTH) {
      if (!current()) return false;
      this.setText(text, readOnly);
      return true;
    }
    // Each piece after the first begins with its line break, so that
    // appending it ends the line before.
    let doc = Text.empty;
    let from = 0;
    while (from < text.length) {
      if (!current()) return false;
      const started = performance.now();
      do {
        const end = pieceEnd(text, from);
        const piece = Text.of(text.slice(from, end).split(/\r\n?|\n/));
        doc = from === 0 ? piece : doc.append(piece);
        from = end;
      } while (from < text.length && performance.now() - started < PIECE_MS);
      await nextTask();
    }
    if (!current()) return false;
    this.view.setState(this.newState(doc, readOnly));
    return true;
  }

  // Replaces the whole text as a paste would: an edit, which can be undone.
  replaceAll(text) {
    this.view.dispatch({
      changes: {from: 0, to: this.view.state.doc.length, insert: text},
      userEvent: 'input.paste',
    });
  }

  get selection() {
    return this.view.state.selection.main;
  }

  select(from, to) {
    const length = this.view.state.doc.length;
    this.view.dispatch({
      selection: EditorSelection.single(Math.min(from, length), Math.min(to, length)),
      scrollIntoView: true,
    });
  }

  // The start and end of line `number` (from 1; the last line if there are
  // fewer).
  line(number) {
    const doc = this.view.state.doc;
    const line = doc.line(Math.max(1, Math.min(number, doc.lines)));
    return {from: line.from, to: line.to};
  }

  focus() {
    this.view.focus();
  }

  get element() {
    return this.view.contentDOM;
  }
}

window.LosslessEditor = Object.freeze({
  create(parent, options) {
    return new Box(parent, options);
  },
});
