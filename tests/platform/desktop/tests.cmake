# The durability test's child program: it saves into the key-value store in a loop until killed.
# Linked as needed only, so that it starts quickly without the window and web libraries.
add_executable(store_saver "${CMAKE_CURRENT_LIST_DIR}/helpers/StoreSaver.cpp")
target_link_libraries(store_saver PRIVATE mako_desktop mako_warnings)
target_link_options(store_saver PRIVATE "LINKER:--as-needed")
add_dependencies(platform_desktop_tests store_saver)
target_compile_definitions(platform_desktop_tests PRIVATE
  MAKO_STORE_SAVER="$<TARGET_FILE:store_saver>")

# The game-over durability test's child program: it plays game overs, saving the player's record
# through the desktop's store, until it is killed. Linked as needed only, so that it starts quickly.
add_executable(game_over_saver "${CMAKE_CURRENT_LIST_DIR}/helpers/GameOverSaver.cpp")
target_link_libraries(game_over_saver PRIVATE runa_world mako_desktop mako_warnings)
target_link_options(game_over_saver PRIVATE "LINKER:--as-needed")
add_dependencies(platform_desktop_tests game_over_saver)
target_compile_definitions(platform_desktop_tests PRIVATE
  MAKO_GAME_OVER_SAVER="$<TARGET_FILE:game_over_saver>")

# The full-disk test's child program: one game over saved under a file-size limit.
add_executable(full_disk_saver "${CMAKE_CURRENT_LIST_DIR}/helpers/FullDiskSaver.cpp")
target_link_libraries(full_disk_saver PRIVATE runa_world mako_desktop mako_warnings)
target_link_options(full_disk_saver PRIVATE "LINKER:--as-needed")
add_dependencies(platform_desktop_tests full_disk_saver)
target_compile_definitions(platform_desktop_tests PRIVATE
  MAKO_FULL_DISK_SAVER="$<TARGET_FILE:full_disk_saver>")

# The web view storage test's child program: one page opened in the web view.
add_executable(webview_storage "${CMAKE_CURRENT_LIST_DIR}/helpers/WebviewStorage.cpp")
target_link_libraries(webview_storage PRIVATE mako_desktop mako_warnings)
add_dependencies(platform_desktop_tests webview_storage)
target_compile_definitions(platform_desktop_tests PRIVATE
  MAKO_WEBVIEW_STORAGE="$<TARGET_FILE:webview_storage>")

# The game itself, started and restarted by the tests that judge what a launch finds on disk.
add_dependencies(platform_desktop_tests runa)
target_compile_definitions(platform_desktop_tests PRIVATE MAKO_RUNA="$<TARGET_FILE:runa>")
