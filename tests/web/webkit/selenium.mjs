// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// selenium-webdriver, at the version package-lock.json pins, for the
// WebKit tests (it is CommonJS: taken through require from the tree).

import { createRequire } from 'node:module';
import { join } from 'node:path';
import { tree } from '../browser/harness.mjs';

const require = createRequire(join(tree, 'package.json'));
const selenium = require('selenium-webdriver');

export const { Builder, By, Key, Origin, until } = selenium;
export const { Pointer } = require('selenium-webdriver/lib/input');
