# The whole game played by the scripted player of bench/ (the long runs' program), in each city: the
# same taps replayed with the same seed give the same pictures, and on the way the scene's nodes,
# the chunks' things and the log keep their bounds (the tests' short long run; memory is judged by
# bench/long_runs.sh, over longer runs of an optimised build). And the game's benchmark stops on
# SIGTERM and SIGINT.
# bench/ comes after tests/ in the build, so its target is named by the option that adds it.
if(MAKO_BENCH)
  add_test(NAME same_game
    COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/same_game_test.py"
      "$<TARGET_FILE:long_run>" "$<TARGET_FILE:runa>")
  set_tests_properties(same_game PROPERTIES COST 20 ENVIRONMENT
    "ALSOFT_DRIVERS=null;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")
  add_test(NAME bench_signals
    COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/bench_signals_test.py"
      "$<TARGET_FILE:game_bench>")
endif()
