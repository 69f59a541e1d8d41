// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's start. The first sheet is drawn from the layout tables
// as soon as the page's modules are in, while the drill's core (its
// WebAssembly) is still being compiled; it takes input once the core is
// ready. Until the sheet shows, the page shows 読み込み中…. Nothing is
// stored on the device but the offline worker's copy of these files, and
// nothing is sent anywhere.

// Everything is asked for at once; nothing waits for another. The core's
// WebAssembly is asked for here, once, and handed to the core's module, so
// that no engine fetches it again (WebKit does not match a preload to the
// module's own fetch, and asks again after a failed streaming compile).
const coreBytes = fetch(new URL('core/bunsho-core.wasm', import.meta.url), {
    credentials: 'same-origin',
});
// A failed fetch is told where the core is instantiated, not twice.
coreBytes.catch(() => {});

// The core's module compiled and instantiated from that one response's
// bytes (a streaming compile that an engine refuses would leave no
// response to fall back on).
async function instantiateCore(imports) {
    const response = await coreBytes;
    if (!response.ok) {
        throw new Error(`core/bunsho-core.wasm: ${response.status}`);
    }
    const bytes = await response.arrayBuffer();
    return WebAssembly.instantiate(bytes, imports);
}

const coreReady = import('./core/bunsho-core.mjs').then(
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
const drillReady = import('./ui/drill.js');
const tablesReady = import('./core/layouts.js');

const app = document.getElementById('app');
const loading = document.getElementById('loading');

// The worker keeps a copy of every file of the edition, so that the drill
// starts without a network from the second visit on. A page opened from a
// file or over plain HTTP to another host has no worker, and runs all the
// same.
function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
        return;
    }
    // The worker's own file is always asked of the server (never of the
    // HTTP cache), so that a new edition is found on the next start.
    navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' }).catch(() => {
        // Without the worker the drill still runs while online.
    });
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

function showFailure(text) {
    const failure = document.createElement('p');
    failure.className = 'failure';
    failure.setAttribute('role', 'alert');
    failure.textContent = text;
    loading.hidden = true;
    app.replaceChildren(failure);
    app.classList.remove('stage');
    app.setAttribute('aria-busy', 'false');
}

async function start() {
    try {
        const [drillModule, { default: tables }] = await Promise.all([drillReady, tablesReady]);
        // The drill's windows, one at a time, on the whole page.
        loading.hidden = true;
        app.classList.add('stage');
        const drill = new drillModule.Drill(tables, app);
        drill.start();
        drill.attach(await coreReady);
        app.setAttribute('aria-busy', 'false');
        // The rest of the page's modules, and the worker that copies every
        // file of the edition: once the first sheet is up, so that a first
        // visit's own loading does not wait for them.
        requestAnimationFrame(() =>
            requestAnimationFrame(() =>
                setTimeout(() => {
                    drillModule.loadTheRest().catch(() => {});
                    registerWorker();
                }, 0),
            ),
        );
    } catch (error) {
        showFailure(
            (await compilesWebAssembly())
                ? '読み込めませんでした。ページを開きなおしてください。'
                : tooOld,
        );
        throw error;
    }
}

start();
