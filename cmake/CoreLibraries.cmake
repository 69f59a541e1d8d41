# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable core: libraries in standard C++20 alone, which the desktop
# program, the tests and any other front-end share. They link no Qt, and
# the build fails if one of them comes to link it, directly or through
# another library.

# bunsho_add_core_library(<name> <source>...)
function(bunsho_add_core_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set_property(GLOBAL APPEND PROPERTY BUNSHO_CORE_LIBRARIES ${name})
endfunction()

# The Qt targets that <target> links, directly or through other targets.
function(_bunsho_qt_links target visited out)
    set(found)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
        # A static library's private links reach its users as $<LINK_ONLY:…>.
        if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(item ${CMAKE_MATCH_1})
        endif()
        if(NOT item OR item IN_LIST visited)
            continue()
        endif()
        list(APPEND visited ${item})
        if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "(^|/)libQt[0-9]")
            list(APPEND found ${item})
        elseif(TARGET ${item})
            _bunsho_qt_links(${item} "${visited}" deeper)
            list(APPEND found ${deeper})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Fails the configuration if a core library links Qt.
function(bunsho_check_core_libraries)
    get_property(libraries GLOBAL PROPERTY BUNSHO_CORE_LIBRARIES)
    foreach(library IN LISTS libraries)
        _bunsho_qt_links(${library} "" qt)
        if(qt)
            list(REMOVE_DUPLICATES qt)
            message(FATAL_ERROR "${library} is a library of the portable core and must not "
                "link Qt, but links ${qt}")
        endif()
    endforeach()
endfunction()
