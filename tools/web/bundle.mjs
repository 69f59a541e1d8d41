// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's files as the edition serves them, written by esbuild from the
// page's sources (web/ as the build copies it, with the core's module and
// tables in its core/), for tools/web/assemble.mjs:
// - app.js: the page's first path joined into one minified module, app.js
//   and every module it imports statically (the drill's windows, the
//   layout tables, the first problems, the settings), so that the first
//   sheet waits for one script and no chain of imports. What it imports dynamically stays a
//   request of its own, made later: the core's module and the modules the
//   first sheet does not need (目次, the worksheet's dialog).
// - Every other module (those late ones, the core's glue), minified on its
//   own at its own path. Where one imports a module of the first path, it
//   takes that module's bindings from app.js, which exports them for it:
//   one instance of each module and of its state, and the layout tables
//   downloaded once.
// - The worker, its code minified below the list that assemble.mjs writes.
// - One stylesheet: the page's stylesheets joined in the order the page
//   links them, minified, at the first one's address; the page links it
//   alone.
// - Every other file as it is.
// Texts stay UTF-8, as the fonts' subsets are made from the page's own
// files. No source map is written.

import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, posix, relative, sep } from 'node:path';
import * as esbuild from 'esbuild';
import { editionFiles } from './files.mjs';

// The oldest engines the edition serves (Safari 16, iPadOS 16): the
// minifier writes no syntax newer than they read.
const targets = ['es2022', 'chrome100', 'firefox102', 'safari16'];
const minified = { minify: true, charset: 'utf8', legalComments: 'none', target: targets };
const banner = '// SPDX-License-Identifier: GPL-3.0-or-later';
export const entry = 'app.js';
export const worker = 'sw.js';
const workerRegion = /\/\/ precache:begin[^\n]*\n[\s\S]*?\/\/ precache:end\n?/;

const toPosix = (path) => path.split(sep).join('/');
const isModule = (file) => /\.m?js$/.test(file) && file !== worker;

// A dynamic import whose address is a template literal (drill.js asks
// for a late module again at an address with a query), which esbuild
// would otherwise take for a pattern of files to put in the bundle: the
// same address, resolved from base (an expression giving the module's own
// address) at run time, which esbuild leaves to the browser.
function resolvedLater(source, base) {
    let out = '';
    let at = 0;
    const start = /\bimport\(\s*`/g;
    for (let match = start.exec(source); match; match = start.exec(source)) {
        const open = match.index + match[0].length - 1;
        // The literal's end: its closing backtick outside ${…}.
        let depth = 0;
        let end = open + 1;
        for (; end < source.length; ++end) {
            const c = source[end];
            if (c === '\\') {
                ++end;
            } else if (depth === 0 && c === '`') {
                break;
            } else if (c === '$' && source[end + 1] === '{') {
                ++depth;
                ++end;
            } else if (depth > 0 && c === '}') {
                --depth;
            }
        }
        const literal = source.slice(open, end + 1);
        out += `${source.slice(at, open)}new URL(${literal}, ${base}).href`;
        at = end + 1;
        start.lastIndex = at;
    }
    return out + source.slice(at);
}

// The path from one file's folder to another file, as an import writes it.
function importPath(from, to) {
    const path = posix.relative(posix.dirname(from), to);
    return path.startsWith('.') ? path : `./${path}`;
}

// Every export of a module, by name.
async function exportsOf(page, file) {
    const result = await esbuild.build({
        entryPoints: [join(page, file)],
        bundle: false,
        format: 'esm',
        write: false,
        metafile: true,
        outdir: join(page, '.exports'),
        absWorkingDir: page,
        logLevel: 'silent',
    });
    return Object.values(result.metafile.outputs).flatMap((output) => output.exports);
}

// The plugin of the first path: a static import is joined in; a dynamic
// one stays the browser's, its address written relative to app.js (later,
// the files it asks for).
function firstPathPlugin(page, later = new Set()) {
    return {
        name: 'first-path',
        setup(build) {
            build.onResolve({ filter: /.*/ }, (args) => {
                if (args.kind !== 'dynamic-import') {
                    return undefined;
                }
                const target = toPosix(relative(page, join(args.resolveDir, args.path)));
                later.add(target);
                return { path: importPath(entry, target), external: true };
            });
            build.onLoad({ filter: /\.m?js$/ }, (args) => {
                const file = toPosix(relative(page, args.path));
                const base = `new URL(${JSON.stringify(importPath(entry, file))}, import.meta.url)`;
                return {
                    contents: resolvedLater(readFileSync(args.path, 'utf8'), base),
                    loader: 'js',
                };
            });
        },
    };
}

// The modules of the first path: app.js and all it imports statically.
async function firstPath(page) {
    const later = new Set();
    const result = await esbuild.build({
        entryPoints: [join(page, entry)],
        bundle: true,
        format: 'esm',
        write: false,
        metafile: true,
        outfile: join(page, entry),
        allowOverwrite: true,
        absWorkingDir: page,
        plugins: [firstPathPlugin(page, later)],
        logLevel: 'silent',
    });
    const modules = new Set(Object.keys(result.metafile.inputs).map((input) => toPosix(input)));
    // A module joined into app.js is no file of the edition to ask for.
    for (const file of later) {
        if (modules.has(file)) {
            throw new Error(`${file}: imported both statically and dynamically by the first path`);
        }
    }
    return modules;
}

// The modules of the first path that a module not of it imports.
async function sharedImports(page, module, inFirstPath) {
    const shared = new Set();
    await esbuild.build({
        entryPoints: [join(page, module)],
        bundle: true,
        format: 'esm',
        write: false,
        outdir: join(page, '.shared'),
        logLevel: 'silent',
        plugins: [
            {
                name: 'shared',
                setup(build) {
                    build.onResolve({ filter: /.*/ }, (args) => {
                        if (args.kind === 'entry-point') {
                            return undefined;
                        }
                        const target = toPosix(relative(page, join(args.resolveDir, args.path)));
                        if (args.path.startsWith('.') && inFirstPath(target)) {
                            shared.add(target);
                        }
                        return { path: args.path, external: true };
                    });
                    build.onLoad({ filter: /\.m?js$/ }, (args) => ({
                        contents: resolvedLater(readFileSync(args.path, 'utf8'), 'import.meta.url'),
                        loader: 'js',
                    }));
                },
            },
        ],
    });
    return shared;
}

function writeIfChanged(path, bytes) {
    mkdirSync(dirname(path), { recursive: true });
    const buffer = Buffer.from(bytes);
    if (!existsSync(path) || !readFileSync(path).equals(buffer)) {
        writeFileSync(path, buffer);
    }
}

// The page's stylesheets, in the order index.html links them.
const stylesheetLink = /<link rel="stylesheet" href="([^"]+)">\n?/g;

async function joinStylesheets(page, index) {
    const sheets = [...index.matchAll(stylesheetLink)].map((match) => match[1]);
    if (sheets.length === 0) {
        return { index, written: [], joined: [] };
    }
    for (const sheet of sheets.slice(1)) {
        // esbuild keeps an address it does not bundle as it is written.
        if (sheet.includes('/') && readFileSync(join(page, sheet), 'utf8').includes('url(')) {
            throw new Error(`${sheet}: an address inside a stylesheet below the page's folder`);
        }
    }
    const result = await esbuild.build({
        stdin: {
            contents: sheets.map((sheet) => `@import ${JSON.stringify(`./${sheet}`)};\n`).join(''),
            loader: 'css',
            resolveDir: page,
            sourcefile: 'the-page-stylesheets.css',
        },
        bundle: true,
        write: false,
        outfile: join(page, sheets[0]),
        allowOverwrite: true,
        // The faces are fetched by the browser, at their addresses.
        external: ['*.woff2'],
        logLevel: 'warning',
        ...minified,
    });
    let first = true;
    const linked = index.replace(stylesheetLink, (whole) => {
        if (!first) {
            return '';
        }
        first = false;
        return whole.replace(/href="[^"]+"/, `href="${sheets[0]}"`);
    });
    return {
        index: linked,
        written: [[sheets[0], result.outputFiles[0].contents]],
        joined: sheets,
    };
}

// The worker: the list's region as it is (assemble.mjs writes it), the
// code minified.
async function minifyWorker(source) {
    const region = workerRegion.exec(source);
    if (!region) {
        throw new Error(`${worker}: no precache region`);
    }
    const code = source.replace(workerRegion, '');
    const { code: small } = await esbuild.transform(code, { loader: 'js', ...minified });
    return `${banner}\n${region[0].replace(/\n?$/, '\n')}${small}`;
}

// The edition's page files in folder, from page (the sources and the
// core); the files written, as paths relative to folder. The files of
// the first path are not among them: app.js holds them.
export async function assemblePage(page, folder) {
    const sources = editionFiles(page);
    const path = await firstPath(page);
    const inFirstPath = (file) => path.has(file);
    const late = sources.filter((file) => isModule(file) && !inFirstPath(file));

    // What the late modules take from the first path, and the name app.js
    // exports each binding by.
    const shared = new Map();
    for (const module of late) {
        for (const file of await sharedImports(page, module, inFirstPath)) {
            shared.set(file, null);
        }
    }
    let counter = 0;
    for (const file of shared.keys()) {
        shared.set(
            file,
            (await exportsOf(page, file)).map((name) => [name, `$${(counter++).toString(36)}`]),
        );
    }
    const reexports = [...shared]
        .map(
            ([file, names]) =>
                `export { ${names.map(([name, as]) => `${name} as ${as}`).join(', ')} } ` +
                `from ${JSON.stringify(`./${file}`)};\n`,
        )
        .join('');

    const written = new Map();
    const bundle = await esbuild.build({
        stdin: {
            contents: `import ${JSON.stringify(`./${entry}`)};\n${reexports}`,
            loader: 'js',
            resolveDir: page,
            sourcefile: 'the-first-path.js',
        },
        bundle: true,
        format: 'esm',
        write: false,
        outfile: join(page, entry),
        allowOverwrite: true,
        banner: { js: banner },
        plugins: [firstPathPlugin(page)],
        logLevel: 'warning',
        ...minified,
    });
    written.set(entry, bundle.outputFiles[0].contents);

    for (const module of late) {
        const result = await esbuild.build({
            entryPoints: [join(page, module)],
            bundle: true,
            format: 'esm',
            write: false,
            outfile: join(page, module),
            allowOverwrite: true,
            banner: { js: banner },
            logLevel: 'warning',
            ...minified,
            plugins: [
                {
                    name: 'late',
                    setup(build) {
                        build.onResolve({ filter: /.*/ }, (args) => {
                            if (args.kind === 'entry-point') {
                                return undefined;
                            }
                            if (args.namespace === 'first-path') {
                                return { path: importPath(module, entry), external: true };
                            }
                            const target = toPosix(
                                relative(page, join(args.resolveDir, args.path)),
                            );
                            if (args.path.startsWith('.') && shared.has(target)) {
                                return { path: target, namespace: 'first-path' };
                            }
                            // Its own request, at the address written.
                            return { path: args.path, external: true };
                        });
                        build.onLoad({ filter: /.*/, namespace: 'first-path' }, (args) => ({
                            contents:
                                `export { ${shared
                                    .get(args.path)
                                    .map(([name, as]) => `${as} as ${name}`)
                                    .join(', ')} } ` + `from ${JSON.stringify(entry)};\n`,
                            loader: 'js',
                            resolveDir: page,
                        }));
                        build.onLoad({ filter: /\.m?js$/ }, (args) => ({
                            contents: resolvedLater(
                                readFileSync(args.path, 'utf8'),
                                'import.meta.url',
                            ),
                            loader: 'js',
                        }));
                    },
                },
            ],
        });
        written.set(module, result.outputFiles[0].contents);
    }

    if (sources.includes(worker)) {
        written.set(worker, await minifyWorker(readFileSync(join(page, worker), 'utf8')));
    }

    let joined = [];
    if (sources.includes('index.html')) {
        const styles = await joinStylesheets(page, readFileSync(join(page, 'index.html'), 'utf8'));
        for (const [file, bytes] of styles.written) {
            written.set(file, bytes);
        }
        joined = styles.joined;
        written.set('index.html', styles.index);
    }

    for (const file of sources) {
        if (!written.has(file) && !isModule(file) && !joined.includes(file)) {
            written.set(file, readFileSync(join(page, file)));
        }
    }
    for (const [file, bytes] of written) {
        writeIfChanged(join(folder, file), bytes);
    }
    return { written: [...written.keys()].sort(), firstPath: [...path].sort() };
}
