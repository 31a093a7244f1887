# The classes as a package for other programs. Each library of ours is named
# PathPicker::<target> both here (an alias, for a project that adds this tree with
# add_subdirectory) and in the installed package that find_package(PathPicker) reads.
#
# The character form: only the 8-bit one is built today. A wide form will be one more
# value of PP_CHARSET, with its own library suffix and its own targets file, so that
# both can sit side by side in one prefix.
set(PP_CHARSET mbcs CACHE STRING "Character form the classes are built for")
set_property(CACHE PP_CHARSET PROPERTY STRINGS mbcs)
if(NOT PP_CHARSET STREQUAL "mbcs")
  message(FATAL_ERROR "PP_CHARSET=${PP_CHARSET}: only the 8-bit form (mbcs) is built")
endif()
set(PP_LIBRARY_SUFFIX "")

set(PP_INSTALL_INCLUDEDIR include/pathpicker)
set(PP_INSTALL_LIBDIR lib)
set(PP_INSTALL_CMAKEDIR ${PP_INSTALL_LIBDIR}/cmake/PathPicker)
set(PP_INSTALL_DOCDIR share/doc/PathPicker)

# pp_package_library(TARGET): the alias, a library file name that cannot clash in a
# shared lib folder, and the installed library with its public header set (the
# library's FILE_SET HEADERS; its private headers are in another set and stay here).
function(pp_package_library target)
  add_library(PathPicker::${target} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${target}
    OUTPUT_NAME pathpicker_${target}${PP_LIBRARY_SUFFIX})
  install(TARGETS ${target} EXPORT PathPickerTargets
    ARCHIVE DESTINATION ${PP_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${PP_INSTALL_LIBDIR}/pathpicker-objects${PP_LIBRARY_SUFFIX}
    RUNTIME DESTINATION bin
    FILE_SET HEADERS DESTINATION ${PP_INSTALL_INCLUDEDIR})
endfunction()

# pp_install_package(): the export set, the package's config and version files, the
# licence and the short README, once every library has been declared.
function(pp_install_package)
  include(CMakePackageConfigHelpers)
  install(EXPORT PathPickerTargets NAMESPACE PathPicker::
    FILE PathPickerTargets-${PP_CHARSET}.cmake DESTINATION ${PP_INSTALL_CMAKEDIR})
  set(PP_LICENSE MIT)
  configure_package_config_file(${PP_SOURCE_ROOT}/cmake/PathPickerConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/PathPickerConfig.cmake
    INSTALL_DESTINATION ${PP_INSTALL_CMAKEDIR}
    PATH_VARS PP_INSTALL_INCLUDEDIR)
  # The version of the whole project; a 32-bit consumer does not take a 64-bit build.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/PathPickerConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  configure_file(${PP_SOURCE_ROOT}/cmake/README.txt.in ${PROJECT_BINARY_DIR}/package/README.txt
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/PathPickerConfig.cmake
    ${PROJECT_BINARY_DIR}/package/PathPickerConfigVersion.cmake
    DESTINATION ${PP_INSTALL_CMAKEDIR})
  install(FILES ${PP_SOURCE_ROOT}/LICENSE ${PROJECT_BINARY_DIR}/package/README.txt
    DESTINATION ${PP_INSTALL_DOCDIR})
endfunction()
