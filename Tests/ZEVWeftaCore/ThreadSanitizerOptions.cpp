// Copyright ZEV. All Rights Reserved.

// Linked into the race tests of a ThreadSanitizer build: the runtime asks for its default options
// here, so the suppressions apply however the program is started (CTest, by hand, a debugger).

extern "C" const char* __tsan_default_options()
{
	return "suppressions=" ZEV_TSAN_SUPPRESSIONS;
}
