// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window of the drill drawn from its layout table: one panel of the
// window's client size, every control placed in it as the table places it.
// Sizes are in twips, 1/1440 inch; at the web's 96 CSS pixels an inch a
// twip is 1/15 pixel, and a point 4/3 pixel. The panel is then scaled as a
// whole (fit.js), so text and geometry scale together.

import { phrases as promptPhrases } from '../core/layouts.js';

export const TwipsPerPixel = 15;

export function pixels(twips) {
    return twips / TwipsPerPixel;
}

function points(size) {
    return (size * 4) / 3;
}

export function place(element, control) {
    element.style.left = `${pixels(control.left)}px`;
    element.style.top = `${pixels(control.top)}px`;
    element.style.width = `${pixels(control.width)}px`;
    element.style.height = `${pixels(control.height)}px`;
}

export function face(element, control) {
    element.style.fontSize = `${points(control.points)}px`;
    element.style.fontWeight = control.bold ? '700' : '400';
    if (control.foreground) {
        element.style.color = control.foreground;
    }
}

function describe(element, control) {
    if (control.accessibleName) {
        element.setAttribute('aria-label', control.accessibleName);
    }
    if (control.accessibleDescription) {
        element.setAttribute('aria-description', control.accessibleDescription);
    }
    // The letter that presses the button, with the browser's modifier
    // (Alt, on Chromebooks, Linux and Windows).
    if (control.accessKey) {
        element.accessKey = control.accessKey.toLowerCase();
    }
}

// A prompt's text in its phrases (core/layouts.js), each kept whole on a
// line, with a line's possible end between them; the text's own line
// rules strict (no line begins with a small kana or "ー").
function writePhrases(text, phrases) {
    text.classList.add('phrased');
    for (const [at, phrase] of phrases.entries()) {
        if (at > 0) {
            text.append(document.createElement('wbr'));
        }
        const whole = document.createElement('span');
        whole.className = 'phrase';
        whole.textContent = phrase;
        text.append(whole);
    }
}

function makeLabel(control) {
    const label = document.createElement('div');
    label.className = 'label';
    const text = document.createElement('span');
    text.className = 'label-text';
    const phrases = control.captionRuns.length > 0 ? promptPhrases[control.caption] : undefined;
    if (phrases?.join('') === control.caption) {
        writePhrases(text, phrases);
    } else {
        text.textContent = control.caption;
    }
    // The browser's own record of when the text first painted.
    text.setAttribute('elementtiming', control.objectName);
    label.append(text);
    // A mark is told by its spoken name (the core's), not by its sign:
    // the sign is drawn, the name read.
    if (control.spoken.length > 0) {
        text.setAttribute('aria-hidden', 'true');
        const spoken = document.createElement('span');
        spoken.className = 'spoken';
        label.append(spoken);
        writeSpoken(label, control, control.caption);
    }
    // A label that holds the sheet's state for the program is drawn in the
    // window's colour and never read.
    if (control.hiddenState) {
        label.setAttribute('aria-hidden', 'true');
        label.classList.add('hidden-state');
    }
    label.classList.toggle('centred', control.centred);
    label.classList.toggle('auto-size', control.autoSize);
    label.classList.toggle('grow-down', control.growDown);
    label.classList.toggle('word-wrap', control.wordWrap);
    label.classList.toggle('single-border', control.singleBorder);
    if (control.background) {
        label.style.backgroundColor = control.background;
    }
    return label;
}

function makeTextBox(control) {
    const box = document.createElement('input');
    box.type = 'text';
    box.className = 'text-box';
    box.value = control.caption;
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('autocorrect', 'off');
    // As long as the core lets a box be, whatever arrives.
    if (control.maxLength > 0) {
        box.maxLength = control.maxLength;
    }
    // The pupil's boxes are written with the window's keypad: a tablet's
    // own keyboard would rise over it. A hardware keyboard and its input
    // method still type into them.
    if (control.inputBox) {
        box.inputMode = 'none';
    }
    box.classList.toggle('centred', control.centred);
    box.classList.toggle('borderless', control.borderless);
    if (control.background) {
        box.style.backgroundColor = control.background;
    }
    return box;
}

function makeButton(control) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.textContent = control.caption;
    // The browser's own record of when the caption first painted.
    button.setAttribute('elementtiming', control.objectName);
    if (control.background) {
        button.style.setProperty('--face', control.background);
    }
    return button;
}

// A titled frame: its line and title drawn by a child of their own, so
// that what the frame holds is placed from the frame's outer corner, as
// the desktop places it.
function makeFrame(control) {
    const frame = document.createElement('div');
    frame.className = 'frame';
    frame.setAttribute('role', 'group');
    const line = document.createElement('div');
    line.className = 'frame-line';
    const title = document.createElement('span');
    title.className = 'frame-title';
    title.textContent = control.caption;
    title.setAttribute('elementtiming', control.objectName);
    frame.append(line, title);
    frame.setAttribute('aria-label', control.caption);
    if (control.background) {
        frame.style.backgroundColor = control.background;
    }
    return frame;
}

// Writes a control's text where it differs from what the control shows:
// a label's and a frame's caption, a button's, a text box's value.
export function writeText(element, kind, text) {
    if (kind === 'TextBox') {
        if (element.value !== text) {
            element.value = text;
        }
        return;
    }
    const target =
        element.querySelector(kind === 'Frame' ? '.frame-title' : '.label-text') ?? element;
    if (target.textContent !== text) {
        target.textContent = text;
    }
}

// The spoken name of what a mark shows, as the core names it; a text the
// core gives no name is read as it is.
export function writeSpoken(element, control, text) {
    const spoken = element.querySelector('.spoken');
    if (!spoken) {
        return;
    }
    const name = control.spoken.find((each) => each.shown === text)?.spoken ?? text;
    if (spoken.textContent !== name) {
        spoken.textContent = name;
    }
}

// Lengths in twips that two controls may overlap by and still be read as
// two rows or two columns: the tables' keys overlap their neighbours by a
// pixel's 15 twips.
const OverlapAllowance = 30;

// Items in groups along one axis: a new group wherever an item begins past
// the end of every item before it.
function groupsAlong(items, start, size) {
    const sorted = [...items].sort((a, b) => start(a) - start(b) || a.order - b.order);
    const groups = [];
    let reach = Number.NEGATIVE_INFINITY;
    for (const item of sorted) {
        if (groups.length === 0 || start(item) >= reach - OverlapAllowance) {
            groups.push([item]);
        } else {
            groups.at(-1).push(item);
        }
        reach = Math.max(reach, start(item) + size(item));
    }
    return groups;
}

const columnsOf = (items) =>
    groupsAlong(
        items,
        (c) => c.left,
        (c) => c.width,
    );
const rowsOf = (items) =>
    groupsAlong(
        items,
        (c) => c.top,
        (c) => c.height,
    );

// The order a reader takes the controls of one parent in, by the places
// their rows give them: cut into the columns that no control straddles
// (on a sheet, its work beside its keypad) or into rows, each part read in
// turn and cut again the other way; what no cut divides (the prompts, one
// over the other) is read from the top, then from the left.
function readingOrder(items, columnsFirst) {
    if (items.length <= 1) {
        return items;
    }
    const [first, second] = columnsFirst ? [columnsOf, rowsOf] : [rowsOf, columnsOf];
    for (const [cut, next] of [
        [first, !columnsFirst],
        [second, columnsFirst],
    ]) {
        const parts = cut(items);
        if (parts.length > 1) {
            return parts.flatMap((part) => readingOrder(part, next));
        }
    }
    return [...items].sort((a, b) => a.top - b.top || a.left - b.left || a.order - b.order);
}

// A window's controls in the order they are read: a window by its columns
// first, a frame's keys by their rows; the controls never read (the hidden
// state labels, the fields never shown) last.
function inReadingOrder(controls) {
    const read = (c) => !c.hiddenState && c.visibleWhen !== 'never';
    const byParent = (parent) => controls.filter((c) => read(c) && c.parent === parent);
    const ordered = readingOrder(byParent(''), true).flatMap((c) =>
        c.kind === 'Frame' ? [c, ...readingOrder(byParent(c.objectName), false)] : [c],
    );
    return [...ordered, ...controls.filter((c) => !read(c))];
}

const makers = {
    Label: makeLabel,
    TextBox: makeTextBox,
    Button: makeButton,
    Frame: makeFrame,
};

// The window's panel and its controls, by objectName and by role (a role
// that several controls play, as the keys do, lists them all).
export function buildPanel(layout) {
    const panel = document.createElement('div');
    panel.className = 'window';
    panel.id = layout.objectName;
    panel.dataset.objectName = layout.objectName;
    panel.setAttribute('role', 'region');
    panel.setAttribute('aria-label', layout.caption);
    panel.style.width = `${pixels(layout.width)}px`;
    panel.style.height = `${pixels(layout.height)}px`;
    if (layout.background) {
        panel.style.backgroundColor = layout.background;
    }
    panel.style.fontSize = `${points(layout.font.points)}px`;
    // The focus ring's width (ui.css): 2 px of the panel, and as many more
    // as keep it 2 px of the screen where fit.js scales the panel down; in
    // whole pixels, since the browser draws an outline's width rounded down.
    new MutationObserver(() => {
        const scale = Number(panel.dataset.scale) || 1;
        panel.style.setProperty('--focus-ring', `${Math.max(2, Math.ceil(2 / scale))}px`);
    }).observe(panel, { attributes: true, attributeFilter: ['data-scale'] });

    const byName = new Map();
    const byRole = new Map();
    // The document's order is the order the controls are read in (the
    // prompt, the values, the boxes, ... the keypad); the tab order is the
    // desktop's, by tabIndex, and what lies on top the desktop's stacking,
    // by z-index.
    const inOrder = inReadingOrder(layout.controls);
    for (const control of inOrder) {
        const element = makers[control.kind](control);
        element.id = control.objectName;
        element.dataset.objectName = control.objectName;
        element.dataset.role = control.role;
        // What the control stands for beyond its role: a set's line on 目次,
        // what a key does and writes.
        if (control.set) {
            element.dataset.set = String(control.set);
        }
        if (control.keyAction) {
            element.dataset.keyAction = control.keyAction;
            element.dataset.keyText = control.keyText;
        }
        element.classList.add('control');
        element.style.zIndex = String(control.layer * 10000 + control.order + 1);
        place(element, control);
        face(element, control);
        describe(element, control);
        // The desktop's tab order, keys included, is the tables' tab places.
        if (control.kind === 'Button' || control.kind === 'TextBox') {
            element.tabIndex = control.tab > 0 ? control.tab : -1;
        }
        byName.set(control.objectName, { element, control });
        const players = byRole.get(control.role) ?? [];
        players.push({ element, control });
        byRole.set(control.role, players);
    }
    for (const control of inOrder) {
        const { element } = byName.get(control.objectName);
        const parent = control.parent ? byName.get(control.parent)?.element : panel;
        (parent ?? panel).append(element);
    }
    return {
        panel,
        byName,
        byRole,
        // The one element of a role.
        element(role) {
            return byRole.get(role)?.[0]?.element ?? null;
        },
    };
}
