# The data bundle's checks, run by CTest: the committed data/ against what the game expects, and
# the checks' own tests (each fault they must catch). Standard-library Python only.
add_test(NAME data_check
  COMMAND "${RUNA_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/check_data.py" "${PROJECT_SOURCE_DIR}/data")
add_test(NAME data_check_rules
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/check_data_test.py")
# The level-chunk tools: the chunk sources' reader and rules, the motion, the crossing search.
add_test(NAME chunk_tools
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/chunk_tools_test.py")
# The bundle's tests, a process per language folder: one after another they share each load of
# that folder's bundle. Long, so they start among the first.
set_tests_properties(data_tests_es data_tests_pt data_tests_ww PROPERTIES COST 10)
# The sheet packer: the pieces a large frame is drawn in, checked against its pixels.
add_test(NAME packer
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/packer_test.py")
