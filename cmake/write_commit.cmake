# Writes OUTPUT, a header naming the git commit the sources were built from
# (KALDOR_COMMIT, the short hash, or "" outside a git work tree). Run at every
# build; the file is rewritten only when its text changes, so a new commit
# rebuilds the one file that includes it and nothing else.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -P write_commit.cmake
set(commit "")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
set(text "// Generated at build time by cmake/write_commit.cmake.\n#define KALDOR_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
