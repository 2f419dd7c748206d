# Run as cmake -DSOURCE_DIR=... -P: fails when code outside platform/ (tests aside) or a header
# of platform/ includes Cairo, fontconfig or SDL. The libraries are linked PRIVATE, which keeps
# their include folders away, but <SDL2/SDL.h> and <cairo/cairo.h> are found in /usr/include.
file(GLOB_RECURSE sources ${SOURCE_DIR}/common/*.cpp ${SOURCE_DIR}/common/*.h
     ${SOURCE_DIR}/postproc/*.cpp ${SOURCE_DIR}/postproc/*.h
     ${SOURCE_DIR}/simulator/*.cpp ${SOURCE_DIR}/simulator/*.h
     ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/platform/*.h)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|cairo|fontconfig)")
  if(lines)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND found "\n  ${name}: ${lines}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Cairo, fontconfig and SDL belong inside the sources of platform/:${found}")
endif()
