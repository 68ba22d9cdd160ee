# Builds an engine-style module (stand-in or plug-in) as a shared library.
#
# ue_add_module(Name
#     [DIR <module folder>]            default: the current source folder
#     [PUBLIC_DEPS <targets>...]       modules whose Public headers this module's Public headers use
#     [PRIVATE_DEPS <targets>...]
#     [SOURCES <files>...]             default: the .cpp files below Public/ and Private/
#     [EXTRA_SOURCES <files>...])
#
# Sources are the .cpp files below Public/ and Private/ unless SOURCES names them. Public/ and Classes/
# are exported include folders, Private/ is the module's own. The library is
# named UnrealEditor-<Name>, as the engine names editor modules, and defines
# <NAME>_API. When the reflection generator is available it runs over the
# module's headers.
function(ue_add_module Name)
	cmake_parse_arguments(ARG "" "DIR" "PUBLIC_DEPS;PRIVATE_DEPS;SOURCES;EXTRA_SOURCES" ${ARGN})
	if(NOT ARG_DIR)
		set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
	endif()
	if(ARG_SOURCES)
		set(Sources ${ARG_SOURCES})
	else()
		file(GLOB_RECURSE Sources CONFIGURE_DEPENDS ${ARG_DIR}/Private/*.cpp ${ARG_DIR}/Public/*.cpp)
	endif()
	file(GLOB_RECURSE Headers CONFIGURE_DEPENDS ${ARG_DIR}/Public/*.h ${ARG_DIR}/Classes/*.h ${ARG_DIR}/Private/*.h)
	add_library(${Name} SHARED ${Sources} ${Headers} ${ARG_EXTRA_SOURCES})
	set_target_properties(${Name} PROPERTIES OUTPUT_NAME UnrealEditor-${Name} LINKER_LANGUAGE CXX)
	set(PublicIncludes ${ARG_DIR}/Public)
	if(EXISTS ${ARG_DIR}/Classes)
		list(APPEND PublicIncludes ${ARG_DIR}/Classes)
	endif()
	target_include_directories(${Name} PUBLIC ${PublicIncludes})
	if(EXISTS ${ARG_DIR}/Private)
		target_include_directories(${Name} PRIVATE ${ARG_DIR}/Private)
	endif()
	zev_module_api(${Name} ${Name})
	target_link_libraries(${Name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
	zev_target_warnings(${Name})
	if(COMMAND zev_generate_reflection)
		zev_generate_reflection(${Name} "${ARG_DIR}" "${Headers}")
	endif()
endfunction()
