# Builds the program's icons into ${PP_ICON_DIR} and lists them in
# PP_ICON_FILES. The pictures are XPM pixel sources (one per icon and size,
# "." is transparent); ImageMagick turns each set into a 256-colour .ico.
# The 32-pixel pictures and app16 are drawn by hand; draw_sizes.py draws the
# other sizes from one description of each picture (see README.md here).
set(PP_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(PP_ICON_FILES)
set(pp_icon_source_dir ${CMAKE_CURRENT_LIST_DIR})
find_program(PP_MAGICK_CONVERT convert REQUIRED)
find_program(PP_MAGICK_COMPARE compare REQUIRED)

# ImageMagick's icon writer picks 4 bits per pixel for 16 colours or fewer,
# so every picture is remapped onto its own colours plus a grey ramp and a
# transparent black: always more than 16 entries, no picture colour changed.
function(pp_add_icon name)
    set(sources)
    foreach(picture IN LISTS ARGN)
        list(APPEND sources ${pp_icon_source_dir}/${picture}.xpm)
    endforeach()
    set(out ${PP_ICON_DIR}/${name}.ico)
    # A semicolon would split the argument, so the list travels with "|".
    string(REPLACE ";" "|" source_arg "${sources}")
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_ICON_DIR}
        COMMAND ${PP_MAGICK_CONVERT} ${sources}
                "(" -clone 0--1 -size 1x17 gradient:black-white -background none +append
                    -write mpr:palette +delete ")"
                +dither -remap mpr:palette ${out}
        COMMAND ${CMAKE_COMMAND} -DICON=${out} -DSOURCES=${source_arg}
                -DCOMPARE=${PP_MAGICK_COMPARE} -P ${pp_icon_source_dir}/CheckIcon.cmake
        DEPENDS ${sources} ${pp_icon_source_dir}/CheckIcon.cmake
        COMMENT "Icon ${name}.ico"
        VERBATIM)
    set(PP_ICON_FILES ${PP_ICON_FILES} ${out} PARENT_SCOPE)
endfunction()

# Every picture at 16, 20, 24, 32, 40, 48 and 64 pixels (the sizes of 100 to 200 per cent), the
# 32-pixel one first: a load that asks for no size takes it, as before there were others.
foreach(name IN ITEMS app save close open browse)
    pp_add_icon(${name} ${name}32 ${name}16 ${name}20 ${name}24 ${name}40 ${name}48 ${name}64)
endforeach()
