# Instruments the whole build with one of the compiler's sanitizers, for a build folder of its own:
# cmake -DZEV_SANITIZER=thread ... builds everything with ThreadSanitizer, -DZEV_SANITIZER=address
# with AddressSanitizer (leak detection included) and UndefinedBehaviorSanitizer. Scripts/run-tests.sh
# builds and runs the tests that need them: label "race" in <build>-tsan, label "malformed" in
# <build>-asan.
set(ZEV_SANITIZER "" CACHE STRING "Sanitizer the build is instrumented with (empty: none; thread; address)")
set_property(CACHE ZEV_SANITIZER PROPERTY STRINGS "" thread address)

if(ZEV_SANITIZER STREQUAL "thread")
	add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
	add_link_options(-fsanitize=thread)
	# The sanitizer's dlopen interceptor makes the loader search the run paths of the runtime
	# instead of those of the library that asked (the core loading the middleware by name). An
	# old-style RPATH on the program is searched for every dlopen of the process.
	add_link_options(LINKER:--disable-new-dtags)
elseif(ZEV_SANITIZER STREQUAL "address")
	# Undefined behaviour stops the program like a memory error does, so a test run cannot pass
	# over a report that scrolled by.
	add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
	add_link_options(-fsanitize=address,undefined)
elseif(ZEV_SANITIZER)
	message(FATAL_ERROR "ZEV_SANITIZER: unknown sanitizer '${ZEV_SANITIZER}' (known: thread, address)")
endif()
