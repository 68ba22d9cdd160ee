# Instruments the whole build with one of the compiler's sanitizers, for a build folder of its own:
# cmake -DZEV_SANITIZER=thread ... builds everything with ThreadSanitizer. Scripts/run-tests.sh
# builds and runs the tests that need it (label "race") in <build>-tsan.
set(ZEV_SANITIZER "" CACHE STRING "Sanitizer the build is instrumented with (empty: none; thread)")
set_property(CACHE ZEV_SANITIZER PROPERTY STRINGS "" thread)

if(ZEV_SANITIZER STREQUAL "thread")
	add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
	add_link_options(-fsanitize=thread)
	# The sanitizer's dlopen interceptor makes the loader search the run paths of the runtime
	# instead of those of the library that asked (the core loading the middleware by name). An
	# old-style RPATH on the program is searched for every dlopen of the process.
	add_link_options(LINKER:--disable-new-dtags)
elseif(ZEV_SANITIZER)
	message(FATAL_ERROR "ZEV_SANITIZER: unknown sanitizer '${ZEV_SANITIZER}' (known: thread)")
endif()
