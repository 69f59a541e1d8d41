// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

int main()
{
    std::puts("bunsho-mondai: the sheet windows are not built yet; run ./test.sh for the drill's logic.");
    return 0;
}
