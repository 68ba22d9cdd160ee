// Exported with C linkage so the tests can look it up by name.
extern "C" __attribute__((visibility("default"))) int ZevDllProbeAnswer()
{
	return 42;
}
