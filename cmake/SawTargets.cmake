# The warning flags and the one way this project makes a library from a folder of sources.

# Our own code builds without warnings.
set(SAW_WARNINGS -Wall -Wextra)

# Sets the warning flags on a target of our own code.
function(saw_warnings target)
  target_compile_options(${target} PRIVATE ${SAW_WARNINGS})
endfunction()

# saw_library(NAME [FOLDER folder] [RECURSE] [PUBLIC lib...] [PRIVATE lib...])
# A static library of every .cpp in `folder` (relative to the calling CMakeLists, by default its
# own folder; RECURSE takes the sub-folders too) but the main.cpp of a program, built with the
# warning flags and linked with the given libraries. The glob has CONFIGURE_DEPENDS, so the next
# build picks up a new file without a change to any CMakeLists.
function(saw_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RECURSE" "FOLDER" "PUBLIC;PRIVATE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "saw_library(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(DEFINED arg_FOLDER)
    set(folder ${folder}/${arg_FOLDER})
  endif()
  if(arg_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    message(FATAL_ERROR "saw_library(${name}): no sources in ${folder}")
  endif()
  add_library(${name} STATIC ${sources})
  if(arg_PUBLIC)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC})
  endif()
  if(arg_PRIVATE)
    target_link_libraries(${name} PRIVATE ${arg_PRIVATE})
  endif()
  saw_warnings(${name})
endfunction()
