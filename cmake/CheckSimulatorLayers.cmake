# Run as cmake -DSOURCE_DIR=... -P: fails when a file of one of simulator/'s layers includes a
# layer above its own, or when polar/ includes xy/ (the two dialects are siblings). The order
# is the one simulator/README.md explains.
set(layers core view xy polar screens loop start)
set(found "")
foreach(layer ${layers})
  list(FIND layers ${layer} rank)
  file(GLOB sources ${SOURCE_DIR}/simulator/${layer}/*.cpp ${SOURCE_DIR}/simulator/${layer}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"simulator/")
    foreach(line ${lines})
      string(REGEX REPLACE ".*\"simulator/([a-z_]+)/.*" "\\1" included "${line}")
      list(FIND layers ${included} includedRank)
      if(includedRank EQUAL -1 OR includedRank GREATER rank
         OR (layer STREQUAL "polar" AND included STREQUAL "xy"))
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        string(APPEND found "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "A simulator layer includes one above it:${found}")
endif()
