# Sourced by the test scripts: show_retries BUILD_DIR prints the retries
# of the last ctest run's passing cases, whose output ctest keeps only in
# its log, so that a pass that needed one is seen.
show_retries() {
    grep -h -e '^RETRY: ' -e '^PASSED ON RETRY' "$1/Testing/Temporary/LastTest.log" || true
}
