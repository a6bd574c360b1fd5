# Refuses an include that runs the wrong way between the layers: core/ (the engine) sees only
# itself; gui/ (the widgets) sees core/ and itself; app/ sees all three; tools/ see
# core/, web/ (the page's bindings) core/ and itself. Files include each other by their path from the project's root; a bare name is allowed
# only for a header the build generates (ui_*.h, version.h). Run as
# cmake -DROOT=<project root> -P cmake/layers.cmake.
cmake_minimum_required(VERSION 3.16)
set(allowed_core "core")
set(allowed_gui "core;gui")
set(allowed_app "core;gui;app")
set(allowed_tools "core")
set(allowed_web "core;web")

set(faults "")
foreach(layer core gui app tools web)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            file(RELATIVE_PATH where "${ROOT}" "${source}")
            if(included MATCHES "^(ui_[a-z0-9_]+|version)\\.h$" AND NOT layer STREQUAL "core")
                continue()
            endif()
            string(REGEX MATCH "^[a-z]+/" top "${included}")
            string(REPLACE "/" "" top "${top}")
            if(top STREQUAL "" OR NOT EXISTS "${ROOT}/${included}")
                list(APPEND faults "${where}: \"${included}\" is not a path from the project's root")
            elseif(NOT top IN_LIST allowed_${layer})
                list(APPEND faults "${where}: ${layer}/ may not include ${included}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " message)
    message(FATAL_ERROR "Includes across the layers the wrong way:\n  ${message}")
endif()
