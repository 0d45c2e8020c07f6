# Files that the installer carries as resources, prepared at build time.
set(QX_GEN_DIR "${CMAKE_BINARY_DIR}/gen")
file(MAKE_DIRECTORY "${QX_GEN_DIR}")

# info.ini is kept readable (UTF-8, LF); the installer reads code page 936 with CRLF.
set(QX_INFO_INI "${QX_GEN_DIR}/info.ini")
add_custom_command(
    OUTPUT "${QX_INFO_INI}"
    COMMAND sh -c "iconv -f UTF-8 -t CP936 \"$0\" | sed 's/$/\\r/' > \"$1\""
            "${CMAKE_SOURCE_DIR}/app/info.ini" "${QX_INFO_INI}"
    DEPENDS "${CMAKE_SOURCE_DIR}/app/info.ini"
    COMMENT "Converting info.ini to code page 936"
    VERBATIM)

# The version resource's values, read from info.ini; a malformed version
# stops the build there.
set(QX_VERSION_HEADER "${QX_GEN_DIR}/version_info.h")
add_custom_command(
    OUTPUT "${QX_VERSION_HEADER}"
    COMMAND ${CMAKE_COMMAND} "-DINFO_INI=${CMAKE_SOURCE_DIR}/app/info.ini"
            "-DOUTPUT=${QX_VERSION_HEADER}" -P "${CMAKE_SOURCE_DIR}/cmake/version_header.cmake"
    DEPENDS "${CMAKE_SOURCE_DIR}/app/info.ini" "${CMAKE_SOURCE_DIR}/cmake/version_header.cmake"
    COMMENT "Reading the version resource's values from info.ini"
    VERBATIM)

# The installer's icon: the welcome page's logo at the sizes Windows shows,
# 256 pixels stored as PNG and the small ones as 32-bit pictures with alpha.
set(QX_INSTALLER_ICON "${QX_GEN_DIR}/installer.ico")
add_custom_command(
    OUTPUT "${QX_INSTALLER_ICON}"
    COMMAND bash "${CMAKE_SOURCE_DIR}/pages/skin/draw-logo" 256 "${QX_GEN_DIR}/logo-256.png"
    COMMAND convert "${QX_GEN_DIR}/logo-256.png" -depth 8
            -define icon:auto-resize=256,48,32,16 "${QX_INSTALLER_ICON}"
    DEPENDS "${CMAKE_SOURCE_DIR}/pages/skin/draw-logo"
    COMMENT "Drawing the installer's icon"
    VERBATIM)

# The skin package: layouts at the top level, pictures (drawn by a script)
# under image/. Entries are named one by one so nothing stale slips in.
set(QX_SKIN_SOURCE_DIR "${CMAKE_SOURCE_DIR}/pages/skin")
set(QX_SKIN_STAGE_DIR "${QX_GEN_DIR}/skin")
set(QX_SKIN_ZIP "${QX_GEN_DIR}/skin.zip")
set(QX_SKIN_LAYOUTS
    UIFont.xml UI_HomePage.xml UI_CustomInstall.xml UI_Installing.xml UI_InstallSuccess.xml)
set(QX_SKIN_PICTURES
    bg_install_step1.bmp bg_install_step2.bmp bg_install_success.bmp
    loading_pic1.bmp loading_pic2.bmp loading_pic3.bmp
    install.bmp invoker.bmp browser.bmp return.bmp input.bmp mini.bmp close.bmp
    checkbox.bmp uncheckbox.bmp progress_bg.bmp progress_pr.bmp)

# The uninstaller's package: its one layout and the pictures it shows.
set(QX_UNINSTALL_SKIN_ZIP "${QX_GEN_DIR}/uninstall-skin.zip")
set(QX_UNINSTALL_SKIN_LAYOUTS UIFont.xml UI_Uninstall.xml)
set(QX_UNINSTALL_SKIN_PICTURES
    bg_install_step1.bmp bg_uninstall_done.bmp bg_uninstall_partial.bmp
    invoker.bmp cancel.bmp mini.bmp close.bmp progress_bg.bmp progress_pr.bmp)

set(qx_skin_layout_sources ${QX_SKIN_LAYOUTS} UI_Uninstall.xml)
list(TRANSFORM qx_skin_layout_sources PREPEND "${QX_SKIN_SOURCE_DIR}/")
set(qx_skin_picture_entries ${QX_SKIN_PICTURES})
list(TRANSFORM qx_skin_picture_entries PREPEND "image/")
set(qx_skin_picture_files ${qx_skin_picture_entries})
list(TRANSFORM qx_skin_picture_files PREPEND "${QX_SKIN_STAGE_DIR}/")
set(qx_uninstall_skin_picture_entries ${QX_UNINSTALL_SKIN_PICTURES})
list(TRANSFORM qx_uninstall_skin_picture_entries PREPEND "image/")
set(qx_all_skin_picture_files ${QX_SKIN_PICTURES} ${QX_UNINSTALL_SKIN_PICTURES})
list(REMOVE_DUPLICATES qx_all_skin_picture_files)
list(TRANSFORM qx_all_skin_picture_files PREPEND "${QX_SKIN_STAGE_DIR}/image/")

add_custom_command(
    OUTPUT ${qx_all_skin_picture_files}
    COMMAND bash "${QX_SKIN_SOURCE_DIR}/make-pictures" "${QX_SKIN_STAGE_DIR}/image"
    DEPENDS "${QX_SKIN_SOURCE_DIR}/make-pictures" "${QX_SKIN_SOURCE_DIR}/draw-logo"
    COMMENT "Drawing the skin pictures"
    VERBATIM)
add_custom_command(
    OUTPUT "${QX_SKIN_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E copy ${qx_skin_layout_sources} "${QX_SKIN_STAGE_DIR}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${QX_SKIN_ZIP}.new"
    COMMAND zip -q -X -D -9 "${QX_SKIN_ZIP}.new" ${QX_SKIN_LAYOUTS} ${qx_skin_picture_entries}
    COMMAND ${CMAKE_COMMAND} -E rename "${QX_SKIN_ZIP}.new" "${QX_SKIN_ZIP}"
    WORKING_DIRECTORY "${QX_SKIN_STAGE_DIR}"
    DEPENDS ${qx_skin_layout_sources} ${qx_skin_picture_files}
    COMMENT "Packing the skin"
    VERBATIM)
add_custom_command(
    OUTPUT "${QX_UNINSTALL_SKIN_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E copy ${qx_skin_layout_sources} "${QX_SKIN_STAGE_DIR}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${QX_UNINSTALL_SKIN_ZIP}.new"
    COMMAND zip -q -X -D -9 "${QX_UNINSTALL_SKIN_ZIP}.new" ${QX_UNINSTALL_SKIN_LAYOUTS}
            ${qx_uninstall_skin_picture_entries}
    COMMAND ${CMAKE_COMMAND} -E rename "${QX_UNINSTALL_SKIN_ZIP}.new" "${QX_UNINSTALL_SKIN_ZIP}"
    WORKING_DIRECTORY "${QX_SKIN_STAGE_DIR}"
    DEPENDS ${qx_skin_layout_sources} ${qx_all_skin_picture_files}
    COMMENT "Packing the uninstaller's skin"
    VERBATIM)

# 7-Zip's 7z format handler alone, built by scripts/setup.
set(QX_ARCHIVE_LIBRARY "${SEVENZIP_LIBRARY}")
if(NOT EXISTS "${QX_ARCHIVE_LIBRARY}")
    message(FATAL_ERROR "The archive library '${QX_ARCHIVE_LIBRARY}' is missing: run scripts/setup")
endif()
set(QX_INSTALLER_MANIFEST "${CMAKE_SOURCE_DIR}/app/installer.manifest")

set(QX_UNINSTALLER_MANIFEST "${CMAKE_SOURCE_DIR}/app/uninstaller.manifest")

add_custom_target(installer_resource_files
    DEPENDS "${QX_INFO_INI}" "${QX_SKIN_ZIP}" "${QX_UNINSTALL_SKIN_ZIP}" "${QX_VERSION_HEADER}"
            "${QX_INSTALLER_ICON}")

# Compiles a resource script whose @VARIABLES@ name the files above.
function(qx_add_resource_script target script_in)
    get_filename_component(name "${script_in}" NAME_WE)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
    configure_file("${script_in}" "${script}" @ONLY)
    target_sources(${target} PRIVATE "${script}")
    set(inputs "${QX_INFO_INI}" "${QX_SKIN_ZIP}" "${QX_UNINSTALL_SKIN_ZIP}" "${QX_ARCHIVE_LIBRARY}"
        "${QX_VERSION_HEADER}" "${QX_INSTALLER_ICON}" "${QX_INSTALLER_MANIFEST}"
        "${QX_UNINSTALLER_MANIFEST}")
    set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${inputs}")
    add_dependencies(${target} installer_resource_files)
endfunction()
