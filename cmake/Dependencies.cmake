# Every outside library the project links, as imported targets. Debian 12 package names are in
# scripts/deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(cJSON CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(JPEG REQUIRED)

pkg_check_modules(GLES1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(WEBKIT IMPORTED_TARGET webkit2gtk-4.1)

find_library(LODEPNG_LIBRARY lodepng REQUIRED)
find_path(LODEPNG_INCLUDE_DIR lodepng.h REQUIRED)
add_library(lodepng::lodepng UNKNOWN IMPORTED)
set_target_properties(lodepng::lodepng PROPERTIES
  IMPORTED_LOCATION "${LODEPNG_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${LODEPNG_INCLUDE_DIR}")

# cJSON's config names its target plainly; give it the namespaced alias used everywhere.
if(TARGET cjson AND NOT TARGET cJSON::cjson)
  add_library(cJSON::cjson INTERFACE IMPORTED)
  target_link_libraries(cJSON::cjson INTERFACE cjson)
  target_include_directories(cJSON::cjson INTERFACE /usr/include)
endif()

if(MAKO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MAKO_BENCH)
  find_package(benchmark REQUIRED)
endif()
