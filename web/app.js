// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's start: the offline worker, then the drill's core
// (WebAssembly), then the page proper. Until the core is ready the page
// shows 読み込み中…; nothing is stored on the device but the worker's copy
// of these files, and nothing is sent anywhere.

import { Drill } from './ui/drill.js';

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
    navigator.serviceWorker
        .register('sw.js', { scope: './', updateViaCache: 'none' })
        .catch(() => {
            // Without the worker the drill still runs while online.
        });
}

function showFailure(text) {
    const failure = document.createElement('p');
    failure.className = 'failure';
    failure.setAttribute('role', 'alert');
    failure.textContent = text;
    loading.hidden = true;
    app.append(failure);
    app.setAttribute('aria-busy', 'false');
}

// The drill's windows, one at a time, on the whole page.
function showDrill(core) {
    loading.hidden = true;
    app.classList.add('stage');
    app.setAttribute('aria-busy', 'false');
    new Drill(core, app).start();
}

async function start() {
    try {
        const module = await import('./core/bunsho-core.mjs');
        const createCore = module.createCore ?? module.default;
        showDrill(await createCore());
        // The worker copies every file of the edition: once the first sheet
        // is up, so that a first visit's own loading does not wait for it.
        requestAnimationFrame(() => setTimeout(registerWorker, 0));
    } catch (error) {
        showFailure('読み込めませんでした。ページを開きなおしてください。');
        throw error;
    }
}

start();
