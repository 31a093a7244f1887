# The classes as a package for other programs. Each library of ours is named
# PathPicker::<target> both here (an alias, for a project that adds this tree with
# add_subdirectory) and in the installed package that find_package(PathPicker) reads.
#
# The character form: mbcs (8-bit text in the system's code page) or unicode (UNICODE and
# _UNICODE, UTF-16 text). Each has its own library suffix and its own targets file, so that
# both can sit side by side in one prefix; a consumer of the wide libraries gets the two
# definitions with them.
set(PP_CHARSET mbcs CACHE STRING "Character form the classes are built for")
set_property(CACHE PP_CHARSET PROPERTY STRINGS mbcs unicode)
if(PP_CHARSET STREQUAL "mbcs")
  set(PP_LIBRARY_SUFFIX "")
  set(PP_CHARSET_DEFINITIONS "")
elseif(PP_CHARSET STREQUAL "unicode")
  set(PP_LIBRARY_SUFFIX "_unicode")
  set(PP_CHARSET_DEFINITIONS UNICODE _UNICODE)
  # Every target of this tree, tests and tools too, is built in the one form.
  add_compile_definitions(${PP_CHARSET_DEFINITIONS})
else()
  message(FATAL_ERROR "PP_CHARSET=${PP_CHARSET}: the forms are mbcs and unicode")
endif()

# A consumer includes every header by the project's name, <pathpicker/picker/CPathPicker.h>,
# with the install's include/ on its path, so folder names as common as framework/ cannot
# clash with its own. The source tree keeps its folders; the build maps them (below).
#
# The four builds (i686 and x86_64, each in both forms) install side by side in one prefix:
# the headers are the same for all, everything else is the build's own. Libraries go to a
# folder per architecture (the form is in their names), the package and the demo to a folder
# per build, lib/cmake/PathPicker-<arch>-<form>/, which find_package searches as PathPicker*;
# each version file accepts only its own pointer width and form.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PP_ARCHITECTURE x86_64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(PP_ARCHITECTURE i686)
else()
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" PP_ARCHITECTURE)
endif()
set(PP_PACKAGE_BUILD ${PP_ARCHITECTURE}-${PP_CHARSET})
set(PP_INSTALL_INCLUDEDIR include)
set(PP_INSTALL_LIBDIR lib/${PP_ARCHITECTURE})
set(PP_INSTALL_BINDIR bin/${PP_PACKAGE_BUILD})
set(PP_INSTALL_CMAKEDIR lib/cmake/PathPicker-${PP_PACKAGE_BUILD})
set(PP_INSTALL_DOCDIR share/doc/PathPicker)
set(PP_INSTALL_TOOLCHAINDIR share/PathPicker/toolchains)
# The build's view of the headers: a forwarding header under pathpicker/ for each of ours.
set(PP_BUILD_INCLUDEDIR ${PROJECT_BINARY_DIR}/include)

# pp_forward_headers(header...): include/pathpicker/<folder>/<name> in the build, which
# includes the source header by its full path. A forwarder rather than a copy, so an edited
# header is seen at once, and rather than a link, which Windows gives only to some users.
function(pp_forward_headers)
  foreach(header ${ARGN})
    get_filename_component(source ${header} ABSOLUTE)
    file(RELATIVE_PATH relative ${PP_SOURCE_ROOT} ${source})
    set(forwarder ${PP_BUILD_INCLUDEDIR}/pathpicker/${relative})
    # configure_file keeps the forwarder's time when its text is unchanged: no rebuild.
    set(PP_FORWARDED_HEADER ${source})
    configure_file(${PP_SOURCE_ROOT}/cmake/ForwardingHeader.h.in ${forwarder} @ONLY)
  endforeach()
endfunction()

# pp_package_library(TARGET [PUBLIC_HEADERS h...] [PRIVATE_HEADERS h...]): one of our
# libraries, named the same in this tree and in the installed package. The public headers
# (a header that a public header includes is public) are installed under
# include/pathpicker/<folder>, the private ones stay here; in this tree both are found
# through the forwarders. It is compiled with our warnings, which do not reach the package.
function(pp_package_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_HEADERS;PRIVATE_HEADERS" ${ARGN})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PP_BUILD_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${PP_INSTALL_INCLUDEDIR}>)
  # The headers use C++20 (defaulted comparisons, using enum): a consumer gets it with them.
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:pp_warnings>)
  if(PP_CHARSET_DEFINITIONS)
    target_compile_definitions(${target} PUBLIC ${PP_CHARSET_DEFINITIONS})
  endif()
  pp_forward_headers(${ARG_PUBLIC_HEADERS} ${ARG_PRIVATE_HEADERS})
  target_sources(${target} PRIVATE ${ARG_PUBLIC_HEADERS} ${ARG_PRIVATE_HEADERS})
  foreach(header ${ARG_PUBLIC_HEADERS})
    get_filename_component(source ${header} ABSOLUTE)
    file(RELATIVE_PATH relative ${PP_SOURCE_ROOT} ${source})
    get_filename_component(folder ${relative} DIRECTORY)
    install(FILES ${source} DESTINATION ${PP_INSTALL_INCLUDEDIR}/pathpicker/${folder})
  endforeach()
  add_library(PathPicker::${target} ALIAS ${target})
  # A library file name that cannot clash in a shared lib folder.
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${target}
    OUTPUT_NAME pathpicker_${target}${PP_LIBRARY_SUFFIX})
  install(TARGETS ${target} EXPORT PathPickerTargets
    ARCHIVE DESTINATION ${PP_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${PP_INSTALL_LIBDIR}/pathpicker-objects${PP_LIBRARY_SUFFIX})
endfunction()

# pp_install_package(): the export set, the package's config and version files, the
# licence, the short README, the page on using the classes and the consumer's toolchain
# files, once every library has been declared.
function(pp_install_package)
  include(CMakePackageConfigHelpers)
  install(EXPORT PathPickerTargets NAMESPACE PathPicker::
    FILE PathPickerTargets.cmake DESTINATION ${PP_INSTALL_CMAKEDIR})
  set(PP_LICENSE MIT)
  configure_package_config_file(${PP_SOURCE_ROOT}/cmake/PathPickerConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/PathPickerConfig.cmake
    INSTALL_DESTINATION ${PP_INSTALL_CMAKEDIR}
    PATH_VARS PP_INSTALL_INCLUDEDIR)
  # The version and the pointer width; PathPickerConfigVersion.cmake adds the form to them.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/PathPickerVersionBasic.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  configure_file(${PP_SOURCE_ROOT}/cmake/PathPickerConfigVersion.cmake.in
    ${PROJECT_BINARY_DIR}/package/PathPickerConfigVersion.cmake @ONLY)
  configure_file(${PP_SOURCE_ROOT}/cmake/README.txt.in ${PROJECT_BINARY_DIR}/package/README.txt
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/PathPickerConfig.cmake
    ${PROJECT_BINARY_DIR}/package/PathPickerConfigVersion.cmake
    ${PROJECT_BINARY_DIR}/package/PathPickerVersionBasic.cmake
    DESTINATION ${PP_INSTALL_CMAKEDIR})
  install(FILES ${PP_SOURCE_ROOT}/LICENSE ${PROJECT_BINARY_DIR}/package/README.txt
    ${PP_SOURCE_ROOT}/docs/using.md
    DESTINATION ${PP_INSTALL_DOCDIR})
  install(FILES ${PP_SOURCE_ROOT}/cmake/toolchains/mingw-i686.cmake
    ${PP_SOURCE_ROOT}/cmake/toolchains/mingw-x86_64.cmake
    ${PP_SOURCE_ROOT}/cmake/toolchains/mingw-w64.cmake
    DESTINATION ${PP_INSTALL_TOOLCHAINDIR})
endfunction()
