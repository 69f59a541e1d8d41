// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web tools walk: every file below a folder.

import { readdirSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// Every file below folder, as paths relative to it with forward slashes,
// in a fixed order; hidden files are not the edition's.
export function editionFiles(folder) {
    const files = [];
    const walk = (dir) => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
            if (entry.name.startsWith('.')) {
                continue;
            }
            const path = join(dir, entry.name);
            if (entry.isDirectory()) {
                walk(path);
            } else if (entry.isFile()) {
                files.push(relative(folder, path).split(sep).join('/'));
            }
        }
    };
    walk(folder);
    return files.sort();
}
