// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of cases (cases.json) as one list of steps, which the native
// runner and the Node runner both run: a case with a set starts with a
// sheet step; a group action repeats its actions for each of its values
// ("$type" in an action stands for the value); { "$repeat": "a", "times":
// n } stands for a text of n times "a".

export function flatten(cases) {
    const steps = [];
    for (const entry of cases) {
        let step = 0;
        const push = (op, args, expect) =>
            steps.push({ case: entry.name, step: step++, op, args, expect });
        if (entry.set !== undefined) {
            const source = entry.source ?? {};
            push('sheet', { set: entry.set, source }, entry.expect);
        }
        const run = (actions, values) => {
            for (const action of actions) {
                const bound = substitute(action, values);
                if (bound.do === 'group') {
                    for (const [name, list] of Object.entries(bound.each))
                        for (const value of list) run(bound.actions, { ...values, [name]: value });
                    continue;
                }
                const { do: op, expect, ...args } = bound;
                push(op, args, expect);
            }
        };
        run(entry.actions ?? [], {});
    }
    return steps;
}

function substitute(value, values) {
    if (typeof value === 'string' && value.startsWith('$') && value.slice(1) in values)
        return values[value.slice(1)];
    if (Array.isArray(value)) return value.map((v) => substitute(v, values));
    if (value && typeof value === 'object' && '$repeat' in value)
        return value.$repeat.repeat(value.times);
    if (value && typeof value === 'object') {
        // A group's own actions are bound when the group runs them.
        const out = {};
        for (const [k, v] of Object.entries(value))
            out[k] = k === 'actions' && value.do === 'group' ? v : substitute(v, values);
        return out;
    }
    return value;
}

// A text as its UTF-16 code units, four hex digits each; "-" when empty.
export function hexText(text) {
    if (text.length === 0) return '-';
    let out = '';
    for (let k = 0; k < text.length; ++k) out += text.charCodeAt(k).toString(16).padStart(4, '0');
    return out;
}

function editFields(state) {
    const text = state.text ?? '';
    const cursor = state.cursor ?? text.length;
    return [hexText(text), cursor, state.selectionStart ?? cursor, state.selectionLength ?? 0];
}

// The step as a line of the native runner's input.
export function nativeLine(s) {
    const a = s.args;
    let args;
    switch (s.op) {
        case 'sheet':
            args = [
                a.set,
                a.source.reals ? 'scripted' : 'seeded',
                a.source.reals ? a.source.reals.map(String).join(',') : String(a.source.seed ?? 0),
            ];
            break;
        case 'poseType':
            args = [a.type];
            break;
        case 'focus':
            args = [a.box];
            break;
        case 'key':
            args = [hexText(a.text)];
            break;
        case 'press':
            args = [hexText(a.key)];
            break;
        case 'setInput':
            args = [a.box, ...editFields(a)];
            break;
        case 'type':
            args = [a.box, a.how, hexText(a.text)];
            break;
        case 'typeInto':
            args = [a.set, a.box, a.how, ...editFields(a.state), hexText(a.inserted)];
            break;
        case 'worksheet':
            args = [a.seed, a.problems, a.sets.join(',')];
            break;
        case 'layout':
        case 'narrowLayout':
            args = [a.set];
            break;
        default:
            args = [];
    }
    return [s.op, s.case, s.step, ...args].join('\t');
}

// JSON with every object's members sorted by name, as the native runner
// writes it.
export function canonical(value) {
    return JSON.stringify(sorted(value));
}

function sorted(value) {
    if (Array.isArray(value)) return value.map(sorted);
    if (value && typeof value === 'object') {
        const out = {};
        for (const key of Object.keys(value).sort()) out[key] = sorted(value[key]);
        return out;
    }
    return value;
}
