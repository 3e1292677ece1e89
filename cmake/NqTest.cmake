# nq_add_test(NAME name SOURCES a.cpp ... LIBS lib ...)
# One Qt Test executable, registered with CTest and run without a display.
function(nq_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE NQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                                 NQ_BIN_DIR="${CMAKE_BINARY_DIR}")
    nq_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
