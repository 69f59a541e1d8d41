# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition, part of the desktop's build: the portable core as a
# WebAssembly module (an emcmake build of this same tree, in <build>/wasm/),
# its characters and layout tables written beside it from the module
# itself (tools/web/core_tables.mjs), the page's files (web/) copied next to
# them in BUNSHO_WEB_PAGE_DIR, and from there the edition's folder written
# by tools/web/assemble.mjs (the page's first path joined into one module,
# every script minified). The target
# bunsho_web_edition, part of the default build, brings BUNSHO_WEB_DIR up
# to date after a change to a core file, a page file or a tool; the web
# tests require it through the fixture bunsho_web_edition.

# The sanitizer build tests the edition that the default build made.
if(BUNSHO_SANITIZE)
    set(web_edition_default OFF)
else()
    set(web_edition_default ON)
endif()
option(BUNSHO_WEB_EDITION "Build the web edition (emscripten) into BUNSHO_WEB_DIR"
    ${web_edition_default})
set(BUNSHO_WEB_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH
    "The web edition's folder of static files: where the build writes it, what the web tests serve")
# The page's sources as the edition is assembled from them, which the
# edition does not hold: web/ copied, and the core's module and tables in
# its core/ (the tests read the tables there).
set(BUNSHO_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web-page" CACHE PATH
    "The web edition's page before assembly: web/ and the core's module and tables")
set(BUNSHO_WEB_HOME_PAGE "" CACHE STRING
    "The page that the web edition's ホームページへようこそ opens (empty: BUNSHO_HOME_PAGE, or the edition's own home/)")
set(BUNSHO_WEB_JOBS 2 CACHE STRING "Parallel jobs of the WebAssembly build")
# The tests' own module (the page's bindings and a scripted source), which
# the WebAssembly build makes beside the page's and the edition never holds.
if(BUNSHO_WEB_EDITION)
    set(testing_core_default ${PROJECT_BINARY_DIR}/wasm/tests/web/core/testing/bunsho-core-testing.mjs)
else()
    set(testing_core_default ${PROJECT_SOURCE_DIR}/build/wasm/tests/web/core/testing/bunsho-core-testing.mjs)
endif()
set(BUNSHO_TESTING_CORE ${testing_core_default} CACHE FILEPATH
    "The tests' own WebAssembly module, which the web core's tests load beside the edition's")
find_program(BUNSHO_NODE node REQUIRED)

if(NOT BUNSHO_WEB_EDITION)
    return()
endif()

find_program(BUNSHO_EMCMAKE emcmake)
if(NOT BUNSHO_EMCMAKE)
    message(FATAL_ERROR "The web edition needs emscripten's emcmake (scripts/setup.sh installs "
        "Debian's emscripten); configure with -DBUNSHO_WEB_EDITION=OFF to build without it")
endif()

include(ExternalProject)

# Debian's emscripten: its JavaScript optimizer finds Debian's acorn
# through NODE_PATH, and its own cache is read-only, so the libraries it
# builds once go into a cache inside the build tree.
set(wasm_dir ${PROJECT_BINARY_DIR}/wasm)
set(BUNSHO_EM_CACHE ${wasm_dir}/emscripten-cache CACHE PATH
    "Where emscripten keeps the libraries it builds once")
# Its build runs BUNSHO_WEB_JOBS jobs of its own, outside the jobserver of
# a make that runs it.
set(emscripten_env ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
    NODE_PATH=/usr/share/nodejs EM_CACHE=${BUNSHO_EM_CACHE} EM_FROZEN_CACHE=
    EMCC_CORES=${BUNSHO_WEB_JOBS})
set(module_dir ${wasm_dir}/src/web)

# Its own build of the same sources: built every time, so that its own
# dependencies (the core's sources and headers) decide what is remade.
# -O2: a Pose within twice the native one's time (bench_web_pose, some
# 1.7 times), some 60 KB of compressed code in each page module; -Os would
# save a tenth of that at half the speed.
ExternalProject_Add(bunsho_web_core
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${wasm_dir}
    PREFIX ${PROJECT_BINARY_DIR}/wasm-steps
    CONFIGURE_COMMAND ${emscripten_env} ${BUNSHO_EMCMAKE} ${CMAKE_COMMAND}
        -S <SOURCE_DIR> -B <BINARY_DIR> -DBUNSHO_WEB=ON -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
    BUILD_COMMAND ${emscripten_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
        --target bunsho-core bunsho-print bunsho-core-tables --parallel ${BUNSHO_WEB_JOBS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${module_dir}/bunsho-core.mjs ${module_dir}/bunsho-core.wasm
        ${module_dir}/bunsho-print.mjs ${module_dir}/bunsho-print.wasm
        ${module_dir}/bunsho-core-tables.mjs ${module_dir}/bunsho-core-tables.wasm)
file(MAKE_DIRECTORY ${BUNSHO_EM_CACHE})

# The tests' own module, in the same WebAssembly build once the page's is
# up to date: part of the whole build, not of the edition's.
add_custom_target(bunsho_web_testing_core ALL
    COMMAND ${emscripten_env} ${CMAKE_COMMAND} --build ${wasm_dir} --target bunsho-core-testing
        --parallel ${BUNSHO_WEB_JOBS}
    DEPENDS bunsho_web_core
    BYPRODUCTS ${BUNSHO_TESTING_CORE}
    COMMENT "Linking the tests' own WebAssembly module"
    VERBATIM)

# The page's modules (the sheet's, bunsho-core, and プリント's, bunsho-print)
# in the page's core/, and characters.txt and layouts.js (the windows'
# layouts and their arrangement for a phone) from the build's own module,
# bunsho-core-tables, whenever a module is linked again or one of them is
# gone.
# (A file whose bytes stay is not written again, but its time is new.)
set(core_files)
foreach(file bunsho-core.mjs bunsho-core.wasm bunsho-print.mjs bunsho-print.wasm characters.txt
        layouts.js first-problems.js)
    list(APPEND core_files ${BUNSHO_WEB_PAGE_DIR}/core/${file})
endforeach()
add_custom_command(OUTPUT ${core_files}
    COMMAND ${BUNSHO_NODE} ${PROJECT_SOURCE_DIR}/tools/web/core_tables.mjs
        ${module_dir} ${BUNSHO_WEB_PAGE_DIR}/core
    COMMAND ${CMAKE_COMMAND} -E touch ${core_files}
    DEPENDS bunsho_web_core ${module_dir}/bunsho-core.mjs ${module_dir}/bunsho-core.wasm
        ${module_dir}/bunsho-print.mjs ${module_dir}/bunsho-print.wasm
        ${module_dir}/bunsho-core-tables.mjs ${module_dir}/bunsho-core-tables.wasm
        ${PROJECT_SOURCE_DIR}/tools/web/core_tables.mjs
    COMMENT "Writing the web edition's core, its characters and its layout tables"
    VERBATIM)

# The page's files, and the folder assembled from them: whenever one of
# them, the core, the tools (esbuild among them, at the lock file's
# version) or the home page's address changes.
if(BUNSHO_WEB_HOME_PAGE)
    set(web_home_page ${BUNSHO_WEB_HOME_PAGE})
else()
    set(web_home_page ${BUNSHO_HOME_PAGE})
endif()
file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
# The settings and the list of the page's files, rewritten when one
# changes: a file taken out of web/ goes from the edition too.
set(settings_file ${PROJECT_BINARY_DIR}/web-edition/settings.txt)
list(JOIN page_files "\n" page_list)
file(CONFIGURE OUTPUT ${settings_file}
    CONTENT "home page: ${web_home_page}\npage files:\n${page_list}\n")
file(GLOB web_tools CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/*)
# The worker's file is written last, by the assembly, on every run.
set(worker ${BUNSHO_WEB_DIR}/sw.js)
add_custom_command(OUTPUT ${worker}
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PROJECT_SOURCE_DIR}/web -DEDITION_DIR=${BUNSHO_WEB_PAGE_DIR}
        -P ${PROJECT_SOURCE_DIR}/cmake/CopyPage.cmake
    COMMAND ${CMAKE_COMMAND} -E env BUNSHO_HOME_PAGE=${web_home_page}
        ${BUNSHO_NODE} ${PROJECT_SOURCE_DIR}/tools/web/assemble.mjs ${BUNSHO_WEB_DIR}
        ${BUNSHO_WEB_PAGE_DIR}
    DEPENDS ${core_files} ${page_files} ${web_tools} ${settings_file}
        ${PROJECT_SOURCE_DIR}/package-lock.json
        ${PROJECT_SOURCE_DIR}/cmake/CopyPage.cmake
        ${PROJECT_SOURCE_DIR}/src/browser/home/index.html
        ${PROJECT_SOURCE_DIR}/data/${BUNSHO_APP_ID}.svg
    COMMENT "Assembling the web edition in ${BUNSHO_WEB_DIR}"
    VERBATIM)
add_custom_target(bunsho_web_edition ALL DEPENDS ${worker})
