# MAKO_SANITIZE=address builds everything with AddressSanitizer (LeakSanitizer included) and
# UBSan; thread builds with ThreadSanitizer.
if(MAKO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(MAKO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT MAKO_SANITIZE STREQUAL "OFF")
  message(FATAL_ERROR "MAKO_SANITIZE must be OFF, address or thread")
endif()
