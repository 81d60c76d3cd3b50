# quiet_passes: a filter for CTest's output that drops the line each test starts with and the
# line each passing test ends with, printing a count every hundred passes instead; failures,
# their output and the summary go through whole. Sourced by the test scripts.
quiet_passes() {
    awk '
        /^ +Start +[0-9]+: / { next }
        / Passed +[0-9.]+ sec$/ { if (++passed % 100 == 0) { print "  ... " passed " passed"; fflush() } next }
        { print; fflush() }'
}
