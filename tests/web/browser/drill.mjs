// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of the drill's windows share: the way in, a control's
// centre and text, and texts written with the keypad's keys.

import { waitForDrill } from './harness.mjs';

export { waitForDrill };

const role = (name) => `[data-role="${name}"]`;

// The centre of the element that selector finds, in CSS pixels.
export async function centre(page, selector) {
    const element = await page.waitForSelector(selector, { visible: true });
    const box = await element.boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export async function openDrill(page, address) {
    await page.goto(address);
    await waitForDrill(page);
}

// A control's text: a box's value, a label's or a button's caption.
export function read(page, roleName) {
    return page.$eval(role(roleName), (element) =>
        element.tagName === 'INPUT' ? element.value : element.textContent);
}

// Sheet n, from the one shown: through 目次 unless it is shown already.
export async function openSet(page, set, press) {
    if ((await page.title()) === `文章問題${set}`) {
        return;
    }
    if ((await page.title()) !== '目次') {
        await press(page, role('QuitButton'));
        await page.waitForSelector('#Form20', { visible: true });
    }
    const buttons = await page.$$(role('SetButton'));
    for (const button of buttons) {
        if ((await button.evaluate((element) => element.textContent)) === String(set)) {
            await press(page, `#${await button.evaluate((element) => element.id)}`);
            break;
        }
    }
    await page.waitForFunction((title) => document.title === title, {}, `文章問題${set}`);
}

// text written with the keypad's keys, the longest key first where keys
// share a start ("ｃｍ" before "ｃ"); or one key by its caption.
export async function keypad(page, text, press, caption) {
    const keys = await page.$$eval(role('Key'), (elements) =>
        elements.map((element) => ({ id: element.id, caption: element.textContent })));
    if (caption !== undefined) {
        const key = keys.find((candidate) => candidate.caption === caption);
        if (!key) {
            throw new Error(`no key ${caption}`);
        }
        await press(page, `#${key.id}`);
        return;
    }
    const byLength = [...keys].sort((a, b) => b.caption.length - a.caption.length);
    for (let at = 0; at < text.length;) {
        const key = byLength.find((candidate) => text.startsWith(candidate.caption, at));
        if (!key) {
            throw new Error(`no key writes ${text.slice(at)}`);
        }
        await press(page, `#${key.id}`);
        at += key.caption.length;
    }
}
