// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill for a pupil's eyes, in Chromium: the focus ring that Tab moves
// from control to control, read from the page's computed style, is at
// least 2 px wide (and 2 px of the screen on a screen that scales the
// window down), and stands out at 3:1 or more against every face of the
// layout's buttons, keys and boxes and against the window's colours.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openDrill, openSet, pupil, role, useDrill } from './drill.mjs';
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
