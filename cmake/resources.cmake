# Files that the installer carries as resources, prepared at build time.
set(QX_GEN_DIR "${CMAKE_BINARY_DIR}/gen")
file(MAKE_DIRECTORY "${QX_GEN_DIR}")

# info.ini is kept readable (UTF-8, LF); the installer reads code page 936 with CRLF.
set(QX_INFO_INI "${QX_GEN_DIR}/info.ini")
add_custom_command(
    OUTPUT "${QX_INFO_INI}"
    COMMAND sh -c "iconv -f UTF-8 -t CP936 \"$0\" | sed 's/$/\\r/' > \"$1\""
            "${CMAKE_SOURCE_DIR}/startup/info.ini" "${QX_INFO_INI}"
    DEPENDS "${CMAKE_SOURCE_DIR}/startup/info.ini"
    COMMENT "Converting info.ini to code page 936"
    VERBATIM)

# Until the skin exists the package is an empty zip: just its end record.
set(QX_SKIN_ZIP "${QX_GEN_DIR}/skin.zip")
add_custom_command(
    OUTPUT "${QX_SKIN_ZIP}"
    COMMAND sh -c "printf 'PK\\005\\006' > \"$0\" && head -c 18 /dev/zero >> \"$0\"" "${QX_SKIN_ZIP}"
    COMMENT "Packing the skin"
    VERBATIM)

set(QX_ARCHIVE_LIBRARY "${SEVENZIP_DIR}/bin/7z.dll")

add_custom_target(installer_resource_files DEPENDS "${QX_INFO_INI}" "${QX_SKIN_ZIP}")

# Compiles a resource script whose @VARIABLES@ name the files above.
function(qx_add_resource_script target script_in)
    get_filename_component(name "${script_in}" NAME_WE)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
    configure_file("${script_in}" "${script}" @ONLY)
    target_sources(${target} PRIVATE "${script}")
    set_source_files_properties("${script}" PROPERTIES
        OBJECT_DEPENDS "${QX_INFO_INI};${QX_SKIN_ZIP};${QX_ARCHIVE_LIBRARY}")
    add_dependencies(${target} installer_resource_files)
endfunction()
