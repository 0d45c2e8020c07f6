# Writes the values of the installer's version resource, read from the
# product's info.ini, as a header for the resource compiler:
#   cmake -DINFO_INI=app/info.ini -DOUTPUT=version_info.h -P version_header.cmake
# The version numbers come from DisplayVersion: one to four numbers of
# 0-65535 separated by dots, missing ones counted as 0. Anything else, or a
# missing DisplayVersion, DisplayName or Publisher, stops the build.

foreach(variable INFO_INI OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "version_header.cmake: -D${variable}=... is required")
    endif()
endforeach()

set(section_name QUXLAN_INFO)

# Keys and values are trimmed of spaces and tabs, as the installer's own
# reader does. Lines are walked by hand: CMake lists would split values at
# semicolons and treat square brackets specially.
file(READ "${INFO_INI}" text)
string(REPLACE "\r" "" text "${text}")
string(APPEND text "\n")
set(in_section FALSE)
while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" line_end)
    string(SUBSTRING "${text}" 0 ${line_end} line)
    math(EXPR rest_start "${line_end} + 1")
    string(SUBSTRING "${text}" ${rest_start} -1 text)

    if(line MATCHES "^[ \t]*\\[([^]]*)\\]")
        string(COMPARE EQUAL "${CMAKE_MATCH_1}" "${section_name}" in_section)
    elseif(in_section AND line MATCHES "^[ \t]*([^=]*[^= \t])[ \t]*=(.*)$")
        set(key "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^[ \t]+|[ \t]+$" "" value "${CMAKE_MATCH_2}")
        if(NOT DEFINED "info_${key}")
            set("info_${key}" "${value}")
        endif()
    endif()
endwhile()

foreach(key DisplayVersion DisplayName Publisher)
    if("${info_${key}}" STREQUAL "")
        message(FATAL_ERROR "${INFO_INI}: [${section_name}] has no ${key}; "
                            "the installer's version resource needs it")
    endif()
endforeach()

set(version "${info_DisplayVersion}")
if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "${INFO_INI}: DisplayVersion \"${version}\" is not one to four "
                        "numbers separated by dots, such as 1.1.17.2108")
endif()
string(REPLACE "." ";" parts "${version}")
set(numbers "")
foreach(part IN LISTS parts)
    # Five digits at most keeps the comparison clear of integer overflow.
    string(LENGTH "${part}" digits)
    if(digits GREATER 5 OR part GREATER 65535)
        message(FATAL_ERROR "${INFO_INI}: DisplayVersion \"${version}\" has the part ${part}; "
                            "each part must lie in 0-65535")
    endif()
    math(EXPR number "${part}")
    list(APPEND numbers ${number})
endforeach()
list(LENGTH numbers count)
while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
endwhile()
list(JOIN numbers "," version_numbers)

# Resource compiler strings: a quote is written twice, a backslash escaped.
function(rc_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

rc_string(version_text "${version}")
rc_string(product_name "${info_DisplayName}")
rc_string(company_name "${info_Publisher}")
rc_string(file_description "${info_DisplayName} 安装程序")
rc_string(uninstaller_description "${info_DisplayName} 卸载程序")
rc_string(legal_copyright "版权所有 (C) ${info_Publisher}")

set(header "// Written by cmake/version_header.cmake from ${INFO_INI}.
// UTF-8 text: the resource script reads it under code page 65001.
#define QX_VERSION_NUMBERS ${version_numbers}
#define QX_VERSION_TEXT ${version_text}
#define QX_PRODUCT_NAME ${product_name}
#define QX_COMPANY_NAME ${company_name}
#define QX_FILE_DESCRIPTION ${file_description}
#define QX_UNINSTALLER_DESCRIPTION ${uninstaller_description}
#define QX_LEGAL_COPYRIGHT ${legal_copyright}
")

file(WRITE "${OUTPUT}" "${header}")
