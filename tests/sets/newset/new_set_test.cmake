# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A new set from the template (the fourth, while there are three), added as
# src/sets/template/NEW_SET.md says: its bank and layout written from the
# template's files and its entry added to the list (sets/ProblemSets.cpp),
# in a copy of the core's sources; the core's libraries built there, and a
# program run that lists the sets and poses each one's ten problems.
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> -DCXX=<compiler> -P new_set_test.cmake
# The scratch build is kept between runs, so that a run again builds only
# what changed.
cmake_minimum_required(VERSION 3.22)
set(tree ${WORK_DIR}/tree)
set(build ${WORK_DIR}/build)
set(template ${SOURCE_DIR}/src/sets/template)

# The list as it is: the new set's number follows its last.
file(READ ${SOURCE_DIR}/src/sets/ProblemSets.cpp list)
string(REGEX MATCHALL "\n    {[0-9]+, u\"" entries "${list}")
list(LENGTH entries listed)
string(REGEX MATCH "\n    {([0-9]+), u\"[^\n]*},\n};" last "${list}")
if(NOT listed OR NOT last)
    message(FATAL_ERROR "src/sets/ProblemSets.cpp: no list of sets found")
endif()
math(EXPR N "${CMAKE_MATCH_1} + 1")
math(EXPR sets "${listed} + 1")
# Its name as the others are written: ④ and on.
set(circled ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩)
math(EXPR circled_index "${N} - 4")
list(GET circled ${circled_index} circled_number)
set(name "小4文章問題${circled_number}")

# The copy: the core's folders up to the sets, with their times, so that the
# kept build sees what changed.
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree}/src ${tree}/cmake ${tree}/tools)
foreach(folder foundations drill banks layout sets)
    file(COPY ${SOURCE_DIR}/src/${folder} DESTINATION ${tree}/src PATTERN template EXCLUDE)
endforeach()
file(COPY ${SOURCE_DIR}/cmake/CoreLibraries.cmake DESTINATION ${tree}/cmake)
file(COPY ${SOURCE_DIR}/tools/compatibility_forms.py ${SOURCE_DIR}/tools/keypad_forms.cpp
    DESTINATION ${tree}/tools)
file(COPY ${SOURCE_DIR}/tests/sets/newset/CMakeLists.txt ${SOURCE_DIR}/tests/sets/newset/list_sets.cpp
    DESTINATION ${tree})
file(COPY ${SOURCE_DIR}/tests/support/NarrowChecks.h DESTINATION ${tree}/support)

# The set's two files, by their names.
configure_file(${template}/ProblemSetN.cpp.in ${tree}/src/banks/ProblemSet${N}.cpp @ONLY)
configure_file(${template}/SheetNLayout.cpp.in ${tree}/src/layout/Sheet${N}Layout.cpp @ONLY)

# Its entry in the list after the last one, and the two functions it names
# after theirs (the matches are greedy: up to the last).
set(declarations "const ProblemBank &problemSet${N}();\nconst SheetLayout &sheet${N}Layout();\n")
set(entry "    {${N}, u\"${name}\", u\"文章問題${N}\", problemSet${N}, sheet${N}Layout},\n")
string(REGEX REPLACE "(.*const SheetLayout &sheet[0-9]+Layout\\(\\);\n)" "\\1${declarations}"
    declared "${list}")
string(REGEX REPLACE "(.*\n    {[0-9]+, u\"[^\n]*},\n)" "\\1${entry}" added "${declared}")
if(declared STREQUAL list OR added STREQUAL declared)
    message(FATAL_ERROR "src/sets/ProblemSets.cpp: no declaration or entry to add one after")
endif()
set(list_file ${tree}/src/sets/ProblemSets.cpp)
file(WRITE ${list_file}.new "${added}")
file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
file(REMOVE ${list_file}.new)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE= RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the copy with set ${N} failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel 4 RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "building the copy with set ${N} failed:\n${output}")
endif()
execute_process(COMMAND ${build}/list_sets RESULT_VARIABLE status OUTPUT_VARIABLE listing)
message("${listing}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "list_sets ended with ${status}")
endif()

# The new set in the list, on its sheet (and its sheet arranged for a phone
# keeping the rules) and on the table of contents, after the others.
string(REGEX MATCHALL "\nset [0-9]+ " listed_sets "\n${listing}")
list(LENGTH listed_sets listed_count)
foreach(wanted "set ${N} ${name} 文章問題${N} Form${N} keys [1-9][0-9]*\n  narrow: ok\n"
        "  problem 10: [0-9]+＋[0-9]+＝[0-9]+ [0-9]+個 kept\nsets: [0-9 ]* ${N}\n"
        "\nnarrow contents: ok\n" "contents ${N} ${N} ${name}\n$")
    if(NOT listing MATCHES "${wanted}")
        message(FATAL_ERROR "list_sets does not show the new set: no line ${wanted}")
    endif()
endforeach()
if(NOT listed_count EQUAL sets)
    message(FATAL_ERROR "list_sets lists ${listed_count} sets, not ${sets}")
endif()
message(STATUS "set ${N} from the template: built, listed and posed, one of ${sets}")
