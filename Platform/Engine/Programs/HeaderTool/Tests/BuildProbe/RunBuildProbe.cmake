# Builds the probe project, gives its plain header a UCLASS and builds once more: the second build
# must generate the header's reflection code and succeed without any further step.
#
# cmake -DZEV_SOURCE_DIR=<repository> -DZEV_BINARY_DIR=<main build> -DWORK_DIR=<scratch folder>
#       -DCXX=<compiler> -DMAKE_PROGRAM=<ninja> [-DLAUNCHER=<compiler launcher>] -P RunBuildProbe.cmake

foreach(Variable ZEV_SOURCE_DIR ZEV_BINARY_DIR WORK_DIR CXX MAKE_PROGRAM)
	if(NOT ${Variable})
		message(FATAL_ERROR "RunBuildProbe.cmake needs -D${Variable}=...")
	endif()
endforeach()

set(ProjectDir "${WORK_DIR}/Project")
set(BuildDir "${WORK_DIR}/Build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/Project/" DESTINATION "${ProjectDir}")

function(run_step What)
	execute_process(COMMAND ${ARGN} RESULT_VARIABLE Result OUTPUT_VARIABLE Output ERROR_VARIABLE Output)
	if(NOT Result EQUAL 0)
		message(FATAL_ERROR "${What} failed (${Result}):\n${Output}")
	endif()
	message(STATUS "${What}: ok")
endfunction()

run_step("configure" "${CMAKE_COMMAND}" -G Ninja -S "${ProjectDir}" -B "${BuildDir}"
	"-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}"
	"-DZEV_SOURCE_DIR=${ZEV_SOURCE_DIR}" "-DZEV_BINARY_DIR=${ZEV_BINARY_DIR}")
run_step("build with the plain header" "${CMAKE_COMMAND}" --build "${BuildDir}")

file(READ "${CMAKE_CURRENT_LIST_DIR}/ProbeTypesReflected.h" Reflected)
file(WRITE "${ProjectDir}/Public/Probe/ProbeTypes.h" "${Reflected}")
run_step("build after the header gained a UCLASS" "${CMAKE_COMMAND}" --build "${BuildDir}")

file(READ "${BuildDir}/Intermediate/Probe/Inc/ProbeTypes.gen.cpp" Generated)
if(NOT Generated MATCHES "#include \"Probe/ProbeTypes.h\"")
	message(FATAL_ERROR "ProbeTypes.gen.cpp does not include its header by its path in the module:\n${Generated}")
endif()
if(NOT Generated MATCHES "UProbeThing")
	message(FATAL_ERROR "ProbeTypes.gen.cpp does not describe UProbeThing:\n${Generated}")
endif()
