add_library(mako_warnings INTERFACE)
target_compile_options(mako_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual
  -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)

# GCC 12's optimiser reports null dereferences and overlapping copies inside libstdc++'s own
# stream and string code (a string read through istreambuf_iterator, a string appended to) in
# optimised builds: the compiler's known false alarms, one build type's alone. Clang, and GCC in
# builds that do not optimise, keep both warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(mako_warnings INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-null-dereference -Wno-restrict>)
endif()
