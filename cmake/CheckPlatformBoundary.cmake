# Run as cmake -DSOURCE_DIR=... -P: fails when code outside platform/ (tests aside) or a header
# of platform/ includes Cairo, fontconfig or SDL. The libraries are linked PRIVATE, which keeps
# their include folders away, but <SDL2/SDL.h> and <cairo/cairo.h> are found in /usr/include.
# One header may include SDL: platform/window/sdl_library.h, the table of the functions the
# window loads, which only the window's own sources include.
set(private_header platform/window/sdl_library.h)
file(GLOB_RECURSE sources ${SOURCE_DIR}/common/*.cpp ${SOURCE_DIR}/common/*.h
     ${SOURCE_DIR}/postproc/*.cpp ${SOURCE_DIR}/postproc/*.h
     ${SOURCE_DIR}/simulator/*.cpp ${SOURCE_DIR}/simulator/*.h
     ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/platform/*.h)
set(found "")
foreach(source ${sources})
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  if(name STREQUAL private_header)
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|cairo|fontconfig)")
  if(lines)
    string(APPEND found "\n  ${name}: ${lines}")
  endif()
endforeach()
file(GLOB_RECURSE everything ${SOURCE_DIR}/common/* ${SOURCE_DIR}/postproc/* ${SOURCE_DIR}/simulator/*
     ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/fuzz/* ${SOURCE_DIR}/bench/*)
foreach(source ${everything})
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  if(name MATCHES "^platform/window/" OR NOT name MATCHES "\\.(cpp|h)$")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${private_header}\"")
  if(lines)
    string(APPEND found "\n  ${name}: ${lines}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Cairo, fontconfig and SDL belong inside the sources of platform/:${found}")
endif()
