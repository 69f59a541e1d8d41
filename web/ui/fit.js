// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's panel scaled as a whole to the largest size the screen holds,
// its proportions kept, and centred. The panel is laid out at its own size
// in CSS pixels; the scale is a transform, under which the browser draws
// text anew at the scaled size, so it stays crisp.

export function fitToScreen(panel, stage) {
    const width = parseFloat(panel.style.width);
    const height = parseFloat(panel.style.height);
    const fit = () => {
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
    return () => observer.disconnect();
}
