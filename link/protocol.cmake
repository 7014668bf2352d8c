# The byte protocol to the controller: frames, the status exchange and the
# reply reader, on top of the serial port component.
target_sources(link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AxisStatusExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Communication.cpp
)

tavrel_add_test(link_protocol_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/FramesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/AxisStatusExchangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ProtocolTest.cpp
)
target_include_directories(link_protocol_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests
  ${PROJECT_SOURCE_DIR}/platform/tests  # TempDirectory.h
)
target_link_libraries(link_protocol_tests PRIVATE link util)
