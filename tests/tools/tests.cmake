# The local backend's own tests: its web pages and ranking route. Standard-library Python only.
add_test(NAME backend_server_web
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/backend_server_test.py")
# scripts/run.sh around a stand-in game, in a project of its own whose backend port is free.
add_test(NAME run_script
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/run_script_test.py")

# The game as built, for the run script's test of its --help.
set_property(TEST run_script APPEND PROPERTY ENVIRONMENT "RUNA_GAME_BUILT=$<TARGET_FILE:runa>")
