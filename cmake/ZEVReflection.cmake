# Runs the reflection generator over a module's headers.
#
# zev_generate_reflection(<Target> <ModuleDir> "<Headers>")
#
# Every header X.h gets an X.generated.h (found through a public include
# folder of the target) and an X.gen.cpp (compiled into the target); those of
# a header without UCLASS, USTRUCT or UENUM types declare and define nothing.
# Which headers declare reflected types is thus decided when the generator
# runs, at build time: a header that gains or loses reflected types is picked
# up by the next build like any other change. The types are registered under
# the package "/Script/<Target>". ue_add_module calls this for every module;
# test programs with reflected types call it themselves.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

get_filename_component(ZEV_HEADER_TOOL_DIR "${CMAKE_CURRENT_LIST_DIR}/../Platform/Engine/Programs/HeaderTool" ABSOLUTE)
set(ZEV_HEADER_TOOL_DIR "${ZEV_HEADER_TOOL_DIR}" CACHE INTERNAL "")
file(GLOB_RECURSE ZEV_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS "${ZEV_HEADER_TOOL_DIR}/HeaderTool.py" "${ZEV_HEADER_TOOL_DIR}/headertool/*.py")

function(zev_generate_reflection Target ModuleDir Headers)
	if(NOT Headers)
		return()
	endif()
	set(OutDir "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Inc")
	set(ListFile "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Headers.txt")
	set(Listing "")
	set(Stems "")
	set(Outputs "")
	set(Sources "")
	foreach(Header IN LISTS Headers)
		string(APPEND Listing "${Header}\n")
		# Headers of the same name share their outputs; the generator refuses two reflected ones.
		get_filename_component(Stem "${Header}" NAME_WLE)
		if(NOT Stem IN_LIST Stems)
			list(APPEND Stems "${Stem}")
			list(APPEND Outputs "${OutDir}/${Stem}.generated.h" "${OutDir}/${Stem}.gen.cpp")
			list(APPEND Sources "${OutDir}/${Stem}.gen.cpp")
		endif()
	endforeach()

	file(MAKE_DIRECTORY "${OutDir}")
	file(CONFIGURE OUTPUT "${ListFile}" CONTENT "${Listing}")
	add_custom_command(
		OUTPUT ${Outputs}
		COMMAND "${Python3_EXECUTABLE}" -B "${ZEV_HEADER_TOOL_DIR}/HeaderTool.py"
			--module "${Target}"
			--module-dir "${ModuleDir}"
			--output-dir "${OutDir}"
			--headers-file "${ListFile}"
		DEPENDS ${Headers} "${ListFile}" ${ZEV_HEADER_TOOL_SOURCES}
		COMMENT "Generating reflection code for ${Target}"
		VERBATIM)
	target_sources(${Target} PRIVATE ${Sources})
	target_include_directories(${Target} PUBLIC "${OutDir}")
endfunction()
