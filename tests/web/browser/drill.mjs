// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of the drill's windows share: the server and the browser
// of a test file, the way in, a control found by its role and read, the
// windows found by what they are, and texts written with the keypad's keys.

import { after, before } from 'node:test';
import {
    centre,
    copyEdition,
    loadCore,
    pupil,
    startBrowser,
    startServer,
    waitForDrill,
} from './harness.mjs';

export { centre, pupil, waitForDrill };

// A control by its role (SheetRole's name, or 目次's own).
export const role = (name) => `[data-role="${name}"]`;

// The window shown: 目次, or the sheet of a set.
export const contentsWindow = '.window[data-window="contents"]';
export const sheetWindow = (set) => `.window[data-window="sheet"][data-set="${set}"]`;

// The edition served and a browser for every test of the file, and, with
// core, the edition's core under Node (the layout tables as the page gets
// them); their parts are there once the file's tests begin. With edition,
// a copy of the edition is served instead, changed first by edition(its
// folder) and removed after the file's tests; with browser false, no
// browser is started.
export function useDrill({ core = false, edition, browser: options } = {}) {
    const drill = {};
    before(async () => {
        if (core) {
            drill.core = await loadCore();
        }
        if (edition) {
            drill.edition = copyEdition();
            await edition(drill.edition.dir);
        }
        drill.server = await startServer(drill.edition?.dir);
        if (options !== false) {
            drill.browser = await startBrowser(options);
        }
    });
    after(async () => {
        await drill.browser?.close();
        await drill.server?.stop();
        drill.edition?.cleanup();
    });
    return drill;
}

// text put on the clipboard as a pupil copies it from another page:
// selected in a text area of source, then Ctrl+C; page is brought back to
// the front.
export async function copyFromAnotherPage(source, page, text) {
    await source.bringToFront();
    await source.evaluate((copied) => {
        document.body.replaceChildren();
        const area = document.createElement('textarea');
        area.value = copied;
        document.body.append(area);
        area.focus();
        area.select();
    }, text);
    await pupil.chord(source, 'Control', 'KeyC');
    await page.bringToFront();
}

export async function openDrill(page, address) {
    await page.goto(address);
    await waitForDrill(page);
}

// A control's text as it is drawn: a box's value, a label's or a button's
// caption (a mark's sign, not its spoken name).
export function read(page, roleName) {
    return page.$eval(role(roleName), (element) =>
        element.tagName === 'INPUT'
            ? element.value
            : (element.querySelector('.label-text') ?? element).textContent,
    );
}

// The text each node of Chromium's accessibility tree (nodes, as
// Accessibility.getFullAXTree gives them) holds as it is read: its own name
// or its descendants' texts, without what aria-hidden takes out (a node
// left out of the tree for no more than being a plain span is still read
// through).
export function readTexts(nodes) {
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const hidden = (node) =>
        (node.ignoredReasons ?? []).some(
            (reason) => reason.name.startsWith('ariaHidden') && reason.value?.value !== false,
        );
    const textOf = (node) =>
        node.role?.value === 'StaticText'
            ? (node.name?.value ?? '')
            : (node.childIds ?? [])
                  .map((id) => byId.get(id))
                  .filter((child) => child && !hidden(child))
                  .map(textOf)
                  .join('');
    return textOf;
}

// What assistive technology reads of the sheet's polite live regions (its
// marks and its hint), in the tree's order.
export async function spokenLiveRegions(page) {
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const textOf = readTexts(nodes);
    return nodes
        .filter(
            (node) =>
                !node.ignored &&
                node.properties?.some(
                    (property) => property.name === 'live' && property.value.value === 'polite',
                ),
        )
        .map(textOf);
}

// 目次, from a sheet, by its "終了".
export async function showContents(page, press) {
    await press(page, role('QuitButton'));
    await page.waitForSelector(contentsWindow, { visible: true });
}

// Sheet n, from the window shown: through 目次 unless it is shown already.
export async function openSet(page, set, press) {
    if (await page.$(sheetWindow(set))) {
        return;
    }
    if (!(await page.$(contentsWindow))) {
        await showContents(page, press);
    }
    await press(page, `${role('SetButton')}[data-set="${set}"]`);
    await page.waitForSelector(sheetWindow(set), { visible: true });
}

// The key that empties the box the focus tracker names.
export async function clearKey(page, press) {
    await press(page, `${role('Key')}[data-key-action="Clear"]`);
}

// text written with the keypad's keys, the longest key first where keys
// share a start ("ｃｍ" before "ｃ"); the texts of the keys pressed.
export async function keypad(page, text, press) {
    const keys = await page.$$eval(`${role('Key')}[data-key-action="Insert"]`, (elements) =>
        elements.map((element) => ({ id: element.id, writes: element.dataset.keyText })),
    );
    const byLength = [...keys].sort((a, b) => b.writes.length - a.writes.length);
    const pressed = [];
    for (let at = 0; at < text.length; ) {
        const key = byLength.find((candidate) => text.startsWith(candidate.writes, at));
        if (!key) {
            throw new Error(`no key writes ${text.slice(at)}`);
        }
        await press(page, `#${key.id}`);
        pressed.push(key.writes);
        at += key.writes.length;
    }
    return pressed;
}
