using UnrealBuildTool;

public class ZEVWeftaRuntime : ModuleRules
{
	public ZEVWeftaRuntime(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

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
