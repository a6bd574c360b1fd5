# Installs the build into a fresh prefix and checks what lands where: the executable, the menu
# entry and the icons, and nothing else. Run by CTest with BUILD_DIR and PREFIX set.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/lorvik-calc
    share/applications/lorvik-calc.desktop
    share/icons/hicolor/128x128/apps/lorvik-calc.png
    share/icons/hicolor/32x32/apps/lorvik-calc.png
    share/icons/hicolor/64x64/apps/lorvik-calc.png)
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

execute_process(COMMAND test -x "${PREFIX}/bin/lorvik-calc" RESULT_VARIABLE notExecutable)
if(notExecutable)
    message(FATAL_ERROR "bin/lorvik-calc is not executable")
endif()

file(READ "${PREFIX}/share/applications/lorvik-calc.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Lorvik 速查" "Exec=lorvik-calc"
        "Icon=lorvik-calc" "Categories=Utility;Calculator;")
    string(FIND "\n${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the menu entry lacks the line: ${line}")
    endif()
endforeach()

foreach(size 32 64 128)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/lorvik-calc.png")
    file(READ "${icon}" head LIMIT 20 HEX)
    # PNG signature, then the IHDR chunk whose width is the icon's size.
    math(EXPR width "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${width}" 2 -1 width)
    string(LENGTH "${width}" digits)
    while(digits LESS 8)
        string(PREPEND width "0")
        math(EXPR digits "${digits} + 1")
    endwhile()
    if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${width}")
        message(FATAL_ERROR "${icon} is not a ${size}-pixel PNG: ${head}")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/lorvik-calc.desktop"
                    RESULT_VARIABLE invalid OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(invalid)
        message(FATAL_ERROR "desktop-file-validate: ${said}")
    endif()
endif()
