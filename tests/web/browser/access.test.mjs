// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill for a pupil's eyes, in Chromium: the focus ring that Tab moves
// from control to control, read from the page's computed style, is at
// least 2 px wide (and 2 px of the screen on a screen that scales the
// window down), and stands out at 3:1 or more against every face of the
// layout's buttons, keys and boxes and against the window's colours. A
// prompt's lines, as Chromium sets them (each character's box), never
// begin with a small kana or "ー", never part a unit's letters (ｃｍ, ｋｇ,
// ｃ㎡) or a number from its unit, and end between BudouX's phrases (its
// Japanese model, run here on the caption) wherever the phrase fits on a
// line: on every sheet's every prompt, and on a worksheet's paper.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadDefaultJapaneseParser } from 'budoux';
import {
    contentsWindow,
    centre,
    openDrill,
    openSet,
    pupil,
    role,
    showContents,
    useDrill,
} from './drill.mjs';
import { listedSets } from './harness.mjs';

const drill = useDrill({ core: true });
const click = pupil.click;

// A CSS colour ("rgb(1, 2, 3)", "#rrggbb") as [r, g, b], 0 to 255.
function channels(colour) {
    const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
    if (hex) {
        return hex.slice(1).map((part) => Number.parseInt(part, 16));
    }
    const rgb = /^rgba?\((\d+(?:\.\d+)?), (\d+(?:\.\d+)?), (\d+(?:\.\d+)?)(?:, ([\d.]+))?\)$/.exec(
        colour,
    );
    assert.ok(rgb, `a colour: ${colour}`);
    assert.ok(rgb[4] === undefined || Number(rgb[4]) === 1, `an opaque colour: ${colour}`);
    return rgb.slice(1, 4).map(Number);
}

// WCAG's relative luminance and contrast ratio.
function luminance(colour) {
    const [r, g, b] = channels(colour).map((value) => {
        const c = value / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(one, other) {
    const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
    return (light + 0.05) / (dark + 0.05);
}

// The ring round the focused control, as its computed style draws it: the
// outline (width, colour) and the shadow's band outside it, and the
// panel's scale.
function focusRing(page) {
    return page.evaluate(() => {
        const focused = document.activeElement;
        const panel = focused?.closest('.window');
        // Past the last control the focus leaves the page.
        if (!panel) {
            return { role: null };
        }
        const style = getComputedStyle(focused);
        // "rgb(255, 255, 255) 0px 0px 0px 4px": a colour, then its lengths.
        const shadow = /^(rgba?\([^)]*\)) 0px 0px 0px ([\d.]+)px$/.exec(style.boxShadow);
        return {
            id: focused.id,
            role: focused.dataset.role,
            outlineStyle: style.outlineStyle,
            outlineWidth: Number.parseFloat(style.outlineWidth),
            outlineOffset: Number.parseFloat(style.outlineOffset),
            outlineColour: style.outlineColor,
            shadowColour: shadow?.[1] ?? null,
            shadowSpread: shadow ? Number(shadow[2]) : 0,
            scale: Number(panel.dataset.scale),
        };
    });
}

// Every colour a ring can lie on or beside on a sheet: the faces of its
// buttons, keys and boxes (the layout's, or the page's own where the
// layout gives none), the window's colour and the frames'.
async function faces(page, layout) {
    const colours = new Set([layout.background]);
    for (const control of layout.controls) {
        if (control.background) {
            colours.add(control.background);
        } else if (control.kind === 'Button' || control.kind === 'TextBox') {
            colours.add(
                await page.$eval(`#${control.objectName}`, (element) =>
                    element.classList.contains('button')
                        ? getComputedStyle(element).getPropertyValue('--face').trim()
                        : getComputedStyle(element).backgroundColor,
                ),
            );
        }
    }
    return [...colours].filter(Boolean);
}

// The ring's bands, inside out, each with its colour and its width on the
// screen; at least one band 2 px of the screen wide or more stands out at
// 3:1 against each colour.
function checkRing(ring, colours) {
    assert.equal(ring.outlineStyle, 'solid', ring.id);
    assert.equal(ring.outlineOffset, 0, ring.id);
    assert.ok(ring.outlineWidth >= 2, `${ring.id}: an outline of ${ring.outlineWidth} px`);
    assert.ok(ring.shadowColour, `${ring.id}: a band outside the outline`);
    const bands = [
        { colour: ring.outlineColour, width: ring.outlineWidth * ring.scale },
        { colour: ring.shadowColour, width: (ring.shadowSpread - ring.outlineWidth) * ring.scale },
    ];
    for (const band of bands) {
        assert.ok(band.width >= 2 - 1e-9, `${ring.id}: a band ${band.width} px of the screen`);
    }
    for (const colour of colours) {
        const best = Math.max(...bands.map((band) => contrast(band.colour, colour)));
        assert.ok(best >= 3, `${ring.id}: the ring against ${colour} only ${best.toFixed(2)}:1`);
    }
}

// The screens: the window at scale 1, an iPad upright, and one so small
// that the window is drawn at about half its size.
const screens = [
    { name: 'at scale 1', size: (layout) => [layout.width / 15, layout.height / 15] },
    { name: 'on an iPad upright', size: () => [768, 1024] },
    { name: 'on a small screen', size: (layout) => [layout.width / 30, layout.height / 30] },
];

for (const set of await listedSets()) {
    for (const screen of screens) {
        test(`文章問題${set} ${screen.name}: Tab's focus ring stands out on every control`, async () => {
            const layout = drill.core.sheetLayout(set);
            const { page } = await drill.browser.newPage();
            try {
                const [width, height] = screen.size(layout);
                await page.setViewport({
                    width: Math.round(width),
                    height: Math.round(height),
                    hasTouch: true,
                });
                await openDrill(page, drill.server.url);
                await openSet(page, set, click);
                await click(page, role('PoseButton'));
                const colours = await faces(page, layout);
                // Buttons, keys and boxes, メモ among them: the controls
                // that take the focus, all of them once round.
                const taking = layout.controls.filter(
                    (c) => (c.kind === 'Button' || c.kind === 'TextBox') && c.tab > 0,
                );
                const seen = new Set();
                await click(page, role('Expression'));
                for (let step = 0; step <= taking.length; ++step) {
                    if (step > 0) {
                        await pupil.press(page, 'Tab');
                    }
                    const ring = await focusRing(page);
                    if (!ring.role) {
                        continue;
                    }
                    seen.add(ring.role);
                    checkRing(ring, colours);
                }
                for (const wanted of ['Expression', 'Answer', 'Scratch', 'Key', 'PoseButton']) {
                    assert.ok(seen.has(wanted), `the focus never reached ${wanted}`);
                }
                if (screen.name === 'on a small screen') {
                    const { scale } = await focusRing(page);
                    assert.ok(scale < 0.6, `scale ${scale}`);
                }
            } finally {
                await page.close();
            }
        });
    }
}

// Each character of a text element with the line it stands on (0, 1, …,
// from the characters' boxes), its width on screen and the phrase
// (.phrase) it belongs to; and the width of the element's lines.
function linesOf(page, selector, index = 0) {
    return page.$$eval(
        selector,
        (found, k) => {
            const text = found[k];
            const lineWidth = text.parentElement.getBoundingClientRect().width;
            const characters = [];
            const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
            const phrases = [...text.querySelectorAll('.phrase')];
            let line = 0;
            let lineTop = null;
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const phrase = phrases.indexOf(node.parentElement.closest('.phrase'));
                for (let at = 0; at < node.data.length; ++at) {
                    const range = document.createRange();
                    range.setStart(node, at);
                    range.setEnd(node, at + 1);
                    const box = [...range.getClientRects()].find((rect) => rect.height > 0);
                    if (box) {
                        if (lineTop === null) {
                            lineTop = box.top;
                        } else if (box.top > lineTop + box.height / 2) {
                            ++line;
                            lineTop = box.top;
                        }
                    }
                    characters.push({
                        character: node.data[at],
                        line,
                        width: box?.width ?? 0,
                        phrase,
                    });
                }
            }
            return { characters, lineWidth };
        },
        index,
    );
}

const startsNoLine = /[ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー]/u;
const fullWidthLetter = /[Ａ-Ｚａ-ｚ]/u;
const unitSign = /[\u3371-\u33df]/u;
const space = /\s/u;

// Where each line after the first begins (an index into the text).
function lineStarts(characters) {
    const starts = [];
    for (let at = 1; at < characters.length; ++at) {
        if (characters[at].line > characters[at - 1].line) {
            starts.push(at);
        }
    }
    return starts;
}

// What every prompt's lines keep, on screen and on paper: no line begins
// with a small kana or "ー"; a unit's letters, a unit sign and a number
// with what follows it stay on one line.
function checkLineRules(text, starts, what) {
    for (const at of starts) {
        const [before, after] = [text[at - 1], text[at]];
        const where = `${what}: ${text.slice(0, at)}|${text.slice(at)}`;
        assert.ok(!startsNoLine.test(after), `a line begins with ${after}: ${where}`);
        assert.ok(!(fullWidthLetter.test(before) && fullWidthLetter.test(after)), where);
        assert.ok(!unitSign.test(after), where);
        assert.ok(!/[0-9０-９.]/u.test(before) || space.test(after), where);
    }
}

const parser = loadDefaultJapaneseParser();

// BudouX's phrase ends of a text, and the phrase each character lies in.
function budouxPhrases(text) {
    const phrases = parser.parse(text);
    const ends = new Set();
    const of = [];
    let end = 0;
    for (const [k, phrase] of phrases.entries()) {
        end += phrase.length;
        ends.add(end);
        of.push(...Array.from(phrase, () => k));
    }
    return { ends, of, count: phrases.length };
}

for (const set of await listedSets()) {
    test(`文章問題${set}: every prompt's lines end between phrases, never before a small kana`, async () => {
        const layout = drill.core.sheetLayout(set);
        const prompts = layout.controls.filter((c) => /^Prompt\d+$/.test(c.role));
        assert.equal(prompts.length, 10);
        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await openSet(page, set, click);
            // 出題 until every prompt has been shown once.
            const seen = new Set();
            let lines = 0;
            for (let pose = 0; pose < 400 && seen.size < prompts.length; ++pose) {
                await click(page, role('PoseButton'));
                const shown = await page.$$eval(
                    prompts.map((c) => `#${c.objectName}`).join(','),
                    (found) =>
                        found.filter((element) => !element.hidden).map((element) => element.id),
                );
                assert.equal(shown.length, 1, `prompts shown: ${shown}`);
                const control = prompts.find((c) => c.objectName === shown[0]);
                if (seen.has(control.role)) {
                    continue;
                }
                seen.add(control.role);
                const { characters, lineWidth } = await linesOf(
                    page,
                    `#${control.objectName} .label-text`,
                );
                const text = characters.map((c) => c.character).join('');
                assert.equal(text, control.caption);
                const starts = lineStarts(characters);
                lines += starts.length + 1;
                checkLineRules(text, starts, control.role);
                const budoux = budouxPhrases(text);
                for (const at of starts) {
                    if (budoux.ends.has(at) || space.test(text[at - 1]) || space.test(text[at])) {
                        continue;
                    }
                    // A break inside a phrase only where the phrase is wider
                    // than a line.
                    const phrase = budoux.of[at];
                    const width = characters
                        .filter((_, k) => budoux.of[k] === phrase)
                        .reduce((sum, c) => sum + c.width, 0);
                    assert.ok(
                        width > lineWidth - 1,
                        `${control.role} breaks inside a phrase: ${text.slice(0, at)}|${text.slice(at)}`,
                    );
                }
            }
            assert.equal(seen.size, prompts.length, `prompts shown: ${[...seen]}`);
            // The prompts take more than a line each, as their places do.
            assert.ok(lines > prompts.length, `${lines} lines`);
        } finally {
            await page.close();
        }
    });
}

test("a worksheet's prompts on paper keep the same rules, in the phrases of their captions", async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, click);
        const { x, y } = await centre(page, contentsWindow);
        await page.mouse.click(x, y + 5, { button: 'right' });
        await click(page, '.context-menu-item');
        await page.waitForSelector('#WorksheetDialog', { visible: true });
        // Every set, forty problems: each kind of problem of every set.
        for (const box of await page.$$('#WorksheetDialog fieldset input[type="checkbox"]')) {
            if (!(await box.evaluate((element) => element.checked))) {
                await box.click();
            }
        }
        await click(page, '#problems');
        await pupil.chord(page, 'Control', 'KeyA');
        await page.keyboard.type('40');
        await click(page, '#print');
        await page.waitForSelector('#paper .paper-page');
        await page.emulateMediaType('print');
        await page.evaluate(() => document.fonts.ready);
        const count = await page.$$eval('#paper .paper-text.phrased', (found) => found.length);
        assert.equal(count, 40);
        let broken = 0;
        for (let k = 0; k < count; ++k) {
            const { characters, lineWidth } = await linesOf(page, '#paper .paper-text.phrased', k);
            const text = characters.map((c) => c.character).join('');
            const starts = lineStarts(characters);
            broken += starts.length;
            checkLineRules(text, starts, `paper ${k + 1}`);
            for (const at of starts) {
                if (
                    characters[at].phrase !== characters[at - 1].phrase ||
                    space.test(text[at - 1]) ||
                    space.test(text[at])
                ) {
                    continue;
                }
                const width = characters
                    .filter((c) => c.phrase === characters[at].phrase)
                    .reduce((sum, c) => sum + c.width, 0);
                assert.ok(
                    width > lineWidth - 1,
                    `paper ${k + 1}: ${text.slice(0, at)}|${text.slice(at)}`,
                );
            }
        }
        assert.ok(broken > 0, 'no prompt on paper takes two lines');
    } finally {
        await page.emulateMediaType(null);
        await page.close();
    }
});
