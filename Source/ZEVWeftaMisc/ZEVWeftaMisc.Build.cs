using UnrealBuildTool;

public class ZEVWeftaMisc : ModuleRules
{
	public ZEVWeftaMisc(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"UnrealEd",
			"MaterialEditor",
			"AssetTools",
			"AssetRegistry",

			// The Substance 3D plug-in's module and its framework.
			"SubstanceCore",
		});

		// The interface the editor module calls the bridge through; the bridge uses its header only.
		PublicIncludePathModuleNames.Add("ZEVWeftaEditor");
	}
}
