using System.IO;
using UnrealBuildTool;

public class ZEVWeftaCore : ModuleRules
{
	public ZEVWeftaCore(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		// cereal reports short reads and writes by throwing.
		bEnableExceptions = true;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"Projects",
		});

		string ThirdPartyPath = Path.Combine(ModuleDirectory, "..", "Thirdparty");
		PublicIncludePaths.Add(Path.Combine(ThirdPartyPath, "cereal", "include"));
		PublicIncludePaths.Add(Path.Combine(ThirdPartyPath, "eCAL", "include"));

		if (Target.Platform == UnrealTargetPlatform.Win64)
		{
			string LibraryPath = Path.Combine(ThirdPartyPath, "eCAL", "lib", "Win64", "Release");
			PublicAdditionalLibraries.Add(Path.Combine(LibraryPath, "ecal_core.lib"));

			// Loaded by the module's start-up from the plug-in folder before the first call.
			PublicDelayLoadDLLs.Add("ecal_core.dll");
			foreach (string Library in new string[] { "ecal_core.dll", "ecal_core_c.dll", "ecaltime-localtime.dll", "ecaltime-simtime.dll" })
			{
				RuntimeDependencies.Add(Path.Combine(LibraryPath, Library));
			}
		}
	}
}
