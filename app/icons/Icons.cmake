# Builds the program's icons into ${PP_ICON_DIR} with ImageMagick and lists
# them in PP_ICON_FILES. Placeholder artwork: one flat colour per icon.
set(PP_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(PP_ICON_FILES)
foreach(pair app:gold save:gray close:red open:orange browse:khaki)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 colour)
  set(out ${PP_ICON_DIR}/${name}.ico)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_ICON_DIR}
    COMMAND convert -size 32x32 xc:${colour} -type Palette -depth 8 ${out}
    COMMENT "Icon ${name}.ico"
    VERBATIM)
  list(APPEND PP_ICON_FILES ${out})
endforeach()
