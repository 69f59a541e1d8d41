// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's panel scaled as a whole to the largest size the screen holds,
// its proportions kept, and centred. The panel is laid out at its own size
// in CSS pixels; the scale is a transform, under which the browser draws
// text anew at the scaled size, so it stays crisp. On a narrow screen held
// upright the window takes its narrow arrangement (arrange.js), scaled to
// the screen's width, and the page scrolls up and down to reach all of it;
// it changes back and forth as the phone is turned.

import { narrowScreen } from './arrange.js';

// arrange(narrow): sets the panel in its narrow arrangement or its wide
// one; none for a window with one arrangement only.
export function fitToScreen(panel, stage, arrange = null) {
    const narrowQuery = matchMedia(narrowScreen);
    const fit = () => {
        const narrow = arrange !== null && narrowQuery.matches;
        if ((panel.dataset.arrangement ?? 'wide') !== (narrow ? 'narrow' : 'wide')) {
            arrange(narrow);
        }
        const width = parseFloat(panel.style.width);
        const height = parseFloat(panel.style.height);
        stage.classList.toggle('narrow', narrow);
        if (narrow) {
            const scale = stage.clientWidth / width;
            panel.style.transform = `scale(${scale})`;
            panel.dataset.scale = String(scale);
            stage.style.height = `${height * scale}px`;
            return;
        }
        stage.style.removeProperty('height');
        const room = stage.getBoundingClientRect();
        const scale = Math.min(room.width / width, room.height / height);
        const left = Math.max(0, (room.width - width * scale) / 2);
        const top = Math.max(0, (room.height - height * scale) / 2);
        panel.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
        panel.dataset.scale = String(scale);
    };
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(stage);
    narrowQuery.addEventListener('change', fit);
    return () => {
        observer.disconnect();
        narrowQuery.removeEventListener('change', fit);
        stage.classList.remove('narrow');
        stage.style.removeProperty('height');
    };
}
