// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window of the drill drawn from its layout table: one panel of the
// window's client size, every control placed in it as the table places it.
// Sizes are in twips, 1/1440 inch; at the web's 96 CSS pixels an inch a
// twip is 1/15 pixel, and a point 4/3 pixel. The panel is then scaled as a
// whole (fit.js), so text and geometry scale together.

export const TwipsPerPixel = 15;

export function pixels(twips) {
    return twips / TwipsPerPixel;
}

function points(size) {
    return (size * 4) / 3;
}

function place(element, control) {
    element.style.left = `${pixels(control.left)}px`;
    element.style.top = `${pixels(control.top)}px`;
    element.style.width = `${pixels(control.width)}px`;
    element.style.height = `${pixels(control.height)}px`;
}

function face(element, control) {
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
}

function makeLabel(control) {
    const label = document.createElement('div');
    label.className = 'label';
    const text = document.createElement('span');
    text.className = 'label-text';
    text.textContent = control.caption;
    // The browser's own record of when the text first painted.
    text.setAttribute('elementtiming', control.objectName);
    label.append(text);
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

    const byName = new Map();
    const byRole = new Map();
    // The document's order follows the tab order (for reading), then the
    // controls outside it; what lies on top is the desktop's stacking, kept
    // by z-index.
    const inTabOrder = [...layout.controls].sort((a, b) => {
        const ta = a.tab > 0 ? a.tab : Number.MAX_SAFE_INTEGER;
        const tb = b.tab > 0 ? b.tab : Number.MAX_SAFE_INTEGER;
        return ta - tb || a.order - b.order;
    });
    for (const control of inTabOrder) {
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
    for (const control of inTabOrder) {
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
