# Runs a libFuzzer binary for a bounded number of inputs (and at most a minute).
# Arguments: FUZZER, SEEDS (seed corpus folder), WORK (scratch corpus folder), RUNS, and
# MAX_LEN (longest input in bytes, 8192 when not given).
if(NOT MAX_LEN)
    set(MAX_LEN 8192)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -max_total_time=60 -max_len=${MAX_LEN} -timeout=10
            -rss_limit_mb=2048 -artifact_prefix=${WORK}/ "${WORK}" "${SEEDS}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fuzzer failed (${result}); the failing input is in ${WORK}")
endif()
