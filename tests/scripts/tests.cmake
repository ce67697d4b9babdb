# The include floors, run by CTest: every #include of the tree checked against them (layers), and
# the check's own tests (layers_rules). Standard-library Python only.
add_test(NAME layers
  COMMAND "${RUNA_PYTHON}" "${PROJECT_SOURCE_DIR}/scripts/check_layers.py" "${PROJECT_SOURCE_DIR}")
add_test(NAME layers_rules
  COMMAND "${RUNA_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py")
