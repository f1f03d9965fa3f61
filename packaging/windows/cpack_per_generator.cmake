# What differs between the Windows zip and the installer (CPack runs this
# once per generator).
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "kaldor-${CPACK_PACKAGE_VERSION}-setup")
endif()
