// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web edition's WebKit tests share: an Xvfb of their own, the
// edition served in this process (tools/web/serve.mjs's server, with every
// request it answers recorded and the policy's reports sent back to it),
// and WebKitGTK's MiniBrowser driven through WebKitWebDriver by
// selenium-webdriver (the version package-lock.json pins). A pupil's
// clicks and keys are WebDriver actions, which WebKit's automation turns
// into the platform's own pointer and key events. WebKit's driver has no
// touch input (a pointer of type touch arrives as the mouse), nor a log of
// the page's console: a page's errors are read from what it shows and a
// broken policy from the reports the engine sends (report-uri).

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { createEditionServer } from '../../../tools/web/serve.mjs';
import { requireEdition, tree, webDir } from '../browser/harness.mjs';
import { Builder, By, Key, Origin, until } from './selenium.mjs';

export { tree, webDir };

// The MiniBrowser that Debian's libwebkit2gtk-4.1-0 ships (webkit2gtk-driver
// depends on it), or BUNSHO_MINIBROWSER.
export function findMiniBrowser() {
    const candidates = [
        process.env.BUNSHO_MINIBROWSER,
        '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        `/usr/lib/${process.arch === 'arm64' ? 'aarch64' : 'x86_64'}-linux-gnu/webkit2gtk-4.1/MiniBrowser`,
    ].filter(Boolean);
    const found = candidates.find((path) => existsSync(path));
    if (!found) {
        throw new Error(
            'no MiniBrowser (apt-get install webkit2gtk-driver), nor BUNSHO_MINIBROWSER',
        );
    }
    return found;
}

// An Xvfb of the test's own; its display once it accepts connections.
export async function startXvfb({ width = 1280, height = 1024 } = {}) {
    const child = spawn(
        'Xvfb',
        [
            '-displayfd',
            '3',
            '-screen',
            '0',
            `${width}x${height}x24`,
            '-nolisten',
            'tcp',
            '-noreset',
        ],
        { stdio: ['ignore', 'ignore', 'inherit', 'pipe'] },
    );
    let text = '';
    const display = await new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error('Xvfb told no display in time')), 20000);
        child.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) {
                clearTimeout(timer);
                resolve(`:${text.trim()}`);
            }
        });
        child.on('exit', (code) => {
            clearTimeout(timer);
            reject(new Error(`Xvfb ended with ${code}`));
        });
    });
    return {
        display,
        async stop() {
            if (child.exitCode === null && child.signalCode === null) {
                child.kill('SIGTERM');
                await once(child, 'exit');
            }
        },
    };
}

const reportPath = '/policy-report';

// The edition of folder served on a free port of the loopback, as
// serve.mjs serves it, but that its policy (changed by policy, where a test
// takes a directive away) sends its reports here. requests: the path of
// every request answered, in order; reports: the policy's reports;
// hold(path): a request for path is answered once release() is called.
export async function serveEdition({ folder = webDir, policy = (text) => text } = {}) {
    requireEdition(folder);
    const requests = [];
    const reports = [];
    const edition = createEditionServer(folder, {
        report: ({ path, status }) => requests.push({ path: path.split('?')[0], status }),
    });
    const [answer] = edition.listeners('request');
    const server = createServer((request, response) => {
        if (request.method === 'POST' && request.url === reportPath) {
            const chunks = [];
            request.on('data', (chunk) => chunks.push(chunk));
            request.on('end', () => {
                const text = Buffer.concat(chunks).toString('utf8');
                try {
                    reports.push(JSON.parse(text));
                } catch {
                    reports.push({ text });
                }
                response.writeHead(204);
                response.end();
            });
            return;
        }
        const writeHead = response.writeHead.bind(response);
        response.writeHead = (status, headers = {}) => {
            const csp = headers['Content-Security-Policy'];
            if (csp) {
                headers['Content-Security-Policy'] = `${policy(csp)}; report-uri ${reportPath}`;
            }
            return writeHead(status, headers);
        };
        const path = request.url.split('?')[0];
        if (held.paths.has(path)) {
            held.waiting.then(() => answer(request, response));
            return;
        }
        answer(request, response);
    });
    const held = { paths: new Set(), waiting: null, release: () => {} };
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    server.listen(0, '127.0.0.1');
    await once(server, 'listening');
    const url = `http://127.0.0.1:${server.address().port}/`;
    return {
        url,
        requests,
        reports,
        hold(heldPath) {
            held.paths.add(heldPath);
            held.waiting ??= new Promise((resolve) => {
                held.release = resolve;
            });
        },
        release() {
            held.paths.clear();
            held.release();
            held.waiting = null;
        },
        // Stopped: nothing answers on its port, open connections closed.
        async stop() {
            if (!server.listening) {
                return;
            }
            const closed = once(server, 'close');
            server.close();
            for (const socket of sockets) {
                socket.destroy();
            }
            await closed;
        },
    };
}

async function freePort() {
    const probe = createNetServer();
    probe.listen(0, '127.0.0.1');
    await once(probe, 'listening');
    const { port } = probe.address();
    probe.close();
    await once(probe, 'close');
    return port;
}

async function waitForDriver(port, driverProcess) {
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline) {
        if (driverProcess.exitCode !== null) {
            throw new Error(`WebKitWebDriver ended with ${driverProcess.exitCode}`);
        }
        try {
            const response = await fetch(`http://127.0.0.1:${port}/status`);
            if (response.ok) {
                return;
            }
        } catch {
            // Not listening yet.
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('WebKitWebDriver did not answer in time');
}

// WebKitWebDriver on a free port under display, and a session of browser
// (the MiniBrowser, or a program of a test's own that WebKit's automation
// drives the same way) with its window at the size of a 10-inch tablet's
// screen. close() ends the session, the driver and the browser.
// browserName: the name the browser gives WebKit's automation.
export async function startWebKit({
    display,
    binary = findMiniBrowser(),
    browserName = 'MiniBrowser',
    args = [],
} = {}) {
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-webkit-'));
    const port = await freePort();
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
        env: {
            ...process.env,
            DISPLAY: display,
            // A home of its own: nothing of the user's, nothing left behind.
            HOME: scratch,
            XDG_CACHE_HOME: join(scratch, 'cache'),
            XDG_DATA_HOME: join(scratch, 'data'),
            XDG_CONFIG_HOME: join(scratch, 'config'),
            XDG_RUNTIME_DIR: scratch,
            WAYLAND_DISPLAY: '',
            GDK_BACKEND: 'x11',
            // Xvfb has no GPU: WebKit draws in software.
            WEBKIT_DISABLE_DMABUF_RENDERER: '1',
            LIBGL_ALWAYS_SOFTWARE: '1',
            NO_AT_BRIDGE: '1',
        },
        stdio: ['ignore', 'pipe', 'pipe'],
    });
    const output = [];
    driverProcess.stdout.on('data', (chunk) => output.push(String(chunk)));
    driverProcess.stderr.on('data', (chunk) => output.push(String(chunk)));
    let driver;
    try {
        await waitForDriver(port, driverProcess);
        driver = await new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                browserName,
                'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
            })
            .build();
        await driver.manage().window().setRect({ width: 1024, height: 768 });
    } catch (error) {
        driverProcess.kill('SIGTERM');
        rmSync(scratch, { recursive: true, force: true });
        throw new Error(`${error.message}\n${output.join('')}`);
    }
    return {
        driver,
        output,
        async close() {
            try {
                await driver.quit();
            } finally {
                if (driverProcess.exitCode === null) {
                    driverProcess.kill('SIGTERM');
                    await once(driverProcess, 'exit');
                }
                rmSync(scratch, { recursive: true, force: true });
            }
        },
    };
}

// Xvfb, the served edition and a WebKit session for every test of a file,
// there once the file's tests begin and ended after them. serve: the
// options of serveEdition; browser: those of startWebKit.
export function useWebKit({ serve = {}, browser = {} } = {}) {
    const context = {};
    before(async () => {
        context.xvfb = await startXvfb();
        context.server = await serveEdition(serve);
        context.webkit = await startWebKit({ display: context.xvfb.display, ...browser });
        context.driver = context.webkit.driver;
    });
    after(async () => {
        await context.webkit?.close();
        await context.server?.stop();
        await context.xvfb?.stop();
    });
    return context;
}

// A control by its role (SheetRole's name, or 目次's own), and the windows.
export const role = (name) => `[data-role="${name}"]`;
export const contentsWindow = '.window[data-window="contents"]';
export const sheetWindow = (set) => `.window[data-window="sheet"][data-set="${set}"]`;
export const readyWindow = '.window:not([inert])';
// The page once its core is ready and has taken over the window shown.
export const coreReady = '#app[aria-busy="false"]';

// Waits until the page answers fn(...args) with something true; its answer.
export async function waitFor(driver, fn, args = [], { timeout = 30000, what = 'it' } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await driver.executeScript(`return (${fn})(...arguments)`, ...args);
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            throw new Error(`waited in vain for ${what}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The element that selector finds, once it is drawn.
export async function shown(driver, selector) {
    const element = await driver.wait(until.elementLocated(By.css(selector)), 30000);
    await driver.wait(until.elementIsVisible(element), 30000);
    return element;
}

// The page's start: the loading screen gone, the first window ready and
// its faces loaded. The page's title.
export async function openDrill(driver, address) {
    await driver.get(address);
    await waitFor(
        driver,
        (selector, ready) =>
            document.querySelector(selector) !== null &&
            document.querySelector(ready) !== null &&
            document.getElementById('loading')?.hidden !== false,
        [readyWindow, coreReady],
        { what: 'the drill' },
    );
    await driver.executeAsyncScript('document.fonts.ready.then(() => arguments[0]())');
    return driver.getTitle();
}

// A pupil's mouse, through WebKit's automation: the pointer moved to the
// centre of the element, pressed and released.
export const mouse = {
    async click(driver, selector) {
        const element = await shown(driver, selector);
        await driver.actions().move({ origin: element }).press().release().perform();
    },
    // A press held until up() or leave() (slid off by 200 px, then up).
    async hold(driver, selector) {
        const element = await shown(driver, selector);
        await driver.actions().move({ origin: element }).press().perform();
        return {
            up: () => driver.actions().release().perform(),
            leave: () =>
                driver
                    .actions()
                    .move({ origin: Origin.POINTER, x: 0, y: -200, duration: 200 })
                    .release()
                    .perform(),
        };
    },
};

// Keys from the keyboard, as WebKit's automation types them.
export const keyboard = {
    type: (driver, text) => driver.actions().sendKeys(text).perform(),
    // A key with Control held: chord(driver, 'v').
    chord(driver, key) {
        return driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
    },
};

// A control's text as it is drawn: a box's value, a label's or a button's
// caption.
export function read(driver, roleName) {
    return driver.executeScript(
        `const element = document.querySelector(arguments[0]);
         return element.tagName === 'INPUT'
             ? element.value
             : (element.querySelector('.label-text') ?? element).textContent;`,
        role(roleName),
    );
}

export async function showContents(driver) {
    await mouse.click(driver, role('QuitButton'));
    await shown(driver, contentsWindow);
}

// Sheet n, from the window shown: through 目次 unless it is shown already.
export async function openSet(driver, set) {
    const here = (selector) =>
        driver.executeScript('return document.querySelector(arguments[0]) !== null', selector);
    if (await here(sheetWindow(set))) {
        return;
    }
    if (!(await here(contentsWindow))) {
        await showContents(driver);
    }
    await mouse.click(driver, `${role('SetButton')}[data-set="${set}"]`);
    await shown(driver, sheetWindow(set));
}

export function clearKey(driver) {
    return mouse.click(driver, `${role('Key')}[data-key-action="Clear"]`);
}

// text written with the keypad's keys, the longest key first where keys
// share a start ("ｃｍ" before "ｃ"); the texts of the keys pressed.
export async function keypad(driver, text) {
    const keys = await driver.executeScript(
        `return [...document.querySelectorAll(arguments[0])].map((element) =>
             ({ id: element.id, writes: element.dataset.keyText }));`,
        `${role('Key')}[data-key-action="Insert"]`,
    );
    const byLength = [...keys].sort((a, b) => b.writes.length - a.writes.length);
    const pressed = [];
    for (let at = 0; at < text.length; ) {
        const key = byLength.find((candidate) => text.startsWith(candidate.writes, at));
        if (!key) {
            throw new Error(`no key writes ${text.slice(at)}`);
        }
        await mouse.click(driver, `#${key.id}`);
        pressed.push(key.writes);
        at += key.writes.length;
    }
    return pressed;
}
