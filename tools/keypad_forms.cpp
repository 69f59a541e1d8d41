// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the keypads' table of compatibility forms, which the library
// bunsho_keypad_forms compiles: the entries of every form's table
// (allCompatibilityForms(), from tools/compatibility_forms.py) whose form
// is one that a keyboard reads on some set's keypad
// (KeyboardText::formsRead), each naming where its form lies in a pool of
// their own. The build runs it once, into its own tree:
//
//   keypad_forms OUTPUT.cpp

#include "drill/CompatibilityForms.h"
#include "drill/KeyboardText.h"
#include "sets/ProblemSets.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace bunsho;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keypad_forms OUTPUT.cpp\n");
        return 2;
    }
    const CompatibilityTable &all = allCompatibilityForms();
    std::set<std::u16string, std::less<>> read;
    for (const ProblemSet &set : problemSets()) {
        for (std::u16string &form : KeyboardText::formsRead(set.keypadKeys(), all))
            read.insert(std::move(form));
    }

    std::vector<CompatibilityEntry> entries;
    std::u16string pool;
    for (const CompatibilityEntry &entry : all.entries) {
        const std::u16string_view form = all.pool.substr(entry.start, entry.length);
        if (!read.contains(form))
            continue;
        // An entry of the same form as one before it shares its place.
        std::size_t start = pool.find(form);
        if (start == std::u16string::npos) {
            start = pool.size();
            pool += form;
        }
        entries.push_back({entry.codePoint, std::uint16_t(start), entry.length});
    }

    std::string text = "// Written by tools/keypad_forms.cpp from the table of every form and the\n"
                       "// sets' keypads; the build writes it anew.\n"
                       "#include \"drill/CompatibilityForms.h\"\n\n"
                       "namespace bunsho {\n\nnamespace {\n\n";
    char line[64];
    text += "constexpr CompatibilityEntry entries[" + std::to_string(entries.size()) + "] = {\n";
    for (const CompatibilityEntry &entry : entries) {
        std::snprintf(line, sizeof line, "    {0x%04X, %u, %u},\n", unsigned(entry.codePoint),
                      unsigned(entry.start), unsigned(entry.length));
        text += line;
    }
    text += "};\n\nconstexpr char16_t pool[" + std::to_string(pool.size()) + "] = {";
    for (std::size_t k = 0; k < pool.size(); ++k) {
        std::snprintf(line, sizeof line, "%s0x%04X,", k % 12 ? " " : "\n    ", unsigned(pool[k]));
        text += line;
    }
    text += "\n};\n\n} // namespace\n\n"
            "const CompatibilityTable &keypadCompatibilityForms()\n{\n"
            "    static constexpr CompatibilityTable table{entries, {pool, std::size(pool)}};\n"
            "    return table;\n}\n\n} // namespace bunsho\n";

    const std::string temporary = std::string(argv[1]) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "keypad_forms: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "keypad_forms: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("keypad_forms: %zu of %zu entries, %zu code units of forms\n", entries.size(),
                all.entries.size(), pool.size());
    return 0;
}
