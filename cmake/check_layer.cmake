# Checks every #include of one layer's files against the table of cmake/layers.cmake; run
# by the build before it compiles the layer (src/CMakeLists.txt), and by hand:
#
#   cmake -DSOURCE_DIR=. -DLAYER=recon [-DSTAMP=file] -P cmake/check_layer.cmake
#
# An include of another layer's header that the table does not give the layer (and no edge
# allowed for now gives the file), or an include that climbs out of its folder with "..",
# stops it with one line per include: FILE:LINE: the include and what the layer may use.
# Headers without a folder (build_info.h, generated) and the system's are not the table's.
# STAMP, when given, is written once every include is allowed.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT LAYER IN_LIST RADID_LAYERS)
  message(FATAL_ERROR "check_layer: no layer '${LAYER}' in cmake/layers.cmake")
endif()
set(src ${SOURCE_DIR}/src)
set(folder ${RADID_LAYER_FOLDER_${LAYER}})
file(GLOB files RELATIVE ${src} ${src}/${folder}/*.cpp ${src}/${folder}/*.h)
list(SORT files)
set(allowed ${LAYER} ${RADID_LAYER_USES_${LAYER}})

set(wrong)
foreach(file IN LISTS files)
  # Every line that is an include, numbered from 1, by the lines before it.
  file(STRINGS ${src}/${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(included MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND wrong "src/${file}:${number}: #include \"${included}\" climbs out of its folder: name the header from src/, as \"folder/file.h\"")
      continue()
    endif()
    RadidLayerOfPath(${included} used)
    if(used STREQUAL "" OR used IN_LIST allowed OR "${file} ${used}" IN_LIST RADID_LAYER_EDGES_FOR_NOW)
      continue()
    endif()
    list(JOIN RADID_LAYER_USES_${LAYER} ", " may_use)
    if(may_use STREQUAL "")
      set(may_use "nothing of the program")
    endif()
    list(APPEND wrong "src/${file}:${number}: #include \"${included}\": ${LAYER} (src/${folder}/) may use ${may_use} (cmake/layers.cmake), not ${used}")
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n" text)
  message("${text}")
  message(FATAL_ERROR "the layer ${LAYER} includes what it may not use: see the lines above")
endif()
if(STAMP)
  file(WRITE ${STAMP} "")
endif()
