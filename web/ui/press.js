// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Buttons by mouse, touch and pen alike. A tap acts at once (the page
// allows no double-tap zoom, so the browser waits for none); a long press
// opens no callout or menu on a button.

function noMenu(element) {
    element.addEventListener('contextmenu', (event) => event.preventDefault());
}

// act() on a click, a tap, or Enter or Space while the button has the
// focus. With keepFocus, pressing it by pointer leaves the focus where it
// was (a keypad key writes into the box that has it).
export function pressable(element, act, { keepFocus = false } = {}) {
    noMenu(element);
    if (keepFocus) {
        element.addEventListener('pointerdown', (event) => {
            if (event.pointerType !== 'mouse' || event.button === 0) {
                event.preventDefault();
            }
        });
        element.addEventListener('mousedown', (event) => event.preventDefault());
    }
    element.addEventListener('click', (event) => {
        if (element.disabled) {
            return;
        }
        event.preventDefault();
        act();
    });
}

// show() while a pointer (any mouse button) is held down on the button,
// hide() when it is lifted, cancelled or leaves the button. Keys show
// nothing. When signal aborts, the button lets go of the window (its sheet
// has closed).
export function holdToShow(element, { show, hide, signal }) {
    noMenu(element);
    let held = null;
    const release = (event) => {
        if (held !== null && event.pointerId === held) {
            held = null;
            hide();
        }
    };
    element.addEventListener('pointerdown', (event) => {
        if (element.disabled || held !== null) {
            return;
        }
        // A touch or a pen is captured by the button it went down on; let it
        // go, so that sliding off the button ends the showing as a mouse
        // does.
        if (element.hasPointerCapture(event.pointerId)) {
            element.releasePointerCapture(event.pointerId);
        }
        held = event.pointerId;
        show();
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        element.addEventListener(type, release);
    }
    // Focus lost while held (another window, a system dialog): no pointer
    // event may follow.
    window.addEventListener(
        'blur',
        () => {
            if (held !== null) {
                held = null;
                hide();
            }
        },
        { signal },
    );
}
