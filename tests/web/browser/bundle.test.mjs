// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The assembled edition's scripts against the page's sources they were
// made from (BUNSHO_WEB_PAGE_DIR): app.js is the page's first path, app.js
// and every module it imports statically (followed here import by import
// through the sources), joined: each of those modules' own texts are in
// it, none of them is in the edition on its own, and app.js imports
// nothing statically, so that the browser asks for nothing more before
// it runs; what it imports dynamically is in the edition. Every script of
// the edition is minified (no comment but its licence, no indentation,
// smaller than its source), and the page links no module of its own but
// app.js.

import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join, posix } from 'node:path';
import { test } from 'node:test';
import * as esbuild from 'esbuild';
import { pageDir, requireEdition, webDir } from './harness.mjs';

requireEdition();
assert.ok(
    existsSync(join(pageDir, 'app.js')),
    `${pageDir} holds no page's sources: build the web edition first`,
);

// A module's string literals, the fixed parts of its template literals and
// the names of the properties it uses, read past its comments and regular
// expressions.
function literals(source) {
    const found = [];
    let at = 0;
    // Whether a slash here begins a regular expression (after an operator
    // or a bracket), not a division.
    const regexMayStart = (before) => /[(,=:[!&|?{};+\-*%<>~^]$|^\s*$|\breturn$/.test(before);
    let code = '';
    while (at < source.length) {
        const c = source[at];
        const next = source[at + 1];
        if (c === '/' && next === '/') {
            at = source.indexOf('\n', at);
            at = at < 0 ? source.length : at;
        } else if (c === '/' && next === '*') {
            at = source.indexOf('*/', at + 2) + 2;
        } else if (c === '/' && regexMayStart(code.trimEnd())) {
            let inClass = false;
            for (++at; at < source.length; ++at) {
                if (source[at] === '\\') {
                    ++at;
                } else if (source[at] === '[') {
                    inClass = true;
                } else if (source[at] === ']') {
                    inClass = false;
                } else if (source[at] === '/' && !inClass) {
                    break;
                }
            }
            ++at;
            code += ' /re/ ';
        } else if (c === "'" || c === '"') {
            let end = at + 1;
            while (source[end] !== c) {
                end += source[end] === '\\' ? 2 : 1;
            }
            const raw = source.slice(at + 1, end);
            if (c === '"') {
                found.push(JSON.parse(`"${raw}"`));
            } else if (!raw.includes('\\')) {
                found.push(raw);
            }
            at = end + 1;
            code += ' "s" ';
        } else if (c === '`') {
            // The fixed parts only; a ${…} of another literal is skipped.
            let part = '';
            let depth = 0;
            for (++at; at < source.length; ++at) {
                const d = source[at];
                if (d === '\\') {
                    part += source.slice(at, at + 2);
                    ++at;
                } else if (depth === 0 && d === '`') {
                    break;
                } else if (depth === 0 && d === '$' && source[at + 1] === '{') {
                    found.push(part);
                    part = '';
                    depth = 1;
                    ++at;
                } else if (depth > 0 && d === '{') {
                    ++depth;
                } else if (depth > 0 && d === '}') {
                    --depth;
                } else if (depth === 0) {
                    part += d;
                }
            }
            if (!part.includes('\\')) {
                found.push(part);
            }
            ++at;
            code += ' "t" ';
        } else {
            code += c;
            ++at;
        }
    }
    // The names of the properties it reads and writes, which a minifier
    // keeps: '.name'.
    const members = [...code.matchAll(/(?<!\.)\.([A-Za-z_$][\w$]{3,})/g)].map(
        (match) => `.${match[1]}`,
    );
    // Not the addresses of modules, which the bundle does not keep.
    return [...found.filter((text) => text.length >= 4 && !/^\.\.?\//.test(text)), ...members];
}

// The modules a module imports statically (import … from, export … from,
// a bare import), as paths in the page's folder.
function staticImports(file) {
    const source = readFileSync(join(pageDir, file), 'utf8');
    const pattern = /^(?:import|export)\s(?:[^;'"]*?\sfrom\s)?\s*'([^']+)';/gm;
    return [...source.matchAll(pattern)]
        .map((match) => match[1])
        .filter((path) => path.startsWith('.'))
        .map((path) => posix.normalize(posix.join(posix.dirname(file), path)));
}

function firstPath() {
    const modules = new Set();
    const visit = (file) => {
        if (!modules.has(file)) {
            modules.add(file);
            staticImports(file).forEach(visit);
        }
    };
    visit('app.js');
    return [...modules];
}

function scriptsBelow(folder, dir = '') {
    return readdirSync(join(folder, dir), { withFileTypes: true }).flatMap((entry) => {
        const path = dir ? `${dir}/${entry.name}` : entry.name;
        if (entry.isDirectory()) {
            return scriptsBelow(folder, path);
        }
        return /\.m?js$/.test(entry.name) ? [path] : [];
    });
}

const modules = firstPath();
// The worker's list, which the assembly writes in lines of its own.
const workerList = /\/\/ precache:begin[^\n]*\n[\s\S]*?\/\/ precache:end\n/;
const bundle = readFileSync(join(webDir, 'app.js'), 'utf8');

test("app.js's static imports are followed through the page's modules", () => {
    for (const module of [
        'ui/drill.js',
        'ui/sheet.js',
        'ui/panel.js',
        'ui/pupilbox.js',
        'ui/press.js',
        'ui/fit.js',
        'ui/arrange.js',
        'ui/first.js',
        'config.js',
        'core/layouts.js',
        'core/first-problems.js',
    ]) {
        assert.ok(modules.includes(module), `${module} is not of the first path: ${modules}`);
    }
});

test('every module of the first path is in app.js, and none in the edition on its own', () => {
    const elsewhere = scriptsBelow(pageDir).filter((file) => !modules.includes(file));
    const textsOf = (files) =>
        new Set(files.flatMap((file) => literals(readFileSync(join(pageDir, file), 'utf8'))));
    const inBundle = (text) =>
        bundle.includes(text) || bundle.includes(JSON.stringify(text).slice(1, -1));
    for (const module of modules) {
        if (module !== 'app.js') {
            assert.ok(!existsSync(join(webDir, module)), `${module} is in the edition on its own`);
        }
        const own = literals(readFileSync(join(pageDir, module), 'utf8'));
        const missing = own.filter((text) => !inBundle(text));
        assert.deepEqual(missing, [], `${module}'s texts missing from app.js`);
        // Its texts show that it is there: some are its own alone.
        const others = textsOf([...modules, ...elsewhere].filter((file) => file !== module));
        assert.ok(
            own.some((text) => !others.has(text)),
            `${module} has no text of its own to be found by`,
        );
    }
});

test('app.js imports nothing statically; what it imports dynamically is in the edition', async () => {
    const imports = [];
    await esbuild.build({
        entryPoints: [join(webDir, 'app.js')],
        bundle: true,
        write: false,
        format: 'esm',
        outdir: join(webDir, '.unused'),
        logLevel: 'silent',
        plugins: [
            {
                name: 'imports',
                setup(build) {
                    build.onResolve({ filter: /.*/ }, (args) => {
                        if (args.kind === 'entry-point') {
                            return undefined;
                        }
                        imports.push({ path: args.path, kind: args.kind });
                        return { path: args.path, external: true };
                    });
                },
            },
        ],
    });
    assert.deepEqual(
        imports.filter((found) => found.kind !== 'dynamic-import'),
        [],
        'static imports of app.js',
    );
    assert.ok(imports.length > 0, 'app.js imports the core');
    for (const { path } of imports) {
        const file = posix.normalize(path);
        assert.ok(existsSync(join(webDir, file)), `${path} is not in the edition`);
        assert.ok(!modules.includes(file), `${path} is of the first path`);
    }
});

test('every script of the edition is minified', () => {
    const scripts = scriptsBelow(webDir);
    assert.ok(scripts.includes('app.js') && scripts.includes('sw.js'), scripts.join(' '));
    for (const script of scripts) {
        const text = readFileSync(join(webDir, script), 'utf8');
        assert.equal(text.split('\n')[0], '// SPDX-License-Identifier: GPL-3.0-or-later', script);
        // The worker's list, written by the assembly, is its own lines.
        const code = text.replace(workerList, '');
        const codeLines = code.split('\n').slice(1);
        assert.deepEqual(
            codeLines.filter((line) => /^\s+\S/.test(line) || line.startsWith('//')),
            [],
            `${script}: an indented line or a comment`,
        );
        const source = join(pageDir, script);
        assert.ok(existsSync(source), `${script} has no source in ${pageDir}`);
        const sources = script === 'app.js' ? modules : [script];
        const texts = sources.map((file) =>
            readFileSync(join(pageDir, file), 'utf8').replace(workerList, ''),
        );
        const sourceBytes = texts.reduce((sum, source) => sum + source.length, 0);
        // Long lines: a minifier breaks a line only inside a literal.
        const lines = codeLines.filter((line) => line.length > 0);
        const mean = lines.reduce((sum, line) => sum + line.length, 0) / lines.length;
        assert.ok(mean >= 200, `${script}: lines of ${Math.round(mean)} characters on average`);
        assert.ok(code.length < sourceBytes, `${script} is no smaller than its sources`);
    }
});

test('the page links one script, app.js, and one style sheet', () => {
    const page = readFileSync(join(webDir, 'index.html'), 'utf8');
    assert.deepEqual(
        [...page.matchAll(/<script\b[^>]*>/g)].map((match) => match[0]),
        ['<script type="module" src="app.js">'],
    );
    assert.doesNotMatch(page, /modulepreload/);
    assert.deepEqual(
        [...page.matchAll(/<link rel="stylesheet" href="([^"]+)">/g)].map((match) => match[1]),
        ['style.css'],
    );
    assert.ok(!existsSync(join(webDir, 'ui', 'ui.css')), 'ui.css is in the edition on its own');
});
