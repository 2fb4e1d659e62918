# Runs the example in a fresh folder and compares the drawing it writes with the kept file,
# the header's time stamp masked (the kept file holds 0000-00-00T00:00:00).
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${EXE}" WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example failed: ${rc}")
endif()
file(READ "${DIR}/example.stp" written HEX)
# The time stamp 'YYYY-MM-DDThh:mm:ss' in hex: digits are 3x, '-' 2d, 'T' 54, ':' 3a.
string(REGEX REPLACE "27(3[0-9]3[0-9]3[0-9]3[0-9])2d3[0-9]3[0-9]2d3[0-9]3[0-9]543[0-9]3[0-9]3a3[0-9]3[0-9]3a3[0-9]3[0-9]27"
       "27303030302d30302d30305430303a30303a303027" masked "${written}")
file(READ "${KEPT}" kept HEX)
if(NOT masked STREQUAL kept)
  message(FATAL_ERROR "example.stp differs from ${KEPT}")
endif()
