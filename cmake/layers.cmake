# The layers of src/, from the bottom (docs/ARCHITECTURE.md draws them). Each folder is one
# library, radid_<layer>, that links only the layers named after it, and whose files include
# only their own folder's headers and those of the layers named after it: the build checks
# every #include of a layer's files before compiling them (cmake/check_layer.cmake) and
# stops at one that runs against this table, naming the file and the include.
#
# platform/tty/ is a layer of its own, tty: the real terminal, which only shell/ (main.cpp)
# uses. platform/headless.cpp belongs to platform.
set(RADID_LAYERS platform tty store recon statement screen edit views settings shell)

set(RADID_LAYER_FOLDER_platform platform)
set(RADID_LAYER_FOLDER_tty platform/tty)
foreach(layer store recon statement screen edit views settings shell)
  set(RADID_LAYER_FOLDER_${layer} ${layer})
endforeach()

set(RADID_LAYER_USES_platform)
set(RADID_LAYER_USES_tty platform)
set(RADID_LAYER_USES_store platform)
set(RADID_LAYER_USES_recon store)
set(RADID_LAYER_USES_statement recon store platform)
set(RADID_LAYER_USES_screen statement recon store platform)
set(RADID_LAYER_USES_edit screen recon store platform)
set(RADID_LAYER_USES_views edit screen recon store platform)
set(RADID_LAYER_USES_settings views edit screen recon store platform)
set(RADID_LAYER_USES_shell settings views edit screen statement recon store platform tty)

# Includes that run against the table today, allowed for now: each is "FILE LAYER", the file
# (under src/) and the layer whose header it includes. The layer's library is linked for as
# long as an entry needs it. When the code no longer needs one, its entry goes; the list is
# meant to end empty.
set(RADID_LAYER_EDGES_FOR_NOW)

# The layer a path under src/ (a file, or a header as an #include names it) belongs to, or
# "" for none.
function(RadidLayerOfPath path out)
  set(found "")
  if(path MATCHES "^platform/tty/")
    set(found tty)
  elseif(path MATCHES "^([a-z_]+)/")
    if(CMAKE_MATCH_1 IN_LIST RADID_LAYERS AND NOT CMAKE_MATCH_1 STREQUAL "tty")
      set(found ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The layers LAYER's library links: those of the table and those the edges allowed for now
# need.
function(RadidLayerLinks layer out)
  set(links ${RADID_LAYER_USES_${layer}})
  foreach(edge IN LISTS RADID_LAYER_EDGES_FOR_NOW)
    string(REPLACE " " ";" edge "${edge}")
    list(GET edge 0 file)
    list(GET edge 1 used)
    RadidLayerOfPath(${file} from)
    if(from STREQUAL layer)
      list(APPEND links ${used})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} "${links}" PARENT_SCOPE)
endfunction()
