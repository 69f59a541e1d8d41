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

// show() while the button is held, hide() when it is let go. It is held
// by a pointer (any mouse button, a finger, a pen) until the pointer is
// lifted, cancelled or leaves the button; by Space while the button has the
// focus, until Space is let go (its repeats change nothing); and by a click
// that no pointer and no key made (detail 0: a screen reader's or a
// switch's press) until the focus moves or the pupil uses another control,
// by any means. Enter shows nothing, and the clicks that a pointer's or
// Space's press ends with do nothing of their own. A disabled button is
// never held. When signal aborts, the button lets go of the window and the
// page (its sheet has closed).
export function holdToShow(element, { show, hide, signal }) {
    noMenu(element);
    // What holds the button: a pointer's id, SPACE, ASSISTIVE, or null.
    const SPACE = 'Space';
    const ASSISTIVE = 'assistive';
    let held = null;
    const hold = (by) => {
        held = by;
        show();
    };
    const letGo = () => {
        if (held !== null) {
            held = null;
            hide();
        }
    };
    // When Space was let go or Enter went down on the button, the keys a
    // browser makes a click of: a click that comes with them (within a
    // frame's time) is theirs, where the browser makes it despite the
    // default prevented.
    let keyClickAt = Number.NEGATIVE_INFINITY;
    const keyClick = (event) => event.timeStamp - keyClickAt < 20;
    element.addEventListener('pointerdown', (event) => {
        if (element.disabled || (held !== null && held !== ASSISTIVE)) {
            return;
        }
        // A touch or a pen is captured by the button it went down on; let it
        // go, so that sliding off the button ends the showing as a mouse
        // does.
        if (element.hasPointerCapture(event.pointerId)) {
            element.releasePointerCapture(event.pointerId);
        }
        hold(event.pointerId);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        element.addEventListener(type, (event) => {
            if (held !== null && event.pointerId === held) {
                letGo();
            }
        });
    }
    element.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
            // The browser's click for Enter is not made.
            event.preventDefault();
            keyClickAt = event.timeStamp;
        } else if (event.key === ' ') {
            // No scrolling, and no click of the browser's on the release.
            event.preventDefault();
            if (!event.repeat && !element.disabled && (held === null || held === ASSISTIVE)) {
                hold(SPACE);
            }
        }
    });
    element.addEventListener('keyup', (event) => {
        if (event.key === ' ') {
            event.preventDefault();
            keyClickAt = event.timeStamp;
            if (held === SPACE) {
                letGo();
            }
        }
    });
    element.addEventListener('click', (event) => {
        if (element.disabled || event.detail !== 0 || keyClick(event) || held !== null) {
            return;
        }
        event.preventDefault();
        hold(ASSISTIVE);
    });
    // The focus leaving the button lets go of Space (its release goes
    // elsewhere) and ends an assistive press.
    element.addEventListener('focusout', () => {
        if (held === SPACE || held === ASSISTIVE) {
            letGo();
        }
    });
    // Anything the pupil does elsewhere ends an assistive press: the focus
    // moved, a key, a pointer or a click anywhere but on the button (a press
    // of the button or Space on it takes the hold over), a box written to.
    const elsewhere = (event) => {
        if (held === ASSISTIVE && !element.contains(event.target)) {
            letGo();
        }
    };
    for (const type of ['focusin', 'pointerdown', 'click', 'input']) {
        document.addEventListener(type, elsewhere, { capture: true, signal });
    }
    document.addEventListener(
        'keydown',
        (event) => {
            if (held === ASSISTIVE && !(element.contains(event.target) && event.key === ' ')) {
                letGo();
            }
        },
        { capture: true, signal },
    );
    // Focus lost while held (another window, a system dialog): no pointer
    // or key event may follow.
    window.addEventListener('blur', letGo, { signal });
}
