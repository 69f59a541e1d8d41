// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first problems the build wrote beside the page's module
// (core/first-problems.js), as the page reads them (ui/first.js), against
// the core: every problem of every set is what the page's module loads on
// its reals (makeRandomSource(reals), as the page hands them over) and
// what the tests' module loads on exactly them (a scripted source), every
// control that shows it as the core's view shows it, and nothing the view
// shows left out, and the load takes exactly the reals; the problems are
// each unlike the others, and the page picks any of the day's.
//
//   BUNSHO_WEB_DIR=build/web BUNSHO_WEB_PAGE_DIR=build/web-page BUNSHO_TESTING_CORE=... \
//     node --test tests/web/core/first.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { loadCore } from './node_runner.mjs';

const webDir = process.env.BUNSHO_WEB_DIR ?? 'build/web';
// The page's sources the edition is assembled from (app.js holds these
// modules joined in).
const pageDir = process.env.BUNSHO_WEB_PAGE_DIR ?? 'build/web-page';
const core = await loadCore(`${webDir}/core/bunsho-core.mjs`);
const testingCore = await loadCore(process.env.BUNSHO_TESTING_CORE);
const { default: firstProblems } = await import(
    pathToFileURL(`${pageDir}/core/first-problems.js`).href
);
const { default: tables } = await import(pathToFileURL(`${pageDir}/core/layouts.js`).href);
const { anyFirstProblem, firstProblem } = await import(
    pathToFileURL(`${pageDir}/ui/first.js`).href
);

// A sheet's view after its load on source, the drill's tally empty, and
// the real the source gives next.
function loadedView(module, setNumber, source) {
    const tally = new module.Tally();
    const sheet = new module.Sheet(setNumber, source, tally);
    sheet.load();
    const view = sheet.view();
    const next = source.nextReal();
    sheet.delete();
    tally.delete();
    source.delete();
    return { view, next };
}

// How the page builds a control before any view: its caption written,
// shown where it always shows, enabled where it always is.
function asBuilt(layout) {
    const built = {};
    for (const control of layout.controls) {
        built[control.role] ??= {
            text: control.caption,
            visible: control.visibleWhen === 'always',
            enabled: control.enabledWhen === 'always',
        };
    }
    return built;
}

test('every set has its first problems, each unlike the others', () => {
    assert.deepEqual(
        Object.keys(firstProblems).map(Number),
        tables.problemSets.map((set) => set.number),
    );
    for (const [number, table] of Object.entries(firstProblems)) {
        const views = table.problems.map((_, index) =>
            JSON.stringify(firstProblem(table, index).view.controls),
        );
        assert.equal(new Set(views).size, views.length, `set ${number} has a problem twice`);
    }
});

test("every first problem is the core's load on its reals", () => {
    for (const { number } of tables.problemSets) {
        const table = firstProblems[number];
        const built = asBuilt(tables.sheets[number]);
        for (let index = 0; index < table.problems.length; ++index) {
            const { reals, view } = firstProblem(table, index);
            const what = `set ${number}, problem ${index}`;
            for (const real of reals) {
                assert.ok(real >= 0 && real < 1, `${what}: a real ${real}`);
            }
            // The load takes the reals and no more: the real after them is
            // the next one the source gives.
            const { view: replayed, next } = loadedView(
                core,
                number,
                core.makeRandomSource([...reals, 0.625]),
            );
            assert.equal(next, 0.625, `${what}: the load took other reals than the table's`);
            const scripted = loadedView(testingCore, number, testingCore.scriptedSource(reals));
            assert.deepEqual(
                replayed,
                scripted.view,
                `${what}: the page's core and the tests' differ`,
            );
            assert.deepEqual(view.inputs, replayed.inputs, what);
            for (const [role, shown] of Object.entries(replayed.controls)) {
                const drawn = { ...built[role], ...view.controls[role] };
                assert.equal(drawn.visible, shown.visible, `${what}: ${role} shows`);
                assert.equal(drawn.enabled, shown.enabled, `${what}: ${role} is enabled`);
                if (shown.visible && shown.text !== undefined) {
                    assert.equal(drawn.text, shown.text, `${what}: ${role} reads`);
                }
            }
            for (const role of Object.keys(view.controls)) {
                assert.ok(role in replayed.controls, `${what}: ${role} is no role of the view`);
            }
        }
    }
});

test("the page picks any of the day's first problems, and none of another day's", () => {
    for (const { number } of tables.problemSets) {
        const table = firstProblems[number];
        assert.ok(table.problems.length >= 7 * 8, `set ${number}: ${table.problems.length}`);
        const asText = (index) => JSON.stringify(firstProblem(table, index));
        const picked = Array.from({ length: 7 }, () => new Set());
        for (let day = 0; day < 7; ++day) {
            const ofDay = new Set(
                [...table.problems.keys()].filter((index) => index % 7 === day).map(asText),
            );
            for (let draw = 0; draw < 600; ++draw) {
                const pick = JSON.stringify(anyFirstProblem(table, day));
                assert.ok(ofDay.has(pick), `set ${number}, day ${day}: a pick of another day`);
                picked[day].add(pick);
            }
            // 600 draws of at most 32 leave one out by a chance below one
            // in a million.
            assert.equal(picked[day].size, ofDay.size, `set ${number}, day ${day}`);
        }
    }
    // The set the drill opens on: 32 a day.
    assert.equal(firstProblems[tables.problemSets[0].number].problems.length, 7 * 32);
    assert.equal(anyFirstProblem(undefined), null);
    assert.equal(anyFirstProblem({ problems: [] }), null);
});
