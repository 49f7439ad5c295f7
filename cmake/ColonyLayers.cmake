# The layers of src/: one static library per folder, colony_<folder>, stacked
# in the order of a layers file. A library may link only a library of a lower
# layer, and the check is made against the file, not against the targets that
# happen to be defined so far, so an upward link stops the configure step.
#
# colony_layers(FILE): reads the order (one folder a line, lowest first).
# colony_library(NAME LAYER SOURCES... [PUBLIC libs...] [PRIVATE libs...]):
#   PUBLIC for a library that the target's headers include, PRIVATE for one
#   that only its sources do. A library of the program is named by its layer
#   ("gfx") or by its target name ("colony_gif"); anything else (PNG::PNG,
#   Threads::Threads) is an outside library and not checked.
# colony_include_root(TARGET PATHS...): the target's include root, holding
#   links to the given paths of the calling folder and nothing else, so a
#   header is reachable only through a declared link.

function(colony_layers file)
  file(STRINGS ${file} layers REGEX "^[a-z]")
  set(COLONY_LAYERS ${layers} CACHE INTERNAL "")
  set(COLONY_LIBRARIES "" CACHE INTERNAL "")
endfunction()

# The layer of a library the program is made of, or "" for an outside one.
function(colony_layer_of dep out)
  set(layer "")
  if(dep MATCHES "^colony_(.+)$")
    set(name ${CMAKE_MATCH_1})
    list(FIND COLONY_LAYERS ${name} index)
    if(NOT index EQUAL -1)
      set(layer ${name})
    elseif(TARGET ${dep})
      get_target_property(layer ${dep} COLONY_LAYER)
    else()
      message(FATAL_ERROR "${dep} is no library of a layer (src/layers.txt) defined before its use")
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

function(colony_library name layer)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  list(FIND COLONY_LAYERS ${layer} own)
  if(own EQUAL -1)
    message(FATAL_ERROR "${name}: layer ${layer} is not in src/layers.txt")
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  set(COLONY_LIBRARIES ${COLONY_LIBRARIES} ${name} CACHE INTERNAL "")
  foreach(scope PUBLIC PRIVATE)
    foreach(dep ${L_${scope}})
      list(FIND COLONY_LAYERS ${dep} named)
      if(NOT named EQUAL -1)
        set(dep colony_${dep})
      endif()
      colony_layer_of(${dep} dep_layer)
      if(dep_layer)
        list(FIND COLONY_LAYERS ${dep_layer} below)
        # Within the platform layer the backends stand on its core.
        if(below GREATER own OR (below EQUAL own AND NOT layer STREQUAL "platform"))
          message(FATAL_ERROR "${name} (${layer}) may not use ${dep} (${dep_layer}): see src/layers.txt")
        endif()
      endif()
      target_link_libraries(${name} ${scope} ${dep})
    endforeach()
  endforeach()
  set_target_properties(${name} PROPERTIES COLONY_LAYER ${layer})
endfunction()

function(colony_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(entry ${ARGN})
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${entry})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(colony_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  colony_library(colony_${folder} ${folder} SOURCES ${sources} ${ARGN})
  colony_include_root(colony_${folder} ${folder})
endfunction()
