// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The buffers in a module's memory through which its plain functions take
// what the page hands over and give their answers (Bindings.h): texts as
// UTF-16 code units, written into the input buffer one after another;
// reals into the buffer of reals; an answer read from the output buffer,
// a value as its JSON, which JSON.parse reads (a lone half of a surrogate
// pair comes as its escape). This file runs inside the module's own scope
// (emscripten's --post-js), before the bindings' own files.

const answerDecoder = typeof TextDecoder === 'undefined' ? null : new TextDecoder('utf-16le');

// Writes texts one after another into the input buffer.
function handOver(...texts) {
    let length = 0;
    for (const text of texts) {
        if (typeof text !== 'string') {
            throw new TypeError('a text is wanted');
        }
        length += text.length;
    }
    // The buffer is made first: growing the memory renews HEAPU16.
    let at = _bunsho_input(length) >> 1;
    const units = HEAPU16;
    for (const text of texts) {
        for (let k = 0; k < text.length; ++k) {
            units[at++] = text.charCodeAt(k);
        }
    }
}

// Writes numbers into the buffer of reals.
function handOverReals(numbers) {
    const at = _bunsho_reals(numbers.length) >> 3;
    HEAPF64.set(numbers, at);
}

// The answer of length code units in the output buffer, as a text.
function answerText(length) {
    const start = _bunsho_output() >> 1;
    const units = HEAPU16.subarray(start, start + length);
    if (answerDecoder) {
        return answerDecoder.decode(units);
    }
    let text = '';
    for (let k = 0; k < length; k += 8192) {
        text += String.fromCharCode.apply(null, units.subarray(k, k + 8192));
    }
    return text;
}

// The answer of length code units in the output buffer, as the page's value.
function answerOf(length) {
    return JSON.parse(answerText(length));
}
