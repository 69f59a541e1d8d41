# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's files (web/) into the folder the web edition is assembled
# from, as they are now:
#   cmake -DPAGE_DIR=<web> -DEDITION_DIR=<build/web-page> -P CopyPage.cmake
# A file that web/ no longer has goes from the folder too, so that the
# edition never holds it; the folder that the build writes itself (core/,
# the core's module and tables) is left to its maker. The copies keep
# their files' times.
cmake_minimum_required(VERSION 3.22)
set(written_folders core)

file(GLOB_RECURSE page RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
if(EXISTS ${EDITION_DIR})
    file(GLOB_RECURSE present RELATIVE ${EDITION_DIR} ${EDITION_DIR}/*)
    foreach(file IN LISTS present)
        string(REGEX MATCH "^[^/]+/" folder "${file}")
        string(REGEX REPLACE "/$" "" folder "${folder}")
        if(NOT file IN_LIST page AND NOT folder IN_LIST written_folders)
            message(STATUS "No longer in web/: ${file}")
            file(REMOVE ${EDITION_DIR}/${file})
        endif()
    endforeach()
endif()
file(COPY ${PAGE_DIR}/ DESTINATION ${EDITION_DIR})
