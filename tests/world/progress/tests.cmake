# The game-over durability test's child program: it plays game overs, saving the player's record,
# until it is killed. Linked as needed only, so that it starts quickly.
add_executable(game_over_saver "${CMAKE_CURRENT_LIST_DIR}/helpers/GameOverSaver.cpp")
target_link_libraries(game_over_saver PRIVATE runa_world mako_desktop mako_warnings)
target_link_options(game_over_saver PRIVATE "LINKER:--as-needed")
add_dependencies(world_progress_tests game_over_saver)
target_compile_definitions(world_progress_tests PRIVATE
  MAKO_GAME_OVER_SAVER="$<TARGET_FILE:game_over_saver>")
