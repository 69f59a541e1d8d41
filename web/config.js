// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page that ホームページへようこそ opens, relative to the drill's own
// address or absolute; the build writes the configured address here.
export const homePage = 'home/index.html';
