# Writes what the Windows zip and installer owe the parts they ship, at
# install time:
#   THIRD-PARTY-NOTICES.txt  the list, with where each licence text lies;
#   licenses/                the licence texts themselves.
# The parts of Qt's src/3rdparty are those the Qt build used (scripts/qt-mingw
# keeps their attribution and licence files beside the Qt it built); their
# names, versions and licences are read from Qt's own attribution files.
# The libraries horse cards are read with (scripts/image-libs-mingw keeps
# their licence files beside them) and the zlib they use are named when
# IMAGE_LIBS_LICENSES is given.
# QT_TRANSLATIONS names the .qm files of Qt's texts that ship (qtbase_ja.qm;...).
#   cmake -DQT_LICENSES=<qt prefix>/licenses [-DIMAGE_LIBS_LICENSES=<prefix>/licenses]
#         -DQT_TRANSLATIONS=<names> -DDEST=<install folder> -P third_party_notices.cmake

set(out "${DEST}/licenses")
file(REMOVE_RECURSE "${out}")
file(COPY "${QT_LICENSES}/qt" DESTINATION "${out}")
file(COPY "${QT_LICENSES}/3rdparty/" DESTINATION "${out}/qt-3rdparty")
file(MAKE_DIRECTORY "${out}/mingw-w64" "${out}/gcc-runtime")
file(COPY_FILE /usr/share/doc/mingw-w64-common/copyright "${out}/mingw-w64/copyright")
file(COPY_FILE /usr/share/doc/gcc-mingw-w64-base/copyright "${out}/gcc-runtime/copyright")

set(image_libs "")
if(IMAGE_LIBS_LICENSES)
  foreach(part IN ITEMS zxing-cpp libspng libjpeg-turbo)
    if(NOT IS_DIRECTORY "${IMAGE_LIBS_LICENSES}/${part}")
      message(FATAL_ERROR "third-party notices: no licence files of ${part} in ${IMAGE_LIBS_LICENSES}")
    endif()
    file(COPY "${IMAGE_LIBS_LICENSES}/${part}" DESTINATION "${out}")
  endforeach()
  file(MAKE_DIRECTORY "${out}/zlib")
  file(COPY_FILE /usr/share/doc/libz-mingw-w64-dev/copyright "${out}/zlib/copyright")
  set(image_libs "
Horse cards are read with the following libraries, linked statically into
kaldor.exe and kaldor-cli.exe. Each was built for Windows by kaldor's
scripts/image-libs-mingw from Debian's source package of that version, with
Debian's patches; Debian's account of each package's copyrights is the
debian-copyright beside its licence.

zxing-cpp 1.4.0 (QR codes)
  Licence: Apache License 2.0 (Apache-2.0): licenses/zxing-cpp/LICENSE,
  with its NOTICE. Its text codecs are derived from Qt's and are under the
  GNU Lesser General Public License v2.1 with The Qt Company's LGPL
  Exception 1.1 (licenses/zxing-cpp/LICENSE.Qt and LGPL_EXCEPTION.Qt);
  kaldor's source is public, so the programs can be rebuilt against a
  changed zxing-cpp.
  Copyright 2016 ZXing authors, and the authors in AUTHORS.ZXing.

libspng 0.7.3 (PNG pictures)
  Licence: BSD 2-Clause License (BSD-2-Clause): licenses/libspng/LICENSE.
  Copyright (c) 2018-2022, Randy <randy408@protonmail.com>.

libjpeg-turbo 2.1.5 (JPEG pictures)
  Licence: the IJG License and the Modified (3-clause) BSD License:
  licenses/libjpeg-turbo/ (LICENSE.md, README.ijg).
  This software is based in part on the work of the Independent JPEG Group.

zlib 1.2.13 (inside PNG pictures), from Debian's libz-mingw-w64-dev
  Licence: zlib License (Zlib): licenses/zlib/copyright.
  Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler.
")
endif()

# "Key": "value" of the first entry of an attribution file, read line by line:
# some of Qt's files have line breaks inside strings, which a JSON reader
# refuses.
function(attribution file key result)
  file(STRINGS "${file}" lines REGEX "^[ \t]*\"${key}\"[ \t]*:")
  set(value "")
  if(lines)
    list(GET lines 0 line)
    string(REGEX REPLACE "^[ \t]*\"${key}\"[ \t]*:[ \t]*\"([^\"]*)\".*" "\\1" value "${line}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

set(parts "")
file(GLOB part_dirs LIST_DIRECTORIES true "${out}/qt-3rdparty/*")
list(SORT part_dirs)
foreach(dir IN LISTS part_dirs)
  get_filename_component(folder "${dir}" NAME)
  set(name "${folder}")
  set(version "")
  set(licence "see the files")
  if(EXISTS "${dir}/qt_attribution.json")
    attribution("${dir}/qt_attribution.json" Name name)
    attribution("${dir}/qt_attribution.json" Version version)
    attribution("${dir}/qt_attribution.json" LicenseId licence)
    if(NOT licence)
      attribution("${dir}/qt_attribution.json" License licence)
    endif()
  endif()
  if(version)
    set(name "${name} ${version}")
  endif()
  string(APPEND parts "  - ${name}: ${licence} (licenses/qt-3rdparty/${folder}/)\n")
endforeach()

# Qt's files that ship, as many to a line as fit in 76 columns.
set(qt_files Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll "platforms\\qwindows.dll" "styles\\qwindowsvistastyle.dll")
foreach(name IN LISTS QT_TRANSLATIONS)
  list(APPEND qt_files "translations\\${name}")
endforeach()
set(qt_shipped "Qt 6.4.2 (")
set(line "${qt_shipped}")
list(LENGTH qt_files count)
set(i 0)
foreach(name IN LISTS qt_files)
  math(EXPR i "${i} + 1")
  if(i EQUAL count)
    set(name "${name})")
  else()
    set(name "${name},")
  endif()
  string(LENGTH "${line} ${name}" width)
  if(line STREQUAL "Qt 6.4.2 (")
    string(APPEND line "${name}")
    string(APPEND qt_shipped "${name}")
  elseif(width GREATER 76)
    set(line "${name}")
    string(APPEND qt_shipped "\n${name}")
  else()
    string(APPEND line " ${name}")
    string(APPEND qt_shipped " ${name}")
  endif()
endforeach()

file(WRITE "${DEST}/THIRD-PARTY-NOTICES.txt"
"kaldor is released under the MIT licence (LICENSE). The Windows programs
ship with, or are linked with, the following parts of other projects.

${qt_shipped}
  Licence: GNU Lesser General Public License v3.0 only (LGPL-3.0-only), with
  the GNU General Public License v3.0 it builds on: licenses/qt/.
  Copyright (C) The Qt Company Ltd. and other contributors.
  Source: Debian's qt6-base source package, version 6.4.2+dfsg
  (`apt-get source qt6-base` on Debian 12), built for Windows by kaldor's
  scripts/qt-mingw with the options named there, unmodified. Debian's
  account of the package's copyrights: licenses/qt/debian-copyright.
  Qt is linked dynamically: you may replace these DLLs with your own build
  of the same Qt version.

Parts of Qt's src/3rdparty built into those DLLs:
${parts}
The MinGW-w64 runtime (libwinpthread-1.dll, and the start-up code of every
program): mainly the Zope Public License 2.1 and the MIT (expat) licence;
Debian's full account in licenses/mingw-w64/copyright.

The GCC runtime libraries (libstdc++-6.dll, libgcc_s_seh-1.dll, and linked
into kaldor-cli.exe): GPL-3.0 with the GCC Runtime Library Exception, which
allows them in programs under any licence; licenses/gcc-runtime/copyright.
${image_libs}")
