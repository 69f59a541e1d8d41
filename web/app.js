// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's start. The first sheet is drawn whole, one of the
// first problems the build took from the core on it, from what this
// module brings with it (the layout tables, the first problems, the
// drill's page): it takes input at once, and what the pupil does waits
// until the drill's core (its WebAssembly) has come, which is asked for
// only then, so that the first sheet's own files and faces have the
// network to themselves. Until the sheet shows, the page shows
// 読み込み中…; a start that fails, or that has not finished in 15 seconds,
// says so with a button that tries again past the browser's cache.
// Nothing is stored on the device but the offline worker's copy of these
// files, and nothing is sent anywhere.

import firstProblems from './core/first-problems.js';
import tables from './core/layouts.js';
import { Drill, loadTheRest } from './ui/drill.js';

// The core's module, compiled and instantiated from the bytes of one
// fetch of its WebAssembly, made here and handed to the module, so that no
// engine fetches it again (WebKit does not match a preload to the module's
// own fetch, and asks again after a failed streaming compile, which would
// leave no response to fall back on).
function loadCore() {
    const coreBytes = fetch(new URL('core/bunsho-core.wasm', import.meta.url), {
        credentials: 'same-origin',
    });
    // A failed fetch is told where the core is instantiated, not twice.
    coreBytes.catch(() => {});
    const instantiateCore = async (imports) => {
        const response = await coreBytes;
        if (!response.ok) {
            throw new Error(`core/bunsho-core.wasm: ${response.status}`);
        }
        const bytes = await response.arrayBuffer();
        return WebAssembly.instantiate(bytes, imports);
    };
    return import('./core/bunsho-core.mjs').then(
        (module) =>
            new Promise((resolve, reject) => {
                (module.createCore ?? module.default)({
                    instantiateWasm(imports, receive) {
                        instantiateCore(imports).then(
                            ({ instance, module: compiled }) => receive(instance, compiled),
                            reject,
                        );
                        return {};
                    },
                }).then(resolve, reject);
            }),
    );
}

// Once the sheet on show has painted in its faces: the faces it asked for
// loaded, and a frame drawn with them.
async function painted() {
    await document.fonts.ready;
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

const app = document.getElementById('app');
const loading = document.getElementById('loading');
// index.html's own words for a start that does not finish, which its style
// shows after 15 seconds where no script runs; from here on, this script
// shows them.
const stalled = document.getElementById('stalled');
stalled?.remove();

// The worker keeps a copy of every file of the edition, so that the drill
// starts without a network from the second visit on. A page opened from a
// file or over plain HTTP to another host has no worker, and runs all the
// same. A copy that could not be made (too little storage, the network
// gone while the worker copies) is told once, in a small line: the drill
// runs, but not offline.
async function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
        return;
    }
    let whole = false;
    try {
        // The worker's own file is always asked of the server (never of
        // the HTTP cache), so that a new edition is found on the next start.
        await navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' });
        const { active } = await navigator.serviceWorker.ready;
        const channel = new MessageChannel();
        const answer = new Promise((resolve) => {
            channel.port1.onmessage = (event) => resolve(event.data === true);
        });
        active.postMessage('copy?', [channel.port2]);
        whole = await answer;
    } catch {
        // Without the worker the drill still runs while online.
    }
    if (!whole) {
        const note = document.createElement('p');
        note.className = 'offline-note';
        note.setAttribute('role', 'status');
        note.textContent = 'いまは つかえますが、つうしんが ないと ひらけません。';
        document.body.append(note);
        setTimeout(() => note.remove(), 30000);
    }
}

// What the page says where a file did not come, or came broken.
const failed = '読み込めませんでした。「もういちど」を おしてください。';
// How long a start may take before it is told as one that does not finish.
const patience = 15000;

// Every file of the edition this page has asked for (itself, its links,
// and whatever it fetched or imported), fetched again past the HTTP cache,
// which then holds the server's copies; false where one is not there.
async function fetchAgain() {
    const folder = new URL('./', import.meta.url).href;
    const addresses = new Set([
        document.URL.split('#')[0],
        import.meta.url,
        ...[...document.querySelectorAll('link[href]')].map((link) => link.href),
        ...performance.getEntriesByType('resource').map((entry) => entry.name),
    ]);
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), patience);
    try {
        const answers = await Promise.all(
            [...addresses]
                .filter((address) => address.startsWith(folder))
                .map((address) =>
                    fetch(address, { cache: 'reload', signal: stop.signal }).then(
                        async (response) => {
                            await response.arrayBuffer();
                            return response.ok;
                        },
                    ),
                ),
        );
        return answers.every(Boolean);
    } catch {
        return false;
    } finally {
        clearTimeout(timer);
    }
}

// What failed, in place: its words and 「もういちど」, which calls retry.
// The page's own screen reloads the page once every file has come again;
// drill.js puts one over a window for a module that failed later.
function trouble(text, retry) {
    const box = document.createElement('div');
    box.className = 'trouble';
    const words = document.createElement('p');
    words.className = 'failure';
    words.setAttribute('role', 'alert');
    words.textContent = text;
    const again = document.createElement('button');
    again.type = 'button';
    again.className = 'button retry';
    again.textContent = 'もういちど';
    again.addEventListener('click', async () => {
        again.disabled = true;
        again.textContent = loading.textContent;
        await retry();
        again.disabled = false;
        again.textContent = 'もういちど';
    });
    box.append(words, again);
    return box;
}

// The page's screen of a start that failed: the words alone where trying
// again changes nothing.
function showFailure(text, { retry = true } = {}) {
    let screen;
    if (retry) {
        screen = trouble(text, async () => {
            if ((await fetchAgain()) && screen.isConnected) {
                location.reload();
            }
        });
        screen.classList.add('page');
    } else {
        screen = document.createElement('p');
        screen.className = 'failure';
        screen.setAttribute('role', 'alert');
        screen.textContent = text;
    }
    loading.hidden = true;
    app.replaceChildren(screen);
    app.classList.remove('stage');
    app.setAttribute('aria-busy', 'false');
}

// What the page says where the browser compiles no WebAssembly under the
// page's policy: Safari before 16 (iPadOS 15 and older) knows no
// 'wasm-unsafe-eval' and so refuses the core, as a browser without
// WebAssembly does. Reloading changes nothing there; a newer system does.
const tooOld =
    'このブラウザでは うごきません。iPad なら「設定」→「一般」→「ソフトウェアアップデート」で' +
    ' iPadOS 16 以上にしてください。または、ほかの たんまつで ひらいてください。';

// Whether this browser runs WebAssembly under the page's policy at all:
// the smallest module there is (its header alone), compiled and
// instantiated (Chromium refuses the compile, WebKit the instance). A core
// that failed for another reason (a file cut short, the network gone)
// fails with this one running.
async function compilesWebAssembly() {
    if (typeof WebAssembly !== 'object') {
        return false;
    }
    try {
        await WebAssembly.instantiate(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
        return true;
    } catch {
        return false;
    }
}

async function start() {
    // A start that has not finished in time is told, and goes on: where
    // it finishes after all, the drill replaces the words.
    let late = false;
    const timer = setTimeout(() => {
        late = true;
        showFailure(stalled?.querySelector('p')?.textContent ?? failed);
    }, patience - performance.now());
    try {
        // The drill's windows, one at a time, on the whole page.
        loading.hidden = true;
        app.classList.add('stage');
        const drill = new Drill(tables, app, {
            trouble: (retry) => trouble(failed, retry),
            firstProblems,
        });
        drill.start();
        await painted();
        drill.attach(await loadCore());
        clearTimeout(timer);
        if (late) {
            app.classList.add('stage');
            drill.start();
        }
        app.setAttribute('aria-busy', 'false');
        // The rest of the page's modules, and the worker that copies every
        // file of the edition: once the first sheet is up, so that a first
        // visit's own loading does not wait for them.
        requestAnimationFrame(() =>
            requestAnimationFrame(() =>
                setTimeout(() => {
                    loadTheRest().catch(() => {});
                    registerWorker();
                }, 0),
            ),
        );
    } catch (error) {
        clearTimeout(timer);
        if (await compilesWebAssembly()) {
            showFailure(failed);
        } else {
            showFailure(tooOld, { retry: false });
        }
        throw error;
    }
}

start();
