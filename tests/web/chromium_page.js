// SPDX-License-Identifier: MIT
// Loads a page of a build folder in headless Chromium, served on the loopback interface, and
// waits for the page to POST its report to /report; then checks the report.
//
//   node chromium_page.js --root <folder> --page <file.html> [--query name=value]...
//        [--report <file>] [--expect-text <text>]... [--expect-file <file>]
//        [--screenshot <file.png>] [--timeout <seconds>]
//
// --expect-text: the report must contain the text; --expect-file: the report must be that
// file, byte for byte. A text report is printed line by line, each line after "page: ".
// --screenshot: once the page has reported, a second Chromium draws it into a PNG.
// Chromium runs with a fresh profile that is deleted afterwards; --no-sandbox only as root,
// where Chromium refuses to start without it. NORVEX_CHROMIUM names another browser binary.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

function parseArguments(argv) {
  const options = { query: [], expectText: [], timeout: 120 };
  const lists = { '--query': 'query', '--expect-text': 'expectText' };
  const values = {
    '--root': 'root', '--page': 'page', '--report': 'report', '--expect-file': 'expectFile',
    '--screenshot': 'screenshot', '--timeout': 'timeout',
  };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    const value = argv[i + 1];
    if (value === undefined || !(name in lists || name in values)) {
      throw new Error(`unknown or incomplete option ${name}`);
    }
    if (name in lists) {
      options[lists[name]].push(value);
    } else {
      options[values[name]] = value;
    }
  }
  if (!options.root || !options.page) {
    throw new Error('--root and --page are required');
  }
  return options;
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
};

// Serves the files of root; a POST to /report hands its body to onReport.
function startServer(folder, onReport) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (request.method === 'POST' && url.pathname === '/report') {
      const chunks = [];
      request.on('data', (chunk) => chunks.push(chunk));
      request.on('end', () => {
        response.writeHead(204);
        response.end();
        onReport(Buffer.concat(chunks));
      });
      return;
    }
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
    if (request.method !== 'GET' || !file.startsWith(root + path.sep) ||
        !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function chromiumBinary() {
  if (process.env.NORVEX_CHROMIUM) {
    return process.env.NORVEX_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = childProcess.spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  throw new Error('no Chromium found (Debian package chromium, or set NORVEX_CHROMIUM)');
}

// Starts Chromium in a process group of its own, so that stopping it stops its helpers too.
function startChromium(binary, profile, extraArguments, url) {
  const flags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) {
    flags.push('--no-sandbox');
  }
  const child = childProcess.spawn(binary, [...flags, ...extraArguments, url], {
    detached: true,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  // What Chromium says, but its complaints about the missing D-Bus of a headless machine.
  child.log = '';
  child.stderr.on('data', (data) => {
    const lines = data.toString().split('\n').filter((line) => line && !line.includes('dbus'));
    child.log = (child.log + lines.map((line) => line + '\n').join('')).slice(-4000);
  });
  child.exited = new Promise((resolve) => child.on('exit', resolve));
  return child;
}

function signalGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch (error) {
    if (error.code !== 'ESRCH') {
      throw error;
    }
  }
}

// SIGTERM, then SIGKILL if Chromium is still there after five seconds.
async function stopChromium(child) {
  if (child.exitCode === null && child.signalCode === null) {
    signalGroup(child, 'SIGTERM');
    const force = setTimeout(() => signalGroup(child, 'SIGKILL'), 5000);
    await child.exited;
    clearTimeout(force);
  }
}

function check(report, options) {
  const failures = [];
  for (const text of options.expectText) {
    if (!report.includes(Buffer.from(text))) {
      failures.push(`the page's report lacks "${text}"`);
    }
  }
  if (options.expectFile) {
    const expected = fs.readFileSync(options.expectFile);
    if (!report.equals(expected)) {
      let at = 0;
      while (at < report.length && at < expected.length && report[at] === expected[at]) {
        ++at;
      }
      failures.push(`the page's report (${report.length} bytes) differs from ` +
        `${options.expectFile} (${expected.length} bytes) from byte ${at} on`);
    }
  }
  return failures;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const binary = chromiumBinary();
  let receive;
  const reported = new Promise((resolve) => {
    receive = resolve;
  });
  const server = await startServer(options.root, receive);
  const base = `http://127.0.0.1:${server.address().port}/${options.page}`;
  const query = options.query.length ? `?${options.query.join('&')}` : '';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'norvex-chromium-'));
  const chromium = startChromium(binary, profile, [], base + query);
  let timer;
  const outcome = await Promise.race([
    reported.then((body) => ({ body })),
    chromium.exited.then((code) => ({
      error: `Chromium exited (${code}) before the page reported`,
    })),
    new Promise((resolve) => {
      timer = setTimeout(() => resolve({ error: `no report within ${options.timeout} s` }),
        Number(options.timeout) * 1000);
    }),
  ]);
  clearTimeout(timer);
  await stopChromium(chromium);

  let failures = [];
  if (outcome.error) {
    failures.push(`${outcome.error}; Chromium said:\n${chromium.log}`);
  } else {
    const report = outcome.body;
    if (options.report) {
      fs.writeFileSync(options.report, report);
    }
    if (!options.expectFile) {
      for (const line of report.toString('utf8').split('\n')) {
        console.log(`page: ${line}`);
      }
    }
    failures = check(report, options);
    if (options.screenshot) {
      const shot = startChromium(binary, profile,
        [`--screenshot=${path.resolve(options.screenshot)}`, '--window-size=1280,1100',
          '--hide-scrollbars', '--virtual-time-budget=10000'], base);
      const giveUp = setTimeout(() => stopChromium(shot), Number(options.timeout) * 1000);
      await shot.exited;
      clearTimeout(giveUp);
      if (!fs.existsSync(options.screenshot)) {
        failures.push(`no screenshot written; Chromium said:\n${shot.log}`);
      }
    }
  }
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(`${binary}: ${base + query}`);
  for (const failure of failures) {
    console.error(failure);
  }
  process.exitCode = failures.length ? 1 : 0;
}

main().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
