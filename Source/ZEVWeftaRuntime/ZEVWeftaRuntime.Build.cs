using UnrealBuildTool;

public class ZEVWeftaRuntime : ModuleRules
{
	public ZEVWeftaRuntime(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		// The descriptor declares this module as an Editor module, not Runtime: its client component
		// wraps the transport core, an Editor module that a game build does not contain, and the
		// link it opens only exists beside a running editor. UncookedOnly would still put it into
		// uncooked non-editor targets that have no transport core to link.

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			// The mesh data types hold dynamic meshes and grooms.
			"GeometryCore",
			"HairStrandsCore",
			// The client component wraps the transport core's client; its events carry the message types.
			"ZEVWeftaCore",
		});
	}
}
