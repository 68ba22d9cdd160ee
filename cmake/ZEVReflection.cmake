# Runs the reflection generator over a module's headers.
#
# zev_generate_reflection(<Target> <ModuleDir> "<Headers>")
#
# Headers that declare UCLASS, USTRUCT or UENUM types get a <Name>.generated.h
# (found through a public include folder of the target) and a <Name>.gen.cpp
# (compiled into the target). The types are registered under the package
# "/Script/<Target>". ue_add_module calls this for every module; test programs
# with reflected types call it themselves.
#
# Which headers are reflected is decided when CMake configures. When a header
# gains reflected types later, the generator fails once with a clear message
# and the next build re-runs CMake on its own.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZEV_HEADER_TOOL_DIR "${CMAKE_SOURCE_DIR}/Platform/Engine/Programs/HeaderTool" CACHE INTERNAL "")
file(GLOB_RECURSE ZEV_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS "${ZEV_HEADER_TOOL_DIR}/HeaderTool.py" "${ZEV_HEADER_TOOL_DIR}/headertool/*.py")

function(zev_generate_reflection Target ModuleDir Headers)
	set(OutDir "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Inc")
	set(ListFile "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Headers.txt")
	set(Stamp "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Reconfigure.stamp")
	set(Listing "")
	set(Outputs "")
	set(Sources "")
	foreach(Header IN LISTS Headers)
		file(STRINGS "${Header}" Hits REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(")
		if(Hits)
			get_filename_component(Stem "${Header}" NAME_WE)
			string(APPEND Listing "R ${Header}\n")
			list(APPEND Outputs "${OutDir}/${Stem}.generated.h" "${OutDir}/${Stem}.gen.cpp")
			list(APPEND Sources "${OutDir}/${Stem}.gen.cpp")
		else()
			string(APPEND Listing "P ${Header}\n")
		endif()
	endforeach()
	if(NOT Headers)
		return()
	endif()

	file(MAKE_DIRECTORY "${OutDir}")
	file(CONFIGURE OUTPUT "${ListFile}" CONTENT "${Listing}")
	if(NOT EXISTS "${Stamp}")
		file(WRITE "${Stamp}" "")
	endif()
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${Stamp}")

	set(CheckStamp "${CMAKE_BINARY_DIR}/Intermediate/${Target}/Generated.stamp")
	add_custom_command(
		OUTPUT ${Outputs} "${CheckStamp}"
		COMMAND "${Python3_EXECUTABLE}" -B "${ZEV_HEADER_TOOL_DIR}/HeaderTool.py"
			--module "${Target}"
			--module-dir "${ModuleDir}"
			--output-dir "${OutDir}"
			--headers-file "${ListFile}"
			--reconfigure-stamp "${Stamp}"
		COMMAND "${CMAKE_COMMAND}" -E touch "${CheckStamp}"
		DEPENDS ${Headers} "${ListFile}" ${ZEV_HEADER_TOOL_SOURCES}
		COMMENT "Generating reflection code for ${Target}"
		VERBATIM)
	target_sources(${Target} PRIVATE ${Sources} "${CheckStamp}")
	target_include_directories(${Target} PUBLIC "${OutDir}")
endfunction()
