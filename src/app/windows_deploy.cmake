# What kaldor.exe needs beside it on Windows, gathered at install time:
#   - the DLLs it and its plugins import, found by reading their import
#     tables (file(GET_RUNTIME_DEPENDENCIES) with the cross objdump): Qt's
#     and the toolchain's runtime DLLs, each stripped;
#   - the plugins Qt loads by name at run time, which no import table
#     mentions: their files come from Qt's own plugin targets;
#   - Qt's own texts in the window's languages (Debian's
#     qt6-translations-l10n; .qm files are the same on every system), where
#     the program looks for them.
# A DLL that is neither found there nor part of Windows (Wine's own DLLs
# stand for those) stops the install, so nothing is shipped half.

find_package(Qt6 REQUIRED COMPONENTS Widgets)

set(kaldor_qt_plugins
  "Qt6::QWindowsIntegrationPlugin|platforms"
  "Qt6::QWindowsVistaStylePlugin|styles")
set(kaldor_plugin_files "")
foreach(entry IN LISTS kaldor_qt_plugins)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 plugin)
  list(GET entry 1 folder)
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${KALDOR_INSTALL_BINDIR}/${folder})
  list(APPEND kaldor_plugin_files "${folder}/$<TARGET_FILE_NAME:${plugin}>")
endforeach()

# Qt's texts in each language of translations/languages.txt but the one Qt
# is written in (window_texts.cpp loads them so).
set(qt_source_language en)
set(KALDOR_QT_TRANSLATIONS "")
foreach(code IN LISTS KALDOR_LANGUAGES)
  if(code STREQUAL qt_source_language)
    continue()
  endif()
  find_file(KALDOR_QTBASE_${code} qtbase_${code}.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KALDOR_QTBASE_${code})
    message(FATAL_ERROR "Qt has no texts of its own in ${code} (qtbase_${code}.qm of qt6-translations-l10n)")
  endif()
  install(FILES ${KALDOR_QTBASE_${code}} DESTINATION ${KALDOR_INSTALL_BINDIR}/translations)
  list(APPEND KALDOR_QT_TRANSLATIONS qtbase_${code}.qm)
endforeach()
# For the packages' third-party notices.
set_property(GLOBAL PROPERTY KALDOR_QT_TRANSLATIONS ${KALDOR_QT_TRANSLATIONS})

# Where the DLLs come from: Qt's bin folder, the toolchain's runtime folders;
# Wine's folder of Windows DLLs stands for the system's own. Import tables
# name DLLs in any case and Windows finds them so, but these folders are on a
# Linux file system: each is mirrored as links named in lower case, which is
# how the search below asks for them.
get_target_property(kaldor_qtcore_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(kaldor_qt_bin "${kaldor_qtcore_dll}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE kaldor_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(kaldor_gcc_dlls "${kaldor_libstdcxx}" DIRECTORY)
set(kaldor_dll_names ${CMAKE_CURRENT_BINARY_DIR}/dll-names)
file(REMOVE_RECURSE ${kaldor_dll_names})
foreach(entry IN ITEMS "ours|${kaldor_qt_bin}" "ours|${kaldor_gcc_dlls}" "ours|/usr/${KALDOR_MINGW_TRIPLE}/lib"
                       "windows|/usr/lib/x86_64-linux-gnu/wine/x86_64-windows")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 kind)
  list(GET entry 1 folder)
  file(MAKE_DIRECTORY ${kaldor_dll_names}/${kind})
  file(GLOB dlls "${folder}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    if(NOT EXISTS ${kaldor_dll_names}/${kind}/${name})
      file(CREATE_LINK "${dll}" ${kaldor_dll_names}/${kind}/${name} SYMBOLIC)
    endif()
  endforeach()
endforeach()
find_program(KALDOR_MINGW_OBJDUMP ${KALDOR_MINGW_TRIPLE}-objdump REQUIRED)
find_program(KALDOR_MINGW_STRIP ${KALDOR_MINGW_TRIPLE}-strip REQUIRED)

install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KALDOR_INSTALL_BINDIR}\")
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${KALDOR_MINGW_OBJDUMP}\")
  set(modules \"\")
  foreach(plugin IN ITEMS ${kaldor_plugin_files})
    list(APPEND modules \"\${bin}/\${plugin}\")
  endforeach()
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"\${bin}/kaldor.exe\"
    MODULES \${modules}
    DIRECTORIES \"${kaldor_dll_names}/ours\" \"${kaldor_dll_names}/windows\"
    PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
    POST_EXCLUDE_REGEXES \"^${kaldor_dll_names}/windows/\"
    RESOLVED_DEPENDENCIES_VAR shipped
    UNRESOLVED_DEPENDENCIES_VAR missing
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
  if(missing)
    message(FATAL_ERROR \"kaldor.exe needs DLLs that are not to be had here: \${missing}\")
  endif()
  if(conflicting_FILENAMES)
    message(FATAL_ERROR \"DLLs found twice (install into an empty folder): \${conflicting_FILENAMES}\")
  endif()
  foreach(link IN LISTS shipped)
    file(READ_SYMLINK \"\${link}\" dll)
    get_filename_component(name \"\${dll}\" NAME)
    message(STATUS \"Installing: \${bin}/\${name}\")
    file(COPY_FILE \"\${dll}\" \"\${bin}/\${name}\" ONLY_IF_DIFFERENT)
    execute_process(COMMAND \"${KALDOR_MINGW_STRIP}\" --strip-unneeded \"\${bin}/\${name}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
")
