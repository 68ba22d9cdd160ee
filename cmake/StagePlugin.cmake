# Stages the plug-in folder under the build folder, as an engine finds an installed plug-in:
# the descriptor, and Content/ and Resources/ when they exist. The middleware's libraries are
# built straight into its Source/Thirdparty/eCAL/lib/<platform>/Release/ folder.
#
# cmake -DSOURCE_DIR=<checkout> -DPLUGIN_DIR=<staged plug-in folder> -DPLATFORM=<name> -P StagePlugin.cmake
#
# The checkout's descriptor allows the modules on the platforms the engine build supports; the
# staged one adds PLATFORM, the platform this build made the modules and libraries for.

file(REAL_PATH "${SOURCE_DIR}" SourceFolder)
get_filename_component(PluginFolder "${PLUGIN_DIR}" ABSOLUTE)
if(PluginFolder STREQUAL SourceFolder)
	message(FATAL_ERROR "The plug-in folder is staged in the build folder, never over the checkout (${SourceFolder})")
endif()

file(READ "${SOURCE_DIR}/ZEVWefta.uplugin" Descriptor)
string(JSON ModuleCount ERROR_VARIABLE NoModules LENGTH "${Descriptor}" Modules)
if(NOT NoModules AND ModuleCount GREATER 0)
	math(EXPR LastModule "${ModuleCount} - 1")
	foreach(Index RANGE ${LastModule})
		string(JSON AllowList ERROR_VARIABLE NoAllowList GET "${Descriptor}" Modules ${Index} PlatformAllowList)
		if(NoAllowList)
			continue()
		endif()
		string(JSON AllowCount LENGTH "${AllowList}")
		string(JSON AllowList SET "${AllowList}" ${AllowCount} "\"${PLATFORM}\"")
		string(JSON Descriptor SET "${Descriptor}" Modules ${Index} PlatformAllowList "${AllowList}")
	endforeach()
endif()

set(StagedDescriptor "${PLUGIN_DIR}/ZEVWefta.uplugin")
set(Previous "")
if(EXISTS "${StagedDescriptor}")
	file(READ "${StagedDescriptor}" Previous)
endif()
if(NOT Previous STREQUAL "${Descriptor}\n")
	file(WRITE "${StagedDescriptor}" "${Descriptor}\n")
endif()

foreach(Folder Content Resources)
	if(IS_DIRECTORY "${SOURCE_DIR}/${Folder}")
		file(COPY "${SOURCE_DIR}/${Folder}" DESTINATION "${PLUGIN_DIR}")
	endif()
endforeach()
