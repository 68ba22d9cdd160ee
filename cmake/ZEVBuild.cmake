# Helpers shared by every CMakeLists of the project.

# Our own code builds warning-free with -Wall -Wextra.
function(zev_target_warnings Target)
	target_compile_options(${Target} PRIVATE -Wall -Wextra -Werror=return-type)
endfunction()

# Defines the engine's <MODULE>_API export macro for a module library and for
# everything that links it.
function(zev_module_api Target ModuleName)
	string(TOUPPER "${ModuleName}" Upper)
	target_compile_definitions(${Target} PUBLIC "${Upper}_API=__attribute__((visibility(\"default\")))")
endfunction()

# Adds a GoogleTest executable registered with CTest.
# zev_add_gtest(Name SOURCES a.cpp b.cpp LIBS x y [LABELS l1 l2] [TIMEOUT s])
function(zev_add_gtest Name)
	cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
	add_executable(${Name} ${ARG_SOURCES})
	target_link_libraries(${Name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
	# Module libraries register themselves when loaded; keep them linked.
	target_link_options(${Name} PRIVATE -Wl,--no-as-needed)
	zev_target_warnings(${Name})
	if(NOT ARG_TIMEOUT)
		set(ARG_TIMEOUT 300)
	endif()
	gtest_discover_tests(${Name} DISCOVERY_TIMEOUT 60 TEST_LIST ${Name}_TESTS PROPERTIES TIMEOUT ${ARG_TIMEOUT})
	if(ARG_LABELS)
		# Discovery's PROPERTIES cannot carry a list, so the labels are set by a script that
		# CTest runs after the discovered tests are known.
		set(LabelScript "${CMAKE_CURRENT_BINARY_DIR}/${Name}_labels.cmake")
		file(WRITE "${LabelScript}" "foreach(ZevTest IN LISTS ${Name}_TESTS)\n\tset_tests_properties(\"\${ZevTest}\" PROPERTIES LABELS \"${ARG_LABELS}\")\nendforeach()\n")
		set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${LabelScript}")
	endif()
endfunction()
