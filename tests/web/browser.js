// Opens the page in Debian's Chromium, headless, through playwright-core,
// with every request that is not for a local file refused and recorded.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');

const CHROMIUM = process.env.LOSSLESS_CHROMIUM || '/usr/bin/chromium';
const FLAGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update',
  '--disable-sync'
];
// Further flags for trying things out, such as
// LOSSLESS_CHROMIUM_FLAGS='--js-flags=--no-liftoff'.
const EXTRA_FLAGS = (process.env.LOSSLESS_CHROMIUM_FLAGS || '').split(' ')
                        .filter((flag) => flag !== '');

// What is missing to run the page in a browser, or null.
function missing() {
  try {
    require.resolve('playwright-core');
  } catch (error) {
    return 'playwright-core is not installed (npm ci --prefix tests/web)';
  }
  if (!fs.existsSync(CHROMIUM)) return `${CHROMIUM} is not installed`;
  return null;
}

// A fresh browser with a profile of its own, removed by close(); `options`
// may set its locale ('hu-HU': navigator.languages) and colour scheme.
// @return {context, refused (the URLs refused so far), close()}
async function launch(options = {}) {
  const {chromium} = require('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS.concat(EXTRA_FLAGS),
    acceptDownloads: true,
    viewport: {width: 1280, height: 900},
    locale: options.locale,
    colorScheme: options.colorScheme,
  });
  const refused = [];
  await context.route('**/*', (route) => {
    const address = route.request().url();
    if (address.startsWith('file:')) return route.continue();
    refused.push(address);
    return route.abort();
  });
  context.on('request', (request) => {
    const address = request.url();
    if (!/^(file|blob|data|about):/.test(address) && !refused.includes(address)) {
      refused.push(address);
    }
  });
  return {
    context,
    refused,
    async close() {
      await context.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens `pagePath` in a new tab of `browser` and waits for the engine.
// @return {page, loadSeconds} the seconds from navigation to
// window.lossless.ready.
async function openPage(browser, pagePath, viewport) {
  const page = await browser.context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const started = Date.now();
  await page.goto(url.pathToFileURL(pagePath).href);
  await page.evaluate(() => window.lossless.ready);
  const loadSeconds = (Date.now() - started) / 1000;
  return {page, loadSeconds, errors};
}

module.exports = {launch, missing, openPage, FLAGS};
