// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web edition's browser tests share: the built edition (build/web,
// or BUNSHO_WEB_DIR), tools/web/serve.mjs on a free port of the loopback,
// and Debian's Chromium headless through puppeteer-core, with every request
// it makes recorded with its origin, the page's log with its reports of
// broken rules, and a pupil's taps, clicks and keys sent through Chromium's
// input pipeline.

import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import {
    accessSync,
    constants,
    cpSync,
    existsSync,
    mkdtempSync,
    readFileSync,
    rmSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { startFirefox } from './firefox.mjs';
import { recordedPage } from './pages.mjs';

export const tree = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const webDir = resolve(process.env.BUNSHO_WEB_DIR || join(tree, 'build', 'web'));
// The page's sources as the edition was assembled from them (web/ and the
// core's module and tables, BUNSHO_WEB_PAGE_DIR): the layout tables that
// app.js holds joined in.
export const pageDir = resolve(process.env.BUNSHO_WEB_PAGE_DIR || join(tree, 'build', 'web-page'));

// The edition must be built and assembled: a test without it fails, it
// never passes for want of something to test.
export function requireEdition(folder = webDir) {
    const needed = [
        'index.html',
        'app.js',
        'sw.js',
        'manifest.webmanifest',
        'core/bunsho-core.mjs',
        'core/characters.txt',
    ];
    const missing = needed.filter((file) => !existsSync(join(folder, file)));
    if (missing.length) {
        throw new Error(
            `${folder} lacks ${missing.join(', ')}: build the web edition first ` +
                '(scripts/build-web.sh, or ./run.sh --web)',
        );
    }
    if (readFileSync(join(folder, 'sw.js'), 'utf8').includes("const EDITION = 'unassembled'")) {
        throw new Error(`${folder} is not assembled: node tools/web/assemble.mjs ${folder}`);
    }
    return folder;
}

// The edition's core under Node, as the page gets it: its sheet module and
// its print module (their WebAssembly handed their bytes), and the layout
// tables of the page's sources' core/layouts.js (which the edition joins
// into app.js), as one.
export async function loadCore(folder = webDir) {
    requireEdition(folder);
    const load = async (name) => {
        const { default: create } = await import(
            pathToFileURL(join(folder, 'core', `${name}.mjs`)).href
        );
        return create({ wasmBinary: readFileSync(join(folder, 'core', `${name}.wasm`)) });
    };
    const [core, print, { default: tables }] = await Promise.all([
        load('bunsho-core'),
        load('bunsho-print'),
        import(pathToFileURL(join(pageDir, 'core', 'layouts.js')).href),
    ]);
    return Object.assign(core, {
        composeWorksheet: print.composeWorksheet,
        worksheetForm: print.worksheetForm,
        newWorksheetSeed: print.newWorksheetSeed,
        problemSets: () => structuredClone(tables.problemSets),
        contentsLayout: () => structuredClone(tables.contents),
        sheetLayout: (number) => structuredClone(tables.sheets[number]),
    });
}

// The numbers of the sets that the edition's core lists, in its order: the
// tests that walk the sets walk every one of them.
export async function listedSets(folder = webDir) {
    const core = await loadCore(folder);
    return core.problemSets().map((set) => set.number);
}

// A copy of the edition that a test may change, removed by cleanup().
export function copyEdition(folder = webDir) {
    requireEdition(folder);
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-web-'));
    const copy = join(scratch, 'web');
    cpSync(folder, copy, { recursive: true });
    return { dir: copy, cleanup: () => rmSync(scratch, { recursive: true, force: true }) };
}

export function assemble(folder) {
    const result = spawnSync(
        process.execPath,
        [join(tree, 'tools', 'web', 'assemble.mjs'), folder],
        { encoding: 'utf8' },
    );
    if (result.status !== 0) {
        throw new Error(`assemble.mjs failed: ${result.stderr}`);
    }
    return result.stdout;
}

// tools/web/serve.mjs on a free port; the address it prints.
export async function startServer(folder = webDir) {
    requireEdition(folder);
    const child = spawn(process.execPath, [join(tree, 'tools', 'web', 'serve.mjs'), '0', folder], {
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    const lines = createInterface({ input: child.stdout });
    const [address] = await Promise.race([
        once(lines, 'line'),
        once(child, 'exit').then(([code]) => {
            throw new Error(`serve.mjs ended with ${code} before it served`);
        }),
    ]);
    const url = new URL(address);
    return {
        url: url.href,
        origin: url.origin,
        port: Number(url.port),
        async stop() {
            if (child.exitCode === null && child.signalCode === null) {
                child.kill('SIGTERM');
                await once(child, 'exit');
            }
        },
    };
}

// Chromium from BUNSHO_CHROMIUM, or the first chromium on the PATH.
export function findChromium() {
    if (process.env.BUNSHO_CHROMIUM) {
        return process.env.BUNSHO_CHROMIUM;
    }
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // Not in this folder.
            }
        }
    }
    throw new Error('no chromium on the PATH (apt-get install chromium), nor BUNSHO_CHROMIUM');
}

async function loadPuppeteer() {
    try {
        return (await import('puppeteer-core')).default;
    } catch (error) {
        throw new Error(`puppeteer-core is missing (npm ci in ${tree}): ${error.message}`);
    }
}

// The requests that Chromium's network stack was asked for, from its net
// log: every request of every page and worker, and of the browser itself,
// with the origin of its address, its initiator and its isolation key (the
// site of the top frame and of the frame that asked, for a page's requests
// and its worker's; none for the browser's own).
function netLogRequests(path) {
    if (!existsSync(path)) {
        throw new Error(`Chromium wrote no net log at ${path}`);
    }
    let text = readFileSync(path, 'utf8').trim();
    // A log cut short by the end of the browser lacks its closing brackets.
    if (!text.endsWith('}')) {
        text = `${text.replace(/,\s*$/, '')}]}`;
    }
    const log = JSON.parse(text);
    const types = log.constants.logEventTypes;
    const urls = [];
    for (const event of log.events ?? []) {
        if (event.type === types.URL_REQUEST_START_JOB && event.params?.url) {
            const { url, initiator, network_isolation_key: isolationKey = '' } = event.params;
            let origin = null;
            try {
                origin = new URL(url).origin;
            } catch {
                // Not an address with an origin.
            }
            urls.push({ url, origin, initiator, isolationKey });
        }
    }
    return urls;
}

// Debian's Chromium headless, in a fresh empty profile, with what each page
// requests and logs recorded. Pages come from newPage(); close() ends the
// browser and gives the net log's requests.
// args: more of Chromium's switches, for a test that needs them; env: more
// of its environment (FONTCONFIG_FILE, to hide faces of the system).
// engine (or BUNSHO_BROWSER): 'firefox' starts Debian's Firefox ESR instead
// (firefox.mjs), with prefs for its own settings; Chromium by default.
export async function startBrowser({
    touch = true,
    args: extra = [],
    env = {},
    engine = process.env.BUNSHO_BROWSER || 'chromium',
    prefs,
} = {}) {
    const puppeteer = await loadPuppeteer();
    if (engine === 'firefox') {
        return startFirefox(puppeteer, { touch, prefs, env });
    }
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-chromium-'));
    const profile = join(scratch, 'profile');
    const netLog = join(scratch, 'net-log.json');
    const args = [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-default-browser-check',
        // Chromium's own autofill service asks Google's servers about every
        // page with text boxes, from the browser itself, in the page's
        // name; that is the browser's traffic, not the page's, and the
        // checks of the page's requests would count it. The address bar's
        // popup, a web page of Chromium's own (some 270 files), is loaded
        // into every new window, also headless, while the page under test
        // loads, and takes its share of the machine's time.
        '--disable-features=AutofillServerCommunication,WebUIOmniboxPopup,WebUIOmniboxAimPopup',
        `--log-net-log=${netLog}`,
        '--net-log-capture-mode=Default',
        ...extra,
    ];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath: findChromium(),
            headless: true,
            userDataDir: profile,
            args,
            env: { ...process.env, ...env },
            protocolTimeout: 60000,
        });
    } catch (error) {
        rmSync(scratch, { recursive: true, force: true });
        throw error;
    }
    const requests = [];
    const entries = [];
    let closed = false;

    async function newPage(context = browser.defaultBrowserContext()) {
        const page = await recordedPage(context, {
            touch,
            requests,
            more: (request) => ({ type: request.resourceType() }),
        });
        const session = await page.createCDPSession();
        session.on('Log.entryAdded', ({ entry }) => entries.push(entry));
        session.on('Runtime.consoleAPICalled', ({ type, args: values }) =>
            entries.push({
                source: 'console-api',
                level: type,
                text: values.map((value) => value.value ?? value.description ?? '').join(' '),
            }),
        );
        session.on('Runtime.exceptionThrown', ({ exceptionDetails }) =>
            entries.push({
                source: 'exception',
                level: 'error',
                text: exceptionDetails.exception?.description ?? exceptionDetails.text,
            }),
        );
        await session.send('Log.enable');
        await session.send('Runtime.enable');
        return { page, session };
    }

    async function close() {
        if (closed) {
            return [];
        }
        closed = true;
        await browser.close();
        try {
            return netLogRequests(netLog);
        } finally {
            rmSync(scratch, { recursive: true, force: true });
        }
    }

    return { engine: 'chromium', browser, newPage, close, requests, entries, profile };
}

// The requests of the net log that a page of origin (or its worker) made:
// those it initiated, and those made for a frame of its site.
export function requestsOfPage(netRequests, origin) {
    const site = new URL(origin);
    const siteName = `${site.protocol}//${site.hostname}`;
    return netRequests.filter(
        (request) =>
            request.initiator === origin || request.isolationKey.split(' ').includes(siteName),
    );
}

// The page's reports of its content security policy: the violations that
// Chromium logged (Log.entryAdded, from its security source).
export function policyViolations({ entries }) {
    return entries.filter(
        (entry) => entry.source === 'security' || /Content Security Policy/i.test(entry.text ?? ''),
    );
}

// The centre of the element that selector finds, in the page's CSS pixels.
export async function centre(page, selector) {
    const element = await page.waitForSelector(selector, { visible: true });
    const box = await element.boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A pupil's input, through Chromium's input pipeline
// (Input.dispatchTouchEvent, dispatchMouseEvent, dispatchKeyEvent).
export const pupil = {
    async tap(page, selector) {
        const { x, y } = await centre(page, selector);
        await page.touchscreen.tap(x, y);
    },
    async doubleTap(page, selector) {
        const { x, y } = await centre(page, selector);
        await page.touchscreen.tap(x, y);
        await page.touchscreen.tap(x, y);
    },
    async click(page, selector) {
        const { x, y } = await centre(page, selector);
        await page.mouse.click(x, y);
    },
    async press(page, key) {
        await page.keyboard.press(key);
    },
    async type(page, text) {
        await page.keyboard.type(text);
    },
    // A key with a modifier held: chord(page, 'Control', 'KeyV').
    async chord(page, modifier, key) {
        await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        await page.keyboard.up(modifier);
    },
};

// A window of the drill that takes input: the first sheet does before the
// core is ready, with its first problem (what the pupil does then waits
// for the core).
export const readyWindow = '.window:not([inert])';
// The page once its core is ready and has taken over the window shown.
export const coreReady = '#app[aria-busy="false"]';

// The page's start: the loading screen gone, the drill's first window
// shown in its face and ready, and the core ready behind it. The window's
// caption, which the page takes as its title ("文章問題1": the drill opens
// on the first set's sheet).
export async function waitForDrill(page) {
    await page.waitForSelector(readyWindow, { visible: true, timeout: 30000 });
    await page.waitForSelector(coreReady, { timeout: 30000 });
    await page.waitForSelector('#loading', { hidden: true });
    await page.evaluate(() => document.fonts.ready.then(() => undefined));
    return page.title();
}

// The worker's versions as Chromium's ServiceWorker domain reports them.
export async function watchWorkers(session) {
    const versions = new Map();
    const waiters = [];
    session.on('ServiceWorker.workerVersionUpdated', ({ versions: updated }) => {
        for (const version of updated) {
            versions.set(version.versionId, version);
        }
        for (const waiter of [...waiters]) {
            waiter();
        }
    });
    await session.send('ServiceWorker.enable');
    return {
        versions,
        // Waits until a version, other than those in except, is activated.
        async activated({ except = new Set(), timeout = 20000 } = {}) {
            const found = () =>
                [...versions.values()].find(
                    (version) => version.status === 'activated' && !except.has(version.versionId),
                );
            if (found()) {
                return found();
            }
            return new Promise((resolvePromise, reject) => {
                const timer = setTimeout(
                    () => reject(new Error('no worker was activated in time')),
                    timeout,
                );
                const waiter = () => {
                    const version = found();
                    if (version) {
                        clearTimeout(timer);
                        waiters.splice(waiters.indexOf(waiter), 1);
                        resolvePromise(version);
                    }
                };
                waiters.push(waiter);
            });
        },
    };
}
