// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's second arrangement, for a narrow screen held upright (a
// phone): the same controls, each placed and sized as the core's narrow
// table has it (core/layouts.js, narrow), the keypad under the boxes and
// the buttons in a row. Nothing else of a control changes: its element,
// its text, its focus and what the core's view last gave it stay, so the
// phone may be turned at any time. fit.js chooses the arrangement and
// scales it to the screen's width.

import { face, pixels, place } from './panel.js';

// A narrow screen held upright: at most 500 CSS pixels wide, taller than wide.
export const narrowScreen = '(max-width: 500px) and (orientation: portrait)';

const looks = {
    centred: 'centred',
    autoSize: 'auto-size',
    growDown: 'grow-down',
    wordWrap: 'word-wrap',
};

// What sets a window's panel in one of its arrangements: arrange(true) in
// the narrow table's, arrange(false) in the wide one's (the window's own
// layout table).
export function arrangements(built, wide, narrow) {
    return (toNarrow) => {
        const table = toNarrow ? narrow : wide;
        const { panel } = built;
        panel.style.width = `${pixels(table.width)}px`;
        panel.style.height = `${pixels(table.height)}px`;
        panel.style.fontSize = `${(table.font.points * 4) / 3}px`;
        for (const control of table.controls) {
            const element = built.byName.get(control.objectName)?.element;
            if (!element) {
                continue;
            }
            place(element, control);
            face(element, control);
            if (element.classList.contains('label')) {
                for (const [look, name] of Object.entries(looks)) {
                    element.classList.toggle(name, control[look]);
                }
            }
        }
        panel.dataset.arrangement = toNarrow ? 'narrow' : 'wide';
    };
}
