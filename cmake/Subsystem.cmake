# mako_library(NAME DIR [USES targets...] [PRIVATE targets...]): one static library made of every
# .cpp below DIR except files named main.cpp. USES names what its headers and sources may include
# and call: our libraries on its own floor or lower, and the outside libraries its headers need.
# PRIVATE names the outside libraries only its .cpp files use; their headers reach no one else.
# Sources are globbed so that adding a file needs no list edit; scripts/check_layers.py checks
# that the includes agree.
function(mako_library name dir)
  cmake_parse_arguments(arg "" "" "USES;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE} mako_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${arg_USES})
  endif()
endfunction()

# mako_subsystem(NAME DIR LIBS...): the same with every library in USES.
function(mako_subsystem name dir)
  mako_library(${name} "${dir}" USES ${ARGN})
endfunction()
